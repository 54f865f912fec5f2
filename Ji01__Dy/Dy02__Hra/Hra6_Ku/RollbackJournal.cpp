// The rollback journal of a file written in place (InPlaceBuffer.cpp): the
// old bytes the new ones go over, kept in a file of their own on the disk and
// synced (the journal and its folder) before the first new byte goes over
// them. A commit that fails puts them back from it in the run; a kill, a
// crash or a power cut anywhere in the commit or in that undo leaves it for
// the file's next open to put back (Hra6_Ku__SuKro__JournalRecover). The
// journal goes once the new bytes are synced, or once the old ones are back
// and synced: until then it is what the file holds for good.
//
// A journal names its file by device and inode, never by a name looked at
// again, and lies beside it (the folder of the name the commit wrote) or,
// where that folder takes no new file (a user's write-protected folder), in
// the user's state folder, under a name of the file layer's own form that no
// request can name. Its bytes are checked before any is trusted: a journal
// whose check fails was never whole, so the file's overwrite never began,
// and it only goes.
//
// A journal is live while its commit runs: the commit holds a lock on it
// (an open file's own lock, F_OFD_SETLK, so that threads of one process
// tell each other apart too) from its making until it goes, and a kill lets
// go of it with the process. A journal no one holds was left by a kill, and
// whoever opens the file next plays it back: the store's open, the next
// commit, and every read of the file (Hra6_Ku__OpenRegular), so that no
// reader meets the torn bytes a kill left. Each of them takes the lock
// first, never waiting: a live journal is another commit's, neither played
// (its file holds that commit's new bytes) nor taken over nor removed; a
// reader reads the file as it is, a second writer fails at once. Only a
// journal of a user who may write the file is trusted: one another user put
// under the name in a folder both may write in puts no bytes of theirs into
// the file.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace {

// The journal's first bytes; the old bytes follow them.
struct Head {
  char Magic[8];
  u64 Device, Inode;  // the file the journal puts back
  u64 Length;         // its old length, the bytes that follow
  u32 BytesCrc;       // of those bytes
  u32 Spare;
  u64 Born;  // the file's birth time (ns; 0 where its file system keeps none)
  u8 Reserved[12];
  u32 HeadCrc;  // of the bytes before it
};
static_assert(sizeof(Head) == 64);
static_assert(offsetof(Head, Length) == 24 && offsetof(Head, BytesCrc) == 32 && offsetof(Head, Born) == 40 &&
              offsetof(Head, HeadCrc) == 60);

// The birth time of the file open at fd into *born (0 where its file system
// keeps none): with device and inode, what tells the file a journal was
// written for from a later one that took its inode. False with errno.
bool BornOf(int fd, u64* born) {
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0) return false;
  *born = (sx.stx_mask & STATX_BTIME) ? (u64)sx.stx_btime.tv_sec * 1000000000ull + sx.stx_btime.tv_nsec : 0;
  return true;
}

// Whether head was written for the file of st born at born.
bool ForFile(const Head& head, const struct stat& st, u64 born) {
  return head.Device == (u64)st.st_dev && head.Inode == (u64)st.st_ino && (!head.Born || !born || head.Born == born);
}

constexpr char kMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '1'};
constexpr size_t kPiece = 1u << 20;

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

// The journal's name for a file: the file layer's own form, from the file's
// device and inode.
// A commit's own journal, and the pair's hold: a commit journal of a store
// file kept under a name of its own once the commit went through, until the
// companion's commit is whole too (Hra6_Ku__JournalHandOver). Apart, a
// later commit of the file journals the bytes the file holds then, never
// taking the hold (an older save's bytes) for its own.
enum Kind { kCommit, kHold };

// Whether the companion holds the save whose bytes a hold keeps (the
// store's own rule, asked through its open): a hold that matches no save
// there is never played, and the open keeps both files.
struct Matcher {
  Hra6_Ku__JournalCommitted Fn;
  void* Data;
};

