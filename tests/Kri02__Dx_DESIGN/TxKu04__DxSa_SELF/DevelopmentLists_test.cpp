/*
 * Builds the bug list and the two goal lists and checks their grouping, records and planned times.
 * Items are reached by walking the link tree of each group, which gives them back in table order;
 * the record checks work on copies of them. The time zone must be set before the build, because
 * the goal times are worked out in it. The goal tests run once per zone and replay the schedule
 * over both lists as a single chain.
 */
#include <gtest/gtest.h>

#include <string.h>
#include <time.h>

#include <set>
#include <string>
#include <vector>

#include "BuilderStore.h"
#include "LocalZone.h"

namespace orvanta_test {
namespace {

// Steps 0 and 1 of the study build on the freshly laid study: the bug list
// lands at 15, the to-do and completed goals at 16 and 17.
class DevelopmentLists : public BuilderStore {
 protected:
  // tzset comes after the base teardown so that the C library takes up TZ as that leaves it and
  // does not keep this test's zone.
  void TearDown() override {
    BuilderStore::TearDown();
    tzset();
  }
  void Zone(const char* tz) {
    SetEnv("TZ", tz);
    tzset();
  }
  // The order fixes the indices: step 0 makes the collection at 15, step 1 those at 16 and 17, so
  // 15 + 3 = 18 are there at the end. The asserts leave this function alone, not the test that
  // called it.
  void Build() {
    JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri(&Brain);
    JiKwz_Ha__Hrx2_Tz__TxKu_Cha01__BriDz_Sz(&Brain);
    ASSERT_EQ(Brain.Status, 0) << All();
    ASSERT_TRUE(FatalRecords().empty()) << FatalRecords().front().Text;
    ASSERT_EQ(Count(), 18u);
  }
  // The title part (form 2) of an item's entry text.
  std::string Title(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100005001ull);
    std::string out(512, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), reference);
    // The returned length counts the closing zero, so an eight-letter text answers 9 and is cut to
    // 8. An answer of 0 gives an empty string.
    out.resize(n ? n - 1 : 0);
    return out;
  }
  // The items of each group in their order: a group's items form a tree of
  // 16-bit links rooted at its first item, in table order from left to right.
  std::vector<std::vector<const u8*>> GroupItems(u32 index) {
    const JxKo__Ti_t* c = Study(index);
    const KuTi& items = c->JxKz_KuTi;
    const KuTi& groups = c->JxRe_KuTi;
    EXPECT_EQ(items.Ta.LayoutBits & 3, 1) << "16-bit links";
    std::vector<std::vector<const u8*>> out;
    for (u32 g = 0; g < groups.Fo; ++g) {
      const JxRe__Ti_t* group = (const JxRe__Ti_t*)(groups.Data + g * groups.ElementSize);
      std::vector<const u8*> in_order;
      // Left subtree, the item, right subtree: that order turns the tree back into table order.
      // The lambda takes itself as a parameter because it can't name itself while it is being
      // defined.
      auto walk = [&](auto&& self, u32 i, u32 depth) -> void {
        // Ends at the mark for no link. The limits on depth and index keep damaged links from
        // recursing without end or reading past the stored items; a walk cut short this way shows
        // in the count check below.
        if (i == TUKZ_NONE16 || depth > 64 || i >= items.Most) return;
        const u8* e = items.Data + (size_t)i * items.ElementSize;
        const TuKz__16_t* link = (const TuKz__16_t*)(e + items.TuKz__Ge_su);
        self(self, link->Left, depth + 1);
        in_order.push_back(e);
        self(self, link->Right, depth + 1);
      };
      walk(walk, group->FirstItem, 0);
      EXPECT_EQ(in_order.size(), group->ItemCount) << "group " << g;
      out.push_back(in_order);
    }
    return out;
  }
  std::vector<u32> GroupSizes(u32 index) {
    std::vector<u32> out;
    for (const auto& g : GroupItems(index)) out.push_back((u32)g.size());
    return out;
  }
  // Every item's record, group after group.
  template <typename T>
  std::vector<T> Records(u32 index) {
    std::vector<T> out;
    for (const auto& g : GroupItems(index))
      for (const u8* e : g) {
        T r;
        // Takes the first sizeof(T) bytes of the element, so T must be the record type the
        // collection stores.
        memcpy(&r, e, sizeof r);
        out.push_back(r);
      }
    return out;
  }
  std::vector<u32> SuperGroupSizes(u32 index) {
    std::vector<u32> out;
    const KuTi& supers = Study(index)->JxWy_KuTi;
    for (u32 s = 0; s < supers.Fo; ++s)
      out.push_back(((const JxWy__Ti_t*)(supers.Data + s * supers.ElementSize))->GroupCount);
    return out;
  }
  // supers counts groups per super-group and groups counts items per group, so the lists have to
  // add up. For the bug list 4 + 1 = 5 groups hold 4 + 14 + 11 + 4 + 3 = 36 items. The room may be
  // larger than the item count, but the descriptor must match byte for byte.
  void ExpectShape(u32 index, std::vector<u32> supers, std::vector<u32> groups, u32 items, const TaDx& layout) {
    SCOPED_TRACE(index);
    const JxKo__Ti_t* c = Study(index);
    EXPECT_EQ(c->JxKz_KuTi.Fo, items);
    EXPECT_GE(c->JxKz_KuTi.HrxKuHi, items);
    EXPECT_EQ(SuperGroupSizes(index), supers);
    EXPECT_EQ(GroupSizes(index), groups);
    EXPECT_EQ(memcmp(&c->JxKz_KuTi.Ta, &layout, sizeof layout), 0) << "item descriptor";
  }
};

