// Stand-ins for the export page's iterating tables: they walk collections
// through operations whose handlers are not all in place yet. Each says so
// once in the log and writes nothing.
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

namespace {
void Once(bool* said, HriKx_v* ctx, const char* name) {
  if (__atomic_exchange_n(said, true, __ATOMIC_RELAXED) || !SyKi_l.MoDz) return;
  ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", name);
}
}  // namespace

// stand-in until the collection export is built
void Hre7_Me__DruDz__Ta_Cha(HriKx_v* ctx, FILE*, const Hre7_Me__TextView*, const ToVy*, u32) {
  static bool said = false;
  Once(&said, ctx, __func__);
}
// stand-in until the question export is built
void Hre7_Me__DruDz__ToVy_Cha(HriKx_v* ctx, FILE*, u32, const void*, u32, const void*) {
  static bool said = false;
  Once(&said, ctx, __func__);
}
// stand-in until the record export is built
void Hre7_Me__DruDz__TxKo_Cha(HriKx_v* ctx, FILE*, u32, u32, u32, u32) {
  static bool said = false;
  Once(&said, ctx, __func__);
}
