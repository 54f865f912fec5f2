// The file's lock and its turnstile: who holds it, for how long, and how a
// writer waiting gets in beside a stream of readers.
//
// Order of locks. Every lock the program takes where the file layer meets
// it has a level, written here once: a thread waits only for a lock of a
// lower level than every lock it holds, and a wait that would break the
// order first lets go of what it holds, or only tries and backs off.
// Highest first:
//
//  1. A brain's gate slots (Hrz0_Yx: Gates.cpp, RecordOpen.cpp): the
//     package and record gates held by the block loads and saves that call
//     the file requests. The file layer takes none. A file's lock (3, 4) is
//     waited for under them: the layer's holders of a file's lock (a
//     request's reads) let go of it at their request's close, which takes 2
//     and 5 alone; a caller that holds a slot the closer of such reads needs
//     meanwhile waits out the lock's bound and fails (EBUSY), never for good.
//  2. A file record's own gate (Hra6_Ku__TaKro_t::Gate, FileRecords.cpp):
//     held exclusively by one operation of its request for the operation's
//     whole time, its waits for a file's lock too (only that request's
//     operations need it, and its own reads' lock is turned into the
//     step's, never waited for). Under 5 it is only tried: one held by
//     another operation lets 5 go, backs off and tries again.
//  3. The file's turnstile (this file, LockTake): the byte past the data
//     that a writer holds while it waits for the data; a reader waits for
//     it to be free, taking nothing, and reads turned into a writer take it
//     only where it is free.
//  4. The file's lock on its data (this file): shared by its readers (a
//     request's reads for as long as the request reads the file, across its
//     operations, or until a save of its own gives way to another writer),
//     alone by a commit or a play-back for their time. Every wait for 3 or
//     4 is bounded (kLockWaitMs) and polled in Poll, which lets go of 5
//     before its first pause and takes it again at its end
//     (Hra6_Ku__FileWaitBegin, Hra6_Ku__FileWaitEnd): no operation waits
//     for a file holding the box. The lock a writer holds on its temporary
//     (flock, FileReplace.cpp) is only tried, or for a replaced file retried
//     for at most 10 ms, then left for the next create to drop.
//  5. The file box's gate (box 0x400012, FileRecords.cpp): shared by every
//     operation for its record's address, exclusive for a new request's
//     make (a growth moves every record) and at the system's stop. A writer
//     waiting holds new shared entries back (GateLock.h), so its holders,
//     shared or not, wait for nothing but the disk and 6: a new request's
//     make never waits behind a step that waits for a file, nor another
//     request's next step behind that make.
//  6. The mutexes of the layer's lists, each held for a look or a change of
//     its list (the pair's holds written and synced under the pending
//     one's): JournalPending.cpp, InPlaceBuffer.cpp (the files of the
//     spools), OldBytes.cpp, SystemRoots.cpp (the noted folders). Nothing is
//     waited for under them but the disk and the memory allocator, and none
//     is taken under another.
//  7. The pieces of a gate (GateLock.h): its guard, which a shared entrant
//     holds only while it raises the reader count, and its count of waiting
//     writers. Nothing is taken under them.
//
// One exclusion per file, whatever the name and the process: the lock of an
// open file on the file itself (F_OFD_SETLK, which every descriptor of that
// open file shares, and which threads of one process tell apart). A commit
// holds it for writing from before its journal is made until the journal has
// gone; a play-back holds it the same way; a read through the program's one
// open for reading (a file request's too) holds it for reading until its
// last close, and a writer waiting holds new readers back (LockTake). A journal
// found while the file is locked for reading, or for writing by oneself, was
// left by a commit that ended (a kill, an undo the disk refused): it is
// settled before anything else reads or writes the file. Each lock is waited
// for a bounded time, then the step fails (EBUSY): never a read of a commit
// half made, never two writers at once.
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// How long a lock held by another commit or play-back is waited for: far
// longer than either takes.
constexpr int kLockWaitMs = 5000;

