// UTF-8 to UTF-32 of well-formed text twelve bytes at a time: the
// bits of the bytes that end a code point select a shuffle that moves the
// code points' bytes into fixed lanes (six lanes of up to two bytes, or four
// lanes of up to three bytes), where shifts and masks assemble the values.
#include "UnicodeStep.h"
#include "UnicodeUnits.h"

#include <immintrin.h>

#include <array>

namespace {

// Shuffles by code-point lengths: 64 for six lanes of one or two bytes
// (length bits, first code point lowest), then 81 for four lanes of one to
// three bytes (base-3 digits of length - 1).
constexpr u32 kSixShuffles = 64, kFourShuffles = 81;
constexpr u8 kFourByteFirst = 0xFF;

struct Shuffles {
  u8 Bytes[kSixShuffles + kFourShuffles][16];
};

constexpr Shuffles MakeShuffles() {
  Shuffles s{};
  for (u32 i = 0; i < kSixShuffles + kFourShuffles; ++i) {
    for (u8& b : s.Bytes[i]) b = 0x80;
    u32 at = 0;
    if (i < kSixShuffles) {
      for (u32 j = 0; j < 6; ++j) {
        u32 length = 1 + (i >> j & 1);
        s.Bytes[i][2 * j] = (u8)(at + length - 1);
        if (length == 2) s.Bytes[i][2 * j + 1] = (u8)at;
        at += length;
      }
    } else {
      u32 digits = i - kSixShuffles;
      for (u32 j = 0; j < 4; ++j, digits /= 3) {
        u32 length = 1 + digits % 3;
        s.Bytes[i][4 * j] = (u8)(at + length - 1);
        if (length >= 2) s.Bytes[i][4 * j + 1] = (u8)(at + length - 2);
        if (length == 3) s.Bytes[i][4 * j + 2] = (u8)at;
        at += length;
      }
    }
  }
  return s;
}

// By the 12-bit mask of code-point ends: shuffle index (kFourByteFirst when a
// four-byte sequence comes first), bytes taken << 8, code points << 16, 1 << 24
// for four lanes.
constexpr std::array<u32, 4096> MakePlans() {
  std::array<u32, 4096> plans{};
  for (u32 mask = 0; mask < 4096; ++mask) {
    u32 length[12] = {};
    u32 n = 0, s = 0;
    for (u32 i = 0; i < 12; ++i)
      if (mask >> i & 1) {
        length[n++] = i - s + 1;
        s = i + 1;
      }
    u32 upto2 = 0, upto3 = 0;
    while (upto2 < n && upto2 < 6 && length[upto2] <= 2) ++upto2;
    while (upto3 < n && upto3 < 4 && length[upto3] <= 3) ++upto3;
    if (upto2 == 0 && upto3 == 0) {
      plans[mask] = kFourByteFirst;
      continue;
    }
    u32 index = 0, taken = 0, count = 0, four = 0;
    if (upto2 >= upto3) {
      count = upto2;
      for (u32 j = 0; j < count; ++j) index |= (length[j] - 1) << j;
    } else {
      count = upto3;
      four = 1;
      for (u32 j = count; j-- > 0;) index = index * 3 + (length[j] - 1);
      index += kSixShuffles;
    }
    for (u32 j = 0; j < count; ++j) taken += length[j];
    plans[mask] = index | taken << 8 | count << 16 | four << 24;
  }
  return plans;
}

alignas(64) constexpr Shuffles kShuffles = MakeShuffles();
alignas(64) constexpr std::array<u32, 4096> kPlans = MakePlans();

// Converts the code points at p that the 12-bit mask of code-point ends
// selects; returns the bytes taken and advances o. Both lane forms are
// assembled and one is kept, so the mix of scripts costs no branch.
template <typename Unit>
__attribute__((target("ssse3"))) inline u32 Lanes(const u8* p, __m128i v, u32 ends, Unit*& o) {
  u32 plan = kPlans[ends];
  u32 index = plan & 0xFF;
  if (index == kFourByteFirst) {
    Utf8__PutFourByte(p, o);
    return 4;
  }
  __m128i x = _mm_shuffle_epi8(v, _mm_load_si128((const __m128i*)kShuffles.Bytes[index]));
  __m128i six = _mm_or_si128(_mm_and_si128(x, _mm_set1_epi16(0x007F)),
                             _mm_srli_epi16(_mm_and_si128(x, _mm_set1_epi16(0x1F00)), 2));
  __m128i four = _mm_or_si128(_mm_or_si128(_mm_and_si128(x, _mm_set1_epi32(0x7F)),
                                           _mm_srli_epi32(_mm_and_si128(x, _mm_set1_epi32(0x3F00)), 2)),
                              _mm_srli_epi32(_mm_and_si128(x, _mm_set1_epi32(0x0F0000)), 4));
  four = _mm_shuffle_epi8(four, _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1));
  __m128i pick = _mm_set1_epi32(-(i32)(plan >> 24));
  __m128i value = _mm_or_si128(_mm_and_si128(pick, four), _mm_andnot_si128(pick, six));
  if constexpr (sizeof(Unit) == 2) {
    _mm_storeu_si128((__m128i*)o, value);
  } else {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128((__m128i*)o, _mm_unpacklo_epi16(value, zero));
    _mm_storeu_si128((__m128i*)(o + 4), _mm_unpackhi_epi16(value, zero));
  }
  o += plan >> 16 & 0xFF;
  return plan >> 8 & 0xFF;
}

