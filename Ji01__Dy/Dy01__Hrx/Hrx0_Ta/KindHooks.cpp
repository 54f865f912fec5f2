#include <string.h>

#include "Hri1_Sz.h"
#include "Hro3_Di.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// The hooks of the record kinds and of JoDz. The element is the value of the
// cursor's current-element slot: the new element for a create, the removed
// one (or its pushed copy) for a destroy.

namespace {

constexpr u32 kCodeTodo = 71, kSubTodo = 15;

u8* Element(HriKx_v* ctx, const Hrx0_Ta__Cursor* cursor) {
  if (!cursor) return nullptr;
  return (u8*)Hri1_Sz__JzSpy_p(ctx, cursor->ElementSlot)->Data;
}

u32 Mark(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor) {
  if (u8* record = Element(ctx, cursor)) record[TXKO_SLOT_MARK_OFFSET] = TXKO_SLOT_MARK_IN_USE;
  return 0;
}

// Collection records are the items of collection 1: the package header keeps
// the block's current counts and memory for resolution and for the save.
void RefreshHeader(const Hrx0_Ta__Cursor* cursor) {
  if (!cursor || !cursor->Block) return;
  if (TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(cursor->ElementBlock.TxVx)))
  {
    memcpy(&h->Collections, cursor->Block, sizeof(KuTi));
    KuTi__Changed();  // kept resolutions must not trust the header's old copy
  }
}

// Gives each sub-block's memory back to its pool (pool gate in A.2 for the
// one give-back) and clears the collection half of the name.
u32 Destroy(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor) {
  u8* record = Element(ctx, cursor);
  if (!record) return 0;
  for (u32 sub = 1; sub <= 3; ++sub) KuTi__HrxChx(ctx, TxKo_KuTi(record, sub));
  memset(record + 12, 0, 4);
  return 0;
}

}  // namespace

u32 TaTx__ChyYe__Jx__JxKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) {
  Mark(ctx, cursor);
  RefreshHeader(cursor);
  return 0;
}
u32 TaTx__ChyYe__Ja__JaKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }
u32 TaTx__ChyYe__Ji__JiKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }
u32 TaTx__ChyYe__Je__JeKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }
u32 TaTx__ChyYe__Jo__JoKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }
u32 TaTx__ChyYe__Ju__JuKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }
u32 TaTx__ChyYe__Jy__JyKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) { return Mark(ctx, cursor); }

u32 TaTx__ChyYe__Jo__JoDz__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, u32, KuTi*) {
  u8* e = Element(ctx, cursor);
  if (!e) return 0;
  const u32 i = Hri1_Sz__JzSpy_p(ctx, cursor->ElementSlot)->Reference.Ti;
  u32 state = i << 16 | (u32)((uintptr_t)e & 0xFFFF);
  Hro3_Di_LCG__YzChyYa(&state);
  memcpy(e + 24, &i, 4);
  memcpy(e + 64, &state, 4);
  return 0;
}

u32 TaTx__ChyYe__Jx__JxKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) {
  Destroy(ctx, cursor);
  RefreshHeader(cursor);
  return 0;
}
u32 TaTx__ChyYe__Ja__JaKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) { return Destroy(ctx, cursor); }
u32 TaTx__ChyYe__Ji__JiKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) { return Destroy(ctx, cursor); }
u32 TaTx__ChyYe__Je__JeKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) { return Destroy(ctx, cursor); }
u32 TaTx__ChyYe__Jo__JoKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) { return Destroy(ctx, cursor); }
u32 TaTx__ChyYe__Ju__JuKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) { return Destroy(ctx, cursor); }

u32 TaTx__ChyYe__Jy__JyKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32, KuTi*) {
  ORV_FATAL(ctx, kCodeTodo, kSubTodo, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
            "TaTx__ChyYe__Jy__JyKo__Chi", "Hrx0_Ta09__Tx7__Jy", 27);
  if (u8* record = Element(ctx, cursor)) memset(record + 12, 0, 4);
  return 0;
}
