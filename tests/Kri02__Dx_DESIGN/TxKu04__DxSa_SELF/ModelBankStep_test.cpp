/*
 * Tests the step that makes collections 111 to 133: what it builds and how it stops. One group of
 * tests finishes the build with Built and compares counts, links, single words and whole printed
 * dumps with tables here, with a Python model and with a golden file. FullStudy runs the complete
 * build instead and follows the references. The death tests run the step in a child process,
 * either from a shifted start or with the add operation in the verb table swapped for a failing
 * one, and match the fatal report. The swapped handlers are plain functions and keep their state
 * in globals.
 */
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "ModelBankStore.h"

namespace orvanta_test {
namespace {

constexpr u64 kBankWords = 0x1700000028ull;  // {40, 23}

class ModelBankStep : public ModelBankStore {
 protected:
  // Called by the tests that read the store and not from SetUp, because the death tests drive
  // Before and Step themselves in the child.
  void Built() { StepDone(); }
  // The name text of an item named by the bulk loader.
  std::string NameOf(u32 index, u32 k) { return Text(At<u64>(index, k, 0)); }
  // One bank item as the model and the golden dump write it.
  std::string BankLine(u32 bank, u32 k) {
    const auto* i = (const Hri_SuKa__BankItem*)Item(bank, k);
    const TiGwe n = Node(bank, k);
    std::string owner = i->Owners[0] == 0xFFFFFFFF ? "-" : std::to_string(i->Owners[0]);
    std::string parent = n.MiFz ? std::to_string((u32)n.MiFz) : "-";
    const bool connector = Hrx0_Ta__TiGwe__GwxJy_y(&Brain, Ref(bank, k));
    std::string link = connector ? std::to_string((u32)n.HeFi) + "-" + std::to_string((u32)n.HeFa) : "-";
    // Only the element of Model goes into the line, so its collection, 79, is checked here.
    EXPECT_EQ((u32)(i->Model >> 32), kStudyBase | 79);
    char line[512];
    // The model and the golden file hold lines in this same format; a change here must be made in
    // both.
    snprintf(line, sizeof line, "bank %u row %u group %u A %u %u B %u flags %08X mark %u owner %s parent %s link %s",
             bank, k, GroupOf(bank, k), TxVx_Index((u32)(i->Thing >> 32)), (u32)i->Thing, (u32)i->Model, i->Flags,
             i->Mark, owner.c_str(), parent.c_str(), link.c_str());
    return line;
  }
  // A reference as collection/element.
  static std::string Named(u64 ref) {
    return std::to_string(TxVx_Index((u32)(ref >> 32))) + "/" + std::to_string((u32)ref);
  }
  // The content of collections 114-133, one line per item; the texts of
  // channels and experiences with line feeds escaped.
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    for (u32 bank = 114; bank <= 118; ++bank)
      for (u32 k = 0; k < Items(bank).Fo; ++k) out.push_back(BankLine(bank, k));
    for (u32 index = 119; index <= 133; ++index) {
      for (u32 k = 0; k < Items(index).Fo; ++k) {
        std::string line = std::to_string(index) + "/" + std::to_string(k);
        for (u32 form : {1u, 2u, 4u}) line += " \"" + Form(index, k, form) + "\"";
        if (index < 133) {
          const auto* h = (const HriKu*)Item(index, k);
          line += " " + Named(h->Experience);
          for (u64 r : h->Items) line += " " + Named(r);
        } else {
          const auto* e = (const BriDz__Experience*)Item(index, k);
          char words[160];
          snprintf(words, sizeof words, " %08X %u %u %u %s %s %u %u %s %s %s", e->Package, e->One, e->Zero16,
                   e->Experiences, Named(e->Theme[0]).c_str(), Named(e->Theme[1]).c_str(), e->Chosen, e->Word44,
                   Named(e->Channel[0]).c_str(), Named(e->Channel[1]).c_str(), Named(e->Channel[2]).c_str());
          line += words;
          // These bytes are not printed, so a value other than 0 has to fail here.
          for (u8 z : e->Zero72) EXPECT_EQ(z, 0) << index << "/" << k;
        }
        std::string escaped;
        // The golden file is read line by line, so a line feed inside a text would split an item
        // and shift the comparison.
        for (char c : line) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        out.push_back(escaped);
      }
    }
    return out;
  }
};

// One collection as the step must leave it. Short is compared as the start of its text and Title
// as the whole text; Type tells banks (238), containers (379), channels (380) and experiences
// (556) apart.
struct Made {
  u32 Index;
  const char* Short;
  const char* Title;
  u32 Type, Size, Items, Groups;
};
// Printed by index: the rows' text pointers would put addresses in the test names.
void PrintTo(const Made& m, std::ostream* os) { *os << m.Index; }
// The order matters: ShortLoad leaves out the first three rows by position. The Items of 119 to
// 132 add up to the 50 channels of the log line.
constexpr Made kMade[] = {
    {111, "Interface Schemes", "Scheme Model Bank", 238, 88, 298, 36},
    {112, "Templates", "Template Model Bank", 238, 88, 574, 61},
    {113, "Containers", "Containers", 379, 344, 379, 1},
    {114, "Worlds", "World Model Bank", 238, 88, 87, 40},
    {115, "Interfaces", "Interface Model Bank", 238, 88, 787, 112},
    {116, "Device Bank", "Compute Devices Bank", 238, 88, 18, 16},
    {117, "Marker Bank", "Marker Model Bank", 238, 88, 305, 16},
    {118, "Broadcast Bank", "Broadcast Bank", 238, 88, 185, 5},
    {119, "Fz00__Wu", "Orvanta Demo Channels", 380, 48, 1, 0},
    {120, "Fz01__Gri", "Orvanta Safezone Channels", 380, 48, 8, 0},
    {121, "Fz02__KoPy", "Orvanta Play Channels", 380, 48, 1, 0},
    {122, "Fz03__KoKro", "Orvanta Maker Channels", 380, 48, 8, 0},
    {123, "Fz04__Sme", "Examiner Channels", 380, 48, 16, 0},
    {124, "Te00__Jz", "Kestramo Channels", 380, 48, 1, 0},
    {125, "Te01__Sz", "Sorbrevanti Channels", 380, 48, 1, 0},
    {126, "Te02__Dru", "Quenlow Channels", 380, 48, 1, 0},
    {127, "Te03__Hro", "Spreadsheet Channels", 380, 48, 1, 0},
    {128, "Dry00__Brelloxa", "Design Channels", 380, 48, 8, 0},
    {129, "Dry01__Tazrel", "Tazrel Channels", 380, 48, 1, 0},
    {130, "Dry02__YORV", "YORV Channels", 380, 48, 1, 0},
    {131, "Dry03__Vothrendal", "Vothrendal Channels", 380, 48, 1, 0},
    {132, "Dry04__Prazulet", "Germ Channels", 380, 48, 1, 0},
    {133, "BriDz", "Experiences", 556, 116, 14, 0},
};

TEST_F(ModelBankStep, MakesItsCollectionsInOrderWithTheirTextsLayoutsAndCounts) {
  Built();
  ASSERT_EQ(Count(), 134u);
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.Index);
    const JxKo__Ti_t* c = Study(m.Index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Entry(m.Index, 1).rfind(m.Short, 0), 0u) << Entry(m.Index, 1);
    EXPECT_EQ(Entry(m.Index, 2), m.Title);
    EXPECT_EQ(c->ItemType, m.Type);
    EXPECT_EQ(c->JxKz_KuTi.Ta.ElementType, m.Type);
    EXPECT_EQ(c->JxKz_KuTi.Fo, m.Items);
    EXPECT_EQ(c->JxKz_KuTi.Most, m.Items) << "item k is row k";
    EXPECT_EQ(c->JxRe_KuTi.Fo, m.Groups);
    const bool bank = m.Type == 238, boxes = m.Type == 379;
    EXPECT_EQ(c->JxKz_KuTi.Ta.Operation, bank ? kBankWords : 0u);
    EXPECT_EQ(c->JxKz_KuTi.Ta.RemoveOperation, bank ? kBankWords : 0u);
    // Three fields are packed into one number to compare them at once: 0x21125 is Strategy 2,
    // Parts 0x11 and LayoutBits 0x25. Containers differ from banks only in Parts, which is 0x10.
    const u32 layout = c->JxKz_KuTi.Ta.LayoutBits | c->JxKz_KuTi.Ta.Parts << 8 | c->JxKz_KuTi.Ta.Strategy << 16;
    EXPECT_EQ(layout, bank ? 0x21125u : boxes ? 0x21025u : 0u);
    if (!bank && !boxes) continue;
    EXPECT_EQ(c->JxRe_KuTi.Ta.LayoutBits, 0x45);
    EXPECT_EQ(c->JxRe_KuTi.Ta.ElementType, 441u);
  }
  EXPECT_EQ(Study(113)->JxKz_KuTi.HrxKuHi >= 379u, true) << "room for the containers given at creation";
  // No stand-in is left, and the three counts are logged once each, in order.
  std::vector<std::string> made;
  for (const auto& [code, text] : LogLines()) {
    EXPECT_EQ(text.rfind("Fn STUB_ONLY", 0), std::string::npos) << text;
    if (text.rfind("Made ", 0) == 0 && code == 81) made.push_back(text);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"Made 379 Containers", "Made 50 Channels", "Made 14 Trovas"}));
}

