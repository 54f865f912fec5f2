// Copy, move and delete of a request's files: they work on names, need no
// open stream, and refuse any path that leaves the system's folders or runs
// through a link at its end. Each works relative to a descriptor of the
// folder walked to (FileWalk.cpp), as create and open do: a folder as long as a path may be
// holds names as long as a name may be, though the two together are longer
// than any path the system takes whole.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <unistd.h>

static u32 KindOf(const Hra6_Ku__FileRequest* request) { return request->Kind & 0x3FF; }

// Both paths' folders checked and opened, each with the name in it; false
// (nothing left open) when either is refused.
struct TwoPaths {
  int From = -1, To = -1;
  const char *FromName = nullptr, *ToName = nullptr;
  bool Open(HriKx_v* ctx, const char* from, const char* to) {
    From = Hra6_Ku__PathFolderOpen(ctx, from, &FromName);
    if (From >= 0) To = Hra6_Ku__PathFolderOpen(ctx, to, &ToName);
    return From >= 0 && To >= 0;
  }
  ~TwoPaths() {
    if (From >= 0) close(From);
    if (To >= 0) close(To);
  }
};

// The operations on two names: 0, or failure's code.
static u32 Transfer(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to, u32 failure,
                    int (*transfer)(int, const char*, int, const char*, bool)) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  if (KindOf(request) != HRA6_REQUEST_FILE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  TwoPaths paths;
  const bool done = paths.Open(ctx, from, to) && transfer(paths.From, paths.FromName, paths.To, paths.ToName, true) == ORV_OK;
  return Hra6_Ku__FileOpEnd(&op, done ? (u32)HRA6_FILE_OK : failure);
}

u32 Hra6_Ku__SuKro__ChoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to) {
  return Transfer(ctx, request, from, to, HRA6_FILE_FOLDER, Hra6_Ku__FileCopyAt);
}

u32 Hra6_Ku__Tra_ChyGeAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to) {
  return Transfer(ctx, request, from, to, HRA6_FILE_NOT_OPENED, Hra6_Ku__FileMoveAt);
}

u32 Hra6_Ku__SuKro__ChxSpoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder, const char* name) {
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return Hra6_Ku__FileOpNone(&op, false);
  if (KindOf(request) == HRA6_REQUEST_NONE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_OK);
  if (KindOf(request) != HRA6_REQUEST_FILE) return Hra6_Ku__FileOpEnd(&op, HRA6_FILE_FAILED);
  u32 refusal = HRA6_FILE_OK;
  int error = 0;
  Hra6_Ku__Walk walk;
  const int dir = Hra6_Ku__FolderOpen(ctx, folder, name, &walk, &refusal, &error);
  // A file: a folder under the name stays.
  const bool removed = dir >= 0 && unlinkat(dir, name, 0) == 0;
  // The file is gone: a file being created under its name is dropped, not
  // renamed back into being at a later close.
  if (removed) Hra6_Ku__RecordDeleted(op.Record, op.Brain, dir, name);
  if (dir >= 0) close(dir);
  return Hra6_Ku__FileOpEnd(&op, removed ? HRA6_FILE_OK : HRA6_FILE_NOT_OPENED);
}

// The two texts as the operation takes them; only file requests carry them.
static bool Texts(HriKx_v* ctx, const Hra6_Ku__FileRequest* request, char* first, char* second,
                  bool (*read)(HriKx_v*, u64, char*)) {
  first[0] = second[0] = 0;
  if ((request->Kind & 0x3FF) != HRA6_REQUEST_FILE) return true;
  return read(ctx, request->Name, first) && read(ctx, request->Folder, second);
}

u32 Hra6_Ku__SuKro__Cho_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_WHOLE_PATH_ROOM], folder[HRA6_WHOLE_PATH_ROOM];
  if (!Texts(ctx, request, name, folder, Hra6_Ku__RequestPath)) name[0] = 0;
  return Hra6_Ku__SuKro__ChoAt(ctx, request, name, folder);
}

u32 Hra6_Ku__Tra_ChyGe_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_WHOLE_PATH_ROOM], folder[HRA6_WHOLE_PATH_ROOM];
  if (!Texts(ctx, request, name, folder, Hra6_Ku__RequestPath)) name[0] = 0;
  return Hra6_Ku__Tra_ChyGeAt(ctx, request, folder, name);
}

u32 Hra6_Ku__SuKro__ChxSpo_Yz_wq(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  char name[HRA6_PATH_ROOM + 1], folder[HRA6_PATH_ROOM + 1];
  if (!Texts(ctx, request, name, folder, Hra6_Ku__RequestText)) name[0] = 0;
  return Hra6_Ku__SuKro__ChxSpoAt(ctx, request, folder, name);
}
