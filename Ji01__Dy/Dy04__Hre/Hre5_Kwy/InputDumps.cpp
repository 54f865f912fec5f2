// An input channel's sample and a device's three summaries, one line each.
#include "DumpSupport.h"
#include "Hri3_Ne.h"

using namespace hre5_dump;

namespace {

constexpr u32 kNameRoom = 128;

// Squares in f64: a tiny value whose f32 square underflows still shows.
bool Zero(const MoBe* s) {
  f64 sum = 0;
  for (f32 v : s->Sample) sum += (f64)v * (f64)v;
  return sum == 0;
}

}  // namespace

void Sma__Mz__MoBe(HriKx_v* ctx, const MoBe* sample, const char* label, u32 force) {
  if (!LogOpen() || !sample) return;
  if (!force && Zero(sample)) return;
  char name[kNameRoom];
  Utf8_ChyNy__Fo_wu(name, sizeof name, "Unnamed");
  if ((u32)(sample->Name >> 32) != 0) {
    name[0] = 0;
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kBlockView, name, sizeof name, sample->Name);
    name[sizeof name - 1] = 0;
  }
  ORV_LOG(ctx, HRE5_DUMP_TEK, "%s Si#%d MoBe#%d [%s]  @ %u msec  [ %1.2f %1.2f %1.2f %1.2f ]", OrBlank(label),
          (int)sample->SubIndex, (int)sample->Index, name, sample->HoldMs, sample->Sample[0], sample->Sample[1],
          sample->Sample[2], sample->Sample[3]);
}

void Sma__Hra1_Mz__MoBe_Smx(HriKx_v* ctx, const MoBe* records) {
  if (!records) return;
  Sma__Mz__MoBe(ctx, &records[1], "Avg_Val", 0);
  Sma__Mz__MoBe(ctx, &records[2], "Peak_Val", 0);
  Sma__Mz__MoBe(ctx, &records[3], "Peak_Chy", 0);
}
