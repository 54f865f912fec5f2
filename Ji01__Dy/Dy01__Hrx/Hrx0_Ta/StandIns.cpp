#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// Naming a record builds its entry text, which is not here yet: the record
// gets a placeholder name whose collection half is not 0 (so it does not read
// as destroyed) and keeps its text block.
constexpr u64 kPlaceholderName = 0xFFFFFFFF00000000ull;

void* Hrx2_Tz__TxKo__ToBrz_Chy(HriKx_v* ctx, void* record, const char*, const char*, const char*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  JxKo__Ti_t* r = (JxKo__Ti_t*)record;
  r->NameRef = kPlaceholderName;
  return r->TextBlock;
}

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
