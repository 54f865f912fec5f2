// Create, open, close, read and write of a request's file. No working
// directory is changed: brains run at once, so every file is opened relative
// to a descriptor of its checked folder. A created file is written as an
// unnamed temporary in its folder (FileReplace.cpp: where the file system has
// none, under a name of the file layer's own form that no request can name)
// and put in the name's place by the durable replace at a close whose flush
// and sync succeeded, the folder synced after: any failure until then drops
// the temporary and leaves the old file as it was. The few files a replace
// cannot keep as they are (CreateTarget.cpp) are written in place: their
// new bytes wait in memory and go over the file only at that commit,
// journalled, so that a drop, a failure or a kill leaves the file as it was.
// Each request writes a temporary of its own, so two requests creating one
// name never write into one file, and the last close wins; no name a user or
// a request gave is ever taken for one. The close that commits is the writer's
// own (the brain that created the file: create, write, close is the whole
// contract), or any close once the writer said the file is whole. Before
// that, another brain's close, an open or a create anew under the request, a
// delete of the file or a failed write drops the temporary instead: what was
// written so far is not the file (a delete of another name leaves it). A close that drops answers 26, and a writer whose file
// was dropped by another brain, by its own failed write or by a commit that
// failed in another's operation gets 26 at its next write, Whole and close,
// never a success for data that is gone: each writer is kept with the
// generation of the record it created under, and a create or the end of a
// file being created moves the record's generation on, so that no later drop
// or create of another brain makes a dropped writer forget it. Each operation
// holds the record's gate (FileRecords.cpp), so one stream is closed once and
// no read or write meets a stream being closed. The first step of a created
// file that fails is kept in its record with the system's errno: the caller
// that saves the user's data says which file failed, at which step and why.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr const char* kStepNames[HRA6_STEPS] = {"",      "open folder", "create", "write",      "flush",
                                                       "sync",  "close",       "rename", "sync folder"};

const char* Hra6_Ku__FileStepName(u32 step) { return step < HRA6_STEPS ? kStepNames[step] : ""; }

static u32 KindOf(const Hra6_Ku__FileRequest* request) { return request->Kind & 0x3FF; }

// Keeps the first failure since the create: a later step failing because of
// it would only hide the cause.
static void Failed(Hra6_Ku__TaKro_t* record, u32 step, int error) {
  if (record->FailStep != HRA6_STEP_NONE) return;
  record->FailStep = step;
  record->FailError = error;
}

// The name of the file being created: PartName, and past its bytes PartNameTail.
static_assert(sizeof Hra6_Ku__TaKro_t::PartName + sizeof Hra6_Ku__TaKro_t::PartNameTail == HRA6_NAME_MAX + 1);
typedef char PartNameText[HRA6_NAME_MAX + 1];

static void PartNameSet(Hra6_Ku__TaKro_t* record, const char* name) {
  const size_t n = strlen(name) + 1, head = n < sizeof record->PartName ? n : sizeof record->PartName;
  memcpy(record->PartName, name, head);
  memcpy(record->PartNameTail, name + head, n - head);
}

static const char* PartNameOf(const Hra6_Ku__TaKro_t* record, PartNameText& out) {
  memcpy(out, record->PartName, sizeof record->PartName);
  memcpy(out + sizeof record->PartName, record->PartNameTail, sizeof record->PartNameTail);
  out[HRA6_NAME_MAX] = 0;
  return out;
}

// The writers of the files created under a record, each with the record's
// generation it created under. Every create and every end of a file being
// created moves the generation on, so a writer is dropped exactly when the
// generation has moved on from its own: no call of another brain takes that
// from it. Only its own calls forget it (its create anew, its open, the call
// that tells it), and the end of its file that it need not hear of (landed,
// or ended by its own call).
struct Hra6_Ku__Writers {
  u32 Count, Most;
  struct {
    u32 Brain, Spare;
    u64 Generation;
  } At[];
};

static u64* WriterGeneration(const Hra6_Ku__TaKro_t* record, u32 brain) {
  Hra6_Ku__Writers* w = record->Writers;
  for (u32 i = 0; w && i < w->Count; ++i)
    if (w->At[i].Brain == brain) return &w->At[i].Generation;
  return nullptr;
}

// False when there was no memory for one more writer.
static bool WriterKeep(Hra6_Ku__TaKro_t* record, u32 brain, u64 generation) {
  if (u64* kept = WriterGeneration(record, brain)) {
    *kept = generation;
    return true;
  }
  Hra6_Ku__Writers* w = record->Writers;
  if (!w || w->Count == w->Most) {
    const u32 most = w ? 2 * w->Most : 4;
    auto* grown = Hra6_Ku__Faulted(HRA6_CALL_MEMORY)
                      ? nullptr
                      : (Hra6_Ku__Writers*)realloc(w, sizeof *w + most * sizeof w->At[0]);
    if (!grown) return false;
    if (!w) grown->Count = 0;
    grown->Most = most;
    record->Writers = w = grown;
  }
  w->At[w->Count++] = {brain, 0, generation};
  return true;
}

