// The collection operations against plain models, through the dispatch on
// one brain: a 32-bit block tree and a grouped 16-bit tree (std::set of
// (key, index), the tree's own order), a 32-bit block list (std::list) and an
// array (std::vector). The count is compared after every operation; the walks
// both ways, the wrapping walks, the searches, the tree invariants and the
// gate slots every kCheckEvery operations.
#include <stdlib.h>

#include <algorithm>
#include <list>
#include <random>
#include <set>
#include <string>

#include "CursorStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kCheckEvery = 1000;
constexpr u32 kGroups = 3;
void Quiet(HriKx_v*, u32, const char*, ...) {}
// A check every 1000 operations makes 320 full checks by default and 2000 with the variable set.
u32 OperationCount() { return getenv("ORVANTA_FULL_MODEL") ? 2000000 : 320000; }

enum Form { kTree, kList, kArray };

// One block under test beside its model. Shape picks which of Tree, List and Array is in use; the
// other two stay empty. Keys maps an index to its key for trees and lists and keeps old entries
// after a removal, which an add overwrites before they are read again.
struct Subject {
  const char* Name;
  Form Shape;
  bool Wide;
  u16 Cursor;
  std::set<std::pair<u32, u32>> Tree;  // (key, index)
  std::list<u32> List;                 // indices in order
  std::vector<u32> Array;              // keys by index
  std::vector<u32> Keys;               // key by index (trees, list)
  size_t Size() const { return Shape == kTree ? Tree.size() : Shape == kList ? List.size() : Array.size(); }
};

class OperationsModel : public CursorStore {
 protected:
  // A fixed seed repeats the same sequence, so a reported operation number can be reached again.
  std::mt19937 Random{20261212};
  std::vector<Subject> Subjects;

  void SetUp() override {
    CursorStore::SetUp();
    Launch.Log = Quiet;  // keep the hot loop quiet
    MakeBlock(10, 10, kLinks32 | kListed, 9, 8, 64);
    MakeBlock(11, 8, kLinks16 | kListed | kGroupedBit, 9, 8, 64, kGroups);
    MakeBlock(12, 4, kLinks32 | kListed, 0, 8, 64);
    MakeBlock(13, 0, 0, 0, 16, 64);
    Subjects.push_back({"block tree", kTree, true, CursorOverItems(10)});
    // The three group trees share the elements of one block, so their indices interleave while
    // each keeps its own order.
    for (u32 g = 0; g < kGroups; ++g) Subjects.push_back({"group tree", kTree, false, CursorOverGroup(11, g)});
    Subjects.push_back({"block list", kList, true, CursorOverItems(12)});
    Subjects.push_back({"array", kArray, false, CursorOverItems(13)});
    // The cursors made above lie below this mark, so Reset drops later slots and keeps them.
    Base = Frames[1].NextFree;
  }
  u16 Base = 0;

  // Each operation starts from the same stack: what it pushes is dropped.
  void Reset() {
    Frames[1].NextFree = Base;
    Frames[1].DataUsed = DataUsedAtBase;
  }
  // Set in the test body before the first Reset, since Reset writes it back into the frame.
  u32 DataUsedAtBase = 0;

  u32 KeyOf(Subject& s, u32 i) {
    const Hrx0_Ta__Cursor* c = CursorAt(s.Cursor);
    u32 k;
    memcpy(&k, c->Block->Data + (size_t)i * c->ElementSize, 4);
    return k;
  }
  u32 Indexed(Subject& s, size_t n) {  // the n-th element of the model's order
    if (s.Shape == kTree) return std::next(s.Tree.begin(), (long)n)->second;
    if (s.Shape == kList) return *std::next(s.List.begin(), (long)n);
    return (u32)n;
  }