void JournalName(u64 device, u64 inode, char* out, Kind kind = kCommit) {
  char key[64];
  snprintf(key, sizeof key, "orvanta-%s %llx %llx", kind == kCommit ? "journal" : "hold", (unsigned long long)device,
           (unsigned long long)inode);
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)key; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h,
           HRA6_TEMP_TAGS - (kind == kCommit ? 1 : 3));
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
// folder (device and inode) and the name, so that every open of the name
// finds it whatever file the name holds then (the old one, where a commit
// ended before its rename; the new one after it) and through any path to
// the folder. Nothing at a link's name is taken for a link without it:
// the link must be the user's own plain file with the recorded inode.
struct KeptRecord {
  char Magic[8];
  u64 FolderDevice, FolderInode;
  u64 Device, Inode;  // the file the link keeps
  char Link[HRA6_TEMP_ROOM];
  char Name[HRA6_NAME_MAX + 1];
  u32 Spare;
  u32 Crc;  // of the bytes before it
};
static_assert(sizeof(KeptRecord) == 344);
static_assert(offsetof(KeptRecord, Link) == 40 && offsetof(KeptRecord, Name) == 80 && offsetof(KeptRecord, Crc) == 340);

constexpr char kKeptMagic[8] = {'O', 'R', 'V', 'K', 'E', 'P', 'T', '1'};

// The user's state folder, for a file whose own folder takes no journal:
// -1 with errno.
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

