// The pair's hold: a store's commit held open until its companion's commit
// is whole (Hra6_Ku__SuKro__JournalHold, then Hra6_Ku__SuKro__JournalRelease).
// In place, the commit's journal handed over to the file's hold, which keeps
// the last whole pair's old bytes on the disk until the pair is whole; by
// rename, the file the name held kept by a link (its record in
// KeptLinks.cpp) and put back where the pair is not. What a run leaves
// pending of them is noted in JournalPending.cpp.
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

void HeldClose(Held* h) {
  Hra6_Ku__JournalClose(&h->Journal);
  if (h->Old >= 0) close(h->Old);
  if (h->Folder >= 0) close(h->Folder);
}

// By rename, what the name holds now (what the commit's rename replaces)
// linked at a name of the form no node holds, by the name itself, no link
// followed (the request may read another file by then, or one no name
// holds), its record in the state folder first and the link synced: put
// back by a roll-back or the next open until the pair is whole. Nothing at
// the name, nothing to put back. The link of the last whole pair this run
// left (pending) stays the hold, and this commit is not undone in the run;
// any other link of the name's record (one whose removal failed after a
// whole pair, one no commit came for) goes first. False with errno and
// *call the call that failed, nothing of the commit's left.
bool KeepOld(Held* h, const char** call) {
  *call = "open";
  const int state = StateFolder();
  if (state < 0) return false;
  KeptRecord key{}, was{};
  *call = "fstat";
  int had = KeptKey(h->Folder, h->Name, &key) ? 0 : -1;
  *call = "read";
  if (had == 0) had = KeptRead(state, key, &was);
  // Another disk's record of the name (this folder a copy's): its link is
  // neither taken nor dropped; the save fails.
  const int elsewhere = had == 1 ? KeptElsewhere(was, key) : 0;
  if (elsewhere != 0) {
    if (elsewhere > 0) errno = EEXIST;
    const int e = errno;
    close(state);
    errno = e;
    return false;
  }
  struct stat now {};
  *call = "fstatat";
  const bool named = had >= 0 && fstatat(h->Folder, h->Name, &now, AT_SYMLINK_NOFOLLOW) == 0;
  if (had >= 0 && !named && errno != ENOENT) had = -1;
  int fd = -1;
  const int ours = had == 1 ? KeptOpen(h->Folder, was, named ? now.st_uid : geteuid(), &fd) : 0;
  bool done = had >= 0 && ours >= 0;
  if (done && ours == 1 && named && KeptPendingIs(was, now)) {
    h->Pending = true;
    h->Kept = was;
    h->Old = fd;
    close(state);
    return true;
  }
  KeptPendingNote(key, nullptr, 0, 0);
  if (done && ours == 1) done = KeptDrop(h->Folder, was, fd, call) == 0;
  if (fd >= 0) close(fd);
  if (done) *call = "unlinkat";
  if (done && had == 1) done = KeptForget(state, key);
  h->Kept = key;
  bool linked = false;
  for (u32 n = 0; done && named && !linked; ++n) {
    *call = "linkat";
    if (n == HRA6_TEMP_TAGS) {
      errno = EBUSY;
      done = false;
      break;
    }
    LinkName(h->Name, n, h->Kept.Link);
    h->Kept.Inode = (u64)now.st_ino;
    struct stat there {};
    *call = "fstatat";
    if (fstatat(h->Folder, h->Kept.Link, &there, AT_SYMLINK_NOFOLLOW) == 0) continue;
    done = errno == ENOENT && KeptWrite(state, h->Kept, call);
    if (done) *call = "linkat";
    if (done && linkat(h->Folder, h->Name, h->Folder, h->Kept.Link, 0) != 0) {
      if (errno == EEXIST) continue;
      // Gone from the name meanwhile: nothing to put back.
      if (errno == ENOENT) break;
      done = false;
      break;
    }
    linked = done;
  }
  if (linked) {
    // The link is the file the name held when looked at, else the commit
    // does not go on (another replaced it meanwhile).
    *call = "open";
    int got = KeptOpen(h->Folder, h->Kept, now.st_uid, &h->Old);
    if (got == 0) errno = EAGAIN;
    *call = "fsync";
    done = got == 1 && Hra6_Ku__ReplaceSys.Sync(h->Folder) == 0;
  }
  const int e = errno;
  if (!done && linked) {
    struct stat there {};
    if (h->Old >= 0 ? Still(h->Folder, h->Kept.Link, h->Old) == 1
                    : fstatat(h->Folder, h->Kept.Link, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                          (u64)there.st_ino == h->Kept.Inode)
      unlinkat(h->Folder, h->Kept.Link, 0);
  }
  // A record whose link never came, or went, goes (a stale one says
  // nothing at the next open either: its link is not there).
  if ((!done || !linked) && h->Kept.Link[0]) KeptForget(state, h->Kept);
  if (!done || !linked) h->Kept = KeptRecord{};
  close(state);
  errno = e;
  return done;
}

// This commit's journal j in place of the hold name (any there is a leftover
// of a pair that went whole: replaced in one step): 0, or -1 with errno,
// j's name the one its journal has then.
int HoldTake(Hra6_Ku__Journal* j, const char* name) {
  if (Hra6_Ku__ReplaceSys.Rename(j->Folder, j->Name, j->Folder, name, 0) != 0) return -1;
  memcpy(j->Name, name, HRA6_TEMP_ROOM);
  return Hra6_Ku__ReplaceSys.Sync(j->Folder) == 0 ? 0 : -1;
}

// The last whole pair's hold name kept for key, renewed with the checks of
// the new bytes of j's commit (its old bytes stay the last whole pair's):
// written whole beside it and put in its place, then j's journal goes (one
// that will not go names what the hold names: it goes at the next settle,
// unplayed). 0, or -1 with errno, the hold as it was.
int HoldRenew(Hra6_Ku__Journal* j, const Key& key, const char* name) {
  const int hold = OpenOwn(j->Folder, key, kHold);
  if (hold < 0) return errno == ENOENT ? HoldTake(j, name) : -1;
  Head was{}, mine{};
  int whole = HeadRead(hold, &was);
  if (whole == 1) whole = HeadRead(j->Fd, &mine);
  if (whole == 1 && !ForKey(was, key)) whole = 0;
  if (whole == 1) {
    // A hold of another disk's file of the same key (this one a copy of
    // it) is neither renewed nor replaced by this file's commit.
    Place place;
    const int peek = HeadPeek(hold, &was, &place);
    const int own = peek == 1 ? OwnFile(was, place, key) : peek;
    if (own == 0) errno = EEXIST;
    if (own <= 0) {
      const int e = errno;
      close(hold);
      errno = e;
      return -1;
    }
  }
  if (whole != 1) {
    const int e = errno;
    close(hold);
    errno = e;
    return whole == 0 ? HoldTake(j, name) : -1;
  }
  char next[HRA6_TEMP_ROOM];
  JournalName(key, next, kHoldNext);
  unlinkat(j->Folder, next, 0);
  constexpr int kMake = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  const int fd = Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : openat(j->Folder, next, kMake, 0600);
  u8* piece = fd >= 0 ? PieceGet() : nullptr;
  u32 crc = 0;
  const u64 checks = ChecksSize(mine.NewLength);
  // The hold keeps the last whole pair's old bytes against this commit's
  // new ones, which the file holds whole now: its CRC up to the old end is
  // taken from there.
  const bool needs = mine.NewLength > was.Length && was.Length % kSector != 0;
  const int now = piece && needs ? Reopen(j->Lock, O_RDONLY) : -1;
  u32 old_end_crc = 0;
  bool done = piece && (!needs || (now >= 0 && OldEndCrcOf(now, was.Length, mine.NewLength, &old_end_crc))) && Copy(hold, sizeof was, fd, sizeof was, was.Length, piece, &crc) &&
              Copy(j->Fd, sizeof mine + mine.Length, fd, sizeof was + was.Length, checks + mine.PathLength, piece, &crc);
  Head head = was;  // of the current form as read
  head.NewLength = mine.NewLength;
  head.ChecksCrc = mine.ChecksCrc;
  head.PathLength = mine.PathLength;
  head.PathCrc = mine.PathCrc;
  head.OldEndCrc = old_end_crc;
  head.HeadCrc = Crc(0, (const u8*)&head, offsetof(Head, HeadCrc));
  done = done && WriteAll(fd, &head, sizeof head, 0) && Hra6_Ku__ReplaceSys.Sync(fd) == 0 &&
         Hra6_Ku__ReplaceSys.Rename(j->Folder, next, j->Folder, name, 0) == 0;
  const int e = errno;
  free(piece);
  close(hold);
  if (now >= 0) close(now);
  if (fd >= 0) close(fd);
  if (!done) {
    if (fd >= 0) unlinkat(j->Folder, next, 0);
    errno = e;
    return -1;
  }
  // In its place the hold is this commit's: the folder's sync, and the
  // commit journal's removal, only keep a power cut from bringing back what
  // the next settle tells apart anyway.
  Hra6_Ku__ReplaceSys.Sync(j->Folder);
  if (unlinkat(j->Folder, j->Name, 0) == 0) Hra6_Ku__ReplaceSys.Sync(j->Folder);
  memcpy(j->Name, name, HRA6_TEMP_ROOM);
  return 0;
}

// The commit of j made its file's hold (key its key; pending: this run keeps
// the hold of the last whole pair for it), for the pair to let go of.
int HoldMake(Hra6_Ku__Journal* j, const Key& key, bool pending) {
  // The hold of the last whole pair, where this run kept one (a companion
  // of an earlier save failed), keeps the old bytes and takes this
  // commit's checks; else this commit's journal becomes the hold.
  char name[HRA6_TEMP_ROOM];
  JournalName(key, name, kHold);
  if ((pending ? HoldRenew(j, key, name) : HoldTake(j, name)) != 0) return -1;
  // The commit is over: its lock goes, the hold stays the pair's.
  LockEnd(j);
  return 0;
}

}  // namespace

