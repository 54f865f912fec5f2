#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Hro0_Bri.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "StoreFixture.h"

// A package's collection records move when their block grows, and record 1,
// whose gate the growing brain holds, moves with them; so do the records of
// lanes 2-7 when theirs grows. Other brains find the records by identifier;
// one that found a record just before a move takes its gate after it, and
// one that holds a record while the block grows holds up the growth.
namespace {

constexpr u32 kPackage = 5;
constexpr KuTi__Pair kRecordsPair{TxVx_Make(kPackage, 1), Tx_TiJy__JxKz_k};

class GatesAcrossMoves : public orvanta_test::StoreFixture {
 protected:
  // A second brain, without a thinking space.
  static HriKx_v OtherBrain(u32 n) {
    HriKx_v c;
    Hri1_Sz__HriKx__Ya(&c, 0);
    c.BrainNumber = n;
    return c;
  }
  // Grows the collection records past their capacity through record 1's own
  // descriptor, as an add does; answers the memory they left.
  const u8* GrowRecords() {
    KuTi* d = &Collection(kPackage, 1)->JxKz_KuTi;
    const u8* before = d->Data;
    EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 1, &kRecordsPair), 0u);
    EXPECT_NE(Package(kPackage)->Collections.Data, before) << "the records did not move";
    return before;
  }
};

// Steps of the two brains, waited for as events.
struct Steps {
  std::atomic<int> At{0};
  void Reach(int step) {
    At.store(step);
    At.notify_all();
  }
  void Await(int step) {
    for (int now = At.load(); now < step; now = At.load()) At.wait(now);
  }
};

// The waiter looks the record up as a cursor open does and is held up
// before it takes the gate with what it found. Meanwhile the holder of
// record 1 grows the records twice, and another block takes the sizes they
// left, zeroed, as any brain making a block may. The waiter then takes the
// gate where the record now is, only once it is free, and writes nothing
// into the blocks that came later.
TEST_F(GatesAcrossMoves, AWaiterHeldUpAcrossTwoMovesTakesTheGateWhereTheRecordIsNow) {
  const struct {
    const char* What;
    u32 Index;
    bool Exclusive;
  } cases[] = {
      {"record 1 exclusively", 1, true},
      {"record 1 shared", 1, false},
      {"a free record exclusively", 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const u32 id = TxVx_Make(kPackage, c.Index);
    JxKo__Ti_t* one = Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, kRecordsPair.Id, 0);
    ASSERT_EQ(one, Collection(kPackage, 1));

    HriKx_v waiter = OtherBrain(3);
    const u32 slot = c.Exclusive ? YXTO_B2 : YXTO_B3;
    Steps steps;
    std::atomic<bool> released{false};
    bool released_first = false;
    JxKo__Ti_t* got = nullptr;
    std::thread t([&] {
      const u64 changes = KuTi__Changes();
      JxKo__Ti_t* found = Hrx2_Tz__Jx_p(kPackage, c.Index);
      steps.Reach(1);
      steps.Await(2);
      got = Hrz0_Yx__OpenFoundRecord(&waiter, slot, 1, id, c.Exclusive, found, changes);
      released_first = released.load();
    });
    steps.Await(1);
    const u8* left[2];
    left[0] = GrowRecords();
    left[1] = GrowRecords();
    std::vector<KuTi> later(2);
    for (u32 i = 0; i < 2; ++i) {
      const KuTi__BlockHeader* h = (const KuTi__BlockHeader*)(left[i] - KUTI_HEADER_BYTES);
      const u32 bytes = Zz1_KuZy_Tx__BraHi_Frz_wu(h->SizeClass);
      later[i].ElementSize = 1;
      later[i].Flags = KUTI_FLAGS_PACKAGE;
      later[i].PoolIndex = 1;
      EXPECT_NE(Hrx6_Ku__KuTi__ChzFoNu_p(&Brain, &later[i], Tx_TiJy__JxKz_k, TxVx_Make(kPackage, 30), bytes, bytes),
                nullptr);
    }
    steps.Reach(2);
    released = true;
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
    t.join();

    JxKo__Ti_t* now = Collection(kPackage, c.Index);
    EXPECT_EQ(got, now);
    EXPECT_EQ(waiter.GateSlots[slot], &now->Gate);
    if (c.Exclusive) {
      EXPECT_EQ(now->Gate.Guard, waiter.BrainNumber);
    } else {
      EXPECT_EQ(now->Gate.Readers, 1);
    }
    if (c.Index == 1) {
      EXPECT_TRUE(released_first) << "record 1 was taken while its holder still held it";
    }
    for (const KuTi& k : later) {
      if (!k.Data) continue;
      const std::vector<u8> zero(k.HrxKuHi);
      EXPECT_EQ(memcmp(k.Data, zero.data(), zero.size()), 0) << "a gate was taken in memory the records no longer hold";
    }
    if (waiter.GateSlots[slot]) {
      if (c.Exclusive)
        Hrz_YxTo__Yi__Chy(&waiter, slot);
      else
        Hrz_YxTo__Yi__My(&waiter, slot);
    }
    for (KuTi& k : later) KuTi__HrxChx(&Brain, &k);
  }
}

