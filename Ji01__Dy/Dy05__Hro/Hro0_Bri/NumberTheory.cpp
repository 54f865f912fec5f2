#include "Hro0_Bri.h"
#include "Hro3_Di.h"

// Left-to-right square-and-multiply; the same results as halving y
// recursively: t := x mod n for the leading bit, then t := t^2 mod n per bit,
// times the unreduced x (mod n) where the bit is set.
u64 Hro__XpowYmodN_du(u64 x, u64 y, u64 n) {
  if (n == 0) return 0;       // no modulus: nothing sensible to return
  if (y == 0) return 1 % n;   // x^0
  int top = 63 - __builtin_clzll(y);
  u64 t = x % n;
  for (int bit = top - 1; bit >= 0; --bit) {
    t = t * t % n;
    if ((y >> bit) & 1) t = x * t % n;
  }
  return t;
}

i32 Hro__Ny_Prime_yes(u64 n, u64 a) { return Hro__XpowYmodN_du(a, n - 1, n) == 1; }

i32 Hro__MillerRabin_yes(u64 n, i32 rounds) {
  if (rounds <= 0) return 1;
  // Below 5 the witness range 2 .. n - 2 is empty or a single value.
  if (n < 5) return n == 3;
  u64 lanes = n;
  for (i32 r = 0; r < rounds; ++r) {
    u64 w = Hro3_Di_LCG__ChyFa_du(&lanes) % (n - 3) + 2;
    if (Hro__XpowYmodN_du(w, n - 1, n) != 1) return 0;
  }
  return 1;
}

u64 Hro__Gen__Prime_Vx_du(u64* state) {
  u64 p = (*state * 16807u) & 0x7FFFFFFFu;
  Hro3_Di_LCG__ChyFa_du(state);
  p += !(p & 1);
  // Witnesses start from the candidate itself, high lane 0.
  while (!Hro__MillerRabin_yes(p, 5)) p += 2;
  return p;
}