// The tree is 145 with child 146, which has children 147 and 148. It is followed from the top by
// selector 1, first child, and selector 4, next sibling, and then checked from below by the parent
// link of every row.
TEST_F(ModelBankStep, TheSchemeBankHoldsOneTree) {
  Built();
  u64 v = 0;
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(111, 145), 1, &v);
  EXPECT_EQ(v, Ref(111, 146));
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(111, 146), 1, &v);
  EXPECT_EQ(v, Ref(111, 147));
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(111, 147), 4, &v);
  EXPECT_EQ(v, Ref(111, 148));
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(111, 148), 4, &v);
  EXPECT_EQ(v, 0u) << "148 is the last child";
  for (u32 k = 0; k < 298; ++k) {
    const TiGwe n = Node(111, k);
    const u64 parent = k == 146 ? Ref(111, 145) : (k == 147 || k == 148) ? Ref(111, 146) : 0;
    EXPECT_EQ(n.MiFz, parent) << k;
    if (k < 145 || k > 148) {
      EXPECT_EQ(n.MeFz | n.HeFa | n.HeFi, 0u) << k;
    }
  }
}

TEST_F(ModelBankStep, TheTemplateBankHasTenConnectorsAndItsOwnedRows) {
  Built();
  struct Connector {
    u32 Row, From, To;
  };
  const Connector kConnectors[] = {{14, 13, 12},   {377, 376, 374}, {388, 382, 378}, {389, 382, 379},
                                   {390, 382, 380}, {391, 382, 381}, {392, 382, 383}, {393, 382, 384},
                                   {394, 382, 385}, {395, 382, 386}};
  u32 linked = 0;
  for (u32 k = 0; k < 574; ++k) {
    const TiGwe n = Node(112, k);
    if (n.MiFz | n.MeFz | n.HeFa | n.HeFi) ++linked;
  }
  EXPECT_EQ(linked, 10u) << "only the connectors carry links";
  for (const Connector& c : kConnectors) {
    const TiGwe n = Node(112, c.Row);
    // A connector uses two link words for its ends and has no parent: row 14 runs from 13 to 12.
    EXPECT_EQ(n.MiFz | n.MeFz, 0u) << c.Row;
    EXPECT_EQ(n.HeFa, Ref(112, c.To)) << c.Row;
    EXPECT_EQ(n.HeFi, Ref(112, c.From)) << c.Row;
  }
  const auto* owned = (const Hri_SuKa__BankItem*)Item(112, 264);
  EXPECT_EQ(owned->Mark, 4);
  EXPECT_EQ(owned->Owners[0], 262u);
  // Mark 4 does not imply an owner in this bank; in bank 115 the two go together.
  for (u32 k : {374u, 375u, 377u}) {
    const auto* i = (const Hri_SuKa__BankItem*)Item(112, k);
    EXPECT_EQ(i->Mark, 4) << k;
    EXPECT_EQ(i->Owners[0], 0xFFFFFFFFu) << k << " is owned by no row";
  }
}

