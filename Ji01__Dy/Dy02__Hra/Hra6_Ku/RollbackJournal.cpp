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
// file itself: its file system's own id, inode, generation and birth time.
// Every name's reader and writer finds it there, a later file that takes the
// inode has another name (where its file system keeps a generation or a
// birth time), and nothing another user puts anywhere is taken for one: a
// node there that is not a plain file of the user's own (or of the file's
// owner, whose bytes it could write into the file anyway) is passed over as
// none. The id is the file system's own, never the device number a mount
// hands out: a power cut ends in a reboot, which may number the disks
// otherwise, and a removable disk comes back under whatever number is free.
// A file system that reports no id of its own is named by its device number
// instead, which tells "the same mount" only: its journals are played where
// that number still holds the file, and never dropped for another file.
//
// The journal also keeps a check of each sector of the new bytes. A file
// holding, sector by sector, only what this commit or its undo may have
// left is put back; one holding anything else was written since (by another
// program, a backup copied back, another file that took the inode where
// nothing else tells them apart), is read as it is, and the journal goes.
// So no journal is ever played over a later write, and whether a pair's
// commit was whole is never taken from bytes a play-back may have written:
// a file its play-back began on holds old sectors.
//
// What the commit and its undo may leave follows from their steps. The
// journal is on the disk first (synced, and its folder). The commit then
// writes the new bytes from the file's start in pieces (a growing file's
// length rising with them), cuts the file to the new length (a shrinking
// one) and syncs it; an undo writes the old bytes from the start (a shrunk
// file's length rising again with them), cuts the file to the old length
// and syncs it. Until a sync, a power cut keeps any of the writes and the
// length's changes, each 512-byte sector whole or not at all. So, with O
// the old length and N the new one, the file holds:
// - a length between O and N, both included (none other: an emptied file,
//   or one cut shorter or grown longer, is another's);
// - in each sector, the old bytes up to O and zeros past it (a grown part
//   whose bytes never reached the disk reads zeros, or is a hole); or the
//   new bytes up to N (checked by the sector's CRC), with what lay past N
//   before the cut after them (a shrinking file's old bytes, or zeros once
//   the cut was there and the undo grew the file again);
// - past N, of a shrinking file grown again by its undo: its old bytes, or
//   zeros;
// - in the sector O lies inside, of a growing file: also its new bytes up
//   to O alone (the length still O), or its old bytes up to O and its new
//   ones after (the undo's write before its cut); the head's CRC of the new
//   bytes up to O tells both.
// A kill leaves a subset of these. The old file, the new one whole, or any
// mix of these is played back: the next open holds the old file whole.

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
#include <sys/vfs.h>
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
  // The file the journal puts back: its file system's id (by kMagicByDevice:
  // its device number, where the file system has no id), its inode.
  u64 Volume, Inode;
  u64 Length;         // its old length, the bytes that follow
  u32 BytesCrc;       // of those bytes
  u32 Generation;     // the file's generation (0 where its file system keeps none)
  u64 Born;           // the file's birth time (ns; 0 where its file system keeps none)
  u64 NewLength;      // the length the commit writes, the sectors checked
  u32 ChecksCrc;      // of the checks
  u32 PathLength;     // of the path (0: none known)
  u32 PathCrc;        // of the path
  u32 Links;          // the file's names when journalled
  // The CRC of the new bytes from the start of the sector the old end lies
  // in up to that end, where the file grows and its old end lies inside a
  // sector (else 0): what tells that sector's new bytes apart under the old
  // length, or after its old bytes.
  u32 OldEndCrc;
  u32 HeadCrc;  // of the bytes before it
};
static_assert(sizeof(Head) == 80);
static_assert(offsetof(Head, Volume) == 8 && offsetof(Head, Inode) == 16);
static_assert(offsetof(Head, Length) == 24 && offsetof(Head, BytesCrc) == 32 && offsetof(Head, Generation) == 36 &&
              offsetof(Head, Born) == 40 && offsetof(Head, NewLength) == 48 && offsetof(Head, ChecksCrc) == 56 &&
              offsetof(Head, PathLength) == 60 && offsetof(Head, PathCrc) == 64 && offsetof(Head, Links) == 68 &&
              offsetof(Head, OldEndCrc) == 72 && offsetof(Head, HeadCrc) == 76);
constexpr u32 kPathMost = 4096;

constexpr char kMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '3'};
// The form whose field at Volume is the device number: a journal of a file
// system with no id, and every journal the earlier build wrote (its
// OldEndCrc 0). Played only where that number still holds its file, and
// kept elsewhere (the start's sweep finds it under its name of the same
// form).
constexpr char kMagicByDevice[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '2'};
bool ByDevice(const Head& head) { return memcmp(head.Magic, kMagicByDevice, sizeof kMagicByDevice) == 0; }
u64 VolumeIn(const Head& head) { return ByDevice(head) ? 0 : head.Volume; }
u64 DeviceIn(const Head& head) { return ByDevice(head) ? head.Volume : 0; }
constexpr size_t kPiece = 1u << 20;
constexpr u64 kSector = 512;  // the part a disk writes whole
static_assert(kPiece % kSector == 0);

// The size of the checks of new_length bytes, one CRC a sector: no wrap for
// any length (at most 2^57).
constexpr u64 ChecksSize(u64 new_length) { return (new_length / kSector + (new_length % kSector != 0)) * 4; }
static_assert(ChecksSize(~0ull) == (1ull << 57) && ChecksSize(513) == 8 && ChecksSize(0) == 0);
// How long a lock held by another commit or play-back is waited for: far
// longer than either takes.
constexpr int kLockWaitMs = 5000;

// The answer of FS_IOC_GETFSUUID (Linux 6.5 and later; the system's headers
// may be older): the id the file system keeps of itself.
struct FsUuid {
  u8 Length;
  u8 Id[16];
};
static_assert(sizeof(FsUuid) == 17);
constexpr unsigned long kGetFsUuid = _IOR(0x15, 0, FsUuid);

// File systems whose statfs id is made from their own on-disk id, on every
// kernel: ext2/3/4 fold their UUID into it, btrfs its fsid with the
// subvolume's (whose inode numbers repeat across subvolumes). Most others
// make it from the device number (XFS among them), or leave it 0.
constexpr long kIdFromOwn[] = {0xEF53, 0x9123683E};

