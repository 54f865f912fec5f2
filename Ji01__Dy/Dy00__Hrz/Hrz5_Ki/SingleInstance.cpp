// One instance per user: the lock object carries the user id in its name, so
// one user's lock (mode 0600, owned by its maker) never stops another user,
// and a copy of the program at another path (the build's and the installed
// one) still finds the instance that runs. One step decides the owner: a lock
// the kernel holds on the object for the living owner (below). The id in the
// object only names the owner in the refusal's lines, so however two starts
// interleave, and whatever a dead owner left there, exactly one of them runs.
// A start that cannot use the object at all (no /dev/shm, a read-only or full
// one, no regular file of this user's at the name) says why in one line and
// ends as a refused start does, without claiming that a copy runs. What
// another user holds at the name keeps nobody out: the second lock, a file in
// the user's state folder (Hrz5_Ki__SingleInstanceFolder), guards then, as it
// does when the object's name was removed.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static constexpr size_t kLockSize = 4096;

void Hrz5_Ki__SingleInstanceName(char* out, u32 size) {
  snprintf(out, size, "/Orvanta.%u", (u32)geteuid());
}

// The file name of the program a process runs; a replaced file reads as
// "<path> (deleted)".
static bool ProgramName(const char* link, char* out, size_t size) {
  char path[PATH_MAX];
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = 0;
  static constexpr char kDeleted[] = " (deleted)";
  size_t d = sizeof kDeleted - 1;
  if ((size_t)n > d && strcmp(path + n - d, kDeleted) == 0) path[n - d] = 0;
  const char* slash = strrchr(path, '/');
  snprintf(out, size, "%s", slash ? slash + 1 : path);
  return true;
}

// The short name the kernel keeps, for a process whose executable link
// cannot be read.
static bool CommandName(const char* file, char* out, size_t size) {
  FILE* f = fopen(file, "re");
  if (!f) return false;
  bool ok = fgets(out, (int)size, f) != nullptr;
  fclose(f);
  if (ok) out[strcspn(out, "\n")] = 0;
  return ok;
}

static bool SameProgram(i32 owner) {
  char link[64], theirs[PATH_MAX], ours[PATH_MAX];
  snprintf(link, sizeof link, "/proc/%d/exe", owner);
  if (ProgramName(link, theirs, sizeof theirs) && ProgramName("/proc/self/exe", ours, sizeof ours))
    return strcmp(theirs, ours) == 0;
  snprintf(link, sizeof link, "/proc/%d/comm", owner);
  return CommandName(link, theirs, sizeof theirs) && CommandName("/proc/self/comm", ours, sizeof ours) &&
         strcmp(theirs, ours) == 0;
}

// A recorded owner blocks a start only while it is a running copy of this
// program of this user: a process id the kernel has handed to something else,
// or our own id left by an earlier holder, never does.
static bool OwnerAlive(i32 owner, i32 self) {
  if (owner <= 0 || owner == self) return false;
  if (getpgid(owner) < 0) return false;
  char folder[64];
  snprintf(folder, sizeof folder, "/proc/%d", owner);
  struct stat st;
  if (stat(folder, &st) != 0 || st.st_uid != geteuid()) return false;
  return SameProgram(owner);
}

