/*
 * Turns a byte image into signed distances, in pixels, to the nearest border pixel. Border pixels
 * are seeded with zero, a forward and a backward sweep spread their coordinates through the
 * interior, and the sign comes last, negative for bytes below the threshold.
 */
#include "Hro7_Ja.h"

#include <math.h>

static constexpr f32 kDiagonal = 1.4142135f;

namespace {
struct Step {
  int dx, dy;
  f32 length;
};
}  // namespace

static constexpr Step kForward[4] = {{-1, -1, kDiagonal}, {0, -1, 1.0f}, {1, -1, kDiagonal}, {-1, 0, 1.0f}};
static constexpr Step kBackward[4] = {{1, 0, 1.0f}, {-1, 1, kDiagonal}, {0, 1, 1.0f}, {1, 1, kDiagonal}};

// One neighbour rule: adopt the neighbour's nearest border pixel when the
// distance through it is shorter, and measure to that pixel exactly.
static inline void Relax(Hro7_Ja__SdfCell* cells, u32 W, u32 x, u32 y, const Step& s) {
  Hro7_Ja__SdfCell& c = cells[y * W + x];
  const Hro7_Ja__SdfCell& n = cells[(y + s.dy) * W + (x + s.dx)];
  if (c.Distance > n.Distance + s.length) {
    c.Nearest = n.Nearest;
    // Border pixel (3, 2) is stored as 131075; cell (4, 4) adopting it gets hypot(1, 2) = 2.236.
    f32 px = (f32)(n.Nearest & 0xFFFF), py = (f32)(n.Nearest >> 16);
    c.Distance = hypotf((f32)x - px, (f32)y - py);
  }
}

void Hro7_Ja_GwaGeZe__DxDeadreck__We(void*, Hro7_Ja__SdfJob* job) {
  u32 W = job->W, H = job->H;
  // With a side of 1, H - 2 or W - 2 would wrap in the backward sweep.
  if (W <= 1 || H <= 1) return;
  Hro7_Ja__SdfCell* cells = job->Cells;
  const u8* in = job->Input;
  u8 threshold = job->Threshold;
  f32 far = hypotf((f32)W, (f32)H);
  // The outer ring keeps this value; far plus a step is never shorter, so its Nearest of 0 is not
  // adopted.
  for (u32 i = 0; i < W * H; ++i) cells[i] = {far, 0};

  if (W > 2 && H > 2) {
    for (u32 y = 1; y + 1 < H; ++y)
      for (u32 x = 1; x + 1 < W; ++x) {
        bool inside = in[y * W + x] < threshold, border = false;
        for (int dy = -1; dy <= 1 && !border; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((in[(y + dy) * W + (x + dx)] < threshold) != inside) {
              border = true;
              break;
            }
        if (border) cells[y * W + x] = {0.0f, x | y << 16};
      }
  }

  for (u32 y = 1; y + 1 < H; ++y)
    for (u32 x = 1; x + 1 < W; ++x)
      for (const Step& s : kForward) Relax(cells, W, x, y, s);
  for (u32 y = H - 2; y >= 1; --y)
    for (u32 x = W - 2; x >= 1; --x)
      for (const Step& s : kBackward) Relax(cells, W, x, y, s);

  // Negated any earlier, inside cells would win comparisons in Relax wrongly.
  for (u32 i = 0; i < W * H; ++i)
    if (in[i] < threshold) cells[i].Distance = -cells[i].Distance;
}
