// Math: 4x4 matrices in the row-vector convention, rotations, quaternions,
// projections, ray tests against boxes and spheres, and cubic spline bases.
#pragma once

#include "Orvanta.h"

struct Hro1_Zz__Vec2 {
  f32 x, y;
};
struct Hro1_Zz__Vec3 {
  f32 x, y, z;
};
struct Hro1_Zz__Vec4 {
  f32 x, y, z, w;
};
struct Hro1_Zz__Quat {
  f32 x, y, z, w;
};
static_assert(sizeof(Hro1_Zz__Vec2) == 8);
static_assert(sizeof(Hro1_Zz__Vec3) == 12);
static_assert(sizeof(Hro1_Zz__Quat) == 16 && offsetof(Hro1_Zz__Quat, w) == 12);

// Rows: X axis, Y axis, Z axis (forward), translation. A point is a row vector
// multiplied on the left; a product A B applies A first. m[i][j] is row i,
// column j.
struct alignas(32) Hro1_Zz__Matrix4 {
  f32 m[4][4];
};
static_assert(sizeof(Hro1_Zz__Matrix4) == 64 && alignof(Hro1_Zz__Matrix4) == 32);

// ---- Copies, transposes and products ------------------------------------------
ORV_API void Hro1_Zz__Do09__TaVe__ChyTaVe(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m);
ORV_API void Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m);
ORV_API void Hro1_Zz__Do09__TaVe__ChyZx(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m);
// out = b a: b is applied first. out may be a or b.
ORV_API void Hro1_Zz__Do09__TaVe__ChyZu_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* a,
                                             const Hro1_Zz__Matrix4* b);
ORV_API void Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* a,
                                                    const Hro1_Zz__Matrix4* b);

// ---- Rotation builders (angles in turns) ------------------------------------------
ORV_API void Hro1_Zz__Do09__TaVe__ChyGoVeRz(Hro1_Zz__Matrix4* out, u32 face);
// Rz(z) Rx(x) Ry(y): z first, then x, then y.
ORV_API void Hro1_Zz__Do09__TaVe__ChyGo__EULER(Hro1_Zz__Matrix4* out, Hro1_Zz__Vec2 xy, f32 z);
ORV_API void Hro1_Zz__Do09__TaVe__ChyGo__Zx_EULER(Hro1_Zz__Matrix4* out, Hro1_Zz__Vec2 xy, f32 z);
ORV_API void Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(Hro1_Zz__Matrix4* out, const Hro1_Zz__Quat* q);

// ---- Orientations ----------------------------------------------------------------------
ORV_API void Hro1_Zz__Do09__TaVe__RzChyGz(Hro1_Zz__Vec3* out, const Hro1_Zz__Vec3* a, const Hro1_Zz__Vec3* b);
ORV_API void Hro1_Zz__Do09__TaVe__RzChyGa(Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* up);
ORV_API void Hro1_Zz__Do09__TaVe__RzChyGzGa(Hro1_Zz__Matrix4* out, const Hro1_Zz__Vec3* eye,
                                           const Hro1_Zz__Vec3* target, const Hro1_Zz__Vec3* up);
ORV_API void Hro1_Zz__Do09__TaVe__RzChy(Hro1_Zz__Matrix4* m);

// ---- Vector transforms --------------------------------------------------------------------
ORV_API void Hro1_Zz__Do09__TaVe__GoChy_wf3(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* v);
ORV_API void Hro1_Zz__Do09__TaVe__ZxGoChy_wf3(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* v);
ORV_API void Hro1_Zz__Do09__TaVe__GeGoChy_wf3(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* v);
ORV_API void Hro1_Zz__Do09__TaVe__ZxGeGoChy_wf3(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m,
                                               const Hro1_Zz__Vec3* v);
ORV_API void Hro1_Zz__Do09__TaVe__Chy_wf3(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* v);

// ---- Projections and view matrices -----------------------------------------------------------
ORV_API void Hro1_Zz__Do09__TaVe__MzNu__Ortho(Hro1_Zz__Matrix4* out, f32 p0, f32 p1, f32 p2, f32 p3, f32 p4, f32 p5);
// camera: a float block; far is float 3, the extent factors floats 6 and 7,
// near float 8. size (width, height) may be null.
ORV_API void Hro1_Zz__Do09__TaVe__MzNu__Frustum(Hro1_Zz__Matrix4* out, const f32* camera, const u32* size, f32 k);
// b may be null; a negative scale leaves the rotation unscaled.
ORV_API void Hro1_Zz__Do09__TaVe__ChyMi_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m,
                                             const Hro1_Zz__Matrix4* b, f32 scale);

// ---- Quaternions and angles ---------------------------------------------------------------------
ORV_API void Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(Hro1_Zz__Quat* out, const Hro1_Zz__Matrix4* m);
ORV_API void Hro1_Zz__Do06__GoTu_QUATRN_Rot_F3(Hro1_Zz__Vec3* out, const Hro1_Zz__Quat* q, const Hro1_Zz__Vec3* v);
// Angles in units of pi.
ORV_API void Hro1_Zz__Do06__GoTu_EULER__Si_Mat(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m);
ORV_API void Calc_EULER3D__Si_Mat(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* m);

