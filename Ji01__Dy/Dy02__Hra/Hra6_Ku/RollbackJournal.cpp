// The rollback journal of a file written in place (InPlaceBuffer.cpp): the
// old bytes the new ones go over, kept in a file of their own on the disk and
// synced (the journal and its folder) before the first new byte goes over
// them. A commit that fails puts them back from it in the run; a kill, a
// crash or a power cut anywhere in the commit or in that undo leaves it for
// whoever opens the file next to put back. The journal goes once the new
// bytes are synced, or once the old ones are back and synced: until then it
// is what the file holds for good.
//
// A journal belongs to the file, not to the name a write used: a file
// written in place is one with a second name, or in a folder other users may
// share. So every journal lies in one place, the user's own state folder
// (which no other user may write in), under a name made from what makes the
// file itself: its device, inode, generation and birth time. Every name's
// reader and writer finds it there, a later file that takes the inode has
// another name (where its file system keeps a generation or a birth time),
// and nothing another user puts anywhere is taken for one: a node there that
// is not the user's own plain file is passed over as none.
//
// The journal also keeps a check of each sector of the new bytes. A file
// holding, sector by sector, only the old bytes or the new ones is one this
// commit left (part-way, whole, or part-way back); one holding anything else
// was written since (by another program, a backup copied back, another file
// that took the inode where nothing else tells them apart), is read as it is,
// and the journal goes. So no journal is ever played over a later write, and
// whether a pair's commit was whole is never taken from bytes a play-back
// may have written: a file its play-back began on holds old sectors.
//
// One exclusion per file, whatever the name and the process: the lock of an
// open file on the file itself (F_OFD_SETLK, which every descriptor of that
// open file shares, and which threads of one process tell apart). A commit
// holds it for writing from before its journal is made until the journal has
// gone; a play-back holds it the same way; a read through the program's one
// open for reading holds it for reading until its last close. A journal
// found while the file is locked for reading, or for writing by oneself, was
// left by a commit that ended (a kill, an undo the disk refused): it is
// settled before anything else reads or writes the file. Each lock is waited
// for a bounded time, then the step fails (EBUSY): never a read of a commit
// half made, never two writers at once.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace {

// The journal's first bytes; the old bytes follow them, then a check of each
// sector of the new bytes, then the path of the name the commit wrote
// through (what the start's sweep looks for the file at).
struct Head {
  char Magic[8];
  u64 Device, Inode;  // the file the journal puts back
  u64 Length;         // its old length, the bytes that follow
  u32 BytesCrc;       // of those bytes
  u32 Generation;     // the file's generation (0 where its file system keeps none)
  u64 Born;           // the file's birth time (ns; 0 where its file system keeps none)
  u64 NewLength;      // the length the commit writes, the sectors checked
  u32 ChecksCrc;      // of the checks
  u32 PathLength;     // of the path (0: none known)
  u32 PathCrc;        // of the path
  u8 Reserved[8];
  u32 HeadCrc;  // of the bytes before it
};
static_assert(sizeof(Head) == 80);
static_assert(offsetof(Head, Length) == 24 && offsetof(Head, BytesCrc) == 32 && offsetof(Head, Generation) == 36 &&
              offsetof(Head, Born) == 40 && offsetof(Head, NewLength) == 48 && offsetof(Head, ChecksCrc) == 56 &&
              offsetof(Head, PathLength) == 60 && offsetof(Head, PathCrc) == 64 && offsetof(Head, HeadCrc) == 76);
constexpr u32 kPathMost = 4096;

constexpr char kMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '2'};
constexpr size_t kPiece = 1u << 20;
constexpr u64 kSector = 512;  // the part a disk writes whole
static_assert(kPiece % kSector == 0);
// How long a lock held by another commit or play-back is waited for: far
// longer than either takes.
constexpr int kLockWaitMs = 5000;

// What makes the file itself.
struct Key {
  u64 Device, Inode, Born;
  u32 Generation;
};

// The key of the file open at fd (st its status): false with errno. A file
// system that keeps no generation or no birth time has 0 there.
bool KeyOf(int fd, const struct stat& st, Key* key) {
  *key = Key{(u64)st.st_dev, (u64)st.st_ino, 0, 0};
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0) return false;
  if (sx.stx_mask & STATX_BTIME) key->Born = (u64)sx.stx_btime.tv_sec * 1000000000ull + sx.stx_btime.tv_nsec;
  int generation = 0;
  if (ioctl(fd, FS_IOC_GETVERSION, &generation) != 0) {
    if (errno != ENOTTY && errno != EOPNOTSUPP && errno != EINVAL) return false;
    generation = 0;
  }
  key->Generation = (u32)generation;
  return true;
}

bool KeyEq(const Key& a, const Key& b) {
  return a.Device == b.Device && a.Inode == b.Inode && a.Born == b.Born && a.Generation == b.Generation;
}

bool ForKey(const Head& head, const Key& key) {
  return head.Device == key.Device && head.Inode == key.Inode && head.Born == key.Born &&
         head.Generation == key.Generation;
}

struct CrcTable {
  u32 At[256];
};
constexpr CrcTable MakeTable() {
  CrcTable t{};
  for (u32 i = 0; i < 256; ++i) {
    u32 c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t.At[i] = c;
  }
  return t;
}
constexpr CrcTable kCrc = MakeTable();

