// Inside the file layer: the rollback journal's parts and the one interface
// between them. Each file holds one mechanism, its contract on top:
// - JournalKey.cpp: what makes a file itself (its file system's own id,
//   inode, generation, birth time), what a journal's name is made from;
// - JournalForm.cpp: the journal's bytes on the disk (its head, its CRCs, its
//   names in the state folder) and the reads and writes of them;
// - JournalCut.cpp: what a commit and its undo may leave in the file, and the
//   play-back of the old bytes;
// - JournalLock.cpp: the file's lock and its turnstile;
// - JournalSettle.cpp: a journal left by a commit that ended, settled under
//   the file's lock at the file's next step;
// - JournalSweep.cpp: the start's sweep of the state folder;
// - JournalCommit.cpp: a commit's own journal, from its write to its end;
// - KeptLinks.cpp: the records of the links that keep a file a commit by
//   rename replaced;
// - JournalRecover.cpp: an open's recovery of the file and its kept link;
// - JournalHold.cpp: the pair's hold, kept until its companion's commit;
// - JournalPending.cpp: what this run knows it left pending.
// Nothing here is the module's: the file layer's own steps call the
// Hra6_Ku__Journal* functions of Hra6_Ku.h.
#pragma once

#include "FileAccess.h"

#include <stddef.h>
#include <sys/stat.h>

namespace hra6_journal {

// ---------------------------------------------------------------------------
// The journal's form (JournalForm.cpp).

// The journal's first bytes; the old bytes follow them, then a check of each
// sector of the new bytes, then where the file was at the write (its place,
// PathLength bytes): the path of the name the commit wrote through (what the
// start's sweep looks for the file at), then a NUL and the device number its
// file system had (what tells the file from a block-level copy of its disk;
// a journal of the earlier build has the path alone: a path holds no NUL,
// so the form tells itself).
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
  u32 PathLength;     // of the place (0: none known)
  u32 PathCrc;        // of the place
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
// A place: the path, a NUL, the device number.
constexpr u32 kPlaceMost = kPathMost + 1 + 8;

// Where a journal's file was at its write, as its place holds it.
struct Place {
  char Path[kPathMost + 1];  // ended; "" where none is known
  u64 Device;                // 0 where none was recorded (the earlier build)
};

constexpr char kMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '3'};
// The form whose field at Volume is the device number: a journal of a file
// system with no id, and every journal the earlier build wrote (its
// OldEndCrc 0). Played only where that number still holds its file, and
// kept elsewhere (the start's sweep finds it under its name of the same
// form).
constexpr char kMagicByDevice[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '2'};
constexpr size_t kPiece = 1u << 20;
constexpr u64 kSector = 512;  // the part a disk writes whole
static_assert(kPiece % kSector == 0);

// The size of the checks of new_length bytes, one CRC a sector: no wrap for
// any length (at most 2^57).
constexpr u64 ChecksSize(u64 new_length) { return (new_length / kSector + (new_length % kSector != 0)) * 4; }
static_assert(ChecksSize(~0ull) == (1ull << 57) && ChecksSize(513) == 8 && ChecksSize(0) == 0);

// A commit's own journal, and the pair's hold: a commit journal of a store
// file kept under a name of its own once the commit went through, until the
// companion's commit is whole too (Hra6_Ku__JournalHandOver); a hold's next
// form is written beside it before it takes its place.
enum Kind { kCommit, kHold, kHoldNext };

// The tag of a kind's names (the one of a kept link is HRA6_TEMP_TAGS - 2).
constexpr u32 KindTag(Kind kind) { return HRA6_TEMP_TAGS - (kind == kCommit ? 1 : kind == kHold ? 3 : 4); }

// ---------------------------------------------------------------------------
// The file's key (JournalKey.cpp).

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

// What names the file system fd lies on across mounts and reboots: its own
// id (never 0), or 0 where it reports none. False with errno.
bool VolumeOf(int fd, u64* volume);
// The key of the file open at fd (st its status): false with errno. A file
// system that keeps no generation or no birth time has 0 there.
bool KeyOf(int fd, const struct stat& st, Key* key);
bool KeyEq(const Key& a, const Key& b);
// The key a head names (its owner the user).
Key KeyIn(const Head& head);
bool ForKey(const Head& head, const Key& key);
// Whether a and b, one inode of one file system, are shown to be two files:
// a part of the key each side gave, read as different. A part one side could
// not give (0: its file system keeps none, or the call that asks answered as
// if it kept none) tells nothing, so it never lets a journal go.
bool ShownOther(const Key& a, const Key& b);
// Whether device is mounted now (in this process's view) with a file system
// of id volume: then it is the disk a journal written there belongs to, and
// another device with that id a copy of it. 1, 0, -1 with errno where the
// list of mounts cannot be read (a mount point that cannot be looked at
// shows nothing).
int MountedWith(u64 device, u64 volume);
// Whether the file of key is the one the journal of head and place was
// written for: 1; 0 where it is not shown to be (another file, or a copy of
// its disk: the same id, inodes, generations and birth times); -1 with
// errno.
int OwnFile(const Head& head, const Place& place, const Key& key);
// The key of the file a commit's journal j puts back (its owner the user).
Key KeyOfJournal(const Hra6_Ku__Journal& j);

