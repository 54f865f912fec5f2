// The walk step: the elements an art instance is placed against (root,
// parent, siblings, anchors), all from its own collection, which it holds
// exclusively so they are read consistently. Every slot names an element:
// what is missing is the parent (siblings) or the default element, so the
// extents never follow a stale pointer. Tree links come from a stored bank:
// the climb to the root is bounded by the item count.
#include <string.h>

#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry5_Smz.h"
#include "Hrz0_Yx.h"

namespace {

// Anchor entry i (bit 14 + i) fills this slot.
constexpr u8 kAnchorSlot[10] = {6, 7, 8, 10, 9, 11, 12, 13, 14, 15};
constexpr u32 kSyntheticBit = 1u << 13;
constexpr u32 kLowAnchors = 0x7Fu << 13;   // bits 13-19: slots 5-11
constexpr u32 kHighAnchors = 0xFu << 20;   // bits 20-23: slots 12-15

struct Bank {
  HriKx_v* Ctx;
  u32 Id;
  KuTi* Items;
  ArtInstance* Element(u32 index) {
    if (index >= Items->Most) return nullptr;
    return (ArtInstance*)KuTi__TiYy__Frz_p(Ctx, Items, Id, Tx_TiJy__JxKz_k, index, 1);
  }
  const TiGwe* Node(const ArtInstance* a) { return (const TiGwe*)((const u8*)a + Items->NodeOffset); }
  // The element a link names, or null when the link is absent or foreign.
  ArtInstance* Linked(u64 link) {
    if (!(link >> 32) || (u32)(link >> 32) != Id) return nullptr;
    return Element((u32)link);
  }
};

void PopTo(HryMoYx* layout, u32 parent) {
  const u8 before = layout->TreeDepth;
  u8 d = before < HRY_TREE_LEVELS ? before : HRY_TREE_LEVELS - 1;
  if (layout->Tree[d].Element == parent) return;
  while (d > 0 && layout->Tree[d].Element != parent) --d;
  layout->TreeDepth = d;
  if (before) {
    layout->Rows[0] = layout->Tree[d].Rows[0];
    layout->Rows[1] = layout->Tree[d].Rows[1];
    layout->RowMarker = ~0ull;
  }
}

void Synthetic(Hri3_Ne__Related* r, const Hri3_Ne__AnchorSet& a) {
  ArtInstance* s = &r->Scratch;
  for (int axis = 0; axis < 3; ++axis) s->Extent[2 * axis] = s->Extent[2 * axis + 1] = (f32)a.Synthetic[axis];
  const f32 one = 1.0f;
  memcpy((u8*)s + 96, &one, 4);
  memcpy((u8*)s + 112, &one, 4);
  memset(s->Padding, 0, sizeof s->Padding);  // +200 and +208
}

}  // namespace

u32 Hri3_Ne__SuTe_WaJo__DoFy_y(HriKx_v* ctx, HryMoYx* layout, u64 element, u64, const Hri3_Ne__Placement* spec,
                               Hri3_Ne__Related* related, const Hri3_Ne__AnchorSet* anchors, u32 anchor_count) {
  ArtInstance** slot = related->Slot;
  ArtInstance* self = slot[0];
  for (u32 k = 1; k < HRI3_RELATED_SLOTS; ++k) slot[k] = k <= 4 ? self : &related->Default;
  const u32 id = (u32)(element >> 32);
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, id, 0);
  if (!c) return 1;
  Bank bank{ctx, id, &c->JxKz_KuTi};
  if (!bank.Items->NodeOffset || bank.Items->NodeOffset + sizeof(TiGwe) > bank.Items->ElementSize) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return 1;
  }
  ArtInstance* e = c->ItemType == ART_INSTANCE_TYPE && bank.Items->ElementSize >= sizeof(ArtInstance)
                       ? bank.Element((u32)element)
                       : nullptr;
  if (!e) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return 0;
  }
  if (!self) {
    self = slot[0] = e;
    for (u32 k = 1; k <= 4; ++k) slot[k] = e;
  }
  const TiGwe* node = bank.Node(e);
  if (ArtInstance* parent = bank.Linked(node->MiFz)) {
    slot[1] = slot[2] = parent;
    ArtInstance* top = parent;
    for (u32 steps = 0; steps < bank.Items->Most; ++steps) {
      ArtInstance* up = bank.Linked(bank.Node(top)->MiFz);
      if (!up) break;
      top = up;
    }
    slot[1] = top;
    PopTo(layout, (u32)node->MiFz);
  } else {
    slot[1] = slot[2] = self;
  }
  ArtInstance* a = bank.Linked(node->HeFa);
  ArtInstance* b = bank.Linked(node->HeFi);
  slot[3] = a && a != e && a != self ? a : slot[2];
  slot[4] = b && b != e && b != self ? b : slot[2];

  const u32 f = spec->Flags, k = f >> 26;
  const bool low = f & kLowAnchors, high = f & kHighAnchors;
  u32 result = 1;
  if (k < anchor_count && anchors) {
    const Hri3_Ne__AnchorSet& set = anchors[k];
    if (low && (f & kSyntheticBit)) {
      Synthetic(related, set);
      slot[5] = &related->Scratch;
    }
    for (u32 i = 0; i < 10; ++i) {
      if (!(i < 6 ? low : high) || !(f & (1u << (14 + i)))) continue;
      ArtInstance* anchor = set.Anchor[i][1] ? bank.Element(set.Anchor[i][0]) : nullptr;
      if (!anchor) {
        result = 0;
        continue;
      }
      slot[kAnchorSlot[i]] = anchor;
      if (anchor->Extent[0] == anchor->Extent[1] && anchor->Extent[2] == anchor->Extent[3]) result = 0;
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  return result;
}
