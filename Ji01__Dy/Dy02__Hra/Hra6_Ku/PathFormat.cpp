// Paths built into fixed buffers. A bounded format cuts a text that does not
// fit, which for a path is worse than failing: the cut path names another
// file, and the write or the make that follows puts it there (a folder
// relative to an open folder takes names the kernel would refuse whole). So a
// path is built whole or not at all.
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

u32 Hra6_Ku__PathFormat(HriKx_v* ctx, u32 code, char* out, u32 size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = size ? vsnprintf(out, size, format, args) : -1;
  va_end(args);
  if (n >= 0 && (u32)n < size) {
    va_end(again);
    return 1;
  }
  if (size) out[0] = 0;
  if (code) {
    // The whole path, which the line must name: the user shortens it.
    char* whole = nullptr;
    if (vasprintf(&whole, format, again) < 0) whole = nullptr;
    char reason[256];
    const char* why = Hre5_Kwy__ErrorReason(ENAMETOOLONG, reason, sizeof reason);
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, code, "PATH_TOO_LONG: %s: %s", whole ? whole : format, why);
    else
      Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nPATH_TOO_LONG: %s: %s", whole ? whole : format, why);
    free(whole);
  }
  va_end(again);
  errno = ENAMETOOLONG;
  return 0;
}
