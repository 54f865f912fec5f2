// The dumps of timelines, motion decisions, containers and replica tables on
// records of the store fixture; every walk goes through the operation table.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/CursorStore.h"
#include "Dumps.h"
#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "TextValues.h"

namespace orvanta_test {
namespace {

using Lines_t = std::vector<std::pair<u32, std::string>>;
const std::string kBlank = " ";
// Compared as a plain string, so both percent signs of each pair are expected in the captured
// line.
const std::string kPercent = "%%-%%-%%-%%:%%-%%-%%-%%";  // the rule is the line's format
const std::string kHash = "####-####-####-####:####-####-####-####";
const std::string kEquals = "====-====-====-====-----====-====-====-====";

// Shared base of the dump tests: builds references and raw record bytes by hand, and reads the log
// back as (code, text) pairs so that a test can compare whole dumps in order.
class SceneDumps : public CursorStore {
 protected:
  // Dump lines only: the topic and stand-in lines are left out.
  Lines_t Lines() {
    Lines_t out;
    // Only a match at position 0 drops a line, so a dump line that mentions a topic further in is
    // kept.
    for (auto& l : LogLines())
      if (l.second.rfind("Fn STUB_ONLY", 0) != 0 && l.second.rfind("Topic ", 0) != 0) out.push_back(l);
    return out;
  }
  // The collection goes in the high 32 bits and the element index in the low ones: R(24, 0) is
  // collection 0x1400018, element 0, which the dumps print as SuTe_x1400018_x0.
  static u64 R(u32 c, u32 i) { return Hrx0_Ta__ElementRefMake(TxVx_Make(5, c), i); }
  // The number of bytes written is the size of the argument's own type, so a u16 field must be
  // passed as u16 or the bytes after it are overwritten too.
  template <typename T>
  static void Put(u8* e, u32 at, T v) {
    // Copying bytes keeps the write valid at offsets that are not aligned for T.
    memcpy(e + at, &v, sizeof v);
  }
  // True when a walk gave back what it took: one frame deep, no open gates, and the frame's free
  // mark where it was. The caller must read next_free before the walk starts.
  bool Balanced(u16 next_free) {
    return Brain.Mind->Depth == 1 && Frames[1].NextFree == next_free && GatesEmpty();
  }
};

// ---- Timelines ------------------------------------------------------------------------

class Timeline : public SceneDumps {
 protected:
  static constexpr u32 kQueue = 28, kBase = 200;
  u32 Units = 0;
  void SetUp() override {
    SceneDumps::SetUp();
    // The setting is global, so the old value is kept here for TearDown; otherwise later tests
    // would run with 8192. The round number makes the expected sizes easy to check: a span of 0.5
    // gives 4096.
    Units = SyKi_l.SysDefaults.CanvasUnits;
    SyKi_l.SysDefaults.CanvasUnits = 8192;
  }
  void TearDown() override {
    SyKi_l.SysDefaults.CanvasUnits = Units;
    SceneDumps::TearDown();
  }
  // Packs a command's first word: kind from bit 0, sub-kind from bit 3, level from bit 8, stage
  // from bit 14, mip from bit 26. Nothing is masked, so a value too wide for its field spills into
  // the next. Code(4, 1, 6) is 4 + 8 + 1536 = 1548.
  static u32 Code(u32 kind, u32 sub, u32 level = 0, u32 stage = 0, u32 mip = 0) {
    return kind | sub << 3 | level << 8 | stage << 14 | mip << 26;
  }
  // The command line of item i: its kind's and sub-kind's phrases as the
  // system phrase table has them.
  std::string CommandLine(u32 i, u32 kind, u32 sub) {
    char k[96] = {}, s[96] = {};
    Hre7_Me__Utf8_ChyVi_putf8(&Brain, &kMedium, k, sizeof k, HRE7_SYSTEM_PHRASES, 156, kind);
    // Kinds 1 and up each have their own sub-kind row, starting at kBase: kind 5 reads row 204.
    // Kind 0 has no row before kBase to use and shares row 200 with kind 1.
    Hre7_Me__Utf8_ChyVi_putf8(&Brain, &kMedium, s, sizeof s, HRE7_SYSTEM_PHRASES, kind ? kBase + kind - 1 : kBase, sub);
    char line[256];
    snprintf(line, sizeof line, "__#%3d[ Ti_%d ] Mo_%d.%d [ %s: %s ]", (int)i, (int)i, (int)kind, (int)sub, k, s);
    return line;
  }
  static constexpr Hre7_Me__TextView kMedium{{0x00005001, 1}, {0, 0x2000000000ull, 0}};
  // One 32-byte queue record in readable form. A non-null Text makes it a marker, and then the
  // number fields are ignored because the text occupies their bytes.
  struct Command {
    u32 Code;
    const char* Text;  // section markers
    u16 Number, Second;
    u32 Word8, Word12;
    f32 F[4];
  };
  // Writes the commands into a new collection, one record each, in order. It returns void because
  // a fatal assertion can only be used in such a function.
  void Queue(const std::vector<Command>& commands) {
    JxKo__Ti_t* q = MakeCollection(5, kQueue, HRY_VISUAL_COMMAND_TYPE, 32, (u32)commands.size(), 0);
    ASSERT_TRUE(q);
    for (u32 i = 0; i < commands.size(); ++i) {
      const Command& c = commands[i];
      u8* e = Record(5, kQueue, i);
      // The zeroes also end the marker text, which is copied without its terminator: from byte 4
      // it may take at most 27 characters.
      memset(e, 0, 32);
      Put(e, 0, c.Code);
      if (c.Text) {
        memcpy(e + 4, c.Text, strlen(c.Text));
        continue;
      }
      // Record layout: code at 0, the two u16 at 4 and 6, the words at 8 and 12, four floats from
      // 16 to 31.
      Put(e, 4, c.Number);
      Put(e, 6, c.Second);
      Put(e, 8, c.Word8);
      Put(e, 12, c.Word12);
      memcpy(e + 16, c.F, 16);
    }
  }
};

// Runs one queue through each form of line the dump has here: three marker levels, source and
// destination buffers, and the detail lines of kinds 4 and 7. A marker's log code is 296 with its
// level or-ed in, so level 6 logs as 302 and level 4 as 300.
TEST_F(Timeline, MarkersCommandsAndDetailLines) {
  Queue({
      {Code(4, 1, 6), "Intro", 0, 0, 0, 0, {}},
      {Code(4, 1, 4), "Main", 0, 0, 0, 0, {}},
      {Code(4, 1, 2), "Sub", 0, 0, 0, 0, {}},
      {Code(5, 1, 7, 2, 1), nullptr, 3, 0, 100, 50, {0.25f, 0.5f, 0.75f, 1.0f}},
      {Code(6, 1), nullptr, 1, 0, 10, 20, {1.0f, 0.0f, 0.5f, 0.5f}},
      {Code(4, 2), nullptr, 0, 0, 0x04030201, 9, {}},
      {Code(4, 0), nullptr, 0, 0, 0, 3, {}},
      {Code(7, 5), nullptr, 0, 0, 6, 2, {}},
      {Code(5, 1), nullptr, 0, 0, 0, 0, {}},
  });
  // Taken after the queue is built, so that only what the walk itself leaves behind counts.
  const u16 next_free = Frames[1].NextFree;
  // The time is in milliseconds and prints as 2.50s; with -1 as the stop sub-kind the walk reaches
  // the last of the nine items.
  Sma__MoYx__Jx(&Brain, "FIRST_FRAME", 2500, TxVx_Make(5, kQueue), kBase, 5, -1, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(Balanced(next_free));
  // Worked from item 3: the span is 0.75 - 0.25 and 1.0 - 0.5, so 0.5 each way. Times the 100 x 50
  // size that gives 50 and 25, and times the 8192 canvas units 4096 both ways.
  const std::string buffer = "TYPE_ STAGE 2 MIP 1 __KuGe[ 0.25, 0.50 x 0.75, 1.00 ] __SaVe[ 50.00, 25.00 ] "
                             "__SuTaVe[ 4096.00, 4096.00 ] __SoTruVe[ 100, 50 ] __SPAN[ 0.500, 0.500 ] __SWAP_XY: 0";
  // The whole dump is compared, order and blank lines included. Item 4 has its first x above its
  // second (1.0 to 0.5): the span still prints as positive and SWAP_XY turns to 1. In item 5 the
  // word 0x04030201 prints lowest byte first, as 1 2 3 4.
  EXPECT_EQ(Lines(), (Lines_t{
                         {297, kBlank},
                         {297, kBlank},
                         {297, kPercent},
                         {302, "FIRST_FRAME @ 2.50s SyKy_MoYx__Jx_k 140001C = [ Ti_9 ]"},
                         {297, kBlank},
                         {297, kHash},
                         {296 | 6, "__0__=======[ Intro ]=========="},
                         {297, kBlank},
                         {300, "__0__@@@__[ Main ]__@@@"},
                         {296 | 2, "__0__&&&___[ Sub ]___&&&"},
                         {297, CommandLine(3, 5, 1)},
                         {296, "__SRC_BUF_3 " + buffer},
                         {297, kBlank},
                         {297, CommandLine(4, 6, 1)},
                         {296, "__DST_BUF_1 TYPE_ STAGE 0 MIP 0 __KuGe[ 1.00, 0.00 x 0.50, 0.50 ] __SaVe[ 5.00, 10.00 ] "
                               "__SuTaVe[ 4096.00, 4096.00 ] __SoTruVe[ 10, 20 ] __SPAN[ 0.500, 0.500 ] __SWAP_XY: 1"},
                         {297, CommandLine(5, 4, 2)},
                         {296, "__SmzYz__ChyTy: BLEND_9 BGRA_1 2 3 4"},
                         {297, CommandLine(6, 4, 0)},
                         {296, "__SmzYz__ToKo: ChyTy_1 MzSe__KuGe_2"},
                         {297, CommandLine(7, 7, 5)},
                         {296, "__QUADSTRM GeZo_2 Fo_6"},
                         {297, CommandLine(8, 5, 1)},
                         {296, "__SRC_BUF_0 TYPE_ STAGE 0 MIP 0 __KuGe[ 0.00, 0.00 x 0.00, 0.00 ] __SaVe[ 0.00, 0.00 ] "
                               "__SuTaVe[ 0.00, 0.00 ] __SoTruVe[ 0, 0 ] __SPAN[ 0.000, 0.000 ] __SWAP_XY: 0"},
                         {297, kBlank},
                         {297, kPercent},
                         {297, kBlank},
                         {297, kBlank},
                     }))
      << All();
  // The walked cursor's position was set to none; without the detail flag and
  // with a stop sub-kind that matches nothing, only the command lines remain.
  ClearLog();
  // A null label prints as nothing, so the title line starts directly with the time.
  Sma__MoYx__Jx(&Brain, nullptr, 0, TxVx_Make(5, kQueue), kBase, 5, 3, 0);
  EXPECT_TRUE(Find("__SRC_BUF").empty()) << All();
  EXPECT_EQ(Find(" @ 0.00s SyKy_MoYx__Jx_k").size(), 1u) << All();
  // That makes 19 lines against 27 with details. Besides the six detail lines, the blank after
  // each of the two source buffer lines goes too, which is why the tail counts three here.
  EXPECT_EQ(Lines().size(), 4u + 6 + 6 + 3) << All();  // head, marker lines, commands, tail
}

// The walk stops at the first item that is not a visual command, and a
// collection that does not come back as a cursor follows the error convention.
TEST_F(Timeline, StopsAtOtherItemsAndAtNoCollection) {
  // Type 700 stands where the visual command type is expected; the two records are zeroed so that
  // only the type can end the walk.
  ASSERT_TRUE(MakeCollection(5, kQueue, 700, 32, 2, 0));
  memset(Record(5, kQueue, 0), 0, 64);
  const u16 next_free = Frames[1].NextFree;
  Sma__MoYx__Jx(&Brain, "L", 0, TxVx_Make(5, kQueue), kBase, 0, -1, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(Balanced(next_free));
  EXPECT_TRUE(Find("Mo_").empty()) << All();
  // The title gives the size of the collection, not the number of items walked, so it still says 2
  // although no command line came out.
  EXPECT_EQ(Find("= [ Ti_2 ]").size(), 1u) << All();

  // The plus turns the lambda into a plain function pointer, which the verb table stores.
  static auto nothing = +[](HriKx_v*) -> u64 { return 0; };
  // Set hands back the handler it replaces. The table outlives this test, so the old handler goes
  // back right after the call, ahead of the checks.
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, 3, nothing);
  ClearLog();
  Sma__MoYx__Jx(&Brain, "L", 0, TxVx_Make(5, kQueue), kBase, 0, -1, 1);
  Hrx5_Ji__VerbTable__Set(2, 3, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  // The error was the expected result; clearing it lets whatever uses this brain next start from
  // status 0.
  Brain.Status = 0;
  EXPECT_TRUE(Balanced(next_free));
  // Neither the title nor the rules are printed: the walk gives up before its first heading rather
  // than leaving a half-written dump.
  EXPECT_TRUE(Find("SyKy_MoYx__Jx_k").empty()) << All();
  EXPECT_TRUE(Find(kPercent).empty()) << All();
}

// ---- Containers -----------------------------------------------------------------------

class Containers : public SceneDumps {
 protected:
  static constexpr u32 kArts = 24, kItems = 25, kBoxes = 28, kContent = 29, kEditors = 30;
  // An art element is an ArtInstance with a 32-byte tree node behind it, so the node starts at
  // kNode.
  static constexpr u32 kNode = sizeof(ArtInstance), kItem = 64;
  void SetUp() override {
    SceneDumps::SetUp();
    JxKo__Ti_t* arts = MakeCollection(5, kArts, ART_INSTANCE_TYPE, kNode + 32, 2, 0);
    ASSERT_TRUE(arts);
    // Tells the collection where in each element the node lies; the tree node lines depend on it.
    arts->JxKz_KuTi.NodeOffset = kNode;
    memset(arts->JxKz_KuTi.Data, 0, (kNode + 32) * 2);
    ASSERT_TRUE(MakeCollection(5, kItems, HRI3_BANK_ITEM_TYPE, kItem, 2, 0));
    ASSERT_TRUE(MakeCollection(5, kBoxes, BYBZ_TYPE, sizeof(ByBz), 1, 0));
    ASSERT_TRUE(MakeCollection(5, kEditors, 365, 192, 1, 0));
    // Three items in a single group. The group record filled in below starts at item 0 and counts
    // three, which is where the three Asset_x lines come from.
    JxKo__Ti_t* content = MakeCollection(5, kContent, HRI3_BANK_ITEM_TYPE, kItem, 3, 1, 0x20);
    ASSERT_TRUE(content);
    *(JxRe__Ti_t*)content->JxRe_KuTi.Data = {0, 3, 3, 0};
    // The records are cleared before any field is set, so each reference not assigned below reads
    // as zero, meaning none.
    memset(Record(5, kItems, 0), 0, kItem * 2);
    memset(Record(5, kBoxes, 0), 0, sizeof(ByBz));
    memset(Record(5, kContent, 0), 0, kItem * 3);
    // Art 0 is a container whose bank item 0 shows box 0.
    ArtInstance& a = Art(0);
    a.State = ART_STATE_BOX;
    a.Shows = R(kBoxes, 0);
    a.Source = R(kItems, 0);  // +88: the container's bank item
    // The bank item's first eight bytes hold the reference to the box, so the box is found both
    // from the art and through its bank item.
    Put(Record(5, kItems, 0), 0, R(kBoxes, 0));
    ByBz& b = *(ByBz*)Record(5, kBoxes, 0);
    b.ContentGroup = R(kContent, 0);
    b.AncestorConnector = R(kContent, 1);
    b.Editor = R(kEditors, 0);
    // Art 1 shares the bank item of art 0, so the state bit alone decides that it is not a
    // container.
    Art(1).Source = R(kItems, 0);  // no container bit
  }
  ArtInstance& Art(u32 i) { return *(ArtInstance*)Record(5, kArts, i); }
  // The text after "ToVy_Te: " and the prefix of a value line.
  static bool ValueLine(const std::pair<u32, std::string>& l, u32 code, const std::string& prefix) {
    // Checks only the code and the start of the text; the printed value after it is left open. A
    // prefix of one space matches a value line that has no caption.
    return l.first == code && l.second.rfind("ToVy_Te: " + prefix, 0) == 0;
  }
};

// The expected 13 lines are three of heading, the container's value, three for the box, the asset
// caption, one for each of the three content items, and two to close.
TEST_F(Containers, ContainerWithBoxContentAndAssets) {
  const u16 next_free = Frames[1].NextFree;
  Sma__Hri3_Ne__ByBz(&Brain, R(kArts, 0));
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(Balanced(next_free));
  const Lines_t l = Lines();
  ASSERT_EQ(l.size(), 13u) << All();
  EXPECT_EQ(l[0], (std::pair<u32, std::string>{297, kBlank}));
  EXPECT_EQ(l[1], (std::pair<u32, std::string>{297, kEquals}));
  EXPECT_EQ(l[2], (std::pair<u32, std::string>{300, "REPORT: CONTAINER SuTe_x1400018_x0"}));
  EXPECT_TRUE(ValueLine(l[3], 297, " ")) << l[3].second;
  // 0x140001D is package 5, collection 29 (kContent), so the caption is built from the group's
  // reference.
  EXPECT_TRUE(ValueLine(l[4], 299, "Content_x140001D_x0 = ")) << l[4].second;
  EXPECT_TRUE(ValueLine(l[5], 297, "Ancestor Connector = ")) << l[5].second;
  EXPECT_TRUE(ValueLine(l[6], 297, "Editor:")) << l[6].second;
  EXPECT_EQ(l[7], (std::pair<u32, std::string>{298, "Asset_Record:"}));
  for (u32 i = 0; i < 3; ++i)
    EXPECT_TRUE(ValueLine(l[8 + i], 297, "Asset_x" + std::to_string(i) + " = ")) << l[8 + i].second;
  EXPECT_EQ(l[11], (std::pair<u32, std::string>{297, kHash}));
  EXPECT_EQ(l[12], (std::pair<u32, std::string>{297, kBlank}));
}

// Without content group or connector only the editor line follows the value.
TEST_F(Containers, BoxWithoutContentShowsItsEditorOnly) {
  ByBz& b = *(ByBz*)Record(5, kBoxes, 0);
  b.ContentGroup = 0;
  b.AncestorConnector = 0;
  Sma__Hri3_Ne__ByBz(&Brain, R(kArts, 0));
  const Lines_t l = Lines();
  // Six fewer than the full report: the content line, the connector line, the asset caption and
  // the three assets.
  ASSERT_EQ(l.size(), 7u) << All();
  EXPECT_TRUE(ValueLine(l[4], 297, "Editor:")) << l[4].second;
  EXPECT_EQ(l[5].second, kHash);
}

// Each case fails for a different reason, yet must end the same way: heading, value line and
// verdict, without the closing rule.
TEST_F(Containers, WhatIsNoContainerSaysSoAfterItsValueLine) {
  const struct {
    u64 C;
    const char* What;
  } kCases[] = {
      {R(kArts, 1), "no container bit"},
      {R(27 + 4, 0), "a collection that does not exist"},
      {R(kArts, 7), "an element past the collection"},
  };
  for (const auto& c : kCases) {
    ClearLog();
    Sma__Hri3_Ne__ByBz(&Brain, c.C);
    const Lines_t l = Lines();
    ASSERT_EQ(l.size(), 5u) << c.What << All();
    EXPECT_TRUE(ValueLine(l[3], 297, " ")) << c.What;
    EXPECT_EQ(l[4], (std::pair<u32, std::string>{299, "NOT A CONTAINER!"})) << c.What;
    // Leaving early must still release every gate the look-up opened.
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
}

// An element's line names its collection, its type's name, its bank item,
// thing and kind texts and whether it is a layout box; then the tree nodes.
TEST_F(Containers, ElementLineAndTreeNodes) {
  const struct {
    u64 C;
    const char* Rule;
    const char* Box;
    const char* What;
  } kCases[] = {
      {R(kArts, 0), "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~", "ByBz_0", "an art instance"},
      {R(kBoxes, 0), "====-====-====-====-----====-====-====-====", "ByBz_1", "a layout box"},
  };
  for (const auto& c : kCases) {
    ClearLog();
    // The art passed along stays the same in both cases, so the differing rule and box flag come
    // from the element itself.
    Sma__Hri3_Ne__SuTe(&Brain, c.C, &Art(0));
    const Lines_t l = Lines();
    ASSERT_GE(l.size(), 3u) << c.What << All();
    EXPECT_EQ(l[0].second, kBlank) << c.What;
    EXPECT_EQ(l[1].second, c.Rule) << c.What;
    char head[64];
    snprintf(head, sizeof head, "ASSET__SuTe_x%X_x0 ", (u32)(c.C >> 32));
    EXPECT_EQ(l[2].first, 299u) << c.What;
    EXPECT_EQ(l[2].second.rfind(head, 0), 0u) << c.What << l[2].second;
    // The flag is the last six characters of the line. A line shorter than that would make the
    // subtraction wrap and substr throw.
    EXPECT_EQ(l[2].second.substr(l[2].second.size() - 6), c.Box) << c.What << l[2].second;
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
  // The art collection keeps tree nodes, the bank items none: one node line.
  ClearLog();
  // Art 1 names bank item 0 as its source, but that collection was made without a node offset, so
  // only the art's own node is listed. Its 32 zero bytes print as four empty links.
  Sma__Hri3_Ne__SuTe(&Brain, R(kArts, 1), &Art(0));
  const auto nodes = Find("TiGwe Sa_", 296);
  ASSERT_EQ(nodes.size(), 1u) << All();
  EXPECT_EQ(nodes[0].Text.rfind("____[ SuTe ] TiGwe Sa_x1400018_x1 [ MiFz_x0_x0 HeFa_x0_x0 HeFi_x0_x0 MeFz_x0_x0 ]", 0),
            0u)
      << nodes[0].Text;
}

// ---- Replica tables ----------------------------------------------------------------------

TEST_F(SceneDumps, ReplicaTablesReportFiveCollections) {
  // Starts with every collection slot at zero, which the dump treats as no collection.
  Hry5_Smz__Sy_t target{};
  const u32 ids[5] = {24, 25, 28, 29, 30};
  for (u32 c : ids) {
    ASSERT_TRUE(MakeCollection(5, c, 547, 32, 2, 0));
    memset(Record(5, c, 0), 0, 64);
  }
  target.Queues[0].Collection = TxVx_Make(5, ids[0]);
  // Collection 31 is never created here. Were this slot reported, the count of five below would no
  // longer hold.
  target.Queues[1].Collection = TxVx_Make(5, 31);  // not reported
  target.Queues[2].Collection = TxVx_Make(5, ids[1]);
  for (u32 i = 0; i < 3; ++i) target.FurtherCollections[i] = TxVx_Make(5, ids[2 + i]);
  const u16 next_free = Frames[1].NextFree;
  Sma__HrySuCho__Sy(&Brain, "SPATIAL__REPLICAS^HrySu", 1250, &target);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(Balanced(next_free));
  const Lines_t l = Lines();
  // Guards the iterator ranges below: four lines are taken from the front and three from the back.
  ASSERT_GE(l.size(), 7u) << All();
  EXPECT_EQ(Lines_t(l.begin(), l.begin() + 4), (Lines_t{{297, kBlank},
                                                         {297, kBlank},
                                                         {297, kPercent},
                                                         {300, "SPATIAL__REPLICAS = SPATIAL__REPLICAS^HrySu @ 1.25s"}}));
  EXPECT_EQ(Lines_t(l.end() - 3, l.end()), (Lines_t{{297, kPercent}, {297, kBlank}, {297, kBlank}}));
  const auto reports = Find("ToVy_So: REPORT__", 296);
  // Two from the queues and three from the further collections. What each report says in between
  // is not compared, only how many there are.
  ASSERT_EQ(reports.size(), 5u) << All();
  EXPECT_EQ(Find("@@@ VaTe__").size(), 5u) << All();

  // Slots without a collection have no report and leave the status alone.
  ClearLog();
  Hry5_Smz__Sy_t empty{};
  Sma__HrySuCho__Sy(&Brain, "X", 0, &empty);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(Find("REPORT__").empty()) << All();
  // Just the four heading lines and the three closing ones.
  EXPECT_EQ(Lines().size(), 7u) << All();
}

// ---- Motion decisions -------------------------------------------------------------------

// One motion record whose super-group holds two groups of traits: group 0 a
// trait with a sample and option bits 3-4, a trait without sample and option
// bits 6-7; group 1 a trait with a sample that makes a choice.
class Motions : public SceneDumps {
 protected:
  static constexpr u32 kMotions = 24, kTraits = 25, kSamples = 28, kSituations = 29, kDecisions = 30, kPhrases = 31;
  static constexpr u32 kTexts = 20;
  // Large enough that the slot for the highest motion kind still fits: the pair for kind k is at
  // 24 + 8k, so kind 31 ends at byte 280.
  static constexpr u32 kMotionBytes = 288;
  // Traced through the records: kind 2 picks the pair at 24 + 8 x 2 = 40 in the motion, which
  // names the decision; slot kind 1 picks the pair at 16 + 8 x 1 = 24 in the decision, which names
  // the command phrase.
  static constexpr u32 kChoice = 2u << 24 | 1u << 29 | 1u << 5 | 1u << 11;  // motion kind 2, slot kind 1, mode, bit 11
  void SetUp() override {
    SceneDumps::SetUp();
    JxKo__Ti_t* motions = MakeCollection(5, kMotions, 435, kMotionBytes, 1, 1, 0x20);
    JxKo__Ti_t* traits = MakeCollection(5, kTraits, 375, 32, 3, 2, 0x20);
    ASSERT_TRUE(motions && traits);
    ASSERT_TRUE(MakeCollection(5, kSamples, 900, sizeof(MoBe), 2, 0));
    ASSERT_TRUE(MakeCollection(5, kSituations, 319, sizeof(Hri1_Sz__WzSx_t), 1, 0));
    ASSERT_TRUE(MakeCollection(5, kDecisions, 901, 96, 1, 0));
    ASSERT_TRUE(MakeCollection(5, kPhrases, 174, sizeof(Hre7_Me__CommandPhrase), 1, 0));
    for (u32 c : {kMotions, kTraits, kSamples, kSituations, kDecisions, kPhrases}) {
      // Clears the full capacity of each collection. The cast makes the product 64 bits wide
      // before multiplying.
      KuTi* b = &Collection(5, c)->JxKz_KuTi;
      memset(b->Data, 0, (size_t)b->ElementSize * b->Most);
    }
    *(JxRe__Ti_t*)motions->JxRe_KuTi.Data = {0, 1, 1, 0};
    JxRe__Ti_t* groups = (JxRe__Ti_t*)traits->JxRe_KuTi.Data;
    // A group record gives its first element, then its counts: group 0 holds traits 0 and 1, group
    // 1 holds trait 2.
    groups[0] = {0, 2, 2, 0};
    groups[1] = {2, 1, 1, 0};
    TaDx sg{};
    sg.ElementType = JXWY_TYPE;
    sg.KindWord = Tx_TiJy__JxWy_k;
    const KuTi__Pair pair{TxVx_Make(5, kTraits), Tx_TiJy__JxWy_k};
    // The super-group table does not exist until this call succeeds with 0, so its one record,
    // spanning both groups, can only be written afterwards.
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &traits->JxWy_KuTi, &pair, KUTI_FLAGS_PACKAGE, sizeof(JxWy__Ti_t), 1, 1, &sg, 1), 0u);
    *(JxWy__Ti_t*)traits->JxWy_KuTi.Data = {0, 2, 2, 0};

    u8* m = Record(5, kMotions, 0);
    // The motion's links: its situation at 8, its traits at 16 and, from 24 on, one decision pair
    // for each motion kind.
    Put(m, 8, R(kSituations, 0));
    Put(m, 16, R(kTraits, 0));
    Put(m, 24 + 8 * 2, Pair(kDecisions, 0));
    Put(Record(5, kDecisions, 0), 16 + 8 * 1, Pair(kPhrases, 0));
    // Trait 0 carries option 1 in bits 3-4, trait 1 carries option 2 in bits 6-7. Their lines
    // differ in spelling, Option_1 against Option 2, so the dump shows which field was read.
    Trait(0, Pair(kSamples, 0), 1u << 3);
    Trait(1, 0, 2u << 6);
    Trait(2, Pair(kSamples, 1), kChoice);
    MoBe& a = Sample(0);
    // Index, SubIndex and HoldMs each get a different value, so a mixed-up field would show in the
    // sample line "Si#3 MoBe#7 ... 40 msec".
    a.BindingWord = 5u << 26;
    a.Index = 7;
    a.SubIndex = 3;
    a.HoldMs = 40;
    a.Sample[0] = 1.0f;
    // The 9 stored from bit 26 comes back after the walk as the element index in the situation.
    Sample(1).BindingWord = 9u << 26;
    // A recognisable value at 136; the walk is expected to leave it at 176 as well, which is zero
    // until then.
    Put(Situation(), 136, 0xD0D0D0D0D0ull);
    // The command phrase's name and the decision item's text.
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_TRUE(texts);
    // Begins with no groups at all, capacity included, so the two texts below are the only
    // entries.
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    // Both references are passed by address to the calls that store the texts, so they are written
    // into the records only after those calls return.
    u64 name = DruVy_Make(TxVx_Make(5, kTexts), 0), text = name;
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &name, "Jump", 64), 0u);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &text, "Hop", 64), 0u);
    Put(Record(5, kPhrases, 0), 0, name);
    Put(Record(5, kDecisions, 0), 0, text);
  }
  // The (index, collection) pair records store.
  static u64 Pair(u32 c, u32 i) { return (u64)TxVx_Make(5, c) << 32 | i; }
  // Sets the two fields the dump reads and leaves the others as they are. The u64 parameter makes
  // a sample of 0 clear all eight bytes of the pair.
  void Trait(u32 i, u64 sample, u32 w) {
    u8* t = Record(5, kTraits, i);
    Put(t, 0, sample);
    Put(t, 16, w);
  }
  MoBe& Sample(u32 i) { return *(MoBe*)Record(5, kSamples, i); }
  u8* Situation() { return Record(5, kSituations, 0); }
};