static void WriterForget(Hra6_Ku__TaKro_t* record, u32 brain) {
  Hra6_Ku__Writers* w = record->Writers;
  u64* kept = WriterGeneration(record, brain);
  if (!kept) return;
  const u32 i = (u32)(((u8*)kept - (u8*)w->At) / sizeof w->At[0]);
  w->At[i] = w->At[--w->Count];
  if (w->Count) return;
  free(w);
  record->Writers = nullptr;
}

// A writer that never calls on its request again keeps its entry (it would
// hear of its file's end there), and records are never given back: the list
// goes when the system stops, no brain being left to call.
void Hra6_Ku__RecordWritersEnd(Hra6_Ku__TaKro_t* record) {
  free(record->Writers);
  record->Writers = nullptr;
}

static bool WasDropped(const Hra6_Ku__TaKro_t* record, u32 brain) {
  const u64* kept = WriterGeneration(record, brain);
  return kept && *kept != record->Generation;
}

// The file being created has ended. Its writer is forgotten unless it has
// yet to hear of it: then it learns that the file is gone at its next write,
// Whole and close ("close: Operation canceled" in the record unless an
// earlier step's failure is kept).
static void PartForget(Hra6_Ku__TaKro_t* record, bool tell_writer) {
  if (record->Writer) {
    if (tell_writer) Failed(record, HRA6_STEP_CLOSE, ECANCELED);
    else WriterForget(record, record->Writer);
    ++record->Generation;
  }
  if (record->PartFolder) close(record->PartFolder - 1);
  record->PartFolder = 0;
  record->PartTag = 0;
  record->Whole = 0;
  record->Writer = 0;
  record->PartName[0] = 0;
}

// The file the request read when a create anew came (Reading) stays open
// for the reads until the request's next open, close or delete: a store's
// loads go on beside its save, and read places of either file until the
// save has opened its files again (Hra6_Ku__SuKro__MyGraChecked). A created
// file that ended without taking the old one's place leaves the request
// reading that one again, as before the create: by a stream over it, or,
// with no memory for one, by its descriptor alone (the reads take either),
// never by nothing.
static void ReadingClose(Hra6_Ku__TaKro_t* record) {
  if (record->Reading) close(record->Reading - 1);
  record->Reading = 0;
}

static void ReadAgain(Hra6_Ku__TaKro_t* record) {
  if (!record->Reading || record->Stream || record->PartFolder) return;
  FILE* stream = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : fdopen(record->Reading - 1, "rb");
  if (!stream) return;
  record->Reading = 0;
  record->Stream = stream;
  record->Position = 0;
}

// The stream of the request for reading (no file being created) and the
// file it replaced, both closed, and the old bytes a failed undo left to
// read (OldBytes.cpp): the request reads nothing of that file any more.
static void ReadsClose(Hra6_Ku__TaKro_t* record) {
  ReadingClose(record);
  Hra6_Ku__OldBytesEnd(record);
  if (record->Stream && !record->PartFolder) fclose(record->Stream);
  if (!record->PartFolder) record->Stream = nullptr;
}

// A named temporary goes while its stream still holds it locked: unlocked,
// it would be another request's to take for a leftover. A file written in
// place from memory (InPlaceBuffer.cpp) lets go of the file it would have
// written. A request read beside the create reads the old file again and
// the dropped bytes beside it, as after a failed commit (StreamEnd).
static void Drop(Hra6_Ku__TaKro_t* record, u32 brain, bool tell_writer) {
  const int beside = record->Reading && record->PartFolder && record->Stream && !Hra6_Ku__Faulted(HRA6_CALL_COPY)
                         ? fcntl(fileno(record->Stream), F_DUPFD_CLOEXEC, 0)
                         : -1;
  PartNameText name;
  if (record->PartFolder && record->Stream && record->PartTag != HRA6_TAG_IN_PLACE)
    Hra6_Ku__TempDrop(record->PartFolder - 1, PartNameOf(record, name), record->PartTag, fileno(record->Stream));
  if (record->PartFolder && record->Stream && record->PartTag == HRA6_TAG_IN_PLACE)
    Hra6_Ku__InPlaceForget(fileno(record->Stream));
  if (record->Stream) fclose(record->Stream);
  record->Stream = nullptr;
  PartForget(record, tell_writer || record->Writer != brain);
  ReadAgain(record);
  if (beside >= 0 && !record->Reading) record->Reading = beside + 1;
  else if (beside >= 0) close(beside);
}

