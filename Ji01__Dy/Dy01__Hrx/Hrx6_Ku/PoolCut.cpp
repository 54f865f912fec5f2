// Pool creation and span cutting. A span is cut so that every power-of-two
// chunk starts at a multiple of its own size from the span's start: element
// memory (chunk + 48) then stays 16-aligned for the streaming copy, and the
// aligned flag and physical links are kept for a later joining of buddies.
#include <stdlib.h>
#include <string.h>

#include "Hro0_Bri.h"
#include "Hrz0_Yx.h"
#include "PoolGates.h"

namespace {

u8* Region(Hrx6_Ku__BreKo* pool) { return pool->Memory; }
KuTi__BlockHeader* At(Hrx6_Ku__BreKo* pool, u32 offset) { return (KuTi__BlockHeader*)(Region(pool) + offset); }
u32 Size(i32 c) { return Zz1_KuZy_Gry__Frz_wu((u32)c); }

}  // namespace

ORV_API void Hrx6_Ku__TuGy__VzChy(KuTi__BlockHeader* chunk, u32 size_class, u32 offset) {
  chunk->SizeClass = (u8)size_class;
  u64 twice = 2ull * Zz1_BroHiPow2_wu(Zz1_KuZy_Gry__Frz_wu(size_class));
  chunk->Aligned = offset % twice == 0 ? 1 : 0;
}

ORV_API void Hrx6_Ku__Vu_Gwu__VzChy(Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, u32 offset, u32 phys_prev,
                                    u32 phys_next) {
  chunk->PhysPrev = phys_prev;
  chunk->PhysNext = phys_next;
  if (phys_prev) At(pool, phys_prev)->PhysNext = offset;
  if (phys_next) At(pool, phys_next)->PhysPrev = offset;
}

ORV_API void Hrx6_Ku__BreKo__Try__Ti_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 size_class, u32 bytes, u32 offset,
                                         u32 phys_prev, u32 phys_next, bool zeroed) {
  KuTi__BlockHeader* chunk = At(pool, offset);
  memset(chunk, 0, sizeof *chunk);
  if (zeroed) chunk->ChunkFlags = KUTI_CHUNK_ZEROED;
  Hrx6_Ku__TuGy__VzChy(chunk, size_class, offset);
  chunk->PoolId = pool->Id;
  Hrx6_Ku__Level* level = (Hrx6_Ku__Level*)Region(pool) + size_class;
  Hrx6_Ku__VuYz__Cha(ctx, pool, level, HRX6_TIHO, chunk, offset, bytes);
  Hrx6_Ku__Vu_Gwu__VzChy(pool, chunk, offset, phys_prev, phys_next);
}

ORV_API void Hrx6_Ku__BreKo__KuZx_TryNa__Ti_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 used, u32 used_class,
                                                u32 span_class, u32 span_offset, u32 phys_prev, u32 phys_next,
                                                bool zeroed) {
  const u32 b = span_offset;
  const u64 D = Size((i32)span_class);
  const u64 end = b + D;
  u64 p = b + used;
  i32 n = (i32)used_class;
  u32 last = phys_prev;
  auto cut = [&](i32 c) {
    Hrx6_Ku__BreKo__Try__Ti_TiHo(ctx, pool, (u32)c, Size(c), (u32)p, last, phys_next, zeroed);
    last = (u32)p;
    p += Size(c);
  };
  if (n & 1) {
    if (D - used < 257) {
      n = 0;
    } else if (n == 1) {
      cut(1);
      if (D - used < 640) {
        n = 0;
      } else {
        cut(0);
        n = 4;
      }
    } else {
      cut(n - 3);
      n += 1;
    }
  }
  const u64 E = Size((i32)(span_class & ~1u));
  while (p < b + E) {
    while (n >= 0 && end - p < Size(n)) n -= 2;
    if (n < 0) break;
    cut(n);
    n += 2;
  }
  if ((span_class & 1) && p < end) cut((i32)Zz1_Frz__KuZy_wu((u32)(end - p) - 48));
}

ORV_API u32 Hrx6_Ku__BreKo__Chz_Yz_wq(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 id, u32 wanted, u32 minimum) {
  pool->Gate.Guard = 1;
  pool->Gate.Readers = pool->Gate.WritersWaiting = 0;
  pool->Id = id;
  u32 want = wanted > minimum ? wanted : minimum;
  i32 c = (i32)Zz1_Frz__KuZy_wu(want > 48 ? want - 48 : 0);
  // Zeroed memory straight from the system (a region this size is mapped
  // afresh): its pages are only made real where a chunk is written.
  u8* region = nullptr;
  for (; c >= 0 && Size(c) >= minimum; --c) {
    region = (u8*)calloc(Size(c), 1);
    if (region) break;
  }
  if (!region) {
    pool->Gate.Guard = 0;
    return 16;
  }
  const u32 size = Size(c);
  pool->Memory = region;
  pool->LevelCount = Zz1_Frz__KuZy_wu(size / 2) + 1;
  u32 t = Zz1_Frz__KuZy_wu(32 * pool->LevelCount - 48);
  if (t == 1) t = 2;
  pool->TableBytes = Size((i32)t);
  pool->Usable = size - pool->TableBytes;
  memset(pool->ListBytes, 0, sizeof pool->ListBytes);
  memset(pool->ListCounts, 0, sizeof pool->ListCounts);
  pool->OwnerSearch = 0;
  pool->Unused[0] = 0;
  memset(region, 0, pool->TableBytes);
  Hrx6_Ku__BreKo__KuZx_TryNa__Ti_TiHo(ctx, pool, pool->TableBytes, t, (u32)c, 0, 0, 0, true);
  pool->Gate.Guard = 0;
  return 0;
}

// Releases the region: pointer and usable bytes are cleared at once, so
// that nothing (containment, a late take, a give-back) reaches into it any
// more, and the retired chunks waiting in it go with it; the region itself
// is retired, since a lookup without a gate may still be reading a block in
// it, and goes back to the heap after every online thread's quiet point.
// A registered region goes under the pool's gate: a giver holding
// hand-overs into it checks, under that gate, that they lie in the region
// before it works through the pointer, so it either finishes before the
// release or finds the region gone. A pool's gate is never shut, so its
// take gives up only at phase 15; the release then waits on as a plain lock
// would. A pool outside the registry, which no lookup reaches, frees its
// region at once.
ORV_API void Hrx6_Ku__BreKo__Chx(Hrx6_Ku__BreKo* pool) {
  if (!pool || !pool->Memory) return;
  const bool registered = Hrx6_Ku__BreKo_Row(pool) != 0;
  const u32 brain = Hrz0_Yx__LockBrain(nullptr);
  for (u32 attempt = 0; registered && !Hrz0_Yx__LockExclusive(&pool->Gate, brain);)
    Hrz_Yield__BackOffStep(brain, ++attempt);
  u8* region = pool->Memory;
  Hrx6_Ku__RetiredForget(region, (u64)pool->TableBytes + pool->Usable);
  pool->Memory = nullptr;
  pool->Usable = 0;
  if (registered) Hrz0_Yx__UnlockExclusive(&pool->Gate, brain);
  KuTi__Changed();  // every block with memory here has lost it
  if (!registered) return free(region);
  const Hrx6_Ku__Retired whole{0, HRX6_RETIRED_REGION, (KuTi__BlockHeader*)region};
  Hrx6_Ku__RetiredAdd(nullptr, &whole, 1);
}