// ---------------------------------------------------------------------------
// The journal's bytes and names (JournalForm.cpp).

u32 Crc(u32 crc, const u8* p, size_t n);
// The journal's name for a file: the file layer's own form (no request can
// name it), from the file's key.
void JournalName(const Key& key, char* out, Kind kind = kCommit);
// Whether name is of the form JournalName makes, and of which kind.
bool JournalNameIs(const char* name, Kind* kind);
// A name of the link that keeps the file a name held before a commit by
// rename (the old one) until the commit of the file that replaced it and
// its companion is whole: the same form, from the name, under the n-th of
// its tags. Anyone who may make names in the folder may take one first: the
// commit takes the first no node holds, and its record says which.
void LinkName(const char* name, u32 n, char* out);
// The user's state folder (Hra6_Ku__StateFolderOpen).
int StateFolder();
bool WriteAll(int fd, const void* data, size_t n, u64 at);
bool ReadAll(int fd, void* data, size_t n, u64 at);
// n bytes from `from` at from_at to `to` at to_at, in pieces through piece,
// their CRC into *crc: false with errno.
bool Copy(int from, u64 from_at, int to, u64 to_at, u64 n, u8* piece, u32* crc);
// kPiece bytes of memory (free), or null with ENOMEM.
u8* PieceGet();
// A second descriptor of the very file fd names, for the mode given: its own
// open file's link reopened.
int Reopen(int fd, int mode);
// The journal of kind for key in state opened for reading: the descriptor;
// -1 with ENOENT where there is none, or where the node there is not a
// plain file of the user's own or of the file's owner (passed over: another
// user's node decides nothing); -1 with another errno where the look
// failed.
int OpenOwn(int state, const Key& key, Kind kind);
// Whether a journal of kind for key lies in state: 1, 0, -1 with errno.
// One whose head (its check right) names another file, or whose place
// shows it a journal of another disk's file of the same key (a copy's
// original, OwnFile), is not this file's: no read of this file waits for it
// or fails on it (a commit of the file removes the one of another file from
// the file's journal name, SettleLocked, and keeps the other disk's).
int Look(int state, const Key& key, Kind kind);
// The head and the place of the journal open at fd when they pass their
// checks, its bytes unread (what the start's sweep reads of each): 1; 0
// when they do not; -1 with errno.
int HeadPeek(int fd, Head* head, Place* place);
// The place of n bytes as a journal holds it (n at most kPlaceMost).
void PlaceFrom(const char* bytes, u32 n, Place* place);
// The head of the journal open at fd when it is whole (its head, its old
// bytes and its checks pass their checks): 1; 0 when it is not; -1 with
// errno when it could not be read.
int HeadRead(int fd, Head* head);
// The journal's name removed and its folder synced.
bool Remove(int folder, const char* name);

// ---------------------------------------------------------------------------
// What a cut leaves, and the play-back (JournalCut.cpp).

// What the file open at file (for reading) holds, against the journal at fd:
// sector by sector only old bytes, only new ones, some of each (a commit or
// its play-back part-way: each sector as the rule on top of JournalCut.cpp
// allows), or anything else (written since). 0, or -1 with errno.
enum Holds { kHoldsOld, kHoldsNew, kHoldsPart, kHoldsOther };
int HoldsOf(int fd, const Head& head, int file, Holds* holds);
// The journal's bytes over file (open for writing), cut to them and synced.
bool Play(int journal, const Head& head, int file);
// The head's OldEndCrc for a file of old_end bytes that a commit of
// new_end bytes writes over, the new bytes read from `from`: false with
// errno.
bool OldEndCrcOf(int from, u64 old_end, u64 new_end, u32* crc);

// ---------------------------------------------------------------------------
// The file's lock (JournalLock.cpp).

// The lock of the open file fd let go of: false with errno (it is held
// still).
bool LockDrop(int fd);
// The lock of type on the open file fd, taken at once or once whoever holds
// it lets go, within its bound: false with errno (EBUSY past the wait),
// nothing of it held. held: fd holds the file for reading already (its
// lock turned into one for writing); a failure leaves that held, but one
// that finds another writer of the file waiting gives way at once
// (EDEADLK): fd's reads let go of, for that writer to get in.
bool LockTake(int fd, short type, bool held = false);
// A lock for writing that fd took over its own reads (LockTake, held) turned
// back into theirs.
void LockBackToReads(int fd);
// held when it is a descriptor of the very file st is the status of (its
// reads' lock is the one a step of theirs on the file converts), else -1;
// -2 with errno when that cannot be told.
int HeldOn(int held, const struct stat& st);
// The commit's lock let go of: closed where it is the commit's own, turned
// back into its reads' where it is theirs.
void LockEnd(Hra6_Ku__Journal* j);