// A reader's entry raises the count before it looks at the guard and takes
// it back when it sees the gate held: caught between the two by the copy,
// the raise must not become a reader of the moved gate, or every later
// writer waits for ever.
TEST_F(GatesAcrossMoves, AReadersPassingCountStaysWithTheOldGate) {
  JxKo__Ti_t* one = Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, kRecordsPair.Id, 0);
  ASSERT_EQ(one, Collection(kPackage, 1));
  YxToGate* passing = &one->Gate;
  __atomic_add_fetch(&passing->Readers, 1, __ATOMIC_SEQ_CST);
  GrowRecords();
  YxToGate* moved = &Collection(kPackage, 1)->Gate;
  ASSERT_NE(moved, passing);
  EXPECT_EQ(Brain.GateSlots[YXTO_C0], moved);
  EXPECT_EQ(moved->Guard, Brain.BrainNumber);
  ASSERT_EQ(moved->Readers, 0);
  __atomic_sub_fetch(&passing->Readers, 1, __ATOMIC_SEQ_CST);
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);

  HriKx_v writer = OtherBrain(3);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&writer, YXTO_C1, 1, kRecordsPair.Id, 0), Collection(kPackage, 1));
  Hrz_YxTo__Yi__Chy(&writer, YXTO_C1);
}

// The memory the records' moves left in use goes back with the records,
// and only that.
TEST_F(GatesAcrossMoves, WhatTheMovesLeftGoesBackWithTheRecords) {
  const KuTi__BlockHeader* first = KuTi_Header(&Package(kPackage)->Collections);
  const u32 first_bytes = Zz1_KuZy_Gry__Frz_wu(first->SizeClass);
  const u32 in_use = Pool->ListBytes[HRX6_SPUKRZ];
  GrowRecords();
  GrowRecords();
  KuTi records = Package(kPackage)->Collections;
  Package(kPackage)->Collections.Data = nullptr;
  Hrx2_Tz__RecordsChx(&Brain, &records);
  Hrx2_Tz__QuietPoint(&Brain);  // retired until then
  EXPECT_EQ(Pool->ListBytes[HRX6_SPUKRZ], in_use - first_bytes);
}

}  // namespace

