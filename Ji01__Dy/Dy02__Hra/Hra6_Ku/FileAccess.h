// Inside the file module: the checks that keep folder and name texts (which
// come from downloadable packages) inside the system's folders, and the
// path halves of the file operations, run once the request's texts are read.
#pragma once

#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "TextValues.h"

#include <errno.h>
#include <sys/types.h>

#include <string>

// Whether call fails by a test's word (Hra6_Ku__ReplaceCalls::Fault), errno
// then set; false at once when no test asks.
inline bool Hra6_Ku__Faulted(u32 call) {
  const int e = Hra6_Ku__ReplaceSys.Fault ? Hra6_Ku__ReplaceSys.Fault(call) : 0;
  if (e) errno = e;
  return e != 0;
}

constexpr u32 HRA6_PATH_ROOM = 4096;  // PATH_MAX: a longer text is refused, never cut
// A whole path of a copy or move with its terminator: a folder of up to
// PATH_MAX, "/" and a name. It is never handed to the system whole.
constexpr u32 HRA6_WHOLE_PATH_ROOM = HRA6_PATH_ROOM + HRA6_NAME_MAX + 1;

// Each of the system's folders' texts (the user folders, the host's package
// and media folders) to visit until it answers true; true when one did.
using Hra6_Ku__FolderVisit = bool (*)(void* data, const char* folder);
ORV_API bool Hra6_Ku__SystemFolders(HriKx_v* ctx, Hra6_Ku__FolderVisit visit, void* data);

// The system's folders as walks start from them (SystemRoots.cpp), noted
// (Hra6_Ku__SystemFolderNote) where they are set up or made, else when first
// asked for here where the text leads to a folder with no link.
// The noted resolved text of folder (no trailing "/") into out (PATH_MAX
// bytes); false where it is no folder.
ORV_API bool Hra6_Ku__SystemFolderResolved(const char* folder, char* out);
// A descriptor (O_PATH, O_DIRECTORY) of the folder noted for folder's text,
// reached again by its noted resolved text with no link followed, that text
// into resolved (PATH_MAX bytes). -1 with errno where the folder is no
// longer there: ELOOP for a link on the way, ENOENT for nothing or another
// folder in its place.
ORV_API int Hra6_Ku__SystemFolderOpen(const char* folder, char* resolved);

