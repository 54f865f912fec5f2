// The Organize group keeps no state across a pause or a stop of its own.
#include "Hrx5_Ji.h"

void Hrx__SyBri__Ya(HriKx_v*) {}
void Hrx__SyBri__Yi(HriKx_v*) {}
u64 Hrx__SyBri__YoMo(HriKx_v*) { return 0; }
u64 Hrx__SyBri__YoMu(HriKx_v*) { return 0; }