namespace {

// Lane 1 is the collection records, whose growing brain holds record 1;
// lane 3's records are the items of collection record 3, which the brain
// that grows them holds.
class HeldAcrossGrowth : public GatesAcrossMoves {
 protected:
  KuTi* Block(u32 lane) { return &Collection(kPackage, lane)->JxKz_KuTi; }
  u8* RecordOf(u32 lane, u32 index) { return (u8*)Hrx2_Tz__JxKz_p(kPackage, lane, index); }
  u32 Grow(u32 lane) {
    KuTi* d = Block(lane);
    const KuTi__Pair pair{TxVx_Make(kPackage, lane), Tx_TiJy__JxKz_k};
    return KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 1, &pair);
  }
  // The growth takes the gates from record 0 up: record 0's shut gate says
  // it is under way (its old memory stays in use, so reading it is safe).
  static void AwaitGrowth(const u8* old_record0) {
    const YxToGate* g = (const YxToGate*)old_record0;
    while (__atomic_load_n(&g->Guard, __ATOMIC_ACQUIRE) == 0) std::this_thread::yield();
  }
  static bool Free(const YxToGate& g) { return g.Guard == 0 && g.Readers == 0 && g.WritersWaiting == 0; }
};

enum class Hold { Exclusive, Shared, Passing };

// Brain 3 holds a record (or is passing through its gate as a reader's
// unguarded entry does) when the block of records starts to grow, goes on
// for 100 ms, writes its record when it holds it exclusively and lets go.
// The growth waits for it: the write is in the record where it is now, and
// the moved gate is free for the next writer at once.
TEST_F(HeldAcrossGrowth, AHolderHoldsUpTheGrowthAndItsWriteMovesWithTheRecord) {
  const struct {
    const char* What;
    u32 Lane, Index;
    Hold How;
  } cases[] = {
      {"collection record 7 held exclusively", 1, 7, Hold::Exclusive},
      {"collection record 7 held shared", 1, 7, Hold::Shared},
      {"a reader passing through collection record 7", 1, 7, Hold::Passing},
      {"lane 3's record 5 held exclusively", 3, 5, Hold::Exclusive},
      {"lane 3's record 5 held shared", 3, 5, Hold::Shared},
  };
  constexpr u32 kWritten = 0x5EC0DE77;
  constexpr size_t kWriteAt = offsetof(JxKo__Ti_t, Reserved0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const u32 owner = TxVx_Make(kPackage, c.Lane);
    ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, owner, 0), nullptr);
    const u8* before = Block(c.Lane)->Data;
    const u32 id = TxVx_Make(kPackage, c.Index);

    HriKx_v holder = OtherBrain(3);
    Steps steps;
    std::thread t([&] {
      u8* r = nullptr;
      if (c.How == Hold::Exclusive) r = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(&holder, YXTO_C1, c.Lane, id, 0);
      if (c.How == Hold::Shared) r = (u8*)Hrz_YxTo__Ya__TxKo__My_pk(&holder, YXTO_D1, c.Lane, id, 0);
      if (c.How == Hold::Passing) {
        r = RecordOf(c.Lane, c.Index);
        __atomic_add_fetch(&((YxToGate*)r)->Readers, 1, __ATOMIC_SEQ_CST);
      }
      steps.Reach(1);
      if (!r) return;
      AwaitGrowth(before);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (c.How == Hold::Exclusive) {
        memcpy(r + kWriteAt, &kWritten, 4);
        Hrz_YxTo__Yi__Chy(&holder, YXTO_C1);
      }
      if (c.How == Hold::Shared) Hrz_YxTo__Yi__My(&holder, YXTO_D1);
      if (c.How == Hold::Passing) __atomic_sub_fetch(&((YxToGate*)r)->Readers, 1, __ATOMIC_SEQ_CST);
    });
    steps.Await(1);
    EXPECT_EQ(Grow(c.Lane), 0u);
    t.join();
    ASSERT_NE(Block(c.Lane)->Data, before) << "the records did not move";

    u8* now = RecordOf(c.Lane, c.Index);
    ASSERT_NE(now, nullptr);
    if (c.How == Hold::Exclusive) {
      u32 found;
      memcpy(&found, now + kWriteAt, 4);
      EXPECT_EQ(found, kWritten) << "the holder's write is not in the record where it is now";
    }
    YxToGate& g = *(YxToGate*)now;
    EXPECT_TRUE(Free(g)) << "guard " << g.Guard << ", readers " << g.Readers << ", writers waiting "
                         << g.WritersWaiting;
    if (Free(g)) {
      HriKx_v writer = OtherBrain(4);
      EXPECT_EQ((u8*)Hrz_YxTo__Ya__TxKo__Chy_p(&writer, YXTO_C2, c.Lane, id, 0), now);
      Hrz_YxTo__Yi__Chy(&writer, YXTO_C2);
    } else {
      g = YxToGate{};  // so that the next case can hold the record
    }
    const KuTi__BlockHeader* left = (const KuTi__BlockHeader*)(before - KUTI_HEADER_BYTES);
    EXPECT_NE((left->ChunkFlags >> 3) & 3, (u32)HRX6_TIHO) << "the memory the records left went back to the pool";
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
    EXPECT_TRUE(Free(Collection(kPackage, c.Lane)->Gate));
  }
}