// The journal open at fd (for writing) locked for this open file alone,
// never waited for: 1; 0 where another holds it (its commit runs now); -1
// with errno.
int Claim(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 1;
  return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

// Whether another holds the lock of the journal open at fd (any mode): 1, 0
// not, -1 with errno.
int Claimed(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return -1;
  return lock.l_type != F_UNLCK ? 1 : 0;
}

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

// Whether the journal (st its status) is one a commit of file may have
// made: this process's user's, root's, the file's owner's, or a user's who
// may write the file (its group's where the group may, anyone's where all
// may): its bytes are none that user could not write into the file anyway.
bool Trusted(const struct stat& st, const struct stat& file) {
  return st.st_uid == 0 || st.st_uid == geteuid() || st.st_uid == file.st_uid || (file.st_mode & S_IWOTH) ||
         ((file.st_mode & S_IWGRP) && st.st_gid == file.st_gid);
}

// What a look for a journal at its name found (Take).
enum Met { kTaken, kNone, kLive, kForeign, kFailed };

// The journal name in folder opened for its play-back and locked (kTaken:
// the descriptor), its status into *st; else -1 and why: none there, another
// commit's (held, or made anew at the name meanwhile), another user's, or
// one there that cannot be played (kFailed with errno; it stays).
int Take(int folder, const char* name, const struct stat& file, struct stat* st, Met* found) {
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const int fd = openat(folder, name, O_RDWR | kOpen);
  int e = errno;
  if (fd < 0 && e == ENOENT) {
    *found = kNone;
  } else if (fd < 0) {
    // One this process may not write is another's live commit where its
    // lock is held; else its play-back cannot be made here.
    const int look = openat(folder, name, O_RDONLY | kOpen);
    int held = -1;
    if (look >= 0) held = fstat(look, st) != 0 ? -1 : !Trusted(*st, file) ? 2 : Claimed(look);
    if (look >= 0 && held < 0) e = errno;
    *found = look < 0 && errno == ENOENT ? kNone : held == 2 ? kForeign : held == 1 ? kLive : kFailed;
    if (look >= 0) close(look);
  } else {
    int r = fstat(fd, st) != 0 ? -1 : !Trusted(*st, file) ? 2 : Claim(fd);
    // Taken once gone from its name (played by another meanwhile) it is no
    // longer the name's: the name is free again, or another commit's.
    if (r == 1) r = Still(folder, name, fd);
    e = errno;
    *found = r == 1 ? kTaken : r == 2 ? kForeign : r == 0 && e == ENOENT ? kNone : r == 0 ? kLive : kFailed;
    if (r == 1) return fd;
    close(fd);
  }
  errno = e;
  return -1;
}

// The head of the journal open at fd when it is whole (its head and its
// bytes pass their checks): 1; 0 when it is not; -1 with errno when it could
// not be read.
int HeadRead(int fd, Head* head) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return -1;
  if ((u64)st.st_size < sizeof *head) return 0;
  if (!ReadAll(fd, head, sizeof *head, 0)) return -1;
  if (memcmp(head->Magic, kMagic, sizeof kMagic) != 0 || Crc(0, (const u8*)head, offsetof(Head, HeadCrc)) != head->HeadCrc ||
      (u64)st.st_size != sizeof *head + head->Length)
    return 0;
  u8* piece = PieceGet();
  if (!piece) return -1;
  u32 crc = 0;
  bool read = true;
  for (u64 done = 0; read && done < head->Length;) {
    const size_t want = head->Length - done < kPiece ? (size_t)(head->Length - done) : kPiece;
    read = ReadAll(fd, piece, want, sizeof *head + done);
    if (read) crc = Crc(crc, piece, want);
    done += want;
  }
  const int e = errno;
  free(piece);
  errno = e;
  if (!read) return -1;
  return crc == head->BytesCrc ? 1 : 0;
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

// The journal for file (st its status) in folder put back over it (through
// *writer, a descriptor for writing had at the first journal found; -2 until
// then) and removed, or only removed when the commit it was kept for was
// whole: 0 when there was none (or only another user's), 1 when it went, 2
// when it is another commit's, live (left as it is), -1 with errno.
int RecoverIn(int folder, int file, const struct stat& st, int* writer, bool committed, Kind kind,
              const Matcher* match) {
  char name[HRA6_TEMP_ROOM];
  JournalName((u64)st.st_dev, (u64)st.st_ino, name, kind);
  struct stat own {};
  Met found;
  const int fd = Take(folder, name, st, &own, &found);
  if (fd < 0) return found == kLive ? 2 : found == kFailed ? -1 : 0;
  Head head{};
  int whole = HeadRead(fd, &head);
  // A journal at the name of another file (a leftover of an inode since
  // reused) puts nothing back there.
  u64 born = 0;
  if (whole == 1 && !BornOf(file, &born)) whole = -1;
  if (whole == 1 && !ForFile(head, st, born)) whole = 0;
  if (whole == 1 && !committed && kind == kHold && match) {
    const int m = match->Fn(match->Data, fd, sizeof head);
    if (m <= 0) {
      const int e = errno;
      close(fd);
      errno = e;
      return m < 0 ? -1 : 0;  // kept as it is, unplayed
    }
  }
  bool done = whole >= 0;
  if (whole == 1 && !committed) {
    if (*writer == -2) *writer = Reopen(file, O_WRONLY);
    done = *writer >= 0 && Play(fd, head, *writer);
  }
  // Removed while it is held: no other player takes it meanwhile.
  if (done) done = Remove(folder, name);
  const int e = errno;
  close(fd);
  errno = e;
  return done ? 1 : -1;
}

// The journal of j's file (its status file) opened in where and locked:
// made anew (*fresh), or the one left there whole for this file by a commit
// that ended before it; -1 with errno: EBUSY where another commit of the
// file runs (its journal is live), EPERM where another user's journal takes
// the name. One that is not whole was never begun and goes.
int JournalOpen(int where, Hra6_Ku__Journal* j, const struct stat& file, bool* fresh) {
  constexpr int kMake = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  *fresh = true;
  // A player may take a journal between its making and its lock, and remove
  // it as never whole: it is made again, a few times.
  for (int round = 0; round < 4; ++round) {
    const int fd = Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : openat(where, j->Name, kMake, 0600);
    if (fd >= 0) {
      int r = Claim(fd);
      if (r == 1) r = Still(where, j->Name, fd);
      if (r == 1) return fd;
      // One made and not held (its lock or look failed) goes while it is
      // this one; one a player holds, the player removes.
      const int e = errno;
      if (r < 0 && Still(where, j->Name, fd) == 1) unlinkat(where, j->Name, 0);
      close(fd);
      errno = e;
      if (r < 0) return -1;
      continue;
    }
    if (errno != EEXIST) return -1;
    struct stat st {};
    Met found;
    const int left = Take(where, j->Name, file, &st, &found);
    if (found == kLive) errno = EBUSY;
    if (found == kForeign) errno = EPERM;
    if (found == kLive || found == kForeign || found == kFailed) return -1;
    if (found == kNone) continue;
    Head head{};
    const int whole = HeadRead(left, &head);
    if (whole == 1 && head.Device == j->Device && head.Inode == j->Inode &&
        (!head.Born || !j->Born || head.Born == j->Born)) {
      *fresh = false;
      j->Length = head.Length;
      return left;
    }
    // Removed while it is held, then made anew.
    const bool gone = whole >= 0 && unlinkat(where, j->Name, 0) == 0;
    const int e = errno;
    close(left);
    errno = e;
    if (!gone) return -1;
  }
  errno = EBUSY;
  return -1;
}

}  // namespace

