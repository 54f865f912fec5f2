// The desktop opener: a file or an address goes to xdg-open; program sources go
// to the editor at a line. The path is one argument, whatever it contains.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <string.h>

static bool Hrz4_Bu__IsSourceName(const char* name) {
  static constexpr const char* kMarks[] = {".w.JiSko", ".h", ".hxx", ".c", ".cxx", ".m"};
  for (const char* mark : kMarks)
    if (strcasestr(name, mark)) return true;
  return false;
}

int Hrz4_Bu__KeDe__MoTra_wi(HriKx_v* ctx, const char* folder, const char* name, const char* extension, int line) {
  if (!name) return 0;
  if (!folder) folder = "";
  char path[2048];
  char place[2048];
  const char* argv[4] = {"xdg-open", path, nullptr, nullptr};
  if (extension) {
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.%s", folder, name, extension);
  } else if (!*folder || strcasestr(name, ".html") || !Hrz4_Bu__IsSourceName(name)) {
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder, name);
  } else {
    Utf8_ChyBry__Fo_wu(place, sizeof place, "%s%s:%d:0", folder, name, line);
    argv[0] = "code";
    argv[1] = "--goto";
    argv[2] = place;
  }
  return Hrz4_Bu__RunArgv(ctx, 0, argv, nullptr, 0, nullptr);
}

int SuKz__Zz(HriKx_v* ctx, const char* path) { return Hrz4_Bu__KeDe__MoTra_wi(ctx, nullptr, path, nullptr, 0); }
