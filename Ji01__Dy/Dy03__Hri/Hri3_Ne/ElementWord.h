// One u64 of an element, read under a shared hold for that read alone.
#pragma once

#include <string.h>

#include "HandlerFrame.h"
#include "Hri3_Ne.h"

namespace hri3_ne {

// The u64 at `at` of element r (shared, slot `gate`); 0 when r is no element
// reference or the element cannot be read.
inline u64 ElementWord(HriKx_v* ctx, u32 gate, u64 r, u32 at) {
  if (!(r >> 32)) return 0;
  const u8* e = JiWx__Row(ctx, gate, 0, (u32)(r >> 32), 3, (u32)r, at + 8, 0);
  if (!e) return 0;
  u64 v;
  memcpy(&v, e + at, 8);
  JiWx__Close(ctx, gate, 0);
  return v;
}

}  // namespace hri3_ne