// The file's lock is two ranges of it: the data, which readers share and a
// writer holds alone, and past it a turnstile byte that a writer holds while
// it waits for the data. Open file description locks queue nobody, and a
// writer polls: beside a stream of overlapping readers it would find the
// data held at every poll. A reader that finds a writer waiting at the
// turnstile waits behind it instead (it only looks there, taking nothing,
// so a writer never waits on readers for the turnstile), and the readers
// that came before let go: the writer gets in within its bound. A writer
// that gives up lets go of the turnstile, so a reader behind it waits at
// most that writer's bound, then its own.
constexpr off_t kTurnstileAt = (off_t)1 << 62;
// Past a writer's bound, for its last poll and its letting go.
constexpr int kLetGoMs = 200;

long long NowMs() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

struct flock Range(short type, off_t at, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = at;
  lock.l_len = length;
  return lock;
}

// Polled until done(): 1 done, 0 past deadline (EBUSY), -1 with errno.
// Every wait for a file's lock is this one: the file operation the thread
// runs lets go of the file box's gate before the first pause and takes it
// again at the end (the order of locks above), so that the lock's holders
// (a request's reads, whose close takes that gate) and every other request
// go on meanwhile. A try that needs no pause keeps it.
template <class Try>
int Poll(long long deadline, Try done) {
  bool away = false;
  int r;
  for (int step = 1;; step = step < 32 ? step * 2 : step) {
    r = done();
    if (r != 0) break;
    if (NowMs() >= deadline) {
      errno = EBUSY;
      break;
    }
    if (!away) Hra6_Ku__FileWaitBegin();
    away = true;
    const struct timespec pause {0, step * 1000000L};
    nanosleep(&pause, nullptr);
  }
  const int e = errno;
  if (away) Hra6_Ku__FileWaitEnd();
  errno = e;
  return r;
}

// The lock of range on fd taken: 1, 0 held by another (try again), -1 with
// errno.
int TakeOnce(int fd, struct flock lock) {
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 1;
  return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

// Whether another open file than fd's holds the turnstile alone (a writer
// of ours waiting, or one letting go): 1 with EDEADLK, 0, -1 with errno.
int WriterWaiting(int fd) {
  struct flock look = Range(F_RDLCK, kTurnstileAt, 1);
  if (fcntl(fd, F_OFD_GETLK, &look) != 0) return -1;
  if (look.l_type == F_UNLCK || look.l_start != kTurnstileAt) return 0;
  errno = EDEADLK;
  return 1;
}

// The reads of fd, which turned into a writer behind another writer of the
// file, let go of: kept, that writer would wait out its bound on them (a
// request keeps its reads open past a failed save). -1 with EDEADLK; where
// the kernel refuses, -1 with its errno, the reads still locked.
int GiveWay(int fd) {
  struct flock off = Range(F_UNLCK, 0, kTurnstileAt);
  if (fcntl(fd, F_OFD_SETLK, &off) != 0) return -1;
  errno = EDEADLK;
  return -1;
}

}  // namespace