bool Hra6_Ku__JournalWrite(int folder, int file, u64 length, Hra6_Ku__Journal* j) {
  *j = Hra6_Ku__Journal{};
  j->Folder = j->Fd = -1;
  struct stat st {};
  if (fstat(file, &st) != 0) return false;
  if (!BornOf(file, &j->Born)) return false;
  j->Device = (u64)st.st_dev;
  j->Inode = (u64)st.st_ino;
  j->Length = length;
  JournalName(j->Device, j->Inode, j->Name);
  // Beside the file where its folder takes it, else in the state folder.
  bool fresh = true;
  int where = folder >= 0 ? fcntl(folder, F_DUPFD_CLOEXEC, 0) : -1;
  int fd = where >= 0 ? JournalOpen(where, j, st, &fresh) : -1;
  if (fd < 0 && (where < 0 || errno == EACCES || errno == EPERM || errno == EROFS)) {
    if (where >= 0) close(where);
    where = StateFolder();
    fd = where >= 0 ? JournalOpen(where, j, st, &fresh) : -1;
  }
  const int reader = fd >= 0 && fresh ? Reopen(file, O_RDONLY) : -1;
  bool written = fd >= 0 && (!fresh || reader >= 0);
  if (written && fresh) {
    // The old bytes, then the head that checks them; both synced, and the
    // folder, before the caller writes over the file.
    u8* piece = PieceGet();
    u32 crc = 0;
    written = piece && Copy(reader, 0, fd, sizeof(Head), length, piece, &crc);
    const int e = errno;
    free(piece);
    errno = e;
    Head head{};
    memcpy(head.Magic, kMagic, sizeof kMagic);
    head.Device = j->Device;
    head.Born = j->Born;
    head.Inode = j->Inode;
    head.Length = length;
    head.BytesCrc = crc;
    head.HeadCrc = Crc(0, (const u8*)&head, offsetof(Head, HeadCrc));
    written = written && WriteAll(fd, &head, sizeof head, 0) && Hra6_Ku__ReplaceSys.Sync(fd) == 0 &&
              Hra6_Ku__ReplaceSys.Sync(where) == 0;
  }
  // One made and never whole: gone, or taken for what it is by the next
  // open.
  if (!written && fd >= 0 && fresh) {
    const int e2 = errno;
    unlinkat(where, j->Name, 0);
    errno = e2;
  }
  const int e = errno;
  if (reader >= 0) close(reader);
  if (!written) {
    if (fd >= 0) close(fd);
    if (where >= 0) close(where);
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
  j->Fd = j->Folder = -1;
}

int Hra6_Ku__JournalReader(const Hra6_Ku__Journal* j) { return j->Fd >= 0 ? Reopen(j->Fd, O_RDONLY) : -1; }

void Hra6_Ku__JournalKeep(Hra6_Ku__Journal* j, int reader, Hra6_Ku__OldBytes* old) {
  *old = {reader, (u32)sizeof(Head), j->Length};
  Hra6_Ku__JournalClose(j);
}

int Hra6_Ku__JournalRecover(int folder, int file) {
  bool replaced = false;
  return Hra6_Ku__JournalRecoverAt(folder, nullptr, file, 0, &replaced);
}

namespace {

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
  key->FolderDevice = (u64)st.st_dev;
  key->FolderInode = (u64)st.st_ino;
  memcpy(key->Name, name, strlen(name));
  return true;
}

// The record's name in the state folder (n 0), or the one it is written
// under before its rename (n 1).
void KeptRecordName(const KeptRecord& key, u32 n, char* out) {
  char head[64];
  snprintf(head, sizeof head, "orvanta-kept %llx %llx ", (unsigned long long)key.FolderDevice,
           (unsigned long long)key.FolderInode);
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)head; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)key.Name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h, HRA6_TEMP_TAGS - 2 - 2 * n);
}

