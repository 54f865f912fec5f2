// UTF-8 to UTF-16 sixteen bytes at a time, checking and converting in the
// same pass. Every byte position computes the unit it would give if a code
// point ended there (from itself and the two bytes before it); the positions
// where a code point ends are kept and packed together by a shuffle chosen by
// their bit mask. A four-byte sequence keeps two positions: its third byte
// gives the high surrogate, its fourth the low one. The error flags (a NUL
// counts as one: the text may end there) are looked at once per group of
// bytes; a group with an error is left to the one-at-a-time step, which stops
// exactly where the text breaks.
#include "UnicodeStep.h"
#include "UnicodeUnits.h"
#include "Utf8BlockCheck.h"

#include <immintrin.h>

namespace {

// By the 8-bit mask of kept units: the shuffle packing them to the front,
// and their count.
struct PackTable {
  u8 Shuffle[256][16];
  u8 Count[256];
};

constexpr PackTable MakePackTable() {
  PackTable t{};
  for (u32 mask = 0; mask < 256; ++mask) {
    u32 n = 0;
    for (u32 j = 0; j < 8; ++j)
      if (mask >> j & 1) {
        t.Shuffle[mask][2 * n] = (u8)(2 * j);
        t.Shuffle[mask][2 * n + 1] = (u8)(2 * j + 1);
        ++n;
      }
    for (u32 k = 2 * n; k < 16; ++k) t.Shuffle[mask][k] = 0x80;
    t.Count[mask] = (u8)n;
  }
  return t;
}

alignas(64) constexpr PackTable kPack = MakePackTable();

// Bytes between two looks at the error flags.
constexpr size_t kGroup = 64;

inline bool IsContinuation(u8 b) { return (b & 0xC0) == 0x80; }

// Whether the block step kept the unit of the byte at i: it is ASCII, the
// byte after it is no continuation, or it is the third byte of a four-byte
// sequence.
inline bool Kept(const u8* i) { return i[0] < 0x80 || !IsContinuation(i[1]) || i[-2] >= 0xF0; }

// After blocks up to q with every byte before q checked, the code point
// that begins last before q is not settled: it may be cut by q, and whether
// its unit was kept depends on the byte at q. Move back to its lead byte and
// drop the units the blocks wrote from there. first/first_o: where the blocks
// began, a code point boundary to fall back to.
void BackToLastLead(const u8* first, u16* first_o, const u8*& q, u16*& o) {
  if (q == first) return;
  const u8* lead = q - 1;
  while (lead > first && q - lead < 4 && IsContinuation(*lead)) --lead;
  if (IsContinuation(*lead)) {
    // A checked text has a lead within three bytes; never trust one without.
    q = first;
    o = first_o;
    return;
  }
  for (const u8* i = lead; i < q; ++i) o -= Kept(i);
  q = lead;
}

// The units of eight positions (16-bit lanes): byte is the byte itself;
// before is the byte before it (where this byte continues a sequence, else 0)
// | the byte two before << 8 (where both continue one, else 0); high and low
// mark third and fourth bytes of four-byte sequences.
__attribute__((target("sse4.1"))) inline __m128i Units(__m128i byte, __m128i before, __m128i high, __m128i low) {
  __m128i v = _mm_or_si128(_mm_and_si128(byte, _mm_set1_epi16(0x7F)),
                           _mm_or_si128(_mm_and_si128(_mm_slli_epi16(before, 6), _mm_set1_epi16(0x0FC0)),
                                        _mm_and_si128(_mm_slli_epi16(before, 4), _mm_set1_epi16((short)0xF000))));
  // Third byte: v is the code point >> 6. Fourth byte: its low 16 bits.
  v = _mm_blendv_epi8(v, _mm_add_epi16(_mm_srli_epi16(v, 4), _mm_set1_epi16((short)(0xD800 - 0x40))), high);
  return _mm_blendv_epi8(v, _mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3FF)), _mm_set1_epi16((short)0xDC00)),
                         low);
}

__attribute__((target("sse4.1"))) inline void Pack(__m128i units, u32 keep, u16*& o) {
  _mm_storeu_si128((__m128i*)o, _mm_shuffle_epi8(units, _mm_load_si128((const __m128i*)kPack.Shuffle[keep])));
  o += kPack.Count[keep];
}

