// A save-all while another brain changes a count or closes the package.
// Counts: an add (the product's append, the owning collection record opened
// exclusively), the array removal's own change, and a resize by a count, of
// a collection's items and of a lane's records (the items of collection
// record 3). Whatever moment the change comes at, the files open again and
// every block reads back as it was before the change or after it, and the
// descriptor in memory names a copy that loads. A close at any moment of
// the save, with or without a shut-down's exit level and phase, leaves the
// old files or the new ones whole, and nothing crashes; at a shut-down
// whose phase makes file steps give up, it leaves no part file either.
#include <optional>
#include <set>

#include "SaveSweep.h"

namespace {

using orvanta_test::SaveSweep;
using BlockBytes = std::map<std::pair<u32, u32>, std::vector<u8>>;

struct CountChange {
  const char* What;
  u32 Owner;    // the collection record whose items change
  bool Resize;  // by a count; else an add, or a removal of the last
};

const CountChange kChanges[] = {
    {"an add or a removal of collection 15's items", SaveSweep::kItems, false},
    {"a resize of collection 15's items by a count", SaveSweep::kItems, true},
    {"an add or a removal of lane 3's records", SaveSweep::kLane, false},
    {"a resize of lane 3's records by a count", SaveSweep::kLane, true},
};

class SaveBesideCounts : public SaveSweep {
 protected:
  // The change by the other brain: up adds an element, else one goes.
  u32 Change(const CountChange& c, bool up, u8 fill) {
    const u32 id = TxVx_Make(kN, c.Owner);
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, id, 0);
    if (!r) return ORV_NOT_FOUND;
    KuTi* d = &r->JxKz_KuTi;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    u32 result = 0;
    if (c.Resize) {
      result = KuTi__Bre__GyChyFo__Yz_q(&Other, d, up ? d->Most + 1 : d->Most - 1, &pair);
    } else if (up) {
      u8* item = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(&Other, id);
      // A lane's new record stays unnamed: zero, as a record not yet made.
      if (item) memset(item, c.Owner == kLane ? 0 : fill, Items(c.Owner)->ElementSize);
      else result = ORV_INVALID;  // the add failed
    } else {
      d->Most = d->Fo = d->Most - 1;  // the removal of an array's last element
    }
    Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
    return result;
  }

  // Every collection's item count: a lane's records are not among Blocks().
  std::map<u32, u32> Counts() {
    std::map<u32, u32> out;
    for (u32 c = 2; c < kRecords; ++c)
      if (JxKo__Ti_t* r = Collection(kN, c); r && TxKo_Named(r)) out[c] = r->JxKz_KuTi.Most;
    return out;
  }

  // The block loads from the files through its descriptor as it is now (its
  // memory left to it): the saved copy it names is there and whole.
  u32 LoadsFromItsCopy(u32 owner) {
    KuTi probe = *Items(owner);
    probe.Data = nullptr;
    const KuTi__Pair pair{TxVx_Make(kN, owner), Tx_TiJy__JxKz_k};
    const u32 r = KuTi__KxChoTx__Yz_q(&Brain, &probe, &pair);
    if (r == 0 && probe.Data) KuTi__HrxChx(&Brain, &probe);
    return r;
  }
};

// Each reopened value (a block's bytes, a collection's count) is the one
// from before the change or the one after it.
template <typename Map>
void EachAsBeforeOrAfter(const Map& before, const Map& after, const Map& got, const char* what, u32 round) {
  std::set<typename Map::key_type> keys;
  for (const Map* m : {&before, &after, &got})
    for (const auto& [k, v] : *m) keys.insert(k);
  auto at = [](const Map& m, const typename Map::key_type& k) {
    auto it = m.find(k);
    return it == m.end() ? std::nullopt : std::optional<typename Map::mapped_type>(it->second);
  };
  for (const auto& k : keys) {
    const auto g = at(got, k);
    EXPECT_TRUE(g == at(before, k) || g == at(after, k))
        << "round " << round << ": " << what << " of " << ::testing::PrintToString(k)
        << " is neither as before nor as after the change";
  }
}

