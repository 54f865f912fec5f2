// A close of package 5 while other brains work in it. One brain grows the
// collection records, adds an item to collection 15 and removes it again,
// opens lane 3's records (loading their blocks) or holds lane 7's; a
// save-all runs beside or not; the close comes at a moment swept across
// that work. Whatever the moment, nothing crashes or hangs, the package
// stays loaded while the brain holds one of its records, the close answers
// 0, the package then reads as not loaded and the brain at work finds it
// closed (its open answers none), and the files open again with every block
// whole: as before the round, or with the item the add had put in at the
// moment of the save.
//
// A close by a brain that holds one of the package's records would wait for
// itself: it answers at once, and a save it met ends as it would alone.
//
// The companion clean-up, which also runs under the package's save mark,
// waits for a save beside it, and forgets every place in the companion it
// deletes while other brains grow blocks of records.
#include <optional>

#include "SaveSweep.h"

namespace {

using orvanta_test::SaveSweep;
using BlockBytes = std::map<std::pair<u32, u32>, std::vector<u8>>;

class CloseBeside : public SaveSweep {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    MakeCloser();
  }

  // The close as an operation of the closing brain, and its quiet point
  // after it: the memory of the close before goes back once the brains
  // beside it have ended (each round's do).
  u64 Close() {
    const u64 r = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer);
    Hrx2_Tz__QuietPoint(&Closer);
    return r;
  }

 public:
  // The work of the other brain: 0 done, 1 the package was found closed
  // (an open answered none), 2 it was closed under a hold, else the failing
  // result. While a brain holds one of its records, the package stays.
  static constexpr u32 kFoundClosed = 1, kClosedUnderHold = 2;

  u32 Held(u32 result) { return TxKu__Avail_yes(&Other, kN) ? result : kClosedUnderHold; }

  u32 Grow() {
    const u32 id = TxVx_Make(kN, 1);
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, id, 0);
    if (!r) return kFoundClosed;
    KuTi* d = &r->JxKz_KuTi;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    u32 result = KuTi__HrxKuHi__GyChyNy__Yz_q(&Other, d, d->HrxKuHi + 64, &pair);
    // A growth gives up (a bounded wait for the holds of other brains)
    // rather than wait for ever: the records stay where they were.
    if (result == (u32)ORV_ALLOC_FAILED) result = 0;
    result = Held(result);
    Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
    return result;
  }

  // An item added to collection 15 under its exclusive hold, then removed
  // again under a second one: the close may come between the two.
  u32 AddAndRemove() {
    const u32 id = TxVx_Make(kN, kItems);
    for (const bool add : {true, false}) {
      JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, id, 0);
      if (!r) return kFoundClosed;
      KuTi* d = &r->JxKz_KuTi;
      u32 result = 0;
      if (add) {
        u8* item = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(&Other, id);
        if (item) memset(item, 0xA5, d->ElementSize);
        else result = ORV_INVALID;
      } else {
        d->Most = d->Fo = d->Most - 1;
      }
      result = Held(result);
      Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
      if (result) return result;
    }
    return 0;
  }

  // Every record of a lane opened in turn, its items block read through,
  // and held a while (a close that came meanwhile must wait for it).
  u32 OpenLane(u32 lane, u32 mode, bool exclusive) {
    const u32 slot = exclusive ? YXTO_C0 : YXTO_D0;
    for (u32 i = 0; i < kLaneRecords; ++i) {
      const u32 id = TxVx_Make(kN, i);
      JxKo__Ti_t* r = exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(&Other, slot, lane, id, mode)
                                : Hrz_YxTo__Ya__TxKo__My_pk(&Other, slot, lane, id, mode);
      if (!r) return kFoundClosed;
      // A save beside loads the block too, under its own shared hold.
      const KuTi* d = TxKo_KuTi(r, 3);
      const u32 most = KuTi_Most(d);
      const u8* data = KuTi_Data(d);
      u32 sum = 0;
      for (u64 b = 0; data && b < (u64)d->ElementSize * most; ++b) sum += data[b];
      Sink += sum;
      for (const Clock::time_point since = Clock::now(); Clock::now() - since < std::chrono::microseconds(100);) {
      }
      const u32 result = Held(0);
      if (exclusive) Hrz_YxTo__Yi__Chy(&Other, slot);
      else Hrz_YxTo__Yi__My(&Other, slot);
      if (result) return result;
    }
    return 0;
  }
  // Lane 3's records shared, in the mode that loads a missing block.
  u32 OpenLoading() { return OpenLane(kLane, 3, false); }
  // The type records (lane 7), which the block walk passes over, held
  // exclusively.
  u32 HoldTypes() { return OpenLane(7, 0, true); }

 protected:
  // Lane 3's blocks given back as the pool's expiry does: the opens load
  // them from the files.
  void ExpireLaneBlocks() {
    for (u32 i = 0; i < kLaneRecords; ++i) {
      KuTi* d = TxKo_KuTi(Record(kN, kLane, i), 3);
      if (!d->Data || !d->BackingLocation) continue;
      KuTi__HrxChx(&Brain, d);
      d->Data = nullptr;
    }
  }

  std::atomic<u64> Sink{0};
};