// The writer of a file another brain drops stays kept in the record until
// its own close has answered it.
void Hra6_Ku__RecordDrop(Hra6_Ku__TaKro_t* record, u32 brain) { Drop(record, brain, false); }

// The file being created is name in folder: the same folder, and the name
// its commit would replace.
static bool Creating(const Hra6_Ku__TaKro_t* record, int folder, const char* name) {
  struct stat mine, theirs;
  PartNameText part;
  return record->PartFolder && fstat(record->PartFolder - 1, &mine) == 0 && fstat(folder, &theirs) == 0 &&
         mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino && strcmp(PartNameOf(record, part), name) == 0;
}

// A file being written in place would keep every byte written before a
// delete of another name, and go on: so does a file being created.
bool Hra6_Ku__RecordDeleted(Hra6_Ku__TaKro_t* record, u32 brain, int folder, const char* name) {
  if (record->PartFolder && !Creating(record, folder, name)) return false;
  ReadsClose(record);
  Drop(record, brain, false);
  record->End = 0;
  record->Position = 0;
  return true;
}

void Hra6_Ku__FileReadsEnd(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return;
  ReadsClose(op.Record);
  Hra6_Ku__FileOpLeave(&op);
}

u32 Hra6_Ku__FileDrop(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return HRA6_FILE_NO_RECORD;
  if (op.Record->PartFolder) Hra6_Ku__RecordDrop(op.Record, op.Brain);
  Hra6_Ku__FileOpLeave(&op);
  return HRA6_FILE_OK;
}

// What a request read beside its create reads through the commit of the
// file being created (stream): a copy of its descriptor into *written, and
// a stream over a copy of the file read into *after; written in place, room
// to keep the old bytes of a commit whose undo fails. False with errno,
// nothing kept, when any could not be had.
static bool ReadsThrough(const Hra6_Ku__TaKro_t* record, FILE* stream, int* written, FILE** after) {
  *written = -1;
  *after = nullptr;
  if (record->PartTag == HRA6_TAG_IN_PLACE && !Hra6_Ku__OldBytesRoom(record)) return false;
  *written = Hra6_Ku__Faulted(HRA6_CALL_COPY) ? -1 : fcntl(fileno(stream), F_DUPFD_CLOEXEC, 0);
  const int read = *written < 0 || Hra6_Ku__Faulted(HRA6_CALL_COPY) ? -1
                                                                    : fcntl(record->Reading - 1, F_DUPFD_CLOEXEC, 0);
  *after = read < 0 || Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : fdopen(read, "rb");
  if (*after) return true;
  const int e = errno;
  if (read >= 0) close(read);
  if (*written >= 0) close(*written);
  *written = -1;
  errno = e;
  return false;
}

