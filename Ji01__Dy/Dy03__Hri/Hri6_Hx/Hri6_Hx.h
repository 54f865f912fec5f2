// Scenes: the refresh of a scene's member and transform tables that the
// renderer reads, and the scene entry kept empty.
#pragma once

#include <stddef.h>

#include "Orvanta.h"

// ---------------------------------------------------------------------------
// The scene element (kind 21, first block of a lane-5 scene record) and its
// members (kind 22, second block). A member's successor is the u16 at +2 of
// its link node, at the link offset its block declares; 0xFFFF ends the list.

constexpr u32 HRI6_SCENE_END = 0xFFFF;
constexpr u32 HRI6_MEMBER_TABLE = 0xC0002F;     // default member table
constexpr u32 HRI6_TRANSFORM_TABLE = 0xC0002E;  // default transform table

struct Hri6_Hx__Scene_t {
  u32 First;             // index of the first member
  u32 Count;             // member count
  u8 Kept8[128];
  u32 Refreshes;         // +136, raised by every refresh
  u8 Kept140[76];
  u32 TransformTable;    // +216
  u32 MemberTable;       // +220
};
static_assert(sizeof(Hri6_Hx__Scene_t) == 224);
static_assert(offsetof(Hri6_Hx__Scene_t, Refreshes) == 136);
static_assert(offsetof(Hri6_Hx__Scene_t, TransformTable) == 216);
static_assert(offsetof(Hri6_Hx__Scene_t, MemberTable) == 220);

struct Hri6_Hx__Member_t {
  u8 Kept0[80];
  u32 Word80;
  u8 Kept84[36];
  u32 Word120;
  u8 Kept124[4];
  u8 Transform[64];      // +128..+191; +176 u64, +184 and +188 f32 inside it
};
static_assert(sizeof(Hri6_Hx__Member_t) == 192);
static_assert(offsetof(Hri6_Hx__Member_t, Word120) == 120);
static_assert(offsetof(Hri6_Hx__Member_t, Transform) == 128);

// One row of the member table (element i for member i).
struct Hri6_Hx__MemberRow_t {
  u32 Linked;            // 1 when the member's successor is below the member count
  f32 Value4;            // member +188
  u32 Word8;
  u32 Word12;            // member +80
  u64 Word16;            // member +176
  f32 Value24;           // member +184
  u32 Index;             // the member index
  f32 Scale[2];          // 1.0, 1.0
  f32 Weight;            // 1.0
  u32 Word44;            // member +120
  u32 Word48;
  u32 Word52[2];
  u32 Word60;
};
static_assert(sizeof(Hri6_Hx__MemberRow_t) == 64);
static_assert(offsetof(Hri6_Hx__MemberRow_t, Word16) == 16 && offsetof(Hri6_Hx__MemberRow_t, Index) == 28);
static_assert(offsetof(Hri6_Hx__MemberRow_t, Word44) == 44 && offsetof(Hri6_Hx__MemberRow_t, Word60) == 60);

// Refreshes both tables of the scene {element index low, scene record high}:
// a table id of 0 becomes its default first. The member list is followed at
// most member-count steps (a cycle is cut and logged). The refresh counter
// rises by 1 on every call that reaches the scene element.
ORV_API void Hri6_Hx__JoDi__HryMz__ChySuTy(HriKx_v* ctx, u64 scene);
// Has no effect.
ORV_API void Hri6_Hx__JoDi__HryMz__ChyMiHrx();
