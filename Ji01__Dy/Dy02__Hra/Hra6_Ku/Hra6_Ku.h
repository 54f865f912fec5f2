// Stream: files and folders, the log's level names and the output capture.
#pragma once

#include "Hrz0_Yx.h"
#include "Orvanta.h"

ORV_API const char* const Hra6_Ku__SmuVa__KuEN_vkutf8[8];  // level long names
ORV_API const char* const Hra6_Ku__SmuVa_vkutf8[8];        // level short names

ORV_API int Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(HriKx_v* ctx, const char* path);
ORV_API i64 Hra6_Ku__ToKzKy__FrzHa_du__KoRi(FILE* file);
ORV_API FILE* Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__ChxYu_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                           const char* name);
ORV_API int Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                             const char* name);
// The whole file (LAUNCH slot +256), or null with errno: 0 for an empty file;
// a short read or no memory is a failure, never part of the file.
ORV_API void* Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(HriKx_v* ctx, const char* path, u64* out_size);
ORV_API int Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name, const void* data,
                                              u64 size);

// Capture of stdout and stderr into the log, for the runtime's start, tick and stop.
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Ya(void);
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Ye(HriKx_v* ctx);
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Yi(void);

// ---------------------------------------------------------------------------
// User folders: home, the launch folder, the numbered working folders and the
// seven media folders. Each stored path is allocated and ends in one "/"; a
// path stored over another frees the one it replaces.
ORV_API int Hra6_Ku__PathSet(HriKx_v* ctx, u32 index, const char* label, char** out, const char* path);
ORV_API int Hra6_Ku__LaunchPathSet(HriKx_v* ctx);
ORV_API int Hra6_Ku__PathSetDefault(HriKx_v* ctx, u32 index, const char* label, char** out,
                                    const char* environment_name, const char* base, const char* suffix);
// Sets home, the launch folder and the numbered folders; once all are made,
// syncs each of them but the SDK's, and every folder holding one, once each.
// 1 when made; 0 when there is no home or a required folder could not be
// made; HRA6_FOLDERS_REFUSED when home, an XDG folder or a folder based on
// one cannot hold the program's folders and files (PATH_MAX, the stores'
// texts): its one line is printed and nothing is made.
constexpr int HRA6_FOLDERS_REFUSED = 2;
ORV_API int Hra6_Ku__UserFoldersSet(HriKx_v* ctx);
ORV_API char* Hra6_Ku__XdgUserDirsRead(const char* name);
ORV_API char* XDL_GetUserFolder(HriKx_v* ctx, int id);
ORV_API char* Hra6_Ku__ChoKuTu_ChaSEP_putf8(HriKx_v* ctx, int id, const char* name);
ORV_API char* Hra6_Ku__MediaFolderFallback(HriKx_v* ctx, const char* name);
ORV_API void Hra6_Ku__MediaFoldersFind(HriKx_v* ctx);
// The file requests start their walks from the system's folders as they were
// noted, each once, the folder kept open until the shut-down. The start
// notes the folders it sets up by their texts, resolved then (a user folder
// once made, a media folder); a text noted before is not noted again: true
// only while the folder noted still stands there. One no set-up noted (it
// did not exist yet, or a test set it) is noted when a walk first meets it
// only where its text leads there with no link. False with errno where the
// folder is none, or the table of notes is full (ENOSPC).
ORV_API bool Hra6_Ku__SystemFolderNote(const char* folder);
// A folder the program made (a host table's folder) noted as the folder fd
// (a descriptor a walk reached it at; not taken) whose text with no link in
// it is walked (Hra6_Ku__WalkText). A note of the same text whose folder no
// longer stands there gives way to it; one that still does stays (false,
// EEXIST, unless it is this folder).
ORV_API bool Hra6_Ku__SystemFolderNoteAt(const char* folder, int fd, const char* walked);
// Every note let go, its folder closed: when the folders' texts are freed.
ORV_API void Hra6_Ku__SystemFoldersForget(void);

// ---------------------------------------------------------------------------
// FILEGET (LAUNCH +272): one location per call; 0 found, 25 not found here
// (call again), 27 every location failed, HRA6_FILEGET_UNREAD a file there
// that the system failed to read: the search ends and the file stays as it is
// (a download to the same name would replace it); errno says why.
constexpr int HRA6_FILEGET_UNREAD = 32;
struct Hrx2_Tz__PackageRequest;
ORV_API int Hra6_Ku__ToKzMi__Yz_q__KoRi(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request);
// 1 when the file at path is a usable candidate (read into the request's data
// with flag 8, else a non-empty file whose size is stored), 0 when it is not
// (none, empty, a refused name), HRA6_CANDIDATE_UNREAD when one is there that
// the system failed to read (an I/O error, no memory, no descriptor), errno
// saying why.
constexpr int HRA6_CANDIDATE_UNREAD = 2;
ORV_API int Hra6_Ku__FileGetCheck(HriKx_v* ctx, const char* path, Hrx2_Tz__PackageRequest* request);
// File-name checks over the first length bytes: 1 or 0.
ORV_API int Hra6_Ku__FileNameValid(HriKx_v* ctx, const char* name, u32 length);
ORV_API int Hra6_Ku__FileNamePortable(HriKx_v* ctx, const char* name, u32 length);

