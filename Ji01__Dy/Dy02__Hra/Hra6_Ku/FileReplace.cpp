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
// the one is removed, the other stays. No folder lock orders the two: a
// remover locks what it removes, and a writer that made a temporary checks,
// once it holds its lock, that the name still is its file; one removed in
// the moment between is made again. So nothing waits on a lock another
// program holds.
#include "FileAccess.h"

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

static int SystemOpenUnnamed(int folder, int flags, unsigned mode) { return openat(folder, ".", flags, (mode_t)mode); }

Hra6_Ku__ReplaceCalls Hra6_Ku__ReplaceSys = {fsync, SystemRename, SystemOpenUnnamed};

// Tries at one name while another writer's temporary comes and goes there.
static constexpr int kRounds = 8;

// fd's file is the one named name in folder.
static bool SameFile(int fd, int folder, const char* name) {
  struct stat mine, named;
  return fstat(fd, &mine) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// The asked mode whatever the umask: the file was made with no more than it,
// so it only ever narrows a moment before. A named temporary goes while it
// is still locked: the name may be another's after.
static int Exact(int folder, const char* temp, int fd, u32 mode) {
  if (!(mode & HRA6_MODE_EXACT) || fchmod(fd, (mode_t)(mode & 07777)) == 0) return fd;
  const int e = errno;
  if (temp) unlinkat(folder, temp, 0);
  close(fd);
  errno = e;
  return -1;
}

// The lock a writer holds on its temporary: false only when another holds
// it (a remover that took the file for a leftover a moment ago). A file
// system without locks locks nothing and tells nothing.
static bool Lock(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// The temporary named temp made afresh and locked, or (linked >= 0) that
// unnamed file linked in under temp: -1 with errno (EEXIST when something
// has the name, EAGAIN when a remover took it before the lock).
static int Made(int folder, const char* temp, u32 mode, int linked) {
  if (linked >= 0) {
    char proc[32];
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", linked);
    return linkat(AT_FDCWD, proc, folder, temp, AT_SYMLINK_FOLLOW) == 0 ? linked : -1;
  }
  const int fd = openat(folder, temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode_t)(mode & 07777));
  if (fd < 0) return -1;
  if (Lock(fd) && SameFile(fd, folder, temp)) return fd;
  close(fd);  // its remover has removed it, or does so now
  errno = EAGAIN;
  return -1;
}

// A temporary left by a crash goes; anything but a plain file there is
// refused (ELOOP for a link, EEXIST else), as the no-follow open refuses a
// link: it is not the program's to remove. One its writer holds locked is
// being written (EBUSY); one that cannot be opened to tell goes as before.
// Only the file it locked goes: ENOENT when the name went meanwhile, EAGAIN
// when it is another file by now. 0, or -1 with errno.
static int LeftPlainDrop(int folder, const char* temp) {
  struct stat st;
  if (fstatat(folder, temp, &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISLNK(st.st_mode) ? ELOOP : EEXIST;
    return -1;
  }
  int fd = openat(folder, temp, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A temporary of a file its user may write but not read (one kept so).
  if (fd < 0 && errno == EACCES) fd = openat(folder, temp, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Gone meanwhile, or not this process's to open: only a file held
    // locked is removed, for the name may be a new writer's by now.
    if (errno != ENOENT) errno = EBUSY;
    return -1;
  }
  // Another user's in a shared sticky folder is not this writer's to remove,
  // root's neither (SharedFiles.cpp): told as the kernel tells a plain user.
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || Hra6_Ku__SharedFileCheck(folder, &opened) != 0) {
    const int e = errno == EACCES ? EPERM : errno;
    close(fd);
    errno = e;
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(fd);
    errno = EBUSY;
    return -1;
  }
  int removed = -1;
  if (!SameFile(fd, folder, temp)) {
    if (errno != ENOENT) errno = EAGAIN;
  } else {
    removed = unlinkat(folder, temp, 0);
  }
  const int e = errno;
  close(fd);
  errno = e;
  return removed;
}

// What holds a name that is not of the file layer's form: a file there may
// be the user's (a caller's "x~" beside "x.ini", or the file itself), so it
// is never taken for a leftover. ELOOP for a link (as the no-follow open
// refuses it), EEXIST for anything else; -1.
static int Taken(int folder, const char* temp) {
  struct stat st;
  errno = fstatat(folder, temp, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) ? ELOOP : EEXIST;
  return -1;
}

// temp taken for a new temporary (or for the unnamed linked): a leftover at
// a name of the form removed first, a temporary that just went there not
// counted as a failure. Another user's leftover in a shared sticky folder is
// not this writer's to remove (EPERM): it is passed over as one its writer
// still holds (EBUSY), and the create goes on under the next number. The
// descriptor, or -1 with errno.
static int Take(int folder, const char* temp, u32 mode, int linked) {
  for (int round = 0; round < kRounds; ++round) {
    const int fd = Made(folder, temp, mode, linked);
    if (fd >= 0 || (errno != EEXIST && errno != EAGAIN)) return fd;
    if (errno == EEXIST && !Hra6_Ku__TempNameIs(temp)) return Taken(folder, temp);
    if (errno == EEXIST && LeftPlainDrop(folder, temp) != 0 && errno != ENOENT && errno != EAGAIN) {
      if (errno == EPERM) errno = EBUSY;
      return -1;
    }
  }
  errno = EBUSY;
  return -1;
}

int Hra6_Ku__ReplaceCreate(int folder, const char* temp, u32 mode) {
  // Made afresh: it never inherits a left file's mode, nor a reader that
  // opened it before.
  const int fd = Take(folder, temp, mode, -1);
  return fd < 0 ? -1 : Exact(folder, temp, fd, mode);
}

u32 Hra6_Ku__LeftoverDropAt(int folder, const char* temp) { return LeftPlainDrop(folder, temp) == 0 ? 1 : 0; }

static constexpr char kTempPrefix[] = ".orvanta-";

// FNV-1a: the same name gives the same temporary names in every run, so a
// leftover of one is found by the next.
static u64 NameHash(const char* name) {
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  return h;
}

const char* Hra6_Ku__TempName(const char* name, u32 tag, char* out) {
  snprintf(out, HRA6_TEMP_ROOM, "%s%016llx-%u", kTempPrefix, (unsigned long long)NameHash(name), tag - 1);
  return out;
}

bool Hra6_Ku__TempNameIs(const char* name) {
  const size_t prefix = sizeof kTempPrefix - 1;
  if (!name || strncmp(name, kTempPrefix, prefix) != 0) return false;
  const char* p = name + prefix;
  for (int i = 0; i < 16; ++i, ++p)
    if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'))) return false;
  if (*p++ != '-' || *p < '0' || *p > '9') return false;
  if (p[1] == 0) return true;
  return *p != '0' && p[1] >= '0' && p[1] <= '9' && p[2] == 0 && (u32)((*p - '0') * 10 + p[1] - '0') < HRA6_TEMP_TAGS;
}

// A descriptor of an unnamed file can be linked in only through /proc (the
// empty-path link needs a privilege).
static bool Linkable(int fd) {
  char proc[32];
  struct stat st;
  snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  return lstat(proc, &st) == 0;
}

// The later tags' leftovers of name, every one of them: a writer that was
// killed left them, a free tag between them and the create's says nothing
// of the tags after it, and none is looked at by a create that found its
// name free before them.
static void LaterLeftoversDrop(int folder, const char* name, u32 tag) {
  char temp[HRA6_TEMP_ROOM];
  for (u32 later = tag + 1; later <= HRA6_TEMP_TAGS; ++later)
    LeftPlainDrop(folder, Hra6_Ku__TempName(name, later, temp));
}

int Hra6_Ku__TempCreate(int folder, const char* name, u32 mode, u32* tag) {
  *tag = 0;
  const auto open_unnamed = Hra6_Ku__ReplaceSys.OpenUnnamed ? Hra6_Ku__ReplaceSys.OpenUnnamed : SystemOpenUnnamed;
  // Readable too: the reads of a request go on beside its create, and may
  // read places of the file being written (Hra6_Ku__SuKro__MyGraChecked).
  int fd = open_unnamed(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode & 07777);
  if (fd >= 0 && Linkable(fd)) {
    Lock(fd);
    // An unnamed one takes a tag only at its commit: the leftovers of the
    // name go now, as a named one's create removes them.
    const int e = errno;
    LaterLeftoversDrop(folder, name, 0);
    errno = e;
    return Exact(folder, nullptr, fd, mode);
  }
  if (fd >= 0) close(fd);
  else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  // A name of the form that one being written (or something that is not a
  // plain file) holds sends the create on to the next.
  char temp[HRA6_TEMP_ROOM];
  for (u32 t = 1; t <= HRA6_TEMP_TAGS; ++t) {
    fd = Hra6_Ku__ReplaceCreate(folder, Hra6_Ku__TempName(name, t, temp), mode);
    if (fd >= 0) {
      *tag = t;
      LaterLeftoversDrop(folder, name, t);
      return fd;
    }
    if (errno != EBUSY && errno != EEXIST && errno != ELOOP) return -1;
  }
  errno = EBUSY;
  return -1;
}

void Hra6_Ku__TempDrop(int folder, const char* name, u32 tag, int fd) {
  char temp[HRA6_TEMP_ROOM];
  const int e = errno;
  if (tag && SameFile(fd, folder, Hra6_Ku__TempName(name, tag, temp))) unlinkat(folder, temp, 0);
  errno = e;
}

bool Hra6_Ku__StatusFlagsChange(int fd, int set, int clear) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, (flags | set) & ~clear) == 0;
}

