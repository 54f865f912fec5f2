// Reading a numeric component as f32, f64, i32 or u32. Every step is done in
// the width of the result (f32 steps stay f32, no wider intermediate), so the
// f32 reader gives the same bits on every machine; the range is applied last
// and a NaN falls to the minimum because both comparisons fail.
#include "Scales.h"

using namespace hrx1_to;

namespace {
// Turns a raw component into a value within the member's Min and Max. The f32 and f64 readers
// choose a raw accessor by mode, undo the scaling of normalised members and clamp. The i32 and u32
// readers pass normalised members through those two and saturate the answer, but clamp plain
// integers as integers.
constexpr const char* kSource = "Hrx1_To__JyNo__My";

template <typename F>
F ClampRead(F v, F m0, F m1) {
  if (v >= m1) return m1;
  return v > m0 ? v : m0;
}

// The i32 reader's saturation of a double and of a float reading.
i32 SaturateI32(f64 v) {
  // The bounds are symmetric: -2147483648.0 answers -2147483647, so INT32_MIN is never returned.
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483647.0) return static_cast<i32>(0x80000001u);
  return ToI32(v);
}
i32 SaturateI32(f32 v) {
  // The limit is the largest float below 2^31, 2147483520 (0x7FFFFF80); the next float up no
  // longer fits an i32.
  if (v >= 2.1474835e9f) return 0x7FFFFF80;
  if (v <= -2.1474835e9f) return static_cast<i32>(0x80000080u);
  return ToI32(v);
}
u32 SaturateU32(f64 v) {
  if (v >= 4294967295.0) return UINT32_MAX;
  // Testing v > 0 sends negatives and NaN to 0 before the cast, which would be undefined for them.
  return v > 0 ? static_cast<u32>(v) : 0;
}
u32 SaturateU32(f32 v) {
  if (v >= 4.294967e9f) return 0xFFFFFF00u;
  return v > 0 ? static_cast<u32>(v) : 0;
}
}  // namespace

f32 JyNo__Vx_Vu__My_wf(const JyNo__Ti_t* d, const void* member, u32 c) {
  const u32 b = d->Bits, w = JyNo__Width(b);
  const bool normalised = b & JYNO_FLAG;
  const f32 m0 = d->Min, m1 = d->Max;
  f32 v = 0.0f;
  switch (JyNo__Mode(b)) {
    case 3:
      CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 529);
      break;
    case 2:
      v = JyNo__Vx_GuDx__My_wf(d, member, c);
      if (normalised) {
        const f32 h = (m1 - m0) / 2.0f;
        // Maps -1..1 onto m0..m1: with a range of 0 to 10, h is 5 and a stored 0.5 reads 7.5.
        v = m0 + (v * h + h);
      }
      break;
    case 1:
      v = static_cast<f32>(JyNo__Vx_GuDx__My_wi(d, member, c));
      if (normalised) {
        v = v * InvSignedScaleF(w);
        const f32 h = (m1 - m0) / 2.0f;
        v = m0 + (v * h + h);
      }
      break;
    default:
      // Above 2^24 this conversion rounds: 16777217 becomes 16777216. The f64 reader keeps every
      // u32 exact.
      v = static_cast<f32>(JyNo__Vx_GuDx__My_wu(d, member, c));
      if (normalised) {
        const f32 s = v * InvUnsignedScaleF(w);
        // Category 11 bends the scale so that s = 0.5 reads exactly 1.0, each half being linear.
        // With a range of 0.5 to 4, s = 0.25 reads 0.75 and s = 0.75 reads 2.5. The setters invert
        // the same two pieces.
        if (JyNo__Category(b) != 11) v = (m1 - m0) * s + m0;
        else if (s < 0.5f) v = (1.0f - m0) * (2.0f * s) + m0;
        else v = (m1 - 1.0f) * (2.0f * (s - 0.5f)) + 1.0f;
      }
      break;
  }
  return ClampRead(v, m0, m1);
}

