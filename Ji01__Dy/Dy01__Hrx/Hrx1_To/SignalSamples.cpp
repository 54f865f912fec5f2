// The extents of a signal's sample-region elements for one to four
// dimensions. No gate, no load, no stamp: the caller keeps the record in
// memory. A record whose first sub-block has no memory answers its default
// description at byte 664 and the default extents.
#include <string.h>

#include "Hrx1_To.h"

namespace {

constexpr u32 kExtents = 16;  // in a sample-region element

u8* Element(JaKo__Ti_t* r, u32 index) {
  KuTi* b = TxKo_KuTi(r, 1);
  return b->Data ? b->Data + (u64)index * b->ElementSize : nullptr;
}
u8* Defaults(JaKo__Ti_t* r) { return (u8*)&r->DefaultWord0; }
u32 Wide16(const u8* e, u32 at) {
  u16 v;
  memcpy(&v, e + at, 2);
  return v;
}

}  // namespace

void* Hrx1_To__JaKuVe1__KriChe__TaWa_v(JaKo__Ti_t* r, u32* out, u32 index) {
  if (u8* e = Element(r, index)) {
    memcpy(out, e + kExtents, 4);
    return e;
  }
  *out = r->Width;
  return Defaults(r);
}

void* Hrx1_To__JaKuVe2__KriChe__TaWa_v(JaKo__Ti_t* r, u64* out, u32 index) {
  if (u8* e = Element(r, index)) {
    memcpy(out, e + kExtents, 8);
    return e;
  }
  memcpy(out, &r->Width, 8);
  return Defaults(r);
}

void* Hrx1_To__JaKuVe3__KriChe__TaWa_v(JaKo__Ti_t* r, u32* out, u32 index) {
  if (u8* e = Element(r, index)) {
    for (u32 k = 0; k < 3; ++k) out[k] = Wide16(e, kExtents + 2 * k);
    return e;
  }
  out[0] = r->Width, out[1] = r->Height, out[2] = r->Depth;
  return Defaults(r);
}

void* Hrx1_To__JaKuVe4__KriChe__TaWa_v(JaKo__Ti_t* r, u32* out, u32 index) {
  if (u8* e = Element(r, index)) {
    for (u32 k = 0; k < 4; ++k) out[k] = Wide16(e, kExtents + 2 * k);
    return e;
  }
  out[0] = r->Width, out[1] = r->Height, out[2] = r->Depth, out[3] = r->Fourth;
  return Defaults(r);
}