// A walk below one of the system's folders (FileWalk.cpp): it stands on a
// folder reached from a descriptor of that system folder one name at a time,
// no link followed but by reading it and walking its text the same way. What
// a request does relative to where it stands stays inside, whatever is
// renamed meanwhile. Its descriptors are its own; it closes them.
// Its texts are of fixed room, so that a walk short of memory is never one:
// a walk deeper than its room fails with ENAMETOOLONG.
constexpr u32 HRA6_WALK_BELOW_ROOM = 2 * HRA6_PATH_ROOM;
struct Hra6_Ku__Walk {
  int Root = -1;      // the system's folder it walks below (O_PATH)
  int At = -1;        // where it stands (O_PATH); -1 at Root itself
  u32 BelowLength = 0;
  char Below[HRA6_WALK_BELOW_ROOM] = {};  // the names from Root to At, each followed by "/"
  char Top[HRA6_PATH_ROOM] = {};          // Root's resolved text, as noted: where a ".." above Root goes on from
  Hra6_Ku__Walk() = default;
  Hra6_Ku__Walk(const Hra6_Ku__Walk&) = delete;
  Hra6_Ku__Walk& operator=(const Hra6_Ku__Walk&) = delete;
  ~Hra6_Ku__Walk();
};
// Walks text: an absolute one from the outermost of the system's folders it
// begins with (as that folder's text reads, or resolved as noted), a
// relative one from where the walk stands (from the working folder when it
// stands nowhere yet). A link on the way is read and its text walked: an
// absolute one from the system's folder it begins with, a relative one on
// from the folder holding it; ".." goes back along the names walked, and
// above the folder walked below goes on as the absolute text it makes. At
// most 40 links. False with errno: EXDEV for a step out of the system's
// folders (a text, a link or a ".." that leads into none of them), ELOOP for
// more links, EACCES for a link the kernel's rule for shared sticky folders
// would not follow (Hra6_Ku__LinkRead), else the system's (a system folder no longer where it was
// noted: Hra6_Ku__SystemFolderOpen); where the walk then stands is of no use.
ORV_API bool Hra6_Ku__WalkTo(HriKx_v* ctx, Hra6_Ku__Walk* walk, const char* text);
// A descriptor (O_RDONLY, O_DIRECTORY) of the folder the walk stands on, or
// -1 with errno.
ORV_API int Hra6_Ku__WalkOpen(const Hra6_Ku__Walk* walk);
// The text of the link at name in folder (a descriptor walked to) into text
// (room bytes, not terminated), for the walk to follow (LinkRead.cpp): its
// length, or -1 with errno: EACCES for a link the kernel's rule for shared
// folders would not follow (another user's in a sticky folder every user
// may write in), EINVAL for what is no link, else the system's.
ORV_API ssize_t Hra6_Ku__LinkRead(int folder, const char* name, char* text, size_t room);
// The rule for a file that is there in a shared folder (SharedFiles.cpp):
// whether the process may write (or rename over) file, a plain one, in
// folder: true unless folder is sticky and others (every user, or its group)
// may write in it, and the file is neither the process's own nor the folder
// owner's.
ORV_API bool Hra6_Ku__SharedFileMay(const struct stat* folder, const struct stat* file);
// The same for file (looked at on its descriptor) in folder (a descriptor
// walked to, looked at here): 0, or -1 with errno (EACCES for a file the rule
// refuses, else the look's failure).
ORV_API int Hra6_Ku__SharedFileCheck(int folder, const struct stat* file);
// text opened relative to folder with flags (O_NOFOLLOW: a link at its end
// not followed) as openat opens it, but every link on its way followed only
// where the rule for links in shared sticky folders lets it be
// (Hra6_Ku__LinkRead; TextOpen.cpp): the descriptor, or -1 with errno
// (EACCES for a link the rule refuses, else the open's).
ORV_API int Hra6_Ku__TextOpen(int folder, const char* text, int flags);

// The folders the program's own tools act in (WalkedFolders.cpp). The text
// the walk stands on: its root's text as noted, then the names walked, no
// trailing "/" (HRA6_PATH_ROOM bytes); false with errno.
ORV_API bool Hra6_Ku__WalkText(const Hra6_Ku__Walk* walk, char* out);
// A descriptor (O_RDONLY, O_DIRECTORY) of folder walked to (a relative text
// from where walk stands), its walked text into text when not null; -1 with
// errno (EXDEV for a folder outside the system's), the refusal logged.
ORV_API int Hra6_Ku__FolderWalked(HriKx_v* ctx, const char* folder, Hra6_Ku__Walk* walk, char* text);
// Makes name in folder (a descriptor that can be synced; text names it in the
// failure's line) and syncs folder, as the bridge's folder make does: ORV_OK,
// also when it was there, or ORV_FOLDER_NOT_MADE with errno, printed.
ORV_API int Hra6_Ku__FolderMakeAt(int folder, const char* text, const char* name);
// Walks on through the folders of path (relative; a leading "/" goes, as
// when texts are joined), making each one missing: *at is the folder the walk
// stands on (replaced, the old one closed), text its walked text. False when
// one cannot be made or reached (the maker or the walk logged why).
// Every folder up to the last "/" of path made as the file requests reach
// their folders: the longest beginning of the text a walk reaches (from the
// system folder it lies in) walked to, each folder after it made relative to
// the one walked to and stepped into (Hra6_Ku__FolderMakeAlong). A link out
// of the system's folders on the way refuses the make, and a folder swapped
// for one meanwhile takes nothing made outside. A descriptor (O_RDONLY) of
// the last folder, walk standing on it and its walked text into text (when
// not null, HRA6_PATH_ROOM bytes); -1 with errno, the failure printed.
ORV_API int Hra6_Ku__FolderMade(HriKx_v* ctx, const char* path, Hra6_Ku__Walk* walk, char* text);
ORV_API bool Hra6_Ku__FolderMakeAlong(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* at, char* text, const char* path);