// The reports as filed: title and module of each, in load order.
struct Report {
  const char* Title;
  u16 Module;
};
const Report kReports[36] = {
    {"LOG LOST", 5}, {"Address Book Error on Mac10.11", 4}, {" Img_DuCho", 23}, {"Data Confusion", 2},
    {"SplashScreen", 4}, {"Core_Audio_Fail", 48}, {"Tab & Cursor", 4}, {"Big Image Crash", 23},
    {"Window Drag", 4}, {"Text Visuals: Bad_GwaGeZe", 5}, {"Cutoff", 56}, {"Typing Buf Overflow", 31},
    {"B7. CLARIFICTION", 56}, {"MEDIA_LIB LOSE_Si", 26}, {"MOVIE_LATENCY", 23}, {"Losing Movies", 26},
    {"Text Cut Off", 56}, {"CRASH", 6}, {"Refactor Font Processing", 15}, {"Gradient/Macro-Blocks", 61},
    {"Downsampling", 31}, {"Conjure_Controls", 31}, {"Narration", 53}, {"Grid Lines", 56},
    {"Size Oversample", 61}, {"Bezel Handling", 21}, {"Icon Stuck Bug", 4}, {"De-Polka-Dot", 61},
    {"Finalize Conjures", 56}, {"Upgrade OS-Extension Packages", 15}, {"Remote Reporting", 20},
    {"Reconnect Past Features", 15}, {"FIX TALK KEYs", 21}, {"Database Cleared", 6}, {"Movie-Decode", 23},
    {"Instruction Scheduling", 2},
};