// The sixteen bytes at p (p - 3 to p + 16 readable; 16 units of room at o).
__attribute__((target("sse4.1"))) inline void Block(const u8* p, u16*& o, __m128i& error) {
  const __m128i b0 = _mm_loadu_si128((const __m128i*)p), b1 = _mm_loadu_si128((const __m128i*)(p + 1));
  const __m128i m1 = _mm_loadu_si128((const __m128i*)(p - 1)), m2 = _mm_loadu_si128((const __m128i*)(p - 2)),
                m3 = _mm_loadu_si128((const __m128i*)(p - 3));
  const __m128i zero = _mm_setzero_si128();
  error = _mm_or_si128(error, _mm_or_si128(Utf8__BlockErrors(b0, m1, m2, m3), _mm_cmpeq_epi8(b0, zero)));
  // Continuation bytes lie below -64 as signed values.
  const __m128i continuation = _mm_set1_epi8(-64), four = _mm_set1_epi8((char)0xF0);
  __m128i c0 = _mm_cmplt_epi8(b0, continuation), c1 = _mm_cmplt_epi8(b1, continuation);
  __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(m2, four), m2), low = _mm_cmpeq_epi8(_mm_max_epu8(m3, four), m3);
  // ASCII is kept whatever follows, as in an ASCII group.
  u32 keep = ((u32)~_mm_movemask_epi8(c1) | (u32)~_mm_movemask_epi8(b0) | (u32)_mm_movemask_epi8(high)) & 0xFFFF;
  __m128i mid = _mm_and_si128(m1, c0);
  __m128i top = _mm_and_si128(m2, _mm_and_si128(c0, _mm_cmplt_epi8(m1, continuation)));
  Pack(Units(_mm_unpacklo_epi8(b0, zero), _mm_unpacklo_epi8(mid, top), _mm_unpacklo_epi8(high, high),
             _mm_unpacklo_epi8(low, low)),
       keep & 0xFF, o);
  Pack(Units(_mm_unpackhi_epi8(b0, zero), _mm_unpackhi_epi8(mid, top), _mm_unpackhi_epi8(high, high),
             _mm_unpackhi_epi8(low, low)),
       keep >> 8, o);
}

__attribute__((target("sse4.1"))) void BlocksSse41(const u8*& p, const u8* e, u16*& o, u16* last) {
  const u8* first = p;
  u16* first_o = o;
  const __m128i zero = _mm_setzero_si128();
  while (e - p > (ptrdiff_t)kGroup && last - o >= (ptrdiff_t)kGroup) {
    const __m128i a = _mm_loadu_si128((const __m128i*)p), b = _mm_loadu_si128((const __m128i*)(p + 16)),
                  c = _mm_loadu_si128((const __m128i*)(p + 32)), d = _mm_loadu_si128((const __m128i*)(p + 48));
    __m128i error = zero;
    u16* to = o;
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) {
      // ASCII: only a sequence cut where the group begins can be wrong.
      error = Utf8__BlockErrors(a, _mm_loadu_si128((const __m128i*)(p - 1)),
                                _mm_loadu_si128((const __m128i*)(p - 2)), _mm_loadu_si128((const __m128i*)(p - 3)));
      error = _mm_or_si128(error, _mm_cmpeq_epi8(_mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d)), zero));
      Utf8__WidenBytes16(a, to);
      Utf8__WidenBytes16(b, to + 16);
      Utf8__WidenBytes16(c, to + 32);
      Utf8__WidenBytes16(d, to + 48);
      to += 64;
    } else {
      for (size_t k = 0; k < kGroup; k += 16) Block(p + k, to, error);
    }
    if (!_mm_testz_si128(error, error)) break;
    p += kGroup;
    o = to;
  }
  BackToLastLead(first, first_o, p, o);
}

}  // namespace

// Converts a leading part of [p, e) (p at a code point boundary, three bytes
// or more into the text: the blocks look back): p and o move to a code point
// boundary with everything before it well-formed, NUL-free and converted.
// Stops early near the end of the text or of the output (last: the
// terminator's place) and before a group holding an error or a NUL, leaving
// the rest to the one-at-a-time step.
void Utf8__BlocksToUtf16Checked(const u8*& p, const u8* e, u16*& o, u16* last) {
  if (__builtin_cpu_supports("sse4.1")) BlocksSse41(p, e, o, last);
}