// Brain 3 holds record 7 and asks for record 1, which the growing brain
// holds: neither could go on if the growth waited for record 7. The growth
// gives up past its bound with the records as they were, its caller lets go
// of record 1, brain 3 takes it, and afterwards the records grow. Held
// shared, record 7 has the growth among its waiting writers while it waits:
// giving up takes that back, or no reader would enter record 7 again.
TEST_F(HeldAcrossGrowth, AHolderAskingForTheGrowersRecordEndsTheGrowthAndNeitherWaitsForEver) {
  for (const bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive ? "record 7 held exclusively" : "record 7 held shared");
    ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, kRecordsPair.Id, 0), nullptr);
    const KuTi before = *Block(1);
    const u32 in_use = Pool->ListBytes[HRX6_SPUKRZ];
    const size_t lines = Find("KuTi Resize of lane 1 records of package 5 given up", 117).size();
    HriKx_v holder = OtherBrain(3);
    Steps steps;
    JxKo__Ti_t* got_one = nullptr;
    std::thread t([&] {
      const u32 seven = TxVx_Make(kPackage, 7);
      const bool held = exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(&holder, YXTO_C1, 1, seven, 0) != nullptr
                                  : Hrz_YxTo__Ya__TxKo__My_pk(&holder, YXTO_D1, 1, seven, 0) != nullptr;
      steps.Reach(1);
      if (!held) return;
      got_one = Hrz_YxTo__Ya__TxKo__Chy_p(&holder, YXTO_C2, 1, kRecordsPair.Id, 0);
      if (got_one) Hrz_YxTo__Yi__Chy(&holder, YXTO_C2);
      if (exclusive)
        Hrz_YxTo__Yi__Chy(&holder, YXTO_C1);
      else
        Hrz_YxTo__Yi__My(&holder, YXTO_D1);
    });
    steps.Await(1);
    EXPECT_EQ(Grow(1), (u32)ORV_ALLOC_FAILED);
    const KuTi& after = *Block(1);
    EXPECT_EQ(after.Data, before.Data);
    EXPECT_EQ(after.HrxKuHi, before.HrxKuHi);
    EXPECT_EQ(after.Most, before.Most);
    EXPECT_EQ(Pool->ListBytes[HRX6_SPUKRZ], in_use) << "the chunk taken for the move went back";
    EXPECT_EQ(Find("KuTi Resize of lane 1 records of package 5 given up", 117).size(), lines + 1) << All();
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
    t.join();
    EXPECT_EQ(got_one, Collection(kPackage, 1));
    for (u32 i = 0; i < Block(1)->Most; ++i) {
      const YxToGate& g = Collection(kPackage, i)->Gate;
      EXPECT_TRUE(Free(g)) << "record " << i << " guard " << g.Guard << ", readers " << g.Readers
                           << ", writers waiting " << g.WritersWaiting;
    }
    EXPECT_EQ(Grow(1), 0u);
    EXPECT_NE(Block(1)->Data, before.Data);
  }
}