int Hra6_Ku__OpenRegular(int folder, const char* name, bool nofollow) {
  // Never waiting on a FIFO no one writes; a terminal never becomes the
  // process's own. Its bytes may be saved elsewhere (a copy's source): a
  // link on the way is followed only as the writers' own walk follows it.
  const int fd =
      Hra6_Ku__TextOpen(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (nofollow ? O_NOFOLLOW : 0));
  if (fd < 0) return -1;
  // A file there that cannot be looked at is the system's failure, with its
  // errno: taken for "no plain file here", its name would be written over.
  struct stat st {};
  int e = 0;
  // A journal a killed commit in place left is played back before the
  // read, and the file is locked for reading until the descriptor's last
  // close: never a torn file read, nor a commit or play-back half made; one
  // that cannot be played back fails the open.
  if (fstat(fd, &st) != 0) e = errno;
  else if (!S_ISREG(st.st_mode)) e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (Hra6_Ku__JournalReadLock(fd, &st) != 0) e = errno;
  else if (!Hra6_Ku__StatusFlagsChange(fd, 0, O_NONBLOCK)) e = errno;
  if (e == 0) return fd;
  close(fd);
  errno = e;
  return -1;
}

// name in folder opened as a growing file, *fresh when this open made it.
// Made exclusively where nothing is at the name, so that a failure after the
// open knows what is its own: only the file it made goes, while the name
// still is that file; a file that was there stays as it was.
static int GrowingOpen(int folder, const char* name, bool* fresh) {
  // Opened without waiting: a FIFO at the name would hold the open until a
  // reader came (a stop signal restarts it), and a device is no file. Only a
  // regular file is taken, and emptied once it is known to be one.
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  *fresh = false;
  for (int round = 0; fd < 0 && round < kRounds; ++round) {
    fd = openat(folder, name, kFlags | O_CREAT | O_EXCL, 0600);
    *fresh = fd >= 0;
    // One that went between the two opens leaves the name free again.
    if (fd < 0 && errno == EEXIST) fd = openat(folder, name, kFlags);
    if (fd < 0 && errno != ENOENT) return -1;
  }
  if (fd < 0) return -1;
  struct stat st;
  int e = 0;
  if (fstat(fd, &st) != 0) e = errno;
  else if (!S_ISREG(st.st_mode)) e = EINVAL;
  // Another user's file there in a shared sticky folder is not emptied or
  // written (SharedFiles.cpp).
  else if (!*fresh && Hra6_Ku__SharedFileCheck(folder, &st) != 0) e = errno;
  else if (!Hra6_Ku__StatusFlagsChange(fd, 0, O_NONBLOCK) || (!*fresh && ftruncate(fd, 0) != 0)) e = errno;
  if (e == 0) return fd;
  if (*fresh && SameFile(fd, folder, name)) unlinkat(folder, name, 0);
  close(fd);
  errno = e;
  return -1;
}

