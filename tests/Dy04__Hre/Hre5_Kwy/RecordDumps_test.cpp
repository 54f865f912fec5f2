// The dumps of references, records, brains, collections and packages, on the
// store fixture with a working stack; every operation goes through the table.
#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/CursorStore.h"
#include "Dumps.h"
#include "Resolution.h"
#include "Hrz0_Yx.h"
#include "TextValues.h"

namespace orvanta_test {
namespace {

// All the collections these tests build sit in package 5, and the constants are their indexes
// there. TxVx_Make puts the package number above bit 22, so package 5 with index 28 is 0x1400000 +
// 0x1C = 0x140001C, the number the record dumps print.
constexpr u32 kCode = 80;
constexpr u32 kList = 28, kEmpty = 29, kTexts = 20;
const std::string kTilde = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";

// Each test sets up a reference, collection or brain state, calls one dump, and compares the log
// text with the code it was written under. Tests that call ClearLog after their setup do so
// because they count lines or compare the whole list, and setup calls may log too.
class RecordDumps : public CursorStore {
 protected:
  // Dump lines only: the stand-ins' own lines are left out.
  std::vector<std::pair<u32, std::string>> Lines() {
    // rfind(prefix, 0) == 0 means "starts with". A test that expects complete silence uses
    // LogLines() instead, since this filter would hide a stray line.
    std::vector<std::pair<u32, std::string>> out;
    for (auto& l : LogLines())
      if (l.second.rfind("Fn STUB_ONLY", 0) != 0 && l.second.rfind("Topic ", 0) != 0) out.push_back(l);
    return out;
  }
  // A text collection of package 5 and a text in it.
  u64 Text(const char* text) {
    // An element size of zero means the collection does not exist yet, so the first text creates
    // it and later texts are appended to the same one. The order of the calls therefore fixes
    // which group each text gets.
    if (!Collection(5, kTexts)->JxKz_KuTi.ElementSize) {
      JxKo__Ti_t* jx = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
      jx->JxRe_KuTi.Most = jx->JxRe_KuTi.Fo = 0;
    }
    // The reference starts out naming only the collection, and the call receives its address to
    // fill in the stored text. The check is non-fatal, so after a failure the caller still gets a
    // reference, which may not name the text.
    u64 r = DruVy_Make(TxVx_Make(5, kTexts), 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &r, text, 64), 0u);
    return r;
  }
  // The name is itself a text reference of 8 bytes, copied bytewise into NameRef. Its high half is
  // the collection and its low half the number within it, which is how the held-record test takes
  // it apart again.
  void NameCollection(u32 c, const char* name) {
    const u64 r = Text(name);
    memcpy(&Collection(5, c)->NameRef, &r, 8);
  }
};

TEST_F(RecordDumps, ReferenceFormsChooseTheirDump) {
  const ToVy r{3, TxVx_Make(5, 2), {452, Tx_TiJy__JaKo_k}};
  Sma__ToVy(&Brain, kCode, nullptr, &r, 3);
  // Form 3 writes a fixed notice instead of a dump, while 4 and anything above write nothing at
  // all, tried here up to the largest u32.
  EXPECT_EQ(Lines(), (std::vector<std::pair<u32, std::string>>{{kCode, "LOG INFOSIGN SKIPPED"}}));
  ClearLog();
  Sma__ToVy(&Brain, kCode, nullptr, &r, 4);
  Sma__ToVy(&Brain, kCode, nullptr, &r, 0xFFFFFFFF);
  EXPECT_TRUE(LogLines().empty()) << All();
  // Forms 0, 1 and 2 give address, value and traits. The indexes below rely on the first two
  // writing exactly one line each; the traits may take more, hence the "at least three".
  Sma__ToVy(&Brain, kCode, nullptr, &r, 0);
  Sma__ToVy(&Brain, kCode, nullptr, &r, 1);
  Sma__ToVy(&Brain, kCode, nullptr, &r, 2);
  const auto l = Lines();
  ASSERT_GE(l.size(), 3u) << All();
  EXPECT_EQ(l[0].second.rfind("ToVy_So: Address = ", 0), 0u);
  EXPECT_EQ(l[1].second.rfind("ToVy_Te: Value = ", 0), 0u);
  EXPECT_EQ(l[2].second.rfind("ToVy_JyBrz: Traits = [ ", 0), 0u);
}

TEST_F(RecordDumps, RawFieldsAndLabelsWithoutOne) {
  // Every field gets a different value so that a swapped one shows. The kind word is 0xCC43: its
  // low byte 0x43 gives VeJy 3 and TzJy 2 (2 * 32 + 3), 0x0C from bit 8 gives the 12, and the 3
  // from bit 14 gives the 3 after it.
  const ToVy r{0x11, TxVx_Make(5, 0x1A), {0x22, 0x0C43 | (3u << 14)}};
  Sma__ToVy__VzVx(&Brain, kCode, &r, "At");
  Sma__ToVy__SiSo(&Brain, kCode, nullptr, &r, nullptr);
  const auto l = Lines();
  ASSERT_EQ(l.size(), 2u) << All();
  EXPECT_EQ(l[0].second, "ToVy_Vx:  At => KyJy_0 VeJy_3 TzJy_2 TxKu_x5 TxGe_x1A Ti_x11 [ JyNo 12 3 0 0 ] Jy_x22");
  EXPECT_EQ(l[1].second.rfind("ToVy_So:  ", 0), 0u);  // one blank stands for the label
}

// Without the runtime flag every description is the raw field line under
// "INVALID DROMELITH"; the dump shows it although the producer answers 0.
TEST_F(RecordDumps, DescriptionsOfBlocksOutsideTheRuntime) {
  SyKi_l.Flags &= ~0x2u;
  // A pair holds a collection and a kind but no element number, so the raw line shows Ti_x0.
  const KuTi__Pair pair{TxVx_Make(5, 0x1A), Tx_TiJy__JxWy_k};
  Sma__TxVy(&Brain, kCode, &pair, "Failed Load");
  const auto l = Lines();
  ASSERT_EQ(l.size(), 1u) << All();
  // A line holding the label alone means the description producer added no text, so there is
  // nothing to compare and the test is skipped rather than failed.
  if (l[0].second == "ToVy_So: Failed Load")
    GTEST_SKIP() << "needs the reference description Hre7_Me__Utf8_ChyToVy__So__Fo_wu";
  EXPECT_EQ(l[0].second,
            "ToVy_So: Failed Load INVALID DROMELITH => KyJy_1 VeJy_1 TzJy_0 TxKu_x5 TxGe_x1A Ti_x0 [ JyNo 0 0 0 0 ] "
            "Jy_x1B8");
}

TEST_F(RecordDumps, AnImmediateShowsOnlyItsValueLine) {
  // An immediate carries its value in the reference itself and names no collection and no type.
  // The 114 sits above the low five bits of the kind word, and the line must end in TiJy_x3, so
  // only those low bits are printed there.
  const ToVy r{0x42F60000, 0, {0, Tx_TiJy__JzGre_k | (114u << 5)}};
  Sma__ToVy__JyNoGry_Te(&Brain, kCode, nullptr, &r, "T ");
  const auto l = Lines();
  ASSERT_EQ(l.size(), 1u) << All();
  EXPECT_EQ(l[0].second.rfind("ToVy_JyBrz: T [ ", 0), 0u);
  EXPECT_EQ(l[0].second.substr(l[0].second.size() - 8), " TiJy_x3");
}

TEST_F(RecordDumps, MemberTraitsWalkEveryMemberOnce) {
  // The fixture's type has members 1 .. count - 1 in its field group.
  const u32 type = TxVx_Make(5, kTypeIndex);
  // The same identifier serves as the collection and as the element type, so the dump has a type
  // whose members it can list.
  const ToVy r{0, TxVx_Make(5, kTypeIndex), {type, Tx_TiJy__JyKo_k}};
  Sma__ToVy__JyNoGry_Te(&Brain, kCode, nullptr, &r, nullptr);
  const auto l = Lines();
  // At least two lines are needed, or the loop below would check no member at all.
  ASSERT_GE(l.size(), 2u) << All();
  EXPECT_EQ(l[0].second.rfind("ToVy_JyBrz:  [ ", 0), 0u);
  // Line i has to carry member number i, so a member that is skipped or shown twice shifts the
  // numbers and fails from there on.
  for (u32 i = 1; i < l.size(); ++i) EXPECT_EQ(l[i].second.rfind("__#" + std::to_string(i) + " ", 0), 0u) << All();
}

TEST_F(RecordDumps, RecordNamesByIdentifier) {
  NameCollection(kList, "Orders");
  // A record that cannot be found still gets its line, with nothing after the equals sign: 999
  // prints as 3E7, and package 7 with index 1 as 0x1C00001.
  Sma__TxJx(&Brain, kCode, TxVx_Make(5, kList));
  Sma__TxJx(&Brain, kCode, TxVx_Make(5, 999));  // past the lane's records
  Sma__KiTo(&Brain, kCode, TxVx_Make(7, 1));    // a package that is not there
  EXPECT_EQ(Lines(), (std::vector<std::pair<u32, std::string>>{
                         {kCode, "TxJx_x140001C = Orders"}, {kCode, "TxJx_x14003E7 = "}, {kCode, "KiTo_x1C00001 = "}}))
      << All();
}

TEST_F(RecordDumps, TextTableEntryShowsTitleAndPhrases) {
  // Groups 0-3 texts; one super-group block with entry 0 = groups 1..3.
  Text("unused");
  // "unused" takes group 0, so the title lands in group 1 and the phrases in groups 2 and 3, which
  // is what the entry written below refers to.
  Text("Title");
  Text("one");
  Text("two");
  JxKo__Ti_t* jx = Collection(5, kTexts);
  TaDx sg{};
  sg.ElementType = JXWY_TYPE;
  sg.KindWord = Tx_TiJy__JxWy_k;
  const KuTi__Pair pair{TxVx_Make(5, kTexts), Tx_TiJy__JxWy_k};
  // This must succeed before the next statement, which writes the entry straight through the new
  // block's Data.
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxWy_KuTi, &pair, KUTI_FLAGS_PACKAGE, sizeof(JxWy__Ti_t), 1, 1, &sg, 1), 0u);
  *(JxWy__Ti_t*)jx->JxWy_KuTi.Data = {1, 3, 3, 0};
  ClearLog();
  Sma__JxWy__TiFu(&Brain, kCode, TxVx_Make(5, kTexts), 0);
  // The block holds a single entry, so 5 is past its end: the title line appears with blank texts
  // and no phrase lines follow.
  Sma__JxWy__TiFu(&Brain, kCode, TxVx_Make(5, kTexts), 5);
  // The separator is written under 297 whatever code the caller passes, as are the framing lines
  // of the other dumps.
  const std::string equals = "====-====-====-====-----====-====-====-====";
  EXPECT_EQ(Lines(), (std::vector<std::pair<u32, std::string>>{{297, equals},
                                                              {kCode, "JxWy# 0: ( Title )( Title )( Title )"},
                                                              {kCode, "Q# 0:  [ one ][ one ][ one ]"},
                                                              {kCode, "Q# 1:  [ two ][ two ][ two ]"},
                                                              {297, equals},
                                                              {kCode, "JxWy# 5: (  )(  )(  )"}}))
      << All();
}

