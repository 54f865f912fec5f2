#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../../Hrx0_Ta/CursorStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kBox = 10, kOther = 11;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u8 kKeyU32 = 9;

// Boxes of store 5 whose items were added through the operations, then had
// their index taken away (index word all ones, links scrambled) as a box
// written without one has: the rebuild must give back the order the adds
// made.
class IndexRebuild : public CursorStore {
 protected:
  void SetUp() override {
    CursorStore::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }
  void TearDown() override {
    FatalRecords().clear();
    CursorStore::TearDown();
  }

  // Keys with duplicates, added one by one.
  void Fill(u32 box, u32 n) {
    const u16 cursor = CursorOverItems(box);
    std::mt19937 rng(n);
    for (u32 i = 0; i < n; ++i) ASSERT_NE(Add(cursor, (u32)(rng() % (n / 3 + 1))), kNone) << i << All();
    Frames[1].NextFree = 10;
  }
  // The element indices in the box's order, walked with the operations.
  std::vector<u32> Order(u32 box) {
    const u16 cursor = CursorOverItems(box);
    std::vector<u32> order;
    Run(HRX0_TA_COL_FIRST, cursor);
    const u16 element = Top();
    for (u32 steps = 0; Brain.Status == 0 && element != cursor && steps <= Items(box)->Most; ++steps) {
      const JzSpy__Ti_t& s = At(element);
      if (TypeAt(element) == 0 || !s.Data) break;
      order.push_back(s.Reference.Ti);
      Run(HRX0_TA_COL_NEXT, cursor);
    }
    Frames[1].NextFree = 10;
    return order;
  }
  // Takes the index away: no root, no released chain, links overwritten.
  void Forget(u32 box) {
    KuTi* b = Items(box);
    b->IndexHead = b->TiHo = kNone;
    const u32 link = (b->Ta.LayoutBits & 3) == 2 ? 16 : 8;
    for (u32 i = 0; i < b->Most; ++i) memset(b->Data + (size_t)i * b->ElementSize + b->TuKz__Ge_su, 0xA5, link);
  }
  u32 Key(u32 box, u32 i) {
    u32 k;
    memcpy(&k, Items(box)->Data + (size_t)i * Items(box)->ElementSize, 4);
    return k;
  }
  std::vector<u8> Bytes(u32 box) {
    const KuTi* b = Items(box);
    std::vector<u8> out((const u8*)b, (const u8*)b + sizeof *b);
    out.insert(out.end(), b->Data, b->Data + (size_t)b->Most * b->ElementSize);
    return out;
  }
};

TEST_F(IndexRebuild, GivesBackTheOrderTheAddsMade) {
  const struct {
    const char* Name;
    u8 Strategy, Layout;
    u32 Count;
  } kCases[] = {
      {"32-bit tree", 10, kLinks32 | kListed, 3000},
      {"16-bit tree", 9, kLinks16 | kListed, 3000},
      {"32-bit list", 4, kLinks32 | kListed, 200},
      {"16-bit list", 3, kLinks16 | kListed, 200},
  };
  for (const auto& c : kCases) {
    MakeBlock(kBox, c.Strategy, c.Layout, kKeyU32, 8, c.Count + 8);
    Fill(kBox, c.Count);
    const std::vector<u32> before = Order(kBox);
    ASSERT_EQ(before.size(), c.Count) << c.Name << All();
    Forget(kBox);
    Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
    ASSERT_EQ(Brain.Status, 0) << c.Name << All();
    const KuTi* b = Items(kBox);
    EXPECT_EQ(b->Most, c.Count) << c.Name;
    EXPECT_EQ(b->Fo, c.Count) << c.Name;
    EXPECT_EQ(b->TiHo, kNone) << c.Name;
    EXPECT_NE(b->IndexHead, kNone) << c.Name;
    EXPECT_EQ(Order(kBox), before) << c.Name;
    EXPECT_TRUE(GatesEmpty()) << c.Name;
    EXPECT_EQ(Frames[1].NextFree, 10u) << c.Name;
    EXPECT_TRUE(FatalRecords().empty()) << c.Name;
  }
}

// The exact search through the rebuilt tree finds an element of every key.
TEST_F(IndexRebuild, RebuiltTreeAnswersSearches) {
  constexpr u32 n = 2000;
  MakeBlock(kBox, 10, kLinks32 | kListed, kKeyU32, 8, n);
  Fill(kBox, n);
  Forget(kBox);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
  ASSERT_EQ(Brain.Status, 0) << All();
  const u16 cursor = CursorOverItems(kBox);
  const u16 base = Frames[1].NextFree;
  for (u32 i = 0; i < n; i += 7) {
    Frames[1].NextFree = base;
    CursorAt(cursor)->ElementSlot = PushKey(Key(kBox, i));
    Run(HRX0_TA_COL_SEARCH, cursor);
    ASSERT_EQ(Brain.Status, 0) << i;
    const u32 found = Standing(cursor);
    ASSERT_LT(found, n) << i;
    EXPECT_EQ(Key(kBox, found), Key(kBox, i)) << i;
  }
}