// One 64-byte window (80 bytes must be readable): the masks of continuation
// and non-ASCII bytes are made once per window, so the step from one group of
// code points to the next is a shift and a table look-up.
template <typename Unit>
__attribute__((target("ssse3"))) inline void Window(const u8*& p, Unit*& o) {
  const __m128i top = _mm_set1_epi8((char)0xC0), continuation = _mm_set1_epi8((char)0x80);
  u64 cont = 0, high = 0;
  for (u32 k = 0; k < 4; ++k) {
    __m128i v = _mm_loadu_si128((const __m128i*)(p + 16 * k));
    cont |= (u64)(u32)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top), continuation)) << (16 * k);
    high |= (u64)(u32)_mm_movemask_epi8(v) << (16 * k);
  }
  if (high == 0) {
    for (u32 k = 0; k < 4; ++k) Utf8__WidenBytes16(_mm_loadu_si128((const __m128i*)(p + 16 * k)), o + 16 * k);
    o += 64;
    p += 64;
    return;
  }
  u32 pos = 0;
  while (pos < 48) pos += Lanes(p + pos, _mm_loadu_si128((const __m128i*)(p + pos)), (u32)~(cont >> (pos + 1)) & 0xFFF, o);
  p += pos;
}

template <typename Unit>
__attribute__((target("ssse3"))) size_t BlocksSsse3(const u8* p, size_t n, Unit* out, size_t* units) {
  const u8* start = p;
  const u8* e = p + n;
  Unit* o = out;
  const __m128i top = _mm_set1_epi8((char)0xC0), continuation = _mm_set1_epi8((char)0x80);
  while (e - p >= 80) Window(p, o);
  while (e - p >= 16) {
    __m128i v = _mm_loadu_si128((const __m128i*)p);
    if (_mm_movemask_epi8(v) == 0) {
      Utf8__WidenBytes16(v, o);
      p += 16;
      o += 16;
      continue;
    }
    u32 c = (u32)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top), continuation));
    p += Lanes(p, v, ~(c >> 1) & 0xFFF, o);
  }
  *units = (size_t)(o - out);
  return (size_t)(p - start);
}

}  // namespace

// Converts a leading part of the well-formed, NUL-free bytes [p, p + n) and
// returns the bytes taken (whole code points; the rest is left to the caller);
// *units gets the units written. The output must hold n + 16 units.
size_t Utf8__BlocksToUtf32(const u8* p, size_t n, u32* out, size_t* units) {
  *units = 0;
  return __builtin_cpu_supports("ssse3") ? BlocksSsse3(p, n, out, units) : 0;
}
