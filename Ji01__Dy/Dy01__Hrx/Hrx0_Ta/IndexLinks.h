// Shared by the index routines: link records reached by element index through
// the cursor, and the two kinds of index header (a group record or the block
// descriptor). Every index read from a block is checked against Most before
// it is followed: blocks come from store files.
#pragma once

#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

namespace hrx0_ta {

template <typename L>
struct Width;
template <>
struct Width<TuKz__16_t> {
  typedef u16 Index;
  static constexpr u32 kNone = TUKZ_NONE16;
  static constexpr u32 kPath = 33;
};
template <>
struct Width<TuKz__32_t> {
  typedef u32 Index;
  static constexpr u32 kNone = TUKZ_NONE32;
  static constexpr u32 kPath = 65;
};

template <typename L>
inline L* LinkOf(const Hrx0_Ta__Cursor* c, u32 index) {
  return (L*)(c->NodeBase + (size_t)index * c->ElementSize);
}

// A header's start of order and count. The start is none when at or above
// Most; grouped headers also keep the block's Fo in step on release.
struct GroupHeader {
  JxRe__Ti_t* Group;
  KuTi* Block;
  u32& Start() { return Group->FirstItem; }
  u32& Count() { return Group->ItemCount; }
  bool Grouped() const { return true; }
};
struct BlockHeader {
  KuTi* Block;
  u32& Start() { return Block->IndexHead; }
  u32& Count() { return Block->Fo; }
  bool Grouped() const { return false; }
};

// The left edge of a tree, root first, down to its first element, with the
// side each step took; the removal along it extends and rewrites it.
struct TreePath {
  u32 node[65];
  i32 cmp[65];
  u32 n;  // 0: no path
};

// The first element of the tree whose root is `start` (none of the link
// width when there is none), the walk bounded by the longest path a valid
// tree has, a broken link or path logged; `path` gets the walk.
u32 TreeFirst(Hrx0_Ta__Cursor* c, u32 start, bool wide, TreePath* path);

// Removes element e, the first in its tree's order, exactly as removing it
// by key would (group: the group record for a grouped 16-bit tree, else
// null). `path`, when not null, is TreeFirst's walk to e with no change to
// the tree since; it is used up. 0 without a comparator.
u32 TreeRemoveFirst(Hrx0_Ta__Cursor* c, JxRe__Ti_t* group, void* e, bool wide, TreePath* path);

// Logs a broken order once per call site's failure and answers 0.
u32 Broken(const Hrx0_Ta__Cursor* c, const char* routine, const char* what, u32 index);

}  // namespace hrx0_ta
