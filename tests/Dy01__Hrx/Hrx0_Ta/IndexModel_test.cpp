/*
 * Drives the tree functions through long random runs of inserts, removals, take-first calls and
 * re-keys, and holds the results against std::set models. The Ops structs give the same static
 * calls to trees with 16-bit links, with 32-bit links and with several groups in one block, so Run
 * and SameAsCalled are written once. Run keeps a code per element and periodically compares order,
 * counts, walks, searches and the released chain. SameAsCalled runs two blocks in step, one with
 * its comparator wrapped, and compares their bytes. In both, an element is detached before its key
 * changes and before its slot is released.
 */
#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <list>
#include <random>

#include "IndexLinks.h"
#include "IndexSupport.h"
#include "LogRecorder.h"

namespace orvanta_test {
namespace {

// Full counts (500,000 operations per order kind) run with ORVANTA_FULL_MODEL set.
u32 Operations() { return getenv("ORVANTA_FULL_MODEL") ? 500000 : 100000; }

// A block-wide tree keeps its root and count in the block itself, so the group argument is ignored
// and SameAsCalled may pass nullptr for it. The link record of this width is 8 bytes, against 16
// for Ops32, which is how TakeFirst and IndexBlock tell the two apart.
struct Ops16 {
  typedef TuKz__16_t L;
  static L* Find(IndexBlock<L>& b, JxRe__Ti_t*, const void* k) { return Hrx0_Ta__Tree__Fy16_p(&b.Cursor, &b.Block, k); }
  static L* Slot(IndexBlock<L>& b, JxRe__Ti_t*) { return Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block); }
  static u32 Insert(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Cha16_y(&b.Cursor, &b.Block, e); }
  static u32 Remove(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, e); }
  static L* Next(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Nx16_p(&b.Cursor, &b.Block, e); }
  static L* Prev(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Pv16_p(&b.Cursor, &b.Block, e); }
  // This is the list removal, given an element that Remove or TakeFirst has already detached; it
  // puts the slot on the chain that CheckChain follows from TiHo.
  static u32 Release(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__List__Chi16_y(&b.Cursor, &b.Block, e); }
  static u32 Root(IndexBlock<L>& b, JxRe__Ti_t*) { return b.Block.IndexHead; }
  static u32 Count(IndexBlock<L>& b, JxRe__Ti_t*) { return b.Block.Fo; }
  static JxRe__Ti_t* Header(JxRe__Ti_t*) { return nullptr; }
  static constexpr u32 kGroups = 1;
};
struct Ops32 {
  typedef TuKz__32_t L;
  static L* Find(IndexBlock<L>& b, JxRe__Ti_t*, const void* k) { return Hrx0_Ta__Tree__Fy32_p(&b.Cursor, &b.Block, k); }
  static L* Slot(IndexBlock<L>& b, JxRe__Ti_t*) { return Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block); }
  static u32 Insert(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Cha32_y(&b.Cursor, &b.Block, e); }
  static u32 Remove(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Chi32_y(&b.Cursor, &b.Block, e); }
  static L* Next(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Nx32_p(&b.Cursor, &b.Block, e); }
  static L* Prev(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__Tree__Pv32_p(&b.Cursor, &b.Block, e); }
  static u32 Release(IndexBlock<L>& b, JxRe__Ti_t*, L* e) { return Hrx0_Ta__List__Chi32_y(&b.Cursor, &b.Block, e); }
  static u32 Root(IndexBlock<L>& b, JxRe__Ti_t*) { return b.Block.IndexHead; }
  static u32 Count(IndexBlock<L>& b, JxRe__Ti_t*) { return b.Block.Fo; }
  static JxRe__Ti_t* Header(JxRe__Ti_t*) { return nullptr; }
  static constexpr u32 kGroups = 1;
};
// Root and count live in the group header here, so g must point to one. Block.Fo still counts the
// elements of the groups together, which is why Run compares it with the sum of the model sizes.
struct OpsG16 {
  typedef TuKz__16_t L;
  static L* Find(IndexBlock<L>& b, JxRe__Ti_t* g, const void* k) { return Hrx0_Ta__Tree__FyG16_p(&b.Cursor, g, k); }
  static L* Slot(IndexBlock<L>& b, JxRe__Ti_t* g) { return Hrx0_Ta__TuKz__TaKu_p(&b.Cursor, g); }
  static u32 Insert(IndexBlock<L>& b, JxRe__Ti_t* g, L* e) { return Hrx0_Ta__Tree__ChaG16_y(&b.Cursor, g, e); }
  static u32 Remove(IndexBlock<L>& b, JxRe__Ti_t* g, L* e) { return Hrx0_Ta__Tree__ChiG16_y(&b.Cursor, g, e); }
  static L* Next(IndexBlock<L>& b, JxRe__Ti_t* g, L* e) { return Hrx0_Ta__Tree__NxG16_p(&b.Cursor, g, e); }
  static L* Prev(IndexBlock<L>& b, JxRe__Ti_t* g, L* e) { return Hrx0_Ta__Tree__PvG16_p(&b.Cursor, g, e); }
  static u32 Release(IndexBlock<L>& b, JxRe__Ti_t* g, L* e) { return Hrx0_Ta__List__ChiG16_y(&b.Cursor, g, e); }
  static u32 Root(IndexBlock<L>&, JxRe__Ti_t* g) { return g->FirstItem; }
  static u32 Count(IndexBlock<L>&, JxRe__Ti_t* g) { return g->ItemCount; }
  static JxRe__Ti_t* Header(JxRe__Ti_t* g) { return g; }
  // Four trees share one block, so their elements interleave in memory and their released slots go
  // on the block's single chain.
  static constexpr u32 kGroups = 4;
};

