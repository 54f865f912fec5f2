// Physics: the moving body and the scene header rows, the body's motion
// flags, their setters and the physics module's placeholder entry points.
#pragma once

#include "Hro1_Zz.h"
#include "Orvanta.h"

// A stored row of the scene record's body block. The leading bytes and the
// gap at 232 belong to the scene record; the setters never touch them. The
// store's list link (the u16 next-body index) sits at +2 of SceneHead.
struct Hro2_Wy__MovingBody {
  u8 SceneHead[32];
  u64 LinkedBody;        // {u32 index, u32 collection} of another body
  u8 SceneHead40[88];
  Hro1_Zz__Matrix4 Transform;
  u16 Flags;  // Hro2_Wy__MotionFlags
  u16 Spare;
  Hro1_Zz__Vec3 Motion1;
  Hro1_Zz__Vec3 Motion2;
  Hro1_Zz__Vec3 Motion3;
  u8 SceneMid[12];
  Hro1_Zz__Vec3 TurnImpulse;
};
static_assert(sizeof(Hro2_Wy__MovingBody) == 256 && offsetof(Hro2_Wy__MovingBody, LinkedBody) == 32);
static_assert(offsetof(Hro2_Wy__MovingBody, Transform) == 128 && offsetof(Hro2_Wy__MovingBody, Flags) == 192);
static_assert(offsetof(Hro2_Wy__MovingBody, Motion1) == 196 && offsetof(Hro2_Wy__MovingBody, Motion2) == 208);
static_assert(offsetof(Hro2_Wy__MovingBody, Motion3) == 220 && offsetof(Hro2_Wy__MovingBody, TurnImpulse) == 244);

// The scene header: element 0 of the scene block (kind 21, type 506) of the
// current spacetime, a stored row. Its first three words are the thing list
// the scene heads (first, count, room), kept by the store's adds. Fields not
// named are carried as stored.
struct Hro2_Wy__SceneHeader {
  u32 FirstThing;        // 0xFFFF ends the list
  u32 ThingCount;
  u32 ThingRoom;
  u32 Kept12;
  u64 Name;              // text reference
  u64 Kept24;
  u64 Situation;         // element reference of the situation row the scene runs in
  u64 FirstView;         // element references
  u64 SecondView;
  u8 Kept56[24];
  f64 Word80;
  f64 Yaw;               // sixteenths of a turn
  u8 Kept96[16];
  f64 Word112;
  f32 Speed;             // the timeline's speed
  u32 SpeedWord;         // cleared with the speed by a timeline reset
  u8 Mode;               // bit 0x1 playing, 0x2 recording, 0x4 live; others kept
  u8 Kept129[7];
  u32 Word136;
  f32 Words140[8];
  f32 Words172[4];
  f32 Word188;
  u8 Kept192[16];
  u32 Models;            // study collection identifiers the scene's things point into
  u32 Shapes;
  u8 Kept216[80];
};
static_assert(sizeof(Hro2_Wy__SceneHeader) == 296);
static_assert(offsetof(Hro2_Wy__SceneHeader, ThingRoom) == 8 && offsetof(Hro2_Wy__SceneHeader, Name) == 16);
static_assert(offsetof(Hro2_Wy__SceneHeader, Situation) == 32 && offsetof(Hro2_Wy__SceneHeader, FirstView) == 40);
static_assert(offsetof(Hro2_Wy__SceneHeader, SecondView) == 48 && offsetof(Hro2_Wy__SceneHeader, Word80) == 80);
static_assert(offsetof(Hro2_Wy__SceneHeader, Yaw) == 88 && offsetof(Hro2_Wy__SceneHeader, Word112) == 112);
static_assert(offsetof(Hro2_Wy__SceneHeader, Speed) == 120 && offsetof(Hro2_Wy__SceneHeader, SpeedWord) == 124);
static_assert(offsetof(Hro2_Wy__SceneHeader, Mode) == 128);
static_assert(offsetof(Hro2_Wy__SceneHeader, Word136) == 136 && offsetof(Hro2_Wy__SceneHeader, Words140) == 140);
static_assert(offsetof(Hro2_Wy__SceneHeader, Words172) == 172 && offsetof(Hro2_Wy__SceneHeader, Word188) == 188);
static_assert(offsetof(Hro2_Wy__SceneHeader, Models) == 208 && offsetof(Hro2_Wy__SceneHeader, Shapes) == 212);

// The 16-bit motion-flag word. 0x1000 is shared by several setters.
enum Hro2_Wy__MotionFlags : u16 {
  Hro2_Wy__Flag_0001 = 0x0001,
  Hro2_Wy__Flag_0002 = 0x0002,
  Hro2_Wy__Flag_Tru = 0x0004,
  Hro2_Wy__Flag_Try = 0x0008,
  Hro2_Wy__Flag_0010 = 0x0010,
  Hro2_Wy__Flag_0020 = 0x0020,
  Hro2_Wy__Flag_0040 = 0x0040,
  Hro2_Wy__Flag_0100 = 0x0100,
  Hro2_Wy__Flag_0200 = 0x0200,
  Hro2_Wy__Flag_Moving = 0x1000,
  Hro2_Wy__Flag_2000 = 0x2000,
};

// ---- Setters: body must not be null; each touches only the flag word -------
ORV_API void Hro2_Wy__JoDz__KriCha_WxHri(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChi_WxHri(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_SpyTru(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_SpyTry(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_GeDryPz(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_KwyDri(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_KwyWx(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_WaTre(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_GwaTre(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_SaTre(Hro2_Wy__MovingBody* body);
ORV_API void Hro2_Wy__JoDz__KriChy_DroFe(Hro2_Wy__MovingBody* body);
// The stop reset: also zeroes the three motion vectors and the turn impulse.
ORV_API void Hro2_Wy__JoDz__KriChy_KwySpo(Hro2_Wy__MovingBody* body);

// ---- Physics placeholders ------------------------------------------------------------
// The first two end the process with the "!-CODE TODO-!" report.
ORV_API void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Mz(HriKx_v* ctx);
ORV_API void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Dri(HriKx_v* ctx);
// Only clears the current slot of the brain's topic frame.
ORV_API void JiWx__SyTz5__Hro__Hro2_Wy__JoDi__VzTi_Ye(HriKx_v* ctx);
ORV_API void Calc_Frustum__ChyNu__VzChy(void);
ORV_API void Calc_Frustum__ChyNu__Img(void);
ORV_API void Calc_Frustum__ChyNu__Loc(void);