namespace hra6_journal {

bool LockDrop(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The lock of type on the open file fd, taken at once or once whoever holds
// it lets go, within kLockWaitMs (a reader behind a waiting writer: that
// writer's bound, then its own): false with errno (EBUSY past the wait),
// nothing of it held. held: fd holds the file for reading already (a
// request's own reads, its lock turned into one for writing): a failure
// leaves that held, as the kernel leaves a conversion that failed, so the
// reads never go on unlocked; but EDEADLK where another writer of the file
// waits at the turnstile (it waits on these very reads): they are let go
// of, and the caller's reads of the file end (GiveWay).
bool LockTake(int fd, short type, bool held) {
  const long long start = NowMs();
  if (type == F_WRLCK && held) {
    // Reads turned into a write are in already: a writer waiting at the
    // turnstile waits on them, so they never wait on it (each would wait
    // out its bound). Of two reads turned at once each would wait on the
    // other's: the one that takes the turnstile first goes on, holding new
    // readers back meanwhile, and needs only the readers in to let go; one
    // that finds another writer there (other reads turning, or a writer
    // with none that came first) gives way at once, letting go of its
    // reads, and the other gets in within its bound. A lock over the whole
    // file (another program's) is no writer of ours: waited for at the data.
    bool turnstile = false;
    const int r = Poll(start + kLockWaitMs, [&] {
      if (!turnstile) {
        const int taken = TakeOnce(fd, Range(F_WRLCK, kTurnstileAt, 1));
        if (taken < 0) return -1;
        turnstile = taken == 1;
        if (!turnstile) {
          const int waiting = WriterWaiting(fd);
          if (waiting != 0) return waiting < 0 ? -1 : GiveWay(fd);
        }
      }
      return TakeOnce(fd, Range(F_WRLCK, 0, kTurnstileAt));
    });
    const int e = errno;
    struct flock open = Range(F_UNLCK, kTurnstileAt, 1);
    if (turnstile) fcntl(fd, F_OFD_SETLK, &open);
    errno = e;
    return r == 1;
  }
  if (type == F_WRLCK) {
    const long long deadline = start + kLockWaitMs;
    int r = Poll(deadline, [&] { return TakeOnce(fd, Range(F_WRLCK, kTurnstileAt, 1)); });
    if (r == 1) r = Poll(deadline, [&] { return TakeOnce(fd, Range(F_WRLCK, 0, kTurnstileAt)); });
    const int e = errno;
    if (r == 1) {
      // In: the next writer may wait at the turnstile meanwhile. Kept, it
      // only holds back what the data's lock holds back anyway.
      struct flock open = Range(F_UNLCK, kTurnstileAt, 1);
      fcntl(fd, F_OFD_SETLK, &open);
      return true;
    }
    LockDrop(fd);
    errno = e;
    return false;
  }
  // A writer waiting is one whose turnstile alone is held; a lock over the
  // whole file (another program's) is waited for at the data.
  int r = Poll(start + kLockWaitMs + kLetGoMs, [&] {
    const int waiting = WriterWaiting(fd);
    return waiting < 0 ? -1 : waiting == 0 ? 1 : 0;
  });
  if (r == 1) r = Poll(NowMs() + kLockWaitMs, [&] { return TakeOnce(fd, Range(F_RDLCK, 0, kTurnstileAt)); });
  return r == 1;
}

// A lock for writing that fd took over its own reads (LockTake, held) turned
// back into theirs: conflicting with nothing, at once, the turnstile not
// looked at (a writer waiting there waits on this very lock). One the kernel
// refuses leaves fd holding the file for writing: still no save goes over
// what it reads, and others wait their bound and fail (EBUSY); said on the
// standard error, for nothing else tells of it.
void LockBackToReads(int fd) {
  struct flock lock = Range(F_RDLCK, 0, kTurnstileAt);
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
  const int e = errno;
  fprintf(stderr, "orvanta: a file's lock for writing kept past its step (%s)\n", strerror(e));
  errno = e;
}

int HeldOn(int held, const struct stat& st) {
  if (held < 0) return -1;
  struct stat hs {};
  if (fstat(held, &hs) != 0) return -2;
  return hs.st_dev == st.st_dev && hs.st_ino == st.st_ino ? held : -1;
}

void LockEnd(Hra6_Ku__Journal* j) {
  if (j->Lock >= 0 && j->LockHeld) LockBackToReads(j->Lock);
  else if (j->Lock >= 0) close(j->Lock);
  j->Lock = -1;
  j->LockHeld = 0;
}

}  // namespace hra6_journal

using namespace hra6_journal;

bool Hra6_Ku__JournalReadLockNew(int file) { return LockTake(file, F_RDLCK) || errno == ENOLCK; }

bool Hra6_Ku__JournalReadsWritable(int reads) {
  const int flags = fcntl(reads, F_GETFL);
  if (flags < 0) return false;
  if ((flags & O_ACCMODE) == O_RDWR) return true;
  const int w = Reopen(reads, O_RDWR);
  if (w < 0)
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY || errno == EAGAIN ||
           errno == EWOULDBLOCK;
  // Taken at once: while reads holds the file for reading, no writer holds
  // its data (one waiting at the turnstile waits on reads). A file system
  // that keeps no locks had reads unlocked too.
  const int taken = TakeOnce(w, Range(F_RDLCK, 0, kTurnstileAt));
  bool made = taken == 1 || (taken < 0 && errno == ENOLCK);
  if (taken == 0) errno = EBUSY;
  if (made && dup3(w, reads, O_CLOEXEC) < 0) made = false;
  const int e = errno;
  close(w);
  errno = e;
  return made;
}