f64 JyNo__Vx_Vu__My_df(const JyNo__Ti_t* d, const void* member, u32 c) {
  const u32 b = d->Bits, w = JyNo__Width(b);
  const bool normalised = b & JYNO_FLAG;
  const f64 m0 = d->Min, m1 = d->Max;
  f64 v = 0.0;
  switch (JyNo__Mode(b)) {
    case 3:
      CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 529);
      break;
    case 2:
      v = JyNo__Vx_GuDx__My_df(d, member, c);
      if (normalised) {
        const f64 h = (m1 - m0) / 2.0;
        v = m0 + (v * h + h);
      }
      break;
    case 1:
      v = JyNo__Vx_GuDx__My_wi(d, member, c);
      if (normalised) {
        v = v * InvSignedScaleD(w);
        const f64 h = (m1 - m0) / 2.0;
        v = m0 + (v * h + h);
      }
      break;
    default:
      v = JyNo__Vx_GuDx__My_wu(d, member, c);
      if (normalised) {
        const f64 s = v * InvUnsignedScaleD(w);
        if (JyNo__Category(b) != 11) v = (m1 - m0) * s + m0;
        else if (s < 0.5) v = (1.0 - m0) * (2.0 * s) + m0;
        else v = (m1 - 1.0) * (2.0 * (s - 0.5)) + 1.0;
      }
      break;
  }
  return ClampRead(v, m0, m1);
}

i32 JyNo__Vx_Vu__My_wi(const JyNo__Ti_t* d, const void* member, u32 c) {
  const u32 b = d->Bits;
  if (b & JYNO_FLAG) {
    // Width classes 3 and 4 hold 8 and 16 bits, which f32 represents exactly; wider ones need
    // double.
    if (JyNo__Width(b) <= 4) return SaturateI32(JyNo__Vx_Vu__My_wf(d, member, c));
    return SaturateI32(JyNo__Vx_Vu__My_df(d, member, c));
  }
  switch (JyNo__Mode(b)) {
    case 1: {
      const i32 v = JyNo__Vx_GuDx__My_wi(d, member, c);
      const i32 lo = ToI32(d->Min), hi = ToI32(d->Max);
      if (v >= hi) return hi;
      return v > lo ? v : lo;
    }
    case 0: {
      // The u32 reader applies the range first, then the cap: 3000000000 reads as 2147483647. Its
      // mode 0 never calls back here, so the two readers cannot recurse endlessly.
      const u32 v = JyNo__Vx_Vu__My_wu(d, member, c);
      return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<i32>(v);
    }
    case 2:
      return SaturateI32(JyNo__Vx_Vu__My_df(d, member, c));
    default:
      CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 451);
      return 0;
  }
}

u32 JyNo__Vx_Vu__My_wu(const JyNo__Ti_t* d, const void* member, u32 c) {
  const u32 b = d->Bits;
  if (b & JYNO_FLAG) {
    if (JyNo__Width(b) <= 4) return SaturateU32(JyNo__Vx_Vu__My_wf(d, member, c));
    return SaturateU32(JyNo__Vx_Vu__My_df(d, member, c));
  }
  switch (JyNo__Mode(b)) {
    case 0: {
      const u32 v = JyNo__Vx_GuDx__My_wu(d, member, c);
      const u32 lo = ToU32(d->Min), hi = ToU32(d->Max);
      if (v >= hi) return hi;
      return v > lo ? v : lo;
    }
    case 1: {
      // The signed range is applied before negatives become 0, so -3 in a member with Min -5 reads
      // 0.
      const i32 v = JyNo__Vx_Vu__My_wi(d, member, c);
      return v < 0 ? 0 : static_cast<u32>(v);
    }
    case 2:
      // The f64 reader has already clamped to the range; what remains is cut toward zero, 2.9 to
      // 2.
      return SaturateU32(JyNo__Vx_Vu__My_df(d, member, c));
    default:
      CodeTodo(HostBrain(), kCodeTodo, __func__, kSource, 395);
      return 0;
  }
}
