// The rule of what a commit and its undo may leave in the file, held
// against a journal (HoldsOf), and the play-back of its old bytes.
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
#include "JournalParts.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

}  // namespace

namespace hra6_journal {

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

bool OldEndCrcOf(int from, u64 old_end, u64 new_end, u32* crc) {
  *crc = 0;
  if (new_end <= old_end || old_end % kSector == 0) return true;
  u8 part[kSector];
  const u64 at = old_end / kSector * kSector;
  if (!ReadAll(from, part, (size_t)(old_end - at), at)) return false;
  *crc = Crc(0, part, (size_t)(old_end - at));
  return true;
}

}  // namespace hra6_journal
