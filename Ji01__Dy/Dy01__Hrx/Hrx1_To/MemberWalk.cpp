// From a reference's member path to the descriptor of its last member and the
// member's byte offset in the element, and the byte size of a member. The walk
// reads without touch: it only looks types up.
#include "ValueAccess.h"

namespace {
constexpr u32 kPathShift[4] = {8, 14, 20, 26};
constexpr u32 kWidthBytes[8] = {0, 1, 1, 1, 2, 4, 8, 16};
}  // namespace

JyKo__Ti_t* Hrx2_Tz__Va__NoVy__JyKo_v(HriKx_v* ctx, u32 type_id, u32 kind_word, JyNo__Ti_t** out_descriptor,
                                      u32* out_offset) {
  const bool immediate = (kind_word & 0x1F) == 3;
  u32 type = immediate ? ((kind_word >> 5) & 0x1FFFF) | (kind_word & 0xFFC00000u) : type_id;
  JyKo__Ti_t* record = Jy_Te__JyKo_p(ctx, type, 0);
  if (!record) return nullptr;
  JyNo__Ti_t* d = Jy_Te__JyNo_p(ctx, type, (kind_word >> kPathShift[0]) & 63, 0);
  if (!d) return nullptr;
  u32 offset = d->Offset;
  // An immediate packs its type where the path would be: only the first index counts.
  for (u32 level = 1; !immediate && level < 4; ++level) {
    const u32 index = (kind_word >> kPathShift[level]) & 63;
    if (!index) break;
    type = d->JyNy_wJy;
    record = Jy_Te__JyKo_p(ctx, type, 0);
    if (!record) return nullptr;
    d = Jy_Te__JyNo_p(ctx, type, index, 0);
    if (!d) return nullptr;
    offset += d->Offset;
  }
  if (out_descriptor) *out_descriptor = d;
  if (out_offset) *out_offset = offset;
  return record;
}

u32 JyNo__My_ByGru__Frz_wu(HriKx_v* ctx, const JyNo__Ti_t* d) {
  const u32 w = JyNo__Width(d->Bits);
  u32 size = kWidthBytes[w];
  if (w == 0) {
    const JyKo__Ti_t* type = Jy_Te__JyKo_p(ctx, d->JyNy_wJy, 0);
    size = type ? type->Size : 0;
  }
  if (JyNo__Class(d->Bits) == JYNO_NUMERIC) size *= JyNo__Components(d->Bits);
  return size;
}
