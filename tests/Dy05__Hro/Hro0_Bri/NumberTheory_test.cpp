#include <gtest/gtest.h>

#include "Hro0_Bri.h"
#include "Hro3_Di.h"

TEST(NumberTheory, ModularPower) {
  struct Case {
    u64 x, y, n, r;
  };
  const Case cases[] = {
      {4, 13, 497, 445}, {2, 10, 1000, 24}, {7, 1, 5, 2}, {3, 0, 7, 1}, {3, 0, 1, 0},
      {2, 30, 2147483647, 1073741824}, {123456789, 2147483646, 2147483647, 1},  // Fermat on a prime
  };
  for (const Case& c : cases) EXPECT_EQ(Hro__XpowYmodN_du(c.x, c.y, c.n), c.r) << c.x << "^" << c.y << " mod " << c.n;
  // The unreduced x multiplies at odd steps: the result equals plain modular
  // arithmetic only while x x n stays below 2^64, and that is what callers use.
  EXPECT_EQ(Hro__XpowYmodN_du(1000003, 5, 999983), 20u * 20 * 20 * 20 * 20 % 999983);
  EXPECT_EQ(Hro__XpowYmodN_du(5, 7, 0), 0u);  // no modulus: no division by zero
}

// Reference: plain recursive halving as the algorithm is usually written.
static u64 PowerRecursive(u64 x, u64 y, u64 n) {
  if (y == 1) return x % n;
  u64 t = PowerRecursive(x, y / 2, n);
  t = t * t % n;
  return (y & 1) ? x * t % n : t;
}

TEST(NumberTheory, PowerMatchesRecursiveHalving) {
  u32 s = 12345;
  for (int i = 0; i < 2000; ++i) {
    u64 n = (Hro3_Di_LCG__YzChyYa(&s) & 0x7FFFFFFF) | 2;
    u64 x = Hro3_Di_LCG__YzChyYa(&s);  // unreduced, up to 2^32
    u64 y = Hro3_Di_LCG__YzChyYa(&s) | 1;
    ASSERT_EQ(Hro__XpowYmodN_du(x, y, n), PowerRecursive(x, y, n));
  }
}

TEST(NumberTheory, FermatWitness) {
  EXPECT_EQ(Hro__Ny_Prime_yes(561, 2), 1);  // Carmichael number passes
  EXPECT_EQ(Hro__Ny_Prime_yes(15, 2), 0);
  EXPECT_EQ(Hro__Ny_Prime_yes(2, 3), 1);
  EXPECT_EQ(Hro__Ny_Prime_yes(2, 4), 0);
  EXPECT_EQ(Hro__Ny_Prime_yes(97, 5), 1);
}

TEST(NumberTheory, SeveralRounds) {
  struct Case {
    u64 n;
    i32 rounds, passes;
  };
  const Case cases[] = {
      {2, 5, 0}, {97, 5, 1}, {91, 5, 0}, {561, 5, 0}, {561, 3, 1},  // witnesses 203, 491, 409 all pass
      {2147483647, 5, 1}, {4, 5, 0}, {3, 5, 1}, {1, 5, 0}, {0, 5, 0}, {561, 0, 1}, {1, 0, 1}, {91, -2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Hro__MillerRabin_yes(c.n, c.rounds), c.passes) << c.n << " x" << c.rounds;
}

TEST(NumberTheory, WitnessesOf561) {
  // The witnesses the several-round test draws for 561, and where it stops.
  u64 lanes = 561;
  const u64 expected[5] = {203, 491, 409, 435, 45};
  for (u64 w : expected) EXPECT_EQ(Hro3_Di_LCG__ChyFa_du(&lanes) % 558 + 2, w);
  EXPECT_EQ(Hro__Ny_Prime_yes(561, 409), 1);
  EXPECT_EQ(Hro__Ny_Prime_yes(561, 435), 0);  // shares the factor 3
  EXPECT_EQ(Hro__MillerRabin_yes(561, 4), 0);
}

static bool IsPrime(u64 n) {
  if (n < 2) return false;
  for (u64 d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

TEST(NumberTheory, PrimeGenerator) {
  u64 state = 0x0000000100000001ull;
  u64 prev = state;
  for (int i = 0; i < 50; ++i) {
    u64 before = state;
    u64 p = Hro__Gen__Prime_Vx_du(&state);
    EXPECT_LT(p, 1ull << 31);
    EXPECT_EQ(p & 1, 1u);
    // The first candidate comes from the state before the step; the step is one
    // 16807 multiply per lane.
    u64 first = (before * 16807) & 0x7FFFFFFF;
    first += !(first & 1);
    EXPECT_GE(p, first);
    u64 lanes = before;
    EXPECT_EQ(state, Hro3_Di_LCG__ChyFa_du(&lanes));
    EXPECT_EQ(Hro__MillerRabin_yes(p, 5), 1);
    for (u64 q = first; q < p; q += 2) ASSERT_EQ(Hro__MillerRabin_yes(q, 5), 0) << q;
    EXPECT_TRUE(IsPrime(p) || Hro__Ny_Prime_yes(p, 2)) << p;
    prev = p;
  }
  (void)prev;
  u64 zero = 0;
  EXPECT_EQ(Hro__Gen__Prime_Vx_du(&zero), 3u);  // candidate 1, then 3
}