// What names the file system fd lies on across mounts and reboots: its own
// id (never 0), or 0 where it reports none. False with errno.
bool VolumeOf(int fd, u64* volume) {
  *volume = 0;
  struct statfs sf {};
  if (fstatfs(fd, &sf) != 0) return false;
  u64 id = 0;
  static_assert(sizeof sf.f_fsid == sizeof id);
  for (const long type : kIdFromOwn)
    if ((long)sf.f_type == type) memcpy(&id, &sf.f_fsid, sizeof id);
  if (id == 0) {
    FsUuid u{};
    if (ioctl(fd, kGetFsUuid, &u) != 0)
      return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    // Folded into the same room; a file system with an id of zeros has
    // none (one made without, or an image whose id was cleared).
    u64 h = 0xcbf29ce484222325ull;
    bool some = false;
    for (u32 i = 0; i < u.Length && i < sizeof u.Id; ++i) h = (h ^ u.Id[i]) * 0x100000001b3ull, some = some || u.Id[i];
    id = some ? h | 1 : 0;
  }
  *volume = id;
  return true;
}

// What makes the file itself.
struct Key {
  u64 Volume;  // its file system's own id (0: none)
  u64 Device;  // where Volume is 0, the device number it lies on: "the same mount", no more
  u64 Inode, Born;
  u32 Generation;
  // Not of the file itself: whose journals of it are trusted besides the
  // user's own (its owner's, whose bytes they are anyway).
  u32 Owner;
};

// The key of the file open at fd (st its status): false with errno. A file
// system that keeps no generation or no birth time has 0 there.
bool KeyOf(int fd, const struct stat& st, Key* key) {
  *key = Key{0, (u64)st.st_dev, (u64)st.st_ino, 0, 0, (u32)st.st_uid};
  if (!VolumeOf(fd, &key->Volume)) return false;
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0) return false;
  if (sx.stx_mask & STATX_BTIME) key->Born = (u64)sx.stx_btime.tv_sec * 1000000000ull + sx.stx_btime.tv_nsec;
  // The request names a long; file systems write an int or a long there.
  long generation = 0;
  if (ioctl(fd, FS_IOC_GETVERSION, &generation) != 0) {
    if (errno != ENOTTY && errno != EOPNOTSUPP && errno != EINVAL && errno != ENOSYS) return false;
    generation = 0;
  }
  key->Generation = (u32)generation;
  return true;
}

// One file system: the same id, or (neither has one) the same device.
bool SameVolume(u64 volume, u64 device, const Key& key) {
  return volume == key.Volume && (volume != 0 || device == key.Device);
}

bool KeyEq(const Key& a, const Key& b) {
  return SameVolume(a.Volume, a.Device, b) && a.Inode == b.Inode && a.Born == b.Born && a.Generation == b.Generation;
}

// The key a head names (its owner the user).
Key KeyIn(const Head& head) {
  return Key{VolumeIn(head), DeviceIn(head), head.Inode, head.Born, head.Generation, (u32)geteuid()};
}

bool ForKey(const Head& head, const Key& key) {
  return SameVolume(VolumeIn(head), DeviceIn(head), key) && head.Inode == key.Inode && head.Born == key.Born &&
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
  // By the device only where the file system has no id (the earlier
  // form's name for every file).
  char text[128];
  if (key.Volume)
    snprintf(text, sizeof text, "orvanta-%s fs %llx %llx %llx %x", kWhat[kind], (unsigned long long)key.Volume,
             (unsigned long long)key.Inode, (unsigned long long)key.Born, key.Generation);
  else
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

// A name of the link that keeps the file a name held before a commit by
// rename (the old one) until the commit of the file that replaced it and
// its companion is whole: the same form, from the name, under the n-th of
// its tags. Anyone who may make names in the folder may take one first: the
// commit takes the first no node holds, and its record says which.
void LinkName(const char* name, u32 n, char* out) {
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)"orvanta-link "; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h,
           (HRA6_TEMP_TAGS - 2 + n) % HRA6_TEMP_TAGS);
}

// Where a name's kept link lies, and the file it keeps: in the user's state
// folder, which no other user may write, under a name from the name's
// folder (its file system's own id and inode) and the name, so that every
// open of the name finds it whatever file the name holds then (the old one,
// where a commit ended before its rename; the new one after it), through
// any path to the folder, and after its file system comes back under
// another device number. Nothing at a link's name is taken for a link
// without it: the link must be the user's own plain file with the recorded
// inode, in the folder's file system.
struct KeptRecord {
  char Magic[8];
  u64 FolderVolume, FolderInode;  // the folder's file system's id (0: none), the folder
  u64 FolderDevice;  // its device number: where FolderVolume is 0, all that marks its file system
  u64 Inode;         // the file the link keeps
  char Link[HRA6_TEMP_ROOM];
  char Name[HRA6_NAME_MAX + 1];
  u32 Spare;
  u32 Crc;  // of the bytes before it
};
static_assert(sizeof(KeptRecord) == 344);
static_assert(offsetof(KeptRecord, FolderVolume) == 8 && offsetof(KeptRecord, FolderDevice) == 24 &&
              offsetof(KeptRecord, Inode) == 32);
static_assert(offsetof(KeptRecord, Link) == 40 && offsetof(KeptRecord, Name) == 80 && offsetof(KeptRecord, Crc) == 340);

constexpr char kKeptMagic[8] = {'O', 'R', 'V', 'K', 'E', 'P', 'T', '2'};
// The earlier form: the folder's device at FolderVolume, the kept file's at
// FolderDevice; read as a record of a folder with no id (its name is of
// that form: found where the device still holds the folder).
constexpr char kKeptMagicByDevice[8] = {'O', 'R', 'V', 'K', 'E', 'P', 'T', '1'};

int StateFolder() { return Hra6_Ku__StateFolderOpen(); }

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

// The head's OldEndCrc for a file of old_end bytes that a commit of
// new_end bytes writes over, the new bytes read from `from`: false with
// errno.
bool OldEndCrcOf(int from, u64 old_end, u64 new_end, u32* crc) {
  *crc = 0;
  if (new_end <= old_end || old_end % kSector == 0) return true;
  u8 part[kSector];
  const u64 at = old_end / kSector * kSector;
  if (!ReadAll(from, part, (size_t)(old_end - at), at)) return false;
  *crc = Crc(0, part, (size_t)(old_end - at));
  return true;
}