// Each round saves with the change at one moment between two of the save's
// writes, in turn up and down, from before its first write to after its
// last. The save waits meanwhile, unless the change waits for a record the
// walk holds: then the walk goes on and lets the change in.
TEST_F(SaveBesideCounts, EveryBlockReopensAsAtOneMomentOfTheSave) {
  for (const CountChange& c : kChanges) {
    SCOPED_TRACE(c.What);
    const u32 ops = SaveOps();
    ASSERT_GT(ops, 20u);
    // Every moment twice (up and down) through the environment; a share of
    // them, spread over the whole save, in `make test`.
    const u32 rounds = std::min(2 * ops + 2, SweepRounds(120));
    for (u32 round = 0; round < rounds; ++round) {
      const bool up = round % 2 == 0;
      const u32 moment = (u32)((u64)(round / 2) * (ops + 1) / ((rounds + 1) / 2));
      const BlockBytes before = Blocks();
      const auto counts_before = Counts();
      std::atomic<u32> changed{~0u};
      std::thread other;
      bool fired = false;  // a save with fewer operations than the first never comes to the moment
      const u32 saved = SaveAtOp(moment, [&] {
        fired = true;
        other = std::thread([&] { changed = Change(c, up, (u8)round); });
        const YxToGate& gate = Collection(kN, c.Owner)->Gate;
        while (changed.load() == ~0u && __atomic_load_n(&gate.WritersWaiting, __ATOMIC_ACQUIRE) == 0)
          std::this_thread::yield();
      });
      if (other.joinable()) other.join();
      ASSERT_EQ(saved, 0u) << "round " << round << "\n" << All();
      // A records block that moves waits a bounded time for the walk's
      // holds: giving up leaves it as it was.
      u32 result = fired ? changed.load() : 0u;
      if (c.Resize && c.Owner == kLane && result == (u32)ORV_ALLOC_FAILED) result = 0;
      ASSERT_EQ(result, 0u) << "round " << round << "\n" << All();
      ASSERT_EQ(LoadsFromItsCopy(c.Owner), 0u) << "round " << round << "\n" << All();
      const BlockBytes after = Blocks();
      const auto counts_after = Counts();
      ASSERT_EQ(Reopen(), 0u) << "round " << round << " of " << rounds << ", the change at file operation " << moment
                              << " of " << ops << "\n" << All();
      EachAsBeforeOrAfter(before, after, Blocks(), "the bytes", round);
      EachAsBeforeOrAfter(counts_before, counts_after, Counts(), "the count", round);
      if (HasFailure()) return;
    }
  }
}

// A saved block resized by a count, its memory then given back, loads from
// its saved copy: as many of the saved elements as it now counts, zeros past
// them. One resized to none saves and opens again, still empty.
TEST_F(SaveBesideCounts, ASavedBlockResizedByACountLoadsAndSaves) {
  const KuTi__Pair pair{TxVx_Make(kN, kItems), Tx_TiJy__JxKz_k};
  const struct {
    const char* What;
    u32 Count;
  } cases[] = {{"fewer", 100}, {"more", 400}, {"one", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    KuTi* d = Items(kItems);
    const u32 size = d->ElementSize;
    const std::vector<u8> saved(d->Data, d->Data + (u64)size * d->Most);
    ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, d, c.Count, &pair), 0u);
    KuTi__HrxChx(&Brain, d);  // as an expiry gives it back
    d->Data = nullptr;
    ASSERT_EQ(KuTi__KxChoTx__Yz_q(&Brain, d, &pair), 0u) << All();
    ASSERT_EQ(d->Most, c.Count);
    std::vector<u8> want((u64)size * c.Count, 0);
    memcpy(want.data(), saved.data(), std::min(want.size(), saved.size()));
    EXPECT_TRUE(std::vector<u8>(d->Data, d->Data + want.size()) == want);
  }
  ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, Items(kItems), 0, &pair), 0u);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  ASSERT_EQ(Reopen(), 0u) << All();
  EXPECT_EQ(Items(kItems)->Most, 0u);
}

