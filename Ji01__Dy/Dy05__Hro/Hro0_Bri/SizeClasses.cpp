// Integer logarithms, power-of-two rounding and the pool size classes. The
// results at 0 and 1 and above 2^31 are part of the contract (the rounding
// shift wraps to 1), so each function says what it does there.
#include "Hro0_Bri.h"

ORV_API u32 Zz1_LOG2_wu(u32 a) {
  return a <= 1 ? 0 : 31u - (u32)__builtin_clz(a);
}

ORV_API u32 Zz1_LOG2__VxBraHi_wu(u32 a) {
  u32 f = Zz1_LOG2_wu(a);
  return f + ((1u << f) < a ? 1u : 0u);
}

ORV_API u32 Zz1_LOG2__GuVxTu__BrzKwe_wu(u32 n, u32 e) {
  u32 c = Zz1_LOG2__VxBraHi_wu(n);
  return (2 * e > c ? 2 * e : c) - e;
}

ORV_API u32 Zz1_Pow2_yes(u32 a) { return (a & (a - 1)) == 0 ? 1u : 0u; }

ORV_API u32 Zz1_BroHuPow2_wu(u32 a) { return 1u << Zz1_LOG2_wu(a); }

ORV_API u32 Zz1_BroHiPow2_wu(u32 a) {
  u32 f = Zz1_LOG2_wu(a);
  u32 g = 1u << f;
  return g >= a ? g : 1u << ((f + 1) & 31);
}

ORV_API u32 Zz1_BroHiPow2_Keepzero_wu(u32 a) { return a == 0 ? 0 : Zz1_BroHiPow2_wu(a); }

ORV_API u32 Zz1_KuZy_Gry__Frz_wu(u32 c) {
  u32 half = c >> 1;
  return (1u << (8 + half)) + ((c & 1) ? 1u << (7 + half) : 0u);
}

ORV_API u32 Zz1_KuZy_Tx__BraHi_Frz_wu(u32 c) { return Zz1_KuZy_Gry__Frz_wu(c) - ZZ1_HEADER; }

// Class of a request: s = min(bytes, 3 GiB) + 48 in 64 bits (3 GiB + 48 does
// not fit 32), then the power of two below it decides between its own class,
// its 1.5 class and the next power.
ORV_API u32 Zz1_Frz__KuZy_wu(u32 bytes) {
  u64 s = (u64)(bytes < 0xC0000000u ? bytes : 0xC0000000u) + ZZ1_HEADER;
  u32 f = 63u - (u32)__builtin_clzll(s);
  if (f < 8) f = 8;
  u64 p = 1ull << f;
  if (s > p + (p >> 1)) return 2 * f >= 61 ? 47u : 2 * f - 14;
  return 2 * f - 16 + (s > p ? 1u : 0u);
}

ORV_API f32 Zz1_wi_ZiSqrt_wf(f32 x) {
  i32 bits;
  __builtin_memcpy(&bits, &x, 4);
  bits = 0x5F3759DF - (bits >> 1);
  f32 y;
  __builtin_memcpy(&y, &bits, 4);
  return y * (1.5f - 0.5f * x * y * y);
}

ORV_API f32 Zz1_wi_Sqrt_wf(f32 x) {
  f32 h = 0.5f * x;
  f32 y = x;
  for (int k = 0; k < 4; ++k) y = y * (1.5f - h * y * y);
  return x * y;
}