// Ends the record's stream for brain, at its close (own) or as an open or
// a create anew replaces it. A created file replaces its name through the
// durable replace, so only once every byte and the rename reached the disk:
// at its writer's own close, or once the writer said it whole. Else it is
// dropped (26). A commit that fails in another's operation is the writer's
// to hear of too; its own close answers it itself. A request that read the
// file replaced reads the committed one from then on, and the old one
// beside it (ReadingClose), or after a failed commit the old one again and
// the new bytes beside it: a store's loads may have taken places of the new
// file until the save has put its old places back. A commit in place whose
// undo failed too leaves the old file torn: its old bytes are read from the
// commit's journal then (OldBytes.cpp). What those reads need
// is had before the commit (a copy of the new file's descriptor, a stream
// over the file read after it); a commit that cannot have it is not tried:
// the file being created stays for its writer's own close to try again or
// to drop (a store's save drops it once its old places are back), or is
// dropped in another's operation. The commit and the lock of the new file
// wait for the file's lock with the box's gate let go of: the record is
// found again after each (op->Record).
static u32 StreamEnd(Hra6_Ku__FileOp* op, bool own) {
  Hra6_Ku__TaKro_t* record = op->Record;
  const u32 brain = op->Brain;
  FILE* stream = record->Stream;
  if (!stream) return HRA6_FILE_OK;
  const bool writers_close = own && record->Writer == brain;
  if (record->PartFolder && !record->Whole && !writers_close) {
    Failed(record, HRA6_STEP_CLOSE, ECANCELED);
    Drop(record, brain, false);
    return HRA6_FILE_FAILED;
  }
  if (!record->PartFolder) {
    record->Stream = nullptr;
    return fclose(stream) == 0 ? HRA6_FILE_OK : HRA6_FILE_FAILED;
  }
  int written = -1;
  FILE* after = nullptr;
  const bool in_place = record->PartTag == HRA6_TAG_IN_PLACE, beside = record->Reading != 0;
  // A commit in place takes the file's lock for writing: the request's own
  // lock for reading (on the file it reads beside) is turned into it and
  // back, never let go of, so no other party's save lands between two of
  // the request's reads (but for a turn that gives way to another writer:
  // those reads end then, gave_way below). A commit by rename puts a new
  // file at the name: the request's reads of it are locked before it gets
  // there (no other party has it yet, so nothing holds it), else the commit
  // is not tried.
  bool through = !record->Reading || ReadsThrough(record, stream, &written, &after);
  if (through && record->Reading && !in_place) {
    through = Hra6_Ku__JournalReadLockNew(written);
    record = op->Record;
  }
  if (!through) {
    const int e = errno;
    if (after) fclose(after), close(written);
    Failed(record, HRA6_STEP_CLOSE, e);
    if (!writers_close) Drop(record, brain, false);
    return HRA6_FILE_FAILED;
  }
  record->Stream = nullptr;
  char temp[HRA6_TEMP_ROOM];
  PartNameText name;
  PartNameOf(record, name);
  const char* named = record->PartTag && !in_place ? Hra6_Ku__TempName(name, record->PartTag, temp) : nullptr;
  int error = 0;
  const int folder = record->PartFolder - 1;
  Hra6_Ku__OldBytes old{-1, 0, 0};
  const u32 step = in_place ? Hra6_Ku__InPlaceCommit(stream, -1, &error, &old, beside ? record->Reading - 1 : -1)
                            : Hra6_Ku__ReplaceCommit(folder, named, name, stream, -1, &error);
  record = op->Record;
  if (step) Failed(record, step, error);
  // A commit in place that gave way to another writer of the file
  // (EDEADLK) let go of the reads' lock for that one to get in: read on,
  // they could mix its save's bytes with the old ones. The request reads
  // nothing of the file from here on (its reads fail, EBADF) until it
  // opens a file again.
  const bool gave_way = step && in_place && beside && error == EDEADLK;
  // Committed, the file holds what the loads' places name from now on. A
  // commit in place whose undo failed too leaves the file torn, the old
  // bytes in its journal: read from there beside the file until a later
  // commit or open of it.
  if (!step) Hra6_Ku__OldBytesEnd(record);
  else if (after) Hra6_Ku__OldBytesKeep(record, old);
  else if (old.Fd >= 0) close(old.Fd);
  PartForget(record, step && !writers_close);
  if (after) {
    // Committed, the new file is read first (in place the old file holds
    // its bytes already); failed, the old one, the new bytes beside it.
    if (!step && !in_place && dup3(written, fileno(after), O_CLOEXEC) >= 0) {
      close(written);
    } else if (!step && in_place) {
      close(written);
    } else if (gave_way) {
      fclose(after);
      after = nullptr;
      close(written);
      ReadsClose(record);
    } else if (!step) {
      // Committed, but the copy of the old file's descriptor could not be
      // turned into the new one: the committed file is read all the same,
      // by a stream over its own descriptor, the old one beside it; with no
      // memory for one, by that descriptor alone (the old one goes: the
      // loads' places name the committed file now).
      fclose(after);
      after = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : fdopen(written, "rb");
      if (!after) {
        ReadingClose(record);
        record->Reading = written + 1;
      }
    } else {
      ReadingClose(record);
      record->Reading = written + 1;
    }
  }
  if (after) {
    record->Stream = after;
    record->Position = 0;
  }
  ReadAgain(record);
  return step ? HRA6_FILE_FAILED : HRA6_FILE_OK;
}

// The descriptor a create keeps for the reads of the file it replaces, into
// *kept: a copy of the one the request has open for reading (the file a
// create before replaced goes), or the one kept already from a create still
// under way or a failed commit (taken over, so that the end of that one
// leaves it open); else -1. False with errno, nothing changed, when the
// copy could not be had: the create then fails before it closes or writes
// anything, for the file is still read.
static bool KeepReading(Hra6_Ku__TaKro_t* record, int* kept) {
  *kept = -1;
  if (record->Stream && !record->PartFolder) {
    const int fd = fileno(record->Stream);
    *kept = fd < 0 || Hra6_Ku__Faulted(HRA6_CALL_COPY) ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0 && *kept < 0) return false;  // a stream of its own kind is no file to read on
    ReadingClose(record);
    return true;
  }
  *kept = record->Reading - 1;
  record->Reading = 0;
  return true;
}

// An open or create that failed answers with errno as it met it, kept
// through the record's release: ENOENT is nothing at the name (or no folder
// where the name would be), whatever else the system's failure; a refusal
// that met no call (a name a request may not give) is EINVAL.
static u32 OpenFailed(Hra6_Ku__FileOp* op, u32 result, int error) {
  const u32 r = Hra6_Ku__FileOpEnd(op, result);
  errno = error ? error : EINVAL;
  return r;
}

