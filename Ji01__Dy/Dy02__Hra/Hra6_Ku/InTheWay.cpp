// What a failed write names: the path the user must look at (the file, or
// the source a copy could not read) and the system's reason.
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <string.h>

void Hra6_Ku__InTheWayNote(Hra6_Ku__InTheWay* way, const char* path, int error) {
  if (!way) return;
  way->Error = error;
  Utf8_ChyBry__Fo_wu(way->Path, sizeof way->Path, "%s", path ? path : "");
}

const char* Hra6_Ku__InTheWayText(const Hra6_Ku__InTheWay* way, char* out, u32 size) {
  char reason[256];
  Utf8_ChyBry__Fo_wu(out, size, "%s: %s", way->Path, Hre5_Kwy__ErrorReason(way->Error, reason, sizeof reason));
  return out;
}

// The temporary is unnamed: a "<path>.part" beside the file may be the
// user's, and is neither taken nor removed.
u32 Hra6_Ku__FileWriteNoted(HriKx_v* ctx, const char* path, const void* data, u64 size, u32 mode,
                            Hra6_Ku__InTheWay* way) {
  int error = 0;
  const char* failed = nullptr;
  const u32 step = Hra6_Ku__FileReplace(ctx, path, data, size, mode, &error, &failed);
  if (step) Hra6_Ku__InTheWayNote(way, failed ? failed : path, error);
  return step;
}
