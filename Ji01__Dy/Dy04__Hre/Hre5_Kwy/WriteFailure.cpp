// A write that did not reach the disk is said once, in the log and on the
// console, with the path and the system's reason: a full disk must never lose
// changes silently.
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

#include <stdio.h>
#include <string.h>

const char* Hre5_Kwy__ErrorReason(int error, char* out, u32 size) {
  if (error == 0) return "incomplete write";
  return strerror_r(error, out, size);
}

void Hre5_Kwy__WriteFailed(HriKx_v* ctx, u32 code, const char* path, int error) {
  char reason[256];
  const char* text = Hre5_Kwy__ErrorReason(error, reason, sizeof reason);
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, code, "WRITE_FAILED: %s: %s", path ? path : "", text);
    return;
  }
  Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nWRITE_FAILED: %s: %s", path ? path : "", text);
}
