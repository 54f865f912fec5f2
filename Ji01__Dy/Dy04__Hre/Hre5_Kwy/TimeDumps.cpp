// Dumps of points in time and durations: "%s %s", the label and the text of
// the seconds in the caller's style (128 bytes).
#include "DumpSupport.h"
#include "Hre4_Dx.h"

using namespace hre5_dump;

void SmaGiKuDo(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  if (!LogOpen()) return;
  char text[128] = "";
  Utf8__Timedate__Sync__Fo_wu(text, sizeof text, style, nullptr, seconds);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", text);
}

void SmaGiKuSa(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  if (!LogOpen()) return;
  char text[128] = "";
  Utf8__Timedate__Local__Fo_wu(text, sizeof text, style, seconds);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", text);
}

void SmaGiWy(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  if (!LogOpen()) return;
  char text[128] = "";
  Utf8__Timeelapsed__Fo_wu(text, sizeof text, style, seconds, 24);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", text);
}