// The take-first removal: the walk to the first element, then its removal
// along that walk (or, without it, along its own walk). None when empty.
template <typename Ops>
u32 TakeFirst(IndexBlock<typename Ops::L>& b, JxRe__Ti_t* g, bool with_path, u32* taken) {
  constexpr bool kWide = sizeof(typename Ops::L) == 16;
  hrx0_ta::TreePath path;
  *taken = hrx0_ta::TreeFirst(&b.Cursor, Ops::Root(b, g), kWide, &path);
  if (*taken >= b.Block.Most) return 0;
  // The path describes the walk just made, so nothing may change the tree between these two calls.
  return hrx0_ta::TreeRemoveFirst(&b.Cursor, Ops::Header(g), b.Link(*taken), kWide, with_path ? &path : nullptr);
}

// Keys: a code per element, written in the key type's form; rank is the exact
// order the tree must keep (floats: NaN last, -0 = +0).
struct KeyKind {
  const char* Name;
  u32 KeyType;
  u32 Codes;  // keys drawn from 0..Codes-1
};
// Rounding matters for these twelve values: as f32, 1 + 2^-52 becomes 1.0 while 1 + 2^-23 stays
// apart from it. The codes of the float kinds index this array, so their Codes must not exceed its
// length.
const f64 kNear[] = {1.0, 1.0 + 0x1p-23, 1.25, 1.75, 1.9, 2.8, -0.0, 0.0, NAN, 3.0, -1e30, 1.0 + 0x1p-52};
// Counts the listed values that are smaller, so equal values share a rank. For f32 keys, 1.0 and 1
// + 2^-52 both have -0, 0 and -1e30 below them and rank 3; for f64 keys the second one ranks 4.
// NaN compares false with everything and gets its high rank by hand.
u32 Rank(u32 key_type, u32 code) {
  if (key_type != 4 && key_type != 13 && key_type != 14) return code;
  f64 v = kNear[code];
  if (key_type != 14) v = (f32)v;
  if (isnan(v)) return 1000;
  u32 r = 0;
  for (f64 w : kNear) {
    if (key_type != 14) w = (f32)w;
    r += !isnan(w) && w < v;
  }
  return r;
}
// A key of the key type for a code, rising with the code; 8 bytes.
void KeyBytes(u8* key, u32 key_type, u32 code) {
  memset(key, 0, 8);
  if (key_type == 14) {
    f64 v = kNear[code];
    memcpy(key, &v, 8);
  } else if (key_type == 4 || key_type == 13) {
    f32 v = (f32)kNear[code];
    memcpy(key, &v, 4);
  } else if (key_type == 10) {
    const u64 v = (u64)code << 33 | code;  // both halves decide
    memcpy(key, &v, 8);
  } else {
    // Copies the low bytes of the code on a little-endian machine, so a code must fit its key:
    // below 256 for one byte, below 65,536 for two.
    memcpy(key, &code, key_type == 7 ? 1 : key_type == 8 ? 2 : 4);
  }
}
// Meant for an element outside the tree. The tree places elements by key, so a new key on a linked
// element leaves it where a later search may not look.
template <typename L>
void WriteKey(IndexBlock<L>& b, u32 i, u32 key_type, u32 code) {
  KeyBytes(b.Memory.data() + (size_t)i * b.kSize, key_type, code);
}

