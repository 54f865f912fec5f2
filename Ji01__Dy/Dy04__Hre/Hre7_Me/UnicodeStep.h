// The one-code-point steps every UTF-8 reader and writer of the Unicode layer
// shares, kept inline so the converters' loops stay tight.
#pragma once

#include "Orvanta.h"

// Continuation bytes a lead byte announces.
inline constexpr u8 kUtf8Trailing[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Subtracted from the sum of a sequence's bytes (each step shifted by 6 bits).
inline constexpr u32 kUtf8Offsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                        0x03C82080u, 0xFA082080u, 0x82082080u};

inline constexpr u32 kReplacement = 0xFFFD;

// Bounds of the second byte after a lead byte; leads 0xC2-0xF4 only.
inline bool Utf8__SecondByteOk(u32 lead, u32 second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
  }
}

// Decodes the sequence at p; *used gets the bytes consumed (1 for an
// ill-formed sequence, whose result is U+FFFD). Reads byte k only after byte
// k-1 proved to be a lead or continuation byte, so it never passes a NUL.
// Sets *bad to 1 for an ill-formed sequence.
inline u32 Utf8__DecodeStep(const u8* p, u32* used, u32* bad) {
  u32 a = p[0];
  *used = 1;
  if (a < 0x80) return a;
  if (a < 0xC2 || a > 0xF4 || !Utf8__SecondByteOk(a, p[1])) {
    *bad = 1;
    return kReplacement;
  }
  u32 t = kUtf8Trailing[a];
  u32 sum = (a << 6) + p[1];
  for (u32 k = 2; k <= t; ++k) {
    u32 c = p[k];
    if ((c & 0xC0) != 0x80) {
      *bad = 1;
      return kReplacement;
    }
    sum = (sum << 6) + c;
  }
  *used = t + 1;
  u32 cp = sum - kUtf8Offsets[t];
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
  return cp;
}

// The same within [p, end): a sequence cut by end is ill-formed.
inline u32 Utf8__DecodeBounded(const u8* p, const u8* end, u32* used, u32* bad) {
  u32 a = p[0];
  if (a >= 0x80 && (u64)(end - p) < (u64)kUtf8Trailing[a] + 1) {
    // Only the bytes before end may be looked at: check what is there.
    *used = 1;
    *bad = 1;
    return kReplacement;
  }
  return Utf8__DecodeStep(p, used, bad);
}

// Bytes the UTF-8 form of a code point takes.
inline u32 Utf8__EncodedSize(u32 cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Writes the UTF-8 form of cp (at most 0x10FFFF); returns the bytes written.
inline u32 Utf8__EncodeStep(u8* o, u32 cp) {
  if (cp < 0x80) {
    o[0] = (u8)cp;
    return 1;
  }
  if (cp < 0x800) {
    o[0] = (u8)(0xC0 | (cp >> 6));
    o[1] = (u8)(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    o[0] = (u8)(0xE0 | (cp >> 12));
    o[1] = (u8)(0x80 | ((cp >> 6) & 0x3F));
    o[2] = (u8)(0x80 | (cp & 0x3F));
    return 3;
  }
  o[0] = (u8)(0xF0 | (cp >> 18));
  o[1] = (u8)(0x80 | ((cp >> 12) & 0x3F));
  o[2] = (u8)(0x80 | ((cp >> 6) & 0x3F));
  o[3] = (u8)(0x80 | (cp & 0x3F));
  return 4;
}

// True when [p, p + n) is a row of whole, well-formed UTF-8 sequences
// (sixteen bytes at a time where the processor allows).
bool Utf8__ValidBlocks(const u8* p, size_t n);

// Convert a leading part of well-formed, NUL-free bytes sixteen at a time;
// return the bytes taken and set *units to the units written (the output
// holds n + 16 units).
size_t Utf8__BlocksToUtf32(const u8* p, size_t n, u32* out, size_t* units);

// Checks and converts a leading part of [p, e) to UTF-16 sixteen bytes at a
// time; p (a code point boundary at least three bytes into the text) and o
// move to the code point boundary reached, everything before it well formed
// and converted. The rest (the end, an error, a nearly full output: last is
// the terminator's place) is left to the one-at-a-time step.
void Utf8__BlocksToUtf16Checked(const u8*& p, const u8* e, u16*& o, u16* last);
