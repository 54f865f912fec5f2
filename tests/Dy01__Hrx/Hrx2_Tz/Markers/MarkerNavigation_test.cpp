// Marker navigation, skills, the marker cycle and the experience and
// situation switches through their cells, on the container store: the
// pending container's content names a navigation table whose entries a
// recording cell receives.
#include "ContainerHandlerStore.h"

using namespace orvanta_test;

namespace {

// One call of the recording cell. Named[i] is false where the operand held slot number 0, and
// Refs[i] then stays all zero, so an absent reference can be told from a zero one.
struct Navigation {
  u32 SlotType;
  ToVy Refs[4];
  bool Named[4];
};
// The recording cell is a lambda without captures, so it reaches the running fixture's vector
// through this pointer. SetUp points it there and TearDown clears it before the base is torn down.
std::vector<Navigation>* gNavigations;

class Markers : public ContainerHandlerStore {
 protected:
  static constexpr u32 kNavRow = 50, kNavColumn = 23, kTable = 4;
  std::vector<Navigation> Navigations;
  void SetUp() override {
    ContainerHandlerStore::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would go on with a store that was not built.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    gNavigations = &Navigations;
    // Stands in the cell that the table entries name. The current slot's data is a list of four
    // 16-bit slot numbers, and the cell resolves each one to its reference while the call's frame
    // is still in place.
    Cell(kNavRow, kNavColumn, [](HriKx_v* ctx) -> u64 {
      const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
      Navigation n{Hri1_Sz__JzSpy__Jy_wu(s), {}, {}};
      for (u32 i = 0; i < 4; ++i) {
        u16 slot;
        memcpy(&slot, (const u8*)s->Data + 2 * i, 2);
        n.Named[i] = slot != 0;
        if (slot) n.Refs[i] = Hri1_Sz__JzSpy_p(ctx, slot)->Reference;
      }
      gNavigations->push_back(n);
      return 0;
    });
    // Pending container 1 shows content item 2; its companion is art 5 and
    // its table item 4.
    State->Pending = ArtRef(1);
    // Builds the chain the navigation follows: pending art 1, its content item 2, then from that
    // item's row the companion at byte 16 and the table reference at byte 152. A test breaks the
    // chain by clearing one of these links.
    Art(1)->Shows = ItemRef(2);
    const ToVy companion{5, kArtId, {ART_INSTANCE_TYPE, 7}};
    memcpy(ItemRow(2) + 16, &companion, 16);
    const u64 table = ItemRef(kTable);
    memcpy(ItemRow(2) + 152, &table, 8);
  }
  void TearDown() override {
    gNavigations = nullptr;
    ContainerHandlerStore::TearDown();
  }
  // Packs row and column into one word, row in the high half: Entry(1, 50, 23) stores 50 << 32 |
  // 23 at byte 8 of the table item. Entries count from 1 while columns count from 0, so Run(k - 1)
  // reads entry k.
  void Entry(u32 k, u32 row, u32 column) {
    const u64 e = (u64)row << 32 | column;
    memcpy(ItemRow(kTable) + 8 * k, &e, 8);
  }
  void Run(u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, 50, column); }
  // An operand list whose entry 0 names a reference slot (or an empty one).
  void Operand(const ToVy* reference) {
    // The ASSERT leaves only this helper when it fails; the calling test carries on.
    u16 list = 0;
    ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
    // A null reference gives a slot that exists but holds no reference, which is how a test
    // reaches the wrong-type path. Making that slot must come before the write into the list,
    // which stores its number.
    const u16 s = reference ? Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, reference) : Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
    memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &s, 2);
    B->TopicFrame->CurrentSlot = list;
  }
};

TEST_F(Markers, NavigationKRunsEntryKWithTheFourReferencesInOrder) {
  for (u32 k = 1; k <= 8; ++k) {
    Navigations.clear();
    // Only entry k names the recording cell and the others have row 0, which runs nothing. A
    // lookup off by one would therefore record no call instead of a plausible one.
    for (u32 j = 1; j <= 8; ++j) Entry(j, j == k ? kNavRow : 0, kNavColumn);
    Run(k - 1);
    ASSERT_EQ(Navigations.size(), 1u) << k << All();
    const Navigation& n = Navigations[0];
    EXPECT_EQ(n.SlotType, 673u);
    // The order is content item, pending container, companion, then the container again, so the
    // second and fourth references are equal by design.
    const ToVy expected[4] = {{2, kItemId, {kItemType, 7}},
                              {1, kArtId, {ART_INSTANCE_TYPE, 7}},
                              {5, kArtId, {ART_INSTANCE_TYPE, 7}},
                              {1, kArtId, {ART_INSTANCE_TYPE, 7}}};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_TRUE(n.Named[i]) << k << " " << i;
      EXPECT_EQ(memcmp(&n.Refs[i], &expected[i], 16), 0) << k << " reference " << i;
    }
  }
  EXPECT_TRUE(GatesFree());
}

