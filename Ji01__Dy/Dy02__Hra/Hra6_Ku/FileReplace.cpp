// The durable replace every kept file goes through. A rename alone is not
// enough: after a power cut the new name can be on the disk before the bytes
// it names, and the user finds an empty or cut file where a whole one was. So
// the temporary's bytes are synced before the rename and the folder after it.
// The rename exchanges the two files rather than dropping the old one, which
// waits under the temporary's name until the folder sync has succeeded: a
// failing sync swaps them back, so a save reported failed never leaves the
// new file in the old one's place.
//
// A temporary is held locked (flock) by its writer from the moment it has a
// name until it has taken the file's place or is gone, so that a temporary
// found unlocked is a leftover of a writer that is gone and one found locked
// is being written, by another request of this process or another process:
// the one is removed, the other stays. Creates and removals of temporaries in
// one folder go one at a time under the folder's own lock, so that none finds
// a fresh temporary in the moment before its writer locked it.
#include "Hra6_Ku.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static int SystemRename(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  return renameat2(from_folder, from, to_folder, to, flags);
}

Hra6_Ku__ReplaceCalls Hra6_Ku__ReplaceSys = {fsync, SystemRename};

// The asked mode whatever the umask: the file was made with no more than it,
// so it only ever narrows a moment before.
static int Exact(int folder, const char* temp, int fd, u32 mode) {
  if (!(mode & HRA6_MODE_EXACT) || fchmod(fd, (mode_t)(mode & 07777)) == 0) return fd;
  const int e = errno;
  unlinkat(folder, temp, 0);  // while it is still locked: the name may be another's after
  close(fd);
  errno = e;
  return -1;
}

// The folder held for a create or a removal of a temporary. Its holders hold
// it for a few calls that never wait; one that holds it longer is not one of
// ours (another program locking the folder), and after a second the create
// goes on unheld rather than wait for it: as if on a file system without
// locks. -1 when it is not held.
static int FolderHold(int folder) {
  constexpr int kTries = 1000;
  const int held = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; held >= 0 && i < kTries; ++i) {
    if (flock(held, LOCK_EX | LOCK_NB) == 0) return held;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(1000);
  }
  if (held >= 0) close(held);
  return -1;
}

static void FolderLetGo(int held) {
  const int e = errno;
  if (held >= 0) close(held);
  errno = e;
}

// The temporary named temp, made and locked (the folder held): -1 with errno
// (EEXIST when something has the name).
static int Made(int folder, const char* temp, u32 mode) {
  const int fd = openat(folder, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode_t)(mode & 07777));
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// A temporary left by a crash goes; anything but a plain file there is
// refused (ELOOP for a link, EEXIST else), as the no-follow open refuses a
// link: it is not the program's to remove. One its writer holds locked is
// being written (EBUSY); one that cannot be opened to tell goes as before.
// The folder is held. 0, or -1 with errno.
static int LeftPlainDrop(int folder, const char* temp) {
  struct stat st;
  if (fstatat(folder, temp, &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISLNK(st.st_mode) ? ELOOP : EEXIST;
    return -1;
  }
  const int fd = openat(folder, temp, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(fd);
    errno = EBUSY;
    return -1;
  }
  const int removed = unlinkat(folder, temp, 0);
  const int e = errno;
  if (fd >= 0) close(fd);
  errno = e;
  return removed;
}

int Hra6_Ku__ReplaceCreate(int folder, const char* temp, u32 mode) {
  const int held = FolderHold(folder);
  int fd = Made(folder, temp, mode);
  // Made afresh: it never inherits a left file's mode, nor a reader that
  // opened it before.
  if (fd < 0 && errno == EEXIST && LeftPlainDrop(folder, temp) == 0) fd = Made(folder, temp, mode);
  FolderLetGo(held);
  return fd < 0 ? -1 : Exact(folder, temp, fd, mode);
}

u32 Hra6_Ku__LeftoverDropAt(int folder, const char* temp) {
  const int held = FolderHold(folder);
  const bool dropped = LeftPlainDrop(folder, temp) == 0;
  FolderLetGo(held);
  return dropped ? 1 : 0;
}

static int FolderOpen(const char* path);
static const char* NameOf(const char* path);

u32 Hra6_Ku__LeftoverDrop(const char* temp_path) {
  const int e = errno;
  const int folder = FolderOpen(temp_path);
  const u32 dropped = folder >= 0 ? Hra6_Ku__LeftoverDropAt(folder, NameOf(temp_path)) : 0;
  if (folder >= 0) close(folder);
  errno = e;
  return dropped;
}

// Only a plain file (or a link, as any rename takes it) is replaced: a device
// or a folder under the name stays what it is. The exchange would take a
// folder's place as readily as a file's. False with errno.
static bool Replaceable(int folder, const char* name) {
  struct stat st;
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
    return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

// from (its bytes synced) takes to's place and to's folder is synced; the
// old file goes only then. On a failure to keeps its old file (or stays
// absent) and from is where it was, unless giving the old file its name back
// failed too: then *stranded is set, the old file waiting under from. A file
// system without the exchange gets a plain rename, and there a failed folder
// sync can no longer give an old file back: it is reported all the same.
static u32 SwapOnce(int from_folder, const char* from, int to_folder, const char* to, int* error, bool* stranded) {
  const Hra6_Ku__ReplaceCalls& sys = Hra6_Ku__ReplaceSys;
  *stranded = false;
  if (!Replaceable(to_folder, to)) {
    *error = errno;
    return HRA6_STEP_RENAME;
  }
  const bool exchanged = sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE) == 0;
  bool fresh = false;
  if (!exchanged) {
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) {
      *error = errno;
      return HRA6_STEP_RENAME;
    }
    struct stat st;
    fresh = fstatat(to_folder, to, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    if (sys.Rename(from_folder, from, to_folder, to, 0) != 0) {
      *error = errno;
      return HRA6_STEP_RENAME;
    }
  }
  if (sys.Sync(to_folder) == 0) {
    if (exchanged) unlinkat(from_folder, from, 0);
    return HRA6_STEP_NONE;
  }
  *error = errno;
  if (exchanged)
    *stranded = sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE) != 0;
  else if (fresh)
    sys.Rename(to_folder, to, from_folder, from, 0);
  return HRA6_STEP_FOLDER_SYNC;
}

