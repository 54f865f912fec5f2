// A file written in place while its request still reads it (CreateTarget.cpp):
// a store file with a second hard link, or in a folder the user may not
// create files in, saved while other brains load its blocks from it. Written
// there from the start, the save would destroy the bytes those loads (and its
// own) read until its end, and a save that failed would leave a cut file. So
// the new bytes go to a spool, an unnamed file on the disk, and over the old
// file only at the commit: written from its start, cut to the new length,
// synced, closed. Until then the old file is as it was; a create that ends
// otherwise lets it go unwritten. The commit is as whole as a rename: the
// room the new bytes need past the old file's end is taken and the old bytes
// they go over are journalled on the disk (JournalCommit.cpp) and synced,
// all before the first new byte goes over them. A step that fails after it
// (a write part-way, the cut, the sync, the close) has the journal played
// back: the old bytes written back, the file cut to its old length and
// synced, and the caller's memory of what the file holds (a store's places
// of its blocks) is then true of it. A kill or a power cut anywhere in the
// commit or in that undo, or an undo the disk refuses, leaves the journal
// for the file's next open to play back; an undo refused hands the caller
// the journal too, whose old bytes its reads take until then. The commit
// answers success only once the new bytes are synced and the journal's
// removal is on the disk (its folder synced): a removal a power cut could
// undo is the commit's failure, played back like any other.
//
// The spool lies on the disk, never in memory: a file of hundreds of MiB
// held in shared memory until its commit would be the process's end under a
// memory limit (the system's killer, nothing told) where a full disk is a
// failure told, the file as it was. It lies in the user's state folder,
// beside the journals: no other user may make, open or swap anything there,
// and what the user's writes there need is what the journal of the same
// commit needs anyway. It is unnamed (O_TMPFILE), so that nothing of it
// stays after its close, a kill included; where the state folder's file
// system makes no unnamed file, it is a temporary of the file layer's form
// removed the moment it is made (one a kill left between the two goes at the
// next spool's make, as every leftover of the layer's).
//
// A state folder whose file system keeps its files in memory (a tmpfs home)
// is no disk: the spool then lies beside the file, on the file's own file
// system, in the same two forms (nobody can open an unnamed file, and a named
// one is the user's alone, 0600, for the moment it has a name). Where that
// is memory too, or a folder the user may make no file in, memory is all
// there is: the spool is taken there only where its file system fills (a
// failure told) before the process's memory does; else the write fails
// (ENOMEM), the file as it was. The commit asks the same of what it adds to
// memory, known by then: the journal's old bytes where the state folder is
// in memory, the file's growth where the file itself is.
//
// The spool is the request's stream; the file it goes over is kept here by
// the spool's descriptor, which stays unique while it is open. The journal
// lies in the user's state folder too, whatever name the create reached the
// file by (JournalKey.cpp).
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

struct Kept {
  int Spool, File;
  bool StateInMemory;  // the journal lies in memory
  bool FileInMemory;   // the file's growth takes memory
};
std::mutex gKeptLock;
// Plain storage that is never freed: a save may be under way on a worker
// while the process ends, after its exit handlers have run; and a list short
// of memory refuses the save instead of throwing out of its writer.
Kept* gKept = nullptr;
size_t gKeptCount = 0, gKeptRoom = 0;

// The file kept for spool, taken out of the list; -1 when none.
Kept TakeFile(int spool) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKeptCount; ++i)
    if (gKept[i].Spool == spool) {
      const Kept kept = gKept[i];
      gKept[i] = gKept[--gKeptCount];
      return kept;
    }
  return {-1, -1, false, false};
}

// A spool and its file noted together; false (ENOMEM) when the list cannot
// grow.
bool Note(const Kept& kept) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  if (gKeptCount == gKeptRoom) {
    const size_t room = gKeptRoom ? 2 * gKeptRoom : 8;
    Kept* grown = (Kept*)realloc(gKept, room * sizeof(Kept));
    if (!grown) {
      errno = ENOMEM;
      return false;
    }
    gKept = grown;
    gKeptRoom = room;
  }
  gKept[gKeptCount++] = kept;
  return true;
}

constexpr size_t kPiece = 1u << 20;

// The name the spools' temporaries are made from, where the state folder's
// file system makes no unnamed file: one of the file layer's form, which no
// request can name and whose leftovers the next spool removes.
constexpr char kSpoolName[] = "in-place spool";

// What the process keeps of its memory for all else whenever a file in
// memory grows: the commit's own pieces, the request's streams, the other
// brains.
constexpr u64 kMemoryKept = 32u << 20;

// Whether bytes more in memory leave the process kMemoryKept: false with
// errno (ENOMEM where they would not).
bool MemoryFits(u64 bytes) {
  u64 room = 0;
  if (Hra6_Ku__MemoryRoom(&room) != 0) return false;
  if (bytes <= room && room - bytes >= kMemoryKept) return true;
  errno = ENOMEM;
  return false;
}