bool SameKey(const KeptRecord& a, const KeptRecord& b) {
  return a.FolderDevice == b.FolderDevice && a.FolderInode == b.FolderInode && strcmp(a.Name, b.Name) == 0;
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
  const auto ours = [&](const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == owner) && (u64)st.st_dev == r.Device &&
           (u64)st.st_ino == r.Inode;
  };
  struct stat at {};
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
struct Pending {
  KeptRecord Where;
  u64 Device, Inode;
};
std::mutex gPendingLock;
std::vector<Pending>& gPending = *new std::vector<Pending>;

// key's name noted as pending with r kept while the name holds the file at
// device, inode; or (r null) no longer.
void PendingNote(const KeptRecord& key, const KeptRecord* r, u64 device, u64 inode) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (size_t i = 0; i < gPending.size();)
    if (SameKey(gPending[i].Where, key)) {
      gPending[i] = gPending.back();
      gPending.pop_back();
    } else {
      ++i;
    }
  if (r) gPending.push_back({*r, device, inode});
}

// Whether r is the pending link of its name while the name holds st.
bool PendingIs(const KeptRecord& r, const struct stat& st) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (const Pending& p : gPending)
    if (SameKey(p.Where, r) && strcmp(p.Where.Link, r.Link) == 0 && p.Where.Device == r.Device &&
        p.Where.Inode == r.Inode && p.Device == (u64)st.st_dev && p.Inode == (u64)st.st_ino)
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
    const bool stays = committed || (was.Device == (u64)st.st_dev && was.Inode == (u64)st.st_ino);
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

// 1 when one of names (a journal's and a hold's; the record of a kept link
// of name, in the state folder only) lies in folder or the state folder; 0
// when none does, -1 with errno.
int Found(int folder, const char* name, int file, bool holds) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  char journal[HRA6_TEMP_ROOM], hold[HRA6_TEMP_ROOM], link[HRA6_TEMP_ROOM];
  JournalName((u64)st.st_dev, (u64)st.st_ino, journal);
  JournalName((u64)st.st_dev, (u64)st.st_ino, hold, kHold);
  KeptRecord key;
  if (name && !KeptKey(folder, name, &key)) return -1;
  if (name) KeptRecordName(key, 0, link);
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int found = 0;
  struct stat there {};
  for (const int where : {folder, state})
    for (const char* n : {journal, hold, link}) {
      if (where < 0 || found || (n == journal && holds) || (n == link && (where != state || !name))) continue;
      if (fstatat(where, n, &there, AT_SYMLINK_NOFOLLOW) == 0) found = 1;
      else if (errno != ENOENT) found = -1;
    }
  const int e = errno;
  if (state >= 0) close(state);
  errno = e;
  return found;
}

