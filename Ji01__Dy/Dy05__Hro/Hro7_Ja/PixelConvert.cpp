#include <math.h>
#include <string.h>

#include <vector>

#include "Hro7_Ja.h"

// One rule per source code, written once as a per-pixel function; the row
// walkers either call it per pixel (any step) or over contiguous blocks of
// sixteen pixels that the compiler turns into vector code. Both paths run the
// same function, so they cannot disagree.

namespace {

constexpr u8 kBytes[21] = {0, 0, 1, 2, 2, 2, 4, 3, 3, 6, 6, 4, 4, 4, 4, 4, 4, 8, 8, 4, 4};
constexpr f32 kInv255 = 1.0f / 255.0f;
inline u32 Word(const u8* p);

inline u32 Pack(u32 b0, u32 b1, u32 b2, u32 b3) { return b0 | b1 << 8 | b2 << 16 | b3 << 24; }
inline u32 U16(const u8* p) { return (u32)p[0] | (u32)p[1] << 8; }
inline u32 Hi16(const u8* p) { return p[1]; }
inline u32 Word(const u8* p) {
  u32 v;
  memcpy(&v, p, 4);
  return v;
}
// Product truncated toward zero; its low 8 bits are stored.
inline u32 Scaled(u32 c, f32 f) { return (u32)(i32)((f32)c * f) & 0xFFu; }

// Premultiplied bytes for every (alpha, colour) pair, computed at compile
// time with the same single-precision steps as the per-pixel rule.
struct Premultiplied {
  u8 v[256][256];
  constexpr Premultiplied() : v{} {
    for (u32 a = 0; a < 256; ++a) {
      f32 p = (f32)a * (1.0f / 255.0f);
      for (u32 c = 0; c < 256; ++c) v[a][c] = (u8)((u32)(i32)((f32)c * p) & 0xFFu);
    }
  }
};
constexpr Premultiplied kPremultiplied{};

inline u32 SwapRB(u32 x) { return (x & 0xFF00FF00u) | (x >> 16 & 0xFFu) | (x & 0xFFu) << 16; }

template <int C>
inline u32 One(const u8* p) {
  if constexpr (C == 2) return p[0] * 0x01010101u;
  if constexpr (C == 3) return Hi16(p) * 0x01010101u;
  if constexpr (C == 4) return Pack(p[0], p[0], p[0], p[1]);
  if constexpr (C == 5) return Pack(p[1], p[1], p[1], p[0]);
  if constexpr (C == 6) return Pack(p[3], p[3], p[3], p[1]);
  if constexpr (C == 7) return Pack(p[0], p[1], p[2], 255);
  if constexpr (C == 8) return Pack(p[2], p[1], p[0], 255);
  if constexpr (C == 9) return Pack(p[1], p[3], p[5], 255);
  if constexpr (C == 10) return Pack(p[5], p[3], p[1], 255);
  if constexpr (C == 11) return Pack(p[3], p[3], p[3], 255);
  if constexpr (C == 12) {
    f32 q = (f32)p[3] * kInv255;
    f32 f = 1.0f - q * sqrtf(q);
    return Pack(Scaled(255u - p[2], f), Scaled(255u - p[1], f), Scaled(255u - p[0], f), 255);
  }
  if constexpr (C == 13 || C == 19) return Word(p);
  if constexpr (C == 14 || C == 20) return SwapRB(Word(p));
  if constexpr (C == 15 || C == 16) {
    const u8* m = kPremultiplied.v[p[3]];
    if constexpr (C == 15) return Pack(m[p[0]], m[p[1]], m[p[2]], p[3]);
    else return Pack(m[p[2]], m[p[1]], m[p[0]], p[3]);
  }
  if constexpr (C == 17) return Pack(p[1], p[3], p[5], p[7]);
  if constexpr (C == 18) return Pack(p[5], p[3], p[1], p[7]);
  (void)U16;
  return 0;
}

// restrict holds: a row that overlaps its output is converted from a copy.
// The blocks are built at the vectoriser's full cost model, which the
// default optimisation level leaves out; no fused multiply-add, so the ink
// rule keeps its two separate roundings.
template <int C>
[[gnu::optimize("O3", "fp-contract=off"), gnu::always_inline]] inline void RowBody(u32* __restrict out, const u8* __restrict src, i64 step, u32 len) {
  constexpr i64 B = kBytes[C];
  if (step == 1) {
    u32 i = 0;
    if constexpr (C == 7 || C == 8) {
      // Four 3-byte pixels are three words.
      for (; i + 4 <= len; i += 4) {
        u32 w0 = Word(src + i * 3), w1 = Word(src + i * 3 + 4), w2 = Word(src + i * 3 + 8);
        u32 o[4] = {w0 | 0xFF000000u, w0 >> 24 | w1 << 8 | 0xFF000000u, w1 >> 16 | w2 << 16 | 0xFF000000u,
                    w2 >> 8 | 0xFF000000u};
        for (int j = 0; j < 4; ++j) out[i + j] = C == 7 ? o[j] : SwapRB(o[j]);
      }
    }
    for (; i + 16 <= len; i += 16)
      for (u32 j = 0; j < 16; ++j) out[i + j] = One<C>(src + (i + j) * B);
    for (; i < len; ++i) out[i] = One<C>(src + i * B);
    return;
  }
  for (u32 i = 0; i < len; ++i) out[i] = One<C>(src + (i64)i * step * B);
}

// The byte moves gain from the wider registers, picked at load time; the
// premultiply table lookups do not (the gathers are slower), so those stay
// on the baseline. Clang cannot clone templates (the fuzz build): baseline.
#if defined(__clang__)
#define PIXEL_ROW_CLONES
#else
#define PIXEL_ROW_CLONES gnu::target_clones("avx2", "default")
#endif
template <int C>
[[gnu::optimize("O3", "fp-contract=off"), PIXEL_ROW_CLONES]] void RowWide(
    u32* __restrict out, const u8* __restrict src, i64 step, u32 len) {
  RowBody<C>(out, src, step, len);
}
template <int C>
[[gnu::optimize("O3", "fp-contract=off")]] void RowPlain(u32* __restrict out, const u8* __restrict src, i64 step,
                                                         u32 len) {
  RowBody<C>(out, src, step, len);
}
template <int C>
constexpr auto Row = C == 15 || C == 16 || C == 12 ? RowPlain<C> : RowWide<C>;

typedef void (*RowFn)(u32*, const u8*, i64, u32);
constexpr RowFn kRows[21] = {nullptr,  nullptr,  Row<2>,  Row<3>,  Row<4>,  Row<5>,  Row<6>,
                             Row<7>,   Row<8>,   Row<9>,  Row<10>, Row<11>, Row<12>, Row<13>,
                             Row<14>,  Row<15>,  Row<16>, Row<17>, Row<18>, Row<19>, Row<20>};

// Destination 14 swaps the first and third bytes of the colour layouts that
// have a swapped twin; the others convert as for 13.
inline i32 RuleFor(i32 source, i32 destination) {
  if (destination == 14 && (source == 7 || source == 13 || source == 15 || source == 17 || source == 19))
    return source + 1;
  return source;
}

}  // namespace