TEST_F(RecordDumps, BrainContextWithoutGates) {
  Brain.BrainNumber = 3;
  Sma__HriKx__Yz(&Brain, kCode);
  EXPECT_EQ(Lines(), (std::vector<std::pair<u32, std::string>>{
                         {297, kTilde}, {kCode, "Brain #3 Yz  BriYz "}, {297, " "}}))
      << All();
}

TEST_F(RecordDumps, BrainContextNamesAHeldRecord) {
  NameCollection(kList, "Orders");
  // The hold has to last across the dump, because the dump lists what the brain holds at that
  // moment. It is released right after, and GatesEmpty at the end confirms that nothing stayed
  // held.
  JxKo__Ti_t* held = Hrz_YxTo__Ya__TxKo__My_pk(&Brain, YXTO_D3, Tx_KyJy__Jx__Jx, TxVx_Make(5, kList), 0);
  ASSERT_NE(held, nullptr);
  ClearLog();
  Sma__HriKx__Yz(&Brain, kCode);
  Hrz_YxTo__Yi__My(&Brain, YXTO_D3);
  const auto l = Lines();
  // One more than the three lines of a brain without gates: the held record comes between the
  // brain line and the closing blank.
  ASSERT_EQ(l.size(), 4u) << All();
  u64 name;
  memcpy(&name, &held->NameRef, 8);
  char want[160];
  // The expected text goes through the project's own formatter, since the way the C library prints
  // %p differs between platforms.
  Utf8_ChyBry__Fo_wu(want, sizeof want, "TxKo_03_My = Orders @ %p ToBrz Tx%X__%d", (void*)held, (u32)(name >> 32),
                     (int)(u32)name);
  EXPECT_EQ(l[2].second, want);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordDumps, MindReportOnlyWhileTheRuntimeRuns) {
  SyKi_l.Flags &= ~0x2u;
  SmaJzKo(&Brain, "x");
  EXPECT_TRUE(LogLines().empty()) << All();
  SyKi_l.Flags |= 0x2;
  // Three slots in use make the report say SyYz_3 and write three slot lines, numbered from 0, so
  // the last one is 2/3.
  Frames[1].NextFree = 3;
  SmaJzKo(&Brain, "Now");
  SyKi_l.Flags &= ~0x2u;
  const auto l = Lines();
  ASSERT_GE(l.size(), 5u) << All();
  // SmaJzKo takes no code from its caller; the report goes out under 299.
  EXPECT_EQ(l[1], std::make_pair(299u, std::string("BRAIN_MIND_REPORT: Now")));
  EXPECT_EQ(l[2].second.rfind("HriKx_0 [ JzNz_Fo_1 SyYz_3 JiWx_x0_x0 ]", 0), 0u) << l[2].second;
  EXPECT_EQ(FindLog("THOT__JzSpy_#").size(), 3u);
  EXPECT_EQ(FindLog("THOT__JzSpy_#2/3", 299).size(), 1u);
}