TEST_F(Markers, ABrokenChainEndsTheNavigationQuietly) {
  const char* kCases[] = {"row 0", "no pending container", "no content", "no table", "a table past its collection"};
  const u64 table = ItemRef(kTable), far = ItemRef(50);
  for (u32 c = 0; c < 5; ++c) {
    // Each round restores the whole chain before it breaks one link, so a failure belongs to that
    // case alone and not to damage left by the round before.
    State->Pending = ArtRef(1);
    Art(1)->Shows = ItemRef(2);
    memcpy(ItemRow(2) + 152, &table, 8);
    Entry(7, kNavRow, kNavColumn);
    if (c == 0) Entry(7, 0, kNavColumn);
    if (c == 1) State->Pending = 0;
    if (c == 2) Art(1)->Shows = 0;
    if (c == 3) memset(ItemRow(2) + 152, 0, 8);
    if (c == 4) memcpy(ItemRow(2) + 152, &far, 8);
    ClearLog();
    Run(6);
    EXPECT_TRUE(Navigations.empty()) << kCases[c];
    EXPECT_EQ(LogLines().size(), 1u) << kCases[c] << All();
    EXPECT_EQ(FindLog("ToSmi: Marker Content: Navigate REFERENCE", 212).size(), 1u) << kCases[c];
    EXPECT_EQ(B->Status, 0) << kCases[c];
    EXPECT_TRUE(GatesFree()) << kCases[c];
  }
}

TEST_F(Markers, EntriesOutsideTheTableAreLoggedAndNotRun) {
  // One coordinate is out of range in each pair, 99 as a row and 500 as a column, so both bounds
  // are tried separately.
  for (auto [row, column] : {std::pair<u32, u32>{99, 1}, {1, 500}}) {
    ClearLog();
    Entry(8, row, column);
    Run(7);
    EXPECT_TRUE(Navigations.empty());
    EXPECT_EQ(FindLog("not in the table", 46).size(), 1u) << row << All();
    EXPECT_EQ(FindLog("Navigate FOCUS", 212).size(), 1u);
    EXPECT_TRUE(FatalRecords().empty());
  }
}

TEST_F(Markers, SkillsWriteTheActivityAndItsItems) {
  constexpr u32 kActivities = 43;
  u8* activity = Rows(TXKU_ATTIC_BASE | kActivities, 80, 2, 376);
  ASSERT_NE(activity, nullptr);
  const u64 driven[3] = {ItemRef(2), ItemRef(3), ItemRef(60)};  // the last one is missing
  memcpy(activity + 16, driven, sizeof driven);
  // The 0xEE fill makes the clearing of bytes 48 to 63 visible; rows that were already zero would
  // pass without any write.
  for (u32 i : {2u, 3u}) memset(ItemRow(i) + 48, 0xEE, 16);
  const ToVy operand{0, TXKU_ATTIC_BASE | kActivities, {376, 7}};
  Operand(&operand);
  Run(8);
  // Item 60 does not exist, yet the status stays 0 and items 2 and 3 are still written: a missing
  // item is passed over and is no error.
  EXPECT_EQ(B->Status, 0);
  for (u32 i : {2u, 3u}) {
    EXPECT_EQ(memcmp(ItemRow(i) + 16, &operand, 16), 0) << i;
    for (u32 b = 48; b < 64; ++b) EXPECT_EQ(ItemRow(i)[b], 0) << i;
  }
  u32 head[2];
  memcpy(head, activity, 8);
  EXPECT_EQ(head[0], 376u);
  EXPECT_EQ(head[1], 7u);
  EXPECT_EQ(FindLog("Marker Change Skills", 210).size(), 1u);
  EXPECT_TRUE(GatesFree());
}

TEST_F(Markers, SkillsTakeOnlyActivities) {
  const ToVy other{3, kItemId, {377, 7}};
  Operand(&other);
  const std::vector<u8> before(ItemRow(3), ItemRow(3) + kItemBytes);
  Run(8);
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ItemRow(3)));
  EXPECT_EQ(LogLines().size(), 1u) << All();

  // A packed reference of type 376 passes the type test (package bits 0).
  const ToVy packed{0, 0, {0, 376u << 5 | 3}};
  // Both values carry 376 << 5 | 3, which is 12035, and differ only in bit 22. That bit lies in
  // the package part, so the same type number under another package must not match.
  const ToVy foreign{0, 0, {0, 1u << 22 | 376u << 5 | 3}};
  JzSpy__Ti_t probe{};
  probe.Reference = packed;
  EXPECT_TRUE(JiWx__RefersTo(&probe, 376));
  probe.Reference = foreign;
  EXPECT_FALSE(JiWx__RefersTo(&probe, 376));

  Operand(nullptr);
  Run(8);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  // The list is not cleared between the two runs, so a single {4, 1} also shows that the operand
  // of type 377 chained nothing.
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