// The common start of the operations on a name in a folder: the request's
// record under its gate, a file request, the folder opened. The folder's
// descriptor, or -1 with the operation's result in *early. A create starts
// the record's failure afresh and keeps a folder that would not open as one.
static int BeginAt(Hra6_Ku__FileOp* op, HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder, const char* name,
                   bool create, Hra6_Ku__Walk* walk, u32* early) {
  if (!Hra6_Ku__FileOpBegin(op, ctx, request, true)) {
    *early = Hra6_Ku__FileOpNone(op, true);
    errno = ENOMEM;  // the records' box could not take the request's record
    return -1;
  }
  if (create) op->Record->FailStep = HRA6_STEP_NONE, op->Record->FailError = 0;
  u32 refusal = HRA6_FILE_OK;
  int error = 0;
  if (KindOf(request) == HRA6_REQUEST_FILE) {
    const int dir = Hra6_Ku__FolderOpen(ctx, folder, name, walk, &refusal, &error);
    if (dir >= 0) return dir;
    if (create && error) Failed(op->Record, HRA6_STEP_FOLDER, error);
  } else if (KindOf(request) != HRA6_REQUEST_NONE) {
    refusal = HRA6_FILE_FAILED;
  }
  *early = OpenFailed(op, refusal, error);
  return -1;
}

u32 Hra6_Ku__SuKro__ChzAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder, const char* name) {
  Hra6_Ku__FileOp op;
  u32 early;
  Hra6_Ku__Walk walk;
  int dir = BeginAt(&op, ctx, request, folder, name, true, &walk, &early);
  if (dir < 0) return early;
  Hra6_Ku__TaKro_t* record = op.Record;
  // The file opened for reading stays readable through the request while
  // the new one is written (a store's loads go on beside its save), until
  // the new one ends: committed or dropped.
  int reading = -1;
  if (!KeepReading(record, &reading)) {
    Failed(record, HRA6_STEP_CREATE, errno);
    close(dir);
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_NOT_OPENED);
  }
  StreamEnd(&op, false);
  record = op.Record;
  record->FailStep = HRA6_STEP_NONE;
  record->FailError = 0;
  record->Whole = 0;
  // It starts afresh, whatever it was told of or not before. A link at the
  // name leads to the file written: its folder and name are the record's
  // from here on. A file written in place is written in memory until its
  // commit (InPlaceBuffer.cpp), whether or not it is read meanwhile.
  PartNameText target;
  memcpy(target, name, strlen(name) + 1);
  int fd = -1;
  u32 tag;
  if (!WriterKeep(record, op.Brain, ++record->Generation)) {
    errno = ENOMEM;
  } else {
    record->Writer = op.Brain;
    // A create in place first plays back a journal an earlier commit of
    // this request's left (InPlaceBuffer.cpp), under the file's lock for
    // writing: the request's own lock for reading is turned into it and
    // back (never let go of: no other party's save lands between its
    // reads; a turn that gives way ends them, gave_way below); a create by
    // rename writes a new file and locks nothing. The kernel turns only an
    // open file for writing's lock: the reads are moved to one first,
    // locked before the old one lets go.
    // The play-back waits for the file's lock with the box's gate let go
    // of: the record is found again after it.
    if (reading < 0 || Hra6_Ku__JournalReadsWritable(reading)) {
      fd = Hra6_Ku__CreateOpen(ctx, &walk, &dir, name, HRA6_NAME_MAX, target, &tag, reading);
      record = op.Record;
      record->PartTag = tag;
    }
  }
  record->PartFolder = dir + 1;
  PartNameSet(record, target);
  FILE* stream = fd < 0 ? nullptr : Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : fdopen(fd, "wb");
  if (!stream) {
    // A play-back under the reads' lock that gave way to another writer
    // (EDEADLK) let go of that lock: the file is read no more (StreamEnd).
    const bool gave_way = fd < 0 && reading >= 0 && errno == EDEADLK;
    Failed(record, HRA6_STEP_CREATE, errno);
    if (fd >= 0) {
      if (record->PartTag != HRA6_TAG_IN_PLACE) Hra6_Ku__TempDrop(dir, target, record->PartTag, fd);
      else Hra6_Ku__InPlaceForget(fd);
      close(fd);
    }
    PartForget(record, false);
    // The file it would have replaced is read on, as before the create.
    if (gave_way) close(reading);
    else record->Reading = reading + 1;
    ReadAgain(record);
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_NOT_OPENED);
  }
  record->Reading = reading + 1;
  record->Stream = stream;
  record->End = 0;
  record->Position = 0;
  return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
}