struct Work {
  const char* What;
  u32 (CloseBeside::*Run)();
};

const Work kWork[] = {
    {"a growth of the collection records", &CloseBeside::Grow},
    {"an add and a removal of collection 15's items", &CloseBeside::AddAndRemove},
    {"opens of lane 3's records loading their blocks", &CloseBeside::OpenLoading},
    {"exclusive holds of lane 7's type records", &CloseBeside::HoldTypes},
};

// Collection 15's items as the files may keep them: as before, or with
// the added item at their end.
BlockBytes WithAddedItem(BlockBytes want, u32 items) {
  for (auto& [pair, bytes] : want)
    if (pair.first == TxVx_Make(5, items) && pair.second == Tx_TiJy__JxKz_k) {
      const size_t size = bytes.size() / 300;
      bytes.insert(bytes.end(), size, 0xA5);
    }
  return want;
}

TEST_F(CloseBeside, NothingCrashesAndTheFilesOpenWhole) {
  const u32 rounds = SweepRounds(48);
  const BlockBytes want = Blocks();
  const BlockBytes added = WithAddedItem(want, kItems);
  for (const Work& w : kWork) {
    for (const bool saving : {false, true}) {
      SCOPED_TRACE(std::string(w.What) + (saving ? ", a save-all beside" : ""));
      // How long the work takes alone, the package reopened after it.
      ExpireLaneBlocks();
      const Clock::time_point first = Clock::now();
      ASSERT_EQ((this->*w.Run)(), 0u) << All();
      const Seconds length = Clock::now() - first;
      ASSERT_EQ(Reopen(), 0u) << All();
      for (u32 round = 0; round < rounds; ++round) {
        ExpireLaneBlocks();
        // The moment counts from the worker's start; the save starts with it.
        std::atomic<bool> go{false}, started{false};
        std::atomic<u32> worked{~0u}, saved{~0u};
        std::thread worker([&] {
          go.wait(false);
          started = true;
          worked = (this->*w.Run)();
        });
        std::optional<std::thread> saver;
        if (saving) saver.emplace([&] {
          started.wait(false);
          saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
        });
        const Seconds at = Moment(length, round);
        go = true;
        go.notify_all();
        while (!started) {
        }
        started.notify_all();
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < at) {
        }
        const u64 closed = Close();
        worker.join();
        if (saver) saver->join();
        ASSERT_EQ(closed, 0u) << "round " << round << "\n" << All();
        EXPECT_TRUE(worked == 0 || worked == kFoundClosed) << "round " << round << ": " << worked << "\n" << All();
        if (saving) {
          EXPECT_EQ(saved, 0u) << "round " << round << "\n" << All();
        }
        // Closed for good: no growth published after the close, and a brain
        // that comes now finds nothing to open.
        EXPECT_EQ(TxKu__Avail_yes(&Brain, kN), 0u) << "round " << round;
        EXPECT_EQ(Collection(kN, 1), nullptr) << "round " << round;
        EXPECT_EQ((this->*w.Run)(), kFoundClosed) << "round " << round;
        CloseFiles();
        ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "round " << round << "\n" << All();
        const BlockBytes got = Blocks();
        EXPECT_TRUE(got == want || got == added) << "round " << round << ": the files hold neither the old blocks "
                                                 << "nor the old ones with the item added";
        if (got != want) {
          // Back to the round's start for the next one.
          Items(kItems)->Most = Items(kItems)->Fo = Items(kItems)->Most - 1;
          ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
        }
        if (HasFailure()) return;
      }
    }
  }
}

