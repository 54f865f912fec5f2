// The Communicate group's pause and resume work lives in its operations; its
// stop gives back what the file records keep beside them.
#include "Hra6_Ku.h"
#include "Hrx5_Ji.h"

void Hra__SyBri__Ya(HriKx_v*) {}
void Hra__SyBri__Yi(HriKx_v* ctx) { Hra6_Ku__FileRecordsStop(ctx); }
u64 Hra__SyBri__YoMo(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 77); }
u64 Hra__SyBri__YoMu(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 78); }