// The owner's lock: a write lock on the object's open file description, taken
// without waiting. The kernel holds it for the living process and drops it at
// its death, however it ends; a second description (another start, or this
// process opening the object again) never shares it.
static bool LockTake(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

// Whether the object at the lock's name is the one fd refers to. The name is
// removed under the lock by the shut-down: a start that locked the object
// just before that holds a lock nobody else will look at, and starts over.
// Opened without waiting: a FIFO put at the name meanwhile must not hold it.
static bool StillNamed(const char* lock, int fd) {
  const int named = shm_open(lock, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (named < 0) return false;
  struct stat held, now;
  const bool same = fstat(fd, &held) == 0 && fstat(named, &now) == 0 && held.st_dev == now.st_dev &&
                    held.st_ino == now.st_ino;
  close(named);
  return same;
}

// The id a lock names, read without mapping it: an object not yet sized by
// its maker reads as 0.
static i32 OwnerRead(int fd) {
  i32 owner = 0;
  if (pread(fd, &owner, sizeof owner, 0) != (ssize_t)sizeof owner) owner = 0;
  return owner;
}

// The held lock and its mapping, kept for the process's whole life.
static int gLockFd = -1;
static volatile i32* gLockWord = nullptr;
// The held lock of the state folder, and the instance's socket (below), kept
// until the shut-down.
static int gFolderFd = -1;
static int gGuardFd = -1;

// The lock's name can be removed while its instance runs (a login manager
// removes every shared-memory object of a user whose last login ends, and an
// instance started under nohup lives on): a start would then make a new
// object and lock it. The lock in the state folder (below) keeps such a start
// out of the instance's folders whatever anyone does; for a start of the
// same user with other folders, the instance also holds a unix socket bound
// in the abstract namespace, which the kernel frees when the process ends. Its name carries the user and the file system the lock
// object lives on, so a private /dev/shm (a sandbox, a test) keeps its own
// instance. Anyone may bind a name there: only a holder of this user counts,
// as the kernel reports it to a connection (its credentials from its listen).
// A name held by another user, or one whose holder cannot be asked (bound and
// not listening yet, or its queue full), leaves the start unguarded rather
// than kept out; so does a socket that cannot be made.
enum GuardResult : u32 { GUARD_HELD = 0, GUARD_NONE = 1, GUARD_INSTANCE = 2 };

static GuardResult GuardTake(int fd, i32* owner) {
  if (gGuardFd >= 0) return GUARD_HELD;  // taken already by this process
  struct stat object;
  if (fstat(fd, &object) != 0) return GUARD_NONE;
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  const int n = snprintf(at.sun_path + 1, sizeof at.sun_path - 1, "Orvanta.%u.%llx", (u32)geteuid(),
                         (unsigned long long)object.st_dev);
  const socklen_t size = (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + n);
  const int guard = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (guard < 0) return GUARD_NONE;
  if (bind(guard, (const sockaddr*)&at, size) == 0) {
    if (listen(guard, SOMAXCONN) == 0) {
      gGuardFd = guard;
      return GUARD_HELD;
    }
    close(guard);
    return GUARD_NONE;
  }
  const int error = errno;
  close(guard);
  if (error != EADDRINUSE) return GUARD_NONE;
  // Held: by a running instance of this user, or by anyone else.
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return GUARD_NONE;
  ucred peer{};
  socklen_t peer_size = sizeof peer;
  const bool ours = connect(probe, (const sockaddr*)&at, size) == 0 &&
                    getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &peer_size) == 0 && peer.uid == geteuid();
  close(probe);
  if (!ours) return GUARD_NONE;
  *owner = (i32)peer.pid;
  return GUARD_INSTANCE;
}

// Ends a start that cannot take a lock for a reason of the system: one line
// with the lock's file and the reason, and no claim that another copy runs.
static int Unusable(const char* file, const char* reason) {
  ORV_PRINT("\nThis start is refused: the lock %s cannot be taken: %s.", file, reason);
  return 0;
}

// A name in /dev/shm that another user holds (any kind of file: every user
// may make any name there) is no lock of ours and keeps nobody out: the start
// runs on the lock in its state folder alone, which only the user reaches.
static int OthersName(const char* file) {
  ORV_PRINT("\nThe lock %s is another user's: this start is guarded by the lock in its state folder alone.", file);
  return 1;
}

static bool OwnedByOther(const char* file) {
  struct stat st;
  return lstat(file, &st) == 0 && st.st_uid != geteuid();
}

// The words for a failed open of the name: a folder is answered as an
// invalid name by shm_open.
static const char* OpenFailure(const char* file, int error) {
  struct stat st;
  if (error == EINVAL && lstat(file, &st) == 0 && S_ISDIR(st.st_mode)) return strerror(EISDIR);
  return strerror(error);
}

static void Refused(i32 pid, i32 owner) {
  ORV_PRINT("\nEXE_CLONE Sa_pid %d Fz_pid %d", pid, owner);
  ORV_PRINT("\nCan only run one Program at a time.");
  ORV_PRINT("\nThis start is refused: Orvanta__LNX_X64.w.elf runs as pid %d; its arguments are not passed to it.",
            owner);
}

// A start that met a lock held: by a living instance, or by a start that is
// taking it right now. The lock has decided; the id only names the holder.
static int RefusedByHolder(i32 pid, int fd, const char* file) {
  const i32 owner = OwnerRead(fd);
  close(fd);
  if (OwnerAlive(owner, pid)) {
    Refused(pid, owner);
  } else {
    ORV_PRINT("\nEXE_CLONE Sa_pid %d Fz_pid %d", pid, owner);
    ORV_PRINT("\nCan only run one Program at a time.");
    ORV_PRINT("\nThis start is refused: another start of Orvanta__LNX_X64.w.elf holds the lock %s.", file);
  }
  return 0;
}

// How often a start whose locked object lost its name begins again: each time
// means a shut-down removed the name meanwhile, so a few suffice.
static constexpr u32 kAttempts = 16;

int Hrz5_Ki__SingleInstance(HriKx_v* ctx) {
  (void)ctx;
  i32 pid = (i32)getpid();
  SyKi_l.ProcessId = pid;
  char lock[64], file[80];
  Hrz5_Ki__SingleInstanceName(lock, sizeof lock);
  snprintf(file, sizeof file, "/dev/shm%s", lock);

  bool said = false;  // the EXE_CLONE line is printed once
  for (u32 attempt = 0; attempt < kAttempts; ++attempt) {
    int fd = shm_open(lock, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0600);
    const bool made = fd >= 0;
    if (!made) {
      // Only an object at the name may belong to a running instance: any
      // other failure (no /dev/shm, a read-only or full one) is the system's.
      if (errno != EEXIST) return Unusable(file, OpenFailure(file, errno));
      const char* error = Hrz4_Bu__TrxVa__Text(errno);
      fd = shm_open(lock, O_RDWR | O_CLOEXEC | O_NONBLOCK, 0660);
      if (fd < 0 && errno == ENOENT) continue;  // removed since: made anew
      if (fd < 0) {
        const int failure = errno;
        return OwnedByOther(file) ? OthersName(file) : Unusable(file, OpenFailure(file, failure));
      }
      struct stat st;
      const bool known = fstat(fd, &st) == 0;
      const int failure = errno;
      if (!known || st.st_uid != geteuid() || !S_ISREG(st.st_mode)) {
        close(fd);
        if (!known) return Unusable(file, strerror(failure));
        if (st.st_uid != geteuid()) return OthersName(file);
        return Unusable(file, "not a regular file");
      }
      // Nothing is ever handed to a running instance: the second start is
      // refused and says so.
      if (!said)
        ORV_PRINT("\nEXE_CLONE Sa_pid %d: %s @ Orvanta__LNX_X64.w.elf may already be running; checking the lock's owner.",
                  pid, error);
      said = true;
    }
    if (!LockTake(fd)) {
      const int error = errno;
      if (error == EAGAIN || error == EACCES) return RefusedByHolder(pid, fd, lock);
      close(fd);
      return Unusable(file, strerror(error));
    }
    if (!StillNamed(lock, fd)) {
      close(fd);
      continue;
    }
    i32 holder = 0;
    if (GuardTake(fd, &holder) == GUARD_INSTANCE) {
      // An instance whose object lost its name: the object this start
      // locked is a fresh one that it leaves for the next start.
      close(fd);
      Refused(pid, holder);
      return 0;
    }
    // Ours from here on. The page is given to the object before it is
    // touched: a file system out of space (tmpfs allocates at the first
    // touch of a mapped page) answers here, where the mapping would fault.
    // The same call sizes an object cut short (its maker died first).
    const int given = posix_fallocate(fd, 0, kLockSize);
    void* map = given == 0 ? mmap(nullptr, kLockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (map == MAP_FAILED) {
      const int error = given != 0 ? given : errno;
      close(fd);
      return Unusable(file, strerror(error));
    }
    volatile i32* word = (volatile i32*)map;
    const i32 previous = *word;
    // Written at once, so that a start refused meanwhile names this process.
    *word = pid;
    if (made) {
      ORV_PRINT("\nEXE_UNIQUE Sa_pid %d Fz_pid %d : ALIVE_%d", pid, *word, getpgid(pid) >= 0 ? 1 : 0);
    } else {
      ORV_PRINT("\nEXE_CLONE Sa_pid %d Fz_pid %d", pid, previous);
      // An instance of an earlier version holds no lock: the id it wrote
      // still keeps this start out while it runs.
      if (OwnerAlive(previous, pid)) {
        *word = previous;
        munmap(map, kLockSize);
        close(fd);
        ORV_PRINT("\nCan only run one Program at a time.");
        ORV_PRINT("\nThis start is refused: Orvanta__LNX_X64.w.elf runs as pid %d; its arguments are not passed to it.",
                  previous);
        return 0;
      }
      ORV_PRINT("\nEXE_CLONE HIJACKED ID as FIRST");
    }
    gLockFd = fd;
    gLockWord = word;
    return 1;
  }
  return Unusable(file, "its name was removed at each of 16 tries");
}

// The lock only the user reaches. The object above lives in a folder where
// every user may make any name, and a login manager removes a user's objects
// when their last login ends while an instance started with nohup runs on:
// on its own it admits a second instance. This file lies in the state
// folder, made by and for this user, so nobody else can remove, replace or
// hold it; it is never removed (a removed lock file lets two starts lock two
// files), and the kernel lets go of its lock when the holder ends in any way.
// It is taken once the folders are known: what a start makes before it, the
// folders themselves, harms no running instance.
static constexpr char kFolderLock[] = "Orvanta.lock";

// An owner that may write in the folder without being another user: this
// user, root, or the user whose records a start as root keeps (sudo).
static bool OwnOwner(uid_t owner) {
  return owner == geteuid() || owner == 0 || owner == (uid_t)SyKi_l.UserIds[0];
}

int Hrz5_Ki__SingleInstanceFolder(HriKx_v*) {
  const i32 pid = (i32)getpid();
  const char* folder = SyKi_l.Paths[SYKI_PATH_DATA_HOT] ? SyKi_l.Paths[SYKI_PATH_DATA_HOT] : "";
  char file[PATH_MAX];
  snprintf(file, sizeof file, "%s%s", folder, kFolderLock);
  // The file is opened in the folder that was checked, and never through a
  // link at its own name.
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Unusable(file, strerror(errno));
  struct stat st;
  if (fstat(dir, &st) != 0) {
    const int failure = errno;
    close(dir);
    return Unusable(file, strerror(failure));
  }
  if (!OwnOwner(st.st_uid)) {
    close(dir);
    return Unusable(file, "its folder is owned by another user");
  }
  const int fd = openat(dir, kFolderLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  const int failure = errno;
  close(dir);
  if (fd < 0) return Unusable(file, strerror(failure));
  const char* why = nullptr;
  if (fstat(fd, &st) != 0) why = strerror(errno);
  else if (!OwnOwner(st.st_uid)) why = "owned by another user";
  else if (!S_ISREG(st.st_mode)) why = "not a regular file";
  if (why) {
    close(fd);
    return Unusable(file, why);
  }
  if (!LockTake(fd)) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) return RefusedByHolder(pid, fd, file);
    close(fd);
    return Unusable(file, strerror(error));
  }
  // The id only names this instance to a refused start; a file system too
  // full to hold it changes nothing the lock decides.
  const ssize_t named = pwrite(fd, &pid, sizeof pid, 0);
  (void)named;
  gFolderFd = fd;
  return 1;
}

// Removes the lock object only while this process holds it and it names this
// process. Its lock stays held until the process ends: a start that locks
// the removed object meanwhile finds it nameless and begins again. The
// folder's lock and the socket go once the name has gone: nothing of this
// instance runs after its shut-down that a next start could meet.
void Hrz5_Ki__SingleInstanceUnlink(void) {
  if (gLockFd >= 0) {
    char lock[64];
    Hrz5_Ki__SingleInstanceName(lock, sizeof lock);
    if (*gLockWord == (i32)getpid() && StillNamed(lock, gLockFd)) shm_unlink(lock);
  }
  if (gFolderFd >= 0) close(gFolderFd);
  gFolderFd = -1;
  if (gGuardFd >= 0) close(gGuardFd);
  gGuardFd = -1;
}

// The page maps the lock object's open file, so a fork's child that kept it
// would keep the object's lock held after this process ended, as would a copy
// of any of the three descriptors (the socket's name stays bound while one
// is open).
void Hrz5_Ki__SingleInstanceLetGo(void) {
  if (gLockWord) munmap((void*)gLockWord, kLockSize);
  gLockWord = nullptr;
  int* const held[] = {&gLockFd, &gFolderFd, &gGuardFd};
  for (int* fd : held) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}
