// The PNG writer of the screenshot export and the log page's picture, over
// zlib's deflate. An export runs in an operation handler, which allocates
// nothing but the file's image: so the one block this writer allocates holds
// the PNG file and, past its end, the two filter rows and zlib's deflate state
// (zlib takes its memory from that tail through the arena below). Rows are
// filtered one at a time as they go into deflate, each with the filter whose
// bytes have the smallest sum of absolute values (libpng's choice; a tie
// keeps the earlier filter, so a flat row costs one pass), so no filtered
// copy of the picture is ever made.
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include "Hra7_Ta.h"

namespace {

constexpr u8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr u32 kHeaderBytes = 13;
constexpr u8 kColourTypes[5] = {0, 0, 4, 2, 6};  // by channels: grey, grey and alpha, RGB, RGBA
constexpr u32 kFilters = 5;                      // none, sub, up, average, Paeth
constexpr u64 kMostChunk = 0x7FFFFFFF;
// zlib's own figure for deflate with windowBits 15 and memLevel 8,
// (1 << (windowBits + 2)) + (1 << (memLevel + 9)), and room for its state
// record and the arena's rounding.
constexpr u64 kDeflateRoom = (1u << 17) + (1u << 17) + (32u << 10);

u64 Up16(u64 n) { return (n + 15) & ~(u64)15; }

struct Arena {
  u8* Next;
  u64 Left;
};

voidpf Take(voidpf opaque, uInt items, uInt size) {
  auto* a = (Arena*)opaque;
  const u64 bytes = Up16((u64)items * size);
  if (bytes > a->Left) return Z_NULL;
  u8* p = a->Next;
  a->Next += bytes;
  a->Left -= bytes;
  return p;
}
void Give(voidpf, voidpf) {}

void PutBig32(u8* p, u32 v) {
  p[0] = (u8)(v >> 24);
  p[1] = (u8)(v >> 16);
  p[2] = (u8)(v >> 8);
  p[3] = (u8)v;
}

// Ends the chunk whose type starts at `type` and holds `length` bytes:
// its length before the type, its CRC after the data. Answers the next chunk.
u8* EndChunk(u8* type, u32 length) {
  PutBig32(type - 4, length);
  PutBig32(type + 4 + length, (u32)crc32(0, type, length + 4));
  return type + 4 + length + 4;
}

u8 Paeth(u8 a, u8 b, u8 c) {
  const int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The filters' predictions from the byte to the left (a), above (b) and
// above left (c).
template <u32 F>
inline u8 Predict(u8 a, u8 b, u8 c) {
  if constexpr (F == 1) return a;
  if constexpr (F == 2) return b;
  if constexpr (F == 3) return (u8)((a + b) >> 1);
  if constexpr (F == 4) return Paeth(a, b, c);
  return 0;
}

// The row under filter F into out (n bytes, bpp a pixel; `prior` is the row
// above, zeros for the first). Gives up once the sum of absolute values
// reaches `enough`; answers the sum.
template <u32 F>
u64 FilterRow(const u8* row, const u8* prior, u32 n, u32 bpp, u8* out, u64 enough) {
  constexpr u32 kStretch = 512;  // bytes between two looks at the sum
  u64 sum = 0;
  for (u32 i = 0; i < bpp; ++i) {
    out[i] = (u8)(row[i] - Predict<F>(0, prior[i], 0));
    sum += (u32)abs((i8)out[i]);
  }
  for (u32 start = bpp; start < n; start += kStretch) {
    const u32 stop = n - start > kStretch ? start + kStretch : n;
    u32 part = 0;
    for (u32 i = start; i < stop; ++i) {
      out[i] = (u8)(row[i] - Predict<F>(row[i - bpp], prior[i], prior[i - bpp]));
      part += (u32)abs((i8)out[i]);
    }
    sum += part;
    if (sum >= enough) return sum;
  }
  return sum;
}

using FilterFn = u64 (*)(const u8*, const u8*, u32, u32, u8*, u64);
constexpr FilterFn kFilter[kFilters] = {FilterRow<0>, FilterRow<1>, FilterRow<2>, FilterRow<3>, FilterRow<4>};

}  // namespace

u64 Hra7_Ta__PngEncode(const u8* pixels, u32 width, u32 height, u32 channels, u32 stride, u8** out) {
  *out = nullptr;
  if (!pixels || !width || !height || channels < 1 || channels > 4 || width > 0x7FFF || height > 0x7FFF)
    return 0;
  const u32 n = width * channels;
  if (stride < n) return 0;
  const u64 raw = (u64)(n + 1) * height;
  // zlib's bound for one pass, and a stored block's header per 16 KiB in
  // case deflate stores what the rows' calls hand it.
  const u64 bound = compressBound((uLong)raw) + (raw / 16384 + 1) * 5 + 64;
  if (bound > kMostChunk) return 0;
  const u64 file = sizeof kSignature + (12 + kHeaderBytes) + (12 + bound) + 12;
  const u64 rows_at = Up16(file), arena_at = rows_at + Up16((u64)3 * (n + 1));
  u8* block = (u8*)malloc(arena_at + kDeflateRoom);
  if (!block) return 0;

  Arena arena{block + arena_at, kDeflateRoom};
  z_stream z{};
  z.zalloc = Take;
  z.zfree = Give;
  z.opaque = &arena;
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) {
    free(block);
    return 0;
  }
  u8* p = block;
  memcpy(p, kSignature, sizeof kSignature);
  u8* header = p + sizeof kSignature + 4;
  memcpy(header, "IHDR", 4);
  PutBig32(header + 4, width);
  PutBig32(header + 8, height);
  header[12] = 8;
  header[13] = kColourTypes[channels];
  header[14] = header[15] = header[16] = 0;
  u8* data = EndChunk(header, kHeaderBytes) + 4;
  memcpy(data, "IDAT", 4);
  z.next_out = data + 4;
  z.avail_out = (uInt)bound;

  // Three rows: the best filter's so far, the one being tried, and the
  // zeros above the first.
  u8* best = block + rows_at;
  u8* trial = best + n + 1;
  u8* zeros = trial + n + 1;
  memset(zeros, 0, n);
  int status = Z_OK;
  for (u32 y = 0; y < height && status == Z_OK; ++y) {
    const u8* row = pixels + (u64)y * stride;
    const u8* prior = y ? row - stride : zeros;
    best[0] = 0;
    u64 least = kFilter[0](row, prior, n, channels, best + 1, ~(u64)0);
    for (u32 f = 1; f < kFilters && least > 0; ++f) {
      trial[0] = (u8)f;
      const u64 sum = kFilter[f](row, prior, n, channels, trial + 1, least);
      if (sum < least) {
        least = sum;
        u8* t = best;
        best = trial;
        trial = t;
      }
    }
    z.next_in = best;
    z.avail_in = n + 1;
    status = deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    if (z.avail_in != 0 && status == Z_OK) status = Z_BUF_ERROR;
  }
  const u64 packed = z.total_out;
  deflateEnd(&z);
  if (status != Z_STREAM_END) {
    free(block);
    return 0;
  }
  u8* end = EndChunk(data, (u32)packed);
  memcpy(end + 4, "IEND", 4);
  end = EndChunk(end + 4, 0);
  *out = block;
  return (u64)(end - block);
}