// Each journal of kind for file, in folder and the state folder, played
// back (unless committed) and removed: 0, 2 where one is another commit's
// (live, left as it is), or -1 with errno.
int RecoverAll(int folder, int file, const struct stat& st, int* writer, bool committed, Kind kind, int state,
               const Matcher* match = nullptr) {
  int r = 0;
  for (int where : {folder, state}) {
    const int one = where >= 0 && r >= 0 ? RecoverIn(where, file, st, writer, committed, kind, match) : 0;
    if (one < 0) r = -1;
    else if (one == 2) r = 2;
  }
  return r;
}

int RecoverAt(int folder, const char* name, int file, int committed, bool* replaced, const Matcher* match) {
  *replaced = false;
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 0;
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int writer = -2;
  // A commit's own journal is always played back: the file holds what its
  // last whole commit wrote (a commit cut short, or an undo that failed).
  // The pair's hold then goes where the pair is whole, else is played too.
  // A live journal is a commit of the file running now: the file is read
  // as that commit leaves it, nothing of it put back.
  int r = RecoverAll(folder, file, st, &writer, false, kCommit, state);
  if (r == 0) r = RecoverAll(folder, file, st, &writer, committed != 0, kHold, state, match);
  const bool live = r == 2;
  if (live) r = 0;
  // The file the name held before a commit by rename, kept by a link: back
  // in its place, unless the pair's commit was whole or never came (the
  // name holds it still).
  if (!live && r == 0 && folder >= 0 && name) r = KeptRecover(folder, name, st, state, committed, match, replaced);
  const int e = errno;
  if (writer >= 0) close(writer);
  if (state >= 0) close(state);
  errno = e;
  return r;
}

}  // namespace

bool Hra6_Ku__JournalRead(int fd, void* out, size_t n, u64 at) { return ReadAll(fd, out, n, at); }

int Hra6_Ku__JournalFound(int folder, const char* name, int file) { return Found(folder, name, file, false); }

int Hra6_Ku__JournalPlayPending(int folder, int file) {
  struct stat st {};
  if (fstat(file, &st) != 0) return -1;
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int writer = -2;
  int r = RecoverAll(folder, file, st, &writer, false, kCommit, state);
  // Another commit of the file runs: this one fails at once, never waits.
  if (r == 2) r = -1, errno = EBUSY;
  const int e = errno;
  if (writer >= 0) close(writer);
  if (state >= 0) close(state);
  errno = e;
  return r;
}