TEST_F(DevelopmentLists, TheBugListHoldsEveryReportInItsGroup) {
  Build();
  ExpectShape(15, {4, 1}, {4, 14, 11, 4, 3}, 36, KRI_TADX_BUG_ITEMS);
  const std::vector<BriDz__Bug_t> bugs = Records<BriDz__Bug_t>(15);
  ASSERT_EQ(bugs.size(), 36u);
  // What all reports have in common. References with a zero lower half point at row 0 of the
  // collection in the upper half. Name and Module stay 0 here and are cleared in the copy below,
  // so one memcmp covers all the remaining bytes, including fields not named in this test.
  BriDz__Bug_t fixed{};
  fixed.State = 3;
  fixed.Notes[0] = fixed.Notes[1] = (u64)8 << 32;
  fixed.Topic = (u64)33 << 32;
  fixed.Editors = (u64)14 << 32;
  for (u32 i = 0; i < 36; ++i) {
    SCOPED_TRACE(kReports[i].Title);
    EXPECT_EQ(Title(bugs[i].Name), kReports[i].Title);
    EXPECT_EQ(bugs[i].Module, kReports[i].Module);
    BriDz__Bug_t rest = bugs[i];
    rest.Name = 0;
    rest.Module = 0;
    EXPECT_EQ(memcmp(&rest, &fixed, sizeof fixed), 0) << "the fixed fields";
  }
  EXPECT_EQ(Name(bugs[33].Name), "ToKo_00");
  EXPECT_EQ(Name(bugs[34].Name), "Movie-01");
  EXPECT_EQ(Name(bugs[35].Name), "JiMo_Sched-17");
}

// The goals are planned in the process time zone: each build runs in GMT0
// and in New York, whose clocks go forward on 2024-03-10 while the completed
// goals are being laid out.
class Goals : public DevelopmentLists, public ::testing::WithParamInterface<const char*> {
 protected:
  // The zone is set between the base setup and the build: later, the goals would already have been
  // planned in another zone.
  void SetUp() override {
    DevelopmentLists::SetUp();
    Zone(GetParam());
    Build();
  }
};
INSTANTIATE_TEST_SUITE_P(Zones, Goals, ::testing::Values("GMT0", "America/New_York"));

TEST_P(Goals, ListsHoldTheirGroupsInLoadOrder) {
  ExpectShape(16, {3, 4, 4}, {18, 11, 7, 1, 1, 1, 1, 1, 1, 1, 4}, 47, KRI_TADX_GOAL_ITEMS);
  ExpectShape(17, {1}, {9}, 9, KRI_TADX_GOAL_ITEMS);
  // The task slots: one per group, the last group led by the idle product task.
  const char* const slots[] = {"Now Human Task",   "Soon Human Task",   "Later Human Task",   "Idle Human Task",
                               "Now Product Task", "Soon Product Task", "Later Product Task", "Idle Product Task"};
  const auto groups = GroupItems(16);
  ASSERT_EQ(groups.size(), 11u);
  // Groups 0 to 2 hold the ordinary goals; the eight slots are groups 3 to 10. The first item is
  // enough to name a slot, and for the last group it is the first of four.
  for (u32 k = 0; k < 8; ++k) {
    u64 name;
    memcpy(&name, groups[3 + k].front(), 8);
    EXPECT_EQ(Name(name), slots[k]);
  }
}

// Completed goals first, then the to-do goals, each starting where the one
// before it left off: replayed through the schedule, row by row.
TEST_P(Goals, EveryGoalStartsWhereThePreviousOneLeftOff) {
  // The completed goals come first in time although their collection has the higher index. 9
  // completed and 47 to-do goals make the 56 rows of the chain.
  std::vector<GoalRow> order = Records<GoalRow>(17);
  for (const GoalRow& r : Records<GoalRow>(16)) order.push_back(r);
  ASSERT_EQ(order.size(), 56u);
  const f64 first = LocalSeconds(2024, 2, 28, 5, 30);
  EXPECT_EQ(ShowLocal(order[0].Start), ShowLocal(first));
  f64 t = first;
  for (size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(std::to_string(k) + " " + Name(order[k].Name));
    GoalRow replay = order[k];
    // The stored times are cleared so that the replay has to work them out again from the
    // durations and t. The call fills in Goal and returns the start of the next row, which can be
    // later than Goal: work that ends at 17:00 hands on 5:00 the next morning.
    replay.Start = replay.Goal = 0;
    const f64 next = GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(nullptr, nullptr, &replay, t);
    // Compared as text first, for a readable message, then as the exact number. The asserts stop
    // at the first wrong row, since the rows after it would only repeat the error.
    ASSERT_EQ(ShowLocal(order[k].Start), ShowLocal(t));
    ASSERT_EQ(order[k].Start, t);
    ASSERT_EQ(order[k].Goal, replay.Goal);
    if (k == 8) EXPECT_EQ(order[9].Start, next) << "the first to-do goal starts where the last completed one left off";
    t = next;
  }
}