  void DoAdd(Subject& s, u32 key) {
    Hrx0_Ta__Cursor* c = CursorAt(s.Cursor);
    // Read before the add, which moves the current element: a list puts the new element after the
    // old current one, or at the tail when that one is not in the list.
    const u32 anchor = c->Current;
    const u32 i = Add(s.Cursor, key);
    ASSERT_NE(i, kNone) << s.Name << " add failed\n" << All();
    if (s.Keys.size() <= i) s.Keys.resize(i + 1);
    s.Keys[i] = key;
    if (s.Shape == kTree) {
      s.Tree.insert({key, i});
    } else if (s.Shape == kList) {
      auto at = std::find(s.List.begin(), s.List.end(), anchor);
      s.List.insert(at == s.List.end() ? s.List.end() : std::next(at), i);
    } else {
      ASSERT_EQ(i, s.Array.size());
      s.Array.push_back(key);
    }
  }
  void DoRemove(Subject& s) {
    if (s.Size() == 0) return;
    const size_t n = Random() % s.Size();
    // Arrays lose an element only at the end, so half of the draws aim there; a hit in the middle
    // leaves the model unchanged. With four elements, index 3 shrinks it to three and index 1
    // keeps four.
    const u32 i = s.Shape == kArray ? (Random() % 2 ? (u32)s.Array.size() - 1 : (u32)n) : Indexed(s, n);
    Point(s.Cursor, i);
    Run(HRX0_TA_COL_REMOVE, s.Cursor);
    if (s.Shape == kTree) s.Tree.erase({s.Keys[i], i});
    if (s.Shape == kList) s.List.remove(i);
    if (s.Shape == kArray && i + 1 == s.Array.size()) s.Array.pop_back();
  }
  void DoReKey(Subject& s, u32 key) {
    if (s.Shape == kArray || s.Size() == 0) return;
    const u32 i = Indexed(s, Random() % s.Size());
    Point(s.Cursor, i);
    // Begin takes the element out of the order, so its key can be written while nothing is sorted
    // by it; end links it in again.
    Run(HRX0_TA_COL_REKEY_BEGIN, s.Cursor);
    Hrx0_Ta__Cursor* c = CursorAt(s.Cursor);
    memcpy(c->Block->Data + (size_t)i * c->ElementSize, &key, 4);
    // Read after the begin, which may have moved the current element; in a list, end links behind
    // this one.
    const u32 anchor = c->Current;
    Run(HRX0_TA_COL_REKEY_END, s.Cursor);
    if (s.Shape == kTree) {
      // The set entry is found by the old key, so Keys changes last.
      s.Tree.erase({s.Keys[i], i});
      s.Tree.insert({key, i});
    } else {
      s.List.remove(i);
      auto at = std::find(s.List.begin(), s.List.end(), anchor);
      s.List.insert(at == s.List.end() ? s.List.end() : std::next(at), i);
    }
    s.Keys[i] = key;
  }
  void DoTakeFirst(Subject& s) {
    CursorAt(s.Cursor)->ElementSlot = 0;  // no threshold
    Run(HRX0_TA_COL_TAKE_FIRST, s.Cursor);
    // The operation leaves its result in ElementSlot, and type 0 means it found nothing.
    const u32 got = TypeAt(CursorAt(s.Cursor)->ElementSlot) ? KeyAtSlot(CursorAt(s.Cursor)->ElementSlot) : kNone;
    if (s.Size() == 0) {
      EXPECT_EQ(got, kNone) << s.Name;
      return;
    }
    if (s.Shape == kTree) {
      EXPECT_EQ(got, s.Tree.begin()->first) << s.Name;
      s.Tree.erase(s.Tree.begin());
    } else if (s.Shape == kList) {
      EXPECT_EQ(got, s.Keys[s.List.front()]) << s.Name;
      s.List.pop_front();
    } else {
      EXPECT_EQ(got, s.Array.front()) << s.Name;
      if (s.Array.size() == 1) s.Array.clear();  // only the last element of an array leaves
    }
  }
  void DoClear(Subject& s) {
    Run(HRX0_TA_COL_CLEAR, s.Cursor);
    s.Tree.clear(), s.List.clear(), s.Array.clear();
  }
  u32 KeyAtSlot(u32 slot) {
    u32 k;
    memcpy(&k, At(slot).Data, 4);
    return k;
  }

