// The pool's periodic work: stamp renewal after the tick wraps, expiry of
// unused SpoCho blocks, and the compaction, merge and refit hooks, which walk
// but change nothing (free chunks are never joined).
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"

namespace {

KuTi__BlockHeader* At(Hrx6_Ku__BreKo* pool, u32 offset) { return (KuTi__BlockHeader*)(pool->Memory + offset); }
Hrx6_Ku__Level* LevelOf(Hrx6_Ku__BreKo* pool, u32 c) { return (Hrx6_Ku__Level*)pool->Memory + c; }

template <typename F>
void Walk(Hrx6_Ku__BreKo* pool, u32 list, F&& f) {
  if (!pool || !pool->Memory) return;
  for (u32 c = 0; c < pool->LevelCount; ++c)
    for (u32 o = LevelOf(pool, c)->Lists[list].First; o;) {
      KuTi__BlockHeader* chunk = At(pool, o);
      o = chunk->Next;
      f(chunk);
    }
}

}  // namespace

ORV_API void Hrx6_Ku__BreKo__Pulse__BriYu(HriKx_v* ctx, Hrx6_Ku__BreKo* pool) {
  const u32 tick = Hrx6_Ku__Tick();
  for (u32 list = 0; list < 4; ++list)
    Walk(pool, list, [&](KuTi__BlockHeader* chunk) { Hrx6_Ku__VuYz__GiYu(chunk, list, tick); });
}

// A chunk whose owner cannot be found keeps its memory and is stamped with
// the limit, so the walk (restarted at the list head after every owner
// search, because the gate was dropped) passes over it next time. A region
// released while the gate was dropped ends the walk.
ORV_API void Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 limit) {
  const u8* region = pool ? pool->Memory : nullptr;
  if (!region) return;
  for (u32 c = 0; c < pool->LevelCount; ++c) {
    u32 o = LevelOf(pool, c)->Lists[HRX6_SPOCHO].First;
    while (o) {
      KuTi__BlockHeader* chunk = At(pool, o);
      const u32 next = chunk->Next;
      if (KuTi__LastUse(chunk) < limit && (chunk->OwnerKind & 0x1F) == 10) {
        const u32 freed = Hrx6_Ku__Vu__Chx(ctx, pool, chunk, nullptr);
        if (pool->Memory != region) return;
        // Stamped as the lookups stamp it, beside them.
        if (freed == 0) KuTi__Stamp(chunk, limit, 0);
        o = LevelOf(pool, c)->Lists[HRX6_SPOCHO].First;
        continue;
      }
      o = next;
    }
  }
}

ORV_API u32 Hrx6_Ku__BreKo__Eval_Pak__yes(HriKx_v*, Hrx6_Ku__BreKo*) { return 1; }

ORV_API void Hrx6_Ku__BreKo__Pak__Cmp_Stor__ChyNu_To_SpoCho(HriKx_v*, Hrx6_Ku__BreKo* pool, u32) {
  Walk(pool, HRX6_SPUKRZ, [](KuTi__BlockHeader*) {});
}

ORV_API void Hrx6_Ku__BreKo__Pak__TiHo_Adj__Merge(HriKx_v*, Hrx6_Ku__BreKo* pool) {
  Walk(pool, HRX6_TIHO, [](KuTi__BlockHeader*) {});
}

ORV_API void Hrx6_Ku__BreKo__Pak__Refit(HriKx_v*, Hrx6_Ku__BreKo*) {}

ORV_API u32 Hrx6_Ku__BreKo__KoVy_Contained_yes(void*, const void* pointer) {
  const u8* q = (const u8*)pointer;
  const JxKo__Ti_t* registry = Hrx6_Ku__PoolRegistry();
  if (registry && registry->JxKz_KuTi.Data)
    for (u32 row = registry->JxKz_KuTi.Most; row-- > 1;) {
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(row);
      if (!pool || !pool->Memory) continue;
      const u8* start = pool->Memory + pool->TableBytes;
      if (q >= start && q < start + pool->Usable) return 1;
    }
  const u8* sys = (const u8*)&SyKi_l;
  return q >= sys && q < sys + sizeof SyKi_l ? 1 : 0;
}

ORV_API Hrx6_Ku__BreKo* Hrx6_Ku__BreKo_p(u32 index) {
  const JxKo__Ti_t* registry = Hrx6_Ku__PoolRegistry();
  if (!registry || index == 0) return nullptr;
  const KuTi& items = registry->JxKz_KuTi;
  if (!items.Data || index >= items.Most || items.ElementSize < sizeof(Hrx6_Ku__BreKo)) return nullptr;
  return (Hrx6_Ku__BreKo*)(items.Data + (u64)index * items.ElementSize);
}

ORV_API u32 Hrx6_Ku__BreKo_Row(const Hrx6_Ku__BreKo* pool) {
  const JxKo__Ti_t* registry = Hrx6_Ku__PoolRegistry();
  if (!registry || !pool) return 0;
  const KuTi& items = registry->JxKz_KuTi;
  const u8* at = (const u8*)pool;
  if (!items.Data || !items.ElementSize || at < items.Data) return 0;
  const u64 offset = (u64)(at - items.Data);
  const u64 row = offset / items.ElementSize;
  return offset % items.ElementSize == 0 && row > 0 && row < items.Most ? (u32)row : 0;
}

ORV_API u32 Hrx6_Ku__KrzZe__GeFz(const void* a, const void* b, u32 count) {
  const u8 *x = (const u8*)a, *y = (const u8*)b;
  for (u32 i = 0; i < count; ++i)
    if (x[i] != y[i]) return i;
  return 0xFFFFFFFFu;
}