TEST_P(Goals, RowsCarryTheirFixedFields) {
  std::vector<GoalRow> all = Records<GoalRow>(17);
  for (const GoalRow& r : Records<GoalRow>(16)) all.push_back(r);
  ASSERT_EQ(all.size(), 56u);
  const std::set<std::string> categories = {"*_Unexpected_Work_*", "*_Evaluate & Review_*", "*_Background_Work_*",
                                            "*_Consider_Option_*", "*_Ponder_*"};
  bool planned = false, ponder = false;
  for (const GoalRow& r : all) {
    const std::string name = Name(r.Name);
    SCOPED_TRACE(name);
    EXPECT_LT(r.Module, 64);
    EXPECT_EQ(r.Spare, 0);
    EXPECT_EQ(r.DayHours, 12.0f);
    EXPECT_EQ(r.DayStart, 5.0f);
    EXPECT_EQ(r.Person[0], (u64)0x40000B << 32);
    EXPECT_EQ(r.Person[1], (u64)0x40000B << 32);
    EXPECT_EQ(r.Packed & 3, 0);
    // Category rows are told apart by their name alone. They have fixed shares of 0 and 255 and
    // their own Packed values, all above 0x0654, the largest that an ordinary goal may have.
    if (categories.count(name)) {
      EXPECT_EQ(r.FirstShare, 0);
      EXPECT_EQ(r.SecondShare, 255);
      if (name == "*_Unexpected_Work_*")
        EXPECT_TRUE(r.Packed == 0x02FC || r.Packed == 0x06FC) << r.Packed;
      else
        EXPECT_EQ(r.Packed, 0x07FC);
    } else {
      EXPECT_GE(r.Packed, 0x0068);
      EXPECT_LE(r.Packed, 0x0654);
    }
    // These two flags collect over the whole list: at least one row must match in all the listed
    // fields, wherever it stands.
    planned |= r.Module == 6 && r.Packed == 0x00AC && r.FirstShare == 0x7F && r.SecondShare == 0x7F &&
               r.PlannedDuration == 151200 && r.Duration == 0;
    ponder |= name == "*_Ponder_*" && r.Module == 15 && r.Packed == 0x07FC && r.PlannedDuration == 0 &&
              r.Duration == 3600;
  }
  EXPECT_TRUE(planned) << "the planned to-do goal";
  EXPECT_TRUE(ponder) << "the recorded ponder row";
  // The completed list was read first, so this is the earliest goal. Durations are in seconds of
  // work: 345600 is 96 hours planned, 201600 is 56 hours recorded.
  const GoalRow& done = all[0];
  EXPECT_EQ(done.Module, 46);
  EXPECT_EQ(done.Packed, 0x0654);
  EXPECT_EQ(done.FirstShare, 0xE5);
  EXPECT_EQ(done.SecondShare, 0x19);
  EXPECT_EQ(done.PlannedDuration, 345600u);
  EXPECT_EQ(done.Duration, 201600u);
}

// A creation that answers 0 (here: the brain's mind names no editor) ends the
// build with the report naming the call; nothing is appended to identifier 0.
TEST_F(DevelopmentLists, AFailedCreationIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        memset(Mind + 16, 0, 8);
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri(&Brain);
      },
      "fatal 87/15:.*KriChe__Jx_Chz__TiHo__Jx\\(ctx, \"Bug_Now\".* KrzZe TxVx != 0\n0 KrzZe 0\n.*"
      "- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri\n- ToKz: Hrx2_Tz__TxKu04_Cha00__TriKri\n");
}

}  // namespace
}  // namespace orvanta_test