u32 Crc(u32 crc, const u8* p, size_t n) {
  crc = ~crc;
  while (n--) crc = kCrc.At[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// A commit's own journal, and the pair's hold: a commit journal of a store
// file kept under a name of its own once the commit went through, until the
// companion's commit is whole too (Hra6_Ku__JournalHandOver); a hold's next
// form is written beside it before it takes its place.
enum Kind { kCommit, kHold, kHoldNext };

// Whether the companion holds the save whose bytes a hold keeps (the
// store's own rule, asked through its open): a hold that matches no save
// there is never played, and the open keeps both files.
struct Matcher {
  Hra6_Ku__JournalCommitted Fn;
  void* Data;
};

// The tag of a kind's names (the one of a kept link is HRA6_TEMP_TAGS - 2).
constexpr u32 KindTag(Kind kind) { return HRA6_TEMP_TAGS - (kind == kCommit ? 1 : kind == kHold ? 3 : 4); }

// The journal's name for a file: the file layer's own form (no request can
// name it), from the file's key.
void JournalName(const Key& key, char* out, Kind kind = kCommit) {
  static constexpr const char* kWhat[] = {"journal", "hold", "hold-next"};
  char text[128];
  snprintf(text, sizeof text, "orvanta-%s %llx %llx %llx %x", kWhat[kind], (unsigned long long)key.Device,
           (unsigned long long)key.Inode, (unsigned long long)key.Born, key.Generation);
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)text; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h, KindTag(kind));
}

// Whether name is of the form JournalName makes, and of which kind.
bool JournalNameIs(const char* name, Kind* kind) {
  unsigned long long hash = 0;
  unsigned tag = 0;
  int digits = 0, end = 0;
  if (sscanf(name, ".orvanta-%llx%n-%u%n", &hash, &digits, &tag, &end) != 2 || digits != 9 + 16 || name[end]) return false;
  for (const Kind k : {kCommit, kHold, kHoldNext})
    if (tag == KindTag(k)) {
      *kind = k;
      return true;
    }
  return false;
}

// The name of the link that keeps the file a name held before a commit by
// rename (the old one) until the commit of the file that replaced it and
// its companion is whole: the same form, from the name.
void LinkName(const char* name, char* out) {
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)"orvanta-link "; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h, HRA6_TEMP_TAGS - 2);
}

