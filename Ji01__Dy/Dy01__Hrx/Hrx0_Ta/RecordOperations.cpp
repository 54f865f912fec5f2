#include <string.h>

#include "Dumps.h"
#include "GateLock.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "OperationSteps.h"
#include "Resolution.h"

// Records of every lane are items of their lane's collection, added and
// removed by the collection operations so that the lane's free chain and
// order stay right; the kind hooks mark them and free their blocks.

using namespace hrx0_ta;

namespace {

constexpr u32 kLogAppend = Orvanta__LogCode(3, 7, 2);
constexpr u32 kTemplateMax = 736;
constexpr u32 kTemplateSizes[8] = {0, 608, 736, 736, 576, 720, 592, 208};
constexpr u32 kTypeSizeOffset = 140;

struct SubBlock {
  u32 Type;  // 0xFFFFFFFF: the value type, 0xFFFFFFFE / D: type a / b, 0xFFFFFFFC: w
  u32 Size;  // 0: the size of the type
  u8 LayoutBits, Parts, Strategy;
};
constexpr u32 kV = 0xFFFFFFFF, kA = 0xFFFFFFFE, kB = 0xFFFFFFFD, kW = 0xFFFFFFFC;

// Lanes 1-6, sub-blocks 1-3.
constexpr SubBlock kLanes[7][3] = {
    {},
    {{440, 16, 0x40, 0, 0}, {441, 16, 0x60, 0, 1}, {kV, 0, 0x20, 0, 1}},
    {{kB, 0, 0, 0, 0}, {kA, 0, 0, 0, 0}, {kW, 0, 0, 0, 0}},
    {{486, 280, 0x40, 0, 0}, {483, 1, 0x20, 0, 1}, {167, 16, 0, 0, 0}},
    {{489, 24, 0x40, 0, 0}, {490, 24, 0x60, 0, 1}, {491, 20, 0x20, 0, 1}},
    {{506, 296, 0x40, 0x10, 0}, {198, 256, 0x25, 0x10, 2}, {505, 216, 0, 0, 0}},
    {{512, 32, 0x40, 0, 0}, {513, 68, 0x20, 0, 1}, {kV, 4, 0x20, 0, 1}},
};

u32 TypeSize(HriKx_v* ctx, u32 type) {
  const u8* t = (const u8*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JyKo_k, type, 0);
  u32 size = 0;
  if (t) memcpy(&size, t + kTypeSizeOffset, 4);
  return size;
}

void Put32(void* record, u32 offset, u32 value) { memcpy((u8*)record + offset, &value, 4); }

// The layouts a lane lets the caller give, by sub-block.
const TaDx* Given(u32 lane, u32 sub, const TaDx* l1, const TaDx* l2, const TaDx* l3) {
  if (lane == 1 || lane == 2 || lane == 3) return sub == 3 ? l1 : sub == 2 ? l2 : l3;
  if (lane == 6 && sub == 3) return l1;
  return nullptr;
}

// Fills the lane's fields and makes its blocks: 0 or the block result.
u32 Fill(HriKx_v* ctx, u8* record, u32 lane, u32 id, u32 v, u32 a, u32 b, const TaDx* l1, const TaDx* l2,
         const TaDx* l3, u16 flags, u32 pool, const u8* editor) {
  memset(record + 96, 0, 8);
  const u32 w = v ? v : a;
  if (lane == 7) {
    u32 fields;
    memcpy(&fields, editor + 52, 4);
    JxKo__Ti_t* f = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, fields, 1);
    u32 group = 0;
    if (f && KriChe__Jx_JxRe__Cha_Yz(ctx, fields, &f->JxRe_KuTi, f->JxKz_KuTi.Fo, 0, 0) == 0)
      group = f->JxRe_KuTi.Fo - 1;
    Put32(record, 104, group);
    Put32(record, 108, fields);
    return 0;
  }
  if (lane == 1) Put32(record, 568, HRX2_LANE_TYPES[1]), Put32(record, 584, v);
  if (lane == 2)
    Put32(record, 568, HRX2_LANE_TYPES[2]), Put32(record, 696, b), Put32(record, 700, a), Put32(record, 704, w);
  if (lane == 3) Put32(record, 568, HRX2_LANE_TYPES[3]);
  if (lane == 6) Put32(record, 560, v);
  for (u32 sub = 1; sub <= 3; ++sub) {
    const SubBlock& s = kLanes[lane][sub - 1];
    const u32 type = s.Type == kV ? v : s.Type == kA ? a : s.Type == kB ? b : s.Type == kW ? w : s.Type;
    TaDx layout{};
    layout.ElementType = type;
    layout.KindWord = 4 * lane + sub;
    layout.LayoutBits = s.LayoutBits;
    layout.Parts = s.Parts;
    layout.Strategy = s.Strategy;
    if (const TaDx* given = Given(lane, sub, l1, l2, l3)) layout = *given;
    const u32 size = s.Size ? s.Size : TypeSize(ctx, type);
    const KuTi__Pair pair{id, 4 * lane + sub};
    const u32 r = KuTi__Chz_Yz(ctx, TxKo_KuTi(record, sub), &pair, flags, size, 0, 0, &layout, pool);
    if (r) return r;
  }
  return 0;
}

