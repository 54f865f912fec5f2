// The runtime's rules for one description line. The parser fills the items
// without a lock, so every index read from an item is bounded here: a line
// may name any byte as its linked or second item.
#include "HandlerFrame.h"
#include "Hri5_Ye.h"

namespace {

const KalItem kNone{};

const KalItem& At(const KalItem* items, u32 lines, u32 index) {
  const KalItem* item = Hri5_Ye__Kal__Item(items, lines, index);
  return item ? *item : kNone;
}

// The item's own parameter plus the second item's value when one is named.
f32 WithSecond(const KalItem* items, u32 lines, const KalItem& item) {
  const f32 base = item.RangeLow;
  if (item.RefItem & KAL_NO_ITEM) return base;
  return base + At(items, lines, item.RefItem).Value;
}

}  // namespace

const KalItem* Hri5_Ye__Kal__Item(const KalItem* items, u32 lines, u32 index) {
  if (index > lines || index >= KAL_ITEMS) return nullptr;
  return items + index;
}

u32 Hri5_Ye__Kal__Compare(u32 op, f32 a, f32 b) {
  switch (op) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a > b;
    case 3: return a < b;
    case 4: return a >= b;
    case 5: return a <= b;
    default: return 0;
  }
}

f32 Hri5_Ye__Kal__Value(KalItem* items, u32 lines, u32 i, f32 v, f64 now) {
  KalItem* item = const_cast<KalItem*>(Hri5_Ye__Kal__Item(items, lines, i));
  if (!item) return v;
  switch (item->IdeaKind) {
    case KAL_TIME_DURATION:
    case KAL_TIME_LEFT:
      // RangeLow is the running flag, RangeHigh the time of the last tick.
      if (JiWx__Whole(item->RangeLow) != 0 && v > 0.0f) {
        const f32 left = (f32)((f64)v - now + (f64)item->RangeHigh);
        v = left > 0.0f ? left : 0.0f;
      }
      item->RangeHigh = (f32)now;
      break;
    case KAL_NUMBER: {
      const f32 lo = item->RangeLow, hi = item->RangeHigh;
      if (item->Compare) {
        if (v < lo) v = v + hi > lo ? v + hi : lo;
        else if (v > hi) {
          const f32 w = v - hi + (lo - 1.0f);
          v = w < hi ? w : hi;
        }
      } else {
        v = v < lo ? lo : (v > hi ? hi : v);
      }
      break;
    }
    default:
      break;
  }
  return v;
}

f32 Hri5_Ye__Kal__Shown(const KalItem* items, u32 lines, u32 i, f32 shown) {
  const KalItem* item = Hri5_Ye__Kal__Item(items, lines, i);
  if (!item) return shown;
  const KalItem& linked = At(items, lines, item->ToSta_bu);
  switch (item->IdeaKind) {
    case KAL_SLIDER:
    case KAL_DIAL: {
      const f32 range = linked.RangeHigh - linked.RangeLow;
      return range != 0.0f ? (linked.Value - linked.RangeLow) / range : 0.0f;
    }
    case KAL_SWITCH:
      return (f32)Hri5_Ye__Kal__Compare(item->Compare, linked.Value, WithSecond(items, lines, *item));
    default:
      return shown;
  }
}

u32 Hri5_Ye__Kal__Condition(KalItem* items, u32 lines, u32 i) {
  KalItem* item = const_cast<KalItem*>(Hri5_Ye__Kal__Item(items, lines, i));
  if (!item || item->Verb != KAL_VERB_CONDITION) return 0;
  if (item->Compare > 5) {
    if (item->RangeHigh != 0.0f) item->RangeHigh = 0.0f;
    return 0;
  }
  const f32 m = At(items, lines, item->ToSta_bu).Value;
  const f32 truth = (f32)Hri5_Ye__Kal__Compare(item->Compare, m, WithSecond(items, lines, *item));
  if (truth == item->RangeHigh) return 0;
  item->RangeHigh = truth;
  return truth == 1.0f;
}
