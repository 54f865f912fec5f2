// The Spatialize group's hooks are empty: its screens start with their own
// frame updates, not with the runtime.
#include "Hry0_Bri.h"

void Hry__SyBri__Ya(HriKx_v*) {}
void Hry__SyBri__Yi(HriKx_v*) {}
u64 Hry__SyBri__YoMo(HriKx_v*) { return 0; }
u64 Hry__SyBri__YoMu(HriKx_v*) { return 0; }
