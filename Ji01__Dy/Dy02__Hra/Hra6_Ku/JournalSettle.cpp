// The settle of what a commit that ended (a kill, a crash, an undo the disk
// refused) left for a file in the state folder: its journal, and a store's
// hold, played back over the file where the file holds only what that
// commit or its play-back may leave (JournalCut.cpp), else removed, always
// under the file's lock for writing (JournalLock.cpp). A commit settles
// before it journals (JournalCommit.cpp), a read's open before it reads, a
// store's open at its recovery (JournalRecover.cpp), and the start's sweep
// for each file it reaches (JournalSweep.cpp).
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

// Whether a whole hold of key names the same new bytes as head (a commit
// journal): that commit was handed over already, its journal only left
// behind. 1, 0, -1 with errno.
int HandedOver(int state, const Key& key, const Head& head) {
  const int fd = OpenOwn(state, key, kHold);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  Head hold{};
  const int whole = HeadRead(fd, &hold);
  const int e = errno;
  close(fd);
  errno = e;
  if (whole < 0) return -1;
  return whole == 1 && ForKey(hold, key) && hold.NewLength == head.NewLength && hold.ChecksCrc == head.ChecksCrc;
}

}  // namespace

namespace hra6_journal {

// The journal of kind for the file (key its key; reader a descriptor of it
// for reading, writer one for writing that holds the file's lock) settled:
// played back over the file and removed; removed alone where it was never
// whole, where it names another file (no commit of this one made it, and
// left there it would keep the file's own journal from its name), kept as
// it is where it is another disk's file's (OwnFile: this one a copy), where
// the file holds anything but what its commit left, where its
// commit was handed over to the hold already, or (a hold, committed: the
// pair's commit was whole) where the file holds all of its new bytes; a hold
// whose kept bytes match no save the companion holds (match) kept as it is.
// 0, or -1 with errno (the journal kept).
int SettleLocked(int state, int reader, int writer, const Key& key, Kind kind, bool committed, const Matcher* match) {
  char name[HRA6_TEMP_ROOM];
  JournalName(key, name, kind);
  const int fd = OpenOwn(state, key, kind);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  Head head{};
  int r = 0;
  const int whole = HeadRead(fd, &head);
  Holds holds = kHoldsOther;
  bool play = false;
  int own = 1;
  if (whole == 1 && ForKey(head, key)) {
    Place place;
    const int peek = HeadPeek(fd, &head, &place);
    own = peek == 1 ? OwnFile(head, place, key) : peek < 0 ? -1 : 1;
  }
  if (own == 0) {
    // Another disk's file of the same key (this one a copy of it): its
    // journal is neither played here nor removed.
    close(fd);
    return 0;
  }
  if (whole < 0 || own < 0) {
    r = -1;
  } else if (whole == 1 && ForKey(head, key)) {
    const int handed = kind == kCommit ? HandedOver(state, key, head) : 0;
    if (handed < 0 || HoldsOf(fd, head, reader, &holds) != 0) r = -1;
    else play = handed == 0 && holds != kHoldsOther && !(kind != kCommit && committed && holds == kHoldsNew);
  }
  if (r == 0 && play && kind != kCommit && match) {
    const int m = match->Fn(match->Data, fd, sizeof head);
    if (m <= 0) {
      const int e = errno;
      close(fd);
      errno = e;
      return m < 0 ? -1 : 0;  // kept as it is, unplayed
    }
  }
  if (r == 0 && play && !Play(fd, head, writer)) r = -1;
  if (r == 0 && !Remove(state, name)) r = -1;
  if (r == 0 && kind != kCommit) HoldPendingSet(key, false);
  const int e = errno;
  close(fd);
  errno = e;
  return r;
}

// A hold's next form of key's file removed from state, the folder synced
// where one was there: 0, or -1 with errno. Under the file's lock for
// writing no renewal (which holds it) runs: one there was left by a renewal
// that ended before it took the hold's place, and is never played (the hold
// it would have replaced is still there, and still the last whole pair's).
int DropNext(int state, const Key& key) {
  char name[HRA6_TEMP_ROOM];
  JournalName(key, name, kHoldNext);
  if (unlinkat(state, name, 0) != 0) return errno == ENOENT ? 0 : -1;
  return Hra6_Ku__ReplaceSys.Sync(state) == 0 ? 0 : -1;
}

// What lies in state for the file open at file (st its status) for reading,
// settled under the file's lock for writing, taken on a descriptor of its
// own (a bounded wait for a commit or play-back running now): the commit's
// own journal, then with holds the pair's hold, and a hold's next form a
// renewal left (removed). Nothing there costs a look at each name. A user who may not write the file waits for the lock for
// reading instead: a journal still there then fails the step with the
// errno of the write's open (EACCES, EROFS), file and journal as they were.
// held (-1: none) is a descriptor whose open file reads the file under its
// lock for reading already (a request's own reads): that lock is turned
// into the settle's for writing and back after, never let go of (another
// lock would wait on it); one not turned fails the settle, the reads still
// locked, but for one that gave way to another writer (EDEADLK, held's
// lock let go of: LockTake). 0, or -1 with errno.
int SettleKey(int file, const Key& key, bool holds, bool committed, const Matcher* match, int held) {
  const int state = StateFolder();
  if (state < 0) return errno == ENOENT ? 0 : -1;
  int found = Look(state, key, kCommit);
  if (found == 0 && holds) found = Look(state, key, kHold);
  if (found == 0 && holds) found = Look(state, key, kHoldNext);
  int r = found < 0 ? -1 : 0;
  if (found == 1) {
    // Descriptors of its own: the caller's may be for one way alone, and
    // its open file may hold a lock of the caller's.
    const int reader = Reopen(file, O_RDONLY);
    const int writer = reader < 0 ? -1 : Reopen(file, O_WRONLY);
    if (writer < 0) {
      const int e = errno;
      r = -1;
      if (reader >= 0 && LockTake(reader, F_RDLCK) && Look(state, key, kCommit) == 0 &&
          (!holds || Look(state, key, kHold) == 0))
        r = 0;
      if (r < 0) errno = e;
    } else {
      const bool locked = held >= 0 ? LockTake(held, F_WRLCK, true) : LockTake(writer, F_WRLCK);
      r = locked ? SettleLocked(state, reader, writer, key, kCommit, false, nullptr) : -1;
      if (r == 0 && holds) r = SettleLocked(state, reader, writer, key, kHold, committed, match);
      if (r == 0 && holds) r = DropNext(state, key);
      const int e = errno;
      if (locked && held >= 0) LockBackToReads(held);
      errno = e;
    }
    const int e = errno;
    if (writer >= 0) close(writer);
    if (reader >= 0) close(reader);
    errno = e;
  }
  const int e = errno;
  close(state);
  errno = e;
  return r;
}

int Settle(int file, const struct stat& st, bool holds, bool committed, const Matcher* match, int held) {
  if (!S_ISREG(st.st_mode)) return 0;
  Key key{};
  if (!KeyOf(file, st, &key)) return -1;
  held = HeldOn(held, st);
  if (held == -2) return -1;
  return SettleKey(file, key, holds, committed, match, held);
}

}  // namespace hra6_journal

