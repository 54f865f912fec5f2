// Stand-ins for the services of other subsystems that the host launch calls.
// Each says once that it is one; none fakes a result it does not produce.
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "LaunchTexts.h"

namespace {

void Once(bool* said, const char* name) {
  if (__atomic_exchange_n(said, true, __ATOMIC_RELAXED) || !SyKi_l.MoDz) return;
  ORV_LOG(nullptr, 45, "Fn STUB_ONLY = %s", name);
}

#define STUB_ONCE()           \
  do {                        \
    static bool said = false; \
    Once(&said, __func__);    \
  } while (0)

}  // namespace

// stand-in until the HTML log page lands: creates "<base>.html" in the folder
// (never following a link at the name, owner-only) with a minimal document
// start and returns its stream.
FILE* Hre7_Me__DruDz__Ya__DruDz_l(HriKx_v*, u32, const char* folder, const char* base, const char*, const char*) {
  STUB_ONCE();
  if (!folder || folder[0] != '/' || !base || !base[0]) return nullptr;
  char path[4096 + 160];
  if (Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s%s.html", folder, folder[strlen(folder) - 1] == '/' ? "" : "/",
                         base) >= sizeof path)
    return nullptr;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  FILE* page = fdopen(fd, "w");
  if (!page) {
    close(fd);
    return nullptr;
  }
  fputs("<!DOCTYPE html>\n<html>\n", page);
  fflush(page);
  return page;
}

// stand-in until the HTML log page lands: writes no head
void Hre5_Kwy__SmuKzSma__Ya(HriKx_v*) { STUB_ONCE(); }

// stand-ins until the log page's scripts land: they write nothing
u32 Hra7_Ta__HTML__JS__BEEP__Fo_wu(char*, u32) {
  STUB_ONCE();
  return 0;
}
u32 Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu(char*, u32) {
  STUB_ONCE();
  return 0;
}
u32 Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu(char*, u32) {
  STUB_ONCE();
  return 0;
}
u32 Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu(char*, u32) {
  STUB_ONCE();
  return 0;
}
