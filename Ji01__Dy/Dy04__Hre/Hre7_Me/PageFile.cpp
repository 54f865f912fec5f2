// The HTML page file: made in the folder it is given (an absolute path in one
// of the system's folders, reached by the file requests' walk) under a base
// name that is one path component, never through a link at the name,
// readable by its owner only. The document start carries the style sheet,
// the caller's scripts and the page's own canvas script; the page fetches
// nothing, so the background picture is only ever a local or data address.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "OwnerFile.h"

namespace {

// An address the style sheet may name: a file or data address without the
// characters that would end the url( ) or the rule.
bool LocalAddress(const char* a) {
  if (!a || !a[0]) return false;
  if (strncmp(a, "file:", 5) != 0 && strncmp(a, "data:", 5) != 0 && a[0] != '/' && a[0] != '.') return false;
  for (const char* p = a; *p; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ||
          strchr("/._-:+=,;", *p)))
      return false;
  return true;
}

bool OneComponent(HriKx_v* ctx, const char* base) {
  if (!base || !base[0] || !strcmp(base, ".") || !strcmp(base, "..") || strchr(base, '/')) return false;
  return Hra6_Ku__FileNameValid(ctx, base, (u32)strlen(base)) != 0;
}

}  // namespace

FILE* Hre7_Me__DruDz__Ya__DruDz_l(HriKx_v* ctx, u32, const char* folder, const char* base, const char* picture,
                                  const char* scripts) {
  if (!folder || folder[0] != '/' || !OneComponent(ctx, base)) return nullptr;
  char path[4096 + 160];
  const size_t f = strlen(folder);
  if (Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s%s.html", folder, folder[f - 1] == '/' ? "" : "/", base) >=
      sizeof path)
    return nullptr;
  FILE* page = hre7_me::CreateOwnerOnly(ctx, path, "w");
  if (!page) return nullptr;
  fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>",
        page);
  char title[512];
  Hre7_Me__HtmlEscape(title, sizeof title, base, (u32)strlen(base));
  fputs(title, page);
  fputs("</title>", page);
  Hra7_Ta__HTML__CSS__Cha(ctx, page, 0, LocalAddress(picture) ? picture : "");
  fputs("<script>\n", page);
  if (scripts) fputs(scripts, page);
  static char canvas[8192];
  static const u32 canvas_length = Hra7_Ta__HTML__JS__CANV_FILL__Fo_wu(ctx, canvas, sizeof canvas);
  (void)canvas_length;
  fputs(canvas, page);
  fputs("</script>\n</head>\n<body>\n<a id=\"top\"></a>\n<canvas id=\"canvas\"></canvas>\n"
        "<p class=\"GeBre\">Visits: <span id=\"JaVz_My__Fo_wu\"></span></p>\n",
        page);
  fflush(page);
  return page;
}

void Hre7_Me__DruDz__Yi(HriKx_v*, FILE* page, u32) {
  if (!page) return;
  fputs("\n</body>\n</html>\n", page);
  fclose(page);
}