int Hra6_Ku__GrowingCreateAt(int folder, const char* name) {
  bool fresh;
  const int fd = GrowingOpen(folder, name, &fresh);
  if (fd >= 0 && fresh) Hra6_Ku__ReplaceSys.Sync(folder);
  return fd;
}

FILE* Hra6_Ku__StreamOpenRegular(const char* path) {
  const int fd = path ? Hra6_Ku__OpenRegular(AT_FDCWD, path, false) : -1;
  FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!stream && fd >= 0) close(fd);
  return stream;
}

// The unnamed temporary fd linked in under the first name of the form for
// name that is free (a leftover there removed): its tag, or 0 with errno.
static u32 LinkIn(int folder, const char* name, int fd) {
  char temp[HRA6_TEMP_ROOM];
  for (u32 t = 1; t <= HRA6_TEMP_TAGS; ++t) {
    if (Take(folder, Hra6_Ku__TempName(name, t, temp), 0, fd) >= 0) {
      LaterLeftoversDrop(folder, name, t);
      return t;
    }
    if (errno != EBUSY && errno != EEXIST && errno != ELOOP) return 0;
  }
  errno = EBUSY;
  return 0;
}

void Hra6_Ku__LeftoversDropAt(int folder, const char* name) {
  const int e = errno;
  LaterLeftoversDrop(folder, name, 0);
  errno = e;
}

