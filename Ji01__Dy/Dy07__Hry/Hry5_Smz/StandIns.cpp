// Stand-ins of the layout engine for what a later change builds.
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

// The textured-rectangle colour command and the box's group lines take its
// answer as an element index; 0 (the first element) until the lookup lands.
u32 Hry5_Smz__JiJaSmzVy_wu(u32, u32, u32, const void*) {
  if (SyKi_l.MoDz) ORV_PRINT("\nFn STUB_ONLY = %s", "Hry5_Smz__JiJaSmzVy_wu");
  return 0;
}

// ---- The text system's hooks -------------------------------------------
namespace {
u32 Said[12];
void Once(HriKx_v* ctx, u32 i, const char* name) {
  if (__atomic_exchange_n(&Said[i], 1u, __ATOMIC_ACQ_REL) == 0 && SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, name);
}
}  // namespace

void Hre2_Wa__HryDru__Smz__Ya__(HriKx_v* ctx, u32, u32, u64, u32, Hry5_Smz__KaDru_t*) { Once(ctx, 0, __func__); }
u64 Hre2_Wa__Sy__Yz_KeDru_WaJoGo_ChyYu(HriKx_v* ctx, u32, u32, u32) {
  Once(ctx, 1, __func__);
  return 0;
}
void Hre2_Wa__HryDru__Zz__SkzDru__ChyGy(HriKx_v* ctx, u32, u64, u32) { Once(ctx, 2, __func__); }
i32 Hre2_Wa__Sy__Fe_HreKu_Yz_wq(HriKx_v* ctx, u32, u32, u32) {
  Once(ctx, 3, __func__);
  return 0;
}
u64 Hre2_Wa__HryDru__Cha_KeDru_wu(HriKx_v* ctx, u32, const char*, u32) {
  Once(ctx, 4, __func__);
  return 0;
}
void Hre2_Wa__HryDru__Zz__FeGe__ChyGwa(HriKx_v* ctx, u32, u64) { Once(ctx, 5, __func__); }
void Hre2_Wa__HryDru__Smz__Ta_Yz_wq(HriKx_v* ctx, u32, u32) { Once(ctx, 6, __func__); }
u32 Hre2_Wa__HryDru__SkzDru__WaHro__Yz_q(HriKx_v* ctx, u32, HryMoYx*, Hry5_Smz__KaDru_t*) {
  Once(ctx, 7, __func__);
  return 0;
}
void Hre2_Wa__HryDru__Smz__Yi__(HriKx_v* ctx, u32) { Once(ctx, 8, __func__); }
u64 Hre2_Wa__Sy__Yz_ZxDru_WaJoGo_ChyYu(HriKx_v* ctx, u32, u32, u32) {
  Once(ctx, 9, __func__);
  return 0;
}
u64 Hre2_Wa__HryDru__Cha_PyDru_wu(HriKx_v* ctx, u32, const char*, u32) {
  Once(ctx, 10, __func__);
  return 0;
}
u64 Hre2_Wa__HryDru__Cha_MzDru_wu(HriKx_v* ctx, u32, const char*, u32) {
  Once(ctx, 11, __func__);
  return 0;
}
