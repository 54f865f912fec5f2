// The attic builders' shared steps. Appends go through the collection
// operations (a cursor on the block, the value's slot, the add), so the
// store's own bookkeeping (group counters, links, free chains) sees every
// element as any other add would.
#include "AtticSupport.h"

#include "Hri1_Sz.h"
#include "Hrx7_Trz.h"
#include "OperationSteps.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace dxdi {

Scheme CurrentScheme(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  return Scheme{editor ? editor->Stamp & KiTo__JzGre__Jy_TxKu__ViGe_qk : 0, KriChe__TxKu__Culture_w(ctx)};
}

u32 Create(HriKx_v* ctx, u32 index, const char* function, int line, u32 super_room, u32 group_room,
           const TaDx* supers, const TaDx* groups, const TaDx* items) {
  const DxDi__Collection& c = DxDi__Collections[index - DXDI_FIRST];
  const u32 id = KriChe__Jx_Chz__TiHo__Jx(ctx, c.ShortName, c.Title, c.Description, c.Type, c.Size, super_room,
                                          group_room, c.Capacity, supers, groups, items);
  // A collection nobody checks must still be made: its rows would go nowhere.
  if (!c.Left)
    return KriChe__Jx__KrzZe__TxVx(ctx, id, KRI_JX_UNCHECKED, "KriChe__Jx_Chz__TiHo__Jx_Cap", "TxVx != 0", function,
                                   c.Source, line);
  return KriChe__Jx__KrzZe__TxVx(ctx, id, index, c.Left, c.Right, function, c.Source, line);
}

u32 CreateFilled(HriKx_v* ctx, u32 index, const char* function, int line, const void* rows) {
  const u32 id = Create(ctx, index, function, line);
  KriChe__JxKz__VzChy_Fo(ctx, id, rows, DxDi__Collections[index - DXDI_FIRST].Capacity);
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
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, lane, name, title, description, 0, a, b, nullptr, nullptr, nullptr);
  return left ? KriChe__Jx__KrzZe__TxVx(ctx, id, 0, left, right, function, source, line) : id;
}

}  // namespace dxdi
