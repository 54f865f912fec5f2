// Bodies that end the process until the dispatch lands.
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "Hro0_Bri.h"

// Supplies definitions for the dispatch interface so that its callers link while no operation can
// run. Entry points that would have to do work go through this macro, whereas table access, the
// module counter and the start and stop hooks return quietly. The macro picks up a variable named
// ctx from the function around it, so each body using it must have one in scope.
#define TODO_BODY ORV_CODE_TODO(ctx, 47, 15)
// Zeroed rows have a null Cells and a Count of 0, so a check of column >= Count turns away even
// column 0 before Cells is read.
Hrx5_Ji__VerbRow Hrx5_Ji__VerbTable[kVerbRows] = {};
// Stores nothing, so a handler set here is not found by a later lookup, which answers null for
// every address.
JiWx__Handler Hrx5_Ji__VerbTable__Set(u32, u32, JiWx__Handler) { return nullptr; }
JiWx__Handler Hrx5_Ji__VerbTable__Cell(u32, u32) { return nullptr; }
u64 Hrx5_Ji__JiWxTra__TxTi__Gru(HriKx_v* ctx, u32, u32) { TODO_BODY; return 0; }
u64 Hrx5_Ji__VerbInvoke(HriKx_v* ctx, u32, u32) { TODO_BODY; return 0; }
u64 Hrx5_Ji__JiSxChy__JiWxTra__ToStx(HriKx_v* ctx, u64, const ToVy*) { TODO_BODY; return 0; }
u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSta(HriKx_v* ctx, u64, u32, const ToVy*, const ToVy*) { TODO_BODY; return 0; }
u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSti(HriKx_v* ctx, u64, u32, const ToVy*, const ToVy*, const ToVy*) { TODO_BODY; return 0; }
u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSte(HriKx_v* ctx, u64, u32, const ToVy*, const ToVy*, const ToVy*, const ToVy*) { TODO_BODY; return 0; }
u64 Hrx5_Ji__JiWxTra__KiPy(HriKx_v* ctx, const Hrz5_Ki__WzSz_t*) { TODO_BODY; return 0; }
void Hrx5_Ji__JiWxTra__KiPy__JzNzMu(HriKx_v* ctx, const Hrz5_Ki__WzSz_t*) { TODO_BODY; }
void Hrx5_Ji__JiWxTra__JzNzMu(HriKx_v* ctx, u32, u32) { TODO_BODY; }
i32 Hrx5_Ji__JiWxGri(HriKx_v* ctx, u32) { TODO_BODY; return 0; }
void Hrx5_Ji__ErrorVerb(HriKx_v* ctx, i32) { TODO_BODY; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__ErrorVerb(HriKx_v* ctx) { TODO_BODY; return 0; }
i32 Hrx5_Ji__VerbTable__Gri(HriKx_v* ctx, const u64*, u32) { TODO_BODY; return 0; }
void* Hrx5_Ji__JiSwiGryJiKo__Cha__KoVy_p(void) { return nullptr; }
void Hrx5_Ji__JiSwiGryJiKo__Chi(void) {}
void Hrx5_Ji__JiSwiGryJiKo__TaKriYa(void) {}
void Hrx5_Ji__JiSwiGryJiKo__TaKriYi(void) {}
// There is no brain among the parameters, so a null ctx is declared for the macro to use.
i32 HroVu__SzTy_Kwe__Refresh(HroVu__SzTy_Kwe__State*, HroVu__SzTy_Kwe__Config*, f32) { HriKx_v* ctx = nullptr; TODO_BODY; return 0; }
void HroVu__SzTy_Kwe__Upd(HroVu__SzTy_Kwe__State*, u32) { HriKx_v* ctx = nullptr; TODO_BODY; }
void Hro__SyBri__Ya(HriKx_v*) {}
void Hro__SyBri__Yi(HriKx_v*) {}
void Hro__HriKx_Ya(HriKx_v*) {}
void Hro__HriKx_Yi(HriKx_v*) {}
u64 Hro__SyBri__YoMo(HriKx_v* ctx) { TODO_BODY; return 0; }
u64 Hro__SyBri__YoMu(HriKx_v* ctx) { TODO_BODY; return 0; }
// A constant answer; nothing is computed.
i32 Calc_Validate_yes(void) { return 1; }
i32 Hro__FlushDenormals__As_Zero(fenv_t*) { HriKx_v* ctx = nullptr; TODO_BODY; return 0; }
i32 Hro__FlushDenormals__Restore(const fenv_t*) { HriKx_v* ctx = nullptr; TODO_BODY; return 0; }