// ---------------------------------------------------------------------------
// File record (item type 324, items of 432 bytes in box 0x400012 "Local
// Gates"): an open stream with the end and position the operations believe,
// and what a file-information query reports. Zero when made. The tail after
// UserId belongs to the file operations (the directory of a file being
// created and its name; descriptor + 1, 0 = none), but for the bytes the
// "Net Gates" rows of box 0x400034 keep in records of this type (flags at
// 352, port text at 376, port number at 386): the operations never touch
// those, so a request naming that box changes nothing of its row's. Every
// operation on a request holds its record's gate exclusively from start to
// end, so that one stream is closed once and no read or write meets a stream
// being closed.
constexpr u32 HRA6_TAKRO_JY = 324;
constexpr u32 HRA6_TAKRO_BOX = 0x400012;
constexpr u32 HRA6_NET_GATES_BOX = 0x400034;
constexpr u32 HRA6_NAME_MAX = 255;  // one path component, without its terminator
// The writers of files created under one record, each with the generation it
// created under (FileStreams.cpp): the file operations' own, on the heap.
struct Hra6_Ku__Writers;
struct Hra6_Ku__TaKro_t {
  u64 End;           // end of the data written; the size after a query
  u64 Position;      // the stream position the record believes current
  FILE* Stream;      // open stream, or none
  u32 WriteVersion;
  u32 ReadVersion;
  f64 Created;       // epoch seconds with fractions: modification time
  f64 Written;       // modification time
  f64 Read;          // access time
  f64 Guarded;       // status-change time
  u32 Mode;          // file type and permission bits
  i32 Reading;       // the file a create anew replaces, kept open for reads while it is written, + 1
  u64 Serial;        // inode number
  u32 Flags;
  u32 Device;        // low 32 bits of the device number
  u64 TileCount;     // allocated 512-byte blocks
  u32 TileSize;      // preferred I/O block size
  u32 HardLinks;
  u32 GroupId;
  u32 UserId;
  char PartName[240];  // the name the temporary being written replaces at close (its rest in PartNameTail)
  u8 NetFlags[4];      // a Net Gates row's flags byte (352): not the file operations'
  i32 PartFolder;    // directory of the temporary being written, + 1
  u32 Whole;         // 1 once its writer said that file is whole: any close may commit it
  i32 FailError;     // errno of the first failed step since the create (0: none)
  u32 FailStep;      // that step (Hra6_Ku__FileStep), HRA6_STEP_NONE when none failed
  u32 Writer;        // lock brain number (Hrz0_Yx__LockBrain) that created the file being written; 0 none
  u8 NetPort[12];    // a Net Gates row's port text (376) and port number (386): not the file operations'
  YxToGate Gate;     // held exclusively by each operation on the record
  u32 PartTag;       // the temporary being written: 0 unnamed, n the file layer's own name of tag n - 1,
                     // HRA6_TAG_IN_PLACE none: the file itself is written
  u64 Generation;    // raised by every create and every end of a file being created
  Hra6_Ku__Writers* Writers;  // each writer's generation until it has heard how its file ended (null: none)
  char PartNameTail[16];      // PartName's bytes from 240 on: a name of up to 255 bytes and its terminator
};
static_assert(sizeof(Hra6_Ku__TaKro_t) == 432);
static_assert(offsetof(Hra6_Ku__TaKro_t, Position) == 8);
static_assert(offsetof(Hra6_Ku__TaKro_t, Stream) == 16);
static_assert(offsetof(Hra6_Ku__TaKro_t, WriteVersion) == 24);
static_assert(offsetof(Hra6_Ku__TaKro_t, Created) == 32);
static_assert(offsetof(Hra6_Ku__TaKro_t, Guarded) == 56);
static_assert(offsetof(Hra6_Ku__TaKro_t, Mode) == 64);
static_assert(offsetof(Hra6_Ku__TaKro_t, Serial) == 72);
static_assert(offsetof(Hra6_Ku__TaKro_t, Flags) == 80);
static_assert(offsetof(Hra6_Ku__TaKro_t, Device) == 84);
static_assert(offsetof(Hra6_Ku__TaKro_t, TileCount) == 88);
static_assert(offsetof(Hra6_Ku__TaKro_t, TileSize) == 96);
static_assert(offsetof(Hra6_Ku__TaKro_t, HardLinks) == 100);
static_assert(offsetof(Hra6_Ku__TaKro_t, GroupId) == 104);
static_assert(offsetof(Hra6_Ku__TaKro_t, UserId) == 108);
static_assert(offsetof(Hra6_Ku__TaKro_t, PartName) == 112);
static_assert(offsetof(Hra6_Ku__TaKro_t, NetFlags) == 352);
static_assert(offsetof(Hra6_Ku__TaKro_t, PartFolder) == 356);
static_assert(offsetof(Hra6_Ku__TaKro_t, Whole) == 360);
static_assert(offsetof(Hra6_Ku__TaKro_t, FailError) == 364);
static_assert(offsetof(Hra6_Ku__TaKro_t, FailStep) == 368);
static_assert(offsetof(Hra6_Ku__TaKro_t, Writer) == 372);
static_assert(offsetof(Hra6_Ku__TaKro_t, NetPort) == 376);
static_assert(offsetof(Hra6_Ku__TaKro_t, Gate) == 388);
static_assert(offsetof(Hra6_Ku__TaKro_t, PartTag) == 396);
static_assert(offsetof(Hra6_Ku__TaKro_t, Generation) == 400);
static_assert(offsetof(Hra6_Ku__TaKro_t, Writers) == 408);
static_assert(offsetof(Hra6_Ku__TaKro_t, PartNameTail) == 416);

// The steps of writing a created file, as a failure names them: the first
// one that fails is kept in the record with its errno until the next create,
// so that a caller can say which file failed, where and why.
enum Hra6_Ku__FileStep : u32 {
  HRA6_STEP_NONE = 0,
  HRA6_STEP_FOLDER,  // opening the folder
  HRA6_STEP_CREATE,
  HRA6_STEP_WRITE,
  HRA6_STEP_FLUSH,
  HRA6_STEP_SYNC,
  HRA6_STEP_CLOSE,
  HRA6_STEP_RENAME,
  HRA6_STEP_FOLDER_SYNC,  // syncing the folder after the rename
  HRA6_STEPS,
};
// "create", "write", ...; "" for none or out of range.
ORV_API const char* Hra6_Ku__FileStepName(u32 step);

// ---------------------------------------------------------------------------
// Durable replace: how every file the program keeps (caches aside) takes its
// old one's place. The new bytes go to a temporary beside the name, which is
// synced, renamed over the name, and the folder synced: after a power cut
// the name holds the old file or the new one whole. A failing step removes
// the temporary and leaves the old file under the name (should giving it its
// name back fail too, it waits under the temporary's). The result is that
// step (HRA6_STEP_NONE when all went well) with its errno in *error.
// A failure names one path, the one a user must look at: the temporary's
// when the temporary could not be made (a folder or a link in its place, a
// folder that refuses it), else the file's own (something not a plain file
// under its name, its new bytes, the rename, the folder's sync).

// The calls that make a replace durable: the system's fsync and renameat2,
// unless a test swaps them to watch their order or make one fail.
struct Hra6_Ku__ReplaceCalls {
  int (*Sync)(int fd);
  int (*Rename)(int from_folder, const char* from, int to_folder, const char* to, unsigned flags);
  // The open of an unnamed file in folder (openat with O_TMPFILE); null: the
  // system's. A test makes it fail as a file system without them does.
  int (*OpenUnnamed)(int folder, int flags, unsigned mode);
  // Asked before each other call a save of a request's file makes (one of
  // Hra6_Ku__SaveCall) whether it fails: an errno makes it fail with that,
  // 0 lets it run; null: none fails. A test fails each in turn as a disk or
  // a process near its limits would.
  int (*Fault)(u32 call);
};
ORV_API Hra6_Ku__ReplaceCalls Hra6_Ku__ReplaceSys;
enum Hra6_Ku__SaveCall : u32 {
  HRA6_CALL_OPEN,    // the old file opened for writing, a temporary made
  HRA6_CALL_COPY,    // a descriptor copied (the old file read on, the new one kept)
  HRA6_CALL_MEMORY,  // memory: a stream, an in-place spool, a writer's entry
  HRA6_CALL_ROOM,    // room taken ahead for a file written in place
  HRA6_CALL_WRITE,   // bytes written (a stream's, a copy over the old file)
  HRA6_CALL_CUT,     // a file written in place cut to its new length
  HRA6_CALL_CLOSE,   // the written file closed at its commit
  HRA6_CALLS,
};

// The temporary named temp in folder, made afresh with mode (less the umask,
// unless HRA6_MODE_EXACT is added) and opened for writing, locked (flock)
// until the commit has put it in place or removed it. Only at a name of the
// file layer's own form (Hra6_Ku__TempNameIs) is a plain file left there
// removed first, unless its writer holds it locked (EBUSY: being written);
// anything at another name may be the user's and refuses the make (ELOOP for
// a link, EEXIST else), as a link or anything else not a plain file at a
// name of the form does. Its descriptor, or -1 with errno.
constexpr u32 HRA6_MODE_EXACT = 0x10000;
ORV_API int Hra6_Ku__ReplaceCreate(int folder, const char* temp, u32 mode);
// Puts the written temporary in name's place (both in folder): the stream is
// flushed, or else fd used; either is closed whatever happens. A temp of null
// is an unnamed one (Hra6_Ku__TempCreate), linked in under a name of the file
// layer's own form first. The commit puts only the file its descriptor wrote
// in name's place: a temp name that no longer is that file fails it at the
// rename step, the name as it was.
ORV_API u32 Hra6_Ku__ReplaceCommit(int folder, const char* temp, const char* name, FILE* stream, int fd,
                                   int* error);

