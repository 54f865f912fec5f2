/*
 * Sets up a collection record's header fields and its item, group and super-group blocks. One
 * grouping decision made up front feeds all three block builds, so layout bits and element sizes
 * agree between levels. The create path needs both the collection record and an editor record
 * reached from the context, whose flags go to every block. The shorter entry point at the end
 * passes its work to the full one with no groups asked for.
 */
#include <string.h>

#include "Hri1_Sz.h"
#include "CollectionRecord.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// Initialising a collection record: the grouping of its three blocks is
// decided from what the caller gave, then the blocks are made in the order
// items, groups, super-groups; the first failure ends it with its code.

namespace {

constexpr u8 kGroupedBit = 0x20;
constexpr u8 kFirstAllOnes = 0x40;

// Element reference at byte 16 of a record: index low, collection high.
const u8* Follow(const u8* record) {
  // Null passes straight through, so calls can be nested and a break at either hop gives null. For
  // example, a reference of 0x0000000500000002 means element 2 of collection 5.
  if (!record) return nullptr;
  u64 ref;
  memcpy(&ref, record + 16, 8);
  const u32 collection = (u32)(ref >> 32);
  if (!collection) return nullptr;
  return (const u8*)Hrx2_Tz__JxKz_p(TxVx_Package(collection), TxVx_Index(collection), (u32)ref);
}

}  // namespace

Hrx0_Ta__Grouping Hrx0_Ta__Grouping__Ya(u32 super_capacity, u32 group_capacity, const TaDx* super,
                                        const TaDx* group, const TaDx* item) {
  Hrx0_Ta__Grouping g{};
  // A descriptor counts as a request even when its capacity is 0.
  const bool supers = super || super_capacity;
  if (group_capacity || group) {
    g.GroupSize = 16;
    g.ItemsGrouped = 1;
    g.GroupsGrouped = supers || (group && (group->LayoutBits & kGroupedBit));
  } else {
    g.GroupsGrouped = supers;
    // With no groups asked for, the item layout alone can still demand them: bit 0x20 gives
    // 16-byte group elements, though the group capacity stays 0.
    if (item && (item->LayoutBits & kGroupedBit)) {
      g.GroupSize = 16;
      g.ItemsGrouped = 1;
    }
  }
  return g;
}

const u8* Hrx0_Ta__Editor_p(HriKx_v* ctx) {
  // Two hops: the context's record names a second record, and that one names the editor record.
  return ctx ? Follow(Follow((const u8*)ctx->Mind)) : nullptr;
}

u32 KriChe__Jx__VzChy__TiHo__Yz_q(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                                  const char* description, u32 item_type, u32 item_size, u32 super_capacity,
                                  u32 group_capacity, u32 item_capacity, const TaDx* super, const TaDx* group,
                                  const TaDx* item) {
  const Hrx0_Ta__Grouping decided = Hrx0_Ta__Grouping__Ya(super_capacity, group_capacity, super, group, item);
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, id);
  if (!c || !editor) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 117, "KriChe__Jx__VzChy__TiHo__Yz_q Jx_x%X: %s not found", id, c ? "editor record" : "record");
    ctx->Status = ORV_ALLOC_FAILED;
    return ORV_ALLOC_FAILED;
  }
  // The step is optional, and runs only once both records are found and before the collection
  // record is changed.
  if (Hrx0_Ta__CollectionCreateStep) Hrx0_Ta__CollectionCreateStep(ctx, TxVx_Package(id), 2);
  u16 flags;
  memcpy(&flags, editor + 128, 2);
  Hrx2_Tz__TxKo__ToBrz_Chy(ctx, c, short_name, title, description);
  c->Cleared96 = 0;
  memset(c->Cleared560, 0, sizeof c->Cleared560);
  memset(c->Cleared572, 0, sizeof c->Cleared572);
  c->ItemTypeCopy = c->ItemType = item_type;
  const u32 pool = SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu;

  TaDx layout{};
  if (item) {
    // Working on a copy leaves the caller's descriptor untouched.
    layout = *item;
    if (decided.ItemsGrouped) {
      // Grouped items lose 0x40 as they gain 0x20, so 0x41 becomes 0x21; the group layout below
      // keeps its 0x40.
      layout.LayoutBits = (u8)((layout.LayoutBits & ~kFirstAllOnes) | kGroupedBit);
      if (layout.Strategy == 0) layout.Strategy = 1;
    }
  } else {
    layout.ElementType = item_type;
    layout.KindWord = Tx_TiJy__JxKz_k;
    layout.LayoutBits = decided.ItemsGrouped ? kGroupedBit : 0;
    layout.Strategy = decided.ItemsGrouped ? 1 : 0;
  }
  KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
  u32 r = KuTi__Chz_Yz(ctx, &c->JxKz_KuTi, &pair, flags, item_size, 0, item_capacity, &layout, pool);
  ctx->Status = (i32)r;
  if (r) return r;

  // Starting from zero keeps item settings out of the group layout.
  layout = TaDx{};
  if (group) {
    layout = *group;
    if (decided.GroupsGrouped) {
      layout.LayoutBits |= kGroupedBit;
      if (layout.Strategy == 0) layout.Strategy = 1;
    }
  } else {
    layout.ElementType = JXRE_TYPE;
    layout.KindWord = Tx_TiJy__JxRe_k;
    layout.LayoutBits = decided.GroupsGrouped ? kFirstAllOnes | kGroupedBit : kFirstAllOnes;
    layout.Strategy = decided.GroupsGrouped ? 1 : 0;
  }
  pair.Kind = Tx_TiJy__JxRe_k;
  r = KuTi__Chz_Yz(ctx, &c->JxRe_KuTi, &pair, flags, decided.GroupSize, 0, group_capacity, &layout, pool);
  ctx->Status = (i32)r;
  if (r) return r;

  layout = TaDx{};
  if (super) {
    layout = *super;
  } else {
    layout.ElementType = JXWY_TYPE;
    layout.KindWord = Tx_TiJy__JxWy_k;
    layout.LayoutBits = kFirstAllOnes;
  }
  pair.Kind = Tx_TiJy__JxWy_k;
  // Super-group elements take 16 bytes whenever groups are grouped, which a group descriptor with
  // bit 0x20 can cause without any super-group capacity.
  r = KuTi__Chz_Yz(ctx, &c->JxWy_KuTi, &pair, flags, decided.GroupsGrouped ? 16 : 0, 0, super_capacity, &layout,
                   pool);
  ctx->Status = (i32)r;
  return r;
}

u32 KriChe__Jx__VzChy__TiHo__Empty(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                                   const char* description, u32 item_type, u32 item_size, const TaDx* item) {
  // The item layout is always handed on, so type and kind must be filled in here: the full version
  // sets them only when given no descriptor.
  TaDx layout = item ? *item : TaDx{};
  layout.ElementType = item_type;
  layout.KindWord = Tx_TiJy__JxKz_k;
  if ((layout.LayoutBits & kGroupedBit) && layout.Strategy == 0) layout.Strategy = 1;
  return KriChe__Jx__VzChy__TiHo__Yz_q(ctx, id, short_name, title, description, item_type, item_size, 0, 0, 0, nullptr,
                                       nullptr, &layout);
}