// The old file waits under from's name until the folder is synced: it is
// held locked meanwhile, as a temporary being written is, so that no create
// of that temporary takes it for a leftover and puts its own there, which
// the unlink after the sync would then remove.
static u32 Swap(int from_folder, const char* from, int to_folder, const char* to, int* error, bool* stranded) {
  const int old = openat(to_folder, to, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (old >= 0) flock(old, LOCK_SH | LOCK_NB);
  const u32 step = SwapOnce(from_folder, from, to_folder, to, error, stranded);
  if (old >= 0) close(old);
  return step;
}

u32 Hra6_Ku__ReplaceCommit(int folder, const char* temp, const char* name, FILE* stream, int fd, int* error) {
  u32 step = HRA6_STEP_NONE;
  int e = 0;
  if (stream) {
    fd = fileno(stream);
    if (fflush(stream) != 0) step = HRA6_STEP_FLUSH, e = errno;
    else if (ferror(stream)) step = HRA6_STEP_WRITE, e = EIO;
  }
  if (!step && Hra6_Ku__ReplaceSys.Sync(fd) != 0) step = HRA6_STEP_SYNC, e = errno;
  // The temporary keeps its lock through the rename (or its removal): the
  // lock is the open file's, which this second descriptor holds on.
  const int held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if ((stream ? fclose(stream) : close(fd)) != 0 && !step) step = HRA6_STEP_CLOSE, e = errno;
  bool stranded = false;
  if (!step) step = Swap(folder, temp, folder, name, &e, &stranded);
  if (step && !stranded) unlinkat(folder, temp, 0);
  if (held >= 0) close(held);
  *error = e;
  return step;
}

// Where path's last component starts.
static const char* NameOf(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The first length bytes of path as a path of their own: false with
// ENAMETOOLONG when they do not fit.
static bool PathHead(char (&out)[4096], const char* path, size_t length) {
  if (length >= sizeof out) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(out, path, length);
  out[length] = 0;
  return true;
}

// The folder holding path ("." for a bare name).
static int FolderOpen(const char* path) {
  const size_t length = (size_t)(NameOf(path) - path);
  if (length == 0) return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  char folder[4096];
  return PathHead(folder, path, length) ? open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
}

// The parent's sync is what puts the new entry on the disk: without it a
// power cut may take the folder, and all that was saved in it since, even
// though each of those files was synced. Only a folder made here is synced:
// one that a killed run made and never synced into its parent is the start's
// to sync, once (Hra6_Ku__UserFoldersSet), not every later maker's.
int Hra6_Ku__FolderMake(const char* path, u32 mode) {
  size_t length = strlen(path);
  while (length > 1 && path[length - 1] == '/') --length;
  char folder[4096];
  if (!PathHead(folder, path, length) || mkdir(folder, (mode_t)(mode & 07777)) != 0) return -1;
  const int parent = FolderOpen(folder);
  if (parent >= 0 && Hra6_Ku__ReplaceSys.Sync(parent) == 0) {
    close(parent);
    return 0;
  }
  // Made again, and synced, by the next try: one that found it would not.
  const int e = errno;
  if (parent >= 0) close(parent);
  rmdir(folder);
  errno = e;
  return -1;
}

int Hra6_Ku__ReplaceOpen(Hra6_Ku__Replace* r, const char* path, const char* temp_path, u32 mode) {
  r->Folder = -1;
  r->Name = NameOf(path);
  r->Temp = NameOf(temp_path);
  r->Path = path;
  r->TempPath = temp_path;
  r->Failed = nullptr;
  // The rename must stay inside one folder, whose sync then covers it.
  const size_t length = (size_t)(r->Name - path);
  if (!r->Name[0] || !r->Temp[0] || (size_t)(r->Temp - temp_path) != length || memcmp(path, temp_path, length) != 0) {
    r->Failed = temp_path;
    errno = EINVAL;
    return -1;
  }
  // Refused before a byte is written: the commit would refuse it anyway.
  if (!Replaceable(AT_FDCWD, path)) {
    r->Failed = path;
    return -1;
  }
  r->Folder = FolderOpen(path);
  const int fd = r->Folder < 0 ? -1 : Hra6_Ku__ReplaceCreate(r->Folder, r->Temp, mode);
  if (fd < 0) {
    const int e = errno;
    if (r->Folder >= 0) close(r->Folder);
    r->Folder = -1;
    r->Failed = temp_path;
    errno = e;
  }
  return fd;
}

u32 Hra6_Ku__ReplaceClose(Hra6_Ku__Replace* r, FILE* stream, int fd, bool keep, int* error) {
  u32 step = HRA6_STEP_NONE;
  int ignored;
  if (!error) error = &ignored;
  *error = 0;
  if (keep) {
    step = Hra6_Ku__ReplaceCommit(r->Folder, r->Temp, r->Name, stream, fd, error);
    if (step) r->Failed = Hra6_Ku__ReplaceBlame(step, r->TempPath, r->Path);
  } else {
    unlinkat(r->Folder, r->Temp, 0);
    if (stream) fclose(stream);
    else if (fd >= 0) close(fd);
  }
  close(r->Folder);
  r->Folder = -1;
  return step;
}

bool Hra6_Ku__WriteAll(int fd, const void* data, u64 size) {
  u64 done = 0;
  while (done < size) {
    const ssize_t n = write(fd, (const u8*)data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += (u64)n;
  }
  return true;
}

u32 Hra6_Ku__FileReplace(const char* path, const char* temp_path, const void* data, u64 size, u32 mode,
                         int* error, const char** failed) {
  Hra6_Ku__Replace r;
  const char* ignored;
  if (!failed) failed = &ignored;
  *failed = nullptr;
  const int fd = Hra6_Ku__ReplaceOpen(&r, path, temp_path, mode);
  if (fd < 0) {
    *error = errno;
    *failed = r.Failed;
    return HRA6_STEP_CREATE;
  }
  if (!Hra6_Ku__WriteAll(fd, data, size)) {
    *error = errno;
    *failed = path;
    Hra6_Ku__ReplaceClose(&r, nullptr, fd, false, nullptr);
    return HRA6_STEP_WRITE;
  }
  const u32 step = Hra6_Ku__ReplaceClose(&r, nullptr, fd, true, error);
  *failed = r.Failed;
  return step;
}

u32 Hra6_Ku__FileMoveReplace(const char* from, const char* to, int* error) {
  *error = 0;
  const int fd = Replaceable(AT_FDCWD, to) ? open(from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
  if (fd < 0) {
    *error = errno;
    return HRA6_STEP_CREATE;
  }
  u32 step = Hra6_Ku__ReplaceSys.Sync(fd) == 0 ? HRA6_STEP_NONE : HRA6_STEP_SYNC;
  if (step) *error = errno;
  close(fd);
  if (step) return step;
  const int from_folder = FolderOpen(from), to_folder = FolderOpen(to);
  if (from_folder < 0 || to_folder < 0) {
    *error = errno;
    step = HRA6_STEP_FOLDER;
  } else {
    bool stranded;
    step = Swap(from_folder, NameOf(from), to_folder, NameOf(to), error, &stranded);
  }
  if (from_folder >= 0) close(from_folder);
  if (to_folder >= 0) close(to_folder);
  return step;
}

// A temporary that could not be made is what the user must clear (or whose
// folder must let it be made); any later failure concerns the file itself,
// the temporary being gone by then.
const char* Hra6_Ku__ReplaceBlame(u32 step, const char* temp_path, const char* path) {
  return step == HRA6_STEP_CREATE ? temp_path : path;
}
