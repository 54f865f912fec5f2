// The system query test of the host launch: logs the mount lines that name a
// processor model ("model name", any case), which /proc/mounts never holds,
// so in effect it logs its two frame lines.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

namespace {
constexpr u32 kLineRoom = 16384;

bool Selected(const char* line) {
  for (const char* p = line; *p; ++p)
    if (strncasecmp(p, "model name", 10) == 0) return true;
  return false;
}
}  // namespace

void Hra6_Ku__JxChe__Cha(HriKx_v* ctx) {
  errno = 0;
  ORV_LOG(ctx, 25, "System Queries: %s", "TESTONLY");
  if (FILE* mounts = fopen("/proc/mounts", "re")) {
    static char line[kLineRoom];
    while (fgets(line, sizeof line, mounts)) {
      if (!Selected(line)) continue;
      const size_t n = strlen(line);
      if (n) line[n - 1] = 0;  // without its last character
      ORV_LOG(ctx, 25, "%s", line);
    }
    fclose(mounts);
  }
  ORV_LOG(ctx, 31, "<errno> = %X", (unsigned)errno);
}
