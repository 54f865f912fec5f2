/*
 * Interleaves two or three coordinates into one Morton code and splits such codes again. The
 * encoders spread each axis so its bits leave gaps, shift it by its axis number and OR the
 * results, which cannot collide. The decoders shift the wanted axis down to bit 0 and compact it,
 * which drops the other axes' bits.
 */
#include "Hro0_Bri.h"

// Spread to even bits; narrower widths enter at the step of their width.
u32 Morton2D_4bits(u32 x) {
  u32 v = x & 0xF;
  // The mask clears the places where the copies overlap: 0xF becomes 0x33 here and 0x55 in the
  // next step.
  v = (v ^ (v << 2)) & 0x33;
  v = (v ^ (v << 1)) & 0x55;
  return v;
}

u32 Morton2D_8bits(u32 x) {
  u32 v = x & 0xFF;
  v = (v ^ (v << 4)) & 0x0F0F;
  v = (v ^ (v << 2)) & 0x3333;
  v = (v ^ (v << 1)) & 0x5555;
  return v;
}

u32 Morton2D_16bits(u32 x) {
  u32 v = x & 0xFFFF;
  v = (v ^ (v << 8)) & 0x00FF00FF;
  v = (v ^ (v << 4)) & 0x0F0F0F0F;
  v = (v ^ (v << 2)) & 0x33333333;
  v = (v ^ (v << 1)) & 0x55555555;
  return v;
}

// Each multiplier is a shift and add (257 copies the value 8 bits up); the copies never overlap,
// so no carry arises. 0x1F gives 0x1249.
u32 Morton3D_5bits(u32 x) { return (((((x & 0x1F) * 257) & 0x100F) * 17 & 0x30C3) * 5) & 0x9249; }

u32 Morton3D_10bits(u32 x) {
  u32 v = ((x & 0x3FF) * 65537) & 0x030000FF;
  v = (v * 257) & 0x0300F00F;
  v = (v * 17) & 0x030C30C3;
  v = (v * 5) & 0x09249249;
  return v;
}

// Compact the even bits; the reverse of the spread steps.
static inline u32 Compact2(u32 c) {
  u32 v = c & 0x55555555;
  v = (v ^ (v >> 1)) & 0x33333333;
  v = (v ^ (v >> 2)) & 0x0F0F0F0F;
  v = (v ^ (v >> 4)) & 0x00FF00FF;
  v = (v ^ (v >> 8)) & 0x0000FFFF;
  return v;
}

u32 Morton2D_4val(u32 code) { return Compact2(code & 0x55); }
u32 Morton2D_8val(u32 code) { return Compact2(code & 0x5555); }
u32 Morton2D_16val(u32 code) { return Compact2(code); }

static inline u32 Compact3(u32 c) {
  // Pairs each bit 3i with its neighbour before the wider moves: bit 3 lands at 1 and bit 9 at 7.
  u32 v = ((c & 0x09249249) | ((c >> 2) & 0x02492492)) & 0x030C30C3;
  v = (v | (v >> 4)) & 0x0300F00F;
  v = (v | (v >> 8)) & 0xFF0000FF;
  return (v ^ (v >> 16)) & 0x3FF;
}

u32 Morton3D_5val(u32 code) { return Compact3(code & 0x1249); }
u32 Morton3D_10val(u32 code) { return Compact3(code); }

// For x = 3 and y = 1 this is 5 | 1 << 1 = 7.
u32 Morton2D__Bitcode_8bits(u64 xy) { return Morton2D_4bits((u32)xy) | Morton2D_4bits((u32)(xy >> 32)) << 1; }
u32 Morton2D__Bitcode_16bits(u64 xy) { return Morton2D_8bits((u32)xy) | Morton2D_8bits((u32)(xy >> 32)) << 1; }
u32 Morton2D__Bitcode_32bits(u64 xy) { return Morton2D_16bits((u32)xy) | Morton2D_16bits((u32)(xy >> 32)) << 1; }

u32 Morton3D__Bitcode_15bits(u64 xy, u32 z) {
  return Morton3D_5bits((u32)xy) | Morton3D_5bits((u32)(xy >> 32)) << 1 | Morton3D_5bits(z) << 2;
}

// For x = 1, y = 2, z = 3 this is 1 | 8 << 1 | 9 << 2 = 53.
u32 Morton3D__Bitcode_30bits(u64 xy, u32 z) {
  return Morton3D_10bits((u32)xy) | Morton3D_10bits((u32)(xy >> 32)) << 1 | Morton3D_10bits(z) << 2;
}

u32 Morton2D__Valcode_8val(u32* out, u32 code) {
  out[0] = Morton2D_4val(code);
  out[1] = Morton2D_4val(code >> 1);
  return out[1];
}

u32 Morton2D__Valcode_16val(u32* out, u32 code) {
  out[0] = Morton2D_8val(code);
  out[1] = Morton2D_8val(code >> 1);
  return out[1];
}

u32 Morton2D__Valcode_32val(u32* out, u32 code) {
  out[0] = Morton2D_16val(code);
  out[1] = Morton2D_16val(code >> 1);
  return out[1];
}

u32 Morton3D__Valcode_15val(u32* out, u32 code) {
  out[0] = Morton3D_5val(code);
  out[1] = Morton3D_5val(code >> 1);
  out[2] = Morton3D_5val(code >> 2);
  return out[2];
}

u32 Morton3D__Valcode_30val(u32* out, u32 code) {
  out[0] = Morton3D_10val(code);
  out[1] = Morton3D_10val(code >> 1);
  out[2] = Morton3D_10val(code >> 2);
  return out[2];
}