// The folder resolved (no link left, no trailing "/") into out when it lies
// inside one of the system's folders; else false, logged. A text only: what
// acts on a request's files walks (Hra6_Ku__FolderOpen).
ORV_API bool Hra6_Ku__FolderInside(HriKx_v* ctx, const char* folder, char* out);
// One path component: not "", ".", "..", no "/", at most `most` bytes, not of
// the file layer's temporaries' form (Hra6_Ku__TempNameIs).
ORV_API bool Hra6_Ku__NameValid(const char* name, u32 most);
// A whole path: its folder inside, its last part a name that is not a link;
// the resolved path goes to out (HRA6_PATH_ROOM bytes, a longer one refused).
ORV_API bool Hra6_Ku__PathInside(HriKx_v* ctx, const char* path, char* out);
// The same for a copy or move: a descriptor of the path's resolved folder,
// *name its last part (within path), or -1 refused (logged).
ORV_API int Hra6_Ku__PathFolderOpen(HriKx_v* ctx, const char* path, const char** name);
// A descriptor of the folder walked to (walk then stands on it) once the
// folder and the name pass their checks; else -1 with the refusal's code (21
// folder, 25 name) in *refusal, and the errno of a folder that could not be
// walked to or would not open in *error (ENOENT: none there; 0 for a folder
// text refused before any call).
ORV_API int Hra6_Ku__FolderOpen(HriKx_v* ctx, const char* folder, const char* name, Hra6_Ku__Walk* walk,
                                u32* refusal, int* error);

// A failed open of a request (Hra6_Ku__SuKro__TraYa_Yz_wq) leaves errno as
// the open met it: ENOENT only when nothing is at the name (or no folder
// where it would be); any other is the system's failure, and the file, if
// any, is as it was.
//
// Why the calling thread's first read (MyGra, MyGraChecked) that answered a
// failure since the last take failed, and starts afresh: the kernel's errno,
// 0 when the file ended before the bytes asked for, -1 when none failed. A
// reader that checks what it read tells by it a read that failed (the file
// as it was) from bytes read whole that failed their check.
ORV_API int Hra6_Ku__ReadFailureTake(void);

ORV_API u32 Hra6_Ku__SuKro__ChzAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                  const char* name);
ORV_API u32 Hra6_Ku__SuKro__TraYaAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                    const char* name);
ORV_API u32 Hra6_Ku__SuKro__ChoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to);
ORV_API u32 Hra6_Ku__Tra_ChyGeAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to);
ORV_API u32 Hra6_Ku__SuKro__ChxSpoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                     const char* name);

// A name a move or a copy may take: free, a plain file's or a link's (the
// rename takes the link's place, not its file's). A folder or a device there
// stays what it is, and so does another user's file in a shared sticky folder
// (EACCES: Hra6_Ku__SharedFileMay), root's rename over it too. False with
// errno.
ORV_API bool Hra6_Ku__NameTakeable(int folder, const char* name);
// The folder of folder + name (of the folder text alone without a name)
// opened, the part after its last "/" into last (HRA6_NAME_MAX + 1 bytes):
// "." with no "/"; a link on the way followed only where the rule for links
// in shared sticky folders lets it be (Hra6_Ku__TextOpen). -1 with errno.
ORV_API int Hra6_Ku__PathFolder(const char* folder, const char* name, char* last);
// Memory (MemoryRoom.cpp). 1 where fd's file system keeps its files in
// memory (tmpfs, ramfs), 0 where on a disk, with the bytes it has free in
// *free_bytes (when not null; ~0 for one that counts none); -1 with errno.
ORV_API int Hra6_Ku__InMemory(int fd, u64* free_bytes);
// The bytes the process may still take in memory before the system's killer
// ends it: the least room of its memory groups (a level's limit less its
// use, the page cache it could give back counted free) and of the machine
// (its available memory). -1 with errno where a figure cannot be read.
ORV_API int Hra6_Ku__MemoryRoom(u64* room);
// Opens what a create of name in folder (its descriptor, walk standing on
// it) writes (CreateTarget.cpp): a link at the name followed by walking its
// folder part while it leads inside the system's folders (*folder and walk
// then the target's folder, the old descriptor closed), its name into target
// (most + 1 bytes).
// The descriptor of a temporary that replaces the file at the commit (with
// TempCreate's *tag), or, for a file written in place (*tag
// HRA6_TAG_IN_PLACE), of a spool on the disk that the commit copies over it
// (Hra6_Ku__InPlaceBuffer): the file itself is never cut or written before.
// -1 with errno for a name the create refuses: a link leading elsewhere
// (ELOOP), another user's link or file in a shared sticky folder (EACCES), a
// folder (EISDIR), anything else not a plain file (EINVAL), a file "wb" could
// not open.
ORV_API int Hra6_Ku__CreateOpen(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, const char* name, u32 most,
                                char* target, u32* tag, int held = -1);