TEST_F(ModelBankStep, EveryContainerHoldsTheSharedLayoutWords) {
  Built();
  const u32 type = Hrx1_To__JiWx_wJy(&Brain, 0);
  Brain.Status = 0;
  struct Word {
    u32 Offset, Value;
  };
  // Byte offsets into a container. A reference takes two words, lower half first: 112 and 116 are
  // element 0 of collection 21, 120 and 124 are element 3 of collection 23.
  const Word kWords[] = {{4, Culture()},   {8, type},          {36, 26},          {40, 50},
                         {44, 263},         {88, 0xD1001E00},   {100, 0xFFFF0005}, {112, 0},
                         {116, kStudyBase | 21}, {120, 3},      {124, kStudyBase | 23}, {148, 35},
                         {156, 36},         {176, 0x8804},      {180, 0x0001FFFF}, {196, 0x3F800000},
                         {204, 0x477FFF00}, {208, 0x3F800000},  {212, 0x3F800000}, {216, 0x3F800000},
                         {224, 0x3F800000}, {228, 0x3F3504F3},  {232, 7},          {236, 0xFFFF0000},
                         {256, 1},          {280, 0},           {284, 0x40000E},   {340, 33}};
  for (u32 k = 0; k < 379; ++k) {
    for (const Word& w : kWords) EXPECT_EQ(At<u32>(113, k, w.Offset), w.Value) << "row " << k << " +" << w.Offset;
    const i32 periods[4] = {16, 33, 1000, -1};
    const i32 period = k < 4 ? periods[k] : 33;
    EXPECT_EQ(At<i32>(113, k, 164), period) << k;
    // Content: a group of a scheme or template bank that exists, or a
    // channel container's group of its own bank.
    const u64 content = At<u64>(113, k, 240);
    const u32 bank = TxVx_Index((u32)(content >> 32)), g = (u32)content;
    if (bank == 111 || bank == 112) {
      EXPECT_LT(g, Groups(bank).Fo) << k;
    }
    // Each group of banks 114 to 117 has its own container, in order. The starts lie as far apart
    // as the banks have groups: 40, 112, 16 and 16. Row 160 falls in the second span, so f is 1
    // and its content is group 1 of bank 115. The last entry, 303, only ends the search.
    if (k >= 119 && k <= 302) {
      const u32 first[] = {119, 159, 271, 287, 303};
      u32 f = 0;
      while (k >= first[f + 1]) ++f;
      EXPECT_EQ(content, Ref(114 + f, k - first[f])) << k;
    }
  }
  EXPECT_EQ(At<u64>(113, 39, 264), Ref(25, 0)) << "the second COMPARATOR_4 has the theme";
  for (u32 k = 32; k < 39; ++k) EXPECT_EQ(At<u64>(113, k, 264), 0u) << k;
  for (u32 k : {68u, 89u, 110u}) EXPECT_EQ(At<u64>(113, k, 264), Ref(25, 12)) << NameOf(113, k);
  for (u32 k : {69u, 90u, 111u}) EXPECT_EQ(At<u64>(113, k, 264), Ref(25, 13)) << NameOf(113, k);
  EXPECT_EQ(NameOf(113, 68), "Blank TzDx13: Apple HIG");
  EXPECT_EQ(At<u32>(113, 99, 96), 0x318062u);
  EXPECT_EQ(At<u32>(113, 98, 96), 0x198062u);
}