struct Hold {
  const char* What;
  u32 Lane, Index;
  bool Exclusive;
  bool WriterWaits;  // another brain waits to hold it exclusively
};

const Hold kHolds[] = {
    {"record 15 held exclusively", 1, SaveSweep::kItems, true, false},
    {"record 15 held shared, a writer waiting for it", 1, SaveSweep::kItems, false, true},
    {"a record of lane 3 held exclusively", SaveSweep::kLane, 2, true, false},
};

// The save waits for the record the closing brain holds; were the close to
// wait for the save, neither would end.
TEST_F(CloseBeside, ACloseByABrainHoldingARecordAnswersAtOnce) {
  const BlockBytes want = Blocks();
  for (const Hold& h : kHolds) {
    SCOPED_TRACE(h.What);
    const u32 id = TxVx_Make(kN, h.Index);
    JxKo__Ti_t* r = h.Exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(&Closer, YXTO_C0, h.Lane, id, 0)
                                : Hrz_YxTo__Ya__TxKo__My_pk(&Closer, YXTO_D0, h.Lane, id, 0);
    ASSERT_NE(r, nullptr);
    std::optional<std::thread> writer;
    if (h.WriterWaits) {
      writer.emplace([&] {
        if (Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, h.Lane, id, 0)) Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
      });
      while (__atomic_load_n(&r->Gate.WritersWaiting, __ATOMIC_ACQUIRE) == 0) std::this_thread::yield();
    }
    // The save holds the package's mark (bit 31 of its Saving word) from
    // its start, and cannot end while the record is held.
    std::atomic<u32> saved{~0u};
    std::thread saver([&] { saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN); });
    while (!(__atomic_load_n(&Package(kN)->Saving, __ATOMIC_ACQUIRE) & (1u << 31))) std::this_thread::yield();
    EXPECT_EQ(Close(), (u64)ORV_WRONG_KIND);
    if (h.Exclusive) Hrz_YxTo__Yi__Chy(&Closer, YXTO_C0);
    else Hrz_YxTo__Yi__My(&Closer, YXTO_D0);
    if (writer) writer->join();
    saver.join();
    EXPECT_EQ(saved, 0u) << All();
    EXPECT_EQ(TxKu__Avail_yes(&Brain, kN), 1u) << "the close answered at once, closing nothing";
    ASSERT_EQ(Reopen(), 0u) << All();
    EXPECT_TRUE(Blocks() == want);
    if (HasFailure()) return;
  }
  EXPECT_EQ(Close(), 0u) << All();
  EXPECT_EQ(TxKu__Avail_yes(&Brain, kN), 0u);
}

// The companion clean-up at a moment swept across a save-all while another
// brain adds and removes items: it waits for the save, whose files stay
// whole; a save after it writes a new companion, and the files open with
// every block as memory has it.
// The save's file operations counted: the k-th lets the clean-up go. The
// hook stays set until the clean-up, whose own file operations pass it too,
// has ended.
std::atomic<u32> gOps{0}, gAt{0};
std::atomic<bool> gGo{false};

void LetTheCleanUpGo(const Hra6_Ku__FileRequest*) {
  if (gOps++ != gAt) return;
  gGo = true;
  gGo.notify_all();
}

