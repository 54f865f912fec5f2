// The rollback journal of a file written in place (InPlaceBuffer.cpp): the
// old bytes the new ones go over, kept in a file of their own on the disk and
// synced (the journal and its folder) before the first new byte goes over
// them. A commit that fails puts them back from it in the run; a kill, a
// crash or a power cut anywhere in the commit or in that undo leaves it for
// whoever opens the file next to put back. The journal goes once the new
// bytes are synced, or once the old ones are back and synced: until then it
// is what the file holds for good.
//
// This file holds a commit's own journal, from its write (the earlier
// commit's journal settled first) to its end, its play-back by the undo, or
// its keep for the old bytes' reads (InPlaceBuffer.cpp calls each step).
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace hra6_journal;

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
    char path[kPlaceMost], link[32];
    snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t path_length = readlink(link, path, kPathMost);
    u32 path_n = path_length > 0 && path_length < (ssize_t)kPathMost ? (u32)path_length : 0;
    // Its place: the path, then the device it lies on now.
    path[path_n] = 0;
    memcpy(path + path_n + 1, &key.Device, 8);
    path_n += 9;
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
