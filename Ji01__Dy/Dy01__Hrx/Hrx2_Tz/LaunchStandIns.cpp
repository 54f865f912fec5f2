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

// stand-in until the package header set-up lands with the package files
void Hrx2_Tz__BriKo__VzChy(HriKx_v*, TxKu__Header* h, u32 package) {
  STUB_ONCE();
  static constexpr u32 kSpecial[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0xFB6D88, 0xF6DB48, 0xF24908, 0,
                                       0xEDB6C8, 0xE92488, 0xE49248, 0xE00000};
  memset(h, 0, sizeof *h);
  h->Version = package << TxVx__TxKuVx__ViKwe_qk | TXKU_VERSION;
  memcpy(h->Identifier, "QUILLENT_DATA_ID:011235813213455", sizeof h->Identifier);
  for (u32 s = 0; s < 32; ++s) {
    memset(h->Policy[s].Text, '?', sizeof h->Policy[s].Text);
    h->Policy[s].Two = 2;
    h->Policy[s].Eight = 8;
    h->Policy[s].Word = kSpecial[s] ? kSpecial[s] : 0xFAC688;
  }
}