// Four brains re-open collection record 7 shared one after another, each
// holding it 50 us, with no gap between them. The growth counts among the
// record's waiting writers as a writer would: new readers stay out, those
// inside leave, and the records move.
TEST_F(HeldAcrossGrowth, ReadersReopeningARecordBackToBackLetTheGrowthIn) {
  constexpr u32 kReaders = 4;
  ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, kRecordsPair.Id, 0), nullptr);
  const u8* before = Block(1)->Data;
  const u32 seven = TxVx_Make(kPackage, 7);
  std::atomic<bool> stop{false};
  std::atomic<u32> opens{0};
  std::vector<std::thread> readers;
  for (u32 n = 0; n < kReaders; ++n)
    readers.emplace_back([&, n] {
      HriKx_v reader = OtherBrain(3 + n);
      while (!stop.load()) {
        if (!Hrz_YxTo__Ya__TxKo__My_pk(&reader, YXTO_D1, 1, seven, 0)) continue;
        opens.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        Hrz_YxTo__Yi__My(&reader, YXTO_D1);
      }
    });
  while (opens.load() < 100 * kReaders) std::this_thread::yield();
  const u32 grown = Grow(1);
  stop = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(grown, 0u) << All();
  EXPECT_NE(Block(1)->Data, before) << "the records did not move";
  EXPECT_TRUE(Free(Collection(kPackage, 7)->Gate));
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
}

// Brain 3 holds record 7 shared and opens it shared once more (a nested
// read) after the growth began waiting for it. The growth steps back for
// its patience and takes back its count among the waiting writers then, so
// the nested open goes in, brain 3 lets go of both, and the records move.
TEST_F(HeldAcrossGrowth, AReaderOpeningItsRecordAgainWhileTheGrowthWaitsGetsIn) {
  ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, kRecordsPair.Id, 0), nullptr);
  const u8* before = Block(1)->Data;
  const u32 seven = TxVx_Make(kPackage, 7);
  HriKx_v reader = OtherBrain(3);
  Steps steps;
  std::atomic<bool> grown{false}, done{false};
  bool again = false;
  std::thread t([&] {
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(&reader, YXTO_D1, 1, seven, 0);
    steps.Reach(1);
    if (!r) return;
    // The growth waits for record 7 once it counts among its waiting writers
    // (or it is over: it gave up).
    while (__atomic_load_n(&r->Gate.WritersWaiting, __ATOMIC_ACQUIRE) == 0 && !grown.load())
      std::this_thread::yield();
    again = Hrz_YxTo__Ya__TxKo__My_pk(&reader, YXTO_D2, 1, seven, 0) != nullptr;
    if (again) Hrz_YxTo__Yi__My(&reader, YXTO_D2);
    Hrz_YxTo__Yi__My(&reader, YXTO_D1);
    done = true;
  });
  steps.Await(1);
  const u32 r = Grow(1);
  grown = true;
  // A count left raised would keep the nested open out for good: past a
  // generous limit the shut-down phase ends its wait.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done.load() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const u32 phase = SyKi_l.Phase;
  if (!done.load()) __atomic_store_n(&SyKi_l.Phase, 15u, __ATOMIC_RELAXED);
  t.join();
  SyKi_l.Phase = phase;
  EXPECT_TRUE(again);
  EXPECT_EQ(r, 0u) << All();
  EXPECT_NE(Block(1)->Data, before) << "the records did not move";
  EXPECT_TRUE(Free(Collection(kPackage, 7)->Gate));
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
}