// The temporary of a file written for a request (or a copy of one) in a
// folder where users and requests name files: no name of theirs may be taken
// for it. It is unnamed (O_TMPFILE) until its commit links it in; a file
// system without unnamed files gets a name of the file layer's own form,
// ".orvanta-<16 hex digits of the name's hash>-<tag>", which the name check
// refuses, made exclusively and held locked (flock) by its writer. Only that
// form, only for the name being written and only unlocked is ever taken for
// a leftover and removed. *tag: 0 unnamed, else the form's tag + 1. The
// descriptor (locked, close-on-exec), or -1 with errno.
constexpr u32 HRA6_TEMP_TAGS = 16;     // names of the form one file name has: one per writer at once
constexpr u32 HRA6_TEMP_ROOM = 40;     // bytes of one such name with its terminator (room for any tag)
ORV_API int Hra6_Ku__TempCreate(int folder, const char* name, u32 mode, u32* tag);
// The form's name for name under tag (the TempCreate tag, not 0) into out
// (HRA6_TEMP_ROOM bytes); out.
ORV_API const char* Hra6_Ku__TempName(const char* name, u32 tag, char* out);
// True for a name of the form.
ORV_API bool Hra6_Ku__TempNameIs(const char* name);
// Removes the named temporary of tag, while it still is fd's file; nothing
// for an unnamed one. fd stays open.
ORV_API void Hra6_Ku__TempDrop(int folder, const char* name, u32 tag, int fd);
// Opens name in folder for reading (close-on-exec, not following a link at
// its end with nofollow) only when it is a regular file, never waiting for a
// FIFO's other end or a device: -1 with errno (EISDIR for a folder, EINVAL
// for anything else not regular; a failed look at the file or at its flags
// keeps its own errno, for the file is there; EACCES for a link on the way
// that the kernel's rule for links in shared sticky folders would not follow,
// whatever its setting). The one open of a user's
// file for reading: a journal a killed commit in place left is played back
// first, and one that cannot be fails the open with its errno; the file is
// then locked for reading until the descriptor's last close
// (Hra6_Ku__JournalReadLock): no commit of the program runs beside the read.
ORV_API int Hra6_Ku__OpenRegular(int folder, const char* name, bool nofollow);
// The file status flags of fd with set added and clear taken away: false
// with errno where they cannot be read or changed (never a guess written back).
ORV_API bool Hra6_Ku__StatusFlagsChange(int fd, int set, int clear);
// A file the program writes as it grows (the log, the log page),
// name in folder, the folder it walked to (Hra6_Ku__PathFolderWalked):
// created or emptied, never through a link, readable by its owner only; a
// FIFO or anything else not regular at the name is refused at once (EINVAL;
// ENXIO for a FIFO nobody reads), never waited for, and so is another user's
// file in a shared sticky folder (EACCES: Hra6_Ku__SharedFileMay); a failure
// after the open removes only a file this open made. One new in its folder
// has the folder synced at once, so that a power cut after the run keeps it
// (its last lines may go, as any log's). The descriptor, or -1.
ORV_API int Hra6_Ku__GrowingCreateAt(int folder, const char* name);
// The folder of folder + name (of folder alone without a name) walked to as
// the file requests walk theirs, the part after its last "/" into last
// (HRA6_NAME_MAX + 1 bytes, never empty): a descriptor (O_RDONLY) that what
// the caller writes or removes there is done at, or -1 with errno where it
// lies in none of the system's folders (EXDEV) or is not reachable (the
// refusal logged).
ORV_API int Hra6_Ku__PathFolderWalked(HriKx_v* ctx, const char* folder, const char* name, char* last);
// The same by path as a stream for reading ("rb"), or null with errno: the
// reads a start makes of its own files (settings, INI files, the user-dirs
// file) never wait on a FIFO at their names.
ORV_API FILE* Hra6_Ku__StreamOpenRegular(const char* path);
// The next line of such a stream into line (room bytes; its line feed
// dropped, a NUL after it) and its length, a NUL byte inside it counted.
// A line of room bytes or more is skipped whole, read through to its line
// feed and not kept: the memory is room, whatever the file holds. False at
// the end of the file or on a read error (ferror tells which).
ORV_API bool Hra6_Ku__LineRead(FILE* file, char* line, u32 room, u32* length);
// The same, one line at a time: HRA6_LINE_WHOLE for a line that fits,
// HRA6_LINE_CUT for a longer one (its first room - 1 bytes in line, the rest
// read through and dropped), HRA6_LINE_END at the end or on a read error
// (ferror tells which).
enum Hra6_Ku__LineKind : int { HRA6_LINE_END = 0, HRA6_LINE_WHOLE = 1, HRA6_LINE_CUT = 2 };
ORV_API int Hra6_Ku__LineNext(FILE* file, char* line, u32 room, u32* length);

// The one reader of every settings and INI look-up: a file that cannot be
// read is never "no such key", and only ENOENT is "no file".
// Lines go to match one at a time (line holds room bytes; the line feed
// dropped, a NUL after it). HRA6_LINES_WHOLE: a longer line comes once, its
// head marked HRA6_LINE_CUT, the rest read through and dropped.
// HRA6_LINES_PIECES: a longer line comes in pieces of room - 1 bytes, each
// but the last marked HRA6_LINE_CUT, as fgets hands them out. match answers
// HRA6_LOOK_FALLBACK to go on, HRA6_LOOK_FOUND to stop, HRA6_LOOK_NONE to
// stop where the rest cannot hold what it looks for (the answer FALLBACK),
// HRA6_LOOK_FAILED (with *error) to stop on what it cannot take.
// The answer: FOUND (match stopped the read), FALLBACK when the lines ran
// out (*error 0) or, for a path, nothing is at it (*error ENOENT), FAILED
// with *error when the file is there but could not be opened or read to the
// end (a read failing part-way included) or match refused a line.
enum Hra6_Ku__LookAnswer : int {
  HRA6_LOOK_FALLBACK = 0,
  HRA6_LOOK_FOUND = 1,
  HRA6_LOOK_FAILED = 2,
  HRA6_LOOK_NONE = 3,
};
enum Hra6_Ku__LineRule : u32 { HRA6_LINES_WHOLE = 0, HRA6_LINES_PIECES = 1 };
typedef int (*Hra6_Ku__LineMatch)(void* user, FILE* file, char* line, u32 length, int kind, int* error);
// From where the stream stands, in the caller's line buffer.
ORV_API int Hra6_Ku__LinesFind(FILE* file, char* line, u32 room, u32 rule, Hra6_Ku__LineMatch match, void* user,
                               int* error);
// The file at path opened as Hra6_Ku__StreamOpenRegular opens it (never
// waited on), its lines read in a buffer of room bytes (at most
// HRA6_LOOK_ROOM, wiped afterwards: settings lines are secrets) and closed.
// *mode (optional) := the file's mode bits, 0 when they could not be had.
constexpr u32 HRA6_LOOK_ROOM = 4096;
ORV_API int Hra6_Ku__LookUp(const char* path, u32 room, u32 rule, Hra6_Ku__LineMatch match, void* user, int* error,
                            u32* mode);

// A file written in place (Hra6_Ku__CreateOpen): its record's PartTag.
constexpr u32 HRA6_TAG_IN_PLACE = 0xFFFFFFFFu;
// The old bytes of a file whose commit in place failed and whose undo the
// disk refused too, so that the file holds part of the new bytes or all of
// them while its request's memory names the old ones: the commit's journal,
// on the disk for the next create or open to play back, read here by its
// descriptor. The old byte at x lies at At + x in Fd, for x < Length. Fd
// -1: none.
struct Hra6_Ku__OldBytes {
  int Fd;
  u32 At;
  u64 Length;
};
// The end of a file written in place, whose new bytes wait in a spool on the
// disk (InPlaceBuffer: its stream, or else its descriptor fd): copied over the
// file it replaces (Hra6_Ku__InPlaceBufferCommit), everything closed
// whatever happens; the step that failed (HRA6_STEP_NONE when none) with its
// errno in *error, the file then as it was. With old, a
// failure whose undo failed too hands the old bytes there (the caller's to
// close), for the reads of a request that keeps the old places; else (and
// without old) old->Fd is -1. held (-1: none): a descriptor of the caller's
// whose open file reads the file under its lock (Hra6_Ku__JournalWrite).
ORV_API u32 Hra6_Ku__InPlaceCommit(FILE* stream, int fd, int* error, Hra6_Ku__OldBytes* old = nullptr,
                                   int held = -1);