// The model (bank_model.py) reads the banks as they are designed and keeps
// its own transcription of the container families; the store must print the
// same lines.
TEST_F(ModelBankStep, TheStoreEqualsTheModel) {
  Built();
  const std::string dir = std::string(ORVANTA_SOURCE_DIR) + "/tests/Kri02__Dx_DESIGN/TxKu04__DxSa_SELF/";
  const std::string out = Home / "model.txt";
  const RunResult run = orvanta_test::Run({"python3", dir + "bank_model.py", dir + "bank_tables.txt", out});
  ASSERT_EQ(run.Status, 0) << run.Out;
  std::ifstream in(out);
  std::vector<std::string> model;
  for (std::string line; std::getline(in, line);) model.push_back(line);
  std::vector<std::string> store;
  char line[512];
  // Lines are compared by position, so the banks must come in the order of the model's output,
  // with the containers last. Bank 115 is left out here; InterfaceBank holds it to tables of its
  // own.
  for (u32 bank : {111u, 112u, 114u, 116u, 117u, 118u})
    for (u32 k = 0; k < Items(bank).Fo; ++k) store.push_back(BankLine(bank, k));
  for (u32 k = 0; k < Items(113).Fo; ++k) {
    const ByBz* b = (const ByBz*)Item(113, k);
    const bool group = b->Subject.TxVx != 0;
    if (group) {
      EXPECT_EQ(b->Subject.TxVx, kStudyBase | 134) << k;
      // An or of differences is 0 only if each is 0: Ti is 0, TiNy_wJy is 441 and KiTo_q is 6. The
      // line itself prints only whether there is a group.
      EXPECT_EQ(b->Subject.Ti | (b->Subject.Brz_NoVy.TiNy_wJy ^ 441) | (b->Subject.Brz_NoVy.KiTo_q ^ 6), 0u) << k;
    }
    const std::string content = b->ContentGroup ? std::to_string(TxVx_Index((u32)(b->ContentGroup >> 32))) + "/" +
                                                      std::to_string((u32)b->ContentGroup)
                                                : "-";
    if (b->StyleRef) {
      EXPECT_EQ((u32)(b->StyleRef >> 32), kStudyBase | 25) << k;
    }
    const std::string theme = b->StyleRef ? std::to_string((u32)b->StyleRef) : "-";
    // Either the words are 2 and 41, or both are 0; the line can then give them as a single 0 or
    // 1.
    EXPECT_TRUE((b->Word128 == 2 && b->Word132 == 41) || (b->Word128 | b->Word132) == 0) << k;
    snprintf(line, sizeof line,
             "box %u \"%s\" w12 %u group %d style %X words %d slot %u content %s w260 %X theme %s flags %X period %d",
             k, NameOf(113, k).c_str(), b->Word12, group, b->StyleWord, b->Word128 == 2, b->ShowMask,
             content.c_str(), b->FillWord, theme.c_str(), b->Flags, b->Period);
    store.push_back(line);
  }
  // Sizes come first, since the loop indexes both vectors with one counter. It stops at the first
  // difference, because one line out of place can make every later one differ.
  ASSERT_EQ(store.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(store[i], model[i]) << "first difference at line " << i;
}

// The whole study build (the save cell faked): the collections the rows
// name are made by the other steps, and every reference of the banks and
// containers names an element, or a group where it is a group reference.
class FullStudy : public SkeletonStore {
 protected:
  u32 TypeRecords() const override { return 900; }
  void SetUp() override {
    SkeletonStore::SetUp();
    // The save handler is swapped for one that just returns 0. Set hands back the old handler,
    // which TearDown restores before the base is taken down, so that later tests in this process
    // find it again.
    Saved = Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, [](HriKx_v*) -> u64 { return 0; });
    Current(TXKU_STUDY);
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Saved);
    SkeletonStore::TearDown();
  }
  bool Element(u64 ref) {
    return TxVx_Package((u32)(ref >> 32)) == TXKU_STUDY &&
           Hrx2_Tz__JxKz_p(TXKU_STUDY, TxVx_Index((u32)(ref >> 32)), (u32)ref) != nullptr;
  }
  // A group reference is packed like an element reference, but its lower half is a group number
  // and must be below the collection's group count. The collection may come back null, so it is
  // tested before its count is read.
  bool Group(u64 ref) {
    const JxKo__Ti_t* c = Collection(TXKU_STUDY, TxVx_Index((u32)(ref >> 32)));
    return TxVx_Package((u32)(ref >> 32)) == TXKU_STUDY && c && (u32)ref < c->JxRe_KuTi.Fo;
  }
  JiWx__Handler Saved = nullptr;
};