// A spool in folder: its descriptor, or -1 with errno.
int SpoolIn(int folder) {
  u32 tag = 0;
  const int spool = Hra6_Ku__TempCreate(folder, kSpoolName, 0600, &tag);
  // Named, it goes at once: its descriptor is all the commit needs.
  if (spool >= 0 && tag) Hra6_Ku__TempDrop(folder, kSpoolName, tag, spool);
  return spool;
}

// A new spool, read and written by the commit and the request, on a disk:
// in the user's state folder, or, where that lies in memory, in folder (the
// file's, -1 where not known) on the file's own file system; in memory only
// as the top of the file says. Its descriptor, where the journal and the
// file lie in k; or -1 with errno (ENOENT where no state folder is set: no
// journal could be made either).
int SpoolOpen(int folder, Kept* k) {
  const int state = Hra6_Ku__StateFolderOpen();
  if (state < 0) return -1;
  u64 free_bytes = 0;
  const int state_memory = Hra6_Ku__InMemory(state, &free_bytes);
  const int file_memory = state_memory < 0 ? -1 : Hra6_Ku__InMemory(k->File, nullptr);
  int spool = -1;
  if (state_memory == 0 && file_memory >= 0) {
    spool = SpoolIn(state);
  } else if (state_memory == 1 && file_memory >= 0) {
    const int beside = folder < 0 ? 1 : Hra6_Ku__InMemory(folder, nullptr);
    if (beside == 0) spool = SpoolIn(folder);
    // No disk the spool may lie on: memory, where the file system fills
    // first. A failure beside the file other than "no file may be made
    // there" is the write's.
    if (beside == 1 || (beside == 0 && spool < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)))
      spool = free_bytes != ~0ull && MemoryFits(free_bytes) ? SpoolIn(state) : -1;
  }
  k->StateInMemory = state_memory == 1;
  k->FileInMemory = file_memory == 1;
  const int e = errno;
  close(state);
  errno = e;
  return spool;
}

// Whether what the commit of length new bytes adds to memory fits it (as
// MemoryFits): the journal (the old bytes and a check of each 512-byte
// sector of the new ones) where the state folder lies in memory, and the
// file's growth where the file does. False with errno.
bool CommitFits(const Kept& k, u64 length) {
  if (!k.StateInMemory && !k.FileInMemory) return true;
  struct stat st {};
  if (fstat(k.File, &st) != 0) return false;
  const u64 was = (u64)st.st_size;
  u64 adds = 0;
  if (k.StateInMemory) adds += was + length / 128 + 4096;
  if (k.FileInMemory && length > was) adds += length - was;
  return MemoryFits(adds);
}

// Room for n bytes in file, taken ahead past its end with its length kept
// (what a failure leaves is the old file, not one grown by zeros); a file
// system that takes no room ahead writes as it goes. False with errno.
bool Room(int file, u64 n) {
  struct stat st {};
  if (fstat(file, &st) != 0) return false;
  if (n <= (u64)st.st_size) return true;
  if (Hra6_Ku__Faulted(HRA6_CALL_ROOM)) return false;
  if (fallocate(file, FALLOC_FL_KEEP_SIZE, st.st_size, (off_t)(n - (u64)st.st_size)) == 0) return true;
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

// The copy below in pieces of size bytes through piece.
bool CopyPieces(int from, int to, u64 n, u8* piece, size_t size) {
  for (u64 done = 0; done < n;) {
    const size_t want = n - done < size ? (size_t)(n - done) : size;
    const ssize_t got = pread(from, piece, want, (off_t)done);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) errno = EIO;
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t w = Hra6_Ku__Faulted(HRA6_CALL_WRITE)
                            ? -1
                            : pwrite(to, piece + put, (size_t)(got - put), (off_t)(done + (u64)put));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = EIO;
        return false;
      }
      put += w;
    }
    done += (u64)got;
  }
  return true;
}

// The first n bytes of from over to's from its start: false with errno.
bool CopyOver(int from, int to, u64 n) {
  const size_t size = n < kPiece ? (size_t)n : kPiece;
  u8* piece = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (u8*)malloc(size ? size : 1);
  if (!piece) {
    errno = ENOMEM;
    return false;
  }
  const bool copied = CopyPieces(from, to, n, piece, size);
  const int e = errno;
  free(piece);
  errno = e;
  return copied;
}

}  // namespace

int Hra6_Ku__InPlaceBuffer(int folder, int file, int held) {
  // The journal of an earlier commit whose undo failed goes back first: a
  // later commit never journals torn bytes, nor leaves the next open an
  // older save to play over its own.
  Kept kept{-1, file, false, false};
  const int spool = Hra6_Ku__JournalPlayPending(file, held) != 0 ? -1
                    : Hra6_Ku__Faulted(HRA6_CALL_MEMORY)   ? -1
                                                           : SpoolOpen(folder, &kept);
  kept.Spool = spool;
  if (spool < 0 || !Note(kept)) {
    const int e = spool < 0 ? errno : ENOMEM;
    if (spool >= 0) close(spool);
    close(file);
    errno = e;
    return -1;
  }
  return spool;
}