// Trait 1 has no sample and so gets no Intent line, only its option. Record 2 is therefore shown
// as Intent #2 Trait #1: neither number is the record's index.
TEST_F(Motions, TraitsShowSamplesOptionsAndChoices) {
  const u16 next_free = Frames[1].NextFree;
  Sma__MoDx(&Brain, R(kMotions, 0));
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(Balanced(next_free));
  const std::string tilde = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";
  const Lines_t l = Lines();
  ASSERT_EQ(l.size(), 16u) << All();
  EXPECT_EQ(Lines_t(l.begin(), l.end() - 1),
            (Lines_t{
                {297, kBlank},
                {297, kPercent},
                {299, "MoDx #0"},
                {297, kEquals},
                {299, "MoSz_JxWy0"},
                {297, tilde},
                {299, "MoSz_JxRe_x0"},
                {297, "Intent #1 Trait #0 "},
                {296, "_ Si#3 MoBe#7 [Unnamed]  @ 40 msec  [ 1.00 0.00 0.00 0.00 ]"},
                {296, "Option_1"},
                {296, "Option 2"},
                {297, tilde},
                {299, "MoSz_JxRe_x1"},
                {297, "Intent #2 Trait #1 "},
                {296, "_ Si#0 MoBe#0 [Unnamed]  @ 0 msec  [ 0.00 0.00 0.00 0.00 ]"},
            }))
      << All();
  // The last line embeds values printed by other code, so only its start, the two stored texts and
  // its end are checked.
  EXPECT_EQ(l[15].first, 296u);
  EXPECT_EQ(l[15].second.rfind("__Deed__[ ", 0), 0u) << l[15].second;
  EXPECT_NE(l[15].second.find(" Val = Jump ][ MzMo__TraSz = "), std::string::npos) << l[15].second;
  EXPECT_NE(l[15].second.find(", TaJi = Hop, Slot = "), std::string::npos) << l[15].second;
  const std::string tail = "][ Val = 100% Opt = #0 Mod = 1 Neg = 1 ]";
  EXPECT_EQ(l[15].second.substr(l[15].second.size() - tail.size()), tail) << l[15].second;

  // The walk leaves the brain's situation on what it showed last.
  EXPECT_EQ(Brain.Mind->Situation, R(kSituations, 0));
  u64 view, element;
  ToVy target;
  memcpy(&view, Situation() + 176, 8);
  memcpy(&element, Situation() + 104, 8);
  memcpy(&target, Situation() + 48, 16);
  EXPECT_EQ(view, 0xD0D0D0D0D0ull);
  // Element 9 of package 5, collection 16: the 9 is from the binding word of sample 1, the one
  // shown last, and not the 5 of sample 0.
  EXPECT_EQ(element, (u64)0x1400010 << 32 | 9);
  EXPECT_EQ(target.TxVx, TxVx_Make(5, kTraits));
  // This is 1 although the trait shown last is record 2.
  EXPECT_EQ(target.Ti, 1u);
}

