// The runtime's cells and brain fields the record store reads.
#include "GateLock.h"
#include "StoreCells.h"

#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

u32 Hrx2_Tz__Tick(void) { return __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED); }
JxKo__Ti_t* Hrx2_Tz__PoolRegistry(void) { return SyKi_l.PoolRegistry; }
JxKo__Ti_t* Hrx2_Tz__PackageRegistry(void) { return hrz0_yx::PackageRegistry(); }

// The raw index is compared with the frame's next-free index, before a
// topic-relative index is made absolute: such an index answers 0.
u32 Hrx2_Tz__JzSpy_Jy(HriKx_v* ctx, u32 slot) {
  if (!ctx || !ctx->TopicFrame || slot >= ctx->TopicFrame->NextFree) return 0;
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, slot);
  if (!s) return 0;
  return ToVy_Type(s->Reference);
}

void Hrx2_Tz__SetStatus(HriKx_v* ctx, i32 status) {
  if (ctx) ctx->Status = status;
}

void Hrx2_Tz__StackRepair(HriKx_v* ctx, u8* old_base, u64 length) {
  if (ctx) JzKo__JzSpy__FuGry__KoVy_Yz(ctx, old_base, length);
}

KuTi* Hrx2_Tz__MindGroups(HriKx_v* ctx) {
  if (!ctx || !ctx->Mind) return nullptr;
  u32 collection;
  __builtin_memcpy(&collection, (const u8*)ctx->Mind + 116, 4);
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  return c ? &c->JxRe_KuTi : nullptr;
}
