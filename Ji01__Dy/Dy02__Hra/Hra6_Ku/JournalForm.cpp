// The journal's form: its bytes on the disk (a head that checks what
// follows it, the old bytes, a check of each sector of the new bytes, the
// path of the name the commit wrote through), the names a journal, a hold
// and a kept link take in the user's state folder, and the reads and writes
// of those bytes. The records are declared once, in JournalParts.h. A
// journal is read only through what passes its checks here: a length its
// head carries is held to the journal's own size first, and a node in the
// state folder that is not the user's own plain file (or the file's owner's)
// is none.
#include "JournalParts.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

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

// Whether head (as read) is a journal's whose check passes: of a file system
// with an id, or (the form the earlier build wrote for every file) of one
// named by its device number.
bool HeadKnown(const Head* head) {
  if (Crc(0, (const u8*)head, offsetof(Head, HeadCrc)) != head->HeadCrc) return false;
  return memcmp(head->Magic, kMagic, sizeof kMagic) == 0 || memcmp(head->Magic, kMagicByDevice, sizeof kMagic) == 0;
}

}  // namespace

namespace hra6_journal {

u32 Crc(u32 crc, const u8* p, size_t n) {
  crc = ~crc;
  while (n--) crc = kCrc.At[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void JournalName(const Key& key, char* out, Kind kind) {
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

void LinkName(const char* name, u32 n, char* out) {
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)"orvanta-link "; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h,
           (HRA6_TEMP_TAGS - 2 + n) % HRA6_TEMP_TAGS);
}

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

int Reopen(int fd, int mode) {
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  return Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : open(link, mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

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

int Look(int state, const Key& key, Kind kind) {
  const int fd = OpenOwn(state, key, kind);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  Head head{};
  Place place;
  const int peek = HeadPeek(fd, &head, &place);
  int r = peek < 0 ? -1 : 1;
  if (peek == 1) r = OwnFile(head, place, key);
  else if (peek == 0 && HeadKnown(&head) && !ForKey(head, key)) r = 0;
  const int e = errno;
  close(fd);
  errno = e;
  return r;
}

int HeadPeek(int fd, Head* head, Place* place) {
  *place = Place{};
  struct stat st {};
  if (fstat(fd, &st) != 0) return -1;
  if ((u64)st.st_size < sizeof *head) return 0;
  if (!ReadAll(fd, head, sizeof *head, 0)) return -1;
  if (!HeadKnown(head) || head->PathLength > kPlaceMost || (u64)st.st_size - sizeof *head < head->PathLength) return 0;
  char bytes[kPlaceMost];
  if (!ReadAll(fd, bytes, head->PathLength, (u64)st.st_size - head->PathLength)) return -1;
  if (Crc(0, (const u8*)bytes, head->PathLength) != head->PathCrc) return 0;
  PlaceFrom(bytes, head->PathLength, place);
  return 1;
}

void PlaceFrom(const char* bytes, u32 n, Place* place) {
  place->Device = 0;
  if (n >= 9 && bytes[n - 9] == 0) {
    memcpy(&place->Device, bytes + n - 8, 8);
    n -= 9;
  }
  if (n > kPathMost) n = 0;
  memcpy(place->Path, bytes, n);
  place->Path[n] = 0;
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
  if (head->PathLength > kPlaceMost || head->PathLength > left) return 0;
  left -= head->PathLength;
  const u64 checks = ChecksSize(head->NewLength);
  if (checks != left) return 0;
  char path[kPlaceMost];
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

bool Remove(int folder, const char* name) {
  if (unlinkat(folder, name, 0) != 0 && errno != ENOENT) return false;
  return Hra6_Ku__ReplaceSys.Sync(folder) == 0;
}

}  // namespace hra6_journal

int Hra6_Ku__StateFolderOpen(void) {
  const char* path = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  if (!path || !path[0]) {
    errno = ENOENT;
    return -1;
  }
  return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool Hra6_Ku__JournalRead(int fd, void* out, size_t n, u64 at) { return ReadAll(fd, out, n, at); }
