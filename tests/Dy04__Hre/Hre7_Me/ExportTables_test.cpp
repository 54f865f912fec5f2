// The export page's collection, question and record tables on the typed-text
// store with a working stack: items of type A (member 1 a text, member 2 a B
// whose member 1 is a number), walked through the real cursor operations.
#include <stdio.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "TypedTextStore.h"

namespace orvanta_test {
namespace {

constexpr u64 kShortWord = 0x100003001ull;
// The table writer and the helpers Shown and Describe all get this view, so expected and written
// texts are formed under the same settings.
const Hre7_Me__TextView kShortView = Hre7_Me__View(kShortWord);

std::string Escaped(const std::string& s) {
  // Six bytes a character fit the two quote entities, the longest expected, plus one byte for the
  // NUL. The string is then cut to the returned count, or its zero padding would enter the
  // comparisons.
  std::string out(s.size() * 6 + 1, '\0');
  const u32 n = Hre7_Me__HtmlEscape(out.data(), (u32)out.size(), s.c_str(), (u32)s.size());
  out.resize(n);
  return out;
}

class ExportTables : public TypedTextStore {
 protected:
  // The fixture owns the memory that SetUp hangs into Brain as raw pointers, so these vectors must
  // not be resized afterwards.
  std::vector<JzNz__Ti_t> Frames = std::vector<JzNz__Ti_t>(8);
  std::vector<JzSpy__Ti_t> Slots = std::vector<JzSpy__Ti_t>(65536);
  std::vector<u8> Data = std::vector<u8>(kThinkingSpaceSize);
  u8 Mind[128]{};
  std::string PagePath;
  FILE* Page = nullptr;
  // Item texts: hostile ones must show as text.
  const std::vector<std::string> Items = {"plain", "<script>alert(1)</script>", "a&b\"c'd<img src=x onerror=f()>",
                                          "last"};

