// One instance per user: the lock object carries the user id in its name, so
// one user's lock (mode 0600, owned by its maker) never stops another user,
// and a copy of the program at another path (the build's and the installed
// one) still finds the instance that runs.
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

int Hrz5_Ki__SingleInstance(HriKx_v* ctx) {
  i32 pid = (i32)getpid();
  SyKi_l.ProcessId = pid;
  char lock[64];
  Hrz5_Ki__SingleInstanceName(lock, sizeof lock);

  int fd = shm_open(lock, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    void* map = MAP_FAILED;
    if (ftruncate(fd, kLockSize) == 0) map = mmap(nullptr, kLockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED) {
      shm_unlink(lock);  // ours and unusable: the next start must not find it
      ORV_FATAL(ctx, 47, 10, "EXE_UNIQUE Instance Unable to get shared memory");
      return 0;
    }
    volatile i32* word = (volatile i32*)map;
    *word = pid;
    ORV_PRINT("\nEXE_UNIQUE Sa_pid %d Fz_pid %d : ALIVE_%d", pid, *word, getpgid(pid) >= 0 ? 1 : 0);
    return 1;
  }

  // Nothing is ever handed to a running instance: the second start is
  // refused and says so.
  const char* error = Hrz4_Bu__TrxVa__Text(errno);
  fd = shm_open(lock, O_RDWR | O_CLOEXEC, 0660);
  ORV_PRINT("\nEXE_CLONE Sa_pid %d: %s @ Orvanta__LNX_X64.w.elf may already be running; checking the lock's owner.",
            pid, error);
  if (fd < 0) {
    ORV_PRINT("\nCan only run one Program at a time.");
    ORV_PRINT("\nThis start is refused: the lock %s cannot be opened.", lock);
    return 0;
  }
  // An object cut short (its maker died before sizing it) would fault on access.
  struct stat st;
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && (st.st_size >= (off_t)kLockSize || ftruncate(fd, kLockSize) == 0))
    map = mmap(nullptr, kLockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (map == MAP_FAILED) {
    shm_unlink(lock);
    ORV_FATAL(ctx, 47, 10, "EXE_CLONE Instance Unable to get shared memory. Try Again after a reboot?");
    return 0;
  }
  volatile i32* word = (volatile i32*)map;
  i32 owner = *word;
  ORV_PRINT("\nEXE_CLONE Sa_pid %d Fz_pid %d", pid, owner);
  if (OwnerAlive(owner, pid)) {
    munmap(map, kLockSize);
    ORV_PRINT("\nCan only run one Program at a time.");
    ORV_PRINT("\nThis start is refused: Orvanta__LNX_X64.w.elf runs as pid %d; its arguments are not passed to it.",
              owner);
    return 0;
  }
  ORV_PRINT("\nEXE_CLONE HIJACKED ID as FIRST");
  *word = pid;
  return 1;
}

// Removes the lock object only while it names this process: an instance that
// lost it to a takeover must not remove the new owner's lock.
void Hrz5_Ki__SingleInstanceUnlink(void) {
  char lock[64];
  Hrz5_Ki__SingleInstanceName(lock, sizeof lock);
  int fd = shm_open(lock, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return;
  i32 owner = 0;
  ssize_t n = pread(fd, &owner, sizeof owner, 0);
  close(fd);
  if (n == (ssize_t)sizeof owner && owner == (i32)getpid()) shm_unlink(lock);
}
