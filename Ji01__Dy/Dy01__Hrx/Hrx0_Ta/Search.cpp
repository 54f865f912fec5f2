// Exact and nearest search in a tree. The walk descends by the tree's own
// order (the comparator, with the probe index set to each node so that equal
// keys compare equal); it stops on the key type's equality, which for the
// float-difference and tolerant key types is wider than the order's.
#include <math.h>
#include <string.h>

#include "CursorSupport.h"
#include "IndexOrder.h"
#include "Hro0_Bri.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNone = 0xFFFFFFFF;

// Equality wider than the order: float difference truncating to 0, and the
// tolerant compares.
enum Equality : u32 { kOrder, kFloatDifference, kTolerant32, kTolerant64 };

Equality EqualityOf(u32 key_type) {
  if (key_type >= 4 && key_type <= 6) return kFloatDifference;
  if (key_type == 13) return kTolerant32;
  if (key_type == 14) return kTolerant64;
  return kOrder;
}

bool Equal(Equality q, const void* probe, const u8* key) {
  switch (q) {
    case kFloatDifference: {
      f32 p, k;
      __builtin_memcpy(&p, probe, 4);
      __builtin_memcpy(&k, key, 4);
      if (isnan(p) || isnan(k)) return false;
      const f64 d = (f64)p - (f64)k;
      return d > -1.0 && d < 1.0;
    }
    case kTolerant32: {
      f32 p, k;
      __builtin_memcpy(&p, probe, 4);
      __builtin_memcpy(&k, key, 4);
      return Zz2_KrzVx__wf_wi(p, k) == 0;
    }
    case kTolerant64: {
      f64 p, k;
      __builtin_memcpy(&p, probe, 8);
      __builtin_memcpy(&k, key, 8);
      return Zz2_KrzVx__df_wi(p, k) == 0;
    }
    default: return false;
  }
}

// Descends from the root by the order, stopping on the key type's wider
// equality: the element found (exact) or the last node visited (nearest);
// none for an empty or broken tree, or no match (exact).
template <typename L>
u32 DescendWide(Hrx0_Ta__Cursor* c, u32 root, const void* probe, Equality q, bool nearest) {
  constexpr u32 kLinkNone = Width<L>::kNone;
  constexpr u32 kPath = Width<L>::kPath;
  const Hrx0_Ta__Comparator compare = c->Compare;
  const u32 most = c->Block->Most, size = c->ElementSize, distance = c->KeyDistance;
  u8* const base = c->NodeBase;
  u32 x = root, last = kNone;
  for (u32 steps = 0; x < most && steps < kPath; ++steps) {
    const L* l = (const L*)(base + (size_t)x * size);
    c->Current = x;
    const i32 r = compare(c, probe, l);
    if (r == 0 || Equal(q, probe, (const u8*)l - distance)) return x;
    last = x;
    x = r < 0 ? l->Left : l->Right;
    if (x == kLinkNone) break;
  }
  return nearest ? last : kNone;
}

template <typename L>
u32 DescendBy(Hrx0_Ta__Cursor* c, u32 root, const void* probe, u32 key_type, bool nearest) {
  const Equality q = EqualityOf(key_type);
  if (q != kOrder) return DescendWide<L>(c, root, probe, q, nearest);
  u32 last;
  const u32 x = Descend<L>(c, root, c->Block->Most, probe, &last);
  return x != kNone || !nearest ? x : last;
}

u64 Search(HriKx_v* ctx, bool nearest) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 0);
  if (!c) return 0;
  const Form f = FormOf(c);
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  const void* probe = SlotType(s) != 0 ? s->Data : nullptr;
  u32 i = kNone;
  if (!c->IndexHeader || f.shape == kNoShape) {
  } else if (f.shape == kTree) {
    const u32 root = HeaderStart(c, f);
    if (probe && c->Compare) {
      const u32 key_type = Hrx0_Ta__KeyType(&c->Block->Ta);
      i = f.wide ? DescendBy<TuKz__32_t>(c, root, probe, key_type, nearest)
                 : DescendBy<TuKz__16_t>(c, root, probe, key_type, nearest);
    }
    c->Current = i == kNone ? NoneOf(f) : i;
  } else if (!nearest) {
    if (f.shape == kList) c->Current = NoneOf(f);
  } else if (f.shape == kArray) {
    if (HeaderCount(c, f) != 0 && c->Block->Most != 0) i = 0;
  } else {
    const u32 head = HeaderStart(c, f);
    if (head < c->Block->Most) i = head;
    c->Current = i == kNone ? NoneOf(f) : i;
  }
  PushElement(ctx, c, i == kNone ? nullptr : ElementAt(c, i), i == kNone ? NoneOf(f) : i);
  Close(ctx, 0);
  return 0;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FySe(HriKx_v* ctx) { return Search(ctx, false); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FyGwu(HriKx_v* ctx) { return Search(ctx, true); }
