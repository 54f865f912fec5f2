// A pass over one collection: its record is held from the pass's start to
// its end, across the operations in between, so another brain's reader
// cannot enter while the pass writes; the operations give the same elements
// as without a pass, and the end leaves the gate free.
#include <atomic>
#include <chrono>
#include <thread>

#include "CursorStore.h"

namespace orvanta_test {
namespace {

class CollectionPass : public CursorStore {
 protected:
  static constexpr u32 kOtherBrain = 7;
  YxToGate* Gate(u32 c) { return &Collection(5, c)->Gate; }
  std::vector<u8> Elements(u32 c) {
    const KuTi* b = Items(c);
    return std::vector<u8>(b->Data, b->Data + (size_t)b->Most * b->ElementSize);
  }
};

TEST_F(CollectionPass, AnExclusivePassKeepsOtherReadersOutUntilItsEnd) {
  MakeBlock(11, 3, kLinks16 | kListed, 0, 8, 4);
  MakeBlock(12, 3, kLinks16 | kListed, 0, 8, 4);
  const u16 plain = CursorOverItems(12);
  for (u32 key : {5u, 3u, 9u, 1u, 7u, 2u}) Add(plain, key);  // grows past its capacity
  const u16 s = CursorOverItems(11);
  ASSERT_EQ(Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(s), 1), 1u);
  EXPECT_TRUE(GatesEmpty());
  EXPECT_EQ(Gate(11)->Guard, Brain.BrainNumber);

  std::atomic<bool> entered{false};
  std::thread reader([&] {
    ASSERT_TRUE(Hrz0_Yx__LockShared(Gate(11), kOtherBrain));
    entered = true;
    Hrz0_Yx__UnlockShared(Gate(11), kOtherBrain);
  });
  for (u32 key : {5u, 3u, 9u, 1u, 7u, 2u}) {
    Add(s, key);
    ASSERT_EQ(Brain.Status, 0) << All();
    // Each operation's close leaves the pass's hold in place.
    EXPECT_EQ(__atomic_load_n(&Gate(11)->Guard, __ATOMIC_RELAXED), Brain.BrainNumber) << key;
    EXPECT_TRUE(GatesEmpty()) << key;
  }
  EXPECT_EQ(Count(s), 6u);
  EXPECT_FALSE(entered);
  Hrx0_Ta__Pass__Yi(&Brain);
  reader.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(Gate(11)->Guard, 0u);
  EXPECT_EQ(Gate(11)->Readers, 0u);
  EXPECT_EQ(Gate(11)->WritersWaiting, 0u);
  EXPECT_EQ(Elements(11), Elements(12));
  Hrx0_Ta__Pass__Yi(&Brain);  // no pass: nothing
  EXPECT_EQ(Gate(11)->Guard, 0u);
}

// A shared pass serves reads; a write asked of its record ends it first
// (the brain's own reader count would keep its exclusive open waiting).
TEST_F(CollectionPass, AWriteUnderASharedPassEndsThePass) {
  MakeBlock(11, 3, kLinks16 | kListed, 0, 8, 8);
  const u16 s = CursorOverItems(11);
  Add(s, 4u);
  ASSERT_EQ(Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(s), 0), 1u);
  EXPECT_EQ(Gate(11)->Readers, 1u);
  Run(HRX0_TA_COL_FIRST, s);
  EXPECT_EQ(Standing(s), 0u);
  EXPECT_EQ(Gate(11)->Readers, 1u);
  EXPECT_TRUE(GatesEmpty());
  Add(s, 6u);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Count(s), 2u);
  EXPECT_EQ(Gate(11)->Readers, 0u);
  EXPECT_EQ(Gate(11)->Guard, 0u);
  Hrx0_Ta__Pass__Yi(&Brain);
  EXPECT_EQ(Gate(11)->Readers, 0u);
}

