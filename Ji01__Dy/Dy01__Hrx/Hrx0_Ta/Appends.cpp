#include <string.h>

#include <algorithm>

#include "Hri1_Sz.h"
#include "CollectionRecord.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// Direct appends to a collection's three blocks. Every append goes to the end
// of its block; a full block grows by half (from a multiple of 4, starting at
// 4). Counters are raised only once the growth has succeeded, so a failed
// append leaves the collection as it was. A block without memory counts as
// full: its element address would be meaningless.

namespace {

u32 Grown(u32 capacity) {
  u64 r = ((u64)capacity + 3) & ~3ull;
  if (r == 0) return 4;
  u64 g = r + r / 2;
  return g > 0xFFFFFFFFull ? 0xFFFFFFFFu : (u32)g;
}

// Grows the block to max(needed, the growth rule) when it is full. A block
// that holds its own descriptor (collection 1's items hold record 1) moves
// it too: *dp is then found again through the collection record, never read
// in the memory the growth gave back.
u32 Grow(HriKx_v* ctx, KuTi** dp, bool full, u64 needed, u32 collection, u32 kind) {
  KuTi* d = *dp;
  if (!full) return 0;
  if (needed > 0xFFFFFFFFull) return ORV_ALLOC_FAILED;
  const bool own = d->Data && (const u8*)d >= d->Data && (const u8*)d < d->Data + (u64)d->ElementSize * d->Most;
  const KuTi__Pair pair{collection, kind};
  u32 r = KuTi__HrxKuHi__GyChyNy__Yz_q(ctx, d, std::max((u32)needed, Grown(d->HrxKuHi)), &pair);
  if (r == 0 && own) {
    JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, collection);
    *dp = d = c ? TxKo_KuTi(c, KiTo_VeJy(kind)) : nullptr;
    if (!d) return ORV_ALLOC_FAILED;
  }
  if (r == 0 && (!d->Data || d->HrxKuHi < needed)) r = ORV_ALLOC_FAILED;
  return r;
}

// The collection record, resolved (and touched) as a reference to it is.
JxKo__Ti_t* Collection(HriKx_v* ctx, u32 collection, const char* routine) {
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, collection);
  if (!c) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 117, "%s Jx_x%X not found", routine, collection);
    if (ctx) ctx->Status = ORV_ALLOC_FAILED;
  }
  return c;
}

u32 Fail(HriKx_v* ctx, u32 r) {
  if (ctx) ctx->Status = (i32)r;
  return r;
}

template <typename T>
T* Last(KuTi* d) {
  return d->Fo && d->Data && d->Fo <= d->HrxKuHi ? (T*)(d->Data + (size_t)(d->Fo - 1) * d->ElementSize) : nullptr;
}

// A group append on the given group block: raises the counters after the
// growth, writes the group and widens the last super-group.
u32 AppendGroup(HriKx_v* ctx, JxKo__Ti_t* c, KuTi* groups, u32 collection, const JxRe__Ti_t& value, u32* index) {
  const u32 g = groups->Fo;
  const u64 fo = (u64)g + 1;
  const u64 most = std::max<u64>(groups->Most, fo);
  u32 r = Grow(ctx, &groups, !groups->Data || most >= groups->HrxKuHi, most, collection, Tx_TiJy__JxRe_k);
  if (r) return Fail(ctx, r);
  groups->Fo = (u32)fo;
  groups->Most = (u32)most;
  memcpy(groups->Data + (size_t)g * groups->ElementSize, &value, std::min<u32>(groups->ElementSize, sizeof value));
  if (JxWy__Ti_t* s = Last<JxWy__Ti_t>(&c->JxWy_KuTi)) {
    s->GroupCount += 1;
    s->GroupRoom += 1;
  }
  *index = g;
  return 0;
}

}  // namespace

void* KriChe__Jx_Cha__JxKz_Frz_p(HriKx_v* ctx, u32 collection) {
  JxKo__Ti_t* c = Collection(ctx, collection, __func__);
  if (!c) return nullptr;
  KuTi* d = &c->JxKz_KuTi;
  u32 r = Grow(ctx, &d, !d->Data || d->Most >= d->HrxKuHi, std::max<u64>(d->Most, (u64)d->Fo + 1), collection,
               Tx_TiJy__JxKz_k);
  if (r) {
    Fail(ctx, r);
    return nullptr;
  }
  c = (JxKo__Ti_t*)((u8*)d - offsetof(JxKo__Ti_t, JxKz_KuTi));
  const u32 i = d->Fo;
  d->Fo = i + 1;
  d->Most = std::max(d->Most, i + 1);
  if (JxRe__Ti_t* g = Last<JxRe__Ti_t>(&c->JxRe_KuTi)) {
    g->ItemCount += 1;
    g->ItemRoom += 1;
  }
  return d->Data + (size_t)i * d->ElementSize;
}

u32 KriChe__JxKz__Cho_Yz(HriKx_v* ctx, u32 collection, KuTi* d, u32 n, const void* source) {
  const u64 end = (u64)d->Fo + n;
  u32 r = Grow(ctx, &d, !d->Data || d->HrxKuHi < end, end, collection, Tx_TiJy__JxKz_k);
  if (r) return Fail(ctx, r);
  u8* at = d->Data + (size_t)d->Fo * d->ElementSize;
  const size_t bytes = (size_t)n * d->ElementSize;
  if (source) memcpy(at, source, bytes);
  else memset(at, 0, bytes);
  d->Fo = (u32)end;
  d->Most = std::max(d->Most, d->Fo);
  return 0;
}

u32 KriChe__Jx_Cha__wJxRe(HriKx_v* ctx, u32 collection) {
  JxKo__Ti_t* c = Collection(ctx, collection, __func__);
  if (!c) return 0;
  u32 g = 0;
  if (AppendGroup(ctx, c, &c->JxRe_KuTi, collection, JxRe__Ti_t{c->JxKz_KuTi.Fo, 0, 0, 0}, &g)) return 0;
  return g;
}

u32 KriChe__Jx_JxRe__Cha_Yz(HriKx_v* ctx, u32 collection, KuTi* groups, u32 first, u32 length, u32 capacity) {
  JxKo__Ti_t* c = Collection(ctx, collection, __func__);
  if (!c) return ORV_ALLOC_FAILED;
  u32 g = 0;
  return AppendGroup(ctx, c, groups, collection, JxRe__Ti_t{first, length & 0xFFFF, capacity & 0xFFFF, 0}, &g);
}

u32 KriChe__Jx_Cha__wJxWy(HriKx_v* ctx, u32 collection) {
  JxKo__Ti_t* c = Collection(ctx, collection, __func__);
  if (!c) return 0;
  KuTi* d = &c->JxWy_KuTi;
  u32 r = Grow(ctx, &d, !d->Data || d->Most >= d->HrxKuHi, std::max<u64>(d->Most, (u64)d->Fo + 1), collection,
               Tx_TiJy__JxWy_k);
  if (r) {
    Fail(ctx, r);
    return 0;
  }
  const u32 s = d->Fo;
  const JxWy__Ti_t value{c->JxRe_KuTi.Fo, 0, 0, 0};
  memcpy(d->Data + (size_t)s * d->ElementSize, &value, std::min<u32>(d->ElementSize, sizeof value));
  d->Fo = s + 1;
  d->Most = std::max(d->Most, s + 1);
  return s;
}