TEST_F(FullStudy, EveryReferenceOfTheStepNamesAnElementOrGroup) {
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain), 0u) << All();
  ASSERT_TRUE(FatalRecords().empty());
  for (u32 bank : {111u, 112u, 114u, 115u, 116u, 117u, 118u}) {
    const JxKo__Ti_t* c = Collection(TXKU_STUDY, bank);
    for (u32 k = 0; k < c->JxKz_KuTi.Fo; ++k) {
      const auto* i = (const Hri_SuKa__BankItem*)Hrx2_Tz__JxKz_p(TXKU_STUDY, bank, k);
      EXPECT_TRUE(Element(i->Thing)) << bank << " row " << k << " A";
      EXPECT_TRUE(Element(i->Model)) << bank << " row " << k << " B";
    }
  }
  for (u32 k = 0; k < 379; ++k) {
    const ByBz* b = (const ByBz*)Hrx2_Tz__JxKz_p(TXKU_STUDY, 113, k);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Element(b->Ref112) && Element(b->Ref120)) << k;
    const u32 box = TxVx_Index((u32)(b->ContentGroup >> 32));
    // Style, subject and content may be empty, but a reference that is there must resolve. Subject
    // keeps the two halves apart, so they are joined again for Group.
    EXPECT_TRUE(!b->StyleRef || Element(b->StyleRef)) << k;
    EXPECT_TRUE(!b->Subject.TxVx || Group(Hrx0_Ta__ElementRefMake(b->Subject.TxVx, b->Subject.Ti))) << k;
    EXPECT_TRUE(!b->ContentGroup || Group(b->ContentGroup)) << k << " content of " << box;
  }
  for (u32 index = 119; index <= 132; ++index) {
    const JxKo__Ti_t* c = Collection(TXKU_STUDY, index);
    for (u32 k = 0; k < c->JxKz_KuTi.Fo; ++k) {
      const auto* h = (const HriKu*)Hrx2_Tz__JxKz_p(TXKU_STUDY, index, k);
      EXPECT_TRUE(Element(h->Experience)) << index << "/" << k;
      for (u64 item : h->Items) EXPECT_TRUE(Element(item)) << index << "/" << k;
    }
  }
  for (u32 k = 0; k < BRIDZ_EXPERIENCES; ++k) {
    const auto* e = (const BriDz__Experience*)Hrx2_Tz__JxKz_p(TXKU_STUDY, 133, k);
    ASSERT_NE(e, nullptr);
    for (u64 r : e->Theme) EXPECT_TRUE(Element(r)) << k;
    for (u64 r : e->Channel) EXPECT_TRUE(Element(r)) << k;
  }
}

