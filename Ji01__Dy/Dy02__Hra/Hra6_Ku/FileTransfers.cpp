// Copy, move and delete of a request's files: they work on names, need no
// open stream, and refuse any path that leaves the system's folders or runs
// through a link at its end.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <unistd.h>

static u32 KindOf(const Hra6_Ku__FileRequest* request) { return request->Kind & 0x3FF; }

// Both paths checked and resolved, or the refusal code.
static u32 TwoPaths(HriKx_v* ctx, const char* from, const char* to, char* from_out, char* to_out, u32 refusal) {
  if (!Hra6_Ku__PathInside(ctx, from, from_out) || !Hra6_Ku__PathInside(ctx, to, to_out)) return refusal;
  return HRA6_FILE_OK;
}

u32 Hra6_Ku__SuKro__ChoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  if (KindOf(request) != HRA6_REQUEST_FILE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  char source[HRA6_PATH_ROOM], destination[HRA6_PATH_ROOM];
  u32 r = TwoPaths(ctx, from, to, source, destination, HRA6_FILE_FOLDER);
  if (r == HRA6_FILE_OK && Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(ctx, destination, source, nullptr) != 0)
    r = HRA6_FILE_FOLDER;
  return Hra6_Ku__FileOpEnd(&op, r);
}

u32 Hra6_Ku__Tra_ChyGeAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  if (KindOf(request) != HRA6_REQUEST_FILE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  char source[HRA6_PATH_ROOM], destination[HRA6_PATH_ROOM];
  u32 r = TwoPaths(ctx, from, to, source, destination, HRA6_FILE_NOT_OPENED);
  if (r == HRA6_FILE_OK && Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(ctx, destination, source, nullptr) != 0)
    r = HRA6_FILE_NOT_OPENED;
  return Hra6_Ku__FileOpEnd(&op, r);
}

u32 Hra6_Ku__SuKro__ChxSpoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder, const char* name) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  if (KindOf(request) != HRA6_REQUEST_FILE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  char resolved[HRA6_PATH_ROOM], directory[HRA6_PATH_ROOM];
  if (!Hra6_Ku__FolderInside(ctx, folder, resolved)) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_NOT_OPENED);
  if (!Hra6_Ku__NameValid(name, HRA6_NAME_MAX)) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, Orvanta__LogCode(2, 6, 5), "File request refused: %s \"%s\"", "not a file name", name ? name : "");
    return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_NOT_OPENED);
  }
  Utf8_ChyBry__Fo_wu(directory, sizeof directory, "%s/", resolved);
  if (Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(ctx, directory, name) != 0) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_NOT_OPENED);
  // The file is gone: a file being created under the record is dropped, not
  // renamed back into being at a later close.
  Hra6_Ku__TaKro_t* record = op.Record;
  Hra6_Ku__RecordDrop(record, op.Brain);
  record->End = 0;
  record->Position = 0;
  return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
}

static bool Texts(HriKx_v* ctx, const Hra6_Ku__FileRequest* request, char* first, char* second) {
  first[0] = second[0] = 0;
  if ((request->Kind & 0x3FF) != HRA6_REQUEST_FILE) return true;
  return Hra6_Ku__RequestText(ctx, request->Name, first) && Hra6_Ku__RequestText(ctx, request->Folder, second);
}

u32 Hra6_Ku__SuKro__Cho_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_PATH_ROOM + 1], folder[HRA6_PATH_ROOM + 1];
  if (!Texts(ctx, request, name, folder)) name[0] = 0;
  return Hra6_Ku__SuKro__ChoAt(ctx, request, name, folder);
}

u32 Hra6_Ku__Tra_ChyGe_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_PATH_ROOM + 1], folder[HRA6_PATH_ROOM + 1];
  if (!Texts(ctx, request, name, folder)) name[0] = 0;
  return Hra6_Ku__Tra_ChyGeAt(ctx, request, folder, name);
}

u32 Hra6_Ku__SuKro__ChxSpo_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_PATH_ROOM + 1], folder[HRA6_PATH_ROOM + 1];
  if (!Texts(ctx, request, name, folder)) name[0] = 0;
  return Hra6_Ku__SuKro__ChxSpoAt(ctx, request, folder, name);
}