// A file to be written in place while a request still reads it
// (InPlaceBuffer.cpp): the descriptor of a spool, an unnamed file on a disk
// that takes the new bytes (in the user's state folder, or in folder, the
// file's, where the state folder lies in memory; -1: not known), which the
// commit copies over `file` (taken; closed at the commit or at
// InPlaceForget of that descriptor); -1 with errno (file closed; ENOENT
// where no state folder is set; ENOMEM where the spool could only lie in
// memory the process may not take), a full disk there among them. held as
// at Hra6_Ku__JournalPlayPending.
ORV_API int Hra6_Ku__InPlaceBuffer(int folder, int file, int held = -1);
// Whether spool is such a descriptor; its commit (the stream on it flushed,
// copied, the file synced; both closed whatever happens; a failure leaves
// the file as it was, its old bytes written back); the file let go of,
// unwritten, when spool ends otherwise (spool itself stays open).
ORV_API bool Hra6_Ku__InPlaceBuffered(int spool);
ORV_API u32 Hra6_Ku__InPlaceBufferCommit(FILE* stream, int* error, Hra6_Ku__OldBytes* old = nullptr, int held = -1);
ORV_API void Hra6_Ku__InPlaceForget(int spool);
// The rollback journal of a file written in place (JournalParts.h):
// the old bytes a commit writes over and a check of each sector of the new
// ones, in the user's state folder under a name made from the file itself
// (its file system's own id, inode, generation, birth time), synced before
// the commit begins;
// put back by its undo or by whoever opens the file next, through any name,
// only over what its own commit left. The file's lock (an open file's own,
// F_OFD_SETLK) keeps commits, play-backs and the program's reads apart.
// The user's state folder, where every journal, hold and spool of a write in
// place lies (no other user may write there), opened: -1 with errno (ENOENT
// where none is set: nothing can have been journalled).
ORV_API int Hra6_Ku__StateFolderOpen(void);
struct Hra6_Ku__Journal {
  int Folder, Fd;  // the folder it lies in, the journal (both -1 when none)
  int Lock;        // the open file of the file holding the commit's lock (-1: none)
  i32 LockHeld;    // 1: Lock is the caller's reads' (JournalWrite's held), turned back, never closed
  u64 Device, Inode, Length;  // the file it puts back, its old length
  u64 Volume;                 // its file system's own id (0: it reports none)
  u64 Born;                   // that file's birth time (0: not kept by its file system)
  u32 Generation;             // its generation (0: not kept by its file system)
  char Name[HRA6_TEMP_ROOM];
};
// The file (open for writing) locked for writing on an open file of j's
// own (until JournalEnd, JournalClose or JournalKeep), a journal an earlier
// commit of it left settled first, then its bytes journalled in the state
// folder with the checks of fresh's (the new bytes; -1: none), synced there.
// held (-1: none): a descriptor open for reading and writing whose open file
// holds this file locked for reading (a request's reads of the file it
// saves): that lock is turned into the commit's, and back into the reads'
// at its end, never let go of. False with errno, nothing left and the lock
// let go of (held: still held for reading): EBUSY where another commit,
// play-back or read of the file held it past a bounded wait; EDEADLK at
// once where held's reads would wait on another writer of the file that
// waits on them (other reads turned first, or a writer that came first):
// held's lock is let go of then, for that one to get in within its bound,
// and the caller ends its reads of the file (unlocked, they could mix two
// saves).
ORV_API bool Hra6_Ku__JournalWrite(int file, int fresh, Hra6_Ku__Journal* j, int held = -1);
// The journal's old bytes over file (open for writing), cut to them and
// synced: false with errno, the journal kept.
ORV_API bool Hra6_Ku__JournalPlay(const Hra6_Ku__Journal* j, int file);
// The journal removed (its folder synced) and closed: false with errno where
// it could not be removed (nothing changed) or its folder's sync failed (its
// name then gone, Name empty, the journal still open to play back: a power
// cut may bring it back).
ORV_API bool Hra6_Ku__JournalEnd(Hra6_Ku__Journal* j);
// Closed, left on the disk for the file's next open.
ORV_API void Hra6_Ku__JournalClose(Hra6_Ku__Journal* j);
// A descriptor of j's journal for reading alone: -1 with errno.
ORV_API int Hra6_Ku__JournalReader(const Hra6_Ku__Journal* j);
// Closed as above, reader (Hra6_Ku__JournalReader) handed to *old for
// reads of the old bytes. The next commit or open of the file (this
// process's too) plays it back while the old bytes are still read through
// reader.
ORV_API void Hra6_Ku__JournalKeep(Hra6_Ku__Journal* j, int reader, Hra6_Ku__OldBytes* old);
// At an open of file (a descriptor for reading): its journal and hold in the
// state folder settled under the file's lock for writing (a commit running
// now waited for, a bounded time): played back over what their commit left
// and removed; removed alone where never whole or where the file holds
// anything else. 0, or -1 with errno (the file then as it was, the journal
// kept).
ORV_API int Hra6_Ku__JournalRecover(int file);
// At a read's open of file (st its status): a journal a commit that ended
// left settled as above, then the file locked for reading on fd's open file
// until its last close, so that no commit of the program begins beside the
// read (each waited for a bounded time). 0, or -1 with errno where a journal
// is there and cannot be played (no right to write the file, a failed
// call): the journal and the file as they were; EBUSY past the wait.
ORV_API int Hra6_Ku__JournalReadLock(int file, const struct stat* st);
// A file no other party has yet (one a commit by rename is about to put at
// its name) locked for reading on file's open file until its last close, as
// a read's open locks it: false with errno. A file system that keeps no
// locks reads unlocked, as at an open.
ORV_API bool Hra6_Ku__JournalReadLockNew(int file);
// The open file of reads (a descriptor of a file locked for reading on its
// open file, as a read's open locks it; no other descriptor of that open file
// left) made one for reading and writing, for a step of the reads' own save
// to turn its lock into one for writing (the kernel turns only such an open
// file's): a new open file of the same file, locked for reading before reads
// lets go of the old one (put in its place, dup3), so the file is never
// unlocked between. Nothing done where it is one already, or where the user
// or the file system refuses writing the file (the reads' save then cannot
// be made in place either). False with errno, reads as it was.
ORV_API bool Hra6_Ku__JournalReadsWritable(int reads);
// At a start: each journal in the state folder whose file its name still
// holds settled (a hold left to its store's open); one whose file is shown
// gone removed: its name's folder reached on the file's own file system
// (by its id) holds another file in its inode, or (a file of one name)
// nothing or another file at the name. One whose file cannot be reached (its
// file system not mounted, its folder gone or unreadable, a file system with
// no id) stays for the file's next open. Only each journal's head and path
// are read. 0, or -1 with errno (what could not be looked at stays).
ORV_API int Hra6_Ku__JournalSweep();
// n bytes at `at` of fd read whole (a hold's kept bytes): false with errno.
ORV_API bool Hra6_Ku__JournalRead(int fd, void* out, size_t n, u64 at);
// A commit's own journal of file that an undo could not play back, played
// back now and removed, before anything is written over the file again: the
// file holds the last save it took whole, which is what its request's
// memory names. 0, or -1 with errno (the journal and the file as they were;
// EBUSY past the wait for another commit of the file). held (-1: none): a
// descriptor whose open file reads this file under its lock: turned into
// the play-back's lock and back, never let go of, or giving way at once
// (EDEADLK, held's lock let go of) as at JournalWrite.
ORV_API int Hra6_Ku__JournalPlayPending(int file, int held = -1);
// 1 when a journal or hold of file lies in the state folder, or the record
// of a kept link of name in folder (in the state folder); 0 when none does,
// -1 with errno.
ORV_API int Hra6_Ku__JournalFound(int folder, const char* name, int file);
// The recovery of file, at name in folder: with committed (the commit it
// was held for went through whole, its companion's too) the hold of a file
// holding all of its new bytes and each link only go; else the journals are
// played back and a link to the file the name held before a commit by
// rename is put back at name (*replaced: the name now holds another file
// than file). 0, or -1 with errno.
ORV_API int Hra6_Ku__JournalRecoverAt(int folder, const char* name, int file, int committed, bool* replaced);
// A commit held for its companion's: the journal of a file written in place
// handed over to the hold of its file (1), for the pair to let go of; 0
// where no pair holds the file's commit; -1 with errno where the hand-over
// failed (the journal then still the commit's, to play back: the pair is
// never left without what puts the last whole pair back).
ORV_API int Hra6_Ku__JournalHandOver(Hra6_Ku__Journal* j);
// The file a spool goes over at its commit (InPlaceBuffer), still kept; -1
// for none.
ORV_API int Hra6_Ku__InPlaceFile(int spool);
// What a replaced file keeps (FileKeep.cpp): fd, the file that takes the
// old one's place, gets its owner, group, extended attributes (its access
// list among them), mode and inode flags (no dump, no access times and the
// like; never immutable or append-only); old is a descriptor of the old file,
// was its status. 0, or -1 with errno (EPERM or ENOTSUP where the process may
// not give one).
ORV_API int Hra6_Ku__ReplaceKeep(int fd, int old, const struct stat* was);
// The same for the copy that a move to another file system makes of the
// moved file (old), once it holds its bytes: what the process may not give
// is left out (its own owner taken, the set-id bits then cleared), and the
// access and modification times are kept too. 0, or -1 with errno.
ORV_API int Hra6_Ku__MoveKeep(int fd, int old, const struct stat* was);
// A save over the plain file target in folder (CreateTarget.cpp). Open
// opens it for writing as "wb" would (refused where "wb" is, never waiting
// on a FIFO), not yet truncated, its status into *st: -1 with errno (EINVAL
// for what is no plain file, ELOOP for a link, EACCES for another user's file
// in a shared sticky folder: Hra6_Ku__SharedFileMay). Over takes that descriptor
// (closed whatever happens) and answers what the save writes: a temporary
// that keeps the old file's owner, group, attributes and mode (TempCreate's
// *tag), or, where a replace could not keep it so, a spool that the
// commit copies over the old file, written in place (*tag HRA6_TAG_IN_PLACE,
// Hra6_Ku__InPlaceBuffer): never cut or written before; -1 with errno.
ORV_API int Hra6_Ku__SaveOpen(int folder, const char* target, struct stat* st);
ORV_API int Hra6_Ku__SaveOver(int folder, const char* target, int old, const struct stat* st, u32* tag,
                              int held = -1);

