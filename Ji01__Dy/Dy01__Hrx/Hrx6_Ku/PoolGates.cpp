// The gates around pool calls. Without a brain context (the launch road,
// single-threaded) no gate is taken. The statistics switch is read before the
// pool gate is taken, so its shared read never nests inside slot A.2.
#include "PoolGates.h"

#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace {

YxToGate* GateOf(void* record) { return (YxToGate*)record; }  // every record starts with its gate

}  // namespace

u32 Hrx6_Ku__StatsSwitch(HriKx_v* ctx) {
  if (!(SyKi_Flags() & 0x8000) || !ctx || !ctx->Mind) return 0;
  const u32 mind = *(const u8*)ctx->Mind;
  const JxKo__Ti_t* diagnostics = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B1, Tx_KyJy__Jx__Jx, TxVx_Make(0, 3), 0);
  if (!diagnostics) return 0;
  u32 on = 0;
  if (const u8* item = (const u8*)Hrx2_Tz__KuTi_Ti_p(&diagnostics->JxKz_KuTi, 2))
    if (diagnostics->JxKz_KuTi.ElementSize >= 608 + 8 * mind) {
      u64 word;
      __builtin_memcpy(&word, item + 600 + 8 * mind, 8);
      on = (word >> 7) & 1;
    }
  Hrz_YxTo__Yi__My(ctx, YXTO_B1);
  return on;
}

void Hrx6_Ku__PoolGateOpen(HriKx_v* ctx, Hrx6_Ku__BreKo* pool) {
  const u32 stats = Hrx6_Ku__StatsSwitch(ctx);
  if (ctx) Hrz_YxTo__Ya__Gro_Chy(ctx, YXTO_A2, GateOf(pool));
  pool->Unused[0] = (u8)stats;
}

void Hrx6_Ku__PoolGateClose(HriKx_v* ctx, Hrx6_Ku__BreKo* pool) {
  pool->Unused[0] = 0;
  if (ctx) Hrz_YxTo__Yi__Chy(ctx, YXTO_A2);
}

// The owner is opened by identifier: its block of records may grow and move
// while this brain waits for its gate.
void* Hrx6_Ku__OwnerOpen(HriKx_v* ctx, u32 kind_word, u32 id) {
  u32 lane = KiTo_KyJy(kind_word);
  if (lane == 0) {
    if (!ctx || !ctx->Mind) return nullptr;
    __builtin_memcpy(&id, (const u8*)ctx->Mind + 116, 4);
    lane = Tx_KyJy__Jx__Jx;
  } else if (KiTo_VeJy(kind_word) == 0) {
    id = TxVx_Make(TxVx_Package(id), lane);
    lane = Tx_KyJy__Jx__Jx;
  }
  if (!ctx) return Hrx2_Tz__JxKz_p(TxVx_Package(id), lane, TxVx_Index(id));
  return Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_A2, lane, id, 0);
}

void Hrx6_Ku__OwnerClose(HriKx_v* ctx) {
  if (ctx) Hrz_YxTo__Yi__Chy(ctx, YXTO_A2);
}