// The content of 114-133 is fixed: a change of it is a reviewed change of
// this file, never a copy of what the builder now makes.
TEST_F(ModelBankStep, TheStepEqualsItsGoldenDump) {
  Built();
  const std::string path = std::string(ORVANTA_SOURCE_DIR) + "/tests/Kri02__Dx_DESIGN/TxKu04__DxSa_SELF/study_golden.txt";
  std::ifstream in(path);
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  const std::vector<std::string> dump = Dump();
  // The variable names the file that takes the new dump. The golden lines were read before this,
  // so the comparison still runs against the old content, even if that same file is overwritten,
  // and a run that writes changed lines still fails.
  if (getenv("ORVANTA_WRITE_GOLDEN")) {
    std::ofstream out(getenv("ORVANTA_WRITE_GOLDEN"));
    for (const std::string& line : dump) out << line << "\n";
  }
  ASSERT_EQ(dump.size(), golden.size());
  for (size_t i = 0; i < dump.size(); ++i) ASSERT_EQ(dump[i], golden[i]) << "first difference at line " << i;
}

// ---- Reports ----------------------------------------------------------------------------
// The report ends the process: each case runs in a child whose fatal slot
// prints the report, and the pattern is the report's parts in order.

std::string Escaped(const std::string& text) {
  // Report texts are full of brackets and bars that a regular expression would interpret; escaped,
  // they match as plain text, so (( becomes \(\(.
  std::string out;
  for (char c : text) {
    if (strchr("()[]{}.*+?^$|\\", c)) out += '\\';
    out += c;
  }
  return out;
}
std::string Parts(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += ".*" + Escaped(p);
  return out;
}
std::string Pattern(std::initializer_list<std::string> parts) { return "fatal 87/15: " + Parts(parts); }

