// Writing a numeric component from f32, f64, i32 or u32. The f32 setter works
// in f32 throughout and rounds half away from zero by adding 0.49999997 (the
// largest float below one half) before truncating; the f64 setter does the
// same in double. The integer setters truncate and compute their normalised
// forms in double, which holds every i32 and u32 exactly. Integer results
// pass through a saturating conversion: a plain cast of an out-of-range float
// is undefined.
#include "Scales.h"

using namespace hrx1_to;

namespace {
constexpr const char* kSource = "Hrx1_To__JyNo__Chy";
constexpr f32 kHalfF = 0.49999997f;
constexpr f64 kHalfD = 0.49999999999999994;
static_assert(kHalfF < 0.5f && kHalfD < 0.5);

template <typename F>
F ClampWrite(F x, F m0, F m1) {
  if (x >= m1) return m1;
  return x > m0 ? x : m0;
}

// Signed results are limited to the member's own range; 64-bit members go
// through 32 bits.
i32 LimitSigned(i64 v, u32 w) {
  const i64 lo = w == 3 ? -128 : w == 4 ? -32768 : INT32_MIN;
  const i64 hi = w == 3 ? 127 : w == 4 ? 32767 : INT32_MAX;
  return static_cast<i32>(v < lo ? lo : v > hi ? hi : v);
}

void StoreUnsigned(const JyNo__Ti_t* d, void* member, u32 c, i64 v) {
  JyNo__Vx_GuDx__Chy_wu(d, member, c, static_cast<u32>(static_cast<u64>(v)));
}

// The normalised forms in double; half is 0 for the truncating setters.
void WriteNormalisedD(const JyNo__Ti_t* d, void* member, u32 c, f64 x, f64 half) {
  const u32 b = d->Bits, w = JyNo__Width(b);
  const f64 m0 = d->Min, m1 = d->Max;
  if (JyNo__Mode(b) != 0) {
    const f64 h = (m1 - m0) / 2.0;
    const f64 t = h == 0 ? 0.0 : (2.0 * (x - (m1 + m0) / 2.0)) / (m1 - m0);
    if (JyNo__Mode(b) == 2) {
      JyNo__Vx_GuDx__Chy_df(d, member, c, t);
      return;
    }
    f64 r = t * SignedScaleD(w);
    r = r + (r < 0 ? -half : half);
    JyNo__Vx_GuDx__Chy_wi(d, member, c, LimitSigned(ToI64(r), w));
    return;
  }
  f64 s;
  if (JyNo__Category(b) != 11) s = m1 == m0 ? 0.0 : (x - m0) / (m1 - m0);
  else if (x <= 1.0) s = m0 == 1.0 ? 0.0 : (0.5 * (x - m0)) / (1.0 - m0);
  else s = m1 == 1.0 ? 0.5 : ((x - 1.0) / (m1 - 1.0) + 1.0) * 0.5;
  f64 r = s * UnsignedScaleD(w);
  r = r + (r < 0 ? -half : half);
  StoreUnsigned(d, member, c, ToI64(r));
}

// Plain (not normalised) stores of an already clamped double.
void WritePlainD(const JyNo__Ti_t* d, void* member, u32 c, f64 x, f64 half) {
  switch (JyNo__Mode(d->Bits)) {
    case 2:
      JyNo__Vx_GuDx__Chy_df(d, member, c, x);
      break;
    case 1:
      JyNo__Vx_GuDx__Chy_wi(d, member, c, ToI32(x + (x < 0 ? -half : half)));
      break;
    default:
      StoreUnsigned(d, member, c, ToI64(x + (x < 0 ? -half : half)));
      break;
  }
}
}  // namespace

void JyNo__Vx__F_Chy(const JyNo__Ti_t* d, void* member, u32 c, f32 x) {
  const u32 b = d->Bits, w = JyNo__Width(b), mode = JyNo__Mode(b);
  const f32 m0 = d->Min, m1 = d->Max;
  x = ClampWrite(x, m0, m1);
  if (mode == 3) {
    CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 469);
    return;
  }
  if (!(b & JYNO_FLAG)) {
    if (mode == 2) {
      JyNo__Vx_GuDx__Chy_wf(d, member, c, x);
      return;
    }
    const f32 r = x + (x < 0 ? -kHalfF : kHalfF);
    if (mode == 1) JyNo__Vx_GuDx__Chy_wi(d, member, c, ToI32(r));
    else StoreUnsigned(d, member, c, ToI64(r));
    return;
  }
  if (mode != 0) {
    const f32 h = (m1 - m0) / 2.0f;
    const f32 t = h == 0 ? 0.0f : (2.0f * (x - (m1 + m0) / 2.0f)) / (m1 - m0);
    if (mode == 2) {
      JyNo__Vx_GuDx__Chy_wf(d, member, c, t);
      return;
    }
    f32 r = t * SignedScaleF(w);
    r = r + (r < 0 ? -kHalfF : kHalfF);
    JyNo__Vx_GuDx__Chy_wi(d, member, c, LimitSigned(ToI64(r), w));
    return;
  }
  f32 s;
  if (JyNo__Category(b) != 11) s = m1 == m0 ? 0.0f : (x - m0) / (m1 - m0);
  else if (x <= 1.0f) s = m0 == 1.0f ? 0.0f : (0.5f * (x - m0)) / (1.0f - m0);
  else s = m1 == 1.0f ? 0.5f : ((x - 1.0f) / (m1 - 1.0f) + 1.0f) * 0.5f;
  f32 r = s * UnsignedScaleF(w);
  r = r + (r < 0 ? -kHalfF : kHalfF);
  StoreUnsigned(d, member, c, ToI64(r));
}

void JyNo__Vx__Df_Chy(const JyNo__Ti_t* d, void* member, u32 c, f64 x) {
  x = ClampWrite<f64>(x, d->Min, d->Max);
  if (JyNo__Mode(d->Bits) == 3) {
    CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 512);
    return;
  }
  if (d->Bits & JYNO_FLAG) WriteNormalisedD(d, member, c, x, kHalfD);
  else WritePlainD(d, member, c, x, kHalfD);
}

void JyNo__Vx__I_Chy(const JyNo__Ti_t* d, void* member, u32 c, i32 v) {
  // Each bound saturates as the normalised i32 reading does.
  auto bound = [](f32 m) -> i32 {
    if (m >= 2.1474835e9f) return 0x7FFFFF80;
    if (m <= -2.1474835e9f) return static_cast<i32>(0x80000080u);
    return ToI32(m);
  };
  const i32 x = ClampWrite(v, bound(d->Min), bound(d->Max));
  if (JyNo__Mode(d->Bits) == 3) {
    CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 427);
    return;
  }
  if (d->Bits & JYNO_FLAG) WriteNormalisedD(d, member, c, x, 0.0);
  else WritePlainD(d, member, c, x, 0.0);
}

void JyNo__Vx__U_Chy(const JyNo__Ti_t* d, void* member, u32 c, u32 v) {
  auto bound = [](f32 m) -> u32 {
    if (m >= 4.294967e9f) return 0xFFFFFF00u;
    return m > 0 ? static_cast<u32>(m) : 0;
  };
  const u32 x = ClampWrite(v, bound(d->Min), bound(d->Max));
  if (JyNo__Mode(d->Bits) == 3) {
    CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 381);
    return;
  }
  if (d->Bits & JYNO_FLAG) WriteNormalisedD(d, member, c, x, 0.0);
  else WritePlainD(d, member, c, x, 0.0);
}
