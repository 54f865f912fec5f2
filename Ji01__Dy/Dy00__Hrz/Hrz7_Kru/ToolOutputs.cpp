// What the desktop tools leave for the desktop to read, and its sync. A start
// that finds the program's own files current runs no tool, so a run killed
// between a file's install and the tool that registers it, or a power cut
// that emptied a tool's file, would leave the integration half-done for good:
// the install looks at what the tools made as well as at its own files.
#include "Hrz7_Kru.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

static constexpr u32 kFailure = 63;
static constexpr u32 kPathSize = 32768;
// A database past this is taken as whole rather than read.
static constexpr u64 kReadMost = 64ull << 20;

enum OutputFolder : u32 { OUTPUT_DATA, OUTPUT_APPLICATIONS };

// A file a refresh writes, and what in it says the package type is known: a
// line that starts with Key and lists Holds among its ";"-separated values,
// or (no Key) Holds anywhere in the file.
struct ToolOutput {
  OutputFolder Folder;
  const char* Path;
  const char* Key;
  const char* Holds;
  u32 Refresh;
};

static constexpr ToolOutput kToolOutputs[] = {
    {OUTPUT_APPLICATIONS, "mimeinfo.cache", "application/x-dromelith=", "Orvanta.desktop",
     HRZ7_REFRESH_DESKTOP_DATABASE},
    {OUTPUT_DATA, "mime/mime.cache", nullptr, "application/x-dromelith", HRZ7_REFRESH_MIME_DATABASE},
    {OUTPUT_DATA, "mime/globs2", nullptr, "application/x-dromelith:*.dm", HRZ7_REFRESH_MIME_DATABASE},
    {OUTPUT_DATA, "mime/types", nullptr, "application/x-dromelith", HRZ7_REFRESH_MIME_DATABASE},
    {OUTPUT_DATA, "mime/application/x-dromelith.xml", nullptr, "application/x-dromelith",
     HRZ7_REFRESH_MIME_DATABASE},
};

// Whether one of line's ";"-separated values is value.
static bool Lists(const char* line, size_t length, const char* value) {
  const size_t n = strlen(value);
  for (size_t at = 0; at <= length;) {
    const char* end = (const char*)memchr(line + at, ';', length - at);
    const size_t piece = end ? (size_t)(end - (line + at)) : length - at;
    if (piece == n && memcmp(line + at, value, n) == 0) return true;
    if (!end) break;
    at += piece + 1;
  }
  return false;
}

static bool Names(const char* path, const ToolOutput& o) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
  if ((u64)st.st_size > kReadMost) return true;
  u64 got = 0;
  char* text = (char*)Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(nullptr, path, &got);
  bool found = false;
  if (text && !o.Key) found = memmem(text, got, o.Holds, strlen(o.Holds)) != nullptr;
  const size_t key = o.Key ? strlen(o.Key) : 0;
  for (size_t at = 0; text && o.Key && !found && at < got;) {
    const char* end = (const char*)memchr(text + at, '\n', got - at);
    const size_t length = end ? (size_t)(end - (text + at)) : got - at;
    if (length >= key && memcmp(text + at, o.Key, key) == 0) found = Lists(text + at + key, length - key, o.Holds);
    at += length + 1;
  }
  free(text);
  return found;
}

u32 Hrz7_Kru__ToolOutputsMissing(const char* data_folder, const char* applications_folder) {
  u32 missing = 0;
  char path[kPathSize];
  for (const ToolOutput& o : kToolOutputs) {
    const char* folder = o.Folder == OUTPUT_DATA ? data_folder : applications_folder;
    if ((missing & o.Refresh) || Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder, o.Path) >= sizeof path)
      continue;
    if (!Names(path, o)) missing |= o.Refresh;
  }
  return missing;
}

// The tools write without syncing, and into folders they make, so one sync
// of each file system they wrote to puts it all on the disk. It costs what
// the disk has waiting, which is why it is made only when a tool ran.
bool Hrz7_Kru__ToolOutputsSync(HriKx_v* ctx, const char* data_folder, const char* applications_folder) {
  dev_t synced = 0;
  bool any = false, whole = true;
  for (const char* folder : {data_folder, applications_folder}) {
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    // A folder no tool made holds nothing of theirs.
    if (fd < 0) continue;
    if (fstat(fd, &st) == 0 && (!any || st.st_dev != synced)) {
      if (syncfs(fd) != 0) {
        ORV_LOG(ctx, kFailure, "Install: %s not synced: %s", folder, strerror(errno));
        whole = false;
      }
      synced = st.st_dev;
      any = true;
    }
    close(fd);
  }
  return whole;
}