// A pass holds its record outside the slots and finds it again at its end:
// a growth of the collection records by the same brain carries the hold
// along, shared or exclusive, at once; the end lets go of the record where it
// is now, and another brain's writer gets in.
TEST_F(CollectionPass, APassMovesWithItsRecordWhenTheCollectionRecordsGrow) {
  for (const u32 exclusive : {0u, 1u}) {
    SCOPED_TRACE(exclusive ? "exclusive pass" : "shared pass");
    MakeBlock(11, 3, kLinks16 | kListed, 0, 8, 8);
    const u16 s = CursorOverItems(11);
    Add(s, 4u);
    ASSERT_EQ(Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(s), exclusive), 1u);
    KuTi* records = &Collection(5, 1)->JxKz_KuTi;
    const u8* before = records->Data;
    const KuTi__Pair pair{TxVx_Make(5, 1), Tx_TiJy__JxKz_k};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, records, records->HrxKuHi + 1, &pair), 0u) << All();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 1.0) << "the growth waited for the pass";
    ASSERT_NE(Package(5)->Collections.Data, before) << "the records did not move";
    if (exclusive)
      EXPECT_EQ(Gate(11)->Guard, Brain.BrainNumber);
    else
      EXPECT_EQ(Gate(11)->Readers, 1u);
    EXPECT_EQ(Count(s), 1u);
    Hrx0_Ta__Pass__Yi(&Brain);
    EXPECT_EQ(Gate(11)->Guard, 0u);
    EXPECT_EQ(Gate(11)->Readers, 0u);
    EXPECT_EQ(Gate(11)->WritersWaiting, 0u);
    std::atomic<bool> entered{false};
    std::thread writer([&] {
      HriKx_v other{};
      other.BrainNumber = kOtherBrain;
      Hrz_YxTo__Ya__Gro_Chy(&other, YXTO_C0, Gate(11));
      if (!other.GateSlots[YXTO_C0]) return;
      entered = true;
      Hrz_YxTo__Yi__Chy(&other, YXTO_C0);
    });
    writer.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(Gate(11)->Guard, 0u);
  }
}

TEST_F(CollectionPass, RefusedPassesHoldNothing) {
  MakeBlock(11, 3, kLinks16 | kListed, 0, 8, 8);
  MakeBlock(12, 3, kLinks16 | kListed, 0, 8, 8);
  const u16 a = CursorOverItems(11), b = CursorOverItems(12);
  Hrx0_Ta__Cursor unbuilt = *CursorAt(a);
  unbuilt.ElementSize = 0;
  const struct {
    const char* what;
    std::function<u32()> pass;
  } rows[] = {
      {"no cursor", [&] { return Hrx0_Ta__Pass__Ya_y(&Brain, nullptr, 1); }},
      {"cursor not built", [&] { return Hrx0_Ta__Pass__Ya_y(&Brain, &unbuilt, 1); }},
      {"block with its own operation", [&] {
         Items(12)->Ta.Operation = (u64)HRX0_TA_ROW << 32 | HRX0_TA_COL_COUNT;
         const u32 r = Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(b), 1);
         Items(12)->Ta.Operation = 0;
         return r;
       }},
  };
  for (auto& r : rows) {
    EXPECT_EQ(r.pass(), 0u) << r.what;
    EXPECT_TRUE(GatesEmpty()) << r.what;
    EXPECT_EQ(Gate(11)->Guard, 0u) << r.what;
    EXPECT_EQ(Gate(12)->Guard, 0u) << r.what;
  }
  // One pass per brain: a second is refused and the first stays.
  ASSERT_EQ(Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(a), 1), 1u);
  EXPECT_EQ(Hrx0_Ta__Pass__Ya_y(&Brain, CursorAt(b), 1), 0u);
  EXPECT_EQ(Gate(12)->Guard, 0u);
  // Another record opens as ever inside the pass.
  Add(b, 3u);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Gate(12)->Guard, 0u);
  EXPECT_EQ(Gate(11)->Guard, Brain.BrainNumber);
  Hrx0_Ta__Pass__Yi(&Brain);
  EXPECT_EQ(Gate(11)->Guard, 0u);
}

}  // namespace
}  // namespace orvanta_test