// The one save of a whole file: every writer of a file the user keeps or
// may name (the bridge's write, the reports and exports, the layout state,
// the INI put, the settings, the installed files) opens it here, writes the
// descriptor (or a stream on it) and closes it with keep to commit. A write
// over a file that is there is a save of that file: a plain file keeps its
// mode, owner, group, attributes and links (written in place, from memory at
// the commit, where a replace cannot keep them: a second link, an owner the
// process may not give); a new file gets mode, less the umask unless
// HRA6_MODE_EXACT is added (with it, a file that is there keeps no more
// than mode: narrowed, never widened). A folder, a FIFO, a socket or a
// device at the name is refused at once, never opened. A link at the name
// is kept: the file it names is saved where it lies inside the system's
// folders (reached by the walk as a file request's create reaches it);
// one leading elsewhere, to nothing or to another link is refused (ELOOP,
// ENOENT for nothing) and stays, its file as it was.
// The new bytes wait in an unnamed temporary (or one of the layer's own
// form, Hra6_Ku__TempCreate) that the durable replace puts in place; every
// failure, the folder's sync included, leaves the old file as it was. Open
// walks to path's folder (an absolute text) as the file requests walk to
// theirs and acts only relative to the folder reached: -1 with errno where
// it lies in none of the system's folders (EXDEV) or is not reachable (the
// refusal logged), or where the write cannot begin (nothing to close then).
// Close commits with keep, else drops the new bytes; it closes the stream
// or fd. Its error may be null when only the step matters. After a failed
// Open or commit, Failed is path (as given, which the caller keeps).
// What a writer needs beside the save, added to mode:
// HRA6_MODE_LINK_KEPT refuses every link at the name (ELOOP) and leaves it:
// a download and the bridge's create, whose name a user's link may hold for
// a file kept elsewhere;
// HRA6_MODE_HANDED has Open put into Handed a second descriptor (for
// writing) of the file the commit puts at the name, the new file or the old
// one written in place: the bridge's create, whose caller writes the file
// after it took its name. Handed is the caller's to close whatever happens
// (Close leaves it); -1 without the flag or after a failed Open.
constexpr u32 HRA6_MODE_LINK_KEPT = 0x20000;
constexpr u32 HRA6_MODE_HANDED = 0x40000;
struct Hra6_Ku__Replace {
  int Folder;            // the folder's descriptor
  const char* Name;      // the last component of path, or Linked
  const char* Path;      // path as given
  const char* Failed;    // null while nothing failed
  u32 Tag;               // Hra6_Ku__TempCreate's tag, or HRA6_TAG_IN_PLACE
  int Handed;            // with HRA6_MODE_HANDED: the file at the name after the commit, else -1
  char Linked[HRA6_NAME_MAX + 1];  // the name of the file a link at path's name led to
};
ORV_API int Hra6_Ku__ReplaceOpen(HriKx_v* ctx, Hra6_Ku__Replace* r, const char* path, u32 mode);
ORV_API u32 Hra6_Ku__ReplaceClose(Hra6_Ku__Replace* r, FILE* stream, int fd, bool keep, int* error);
// Writes every byte to fd (a write that takes none is a full disk): false
// with errno.
ORV_API bool Hra6_Ku__WriteAll(int fd, const void* data, u64 size);
// A whole file from memory through the one save; *failed (unless null) the
// path a failure names.
ORV_API u32 Hra6_Ku__FileReplace(HriKx_v* ctx, const char* path, const void* data, u64 size, u32 mode, int* error,
                                 const char** failed);
