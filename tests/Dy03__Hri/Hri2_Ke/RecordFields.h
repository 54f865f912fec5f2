// Fields of a parsed record and the counters by name, for tables of
// expected values.
#pragma once

#include "Hri2_Ke.h"

namespace orvanta_test {

// Names up to Hidden are read from the record, those from Colors on from the counters. The order
// must match kFieldNames, and since the enum is unscoped its names are visible throughout the
// namespace.
enum Field {
  IdeaKind, Named, ParentItem, ModelKind, GraphicId, LayoutKind, Slot, NewLine, Size, Verb, ToStx, ToSta,
  RefItem, Value, Font, Tint, Detail, Align, State, RangeLow, RangeHigh, Compare, Hidden,
  Colors, Fonts, Panels, Voices, OpenSection, Words
};
// Indexed by Field, 29 entries for 29 enumerators. Nothing checks the order, so a field inserted
// in one list but not at the same place in the other would label values wrongly.
inline const char* const kFieldNames[] = {
    "IdeaKind", "Named", "ParentItem", "ModelKind", "GraphicId", "LayoutKind", "Slot", "NewLine", "Size", "Verb",
    "ToStx_bu", "ToSta_bu", "RefItem", "Value", "Font", "Tint", "Detail", "Align", "State", "RangeLow",
    "RangeHigh", "Compare", "Hidden", "Colors", "Fonts", "Panels", "Voices", "OpenSection", "Words"};

// Answers a double because it holds every f32 and every 32-bit integer exactly, so one column of
// expected values serves all fields.
inline double Get(const KalItem& r, const Kal__Counters& c, Field f) {
  switch (f) {
    case IdeaKind: return r.IdeaKind;
    case Named: return r.Named;
    case ParentItem: return r.ParentItem;
    case ModelKind: return r.ModelKind;
    case GraphicId: return r.GraphicId;
    case LayoutKind: return r.LayoutKind;
    case Slot: return r.Slot;
    case NewLine: return r.NewLine;
    case Size: return r.Size;
    case Verb: return r.Verb;
    case ToStx: return r.ToStx_bu;
    case ToSta: return r.ToSta_bu;
    case RefItem: return r.RefItem;
    case Value: return r.Value;
    case Font: return r.Font;
    case Tint: return r.Tint;
    case Detail: return r.Detail;
    case Align: return r.Align;
    case State: return r.State;
    case RangeLow: return r.RangeLow;
    case RangeHigh: return r.RangeHigh;
    case Compare: return r.Compare;
    case Hidden: return r.Hidden;
    case Colors: return c.Colors;
    case Fonts: return c.Fonts;
    case Panels: return c.Panels;
    case Voices: return c.Voices;
    case OpenSection: return c.OpenSection;
    case Words: return c.Words;
  }
  // Reached only by a value outside the enum; leaving out a default lets the compiler warn about
  // an enumerator without a case.
  return -1;
}

}  // namespace orvanta_test
