#include "Hre4_Dx.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"

// The dumps are not built yet; this logs what their duration line logs:
// the label, a space and the elapsed-time text (days of 24 hours).
void Hro0_Bri__SmaGiWy_StandIn(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds) {
  char text[96];
  Utf8__Timeelapsed__Fo_wu(text, sizeof text, style, seconds, 24);
  ORV_LOG(ctx, code, "%s %s", label, text);
}
