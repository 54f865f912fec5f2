// A block of 32-byte elements for the index tests: the key (u32 or up to 8
// bytes) at 0, the link record at 8, checked against plain models.
#pragma once

#include <string.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Hrx0_Ta.h"
#include "OrvantaTest.h"

namespace orvanta_test {

template <typename L>
struct IndexBlock {
  u32 kSize = 32;
  u32 kLink = 8;
  static constexpr u32 kNone = sizeof(L) == 8 ? TUKZ_NONE16 : TUKZ_NONE32;
  std::vector<u8> Memory;
  KuTi Block{};
  Hrx0_Ta__Cursor Cursor{};

  IndexBlock(u32 capacity, u32 key_type = 9, u32 key_bytes = 8) {
    kLink = key_bytes;
    kSize = key_bytes + 24;
    Memory.assign((size_t)capacity * kSize, 0xAB);
    Block.ElementSize = kSize;
    Block.HrxKuHi = capacity;
    Block.TiHo = Block.IndexHead = 0xFFFFFFFF;
    Block.TuKz__Ge_su = kLink;
    Block.KeyDistance = kLink;
    Cursor.Compare = Hrx0_Ta__ZzKrz__p(sizeof(L) == 8 ? 1 : 2, key_type);
    Cursor.KeyLength = key_bytes;
    Bind();
  }
  void Bind() {
    Cursor.ElementSize = kSize;
    Cursor.Element0 = Memory.data();
    Cursor.NodeBase = Memory.data() + kLink;
    Cursor.KeyDistance = kLink;
    Cursor.Block = &Block;
    Cursor.IndexHeader = &Block;
  }
  // The block's bytes move to new memory, as a resize or a reload moves them.
  void Move() {
    std::vector<u8> moved(Memory);
    memset(Memory.data(), 0xCD, Memory.size());
    Memory.swap(moved);
    Bind();
  }
  L* Link(u32 i) { return (L*)(Memory.data() + (size_t)i * kSize + kLink); }
  u32& Key(u32 i) { return *(u32*)(Memory.data() + (size_t)i * kSize); }
  u32 KeyOf(const L* link) { return *(const u32*)((const u8*)link - kLink); }
};

// Checks the tree under root: black root, no red right link, no red left
// child of a red node, the same black height on every path; appends the
// in-order (key, index) pairs. Answers "" or what is wrong.
template <typename L>
std::string CheckTree(IndexBlock<L>& b, u32 root, std::vector<std::pair<u32, u32>>* order) {
  constexpr u32 kNone = IndexBlock<L>::kNone;
  std::string problem;
  int black_height = -1;
  u32 visited = 0;
  auto red = [&](u32 i) { return i != kNone && (b.Link(i)->State & 1); };
  auto walk = [&](auto&& self, u32 i, int blacks, bool parent_red, int depth) -> void {
    if (!problem.empty()) return;
    if (depth > 70) {
      problem = "cycle";
      return;
    }
    if (i == kNone) {
      if (black_height < 0) black_height = blacks;
      else if (black_height != blacks) problem = "black heights differ";
      return;
    }
    if (i >= b.Block.Most) {
      problem = "link past Most " + std::to_string(i);
      return;
    }
    if (++visited > b.Block.Most) {
      problem = "cycle";
      return;
    }
    L* l = b.Link(i);
    if (l->State & 6) problem = "unlinked element " + std::to_string(i) + " in tree";
    if (l->Self != i) problem = "self index of " + std::to_string(i);
    if (red(l->Right)) problem = "red right link under " + std::to_string(i);
    if (parent_red && red(i)) problem = "two reds at " + std::to_string(i);
    self(self, l->Left, blacks + !red(i), red(i), depth + 1);
    order->push_back({b.KeyOf(l), i});
    self(self, l->Right, blacks + !red(i), red(i), depth + 1);
  };
  if (root == kNone || root >= b.Block.Most) return "";
  if (red(root)) return "red root";
  walk(walk, root, 0, false, 0);
  return problem;
}

// The chain of released elements: each released once, all of them on it.
template <typename L>
std::string CheckChain(IndexBlock<L>& b) {
  std::set<u32> seen;
  for (u32 i = b.Block.TiHo; i < b.Block.Most; i = b.Link(i)->Right) {
    if (b.Link(i)->State != TUKZ_RELEASED) return "element on the chain not released: " + std::to_string(i);
    if (!seen.insert(i).second) return "chain visits " + std::to_string(i) + " twice";
  }
  for (u32 i = 0; i < b.Block.Most; i++)
    if (b.Link(i)->State == TUKZ_RELEASED && !seen.count(i)) return "released element off the chain: " + std::to_string(i);
  return "";
}

}  // namespace orvanta_test
