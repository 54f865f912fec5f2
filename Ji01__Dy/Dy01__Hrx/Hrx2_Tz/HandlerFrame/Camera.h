// The camera: a scene element (kind 873) that watches one scene record and
// names the bodies the drive, pick and camera controls act on. Shared by the
// camera drive and pick handlers and the camera controls.
#pragma once

#include "HandlerFrame.h"

constexpr u32 JIWX_CAMERA_REFERENCE = 807;  // the record a camera's reference names

// A stored row of 312 bytes; fields the camera handlers do not use are kept.
struct JiWx__Camera {
  u8 Head[182];
  u16 Counter;        // change counter, 65,535 followed by 1
  u64 Reference;      // {u32 index, u32 box} of the reference record (type 807)
  u8 Kept192[60];
  u32 SceneId;        // the lane-5 scene record, also its bodies' collection
  u32 CameraBody;
  u32 CurrentBody;    // the body move, zoom and rotate act on
  u32 AlternateBody;
  u32 LastAccepted;   // last pick 0-63
  u32 RigBody;
  u16 Kept276;
  u8 PickFlags;       // bits 0-1: no pick id to publish
  u8 Kept279[17];
  u32 PickId;
  u32 Kept300;
  u16 Captures;       // plain wrap
  u16 Picks;          // plain wrap
  u32 LastPick;
};
static_assert(sizeof(JiWx__Camera) == 312 && offsetof(JiWx__Camera, Counter) == 182);
static_assert(offsetof(JiWx__Camera, Reference) == 184 && offsetof(JiWx__Camera, SceneId) == 252);
static_assert(offsetof(JiWx__Camera, CameraBody) == 256 && offsetof(JiWx__Camera, CurrentBody) == 260);
static_assert(offsetof(JiWx__Camera, AlternateBody) == 264 && offsetof(JiWx__Camera, LastAccepted) == 268);
static_assert(offsetof(JiWx__Camera, RigBody) == 272 && offsetof(JiWx__Camera, PickFlags) == 278);
static_assert(offsetof(JiWx__Camera, PickId) == 296 && offsetof(JiWx__Camera, Captures) == 304);
static_assert(offsetof(JiWx__Camera, Picks) == 306 && offsetof(JiWx__Camera, LastPick) == 308);

// The reference record's pick slot; {0xFFFFFFFF, 0} means no pick.
constexpr u32 JIWX_PICK_SLOT_AT = 64;
constexpr u64 JIWX_NO_PICK = 0x00000000FFFFFFFFull;