// A whole file already on disk moved over to by one rename: its bytes synced
// first, to's folder synced after and then from's (when another). A file
// moved onto itself, or onto another link of it, stays as it is (0). On a
// failure before the rename it stays at from; a failed sync of to's folder
// gives a name that was free back to it, unless the old file there is gone
// by then. The step that failed with its errno (EXDEV at the rename for
// another file system).
ORV_API u32 Hra6_Ku__FileMoveReplace(const char* from, const char* to, int* error);
ORV_API u32 Hra6_Ku__FileMoveStep(int from_folder, const char* from, int to_folder, const char* to, int* error);
// The same relative to the folders' descriptors: ORV_OK or ORV_WRONG_KIND.
// Where the rename cannot reach (another file system) the moved file is
// copied into a temporary beside to that keeps what it is (Hra6_Ku__MoveKeep),
// synced, renamed over to (a second name of an old file there keeps that
// file) with to's folder synced, and only then taken from from by a rename
// beside it, while from still holds the file copied, and removed, from's
// folder synced: what came to from's name meanwhile stays. A source that
// cannot be taken (a folder or a mount that will not let its name go) fails
// the move with to as it was. A move cut off anywhere leaves both names as
// they were, or to holding the moved file (from too, before the take); a
// move that finds no source removes what such a cut left of its temporaries.
// nofollow: a link at from is not followed by that copy.
ORV_API int Hra6_Ku__FileMoveAt(int from_folder, const char* from, int to_folder, const char* to, bool nofollow);
// Every byte of the file in (size bytes) into out, written from its start:
// false with errno.
ORV_API bool Hra6_Ku__CopyBytes(int in, int out, u64 size);
// A regular file of at least one byte copied from over to through the file
// layer's one save (Hra6_Ku__ReplaceOpenAt), relative to the folders'
// descriptors; a link at from is followed unless nofollow, one at to is
// refused and stays. ORV_OK or ORV_WRONG_KIND.
ORV_API int Hra6_Ku__FileCopyAt(int from_folder, const char* from, int to_folder, const char* to, bool nofollow);
// A failed write as the user is told it: the path in the way (the
// temporary that could not be made, where a folder or a link may sit, or the
// file itself) and the system's reason. The file's own name alone would send
// the user to look at a plain file.
struct Hra6_Ku__InTheWay {
  int Error;          // errno's value; 0 for a write that took nothing
  char Path[4096];    // PATH_MAX; "" while nothing failed
};
static_assert(sizeof(Hra6_Ku__InTheWay) == 4100);
static_assert(offsetof(Hra6_Ku__InTheWay, Path) == 4);
ORV_API void Hra6_Ku__InTheWayNote(Hra6_Ku__InTheWay* way, const char* path, int error);
// "<path>: <reason>" into out (cut to size); answers out.
ORV_API const char* Hra6_Ku__InTheWayText(const Hra6_Ku__InTheWay* way, char* out, u32 size);
// FileReplace: 0 when written, else the step that failed with way (unless
// null) noted.
ORV_API u32 Hra6_Ku__FileWriteNoted(HriKx_v* ctx, const char* path, const void* data, u64 size, u32 mode,
                                    Hra6_Ku__InTheWay* way);
