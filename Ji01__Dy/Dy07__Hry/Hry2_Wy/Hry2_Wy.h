// Scene display state: the per-body display words the layout engine resets
// before it draws a scene.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

// The scene header's u32 at +216 names the body-state table; 0 until the
// first reset gives it this default.
constexpr u32 HRY2_WY_BODY_STATES = TXKU_STUDY_BASE | 0x30;
constexpr u32 HRY2_WY_BODY_STATES_AT = 216;

// A body-state record (element b of the body-state table for body b).
struct Hry2_Wy__BodyState {
  f32 Scale[2];
  f32 Weight;
  u32 Index;  // the body index while it is below the scene's body count, else 0
};
static_assert(sizeof(Hry2_Wy__BodyState) == 16 && offsetof(Hry2_Wy__BodyState, Index) == 12);

// Resets the display words of the bodies of scene {index low, record high}:
// scale (1, 1), weight 1. The body chain is followed for at most the
// scene's body count steps; a chain that does not end there is cut, once
// logged.
ORV_API void Hry2_Wy__WxHri__VzTi_Ye(HriKx_v* ctx, u64 scene);
