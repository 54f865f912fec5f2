/*
 * Lays out a grid of frames in a caller-supplied block and, separately, reads frame names from
 * text. The fill checks counts and block size before it writes anything, clears the elements, then
 * places frames with X running fastest. The name reader keeps its place in the caller's position,
 * so successive calls walk through the lines.
 */
#include <string.h>

#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

// A frame's position is 16-bit and wraps; its extent is what a count of 0
// or a picture the counts do not divide leaves: the remainder lies outside
// every frame.
namespace {
constexpr u32 kLogError = Orvanta__LogCode(5, 7, 7);

// Truncates, so 100 over 3 gives steps of 33 and leaves 1 uncovered; a count of 0 avoids the
// division.
u32 Step(u32 extent, u32 count) { return count ? (u32)(i32)((f32)extent / (f32)count) : 0; }
}  // namespace

u32 Hro7_Ja__GridFrames__Fill(HriKx_v* ctx, const Hro7_Ja__GridSource* src, const u32* counts, u8* frames,
                              u32 element_size, u32 capacity, u32 name_offset) {
  const u32 X = counts[0], Y = counts[1], Z = counts[2], W = counts[3];
  // The last non-zero count decides, so a 0 before it keeps the dimension but makes a 3-D or 4-D
  // total 0.
  const u32 dims = W ? 4 : Z ? 3 : Y ? 2 : 1;
  if (X > 0xFFFF || Y > 0xFFFF || Z > 0xFFFF || W > 0xFFFF) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, kLogError, "Hro7_Ja grid counts %u %u %u %u above 65535", X, Y, Z, W);
    return 0;
  }
  // The extra 2-D frame is the whole picture: 4 x 3 gives 13. Counts capped at 65535 keep the
  // product within 64 bits.
  u64 total = dims == 1 ? X : dims == 2 ? (u64)X * Y + 1 : dims == 3 ? (u64)X * Y * Z : (u64)X * Y * Z * W;
  const u32 need = dims == 1 ? 20 : 24;
  if (total > capacity || (total && element_size < need)) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kLogError, "Hro7_Ja grid of %llu frames refused: block holds %u of %u bytes",
              (unsigned long long)total, capacity, element_size);
    return 0;
  }
  memset(frames, 0, (size_t)total * element_size);
  const u32 sx = Step(src->Extent[0], X), sy = Step(src->Extent[1], Y), sz = Step(src->Extent[2], Z),
            sw = Step(src->Extent[3], W);
  // The 8-byte name must lie behind the frame fields and inside the element, so offset 0 means no
  // name.
  const bool named = name_offset >= need && name_offset + 8u <= element_size;
  u32 at = 0;
  if (dims == 2) {
    Hro7_Ja__GridFrame* f = (Hro7_Ja__GridFrame*)frames;
    // These 16 bytes cover everything up to Extent, Marker included, so Marker must be set after
    // the copy.
    memcpy(f, src->DefaultFrame, 16);
    f->Marker = 1;
    f->Extent[0] = (i32)src->Extent[0];
    f->Extent[1] = (i32)src->Extent[1];
    if (named) memcpy(frames + name_offset, &src->Name, 8);
    at = 1;
  }
  const u32 zs = dims >= 3 ? Z : 1, ws = dims == 4 ? W : 1, ys = dims >= 2 ? Y : 1;
  for (u32 l = 0; l < ws; ++l)
    for (u32 k = 0; k < zs; ++k)
      for (u32 j = 0; j < ys; ++j)
        for (u32 i = 0; i < X; ++i, ++at) {
          Hro7_Ja__GridFrame* f = (Hro7_Ja__GridFrame*)(frames + (size_t)at * element_size);
          f->X = (u16)(i * sx);
          if (dims >= 2) f->Y = (u16)(j * sy);
          if (dims >= 3) f->Z = (u16)(k * sz);
          // A 1-D element may be only 20 bytes long; writing Extent[1] would spill into the next
          // one.
          if (dims == 1) f->Extent[0] = 1;
          else if (dims == 2) f->Extent[0] = (i32)sx, f->Extent[1] = (i32)sy;
          else {
            f->Extent16[0] = (u16)sx, f->Extent16[1] = (u16)sy, f->Extent16[2] = (u16)sz;
            if (dims == 4) f->Extent16[3] = (u16)sw;
          }
          f->Marker = 1;
          f->Word0 = 0;
        }
  return (u32)total;
}

u32 Hro7_Ja__GridNames__Next(const char* text, u32 length, u32* position, char* name) {
  name[0] = 0;
  u32 p = *position;
  for (;;) {
    while (p < length && (text[p] == '\r' || text[p] == '\n')) ++p;
    if (p >= length) {
      *position = length;
      return 0;
    }
    u32 end = p;
    while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
    u32 s = p;
    while (s < end && (text[s] == ' ' || text[s] == '-')) ++s;
    p = end;
    // Tested after the leading skip, so an indented "#" line is a comment too; p already stands at
    // its end.
    if (s < end && text[s] == '#') continue;
    // A line of only spaces and dashes is used up without a name, so the
    // next frame reads the following line.
    *position = end;
    // Position is already past the whole line, so the cut-off tail of a long name is not read as
    // the next one.
    u32 n = end - s > 511 ? 511 : end - s;
    memcpy(name, text + s, n);
    name[n] = 0;
    return n;
  }
}
