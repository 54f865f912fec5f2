// A failed save of a user's store is said at ERROR level with the file, the
// step and the system's reason: a full disk must never leave the user
// believing the work was kept. The file services keep the first failed step
// of a created file in its record; the request's last result tells whether
// that record's failure belongs to the operation that just failed. The save
// puts the old files back right after, which forgets that step: the step and
// its errno are kept for the caller first, per thread as errno is, with the
// part file when it was what could not be made (something in its place).
// Each package's failures are counted for the whole process too: a save may
// run on any brain (a stop's saves on the workers'), and the caller that
// answers for a run (a make's line) must learn of every one.
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "FileAccess.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"
#include "StoreFiles.h"

namespace {

constexpr u32 kErrorLog = Orvanta__LogCode(1, 2, 7);

thread_local Hrx2_Tz__SaveFailure gLastSave{};
thread_local char gLastPart[STORE_PATH_ROOM];

// The process's failed saves of each package: how many, and the last one.
constexpr u32 kCountedPackages = 16;
struct Counted {
  u32 Count;
  Hrx2_Tz__SaveFailure Last;
  char Path[STORE_PATH_ROOM];
};
pthread_mutex_t gCountedLock = PTHREAD_MUTEX_INITIALIZER;
Counted gCounted[kCountedPackages];

void Count(u32 package, const Hrx2_Tz__StoreFailure& f) {
  if (package >= kCountedPackages) return;
  pthread_mutex_lock(&gCountedLock);
  Counted& c = gCounted[package];
  ++c.Count;
  c.Last = f.Why;
  snprintf(c.Path, sizeof c.Path, "%s", f.Path);
  pthread_mutex_unlock(&gCountedLock);
}

// "<folder>/<name>" of a handle, the folder resolved when it can be; "" when
// the handle names no file.
void HandlePath(HriKx_v* ctx, const u8* h, char* out, u32 size) {
  out[0] = 0;
  if (Handle_Kind(h) != HRA6_REQUEST_FILE) return;
  char folder[HRA6_PATH_ROOM + 1], name[HRA6_PATH_ROOM + 1], resolved[HRA6_PATH_ROOM];
  if (!Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_FOLDER), folder)) folder[0] = 0;
  if (!Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_NAME), name)) name[0] = 0;
  // Resolving logs a refusal of its own; a folder the services refused is
  // shown as the text the handle holds.
  const i32 status = ctx ? ctx->Status : 0;
  const char* shown = folder[0] && Hra6_Ku__FolderInside(ctx, folder, resolved) ? resolved : folder;
  if (ctx) ctx->Status = status;
  const size_t f = strlen(shown);
  snprintf(out, size, "%s%s%s", shown, f && shown[f - 1] != '/' ? "/" : "", name);
}

// The path a created file's failed step names: the file itself, at every
// step (its temporary has no name of the user's to clear). True for a part
// file, which it never is.
bool FailedPath(HriKx_v* ctx, const u8* h, u32, char* out, u32 size) {
  char path[STORE_PATH_ROOM];
  HandlePath(ctx, h, path, sizeof path);
  snprintf(out, size, "%s", path);
  return false;
}

// The kept step and error of a handle whose last operation failed at one:
// read inside an operation of its request, since another brain's new request
// may move the record once the box's gate is let go of.
bool FailedStep(HriKx_v* ctx, u8* h, u32* step, i32* error) {
  Hra6_Ku__FileRequest* request = Handle_Request(h);
  if (!request->Box || __atomic_load_n(&request->Last, __ATOMIC_ACQUIRE) == HRA6_FILE_OK) return false;
  Hra6_Ku__FileOp op;
  if (!Hra6_Ku__FileOpBegin(&op, ctx, request, false)) return false;
  *step = op.Record->FailStep;
  *error = op.Record->FailError;
  Hra6_Ku__FileOpLeave(&op);
  return *step != HRA6_STEP_NONE;
}

}  // namespace

void Hrx2_Tz__TxKu__Failure(HriKx_v* ctx, u32 package, u32 result, Hrx2_Tz__StoreFailure* out) {
  out->Path[0] = 0;
  out->AtPart = false;
  out->Why = Hrx2_Tz__SaveFailure{package, result, HRA6_STEP_NONE, 0};
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(package);
  if (!key) return;
  HandlePath(ctx, key->Handle, out->Path, sizeof out->Path);
  for (u8* h : {key->Handle, key->Handle2}) {
    u32 step = HRA6_STEP_NONE;
    i32 error = 0;
    if (!FailedStep(ctx, h, &step, &error)) continue;
    out->AtPart = FailedPath(ctx, h, step, out->Path, sizeof out->Path);
    out->Why.Step = step;
    out->Why.Error = error;
    return;
  }
}

void Hrx2_Tz__TxKu__SaveFailed(HriKx_v* ctx, u32 package, u32 result) {
  Hrx2_Tz__StoreFailure f;
  Hrx2_Tz__TxKu__Failure(ctx, package, result, &f);
  gLastSave = f.Why;
  snprintf(gLastPart, sizeof gLastPart, "%s", f.AtPart ? f.Path : "");
  Count(package, f);
  if (!SyKi_l.MoDz) return;
  char why[HRX2_FAILURE_TEXT_ROOM];
  Hrx2_Tz__SaveFailureText(&f.Why, why, sizeof why);
  ORV_LOG(ctx, kErrorLog, "Dromelith#%d Save Failed: %s: %s", (int)package, f.Path, why);
}

const Hrx2_Tz__SaveFailure* Hrx2_Tz__TxKu__LastSaveFailure(void) { return &gLastSave; }

const char* Hrx2_Tz__TxKu__LastSavePart(void) { return gLastPart; }

u32 Hrx2_Tz__TxKu__SaveFailures(u32 package, Hrx2_Tz__SaveFailure* last, char* path, u32 size) {
  if (last) *last = Hrx2_Tz__SaveFailure{package, 0, HRA6_STEP_NONE, 0};
  if (path && size) path[0] = 0;
  if (package >= kCountedPackages) return 0;
  pthread_mutex_lock(&gCountedLock);
  const Counted& c = gCounted[package];
  const u32 n = c.Count;
  if (last && n) *last = c.Last;
  if (path && size) snprintf(path, size, "%s", c.Path);
  pthread_mutex_unlock(&gCountedLock);
  return n;
}

void Hrx2_Tz__SaveFailureText(const Hrx2_Tz__SaveFailure* f, char* out, u32 size) {
  if (f->Step == HRA6_STEP_NONE) {
    snprintf(out, size, "result %u", f->Result);
    return;
  }
  // The system's text may be a constant of its own rather than the buffer.
  char buffer[256];
  const char* reason = Hre5_Kwy__ErrorReason(f->Error, buffer, sizeof buffer);
  snprintf(out, size, "%s: %s", Hra6_Ku__FileStepName(f->Step), reason);
}