// Only a plain file (or a link, as any rename takes it) is replaced: a device
// or a folder under the name stays what it is. The exchange would take a
// folder's place as readily as a file's. Nor another user's file in a shared
// sticky folder (SharedFiles.cpp): the kernel refuses a plain user's rename
// over it, but not root's. False with errno.
static bool Replaceable(int folder, const char* name) {
  struct stat st;
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) return true;
  if (S_ISREG(st.st_mode)) return Hra6_Ku__SharedFileCheck(folder, &st) == 0;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

// from (its bytes synced) takes to's place and to's folder is synced; the
// old file goes only then. On a failure to keeps its old file (or stays
// absent) and from is where it was, unless giving the old file its name back
// failed too: then *stranded is set, the old file waiting under from. A file
// system without the exchange gets a plain rename, and there a failed folder
// sync can no longer give an old file back: it is reported all the same.
static bool Is(const struct stat* st, const struct stat* file) {
  return st->st_dev == file->st_dev && st->st_ino == file->st_ino;
}

// The file an exchange took from to's name goes from from's name while it
// is held locked, shared: a remover of leftovers removes only a file it
// holds exclusively, so none removes this one meanwhile and puts a file of
// its own at the name. A reader's shared lock costs nothing; an exclusive
// one (or the writer that put the file in to's place, for the moment until
// it lets go) is waited for a little, and past that the file is a leftover
// that the next create of the name removes. old is a descriptor of the file
// that was at to's name before the exchange (held shared since), or -1.
static void ReplacedDrop(int folder, const char* name, const struct stat* replaced, int old) {
  struct stat st {};
  const bool held = old >= 0 && fstat(old, &st) == 0 && Is(&st, replaced);
  const int fd = held ? old : openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // One the process cannot open (the user's, writable but not readable)
    // no remover of leftovers can take either: it goes while it is that file.
    if (errno != ENOENT && fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && Is(&st, replaced))
      unlinkat(folder, name, 0);
    return;
  }
  bool locked = flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  // A file this commit never held was free at the name already: whatever is
  // there is only looked at once.
  for (int i = 0; held && !locked && i < 50; ++i) {
    usleep(200);
    locked = flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  }
  if (locked && fstat(fd, &st) == 0 && Is(&st, replaced) && SameFile(fd, folder, name)) unlinkat(folder, name, 0);
  if (fd != old) close(fd);
}

