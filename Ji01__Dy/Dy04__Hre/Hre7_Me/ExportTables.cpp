// Tables of the HTML export page. The quality table lists the phrases of one
// entry of a phrase collection in its three views; its texts are data and go
// into the page escaped.
#include <string.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hre7_Me.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "TextGroup.h"

namespace {

constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kLong = Hre7_Me__View(0x100005001ull);
constexpr Hre7_Me__TextView kFull = Hre7_Me__View(0x100009001ull);
// Bytes of raw text per cell. The escaped buffers are six times as large because the longest
// escape, "&quot;", takes six bytes.
constexpr u32 kCell = 2048;

// Group g of collection c decoded in a view and escaped.
void GroupText(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 room, u32 c, u32 g, char* out, u32 size) {
  // Shared by all calls on a thread and overwritten by each; only the escaped copy in out lasts.
  // The room must not exceed kCell.
  static thread_local char raw[kCell];
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, view, raw, room, DruVy_Make(c, g));
  Hre7_Me__HtmlEscape(out, size, raw, room);
}

}  // namespace

void Hre7_Me__DruDz__ViFu_Cha(HriKx_v* ctx, FILE* stream, u32, u32 collection, u32 entry) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  if (ctx && ctx->TopicFrame) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
  // When boxes is not null, both ways out below call Hrz_YxTo__Yi__My on YXTO_D1. A new return
  // after this point must do the same.
  JxKo__Ti_t* boxes = ctx ? Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, HRZ5_HOST_BOXES, 0) : nullptr;
  if (ctx && (!boxes || !boxes->ItemType)) {
    if (boxes) Hrz_YxTo__Yi__My(ctx, YXTO_D1);
    return;
  }
  JxKo__Ti_t* c = hrx2_tz_text::Collection(ctx, collection);
  const JxWy__Ti_t* e = nullptr;
  // The entry number must lie in the table and the stored elements must be at least as large as
  // the struct they are read as; otherwise e stays null and no table is written.
  if (c && entry < c->JxWy_KuTi.Most && c->JxWy_KuTi.ElementSize >= sizeof(JxWy__Ti_t))
    e = (const JxWy__Ti_t*)KuTi__TiYy__Frz_p(ctx, &c->JxWy_KuTi, collection, Tx_TiJy__JxWy_k, entry, 0);
  // The entry's first group is its title and the others are the rows.
  if (e && e->GroupCount >= 1) {
    static thread_local char caption[kCell * 6], id[kCell * 6], a[kCell * 6], b[kCell * 6], f[kCell * 6];
    GroupText(ctx, &kLong, kCell, collection, e->FirstGroup, caption, sizeof caption);
    // The title in the short view becomes the id of the table body, decoded into at most 128
    // bytes.
    GroupText(ctx, &kShort, 128, collection, e->FirstGroup, id, sizeof id);
    const bool held = Hre5_Kwy__EntryLock(ctx, stream);
    fputs("<div style=\"overflow-x:auto;\">", stream);
    fputs("<table><caption>", stream);
    Hre5_Kwy__PageUnlock(ctx, held);
    // The paragraphs take the lock themselves; the caption text is a "%s".
    char raw[512];
    // Decoded again without escaping, because the paragraph writer escapes its text itself.
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kLong, raw, sizeof raw, DruVy_Make(collection, e->FirstGroup));
    Hre7_Me__DruDz__DruGyFry_Cha(ctx, 61, stream, "%s", raw);
    Hre7_Me__DruDz__DruGyFry_Cha(ctx, 59, stream, "%s", "Table of all possible qualities for this information unit");
    // The second locked stretch runs from the end of the caption to the end of the table, so the
    // rows go out as one block.
    const bool held2 = Hre5_Kwy__EntryLock(ctx, stream);
    fputs("</caption>", stream);
    fputs("<tr><th> # </th><th> Abbreviation </th><th> Label </th><th> Definition </th></tr>", stream);
    fprintf(stream, "<tbody  id=\"%s\">", id);
    // With FirstGroup 10 and GroupCount 4, r runs from 0 to 2 and shows groups 11 to 13 as #1 to
    // #3. A GroupCount of 1 leaves a table with headings only.
    for (u32 r = 0; r + 2 <= e->GroupCount; ++r) {
      const u32 g = e->FirstGroup + r + 1;
      // The row class cycles through Gx0 to Gx3.
      fprintf(stream, "\n<tr class=\"%s%u\"><tabindex=\"%d\">", "Gx", r & 3, (int)r);
      fprintf(stream, "\n<td class=\"Sy\">#%d</td>", (int)(r + 1));
      GroupText(ctx, &kShort, kCell, collection, g, a, sizeof a);
      GroupText(ctx, &kLong, kCell, collection, g, b, sizeof b);
      GroupText(ctx, &kFull, kCell, collection, g, f, sizeof f);
      fprintf(stream, "<td>%s</td><td>%s</td><td>%s</td></tr>", a, b, f);
    }
    fputs("</tbody>", stream);
    fputs("\n\n\n</table></div>", stream);
    Hre5_Kwy__PageUnlock(ctx, held2);
  }
  // Reached with or without a table, so boxes is given back even when the entry was not found.
  if (boxes) Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}
