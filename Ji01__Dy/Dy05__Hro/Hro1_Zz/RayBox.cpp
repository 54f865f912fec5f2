/*
 * Tests rays against axis-aligned boxes with the slopes and intercepts that Mz__Dro__VzChy stores
 * in the ray record, so a test needs no division. The record's Class picks one of 26 instances
 * from a table; the instance first rejects by origin, then by slopes, and works out the entry
 * distance only when asked. The record must therefore be filled before either record-based entry
 * point is called.
 */
#include "Hro1_Zz.h"

// The slope test, one instance per direction class. Signs are -1, 0, +1 for
// i, j, k; every branch on them is resolved at compile time, so an instance is
// a straight run of compares and multiply-adds.
namespace {

template <int S>
inline bool OriginMisses(f32 o, f32 lo, f32 hi) {
  // A ray heading down from below the box can't reach it, nor one heading up from above; on a
  // still axis the origin must already lie within the slab.
  if constexpr (S < 0) return o < lo;
  if constexpr (S > 0) return o > hi;
  return o < lo || o > hi;
}

// The b coordinate where the ray leaves the a slab, against b's slab.
template <int Sa, int Sb>
inline bool SlopeMisses(f32 intercept, f32 slope, f32 loA, f32 hiA, f32 loB, f32 hiB) {
  // A still axis has no usable slope, and the origin test has already settled it.
  if constexpr (Sa == 0 || Sb == 0) {
    return false;
  } else {
    // From (0, 0) along (1, 1) with a box of x 1 to 2 and y 3 to 4, the ray leaves the x slab at y
    // = 2, below 3, and misses.
    f32 v = intercept + slope * (Sa < 0 ? loA : hiA);
    if constexpr (Sb < 0) return v > hiB;
    return v < loB;
  }
}

template <int Si, int Sj, int Sk>
bool Hits(const Calc_Dro__Ray* r, const Calc_Dro__Aabb* b) {
  const f32 *lo = b->Min, *hi = b->Max, *o = r->Origin;
  if (OriginMisses<Si>(o[0], lo[0], hi[0]) || OriginMisses<Sj>(o[1], lo[1], hi[1]) ||
      OriginMisses<Sk>(o[2], lo[2], hi[2]))
    return false;
  // Each pair of axes is tried in both orders, because one order only catches rays that leave a's
  // slab before reaching b's.
  return !(SlopeMisses<Si, Sj>(r->Cxy, r->JbyI, lo[0], hi[0], lo[1], hi[1]) ||
           SlopeMisses<Sj, Si>(r->Cyx, r->IbyJ, lo[1], hi[1], lo[0], hi[0]) ||
           SlopeMisses<Sk, Sj>(r->Czy, r->JbyK, lo[2], hi[2], lo[1], hi[1]) ||
           SlopeMisses<Sj, Sk>(r->Cyz, r->KbyJ, lo[1], hi[1], lo[2], hi[2]) ||
           SlopeMisses<Si, Sk>(r->Cxz, r->KbyI, lo[0], hi[0], lo[2], hi[2]) ||
           SlopeMisses<Sk, Si>(r->Czx, r->IbyK, lo[2], hi[2], lo[0], hi[0]));
}

// Entry distance: the largest entry-plane distance over the moving axes.
template <int S>
inline void Enter(f32& t, bool& any, f32 o, f32 inv, f32 lo, f32 hi) {
  if constexpr (S != 0) {
    f32 ta = ((S < 0 ? hi : lo) - o) * inv;
    // The first moving axis is taken as it is, so the distance can be negative when the origin is
    // inside the box.
    t = any && t >= ta ? t : ta;
    any = true;
  }
}

template <int Si, int Sj, int Sk>
i32 Test(const Calc_Dro__Ray* r, const Calc_Dro__Aabb* b, f32* t) {
  if (!Hits<Si, Sj, Sk>(r, b)) return 0;
  if (t) {
    f32 d = 0.0f;
    bool any = false;
    Enter<Si>(d, any, r->Origin[0], r->Inverse[0], b->Min[0], b->Max[0]);
    Enter<Sj>(d, any, r->Origin[1], r->Inverse[1], b->Min[1], b->Max[1]);
    Enter<Sk>(d, any, r->Origin[2], r->Inverse[2], b->Min[2], b->Max[2]);
    *t = d;
  }
  return 1;
}

typedef i32 (*TestFn)(const Calc_Dro__Ray*, const Calc_Dro__Aabb*, f32*);
enum { M = -1, O = 0, P = 1 };

// The order must match kClassOfSigns: direction (-1, 0, 1) gives class 19, which is Test<M, O, P>.
constexpr TestFn kTests[26] = {
    Test<M, M, M>, Test<M, M, P>, Test<M, P, M>, Test<M, P, P>, Test<P, M, M>, Test<P, M, P>, Test<P, P, M>,
    Test<P, P, P>, Test<P, O, O>, Test<M, O, O>, Test<O, P, O>, Test<O, M, O>, Test<O, O, P>, Test<O, O, M>,
    Test<O, M, M>, Test<O, M, P>, Test<O, P, M>, Test<O, P, P>, Test<M, O, M>, Test<M, O, P>, Test<P, O, M>,
    Test<P, O, P>, Test<M, M, O>, Test<M, P, O>, Test<P, M, O>, Test<P, P, O>,
};

}  // namespace

i32 Calc_Dro__Ray_Aabb_yesOnly(const Calc_Dro__Ray* ray, const Calc_Dro__Aabb* box) {
  // The unsigned cast turns negative classes into large values, so one compare rejects both ends.
  u32 c = (u32)ray->Class;
  return c < 26 ? kTests[c](ray, box, nullptr) : 0;
}

i32 Calc_Dro__Ray_Aabb_yes(const Calc_Dro__Ray* ray, const Calc_Dro__Aabb* box, f32* t) {
  u32 c = (u32)ray->Class;
  if (c >= 26) return 0;
  // A local takes the distance so that *t is written only on a hit.
  f32 d;
  if (!kTests[c](ray, box, &d)) return 0;
  *t = d;
  return 1;
}

i32 Calc_Ge__Dro__Ray_Aabb_yes(const Calc_Dro__Aabb* box, const Hro1_Zz__Vec3* origin, const Hro1_Zz__Vec3* direction,
                               f32* t) {
  Calc_Dro__Ray ray;
  return Calc_Dro__Ray_Aabb_yes(Mz__Dro__VzChy(origin, direction, &ray), box, t);
}