// Every routine here closes the work it opened on every way out: its topic
// must not outlive a failure.
void Close(HriKx_v* ctx, u16 n) {
  MakeCurrent(ctx, n - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
}


// Positions the cursor (2,7): the slot it left when that holds a typed
// value, with the cursor's current index set from it.
JzSpy__Ti_t* Position(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u16 cursor_slot, u16* found) {
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_POSITION);
  JzSpy__Ti_t* top = ctx->Status == 0 ? Top(ctx, found) : nullptr;
  cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
  if (top && HoldsTyped(top)) {
    cursor->Current = top->Reference.Ti;
    return top;
  }
  cursor->Current = 0xFFFFFFFF;
  return nullptr;
}

}  // namespace

u32 Hri7_Tre__TxKo_Chz__TxVx_wu(HriKx_v* ctx, u32 lane, const char* name, const char* title,
                                const char* description, u32 v, u32 a, u32 b, const TaDx* layout1,
                                const TaDx* layout2, const TaDx* layout3) {
  if (lane < 1 || lane > 7) return 0;
  const u16 saved = ctx->TopicFrame->CurrentSlot;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 n = NextFree(ctx);
  auto closed = [&] {
    Close(ctx, n);
    ctx->TopicFrame->CurrentSlot = saved;
    return 0u;
  };
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_NOT_FOUND);
    return closed();
  }
  u16 flags;
  u32 pool, root;
  memcpy(&flags, editor + 128, 2);
  memcpy(&pool, editor + 104, 4);
  memcpy(&root, editor + 8, 4);
  const u32 base = root & KiTo__JzGre__Jy_TxKu__ViGe_qk;

  ToVy target{0, base | lane, {0, 0x0504}};
  target.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &target);
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &target, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) return closed();
  u16 found;
  Position(ctx, cursor, cursor_slot, &found);

  alignas(16) u8 record_template[kTemplateMax] = {};
  const u32 size = kTemplateSizes[lane];
  memset(record_template + size - 16, 0xFF, 16);
  const u32 type = HRX2_LANE_TYPES[lane];
  const u16 value = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, type, record_template);
  if (!value) return closed();
  cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
  cursor->ElementSlot = value;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_ADD);
  JzSpy__Ti_t* top = Top(ctx);
  if (!top || Hri1_Sz__JzSpy__Jy_wu(top) != type || !top->Data) {
    // A failed add (a growth given up) says why itself; its status stays.
    Hrx5_Ji__ErrorVerb(ctx, ctx->Status ? ctx->Status : ORV_SLOT_WRONG_TYPE);
    return closed();
  }
  const u32 id = (top->Reference.Ti & TxVx__TxGeVx__ViBra_qk) | base;
  // Opened by identifier: another brain may have grown the lane since the add.
  u8* record = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B2, lane, id, 0);
  if (!record) return closed();
  const u32 r = Fill(ctx, record, lane, id, v, a, b, layout1, layout2, layout3, flags, pool, editor);
  if (r) {
    // The record stays in its lane, unnamed; the work is closed so that its
    // topic does not outlive the failure.
    ctx->Status = (i32)r;
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B2);
    Run(ctx, HRX0_TA_OP_ERROR);
    return closed();
  }
  Hrx2_Tz__TxKo__ToBrz_Chy(ctx, record, name, title, description);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_B2);
  Close(ctx, n);
  ctx->TopicFrame->CurrentSlot = saved;
  return id;
}