// The exact search through the comparator, as the searches descended before
// the index had one: the probe index set to each element compared.
template <typename L>
L* CalledFind(IndexBlock<L>& b, u32 root, const void* probe) {
  // A none link lies past Most and ends the descent; the step limit ends it should the links form
  // a cycle.
  for (u32 x = root, steps = 0; x < b.Block.Most && steps < 65; ++steps) {
    L* l = b.Link(x);
    b.Cursor.Current = x;
    const i32 r = b.Cursor.Compare(&b.Cursor, probe, l);
    if (r == 0) return l;
    x = r < 0 ? l->Left : l->Right;
  }
  return nullptr;
}

class IndexModel : public RecordingEnv {
 protected:
  template <typename Ops>
  void Run(const KeyKind& kind, u32 capacity, u32 seed);
};

// Each step draws an operation, applies it to the tree and to the model, and asserts the answer.
// The pair (rank, index) is the tree's full order: elements with equal keys stand in index order,
// so duplicates also have exactly one right place.
template <typename Ops>
void IndexModel::Run(const KeyKind& kind, u32 capacity, u32 seed) {
  typedef typename Ops::L L;
  IndexBlock<L> b(capacity, kind.KeyType);
  JxRe__Ti_t groups[Ops::kGroups]{};
  // A zeroed header would name element 0 as its root. A group can be asked for its first element
  // before it ever got a slot, so it must start at none.
  for (auto& g : groups) g.FirstItem = 0xFFFFFFFF;
  typedef std::set<std::pair<u32, u32>> Model;  // (rank, index)
  Model model[Ops::kGroups];
  std::vector<u32> code(capacity);
  std::vector<std::pair<u32, u32>> live;  // (group, index)
  std::mt19937 rng(seed);
  const u32 ops = Operations();

  // A failed ASSERT leaves only this lambda, so the loop below tests HasFatalFailure after calling
  // it.
  auto check = [&](u32 step) {
    u32 total = 0;
    for (u32 gi = 0; gi < Ops::kGroups; gi++) {
      JxRe__Ti_t* g = &groups[gi];
      std::vector<std::pair<u32, u32>> order;
      ASSERT_EQ(CheckTree(b, Ops::Root(b, g), &order), "") << kind.Name << " step " << step;
      std::vector<std::pair<u32, u32>> want(model[gi].begin(), model[gi].end()), got;
      // Ranks come from code, because the key CheckTree reports is just the first four bytes of
      // the stored one.
      for (auto& [key, i] : order) got.push_back({Rank(kind.KeyType, code[i]), i});
      ASSERT_EQ(got, want) << kind.Name << " step " << step << " group " << gi;
      ASSERT_EQ(Ops::Count(b, g), want.size()) << kind.Name << " step " << step;
      // Walks by successor and predecessor give the same order.
      std::vector<std::pair<u32, u32>> forward, backward;
      if (!want.empty()) {
        for (L* x = b.Link(want.front().second); x; x = Ops::Next(b, g, x))
          forward.push_back({Rank(kind.KeyType, code[x->Self]), x->Self});
        for (L* x = b.Link(want.back().second); x; x = Ops::Prev(b, g, x))
          backward.push_back({Rank(kind.KeyType, code[x->Self]), x->Self});
        std::reverse(backward.begin(), backward.end());
      }
      ASSERT_EQ(forward, want) << kind.Name << " step " << step;
      ASSERT_EQ(backward, want) << kind.Name << " step " << step;
      // The exact search finds a key exactly when the group holds it, and
      // the same element the comparator's descent finds.
      for (u32 probe = 0; probe < 24; probe++) {
        // The first twelve probes cover the whole float table, NaN included; the others are drawn
        // from the kind's full range, where a key may well be absent.
        const u32 c = probe < 12 ? probe % kind.Codes : rng() % kind.Codes;
        u8 key[8];
        KeyBytes(key, kind.KeyType, c);
        const u32 rank = Rank(kind.KeyType, c);
        // Index 0 is the lowest partner a rank can have, so lower_bound lands on the first element
        // of that rank if there is one.
        auto at = model[gi].lower_bound({rank, 0});
        const bool held = at != model[gi].end() && at->first == rank;
        L* found = Ops::Find(b, g, key);
        ASSERT_EQ(found != nullptr, held) << kind.Name << " step " << step << " code " << c;
        ASSERT_EQ(found, CalledFind(b, Ops::Root(b, g), key)) << kind.Name << " step " << step << " code " << c;
        if (found) ASSERT_EQ(Rank(kind.KeyType, code[found->Self]), rank);
      }
      total += want.size();
    }
    ASSERT_EQ(b.Block.Fo, total) << kind.Name << " step " << step;
    ASSERT_EQ(CheckChain(b), "") << kind.Name << " step " << step;
  };

  for (u32 step = 0; step < ops; step++) {
    // Below 1,500 live elements, 0-44 inserts, 45-69 removes and releases, 70-89 re-keys and 90-99
    // takes the first: 45 in against 35 out. From 1,500 on, inserts end at 24 and it is 25 in
    // against 55 out.
    u32 op = rng() % 100;
    // Inserts outweigh removals until about 1,500 elements live, then the
    // block breathes around that size and reuses its released slots.
    if (op < (live.size() < 1500 ? 45u : 25u) || live.empty()) {
      u32 gi = rng() % Ops::kGroups;
      L* e = Ops::Slot(b, &groups[gi]);
      if (!e) continue;  // full: the console line says so
      u32 i = e->Self;
      ASSERT_EQ(e->State, TUKZ_DETACHED);
      code[i] = rng() % kind.Codes;
      WriteKey(b, i, kind.KeyType, code[i]);
      ASSERT_EQ(Ops::Insert(b, &groups[gi], e), 1u) << kind.Name << " step " << step;
      model[gi].insert({Rank(kind.KeyType, code[i]), i});
      live.push_back({gi, i});
    } else if (op >= 90) {  // take the first element of a group
      const u32 gi = rng() % Ops::kGroups;
      u32 i;
      // Odd draws pass the recorded path and even ones pass none, so both forms of the removal are
      // exercised.
      const u32 answer = TakeFirst<Ops>(b, &groups[gi], op & 1, &i);
      if (model[gi].empty()) {
        ASSERT_EQ(answer, 0u);
        ASSERT_GE(i, b.Block.Most) << kind.Name << " step " << step;
        continue;
      }
      ASSERT_EQ(answer, 1u) << kind.Name << " step " << step << "\n" << All();
      ASSERT_EQ(i, model[gi].begin()->second) << kind.Name << " step " << step;
      ASSERT_EQ(b.Link(i)->State, TUKZ_DETACHED);
      model[gi].erase(model[gi].begin());
      ASSERT_EQ(Ops::Release(b, &groups[gi], b.Link(i)), 1u);
      auto at = std::find(live.begin(), live.end(), std::pair<u32, u32>{gi, i});
      ASSERT_NE(at, live.end());
      *at = live.back();
      live.pop_back();
    } else {
      u32 pick = rng() % live.size();
      auto [gi, i] = live[pick];
      L* e = b.Link(i);
      ASSERT_EQ(Ops::Remove(b, &groups[gi], e), 1u) << kind.Name << " step " << step << "\n" << All();
      ASSERT_EQ(e->State, TUKZ_DETACHED);
      // Erased while code[i] still holds the old code; after a re-key, Rank would give a different
      // pair and the old entry would stay in the model.
      model[gi].erase({Rank(kind.KeyType, code[i]), i});
      if (op < 70) {
        ASSERT_EQ(Ops::Release(b, &groups[gi], e), 1u);
        live[pick] = live.back();
        live.pop_back();
      } else {  // re-key
        // The element keeps its slot and its entry in live. Its key may change here because Remove
        // has detached it.
        code[i] = rng() % kind.Codes;
        WriteKey(b, i, kind.KeyType, code[i]);
        ASSERT_EQ(Ops::Insert(b, &groups[gi], e), 1u);
        model[gi].insert({Rank(kind.KeyType, code[i]), i});
      }
    }
    if (step % 1000 == 999) {
      check(step);
      if (HasFatalFailure()) return;
    }
    // Halfway, after step 50,000 in the short run, the bytes move to a new address and the old
    // ones are overwritten, so a pointer kept across the move would show up in the later checks.
    if (step == ops / 2) b.Move();
  }
  check(ops);
}

