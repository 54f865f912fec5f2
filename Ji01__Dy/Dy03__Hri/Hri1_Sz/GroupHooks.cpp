// Minds are set up by the system start itself; the Simulate group has
// nothing further to start, stop, pause or resume.
#include "Hri1_Sz.h"

void Hri__SyBri__Ya(HriKx_v*) {}
void Hri__SyBri__Yi(HriKx_v*) {}
u64 Hri__SyBri__YoMo(HriKx_v*) { return 0; }
u64 Hri__SyBri__YoMu(HriKx_v*) { return 0; }