// The new file from to's name back under from, and the old one back in to's
// place (exchanged) or the name free again (fresh): false when the old file
// could not have its name back and waits under from. A file another put in
// to's place meanwhile (writer's is not the one taken back) stays there.
static bool GiveBack(int from_folder, const char* from, int to_folder, const char* to, bool exchanged, bool fresh,
                     int writer) {
  const Hra6_Ku__ReplaceCalls& sys = Hra6_Ku__ReplaceSys;
  if (exchanged) {
    if (sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE) != 0) return false;
  } else if (!fresh || sys.Rename(to_folder, to, from_folder, from, 0) != 0) {
    return true;
  }
  if (writer >= 0 && !SameFile(writer, from_folder, from)) {
    if (exchanged) sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE);
    else sys.Rename(from_folder, from, to_folder, to, RENAME_NOREPLACE);
  }
  return true;
}

static u32 SwapOnce(int from_folder, const char* from, int to_folder, const char* to, int old, int writer,
                    const Hra6_Ku__CommitGate* gate, int* error, bool* stranded) {
  const Hra6_Ku__ReplaceCalls& sys = Hra6_Ku__ReplaceSys;
  *stranded = false;
  // A name found free is taken only while it stays free: a file another
  // user lays there meanwhile is looked at as one that was there before,
  // never replaced unseen. fresh: the name was free, and was taken.
  bool exchanged = false, fresh = false;
  for (int round = 0; !exchanged && !fresh; ++round) {
    if (!Replaceable(to_folder, to)) {
      *error = errno;
      return HRA6_STEP_RENAME;
    }
    exchanged = sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE) == 0;
    if (exchanged || errno != ENOENT) break;
    fresh = sys.Rename(from_folder, from, to_folder, to, RENAME_NOREPLACE) == 0;
    if (fresh || errno == EINVAL || errno == ENOSYS) break;
    if (errno != EEXIST || round == kRounds) {
      *error = errno == EEXIST ? EBUSY : errno;
      return HRA6_STEP_RENAME;
    }
  }
  struct stat replaced {};
  // Another user's file that came to the name in a shared sticky folder
  // since the look above (or one that cannot be looked at) gets its name
  // back: the rule is decided on the file the exchange took. A file system
  // without the exchange has only the look above.
  if (exchanged && (fstatat(from_folder, from, &replaced, AT_SYMLINK_NOFOLLOW) != 0 ||
                    (S_ISREG(replaced.st_mode) && Hra6_Ku__SharedFileCheck(to_folder, &replaced) != 0))) {
    *error = errno;
    *stranded = sys.Rename(from_folder, from, to_folder, to, RENAME_EXCHANGE) != 0;
    return HRA6_STEP_RENAME;
  }
  // What old holds shared was not the file exchanged (another commit's came
  // between): it waits under no name of this commit's.
  struct stat held {};
  if (old >= 0 && (!exchanged || fstat(old, &held) != 0 || held.st_dev != replaced.st_dev ||
                   held.st_ino != replaced.st_ino))
    flock(old, LOCK_UN);
  // In its place the file is no temporary any more: the commit that
  // replaces it next takes it for its own old file, and removes it locked.
  if ((exchanged || fresh) && writer >= 0) flock(writer, LOCK_UN);
  if (!exchanged && !fresh) {
    // A file system without the exchange (nor the rename that replaces
    // nothing): a plain rename, the look above all it had.
    if (errno != EINVAL && errno != ENOSYS) {
      *error = errno;
      return HRA6_STEP_RENAME;
    }
    struct stat st;
    fresh = fstatat(to_folder, to, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    if (sys.Rename(from_folder, from, to_folder, to, 0) != 0) {
      *error = errno;
      return HRA6_STEP_RENAME;
    }
    if (writer >= 0) flock(writer, LOCK_UN);
  }
  if (sys.Sync(to_folder) == 0) {
    if (!gate || gate->Take(gate->Data)) {
      if (exchanged) ReplacedDrop(from_folder, from, &replaced, old);
      return HRA6_STEP_NONE;
    }
    // Refused by the gate: the name as it was, on the disk too.
    *error = errno;
    *stranded = !GiveBack(from_folder, from, to_folder, to, exchanged, fresh, writer);
    sys.Sync(to_folder);
    return HRA6_STEP_RENAME;
  }
  *error = errno;
  *stranded = !GiveBack(from_folder, from, to_folder, to, exchanged, fresh, writer);
  return HRA6_STEP_FOLDER_SYNC;
}