u32 Hra6_Ku__SuKro__TraYaAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder, const char* name) {
  Hra6_Ku__FileOp op;
  u32 early;
  Hra6_Ku__Walk walk;
  const int dir = BeginAt(&op, ctx, request, folder, name, false, &walk, &early);
  if (dir < 0) return early;
  StreamEnd(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  ReadsClose(record);
  WriterForget(record, op.Brain);
  // A FIFO or a device at the name would hold the request (and the box's
  // gate) until something came at its other end.
  // Its open holds the file's lock for reading until its last close, as
  // every read's does: no save in place of the file (through any name, in
  // any process) goes over what it reads; one waits its bound and fails.
  // The request's own save turns it into its lock for writing and back
  // (ChzAt, StreamEnd), never letting go of it but where it gives way to
  // another writer, when the request's reads end.
  // The open waits for the file's lock (a commit running, a save waiting
  // at the turnstile) with the box's gate let go of: the record is found
  // again after it.
  int fd = Hra6_Ku__OpenRegular(dir, name, true);
  int error = errno;
  record = op.Record;
  close(dir);
  FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!stream) {
    if (fd >= 0) error = errno, close(fd);
    return OpenFailed(&op, HRA6_FILE_NOT_OPENED, error);
  }
  record->Stream = stream;
  record->Position = 0;
  return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
}

// A request that reads a file reads on: no open is made that could fail.
// One with none open opens its name, but for one whose reads ended as its
// commit gave way to another writer (StreamEnd): the places its loads name
// are the old file's, which that writer replaces; it fails (EDEADLK) until
// an open or create of its own.
u32 Hra6_Ku__FileReadOn(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (KindOf(request) == HRA6_REQUEST_FILE && !record->PartFolder && (record->Stream || record->Reading)) {
    if (record->Stream) ReadingClose(record);
    else ReadAgain(record);
    record->Position = 0;
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  }
  if (KindOf(request) == HRA6_REQUEST_FILE && !record->PartFolder && record->FailError == EDEADLK)
    return OpenFailed(&op, HRA6_FILE_FAILED, EDEADLK);
  Hra6_Ku__FileOpLeave(&op);
  return Hra6_Ku__SuKro__TraYa_Yz_wq(ctx, request);
}

// The request's folder and name texts (empty when unreadable); only file
// requests carry them, others name nothing.
static void RequestNames(HriKx_v* ctx, const Hra6_Ku__FileRequest* request, char* folder, char* name) {
  folder[0] = name[0] = 0;
  if ((request->Kind & 0x3FF) != HRA6_REQUEST_FILE) return;
  if (!Hra6_Ku__RequestText(ctx, request->Folder, folder)) folder[0] = 0;
  if (!Hra6_Ku__RequestText(ctx, request->Name, name)) name[0] = 0;
}

u32 Hra6_Ku__SuKro__Chz_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char folder[HRA6_PATH_ROOM + 1], name[HRA6_PATH_ROOM + 1];
  RequestNames(ctx, request, folder, name);
  return Hra6_Ku__SuKro__ChzAt(ctx, request, folder, name);
}

u32 Hra6_Ku__SuKro__TraYa_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char folder[HRA6_PATH_ROOM + 1], name[HRA6_PATH_ROOM + 1];
  RequestNames(ctx, request, folder, name);
  return Hra6_Ku__SuKro__TraYaAt(ctx, request, folder, name);
}

// A close that finds no stream (another close came first) has nothing to
// do, unless it is a writer's whose file was dropped: its close is what a
// writer counts on, so it answers that, and leaves alone whatever stream the
// record holds by now. The writer's own close leaves the request reading
// the committed file (or the old one, its commit failed) as StreamEnd does;
// any other close closes what it reads too.
u32 Hra6_Ku__SuKro__TraYi_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (WasDropped(record, op.Brain)) {
    WriterForget(record, op.Brain);
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  }
  if (!record->Stream) {
    if (!record->PartFolder) ReadsClose(record);
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  }
  if (KindOf(request) == HRA6_REQUEST_FILE) {
    const bool writers = record->PartFolder && record->Writer == op.Brain;
    const u32 r = StreamEnd(&op, true);
    if (!writers) ReadsClose(op.Record);
    return Hra6_Ku__FileOpEnd(&op, r);
  }
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
}

u32 Hra6_Ku__SuKro__Whole(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (KindOf(request) != HRA6_REQUEST_FILE || !record->Stream || !record->PartFolder || WasDropped(record, op.Brain))
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  record->Whole = 1;
  return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
}

// Moves the stream to offset unless the record already stands there.
static bool SeekTo(Hra6_Ku__TaKro_t* record, u64 offset) {
  if (offset == record->Position) return true;
  if (offset > (u64)INT64_MAX || fseeko(record->Stream, (off_t)offset, SEEK_SET) != 0) return false;
  record->Position = offset;
  return true;
}

