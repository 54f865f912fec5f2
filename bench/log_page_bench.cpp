/*
 * Fills a log ring once, then times the drain that turns its lines into page rows; a second
 * benchmark prints rows of the same shape with fprintf. Both write to /dev/null, which keeps disk
 * speed out of the figures. The ring reaches the drain through the global SyKi_l, so a Ring must
 * stay alive while the drain runs.
 */
#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "OrvantaTest.h"

// Draining 4,096 log lines into the HTML page against glibc fprintf of the
// same row texts (the same row format, the same cells) to a FILE.

namespace {

struct Ring {
  std::vector<u8> Bytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> Groups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Record{};
  Ring() {
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) Groups[k] = JxRe__Ti_t{k * 128, 0, 0, 0};
    Record.JxKz_KuTi.Data = Bytes.data();
    Record.JxKz_KuTi.Most = (u32)Bytes.size();
    Record.JxRe_KuTi.Data = (u8*)Groups.data();
    Record.JxRe_KuTi.Most = HRE5_RING_SLOTS;
    SyKi_l.MoDz = &MoDz__Table;
    SyKi_l.LogRing = &Record;
    // Sequence numbers run from 1 to the slot count, which fills the ring exactly once with no
    // line overwritten.
    for (u32 s = 1; s <= HRE5_RING_SLOTS; ++s)
      Hre5_Kwy__RingWrite(nullptr, 40 + s % 7, s, 0.25f * s, "a log line of ordinary length, with numbers 12345");
  }
  ~Ring() { SyKi_l.LogRing = nullptr; }
};

void BM_LogPageDrain(benchmark::State& state) {
  Ring ring;
  FILE* page = fopen("/dev/null", "w");
  SyKi_l.HtmlLogFile = page;
  for (auto _ : state) {
    // Rewound on each pass so that the whole ring is pending again; otherwise only the first pass
    // would have lines to drain.
    SyKi_l.HtmlLogDrained = 0;
    SyKi_l.LogSequence = HRE5_RING_SLOTS;
    benchmark::DoNotOptimize(Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr));
  }
  SyKi_l.HtmlLogFile = nullptr;
  fclose(page);
}
BENCHMARK(BM_LogPageDrain)->Unit(benchmark::kMicrosecond);

void BM_LogPageFprintf(benchmark::State& state) {
  FILE* page = fopen("/dev/null", "w");
  for (auto _ : state) {
    for (u32 s = 1; s <= HRE5_RING_SLOTS; ++s) {
      const f32 t = 0.25f * s;
      fprintf(page, "<tr><td>%d</td><td>Kx_%d %um %04.1fs</td><td>%s</td><td>%s</td><td class=\"%s\">%s</td></tr>\n",
              (int)s, 0, (u32)(t / 60), (double)fmodf(t, 60.0f), "", "", "", "a log line of ordinary length, with numbers 12345");
    }
    // Charges the rows still in the FILE buffer to this pass.
    fflush(page);
  }
  fclose(page);
}
BENCHMARK(BM_LogPageFprintf)->Unit(benchmark::kMicrosecond);

}  // namespace