// A choice whose pair lies past the motion record, or names nothing, shows no
// choice line; a trait without option bits still says nothing else.
TEST_F(Motions, ChoicesOutsideTheRecordShowNothing) {
  // Kind 31 leads to 24 + 8 x 31 = 272, and the 3 stored from bit 15 to 24 + 8 x 3 = 48. Both
  // pairs lie inside the 288-byte record but were zeroed in SetUp.
  const struct {
    u32 W;
    const char* What;
  } kCases[] = {
      {31u << 24, "motion kind 31: the pair at 272 is inside but names nothing"},
      {1u << 14 | 3u << 15 | 7u << 20, "packed kinds: the pair at 48 names nothing"},
  };
  for (const auto& c : kCases) {
    // Only the option word changes; the sample stays, so the trait keeps its Intent line.
    Trait(2, Pair(kSamples, 1), c.W);
    ClearLog();
    Sma__MoDx(&Brain, R(kMotions, 0));
    EXPECT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_TRUE(Find("__Deed__").empty()) << c.What << All();
    // Traits 0 and 2 still show theirs, so a choice that leads nowhere neither ends the walk nor
    // sets an error.
    EXPECT_EQ(Find("Intent #").size(), 2u) << c.What << All();
  }
}

}  // namespace
}  // namespace orvanta_test