// The calling thread's first read that failed since the last take: the
// kernel's errno, 0 when the file ended first, -1 when none failed.
[[gnu::tls_model("initial-exec")]] static thread_local int tReadFailed = -1;

int Hra6_Ku__ReadFailureTake(void) {
  const int e = tReadFailed;
  tReadFailed = -1;
  return e;
}

// A read operation's answer, its failure kept for the thread: error is the
// errno of its last attempt (0: the file ended first).
static u32 ReadEnd(Hra6_Ku__FileOp* op, u32 result, int error) {
  if (result != HRA6_FILE_OK && tReadFailed < 0) tReadFailed = error;
  return Hra6_Ku__FileOpEnd(op, result);
}

// The bytes read at offset of a descriptor, up to length; errno is 0 when
// the file ended before them. *refused (when given) says a read the system
// refused ended it, not the file's end.
static u64 ReadAt(int fd, u64 offset, void* buffer, u32 length, bool* refused = nullptr) {
  u64 got = 0;
  // A place that ends past the largest offset a file can have ends past
  // this file's end too: no call is made (the kernel would answer EINVAL),
  // and no errno of an earlier one may stand for the system refusing it.
  if (offset > (u64)INT64_MAX - length) {
    errno = 0;
    return 0;
  }
  while (got < length) {
    const ssize_t n = pread(fd, (u8*)buffer + got, length - got, (off_t)(offset + got));
    if (n > 0) {
      got += (u64)n;
    } else if (n == 0 || errno != EINTR) {
      if (refused) *refused = n != 0;
      if (n == 0) errno = 0;
      break;
    }
  }
  return got;
}

// The record's gate orders the stream, its position and its end between the
// brains reading and writing one file: the stream's own lock is not needed.
static u32 StreamRead(Hra6_Ku__TaKro_t* record, u64 offset, void* buffer, u32 length) {
  FILE* stream = record->Stream;
  const int fd = fileno(stream);
  if (fd >= 0) {
    // A stream opened for reading buffers nothing these reads need: a
    // positioned read of the descriptor is one call where a seek and a read
    // are two, and the stream's own offset is never relied on.
    const u64 got = ReadAt(fd, offset, buffer, length);
    record->Position = offset + got;
    return got == length ? HRA6_FILE_OK : HRA6_FILE_FAILED;
  }
  // A stream of its own kind reads through the C library, which asks for a
  // flush between a write and a read: skipped, it drops what was written.
  if (__fwriting(stream) && fflush_unlocked(stream) != 0) return HRA6_FILE_FAILED;
  if (offset > (u64)INT64_MAX - length) {
    errno = 0;  // it ends past the end of any file: no call refused it
    return HRA6_FILE_FAILED;
  }
  if (!SeekTo(record, offset)) return HRA6_FILE_FAILED;
  const size_t got = length ? fread_unlocked(buffer, 1, length, stream) : 0;
  record->Position += got;
  if (got == length) return HRA6_FILE_OK;
  if (!ferror_unlocked(stream)) errno = 0;
  clearerr_unlocked(stream);  // a file that grows later reads on
  return HRA6_FILE_FAILED;
}

static bool StreamWrite(Hra6_Ku__TaKro_t* record, u64* offset, const void* data, u32 length, i32 append) {
  FILE* stream = record->Stream;
  if (append) *offset = record->End;
  errno = 0;
  bool written = !Hra6_Ku__Faulted(HRA6_CALL_WRITE) && SeekTo(record, *offset);
  if (written) {
    const size_t put = length ? fwrite_unlocked(data, 1, length, stream) : 0;
    record->Position += put;
    written = put == length;
    if (written && record->Position > record->End) record->End = record->Position;
  }
  return written;
}

u32 Hra6_Ku__SuKro__MyGra_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64 offset, void* buffer,
                                u32 length) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) {
    if (tReadFailed < 0) tReadFailed = EBADF;
    return Hra6_Ku__FileOpNone(&op, false);
  }
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (KindOf(request) != HRA6_REQUEST_FILE) return ReadEnd(&op, HRA6_FILE_FAILED, EBADF);
  // A file being created is open for writing only: a read of it could only
  // fail, and on the way the C library would drop the writes it buffers (or
  // flush them and lose a failure). The read goes to the file it replaces,
  // when the create kept that one; else it is refused before the stream.
  if (record->PartFolder) {
    const bool read = record->Reading && ReadAt(record->Reading - 1, offset, buffer, length) == length;
    return ReadEnd(&op, read ? HRA6_FILE_OK : HRA6_FILE_FAILED, record->Reading ? errno : EBADF);
  }
  // The file read again after a create ended, with no memory for a stream
  // over it (ReadAgain), reads by its descriptor.
  if (!record->Stream && record->Reading) {
    const bool read = ReadAt(record->Reading - 1, offset, buffer, length) == length;
    return ReadEnd(&op, read ? HRA6_FILE_OK : HRA6_FILE_FAILED, errno);
  }
  if (!record->Stream) return ReadEnd(&op, HRA6_FILE_FAILED, EBADF);
  const u32 r = StreamRead(record, offset, buffer, length);
  return ReadEnd(&op, r, errno);
}