namespace {

// The journal at path (relative to folder; its folder the first dir bytes)
// played back over file and removed, when there is one and it is no other
// commit's: 0, or -1 with errno.
int PlayAt(int folder, char* path, size_t dir, int file, const struct stat& st) {
  struct stat there {};
  if (fstatat(folder, path, &there, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -1;
  // Its folder reached as the file's open reached it; gone meanwhile (with
  // the journal in it), nothing of it is left here to play.
  const char kept = path[dir];
  path[dir] = 0;
  const int where = openat(folder, dir ? path : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  path[dir] = kept;
  if (where < 0) return errno == ENOENT ? 0 : -1;
  int writer = -2;
  const int r = RecoverIn(where, file, st, &writer, false, kCommit, nullptr);
  const int e = errno;
  if (writer >= 0) close(writer);
  close(where);
  errno = e;
  return r < 0 ? -1 : 0;
}

}  // namespace

int Hra6_Ku__JournalPlayAtRead(int folder, const char* name, int file, const struct stat* st) {
  // Its names are fixed by the file's device and inode: a look at each of
  // the two places is all a file with none costs.
  char journal[HRA6_TEMP_ROOM];
  JournalName((u64)st->st_dev, (u64)st->st_ino, journal);
  char path[HRA6_PATH_ROOM + HRA6_TEMP_ROOM + 1];
  const char* slash = strrchr(name, '/');
  const size_t dir = slash ? (size_t)(slash - name) + 1 : 0;
  if (dir + strlen(journal) >= sizeof path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  memcpy(path, name, dir);
  memcpy(path + dir, journal, strlen(journal) + 1);
  if (PlayAt(folder, path, dir, file, *st) != 0) return -1;
  const char* state = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  if (!state || !state[0]) return 0;
  const int n = snprintf(path, sizeof path, "%s/%s", state, journal);
  if (n < 0 || (size_t)n >= sizeof path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return PlayAt(AT_FDCWD, path, strlen(state) + 1, file, *st);
}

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
  int r = Found(dir, name, file, false);
  // The commit's own journal first: whether the pair is whole is asked of
  // the file as its last whole commit left it, only with a hold there, and
  // apart from this request's record.
  if (r == 1) {
    struct stat st {};
    int writer = -2;
    const int state = fstat(file, &st) == 0 ? StateFolder() : -1;
    r = state < 0 && errno != ENOENT ? -1 : RecoverAll(dir, file, st, &writer, false, kCommit, state);
    const int e = errno;
    if (writer >= 0) close(writer);
    if (state >= 0) close(state);
    errno = e;
  }
  // A commit of the file running now (its journal live): read as it is.
  const bool live = r == 2;
  if (r == 0) r = Found(dir, name, file, true);
  if (live) r = 0;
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
  if (done && ours == 1 && named && PendingIs(was, now)) {
    h->Pending = true;
    h->Kept = was;
    h->Old = fd;
    close(state);
    return true;
  }
  PendingNote(key, nullptr, 0, 0);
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
    h->Kept.Device = (u64)now.st_dev;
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

}  // namespace

bool Hra6_Ku__JournalHandOver(Hra6_Ku__Journal* j) {
  std::lock_guard<std::mutex> hold(gHeldLock);
  for (Held& h : gHeld) {
    if (!h.InPlace || h.Journal.Folder >= 0 || h.Device != j->Device || h.Inode != j->Inode) continue;
    // The hold of the last whole pair, when one is there still (a companion
    // of an earlier save failed), stays the hold: this commit's journal goes.
    // Else the journal becomes the hold, by a rename synced in its folder.
    char name[HRA6_TEMP_ROOM];
    JournalName(j->Device, j->Inode, name, kHold);
    struct stat there {};
    const bool pending = fstatat(j->Folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (!pending && errno != ENOENT) return false;
    if (pending ? unlinkat(j->Folder, j->Name, 0) != 0
                : Hra6_Ku__ReplaceSys.Rename(j->Folder, j->Name, j->Folder, name, 0) != 0)
      return false;
    Hra6_Ku__ReplaceSys.Sync(j->Folder);
    h.Journal = *j;
    memcpy(h.Journal.Name, name, sizeof name);
    j->Fd = j->Folder = -1;
    return true;
  }
  return false;
}

u32 Hra6_Ku__SuKro__JournalHold(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  Held h{};
  h.Record = Hra6_Ku__RecordKey(record);
  h.Folder = h.Old = -1;
  h.Journal.Fd = h.Journal.Folder = -1;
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
    if (whole && h.Journal.Folder >= 0 && unlinkat(h.Journal.Folder, h.Journal.Name, 0) == 0)
      Hra6_Ku__ReplaceSys.Sync(h.Journal.Folder);
  } else if (whole) {
    // The pair whole, its link goes, then the link's record. One that will
    // not go is a failure told; it is stale, and the next save removes it
    // before it takes a link of its own (the next open, which finds the
    // companion of the same save, drops it too).
    PendingNote(h.Kept, nullptr, 0, 0);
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
    PendingNote(h.Kept, &h.Kept, h.Device, h.Inode);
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
      PendingNote(h.Kept, &h.Kept, h.Device, h.Inode);
    }
  }
  const int e = errno;
  HeldClose(&h);
  if (call) *call = done ? "" : failed;
  const u32 r = Hra6_Ku__FileOpEnd(&op, done ? HRA6_FILE_OK : HRA6_FILE_FAILED);
  errno = e;
  return r;
}
