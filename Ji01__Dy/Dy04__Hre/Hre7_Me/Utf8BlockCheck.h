// The block check of UTF-8 well-formedness shared by the validator and the
// converters: each byte pair is classified by three table look-ups (first
// byte's high and low nibble, second byte's high nibble) whose AND is non-zero
// exactly where the pair breaks a rule; third and fourth bytes are checked by
// the positions of the three- and four-byte leads before them.
#pragma once

#include <immintrin.h>

#include "Orvanta.h"

namespace utf8_check {

inline constexpr u8 TOO_SHORT = 1 << 0, TOO_LONG = 1 << 1, OVERLONG_3 = 1 << 2, TOO_LARGE = 1 << 3, SURROGATE = 1 << 4,
                    OVERLONG_2 = 1 << 5, TOO_LARGE_1000 = 1 << 6, OVERLONG_4 = 1 << 6, TWO_CONTS = 1 << 7;
inline constexpr u8 CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

__attribute__((target("ssse3"))) inline __m128i Lookup(__m128i index, const u8 (&table)[16]) {
  return _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)table), index);
}

inline constexpr u8 kFirstHigh[16] = {
    TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG,
    TWO_CONTS, TWO_CONTS, TWO_CONTS, TWO_CONTS,
    TOO_SHORT | OVERLONG_2,
    TOO_SHORT,
    TOO_SHORT | OVERLONG_3 | SURROGATE,
    TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4};
inline constexpr u8 kFirstLow[16] = {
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
inline constexpr u8 kSecondHigh[16] = {
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT};

}  // namespace utf8_check

// Non-zero bytes where the sixteen bytes of input break a rule; prev1..prev3
// are input shifted by one to three bytes with the bytes before it. A
// sequence cut by the block's end is not seen here (the next block sees it).
__attribute__((target("ssse3"))) inline __m128i Utf8__BlockErrors(__m128i input, __m128i prev1, __m128i prev2,
                                                                  __m128i prev3) {
  using namespace utf8_check;
  const __m128i nibble = _mm_set1_epi8(0x0F);
  __m128i first_high = Lookup(_mm_and_si128(_mm_srli_epi16(prev1, 4), nibble), kFirstHigh);
  __m128i first_low = Lookup(_mm_and_si128(prev1, nibble), kFirstLow);
  __m128i second_high = Lookup(_mm_and_si128(_mm_srli_epi16(input, 4), nibble), kSecondHigh);
  __m128i special = _mm_and_si128(_mm_and_si128(first_high, first_low), second_high);
  // Bytes two or three after a three- or four-byte lead get 0x80: there a
  // continuation after a continuation (TWO_CONTS) is required, elsewhere wrong.
  __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8((char)(0xE0 - 0x80)));
  __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8((char)(0xF0 - 0x80)));
  __m128i must23_80 = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8((char)0x80));
  return _mm_xor_si128(must23_80, special);
}
