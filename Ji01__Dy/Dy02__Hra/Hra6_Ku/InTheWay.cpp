// What a failed write names. A write goes through a temporary beside its
// file, so what stops it is often not the file at all but something sitting
// at the temporary's name; the line the user reads names whichever it was.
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

u32 Hra6_Ku__FileWritePart(const char* path, const void* data, u64 size, u32 mode, Hra6_Ku__InTheWay* way) {
  char temp[sizeof way->Path + sizeof HRA6_PART_SUFFIX];
  if (Utf8_ChyBry__Fo_wu(temp, sizeof temp, "%s%s", path, HRA6_PART_SUFFIX) >= sizeof temp) {
    Hra6_Ku__InTheWayNote(way, path, ENAMETOOLONG);
    return HRA6_STEP_CREATE;
  }
  int error = 0;
  const char* failed = nullptr;
  const u32 step = Hra6_Ku__FileReplace(path, temp, data, size, mode, &error, &failed);
  if (step) Hra6_Ku__InTheWayNote(way, failed ? failed : path, error);
  return step;
}