// Grouped boxes (texts) are never re-entered, and a box that has an index
// keeps it as it is: neither changes by a byte. Collection 1's records, laid
// out as a listed box without an index (as every new store's are), stay as
// they are too: entering them would hide the records the entries open.
TEST_F(IndexRebuild, LeavesGroupedAndIndexedBoxesAlone) {
  KuTi* records = Items(1);
  records->Ta.LayoutBits = 0x06;
  records->IndexHead = kNone;
  const u32 records_most = records->Most, records_count = records->Fo;
  MakeBlock(kBox, 8, kLinks16 | kListed | kGroupedBit, kKeyU32, 8, 16, 1);
  KuTi* grouped = Items(kBox);
  grouped->Most = grouped->Fo = 5;
  memset(grouped->Data, 0x3C, (size_t)5 * grouped->ElementSize);
  MakeBlock(kOther, 10, kLinks32 | kListed, kKeyU32, 8, 64);
  Fill(kOther, 50);
  const std::vector<u8> grouped_before = Bytes(kBox), indexed_before = Bytes(kOther);
  const std::vector<u32> order = Order(kOther);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Bytes(kBox), grouped_before);
  EXPECT_EQ(Bytes(kOther), indexed_before);
  EXPECT_EQ(Order(kOther), order);
  EXPECT_EQ(records->Most, records_most);
  EXPECT_EQ(records->Fo, records_count);
  EXPECT_EQ(records->IndexHead, kNone);
}

// An entry that fails part way leaves the box as it was found: Most, TiHo
// and the count back, no index; the rebuild stops with the status, and a
// later rebuild enters every item.
int gEntries = 0, gFailAt = 0;
u64 FailingEntry(HriKx_v* ctx) {
  if (++gEntries == gFailAt) {
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TxKu__Cha_FzJxKo(ctx);
}

TEST_F(IndexRebuild, InjectedFailureRestoresTheCounters) {
  constexpr u32 n = 40;
  for (const int fail_at : {1, 2, 17, (int)n}) {
    MakeBlock(kBox, 10, kLinks32 | kListed, kKeyU32, 8, n);
    Fill(kBox, n);
    const std::vector<u32> before = Order(kBox);
    Forget(kBox);
    gEntries = 0;
    gFailAt = fail_at;
    const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(HRX0_TA_ROW, HRX0_TA_COL_ADD_IN_PLACE, FailingEntry);
    Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
    Hrx5_Ji__VerbTable__Set(HRX0_TA_ROW, HRX0_TA_COL_ADD_IN_PLACE, old);
    EXPECT_EQ(Brain.Status, ORV_ALLOC_FAILED) << fail_at;
    EXPECT_EQ(gEntries, fail_at);
    const KuTi* b = Items(kBox);
    EXPECT_EQ(b->Most, n) << fail_at;
    EXPECT_EQ(b->Fo, n) << fail_at;
    EXPECT_EQ(b->TiHo, kNone) << fail_at;
    EXPECT_EQ(b->IndexHead, kNone) << fail_at;
    EXPECT_TRUE(GatesEmpty()) << fail_at;
    Brain.Status = 0;
    Frames[1].NextFree = 10;
    Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
    ASSERT_EQ(Brain.Status, 0) << fail_at << All();
    EXPECT_EQ(Order(kBox), before) << fail_at;
  }
}

// A tree whose key type names no comparator takes no item: the box stays
// as it was found and the rebuild ends with the invalid status.
TEST_F(IndexRebuild, EntryThatTakesNoSlotIsAFailure) {
  MakeBlock(kBox, 10, kLinks32 | kListed, 0, 8, 16);
  KuTi* b = Items(kBox);
  b->Most = b->Fo = 6;
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
  EXPECT_EQ(Brain.Status, ORV_INVALID);
  EXPECT_EQ(b->Most, 6u);
  EXPECT_EQ(b->Fo, 6u);
  EXPECT_EQ(b->TiHo, kNone);
  EXPECT_EQ(b->IndexHead, kNone);
  EXPECT_TRUE(GatesEmpty());
}

// A cursor-making operation that leaves no cursor on top: status 28, the
// error operation's current slot 0, the work closed, no box touched.
u64 NoCursor(HriKx_v*) { return 0; }

TEST_F(IndexRebuild, AnswerThatIsNoCursorEndsTheRebuild) {
  MakeBlock(kBox, 10, kLinks32 | kListed, kKeyU32, 8, 64);
  Fill(kBox, 30);
  Forget(kBox);
  const std::vector<u8> before = Bytes(kBox);
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, NoCursor);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
  Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Frames[1].CurrentSlot, 0u);
  EXPECT_EQ(Bytes(kBox), before);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_TRUE(GatesEmpty());
}

// A box record past the records the store holds is the resolver's fatal
// report with its reference line, and ends the rebuild.
TEST_F(IndexRebuild, UnreachableBoxRecordIsFatal) {
  TxKu__Header* h = Package(5);
  const u32 count = h->Collections.Fo;
  h->Collections.Fo = h->Collections.Most + 1;
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5);
  h->Collections.Fo = count;
  ASSERT_EQ(FatalRecords().size(), 1u) << All();
  EXPECT_EQ(FatalRecords()[0].Code, 79u);
  EXPECT_EQ(FatalRecords()[0].Sub, 22u);
  EXPECT_EQ(FatalRecords()[0].Text, "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !");
  EXPECT_FALSE(Find("", 73).empty()) << All();
}

}  // namespace
}  // namespace orvanta_test
