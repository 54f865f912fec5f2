// One instance per user: the lock object carries the user id in its name, so
// one user's lock (mode 0600, owned by its maker) never stops another user,
// and a copy of the program at another path (the build's and the installed
// one) still finds the instance that runs. One step decides the owner: a lock
// the kernel holds on the object for the living owner (below). The id in the
// object only names the owner in the refusal's lines, so however two starts
// interleave, and whatever a dead owner left there, exactly one of them runs.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
static bool StillNamed(const char* lock, int fd) {
  const int named = shm_open(lock, O_RDONLY | O_CLOEXEC, 0);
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

// How often a start whose locked object lost its name begins again: each time
// means a shut-down removed the name meanwhile, so a few suffice.
static constexpr u32 kAttempts = 16;

int Hrz5_Ki__SingleInstance(HriKx_v* ctx) {
  i32 pid = (i32)getpid();
  SyKi_l.ProcessId = pid;
  char lock[64];
  Hrz5_Ki__SingleInstanceName(lock, sizeof lock);

  bool said = false;  // the EXE_CLONE line is printed once
  for (u32 attempt = 0; attempt < kAttempts; ++attempt) {
    int fd = shm_open(lock, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool made = fd >= 0;
    if (!made) {
      // Nothing is ever handed to a running instance: the second start is
      // refused and says so.
      const char* error = Hrz4_Bu__TrxVa__Text(errno);
      fd = shm_open(lock, O_RDWR | O_CLOEXEC, 0660);
      if (fd < 0 && errno == ENOENT) continue;  // removed since: made anew
      if (!said)
        ORV_PRINT("\nEXE_CLONE Sa_pid %d: %s @ Orvanta__LNX_X64.w.elf may already be running; checking the lock's owner.",
                  pid, error);
      said = true;
      if (fd < 0) {
        ORV_PRINT("\nCan only run one Program at a time.");
        ORV_PRINT("\nThis start is refused: the lock %s cannot be opened.", lock);
        return 0;
      }
    }
    if (!LockTake(fd)) {
      // A living instance holds it, or a start that is taking it right now.
      const i32 owner = OwnerRead(fd);
      close(fd);
      ORV_PRINT("\nEXE_CLONE Sa_pid %d Fz_pid %d", pid, owner);
      ORV_PRINT("\nCan only run one Program at a time.");
      if (OwnerAlive(owner, pid))
        ORV_PRINT("\nThis start is refused: Orvanta__LNX_X64.w.elf runs as pid %d; its arguments are not passed to it.",
                  owner);
      else
        ORV_PRINT("\nThis start is refused: another start of Orvanta__LNX_X64.w.elf holds the lock %s.", lock);
      return 0;
    }
    if (!StillNamed(lock, fd)) {
      close(fd);
      continue;
    }
    // Ours from here on. An object cut short (its maker died before sizing
    // it) would fault on access.
    struct stat st;
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && (st.st_size >= (off_t)kLockSize || ftruncate(fd, kLockSize) == 0))
      map = mmap(nullptr, kLockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
      shm_unlink(lock);  // ours and unusable: the next start must not find it
      close(fd);
      if (made)
        ORV_FATAL(ctx, 47, 10, "EXE_UNIQUE Instance Unable to get shared memory");
      else
        ORV_FATAL(ctx, 47, 10, "EXE_CLONE Instance Unable to get shared memory. Try Again after a reboot?");
      return 0;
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
  ORV_PRINT("\nCan only run one Program at a time.");
  ORV_PRINT("\nThis start is refused: the lock %s cannot be opened.", lock);
  return 0;
}

// Removes the lock object only while this process holds it and it names this
// process. The lock itself stays held until the process ends: a start that
// locks the removed object meanwhile finds it nameless and begins again.
void Hrz5_Ki__SingleInstanceUnlink(void) {
  if (gLockFd < 0) return;
  char lock[64];
  Hrz5_Ki__SingleInstanceName(lock, sizeof lock);
  if (*gLockWord == (i32)getpid() && StillNamed(lock, gLockFd)) shm_unlink(lock);
}
