// The files behind a package's two storage handles: the handle's fields, its
// folder and name as UTF-8, and the atomic save (temporary file, fsync,
// rename, folder fsync). Folder and name come from store records, so they are
// outside input: the name must be one plain path component and the folder an
// absolute path; the last component is never followed through a link.
#pragma once

#include "RecordStore.h"

constexpr u32 HANDLE_NAME = 8, HANDLE_FOLDER = 16, HANDLE_FLAGS = 34, HANDLE_KIND = 36;
constexpr u16 HANDLE_FIRST_SAVE = 0x4000, HANDLE_NO_WRITE = 0x8000;
constexpr u32 HANDLE_KIND_DISK = 6, HANDLE_KIND_NONE = 15;
constexpr u32 STORE_TEXT_BYTES = 2048;
constexpr u64 STORE_FILE_LIMIT = 1ull << 32;  // offsets stay below 4 GiB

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

// The UTF-8 of a text reference into out (always terminated; "" for none).
void Hrx2_Tz__StoreText(HriKx_v* ctx, u64 text, char* out, u32 size);
// 1 when name is one plain component: not empty, not "." or "..", no '/',
// no control bytes.
bool Hrx2_Tz__StoreNamePlain(const char* name);
// Opens the handle's folder (absolute) as a directory descriptor: the fd, or
// -1 with *result 21 (no folder) or 26 (bad folder or name); name receives the
// checked file name.
int Hrx2_Tz__StoreFolderOpen(HriKx_v* ctx, const u8* handle, char* name, u32 size, u32* result);

// The descriptor a handle reads and writes through: stored in the handle's
// first word plus one (0 = none) until the file-handle services land.
int Hrx2_Tz__HandleFd(const u8* handle);
void Hrx2_Tz__HandleBind(u8* handle, int fd);

// One file of an atomic save: "<name>.tmp" beside the file, made exclusively;
// the handle writes into it until the commit renames it over the file.
struct Hrx2_Tz__SaveFile {
  u8* Handle;
  int Folder;
  int Temp;
  u32 OldWords[2];  // the handle's binding before the save
  char Name[256];
  char TempName[264];
};
// 0, or 25 (cannot create), 21/26 as the folder open.
u32 Hrx2_Tz__SaveFile_Begin(HriKx_v* ctx, Hrx2_Tz__SaveFile* f, u8* handle);
// fsync of the temporary file; 0 or 26.
u32 Hrx2_Tz__SaveFile_Sync(Hrx2_Tz__SaveFile* f);
// Renames the temporary over the file and syncs the folder; the handle keeps
// the new file open and the old descriptor is closed. 0 or 25.
u32 Hrx2_Tz__SaveFile_Commit(Hrx2_Tz__SaveFile* f);
// Gives up: removes the temporary and binds the handle to its old file again.
void Hrx2_Tz__SaveFile_Abandon(Hrx2_Tz__SaveFile* f);
