// Store files seen through their file requests. The file services own the
// paths (folder and name checks, the part file a create writes and its close
// renames); the store reads only sizes and texts here.
#include "StoreFiles.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include "FileAccess.h"
#include "Hre7_Me.h"
#include "TextValues.h"

void Hrx2_Tz__StoreText(HriKx_v* ctx, u64 text, char* out, u32 size) {
  if (!size) return;
  out[0] = 0;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
  if (text >> 32) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, out, size, text);
  out[size - 1] = 0;
}

// Read whole as the file services read them: a path cut short would name
// another file (the make's line names this one as the file it saved).
static_assert(HRX2_STORE_PATH_ROOM >= 2 * HRA6_PATH_ROOM + 1, "a folder and a name as RequestText reads them");
bool Hrx2_Tz__TxKu__FilePath(HriKx_v* ctx, u32 package, char* out, u32 size) {
  if (!size) return false;
  out[0] = 0;
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(package);
  if (!key || (Handle_Kind(key->Handle) >> 2) == 0) return false;
  char folder[HRA6_PATH_ROOM + 1], name[HRA6_PATH_ROOM + 1];
  if (!Hra6_Ku__RequestText(ctx, Handle_Text(key->Handle, HANDLE_FOLDER), folder) ||
      !Hra6_Ku__RequestText(ctx, Handle_Text(key->Handle, HANDLE_NAME), name) || !name[0])
    return false;
  if ((u32)snprintf(out, size, "%s%s", folder, name) < size) return true;
  out[0] = 0;
  return false;
}

// The record is read inside an operation of its request: another brain's
// new request may grow the box and move every record, so an address found
// before is never kept past the box's gate.
bool Hrx2_Tz__StoreFileSizeOf(HriKx_v* ctx, u8* handle, u64* size) {
  *size = 0;
  Hra6_Ku__FileRequest* request = Handle_Request(handle);
  Hra6_Ku__FileOp op;
  if (!request->Box || !Hra6_Ku__FileOpBegin(&op, ctx, request, false)) {
    errno = EBADF;
    return false;
  }
  struct stat st;
  bool known = false;
  if (!op.Record->Stream)
    errno = EBADF;
  else if (fstat(fileno(op.Record->Stream), &st) == 0)
    known = true;
  const int e = errno;
  Hra6_Ku__FileOpLeave(&op);
  errno = e;
  if (known) *size = (u64)st.st_size;
  return known;
}

u64 Hrx2_Tz__StoreFileSize(HriKx_v* ctx, u8* handle) {
  u64 size;
  return Hrx2_Tz__StoreFileSizeOf(ctx, handle, &size) ? size : 0;
}

u64 Hrx2_Tz__StoreFileEnd(HriKx_v* ctx, u8* handle) {
  Hra6_Ku__FileRequest* request = Handle_Request(handle);
  Hra6_Ku__FileOp op;
  if (!request->Box || !Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return 0;
  const u64 end = op.Record->End;
  Hra6_Ku__FileOpLeave(&op);
  return end;
}
