// Shared by the value code of this module only: member addressing, the
// unfinished-code report and conversions that never leave the defined range.
#pragma once

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace hrx1_to {

constexpr u32 kCodeTodo = 79, kSubTodo = 15;

// Bytes of one component by width class (0-2 address nothing).
constexpr u32 kElementBytes[8] = {0, 0, 0, 1, 2, 4, 8, 16};

inline const u8* At(const void* member, u32 width, u32 component) {
  return static_cast<const u8*>(member) + static_cast<u64>(component) * kElementBytes[width & 7];
}
inline u8* At(void* member, u32 width, u32 component) {
  return static_cast<u8*>(member) + static_cast<u64>(component) * kElementBytes[width & 7];
}

template <typename T>
inline T Load(const u8* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
inline void Store(u8* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// A plain f32 member (float mode, 32 bits, not normalised), the typed
// values' common case: the conversion of a component is its range clamp
// alone, the same clamp reading and writing. Inline so that a getter or
// setter of such a member makes no call per component.
inline bool PlainF32(u32 bits) {
  constexpr u32 kShape = JYNO_CLASS_MASK | JYNO_FLAG | 7u << 3 | 3u << 9;
  return (bits & kShape) == (JYNO_NUMERIC | 5u << 3 | 2u << 9);
}
inline f32 ClampToRange(f32 v, f32 m0, f32 m1) {
  if (v >= m1) return m1;
  return v > m0 ? v : m0;
}

#if defined(__SSE2__)
// ClampToRange of four consecutive f32 at once, NaN and signed zeros alike:
// max(v, m0) is v > m0 ? v : m0, and v >= m1 takes m1.
inline void ClampToRange4(const u8* in, f32 m0, f32 m1, f32* out) {
  const __m128 v = _mm_loadu_ps(reinterpret_cast<const float*>(in));
  const __m128 hi = _mm_set1_ps(m1);
  const __m128 above = _mm_cmpge_ps(v, hi);
  const __m128 low = _mm_max_ps(v, _mm_set1_ps(m0));
  _mm_storeu_ps(out, _mm_or_ps(_mm_and_ps(above, hi), _mm_andnot_ps(above, low)));
}
#endif

// JyNo__Vx_Vu__My_wf and JyNo__Vx__F_Chy.
inline f32 ReadF32(const JyNo__Ti_t* d, const void* member, u32 c) {
  if (PlainF32(d->Bits)) return ClampToRange(Load<f32>(At(member, 5, c)), d->Min, d->Max);
  return JyNo__Vx_Vu__My_wf(d, member, c);
}
inline void WriteF32(const JyNo__Ti_t* d, void* member, u32 c, f32 x) {
  if (PlainF32(d->Bits)) return Store<f32>(At(member, 5, c), ClampToRange(x, d->Min, d->Max));
  JyNo__Vx__F_Chy(d, member, c, x);
}

// The context of the conversions' reports: the host brain.
HriKx_v* HostBrain();

// The fatal unfinished-code report naming the operation, its source and line.
void CodeTodo(HriKx_v* ctx, u32 code, const char* function, const char* source, int line);

// Float to integer as the hardware would for in-range values; out of range
// saturates and NaN gives 0, where a plain cast is undefined.
inline i64 ToI64(f64 v) {
  if (!(v == v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<i64>(v);
}
inline i32 ToI32(f64 v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<i32>(v);
}
inline u32 ToU32(f64 v) {
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return UINT32_MAX;
  return static_cast<u32>(v);
}

}  // namespace hrx1_to