// Eight codes among some 1,500 elements force many equal keys. 200 and 60,000 fit in one and two
// bytes, and 12 is the length of kNear.
const KeyKind kKinds[] = {
    {"u32 keys, few values", 9, 8},
    {"u32 keys, many values", 9, 1u << 20},
    {"u8 keys", 7, 200},
    {"u16 keys", 8, 60000},
    {"u64 keys, few values", 10, 8},
    {"u64 keys, many values", 10, 1u << 20},
    {"float difference keys near each other", 4, 12},
    {"tolerant float keys near each other", 13, 12},
    {"tolerant double keys near each other", 14, 12},
};

TEST_F(IndexModel, BlockTree16) {
  for (const KeyKind& k : kKinds) Run<Ops16>(k, 2500, 16);
}
TEST_F(IndexModel, BlockTree32) {
  for (const KeyKind& k : kKinds) Run<Ops32>(k, 2500, 32);
}
TEST_F(IndexModel, GroupedTree16) {
  for (const KeyKind& k : kKinds) Run<OpsG16>(k, 2500, 8);
}

// The index orders some key types inline instead of calling the comparator.
// A comparator it does not recognise (the same one behind a call of the
// test's own) is always called: both blocks must end byte for byte the same
// after the same inserts, removes and re-keys, with the same answers.
Hrx0_Ta__Comparator gWrapped;
// Compare holds a plain function, so the real comparator reaches it through gWrapped, which must
// be set before the first tree call.
i32 Wrapped(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) { return gWrapped(c, probe, link); }