u32 Hro7_Ja__PixelFormat__Bytes(Hro7_Ja__PixelFormat format) {
  return format >= 2 && format <= 20 ? kBytes[format] : 0;
}

void Hro7_Ja__MiNu_Ve2__ChyNu(Hro7_Ja__PixelJob* job) {
  if (!job->Destination || (job->DestinationFormat != 13 && job->DestinationFormat != 14)) return;
  u32 len = job->Width, rows = job->Height;
  // The geometry step chooses its transposed write by this same test.
  if (job->Orientation == 2 && len < rows) len = job->Height, rows = job->Width;
  const i32 source = job->SourceFormat;
  if (source < 2 || source > 20) {
    memset(job->Destination, 0, (size_t)len * rows * 4);
    return;
  }
  if (len == 0 || rows == 0) return;
  const RowFn row = kRows[RuleFor(source, job->DestinationFormat)];
  const i64 bytes = kBytes[source], step = job->Step;
  i64 pos = job->Start;
  u32* out = job->Destination;
  std::vector<u8> copy;
  for (u32 r = 0; r < rows; ++r, out += len) {
    const u8* src = job->Source + pos * bytes;
    // A source row that shares memory with its output row is read from a
    // copy, so converting in place gives the same bytes as converting apart.
    const u8* first = src;
    const u8* last = src + ((i64)(len - 1) * step) * bytes + bytes;
    if (step < 0) first = src + (i64)(len - 1) * step * bytes, last = src + bytes;
    const u8* out_bytes = (const u8*)out;
    if (first < out_bytes + (size_t)len * 4 && out_bytes < last) {
      copy.assign(first, last);
      src = copy.data() + (src - first);
    }
    row(out, src, step, len);
    pos += (i64)len * step + job->RowStep;
  }
}