// The old file waits under from's name until the folder is synced: it is
// held locked (shared) meanwhile, as a temporary being written is, so that
// no create of that temporary takes it for a leftover and puts its own
// there, until its drop after the sync has removed it. writer (or -1)
// holds the lock of from's file, let go once that file is in to's place.
static u32 Swap(int from_folder, const char* from, int to_folder, const char* to, int writer,
                const Hra6_Ku__CommitGate* gate, int* error, bool* stranded) {
  const int old = openat(to_folder, to, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (old >= 0) flock(old, LOCK_SH | LOCK_NB);
  const u32 step = SwapOnce(from_folder, from, to_folder, to, old, writer, gate, error, stranded);
  if (old >= 0) close(old);
  return step;
}

// Every byte written (from the stream, or fd) on the disk: the step that
// failed, with its errno in *error.
static u32 Settle(FILE* stream, int fd, int* error) {
  if (stream) {
    if (Hra6_Ku__Faulted(HRA6_CALL_WRITE) || fflush(stream) != 0) return *error = errno, HRA6_STEP_FLUSH;
    if (ferror(stream)) return *error = EIO, HRA6_STEP_WRITE;
  }
  if (Hra6_Ku__ReplaceSys.Sync(fd) != 0) return *error = errno, HRA6_STEP_SYNC;
  return HRA6_STEP_NONE;
}

// Every file written in place waits in its spool until here (CreateTarget.cpp):
// a stream of its bytes is what the commit copies over the file.
u32 Hra6_Ku__InPlaceCommit(FILE* stream, int fd, int* error, Hra6_Ku__OldBytes* old, int held) {
  if (!stream && !(stream = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : fdopen(fd, "wb"))) {
    *error = errno;
    if (old) old->Fd = -1;
    Hra6_Ku__InPlaceForget(fd);
    close(fd);
    return HRA6_STEP_WRITE;
  }
  return Hra6_Ku__InPlaceBufferCommit(stream, error, old, held);
}

static u32 Commit(int folder, const char* temp, const char* name, FILE* stream, int fd,
                  const Hra6_Ku__CommitGate* gate, int* error) {
  int e = 0;
  if (stream) fd = fileno(stream);
  u32 step = Settle(stream, fd, &e);
  // The temporary keeps its lock through the rename (or its removal): the
  // lock is the open file's, which this second descriptor holds on.
  const int held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const bool faulted = Hra6_Ku__Faulted(HRA6_CALL_CLOSE);
  if (((stream ? fclose(stream) : close(fd)) != 0 || faulted) && !step) step = HRA6_STEP_CLOSE, e = errno;
  char linked[HRA6_TEMP_ROOM];
  if (!step && !temp) {
    const u32 tag = held >= 0 ? LinkIn(folder, name, held) : 0;
    if (tag) temp = Hra6_Ku__TempName(name, tag, linked);
    else step = HRA6_STEP_RENAME, e = errno;
  }
  // Whatever took the temporary's name meanwhile is not what was written.
  if (!step && held >= 0 && !SameFile(held, folder, temp)) {
    step = HRA6_STEP_RENAME;
    e = errno == ENOENT ? ENOENT : EBUSY;
  }
  bool stranded = false;
  if (!step) step = Swap(folder, temp, folder, name, held, gate, &e, &stranded);
  // Locked again (a failed sync gave it its name back unlocked): no remover
  // of leftovers is at the name meanwhile.
  if (step && !stranded && temp && (held < 0 || (Lock(held) && SameFile(held, folder, temp))))
    unlinkat(folder, temp, 0);
  if (held >= 0) close(held);
  *error = e;
  return step;
}

u32 Hra6_Ku__ReplaceCommit(int folder, const char* temp, const char* name, FILE* stream, int fd, int* error) {
  return Commit(folder, temp, name, stream, fd, nullptr, error);
}

u32 Hra6_Ku__ReplaceCommitGated(int folder, const char* temp, const char* name, int fd,
                                const Hra6_Ku__CommitGate* gate, int* error) {
  return Commit(folder, temp, name, nullptr, fd, gate, error);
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

// A file the program asks an exact mode for (HRA6_MODE_EXACT: its settings,
// which hold secrets; its installed files) keeps no more than that mode: a
// file there that is wider is narrowed first (never widened), and its new
// bytes never go into a file others may read. False with errno where it
// cannot be.
static bool Narrowed(int old, struct stat* st, u32 mode) {
  const mode_t narrow = st->st_mode & 07777 & (mode_t)mode;
  if (!(mode & HRA6_MODE_EXACT) || narrow == (st->st_mode & 07777)) return true;
  if (fchmod(old, narrow) != 0) return false;
  st->st_mode = (st->st_mode & ~(mode_t)07777) | narrow;
  return true;
}

// What a save writes over name in *folder: a new file (nothing at the
// name) in a temporary of the layer's own form with mode; over a plain file,
// what a save over it writes (Hra6_Ku__SaveOver): a temporary that keeps
// its owner, group, attributes and mode, or, where a replace cannot keep it
// so (a second link, an owner the process may not give, a folder it may not
// write in), the new bytes in a spool on the disk, copied over the file only at the
// commit, so that a failure leaves it as it was. A folder, a FIFO, a socket
// or a device at the name is refused at once (EISDIR, EINVAL), never
// opened; a FIFO's open would wait for a reader. A link at the name is the
// user's (a file kept elsewhere and linked in): a rename would take its
// place and leave the file it names stale, so the save goes to that file
// instead, followed once by the walk (Hra6_Ku__LinkFollow: *folder and name
// are then the file's) and only where it is a plain file inside the
// system's folders; with no walk, or with HRA6_MODE_LINK_KEPT, a link is
// refused (ELOOP). With HRA6_MODE_HANDED a file written in place has a
// second descriptor of it in *handed.
static int SaveBegin(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, char* name, u32 mode, u32* tag,
                     int* handed) {
  bool followed = false;
  for (int round = 0; round < kRounds; ++round) {
    struct stat st {};
    if (fstatat(*folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // A link's file gone meanwhile is no free name: the link would be
      // left naming nothing while the new bytes lay beside it.
      if (errno != ENOENT || followed) return -1;
      return Hra6_Ku__TempCreate(*folder, name, mode, tag);
    }
    if (S_ISLNK(st.st_mode)) {
      if (followed || !walk || (mode & HRA6_MODE_LINK_KEPT)) {
        errno = ELOOP;
        return -1;
      }
      if (Hra6_Ku__LinkFollow(ctx, walk, folder, name, HRA6_NAME_MAX) != 0) return -1;
      followed = true;
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return -1;
    }
    const int old = Hra6_Ku__SaveOpen(*folder, name, &st);
    if (old >= 0 && !Narrowed(old, &st, mode)) {
      const int e = errno;
      close(old);
      errno = e;
      return -1;
    }
    if (old >= 0 && !(mode & HRA6_MODE_HANDED)) return Hra6_Ku__SaveOver(*folder, name, old, &st, tag);
    if (old >= 0) {
      // Had before the save takes old: the file itself, should it be
      // written in place.
      const int twin = fcntl(old, F_DUPFD_CLOEXEC, 0);
      const int fd = twin >= 0 ? Hra6_Ku__SaveOver(*folder, name, old, &st, tag) : -1;
      const int e = errno;
      if (twin < 0) close(old);
      else if (fd >= 0 && *tag == HRA6_TAG_IN_PLACE) *handed = twin;
      else close(twin);
      errno = e;
      return fd;
    }
    // Gone, or another file by now, between the look and the open: looked
    // at again.
    if (errno != ENOENT && errno != ELOOP) return -1;
  }
  errno = EBUSY;
  return -1;
}

int Hra6_Ku__ReplaceOpenAt(HriKx_v* ctx, Hra6_Ku__Walk* walk, Hra6_Ku__Replace* r, int folder, const char* path,
                           u32 mode) {
  r->Folder = -1;
  r->Name = NameOf(path);
  r->Path = path;
  r->Failed = path;
  r->Tag = 0;
  r->Handed = -1;
  const size_t length = strlen(r->Name);
  if (!r->Name[0] || length > HRA6_NAME_MAX) {
    errno = r->Name[0] ? ENAMETOOLONG : EINVAL;
    return -1;
  }
  // The name the save writes: a link's file's, once one is followed.
  memcpy(r->Linked, r->Name, length + 1);
  r->Name = r->Linked;
  r->Folder = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  int fd = r->Folder >= 0 ? SaveBegin(ctx, walk, &r->Folder, r->Linked, mode, &r->Tag, &r->Handed) : -1;
  // A temporary's second descriptor: the file that takes the name.
  if (fd >= 0 && (mode & HRA6_MODE_HANDED) && r->Tag != HRA6_TAG_IN_PLACE &&
      (r->Handed = fcntl(fd, F_DUPFD_CLOEXEC, 0)) < 0) {
    const int e = errno;
    Hra6_Ku__TempDrop(r->Folder, r->Name, r->Tag, fd);
    close(fd);
    errno = e;
    fd = -1;
  }
  if (fd < 0) {
    const int e = errno;
    if (r->Folder >= 0) close(r->Folder);
    r->Folder = -1;
    r->Tag = 0;
    errno = e;
    return -1;
  }
  r->Failed = nullptr;
  return fd;
}

u32 Hra6_Ku__ReplaceClose(Hra6_Ku__Replace* r, FILE* stream, int fd, bool keep, int* error) {
  u32 step = HRA6_STEP_NONE;
  int ignored;
  if (!error) error = &ignored;
  *error = 0;
  if (stream) fd = fileno(stream);
  if (r->Tag == HRA6_TAG_IN_PLACE) {
    // The new bytes wait in the spool: the file itself is written only by the
    // commit.
    if (keep) {
      step = Hra6_Ku__InPlaceCommit(stream, stream ? -1 : fd, error);
    } else {
      Hra6_Ku__InPlaceForget(fd);
      if (stream) fclose(stream);
      else close(fd);
    }
  } else if (keep) {
    char temp[HRA6_TEMP_ROOM];
    const char* named = r->Tag ? Hra6_Ku__TempName(r->Name, r->Tag, temp) : nullptr;
    step = Hra6_Ku__ReplaceCommit(r->Folder, named, r->Name, stream, stream ? -1 : fd, error);
  } else {
    Hra6_Ku__TempDrop(r->Folder, r->Name, r->Tag, fd);
    if (stream) fclose(stream);
    else if (fd >= 0) close(fd);
  }
  if (step) r->Failed = r->Path;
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

u32 Hra6_Ku__FileReplace(HriKx_v* ctx, const char* path, const void* data, u64 size, u32 mode, int* error,
                         const char** failed) {
  Hra6_Ku__Replace r;
  const char* ignored;
  if (!failed) failed = &ignored;
  *failed = nullptr;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &r, path, mode);
  if (fd < 0) {
    *error = errno;
    *failed = path;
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