  std::vector<u32> ModelKeys(Subject& s) {
    std::vector<u32> keys;
    if (s.Shape == kTree)
      for (auto& p : s.Tree) keys.push_back(p.first);
    if (s.Shape == kList)
      for (u32 i : s.List) keys.push_back(s.Keys[i]);
    if (s.Shape == kArray) keys = s.Array;
    return keys;
  }
  // A walk through the dispatch: first then next (or last then previous).
  std::vector<u32> Walk(Subject& s, bool forward) {
    std::vector<u32> keys;
    CursorAt(s.Cursor)->Repeat = 0;
    Run(forward ? HRX0_TA_COL_FIRST : HRX0_TA_COL_LAST, s.Cursor);
    // The bound lets through one key more than the model holds, so a chain that loops ends and
    // still compares unequal.
    for (u32 n = 0; TypeAt(CursorAt(s.Cursor)->ElementSlot) != 0 && n <= s.Size(); ++n) {
      keys.push_back(KeyAtSlot(CursorAt(s.Cursor)->ElementSlot));
      Run(forward ? HRX0_TA_COL_NEXT : HRX0_TA_COL_PREVIOUS, s.Cursor);
    }
    return keys;
  }

  // Left-leaning red-black shape of the tree under the cursor's header.
  template <typename L>
  std::string TreeProblem(Subject& s) {
    const Hrx0_Ta__Cursor* c = CursorAt(s.Cursor);
    const u32 none = sizeof(L) == 8 ? TUKZ_NONE16 : TUKZ_NONE32;
    auto link = [&](u32 i) { return (L*)(c->Block->Data + (size_t)i * c->ElementSize + c->Block->TuKz__Ge_su); };
    // Bit 0 of State marks a red link; bits 1 and 2 (mask 6) must be clear on an element in the
    // tree.
    auto red = [&](u32 i) { return i != none && (link(i)->State & 1); };
    int height = -1;
    std::string problem;
    // Receives itself as an argument, as a lambda has no name to recurse by. A missing child
    // counts as black: a black root with one red left child reaches its three ends with a count of
    // 1 each.
    auto walk = [&](auto&& self, u32 i, int blacks, bool parent_red, u32 depth) -> void {
      if (!problem.empty()) return;
      // A balanced tree of 32-bit indices stays within about 64 levels, so more than 70 points to
      // a cycle, and recording the problem stops the recursion.
      if (depth > 70) problem = "too deep";
      if (i == none) {
        if (height < 0) height = blacks;
        else if (height != blacks) problem = "black heights differ";
        return;
      }
      if (i >= c->Block->Most) {
        problem = "link past Most";
        return;
      }
      if (link(i)->State & 6) problem = "unlinked element in the tree";
      if (red(link(i)->Right)) problem = "red right link";
      if (parent_red && red(i)) problem = "two reds";
      self(self, link(i)->Left, blacks + !red(i), red(i), depth + 1);
      self(self, link(i)->Right, blacks + !red(i), red(i), depth + 1);
    };
    // A grouped block keeps one root in each group's header, an ungrouped one its single root in
    // the block.
    const u32 root = c->Block->Ta.LayoutBits & kGroupedBit ? ((JxRe__Ti_t*)c->IndexHeader)->FirstItem : c->Block->IndexHead;
    if (root != none && root < c->Block->Most) {
      if (red(root)) return "red root";
      walk(walk, root, 0, false, 0);
    }
    return problem;
  }