TEST_F(Markers, TheCycleSwitchesBit26OfEveryListedMarker) {
  ScriptedList();
  for (u32 i = 1; i <= 3; ++i) {
    Art(i)->Shows = ItemRef(i);
    List.Elements.push_back(ToVy{i, kArtId, {ART_INSTANCE_TYPE, 7}});
    List.Data.push_back(Art(i));
  }
  // The switch rewrites the top six bits and keeps the low 26. With switch 0, 0xFC001234 becomes
  // 0x04001234: bits 27 to 31 go and bit 26 is set. With 1 or 9 it becomes 0x00001234 or 0, so a
  // nonzero switch clears bit 26 too.
  struct Case {
    u32 Switch, Before, After;
  } const kCases[] = {{0, 0xFC001234, 0x04001234}, {0, 0, 0x04000000}, {1, 0xFC001234, 0x00001234},
                      {9, 0x04000000, 0}};
  for (const Case& c : kCases) {
    for (u32 i = 1; i <= 3; ++i) memcpy(ItemRow(i) + 32, &c.Before, 4);
    // The scripted list is rewound for each case; otherwise a later case would start where the
    // earlier walk stopped.
    List.Next = 0;
    Situation()->CycleSwitch = c.Switch;
    // The mark is put back after the run, so the slots one case takes do not pile up in the frame
    // over the four cases.
    const u16 next_free = B->TopicFrame->NextFree;
    Run(9);
    for (u32 i = 1; i <= 3; ++i) {
      u32 word;
      memcpy(&word, ItemRow(i) + 32, 4);
      EXPECT_EQ(word, c.After) << c.Switch << " item " << i;
    }
    EXPECT_EQ(B->Status, 0);
    B->TopicFrame->NextFree = next_free;
  }
  EXPECT_TRUE(GatesFree());
}

TEST_F(Markers, ACycleListOfTheWrongTypeIs28) {
  // Replaces the cell that supplies the list with one that returns a slot of another type, so the
  // cycle must check the type before it walks anything.
  Cell(2, 3, [](HriKx_v* ctx) -> u64 {
    Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JIWX_USER_NOTE, nullptr);
    return 0;
  });
  Run(9);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

TEST_F(Markers, TheExperienceIsTheOperandsFirstEightBytes) {
  u8* preferences = Rows(JIWX_SIMULATE_PREFERENCES, 32);
  // The 0x55 fill shows where the write ends: bytes 8 to 31 must still hold it afterwards.
  memset(preferences, 0x55, 32);
  const ToVy experience{7, 0xC00085, {556, 7}};
  Operand(&experience);
  Run(10);
  u64 current;
  memcpy(&current, preferences, 8);
  // The operand's first two words, 7 and then 0xC00085, read back as one little-endian number with
  // the second word in the high half.
  EXPECT_EQ(current, 0xC00085ull << 32 | 7);
  for (u32 b = 8; b < 32; ++b) EXPECT_EQ(preferences[b], 0x55) << b;
  EXPECT_EQ(FindLog("Changing Experience", 211).size(), 1u);
}

TEST_F(Markers, TheRecentSituationBecomesTheBrainsSituation) {
  const ToVy item{2, kItemId, {kItemType, 7}};
  Operand(&item);
  Run(13);
  EXPECT_EQ(B->Mind->Situation, (u64)(TXKU_ATTIC_BASE | 26) << 32);
  EXPECT_TRUE(Seen.empty());
}

TEST_F(Markers, LogOnlyMembersWriteTheirOneLine) {
  struct Case {
    u32 Column, Code;
    const char* Text;
  } const kCases[] = {
      {18, 212, "ToSmi: Marker Teleport: Drz__GeChy"},
      {19, 212, "ToSmi: Marker Select Swap: Drz__SeDry"},
      {11, 211, "Creating Experience"},
      {12, 211, "Erasing Experience"},
  };
  for (const Case& c : kCases) {
    ClearLog();
    Run(c.Column);
    ASSERT_EQ(LogLines().size(), 1u) << c.Text;
    EXPECT_EQ(LogLines()[0], std::make_pair(c.Code, std::string(c.Text)));
  }
  ClearLog();
  // Column 23 is left out because the fixture has put its recording cell there.
  for (u32 column : {14u, 15u, 16u, 17u, 20u, 21u, 22u}) Run(column);
  EXPECT_TRUE(LogLines().empty()) << All();
}

}  // namespace
