// Filling a collection with named records through the collection operations,
// so that the collection's order, hooks and block operation see every record
// as any other add would: a cursor is made on the block (2,3), the cursor's
// result pair {value slot, index} names the value, and the add (2,21) copies
// it in, once per row. The names are interned into the text collection.
//
// The loader works inside a topic of its own, so that closing it leaves the
// caller's topic as it was, and drops each row's slots before the next row,
// so that a long table does not fill the working stack.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "OperationSteps.h"
#include "Resolution.h"
#include "TextValues.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kRowHeader = 8;  // the name pointer in front of each row's record bytes

u32 LastIndex(const KuTi& b) { return b.Fo ? b.Fo - 1 : 0; }

JxKo__Ti_t* Target(HriKx_v* ctx, u32 id) { return (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1); }

// The block a new element goes to: the last of its parent blocks (type and
// kind given) when `block` is grouped, else the record's own block (kind
// word `own`). Groups go under super-groups, items under groups.
ToVy Destination(HriKx_v* ctx, u32 id, const KuTi& block, const KuTi& parents, u32 parent_type, u32 parent_kind,
                 u32 own) {
  if ((block.Ta.LayoutBits & 0x20) && parents.Fo) return ToVy{parents.Fo - 1, id, {parent_type, parent_kind}};
  ToVy r{0, id, {0, own}};
  r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
  return r;
}

void AddAfter(HriKx_v* ctx, u16 cursor_slot, u16 value, u32 after) {
  Hrx0_Ta__Cursor* cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
  cursor->ElementSlot = value;
  cursor->Current = after;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_ADD);
}

// The rows, once the cursor on the item block stands in cursor_slot. Stops
// at the first failed add: the next add would meet its status.
void Rows(HriKx_v* ctx, u32 text_collection, u32 id, u32 item_type, u16 cursor_slot, const void* rows, u32 stride,
          u32 item_size, u32 count) {
  const RowValue value = PushRowValue(ctx, item_type, item_size);
  if (!value.Slot) return;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 row_base = NextFree(ctx);
  for (u32 i = 0; i < count && ctx->Status == 0; ++i) {
    const u8* row = (const u8*)rows + (u64)i * stride;
    u8* item = (u8*)Slot(ctx, value.Slot)->Data;
    if (!item) break;
    memcpy(item, row + kRowHeader, value.Copied);
    // The item's first word is its name: a text of the text collection.
    const char* name;
    memcpy(&name, row, sizeof name);
    u64 text = DruVy_Make(text_collection, 0);
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8_2048(ctx, &text, name ? name : "");
    if (value.Size >= sizeof text) memcpy(item, &text, sizeof text);
    const JxKo__Ti_t* c = Target(ctx, id);
    AddAfter(ctx, cursor_slot, value.Slot, c ? LastIndex(c->JxKz_KuTi) : 0);
    MakeCurrent(ctx, row_base - 1u);
    Run(ctx, HRX0_TA_OP_UNWIND);
  }
  Run(ctx, HRX0_TA_OP_CLOSE);
}

}  // namespace

void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                           const void* rows, u32 stride, u32 item_size, u32 count) {
  if (!ctx || !ctx->TopicFrame || !ctx->Slots || !ctx->Mind || (count && !rows)) return;
  const u16 remembered = ctx->TopicFrame->CurrentSlot;
  const u8 depth = ctx->Mind->Depth;
  Run(ctx, HRX0_TA_OP_OPEN);
  const bool opened = ctx->Mind->Depth > depth;
  const JxKo__Ti_t* c = Target(ctx, target);
  u16 cursor_slot = 0;
  bool ready = c != nullptr;
  if (ready && (c->JxKz_KuTi.Ta.LayoutBits & 0x20)) {
    ToVy groups = Destination(ctx, target, c->JxRe_KuTi, c->JxWy_KuTi, JXWY_TYPE, Tx_TiJy__JxWy_k, 0x0404);
    ready = CursorOn(ctx, &groups, &cursor_slot, HRX0_TA_OP_CURSOR) != nullptr;
    const u16 group = ready ? Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JXRE_TYPE, nullptr) : 0;
    ready = group != 0;
    if (ready) AddAfter(ctx, cursor_slot, group, LastIndex(c->JxRe_KuTi));
    ready = ready && ctx->Status == 0;
  }
  c = ready ? Target(ctx, target) : nullptr;
  if (c) {
    ToVy items = Destination(ctx, target, c->JxKz_KuTi, c->JxRe_KuTi, JXRE_TYPE, Tx_TiJy__JxRe_k, 0x0504);
    if (CursorOn(ctx, &items, &cursor_slot, HRX0_TA_OP_CURSOR))
      Rows(ctx, text_collection, target, item_type, cursor_slot, rows, stride, item_size, count);
  }
  MakeCurrent(ctx, remembered);
  if (opened) Run(ctx, HRX0_TA_OP_CLOSE);
}

void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                               const void* rows, u32 stride, u32 item_size) {
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, text_collection, target, item_type, rows, stride, item_size, 2);
}

void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Rows196(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                                   const void* rows, u32 count) {
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, text_collection, target, item_type, rows, 208, 196, count);
}

void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                                 const void* rows, u32 item_size, u32 count) {
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, text_collection, target, item_type, rows, item_size + 8, item_size,
                                        count);
}