// The view matrix of a moving body's transform, unscaled; b may be null.
struct Hro2_Wy__MovingBody;
ORV_API Hro1_Zz__Matrix4 Hro1_Zz__Do11__ChyNu__JoDz__WxMzBz(void* ignored, const Hro2_Wy__MovingBody* body,
                                                            const Hro1_Zz__Matrix4* b);

// ---- Spline bases and cubic segments ---------------------------------------------------------------
// Rows: coefficients of u^3, u^2, u, 1; column j belongs to control value Pj.
// 0 Catmull-Rom, 1 B-spline, 2 Hermite (P0, T0, T1, P1), 3 Bezier, 4 linear P1-P2.
ORV_API Hro1_Zz__Matrix4 Hro1_Zz__SplineBasis[5];
// Null for an index above 4.
ORV_API Hro1_Zz__Matrix4* Calc_My__GwxZyVe_v(u32 index);
// TCB word: signed bytes 0, 1, 2 give tension, continuity, bias as (s + 0.5) / 127.5.
ORV_API void Calc_Gen__GwxZyVe__Tcb_Global(Hro1_Zz__Matrix4* out, u32 word);
ORV_API void Calc_Gen__GwxZyVe__Tcb_Local(Hro1_Zz__Matrix4* out, u32 w0, u32 w1, u32 w2, u32 w3);
ORV_API f32 Hro1_Zz__Do14__HroBry_wf(const Hro1_Zz__Matrix4* basis, f32 u, f32 p0, f32 p1, f32 p2, f32 p3);
// Row 3 taken as (0, 1, 0, 0): the constant term is P1.
ORV_API f32 Hro1_Zz__Do14__HroBry__Tcb_wf(const Hro1_Zz__Matrix4* basis, f32 u, f32 p0, f32 p1, f32 p2, f32 p3);
ORV_API f32 Hro1_Zz__Do14__HroBry__Tcb_Centripedal_wf(const Hro1_Zz__Matrix4* basis, f32 u, f32 p0, f32 p1, f32 p2,
                                                      f32 p3);

ORV_API void Hro1_Zz__Do09__TaVe__Rot(void);
ORV_API void Hro1_Zz__Do11__ChyNu__JoDz__WxKy(void);

// ---- Ray tests --------------------------------------------------------------------------------------
struct Calc_Dro__Aabb {
  f32 Min[3];
  f32 Max[3];
};
static_assert(sizeof(Calc_Dro__Aabb) == 24 && offsetof(Calc_Dro__Aabb, Max) == 12);

// A ray prepared for the slope test: class 0..25 names the signs of i, j, k.
// A zero component keeps 0 as its inverse, so the slopes and intercepts that
// use it reduce to 0 and the plain origin coordinate.
struct Calc_Dro__Ray {
  f32 Origin[3];
  i32 Class;
  f32 Direction[3];
  f32 Inverse[3];
  f32 IbyJ, IbyK, JbyK, JbyI, KbyI, KbyJ;
  f32 Cxy, Cxz, Cyx, Cyz, Czx, Czy;
};
static_assert(sizeof(Calc_Dro__Ray) == 88);
static_assert(offsetof(Calc_Dro__Ray, Class) == 12 && offsetof(Calc_Dro__Ray, Direction) == 16);
static_assert(offsetof(Calc_Dro__Ray, Inverse) == 28 && offsetof(Calc_Dro__Ray, IbyJ) == 40);
static_assert(offsetof(Calc_Dro__Ray, Cxy) == 64 && offsetof(Calc_Dro__Ray, Czy) == 84);

ORV_API Calc_Dro__Ray* Mz__Dro__VzChy(const Hro1_Zz__Vec3* origin, const Hro1_Zz__Vec3* direction,
                                      Calc_Dro__Ray* ray);
ORV_API i32 Calc_Dro__Ray_Aabb_yesOnly(const Calc_Dro__Ray* ray, const Calc_Dro__Aabb* box);
// On a hit writes the entry distance (not clamped: <= 0 from inside).
ORV_API i32 Calc_Dro__Ray_Aabb_yes(const Calc_Dro__Ray* ray, const Calc_Dro__Aabb* box, f32* t);
ORV_API i32 Calc_Ge__Dro__Ray_Aabb_yes(const Calc_Dro__Aabb* box, const Hro1_Zz__Vec3* origin,
                                       const Hro1_Zz__Vec3* direction, f32* t);
// direction of unit length; on a hit writes t (>= 0) and the point.
ORV_API i32 Calc_Ge__Dro__Ray_Sphere_yes(const Hro1_Zz__Vec3* center, const Hro1_Zz__Vec3* origin,
                                         const Hro1_Zz__Vec3* direction, f32* t, Hro1_Zz__Vec3* point, f32 radius);
