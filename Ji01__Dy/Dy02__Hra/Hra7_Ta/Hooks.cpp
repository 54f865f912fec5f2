// Hooks of the export module that other parts call at fixed points; they
// keep their signatures and results and say in the log that they do nothing.
#include "Hra7_Ta.h"
#include "Hrz5_Ki.h"

#define HOOK_ONLY(ctx) \
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx)

int Hra7_Ta__Goal__Sync_Yz_wq(HriKx_v* ctx, u32) { HOOK_ONLY(ctx); return 0; }
int Hra7_Ta__KeKri__Clear_Yz_wq(HriKx_v* ctx, u32, u32, ...) { HOOK_ONLY(ctx); return 0; }