// ---------------------------------------------------------------------------
// The settle of a journal a commit that ended left (JournalSettle.cpp).

// Whether the companion holds the save whose bytes a hold keeps (the
// store's own rule, asked through its open): a hold that matches no save
// there is never played, and the open keeps both files.
struct Matcher {
  Hra6_Ku__JournalCommitted Fn;
  void* Data;
};
// The journal of kind for the file settled, reader and writer descriptors
// of it, writer's open file holding the file's lock for writing: 0, or -1
// with errno (the journal kept).
int SettleLocked(int state, int reader, int writer, const Key& key, Kind kind, bool committed, const Matcher* match);
// What lies in state for the file open at file (key its key), settled under
// the file's lock for writing (held: a descriptor whose reads' lock is
// turned into it and back): 0, or -1 with errno.
int SettleKey(int file, const Key& key, bool holds, bool committed, const Matcher* match, int held = -1);
// SettleKey for the file open at file, st its status (nothing for what is no
// plain file).
int Settle(int file, const struct stat& st, bool holds, bool committed, const Matcher* match, int held = -1);

// ---------------------------------------------------------------------------
// The kept links' records (KeptLinks.cpp).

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

// Whether name in folder still is the file open at fd: 1, 0 when it is
// another or none (with ENOENT), -1 with errno.
int Still(int folder, const char* name, int fd);
// The record's key for name in folder (its Magic, folder and name): false
// with errno.
bool KeptKey(int folder, const char* name, KeptRecord* key);
// The record's name in the state folder (n 0), or the one it is written
// under before its rename (n 1).
void KeptRecordName(const KeptRecord& key, u32 n, char* out);
// Whether a and b are the records of one name.
bool SameKey(const KeptRecord& a, const KeptRecord& b);
// Whether r (the record read for key, key from the name's folder as it is
// now) was written for another disk's folder of the same id: the device it
// recorded is mounted still with that id, and the folder lies on another (a
// block-level copy of that disk). Such a record, and its link, are that
// disk's: neither put back nor removed from here. 1, 0, -1 with errno.
int KeptElsewhere(const KeptRecord& r, const KeptRecord& key);
// The record of key's name in state into *out: 1; 0 when there is none; -1
// with errno.
int KeptRead(int state, const KeptRecord& key, KeptRecord* out);
// r written whole under its name in state: false with errno and *call the
// call that failed.
bool KeptWrite(int state, KeptRecord r, const char** call);
// The record of key's name removed from state, the folder synced: false
// with errno.
bool KeptForget(int state, const KeptRecord& key);
// The link r records, in folder, opened (*fd) when it is the user's own
// plain file with the recorded inode: 1; 0 when nothing of the user's is
// there; -1 with errno.
int KeptOpen(int folder, const KeptRecord& r, uid_t owner, int* fd);
// The link r records (open at fd) removed while its name still is that
// file, the folder synced: 0; -1 with errno and *call the call that failed.
int KeptDrop(int folder, const KeptRecord& r, int fd, const char** call);
// The kept link of name in folder at an open of file (st) settled, with its
// record: 0, or -1 with errno.
int KeptRecover(int folder, const char* name, const struct stat& st, int state, int committed, const Matcher* match,
                bool* replaced);

// ---------------------------------------------------------------------------
// What a run left pending (JournalPending.cpp): known in memory, never
// taken from what lies in a folder.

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

// Whether a hold of key keeps the last whole pair while a later save is
// not whole; noted so, or no longer.
bool HoldPendingIs(const Key& key);
void HoldPendingSet(const Key& key, bool pending);
// key's name noted as pending with r kept while the name holds the file at
// device, inode; or (r null) no longer.
void KeptPendingNote(const KeptRecord& key, const KeptRecord* r, u64 device, u64 inode);
// Whether r is the pending link of its name while the name holds st.
bool KeptPendingIs(const KeptRecord& r, const struct stat& st);
// A commit held for its companion's noted.
void HeldPut(const Held& h);
// The entry of record taken out of the list: false when there is none.
bool HeldTake(const Hra6_Ku__TaKro_t* record, Held* out);
// The commit of j handed to the entry held in place for its file, if any:
// take(j, key, pending) makes its journal the hold (pending: the hold of the
// last whole pair is kept for key) and lets go of its lock, 0 or -1 with
// errno; the entry then keeps the journal, j none. 1 handed over, 0 no entry
// holds the file, -1 with errno (j as take left it).
using HandOverTake = int (*)(Hra6_Ku__Journal* j, const Key& key, bool pending);
int HeldHandOver(Hra6_Ku__Journal* j, HandOverTake take);

}  // namespace hra6_journal