  void Check(Subject& s, u32 op) {
    const std::vector<u32> want = ModelKeys(s);
    ASSERT_EQ(Walk(s, true), want) << s.Name << " forward walk after operation " << op;
    std::vector<u32> back(want.rbegin(), want.rend());
    ASSERT_EQ(Walk(s, false), back) << s.Name << " backward walk after operation " << op;
    if (!want.empty()) {
      Run(HRX0_TA_COL_LAST, s.Cursor);
      Run(HRX0_TA_COL_NEXT_WRAP, s.Cursor);
      EXPECT_EQ(KeyAtSlot(CursorAt(s.Cursor)->ElementSlot), want.front()) << s.Name;
      Run(HRX0_TA_COL_FIRST, s.Cursor);
      Run(HRX0_TA_COL_PREVIOUS_WRAP, s.Cursor);
      EXPECT_EQ(KeyAtSlot(CursorAt(s.Cursor)->ElementSlot), want.back()) << s.Name;
    }
    if (s.Shape == kTree) {
      const std::string p = s.Wide ? TreeProblem<TuKz__32_t>(s) : TreeProblem<TuKz__16_t>(s);
      ASSERT_EQ(p, "") << s.Name << " after operation " << op;
      for (u32 n = 0; n < 20; ++n) {
        const u32 probe = Random() % 2000;
        CursorAt(s.Cursor)->ElementSlot = PushKey(probe);
        Run(HRX0_TA_COL_SEARCH, s.Cursor);
        // Index 0 sorts before the other entries with the same key, so lower_bound gives the first
        // entry at or above the probe.
        const bool held = s.Tree.lower_bound({probe, 0}) != s.Tree.end() && s.Tree.lower_bound({probe, 0})->first == probe;
        EXPECT_EQ(TypeAt(Top()) != 0, held) << s.Name << " exact search " << probe;
        if (held && TypeAt(Top())) {
          EXPECT_EQ(KeyAtSlot(Top()), probe);
        }
        CursorAt(s.Cursor)->ElementSlot = PushKey(probe);
        Run(HRX0_TA_COL_NEAREST, s.Cursor);
        if (s.Tree.empty()) {
          EXPECT_EQ(TypeAt(Top()), 0u);
          continue;
        }
        const u32 got = KeyAtSlot(Top());
        // Nearest may answer with either neighbour, not necessarily the closer one: for keys 10
        // and 50 and probe 31 both pass.
        auto hi = s.Tree.lower_bound({probe, 0});
        std::set<u32> allowed;
        if (hi != s.Tree.end()) allowed.insert(hi->first);
        if (hi != s.Tree.begin()) allowed.insert(std::prev(hi)->first);
        EXPECT_TRUE(allowed.count(got)) << s.Name << " nearest to " << probe << " gave " << got;
      }
    }
    EXPECT_TRUE(GatesEmpty());
  }
};

TEST_F(OperationsModel, MixedOperationsMatchTheModels) {
  Brain.Mind->Depth = 1;
  DataUsedAtBase = Frames[1].DataUsed;
  const u32 count = OperationCount();
  for (u32 op = 1; op <= count; ++op) {
    Reset();
    Subject& s = Subjects[Random() % Subjects.size()];
    // Of the 1000 values, 2 clear, 130 re-key and 120 take the first. Below 300 elements 598 add
    // and 150 remove; from 300 on, 418 add and 330 remove. Trees and lists therefore grow to about
    // 300 and then hover there.
    const u32 r = Random() % 1000;
    const size_t size = s.Size();
    const u32 key = Random() % 2000;
    if (r < 2) {
      DoClear(s);
    } else if (r < (size < 300 ? 600u : 420u)) {
      DoAdd(s, key);
    } else if (r < 750) {
      DoRemove(s);
    } else if (r < 880) {
      DoReKey(s, key);
    } else {
      DoTakeFirst(s);
    }
    ASSERT_EQ(Brain.Status, 0) << s.Name << " operation " << op << "\n" << All();
    ASSERT_EQ(Count(s.Cursor), s.Size()) << s.Name << " operation " << op;
    // A failed assertion in a helper returns from that helper alone, so the loop has to stop here
    // itself.
    if (HasFatalFailure()) return;
    if (op % kCheckEvery == 0)
      for (Subject& each : Subjects) {
        Reset();
        Check(each, op);
        if (HasFatalFailure()) return;
      }
  }
}

}  // namespace
}  // namespace orvanta_test
