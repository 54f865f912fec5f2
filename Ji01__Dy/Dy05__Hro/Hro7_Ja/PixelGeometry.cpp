#include "Hro7_Ja.h"

// The selection is clamped into the picture. Only the transposed read uses
// transposed start terms: its source rows hold H pixels. Every other walk is
// row-major over rows of W pixels.
//
// The conversion exchanges length and rows for orientation 2 when the output
// is narrower than tall, so the transposed write is taken by that same shape:
// a walk chosen by the picture's shape instead leaves the picture as soon as
// a selection is wider than tall. A square output, which the exchange leaves
// as it is, keeps the picture's choice. A walk that would still read outside
// the picture (an orientation other than 0, 1 and 2, or a size the job's
// fields cannot carry) is refused: the job is left empty, so the conversion
// writes nothing.

namespace {

// Every position the walk reads is start + row x (len x step + row step) +
// column x step: linear in both, so its four corners bound it.
bool WalkInside(i64 start, i64 step, i64 row_step, i64 len, i64 rows, i64 pixels) {
  if (len == 0 || rows == 0) return true;
  const __int128 advance = (__int128)len * step + row_step;
  const i64 row_ends[2] = {0, rows - 1}, column_ends[2] = {0, len - 1};
  for (i64 r : row_ends)
    for (i64 i : column_ends) {
      const __int128 p = start + r * advance + (__int128)i * step;
      if (p < 0 || p >= pixels) return false;
    }
  return true;
}

bool FitsI32(i64 v) { return v >= INT32_MIN && v <= INT32_MAX; }

void Walk(Hro7_Ja__PixelJob* job, i64 w, i64 h, i64 step, i64 row_step, i64 start) {
  job->Width = (u32)w;
  job->Height = (u32)h;
  job->Step = (i32)step;
  job->RowStep = (i32)row_step;
  job->Start = (u32)start;
}

}  // namespace

void Hro7_Ja__MiNu_Ve2__ChyVeTy(Hro7_Ja__PixelJob* job, const Hro7_Ja__PixelRect* rect) {
  const i64 W = job->Width, H = job->Height;
  // Past this no step fits its field; below it no product here overflows.
  if (W > INT32_MAX || H > INT32_MAX) return Walk(job, 0, 0, 0, 0, 0);
  const bool transposed = W < H && job->Orientation == 1;
  i64 w = W, h = H, near = 0, far = 0, top = 0;
  if (rect) {
    // Columns span W and rows H in the picture's own frame; the transposed
    // read stores W rows of H pixels, so left selects a source row there.
    i64 l = rect->Left < 0 ? 0 : rect->Left, r = rect->Right >= W ? W - 1 : rect->Right;
    i64 t = rect->Top < 0 ? 0 : rect->Top, b = rect->Bottom >= H ? H - 1 : rect->Bottom;
    if (l >= W) l = W;
    if (t >= H) t = H;
    w = r >= l ? r - l + 1 : 0;
    h = b >= t ? b - t + 1 : 0;
    top = t;
    if (transposed) near = t, far = l * H;
    else near = l, far = t * W;
  }
  i64 s = 1;
  if (job->MaxDimension == 0) {
    w = h = 0;
  } else {
    while (w > job->MaxDimension || h > job->MaxDimension) w >>= 1, h >>= 1, s <<= 1;
  }
  const bool transposed_write = job->Orientation == 2 && (w < h || (w == h && W < H));
  i64 step, row_step, start;
  if (transposed) {
    step = H * s;
    row_step = s - w * (H * s);
    start = near + far;
  } else if (transposed_write) {
    step = W * s;
    row_step = s - (h * s) * W;
    start = near + far;
  } else if (job->Flip == 1) {
    step = s;
    row_step = -(W * s) - (w * s);
    start = near + (H - 1 - top) * W;
  } else {
    step = s;
    row_step = W * s - w * s;
    start = near + far;
  }
  const i64 len = transposed_write ? h : w, rows = transposed_write ? w : h;
  const bool inside = job->Orientation <= 2 && FitsI32(step) && FitsI32(row_step) && start >= 0 &&
                      start <= (i64)UINT32_MAX && WalkInside(start, step, row_step, len, rows, W * H);
  if (!inside) return Walk(job, 0, 0, 0, 0, 0);
  Walk(job, w, h, step, row_step, start);
}
