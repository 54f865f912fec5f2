// Chunk lists of a pool: one free list (TiHo) and three in-use lists per
// size class, doubly linked through offsets from the region, new chunks at
// the head. Taking from an existing free list is one pop and one push; a
// split touches at most one chunk per class between the two classes.
#include <string.h>

#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"

namespace {

KuTi__BlockHeader* At(Hrx6_Ku__BreKo* pool, u32 offset) { return (KuTi__BlockHeader*)(pool->Memory + offset); }
Hrx6_Ku__Level* LevelOf(Hrx6_Ku__BreKo* pool, u32 c) { return (Hrx6_Ku__Level*)pool->Memory + c; }
u32 Offset(Hrx6_Ku__BreKo* pool, const KuTi__BlockHeader* chunk) { return (u32)((const u8*)chunk - pool->Memory); }
u32 ListOf(const KuTi__BlockHeader* chunk) { return (chunk->ChunkFlags >> 3) & 3; }

// The statistics switch sits in the pool's spare byte while its gate is held.
void Statistics(Hrx6_Ku__BreKo* pool, bool join, u32 offset, u32 bytes, u32 list) {
  if (!pool->Unused[0] || !SyKi_l.MoDz) return;
  const u32* b = pool->ListBytes;
  const u32 sum = b[0] + b[1] + b[2] + b[3];
  if (join)
    ORV_PRINT("Hrx6_Ku VuYz__Cha %u Frz+%u Sz_%u  [ TiHo %u SpoCho %u SpuKrz %u KoGwe %u ] = GryFrz %u\n", offset,
              bytes, list, b[0], b[1], b[2], b[3], sum);
  else
    ORV_PRINT("Hrx6_Ku VuYz__Chi %u -Frz_%u Sz_%u  [ TiHo %u SpoCho %u SpuKrz %u KoGwe %u ] = GryFrz %u\n", offset,
              bytes, list, b[0], b[1], b[2], b[3], sum);
}

}  // namespace

ORV_API void Hrx6_Ku__VuYz__GiYu(KuTi__BlockHeader* chunk, u32 list, u32 tick) {
  chunk->ChunkFlags = (u16)((chunk->ChunkFlags & ~0x18u) | (list & 3) << 3);
  switch (list & 3) {
    case HRX6_TIHO: chunk->LastUse = tick; break;
    case HRX6_SPOCHO: chunk->LastUse = tick, chunk->LastTouch = tick, chunk->Third = 0; break;
    case HRX6_SPUKRZ: chunk->LastUse = tick, chunk->LastTouch = tick, chunk->Third = tick; break;
    default: chunk->LastUse = tick, chunk->LastTouch = 0, chunk->Third = 0; break;
  }
  chunk->Zero = 0;
}

ORV_API void Hrx6_Ku__VuYz__Cha(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                KuTi__BlockHeader* chunk, u32 offset, u32 bytes) {
  auto& head = level->Lists[list];
  chunk->ChunkFlags = (u16)((chunk->ChunkFlags & ~0x18u) | (list & 3) << 3);
  chunk->Prev = 0;
  chunk->Next = head.First;
  if (head.First) At(pool, head.First)->Prev = offset;
  head.First = offset;
  head.Count++;
  pool->ListBytes[list] += bytes;
  pool->ListCounts[list]++;
  Statistics(pool, true, offset, bytes, list);
}

ORV_API void Hrx6_Ku__VuYz__Chi(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                KuTi__BlockHeader* chunk, u32 offset, u32 bytes) {
  auto& head = level->Lists[list];
  if (chunk->Prev)
    At(pool, chunk->Prev)->Next = chunk->Next;
  else
    head.First = chunk->Next;
  if (chunk->Next) At(pool, chunk->Next)->Prev = chunk->Prev;
  chunk->Next = chunk->Prev = 0;
  head.Count--;
  pool->ListBytes[list] -= bytes;
  pool->ListCounts[list]--;
  Statistics(pool, false, offset, bytes, list);
}

ORV_API void Hrx6_Ku__VuYz__ChyNu(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                  KuTi__BlockHeader* chunk, u32 offset, u32 bytes) {
  Hrx6_Ku__VuYz__Chi(ctx, pool, level, ListOf(chunk), chunk, offset, bytes);
  Hrx6_Ku__VuYz__Cha(ctx, pool, level, list, chunk, offset, bytes);
}