void Tre__TxKo_Chx(HriKx_v* ctx, u32 lane, u32 id) {
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 n = NextFree(ctx);
  const u32 collection = (id & KiTo__JzGre__Jy_TxKu__ViGe_qk) | (lane & 7);
  ToVy target{0, collection, {0, 0x0504}};
  target.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &target);
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &target, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) return Close(ctx, n);
  ToVy element{id & TxVx__TxGeVx__ViBra_qk, collection, {HRX2_LANE_TYPES[lane & 7], Tx_TiJy__JxKz_k}};
  void* data = TxKu__ToVy__Resolve(ctx, &element, 1);
  const u16 slot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, kElementSlotKind, &element, data);
  if (!slot) return Close(ctx, n);
  cursor->ElementSlot = slot;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_REMOVE);
  Close(ctx, n);
}

void* Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(HriKx_v* ctx, const ToVy* block, u32* out_index, u32 type, u32 reuse) {
  *out_index = 0xFFFFFFFF;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 n = NextFree(ctx);
  ToVy target = *block;
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &target, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) {
    Close(ctx, n);
    return nullptr;
  }
  u16 found;
  const JzSpy__Ti_t* positioned = Position(ctx, cursor, cursor_slot, &found);
  const u16 value = positioned && reuse ? found : Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, nullptr);
  if (!value) {
    Close(ctx, n);
    return nullptr;
  }
  cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
  cursor->ElementSlot = value;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_ADD);
  JzSpy__Ti_t* top = Top(ctx);
  const u32 got = top ? Hri1_Sz__JzSpy__Jy_wu(top) : 0;
  if (ctx->Status == 0 && top && got == type) {
    *out_index = top->Reference.Ti;
    void* element = top->Data;
    Close(ctx, n);
    return element;
  }
  ORV_LOG(ctx, kLogAppend, "Ti_Cha failed New Jz__wkJy %d expected %d", (int)got, (int)type);
  Sma__ToVy__VzVx(ctx, kLogAppend, block, nullptr);
  Close(ctx, n);
  return nullptr;
}

void Tre__Ti_Chi(HriKx_v* ctx, const ToVy*, const ToVy* element) {
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 n = NextFree(ctx);
  // The cursor on an item's group is made from the item's own reference; the
  // holding block's reference would not name the group.
  ToVy own = *element;
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &own, &cursor_slot, HRX0_TA_OP_ITEM_CURSOR);
  if (!cursor) return Close(ctx, n);
  ToVy copy = *element;
  void* data = TxKu__ToVy__Resolve(ctx, &copy, 1);
  const u16 slot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, kElementSlotKind, &copy, data);
  if (!slot) return Close(ctx, n);
  cursor->ElementSlot = slot;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_REMOVE);
  Close(ctx, n);
}

u32 Hrx2_Tz__Ti_Grx_y(HriKx_v* ctx, u32 kind, u32 id, u32 index) {
  const u32 lane = KiTo_KyJy(kind), sub = KiTo_VeJy(kind);
  if (!Hrx2_Tz__TxKu_p(TxVx_Package(id))) {
    TxKu_TxVx__TxKuKo_p(ctx, id);  // loads it, or logs and stops
    if (!Hrx2_Tz__TxKu_p(TxVx_Package(id))) return 0;
  }
  // Nothing is held before the record's gate: the lane's count is read
  // bare, as a close may take the records away meanwhile (it retires them).
  const JxKo__Ti_t* lane_record = Hrx2_Tz__Jx_p(TxVx_Package(id), lane);
  const bool counted = lane_record && TxVx_Index(id) < KuTi_Used(&lane_record->JxKz_KuTi);
  if (!counted) return 0;
  if (lane != 0 && sub == 0) return 0;
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_A2, lane, id, 0);
  if (!record) return 0;
  u32 in_use = 0;
  if (TxKo_Named(record)) {
    if (lane == 0 || lane == 7) {
      u32 collection = 0;
      if (lane == 0 && ctx->Mind) memcpy(&collection, (const u8*)ctx->Mind + 116, 4);
      if (lane == 7) memcpy(&collection, (const u8*)record + 108 + 8 * (sub - 1), 4);
      // The groups' collection may lie in another package, whose close the
      // record's gate does not keep out: its count is read bare too.
      const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
      in_use = c && index < KuTi_Used(&c->JxRe_KuTi);
    } else {
      const KuTi* block = TxKo_KuTi(record, sub);
      in_use = block && index < block->Fo;
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_A2);
  return in_use;
}
