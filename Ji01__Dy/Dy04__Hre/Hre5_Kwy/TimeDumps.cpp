// Dumps that show a point in time, a duration or a 32-byte identifier as one
// log line each; the texts are made in 128 bytes, as every caller's labels
// and styles fit there.
#include "Hre4_Dx.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

namespace {
constexpr u32 kTextRoom = 128;
constexpr char kDigits[] = "0123456789ABCDEF";
}  // namespace

void SmaGiKuSa(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  char text[kTextRoom];
  text[0] = 0;
  Utf8__Timedate__Local__Fo_wu(text, sizeof text, style, seconds);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", text);
}

void SmaGiWy(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  char text[kTextRoom];
  text[0] = 0;
  Utf8__Timeelapsed__Fo_wu(text, sizeof text, style, seconds, 24);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", text);
}

void SmaUUID(HriKx_v* ctx, u32 code, const char* label, const u8* id) {
  char text[65];
  for (u32 i = 0; i < 32; ++i) {
    const u8 b = id ? id[i] : 0;
    text[2 * i] = kDigits[b & 15];
    text[2 * i + 1] = kDigits[b >> 4];
  }
  text[64] = 0;
  ORV_LOG(ctx, code, "%s: '%s'", label ? label : "", text);
}
