// Bodies that end the process until the gates land.
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#define TODO_BODY ORV_CODE_TODO(ctx, 7, 15)
const char* const Hrz0_Yx__GateSlotLabels[16] = {};
void Hrz_YxTo__Ya__Gro_Chy(HriKx_v* ctx, u32, YxToGate*) { TODO_BODY; }
void Hrz_YxTo__Yi__Chy(HriKx_v* ctx, u32) { TODO_BODY; }
YxToGate* Hrz_YxTo__Ya__Gro_My_pk(HriKx_v* ctx, u32, YxToGate*) { TODO_BODY; return nullptr; }
void Hrz_YxTo__Yi__My(HriKx_v* ctx, u32) { TODO_BODY; }
JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__Chy_p(HriKx_v* ctx, u32, u32, u32, u32) { TODO_BODY; return nullptr; }
JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__My_pk(HriKx_v* ctx, u32, u32, u32, u32) { TODO_BODY; return nullptr; }
i32 Hrz_YxTo_TxKo__TxMy__Yz_q(HriKx_v* ctx, u32, u32, u32, JxKo__Ti_t*) { TODO_BODY; return 7; }
i32 Hrz_YxTo_TxKo__ChyKri__Yz_q(HriKx_v* ctx, u32, u32, u32, u64) { TODO_BODY; return 0; }
void Hrz_Yield__Contention_Cyc(HriKx_v* ctx, u32, u32) { TODO_BODY; }
void Hrz_Yield__BackOffStep(u32, u32) { HriKx_v* ctx = nullptr; TODO_BODY; }
u32 Hrz_Yield__BackOffValue(u32, u32, f32) { HriKx_v* ctx = nullptr; TODO_BODY; return 0; }
