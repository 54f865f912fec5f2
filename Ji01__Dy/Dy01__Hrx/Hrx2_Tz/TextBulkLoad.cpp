// Filling a collection with named records through the operations, so that
// the collection's order, hooks and block operation see every record as any
// other add would: a cursor is made on the block by the append operation,
// its result pair {slot, index} names the new element, and the append runs
// once per row. The names are interned into the text collection.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Resolution.h"
#include "TextValues.h"

namespace {

constexpr u32 kReferenceType = 167, kGroupType = JXRE_TYPE, kCursorType = 543;
constexpr u32 kCloseRow = 4, kCloseColumn = 6;
constexpr u32 kRowHeader = 8;  // the name pointer in front of each row's record bytes

struct Loader {
  HriKx_v* Ctx;
  ToVy References[2];  // the block references pushed (outside data of their slots)
  u32 Pushed = 0;

  // Pushes a reference to a block, runs the append operation and answers the
  // cursor it leaves on top; none (status 28, error operation) otherwise.
  Hrx0_Ta__Cursor* Append(const ToVy& block) {
    ToVy* r = &References[Pushed++ & 1];
    *r = block;
    const u16 n = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(Ctx, kReferenceType, r);
    if (!n && Ctx->Status) return nullptr;
    Ctx->TopicFrame->CurrentSlot = n;
    Hrx5_Ji__JiWxTra__TxTi__Gru(Ctx, DRUVY_LOAD_APPEND_ROW, DRUVY_LOAD_APPEND_COLUMN);
    return Result();
  }
  Hrx0_Ta__Cursor* Result() {
    JzNz__Ti_t* f = Ctx->TopicFrame;
    JzSpy__Ti_t* top = f->NextFree ? Hri1_Sz__JzSpy_p(Ctx, f->NextFree - 1u) : nullptr;
    if (!top || !top->TypeRecord || top->TypeRecord->JyNy_wJy != kCursorType || !top->Data) {
      Hrx5_Ji__ErrorVerb(Ctx, ORV_SLOT_WRONG_TYPE);
      return nullptr;
    }
    return (Hrx0_Ta__Cursor*)top->Data;
  }
  u16 Top() const { return (u16)(Ctx->TopicFrame->NextFree - 1u); }
};

u32 LastIndex(const KuTi& b) { return b.Fo ? b.Fo - 1 : 0; }

}  // namespace

void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                           const void* rows, u32 stride, u32 item_size, u32 count) {
  if (!ctx || !ctx->TopicFrame || !ctx->Slots || (count && !rows)) return;
  JzNz__Ti_t* f = ctx->TopicFrame;
  const u16 remembered = f->CurrentSlot;
  Loader l{ctx, {}};
  JxKo__Ti_t* c = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, target, 1);
  if (!c) {
    f->CurrentSlot = remembered;
    return;
  }
  const bool items_grouped = c->JxKz_KuTi.Ta.LayoutBits & 0x20;
  const bool groups_grouped = c->JxRe_KuTi.Ta.LayoutBits & 0x20;
  if (items_grouped) {
    const ToVy groups = groups_grouped ? ToVy{LastIndex(c->JxWy_KuTi), target, {1, 0x405}}
                                       : ToVy{0, target, {1, 0x404}};
    Hrx0_Ta__Cursor* cursor = l.Append(groups);
    if (!cursor) return;
    const u16 cursor_slot = l.Top();
    const u16 g = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kGroupType, nullptr);
    if (!g) return;
    cursor = (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_p(ctx, cursor_slot)->Data;
    cursor->ElementSlot = g;
    cursor->Current = LastIndex(c->JxRe_KuTi);
  }
  const ToVy items = items_grouped ? ToVy{LastIndex(c->JxRe_KuTi), target, {1, 0x506}} : ToVy{0, target, {1, 0x504}};
  if (!l.Append(items)) return;
  const u16 cursor_slot = l.Top();
  const u16 s = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, item_type, nullptr);
  if (!s) return;
  for (u32 i = 0; i < count; ++i) {
    const u8* row = (const u8*)rows + (u64)i * stride;
    JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(ctx, s);
    u8* item = (u8*)slot->Data;
    if (!item) break;
    memcpy(item, row + kRowHeader, item_size);
    // The item's first word is its name: a text of the text collection.
    const char* name;
    memcpy(&name, row, sizeof name);
    u64 text = DruVy_Make(text_collection, 0);
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8_2048(ctx, &text, name ? name : "");
    memcpy(item, &text, sizeof text);
    Hrx0_Ta__Cursor* cursor = (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_p(ctx, cursor_slot)->Data;
    cursor->ElementSlot = s;
    cursor->Current = LastIndex(c->JxKz_KuTi);
    f->CurrentSlot = cursor_slot;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, DRUVY_LOAD_APPEND_ROW, DRUVY_LOAD_APPEND_COLUMN);
    f->CurrentSlot = cursor_slot;
  }
  f->CurrentSlot = remembered;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, kCloseRow, kCloseColumn);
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