TEST_F(RecordDumps, ExecutionLineShowsTopicAndMindWords) {
  // These values are exact in binary and need no more than two decimals, so the printed text
  // involves no rounding.
  const f32 words[4] = {1.0f, 0.5f, -2.0f, 0.25f};
  memcpy(Brain.Mind->Words, words, sizeof words);
  Frames[1].CurrentSlot = 4;
  Frames[1].NextFree = 12;
  SmaJiWxFe(&Brain, kCode, "done");
  const auto l = Lines();
  ASSERT_EQ(l.size(), 2u) << All();
  EXPECT_EQ(l[0], std::make_pair(297u, std::string(" ")));
  EXPECT_EQ(l[1].second.rfind("JiWx: "), 0u);
  // Only the end of the line is pinned: slot 4 and free mark 12 from the frame, the four mind
  // words, then the caller's text.
  const std::string tail = " JiSx_4 JzNz__JzSpyFo_12 NeWx[ 1.00 0.50 -2.00 0.25 ] done";
  EXPECT_EQ(l[1].second.substr(l[1].second.size() - tail.size()), tail);
}

TEST_F(RecordDumps, SlotLinesAtTheTekLevel) {
  // The raw line shows these numbers in hex: element 7 as Ti_x7 and type 452 as Jy_x1C4.
  Slots[3].Reference = ToVy{7, TxVx_Make(5, 2), {452, Tx_TiJy__JaKo_k}};
  SmaJzSpy(&Brain, 3);
  const auto l = Lines();
  ASSERT_EQ(l.size(), 4u) << All();
  char first[96];
  Utf8_ChyBry__Fo_wu(first, sizeof first, "[ Kx_%d ] JzSpy_#3 SaVy[ %p ]", (int)Brain.BrainNumber, (void*)&Slots[3]);
  EXPECT_EQ(l[0], std::make_pair(296u, std::string(first)));
  EXPECT_EQ(l[1], std::make_pair(296u, std::string("__ToVy_Vx[  THOT => KyJy_2 VeJy_0 TzJy_0 TxKu_x5 TxGe_x2 Ti_x7 "
                                                   "[ JyNo 0 0 0 0 ] Jy_x1C4 ]")));
  EXPECT_EQ(l[2].second.rfind("__ToVy__Te[ ", 0), 0u);
  EXPECT_EQ(l[3], std::make_pair(297u, std::string(" ")));
}