// A replace killed between its link-in and its rename leaves the new bytes
// under a name of the file layer's form, one killed after it the old file: a
// step that finds its file current writes nothing, so it drops those
// leftovers of path here (errno kept). Only plain files at the form's names
// for path's last component go: a folder or a link there stays, as the
// create refuses it, and so does a temporary its writer holds locked.
// path's folder is walked to as the one save walks to it (nothing goes
// where it is none of the system's); At: in a folder already reached.
ORV_API void Hra6_Ku__LeftoversDrop(HriKx_v* ctx, const char* path);
ORV_API void Hra6_Ku__LeftoversDropAt(int folder, const char* name);
// The plain file at temp in folder, a name the caller knows for one of its
// own temporaries' (the form's, or a cache's in its own folder), removed
// while no writer holds it: 1 when removed, else 0 with errno (ENOENT none
// there, EBUSY being written).
ORV_API u32 Hra6_Ku__LeftoverDropAt(int folder, const char* temp);
// Makes the folder at path (a trailing "/" allowed) with mode (less the umask)
// and syncs the folder holding it, before anything is saved in it. 0 when
// made, else -1 with errno: EEXIST when it was there (nothing synced then:
// the start syncs its own folders' parents), or the sync's, the new folder
// removed again.
ORV_API int Hra6_Ku__FolderMake(const char* path, u32 mode);
// A path formatted into out whole, or not at all: one that does not fit is
// never cut (a cut path names another file), out is left empty and errno is
// ENAMETOOLONG; unless code is 0, a line at that log code names the whole
// path. 1 when whole.
ORV_API u32 Hra6_Ku__PathFormat(HriKx_v* ctx, u32 code, char* out, u32 size, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// ---------------------------------------------------------------------------
// File request: 86 bytes inside its owner's record (the package key record
// holds two back to back, so it has no alignment of its own). Name and folder
// are text references; for copy and move they are the first and second path.
#pragma pack(push, 1)
struct Hra6_Ku__FileRequest {
  u32 Index;         // element index of the file record
  u32 Box;           // box of the file record; 0 = no record yet
  u64 Name;          // DruVy
  u64 Folder;        // DruVy
  u8 Spare24[12];
  u32 Kind;          // low 10 bits: 6 a file on disk, 15 accepted without action
  u8 Spare40[36];
  u8 Last;           // Hra6_Ku__FileResult of the last operation
  u8 Previous;       // the one before it
  u8 Spare78[8];
};
#pragma pack(pop)
static_assert(sizeof(Hra6_Ku__FileRequest) == 86);
static_assert(offsetof(Hra6_Ku__FileRequest, Box) == 4);
static_assert(offsetof(Hra6_Ku__FileRequest, Name) == 8);
static_assert(offsetof(Hra6_Ku__FileRequest, Folder) == 16);
static_assert(offsetof(Hra6_Ku__FileRequest, Kind) == 36);
static_assert(offsetof(Hra6_Ku__FileRequest, Last) == 76);
static_assert(offsetof(Hra6_Ku__FileRequest, Previous) == 77);
static_assert(offsetof(Hra6_Ku__FileRequest, Spare78) == 78);

constexpr u32 HRA6_REQUEST_FILE = 6;
constexpr u32 HRA6_REQUEST_NONE = 15;

// Results: 0; 21 folder not reachable or copy failed; 22 no file record;
// 25 create, open, delete or move failed (or a refused name); 26 wrong kind,
// seek, read, write, flush or rename failed. Each is stored in the request
// (the one before in Previous) and in the brain's status; a request without a
// record outside create and open answers 22 and stores nothing.
enum Hra6_Ku__FileResult : u8 {
  HRA6_FILE_OK = 0,
  HRA6_FILE_FOLDER = 21,
  HRA6_FILE_NO_RECORD = 22,
  HRA6_FILE_NOT_OPENED = 25,
  HRA6_FILE_FAILED = 26,
};

// Moves from over to only while to is free: 0, or the errno of the move
// (EEXIST when the name is taken). The kernel's no-replace rename, or a link
// and an unlink where the file system lacks it.
ORV_API int Hra6_Ku__MoveNoReplace(const char* from, const char* to);
// The same relative to folder descriptors (MoveNoReplaceAt.cpp), for a
// caller that walked to its folder.
ORV_API int Hra6_Ku__MoveNoReplaceAt(int from_folder, const char* from, int to_folder, const char* to);
// The written and synced temporary fd (TempCreate's, made for the name made
// with tag) put under name in folder only where that name is free, and the
// folder synced: 0 once the new file is on the disk under its name, else
// errno (EEXIST for a name taken: nothing changed; a failed sync takes the
// name away again).
ORV_API int Hra6_Ku__NewFileTake(int folder, const char* made, u32 tag, int fd, const char* name);

// The end of the compiled programs' cache's temporaries' names, in its own
// folder (every file kept elsewhere is written through Hra6_Ku__TempCreate's).
constexpr char HRA6_PART_SUFFIX[] = ".part";

// Folder and name texts come from packages: a name is one path component
// opened without following a link (and only when it is a regular file), a
// folder must resolve inside the system's folders; a name has at most 255
// bytes, and none has the form of the file layer's temporaries. Every
// operation works relative to a descriptor of its checked folder. A create
// follows a link at the name to the file it names while that file lies
// inside the system's folders (else 25, the link stays), and refuses at once
// (25) a folder, a FIFO, anything else not a plain file, and a file "wb"
// could not open for writing. It writes an unnamed temporary in the folder
// (Hra6_Ku__TempCreate) that takes an old file's owner, group, attributes
// and mode; close puts it in the name's place by the durable replace, so a
// failure until then leaves the old file whole. Two requests creating one
// name each write their own, and the last close wins. A file the replace
// cannot keep as it is (a second hard link, an owner, group or attribute the
// process may not give, a folder the user may not write in) is written in
// place instead, as "wb" writes it, and its close flushes and syncs it. A
// delete removes a file, never a folder. A move is one rename
// (Hra6_Ku__FileMoveStep).
// The writer (the brain that created the file) commits it by its own close,
// whether or not it said the file whole. Another brain's close commits it
// only once its writer said it whole (SuKro__Whole); before that, that close
// drops the temporary, keeps the old one and answers 26. An open or a create
// anew under the request, whoever runs it, drops a file not said whole the
// same way; a delete of that file and a failed write drop it whether said
// whole or not. A delete of another name leaves it being written.
// A writer whose file was dropped by another brain or by a failed write, or
// whose commit failed in another brain's close, open or create, learns it
// ("close: Operation canceled" in the record, unless the failed step is kept)
// from 26 at its next write, Whole and close, however many drops came after;
// its calls then touch nothing else. A read of a file being created reads
// the file the request had open for reading when the create came (kept open
// until the created one is committed or dropped: a store's loads go on
// beside its save); without one it answers 26. Either way it touches nothing
// of the file being created. A file written in place over the file the
// request reads is written to a spool on the disk until its commit, so that the old one
// keeps its bytes for the reads (and keeps them all when the create ends
// otherwise); after a commit the request reads the new file, and beside it
// (MyGraChecked) the one replaced, until its next open or close; after a
// drop or a failed commit it reads the old one again. The operations on one request are ordered: one
// stream is closed once, and a close that finds it gone answers 0 (but for
// such a writer).
ORV_API Hra6_Ku__TaKro_t* Hra6_Ku__ChaTra__TaKro_v(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
ORV_API u32 Hra6_Ku__SuKro__Chz_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
ORV_API u32 Hra6_Ku__SuKro__TraYa_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// Whether the companion holds the save of the store-file bytes that start
// at `at` in fd (fd -1: the file the request reads, as it is; else a hold
// of an earlier save, which is put back only when it does): 1, 0 not, -1
// not known (a failure).
using Hra6_Ku__JournalCommitted = int (*)(void* data, int fd, u64 at);
// The journal or link a commit left for the file the request has open for
// reading (Hra6_Ku__JournalRecoverAt), in its folder: committed (null: not)
// is asked only when one is there. 0, else the failure's result
// (HRA6_FILE_FAILED) with errno, the file as it was; *replaced when the
// name holds another file now (the request is to open it again).
ORV_API u32 Hra6_Ku__SuKro__JournalRecover(HriKx_v* ctx, Hra6_Ku__FileRequest* request,
                                          Hra6_Ku__JournalCommitted committed, void* data, bool* replaced);
// The commit of the file the request creates held open until its
// companion's (Hra6_Ku__SuKro__JournalRelease): by rename, the file the name
// holds is linked beside it under a name no other node holds, recorded in
// the user's state folder, and the link synced now (a link this run left
// of the last whole pair, its companion's commit having failed, stays the
// hold; any other the record names goes first); in place, the commit's
// journal becomes the pair's hold once the commit went through (one there
// already, of an earlier save whose companion failed, stays the hold). 0,
// or 26 with errno (nothing held).
ORV_API u32 Hra6_Ku__SuKro__JournalHold(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The held commit let go of: whole, its hold or link goes. Else, by rename,
// the replaced file is put back at the name (the request reading it again;
// *undone); in place the commit stays (the loads read its new places) and
// its hold stays on the disk, for the next open to put the last whole pair
// back unless a later save makes the pair whole. 0, or 26 with errno and
// *call (when given) the system call that failed: the link then left for
// the next save, which removes it before it takes its own, and the next
// open.
ORV_API u32 Hra6_Ku__SuKro__JournalRelease(HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool whole, bool* undone,
                                          const char** call = nullptr);
ORV_API u32 Hra6_Ku__SuKro__TraYi_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The file being created under the request is whole: any close commits it.
// 0, or 26 when no file is being created there (none was, or it was dropped).
ORV_API u32 Hra6_Ku__SuKro__Whole(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// Reads exactly length bytes at offset: a short read is 26 (the position moves
// by what was read).
ORV_API u32 Hra6_Ku__SuKro__MyGra_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64 offset, void* buffer,
                                        u32 length);
// The same for a reader that checks what it reads (a block's load checks
// its CRC): fits(buffer, length, data) says whether the bytes are the ones
// asked for. A request that has read a file replaced by a create anew reads
// both files, the old one and the new one (being written, or committed),
// until its next open or close, under one hold of its record: the place
// the caller was told may lie in either; the new one as far as its writer
// flushed it (Hra6_Ku__SuKro__Flush). After a commit in place whose undo
// failed too, the old file's bytes are read from its journal as well, until
// the request's next open or close or a later commit of the file that goes
// through (a create before that keeps them). 0 with *fitted when one file's bytes
// fit (they are in the buffer), 0 without it when every file was read as
// far as it goes and none fit (the bytes fail their check), 26 when the
// system refused a read (or there was no file to read): no sign of what
// the file holds.
using Hra6_Ku__ReadFits = bool (*)(const void* buffer, u32 length, void* data);
ORV_API u32 Hra6_Ku__SuKro__MyGraChecked(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64 offset, void* buffer,
                                         u32 length, Hra6_Ku__ReadFits fits, void* data, bool* fitted);
// What the writes buffered, into the file: 0, or 26 with a file being
// created dropped as after a failed write. A writer that tells others where
// its bytes lie (a store's save, a block's place) tells it after this.
ORV_API u32 Hra6_Ku__SuKro__Flush(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// Writes at *offset, or at the end with the append flag (the offset used goes
// to *offset).
ORV_API u32 Hra6_Ku__SuKro__ChyTre_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request, u64* offset, const void* data,
                                         u32 length, i32 append);
// Copy: name text to folder text. Move: folder text to name text.
ORV_API u32 Hra6_Ku__SuKro__Cho_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
ORV_API u32 Hra6_Ku__Tra_ChyGe_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
ORV_API u32 Hra6_Ku__SuKro__ChxSpo_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request);

// ---------------------------------------------------------------------------
// Media-bank record (item type 596, items of 336 bytes in box 0x400021 "Media
// Banks"). Element 0 is the active media unit. Texts are text references.
constexpr u32 HRA6_SUKO_JY = 596;
constexpr u32 HRA6_SUKO_BOX = 0x400021;
constexpr u32 HRA6_MEDIA_MOVIES = 17;  // movie files, from the Movies folder
constexpr u32 HRA6_MEDIA_VIDEO = 20;   // video extensions, from the Pictures folder
struct Hra6_Ku__SuKo_t {
  u32 Format;         // provider in the high 16 bits, format code in the low 16
  u32 Spare4;
  u64 Source;         // second word of the current signal record; {2, 8} = none
  u32 KindWord;       // bits 0-4 the media kind
  u16 Flags0;
  u16 Flags1;
  u8 State[32];       // zeroed at every step
  u32 StateWord;
  u32 Spare60;
  u64 Item;           // {0, item id} of the imported item; 0 = none
  u32 SignalId;
  u32 UpdateFlags;
  u32 Period;         // milliseconds
  u32 PeriodStart;
  u32 Remaining;
  u32 PeriodsDone;
  u32 Position;       // index of the current item in its bank
  u32 BankSize;
  u32 MirrorIndex;
  u32 Wanted;         // N of the media scan, from 0
  u32 Found;          // files the last scan counted
  u32 MediaCode;
  u32 BankNumber;
  u32 PageNumber;
  u32 Rate;
  u32 FlagsWord;
  u64 EntryText;
  u64 Texts[6];
  u32 WordPair[2];
  f32 Scale;          // format banks: the scale of their format
  u32 Spare204;
  u8 Reserved[128];
};
static_assert(sizeof(Hra6_Ku__SuKo_t) == 336);
static_assert(offsetof(Hra6_Ku__SuKo_t, Source) == 8);
static_assert(offsetof(Hra6_Ku__SuKo_t, KindWord) == 16);
static_assert(offsetof(Hra6_Ku__SuKo_t, State) == 24);
static_assert(offsetof(Hra6_Ku__SuKo_t, Item) == 64);
static_assert(offsetof(Hra6_Ku__SuKo_t, Wanted) == 108);
static_assert(offsetof(Hra6_Ku__SuKo_t, Found) == 112);
static_assert(offsetof(Hra6_Ku__SuKo_t, EntryText) == 136);
static_assert(offsetof(Hra6_Ku__SuKo_t, Texts) == 144);
static_assert(offsetof(Hra6_Ku__SuKo_t, WordPair) == 192);

// ---------------------------------------------------------------------------
// File and folder services. All run without a context too; they log with
// code 177 or print to the console, and answer 0 or 26 unless said.

// Disk space of the file system holding "/": four log lines; the query's
// non-zero result when it fails.
ORV_API int Hra6_Ku__FrzDryTa__KuTo_Yy(HriKx_v* ctx);
// Counts the unit's media files in the host's Pictures or Movies folder (the
// folder buffer, 4,096 bytes, keeps the caller's text when the host has
// none) and names the N-th: base name in the name buffer (256 bytes at
// least), *extension into it, null when fewer matched. Always 0.
ORV_API u32 Hra6_Ku__HraSuKo__NiToKz_FyJy__Yz_q(HriKx_v* ctx, Hra6_Ku__SuKo_t* unit, char* folder, char* name,
                                                char** extension);
// Copies every regular file of source into destination (both ending in "/");
// with overwrite 0 only files already in the destination. Always 0.
ORV_API u32 Hra6_Ku__FuYyCho_ToVoFry_Yz_wq(HriKx_v* ctx, u32 overwrite, const char* source, const char* destination);
ORV_API int Hra6_Ku__ToKz__SuKro_My_Yz_wq(FILE* stream, Hra6_Ku__TaKro_t* record);
// The whole file, then zero bytes up to capacity = round8(size) + 8; the
// caller frees it. Null: outputs untouched for a missing or over-large file,
// 0 and 0 for an empty, short or unreadable one.
ORV_API void* Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(HriKx_v* ctx, const char* path, u64* out_length,
                                                         u64* out_capacity);
ORV_API int Hra6_Ku__ToKz__ChyGy_Yz_wq(FILE* stream, u64 length);
ORV_API int Hra6_Ku__ToKzKy__KeChe_ChyYz(FILE* stream);
// Access and modification time := seconds (fractions kept); NaN or negative: 26.
ORV_API int Hra6_Ku__ToKz__ChyGi(HriKx_v* ctx, const char* path, f64 seconds);
// Placeholders: 0, no effect.
ORV_API int Hra6_Ku__Sync_Yz_wq(HriKx_v* ctx);
ORV_API int Hra6_Ku__GyYz(HriKx_v* ctx);
ORV_API int Hra6_Ku__FuYyCho_FuGry_Yz_wq(HriKx_v* ctx);
ORV_API int Hra6_Ku__Na_Ni_Yz_wq(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Operations of the module (operands in the working stack).
// The media-provider gate: the current slot names a media-bank element; one
// log line (code 179) per kind, the user synchronisation for kind 2.
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Yy(HriKx_v* ctx);
// Open in desktop: the current slot's text (type 13), an http(s) address or a
// file inside the system's folders; else status 21, wrong slot 28.
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Tra(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__GeChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__GeVy__Open(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_SmzYi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_ChyDru(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_ChyKriGru(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_Smi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Cho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Chx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Validate(HriKx_v* ctx);

// Hooks without work yet: each logs "Fn STUB_ONLY = <its name>" (code 45)
// and answers 0 or nothing.
ORV_API u64 Webpg__KuRi__JxKz(HriKx_v* ctx, u32 page);
ORV_API void Webpg__MoBe__Ge(HriKx_v* ctx, u32 page, u32 x, u32 y);
ORV_API void Webpg__MoBe__Hover(HriKx_v* ctx, u32 page, void* record);
ORV_API void Webpg__MoBe__HreGy(HriKx_v* ctx, u32 page, u64 value);
ORV_API void Webpg__MoBe__DruKz__Chy(HriKx_v* ctx);
ORV_API void Webpg__MoBe__NeSmx__JeCha(HriKx_v* ctx, u32 page, u32 which, void* record, u32 value, u32 flags);
ORV_API void Webpg__Server_Reload(HriKx_v* ctx, u32 page, i32 value);
ORV_API void Webpg__Si__KuRi_My(HriKx_v* ctx, u32 page, u64 value);
ORV_API void Hra6_Ku_KeHrzBu__Dsym__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t* bank, u32 zero, u32 provider);
ORV_API void Hra6_Ku_KeHrzBu__Dfmt__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t* bank, u32 zero, u32 provider);
ORV_API void Hra6_Ku_KeHrzBu__Dmini__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t* bank, u32 zero, u32 provider);
ORV_API void Hra6_Ku__Hra6_Ku__JxDryTa__Code__Port_Sync__wJiWx(HriKx_v* ctx, Hra6_Ku__SuKo_t* bank, u32 a, u32 b);
ORV_API int Hra6_Ku__KuTu_DuCho(HriKx_v* ctx, char* path, char* name, char* extension);
ORV_API int Hra6_Ku__KuTu_TxCho(HriKx_v* ctx, char* path, char* name, char* extension);
ORV_API void Hra6_Ku__Mx__Su(HriKx_v* ctx, u32 which, u64 value);
ORV_API int Hra6_Ku__ToKz__SoTru__My_Yz_wq(HriKx_v* ctx, const char* folder, const char* name,
                                           Hra6_Ku__TaKro_t* record);
// Font back end (lock handle second).
ORV_API int Lex_Fnt__HreKu__Ja_Ya_Yz(HriKx_v* ctx, void* lock, u32 font, u32* item);
ORV_API int Lex_Fnt__TxCho_Ya_Yz(HriKx_v* ctx, void* lock, u32 font, void* area, const void* data, u64 size,
                                 const char* invalid_text, u64 opener);
ORV_API void Lex_Fnt__TxCho_Yi(HriKx_v* ctx, void* lock, int result);
ORV_API int Lex_Fnt__TxCho__Glf_Smp_Yz(HriKx_v* ctx, void* lock, void* item, const void* glyphs, void* samples,
                                       void* area);
ORV_API int Lex_Fnt__TxCho__TaWaGry_Yz(HriKx_v* ctx, void* lock, void* item, void* glyphs, void* area);
ORV_API void Lex_Fnt__TxCho__Trim_Clean(HriKx_v* ctx, void* lock, void* trim, const void* data);
ORV_API u32 Lex_Fnt__TxCho__Trim_Frz__FoKrx_wuk(HriKx_v* ctx, void* lock, const void* data, u64 size);
// Makes the package folder tree under base (ending in "/") and stores its
// twenty folder texts in the host record's first (table 0) or second (1)
// folder table: 0, 20 when a folder cannot be made, 17 without editor or
// host record.
ORV_API u32 Hra6_Ku__HostFolders__Chz(HriKx_v* ctx, u32 table, const char* base);

// ---- The Communicate group's life-cycle hooks -------------------------------------
// Start does nothing; stop gives back what the file records keep on the
// heap (Hra6_Ku__FileRecordsStop); pause and resume run (3,77) and (3,78)
// and answer the dispatch's result.
ORV_API void Hra__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hra__SyBri__Yi(HriKx_v* ctx);
// Gives back every file record's list of writers (kept so that a writer whose
// file was dropped hears of it at its next call): at the system's stop, once
// no brain calls on a request any more.
ORV_API void Hra6_Ku__FileRecordsStop(HriKx_v* ctx);
ORV_API u64 Hra__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hra__SyBri__YoMu(HriKx_v* ctx);

// The system query test the host launch runs (log lines only).
ORV_API void Hra6_Ku__JxChe__Cha(HriKx_v* ctx);
