// Writes a log page of N lines with the program's own page writers (opener,
// scripts, head, ring, drain, section rows, close) for the browser benchmark
// (bench/logpage_chromium.py). Usage: log_page_writer FOLDER LINES; prints
// the page's path.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

namespace {

constexpr const char* kWords[] = {"brain", "store", "queue", "frame", "gate", "topic", "plan", "block"};

// A ring as the host launch makes it: 4,096 slots of 128 bytes.
struct Ring {
  std::vector<u8> Bytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> Groups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Record{};
  Ring() {
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) Groups[k] = JxRe__Ti_t{k * HRE5_RING_SLOT_BYTES, 0, 0, 0};
    Record.JxKz_KuTi.Data = Bytes.data();
    Record.JxKz_KuTi.Most = (u32)Bytes.size();
    Record.JxRe_KuTi.Data = (u8*)Groups.data();
    Record.JxRe_KuTi.Most = HRE5_RING_SLOTS;
  }
};

void Drain() { Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] != '/') {
    fprintf(stderr, "usage: %s ABSOLUTE_FOLDER LINES\n", argv[0]);
    return 2;
  }
  const u32 lines = (u32)strtoul(argv[2], nullptr, 10);
  static char scripts[65534];
  char* cursor = scripts;
  u32 left = sizeof scripts;
  for (u32 (*writer)(HriKx_v*, char*, u32) : {Hra7_Ta__HTML__JS__BEEP__Fo_wu, Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu,
                                              Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu,
                                              Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu}) {
    cursor[0] = 0;
    const u32 n = writer(nullptr, cursor, left);
    if (n > 1 && n <= left) cursor += n - 1, left -= n - 1;
  }
  // The page goes only into one of the system's folders: the given folder is
  // the log folder here, as the start would note it.
  static char folder[4096];
  snprintf(folder, sizeof folder, "%s/", argv[1]);
  SyKi_l.Paths[SYKI_PATH_LOG] = folder;
  if (!Hra6_Ku__SystemFolderNote(folder)) {
    fprintf(stderr, "cannot note %s as the log folder\n", argv[1]);
    return 1;
  }
  FILE* page = Hre7_Me__DruDz__Ya__DruDz_l(nullptr, 22, argv[1], "Orvanta_LOG__bench", "", scripts);
  if (!page) {
    fprintf(stderr, "cannot make the page in %s\n", argv[1]);
    return 1;
  }
  Ring ring;
  SyKi_l.LogRing = &ring.Record;
  SyKi_l.HtmlLogFile = page;
  SyKi_l.HtmlLogDrained = 0;
  SyKi_l.LogSequence = 0;
  Hre5_Kwy__SmuKzSma__Ya(nullptr);
  char text[160];
  for (u32 s = 1; s <= lines; ++s) {
    snprintf(text, sizeof text, "%s %u: %s waits %u ms for the %s <%u> & \"done\"", kWords[s % 8], s,
             kWords[(s / 8) % 8], (s * 7919u) % 1000u, kWords[(s / 64) % 8], s % 97u);
    Hre5_Kwy__RingWrite(nullptr, (s * 37u) & 0x1FF, s, 0.01f * (f32)s, text);
    SyKi_l.LogSequence = s;
    // Drained well before the ring wraps, and a section now and then.
    if (s % 2048 == 0) Drain();
    if (s % 25000 == 0) {
      Drain();
      snprintf(text, sizeof text, "-section %u-", s / 25000);
      Hre5_Kwy__SmuKzSma__Sect__Cha(nullptr, text);
    }
  }
  Drain();
  const u32 drained = SyKi_l.HtmlLogDrained;
  Hre5_Kwy__SmuKzSma__Yi(nullptr);
  SyKi_l.LogRing = nullptr;
  if (drained != lines) {
    fprintf(stderr, "drained %u of %u lines\n", drained, lines);
    return 1;
  }
  printf("%s/Orvanta_LOG__bench.html\n", argv[1]);
  return 0;
}
