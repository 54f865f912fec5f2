// Sixteen-byte block checks of UTF-8 well-formedness (the rules are in
// Utf8BlockCheck.h), with a plain fallback.
#include "UnicodeStep.h"
#include "Utf8BlockCheck.h"

#include <immintrin.h>
#include <string.h>

namespace {

struct Checker {
  __m128i Error = _mm_setzero_si128();
  __m128i Previous = _mm_setzero_si128();
  __m128i Incomplete = _mm_setzero_si128();

  __attribute__((target("ssse3"))) void Block(__m128i input) {
    if (_mm_movemask_epi8(input) == 0) {
      // ASCII: only a sequence left open by the block before can be wrong.
      Error = _mm_or_si128(Error, Incomplete);
      Previous = input;
      Incomplete = _mm_setzero_si128();
      return;
    }
    Error = _mm_or_si128(Error, Utf8__BlockErrors(input, _mm_alignr_epi8(input, Previous, 15),
                                                  _mm_alignr_epi8(input, Previous, 14),
                                                  _mm_alignr_epi8(input, Previous, 13)));
    const __m128i max = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, (char)(0xF0 - 1),
                                      (char)(0xE0 - 1), (char)(0xC0 - 1));
    Incomplete = _mm_subs_epu8(input, max);
    Previous = input;
  }

  __attribute__((target("ssse3"))) bool Finish() {
    Error = _mm_or_si128(Error, Incomplete);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(Error, _mm_setzero_si128())) == 0xFFFF;
  }
};

}  // namespace

// True when [p, p + n) is a row of whole, well-formed UTF-8 sequences.
__attribute__((target("ssse3"))) static bool ValidBlocksSsse3(const u8* p, size_t n) {
  Checker check;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) check.Block(_mm_loadu_si128((const __m128i*)(p + i)));
  if (i < n) {
    // The zeros after a cut sequence make it too short.
    u8 tail[16] = {};
    memcpy(tail, p + i, n - i);
    check.Block(_mm_loadu_si128((const __m128i*)tail));
  }
  return check.Finish();
}

static bool ValidScalar(const u8* p, size_t n) {
  const u8* e = p + n;
  while (p < e) {
    u32 a = *p;
    if (a < 0x80) {
      ++p;
      continue;
    }
    u32 t = kUtf8Trailing[a];
    if ((u64)(e - p) < (u64)t + 1) return false;
    if (a < 0xC2 || a > 0xF4 || !Utf8__SecondByteOk(a, p[1])) return false;
    for (u32 k = 2; k <= t; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    p += t + 1;
  }
  return true;
}

bool Utf8__ValidBlocks(const u8* p, size_t n) {
  return __builtin_cpu_supports("ssse3") ? ValidBlocksSsse3(p, n) : ValidScalar(p, n);
}
