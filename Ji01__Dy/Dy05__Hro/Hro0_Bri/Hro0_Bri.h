// Basics: tolerant compares, number theory, Morton codes, pairing indices, key
// curves and swizzles, and the numeric self tests.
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

// ---- Frame-time governor ---------------------------------------------------------
// Times in units of 10 microseconds (100000 = one second); levels in 1/65535.
struct HroVu__SzTy_Kwe__State {
  u16 Level;
  u16 PreviousLevel;
  u16 EarlierLevel;      // the level two steps back
  u16 InBandLevel;
  u16 Smoothed;
  u16 Target;
  u16 Shortest;          // the display's refresh period
  u16 Longest;           // 4166: 24 frames a second
  u8 Gain;               // in 1/1020
  u8 Band;               // half-width of the band, in 1/1020 of the target
  u8 InBandCount;        // at most 10
  u8 OutOfBandCount;     // at most 8
  u8 Reserved[16];
};
static_assert(sizeof(HroVu__SzTy_Kwe__State) == 36);
static_assert(offsetof(HroVu__SzTy_Kwe__State, Gain) == 16);
static_assert(offsetof(HroVu__SzTy_Kwe__State, Reserved) == 20);

// The governor part of a screen's meter record.
struct HroVu__SzTy_Kwe__Config {
  u16 Quality;           // 65535 = 1.0
  u8 Other[10];
  u8 Gain;               // 13th byte
  u8 Band;               // 14th byte
  u8 Rate;               // 15th byte: receives the effective rate
  u8 Spare;
};
static_assert(sizeof(HroVu__SzTy_Kwe__Config) == 16);
static_assert(offsetof(HroVu__SzTy_Kwe__Config, Gain) == 12);
static_assert(offsetof(HroVu__SzTy_Kwe__Config, Rate) == 14);

// Reconfigures from the config and the refresh rate (below 24, or NaN, counts
// as 24); answers the effective rate.
ORV_API i32 HroVu__SzTy_Kwe__Refresh(HroVu__SzTy_Kwe__State* state, HroVu__SzTy_Kwe__Config* config, f32 rate);
// One step with the measured frame time.
ORV_API void HroVu__SzTy_Kwe__Upd(HroVu__SzTy_Kwe__State* state, u32 frame_time);

// ---- Calculation group hooks ---------------------------------------------------
ORV_API void Hro__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hro__SyBri__Yi(HriKx_v* ctx);
ORV_API void Hro__HriKx_Ya(HriKx_v* ctx);
ORV_API void Hro__HriKx_Yi(HriKx_v* ctx);
// Pause and resume run operations (6,21) and (6,22) and answer their result.
ORV_API u64 Hro__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hro__SyBri__YoMu(HriKx_v* ctx);
ORV_API i32 Calc_Validate_yes(void);

// ---- Floating-point environment ------------------------------------------------
// Saves the environment and installs flush-to-zero with denormals-are-zero;
// Restore reinstalls the saved one. Both answer fesetenv's result.
#include <fenv.h>
ORV_API i32 Hro__FlushDenormals__As_Zero(fenv_t* saved);
ORV_API i32 Hro__FlushDenormals__Restore(const fenv_t* saved);

// ---- Key curve, progress ratio and swizzles ------------------------------------
#include "Hro1_Zz.h"

// Four (time, level) couples of bytes read as fractions of 255, times
// ascending; start and duration in the caller's time unit.
struct Hro0_Bri__KeyCurve {
  u8 Keys[8];  // T0, L0, T1, L1, T2, L2, T3, L3
  u32 Start;
  u32 Duration;
};
static_assert(sizeof(Hro0_Bri__KeyCurve) == 16 && offsetof(Hro0_Bri__KeyCurve, Start) == 8);

// 0 at now = start; L0 up to T0, L3 past T3; x is the position when the
// duration is 0.
ORV_API f32 Hro0_Bri__TxYe__VuKwi_wf(const Hro0_Bri__KeyCurve* curve, u32 now, f32 x);
// (a - b) / c clamped to [0, 1], 0 when c = 0; 1 - that when flag is set.
ORV_API f32 Hro0_Bri__TxYe__HaGi__Vo_wfa(u32 a, u32 b, u32 c, u32 flag);
// Swizzle word: bits 18-19 lane count - 1; lane k has a negate flag at bit
// 20 + 3k and a lane index in bits 21 + 3k, 22 + 3k.
ORV_API void Hro0_Bri__TxYe__F4_ChyNuF(Hro1_Zz__Vec4* out, u32 word, f32 v);
// Bit-exact: the negation flips the sign bit of any 32-bit value.
ORV_API void Hro0_Bri__TxYe__F4_MyNuF4(Hro1_Zz__Vec4* out, const u32* values, u32 word);
// A record naming a typed value: its 16-byte typed reference at +32 and its
// swizzle word at +88.
constexpr u32 HRO0_BRI_SWIZZLE_REFERENCE_AT = 32, HRO0_BRI_SWIZZLE_WORD_AT = 88, HRO0_BRI_SWIZZLE_RECORD_BYTES = 92;
// The components of the value the record's reference designates, as
// fractions of their ranges, gathered by the swizzle word; an immediate (kind
// 3) gives (its value word, 0, 0, 0) and the count 1, else the count is the
// number of values the member can take.
ORV_API void Hro0_Bri__TxYe__SuKy_MyNuF4(HriKx_v* ctx, const void* record, Hro1_Zz__Vec4* out, u32* count);

// ---- Numeric self tests (log codes 321 results, 322 listings) -------------------
ORV_API void Hro1_Bri__VxFy__DIGITS_PI(HriKx_v* ctx);
// Primes p with from <= p < to; nothing when from >= to or from <= 2.
ORV_API void Hro1_Bri__VxFy__PRIMES_IN_RANGE(HriKx_v* ctx, u32 from, u32 to);
ORV_API void Hro1_Bri__VxFy__DIV_FACTORS(HriKx_v* ctx, u32 n);
// -1 for a base below 2.
ORV_API f32 Hro1_Bri__VxFy__HALTON_f(u32 base, u32 index);
ORV_API void Hro1_Bri__VxSme__MullerKahan(HriKx_v* ctx);
ORV_API void Hro1_Bri__VxSme__ChaoticBank(HriKx_v* ctx);
ORV_API void Hro1_Bri__VxSme__RumpFunc(HriKx_v* ctx);

// ---- Calculation-group operation entry points: empty ------------------------------
ORV_API void JiWx__SyTz5__Hro__VxTro(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiZa(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiStxZo(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__StxSiZe(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiStxZe(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiNoZaChi(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiZi_NxTrx_Stz(void);
ORV_API void JiWx__SyTz5__Hro__VxGwx__SiZi_NxTrx_Stx(void);
ORV_API void JiWx__SyTz5__Hro__Do03__BraGrx00__ZaKrz(void);
ORV_API void JiWx__SyTz5__Hro__Do03__BraGrx01__ZaStzKrz(void);
ORV_API void JiWx__SyTz5__Hro__Do03__BraGrx02__VxKz_ChyNu(void);
ORV_API void JiWx__SyTz5__Hro__Do03__BraGrx03__ChyVxVo(void);
