#include <string.h>

#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "OperationSteps.h"
#include "Resolution.h"

// The appends asked of the operations keep a block's order (lists, trees,
// free chains) because the add operation does the work; these routines only
// name the block, the value and the place.

using namespace hrx0_ta;

namespace {

enum Level : u32 { kSuperGroups, kGroups, kItems };

struct Target {
  ToVy Block;     // the reference the cursor is made on
  u32 ValueType;  // the pushed value's type
  u32 After;      // the cursor's current index
};

// The block an append of this level goes to: the level's block of the
// collection record, or the last group (super-group) when it is grouped.
bool Aim(HriKx_v* ctx, u32 id, Level level, Target* t) {
  JxKo__Ti_t* c = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1);
  if (!c) return false;
  static constexpr u32 kMember[] = {0x0304, 0x0404, 0x0504};
  const KuTi* own = level == kItems ? &c->JxKz_KuTi : level == kGroups ? &c->JxRe_KuTi : &c->JxWy_KuTi;
  const KuTi* outer = level == kItems ? &c->JxRe_KuTi : &c->JxWy_KuTi;
  t->Block = ToVy{0, id, {0, kMember[level]}};
  t->Block.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &t->Block);
  if (level != kSuperGroups && (own->Ta.LayoutBits & 0x20) && outer->Fo) {
    t->Block = level == kItems ? ToVy{outer->Fo - 1, id, {JXRE_TYPE, Tx_TiJy__JxRe_k}}
                               : ToVy{outer->Fo - 1, id, {JXWY_TYPE, Tx_TiJy__JxWy_k}};
  }
  t->ValueType = level == kItems ? c->ItemType : level == kGroups ? JXRE_TYPE : JXWY_TYPE;
  t->After = own->Fo ? own->Fo - 1 : 0;
  return true;
}


bool Add(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u16 cursor_slot, u16 value, u32 after) {
  cursor->ElementSlot = value;
  cursor->Current = after;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_ADD);
  return true;
}

// One append of the level, inside the caller's open work. False when it
// stopped with the error convention.
bool Append(HriKx_v* ctx, u32 id, Level level, const void* bytes) {
  Target t;
  if (!Aim(ctx, id, level, &t)) return false;
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &t.Block, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) return false;
  const u16 value = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, t.ValueType, bytes);
  if (!value) return false;
  return Add(ctx, cursor, cursor_slot, value, t.After);
}

// The topic opened here is closed on every way out: a failed append must not
// leave the caller a topic deeper.
void Form(HriKx_v* ctx, u32 id, Level level, const void* bytes) {
  const u16 n = NextFree(ctx);
  Run(ctx, HRX0_TA_OP_OPEN);
  Append(ctx, id, level, bytes);
  MakeCurrent(ctx, n - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
}


// The rows of the sibling form, inside its open topic. Stops at the first
// failed add: the next add would meet the status it left.
void Rows(HriKx_v* ctx, u32 culture, u32 collection, u32 item_type, const void* rows, u32 stride, u32 record_size,
          u32 count) {
  JxKo__Ti_t* c = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, collection, 1);
  if (!c) return;
  if ((c->JxKz_KuTi.Ta.LayoutBits & 0x20) && !Append(ctx, collection, kGroups, nullptr)) return;
  Target t;
  if (!Aim(ctx, collection, kItems, &t)) return;
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &t.Block, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) return;
  const RowValue value = PushRowValue(ctx, item_type, record_size);
  if (!value.Slot) return;
  u8* bytes = (u8*)Slot(ctx, value.Slot)->Data;
  // Each row's slots (the add's result) are dropped by unwinding a topic of
  // their own, so the stack is as deep after a thousand rows as after one.
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 row_base = NextFree(ctx);
  for (u32 i = 0; i < count && ctx->Status == 0; ++i) {
    const u8* row = (const u8*)rows + (u64)i * stride;
    const char* texts[3];
    memcpy(texts, row, sizeof texts);
    memcpy(bytes, row + sizeof texts, value.Copied);
    // Every stored record starts with its name; a part missing gives {2, 8}.
    if (value.Size >= sizeof(u64)) {
      u64 name = (u64)culture << 32;
      Hre7_Me__ToBrz__JxCha_utf8(ctx, &name, culture, texts[0], texts[1], texts[2]);
      memcpy(bytes, &name, sizeof name);
    }
    JxKo__Ti_t* now = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, collection, 1);
    const u32 fo = now ? now->JxKz_KuTi.Fo : 0;
    Add(ctx, cursor, cursor_slot, value.Slot, fo ? fo - 1 : 0);
    MakeCurrent(ctx, row_base - 1u);
    Run(ctx, HRX0_TA_OP_UNWIND);
  }
  Run(ctx, HRX0_TA_OP_CLOSE);
}

}  // namespace

void Hrx2_Tz__Cha__JxWy(HriKx_v* ctx, u32 collection) { Form(ctx, collection, kSuperGroups, nullptr); }
void Hrx2_Tz__Cha__JxRe(HriKx_v* ctx, u32 collection) { Form(ctx, collection, kGroups, nullptr); }
void Hrx2_Tz__Cha__JxKz(HriKx_v* ctx, u32 collection, const void* item) { Form(ctx, collection, kItems, item); }

void Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(HriKx_v* ctx, u32 culture, u32 collection, u32 item_type,
                                           const void* rows, u32 stride, u32 record_size, u32 count) {
  const u16 n = NextFree(ctx);
  Run(ctx, HRX0_TA_OP_OPEN);
  Rows(ctx, culture, collection, item_type, rows, stride, record_size, count);
  MakeCurrent(ctx, n - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
}


// The fixed forms. A record larger than the 144-byte row can carry (24 bytes
// of text pointers in front) would read past the row: refused before any
// group is appended.
void Hrx2_Tz__Cha__JxRe_JxKz__RowTable(HriKx_v* ctx, u32 culture, u32 collection, u32 item_type, const void* rows,
                                       u32 item_size, u32 count) {
  if (item_size > HRX0_TA_ROW_TABLE_RECORD) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_OUT_OF_RANGE);
    return;
  }
  Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(ctx, culture, collection, item_type, rows, HRX0_TA_ROW_TABLE_STRIDE,
                                        item_size, count);
}

void Hrx2_Tz__Cha__JxRe_JxKz__ChannelRows(HriKx_v* ctx, u32 culture, u32 collection, const void* rows, u32 count) {
  Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(ctx, culture, collection, 380, rows, 72, 48, count);
}

void Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(HriKx_v* ctx, u32 culture, u32 collection, const void* rows, u32 count) {
  Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(ctx, culture, collection, 581, rows, 88, 64, count);
}