using namespace hra6_journal;

int Hra6_Ku__JournalRecover(int file) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  return Settle(file, st, true, false, nullptr);
}

int Hra6_Ku__JournalPlayPending(int file, int held) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  return Settle(file, st, false, false, nullptr, held);
}

int Hra6_Ku__JournalReadLock(int file, const struct stat* st) {
  Key key{};
  if (!KeyOf(file, *st, &key)) return -1;
  // Locked for reading, then looked for: no commit runs while the lock is
  // held, so a journal there was left by one that ended, and is settled
  // (the lock let go of, for the play-back's own) before the next round.
  // A file system that keeps no locks takes no commit of the program
  // either (its commit needs the lock): the read goes on unlocked there.
  for (int round = 0; round < 8; ++round) {
    if (!LockTake(file, F_RDLCK) && errno != ENOLCK) return -1;
    const int state = StateFolder();
    const int found = state >= 0 ? Look(state, key, kCommit) : errno == ENOENT ? 0 : -1;
    const int e = errno;
    if (state >= 0) close(state);
    if (found == 0) return 0;
    // Held, it would keep this read's own play-back from the file.
    if (!LockDrop(file)) return -1;
    if (found < 0) {
      errno = e;
      return -1;
    }
    if (Settle(file, *st, false, false, nullptr) != 0) return -1;
  }
  errno = EBUSY;
  return -1;
}