using namespace hra6_journal;

int Hra6_Ku__JournalHandOver(Hra6_Ku__Journal* j) { return HeldHandOver(j, HoldMake); }

u32 Hra6_Ku__SuKro__JournalHold(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  Held h{};
  h.Record = Hra6_Ku__RecordKey(record);
  h.Folder = h.Old = -1;
  h.Journal.Fd = h.Journal.Folder = h.Journal.Lock = -1;
  if (!record->PartFolder || !record->Stream) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  h.InPlace = record->PartTag == HRA6_TAG_IN_PLACE;
  memcpy(h.Name, record->PartName, sizeof record->PartName);
  memcpy(h.Name + sizeof record->PartName, record->PartNameTail, sizeof record->PartNameTail);
  h.Name[HRA6_NAME_MAX] = 0;
  const int written = h.InPlace ? Hra6_Ku__InPlaceFile(fileno(record->Stream)) : fileno(record->Stream);
  struct stat st {};
  bool held = written >= 0 && fstat(written, &st) == 0;
  h.Device = (u64)st.st_dev;
  h.Inode = (u64)st.st_ino;
  h.Folder = held ? fcntl(record->PartFolder - 1, F_DUPFD_CLOEXEC, 0) : -1;
  held = h.Folder >= 0;
  // By rename, the file the name holds is linked under the form's name
  // and the link synced before the commit: put back by a roll-back or the
  // next open until the pair is whole. A new file replaces none.
  if (held && !h.InPlace) {
    const char* call = nullptr;
    held = KeepOld(&h, &call);
    const int e = errno;
    if (!held && record->FailStep == HRA6_STEP_NONE)
      record->FailStep = strcmp(call, "fsync") == 0 ? HRA6_STEP_FOLDER_SYNC : HRA6_STEP_CREATE, record->FailError = e;
    errno = e;
  }
  if (held) HeldPut(h);
  const int e = errno;
  if (!held) HeldClose(&h);
  const u32 r = Hra6_Ku__FileOpEnd(&op, held ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  errno = e;
  return r;
}

// The request reads the file its name holds again: its stream and the file
// read beside it swapped where the stream reads another than old. The lock
// is waited for with the box's gate let go of: the record is found again
// after it (op->Record).
static void ReadOld(Hra6_Ku__FileOp* op, int old) {
  struct stat was {}, is {};
  const Hra6_Ku__TaKro_t* before = op->Record;
  const int stream = before->Stream && !before->PartFolder ? fileno(before->Stream) : -1;
  if (stream < 0 || fstat(old, &was) != 0 || fstat(stream, &is) != 0 || is.st_ino == was.st_ino) return;
  // Read under the file's lock, as after an open: else it stays as it was.
  if (!LockTake(old, F_RDLCK) && errno != ENOLCK) return;
  Hra6_Ku__TaKro_t* record = op->Record;
  const int now = fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (now < 0 || dup3(old, stream, O_CLOEXEC) < 0) {
    if (now >= 0) close(now);
    return;
  }
  if (record->Reading && dup3(now, record->Reading - 1, O_CLOEXEC) >= 0) close(now);
  else if (!record->Reading) record->Reading = now + 1;
  else close(now);
}

u32 Hra6_Ku__SuKro__JournalRelease(HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool whole, bool* undone,
                                   const char** call) {
  *undone = false;
  const char* failed = "";
  if (call) *call = failed;
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  // Put back only what a hold keeps: a commit held by nothing (none, or a
  // commit in place whose journal never came) stays as it is.
  Held h{};
  if (!HeldTake(record, &h)) return Hra6_Ku__FileOpEnd(&op, whole ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  bool done = whole || h.InPlace || h.Old >= 0;
  if (h.InPlace) {
    // A commit in place that went through is never undone in the run: the
    // loads read its new places. Its hold (the old bytes) goes once the
    // pair is whole, and stays on the disk while it is not, for the next
    // open to put the last whole pair back should the run end first.
    // A hold that will not go is a leftover of a whole pair: the next
    // commit's hand-over replaces it, and the next open drops it.
    const Key key = KeyOfJournal(h.Journal);
    if (whole && h.Journal.Folder >= 0 && unlinkat(h.Journal.Folder, h.Journal.Name, 0) == 0)
      Hra6_Ku__ReplaceSys.Sync(h.Journal.Folder);
    if (h.Journal.Folder >= 0) HoldPendingSet(key, !whole);
  } else if (whole) {
    // The pair whole, its link goes, then the link's record. One that will
    // not go is a failure told; it is stale, and the next save removes it
    // before it takes a link of its own (the next open, which finds the
    // companion of the same save, drops it too).
    KeptPendingNote(h.Kept, nullptr, 0, 0);
    if (h.Old >= 0) {
      done = KeptDrop(h.Folder, h.Kept, h.Old, &failed) == 0;
      const int state = done ? (failed = "open", StateFolder()) : -1;
      done = state >= 0 && (failed = "unlinkat", KeptForget(state, h.Kept));
      const int e = errno;
      if (state >= 0) close(state);
      errno = e;
    }
  } else if (h.Pending) {
    // The last whole pair's link stays, the commit too: the link stays
    // pending while the name holds the file this commit put there.
    KeptPendingNote(h.Kept, &h.Kept, h.Device, h.Inode);
    done = true;
  } else if (!done) {
    errno = EBADF;
  } else {
    // The replaced file back at the name where the name holds the file that
    // replaced it; else (the commit failed before its rename, or put the old
    // one back itself) the link only goes. Its record goes after it.
    struct stat at {};
    failed = "fstatat";
    const bool named = fstatat(h.Folder, h.Name, &at, AT_SYMLINK_NOFOLLOW) == 0;
    const bool back = named && (u64)at.st_dev == h.Device && (u64)at.st_ino == h.Inode;
    done = named || errno == ENOENT;
    failed = back ? "renameat" : "unlinkat";
    if (done && back) done = Hra6_Ku__ReplaceSys.Rename(h.Folder, h.Kept.Link, h.Folder, h.Name, 0) == 0;
    else if (done) done = KeptDrop(h.Folder, h.Kept, h.Old, &failed) == 0;
    const bool moved = done && back;
    if (done && (failed = "fsync", Hra6_Ku__ReplaceSys.Sync(h.Folder) != 0)) done = false;
    if (moved) ReadOld(&op, h.Old);
    *undone = moved;
    if (done) {
      failed = "open";
      const int state = StateFolder();
      done = state >= 0 && (failed = "unlinkat", KeptForget(state, h.Kept));
      const int e = errno;
      if (state >= 0) close(state);
      errno = e;
    } else if (!moved && back) {
      // Not put back: the link keeps the last whole pair's file while the
      // name holds this commit's, for the next save to hold it by and the
      // next open to put it back.
      KeptPendingNote(h.Kept, &h.Kept, h.Device, h.Inode);
    }
  }
  const int e = errno;
  HeldClose(&h);
  if (call) *call = done ? "" : failed;
  const u32 r = Hra6_Ku__FileOpEnd(&op, done ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  errno = e;
  return r;
}
