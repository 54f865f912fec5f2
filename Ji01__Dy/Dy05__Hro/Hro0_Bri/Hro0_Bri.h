// Basics: tolerant compares, number theory, Morton codes and pairing indices.
#pragma once

#include "Orvanta.h"

// ---- Tolerant compares ----------------------------------------------------
// Equality tests (1 or 0) and three-way compares of bytes, 16-bit words,
// floats and doubles. Floats and doubles within ten epsilons, or within two
// epsilons of the larger magnitude, count as equal; a NaN is never equal and
// orders as -1.
ORV_API i32 Zz2_KrzHe__bf_y(u32 a, u32 b);
ORV_API i32 Zz2_KrzHe__sf_y(u32 a, u32 b);
ORV_API i32 Zz2_KrzHe__wf_y(f32 a, f32 b);
ORV_API i32 Zz2_KrzHe__df_yes(f64 a, f64 b);
ORV_API i32 Zz2_KrzVx__bf_wi(u32 a, u32 b);
ORV_API i32 Zz2_KrzVx__sf_wi(u32 a, u32 b);
ORV_API i32 Zz2_KrzVx__wf_wi(f32 a, f32 b);
ORV_API i32 Zz2_KrzVx__df_wi(f64 a, f64 b);

// ---- Number theory ----------------------------------------------------------
// Plain 64-bit products: exact while n stays below 2^32.
ORV_API u64 Hro__XpowYmodN_du(u64 x, u64 y, u64 n);
ORV_API i32 Hro__Ny_Prime_yes(u64 n, u64 a);
// A Fermat test with `rounds` witnesses drawn from a 16807 generator seeded by n.
ORV_API i32 Hro__MillerRabin_yes(u64 n, i32 rounds);
ORV_API u64 Hro__Gen__Prime_Vx_du(u64* state);

// ---- Morton codes -------------------------------------------------------------
// Two axes: bit i of x -> bit 2i, of y -> 2i + 1. Three axes: x -> 3i, y -> 3i + 1,
// z -> 3i + 2. Inputs are masked to the width of the function.
ORV_API u32 Morton2D_4bits(u32 x);
ORV_API u32 Morton2D_8bits(u32 x);
ORV_API u32 Morton2D_16bits(u32 x);
ORV_API u32 Morton3D_5bits(u32 x);
ORV_API u32 Morton3D_10bits(u32 x);
ORV_API u32 Morton2D_4val(u32 code);
ORV_API u32 Morton2D_8val(u32 code);
ORV_API u32 Morton2D_16val(u32 code);
ORV_API u32 Morton3D_5val(u32 code);
ORV_API u32 Morton3D_10val(u32 code);
// xy: x in the low 32 bits, y in the high 32 bits.
ORV_API u32 Morton2D__Bitcode_8bits(u64 xy);
ORV_API u32 Morton2D__Bitcode_16bits(u64 xy);
ORV_API u32 Morton2D__Bitcode_32bits(u64 xy);
ORV_API u32 Morton3D__Bitcode_15bits(u64 xy, u32 z);
ORV_API u32 Morton3D__Bitcode_30bits(u64 xy, u32 z);
// Decoders write x, y (, z) and return the last coordinate.
ORV_API u32 Morton2D__Valcode_8val(u32* out, u32 code);
ORV_API u32 Morton2D__Valcode_16val(u32* out, u32 code);
ORV_API u32 Morton2D__Valcode_32val(u32* out, u32 code);
ORV_API u32 Morton3D__Valcode_15val(u32* out, u32 code);
ORV_API u32 Morton3D__Valcode_30val(u32* out, u32 code);

// ---- Pairing indices ------------------------------------------------------------
// Distinct for b <= a (and c <= b <= a); wrapping 32-bit arithmetic.
ORV_API u32 Permute_Unique2D__wu(const u32* ab);
ORV_API u32 Permute_Unique3D__wu(const u32* abc);

// ---- Bit math and the pool size classes ------------------------------------
// Size class c (0-47): B(c) = 2^(8 + c/2), times 1.5 for odd c; 46 = 2 GiB,
// 47 = 3 GiB. Every block begins with a 48-byte header.
constexpr u32 ZZ1_CLASSES = 48;
constexpr u32 ZZ1_HEADER = 48;
ORV_API u32 Zz1_Pow2_yes(u32 a);                 // at most one bit set (0 counts)
ORV_API u32 Zz1_BroHuPow2_wu(u32 a);             // largest power of two <= a; 1 for 0
ORV_API u32 Zz1_BroHiPow2_wu(u32 a);             // smallest power of two >= a; 1 for 0 and above 2^31
ORV_API u32 Zz1_BroHiPow2_Keepzero_wu(u32 a);    // the same, 0 for 0
ORV_API u32 Zz1_LOG2_wu(u32 a);                  // floor(log2 a); 0 for 0 and 1
ORV_API u32 Zz1_LOG2__VxBraHi_wu(u32 a);         // ceil(log2 a); 0 for 0 and 1
ORV_API u32 Zz1_LOG2__GuVxTu__BrzKwe_wu(u32 n, u32 e);  // max(2e, ceil(log2 n)) - e
ORV_API u32 Zz1_Frz__KuZy_wu(u32 bytes);         // class holding min(bytes, 3 GiB) + 48
ORV_API u32 Zz1_KuZy_Gry__Frz_wu(u32 size_class);
ORV_API u32 Zz1_KuZy_Tx__BraHi_Frz_wu(u32 size_class);
// The square-root pair as the program has always computed it: the second one
// is only near the root around 1 (its seed is x itself).
ORV_API f32 Zz1_wi_ZiSqrt_wf(f32 x);
ORV_API f32 Zz1_wi_Sqrt_wf(f32 x);
