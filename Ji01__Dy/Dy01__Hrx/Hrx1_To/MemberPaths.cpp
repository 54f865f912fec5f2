// Member paths: the address of a value, the type a path ends at, and the
// pre-order step through every member of a value. The step bounds each index
// by its level's count, so a path read from a file never reaches a
// neighbouring type's descriptors.
#include "Resolution.h"
#include "TypeLevels.h"

using namespace hrx1_to;

namespace {
// An immediate keeps its value in bytes 0-11; bytes 12-15 are its kind word.
constexpr u32 kImmediateBytes = 12;
}  // namespace

void* ToVy__GeVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 offset, u32 touch) {
  if (KiTo_TiJy(reference->Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k)
    return offset < kImmediateBytes ? (u8*)reference + offset : nullptr;
  return TxKu__ToVy__ResolveAtOffset(ctx, reference, offset, touch);
}

u32 ToVy__JyNo__Fx__Jy(HriKx_v* ctx, const ToVy* reference) {
  const u32 k = reference->Brz_NoVy.KiTo_q;
  u32 t = reference->Brz_NoVy.TiNy_wJy;
  if (KiTo_TiJy(k) == Tx_TiJy__JzGre_k) return t;
  for (u32 level = 0; level < 4; ++level) {
    const u32 m = PathIndex(k, level);
    if (!m) break;
    const JyNo__Ti_t* d = Member(ctx, FieldGroup(ctx, t, 1), m);
    if (!d) break;
    t = d->JyNy_wJy;
  }
  return t;
}

u32 Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(HriKx_v* ctx, ToVy* reference, u32* structured) {
  u32 k = reference->Brz_NoVy.KiTo_q;
  if (structured) *structured = 1;
  Level g[4];
  bool entered[4] = {true, false, false, false};
  g[0] = FieldGroup(ctx, reference->Brz_NoVy.TiNy_wJy, 0);
  // Enter the levels below each structured member the path names.
  for (u32 level = 0; level < 3; ++level) {
    if (!entered[level]) break;
    const JyNo__Ti_t* d = Member(ctx, g[level], PathIndex(k, level));
    if (!Structured(d)) break;
    g[level + 1] = FieldGroup(ctx, d->JyNy_wJy, 0);
    entered[level + 1] = true;
  }
  auto clear_below = [&](u32 level) {
    for (u32 j = level + 1; j < 4; ++j)
      if (entered[j]) k = WithPathIndex(k, j, 0);
  };
  for (u32 level = 4; level-- > 0;) {
    if (!entered[level]) continue;
    const u32 m = PathIndex(k, level);
    if (m + 1 >= g[level].Count || m + 1 > 63) continue;
    k = WithPathIndex(k, level, m + 1);
    clear_below(level);
    reference->Brz_NoVy.KiTo_q = k;
    if (structured) *structured = Structured(Member(ctx, g[level], m + 1)) ? 1 : 0;
    return level;
  }
  k = WithPathIndex(k, 0, 0);
  clear_below(0);
  reference->Brz_NoVy.KiTo_q = k;
  return 4;
}