int Hra6_Ku__InPlaceFile(int spool) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKeptCount; ++i)
    if (gKept[i].Spool == spool) return gKept[i].File;
  return -1;
}

bool Hra6_Ku__InPlaceBuffered(int spool) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKeptCount; ++i)
    if (gKept[i].Spool == spool) return true;
  return false;
}

void Hra6_Ku__InPlaceForget(int spool) {
  const Kept k = TakeFile(spool);
  if (k.File >= 0) close(k.File);
}

u32 Hra6_Ku__InPlaceBufferCommit(FILE* stream, int* error, Hra6_Ku__OldBytes* old, int held) {
  if (old) old->Fd = -1;
  const int spool = fileno(stream);
  const Kept k = TakeFile(spool);
  const int file = k.File;
  u32 step = HRA6_STEP_NONE;
  int e = 0;
  struct stat st {};
  Hra6_Ku__Journal journal{};
  journal.Fd = journal.Folder = journal.Lock = -1;
  journal.LockHeld = 0;
  int spare = -1, reader = -1;
  if (file < 0) step = HRA6_STEP_WRITE, e = EBADF;
  else if (Hra6_Ku__Faulted(HRA6_CALL_WRITE) || fflush(stream) != 0) step = HRA6_STEP_FLUSH, e = errno;
  else if (ferror(stream)) step = HRA6_STEP_WRITE, e = EIO;
  else if (fstat(spool, &st) != 0) step = HRA6_STEP_WRITE, e = errno;
  else if (!CommitFits(k, (u64)st.st_size)) step = HRA6_STEP_WRITE, e = errno;
  else if (!Room(file, (u64)st.st_size)) step = HRA6_STEP_WRITE, e = errno;
  else if ((spare = Hra6_Ku__Faulted(HRA6_CALL_COPY) ? -1 : fcntl(file, F_DUPFD_CLOEXEC, 0)) < 0 ||
           !Hra6_Ku__JournalWrite(file, spool, &journal, held)) {
    step = HRA6_STEP_WRITE, e = errno;
  } else if (old) {
    // Had before the first byte goes over the old ones: a caller that reads
    // them on after an undo the disk refuses needs it then, when no call may
    // succeed any more. One that cannot be had leaves the caller reading the
    // file alone; the commit goes on.
    reader = Hra6_Ku__JournalReader(&journal);
  }
  // Past here the old bytes are the journal's: every failure plays it back.
  bool over = false;
  if (!step) {
    over = true;
    if (!CopyOver(spool, file, (u64)st.st_size) || Hra6_Ku__Faulted(HRA6_CALL_CUT) ||
        ftruncate(file, st.st_size) != 0)
      step = HRA6_STEP_WRITE, e = errno;
    else if (Hra6_Ku__ReplaceSys.Sync(file) != 0)
      step = HRA6_STEP_SYNC, e = errno;
  }
  // A close that fails leaves the spare descriptor to play the journal back
  // through.
  if (file >= 0 && (Hra6_Ku__Faulted(HRA6_CALL_CLOSE) ? (close(file), true) : close(file) != 0) && !step)
    step = HRA6_STEP_CLOSE, e = errno;
  // The new bytes synced, the journal goes; one that will not go, or whose
  // removal its folder's sync did not make last, would put the old bytes
  // back at the next open, so they go back now.
  // Held for a companion's commit (Hra6_Ku__SuKro__JournalHold), it is the
  // pair's to let go of; a hand-over that fails goes back the same way:
  // the pair is never left without what puts its last whole save back.
  if (over && !step) {
    const int held = Hra6_Ku__JournalHandOver(&journal);
    if (held < 0 || (held == 0 && !Hra6_Ku__JournalEnd(&journal)))
      step = held == 0 && !journal.Name[0] ? HRA6_STEP_FOLDER_SYNC : HRA6_STEP_CLOSE, e = errno;
  }
  if (over && step) {
    // Played back, the journal goes; else it stays for the next commit or
    // open of the file, and the caller reads the old bytes from it meanwhile.
    // One played back that will not go is left closed: the next settle
    // finds the file holding its old bytes, and it only goes.
    if (Hra6_Ku__JournalPlay(&journal, spare)) {
      if (!Hra6_Ku__JournalEnd(&journal)) Hra6_Ku__JournalClose(&journal);
    } else if (old) Hra6_Ku__JournalKeep(&journal, reader, old), reader = -1;
    else Hra6_Ku__JournalClose(&journal);
  }
  if (reader >= 0) close(reader);
  if (spare >= 0) close(spare);
  fclose(stream);
  *error = e;
  return step;
}
