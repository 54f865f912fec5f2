// Writing UTF-16 or UTF-32 units (Unit = u16 or u32), shared by the block and
// chunk converters from UTF-8.
#pragma once

#include <emmintrin.h>

#include "Orvanta.h"

// Writes the code point of the well-formed four-byte sequence at p: a
// surrogate pair as UTF-16, one unit as UTF-32.
template <typename Unit>
inline void Utf8__PutFourByte(const u8* p, Unit*& o) {
  u32 cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
  if constexpr (sizeof(Unit) == 2) {
    cp -= 0x10000;
    o[0] = (u16)(0xD800 + (cp >> 10));
    o[1] = (u16)(0xDC00 + (cp & 0x3FF));
    o += 2;
  } else {
    *o++ = cp;
  }
}

// Widens the sixteen bytes of v to sixteen units at o (SSE2 only, so callers
// built for any x86-64 level can inline it).
template <typename Unit>
inline void Utf8__WidenBytes16(__m128i v, Unit* o) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
  if constexpr (sizeof(Unit) == 2) {
    _mm_storeu_si128((__m128i*)o, lo);
    _mm_storeu_si128((__m128i*)(o + 8), hi);
  } else {
    _mm_storeu_si128((__m128i*)o, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128((__m128i*)(o + 4), _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128((__m128i*)(o + 8), _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128((__m128i*)(o + 12), _mm_unpackhi_epi16(hi, zero));
  }
}
