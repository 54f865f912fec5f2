// Moves. One that replaces nothing: a damaged store set aside and a finished
// picture both take a name only while it is free, so nobody's file is lost to
// a rename over it. One that replaces: a single rename, its bytes synced
// before it and its folders after it, so that whenever the run or the power
// ends, either both names are as they were or the destination alone holds the
// moved bytes. It never exchanges the two files: the source's name would hold
// the destination's old bytes meanwhile, and a move run again would take them
// back over the moved ones. A move of a file onto itself (or onto another
// link of it) is a rename that changes nothing, as the system's is. One to
// another file system is a copy that keeps the moved file, then a removal.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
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
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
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

// Another file system's destination: no rename reaches it, so the moved file
// is copied there, whole and kept as it is, before its own name goes. A copy
// that saved over the destination as a create does would give the moved
// bytes the old file's owner and mode, and write them into every other name
// of it. The copy is a temporary of the file layer's (unnamed, or of its own
// name's form, which the next create of the name takes for a leftover), so a
// kill before its rename leaves nothing under a name of the user's; the
// rename's exchange keeps the old file under the temporary's name until the
// folder is synced. Only then does the source go: a kill between leaves the
// moved file under both names, nothing lost, and the same move run again
// finishes it.
static bool MoveAcross(int from_folder, const char* from, int to_folder, const char* to, bool nofollow) {
  const int in = Hra6_Ku__OpenRegular(from_folder, from, nofollow);
  if (in < 0) return false;
  struct stat st;
  u32 tag = 0;
  const int out = fstat(in, &st) == 0 && Hra6_Ku__NameTakeable(to_folder, to)
                      ? Hra6_Ku__TempCreate(to_folder, to, 0600, &tag)
                      : -1;
  bool moved = false;
  if (out >= 0 && Hra6_Ku__CopyBytes(in, out, (u64)st.st_size) && Hra6_Ku__MoveKeep(out, in, &st) == 0) {
    char temp[HRA6_TEMP_ROOM];
    int error = 0;
    moved = Hra6_Ku__ReplaceCommit(to_folder, tag ? Hra6_Ku__TempName(to, tag, temp) : nullptr, to, nullptr, out,
                                   &error) == HRA6_STEP_NONE;
  } else if (out >= 0) {
    Hra6_Ku__TempDrop(to_folder, to, tag, out);
    close(out);
  }
  // Only the file copied goes: another put under the source's name meanwhile
  // stays, and the move says it did not end.
  struct stat now;
  moved = moved && fstatat(from_folder, from, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
          now.st_ino == st.st_ino && unlinkat(from_folder, from, 0) == 0 && Hra6_Ku__ReplaceSys.Sync(from_folder) == 0;
  close(in);
  return moved;
}

int Hra6_Ku__FileMoveAt(int from_folder, const char* from, int to_folder, const char* to, bool nofollow) {
  int error = 0;
  const u32 step = Hra6_Ku__FileMoveStep(from_folder, from, to_folder, to, &error);
  if (step == HRA6_STEP_NONE) return ORV_OK;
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
