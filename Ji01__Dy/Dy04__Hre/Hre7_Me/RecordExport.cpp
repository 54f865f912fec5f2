// The export of a whole record: its question table (in one view or two),
// then the tables of the first of its members 3, 4 and 5 that holds a
// collection with items, and for members 3 and 4 also the tables of the
// collections its items hold.
#include <stdio.h>

#include "ExportMembers.h"

using namespace hre7_export;

namespace {

ToVy WithMember(ToVy r, u32 member) {
  r.Brz_NoVy.KiTo_q = (r.Brz_NoVy.KiTo_q & 0xFFu) | (member & 63u) << 8;
  return r;
}

// The item count of what r holds, through a cursor in a topic of its own, or
// kNoCollection when r holds none; the topic is closed again and the status
// left as it was.
constexpr u32 kNoCollection = 0xFFFFFFFFu;
u32 ItemsOf(HriKx_v* ctx, const ToVy& r) {
  if (!ToVy__VzGri_y(ctx, &r)) return kNoCollection;
  const i32 status = ctx->Status;
  const u8 depth = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  if (ctx->Status != 0 || ctx->Mind->Depth == depth) return kNoCollection;
  const u32 base = ctx->TopicFrame->NextFree;
  const u32 cursor = OpenCursor(ctx, r, true);
  const u32 n = cursor == 0xFFFFFFFFu ? kNoCollection : CountOf(ctx, cursor);
  ctx->Status = status;
  MakeCurrent(ctx, base - 1u);
  Dispatch(ctx, 4, 6);
  return n;
}

// The tables of the collections the items of r hold.
void ItemTables(HriKx_v* ctx, FILE* stream, const ToVy& r) {
  const u8 depth = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  if (ctx->Status != 0 || ctx->Mind->Depth == depth) return;
  const u32 base = ctx->TopicFrame->NextFree;
  const u32 cursor = OpenCursor(ctx, r, true);
  if (cursor != 0xFFFFFFFFu) {
    const u32 n = CountOf(ctx, cursor);
    if (n && ctx->Status == 0) {
      MakeCurrent(ctx, cursor);
      Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_FIRST);
    }
    ToVy item;
    for (u32 i = 0; i < n && ctx->Status == 0 && CurrentItem(ctx, cursor, &item); ++i) {
      const u8 outer = ctx->Mind->Depth;
      Dispatch(ctx, 4, 4);
      // Every collection an item holds gets its table, an empty one too.
      if (ItemsOf(ctx, item) != kNoCollection) Hre7_Me__DruDz__Ta_Cha(ctx, stream, &kShort, &item, 1);
      Dispatch(ctx, 4, 5);
      if (ctx->Mind->Depth != outer) Dispatch(ctx, 4, 6);
      MakeCurrent(ctx, cursor);
      Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_NEXT);
    }
  }
  MakeCurrent(ctx, base - 1u);
  Dispatch(ctx, 4, 6);
}

}  // namespace

void Hre7_Me__DruDz__TxKo_Cha(HriKx_v* ctx, FILE* stream, u32, u32 record, u32 lane, u32 second) {
  if (!SyKi_l.HtmlExportOn || !stream || !ctx || !ctx->TopicFrame || !ctx->Mind) return;
  const u8 depth = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  if (ctx->Status != 0 || ctx->Mind->Depth == depth) return;
  const u32 kind = (lane & 7u) << 2;
  const ToVy r{0, record, {Hrx2_Tz__ToVy__JyFy_Table[KiTo_TiJy(kind)], kind}};
  Hre7_Me__DruDz__ToVy_Cha(ctx, stream, 0, &r, 0, nullptr);
  if (second) {
    Hre7_Me__DruDz__ToVy_Cha(ctx, stream, 1, &r, 0, nullptr);
    Hre7_Me__DruDz__Gwx_TiHo_Cha(ctx, stream, 2);
  }
  bool found = false;
  for (u32 m = 3; m <= 5 && !found && ctx->Status == 0; ++m) {
    const ToVy held = WithMember(r, m);
    const u32 items = ItemsOf(ctx, held);
    if (items == 0 || items == kNoCollection) continue;
    found = true;
    Hre7_Me__DruDz__Ta_Cha(ctx, stream, &kShort, &held, 1);
    if (m != 5 && ctx->Status == 0) ItemTables(ctx, stream, held);
  }
  if (!found && ctx->Status == 0) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  Dispatch(ctx, 4, 6);
}
