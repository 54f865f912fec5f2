#include "Hro7_Ja.h"

#include <math.h>
#include <string.h>

// After the transform a cell's two words are two float planes. A grid larger
// than the cell buffer (an output bigger than the input) reads its missing
// cells as 0 and does not write them.
namespace {
struct Planes {
  Hro7_Ja__SdfCell* cells;
  u64 count;
  u32 read;
  f32 Get(u64 i) const {
    if (i >= count) return 0.0f;
    f32 v;
    memcpy(&v, (const u8*)&cells[i] + 4 * read, 4);
    return v;
  }
  void Put(u64 i, f32 v) const {
    if (i < count) memcpy((u8*)&cells[i] + 4 * (read ^ 1), &v, 4);
  }
};

Planes Current(const Hro7_Ja__SdfJob* job) {
  return {job->Cells, (u64)job->W * job->H, (u32)(job->Passes & 1)};
}
}  // namespace

void Hro7_Ja_GwaGeZe__Cyc_Brx(void*, Hro7_Ja__SdfJob* job, i32 input_size) {
  u32 w = input_size ? job->W : job->OutW, h = input_size ? job->H : job->OutH;
  Planes p = Current(job);
  for (u32 y = 0; y < h; ++y)
    for (u32 x = 0; x < w; ++x) {
      u32 y0 = y ? y - 1 : 0, y1 = y + 1 < h ? y + 1 : y;
      u32 x0 = x ? x - 1 : 0, x1 = x + 1 < w ? x + 1 : x;
      f32 sum = 0.0f;
      for (u32 yy = y0; yy <= y1; ++yy)
        for (u32 xx = x0; xx <= x1; ++xx) sum += p.Get((u64)yy * w + xx);
      p.Put((u64)y * w + x, sum / (f32)((y1 - y0 + 1) * (x1 - x0 + 1)));
    }
  job->Passes++;
}

// Box reduction in 16.16 fixed point, block edges rounded to the nearest row
// and column.
void Hro7_Ja_GwaGeZe__Cyc_BrzZe(void*, Hro7_Ja__SdfJob* job) {
  u32 W = job->W, H = job->H, OW = job->OutW, OH = job->OutH;
  Planes p = Current(job);
  if (OW && OH) {
    u32 fy = (H * 65536u) / OH, fx = (W * 65536u) / OW;
    u32 ry = 0x8000;
    for (u32 i = 0; i < OH; ++i) {
      u32 ya = ry >> 16;
      ry += fy;
      u32 yb = ry >> 16;
      u32 rx = 0x8000;
      for (u32 j = 0; j < OW; ++j) {
        u32 xa = rx >> 16;
        rx += fx;
        u32 xb = rx >> 16;
        f32 sum = 0.0f;
        for (u32 y = ya; y < yb; ++y)
          for (u32 x = xa; x < xb; ++x) sum += p.Get((u64)y * W + x);
        u32 n = (yb - ya) * (xb - xa);
        p.Put((u64)i * OW + j, n ? sum / (f32)n : 0.0f);
      }
    }
  }
  job->Passes++;
}

void Hro7_Ja_GwaGeZe__Cyc_GoRz(void*, Hro7_Ja__SdfJob* job) {
  Planes p = Current(job);
  for (u32 i = 0; i < job->OutH; ++i) {
    u8* row = job->Output + (u64)i * job->OutStride;
    for (u32 j = 0; j < job->OutW; ++j) {
      f32 value = p.Get((u64)i * job->OutW + j);
      f32 v = roundf(value * 127.5f * (value >= 0.0f ? job->OutsideScale : job->InsideScale) + 127.0f);
      row[j] = v >= 255.0f ? 255 : (v >= 0.0f ? (u8)v : 0);
    }
  }
  job->Passes++;
}

// Input rows that do not exist (H' above H) come out as 255 like the margin.
void Hro7_Ja_GwaGeZe__Si_Chy(void*, Hro7_Ja__SdfJob* job) {
  u32 W = job->W, OW = job->OutW, n = W < OW ? W : OW;
  for (u32 i = 0; i < job->OutH; ++i) {
    u8* row = job->Output + (u64)i * job->OutStride;
    u32 copied = i < job->H ? n : 0;
    if (copied) memcpy(row, job->Input + (u64)i * W, copied);
    memset(row + copied, 255, OW - copied);
  }
}

void Hro7_Ja_GwaGeZe__BrzZo(void) {}

void Hro7_Ja_GwaGeZe_ChyNu(void* ignored, Hro7_Ja__SdfJob* job) {
  Hro7_Ja_GwaGeZe__DxDeadreck__We(ignored, job);
  job->Passes = 0;
  for (u32 i = 0; i < job->PrePasses; ++i) Hro7_Ja_GwaGeZe__Cyc_Brx(ignored, job, 1);
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(ignored, job);
  for (u32 i = 0; i < job->PostPasses; ++i) Hro7_Ja_GwaGeZe__Cyc_Brx(ignored, job, 0);
  Hro7_Ja_GwaGeZe__Cyc_GoRz(ignored, job);
}