// The user's state folder, where every journal lies: -1 with errno (ENOENT
// where none is set: nothing can have been journalled).
int StateFolder() {
  const char* path = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  if (!path || !path[0]) {
    errno = ENOENT;
    return -1;
  }
  return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool WriteAll(int fd, const void* data, size_t n, u64 at) {
  for (size_t put = 0; put < n;) {
    const ssize_t w = Hra6_Ku__Faulted(HRA6_CALL_WRITE) ? -1 : pwrite(fd, (const u8*)data + put, n - put, (off_t)(at + put));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    put += (size_t)w;
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n, u64 at) {
  for (size_t got = 0; got < n;) {
    const ssize_t r = pread(fd, (u8*)data + got, n - got, (off_t)(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;
      return false;
    }
    got += (size_t)r;
  }
  return true;
}

// n bytes from `from` at from_at to `to` at to_at, in pieces through piece,
// their CRC into *crc: false with errno.
bool Copy(int from, u64 from_at, int to, u64 to_at, u64 n, u8* piece, u32* crc) {
  for (u64 done = 0; done < n;) {
    const size_t want = n - done < kPiece ? (size_t)(n - done) : kPiece;
    if (!ReadAll(from, piece, want, from_at + done) || !WriteAll(to, piece, want, to_at + done)) return false;
    *crc = Crc(*crc, piece, want);
    done += want;
  }
  return true;
}

u8* PieceGet() {
  u8* piece = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (u8*)malloc(kPiece);
  if (!piece) errno = ENOMEM;
  return piece;
}

// A second descriptor of the very file fd names, for the mode given: its own
// open file's link reopened.
int Reopen(int fd, int mode) {
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  return Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : open(link, mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// The lock of type on the open file fd, taken at once or once whoever holds
// it lets go, within kLockWaitMs: false with errno (EBUSY past the wait).
bool LockTake(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (int waited = 0, step = 1;;) {
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    if (waited >= kLockWaitMs) {
      errno = EBUSY;
      return false;
    }
    const struct timespec pause {0, step * 1000000L};
    nanosleep(&pause, nullptr);
    waited += step;
    step = step < 32 ? step * 2 : step;
  }
}

void LockDrop(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  const int e = errno;
  fcntl(fd, F_OFD_SETLK, &lock);
  errno = e;
}

// The journal of kind for key in state opened for reading: the descriptor;
// -1 with ENOENT where there is none, or where the node there is not the
// user's own plain file (passed over: another user's node decides nothing);
// -1 with another errno where the look failed.
int OpenOwn(int state, const Key& key, Kind kind) {
  char name[HRA6_TEMP_ROOM];
  JournalName(key, name, kind);
  const int fd = openat(state, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ELOOP || errno == EACCES || errno == ENXIO ? (errno = ENOENT, -1) : -1;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int e = errno;
    close(fd);
    errno = e;
    return -1;
  }
  if (S_ISREG(st.st_mode) && st.st_uid == geteuid()) return fd;
  close(fd);
  errno = ENOENT;
  return -1;
}

// Whether a journal of kind for key lies in state: 1, 0, -1 with errno.
int Look(int state, const Key& key, Kind kind) {
  const int fd = OpenOwn(state, key, kind);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  close(fd);
  return 1;
}

// The head of the journal open at fd when it is whole (its head, its old
// bytes and its checks pass their checks): 1; 0 when it is not; -1 with
// errno when it could not be read.
int HeadRead(int fd, Head* head) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return -1;
  if ((u64)st.st_size < sizeof *head) return 0;
  if (!ReadAll(fd, head, sizeof *head, 0)) return -1;
  if (memcmp(head->Magic, kMagic, sizeof kMagic) != 0 || Crc(0, (const u8*)head, offsetof(Head, HeadCrc)) != head->HeadCrc)
    return 0;
  const u64 checks = (head->NewLength + kSector - 1) / kSector * 4;
  if (head->Length > (u64)st.st_size || head->PathLength > kPathMost ||
      (u64)st.st_size != sizeof *head + head->Length + checks + head->PathLength)
    return 0;
  char path[kPathMost];
  if (!ReadAll(fd, path, head->PathLength, (u64)st.st_size - head->PathLength)) return -1;
  if (Crc(0, (const u8*)path, head->PathLength) != head->PathCrc) return 0;
  u8* piece = PieceGet();
  if (!piece) return -1;
  u32 crc = 0, checked = 0;
  bool read = true;
  for (u64 done = 0; read && done < head->Length + checks;) {
    const u64 left = head->Length + checks - done;
    // A piece ends where the old bytes do, so that each CRC takes its own.
    const u64 part = done < head->Length ? head->Length - done : left;
    const size_t want = part < kPiece ? (size_t)part : kPiece;
    read = ReadAll(fd, piece, want, sizeof *head + done);
    if (read && done < head->Length) crc = Crc(crc, piece, want);
    else if (read) checked = Crc(checked, piece, want);
    done += want;
  }
  const int e = errno;
  free(piece);
  errno = e;
  if (!read) return -1;
  return crc == head->BytesCrc && checked == head->ChecksCrc ? 1 : 0;
}

// What the file open at file (for reading) holds, against the journal at fd:
// sector by sector only old bytes, only new ones, some of each (a commit or
// its play-back part-way), or anything else (written since).
enum Holds { kHoldsOld, kHoldsNew, kHoldsPart, kHoldsOther };

int HoldsOf(int fd, const Head& head, int file, Holds* holds) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  const u64 length = (u64)st.st_size;
  const u64 most = head.Length > head.NewLength ? head.Length : head.NewLength;
  *holds = kHoldsOther;
  if (length > most) return 0;
  const u64 sectors = (head.NewLength + kSector - 1) / kSector;
  u32* checks = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (u32*)malloc(sectors ? sectors * 4 : 4);
  u8* mine = PieceGet();
  u8* old = mine ? PieceGet() : nullptr;
  bool read = checks && old && ReadAll(fd, checks, sectors * 4, sizeof head + head.Length);
  if (!checks || !mine) errno = ENOMEM;
  bool all_old = length == head.Length, all_new = length == head.NewLength, other = false;
  for (u64 at = 0; read && !other && at < length;) {
    const size_t want = length - at < kPiece ? (size_t)(length - at) : kPiece;
    const size_t old_want = head.Length > at ? (size_t)(head.Length - at < want ? head.Length - at : want) : 0;
    read = ReadAll(file, mine, want, at) && ReadAll(fd, old, old_want, sizeof head + at);
    for (size_t s = 0; read && !other && s < want; s += kSector) {
      const u64 where = at + s;
      const u64 mine_n = length - where < kSector ? length - where : kSector;
      const u64 old_n = head.Length > where ? (head.Length - where < kSector ? head.Length - where : kSector) : 0;
      const u64 new_n = head.NewLength > where ? (head.NewLength - where < kSector ? head.NewLength - where : kSector) : 0;
      // The sector the old end lies in holds the old bytes up to it; what
      // lies past it, as long as the new bytes there (new bytes a play-back
      // cut short before its cut left), goes with the play-back's cut.
      const bool is_old = (mine_n == old_n || (old_n > 0 && old_n < mine_n && mine_n == new_n)) &&
                          memcmp(mine + s, old + s, old_n < mine_n ? old_n : mine_n) == 0;
      const bool is_new = mine_n == new_n && Crc(0, mine + s, mine_n) == checks[where / kSector];
      if (!is_old && !is_new) other = true;
      all_old = all_old && is_old;
      all_new = all_new && is_new;
    }
    at += want;
  }
  const int e = errno;
  free(checks);
  free(mine);
  free(old);
  errno = e;
  if (!read) return -1;
  *holds = other ? kHoldsOther : all_new ? kHoldsNew : all_old ? kHoldsOld : kHoldsPart;
  return 0;
}

// The journal's bytes over file (open for writing), cut to them and synced.
bool Play(int journal, const Head& head, int file) {
  u8* piece = PieceGet();
  if (!piece) return false;
  u32 crc = 0;
  bool done = Copy(journal, sizeof head, file, 0, head.Length, piece, &crc);
  const int e = errno;
  free(piece);
  errno = e;
  if (done && (Hra6_Ku__Faulted(HRA6_CALL_CUT) || ftruncate(file, (off_t)head.Length) != 0)) done = false;
  return done && Hra6_Ku__ReplaceSys.Sync(file) == 0;
}

// The journal's name removed and its folder synced.
bool Remove(int folder, const char* name) {
  if (unlinkat(folder, name, 0) != 0 && errno != ENOENT) return false;
  return Hra6_Ku__ReplaceSys.Sync(folder) == 0;
}

// The holds that keep the last whole pair while a later save of the file
// is not whole (its companion's commit failed), by the file's key: this
// run's own knowledge, never taken from a name being there.
std::mutex gPendingLock;
std::vector<Key>& gPending = *new std::vector<Key>;

bool PendingIs(const Key& key) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (const Key& k : gPending)
    if (KeyEq(k, key)) return true;
  return false;
}

void PendingSet(const Key& key, bool pending) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (size_t i = 0; i < gPending.size(); ++i)
    if (KeyEq(gPending[i], key)) {
      if (!pending) gPending[i] = gPending.back(), gPending.pop_back();
      return;
    }
  if (pending) gPending.push_back(key);
}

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

// The journal of kind for the file (key its key; reader a descriptor of it
// for reading, writer one for writing that holds the file's lock) settled:
// played back over the file and removed; removed alone where it was never
// whole, where the file holds anything but what its commit left, where its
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
  if (whole < 0) {
    r = -1;
  } else if (whole == 1 && !ForKey(head, key)) {
    r = 0;  // another file's that took the same name: left as it is
    close(fd);
    return 0;
  } else if (whole == 1) {
    const int handed = kind == kCommit ? HandedOver(state, key, head) : 0;
    if (handed < 0 || HoldsOf(fd, head, reader, &holds) != 0) r = -1;
    else play = handed == 0 && holds != kHoldsOther && !(kind != kCommit && committed && holds == kHoldsNew);
  }
  if (r == 0 && play && kind != kCommit && match && !(committed && holds == kHoldsNew)) {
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
  if (r == 0 && kind != kCommit) PendingSet(key, false);
  const int e = errno;
  close(fd);
  errno = e;
  return r;
}

// What lies in state for the file open at file (st its status) for reading,
// settled under the file's lock for writing, taken on a descriptor of its
// own (a bounded wait for a commit or play-back running now): the commit's
// own journal, then with holds the pair's hold. Nothing there costs a look
// at each name. A user who may not write the file waits for the lock for
// reading instead: a journal still there then fails the step with the
// errno of the write's open (EACCES, EROFS), file and journal as they were.
// 0, or -1 with errno.
int Settle(int file, const struct stat& st, bool holds, bool committed, const Matcher* match) {
  if (!S_ISREG(st.st_mode)) return 0;
  Key key{};
  if (!KeyOf(file, st, &key)) return -1;
  const int state = StateFolder();
  if (state < 0) return errno == ENOENT ? 0 : -1;
  int found = Look(state, key, kCommit);
  if (found == 0 && holds) found = Look(state, key, kHold);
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
      r = LockTake(writer, F_WRLCK) ? SettleLocked(state, reader, writer, key, kCommit, false, nullptr) : -1;
      if (r == 0 && holds) r = SettleLocked(state, reader, writer, key, kHold, committed, match);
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

}  // namespace

bool Hra6_Ku__JournalWrite(int file, int fresh, Hra6_Ku__Journal* j) {
  *j = Hra6_Ku__Journal{};
  j->Folder = j->Fd = j->Lock = -1;
  struct stat st {};
  Key key{};
  if (fstat(file, &st) != 0 || !KeyOf(file, st, &key)) return false;
  // The commit's lock, on an open file of its own that j keeps (no copy of
  // the caller's descriptor, a child's between its fork and its exec
  // among them, holds it on): no other commit, play-back or read of the
  // file runs beside it.
  const int lock = Reopen(file, O_WRONLY);
  if (lock < 0 || !LockTake(lock, F_WRLCK)) {
    const int e = errno;
    if (lock >= 0) close(lock);
    errno = e;
    return false;
  }
  const int where = StateFolder();
  const int reader = where >= 0 ? Reopen(file, O_RDONLY) : -1;
  // A journal a commit that ended left goes back first: this one journals
  // the bytes the file holds for good.
  bool written = reader >= 0 && SettleLocked(where, reader, lock, key, kCommit, false, nullptr) == 0 &&
                 fstat(reader, &st) == 0;
  struct stat news {};
  if (written) written = fresh < 0 || fstat(fresh, &news) == 0;
  j->Device = key.Device;
  j->Inode = key.Inode;
  j->Born = key.Born;
  j->Generation = key.Generation;
  j->Length = (u64)st.st_size;
  JournalName(key, j->Name);
  constexpr int kMake = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  const int fd = !written ? -1 : Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : openat(where, j->Name, kMake, 0600);
  written = fd >= 0;
  if (written) {
    // The old bytes, the checks of the new ones, the name's path, then the
    // head that checks them all; synced, and the folder, before the caller
    // writes over the file. A path that cannot be had (a name too long) is
    // none: the sweep leaves the journal to its file's next open.
    char path[kPathMost], link[32];
    snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t path_length = readlink(link, path, sizeof path);
    const u32 path_n = path_length > 0 && path_length < (ssize_t)sizeof path ? (u32)path_length : 0;
    u8* piece = PieceGet();
    u32 crc = 0, checked = 0;
    const u64 new_length = fresh < 0 ? 0 : (u64)news.st_size;
    written = piece && Copy(reader, 0, fd, sizeof(Head), j->Length, piece, &crc);
    u32 sums[kPiece / kSector];
    for (u64 at = 0; written && at < new_length;) {
      const size_t want = new_length - at < kPiece ? (size_t)(new_length - at) : kPiece;
      written = ReadAll(fresh, piece, want, at);
      u64 n = 0;
      for (size_t s = 0; written && s < want; s += kSector, ++n)
        sums[n] = Crc(0, piece + s, want - s < kSector ? want - s : kSector);
      written = written && WriteAll(fd, sums, n * 4, sizeof(Head) + j->Length + at / kSector * 4);
      if (written) checked = Crc(checked, (const u8*)sums, n * 4);
      at += want;
    }
    const u64 path_at = sizeof(Head) + j->Length + (new_length + kSector - 1) / kSector * 4;
    written = written && WriteAll(fd, path, path_n, path_at);
    const int e = errno;
    free(piece);
    errno = e;
    Head head{};
    memcpy(head.Magic, kMagic, sizeof kMagic);
    head.Device = key.Device;
    head.Inode = key.Inode;
    head.Born = key.Born;
    head.Generation = key.Generation;
    head.Length = j->Length;
    head.BytesCrc = crc;
    head.NewLength = new_length;
    head.ChecksCrc = checked;
    head.PathLength = path_n;
    head.PathCrc = Crc(0, (const u8*)path, path_n);
    head.HeadCrc = Crc(0, (const u8*)&head, offsetof(Head, HeadCrc));
    written = written && WriteAll(fd, &head, sizeof head, 0) && Hra6_Ku__ReplaceSys.Sync(fd) == 0 &&
              Hra6_Ku__ReplaceSys.Sync(where) == 0;
    // One made and never whole goes: the file was not written over.
    if (!written) {
      const int e2 = errno;
      unlinkat(where, j->Name, 0);
      errno = e2;
    }
  }
  const int e = errno;
  if (reader >= 0) close(reader);
  if (!written) {
    if (fd >= 0) close(fd);
    if (where >= 0) close(where);
    close(lock);
    errno = e;
    return false;
  }
  j->Folder = where;
  j->Fd = fd;
  j->Lock = lock;
  return true;
}

bool Hra6_Ku__JournalPlay(const Hra6_Ku__Journal* j, int file) {
  Head head{};
  const int whole = HeadRead(j->Fd, &head);
  if (whole != 1) {
    if (whole == 0) errno = EIO;
    return false;
  }
  return Play(j->Fd, head, file);
}

bool Hra6_Ku__JournalEnd(Hra6_Ku__Journal* j) {
  if (j->Fd >= 0 && unlinkat(j->Folder, j->Name, 0) != 0 && errno != ENOENT) return false;
  // A journal that comes back after a cut puts back bytes synced already:
  // either way the file holds them whole.
  if (j->Fd >= 0) Hra6_Ku__ReplaceSys.Sync(j->Folder);
  Hra6_Ku__JournalClose(j);
  return true;
}

void Hra6_Ku__JournalClose(Hra6_Ku__Journal* j) {
  if (j->Fd >= 0) close(j->Fd);
  if (j->Folder >= 0) close(j->Folder);
  if (j->Lock >= 0) close(j->Lock);
  j->Fd = j->Folder = j->Lock = -1;
}

int Hra6_Ku__JournalReader(const Hra6_Ku__Journal* j) { return j->Fd >= 0 ? Reopen(j->Fd, O_RDONLY) : -1; }

void Hra6_Ku__JournalKeep(Hra6_Ku__Journal* j, int reader, Hra6_Ku__OldBytes* old) {
  *old = {reader, (u32)sizeof(Head), j->Length};
  Hra6_Ku__JournalClose(j);
}

int Hra6_Ku__JournalRecover(int file) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  return Settle(file, st, true, false, nullptr);
}

