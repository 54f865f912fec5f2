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

// stand-in until the report services land
void Sma__ToVy__Te(HriKx_v* ctx, u32, const Hre7_Me__TextView*, const ToVy*, const char*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

// stand-in until the report services land
void Sma__Ta(HriKx_v* ctx, u32, const Hre7_Me__TextView*, const ToVy*, u32, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

// The walks' body and the single operations' targets are cells a caller
// fills; until one does they say so.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Body_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