// A link at name in *folder (walk standing on it) followed once, as a create
// follows it, for a writer that keeps the link and writes the file it names:
// its folder part walked (*folder and walk then the file's folder, the old
// descriptor closed), its last part into name (most + 1 bytes). 0 when
// something other than a link lies there now; -1 with errno: ELOOP for a
// link that leads outside the system's folders, to no file name or to
// another link, ENOENT for one that names nothing (a dangling link), EACCES
// for one (at the name or on its way) that the kernel's rule for links in
// shared sticky folders would not follow (Hra6_Ku__LinkRead), else the
// system's.
ORV_API int Hra6_Ku__LinkFollow(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, char* name, u32 most);
// Hra6_Ku__ReplaceOpen's work in folder (a descriptor, not taken; walk
// standing on it, or null), path then naming it in failures only. A link at
// the name is followed to the plain file it names inside the system's
// folders (Hra6_Ku__LinkFollow) and that file saved, the link kept; with no
// walk, or with HRA6_MODE_LINK_KEPT, a link is refused (ELOOP) and stays.
ORV_API int Hra6_Ku__ReplaceOpenAt(HriKx_v* ctx, Hra6_Ku__Walk* walk, Hra6_Ku__Replace* r, int folder,
                                   const char* path, u32 mode);

// What must be had before a commit lets the old file go (a move to another
// file system takes its source): Take runs once the new file is in name's
// place and the folder synced, the old file still held under the
// temporary's name; false (errno set) gives name back its old file (or
// frees it), on the disk too, and fails the commit. A file system without
// the exchange has dropped the old file by then: a refusal there leaves the
// new file in its place, the commit failed all the same.
struct Hra6_Ku__CommitGate {
  bool (*Take)(void* data);
  void* Data;
};
ORV_API u32 Hra6_Ku__ReplaceCommitGated(int folder, const char* temp, const char* name, int fd,
                                        const Hra6_Ku__CommitGate* gate, int* error);

// The request text as UTF-8 in a buffer of HRA6_PATH_ROOM + 1 bytes; false
// when it does not fit (it would have been cut).
ORV_API bool Hra6_Ku__RequestText(HriKx_v* ctx, u64 text, char* out);
// The same for a whole path of a copy or move, in HRA6_WHOLE_PATH_ROOM bytes.
ORV_API bool Hra6_Ku__RequestPath(HriKx_v* ctx, u64 text, char* out);

