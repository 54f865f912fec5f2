#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// stand-in until the kind hooks land: the record kinds' and JoDz's hooks
// change nothing and say so once each.
#define KIND_HOOKS(lane, name)                                                                        \
  u32 TaTx__ChyYe__##lane##__##name##__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor*, u32, u32, KuTi*) {        \
    static bool logged;                                                                               \
    if (!__atomic_exchange_n(&logged, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);     \
    return 0;                                                                                         \
  }                                                                                                   \
  u32 TaTx__ChyYe__##lane##__##name##__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor*, u32, KuTi*) {              \
    static bool logged;                                                                               \
    if (!__atomic_exchange_n(&logged, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);     \
    return 0;                                                                                         \
  }
KIND_HOOKS(Jx, JxKo)
KIND_HOOKS(Ja, JaKo)
KIND_HOOKS(Ji, JiKo)
KIND_HOOKS(Je, JeKo)
KIND_HOOKS(Jo, JoKo)
KIND_HOOKS(Ju, JuKo)
KIND_HOOKS(Jy, JyKo)
#undef KIND_HOOKS

// stand-in until the kind hooks land
u32 TaTx__ChyYe__Jo__JoDz__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor*, u32, u32, KuTi*) {
  static bool logged;
  if (!__atomic_exchange_n(&logged, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}

// stand-in until element trees land
void Hrx0_Ta__TiGwe__Try(HriKx_v* ctx, u64) {
  static bool logged;
  if (!__atomic_exchange_n(&logged, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}
