// Bodies that end the process until the record opens land.
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#define TODO_BODY ORV_CODE_TODO(ctx, 7, 15)
JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__Chy_p(HriKx_v* ctx, u32, u32, u32, u32) { TODO_BODY; return nullptr; }
JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__My_pk(HriKx_v* ctx, u32, u32, u32, u32) { TODO_BODY; return nullptr; }
i32 Hrz_YxTo_TxKo__TxMy__Yz_q(HriKx_v* ctx, u32, u32, u32, JxKo__Ti_t*) { TODO_BODY; return 7; }
