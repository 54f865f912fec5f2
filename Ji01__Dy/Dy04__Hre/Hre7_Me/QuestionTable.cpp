// The question table of the export page: the members of a question value row
// by row beside the same members of its answers, each answer cell marked by
// how its text compares with the question's.
#include <stdio.h>

#include <vector>

#include "ExportMembers.h"
#include "Hra7_Ta.h"

using namespace hre7_export;

namespace {

constexpr u32 kMostAnswers = 64;
constexpr u32 kWidth = 25;  // vw of a value column

// The question's text sorted against the answer's, byte by byte up to the
// answer's end.
const char* Compared(const char* q, const char* a) {
  // Bytes are compared unsigned, so a UTF-8 lead byte such as 0xC3 sorts above every ASCII letter.
  // The order is that of text, not of numbers: a question "12" against an answer "9" gives
  // JxRe_KrzHu, because '1' is below '9'. A text that ends first sorts lower, since its closing
  // zero is below whatever byte stands opposite.
  for (u32 i = 0; i < kText; ++i) {
    const u8 x = (u8)q[i], y = (u8)a[i];
    if (x != y) return x > y ? "JxRe_KrzHi" : " JxRe_KrzHu";
    if (y == 0) break;
  }
  return " JxRe_KrzHe";
}

// Fatal: an answer must have the question's members.
void Mismatch(HriKx_v* ctx, u32 answer, u32 row) {
  ORV_FATAL(ctx, 319, 0, "UNEXPECTED ERROR\n%s: answer #%d differs from the question at row #%d\n",
            "Hre7_Me__DruDz__ToVy", (int)(answer + 1), (int)(row + 1));
}

}  // namespace