ORV_API KuTi__BlockHeader* Hrx6_Ku__Vu__ChzSi_p(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 list, u32 bytes) {
  if (!pool || !pool->Memory || list < 1 || list > 3) return nullptr;
  const u32 c = Zz1_Frz__KuZy_wu(bytes);
  if (c >= pool->LevelCount || bytes > Zz1_KuZy_Tx__BraHi_Frz_wu(c)) return nullptr;
  const u32 e = Zz1_KuZy_Gry__Frz_wu(c);
  const u32 tick = Hrx6_Ku__Tick();
  Hrx6_Ku__Level* level = LevelOf(pool, c);
  if (u32 l = level->Lists[HRX6_TIHO].First) {
    KuTi__BlockHeader* chunk = At(pool, l);
    Hrx6_Ku__VuYz__Chi(ctx, pool, level, HRX6_TIHO, chunk, l, e);
    Hrx6_Ku__VuYz__GiYu(chunk, list, tick);
    Hrx6_Ku__VuYz__Cha(ctx, pool, level, list, chunk, l, e);
    return chunk;
  }
  const u32 h = c < 2 ? 2 * c + 2 : c + 1;
  for (u32 i = h; i < pool->LevelCount; ++i) {
    Hrx6_Ku__Level* from = LevelOf(pool, i);
    const u32 l = from->Lists[HRX6_TIHO].First;
    if (!l) continue;
    const u32 o = Zz1_KuZy_Gry__Frz_wu(i);
    if (pool->Unused[0] && SyKi_l.MoDz) {
      ORV_LOG(ctx, 116, "Se__HrxKuGe Goal_KuZy %d Candidate_KuZy %d Sz__Frz_wu %d", c, h, e);
      ORV_LOG(ctx, 116, "Se__HrxKuGe %u Split_Total__Frz_%u KuTi_Frz_%u TiHo_Frz_%u VuYz_%u", l, o, e, o - e, list);
    }
    KuTi__BlockHeader* chunk = At(pool, l);
    const u32 next = chunk->PhysNext;
    Hrx6_Ku__VuYz__Chi(ctx, pool, from, HRX6_TIHO, chunk, l, o);
    Hrx6_Ku__VuYz__GiYu(chunk, list, tick);
    Hrx6_Ku__TuGy__VzChy(chunk, c, l);
    Hrx6_Ku__VuYz__Cha(ctx, pool, level, list, chunk, l, e);
    Hrx6_Ku__BreKo__KuZx_TryNa__Ti_TiHo(ctx, pool, e, c, i, l, l, next, (chunk->ChunkFlags & KUTI_CHUNK_ZEROED) != 0);
    return chunk;
  }
  return nullptr;
}

ORV_API u32 Hrx6_Ku__Vu__RetiredMode(u32 owner, u32 kind) {
  kind &= 0x1F;
  return (kind & 3) == 0 || (kind == 7 && TxVx_Index(owner) < 8) ? HRX6_RETIRED_FILLED : HRX6_RETIRED_KEPT;
}

// Frees a chunk whose owner has been dealt with, filled as its mode says.
static u32 Release(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, u32 mode) {
  const u32 k = chunk->SizeClass;
  const u32 bytes = Zz1_KuZy_Gry__Frz_wu(k);
  const u32 offset = Offset(pool, chunk);
  Hrx6_Ku__Level* level = LevelOf(pool, k);
  Hrx6_Ku__VuYz__Chi(ctx, pool, level, ListOf(chunk), chunk, offset, bytes);
  if (mode == HRX6_RETIRED_FILLED) memset((u8*)chunk + KUTI_HEADER_BYTES, 0xFF, bytes - KUTI_HEADER_BYTES);
  chunk->Owner = 0;
  chunk->OwnerKind = 0;
  chunk->ChunkFlags = (u16)(chunk->ChunkFlags & ~KUTI_CHUNK_ZEROED);
  Hrx6_Ku__VuYz__Cha(ctx, pool, level, HRX6_TIHO, chunk, offset, bytes);
  KuTi__Changed();  // its owner's descriptor has lost its memory
  return bytes;
}