TEST_F(CloseBeside, TheCompanionCleanUpWaitsForASaveBesideAdds) {
  const u32 ops = SaveOps();
  ASSERT_GT(ops, 20u);
  const u32 rounds = std::min(ops + 1, SweepRounds(48));
  for (u32 round = 0; round < rounds; ++round) {
    gOps = 0;
    gAt = (u32)((u64)round * (ops + 1) / rounds);
    gGo = false;
    Hra6_Ku__FileOpLetGo = LetTheCleanUpGo;
    std::atomic<bool> stop{false};
    std::atomic<u32> worked{0};
    std::thread adder([&] {
      while (!stop && worked == 0) worked = AddAndRemove();
    });
    std::atomic<u64> cleaned{~0ull};
    std::thread cleaner([&] {
      gGo.wait(false);
      cleaned = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(&Closer);
    });
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    gGo = true;  // a save with fewer operations than the first lets it go at its end
    gGo.notify_all();
    cleaner.join();
    stop = true;
    adder.join();
    Hra6_Ku__FileOpLetGo = nullptr;
    ASSERT_EQ(saved, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(worked, 0u) << "round " << round << "\n" << All();
    EXPECT_EQ(cleaned, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << "round " << round << "\n" << All();
    const BlockBytes memory = Blocks();
    ASSERT_EQ(Reopen(), 0u) << "round " << round << "\n" << All();
    EXPECT_TRUE(Blocks() == memory) << "round " << round;
    if (HasFailure()) return;
  }
}

// The companion clean-up while another brain grows lane 3's records and
// trims them back again and again, as adds do (collection record 3 held
// exclusively): each growth copies the records, descriptors and all, to
// new memory. Lane 3's blocks are kept in the companion. A clean-up that
// answered 0 deleted it, so no descriptor may name a place in it any more:
// one that did would load from a file that is gone.
TEST_F(CloseBeside, TheCompanionCleanUpBesideGrowthsOfALanesRecordsForgetsEveryPlace) {
  for (u32 r = 0; r < kLaneRecords; ++r) {
    KuTi* d = TxKo_KuTi(Record(kN, kLane, r), 3);
    d->Flags = (u16)((d->Flags & ~0xE0u) | KUTI_CLASS_SECOND_HANDLE << 5);
  }
  const u32 rounds = SweepRounds(40);
  const KuTi__Pair pair{TxVx_Make(kN, kLane), Tx_TiJy__JxKz_k};
  for (u32 round = 0; round < rounds; ++round) {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << "round " << round << "\n" << All();
    ASSERT_NE(TxKo_KuTi(Record(kN, kLane, 0), 3)->BackingLocation, 0u) << "not kept in the companion";
    std::atomic<bool> stop{false};
    std::atomic<u32> grown{0}, failed{0};
    std::thread grower([&] {
      while (!stop && failed == 0) {
        JxKo__Ti_t* owner = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, pair.Id, 0);
        if (!owner) {
          failed = ORV_NOT_FOUND;
          break;
        }
        KuTi* d = &owner->JxKz_KuTi;
        u32 result = KuTi__HrxKuHi__GyChyNy__Yz_q(&Other, d, d->HrxKuHi + 8, &pair);
        if (result == 0) result = KuTi__Bre__GyChyHi__Yz_q(&Other, d, &pair);
        Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
        // A growth that waited past its bound for the holds of other brains
        // gives up, the records where they were.
        if (result != 0 && result != (u32)ORV_ALLOC_FAILED) failed = result;
        ++grown;
        grown.notify_all();
      }
    });
    grown.wait(0);
    const u64 cleaned = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(&Closer);
    stop = true;
    grower.join();
    ASSERT_EQ(failed, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(cleaned, 0u) << "round " << round << "\n" << All();
    EXPECT_FALSE(std::filesystem::exists(Companion)) << "round " << round;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kN, 0);
    while (const KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it))
      if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE)
        EXPECT_TRUE(d->BackingLocation == 0 && d->StoredSize == 0 && d->StoredCrc == 0)
            << "round " << round << std::hex << ": block " << it.Id << " " << it.Kind << " still names "
            << std::dec << d->StoredSize << " bytes at " << d->BackingLocation << " in the companion";
    if (HasFailure()) return;
  }
}

}  // namespace
