// The files behind a package's two storage handles (file requests): the
// handle's fields, its texts as UTF-8 and the size of its open file.
#pragma once

#include "Hra6_Ku.h"
#include "RecordStore.h"

constexpr u32 HANDLE_NAME = 8, HANDLE_FOLDER = 16, HANDLE_FLAGS = 34, HANDLE_KIND = 36;
constexpr u16 HANDLE_FIRST_SAVE = 0x4000, HANDLE_NO_WRITE = 0x8000;
constexpr u64 STORE_FILE_LIMIT = 1ull << 32;  // offsets of the file services stay below 4 GiB

inline Hra6_Ku__FileRequest* Handle_Request(u8* h) { return (Hra6_Ku__FileRequest*)h; }
inline u64 Handle_Text(const u8* h, u32 at) {
  u64 v;
  __builtin_memcpy(&v, h + at, 8);
  return v;
}
inline void Handle_SetText(u8* h, u32 at, u64 v) { __builtin_memcpy(h + at, &v, 8); }
inline u16 Handle_Flags(const u8* h) {
  u16 v;
  __builtin_memcpy(&v, h + HANDLE_FLAGS, 2);
  return v;
}
inline void Handle_SetFlags(u8* h, u16 v) { __builtin_memcpy(h + HANDLE_FLAGS, &v, 2); }
inline u32 Handle_Kind(const u8* h) {
  u32 v;
  __builtin_memcpy(&v, h + HANDLE_KIND, 4);
  return v & 0x3FF;
}
// In use: kind 4 or more (bits 2-9 not all 0) and not marked do-not-write.
inline bool Handle_InUse(const u8* h) { return (Handle_Kind(h) >> 2) != 0 && !(Handle_Flags(h) & HANDLE_NO_WRITE); }

// A block kept in the companion file forgets its copy there, when that file
// is gone or made anew: it comes back as a fresh block and the next save-all
// writes it again. Other blocks stay as they are.
inline void KuTi_ForgetCompanionCopy(KuTi* d) {
  if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE) d->BackingLocation = d->StoredSize = d->StoredCrc = 0;
}

// The UTF-8 of a text reference into out (always terminated; "" for none).
void Hrx2_Tz__StoreText(HriKx_v* ctx, u64 text, char* out, u32 size);
// Bytes in the handle's open file (what a read can reach), 0 without one.
u64 Hrx2_Tz__StoreFileSize(HriKx_v* ctx, u8* handle);
// The same for an open, which tells a status call the system failed from a
// small file: false with errno (EBADF: no file open).
bool Hrx2_Tz__StoreFileSizeOf(HriKx_v* ctx, u8* handle, u64* size);

// What Hrx2_Tz__TxKu__Open answers besides 0: 25 only for nothing at the
// name (ENOENT) in its folder and the fallback folder; 26 only for bytes read
// whole that fail their checks; 17 for memory short; HRX2_STORE_KEPT when
// the system failed an open, read or status call of the store file or its
// companion (named by Hrx2_Tz__TxKu__LastOpenFailure), or a close of it is
// under way that the open cannot wait for. Only 25 lets a caller make a new
// store at the name and only 26 set the file aside; after 17 or
// HRX2_STORE_KEPT the files are as they were and nothing may replace them.
constexpr u32 HRX2_STORE_KEPT = 32;
struct Hrx2_Tz__OpenFailure {
  u32 Package;
  i32 Error;         // the system's errno
  const char* Step;  // "open", "read", "status" (a static text)
  char Path[2 * 4096 + 2];
};
// The calling thread's last open that answered HRX2_STORE_KEPT for a failed
// call: which file, which call and the system's reason.
ORV_API const Hrx2_Tz__OpenFailure* Hrx2_Tz__TxKu__LastOpenFailure(void);
// Bytes written so far into the file the handle is creating.
u64 Hrx2_Tz__StoreFileEnd(HriKx_v* ctx, u8* handle);

// Why a save or a create of package n's store files failed: the file (folder
// and name of the handle whose write failed, its part file when that could
// not be made, else the store file's) and the failed step with its errno; a
// failure that was no file step (a block the walk refused, say) has no step.
constexpr u32 STORE_PATH_ROOM = 4096 + HRA6_NAME_MAX + 2;  // a folder of PATH_MAX, "/", a name
struct Hrx2_Tz__StoreFailure {
  char Path[STORE_PATH_ROOM];
  bool AtPart;  // Path is the part file
  Hrx2_Tz__SaveFailure Why;
};
void Hrx2_Tz__TxKu__Failure(HriKx_v* ctx, u32 package, u32 result, Hrx2_Tz__StoreFailure* out);
// One line at ERROR level for a save-all of package n that answered result.
void Hrx2_Tz__TxKu__SaveFailed(HriKx_v* ctx, u32 package, u32 result);
// The failed save-alls of package n in the whole process, whichever thread
// ran them (a stop saves on the brains): how many so far, and into last and
// path (when given) the last one's failure and the file it names (result 0
// and "" before the first). Packages from 16 on are not counted (0).
ORV_API u32 Hrx2_Tz__TxKu__SaveFailures(u32 package, Hrx2_Tz__SaveFailure* last, char* path, u32 size);

// The save-all's header step, once the blocks are in the new store file:
// the collection records' descriptor as record 1 holds it (their location,
// size and CRC there) into the header, and the header, without this
// process's addresses, over the placeholder, naming the records as `records`
// describes them written. 0 or the write's result.
u32 Hrx2_Tz__TxKu__SaveHeader(HriKx_v* ctx, u32 package, TxKu__Header* h, const KuTi* records, u8* handle);
// Null but in tests: called inside the header step, after the header took
// the descriptor and before its copy goes to the file, so that a test can
// let another brain act at that moment.
ORV_API void (*Hrx2_Tz__SaveHeaderStep)(HriKx_v* ctx, u32 package);
