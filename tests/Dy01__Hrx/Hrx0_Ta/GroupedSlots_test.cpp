// Grouped 16-bit list slots (strategies 2, 5, 8) on a block as creation makes
// it: Most at the capacity, Fo at 0, the capacity's link records zeroed.
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "IndexSupport.h"
#include "LogRecorder.h"

namespace orvanta_test {
namespace {

class GroupedSlots : public RecordingEnv {};

constexpr u32 kNone = 0xFFFFFFFF;

// A made block: `capacity` zeroed elements addressable, none used, room for
// `room` in its memory.
struct MadeBlock : IndexBlock<TuKz__16_t> {
  MadeBlock(u32 capacity, u32 room) : IndexBlock<TuKz__16_t>(room) {
    std::fill(Memory.begin(), Memory.end(), 0);
    Block.Most = capacity;
  }
  TuKz__16_t* Take(JxRe__Ti_t* g) { return Hrx0_Ta__TuKz__TaKu_p(&Cursor, g); }
  void Append(JxRe__Ti_t* g, TuKz__16_t* e) {
    Cursor.Current = kNone;  // at the tail
    ASSERT_EQ(Hrx0_Ta__List__ChaG16_y(&Cursor, g, e), 1u);
  }
};

TEST_F(GroupedSlots, ABlockMadeWithACapacityFillsFromZero) {
  for (u32 capacity : {0u, 1u, 36u, 72u}) {
    SCOPED_TRACE(capacity);
    MadeBlock b(capacity, 200);
    JxRe__Ti_t g{kNone, 0, 0, 0};
    for (u32 k = 0; k < 100; ++k) {
      TuKz__16_t* e = b.Take(&g);
      ASSERT_NE(e, nullptr) << k;
      ASSERT_EQ(e->Self, k);
      ASSERT_EQ(e, b.Link(k));
      b.Append(&g, e);
      ASSERT_EQ(b.Block.Fo, k + 1);
      ASSERT_EQ(b.Block.Most, std::max(capacity, k + 1));
    }
    EXPECT_EQ(g.FirstItem, 0u);
    EXPECT_EQ(g.ItemCount, 100u);
    EXPECT_TRUE(FindLog("used count names").empty()) << All();
  }
}

// Counts that disagree with the elements (a block laid by the older rule, a
// count lowered by damage): the slot Fo names is in use, so the slot comes
// from Most, above every slot ever handed out, and the block is logged.
TEST_F(GroupedSlots, AUsedCountThatNamesAnElementInUseGivesTheSlotAtMost) {
  struct Case {
    const char* Name;
    u32 Capacity, First, InUse, Fo;
    std::vector<u32> Slots;
  };
  const Case kCases[] = {
      {"older placement: four items behind four blanks", 4, 4, 4, 4, {8, 9}},
      {"count lowered below the items", 0, 0, 6, 3, {6, 7}},
      {"item 0 in use, count 0", 0, 0, 1, 0, {1, 2}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    ClearLog();
    MadeBlock b(c.Capacity, 64);
    JxRe__Ti_t g{kNone, 0, 0, 0};
    b.Block.Most = std::max(c.Capacity, c.First + c.InUse);
    for (u32 k = 0; k < c.InUse; ++k) {  // what the block holds
      TuKz__16_t* e = b.Link(c.First + k);
      e->Self = (u16)(c.First + k);
      e->State = TUKZ_DETACHED;
      b.Append(&g, e);
    }
    b.Block.Fo = c.Fo;
    std::set<u32> used;
    for (u32 k = 0; k < c.InUse; ++k) used.insert(c.First + k);
    for (u32 want : c.Slots) {
      TuKz__16_t* e = b.Take(&g);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Self, want);
      EXPECT_TRUE(used.insert(e->Self).second) << "slot " << e->Self << " handed out twice";
      EXPECT_GT(b.Block.Most, e->Self);
      b.Append(&g, e);
    }
    EXPECT_EQ(FindLog("TuKz TaKu: used count names an element in use", 68).size(), c.Slots.size()) << All();
  }
}

// Adds (some left detached, as an add-begin without its end leaves them),
// removals of linked and detached elements and group clears, interleaved at
// random on a block made with a capacity, against a model: a set of the slots
// in use, the released chain as a stack, each group's list. After every step:
// the slot handed out is the chain's head, or else Fo; no slot is handed out
// twice; every slot ever handed out lies below Fo + the chain's length.
TEST_F(GroupedSlots, InterleavedAddsAndReleasesMatchAModel) {
  constexpr u32 kGroups = 3, kCapacity = 48, kRoom = 600, kLive = 400;
  for (u32 seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    MadeBlock b(kCapacity, kRoom);
    JxRe__Ti_t groups[kGroups];
    for (auto& g : groups) g = {kNone, 0, 0, 0};
    std::set<u32> used, detached;
    std::vector<u32> chain;  // back: the head
    std::vector<u32> lists[kGroups];
    std::vector<u32> owner(kRoom, kNone);
    u32 high = 0;  // 1 + the highest slot ever handed out
    std::mt19937 rng(seed);
    for (u32 step = 0; step < 20000; ++step) {
      const u32 op = rng() % 100;
      if (used.empty() || (op < 55 && used.size() < kLive)) {
        const u32 gi = rng() % kGroups;
        const u32 want = chain.empty() ? (u32)used.size() : chain.back();
        TuKz__16_t* e = b.Take(&groups[gi]);
        ASSERT_NE(e, nullptr) << "step " << step;
        const u32 slot = e->Self;
        ASSERT_EQ(slot, want) << "step " << step;
        ASSERT_EQ(e->State, TUKZ_DETACHED);
        ASSERT_TRUE(used.insert(slot).second) << "step " << step << ": slot " << slot << " is in use";
        if (!chain.empty()) chain.pop_back();
        owner[slot] = gi;
        high = std::max(high, slot + 1);
        if (op % 10 == 0) {
          detached.insert(slot);
        } else {
          b.Append(&groups[gi], e);
          lists[gi].push_back(slot);
        }
      } else if (op < 95) {
        auto at = used.begin();
        std::advance(at, rng() % used.size());
        const u32 slot = *at, gi = owner[slot];
        ASSERT_EQ(Hrx0_Ta__List__ChiG16_y(&b.Cursor, &groups[gi], b.Link(slot)), 1u) << "step " << step;
        used.erase(slot);
        if (!detached.erase(slot)) lists[gi].erase(std::find(lists[gi].begin(), lists[gi].end(), slot));
        chain.push_back(slot);
      } else {
        const u32 gi = rng() % kGroups;
        ASSERT_EQ(Hrx0_Ta__List__KoChiG16_y(&b.Cursor, &groups[gi]), 1u) << "step " << step;
        for (auto s = lists[gi].rbegin(); s != lists[gi].rend(); ++s) {  // from the tail
          used.erase(*s);
          chain.push_back(*s);
        }
        lists[gi].clear();
      }
      ASSERT_EQ(b.Block.Fo, used.size()) << "step " << step;
      ASSERT_EQ(b.Block.Most, std::max(kCapacity, high)) << "step " << step;
      ASSERT_EQ(high, used.size() + chain.size()) << "step " << step << ": a slot left out of both";
      if (chain.empty()) ASSERT_GE(b.Block.TiHo, b.Block.Most) << "step " << step;
      else ASSERT_EQ(b.Block.TiHo, chain.back()) << "step " << step;
      for (u32 gi = 0; gi < kGroups; ++gi) {
        ASSERT_EQ(groups[gi].ItemCount, lists[gi].size()) << "step " << step;
        if (!lists[gi].empty()) ASSERT_EQ(groups[gi].FirstItem, lists[gi].front()) << "step " << step;
      }
      if (step % 500 == 0) ASSERT_EQ(CheckChain(b), "") << "step " << step;
    }
    EXPECT_TRUE(FindLog("used count names").empty()) << All();
  }
}

}  // namespace
}  // namespace orvanta_test
