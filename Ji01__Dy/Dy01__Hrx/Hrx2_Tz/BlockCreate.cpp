// Block creation: lays out the element slot from the caller's base size and
// the optional parts, then takes the memory. A misaligned aligned layout is
// an error in a creator's constant table and ends the process.
#include <string.h>

#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace {

u32 Create(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair, u16 flags, u32 base_size, u32 used, u32 capacity,
           const TaDx* layout, u32 pool_index) {
  d->TypeRecord = d->FirstField = d->ValueField = nullptr;
  d->PrefixOffset = d->NodeOffset = d->Part8Offset = d->Part16Offset = 0;
  d->TuKz__Ge_su = d->KeyDistance = 0;
  d->PoolIndex = pool_index;
  if (layout)
    d->Ta = *layout;
  else
    memset(&d->Ta, 0, sizeof d->Ta);
  d->HrxKuHi = capacity;
  d->Most = capacity;
  d->Fo = used;
  d->TiHo = d->IndexHead = (d->Ta.LayoutBits & 0x1C) ? 0xFFFFFFFFu : 0u;
  d->Stamp = (pair->Id & 0xFFC00000u) | KUTI_STAMP_VERSION;

  u64 s = base_size;
  if (d->Ta.LayoutBits & 0x80) d->PrefixOffset = (u16)s, s += 8;
  if (d->Ta.Parts & 1) d->NodeOffset = (u16)s, s += 32;
  if (d->Ta.Parts & 2) d->Part8Offset = (u16)s, s += 8;
  if (d->Ta.Parts & 4) d->Part16Offset = (u16)s, s += 16;
  const u32 width = d->Ta.LayoutBits & 3;
  const u32 m = width == 2 ? 16 : width ? 8 : 0;
  const u32 package = TxVx_Package(pair->Id), index = TxVx_Index(pair->Id);
  const u32 lane = KiTo_KyJy(pair->Kind), kind = KiTo_TiJy(pair->Kind);
  if (m && d->Ta.Aligned) {
    const u32 at = base_size - m;
    if (at % 16) {
      ORV_FATAL(ctx, 119, 22,
                "NODE_OFFSET_MISALIGNED Hrx6_Ku__Ti\n KuTi_v->Ta.TuKz__Ge_su %dbu NEEDS ALIGNMENT to %dbu TuKz__Frz4_t\n"
                " [ KuVx%X_KyVx%X ] [ KyJy%X TiJy%X ]\n ADD %d or SUB %d (Note: likely to be J*Ko_t placed in JxKz as"
                " 'base' so Ignore TiJy for Jy_x%X.)\n",
                at, 16, package, index, lane, kind, 16 - at % 16, at % 16, d->Ta.ElementType);
      return ORV_WRONG_KIND;
    }
    d->TuKz__Ge_su = (u16)at;
  } else if (m) {
    d->TuKz__Ge_su = (u16)s;
    s += m;
  }
  if (s > 8 && s % 8) {
    const u32 rest = (u32)(s % 8);
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 112,
              "__$__Zo_Frz%d ( KuTi__Chz_Yz ) Wy__TiFu__Frz_%d Not Aligned Frz_%d  [ KuVx%X_KyVx%X KyJy%X TiJy%X Ve_x%X ]"
              " BroVx_Ze_%d",
              8 - rest, (u32)s, 8, package, index, lane, kind, KiTo_VeJy(pair->Kind), rest);
    s += 8 - rest;
  }
  if (s > 65535) return ORV_WRONG_KIND;
  if ((u64)capacity * s > KUTI_MAX_BYTES) return ORV_WRONG_KIND;
  d->ElementSize = (u16)s;
  d->Flags = flags;
  d->BackingLocation = 0;
  d->StoredSize = d->StoredCrc = 0;
  if (SyKi_Flags() & 1) KuTi__TxMyKu__KoVy__ChyYz(ctx, d);
  bool zeroed;
  if (u32 r = KuTi__HrxChzZeroed_Yz(ctx, d, pair, &zeroed)) return r;
  // Every block starts zeroed: a fresh slot must read as an unused link,
  // record or group, or the open's check refuses the file the block is saved
  // to.
  KuTi__ZeroPast(d, 0, zeroed);
  return 0;
}

}  // namespace

// Every way out has changed the descriptor (its counts at least).
ORV_API u32 KuTi__Chz_Yz(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair, u16 flags, u32 base_size, u32 used,
                         u32 capacity, const TaDx* layout, u32 pool_index) {
  const u32 r = Create(ctx, d, pair, flags, base_size, used, capacity, layout, pool_index);
  KuTi__Changed();
  return r;
}