// The growing brain holds one of the records outside its slots in a way
// whose let-go goes back to the address it took: a record lock as a file
// operation takes one (shared or exclusive), or a verb row's hold lent out
// while a nested dispatch uses its slot. Waiting would be waiting for
// itself, and a hold carried along would be let go in the memory left
// behind: the growth answers at once with the records where they were, and
// its line says why. After the let-go the gate is free and the records grow.
TEST_F(HeldAcrossGrowth, AGrowersHoldOutsideItsSlotsEndsTheGrowthAtOnce) {
  enum class How { LockShared, LockExclusive, LentOut };
  const struct {
    const char* What;
    u32 Package, Lane, Index;
    How Hold;
  } cases[] = {
      {"collection record 7 locked shared", kPackage, 1, 7, How::LockShared},
      {"collection record 7 locked exclusively", kPackage, 1, 7, How::LockExclusive},
      {"lane 3's record 5 locked shared", kPackage, 3, 5, How::LockShared},
      {"verb row 4's hold lent out", 0, 3, 4, How::LentOut},
  };
  constexpr u32 kVerbBlockKind = 13;  // the first block of a lane 3 record
  MakeCollectionBlock(TxKo_KuTi(Record(0, 3, 4), 1), 4, kGroupedItemType, kVerbBlockKind, 16, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    KuTi* d = &Collection(c.Package, c.Lane)->JxKz_KuTi;
    const KuTi__Pair pair{TxVx_Make(c.Package, c.Lane), Tx_TiJy__JxKz_k};
    const KuTi before = *d;
    const u32 id = TxVx_Make(c.Package, c.Index);
    JxKo__Ti_t* held = nullptr;
    Hrx5_Ji__RowHold row{};
    if (c.Hold == How::LentOut) {
      ASSERT_EQ(Hrx5_Ji__VerbRowHold(&Brain, c.Index, 0, &row), 1u) << All();
      ASSERT_EQ(Brain.GateSlots[YXTO_B3], nullptr);
      held = row.Record;
    } else {
      held = Hrz0_Yx__LockRecord(c.Lane, id, Brain.BrainNumber, c.Hold == How::LockExclusive);
    }
    ASSERT_NE(held, nullptr);
    char line[128];
    snprintf(line, sizeof line, "KuTi Resize of lane %u records of package %u given up after 0.000 s: record %u held",
             c.Lane, c.Package, c.Index);
    const size_t lines = Find(line, 117).size();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 1, &pair), (u32)ORV_ALLOC_FAILED);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 1.0) << "the growth waited for its own hold";
    EXPECT_EQ(d->Data, before.Data);
    EXPECT_EQ(d->HrxKuHi, before.HrxKuHi);
    EXPECT_EQ(Find(line, 117).size(), lines + 1) << All();
    if (c.Hold == How::LentOut)
      Hrx5_Ji__VerbRowRelease(&Brain, &row);
    else
      Hrz0_Yx__UnlockRecord(held, Brain.BrainNumber, c.Hold == How::LockExclusive);
    EXPECT_TRUE(Free(held->Gate)) << "guard " << held->Gate.Guard << ", readers " << held->Gate.Readers;
    EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 1, &pair), 0u) << All();
    EXPECT_NE(Collection(c.Package, c.Lane)->JxKz_KuTi.Data, before.Data) << "the records did not move";
  }
}

// What the moves of lane 3's records left in use goes back with them.
TEST_F(HeldAcrossGrowth, WhatALanesMovesLeftGoesBackWithItsRecords) {
  const u32 first_bytes = Zz1_KuZy_Gry__Frz_wu(KuTi_Header(Block(3))->SizeClass);
  const u32 in_use = Pool->ListBytes[HRX6_SPUKRZ];
  ASSERT_EQ(Grow(3), 0u);
  ASSERT_EQ(Grow(3), 0u);
  const u32 last_bytes = Zz1_KuZy_Gry__Frz_wu(KuTi_Header(Block(3))->SizeClass);
  Hrx2_Tz__RecordsChx(&Brain, Block(3));
  Hrx2_Tz__QuietPoint(&Brain);  // retired until then
  EXPECT_EQ(Block(3)->Data, nullptr);
  EXPECT_EQ(Pool->ListBytes[HRX6_SPUKRZ], in_use - first_bytes) << "kept: " << last_bytes;
}

}  // namespace
