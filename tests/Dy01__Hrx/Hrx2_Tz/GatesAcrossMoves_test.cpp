#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Hro0_Bri.h"
#include "Hrz0_Yx.h"
#include "StoreFixture.h"

// A package's collection records move when their block grows, and record 1,
// whose gate the growing brain holds, moves with them. Other brains find the
// records by identifier; one that found a record just before a move takes
// its gate after it.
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
      JxKo__Ti_t* found = Hrx2_Tz__Jx_p(kPackage, c.Index);
      steps.Reach(1);
      steps.Await(2);
      got = Hrz0_Yx__OpenFoundRecord(&waiter, slot, 1, id, c.Exclusive, found);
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
  EXPECT_EQ(Pool->ListBytes[HRX6_SPUKRZ], in_use - first_bytes);
}

}  // namespace
