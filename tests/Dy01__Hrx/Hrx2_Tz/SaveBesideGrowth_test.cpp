// A save-all while other brains grow the package's blocks the way an add
// does: the owning collection record opened exclusively, the block grown
// (it moves to new memory), the record let go. Three growths: the collection
// records themselves (every descriptor of the package lies in them), the
// records of a lane (each owns a block whose descriptor lies in it), and one
// collection's items. Whatever moment the growth comes at, every block of
// the saved files lies where its descriptor says: the files open again and
// every block reads back as it was.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

#include "SaveSweep.h"

namespace {

using orvanta_test::SaveSweep;

struct Growth {
  const char* What;
  u32 Owner;  // the collection record whose items grow
  u32 More;   // items added to the capacity
};

constexpr u32 kItems = SaveSweep::kItems, kLane = SaveSweep::kLane;
const Growth kGrowths[] = {
    {"the collection records", 1, 64},
    {"lane 3's records", kLane, 8},
    {"collection 15's items", kItems, 300},
};

// The place, size and CRC of a block's saved copy.
using Place = std::tuple<u64, u32, u32>;

class SaveBesideGrowth : public SaveSweep {
 protected:
  // The growth as an add makes it, by the other brain.
  u32 Grow(const Growth& g) {
    const u32 id = TxVx_Make(kN, g.Owner);
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, id, 0);
    if (!r) return ORV_NOT_FOUND;
    KuTi* d = &r->JxKz_KuTi;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    const u32 result = KuTi__HrxKuHi__GyChyNy__Yz_q(&Other, d, d->HrxKuHi + g.More, &pair);
    Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
    return result;
  }

  // The block back to the capacity of its count (it moves), so that the
  // rounds do not pile up memory.
  u32 Trim(const Growth& g) {
    const KuTi__Pair pair{TxVx_Make(kN, g.Owner), Tx_TiJy__JxKz_k};
    return KuTi__Bre__GyChyHi__Yz_q(&Brain, Items(g.Owner), &pair);
  }

  // Every saved block's place by identifier pair, as the descriptors say.
  std::map<std::pair<u32, u32>, Place> Places() {
    std::map<std::pair<u32, u32>, Place> out;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kN, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it))
      if (d->BackingLocation) out[{it.Id, it.Kind}] = {d->BackingLocation, d->StoredSize, d->StoredCrc};
    const KuTi& c = Package(kN)->Collections;
    out[{0, 0}] = {c.BackingLocation, c.StoredSize, c.StoredCrc};
    return out;
  }
};

// Each round saves beside one growth, started a little later than in the
// round before, from the save's start to past its end; then the files are
// opened again and every block read back.
TEST_F(SaveBesideGrowth, EveryBlockIsWhereItsDescriptorSays) {
  const u32 rounds = SweepRounds();
  const auto want = Blocks();
  ASSERT_GE(want.size(), 20u + kLaneRecords);
  for (const Growth& g : kGrowths) {
    SCOPED_TRACE(g.What);
    const Seconds length = SaveLength();
    for (u32 round = 0; round < rounds; ++round) {
      ASSERT_EQ(Trim(g), 0u) << All();
      const u8* before = Items(g.Owner)->Data;
      u32 grown = ~0u;
      const u32 saved = SaveBeside(Moment(length, round), [&] { grown = Grow(g); });
      ASSERT_EQ(saved, 0u) << "round " << round << "\n" << All();
      ASSERT_EQ(grown, 0u) << "round " << round << "\n" << All();
      ASSERT_NE(Items(g.Owner)->Data, before) << "round " << round << ": the block did not move";
      ReadBack(want, round);
    }
  }
}

// The save fails at its commit (the store file's name is taken by a folder
// that is not empty), after another brain grew the records of a lane, or the
// collection records, while the save was at its header step. The save puts
// each block's place in the old files back into its descriptor where the
// record is now: the descriptors name the old places, and the old files open
// whole.
std::function<void()> gAtHeader;

void AtHeaderStep(HriKx_v*, u32) {
  if (gAtHeader) gAtHeader();
}