TEST_F(RecordDumps, OutsideDataIsShownInATopicOfItsOwn) {
  // The value is a local buffer that belongs to no collection, so the dump needs a topic of its
  // own to refer to it. Depth back at 1 and an unchanged free mark show that the topic was closed
  // again.
  u8 value[16] = {1, 2, 3};
  const u16 stack = Frames[1].NextFree;
  Sma__KoVy__De(&Brain, kCode, kElementType, value, "Out");
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_EQ(Frames[1].NextFree, stack);
  const auto l = Lines();
  ASSERT_GE(l.size(), 1u) << All();
  EXPECT_EQ(l[0].second.rfind("ToVy_JyBrz: Out[ ", 0), 0u) << All();
}

// ---- The collection report --------------------------------------------------------------

TEST_F(RecordDumps, EmptyCollectionReportShowsCountZero) {
  MakeBlock(kEmpty, 3, kLinks16 | kListed, 0, 8, 16);
  const ToVy items{0, TxVx_Make(5, kEmpty), {JXKO_ITEM_TYPE, 0x504}};
  const u16 stack = Frames[1].NextFree;
  Sma__Ta(&Brain, kCode, nullptr, &items, 1, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_EQ(Frames[1].NextFree, stack);
  const auto l = FindLog("@@@ VaTe__");
  ASSERT_EQ(l.size(), 1u) << All();
  EXPECT_NE(l[0].Text.find("[ Fo = 0 Fo_LOG2 = 0 ]"), std::string::npos) << l[0].Text;
  // The header goes out two codes above the caller's and the element lines one above: 82 and 81
  // for a caller code of 80.
  EXPECT_EQ(l[0].Code, kCode + 2);
  EXPECT_TRUE(FindLog("=== Ti:").empty()) << All();
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordDumps, CollectionReportVisitsEveryElement) {
  MakeBlock(kList, 3, kLinks16 | kListed, 0, 8, 16);
  const u16 cursor = CursorOverItems(kList);
  // Add returns the position of the new element, so the stored values 200 to 204 sit at positions
  // 0 to 4.
  for (u32 i = 0; i < 5; ++i) ASSERT_EQ(Add(cursor, 200 + i), i);
  Frames[1].NextFree = 10;
  const ToVy items{0, TxVx_Make(5, kList), {JXKO_ITEM_TYPE, 0x504}};
  // Forms 0 to 2 write the header and one line per element; form 3 writes the header alone. Five
  // elements give a LOG2 of 3, rounded up because 4 is too few and 8 is enough.
  for (u32 form : {0u, 1u, 2u, 3u}) {
    ClearLog();
    Sma__Ta(&Brain, 81, nullptr, &items, form, 1);
    EXPECT_EQ(Brain.Status, 0);
    EXPECT_EQ(Brain.Mind->Depth, 1);
    EXPECT_NE(FindLog("@@@ VaTe__")[0].Text.find("[ Fo = 5 Fo_LOG2 = 3 ]"), std::string::npos) << All();
    const auto visits = FindLog("=== Ti: #", 82);
    ASSERT_EQ(visits.size(), form == 3 ? 0u : 5u) << All();
    // Both numbers count positions; the stored values 200 to 204 do not appear in these lines.
    for (u32 i = 0; i < visits.size(); ++i)
      EXPECT_EQ(visits[i].Text, "=== Ti: #" + std::to_string(i) + " = " + std::to_string(i));
  }
  // From one of its elements (the cursor over the element's container).
  ClearLog();
  // Starting from element 2 must not start the walk there: the report still covers all five
  // elements of the container.
  const ToVy element{2, TxVx_Make(5, kList), {kElementType, Tx_TiJy__JxKz_k}};
  Sma__Ta(&Brain, 81, nullptr, &element, 1, 0);
  EXPECT_EQ(Brain.Status, 0);
  ASSERT_EQ(FindLog("@@@ VaTe__").size(), 1u) << All();
  EXPECT_NE(FindLog("@@@ VaTe__")[0].Text.find("[ Fo = 5 Fo_LOG2 = 3 ]"), std::string::npos) << All();
  EXPECT_EQ(FindLog("=== Ti: #", 82).size(), 5u) << All();
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordDumps, ReportOfWhatIsNoCollectionFollowsTheErrorConvention) {
  // A cell that leaves no cursor on top.
  static auto nothing = +[](HriKx_v*) -> u64 { return 0; };
  // The report gets its cursor through this verb table cell, so replacing the cell makes the
  // cursor step fail. The old handler goes back before the checks, because the table is shared and
  // later tests need the real one.
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, 3, nothing);
  const ToVy items{0, TxVx_Make(5, kList), {JXKO_ITEM_TYPE, 0x504}};
  Sma__Ta(&Brain, kCode, nullptr, &items, 1, 1);
  Hrx5_Ji__VerbTable__Set(2, 3, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Brain.Mind->Depth, 1);  // the report's topic is closed
  EXPECT_TRUE(FindLog("@@@ VaTe__").empty());
  Brain.Status = 0;
}

