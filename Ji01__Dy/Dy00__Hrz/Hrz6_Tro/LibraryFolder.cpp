/*
 * Logs the link-free path of /lib64, or why it cannot be resolved, for one exact executable name
 * only.
 */
#include "Hrz6_Tro.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

void Hrz6_Tro__KoDruTi_Mz__KoRi(HriKx_v* ctx, const char* executable_name, ...) {
  if (!executable_name || strcmp(executable_name, "Orvanta__LNX_X64.w.elf") != 0) return;
  static char resolved[32768];
  static_assert(sizeof resolved >= PATH_MAX);
  if (realpath("/lib64", resolved)) {
    ORV_LOG(ctx, 17, "GLIBC: %s", resolved);
  } else {
    int e = errno;
    // Error numbers above 134 share the text of 134: 200 is looked up as 134.
    ORV_LOG(ctx, 23, "GLIBC NOT FOUND @ %s", Hrz4_Bu__TrxVa__Text(e > 134 ? 134 : e));
  }
}
