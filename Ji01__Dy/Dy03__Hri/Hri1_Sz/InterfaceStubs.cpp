// Bodies that end the process until the working stack lands.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

// Gives the working stack's and thinking space's functions linkable bodies that raise the
// unfinished-path report instead of doing work. The macro names ctx itself, so each body using it
// must call its context parameter ctx, while unused parameters can stay unnamed. The returns after
// it only give the non-void functions a value to answer.
#define TODO_BODY ORV_CODE_TODO(ctx, 207, 15)
u32 Hri1_Sz__JzSpy__Vx_wu(HriKx_v* ctx, u32 index) { TODO_BODY; return 0; }
JzSpy__Ti_t* Hri1_Sz__JzSpy_p(HriKx_v* ctx, u32 index) { TODO_BODY; return nullptr; }
u16 Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(HriKx_v* ctx) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpy__ChaCho__JzSpy_w(HriKx_v* ctx, u32, JzSpy__Ti_t**) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(HriKx_v* ctx, u32, u32, const ToVy*) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(HriKx_v* ctx, u32, const ToVy*, void*) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(HriKx_v* ctx, u32, void*) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpyCha__Ti__JzSpy_w(HriKx_v* ctx, u32, const Hrx0_Ta__Zz__Jy*, void*, u32) { TODO_BODY; return 0; }
u16 Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(HriKx_v* ctx, u32, const void*) { TODO_BODY; return 0; }
void Hri1_Sz__JzSpy__ChyJyHo(HriKx_v* ctx, u32) { TODO_BODY; }
void Hri1_Sz__JzSpy__ChyTi(HriKx_v* ctx, u32, const Hrx0_Ta__Zz__Jy*, void*, u32) { TODO_BODY; }
void* Hri1_Sz__JzSpy__KoVy_Yz_wq(HriKx_v* ctx, JzSpy__Ti_t*) { TODO_BODY; return nullptr; }
// Reports on any call, without first looking at flag 0x2 of SyKi_l.Flags, so a caller that wants
// silence while the flag is clear must test it itself.
void JzKo__JzSpy__FuGry__KoVy_Yz(HriKx_v* ctx, const void*, u64) { TODO_BODY; }
void Hri1_Sz__JiSx__ChyToVx(HriKx_v* ctx, u32, u32) { TODO_BODY; }
void Hri1_Sz__HriKx__Ya(HriKx_v* ctx, u32) { TODO_BODY; }
void Hri1_Sz__HriKx__Yi(HriKx_v* ctx) { TODO_BODY; }
void* Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(HriKx_v* ctx, u64) { TODO_BODY; return nullptr; }
void Hri1_Sz__JzKo_v__WzSx_Chi(HriKx_v* ctx, void*, u64) { TODO_BODY; }