TEST_F(SaveBesideGrowth, AFailedSavePutsThePlacesBackWhereTheRecordsAreNow) {
  const auto want = Blocks();
  Hrx2_Tz__SaveHeaderStep = AtHeaderStep;
  struct Unhook {
    ~Unhook() {
      Hrx2_Tz__SaveHeaderStep = nullptr;
      gAtHeader = nullptr;
    }
  } unhook;
  for (const Growth& g : {kGrowths[1], kGrowths[0]}) {
    gAtHeader = nullptr;
    SCOPED_TRACE(g.What);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    const auto places = Places();
    // Bytes changed in blocks whose descriptors the growths move: the failed
    // save gives those blocks new CRCs there.
    for (u32 r = 0; r < kLaneRecords; ++r) TxKo_KuTi(Record(kN, kLane, r), 3)->Data[0] ^= 0xFF;
    Items(kItems)->Data[0] ^= 0xFF;
    const u8* before = Items(g.Owner)->Data;
    const std::string kept = Store + ".kept", blocker = Store + "/blocker";
    std::atomic<bool> done{false};
    u32 grown = ~0u;
    std::thread grower;
    gAtHeader = [&] {
      ASSERT_EQ(rename(Store.c_str(), kept.c_str()), 0);
      ASSERT_EQ(mkdir(Store.c_str(), 0700), 0);
      Put(blocker, {1});
      grower = std::thread([&] {
        grown = Grow(g);
        done = true;
      });
      // Grown, or waiting for a record the save holds.
      const YxToGate& owner = Collection(kN, g.Owner)->Gate;
      while (!done.load() && __atomic_load_n(&owner.WritersWaiting, __ATOMIC_ACQUIRE) == 0) std::this_thread::yield();
    };
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    if (grower.joinable()) grower.join();
    unlink(blocker.c_str());
    rmdir(Store.c_str());
    ASSERT_EQ(rename(kept.c_str(), Store.c_str()), 0);
    ASSERT_NE(saved, 0u) << "the commit did not fail";
    ASSERT_EQ(grown, 0u) << All();
    ASSERT_NE(Items(g.Owner)->Data, before) << "the records did not move";
    const auto now = Places();
    for (const auto& [pair, place] : places) {
      auto it = now.find(pair);
      ASSERT_NE(it, now.end()) << std::hex << "block " << pair.first << " " << pair.second;
      EXPECT_TRUE(it->second == place) << std::hex << "block " << pair.first << " " << pair.second << std::dec
                                       << ": at " << std::get<0>(it->second) << " CRC " << std::get<2>(it->second)
                                       << ", was at " << std::get<0>(place) << " CRC " << std::get<2>(place);
    }
    ReadBack(want, 0);
  }
}

// The saving brain holds a record itself while another brain grows a block:
// the save passes over what its brain holds (waiting for it would be waiting
// for itself), the growth waits for the save or gives up past its bound as
// beside any holder, and neither waits for ever. The files open whole.
TEST_F(SaveBesideGrowth, ASaveByABrainThatHoldsARecordEndsBesideAGrowth) {
  const struct {
    const char* What;
    u32 Lane, Index;
    bool Exclusive;
    const Growth& Beside;
    bool MayGiveUp;  // the growth needs the record the saving brain holds
  } cases[] = {
      {"collection record 1 held exclusively", 1, 1, true, kGrowths[0], false},
      {"collection record 3 held shared", 1, kLane, false, kGrowths[1], false},
      {"lane 3's record 2 held exclusively", kLane, 2, true, kGrowths[1], true},
      {"collection record 15 held exclusively", 1, kItems, true, kGrowths[2], false},
  };
  const auto want = Blocks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const u32 id = TxVx_Make(kN, c.Index);
    const u32 slot = c.Exclusive ? YXTO_C1 : YXTO_D1;
    ASSERT_NE(c.Exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, slot, c.Lane, id, 0)
                          : Hrz_YxTo__Ya__TxKo__My_pk(&Brain, slot, c.Lane, id, 0),
              nullptr);
    u32 grown = ~0u;
    std::thread grower([&] { grown = Grow(c.Beside); });
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    if (c.Exclusive)
      Hrz_YxTo__Yi__Chy(&Brain, slot);
    else
      Hrz_YxTo__Yi__My(&Brain, slot);
    grower.join();
    ASSERT_EQ(saved, 0u) << All();
    if (c.MayGiveUp && grown == (u32)ORV_ALLOC_FAILED) grown = 0;
    EXPECT_EQ(grown, 0u) << All();
    ReadBack(want, 0);
  }
}

}  // namespace