// One operation on a request: its record, held under the file box's shared
// gate and its own exclusive gate from Begin to End. While the operation
// waits for a file's lock (Hra6_Ku__FileWaitBegin) the box's gate is let go
// of and taken again after: Record is found again then, and an address of
// the record read before such a wait is stale (a new request may have grown
// the box and moved it).
struct Hra6_Ku__FileOp {
  HriKx_v* Ctx;
  Hra6_Ku__FileRequest* Request;
  Hra6_Ku__TaKro_t* Record;
  YxToGate* Gate;
  u32 Brain;
  Hra6_Ku__FileOp* Outer;  // the operation the thread ran when this one began
  bool Away;               // the box's gate let go of for a wait
};
// Finds (with make: gets or makes) the request's record and holds it; false
// when there is none.
ORV_API bool Hra6_Ku__FileOpBegin(Hra6_Ku__FileOp* op, HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool make);
// Stores the result (previous result, last result) while the record is held,
// lets it go, sets the brain status; answers the result.
ORV_API u32 Hra6_Ku__FileOpEnd(Hra6_Ku__FileOp* op, u32 result);
// Lets the record go storing nothing.
ORV_API void Hra6_Ku__FileOpLeave(Hra6_Ku__FileOp* op);
// Around every wait of this thread for a file's lock or its turnstile (the
// journal's poll, before its first sleep and once it ends): the box's gate
// of the operation the thread runs, if any, let go of, then taken again and
// its record found again (Hra6_Ku__FileOp::Record). The record's own gate
// stays held across, so no other operation of its request runs meanwhile.
// Nothing when the thread runs no operation.
ORV_API void Hra6_Ku__FileWaitBegin(void);
ORV_API void Hra6_Ku__FileWaitEnd(void);
// For tests: when set, called right after an operation let go of the box's
// gate.
ORV_API void (*Hra6_Ku__FileOpLetGo)(const Hra6_Ku__FileRequest* request);
// 22 for a request without record, stored only when asked (create, open).
ORV_API u32 Hra6_Ku__FileOpNone(Hra6_Ku__FileOp* op, bool store);
// Drops the file being created under the request, if any (its stream
// closed, its temporary removed, the old file kept), as the operations do:
// under the record's gate, storing no result. Another brain than its writer
// dropping it, the writer learns it at its next write, Whole or close.
// 0, or 22 when the record could not be held (there is none, or the wait
// for the box gave up in the shut-down's phase): nothing was dropped.
ORV_API u32 Hra6_Ku__FileDrop(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The request's reads of the file it has open for reading ended (its
// stream closed, a file being created left as it is), as after a step of
// theirs that let go of the file's lock (EDEADLK): it reads nothing of that
// file until it opens one again.
ORV_API void Hra6_Ku__FileReadsEnd(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The end of the reads beside a create that has ended: a request that reads
// a file (the committed one, or the old one after a failed create or
// commit) reads on that one alone, the other let go of; one that reads none
// opens its name (Hra6_Ku__SuKro__TraYa_Yz_wq, and its answer), unless its
// commit gave way to another writer (EDEADLK: its reads' places are of a
// file that writer replaces). So a save that opens its files again cannot
// lose them to a failed open.
ORV_API u32 Hra6_Ku__FileReadOn(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The same on a record held by an operation of brain (a plain stream is
// closed); the drop a failed write or a close makes.
ORV_API void Hra6_Ku__RecordDrop(Hra6_Ku__TaKro_t* record, u32 brain);
// After brain's delete of name in folder (a descriptor) under the record
// held: a plain stream is closed, and the file being created is dropped when
// it is the file deleted; one being created under another name goes on. True
// when the record's stream ended (its end and position are then zero).
ORV_API bool Hra6_Ku__RecordDeleted(Hra6_Ku__TaKro_t* record, u32 brain, int folder, const char* name);
// What keys a record in a table beside the records, the same while the
// box grows and moves it (its index there); under the box's gate.
ORV_API u64 Hra6_Ku__RecordKey(const Hra6_Ku__TaKro_t* record);
// The old bytes of the file a record reads after a commit in place whose
// undo failed (OldBytes.cpp), for its checked reads. Room for the record's
// entry is had before the commit (false: ENOMEM); the keep then cannot
// fail, and takes the place of an earlier one. The end closes them. Each
// under the record's gate.
ORV_API bool Hra6_Ku__OldBytesRoom(const Hra6_Ku__TaKro_t* record);
ORV_API void Hra6_Ku__OldBytesKeep(const Hra6_Ku__TaKro_t* record, Hra6_Ku__OldBytes old);
ORV_API void Hra6_Ku__OldBytesEnd(const Hra6_Ku__TaKro_t* record);
// The record's old bytes (Fd -1: none).
ORV_API Hra6_Ku__OldBytes Hra6_Ku__OldBytesOf(const Hra6_Ku__TaKro_t* record);
// Gives back the record's list of writers (FileStreams.cpp): only once no
// brain calls on the record any more.
ORV_API void Hra6_Ku__RecordWritersEnd(Hra6_Ku__TaKro_t* record);
