// CRC-32 of zlib (IEEE 802.3, reflected 0xEDB88320). Saved blocks and package
// headers run through it, so it must equal zlib byte for byte. Slicing-by-8
// alone loses to zlib's own loop; where the CPU has carry-less multiply, four
// 16-byte lanes are folded by x^512 per step and reduced at the end (Barrett),
// which is several times faster. The choice is made at run time.
#include <immintrin.h>

#include "Hrx3_Gu.h"

namespace {

struct SliceTables {
  u32 T[8][256];
};

constexpr SliceTables MakeTables() {
  SliceTables t{};
  for (u32 n = 0; n < 256; ++n) {
    u32 c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t.T[0][n] = c;
  }
  for (u32 n = 0; n < 256; ++n)
    for (int s = 1; s < 8; ++s) t.T[s][n] = (t.T[s - 1][n] >> 8) ^ t.T[0][t.T[s - 1][n] & 0xFF];
  return t;
}

constexpr SliceTables kTables = MakeTables();

// On the inverted register (no pre- or post-inversion here).
u32 Slice8(u32 c, const u8* p, u64 n) {
  while (n >= 8) {
    u32 lo, hi;
    __builtin_memcpy(&lo, p, 4);
    __builtin_memcpy(&hi, p + 4, 4);
    lo ^= c;
    c = kTables.T[7][lo & 0xFF] ^ kTables.T[6][(lo >> 8) & 0xFF] ^ kTables.T[5][(lo >> 16) & 0xFF] ^
        kTables.T[4][lo >> 24] ^ kTables.T[3][hi & 0xFF] ^ kTables.T[2][(hi >> 8) & 0xFF] ^
        kTables.T[1][(hi >> 16) & 0xFF] ^ kTables.T[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n--) c = kTables.T[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c;
}

// Fold constants of the reflected polynomial: x^(4*128+32), x^(4*128-32) mod P
// for the four-lane step; x^(128+32), x^(128-32) for one lane; x^64 for the
// last 64-bit fold; P' and mu for the Barrett reduction.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold1(__m128i a, __m128i next, __m128i k) {
  __m128i h = _mm_clmulepi64_si128(a, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), h), next);
}

__attribute__((target("pclmul,sse4.1"))) u32 Fold(u32 c, const u8* p, u64 n) {
  const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124);
  const __m128i poly = _mm_set_epi64x(0x1F7011641, 0x1DB710641);
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);

  __m128i x1 = _mm_loadu_si128((const __m128i*)p);
  __m128i x2 = _mm_loadu_si128((const __m128i*)(p + 16));
  __m128i x3 = _mm_loadu_si128((const __m128i*)(p + 32));
  __m128i x4 = _mm_loadu_si128((const __m128i*)(p + 48));
  x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128((int)c));
  p += 64;
  n -= 64;
  while (n >= 64) {
    __m128i h1 = _mm_clmulepi64_si128(x1, k1k2, 0x11), h2 = _mm_clmulepi64_si128(x2, k1k2, 0x11);
    __m128i h3 = _mm_clmulepi64_si128(x3, k1k2, 0x11), h4 = _mm_clmulepi64_si128(x4, k1k2, 0x11);
    x1 = _mm_clmulepi64_si128(x1, k1k2, 0x00);
    x2 = _mm_clmulepi64_si128(x2, k1k2, 0x00);
    x3 = _mm_clmulepi64_si128(x3, k1k2, 0x00);
    x4 = _mm_clmulepi64_si128(x4, k1k2, 0x00);
    x1 = _mm_xor_si128(_mm_xor_si128(x1, h1), _mm_loadu_si128((const __m128i*)p));
    x2 = _mm_xor_si128(_mm_xor_si128(x2, h2), _mm_loadu_si128((const __m128i*)(p + 16)));
    x3 = _mm_xor_si128(_mm_xor_si128(x3, h3), _mm_loadu_si128((const __m128i*)(p + 32)));
    x4 = _mm_xor_si128(_mm_xor_si128(x4, h4), _mm_loadu_si128((const __m128i*)(p + 48)));
    p += 64;
    n -= 64;
  }
  x1 = Fold1(x1, x2, k3k4);
  x1 = Fold1(x1, x3, k3k4);
  x1 = Fold1(x1, x4, k3k4);
  while (n >= 16) {
    x1 = Fold1(x1, _mm_loadu_si128((const __m128i*)p), k3k4);
    p += 16;
    n -= 16;
  }
  // 128 -> 64 bits (appending 32 zero bits), then 64 -> 32.
  __m128i t = _mm_clmulepi64_si128(x1, k3k4, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
  t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), t);
  t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
  x1 = _mm_xor_si128(x1, t);
  c = (u32)_mm_extract_epi32(x1, 1);
  return Slice8(c, p, n);
}

bool HaveClmul() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"); }

}  // namespace

ORV_API u32 Hrx3_Gu__VaTu__Chy_wu(u32 crc, const void* bytes, u64 length) {
  const u8* p = (const u8*)bytes;
  u32 c = ~crc;
  if (length >= 64 && HaveClmul()) return ~Fold(c, p, length);
  return ~Slice8(c, p, length);
}

ORV_API u32 Hrx3_Gu__VaTu__HroDe_wu(const void* bytes, u32 length) {
  return length == 0 ? 0 : Hrx3_Gu__VaTu__Chy_wu(0, bytes, length);
}