int Hra6_Ku__JournalPlayPending(int file) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  return Settle(file, st, false, false, nullptr);
}

int Hra6_Ku__JournalReadLock(int file, const struct stat* st) {
  Key key{};
  if (!KeyOf(file, *st, &key)) return -1;
  // Settled, then locked for reading and looked at again: a commit killed
  // between the two left one more to settle.
  for (int round = 0; round < 8; ++round) {
    if (Settle(file, *st, false, false, nullptr) != 0 || !LockTake(file, F_RDLCK)) return -1;
    const int state = StateFolder();
    const int found = state >= 0 ? Look(state, key, kCommit) : errno == ENOENT ? 0 : -1;
    const int e = errno;
    if (state >= 0) close(state);
    if (found == 0) return 0;
    LockDrop(file);
    if (found < 0) {
      errno = e;
      return -1;
    }
  }
  errno = EBUSY;
  return -1;
}

void Hra6_Ku__JournalReadUnlock(int file) { LockDrop(file); }

int Hra6_Ku__JournalSweep() {
  const int state = StateFolder();
  if (state < 0) return errno == ENOENT ? 0 : -1;
  const int listing = fcntl(state, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
  if (!dir) {
    const int e = errno;
    if (listing >= 0) close(listing);
    close(state);
    errno = e;
    return -1;
  }
  int r = 0;
  errno = 0;
  for (struct dirent* d; (d = readdir(dir)); errno = 0) {
    Kind kind;
    if (!JournalNameIs(d->d_name, &kind)) continue;
    const int fd = openat(state, d->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) continue;  // another's node, or none by now: passed over
    Head head{};
    char path[kPathMost + 1];
    int whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? HeadRead(fd, &head) : 0;
    if (whole == 1 && !ReadAll(fd, path, head.PathLength, (u64)st.st_size - head.PathLength)) whole = -1;
    const Key key{head.Device, head.Inode, head.Born, head.Generation};
    char named[HRA6_TEMP_ROOM];
    JournalName(key, named, kind);
    close(fd);
    // One never whole, or with no path, is its file's next settle's; one
    // that does not carry its own name is none of the file layer's.
    if (whole < 0) r = -1;
    if (whole != 1 || head.PathLength == 0 || strcmp(named, d->d_name) != 0) continue;
    path[head.PathLength] = 0;
    const int file = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat fs {};
    Key now{};
    int gone = -1;
    if (file < 0) gone = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 1 : -1;
    else if (fstat(file, &fs) == 0 && KeyOf(file, fs, &now)) gone = S_ISREG(fs.st_mode) && KeyEq(now, key) ? 0 : 1;
    if (gone == 1 && !Remove(state, d->d_name)) gone = -1;
    if (gone == 0 && kind == kCommit && Settle(file, fs, false, false, nullptr) != 0) gone = -1;
    if (gone < 0) r = -1;
    if (file >= 0) close(file);
  }
  if (errno != 0) r = -1;
  const int e = errno;
  closedir(dir);
  close(state);
  errno = e;
  return r;
}

namespace {

// 1 when one of the file's journal and hold lies in the state folder (not
// the journal with holds), or a kept link of name in folder; 0 when none
// does, -1 with errno.
int Found(int folder, const char* name, int file, bool holds) {
  struct stat st {};
  Key key{};
  if (fstat(file, &st) != 0 || !KeyOf(file, st, &key)) return -1;
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int found = 0;
  for (const Kind kind : {kCommit, kHold})
    if (state >= 0 && found == 0 && !(kind == kCommit && holds)) found = Look(state, key, kind);
  if (found == 0 && name && folder >= 0) {
    char link[HRA6_TEMP_ROOM];
    LinkName(name, link);
    struct stat there {};
    if (fstatat(folder, link, &there, AT_SYMLINK_NOFOLLOW) == 0) found = 1;
    else if (errno != ENOENT) found = -1;
  }
  const int e = errno;
  if (state >= 0) close(state);
  errno = e;
  return found;
}

// Whether the file kept by the link in folder holds the save the companion
// holds: 1, 0 not, -1 with errno.
int LinkMatches(int folder, const char* link, const Matcher* match) {
  if (!match) return 1;
  const int fd = openat(folder, link, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int m = match->Fn(match->Data, fd, 0);
  const int e = errno;
  close(fd);
  errno = e;
  return m;
}

int RecoverAt(int folder, const char* name, int file, int committed, bool* replaced, const Matcher* match) {
  *replaced = false;
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 0;
  // A commit's own journal is always played back: the file holds what its
  // last whole commit wrote (a commit cut short, or an undo that failed).
  // The pair's hold then goes where the pair is whole, else is played too.
  int r = Settle(file, st, true, committed != 0, match);
  // The file the name held before a commit by rename, kept by a link: back
  // in its place, unless the pair's commit was whole or never came (the
  // name holds it still).
  char link[HRA6_TEMP_ROOM];
  if (name) LinkName(name, link);
  struct stat kept {};
  const bool look = r == 0 && folder >= 0 && name;
  if (look && fstatat(folder, link, &kept, AT_SYMLINK_NOFOLLOW) == 0) {
    const bool stays = committed || !S_ISREG(kept.st_mode) || (kept.st_dev == st.st_dev && kept.st_ino == st.st_ino);
    const int m = stays ? 1 : LinkMatches(folder, link, match);
    if (m < 0) r = -1;
    else if (stays) r = unlinkat(folder, link, 0) == 0 ? 0 : -1;
    else if (m == 0) r = 0;  // kept as it is: the open keeps both files
    else if (Hra6_Ku__ReplaceSys.Rename(folder, link, folder, name, 0) == 0) *replaced = true;
    else r = -1;
    if (r == 0 && Hra6_Ku__ReplaceSys.Sync(folder) != 0) r = -1;
  } else if (look && errno != ENOENT) {
    r = -1;
  }
  return r;
}

}  // namespace

bool Hra6_Ku__JournalRead(int fd, void* out, size_t n, u64 at) { return ReadAll(fd, out, n, at); }

int Hra6_Ku__JournalFound(int folder, const char* name, int file) { return Found(folder, name, file, false); }

int Hra6_Ku__JournalRecoverAt(int folder, const char* name, int file, int committed, bool* replaced) {
  return RecoverAt(folder, name, file, committed, replaced, nullptr);
}
// The request's file (the one it reads: its stream, no file being created)
// copied into *file, its folder walked to as its open walked to it into
// *dir and its name into name (HRA6_PATH_ROOM + 1 bytes); false with errno,
// nothing left open.
static bool RequestFile(HriKx_v* ctx, Hra6_Ku__FileRequest* request, int* file, int* dir, char* name) {
  *file = *dir = -1;
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) {
    errno = EBADF;
    return false;
  }
  Hra6_Ku__TaKro_t* record = op.Record;
  const int stream = record->Stream && !record->PartFolder ? fileno(record->Stream) : -1;
  *file = stream < 0 ? -1 : fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (stream < 0) errno = EBADF;
  const int e = errno;
  Hra6_Ku__FileOpLeave(&op);
  errno = e;
  char folder[HRA6_PATH_ROOM + 1];
  if (*file >= 0 && Hra6_Ku__RequestText(ctx, request->Folder, folder) &&
      Hra6_Ku__RequestText(ctx, request->Name, name)) {
    Hra6_Ku__Walk walk;
    u32 refusal = 0;
    int error = 0;
    *dir = Hra6_Ku__FolderOpen(ctx, folder, name, &walk, &refusal, &error);
    if (*dir < 0) errno = error ? error : EACCES;
  } else if (*file >= 0) {
    errno = ENAMETOOLONG;
  }
  if (*dir >= 0) return true;
  const int e2 = errno;
  if (*file >= 0) close(*file);
  *file = -1;
  errno = e2;
  return false;
}

u32 Hra6_Ku__SuKro__JournalRecover(HriKx_v* ctx, Hra6_Ku__FileRequest* request, Hra6_Ku__JournalCommitted committed,
                                   void* data, bool* replaced) {
  *replaced = false;
  int file = -1, dir = -1;
  char name[HRA6_PATH_ROOM + 1];
  if (!RequestFile(ctx, request, &file, &dir, name)) return HRA6_FILE_FAILED;
  // The commit's own journal first: whether the pair is whole is asked of
  // the file as its last whole commit left it, only with a hold there, and
  // apart from this request's record. A commit of the file running now is
  // waited for.
  struct stat st {};
  int r = fstat(file, &st) != 0 ? -1 : Settle(file, st, false, false, nullptr);
  if (r == 0) r = Found(dir, name, file, true);
  const int whole = r == 1 && committed ? committed(data, -1, 0) : 0;
  if (whole < 0) r = -1;
  const Matcher match{committed, data};
  if (r == 1) r = RecoverAt(dir, name, file, whole, replaced, committed ? &match : nullptr);
  const int e = errno;
  close(file);
  close(dir);
  errno = e;
  return r < 0 ? HRA6_FILE_FAILED : HRA6_FILE_OK;
}

namespace {

// A commit held open until its companion's: the journal (in place) or the
// link to the replaced file (by rename) that puts the file back, kept until
// the pair is whole or rolled back.
struct Held {
  // Its request's record (Hra6_Ku__RecordKey): another brain's new request
  // may grow the records' box, and move the record, before its release.
  u64 Record;
  u64 Device, Inode;  // the file the name holds once committed
  int Folder;         // the name's folder
  char Name[HRA6_NAME_MAX + 1];
  bool InPlace;
  int Old;  // by rename: the file replaced, linked at Link in Folder (-1 none)
  bool Pending;  // by rename: Link held an earlier save's file already
  char Link[HRA6_TEMP_ROOM];
  Hra6_Ku__Journal Journal;  // in place: the commit's own, handed over
};
std::mutex gHeldLock;
// Never destroyed: a save may be under way on a worker while the process
// ends, after its exit handlers have run.
std::vector<Held>& gHeld = *new std::vector<Held>;

void HeldClose(Held* h) {
  Hra6_Ku__JournalClose(&h->Journal);
  if (h->Old >= 0) close(h->Old);
  if (h->Folder >= 0) close(h->Folder);
}

// The entry of record taken out of the list: false when there is none.
bool HeldTake(const Hra6_Ku__TaKro_t* record, Held* out) {
  const u64 key = Hra6_Ku__RecordKey(record);
  std::lock_guard<std::mutex> hold(gHeldLock);
  for (size_t i = 0; i < gHeld.size(); ++i)
    if (gHeld[i].Record == key) {
      *out = gHeld[i];
      gHeld[i] = gHeld.back();
      gHeld.pop_back();
      return true;
    }
  return false;
}

}  // namespace

namespace {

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
  const u64 checks = (mine.NewLength + kSector - 1) / kSector * 4;
  bool done = piece && Copy(hold, sizeof was, fd, sizeof was, was.Length, piece, &crc) &&
              Copy(j->Fd, sizeof mine + mine.Length, fd, sizeof was + was.Length, checks + mine.PathLength, piece, &crc);
  Head head = was;
  head.NewLength = mine.NewLength;
  head.ChecksCrc = mine.ChecksCrc;
  head.PathLength = mine.PathLength;
  head.PathCrc = mine.PathCrc;
  head.HeadCrc = Crc(0, (const u8*)&head, offsetof(Head, HeadCrc));
  done = done && WriteAll(fd, &head, sizeof head, 0) && Hra6_Ku__ReplaceSys.Sync(fd) == 0 &&
         Hra6_Ku__ReplaceSys.Rename(j->Folder, next, j->Folder, name, 0) == 0;
  const int e = errno;
  free(piece);
  close(hold);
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

}  // namespace

int Hra6_Ku__JournalHandOver(Hra6_Ku__Journal* j) {
  std::lock_guard<std::mutex> hold(gHeldLock);
  for (Held& h : gHeld) {
    if (!h.InPlace || h.Journal.Folder >= 0 || h.Device != j->Device || h.Inode != j->Inode) continue;
    // The hold of the last whole pair, where this run kept one (a companion
    // of an earlier save failed), keeps the old bytes and takes this
    // commit's checks; else this commit's journal becomes the hold.
    const Key key{j->Device, j->Inode, j->Born, j->Generation};
    char name[HRA6_TEMP_ROOM];
    JournalName(key, name, kHold);
    if ((PendingIs(key) ? HoldRenew(j, key, name) : HoldTake(j, name)) != 0) return -1;
    // The commit is over: its lock goes, the hold stays the pair's.
    if (j->Lock >= 0) close(j->Lock);
    h.Journal = *j;
    h.Journal.Lock = -1;
    j->Fd = j->Folder = j->Lock = -1;
    return 1;
  }
  return 0;
}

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
    // What the name holds now is what the commit's rename replaces: linked
    // by the name itself, no link followed (the request may read another
    // file by then, or one no name holds). Nothing at the name, nothing to
    // put back. A link there already is the hold of the last whole pair (a
    // companion of an earlier save failed and its put-back too): it stays
    // the hold, and this commit is not undone in the run.
    LinkName(h.Name, h.Link);
    struct stat there {};
    h.Pending = fstatat(h.Folder, h.Link, &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (!h.Pending && errno != ENOENT) held = false;
    else if (!h.Pending && linkat(h.Folder, h.Name, h.Folder, h.Link, 0) != 0) held = errno == ENOENT;
    else if (!h.Pending) {
      h.Old = openat(h.Folder, h.Link, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      held = h.Old >= 0;
      if (held && Hra6_Ku__ReplaceSys.Sync(h.Folder) != 0) {
        const int e = errno;
        if (record->FailStep == HRA6_STEP_NONE) record->FailStep = HRA6_STEP_FOLDER_SYNC, record->FailError = e;
        errno = e;
        held = false;
      }
      if (!held) {
        const int e = errno;
        unlinkat(h.Folder, h.Link, 0);
        errno = e;
      }
    }
    if (!held && record->FailStep == HRA6_STEP_NONE) record->FailStep = HRA6_STEP_CREATE, record->FailError = errno;
  }
  if (held) {
    std::lock_guard<std::mutex> hold(gHeldLock);
    gHeld.push_back(h);
  }
  const int e = errno;
  if (!held) HeldClose(&h);
  const u32 r = Hra6_Ku__FileOpEnd(&op, held ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  errno = e;
  return r;
}

// The request reads the file its name holds again: its stream and the file
// read beside it swapped where the stream reads another than old.
static void ReadOld(Hra6_Ku__TaKro_t* record, int old) {
  struct stat was {}, is {};
  const int stream = record->Stream && !record->PartFolder ? fileno(record->Stream) : -1;
  if (stream < 0 || fstat(old, &was) != 0 || fstat(stream, &is) != 0 || is.st_ino == was.st_ino) return;
  const int now = fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (now < 0 || dup3(old, stream, O_CLOEXEC) < 0) {
    if (now >= 0) close(now);
    return;
  }
  if (record->Reading && dup3(now, record->Reading - 1, O_CLOEXEC) >= 0) close(now);
  else if (!record->Reading) record->Reading = now + 1;
  else close(now);
}

u32 Hra6_Ku__SuKro__JournalRelease(HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool whole, bool* undone) {
  *undone = false;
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
    const Key key{h.Journal.Device, h.Journal.Inode, h.Journal.Born, h.Journal.Generation};
    if (whole && h.Journal.Folder >= 0 && unlinkat(h.Journal.Folder, h.Journal.Name, 0) == 0)
      Hra6_Ku__ReplaceSys.Sync(h.Journal.Folder);
    if (h.Journal.Folder >= 0) PendingSet(key, !whole);
  } else if (whole) {
    // A link that will not go is dropped by the next open, which finds the
    // companion of the same save.
    if ((h.Old >= 0 || h.Pending) && unlinkat(h.Folder, h.Link, 0) == 0) Hra6_Ku__ReplaceSys.Sync(h.Folder);
  } else if (h.Pending) {
    // The last whole pair's hold stays; the commit too.
    done = true;
  } else if (!done) {
    errno = EBADF;
  } else {
    // The replaced file back at the name where the name holds the file that
    // replaced it; else (the commit failed before its rename, or put the old
    // one back itself) the link only goes.
    struct stat at {};
    const bool named = fstatat(h.Folder, h.Name, &at, AT_SYMLINK_NOFOLLOW) == 0;
    const bool back = named && (u64)at.st_dev == h.Device && (u64)at.st_ino == h.Inode;
    done = named || errno == ENOENT;
    if (done && back) done = Hra6_Ku__ReplaceSys.Rename(h.Folder, h.Link, h.Folder, h.Name, 0) == 0;
    else if (done) done = unlinkat(h.Folder, h.Link, 0) == 0 || errno == ENOENT;
    done = done && Hra6_Ku__ReplaceSys.Sync(h.Folder) == 0;
    if (done && back) ReadOld(record, h.Old);
    *undone = done && back;
  }
  const int e = errno;
  HeldClose(&h);
  const u32 r = Hra6_Ku__FileOpEnd(&op, done ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  errno = e;
  return r;
}
