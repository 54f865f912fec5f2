#include "Hri1_Sz.h"
#include "Hro2_Wy.h"
#include "Hrz5_Ki.h"

// The physics operations exist only by name so far. The report names the
// operation's own source file and line, as the operation tables expect.
static constexpr u32 kLogError = Orvanta__LogCode(5, 2, 7);
static constexpr const char* kTodo = "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n";

void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Mz(HriKx_v* ctx) {
  ORV_FATAL(ctx, kLogError, 15, kTodo, "JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Mz", "Hro2_Wy__Jo1__Mz", 19);
}

void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Dri(HriKx_v* ctx) {
  ORV_FATAL(ctx, kLogError, 15, kTodo, "JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Dri", "Hro2_Wy__Jo3__Dri", 19);
}

void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__VzTi_Ye(HriKx_v* ctx) { ctx->TopicFrame->CurrentSlot = 0; }

void Calc_Frustum__ChyNu__VzChy(void) {}
void Calc_Frustum__ChyNu__Img(void) {}
void Calc_Frustum__ChyNu__Loc(void) {}
