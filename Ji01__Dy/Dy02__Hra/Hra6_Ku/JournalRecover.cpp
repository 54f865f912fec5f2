// An open's recovery of a file: its journal and hold settled
// (JournalSettle.cpp), then the link that keeps the file its name held before
// a commit by rename put back or let go (KeptLinks.cpp), as the pair's
// commit went (a store's open asks its own rule whether it was whole).
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

// 1 when one of the file's journal, hold and hold's next form lies in the
// state folder (not the journal with holds), or the record of a kept link
// of name in folder; 0 when none does, -1 with errno.
int Found(int folder, const char* name, int file, bool holds) {
  struct stat st {};
  Key key{};
  if (fstat(file, &st) != 0 || !KeyOf(file, st, &key)) return -1;
  const int state = StateFolder();
  if (state < 0 && errno != ENOENT) return -1;
  int found = 0;
  for (const Kind kind : {kCommit, kHold, kHoldNext})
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

using namespace hra6_journal;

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
  // so no other party's save lands between the request's reads, but where
  // it gives way to another writer (below).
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
  // A settle that gave way to another writer of the file let go of the
  // reads' lock (EDEADLK): they end, never read on unlocked.
  if (r < 0 && e == EDEADLK) Hra6_Ku__FileReadsEnd(ctx, request);
  errno = e;
  return r < 0 ? HRA6_FILE_FAILED : HRA6_FILE_OK;
}
