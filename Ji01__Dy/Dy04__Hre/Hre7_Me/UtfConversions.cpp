#include "Hre7_Me.h"
#include "UnicodeStep.h"
#include "UnicodeUnits.h"

#include <string.h>

static inline u16 Swap16(u16 u) { return (u16)(u << 8 | u >> 8); }

// Writes cp with its terminator room checked; false when it does not fit.
static inline bool PutUtf8(u8*& o, u8* end, u32 cp) {
  if ((u64)(end - o) < (u64)Utf8__EncodedSize(cp) + 1) return false;
  o += Utf8__EncodeStep(o, cp);
  return true;
}

u32 Utf8_ChyUtf16__Fo_wu(char* out, u32 size, const u16* text, u32 swap, u32 count) {
  if (!out || size == 0) return 0;
  u8* o = (u8*)out;
  u8* end = o + size;
  bool ok = true;
  for (u32 i = 0; count == 0 || i < count;) {
    u32 u = swap ? Swap16(text[i]) : text[i];
    if (u == 0) break;
    u32 cp = u;
    u32 step = 1;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (count != 0 && i + 1 == count) {
        ok = false;
        break;
      }
      u32 v = swap ? Swap16(text[i + 1]) : text[i + 1];
      if (v == 0) {
        ok = false;
        break;
      }
      if (v >= 0xDC00 && v <= 0xDFFF) {
        cp = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        step = 2;
      }
    }
    if (!PutUtf8(o, end, cp)) {
      ok = false;
      break;
    }
    i += step;
  }
  *o = 0;
  return ok ? (u32)(o - (u8*)out) : 0;
}

u32 Utf8_ChyUtf32__Fo_wu(char* out, u32 size, const u32* text, u32 swap, u32 count) {
  if (!out || size == 0) return 0;
  u8* o = (u8*)out;
  u8* end = o + size;
  bool ok = true;
  for (u32 i = 0; count == 0 || i < count; ++i) {
    u32 cp = swap ? __builtin_bswap32(text[i]) : text[i];
    if (cp == 0) break;
    if (cp > 0x10FFFF) {
      cp = kReplacement;
      ok = false;
    }
    if (!PutUtf8(o, end, cp)) {
      ok = false;
      break;
    }
  }
  *o = 0;
  return ok ? (u32)(o - (u8*)out) : 0;
}

// The bytes to convert: up to the given length or, without one, the NUL
// found within limit bytes (none found: an empty text); a NUL inside a given
// length ends the text there.
static const u8* TextEnd(const char* text, u32 length, u64 limit) {
  if (length) {
    const void* nul = memchr(text, 0, length);
    return nul ? (const u8*)nul : (const u8*)text + length;
  }
  if (limit > 0xFFFFFFFFull) limit = 0xFFFFFFFFull;
  return (const u8*)text + Utf8__Fx_wu(text, (u32)limit);
}

// The first NUL in [p, upto), else e.
static const u8* NulOrEnd(const u8* p, const u8* upto, const u8* e) {
  const void* nul = memchr(p, 0, (size_t)(upto - p));
  return nul ? (const u8*)nul : e;
}

// Texts are checked in chunks; a well-formed chunk with room for all its
// units is converted without further checks, any other chunk one code point
// at a time so it stops exactly where the text breaks or the output fills.
constexpr size_t kChunk = 16384;

static const u8* ChunkEnd(const u8* p, const u8* e) {
  if ((size_t)(e - p) <= kChunk) return e;
  const u8* c = p + kChunk;
  for (int k = 0; k < 3 && (*c & 0xC0) == 0x80; ++k) --c;
  return c;
}