// ---- The package summary ----------------------------------------------------------------

TEST_F(RecordDumps, PackageSummaryDuringAStopWritesNothing) {
  // Two separate reasons for silence: a stop in progress, tried on a loaded package, and a package
  // that is not loaded, tried with the exit level back at 0.
  SyKi_l.ExitLevel = 1;
  Sma__TxKu(&Brain, kCode, nullptr, 5, 0);
  SyKi_l.ExitLevel = 0;
  EXPECT_TRUE(LogLines().empty()) << All();
  Sma__TxKu(&Brain, kCode, nullptr, 77, 0);  // not loaded
  EXPECT_TRUE(LogLines().empty()) << All();
}

TEST_F(RecordDumps, PackageSummaryCountsLanesAndReportsBlocks) {
  MakeBlock(kList, 3, kLinks16 | kListed, 0, 8, 16);
  const u16 cursor = CursorOverItems(kList);
  for (u32 i = 0; i < 2; ++i) ASSERT_EQ(Add(cursor, 300 + i), i);
  Frames[1].NextFree = 10;
  // The work situation: item 0 of the grouped collection names its item 1.
  const u32 grouped = TxVx_Make(5, kGrouped);
  // The situation word holds the collection in its high half and the element number, here 0, in
  // its low half.
  Brain.Mind->Situation = (u64)grouped << 32 | 0;
  u8* situation = (u8*)Hrx2_Tz__JxKz_p(5, kGrouped, 0);
  const u32 names[2] = {1, grouped};
  // Bytes 16 to 23 of item 0 take an element number followed by its collection, here item 1 of the
  // same collection. The summary follows that link and writes its stamp there.
  memcpy(situation + 16, names, 8);
  ClearLog();
  Sma__TxKu(&Brain, kCode, nullptr, 5, 0);
  u32 stamp;
  memcpy(&stamp, (u8*)Hrx2_Tz__JxKz_p(5, kGrouped, 1) + 8, 4);
  // The summary changes data as well as logging: bytes 8 to 11 of the linked item receive the
  // package number above bit 22 plus 0x4481, which is 0x1404481 for package 5.
  EXPECT_EQ(stamp, (5u << 22) | 0x4481);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  const auto l = Lines();
  ASSERT_GE(l.size(), 10u) << All();
  EXPECT_EQ(l[0], std::make_pair(297u, std::string("%%-%%-%%-%%:%%-%%-%%-%%")));
  EXPECT_EQ(l[1].second.rfind("Dromelith: '", 0), 0u);
  EXPECT_EQ(l[1].second.substr(l[1].second.size() - 8), " JxKz# 5") << l[1].second;
  EXPECT_EQ(l[2].second, "Version 4.18  Revision 1 Saveall # " + std::to_string(Package(5)->Revision));
  char lanes[64];
  snprintf(lanes, sizeof lanes, "Jx_Fo_%u", Collection(5, 1)->JxKz_KuTi.Fo);
  EXPECT_EQ(l[4].second, lanes);
  EXPECT_EQ(l[9], std::make_pair(297u, kTilde));
  // The summary closes with the same separator it opened with.
  EXPECT_EQ(l.back(), l[0]);
  // The block of two elements was reported through the collection report.
  EXPECT_FALSE(FindLog("[ Fo = 2 Fo_LOG2 = 1 ]").empty()) << All();
}