  // The base store comes first, since the members and collections below build on it. A failed
  // ASSERT leaves just the function it stands in, so the failure has to be asked for before going
  // on.
  void SetUp() override {
    TypedTextStore::SetUp();
    if (HasFatalFailure()) return;
    Brain.TopicFrame = &Frames[1];
    Brain.Slots = Slots.data();
    Brain.DataArea = Data.data();
    Brain.Mind = (JzKo__Ti_t*)Mind;
    // Depth 1 goes with Frames[1] as the topic frame. Tests read Depth again after each export to
    // see that every topic it opened was closed.
    Brain.Mind->Depth = 1;
    Brain.Mind->MaxDepth = 128;
    // A start other than zero, so that a call which reset the stack instead of restoring it would
    // be noticed.
    Frames[1].NextFree = 10;
    ASSERT_NE(MakeCollection(1, 0x13, 1, 64, 1, 0), nullptr);  // the host boxes
    SyKi_l.HtmlExportOn = 1;
    PagePath = Home / "page.html";
    Page = fopen(PagePath.c_str(), "w+");
    // A: member 1 a text, member 2 a B (member 2.1 a float); two levels.
    Member(13, JYNO_STRUCTURED);
    // The names hold markup characters and quotes because they land both in heading text and
    // inside title attributes.
    SetName(&A[1], "Who<&>");
    SetName(&A[2], "Inner");
    SetName(&B[1], "Ratio\"q'");
    ((JyKo__Ti_t*)Record(5, 7, 100))->Flags = 1;
    // Item i gets Items[i] as its text and i / 2 as its number, so the four rows carry 0, 0.5, 1
    // and 1.5 and a mixed-up row cannot pass.
    for (u32 i = 0; i < Items.size(); ++i) {
      Value(Text(Items[i]), i);
      Value(0.5f * (f32)i, i, 256);
    }
  }
  // Page is still null when SetUp left early. The export switch lies outside the fixture, so it is
  // put back for whatever test runs next.
  void TearDown() override {
    if (Page) fclose(Page);
    SyKi_l.HtmlExportOn = 0;
    TypedTextStore::TearDown();
  }
  // Stores the reference that Text returns in the first eight bytes of the descriptor's head and
  // leaves the rest of it alone.
  void SetName(JyNo__Ti_t* d, const std::string& name) {
    const u64 r = Text(name);
    memcpy(d->Head, &r, 8);
  }
  // Flushes what the exporter left in the stdio buffer, then reads the page through a second
  // handle, so the write position of Page does not move and a test may go on writing.
  std::string Written() {
    fflush(Page);
    std::ifstream in(PagePath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Empties the page between exports. The flush must come before the cut, or pending bytes would
  // land in the emptied page; the rewind is needed because ftruncate leaves the position where it
  // was, and the next write would follow a gap of zero bytes.
  void Clear() {
    fflush(Page);
    if (ftruncate(fileno(Page), 0) != 0) ADD_FAILURE();
    rewind(Page);
  }
  // A styled paragraph as the page gets it.
  std::string Paragraph(u32 level, const std::string& text) {
    // The paragraph writer wants a FILE, so it writes to a temporary one; the position afterwards
    // is the length to read back. The text goes in as an argument of "%s", so percent signs in it
    // stay plain.
    FILE* f = tmpfile();
    Hre7_Me__DruDz__DruGyFry_Cha(&Brain, level, f, "%s", text.c_str());
    std::string out(ftell(f), '\0');
    rewind(f);
    if (fread(out.data(), 1, out.size(), f) != out.size()) ADD_FAILURE();
    fclose(f);
    return out;
  }
  // Gives the text the Te conversion makes of a reference, not yet escaped. Each call starts with
  // a fresh decoder state, so the order of calls does not matter.
  std::string Shown(const ToVy& r) {
    char out[2048] = {};
    Hre7_Me__DecoderState state{};
    Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&Brain, &kShortView, out, sizeof out, &r, &state);
    return out;
  }
  // Like Shown but through the So conversion, whose text the table uses in its caption and,
  // filtered, in its identifier.
  std::string Describe(const ToVy& r) {
    char out[2048] = {};
    Hre7_Me__DecoderState state{};
    Hre7_Me__Utf8_ChyToVy__So__Fo_wu(&Brain, &kShortView, out, sizeof out, &r, &state);
    return out;
  }
  ToVy Items_() const { return ToVy{0, ElementsId, {JXKO_ITEM_TYPE, 0x504}}; }
  // A path holds six bits a level, the outermost member lowest: 2 | 1 << 6 is member 1 inside
  // member 2, which the question table prints as 2.1.0.0. Path 0 is the whole item.
  ToVy At(u32 item, u32 path) const { return ToVy{item, ElementsId, {kA, Tx_TiJy__JxKz_k | path << 8}}; }
  bool GatesEmpty() {
    for (YxToGate* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
};

TEST_F(ExportTables, CollectionTableIsExactAndEscaped) {
  const ToVy items = Items_();
  // The stack mark before the call; the export may push cursors and gates but has to leave mark,
  // depth and gate slots as it found them.
  const u16 stack = Frames[1].NextFree;
  Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &items, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_TRUE(GatesEmpty());
  const std::string page = Written();

  // The identifier: the description's letters, digits and '_', the table
  // number, then the reference's fields.
  std::smatch m;
  // The identifier holds a running table number that the test cannot foretell, so it is taken from
  // the page, checked on its own and then built into the expected text.
  ASSERT_TRUE(std::regex_search(page, m, std::regex("<tbody  id=\"([^\"]*)\">"))) << page;
  const std::string id = m[1];
  std::string letters;
  // The cast matters: isalnum is undefined for a negative char, which a byte of 0x80 or above may
  // be.
  for (char c : Describe(items))
    if (isalnum((unsigned char)c) || c == '_') letters += c;
  char fields[96];
  snprintf(fields, sizeof fields, "_x%X_x%X_x%X_x%X", items.TxVx, items.Ti, items.Brz_NoVy.KiTo_q,
           items.Brz_NoVy.TiNy_wJy);
  // The letters can go into the pattern unquoted because only letters, digits and '_' were kept,
  // none of which is special in a regular expression.
  ASSERT_TRUE(std::regex_match(id, std::regex(letters + "x[0-9A-F]+" + fields))) << id;

  char caption[2600];
  snprintf(caption, sizeof caption, "Collection Ku%d_Ky%d_TiJy%d_Ti%d has %d Elements [ %s ]", 5, 29,
           (int)KiTo_TiJy(items.Brz_NoVy.KiTo_q), 0, 4,
           Describe(items).c_str());
  const std::string q = "'" + id + "'";
  const std::string n1 = "Who&lt;&amp;&gt;", n2 = "Inner", n3 = "Ratio&quot;q&apos;";
  // The whole page is rebuilt piece by piece and compared byte for byte, uneven spaces included.
  // Paragraphs come from the real paragraph writer, so their own markup is not what is tested.
  std::string want = "<div style=\"overflow-x:auto;\"><table><caption>" + Paragraph(61, caption) +
                     Paragraph(59, Shown(items)) + "</caption>";
  // Sort column 0 is the row number, 1 and 2 are A's members and 3 is the number inside B. The
  // first heading row leaves column 3 blank, and the second puts bars under A's members and names
  // column 3.
  want += "<tr><th onclick=\"TBL_TXTSORT( " + q + ", 0 )\">Level_1</th>";
  want += "<th title=\"" + n1 + "\" class=\"JyNo1\" onclick=\"TBL_TXTSORT( " + q + ",  1 )\">" + n1 + "</th> ";
  want += "<th title=\"" + n2 + "\" class=\"JyNo1\" onclick=\"TBL_TXTSORT( " + q + ",  2 )\">" + n2 + "</th> ";
  want += "<th class=\"JyNo2\" onclick=\"TBL_TXTSORT( " + q + ", 3 )\"> </th></tr>";
  want += "<tr><th onclick=\"TBL_TXTSORT( " + q + ", 0 )\">Level_2</th>";
  want += "<th class=\"JyNo1\" onclick=\"TBL_TXTSORT( " + q + ", 1 )\"> || </th>";
  want += "<th class=\"JyNo1\" onclick=\"TBL_TXTSORT( " + q + ", 2 )\"> || </th>";
  want += "<th title=\"" + n3 + "\" class=\"JyNo2\" onclick=\"TBL_TXTSORT( " + q + ",  3 )\">" + n3 + "</th> </tr>";
  want += "<tbody  id=\"" + id + "\">";
  for (u32 i = 0; i < Items.size(); ++i) {
    // The row class repeats after four rows, while tabindex counts from 0 and the shown number
    // from 1: item 0 gives Gx0, tabindex 0 and #1.
    want += "\n<tr class=\"Gx" + std::to_string(i & 3) + "\"><tabindex=\"" + std::to_string(i) + "\">";
    want += "\n<td class=\"Sy\">#" + std::to_string(i + 1) + "</td>";
    want += "<td title=\"" + n1 + "\" class=\"JyNo1\">" + Escaped(Items[i]) + "</td>";
    want += "<td title=\"" + n2 + "\" class=\"JyNo1\">" + Escaped(Shown(At(i, 2))) + "</td>";
    want += "<td title=\"" + n3 + "\" class=\"JyNo2\">" + Escaped(Shown(At(i, 2 | 1 << 6))) + "</td>";
    want += "</tr>";
  }
  want += "</tbody>\n\n\n</table></div>";
  EXPECT_EQ(page, want);
  // The expected rows were escaped by the library's own escaper, so an exact match alone could
  // hide one that lets tags through; these searches do not depend on it.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(Shown(At(0, 1)), Items[0]);  // the fixture's member texts are what the rows show

  // The next table gets the next number.
  Clear();
  Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &items, 1);
  std::smatch m2;
  const std::string again = Written();
  ASSERT_TRUE(std::regex_search(again, m2, std::regex("<tbody  id=\"([^\"]*)\">")));
  auto number = [&](const std::string& s) {
    // The search for '_' starts behind the letters, as they may hold underscores themselves. With
    // letters "Ab_" the identifier "Ab_x1F_x0" gives "1F", so 31.
    return std::stoul(s.substr(letters.size() + 1, s.find('_', letters.size()) - letters.size() - 1), nullptr, 16);
  };
  // The number is kept to 16 bits, so 0xFFFF is followed by 0.
  EXPECT_EQ(number(m2[1]), (number(id) + 1) & 0xFFFF);
}

TEST_F(ExportTables, CollectionTableWritesNothingWhenItMayNot) {
  const ToVy items = Items_();
  // With the switch off, all three writers must leave the page empty, not just the collection
  // table.
  SyKi_l.HtmlExportOn = 0;
  Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &items, 1);
  const ToVy q = At(0, 0);
  Hre7_Me__DruDz__ToVy_Cha(&Brain, Page, 0, &q, 0, nullptr);
  Hre7_Me__DruDz__TxKo_Cha(&Brain, Page, 0, ElementsId, 1, 1);
  EXPECT_EQ(Written(), "");
  SyKi_l.HtmlExportOn = 1;
  // A reference that is not valid.
  const ToVy wrong{0, TxVx_Make(5, 999), {JXKO_ITEM_TYPE, 0x504}};
  Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &wrong, 1);
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(Brain.Status, 0);
  // No cursor: the error convention, the topic closed, nothing written.
  static auto nothing = +[](HriKx_v*) -> u64 { return 0; };
  // Puts in a handler that returns 0 in place of a cursor. The old one goes back right after the
  // call, before any check, so a failing check cannot leave the table changed.
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, 3, nothing);
  Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &items, 1);
  Hrx5_Ji__VerbTable__Set(2, 3, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  // The failed export must unwind as fully as a successful one.
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_EQ(Written(), "");
  EXPECT_TRUE(GatesEmpty());
  Brain.Status = 0;
}

TEST_F(ExportTables, QuestionTableComparesAnswers) {
  // Answers: item 1 sorts before "plain", item 3 "last" before too, item 0
  // equal; the invalid one gets no column.
  const ToVy q = At(0, 0);
  const ToVy answers[4] = {At(0, 0), At(1, 0), ToVy{0, TxVx_Make(5, 999), {kA, Tx_TiJy__JxKz_k}}, At(3, 0)};
  // Item 3 now reads "zzz", which sorts after "plain", while item 1 begins with '<' and sorts
  // before it. With the equal item 0, all three comparison classes appear: KrzHe equal, KrzHi
  // before, KrzHu after.
  Value(Text("zzz"), 3);
  Hre7_Me__DruDz__ToVy_Cha(&Brain, Page, 0, &q, 4, answers);
  EXPECT_TRUE(FatalRecords().empty());
  const std::string page = Written();
  char head[128];
  snprintf(head, sizeof head, "TiJy_x%X TxKu_x%X TxGe_x%X:x%X = ", Tx_TiJy__JxKz_k, 5, 29, 0);
  const std::string text = std::string(head) + Shown(q);
  const std::string t1 = "Who&lt;&amp;&gt;";
  // The three rows are members 1, 2 and 2.1, which makes two indent depths.
  std::string want = "<div><table><caption>" + Paragraph(61, text) + Paragraph(59, text) + "</caption><tr>" +
                     "<th  width=\"25vw\" colspan=\"3\">3 Question Rows @ 2 Indent Depths: Asking what is... </th>" +
                     "<th width=\"25vw\" colspan=\"1\">First Answer</th>";
  // "First Answer" heads the question's own values; one more heading is expected for each of the
  // four references passed in.
  for (int a = 1; a <= 4; ++a) want += "<th width=\"25vw\" colspan=\"1\">Compare to Answer #" + std::to_string(a) + "</th>";
  want += "</tr><tbody  id=\"ToVyGx\">";
  // Row 1: member 1, the texts.
  want += "\n<tr class=\"Ga0\"><tabindex=\"0\"><th class=\"JxRe_Gwx\" colspan=\"1\" width=\"2vw\" title=\"" + t1 +
          "\">#1 @ 1.0.0.0 </th><th  class=\"JxRe_Ga JyNo1\" colspan=\"2\" width=\"25vw\" title=\"" + t1 + "\">" + t1 +
          "</th><td class=\"JxRe_Ga JyNo1\" colspan=\"1\" width=\"25vw\" title=\"" + t1 + "\">plain</td>";
  want += "<td class=\" JxRe_KrzHe\" colspan=\"1\" width=\"25vw\" title=\"" + t1 + "\">plain</td>";
  want += "<td class=\"JxRe_KrzHi\" colspan=\"1\" width=\"25vw\" title=\"" + t1 + "\">" + Escaped(Items[1]) + "</td>";
  want += "<td class=\" JxRe_KrzHu\" colspan=\"1\" width=\"25vw\" title=\"" + t1 + "\">zzz</td>";
  // Only the page up to the end of row 1 is compared exactly; the nested row and the closing are
  // looked up separately below.
  ASSERT_EQ(page.substr(0, want.size()), want) << page;
  EXPECT_NE(page.find("\n<tr class=\"Ga2\"><tabindex=\"2\"><th class=\"JxRe_Gwx\" colspan=\"2\" width=\"2vw\" "
                      "title=\"Ratio&quot;q&apos;\">#3 @ 2.1.0.0 </th>"),
            std::string::npos)
      << page;
  const std::string end = "</td></tbody>\n\n\n</table></div>";
  // The subtraction cannot wrap, because the assertion above has shown the page to be longer than
  // this ending.
  EXPECT_EQ(page.substr(page.size() - end.size()), end);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

TEST_F(ExportTables, AnAnswerOfAnotherShapeIsFatal) {
  const ToVy q = At(0, 0);
  const ToVy other = At(1, 2);  // a B: one member where the question has three
  // The answer must be a valid reference, since an invalid one is passed over without a fatal
  // record, as the test above shows.
  ASSERT_TRUE(ToVy__VzGri_y(&Brain, &other));
  Hre7_Me__DruDz__ToVy_Cha(&Brain, Page, 0, &q, 1, &other);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 319u);
  EXPECT_NE(FatalRecords()[0].Text.find("UNEXPECTED ERROR"), std::string::npos);
  EXPECT_NE(FatalRecords()[0].Text.find("Hre7_Me__DruDz__ToVy"), std::string::npos);
  // The shapes have to be compared before any output, so that no half-written table is left.
  EXPECT_EQ(Written(), "");
  FatalRecords().clear();
}

size_t Occurrences(const std::string& s, const std::string& part) {
  size_t n = 0;
  // Moves on by one character, so overlapping finds count too: "aa" is in "aaa" twice.
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ExportTables, RecordExportShowsTheRecordAndItsItems) {
  const u16 stack = Frames[1].NextFree;
  // The last argument asks for a second view of the record, which adds a second question table.
  for (u32 second : {0u, 1u}) {
    Clear();
    Hre7_Me__DruDz__TxKo_Cha(&Brain, Page, 0, ElementsId, 1, second);
    const std::string page = Written();
    EXPECT_EQ(Brain.Status, 0);
    EXPECT_EQ(Brain.Mind->Depth, 1);
    EXPECT_EQ(Frames[1].NextFree, stack);
    EXPECT_TRUE(GatesEmpty());
    // The question table once per view, then the items' table.
    EXPECT_EQ(Occurrences(page, "<div><table><caption>"), second ? 2u : 1u) << page;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // page begins with a question table.
    EXPECT_EQ(page.rfind("<div><table><caption>", 0), 0u) << page;
    const std::string between = second ? "</table></div><br>\n<br>\n<div style" : "</table></div><div style";
    EXPECT_EQ(Occurrences(page, between), 1u) << page;
    EXPECT_EQ(Occurrences(page, "<div style=\"overflow-x:auto;\"><table><caption>"), 1u) << page;
    EXPECT_NE(page.find("<td title=\"Who&lt;&amp;&gt;\" class=\"JyNo1\">&lt;script&gt;alert(1)&lt;/script&gt;</td>"),
              std::string::npos)
        << page;
  }
  // A record whose members hold no items: the error convention, no table.
  ASSERT_NE(MakeCollection(5, 31, kA, kElementBytes, 0, 0), nullptr);
  Clear();
  Hre7_Me__DruDz__TxKo_Cha(&Brain, Page, 0, TxVx_Make(5, 31), 1, 0);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_EQ(Frames[1].NextFree, stack);
  // Only the items' table has to be missing; a question table may already stand on the page when
  // the error is found.
  EXPECT_EQ(Written().find("<div style"), std::string::npos);
  Brain.Status = 0;
}


// The record export of a grouped collection: the table of the first of its
// members 3 (super-groups) and 4 (groups) that holds items, then one table per
// item of that member for the collection the item holds (an empty one too),
// exactly as the collection table writes them; table numbers aside.
TEST_F(ExportTables, RecordExportWritesTheTablesOfItsItemsCollections) {
  const u32 id = TxVx_Make(5, 31);
  struct Case {
    const char* name;
    std::vector<JxRe__Ti_t> groups;
    std::vector<JxWy__Ti_t> supers;
    u32 member;
  };
  // The first case splits the four items into 0 and 1, none, and 2 and 3. In the second, the
  // groups hold one and three items, and each super-group holds one group.
  const Case cases[] = {
      {"groups, one empty", {{0, 2, 2, 0}, {2, 0, 0, 0}, {2, 2, 2, 0}}, {}, 4},
      {"super-groups", {{0, 1, 1, 0}, {1, 3, 3, 0}}, {{0, 1, 1, 0}, {1, 1, 1, 0}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JxKo__Ti_t* jx = MakeCollection(5, 31, kA, kElementBytes, 4, (u32)c.groups.size(), 0x20);
    ASSERT_NE(jx, nullptr);
    // A byte copy is enough for the elements to show the same texts as the fixture's collection,
    // and it needs the room for four items asked for above.
    memcpy(jx->JxKz_KuTi.Data, Collection(5, kElements)->JxKz_KuTi.Data, 4 * kElementBytes);
    memcpy(jx->JxRe_KuTi.Data, c.groups.data(), c.groups.size() * sizeof(JxRe__Ti_t));
    if (!c.supers.empty()) {
      TaDx layout{};
      layout.ElementType = JXWY_TYPE;
      layout.KindWord = Tx_TiJy__JxWy_k;
      const KuTi__Pair pair{id, Tx_TiJy__JxWy_k};
      const u32 n = (u32)c.supers.size();
      ASSERT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxWy_KuTi, &pair, KUTI_FLAGS_PACKAGE, sizeof(JxWy__Ti_t), n, n, &layout, 1),
                0u);
      memcpy(jx->JxWy_KuTi.Data, c.supers.data(), n * sizeof(JxWy__Ti_t));
      jx->JxRe_KuTi.Ta.LayoutBits |= 0x20;  // the groups lie in super-groups
    }
    const u16 stack = Frames[1].NextFree;
    Clear();
    Hre7_Me__DruDz__TxKo_Cha(&Brain, Page, 0, id, 1, 0);
    const std::string page = Written();
    EXPECT_EQ(Brain.Status, 0);
    EXPECT_EQ(Brain.Mind->Depth, 1);
    EXPECT_EQ(Frames[1].NextFree, stack);
    EXPECT_TRUE(GatesEmpty());

    // What the export must equal: the question table, the member's table,
    // then each item's table in order.
    Clear();
    const ToVy record{0, id, {Hrx2_Tz__ToVy__JyFy_Table[4], 4}};
    Hre7_Me__DruDz__ToVy_Cha(&Brain, Page, 0, &record, 0, nullptr);
    ToVy member = record;
    // The member number goes in from bit 8 on: member 3 turns 4 into 0x304, member 4 into 0x404.
    member.Brz_NoVy.KiTo_q |= c.member << 8;
    Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &member, 1);
    const u32 items = c.member == 3 ? (u32)c.supers.size() : (u32)c.groups.size();
    const u32 kind = c.member == 3 ? Tx_TiJy__JxWy_k : Tx_TiJy__JxRe_k;
    for (u32 k = 0; k < items; ++k) {
      const ToVy item{k, id, {c.member == 3 ? JXWY_TYPE : JXRE_TYPE, kind}};
      Hre7_Me__DruDz__Ta_Cha(&Brain, Page, &kShortView, &item, 1);
    }
    const std::string want = Written();
    EXPECT_EQ(Brain.Status, 0);
    // Each table takes a new number, so the two pages differ there even when all else agrees. Only
    // the number right before _x140001F_, the hexadecimal form of collection 5, 31, is masked.
    const std::regex number("x[0-9A-F]+(_x140001F_)");
    EXPECT_EQ(std::regex_replace(page, number, "xN$1"), std::regex_replace(want, number, "xN$1"));

    // What that means: one table per item, the rows' texts escaped.
    EXPECT_EQ(Occurrences(page, "<div style=\"overflow-x:auto;\"><table><caption>"), items + 1) << page;
    for (u32 k = 0; k < items; ++k) {
      const u32 count = c.member == 3 ? c.supers[k].GroupCount : c.groups[k].ItemCount;
      char caption[96];
      snprintf(caption, sizeof caption, "Collection Ku5_Ky31_TiJy%u_Ti%u has %u Elements", kind, k, count);
      EXPECT_EQ(Occurrences(page, caption), 1u) << caption;
    }
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    if (c.member == 4) {
      // Items 1 and 2 lie in the first and the third group, so rows on both sides of the empty
      // group are looked for.
      EXPECT_NE(page.find("<td title=\"Who&lt;&amp;&gt;\" class=\"JyNo1\">" + Escaped(Items[1]) + "</td>"),
                std::string::npos);
      EXPECT_NE(page.find("<td title=\"Who&lt;&amp;&gt;\" class=\"JyNo1\">" + Escaped(Items[2]) + "</td>"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvanta_test