// A well-formed chunk without NUL; the output holds at least as many units as
// the chunk has bytes.
template <typename Unit>
static Unit* ConvertChecked(const u8* p, const u8* e, Unit* o) {
  while (p < e) {
    u32 a = *p;
    if (a < 0x80) {
      if (e - p >= 16) {
        // Sixteen bytes widened at once; only the ASCII ones are kept.
        __m128i v = _mm_loadu_si128((const __m128i*)p);
        Utf8__WidenBytes16(v, o);
        int mask = _mm_movemask_epi8(v);
        u32 n = mask ? (u32)__builtin_ctz((unsigned)mask) : 16;
        o += n;
        p += n;
        continue;
      }
      *o++ = (Unit)a;
      ++p;
    } else if (a < 0xE0) {
      *o++ = (Unit)(((a & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (a < 0xF0) {
      *o++ = (Unit)(((a & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    } else {
      Utf8__PutFourByte(p, o);
      p += 4;
    }
  }
  return o;
}

// One code point at a time up to stop (at most e, which bounds the
// sequences); false where the text breaks or the output fills (last is the
// terminator's place).
template <typename Unit>
static bool ConvertStepwise(const u8*& p, const u8* stop, const u8* e, Unit*& o, Unit* last) {
  while (p < stop) {
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeBounded(p, e, &used, &bad);
    if (bad) return false;
    if (sizeof(Unit) == 2 && cp >= 0x10000) {
      if (last - o < 2) return false;
      cp -= 0x10000;
      o[0] = (Unit)(0xD800 + (cp >> 10));
      o[1] = (Unit)(0xDC00 + (cp & 0x3FF));
      o += 2;
    } else {
      if (o >= last) return false;
      *o++ = (Unit)cp;
    }
    p += used;
  }
  return true;
}

static u32 Utf32FromUtf8(u32* out, u32 capacity, const char* text, u32 length) {
  if (!out || capacity == 0) return 0;
  if (!text) {
    out[0] = 0;
    return 0;
  }
  const u8* p = (const u8*)text;
  const u8* e = TextEnd(text, length, (u64)capacity * 4);
  u32* o = out;
  u32* last = out + capacity - 1;  // the terminator's place
  bool ok = true;
  while (p < e) {
    const u8* c = ChunkEnd(p, e);
    if ((size_t)(last - o) >= (size_t)(c - p) + 16 && Utf8__ValidBlocks(p, (size_t)(c - p))) {
      size_t units;
      size_t taken = Utf8__BlocksToUtf32(p, (size_t)(c - p), o, &units);
      o = ConvertChecked(p + taken, c, o + units);
      p = c;
      continue;
    }
    if (!ConvertStepwise(p, c, c, o, last)) {
      ok = false;
      break;
    }
  }
  *o = 0;
  return ok ? (u32)(o - out) : 0;
}

// One pass that checks and converts: blocks where they can go, one code
// point at a time at the start (the blocks look three bytes back), at the
// end and from a group holding an error, to stop exactly where the text breaks.
u32 Utf16_ChyUtf8__Fo_wu(u16* out, u32 capacity, const char* text, u32 length) {
  if (!out || capacity == 0) return 0;
  if (!text) {
    out[0] = 0;
    return 0;
  }
  const u8* p = (const u8*)text;
  // A NUL inside a given length is looked for by the blocks as they go, and
  // in what they leave (the first sixteen bytes and the rest).
  const u8* e = length ? p + length : TextEnd(text, 0, (u64)capacity * 4);
  e = NulOrEnd(p, e - p > 16 ? p + 16 : e, e);
  u16* o = out;
  u16* last = out + capacity - 1;  // the terminator's place
  bool ok = ConvertStepwise(p, e - p > 3 ? p + 3 : e, e, o, last);
  if (ok) {
    Utf8__BlocksToUtf16Checked(p, e, o, last);
    e = NulOrEnd(p, e, e);
    ok = ConvertStepwise(p, e, e, o, last);
  }
  *o = 0;
  return ok ? (u32)(o - out) : 0;
}

// The NUL of an unbounded text is searched within 4 x capacity bytes, as for
// UTF-16: a narrower search would refuse texts of four-byte characters that fit.
u32 Utf32_ChyUtf8__Fo_wu(u32* out, u32 capacity, const char* text, u32 length) {
  return Utf32FromUtf8(out, capacity, text, length);
}