// The other death tests begin with Before(111). One collection more moves the step's own by one:
// schemes land on 112, templates on 113 and containers on 114, where the step expects 113. The
// report gives both numbers in decimal and in hex, 0x72 and 0x71. If Step came back, the child
// would not die and the test would fail.
TEST_F(ModelBankStep, AnExtraCollectionBeforeTheStepStopsItBeforeTheContainers) {
  // In this style the child runs the test program again from the start, so the fixture is set up
  // afresh in it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        Before(112);
        Step();
        fprintf(stderr, "returned\n");
      },
      Pattern({"(( Hri_ByBz__Jx ) & TxVx__TxGeVx__ViBra_qk ) KrzZe (( DxSa__Hri_ByBz__Jx ) & TxVx__TxGeVx__ViBra_qk )",
               "\n114 KrzZe 113\n0x72 KrzZe 0x71\n", "- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri\n",
               "- ToKz: HriKy02__ByBz\n", "- Gwx: 636\n"}));
}

// The add operation wrapped: while the collection with index gWhile is being
// loaded (it is the last one made), the first add either makes one
// collection more after it (the next index the step tests is then off by
// one) or appends nothing (the load comes out one row short).
enum class Fault { Shift, Drop };
// The handler that FaultyAdd replaces; null while nothing is swapped, which is how TearDown knows
// whether to restore it.
JiWx__Handler gInner = nullptr;
u32 gWhile = 0;
Fault gFault = Fault::Shift;
u32 (*gCount)() = nullptr;
u64 FaultyAdd(HriKx_v* ctx) {
  // The collection with index gWhile is the last one made when the count is one higher: for 118
  // the count is 119. Otherwise, and when gWhile is 0, adds pass through.
  if (gWhile == 0 || gCount() != gWhile + 1) return gInner(ctx);
  // Disarmed first, so the fault happens once and an add made while the extra collection is
  // created passes through.
  gWhile = 0;
  if (gFault == Fault::Drop) return 0;
  // The real add goes first, so the collection being loaded loses no row and only the next index
  // is off.
  const u64 r = gInner(ctx);
  KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, "Extra", "Extra", "Extra^HxHo", 39, 4, 0, nullptr, nullptr, nullptr);
  return r;
}

class FaultyStep : public ModelBankStep {
 protected:
  static FaultyStep* Self;
  static u32 Collections() { return Self->Count(); }
  // The globals are set before the handler is swapped in, so the first add that reaches FaultyAdd
  // finds them ready. The tests call this inside the death statement, so the swap takes place in
  // the child and the parent keeps its table unchanged.
  void Arm(u32 index, Fault fault) {
    Self = this;
    gCount = Collections;
    gWhile = index;
    gFault = fault;
    gInner = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_ADD.Row, HRX0_TA_OP_ADD.Column, FaultyAdd);
  }
  void TearDown() override {
    if (gInner) Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_ADD.Row, HRX0_TA_OP_ADD.Column, gInner);
    gInner = nullptr;
    ModelBankStep::TearDown();
  }
};
FaultyStep* FaultyStep::Self = nullptr;

