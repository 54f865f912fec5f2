// Sixteen-byte block checks of UTF-8 well-formedness: each byte pair is
// classified by three table look-ups (first byte's high and low nibble,
// second byte's high nibble) whose AND is non-zero exactly where the pair
// breaks a rule; third and fourth bytes are checked by the positions of the
// three- and four-byte leads before them.
#include "UnicodeStep.h"

#include <immintrin.h>
#include <string.h>

namespace {

constexpr u8 TOO_SHORT = 1 << 0, TOO_LONG = 1 << 1, OVERLONG_3 = 1 << 2, TOO_LARGE = 1 << 3, SURROGATE = 1 << 4,
             OVERLONG_2 = 1 << 5, TOO_LARGE_1000 = 1 << 6, OVERLONG_4 = 1 << 6, TWO_CONTS = 1 << 7;
constexpr u8 CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

__attribute__((target("ssse3"))) inline __m128i Lookup(__m128i index, const u8 (&table)[16]) {
  return _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)table), index);
}

constexpr u8 kFirstHigh[16] = {
    TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG,
    TWO_CONTS, TWO_CONTS, TWO_CONTS, TWO_CONTS,
    TOO_SHORT | OVERLONG_2,
    TOO_SHORT,
    TOO_SHORT | OVERLONG_3 | SURROGATE,
    TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4};
constexpr u8 kFirstLow[16] = {
    CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4,
    CARRY | OVERLONG_2,
    CARRY,
    CARRY,
    CARRY | TOO_LARGE,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000 | SURROGATE,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000};
constexpr u8 kSecondHigh[16] = {
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT};

struct Checker {
  __m128i Error = _mm_setzero_si128();
  __m128i Previous = _mm_setzero_si128();
  __m128i Incomplete = _mm_setzero_si128();

  __attribute__((target("ssse3"))) void Block(__m128i input) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    if (_mm_movemask_epi8(input) == 0) {
      // ASCII: only a sequence left open by the block before can be wrong.
      Error = _mm_or_si128(Error, Incomplete);
      Previous = input;
      Incomplete = _mm_setzero_si128();
      return;
    }
    __m128i prev1 = _mm_alignr_epi8(input, Previous, 15);
    __m128i first_high = Lookup(_mm_and_si128(_mm_srli_epi16(prev1, 4), nibble), kFirstHigh);
    __m128i first_low = Lookup(_mm_and_si128(prev1, nibble), kFirstLow);
    __m128i second_high = Lookup(_mm_and_si128(_mm_srli_epi16(input, 4), nibble), kSecondHigh);
    __m128i special = _mm_and_si128(_mm_and_si128(first_high, first_low), second_high);
    __m128i prev2 = _mm_alignr_epi8(input, Previous, 14);
    __m128i prev3 = _mm_alignr_epi8(input, Previous, 13);
    // Bytes two or three after a three- or four-byte lead get 0x80: there a
    // continuation after a continuation (TWO_CONTS) is required, elsewhere wrong.
    __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8((char)(0xE0 - 0x80)));
    __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8((char)(0xF0 - 0x80)));
    __m128i must23_80 = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8((char)0x80));
    Error = _mm_or_si128(Error, _mm_xor_si128(must23_80, special));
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
