// The tree's order as the index routines and the searches use it. The
// comparator is a call through the cursor; for unsigned integer keys (key
// types 7-10) the routines compare the keys themselves, with the same sign
// as the comparator gives (key order, then probe index minus the element's
// own index), so the trees they build and the elements they find are the
// same; so do the tolerant float keys (13, 14), whose tree order is exact.
// Either order is taken only when the cursor's comparator is that key type's
// comparator of the tree's link width.
#pragma once

#include <string.h>

#include "IndexLinks.h"

namespace hrx0_ta {

// Key type 7-10 of the cursor's comparator for the given link width, or 0
// (u32 keys, the most common, first).
template <typename L>
inline u32 IntegerKeyType(const Hrx0_Ta__Cursor* c) {
  const Hrx0_Ta__Comparator* half = Hrx0_Ta__Comparators + (sizeof(L) == 8 ? 20 : 0);
  const Hrx0_Ta__Comparator f = c->Compare;
  constexpr u32 kTypes[4] = {9, 10, 7, 8};
  for (u32 t : kTypes)
    if (f == half[t - 3]) return t;
  return 0;
}

// Key type 13 or 14 (the tolerant float keys, ordered exactly) of the
// cursor's comparator for the given link width, or 0.
template <typename L>
inline u32 TolerantKeyType(const Hrx0_Ta__Cursor* c) {
  const Hrx0_Ta__Comparator* half = Hrx0_Ta__Comparators + (sizeof(L) == 8 ? 20 : 0);
  const Hrx0_Ta__Comparator f = c->Compare;
  if (f == half[14 - 3]) return 14;
  if (f == half[13 - 3]) return 13;
  return 0;
}

// The comparator itself, for one probe (its key at `probe`).
struct CalledOrder {
  static constexpr bool kSidePredicted = false;
  const Hrx0_Ta__Cursor* c;
  const void* probe;
  CalledOrder(const Hrx0_Ta__Cursor* cursor, const void* key) : c(cursor), probe(key) {}
  template <typename L>
  i32 operator()(const L* node) const {
    return c->Compare(c, probe, node);
  }
};

// Unsigned integer keys at the key position: the comparator's sign. The
// probe's key and index (the cursor's current index) are read once.
template <typename K>
struct IntegerOrder {
  static constexpr bool kSidePredicted = false;
  K p;
  u32 current;
  u32 distance;  // an element's key lies this far before its link record
  IntegerOrder(const Hrx0_Ta__Cursor* c, const void* key) : current(c->Current), distance(c->KeyDistance) {
    memcpy(&p, key, sizeof p);
  }
  template <typename L>
  i32 operator()(const L* node) const {
    K k;
    memcpy(&k, (const u8*)node - distance, sizeof k);
    const i32 order = (i32)(p > k) - (i32)(p < k);
    if (__builtin_expect(order != 0, 1)) return order;
    return (i32)(current - (u32)node->Self);
  }
};

// The tolerant float keys: the comparator's exact order (NaN after every
// number, -0 equal to +0), then the same tie-break. They key the timed
// blocks, whose elements go in at one end or the other (a queue's start
// times), so an insert's side is predictable; integer keys are not.
template <typename F>
struct TolerantOrder {
  static constexpr bool kSidePredicted = true;
  F p;
  u32 current;
  u32 distance;
  bool pn;  // the probe is NaN
  TolerantOrder(const Hrx0_Ta__Cursor* c, const void* key) : current(c->Current), distance(c->KeyDistance) {
    memcpy(&p, key, sizeof p);
    pn = p != p;
  }
  template <typename L>
  i32 operator()(const L* node) const {
    F k;
    memcpy(&k, (const u8*)node - distance, sizeof k);
    // A number probe is below a NaN key: p >= NaN is false. A NaN probe is
    // above every number and equal to a NaN.
    const i32 order = __builtin_expect(pn, 0) ? (i32)(k == k) : (i32)(p > k) - (i32)!(p >= k);
    if (__builtin_expect(order != 0, 1)) return order;
    return (i32)(current - (u32)node->Self);
  }
};

template <typename O>
struct OrderTag {
  typedef O Type;
};

// Runs f with (the tag of) the order the cursor's comparator allows for link
// width L.
template <typename L, typename F>
inline auto WithOrder(const Hrx0_Ta__Cursor* c, F&& f) {
  switch (IntegerKeyType<L>(c)) {
    case 7: return f(OrderTag<IntegerOrder<u8>>{});
    case 8: return f(OrderTag<IntegerOrder<u16>>{});
    case 9: return f(OrderTag<IntegerOrder<u32>>{});
    case 10: return f(OrderTag<IntegerOrder<u64>>{});
    default: break;
  }
  switch (TolerantKeyType<L>(c)) {
    case 13: return f(OrderTag<TolerantOrder<f32>>{});
    case 14: return f(OrderTag<TolerantOrder<f64>>{});
    default: return f(OrderTag<CalledOrder>{});
  }
}

// Exact search by the order: from the root, the first element whose key
// equals the probe's (the probe index is set to each element compared, so
// equal keys compare equal); `last` gets the last element visited (the
// nearest). None for an empty or broken tree or no match. The cursor's
// current index names the element found.
template <typename L>
inline u32 DescendCalled(Hrx0_Ta__Cursor* c, u32 root, u32 most, const void* probe, u32* last) {
  constexpr u32 kLinkNone = Width<L>::kNone;
  constexpr u32 kPath = Width<L>::kPath;
  const Hrx0_Ta__Comparator compare = c->Compare;
  const u32 size = c->ElementSize;
  u8* const base = c->NodeBase;
  u32 x = root;
  if (last) *last = 0xFFFFFFFF;
  for (u32 steps = 0; x < most && steps < kPath; ++steps) {
    const L* l = (const L*)(base + (size_t)x * size);
    c->Current = x;
    const i32 r = compare(c, probe, l);
    if (r == 0) return x;
    if (last) *last = x;
    x = r < 0 ? l->Left : l->Right;
    if (x == kLinkNone) break;
  }
  return 0xFFFFFFFF;
}

// The same for unsigned integer keys: equal keys are the match, so no
// tie-break is needed. Both links are read beside the key and the child is
// picked without a branch, which random keys would mispredict; with an
// element size that is a power of two the element is found by a shift. A
// missing child (none) is at or above Most and ends the walk like a link
// out of range.
template <typename L, typename K, bool kShift, bool kNearest>
__attribute__((always_inline)) inline u32 DescendKeys(Hrx0_Ta__Cursor* c, u32 root, u32 most, const void* probe,
                                                      u32* last) {
  typedef typename Width<L>::Index Ix;
  constexpr u32 kPath = Width<L>::kPath;
  static_assert(offsetof(L, Right) == sizeof(Ix));
  const u32 size = c->ElementSize, shift = (u32)__builtin_ctz(size | 0x80000000u);
  const u8* const base = c->NodeBase;
  const u8* const keys = base - c->KeyDistance;
  if (sizeof(Ix) == 2 && most > Width<L>::kNone) most = Width<L>::kNone;
  K p;
  memcpy(&p, probe, sizeof p);
  u32 x = root, seen = 0xFFFFFFFF;
  for (u32 steps = kPath; x < most && steps != 0; --steps) {
    const size_t at = kShift ? (size_t)x << shift : (size_t)x * size;
    K k;
    Ix left, right;
    memcpy(&k, keys + at, sizeof k);
    memcpy(&left, base + at, sizeof left);
    memcpy(&right, base + at + sizeof(Ix), sizeof right);
    if (k == p) {
      c->Current = x;
      if (kNearest) *last = seen;
      return x;
    }
    if (kNearest) seen = x;
    x = __builtin_expect_with_probability(p > k, 1, 0.5) ? right : left;
  }
  if (kNearest) *last = seen;
  c->Current = seen;
  return 0xFFFFFFFF;
}

template <typename L, typename K>
__attribute__((always_inline)) inline u32 DescendInteger(Hrx0_Ta__Cursor* c, u32 root, u32 most, const void* probe,
                                                         u32* last) {
  const u32 size = c->ElementSize;
  const bool shift = (size & (size - 1)) == 0;
  if (last) {
    return shift ? DescendKeys<L, K, true, true>(c, root, most, probe, last)
                 : DescendKeys<L, K, false, true>(c, root, most, probe, last);
  }
  return shift ? DescendKeys<L, K, true, false>(c, root, most, probe, last)
               : DescendKeys<L, K, false, false>(c, root, most, probe, last);
}

// Exact search with the order the comparator allows; `last` may be null when
// the nearest element is not wanted.
template <typename L>
__attribute__((always_inline)) inline u32 Descend(Hrx0_Ta__Cursor* c, u32 root, u32 most, const void* probe, u32* last) {
  switch (IntegerKeyType<L>(c)) {
    case 7: return DescendInteger<L, u8>(c, root, most, probe, last);
    case 8: return DescendInteger<L, u16>(c, root, most, probe, last);
    case 9: return DescendInteger<L, u32>(c, root, most, probe, last);
    case 10: return DescendInteger<L, u64>(c, root, most, probe, last);
    default: return DescendCalled<L>(c, root, most, probe, last);
  }
}

}  // namespace hrx0_ta