// A second descriptor of the very file fd names, for the mode given: its own
// open file's link reopened.
int Reopen(int fd, int mode) {
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  return Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : open(link, mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// The lock of the open file fd let go of: false with errno (it is held
// still).
bool LockDrop(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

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
template <class Try>
int Poll(long long deadline, Try done) {
  for (int step = 1;;) {
    const int r = done();
    if (r != 0) return r;
    if (NowMs() >= deadline) {
      errno = EBUSY;
      return 0;
    }
    const struct timespec pause {0, step * 1000000L};
    nanosleep(&pause, nullptr);
    step = step < 32 ? step * 2 : step;
  }
}

// The lock of range on fd taken: 1, 0 held by another (try again), -1 with
// errno.
int TakeOnce(int fd, struct flock lock) {
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 1;
  return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

// The lock of type on the open file fd, taken at once or once whoever holds
// it lets go, within kLockWaitMs (a reader behind a waiting writer: that
// writer's bound, then its own): false with errno (EBUSY past the wait),
// nothing of it held. held: fd holds the file for reading already (a
// request's own reads, its lock turned into one for writing): a failure
// leaves that held, as the kernel leaves a conversion that failed, so the
// reads never go on unlocked.
bool LockTake(int fd, short type, bool held = false) {
  const long long start = NowMs();
  if (type == F_WRLCK && held) {
    // Reads turned into a write are in already: a writer waiting at the
    // turnstile waits on them, so they do not wait on it (each would wait
    // out its bound); they take the turnstile where it is free, to hold new
    // readers back meanwhile, and need only the readers in to let go.
    bool turnstile = false;
    const int r = Poll(start + kLockWaitMs, [&] {
      if (!turnstile) turnstile = TakeOnce(fd, Range(F_WRLCK, kTurnstileAt, 1)) == 1;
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
    struct flock look = Range(F_RDLCK, kTurnstileAt, 1);
    if (fcntl(fd, F_OFD_GETLK, &look) != 0) return -1;
    return look.l_type == F_UNLCK || look.l_start != kTurnstileAt ? 1 : 0;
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

// held when it is a descriptor of the very file st is the status of (its
// reads' lock is the one a step of theirs on the file converts), else -1;
// -2 with errno when that cannot be told.
int HeldOn(int held, const struct stat& st) {
  if (held < 0) return -1;
  struct stat hs {};
  if (fstat(held, &hs) != 0) return -2;
  return hs.st_dev == st.st_dev && hs.st_ino == st.st_ino ? held : -1;
}

// The journal of kind for key in state opened for reading: the descriptor;
// -1 with ENOENT where there is none, or where the node there is not a
// plain file of the user's own or of the file's owner (passed over: another
// user's node decides nothing); -1 with another errno where the look
// failed.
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
  if (S_ISREG(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == key.Owner)) return fd;
  close(fd);
  errno = ENOENT;
  return -1;
}

// Whether head (as read) is a journal's whose check passes: of a file system
// with an id, or (the form the earlier build wrote for every file) of one
// named by its device number.
bool HeadKnown(const Head* head) {
  if (Crc(0, (const u8*)head, offsetof(Head, HeadCrc)) != head->HeadCrc) return false;
  return memcmp(head->Magic, kMagic, sizeof kMagic) == 0 || memcmp(head->Magic, kMagicByDevice, sizeof kMagic) == 0;
}

// Whether a journal of kind for key lies in state: 1, 0, -1 with errno.
// One whose head (its check right) names another file is not this file's:
// no read of this file waits for it or fails on it (a commit of the file
// removes it from the file's journal name, SettleLocked).
int Look(int state, const Key& key, Kind kind) {
  const int fd = OpenOwn(state, key, kind);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  struct stat st {};
  Head head{};
  int r = 1;
  if (fstat(fd, &st) != 0) r = -1;
  else if ((u64)st.st_size >= sizeof head && !ReadAll(fd, &head, sizeof head, 0)) r = -1;
  else if ((u64)st.st_size >= sizeof head && HeadKnown(&head) && !ForKey(head, key))
    r = 0;
  const int e = errno;
  close(fd);
  errno = e;
  return r;
}

// The head and the path of the journal open at fd when they pass their
// checks, its bytes unread (what the start's sweep reads of each): 1; 0
// when they do not; -1 with errno. path: kPathMost + 1 bytes, ended.
int HeadPeek(int fd, Head* head, char* path) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return -1;
  if ((u64)st.st_size < sizeof *head) return 0;
  if (!ReadAll(fd, head, sizeof *head, 0)) return -1;
  if (!HeadKnown(head) || head->PathLength > kPathMost || (u64)st.st_size - sizeof *head < head->PathLength) return 0;
  if (!ReadAll(fd, path, head->PathLength, (u64)st.st_size - head->PathLength)) return -1;
  path[head->PathLength] = 0;
  return Crc(0, (const u8*)path, head->PathLength) == head->PathCrc ? 1 : 0;
}

// The head of the journal open at fd when it is whole (its head, its old
// bytes and its checks pass their checks): 1; 0 when it is not; -1 with
// errno when it could not be read. Every length the head carries is held to
// the journal's own size before anything is read by it (each part no
// larger than what is left of that size, no sum that could wrap): a head
// whose CRC is right is never trusted past the bytes the journal holds.
int HeadRead(int fd, Head* head) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return -1;
  const u64 size = (u64)st.st_size;
  if (size < sizeof *head) return 0;
  if (!ReadAll(fd, head, sizeof *head, 0)) return -1;
  if (!HeadKnown(head)) return 0;
  u64 left = size - sizeof *head;
  if (head->Length > left) return 0;
  left -= head->Length;
  if (head->PathLength > kPathMost || head->PathLength > left) return 0;
  left -= head->PathLength;
  const u64 checks = ChecksSize(head->NewLength);
  if (checks != left) return 0;
  char path[kPathMost];
  if (!ReadAll(fd, path, head->PathLength, size - head->PathLength)) return -1;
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
// its play-back part-way: each sector as the rule at the top of this file
// allows), or anything else (written since).
enum Holds { kHoldsOld, kHoldsNew, kHoldsPart, kHoldsOther };

// Whether the n bytes at p are the old file's sector at where as the disk
// may hold it: its old bytes up to the old end, zeros past it (old the old
// bytes from where on, old_n of them).
bool OldForm(const u8* p, u64 n, const u8* old, u64 old_n) {
  if (memcmp(p, old, old_n < n ? old_n : n) != 0) return false;
  for (u64 i = old_n; i < n; ++i)
    if (p[i]) return false;
  return true;
}

bool Zeros(const u8* p, u64 n) {
  for (u64 i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

int HoldsOf(int fd, const Head& head, int file, Holds* holds) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  const u64 length = (u64)st.st_size, old_end = head.Length, new_end = head.NewLength;
  *holds = kHoldsOther;
  // A length no commit or play-back of this journal leaves: another's.
  if (length < (old_end < new_end ? old_end : new_end) || length > (old_end > new_end ? old_end : new_end)) return 0;
  const u64 sectors = ChecksSize(new_end) / 4;
  // The checks are read a piece's worth at a time: what is held in memory
  // never grows with what the head says.
  constexpr u64 kPieceChecks = kPiece / kSector;
  u32* checks = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (u32*)malloc(kPieceChecks * 4);
  u8* mine = checks ? PieceGet() : nullptr;
  u8* old = mine ? PieceGet() : nullptr;
  bool read = old != nullptr;
  if (!read) errno = ENOMEM;
  bool all_old = length == old_end, all_new = length == new_end, other = false;
  for (u64 at = 0; read && !other && at < length;) {
    const size_t want = length - at < kPiece ? (size_t)(length - at) : kPiece;
    const size_t old_want = old_end > at ? (size_t)(old_end - at < want ? old_end - at : want) : 0;
    const u64 first = at / kSector;
    const u64 checks_n = first < sectors ? (sectors - first < kPieceChecks ? sectors - first : kPieceChecks) : 0;
    read = ReadAll(file, mine, want, at) && ReadAll(fd, old, old_want, sizeof head + at) &&
           ReadAll(fd, checks, checks_n * 4, sizeof head + old_end + first * 4);
    for (size_t s = 0; read && !other && s < want; s += kSector) {
      const u64 where = at + s;
      const u8* p = mine + s;
      const u64 n = length - where < kSector ? length - where : kSector;
      const u64 old_n = old_end > where ? (old_end - where < n ? old_end - where : n) : 0;
      const bool is_old = OldForm(p, n, old + s, old_n);
      bool is_new = false, whole_new = false;
      if (where < new_end) {
        const u64 new_n = new_end - where < kSector ? new_end - where : kSector;
        const u32 check = checks[s / kSector];
        if (n >= new_n && Crc(0, p, new_n) == check) {
          // Past the new end (a shrinking commit's last sector): what the
          // old file held there before the cut, or zeros after it.
          is_new = OldForm(p + new_n, n - new_n, old + s + new_n, old_n > new_n ? old_n - new_n : 0) ||
                   Zeros(p + new_n, n - new_n);
          whole_new = n == new_n;
        } else if (old_end < new_end && where < old_end && where + kSector > old_end) {
          // The sector the old end lies in, of a growing file: its new bytes
          // up to the old end under the old length, or its old bytes up to
          // it and the new ones after (a play-back before its cut).
          const u64 head_n = old_end - where;
          is_new = (n == head_n && Crc(0, p, n) == head.OldEndCrc) ||
                   (n == new_n && memcmp(p, old + s, head_n) == 0 &&
                    Crc(head.OldEndCrc, p + head_n, n - head_n) == check);
        }
      } else {
        // Past the new end of a shrinking commit, grown again by its
        // play-back: its old bytes, or zeros where they did not reach.
        is_new = Zeros(p, n);
      }
      if (!is_old && !is_new) other = true;
      all_old = all_old && is_old;
      all_new = all_new && whole_new;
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
std::mutex gHoldPendingLock;
std::vector<Key>& gHoldPending = *new std::vector<Key>;

bool HoldPendingIs(const Key& key) {
  std::lock_guard<std::mutex> hold(gHoldPendingLock);
  for (const Key& k : gHoldPending)
    if (KeyEq(k, key)) return true;
  return false;
}

void HoldPendingSet(const Key& key, bool pending) {
  std::lock_guard<std::mutex> hold(gHoldPendingLock);
  for (size_t i = 0; i < gHoldPending.size(); ++i)
    if (KeyEq(gHoldPending[i], key)) {
      if (!pending) gHoldPending[i] = gHoldPending.back(), gHoldPending.pop_back();
      return;
    }
  if (pending) gHoldPending.push_back(key);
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
// whole, where it names another file (no commit of this one made it, and
// left there it would keep the file's own journal from its name), where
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
  if (whole < 0) {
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

// What lies in state for the file open at file (st its status) for reading,
// settled under the file's lock for writing, taken on a descriptor of its
// own (a bounded wait for a commit or play-back running now): the commit's
// own journal, then with holds the pair's hold. Nothing there costs a look
// at each name. A user who may not write the file waits for the lock for
// reading instead: a journal still there then fails the step with the
// errno of the write's open (EACCES, EROFS), file and journal as they were.
// held (-1: none) is a descriptor whose open file reads the file under its
// lock for reading already (a request's own reads): that lock is turned
// into the settle's for writing and back after, never let go of (another
// lock would wait on it); one not turned fails the settle, the reads still
// locked. 0, or -1 with errno.
int SettleKey(int file, const Key& key, bool holds, bool committed, const Matcher* match, int held = -1) {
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
      const bool locked = held >= 0 ? LockTake(held, F_WRLCK, true) : LockTake(writer, F_WRLCK);
      r = locked ? SettleLocked(state, reader, writer, key, kCommit, false, nullptr) : -1;
      if (r == 0 && holds) r = SettleLocked(state, reader, writer, key, kHold, committed, match);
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

int Settle(int file, const struct stat& st, bool holds, bool committed, const Matcher* match, int held = -1) {
  if (!S_ISREG(st.st_mode)) return 0;
  Key key{};
  if (!KeyOf(file, st, &key)) return -1;
  held = HeldOn(held, st);
  if (held == -2) return -1;
  return SettleKey(file, key, holds, committed, match, held);
}

// Where the start's sweep finds the file a journal (key, path) names.
enum Reach {
  kItself,    // at its path: *file open on it, *seen its key in the journal's form
  kTaken,     // another file took its inode on its file system: it is gone
  kNameFree,  // its path's folder on its file system holds nothing, or another file, at the name
  kUnknown,   // not reached (its file system not mounted, the folder gone, one with no id)
};

// Whether and how the file of key is found at path (its folder's, and the
// name's, file system told by its own id): a Reach, or -1 with errno.
int ReachOf(const Key& key, const char* path, int* file, Key* seen) {
  *file = -1;
  const char* slash = strrchr(path, '/');
  if (path[0] != '/' || !slash || !slash[1]) return kUnknown;
  char folder[kPathMost + 1];
  const size_t n = slash == path ? 1 : (size_t)(slash - path);
  memcpy(folder, path, n);
  folder[n] = 0;
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (dir < 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP ? kUnknown : -1;
  u64 volume = 0;
  int r = VolumeOf(dir, &volume) ? kUnknown : -1;
  // Its folder on another file system (the one mounted over, not it), or
  // on one that cannot tell: nothing shown of its file.
  const bool ours = r != -1 && key.Volume != 0 && volume == key.Volume;
  struct stat at {};
  if (r != -1 && fstatat(dir, slash + 1, &at, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) r = -1;
    else if (ours) r = kNameFree;
  } else if (r != -1 && !S_ISREG(at.st_mode)) {
    if (ours) r = kNameFree;
  } else if (r != -1) {
    *file = openat(dir, slash + 1, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (*file < 0) r = errno == ENOENT && ours ? kNameFree : errno == ENOENT ? kUnknown : -1;
    else if (fstat(*file, &st) != 0 || !KeyOf(*file, st, seen)) r = -1;
    else {
      // A journal of the form by device is the file's where that device
      // holds it (as the earlier form's always was).
      if (key.Volume == 0) seen->Volume = 0;
      if (S_ISREG(st.st_mode) && KeyEq(*seen, key)) r = kItself;
      else if (ours && seen->Volume == key.Volume) r = seen->Inode == key.Inode ? kTaken : kNameFree;
    }
    if (r != kItself && *file >= 0) {
      const int e = errno;
      close(*file);
      *file = -1;
      errno = e;
    }
  }
  const int e = errno;
  close(dir);
  errno = e;
  return r;
}

// The commit's lock let go of: closed where it is the commit's own, turned
// back into its reads' where it is theirs.
void LockEnd(Hra6_Ku__Journal* j) {
  if (j->Lock >= 0 && j->LockHeld) LockBackToReads(j->Lock);
  else if (j->Lock >= 0) close(j->Lock);
  j->Lock = -1;
  j->LockHeld = 0;
}

}  // namespace

int Hra6_Ku__StateFolderOpen(void) {
  const char* path = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  if (!path || !path[0]) {
    errno = ENOENT;
    return -1;
  }
  return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool Hra6_Ku__JournalWrite(int file, int fresh, Hra6_Ku__Journal* j, int held) {
  *j = Hra6_Ku__Journal{};
  j->Folder = j->Fd = j->Lock = -1;
  struct stat st {};
  Key key{};
  if (fstat(file, &st) != 0 || !KeyOf(file, st, &key)) return false;
  // The commit's lock, on an open file of its own that j keeps (no copy of
  // the caller's descriptor, a child's between its fork and its exec
  // among them, holds it on): no other commit, play-back or read of the
  // file runs beside it. Where the caller reads the file under its lock
  // (held), that lock is turned into the commit's: let go of, another
  // party's save could land before it came back, and the reads would mix
  // two files.
  held = HeldOn(held, st);
  if (held == -2) return false;
  const int lock = held >= 0 ? held : Reopen(file, O_WRONLY);
  if (lock < 0 || !LockTake(lock, F_WRLCK, held >= 0)) {
    const int e = errno;
    if (lock >= 0 && held < 0) close(lock);
    errno = e;
    return false;
  }
  j->Lock = lock;
  j->LockHeld = held >= 0;
  const int where = StateFolder();
  const int reader = where >= 0 ? Reopen(file, O_RDONLY) : -1;
  // A journal a commit that ended left goes back first: this one journals
  // the bytes the file holds for good.
  bool written = reader >= 0 && SettleLocked(where, reader, lock, key, kCommit, false, nullptr) == 0 &&
                 fstat(reader, &st) == 0;
  struct stat news {};
  if (written) written = fresh < 0 || fstat(fresh, &news) == 0;
  j->Volume = key.Volume;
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
    const u64 path_at = sizeof(Head) + j->Length + ChecksSize(new_length);
    u32 old_end_crc = 0;
    written = written && OldEndCrcOf(fresh, j->Length, new_length, &old_end_crc) &&
              WriteAll(fd, path, path_n, path_at);
    const int e = errno;
    free(piece);
    errno = e;
    Head head{};
    // A file system with no id is named by its device number, in the form
    // the earlier build wrote.
    memcpy(head.Magic, key.Volume ? kMagic : kMagicByDevice, sizeof kMagic);
    head.Volume = key.Volume ? key.Volume : key.Device;
    head.Inode = key.Inode;
    head.Born = key.Born;
    head.Generation = key.Generation;
    head.Length = j->Length;
    head.BytesCrc = crc;
    head.NewLength = new_length;
    head.ChecksCrc = checked;
    head.PathLength = path_n;
    head.PathCrc = Crc(0, (const u8*)path, path_n);
    head.Links = (u32)st.st_nlink;
    head.OldEndCrc = old_end_crc;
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
    LockEnd(j);
    errno = e;
    return false;
  }
  j->Folder = where;
  j->Fd = fd;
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
  if (j->Fd >= 0 && j->Name[0] && unlinkat(j->Folder, j->Name, 0) != 0 && errno != ENOENT) return false;
  // Removed, but not for good until its folder is synced: a power cut
  // before would bring the journal back, and the next open would play it
  // back over the new bytes. So the commit is whole only once the sync
  // answers; one that fails is the commit's failure, the journal still
  // open for its play-back (its name gone: no second removal).
  if (j->Fd >= 0) j->Name[0] = 0;
  if (j->Fd >= 0 && Hra6_Ku__ReplaceSys.Sync(j->Folder) != 0) return false;
  Hra6_Ku__JournalClose(j);
  return true;
}

void Hra6_Ku__JournalClose(Hra6_Ku__Journal* j) {
  if (j->Fd >= 0) close(j->Fd);
  if (j->Folder >= 0) close(j->Folder);
  LockEnd(j);
  j->Fd = j->Folder = -1;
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
  // The first failure's errno is the sweep's (the listing goes on past it).
  int r = 0, failed = 0;
  errno = 0;
  for (struct dirent* d; (d = readdir(dir)); errno = 0) {
    Kind kind;
    if (!JournalNameIs(d->d_name, &kind)) continue;
    const int fd = openat(state, d->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) continue;  // another's node, or none by now: passed over
    Head head{};
    char path[kPathMost + 1];
    // Its head and path alone: a journal kept for a file not reached is
    // looked at again at every start.
    const int whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? HeadPeek(fd, &head, path) : 0;
    const int e = errno;
    close(fd);
    const Key key = KeyIn(head);
    char named[HRA6_TEMP_ROOM];
    JournalName(key, named, kind);
    // One whose head is not whole, or with no path, is its file's next
    // settle's; one that does not carry its own name is none of the file
    // layer's.
    if (whole < 0 && r == 0) r = -1, failed = e;
    if (whole != 1 || head.PathLength == 0 || strcmp(named, d->d_name) != 0) continue;
    // Gone for sure where another file took its inode; where its name
    // holds nothing or another file, only if that was its one name (a file
    // of two names may live on under the other, and its journal with it).
    // Where it cannot be reached, kept: the file's next open settles it.
    int file = -1;
    Key seen{};
    int reach = ReachOf(key, path, &file, &seen);
    const bool gone = reach == kTaken || (reach == kNameFree && head.Links <= 1);
    if (gone && !Remove(state, d->d_name)) reach = -1;
    if (reach == kItself && kind == kCommit && SettleKey(file, seen, false, false, nullptr) != 0) reach = -1;
    if (reach < 0 && r == 0) r = -1, failed = errno;
    if (file >= 0) close(file);
  }
  if (errno != 0 && r == 0) r = -1, failed = errno;
  closedir(dir);
  close(state);
  errno = failed;
  return r;
}

namespace {

// Whether name in folder still is the file open at fd: 1, 0 when it is
// another or none (with ENOENT), -1 with errno.
int Still(int folder, const char* name, int fd) {
  struct stat at {}, is {};
  if (fstatat(folder, name, &at, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -1;
  if (fstat(fd, &is) != 0) return -1;
  if (at.st_dev == is.st_dev && at.st_ino == is.st_ino) return 1;
  errno = EEXIST;
  return 0;
}

// The record's key for name in folder (its Magic, folder and name): false
// with errno.
bool KeptKey(int folder, const char* name, KeptRecord* key) {
  *key = KeptRecord{};
  struct stat st {};
  if (fstat(folder, &st) != 0) return false;
  if (strlen(name) > HRA6_NAME_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(key->Magic, kKeptMagic, sizeof kKeptMagic);
  if (!VolumeOf(folder, &key->FolderVolume)) return false;
  key->FolderDevice = (u64)st.st_dev;
  key->FolderInode = (u64)st.st_ino;
  memcpy(key->Name, name, strlen(name));
  return true;
}

// The record's name in the state folder (n 0), or the one it is written
// under before its rename (n 1).
void KeptRecordName(const KeptRecord& key, u32 n, char* out) {
  char head[64];
  if (key.FolderVolume)
    snprintf(head, sizeof head, "orvanta-kept fs %llx %llx ", (unsigned long long)key.FolderVolume,
             (unsigned long long)key.FolderInode);
  else
    snprintf(head, sizeof head, "orvanta-kept %llx %llx ", (unsigned long long)key.FolderDevice,
             (unsigned long long)key.FolderInode);
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)head; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)key.Name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h, HRA6_TEMP_TAGS - 2 - 2 * n);
}

bool SameKey(const KeptRecord& a, const KeptRecord& b) {
  return a.FolderVolume == b.FolderVolume && (a.FolderVolume != 0 || a.FolderDevice == b.FolderDevice) &&
         a.FolderInode == b.FolderInode && strcmp(a.Name, b.Name) == 0;
}

// The record of key's name in state into *out: 1; 0 when there is none (or
// one whose checks fail, which no whole write left, or another name's); -1
// with errno.
int KeptRead(int state, const KeptRecord& key, KeptRecord* out) {
  char name[HRA6_TEMP_ROOM];
  KeptRecordName(key, 0, name);
  const int fd = openat(state, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  struct stat st {};
  int r = fstat(fd, &st) != 0 ? -1 : st.st_size != (off_t)sizeof *out ? 0 : ReadAll(fd, out, sizeof *out, 0) ? 1 : -1;
  const int e = errno;
  close(fd);
  errno = e;
  if (r == 1 && Crc(0, (const u8*)out, offsetof(KeptRecord, Crc)) == out->Crc &&
      memcmp(out->Magic, kKeptMagicByDevice, sizeof kKeptMagic) == 0) {
    memcpy(out->Magic, kKeptMagic, sizeof kKeptMagic);
    out->FolderDevice = out->FolderVolume;
    out->FolderVolume = 0;
    out->Crc = Crc(0, (const u8*)out, offsetof(KeptRecord, Crc));
  }
  if (r == 1 && (memcmp(out->Magic, kKeptMagic, sizeof kKeptMagic) != 0 ||
                 Crc(0, (const u8*)out, offsetof(KeptRecord, Crc)) != out->Crc ||
                 out->Name[HRA6_NAME_MAX] != 0 || out->Link[HRA6_TEMP_ROOM - 1] != 0 || !SameKey(*out, key)))
    r = 0;
  return r;
}

// r written whole under its name in state (a file of its own synced, then
// renamed over it, the folder synced): false with errno and *call the call
// that failed, no record of r's name then trusted to be there.
bool KeptWrite(int state, KeptRecord r, const char** call) {
  char name[HRA6_TEMP_ROOM], temp[HRA6_TEMP_ROOM];
  KeptRecordName(r, 0, name);
  KeptRecordName(r, 1, temp);
  r.Crc = Crc(0, (const u8*)&r, offsetof(KeptRecord, Crc));
  *call = "unlinkat";
  if (unlinkat(state, temp, 0) != 0 && errno != ENOENT) return false;
  *call = "openat";
  const int fd = openat(state, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  *call = "write";
  bool done = WriteAll(fd, &r, sizeof r, 0);
  if (done && (*call = "fsync", Hra6_Ku__ReplaceSys.Sync(fd) != 0)) done = false;
  close(fd);
  if (done && (*call = "renameat", Hra6_Ku__ReplaceSys.Rename(state, temp, state, name, 0) != 0)) done = false;
  if (done && (*call = "fsync", Hra6_Ku__ReplaceSys.Sync(state) != 0)) done = false;
  const int e = errno;
  if (!done) unlinkat(state, temp, 0);
  errno = e;
  return done;
}

// The record of key's name removed from state, the folder synced: false
// with errno.
bool KeptForget(int state, const KeptRecord& key) {
  char name[HRA6_TEMP_ROOM];
  KeptRecordName(key, 0, name);
  return Remove(state, name);
}

// The link r records, in folder, opened (*fd) when it is the user's own
// plain file with the recorded inode (owner: the uid the kept file's name
// gives its files, the commit keeping the old file's owner): 1; 0 when
// nothing of the user's is there (no node, another user's, a link, a
// folder, another file), never opened; -1 with errno.
int KeptOpen(int folder, const KeptRecord& r, uid_t owner, int* fd) {
  *fd = -1;
  struct stat at {}, in {};
  if (fstat(folder, &in) != 0) return -1;
  const auto ours = [&](const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == owner) && st.st_dev == in.st_dev &&
           (u64)st.st_ino == r.Inode;
  };
  if (fstatat(folder, r.Link, &at, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -1;
  if (!ours(at)) return 0;
  *fd = openat(folder, r.Link, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return errno == ENOENT || errno == ELOOP ? 0 : -1;
  const int got = fstat(*fd, &at) != 0 ? -1 : ours(at) ? 1 : 0;
  if (got == 1) return 1;
  const int e = errno;
  close(*fd);
  *fd = -1;
  errno = e;
  return got;
}

// The link r records (open at fd) removed while its name still is that
// file, the folder synced: 0; -1 with errno and *call the call that failed.
int KeptDrop(int folder, const KeptRecord& r, int fd, const char** call) {
  const int still = Still(folder, r.Link, fd);
  *call = "fstatat";
  if (still < 0) return -1;
  *call = "unlinkat";
  if (still == 1 && unlinkat(folder, r.Link, 0) != 0 && errno != ENOENT) return -1;
  *call = "fsync";
  return Hra6_Ku__ReplaceSys.Sync(folder) == 0 ? 0 : -1;
}

// A kept link this run knows to keep the last whole pair: a commit of the
// pair's file (at Device, Inode) went through, its companion's did not, and
// the link could not be put back. Only such a link is a later commit's hold
// of that file; any other a commit finds is stale and goes first. Known in
// memory, never from what lies in a folder.
struct KeptPending {
  KeptRecord Where;
  u64 Device, Inode;
};
std::mutex gKeptPendingLock;
std::vector<KeptPending>& gKeptPending = *new std::vector<KeptPending>;

// key's name noted as pending with r kept while the name holds the file at
// device, inode; or (r null) no longer.
void KeptPendingNote(const KeptRecord& key, const KeptRecord* r, u64 device, u64 inode) {
  std::lock_guard<std::mutex> hold(gKeptPendingLock);
  for (size_t i = 0; i < gKeptPending.size();)
    if (SameKey(gKeptPending[i].Where, key)) {
      gKeptPending[i] = gKeptPending.back();
      gKeptPending.pop_back();
    } else {
      ++i;
    }
  if (r) gKeptPending.push_back({*r, device, inode});
}

// Whether r is the pending link of its name while the name holds st.
bool KeptPendingIs(const KeptRecord& r, const struct stat& st) {
  std::lock_guard<std::mutex> hold(gKeptPendingLock);
  for (const KeptPending& p : gKeptPending)
    if (SameKey(p.Where, r) && strcmp(p.Where.Link, r.Link) == 0 && p.Where.Inode == r.Inode &&
        p.Device == (u64)st.st_dev && p.Inode == (u64)st.st_ino)
      return true;
  return false;
}

// The kept link of name in folder (the state folder state) at an open of
// file (st): gone where the pair is whole (committed) or the name holds
// the kept file still, put back at name where it holds the save the
// companion holds (*replaced), kept as it is where it holds neither (the
// open keeps both files); with its record. A record whose link is not
// there as the user's own goes, the node at the link's name untouched. 0,
// or -1 with errno.
int KeptRecover(int folder, const char* name, const struct stat& st, int state, int committed, const Matcher* match,
                bool* replaced) {
  KeptRecord key, was;
  if (!KeptKey(folder, name, &key)) return -1;
  const int had = state < 0 ? 0 : KeptRead(state, key, &was);
  if (had <= 0) return had;
  int fd = -1;
  const int ours = KeptOpen(folder, was, st.st_uid, &fd);
  if (ours < 0) return -1;
  int r = 0;
  if (ours == 1) {
    // The link open at fd lies in the folder's file system as mounted now.
    struct stat kept {};
    if (fstat(fd, &kept) != 0) {
      const int e = errno;
      close(fd);
      errno = e;
      return -1;
    }
    const bool stays = committed || (kept.st_dev == st.st_dev && kept.st_ino == st.st_ino);
    const int m = stays || !match ? 1 : match->Fn(match->Data, fd, 0);
    const char* call;
    if (m <= 0) r = m;  // not known, or kept as it is
    else if (stays) r = KeptDrop(folder, was, fd, &call);
    else if (Hra6_Ku__ReplaceSys.Rename(folder, was.Link, folder, name, 0) != 0) r = -1;
    else r = (*replaced = true, Hra6_Ku__ReplaceSys.Sync(folder) == 0 ? 0 : -1);
    if (m == 0) {
      close(fd);
      return 0;
    }
  }
  if (r == 0 && !KeptForget(state, key)) r = -1;
  const int e = errno;
  if (fd >= 0) close(fd);
  errno = e;
  return r;
}

// 1 when one of the file's journal and hold lies in the state folder (not
// the journal with holds), or the record of a kept link of name in folder;
// 0 when none does, -1 with errno.
int Found(int folder, const char* name, int file, bool holds) {
  struct stat st {};
  Key key{};
  if (fstat(file, &st) != 0 || !KeyOf(file, st, &key)) return -1;
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int found = 0;
  for (const Kind kind : {kCommit, kHold})
    if (state >= 0 && found == 0 && !(kind == kCommit && holds)) found = Look(state, key, kind);
  if (found == 0 && name && folder >= 0 && state >= 0) {
    // A kept link is known by its record alone.
    KeptRecord kept;
    char record[HRA6_TEMP_ROOM];
    struct stat there {};
    if (!KeptKey(folder, name, &kept)) found = -1;
    else KeptRecordName(kept, 0, record);
    if (found == 0 && fstatat(state, record, &there, AT_SYMLINK_NOFOLLOW) == 0) found = 1;
    else if (found == 0 && errno != ENOENT) found = -1;
  }
  const int e = errno;
  if (state >= 0) close(state);
  errno = e;
  return found;
}

int RecoverAt(int folder, const char* name, int file, int committed, bool* replaced, const Matcher* match,
              int held = -1) {
  *replaced = false;
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 0;
  // A commit's own journal is always played back: the file holds what its
  // last whole commit wrote (a commit cut short, or an undo that failed).
  // The pair's hold then goes where the pair is whole, else is played too.
  int r = Settle(file, st, true, committed != 0, match, held);
  // The file the name held before a commit by rename, kept by a link: back
  // in its place, unless the pair's commit was whole or never came (the
  // name holds it still).
  if (r == 0 && folder >= 0 && name) {
    const int state = StateFolder();
    if (state < 0 && errno != ENOENT) r = -1;
    else r = KeptRecover(folder, name, st, state, committed, match, replaced);
    const int e = errno;
    if (state >= 0) close(state);
    errno = e;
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
  // Most opens find nothing to settle: the request's reads stay as they
  // are. Else its open file is made one a lock for writing can be turned on
  // (locked all along), its copy here gone first: that open file's last
  // descriptor is the request's own.
  int found = Found(dir, name, file, false);
  if (found == 1) {
    close(file);
    close(dir);
    Hra6_Ku__FileOp op;
    bool made = Hra6_Ku__FileOpBegin(&op, ctx, request, false);
    if (made) {
      Hra6_Ku__TaKro_t* record = op.Record;
      const int stream = record->Stream && !record->PartFolder ? fileno(record->Stream) : -1;
      if (stream < 0) errno = EBADF;
      made = stream >= 0 && Hra6_Ku__JournalReadsWritable(stream);
      const int e = errno;
      Hra6_Ku__FileOpLeave(&op);
      errno = e;
    } else {
      errno = EBADF;
    }
    if (!made || !RequestFile(ctx, request, &file, &dir, name)) return HRA6_FILE_FAILED;
  }
  if (found != 1) {
    const int e = errno;
    close(file);
    close(dir);
    errno = e;
    return found < 0 ? HRA6_FILE_FAILED : HRA6_FILE_OK;
  }
  // The commit's own journal first: whether the pair is whole is asked of
  // the file as its last whole commit left it, only with a hold there, and
  // apart from this request's record. A commit of the file running now is
  // waited for.
  // The request's own lock for reading (file is a copy of its descriptor)
  // is turned into the settles' lock for writing and back: never let go of,
  // so no other party's save lands between the request's reads.
  struct stat st {};
  int r = fstat(file, &st) == 0 ? Settle(file, st, false, false, nullptr, file) : -1;
  if (r == 0) r = Found(dir, name, file, true);
  const int whole = r == 1 && committed ? committed(data, -1, 0) : 0;
  if (whole < 0) r = -1;
  const Matcher match{committed, data};
  if (r == 1) r = RecoverAt(dir, name, file, whole, replaced, committed ? &match : nullptr, file);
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
  int Old;  // by rename: the file kept, linked at Kept.Link in Folder (-1 none)
  bool Pending;  // by rename: the link keeps an earlier save's file, the last whole pair's
  KeptRecord Kept;  // by rename: the link's record (its Magic 0 while there is none)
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

}  // namespace

int Hra6_Ku__JournalHandOver(Hra6_Ku__Journal* j) {
  std::lock_guard<std::mutex> hold(gHeldLock);
  for (Held& h : gHeld) {
    if (!h.InPlace || h.Journal.Folder >= 0 || h.Device != j->Device || h.Inode != j->Inode) continue;
    // The hold of the last whole pair, where this run kept one (a companion
    // of an earlier save failed), keeps the old bytes and takes this
    // commit's checks; else this commit's journal becomes the hold.
    const Key key{j->Volume, j->Device, j->Inode, j->Born, j->Generation, (u32)geteuid()};
    char name[HRA6_TEMP_ROOM];
    JournalName(key, name, kHold);
    if ((HoldPendingIs(key) ? HoldRenew(j, key, name) : HoldTake(j, name)) != 0) return -1;
    // The commit is over: its lock goes, the hold stays the pair's.
    LockEnd(j);
    h.Journal = *j;
    j->Fd = j->Folder = -1;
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
    const char* call = nullptr;
    held = KeepOld(&h, &call);
    const int e = errno;
    if (!held && record->FailStep == HRA6_STEP_NONE)
      record->FailStep = strcmp(call, "fsync") == 0 ? HRA6_STEP_FOLDER_SYNC : HRA6_STEP_CREATE, record->FailError = e;
    errno = e;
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
  // Read under the file's lock, as after an open: else it stays as it was.
  if (!LockTake(old, F_RDLCK) && errno != ENOLCK) return;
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
    const Key key{h.Journal.Volume, h.Journal.Device, h.Journal.Inode, h.Journal.Born, h.Journal.Generation,
                  (u32)geteuid()};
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
    if (moved) ReadOld(record, h.Old);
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