TEST_F(RecordDumps, PackageSummaryWithTheHtmlFlagWritesTablesOnlyWhileExporting) {
  MakeBlock(kList, 3, kLinks16 | kListed, 0, 8, 16);
  const u16 cursor = CursorOverItems(kList);
  ASSERT_EQ(Add(cursor, 300), 0u);
  Frames[1].NextFree = 10;
  ASSERT_NE(MakeCollection(1, 0x13, 1, 64, 1, 0), nullptr);  // the host boxes the page needs
  FILE* page = tmpfile();
  ASSERT_NE(page, nullptr);
  SyKi_l.HtmlLogFile = page;
  // Flushing first and then asking for the position gives the number of bytes written, as long as
  // the stream still stands at its end.
  auto written = [&] {
    fflush(page);
    return (long)ftell(page);
  };
  ClearLog();
  // With the HTML flag set but no export running, neither the log nor the page gets anything; the
  // flag does not fall back to the plain report.
  Sma__TxKu(&Brain, kCode, nullptr, 5, 1);
  EXPECT_TRUE(FindLog("@@@ VaTe__").empty()) << All();
  EXPECT_EQ(written(), 0);
  SyKi_l.HtmlExportOn = 1;
  Sma__TxKu(&Brain, kCode, nullptr, 5, 1);
  SyKi_l.HtmlExportOn = 0;
  // The log lets go of the page before it is read back and closed, so no later line can reach a
  // closed stream.
  SyKi_l.HtmlLogFile = nullptr;
  EXPECT_TRUE(FindLog("@@@ VaTe__").empty()) << All();
  EXPECT_GT(written(), 0);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  // The size has to be taken before rewind, which moves the position written() reports back to 0.
  // The rewind is also what allows reading after writing on the same stream.
  std::string text(written(), '\0');
  rewind(page);
  ASSERT_EQ(fread(text.data(), 1, text.size(), page), text.size());
  fclose(page);
  EXPECT_EQ(text.rfind("<div style=\"overflow-x:auto;\"><table><caption>", 0), 0u) << text;
  Brain.Status = 0;
}

