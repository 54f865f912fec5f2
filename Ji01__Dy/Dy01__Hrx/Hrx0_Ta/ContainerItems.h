// What the container queries and the group toggle share: the node read under
// the item collection's gate and the fields of a container item.
#pragma once

#include "Hrx0_Ta.h"

namespace hrx0_ta {

constexpr u32 kLogContainer = Orvanta__LogCode(1, 0, 3);
constexpr u32 kStateWord = 56;       // u32 in a container item
constexpr u32 kGroupSettings = 308;  // u32 in a group element's target record

// A link that names an item (collection half set, not all ones).
bool Names(u64 r);
// Reads the node of item r under its collection's exclusive gate (slot B.0):
// false when the collection cannot be opened, its items carry no nodes or the
// item cannot be reached (status 24 for an index out of range). *most, when
// given, receives the item block's Most.
bool ReadNode(HriKx_v* ctx, u64 r, TiGwe* node, u32* most);
void LogCycle(HriKx_v* ctx, const char* query, u64 r);

}  // namespace hrx0_ta