// Collects and checks everything first, then writes the table in one pass. The question is copied
// out of its untyped pointer, and one that fails validation writes nothing at all.
void Hre7_Me__DruDz__ToVy_Cha(HriKx_v* ctx, FILE* stream, u32 which, const void* question, u32 count,
                              const void* answers) {
  if (!SyKi_l.HtmlExportOn || !stream || !question || !ctx) return;
  ToVy q;
  memcpy(&q, question, sizeof q);
  if (!ToVy__VzGri_y(ctx, &q)) return;
  const Hre7_Me__TextView* view = which ? &kLong : &kShort;
  if (count > kMostAnswers) count = kMostAnswers;
  static thread_local ToVy given[kMostAnswers];
  // An invalid answer keeps its index, so the numbers of the later ones do not shift; it is left
  // out of the member check and gets no value cells.
  static thread_local bool valid[kMostAnswers];
  if (count) memcpy(given, answers, count * sizeof(ToVy));
  for (u32 a = 0; a < count; ++a) valid[a] = ToVy__VzGri_y(ctx, &given[a]) != 0;

  // These buffers are static for each thread, so a nested call on the same thread would overwrite
  // the outer call's text and rows.
  static thread_local char text[kText], value[kText];
  const u32 k = q.Brz_NoVy.KiTo_q;
  // TxVx is split into its upper 10 and lower 22 bits: 0x00C00005 is written as TxKu_x3 and
  // TxGe_x5.
  snprintf(text, sizeof text, "TiJy_x%X TxKu_x%X TxGe_x%X:x%X = %s", KiTo_TiJy(k), q.TxVx >> 22, q.TxVx & 0x3FFFFFu,
           q.Ti, RawValue(ctx, view, q, value, sizeof value));

  static thread_local Member asked[kMostMembers], other[kMostMembers];
  const u32 rows = Members(ctx, q, asked, kMostMembers);
  u32 depths = 1;
  for (u32 r = 0; r < rows; ++r)
    if (asked[r].Depth > depths) depths = asked[r].Depth;

  // Every answer is checked against the question before anything is written.
  std::vector<Member> all((size_t)count * rows);
  // The array other is filled again for each answer, so a matching answer's rows are copied to
  // all, where row r of answer a stands at a * rows + r.
  for (u32 a = 0; a < count; ++a) {
    if (!valid[a]) continue;
    const u32 n = Members(ctx, given[a], other, kMostMembers);
    // While bad equals rows no difference has been found. With unequal counts it is the first row
    // one side lacks: 5 rows against 7 give 5, reported as row #6.
    u32 bad = n == rows ? rows : (n < rows ? n : rows);
    // The low byte of KiTo_q is shifted out, so answers that differ from the question only there
    // still match.
    for (u32 r = 0; r < rows && bad == rows && n == rows; ++r)
      if (other[r].Level != asked[r].Level ||
          (other[r].Ref.Brz_NoVy.KiTo_q >> 8) != (asked[r].Ref.Brz_NoVy.KiTo_q >> 8) ||
          ToVy__JyNo__Fx__Jy(ctx, &other[r].Ref) != ToVy__JyNo__Fx__Jy(ctx, &asked[r].Ref))
        bad = r;
    if (n != rows || bad != rows) {
      Mismatch(ctx, a, bad);
      return;
    }
    if (rows) memcpy(&all[(size_t)a * rows], other, rows * sizeof(Member));
  }

  bool held = Hre5_Kwy__EntryLock(ctx, stream);
  fputs("<div>", stream);
  fputs("<table><caption>", stream);
  Hre5_Kwy__PageUnlock(ctx, held);
  // The text goes in as an argument to "%s", because a percent sign in the value would otherwise
  // be read as a format. The page lock is released across both calls and taken again for the rest
  // of the table.
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 61, stream, "%s", text);
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 59, stream, "%s", text);
  held = Hre5_Kwy__EntryLock(ctx, stream);
  fputs("</caption>", stream);
  fputs("<tr>", stream);
  fprintf(stream, "<th  width=\"25vw\" colspan=\"%d\">%d Question Rows @ %d Indent Depths: Asking what is... </th>",
          (int)(depths + 1), (int)rows, (int)depths);
  fputs("<th width=\"25vw\" colspan=\"1\">First Answer</th>", stream);
  for (u32 a = 0; a < count; ++a)
    fprintf(stream, "<th width=\"25vw\" colspan=\"1\">Compare to Answer #%d</th>", (int)(a + 1));
  fputs("</tr>", stream);
  fprintf(stream, "<tbody  id=\"%s\">", "ToVyGx");

  static thread_local char name[kEscaped], title[kEscaped], shown[kEscaped], asked_raw[kText], answer_raw[kText];
  for (u32 r = 0; r < rows; ++r) {
    const Member& m = asked[r];
    const u32 path = m.Ref.Brz_NoVy.KiTo_q;
    TitleOf(ctx, m, title, sizeof title);
    fprintf(stream, "\n<tr class=\"Ga%u\"><tabindex=\"%d\">", r & 3u, (int)r);
    // This cell spans Depth columns and the name cell depths - Depth + 1, so each row fills the
    // depths + 1 columns of the heading: with 3 depths, a member at depth 2 takes 2 and 2.
    fprintf(stream, "<th class=\"JxRe_Gwx\" colspan=\"%d\" width=\"%dvw\" title=\"%s\">#%d @ %d.%d.%d.%d </th>",
            (int)m.Depth, 2, title, (int)(r + 1), (int)KiTo_JyNo(path, 0), (int)KiTo_JyNo(path, 1),
            (int)KiTo_JyNo(path, 2), (int)KiTo_JyNo(path, 3));
    fprintf(stream, "<th  class=\"JxRe_Ga JyNo%d\" colspan=\"%d\" width=\"%dvw\" title=\"%s\">%s</th>", (int)m.Depth,
            (int)(depths - m.Depth + 1), (int)kWidth, title, NameOf(ctx, m, name, sizeof name));
    RawValue(ctx, view, m.Ref, asked_raw, sizeof asked_raw);
    Hre7_Me__HtmlEscape(shown, sizeof shown, asked_raw, kText);
    fprintf(stream, "<td class=\"JxRe_Ga JyNo%d\" colspan=\"%d\" width=\"%dvw\" title=\"%s\">%s", (int)m.Depth, 1,
            (int)kWidth, title, shown);
    if (IsImage(m)) Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(ctx, stream, 0, '#', 0, 0, 256);
    fputs("</td>", stream);
    for (u32 a = 0; a < count; ++a) {
      if (!valid[a]) continue;
      RawValue(ctx, view, all[(size_t)a * rows + r].Ref, answer_raw, sizeof answer_raw);
      Hre7_Me__HtmlEscape(shown, sizeof shown, answer_raw, kText);
      // The comparison uses the raw texts, as escaping would change the sort order. The buffer
      // shown is shared with the question's cell, which has to be written before this loop.
      fprintf(stream, "<td class=\"%s\" colspan=\"%d\" width=\"%dvw\" title=\"%s\">%s", Compared(asked_raw, answer_raw),
              1, (int)kWidth, title, shown);
      if (IsImage(m)) Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(ctx, stream, 0, '#', 0, 0, 192);
      fputs("</td>", stream);
    }
  }
  fputs("</tbody>", stream);
  fputs("\n\n\n</table></div>", stream);
  Hre5_Kwy__PageUnlock(ctx, held);
}
