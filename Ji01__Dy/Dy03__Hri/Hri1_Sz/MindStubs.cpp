// The mind, situation and knowledge operations that are not finished: the
// empty ones do nothing; the others end in the unfinished-path report with
// the file and line the system's own sources give them.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace {

// Gives the operation table handlers of one shape, a context in and a u64 out, in two groups. The
// first group answers 0 at once and leaves the context as it was; the second goes through this
// helper, which raises a fatal report with codes 207 and 15. The handler's name is passed in
// because __func__ read here would name the helper, and file and line are literals because they
// refer to other sources than this one. The return after the report only completes the u64
// signature.
u64 Unfinished(HriKx_v* ctx, const char* name, const char* file, int line) {
  ORV_FATAL(ctx, 207, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", name, file, line);
  return 0;
}

}  // namespace

// From here down the parameter is unnamed because nothing reads it. Status is not set either, so a
// caller sees a plain 0 and cannot tell from the context that no work was done.
u64 JiWx__SyTz3__Hri__Hri0_Kro__JyTu__Krz(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Jz__Recall(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_Smx(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_ToBrz(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_ToVy(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__NoVy_Sa(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__NoVy_Do(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_Nu(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_Ny(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_No(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_ToVy(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_Nu(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JiTo(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_JiTo(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Ho(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Krz(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Ne(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Bry(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Bra(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Ya(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Again(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Yi(HriKx_v*) { return 0; }
// Depth and TopicFrame stay as they are, so the current topic is the same after this call as
// before it.
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzTre(HriKx_v*) { return 0; }
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyJiBy(HriKx_v*) { return 0; }

u64 JiWx__SyTz3__Hri__Hri2_Ke__Jz__Stor(HriKx_v* ctx) { return Unfinished(ctx, __func__, "Hri1_Sz04__JzSpy01__Yz", 66); }
u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Stor(HriKx_v* ctx) { return Unfinished(ctx, __func__, "Hri1_Sz06__WzSx", 70); }
u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Recall(HriKx_v* ctx) { return Unfinished(ctx, __func__, "Hri1_Sz06__WzSx", 88); }
u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Prior(HriKx_v* ctx) { return Unfinished(ctx, __func__, "Hri1_Sz06__WzSx", 106); }
