// The attic builders' shared steps. Appends go through the collection
// operations (a cursor on the block, the value's slot, the add), so the
// store's own bookkeeping (group counters, links, free chains) sees every
// element as any other add would.
#include "AtticSupport.h"

#include "Hri1_Sz.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "OperationSteps.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace dxdi {

Scheme CurrentScheme(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) return Scheme{0, 0};
  return Scheme{editor->Stamp & KiTo__JzGre__Jy_TxKu__ViGe_qk, (u32)(editor->TextCollection >> 32)};
}

TaDx Layout(u32 type, u32 kind_word, u32 layout_word) {
  TaDx t{};
  t.ElementType = type;
  t.KindWord = kind_word;
  memcpy(&t.LayoutBits, &layout_word, 4);
  return t;
}

u32 Create(HriKx_v* ctx, u32 index, const char* function, int line, u32 super_room, u32 group_room,
           const TaDx* supers, const TaDx* groups, const TaDx* items) {
  const DxDi__Collection& c = DxDi__Collections[index - DXDI_FIRST];
  const u32 id = KriChe__Jx_Chz__TiHo__Jx(ctx, c.ShortName, c.Title, c.Description, c.Type, c.Size, super_room,
                                          group_room, c.Capacity, supers, groups, items);
  if (c.Left && TxVx_Index(id) != index)
    Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, c.Left, "KrzZe", c.Right, TxVx_Index(id), index, function, c.Source,
                               line);
  return id;
}

u32 CreateFilled(HriKx_v* ctx, u32 index, const char* function, int line, const void* rows) {
  const u32 id = Create(ctx, index, function, line);
  const DxDi__Collection& c = DxDi__Collections[index - DXDI_FIRST];
  JxKo__Ti_t* r = id ? (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1) : nullptr;
  KuTi* block = r ? &r->JxKz_KuTi : nullptr;
  if (!block || !block->Data || block->HrxKuHi < c.Capacity || block->ElementSize < c.Size) return id;
  block->Most = block->Fo = c.Capacity;
  // The block's stride may be wider than the record (sizes are rounded up).
  memset(block->Data, 0, (size_t)block->ElementSize * c.Capacity);
  if (rows)
    for (u32 i = 0; i < c.Capacity; ++i)
      memcpy(block->Data + (size_t)i * block->ElementSize, (const u8*)rows + (size_t)i * c.Size, c.Size);
  return id;
}

void* Append(HriKx_v* ctx, const ToVy& block, u32 type, const void* value, u32 after) {
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 n = NextFree(ctx);
  ToVy target = block;
  u16 cursor_slot;
  void* stored = nullptr;
  if (CursorOn(ctx, &target, &cursor_slot, HRX0_TA_OP_CURSOR)) {
    const u16 v = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, value);
    if (v) {
      Hrx0_Ta__Cursor* cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
      cursor->ElementSlot = v;
      cursor->Current = after;
      MakeCurrent(ctx, cursor_slot);
      Run(ctx, HRX0_TA_OP_ADD);
      JzSpy__Ti_t* top = Top(ctx);
      if (ctx->Status == 0 && top && Hri1_Sz__JzSpy__Jy_wu(top) == type) stored = top->Data;
    }
  }
  MakeCurrent(ctx, n - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  return stored;
}

u32 CurrentItem(HriKx_v* ctx, u32 lane, const char* name, const char* title, const char* description, u32 a, u32 b,
                const char* left, const char* right, const char* function, const char* source, int line) {
  const Scheme s = CurrentScheme(ctx);
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, lane, name, title, description, 0, a, b, nullptr, nullptr, nullptr);
  if (left && id != s.Base)
    Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, left, "KrzZe", right, id, s.Base, function, source, line);
  return id;
}

}  // namespace dxdi