// Every chunk in use that names the pair as its owner, to `f` (which may
// take it off its list).
template <class F>
void EachOwned(Hrx6_Ku__BreKo* pool, u32 owner, u32 kind, F f) {
  if (!pool || !pool->Memory) return;
  for (u32 c = 0; c < pool->LevelCount; ++c)
    for (u32 list = HRX6_SPOCHO; list <= HRX6_KOGWE; ++list)
      for (u32 o = LevelOf(pool, c)->Lists[list].First; o;) {
        KuTi__BlockHeader* chunk = At(pool, o);
        o = chunk->Next;
        if (chunk->Owner == owner && chunk->OwnerKind == kind) f(chunk);
      }
}

ORV_API u32 Hrx6_Ku__Vu__Retire(KuTi__BlockHeader* chunk) {
  const u32 mode = Hrx6_Ku__Vu__RetiredMode(chunk->Owner, chunk->OwnerKind);
  chunk->Owner = 0;
  chunk->OwnerKind = 0;
  return mode;
}

ORV_API u32 Hrx6_Ku__Vu__RetiredChx(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, u32 mode) {
  return pool && chunk ? Release(ctx, pool, chunk, mode) : 0;
}

ORV_API u32 Hrx6_Ku__Vu__OwnedRetire(Hrx6_Ku__BreKo* pool, u32 owner, u32 kind, KuTi__BlockHeader** out, u32 room) {
  u32 n = 0;
  EachOwned(pool, owner, kind, [&](KuTi__BlockHeader* chunk) {
    if (n == room) return;
    Hrx6_Ku__Vu__Retire(chunk);
    out[n++] = chunk;
  });
  return n;
}

// The expiry's owner search: the pool gate is dropped while the owner record
// is open (never both at once). The chunk is taken from its owner only when
// the owner was found still pointing at it and no save-all of its package
// is under way; otherwise it stays where it is. Lookups without a gate read
// the owner's memory address and capacity meanwhile: stored as the atomics
// they read, the memory first, so that one that finds the capacity gone
// finds the memory gone too.
static bool ForgetOwner(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk) {
  const u32 kind = chunk->OwnerKind, id = chunk->Owner;
  u8* data = (u8*)chunk + KUTI_HEADER_BYTES;
  pool->OwnerSearch = 1;
  Hrx6_Ku__PoolGateClose(ctx, pool);
  bool found = false;
  if (void* record = Hrx6_Ku__OwnerOpen(ctx, kind, id)) {
    TxKu__Header* package = Hrx2_Tz__TxKu_p(TxVx_Package(id));
    KuTi* d = KriChe__KuTi_TxVx__KuTi_p(ctx, KiTo_VeJy(kind) ? record : nullptr, kind, id, package);
    if (d && Hrx2_Tz__TxKu__ExpiryEnter(package)) {
      if (KuTi_Data(d) == data) {
        __atomic_store_n(&d->Data, nullptr, __ATOMIC_RELEASE);
        if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE)
          __atomic_store_n(&d->HrxKuHi, 0u, __ATOMIC_RELEASE);
        found = true;
      }
      Hrx2_Tz__TxKu__ExpiryLeave(package);
    }
    Hrx6_Ku__OwnerClose(ctx);
  }
  Hrx6_Ku__PoolGateOpen(ctx, pool);
  pool->OwnerSearch = 0;
  return found;
}

// An expired chunk, its owner told, is retired as every give-back of memory
// that lookups may hold is (Hrx6_Ku.h); a pool outside the registry, which
// no lookup reaches, gives it back at once.
ORV_API u32 Hrx6_Ku__Vu__Chx(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, KuTi* owner) {
  if (!pool || !chunk) return 0;
  const u32 mode = Hrx6_Ku__Vu__RetiredMode(chunk->Owner, chunk->OwnerKind);
  if (owner) {
    owner->Data = nullptr;
    return Release(ctx, pool, chunk, mode);
  }
  // The pool gate was dropped for the search: a region released meanwhile
  // took the chunk with it.
  const u8* region = pool->Memory;
  if (!ForgetOwner(ctx, pool, chunk) || pool->Memory != region) return 0;
  const u32 row = Hrx6_Ku__BreKo_Row(pool);
  if (!row) return Release(ctx, pool, chunk, mode);
  Hrx6_Ku__Vu__Retire(chunk);
  KuTi__Changed();  // its owner's descriptor has lost its memory
  const Hrx6_Ku__Retired expired{row, mode, chunk};
  Hrx6_Ku__RetiredAdd(nullptr, &expired, 1);  // under the pool gate: given back later
  return Zz1_KuZy_Gry__Frz_wu(chunk->SizeClass);
}