// The close as another brain runs it on its current package, at a moment
// swept across the save; with a shut-down's exit level and phase set as it
// comes, or without. The store holds the same blocks before and after the
// save, so its files, old or new, read back as memory has them.
class SaveBesideClose : public SaveSweep {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    WorkOn(30, TxVx_Make(kN, 1));
    Other.Mind = Brain.Mind;
    Brain.Mind = nullptr;
  }
  static void Stopping(bool on) {
    __atomic_store_n(&SyKi_l.ExitLevel, on ? 1u : 0u, __ATOMIC_SEQ_CST);
    __atomic_store_n(&SyKi_l.Phase, on ? 15u : 0u, __ATOMIC_SEQ_CST);
  }
  void TearDown() override {
    Stopping(false);
    Other.Mind = nullptr;
    SaveSweep::TearDown();
  }
};

TEST_F(SaveBesideClose, TheFilesAreOldOrNewWholeAndNothingCrashes) {
  const u32 rounds = SweepRounds(48);
  const BlockBytes want = Blocks();
  for (const bool stopping : {false, true}) {
    SCOPED_TRACE(stopping ? "at a shut-down" : "while running");
    const Seconds length = SaveLength();
    for (u32 round = 0; round < rounds; ++round) {
      u64 closed = ~0ull;
      const u32 saved = SaveBeside(Moment(length, round), [&] {
        if (stopping) Stopping(true);
        closed = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Other);
      });
      Stopping(false);
      EXPECT_EQ(closed, 0u) << "round " << round << "\n" << All();
      // Waited for, a save ends as it would alone; a shut-down's phase may
      // refuse it a record (26), and the old files stay.
      if (stopping && saved == (u32)ORV_WRONG_KIND) {
        EXPECT_NE(All().find("Save Failed"), std::string::npos);
      } else {
        EXPECT_EQ(saved, 0u) << "round " << round << "\n" << All();
      }
      ReadBack(want, round);
      if (HasFailure()) return;
    }
  }
}

// The shut-down's close swept across a save while a third brain takes the
// file records' box exclusively again and again, as one making a new file
// request's record does: in the shut-down's phase a file step that meets it
// waiting gives up its own wait, in the save or in the close. Whatever gave
// up, no part file stays, and the package, as the close left it, saves
// (every other round) and opens again in this process, reading as the old
// files or the new ones. No close of the test's comes in between: the
// writer's own close would commit a part file left behind.
TEST_F(SaveBesideClose, AShutDownsCloseLeavesNoPartFileAndThePackageOpensAgain) {
  const u32 rounds = SweepRounds(48);
  const BlockBytes want = Blocks();
  const Seconds length = SaveLength();
  for (u32 round = 0; round < rounds; ++round) {
    std::atomic<bool> stop{false};
    std::thread boxer([&] {
      constexpr u32 kBoxer = 6;
      while (!stop)
        if (JxKo__Ti_t* box = Hrz0_Yx__LockRecord(1, HRA6_TAKRO_BOX, kBoxer, 1)) Hrz0_Yx__UnlockRecord(box, kBoxer, 1);
    });
    u64 closed = ~0ull;
    SaveBeside(Moment(length, round), [&] {
      Stopping(true);
      closed = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Other);
    });
    stop = true;
    boxer.join();
    Stopping(false);
    // The close found no file of the save's left to drop (26); it closed
    // the files or gave up (22).
    EXPECT_TRUE(closed == 0 || closed == HRA6_FILE_NO_RECORD) << "round " << round << ": " << closed << "\n" << All();
    for (const auto& entry : std::filesystem::directory_iterator(Memory))
      EXPECT_NE(entry.path().extension(), ".part") << "round " << round << ": " << entry.path() << " stayed\n"
                                                   << All();
    if (round % 2) EXPECT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << "round " << round << "\n" << All();
    UnloadPackage(kN);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "round " << round << "\n" << All();
    EXPECT_TRUE(Blocks() == want) << "round " << round;
    if (HasFailure()) return;
  }
}

}  // namespace
