// Block moves bypass the cache: a resized block is rarely read right after
// the copy, and the old memory goes back to the pool. Element memory is
// 16-aligned (chunk + 48), so both ends usually qualify; otherwise memcpy.
#include <emmintrin.h>
#include <string.h>

#include "Hrx6_Ku.h"

ORV_API void Hrx6_Ku__FuChyNy__FrzBroVx16(void* destination, const void* source, u32 bytes) {
  if ((((uintptr_t)destination | (uintptr_t)source) & 15) != 0) {
    memcpy(destination, source, bytes);
    return;
  }
  __m128i* d = (__m128i*)destination;
  const __m128i* s = (const __m128i*)source;
  u32 n = bytes;
  for (; n >= 128; n -= 128, d += 8, s += 8) {
    __m128i a0 = _mm_load_si128(s), a1 = _mm_load_si128(s + 1), a2 = _mm_load_si128(s + 2),
            a3 = _mm_load_si128(s + 3), a4 = _mm_load_si128(s + 4), a5 = _mm_load_si128(s + 5),
            a6 = _mm_load_si128(s + 6), a7 = _mm_load_si128(s + 7);
    _mm_stream_si128(d, a0), _mm_stream_si128(d + 1, a1), _mm_stream_si128(d + 2, a2);
    _mm_stream_si128(d + 3, a3), _mm_stream_si128(d + 4, a4), _mm_stream_si128(d + 5, a5);
    _mm_stream_si128(d + 6, a6), _mm_stream_si128(d + 7, a7);
  }
  for (; n >= 16; n -= 16) _mm_stream_si128(d++, _mm_load_si128(s++));
  int* d4 = (int*)d;
  const int* s4 = (const int*)s;
  for (; n >= 4; n -= 4) _mm_stream_si32(d4++, *s4++);
  if (n) memcpy(d4, s4, n);
  _mm_sfence();
}
