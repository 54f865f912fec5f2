// Random: multiplicative and scrambled generators, the integer lattice hash,
// PCG32, and value noise in one to four dimensions with its fractal sums.
#pragma once

#include "Orvanta.h"
#include "Hro1_Zz.h"

// ---- Generators -------------------------------------------------------------
// state := state x 16807 (mod 2^32); 0 stays 0. The u64 form steps two
// independent 32-bit lanes.
ORV_API u32 Hro3_Di_LCG__ChyFa_wu(u32* state);
ORV_API u64 Hro3_Di_LCG__ChyFa_du(u64* state);
ORV_API f32 Hro3_Di_LCG__ChyFa_wfa(u32* state);  // [0, 1) from the top 23 bits
ORV_API f32 Hro3_Di_LCG__ChyFa_wfn(u32* state);  // [-1, 3)
ORV_API u32 Hro3_Di_LCG__YzChyYa(u32* state);    // scrambled step
// Integer lattice hash of x as a float: 1 - h(x) / 2^30 in (-1, 1], or its
// (0, 1] form.
ORV_API f32 Hro3_Di_BroHu__ChyFa_wfn(i32 x);
ORV_API f32 Hro3_Di_BroHu__ChyFa_wfa(i32 x);

// PCG32 (XSH-RR); state[0] is the state, state[1] the odd increment.
ORV_API void Hro3_Di_PCG__YzChyYa_Cfg(u64* state, u64 seed, u64 sequence);
ORV_API u32 Hro3_Di_PCG__ChyFa_wu(u64* state);
// Uniform in [0, bound & 0xFFFF); 0 when those 16 bits are 0.
ORV_API u32 Hro3_Di_PCG__ChyFa__Rng_wu(u64* state, u32 bound);
// Logs coin flips, dice and a shuffled deck from seed 42, sequence 54.
ORV_API i32 Hro3_Di_PCG__HaGri_Distrib(HriKx_v* ctx);

// ---- One-dimensional value noise -----------------------------------------------
ORV_API f32 Calc_Noise__Smooth_wfn(i32 k);
ORV_API f32 Calc_Noise__Smooth_wfa(i32 k);
ORV_API f32 Calc_Noise__BreGwxVo_Smooth_wfn(f32 x);
ORV_API f32 Calc_Noise__Octave_wfn(u32 count, f32 x);

// ---- Lattice noise and fractal sums ------------------------------------------------
ORV_API f32 Calc_Noise__Gradient2_wfn(f32 x, f32 y);
ORV_API f32 Calc_Noise__Gradient3_wfn(f32 x, f32 y, f32 z);
ORV_API f32 Calc_Noise__Gradient4_wfn(f32 x, f32 y, f32 z, f32 w);
// out = d/dx, d/dy, d/dz, value (quintic fades).
ORV_API void Calc_Noise__NrmVu_wf4(const Hro1_Zz__Vec3* point, f32* out);
// out = the summed d/dx, d/dy, d/dy again, and the damped total.
ORV_API void Calc_Fbm3__NrmVu_wf4(const Hro1_Zz__Vec3* point, f32* out, i32 octaves, f32 divisor, f32 lacunarity);
ORV_API f32 Calc_Fractal2_wfn(u32 octaves, f32 x, f32 y, f32 step, f32 lacunarity);
ORV_API f32 Calc_Fractal3_wfn(i32 octaves, f32 x, f32 y, f32 z, f32 divisor, f32 lacunarity);
ORV_API f32 Calc_Fractal4_wfn(u32 octaves, f32 x, f32 y, f32 z, f32 w, f32 step, f32 lacunarity);
ORV_API f32 Calc_Multifractal3_wfn(f32 x, f32 y, f32 z, f32 power, f32 lacunarity, f32 octaves, f32 offset);
