// Store files on disk. Every path is made of a checked absolute folder opened
// as a directory and a plain name opened relative to it, so a record cannot
// steer a write outside its folder and no working directory changes.
//
// The save writes "<name>.tmp" (exclusive create, mode 0600) and renames it
// over the file only after an fsync, then syncs the folder: a crash at any
// moment leaves either the old file whole or the new one complete.
#include "StoreFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Hrz5_Ki.h"

// The UTF-8 form of a text reference (text values own it).
ORV_API u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const void* view, char* out, u32 size, u64 text);

void Hrx2_Tz__StoreText(HriKx_v* ctx, u64 text, char* out, u32 size) {
  if (!size) return;
  out[0] = 0;
  if (text >> 32) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, nullptr, out, size, text);
  out[size - 1] = 0;
}

bool Hrx2_Tz__StoreNamePlain(const char* name) {
  if (!name[0] || !strcmp(name, ".") || !strcmp(name, "..")) return false;
  for (const u8* p = (const u8*)name; *p; ++p)
    if (*p == '/' || *p < 0x20 || *p == 0x7F) return false;
  return strlen(name) < 240;
}

int Hrx2_Tz__StoreFolderOpen(HriKx_v* ctx, const u8* handle, char* name, u32 size, u32* result) {
  char folder[STORE_TEXT_BYTES];
  Hrx2_Tz__StoreText(ctx, Handle_Text(handle, HANDLE_FOLDER), folder, sizeof folder);
  Hrx2_Tz__StoreText(ctx, Handle_Text(handle, HANDLE_NAME), name, size);
  if (folder[0] != '/' || !Hrx2_Tz__StoreNamePlain(name)) {
    *result = ORV_WRONG_KIND;
    return -1;
  }
  for (const u8* p = (const u8*)folder; *p; ++p)
    if (*p < 0x20 || *p == 0x7F) {
      *result = ORV_WRONG_KIND;
      return -1;
    }
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) *result = ORV_TRANSFER_FAILED;
  return fd;
}

int Hrx2_Tz__HandleFd(const u8* handle) {
  u32 word;
  memcpy(&word, handle, 4);
  return (int)word - 1;
}

void Hrx2_Tz__HandleBind(u8* handle, int fd) {
  const u32 word = fd >= 0 ? (u32)fd + 1 : 0, box = 0;
  memcpy(handle, &word, 4);
  memcpy(handle + 4, &box, 4);
}

u32 Hrx2_Tz__SaveFile_Begin(HriKx_v* ctx, Hrx2_Tz__SaveFile* f, u8* handle) {
  memset(f, 0, sizeof *f);
  f->Handle = handle;
  f->Folder = f->Temp = -1;
  memcpy(f->OldWords, handle, 8);
  u32 r = 0;
  f->Folder = Hrx2_Tz__StoreFolderOpen(ctx, handle, f->Name, sizeof f->Name, &r);
  if (f->Folder < 0) return r;
  snprintf(f->TempName, sizeof f->TempName, "%s.tmp", f->Name);
  // A temporary left by a crashed save is stale: the file itself is whole.
  unlinkat(f->Folder, f->TempName, 0);
  f->Temp = openat(f->Folder, f->TempName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (f->Temp < 0) {
    close(f->Folder);
    f->Folder = -1;
    return ORV_NOT_FOUND;
  }
  Hrx2_Tz__HandleBind(handle, f->Temp);
  return 0;
}

u32 Hrx2_Tz__SaveFile_Sync(Hrx2_Tz__SaveFile* f) { return fsync(f->Temp) == 0 ? 0u : (u32)ORV_WRONG_KIND; }

u32 Hrx2_Tz__SaveFile_Commit(Hrx2_Tz__SaveFile* f) {
  if (renameat(f->Folder, f->TempName, f->Folder, f->Name) != 0) return ORV_NOT_FOUND;
  fsync(f->Folder);
  close(f->Folder);
  f->Folder = -1;
  u32 old;
  memcpy(&old, f->OldWords, 4);
  if (old && (int)old - 1 != f->Temp) close((int)old - 1);
  f->Temp = -1;
  return 0;
}

void Hrx2_Tz__SaveFile_Abandon(Hrx2_Tz__SaveFile* f) {
  if (f->Temp >= 0) {
    close(f->Temp);
    unlinkat(f->Folder, f->TempName, 0);
    memcpy(f->Handle, f->OldWords, 8);
  }
  if (f->Folder >= 0) close(f->Folder);
  f->Folder = f->Temp = -1;
}
