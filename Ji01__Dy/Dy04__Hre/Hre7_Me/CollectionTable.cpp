// The collection table of the export page: one row per item of a collection,
// one column per member of the item type, walked through a cursor on the
// working stack inside a topic of its own. Every text from data is escaped;
// the table's identifier keeps letters, digits and '_' only and reaches the
// page's scripts as a quoted string.
#include <stdio.h>

#include "ExportMembers.h"
#include "Hra7_Ta.h"

using namespace hre7_export;

namespace {

// Numbers the table identifiers of one run.
u16 TableCount = 0;

// Header and rows walk the members of the item type; a type that is not in
// the store has none.
u32 Depths(HriKx_v* ctx, const ToVy& type_ref) {
  JyNo__Ti_t* d = nullptr;
  u32 offset = 0;
  ToVy probe = type_ref;
  const JyKo__Ti_t* type = ToVy__Te__JyKo_v(ctx, &probe, &d, &offset);
  // The type record counts the levels below its own members.
  return type ? (type->Flags & 3u) + 1 : 1;
}

void Header(HriKx_v* ctx, FILE* stream, const char* id, const Member* members, u32 count, u32 depths) {
  static thread_local char name[kEscaped], title[kEscaped];
  for (u32 d = 1; d <= depths; ++d) {
    fprintf(stream, "<tr><th onclick=\"TBL_TXTSORT( '%s', 0 )\">Level_%d</th>", id, (int)d);
    for (u32 k = 0; k < count; ++k) {
      const Member& m = members[k];
      if (m.Depth == d)
        fprintf(stream, "<th title=\"%s\" class=\"JyNo%d\" onclick=\"TBL_TXTSORT( '%s',  %d )\">%s</th> ",
                TitleOf(ctx, m, title, sizeof title), (int)m.Depth, id, (int)(k + 1),
                NameOf(ctx, m, name, sizeof name));
      else
        fprintf(stream, "<th class=\"JyNo%d\" onclick=\"TBL_TXTSORT( '%s', %d )\">%s</th>", (int)m.Depth, id,
                (int)(k + 1), m.Depth > d ? " " : " || ");
    }
    fputs("</tr>", stream);
  }
}

void Row(HriKx_v* ctx, FILE* stream, const Hre7_Me__TextView* view, const ToVy& item, u32 r) {
  static thread_local Member members[kMostMembers];
  static thread_local char title[kEscaped], value[kEscaped];
  fprintf(stream, "\n<tr class=\"Gx%u\"><tabindex=\"%d\">", r & 3u, (int)r);
  fprintf(stream, "\n<td class=\"Sy\">#%d</td>", (int)(r + 1));
  const u32 count = Members(ctx, item, members, kMostMembers);
  for (u32 k = 0; k < count; ++k) {
    const Member& m = members[k];
    fprintf(stream, "<td title=\"%s\" class=\"JyNo%d\">%s", TitleOf(ctx, m, title, sizeof title), (int)m.Depth,
            ValueOf(ctx, view, m.Ref, value, sizeof value));
    if (IsImage(m)) Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(ctx, stream, 0, '#', 0, 0, 128);
    fputs("</td>", stream);
  }
}

}  // namespace

void Hre7_Me__DruDz__Ta_Cha(HriKx_v* ctx, FILE* stream, const Hre7_Me__TextView* view, const ToVy* reference,
                            u32 mode) {
  if (!SyKi_l.HtmlExportOn || !stream || !reference || !ctx || !ctx->TopicFrame || !ctx->Mind) return;
  if (!view) view = &kShort;
  Dispatch(ctx, 5, 8);
  if (!ToVy__VzGri_y(ctx, reference)) return;
  JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, HRZ5_HOST_BOXES, 0);
  if (!boxes || !boxes->ItemType) {
    if (boxes) Hrz_YxTo__Yi__My(ctx, YXTO_D1);
    return;
  }
  const ToVy r = *reference;
  const u8 depth = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  if (ctx->Status != 0 || ctx->Mind->Depth == depth) {
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
    return;
  }
  const u32 base = ctx->TopicFrame->NextFree;
  const u32 cursor = OpenCursor(ctx, r, mode == 1);
  if (cursor == 0xFFFFFFFFu) {
    MakeCurrent(ctx, base - 1u);
    Dispatch(ctx, 4, 6);
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
    return;
  }
  const u32 n = CountOf(ctx, cursor);
  if (n != 0 && ctx->Status == 0) {
    MakeCurrent(ctx, cursor);
    Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_FIRST);
  }

  static thread_local char text[kText], id_text[kText], id[kText + 64], value[kText];
  text[0] = 0;
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__So__Fo_wu(ctx, view, text, kText, &r, &state);
  text[kText - 1] = 0;
  const u32 k = r.Brz_NoVy.KiTo_q;
  Identifier(id_text, sizeof id_text, text);
  const u16 number = __atomic_fetch_add(&TableCount, (u16)1, __ATOMIC_RELAXED);
  snprintf(id, sizeof id, "%sx%X_x%X_x%X_x%X_x%X", id_text, (u32)number, r.TxVx, r.Ti, k, r.Brz_NoVy.TiNy_wJy);

  bool held = Hre5_Kwy__EntryLock(ctx, stream);
  fputs("<div style=\"overflow-x:auto;\">", stream);
  fputs("<table><caption>", stream);
  Hre5_Kwy__PageUnlock(ctx, held);
  // The paragraphs take the lock themselves and escape their text.
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 61, stream, "Collection Ku%d_Ky%d_TiJy%d_Ti%d has %d Elements [ %s ]",
                               (int)(r.TxVx >> 22), (int)(r.TxVx & 0x3FFFFFu), (int)KiTo_TiJy(k), (int)r.Ti, (int)n,
                               text);
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 59, stream, "%s", RawValue(ctx, view, r, value, sizeof value));

  held = Hre5_Kwy__EntryLock(ctx, stream);
  fputs("</caption>", stream);
  // The header names the members of the first item; an empty collection
  // shows those its item type gives.
  ToVy first;
  const Hrx0_Ta__Cursor* c = CursorIn(ctx, cursor);
  const u32 item_type = c && c->Block ? c->Block->Ta.ElementType : 0;
  if (!(n != 0 && ctx->Status == 0 && CurrentItem(ctx, cursor, &first)))
    first = ToVy{0, item_type, {item_type, Tx_TiJy__JyKo_k}};
  first.Brz_NoVy.KiTo_q &= 0xFFu;
  static thread_local Member members[kMostMembers];
  const u32 count = item_type ? Members(ctx, first, members, kMostMembers) : 0;
  Header(ctx, stream, id, members, count, Depths(ctx, first));
  fprintf(stream, "<tbody  id=\"%s\">", id);
  const u8 outer = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  const bool inner = ctx->Mind->Depth != outer;
  ToVy item;
  // Never more rows than the count: a damaged order cannot loop.
  for (u32 row = 0; row < n && ctx->Status == 0 && CurrentItem(ctx, cursor, &item); ++row) {
    Row(ctx, stream, view, item, row);
    MakeCurrent(ctx, cursor);
    Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_NEXT);
    fputs("</tr>", stream);
    Dispatch(ctx, 4, 5);
  }
  fputs("</tbody>", stream);
  fputs("\n\n\n</table></div>", stream);
  Hre5_Kwy__PageUnlock(ctx, held);
  // Both topics are closed, so the stack is as deep as before the table.
  if (inner) Dispatch(ctx, 4, 6);
  MakeCurrent(ctx, base - 1u);
  Dispatch(ctx, 4, 6);
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}