// What the report must say for one shifted load. Left and Right are the texts of the two compared
// sides, Numbers their values, and Source and Line the place the report names.
struct Shift {
  u32 While;  // the collection whose load makes one collection more
  const char* Left;
  const char* Right;
  const char* Source;
  const char* Numbers;
  const char* Line;
};
constexpr const char* kChannelLeft = "(( Sme__HriKu__Jx_k ) & TxVx__TxGeVx__ViBra_qk )";
constexpr const char* kChannelRight = "(( Fe__HriKu__Jx_wuk ) & TxVx__TxGeVx__ViBra_qk )";
void PrintTo(const Shift& s, std::ostream* os) { *os << s.While; }
// The extra collection takes the index after While, and the next table lands one further: for 118
// the extra one is 119 and the next table gets 120 instead of 119.
const Shift kShifts[] = {
    {118, kChannelLeft, kChannelRight, "HriKy08__HriKu", "\n120 KrzZe 119\n0x78 KrzZe 0x77\n", "111"},
    {122, kChannelLeft, kChannelRight, "HriKy08__HriKu", "\n124 KrzZe 123\n0x7C KrzZe 0x7B\n", "970"},
    {127, kChannelLeft, kChannelRight, "HriKy08__HriKu", "\n129 KrzZe 128\n0x81 KrzZe 0x80\n", "1029"},
    {132, "(( Fe__BriDz__Jx ) & TxVx__TxGeVx__ViBra_qk )", "(( DxSa__BriDz__Jx ) & TxVx__TxGeVx__ViBra_qk )",
     "HriKy09__BriDz", "\n134 KrzZe 133\n0x86 KrzZe 0x85\n", "243"},
};

class ShiftedCollection : public FaultyStep, public ::testing::WithParamInterface<Shift> {};

TEST_P(ShiftedCollection, IsReportedWithItsTextsAndLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Shift& s = GetParam();
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        Before(111);
        Arm(s.While, Fault::Shift);
        Step();
        fprintf(stderr, "returned\n");
      },
      Pattern({std::string(s.Left) + " KrzZe " + s.Right, s.Numbers, "- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri\n",
               std::string("- ToKz: ") + s.Source + "\n", std::string("- Gwx: ") + s.Line + "\n"}));
}
INSTANTIATE_TEST_SUITE_P(Step, ShiftedCollection, ::testing::ValuesIn(kShifts),
                         [](const ::testing::TestParamInfo<Shift>& i) { return "While" + std::to_string(i.param.While); });

// Every table here loaded one add short (the first add of its load, a
// group where the table opens with one): the count report names the table
// and ends the process before any later collection is made.
class ShortLoad : public FaultyStep, public ::testing::WithParamInterface<Made> {};

// The title is escaped, but the alternatives around it stay a live pattern: a table that opens
// with a group comes out one group short, and one without groups one item short.
TEST_P(ShortLoad, IsReportedByTitleAndEndsTheStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Made& m = GetParam();
  const std::string title = Escaped(m.Title);
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        Before(111);
        Arm(m.Index, Fault::Drop);
        Step();
        fprintf(stderr, "returned\n");
      },
      "fatal 87/15: .*(items|groups) of " + title + " KrzZe (rows|group breaks) of " + title + "\n" +
          Parts({"- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri\n"}));
}
// Starts at the fourth row, collection 114, and gives 20 cases up to 133.
INSTANTIATE_TEST_SUITE_P(Step, ShortLoad, ::testing::ValuesIn(std::begin(kMade) + 3, std::end(kMade)),
                         [](const ::testing::TestParamInfo<Made>& i) { return "Collection" + std::to_string(i.param.Index); });

// The add operation with one failure in it: the 100th add appends nothing.
JiWx__Handler gAdd = nullptr;
u32 gAdds = 0;
// Counts adds for whatever collection they come and swallows only the 100th; later ones go on to
// the real handler.
u64 SkipOneAdd(HriKx_v* ctx) { return ++gAdds == 100 ? 0 : gAdd(ctx); }

// The number of items made is matched by a piece added outside Pattern, which would have escaped
// it; the 298 rows are fixed. The swap is not undone, as it takes place in the child, which ends
// with the report.
TEST_F(ModelBankStep, AShortBankLoadIsReportedAndEndsTheStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        Before(111);
        gAdds = 0;
        gAdd = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_ADD.Row, HRX0_TA_OP_ADD.Column, SkipOneAdd);
        Step();
        fprintf(stderr, "returned\n");
      },
      // The add that failed leaves the work open, and the appends after it
      // fail too: the report comes after the bank with whatever was made.
      Pattern({"items of Scheme Model Bank KrzZe rows of Scheme Model Bank\n"}) + "[0-9]+ KrzZe 298\n" +
          Parts({"- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri\n", "- ToKz: HriKy01__SuKa\n"}));
}

}  // namespace
}  // namespace orvanta_test
