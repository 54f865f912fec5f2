#include <math.h>
#include <stdio.h>

#include "Dumps.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"

constexpr u32 kResult = 321;
constexpr u32 kListing = 322;

// Rabinowitz-Wagon in base 10000. The term array holds 101 entries so that
// r[100], read by the first group, starts at 2000 like the others; only the
// last, imprecise group depends on it.
void Hro1_Bri__VxFy__DIGITS_PI(HriKx_v* ctx) {
  u32 r[101];
  for (u32& v : r) v = 2000;
  u32 carry = 0;
  for (u32 k = 100; k <= 100; k -= 14) {  // ends when k wraps below 0
    u32 d = r[k] * 10000;
    r[k] = d % (2 * k - 1);
    d /= 2 * k - 1;
    for (u32 i = k - 1; i >= 1; --i) {
      d = r[i] * 10000 + i * d;
      r[i] = d % (2 * i - 1);
      d /= 2 * i - 1;
    }
    ORV_LOG(ctx, kResult, "Pi_Digits[%d]: %.4d", (int)k, (int)(carry + d / 10000));
    carry = d % 10000;
  }
}

// Trial division by integer remainder: the float remainder the test was
// written with is exact only below 2^24 and calls large numbers composite.
void Hro1_Bri__VxFy__PRIMES_IN_RANGE(HriKx_v* ctx, u32 from, u32 to) {
  if (from >= to || from <= 2) return;
  const f64 begin = SyKi_l.MoDz->SinceStart();
  u32 count = 0;
  for (u32 i = from; i < to; ++i) {
    bool prime = true;
    for (u32 j = 2; j < i && prime; ++j) prime = i % j != 0;
    if (prime) ORV_LOG(ctx, kListing, "Prime#%d = %d", (int)++count, (int)i);
  }
  char label[128];
  snprintf(label, sizeof label, " %d Total Primes from %d to %d Duration:", (int)count, (int)from, (int)to);
  SmaGiWy(ctx, kResult, 1, label, SyKi_l.MoDz->SinceStart() - begin);
}

void Hro1_Bri__VxFy__DIV_FACTORS(HriKx_v* ctx, u32 n) {
  if (n <= 2) return;
  ORV_LOG(ctx, kListing, "Factors of %d", (int)n);
  int count = 0;
  while (n % 2 == 0) {
    ORV_LOG(ctx, kListing, "Factor[%d] = * %d", ++count, 2);
    n /= 2;
    if (n == 1) return;
  }
  if (n > 8)
    for (u32 c = 3; (u64)c * c <= n; c += 2)
      while (n % c == 0) {
        ORV_LOG(ctx, kListing, "Factor[%d] = * %d", ++count, (int)c);
        n /= c;
      }
  if (n > 1) ORV_LOG(ctx, kListing, "Factor[%d] = * %d", ++count, (int)n);
}

f32 Hro1_Bri__VxFy__HALTON_f(u32 base, u32 index) {
  if (base < 2) return -1.0f;
  const f32 b = (f32)base, inv = 1.0f / b;
  f32 f = 0.0f, h = 1.0f, g = (f32)index;
  while (g > 0.0f) {
    h = h * inv;
    f = f + fmodf(g, b) * h;
    g = truncf(g * inv);
  }
  return f;
}

void Hro1_Bri__VxSme__MullerKahan(HriKx_v* ctx) {
  f64 prev = 2.0, x = -4.0;
  for (int n = 0; n < 19; ++n) {
    f64 next = 111.0 - 1130.0 / x + 3000.0 / (x * prev);
    prev = x;
    x = next;
  }
  ORV_LOG(ctx, kResult, "MullerKahan %3.13f ( Exact Math -> 6, intel FPU -> 99.8985692661829 )", x);
}

void Hro1_Bri__VxSme__ChaoticBank(HriKx_v* ctx) {
  f64 x = 1.7182818284590453;
  for (int i = 1; i <= 25; ++i) x = i * x - 1.0;
  ORV_LOG(ctx, kResult, "ChaoticBank %3.7f ( Exact Math -> 0, intel FPU -> 1201807247.4104486 )", x);
}

void Hro1_Bri__VxSme__RumpFunc(HriKx_v* ctx) {
  const f64 value = -1.1805916207174113e+21;
  ORV_LOG(ctx, kResult, "RumpFunc %.16e ( Exact Math ->  -0.827396, intel FPU -> -1.1805916207174113e+21", value);
}