// Descriptor i of those a checked read tries, or -1, with the offset the
// place lies at in it: while a file is being created, the file it replaces
// (Reading) and then the new one, as far as its writer flushed it
// (Hra6_Ku__SuKro__Flush: a reader's flush that failed would lose the
// writer's bytes unseen); else the stream's file and then the one it
// replaced, kept until the request's next open. Last, the old bytes of a
// file torn by a commit in place whose undo failed, where they hold the
// place whole (OldBytes.cpp).
static int ReadSource(Hra6_Ku__TaKro_t* record, u32 i, u64 offset, u32 length, u64* at) {
  const int stream = record->Stream ? fileno(record->Stream) : -1;
  const int reading = record->Reading - 1;
  *at = offset;
  if (i == 2) {
    const Hra6_Ku__OldBytes old = Hra6_Ku__OldBytesOf(record);
    if (old.Fd < 0 || offset > old.Length || length > old.Length - offset) return -1;
    *at = old.At + offset;
    return old.Fd;
  }
  if (record->PartFolder) return i == 0 ? reading : i == 1 ? stream : -1;
  return i == 0 ? stream : i == 1 ? reading : -1;
}

u32 Hra6_Ku__SuKro__MyGraChecked(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64 offset, void* buffer,
                                 u32 length, Hra6_Ku__ReadFits fits, void* data, bool* fitted) {
  *fitted = false;
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) {
    if (tReadFailed < 0) tReadFailed = EBADF;
    return Hra6_Ku__FileOpNone(&op, false);
  }
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (KindOf(request) != HRA6_REQUEST_FILE) return ReadEnd(&op, HRA6_FILE_FAILED, EBADF);
  bool read = false;
  int error = EBADF;  // no file to read
  if (!record->PartFolder && record->Stream && fileno(record->Stream) < 0) {
    read = StreamRead(record, offset, buffer, length) == HRA6_FILE_OK;
    error = errno;
    *fitted = read && fits(buffer, length, data);
  }
  // A file that ends before the place's end holds no bytes that fit; one
  // the system refused to read may hold them: that is the read's failure,
  // never a sign of bytes that fail their check.
  bool refused = false, tried = read;
  for (u32 i = 0; i < 3 && !*fitted; ++i) {
    u64 at;
    const int fd = ReadSource(record, i, offset, length, &at);
    if (fd < 0) continue;
    tried = true;
    bool no = false;
    if (ReadAt(fd, at, buffer, length, &no) != length) {
      refused = refused || no;
      error = errno;
      continue;
    }
    read = true;
    *fitted = fits(buffer, length, data);
  }
  const bool answered = *fitted || (tried && !refused);
  return ReadEnd(&op, answered ? HRA6_FILE_OK : HRA6_FILE_FAILED, error);
}

// A write of the request's stream (step: its bytes, or a flush of those it
// buffered) by put(record), which answers false with errno. A file being
// created that missed a byte is dropped now, so that no close can put a torn
// file in the old one's place (the C library lets go of the bytes a flush
// could not write); its writer hears of it at its close too, whoever wrote.
template <class Put>
static u32 StreamPut(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u32 step, Put put) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  Hra6_Ku__TaKro_t* record = op.Record;
  if (KindOf(request) != HRA6_REQUEST_FILE || !record->Stream || WasDropped(record, op.Brain))
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  const bool written = put(record);
  if (!written) Failed(record, step, errno);
  if (!written && record->PartFolder) Drop(record, op.Brain, true);
  return Hra6_Ku__FileOpEnd(&op, written ? HRA6_FILE_OK : HRA6_FILE_FAILED);
}

// The bytes it puts out are the writes' own: a failure is named the write's,
// as it was when the stream's buffer put them out.
u32 Hra6_Ku__SuKro__Flush(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  return StreamPut(ctx, request, HRA6_STEP_WRITE, [](Hra6_Ku__TaKro_t* record) {
    errno = 0;
    return !Hra6_Ku__Faulted(HRA6_CALL_WRITE) && fflush_unlocked(record->Stream) == 0 &&
           !ferror_unlocked(record->Stream);
  });
}

u32 Hra6_Ku__SuKro__ChyTre_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64* offset, const void* data,
                                 u32 length, i32 append) {
  return StreamPut(ctx, request, HRA6_STEP_WRITE, [&](Hra6_Ku__TaKro_t* record) {
    return StreamWrite(record, offset, data, length, append);
  });
}
