// The system query test of the host launch: logs the mount lines that name a
// processor model ("model name", any case), which /proc/mounts never holds,
// so in effect it logs its two frame lines. A query that went well leaves
// errno 0 and says nothing more; a failed one is told at the query's own code,
// not as an error of the whole task.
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
  ORV_LOG(ctx, 25, "System Queries: %s", "TESTONLY");
  // Cleared after the frame line: writing a log line may leave errno set.
  errno = 0;
  int error = 0;
  if (FILE* mounts = fopen("/proc/mounts", "re")) {
    static char line[kLineRoom];
    while (fgets(line, sizeof line, mounts)) {
      if (!Selected(line)) continue;
      const size_t n = strlen(line);
      if (n) line[n - 1] = 0;  // without its last character
      ORV_LOG(ctx, 25, "%s", line);
    }
    if (ferror(mounts)) error = errno;
    fclose(mounts);
  } else {
    error = errno;
  }
  if (error) ORV_LOG(ctx, 25, "<errno> = %X", (unsigned)error);
}
