#include "Hro7_Ja.h"

// The selection is clamped into the picture, so no walk reaches outside it.
// Only the transposed read uses transposed start terms: its source rows hold
// H pixels. Every other walk is row-major over rows of W pixels.
void Hro7_Ja__MiNu_Ve2__ChyVeTy(Hro7_Ja__PixelJob* job, const Hro7_Ja__PixelRect* rect) {
  const i64 W = job->Width, H = job->Height;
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
  job->Width = (u32)w;
  job->Height = (u32)h;
  i64 step, row_step, start;
  if (transposed) {
    step = H * s;
    row_step = s - w * (H * s);
    start = near + far;
  } else if (W < H && job->Orientation == 2) {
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
  job->Step = (i32)step;
  job->RowStep = (i32)row_step;
  job->Start = (u32)start;
}
