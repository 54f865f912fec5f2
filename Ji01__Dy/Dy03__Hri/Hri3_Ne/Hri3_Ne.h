// Containers: the container state the view, pointer, drag and thing handlers
// share (a stored row of the attic store).
#pragma once

#include "Orvanta.h"

// ContainerState: element 0 of the attic's "Markers" collection (type 678,
// 432 bytes). Container references are element references {index low,
// collection high}; a collection half of 0 is no container. The ten at 160 to
// 232 are the ones a channel rebuild re-maps. View pairs are (mode word 0x20 |
// mode, code); code 20 is the only one the view logic knows.
struct ContainerState {
  u8 Kept0[16];
  i32 ViewMode, ViewCode;
  i32 PreviousView[2];
  i32 ForwardView[2];
  u8 ViewArea[96];       // cleared on every channel rebuild
  u64 Cleared136;
  u32 Words144[2];
  u8 Kept152[8];
  u64 Pending;           // the container the next view-mode change opens
  u64 Fallback;          // used when the current one is empty
  u64 Further;
  u64 Current;
  u64 Previous;
  u64 More[5];
  u64 Focus;             // focus element of the current view
  u8 Kept248[20];
  u16 Words268[2];
  u8 Kept272[12];
  u16 Words284[2];
  u8 Kept288[144];
};
static_assert(sizeof(ContainerState) == 432);
static_assert(offsetof(ContainerState, ViewMode) == 16 && offsetof(ContainerState, ViewCode) == 20);
static_assert(offsetof(ContainerState, PreviousView) == 24 && offsetof(ContainerState, ForwardView) == 32);
static_assert(offsetof(ContainerState, ViewArea) == 40 && offsetof(ContainerState, Cleared136) == 136);
static_assert(offsetof(ContainerState, Words144) == 144 && offsetof(ContainerState, Pending) == 160);
static_assert(offsetof(ContainerState, Fallback) == 168 && offsetof(ContainerState, Further) == 176);
static_assert(offsetof(ContainerState, Current) == 184 && offsetof(ContainerState, Previous) == 192);
static_assert(offsetof(ContainerState, More) == 200 && offsetof(ContainerState, Focus) == 240);
static_assert(offsetof(ContainerState, Words268) == 268 && offsetof(ContainerState, Words284) == 284);
constexpr u32 CONTAINER_STATE_TYPE = 678;