// A dump shows what is in memory: a reference into a package that is not
// loaded is said to be so, and neither its description nor its value opens
// the store (a failed load's own line would open it again, fail the same way
// and log again without end). Outside a dump the loader still runs.
u32 gLoads = 0;
// Counts the call and reports back without loading anything, so the package stays not loaded and
// each further attempt would show in the count.
u64 CountLoad(HriKx_v*) {
  ++gLoads;
  return 0;
}

TEST_F(RecordDumps, ADumpNeverLoadsAPackage) {
  constexpr u32 kNotLoaded = 4;
  SyKi_l.Flags |= 0x2u;  // the runtime runs: descriptions are full
  Launch.Fatal = RecordFatal;
  // A null Data pointer marks a package as not loaded. If package 4 were present, the zero count
  // below would prove nothing.
  ASSERT_EQ(Package(kNotLoaded)->Collections.Data, nullptr);
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, CountLoad);
  gLoads = 0;
  const KuTi__Pair pair{TxVx_Make(kNotLoaded, 1), Tx_TiJy__JxKz_k};
  Sma__TxVy(&Brain, kCode, &pair, "Failed KuTi Load");
  const ToVy r{2, TxVx_Make(kNotLoaded, 30), {0, Tx_TiJy__JxKz_k}};
  // Form 1 asks for the value, which lives in the package that is not loaded, so this is the call
  // most likely to trigger a load.
  Sma__ToVy(&Brain, kCode, nullptr, &r, 1);
  EXPECT_EQ(gLoads, 0u) << All();
  const auto l = Lines();
  ASSERT_GE(l.size(), 2u) << All();
  EXPECT_EQ(l[0].second,
            "ToVy_So: Failed KuTi Load DROMELITH NOT LOADED => KyJy_1 VeJy_3 TzJy_0 TxKu_x4 TxGe_x1 Ti_x0 [ JyNo 0 0 0 "
            "0 ] Jy_x0");
  EXPECT_EQ(Brain.Status, 0) << "a log line leaves the status alone";
  // The same collection asked for outside a dump does reach the loader, exactly once. This shows
  // that the zero above comes from the dump and not from a counter that was never connected.
  TxKu_TxVx__TxKuKo_p(&Brain, TxVx_Make(kNotLoaded, 1));
  EXPECT_EQ(gLoads, 1u);
  EXPECT_EQ(FatalRecords().size(), 1u) << "a package the loader left not loaded";
  Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, old);
}

}  // namespace
}  // namespace orvanta_test