// Both blocks start from the same fill bytes and get matching operations, so their memory can be
// compared whole, including bytes never written.
template <typename Ops>
void SameAsCalled(const KeyKind& kind, u32 seed) {
  typedef typename Ops::L L;
  constexpr u32 kCapacity = 600;
  IndexBlock<L> inline_order(kCapacity, kind.KeyType), called(kCapacity, kind.KeyType);
  // Read before Compare is replaced; the other way round, Wrapped would call itself without end.
  gWrapped = called.Cursor.Compare;
  ASSERT_NE(gWrapped, nullptr) << kind.Name;
  called.Cursor.Compare = Wrapped;
  IndexBlock<L>* both[2] = {&inline_order, &called};
  std::vector<u32> live;
  std::mt19937 rng(seed);
  auto same = [&](u32 step) {
    ASSERT_EQ(memcmp(inline_order.Memory.data(), called.Memory.data(), inline_order.Memory.size()), 0)
        << kind.Name << " step " << step;
    ASSERT_EQ(inline_order.Block.IndexHead, called.Block.IndexHead) << kind.Name << " step " << step;
    ASSERT_EQ(inline_order.Block.Fo, called.Block.Fo) << kind.Name << " step " << step;
    ASSERT_EQ(inline_order.Cursor.Current, called.Cursor.Current) << kind.Name << " step " << step;
  };
  for (u32 step = 0; step < 6000; ++step) {
    const u32 op = rng() % 100;
    u32 answers[2];
    // Below 400 live elements, 0-54 inserts, 55-74 removes, 75-84 re-keys and 85-99 takes the
    // first: 55 in against 35 out. From 400 on it is 35 against 55, which holds the count near
    // 400, under the capacity of 600.
    if (op < (live.size() < 400 ? 55u : 35u) || live.empty()) {
      const u32 code = rng() % kind.Codes;
      u32 i = 0xFFFFFFFF;
      for (u32 b = 0; b < 2; ++b) {
        L* e = Ops::Slot(*both[b], nullptr);
        if (!e) break;
        i = e->Self;
        WriteKey(*both[b], i, kind.KeyType, code);
        answers[b] = Ops::Insert(*both[b], nullptr, e);
      }
      if (i == 0xFFFFFFFF) continue;
      ASSERT_EQ(answers[0], answers[1]) << kind.Name << " step " << step;
      live.push_back(i);
    } else if (op >= 85) {
      // Taking the first element along its walk leaves what removing it by
      // key leaves.
      u32 i;
      // live is not empty in this branch, so i names a real element and also finds its twin in the
      // other block.
      answers[0] = TakeFirst<Ops>(inline_order, nullptr, op & 1, &i);
      answers[1] = Ops::Remove(called, nullptr, called.Link(i));
      ASSERT_EQ(answers[0], answers[1]) << kind.Name << " step " << step;
      for (IndexBlock<L>* b : both) Ops::Release(*b, nullptr, b->Link(i));
      live.erase(std::find(live.begin(), live.end(), i));
    } else {
      // The code is drawn once, outside the loop, so both blocks get the same new key.
      const u32 pick = rng() % live.size(), i = live[pick], code = rng() % kind.Codes;
      for (u32 b = 0; b < 2; ++b) {
        L* e = both[b]->Link(i);
        answers[b] = Ops::Remove(*both[b], nullptr, e);
        if (op < 75) {
          Ops::Release(*both[b], nullptr, e);
        } else {
          WriteKey(*both[b], i, kind.KeyType, code);
          Ops::Insert(*both[b], nullptr, e);
        }
      }
      ASSERT_EQ(answers[0], answers[1]) << kind.Name << " step " << step;
      if (op < 75) {
        live[pick] = live.back();
        live.pop_back();
      }
    }
    same(step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST_F(IndexModel, InlineOrdersBuildTheTreesTheComparatorBuilds) {
  for (const KeyKind& k : kKinds) {
    SameAsCalled<Ops16>(k, 61);
    SameAsCalled<Ops32>(k, 62);
    if (HasFatalFailure()) return;
  }
}

// On a tree whose keys were damaged (a store file), taking the first element
// along its walk must answer, change and log what removing it by key does:
// the wind by key does not find an element whose ancestors order before it.
TEST_F(IndexModel, TakingTheFirstOfADamagedTreeDoesWhatRemovingItByKeyDoes) {
  typedef TuKz__32_t L;
  struct Damage {
    const char* Name;
    i32 Depth;  // the key changed: the first element's ancestor this far up (0: the element itself)
    u32 Key;
  };
  // The keys run from 10 to 49, so 0 orders before them and 1000 after them. Depth 99 is cut down
  // to the root below, and -1 damages nothing.
  const Damage kDamages[] = {
      {"none", -1, 0},
      {"parent ordered before the first", 1, 0},
      {"root ordered before the first", 99, 0},
      {"first ordered after the root", 0, 1000},
  };
  for (const Damage& d : kDamages) {
    for (bool with_path : {false, true}) {
      IndexBlock<L> taken(64), removed(64);
      for (IndexBlock<L>* b : {&taken, &removed})
        for (u32 k = 0; k < 40; ++k) {
          L* e = Ops32::Slot(*b, nullptr);
          // 7 and 40 share no factor, so the keys 10 to 49 occur once each, in the order 10, 17,
          // 24 and so on; element 0 holds the smallest.
          b->Key(e->Self) = 10 + (k * 7) % 40;
          ASSERT_EQ(Ops32::Insert(*b, nullptr, e), 1u);
        }
      // The left edge of the tree, ending at the first element. With five entries, Depth 0 picks
      // edge[4], Depth 1 its parent edge[3] and Depth 99 the root edge[0]. At least three entries
      // are required so that parent and root differ.
      std::vector<u32> edge;  // root first
      for (u32 x = taken.Block.IndexHead; x < taken.Block.Most; x = taken.Link(x)->Left) edge.push_back(x);
      ASSERT_GE(edge.size(), 3u);
      if (d.Depth >= 0) {
        const u32 at = edge[edge.size() - 1 - std::min<size_t>(d.Depth, edge.size() - 1)];
        taken.Key(at) = removed.Key(at) = d.Key;
      }
      ClearLog();
      u32 i;
      const u32 first_answer = TakeFirst<Ops32>(taken, nullptr, with_path, &i);
      // The first element is the end of the left links whatever the keys say, so damage must not
      // change which one is found.
      ASSERT_EQ(i, edge.back());
      const auto first_log = LogLines();
      ClearLog();
      const u32 key_answer = Ops32::Remove(removed, nullptr, removed.Link(i));
      EXPECT_EQ(first_answer, key_answer) << d.Name;
      EXPECT_EQ(LogLines(), first_log) << d.Name;
      // Only the undamaged tree lets the removal succeed. With the root's key at 0, a search for
      // key 10 turns right at the root and misses the element on the left edge.
      EXPECT_EQ(first_answer == 0, d.Depth >= 0) << d.Name << "\n" << All();
      EXPECT_EQ(memcmp(taken.Memory.data(), removed.Memory.data(), taken.Memory.size()), 0) << d.Name;
      EXPECT_EQ(taken.Block.IndexHead, removed.Block.IndexHead) << d.Name;
      EXPECT_EQ(taken.Block.Fo, removed.Block.Fo) << d.Name;
      EXPECT_EQ(taken.Cursor.Current, removed.Cursor.Current) << d.Name;
    }
  }
}

}  // namespace
}  // namespace orvanta_test
