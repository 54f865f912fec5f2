// Moves. One that replaces nothing: a damaged store set aside and a finished
// picture both take a name only while it is free, so nobody's file is lost to
// a rename over it. One that replaces: a single rename, its bytes synced
// before it and its folders after it, so that whenever the run or the power
// ends, either both names are as they were or the destination alone holds the
// moved bytes. It never exchanges the two files: the source's name would hold
// the destination's old bytes meanwhile, and a move run again would take them
// back over the moved ones. A move of a file onto itself (or onto another
// link of it) is a rename that changes nothing, as the system's is. One to
// another file system is a copy that keeps the moved file, then the removal
// of the very file copied.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileAccess.h"

int Hra6_Ku__MoveNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (link(from, to) != 0) return errno;
  return unlink(from) == 0 ? 0 : errno;
}

bool Hra6_Ku__NameTakeable(int folder, const char* name) {
  struct stat st;
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISREG(st.st_mode)) return Hra6_Ku__SharedFileCheck(folder, &st) == 0;
  if (S_ISLNK(st.st_mode)) return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

static bool SameFolder(int a, int b) {
  struct stat sa, sb;
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

u32 Hra6_Ku__FileMoveStep(int from_folder, const char* from, int to_folder, const char* to, int* error) {
  const Hra6_Ku__ReplaceCalls& sys = Hra6_Ku__ReplaceSys;
  *error = 0;
  const int fd = Hra6_Ku__NameTakeable(to_folder, to) ? Hra6_Ku__OpenRegular(from_folder, from, true) : -1;
  if (fd < 0) {
    *error = errno;
    return HRA6_STEP_CREATE;
  }
  const bool synced = sys.Sync(fd) == 0;
  if (!synced) *error = errno;
  close(fd);
  if (!synced) return HRA6_STEP_SYNC;
  struct stat st;
  const bool fresh = fstatat(to_folder, to, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  if (sys.Rename(from_folder, from, to_folder, to, 0) != 0) {
    *error = errno;
    return HRA6_STEP_RENAME;
  }
  // The destination's folder first: synced the other way round, a power cut
  // between would leave the moved file under neither name.
  if (sys.Sync(to_folder) != 0) {
    *error = errno;
    // A name that was free is given back; an old file it replaced is gone
    // for good, and the failure says the move may not last.
    if (fresh) sys.Rename(to_folder, to, from_folder, from, 0);
    return HRA6_STEP_FOLDER_SYNC;
  }
  if (!SameFolder(from_folder, to_folder) && sys.Sync(from_folder) != 0) {
    *error = errno;
    return HRA6_STEP_FOLDER_SYNC;
  }
  return HRA6_STEP_NONE;
}

// fd's file is the one named name in folder.
static bool Holds(int folder, const char* name, int fd) {
  struct stat mine, named;
  return fstat(fd, &mine) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// from renamed to to in folder only while to is free: 0, or -1 with errno.
static int RenameFree(int folder, const char* from, const char* to) {
  if (renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st;
  if (fstatat(folder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) errno = EEXIST;
  return errno == ENOENT ? renameat(folder, from, folder, to) : -1;
}

// The moved file as a move to another file system takes it from its name.
struct SourceTaking {
  int Folder;
  const char* Name;
  int In;                     // the file copied, held locked (shared)
  char Temp[HRA6_TEMP_ROOM];  // the name it was taken to
};

// The source's name taken by a rename to a free name of the file layer's
// form beside it: only a process that may remove the name takes it, and
// only the file the name holds at that moment, never one put there later.
// It stays taken only while it is the file copied (held locked, so no
// remover of leftovers takes it meanwhile); another that came to the name
// since the copy began is given its name back, and the move fails.
static bool SourceTake(void* data) {
  SourceTaking* t = (SourceTaking*)data;
  u32 tag = 1;
  for (bool dropped = false; tag <= HRA6_TEMP_TAGS;) {
    Hra6_Ku__TempName(t->Name, tag, t->Temp);
    if (RenameFree(t->Folder, t->Name, t->Temp) == 0) break;
    if (errno != EEXIST) return false;
    // A leftover of a writer gone goes and its name is taken; one being
    // written sends the take on to the next.
    if (!dropped && Hra6_Ku__LeftoverDropAt(t->Folder, t->Temp)) {
      dropped = true;
      continue;
    }
    dropped = false;
    ++tag;
  }
  if (tag > HRA6_TEMP_TAGS) {
    errno = EBUSY;
    return false;
  }
  if (Holds(t->Folder, t->Temp, t->In)) return true;
  RenameFree(t->Folder, t->Temp, t->Name);
  errno = EBUSY;
  return false;
}

// Another file system's destination: no rename reaches it, so the moved file
// is copied there, whole and kept as it is, before its own name goes. A copy
// that saved over the destination as a create does would give the moved
// bytes the old file's owner and mode, and write them into every other name
// of it. The copy is a temporary of the file layer's (unnamed, or of its own
// name's form, which the next create of the name takes for a leftover), so a
// kill before its rename leaves nothing under a name of the user's. The
// commit's exchange keeps the old file under the temporary's name until the
// folder is synced and the source is taken from its name (SourceTake); a
// source that cannot be taken gives the destination its old file back, and
// the move fails with both names as they were. A source the process may not
// remove (its folder closed to it, or read-only) is refused before the
// destination is touched. Only the file taken goes: a kill before leaves
// the moved file under both names, nothing lost, and the same move run again
// finishes it; a kill after, the moved file under the destination's name,
// the taken one a leftover.
static bool MoveAcross(int from_folder, const char* from, int to_folder, const char* to, bool nofollow) {
  // The rights a rename of the source's name needs, asked as the process
  // has them (its folder closed to it, a read-only mount).
  if (faccessat(from_folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  const int in = Hra6_Ku__OpenRegular(from_folder, from, nofollow);
  if (in < 0) return false;
  flock(in, LOCK_SH | LOCK_NB);
  struct stat st;
  u32 tag = 0;
  const int out = fstat(in, &st) == 0 && Hra6_Ku__NameTakeable(to_folder, to)
                      ? Hra6_Ku__TempCreate(to_folder, to, 0600, &tag)
                      : -1;
  SourceTaking taking{from_folder, from, in, {}};
  const Hra6_Ku__CommitGate gate{SourceTake, &taking};
  bool moved = false;
  if (out >= 0 && Hra6_Ku__CopyBytes(in, out, (u64)st.st_size) && Hra6_Ku__MoveKeep(out, in, &st) == 0) {
    char temp[HRA6_TEMP_ROOM];
    int error = 0;
    moved = Hra6_Ku__ReplaceCommitGated(to_folder, tag ? Hra6_Ku__TempName(to, tag, temp) : nullptr, to, out, &gate,
                                        &error) == HRA6_STEP_NONE;
  } else if (out >= 0) {
    Hra6_Ku__TempDrop(to_folder, to, tag, out);
    close(out);
  }
  // Moved once the destination holds the file and its name is taken: the
  // taken file goes while it is the one locked.
  if (moved && Holds(from_folder, taking.Temp, in)) {
    unlinkat(from_folder, taking.Temp, 0);
    Hra6_Ku__ReplaceSys.Sync(from_folder);
  }
  close(in);
  return moved;
}

// What a move killed after taking its source leaves (the taken file, the
// destination's old file under a temporary's name) once the destination
// holds the moved file: leftovers, which the same move run again finds
// with no source left and removes, as a create of either name would.
static void LeftoversDrop(int folder, const char* name) {
  char temp[HRA6_TEMP_ROOM];
  for (u32 tag = 1; tag <= HRA6_TEMP_TAGS; ++tag) Hra6_Ku__LeftoverDropAt(folder, Hra6_Ku__TempName(name, tag, temp));
}

int Hra6_Ku__FileMoveAt(int from_folder, const char* from, int to_folder, const char* to, bool nofollow) {
  int error = 0;
  const u32 step = Hra6_Ku__FileMoveStep(from_folder, from, to_folder, to, &error);
  if (step == HRA6_STEP_NONE) return ORV_OK;
  if (step == HRA6_STEP_CREATE && error == ENOENT) {
    LeftoversDrop(from_folder, from);
    LeftoversDrop(to_folder, to);
  }
  if (step != HRA6_STEP_RENAME || error != EXDEV) return ORV_WRONG_KIND;
  return MoveAcross(from_folder, from, to_folder, to, nofollow) ? ORV_OK : ORV_WRONG_KIND;
}

u32 Hra6_Ku__FileMoveReplace(const char* from, const char* to, int* error) {
  char from_name[HRA6_NAME_MAX + 1], to_name[HRA6_NAME_MAX + 1];
  const int from_folder = Hra6_Ku__PathFolder(from, nullptr, from_name);
  const int to_folder = Hra6_Ku__PathFolder(to, nullptr, to_name);
  u32 step = HRA6_STEP_FOLDER;
  if (from_folder < 0 || to_folder < 0) *error = errno;
  else step = Hra6_Ku__FileMoveStep(from_folder, from_name, to_folder, to_name, error);
  if (from_folder >= 0) close(from_folder);
  if (to_folder >= 0) close(to_folder);
  return step;
}
