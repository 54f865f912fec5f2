// The calculation group's life-cycle hooks: only pause and resume have work,
// and it is whatever operations (6,21) and (6,22) hold.
#include "Hro0_Bri.h"
#include "Hrx5_Ji.h"

void Hro__SyBri__Ya(HriKx_v* ctx) {}
void Hro__SyBri__Yi(HriKx_v* ctx) {}
void Hro__HriKx_Ya(HriKx_v* ctx) {}
void Hro__HriKx_Yi(HriKx_v* ctx) {}
u64 Hro__SyBri__YoMo(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 6, 21); }
u64 Hro__SyBri__YoMu(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 6, 22); }
i32 Calc_Validate_yes(void) { return 1; }
