// Enumeration values, reference words and clearing: raw bytes by width class,
// no range mapping. A bit field lives inside its member between the bits the
// mask names, shifted by the descriptor's shift; its neighbours are kept.
#include "ValueAccess.h"

using namespace hrx1_to;

namespace {

u32 LoadRaw(u32 w, const u8* p) {
  switch (w) {
    case 3: return Load<u8>(p);
    case 4: return Load<u16>(p);
    case 5: return Load<u32>(p);
    default: return 0;
  }
}

// Stores the value's low bits; bits under keep_mask keep their old value.
void StoreRaw(u32 w, u8* p, u32 value, u32 keep_mask) {
  switch (w) {
    case 3: Store<u8>(p, static_cast<u8>((Load<u8>(p) & keep_mask) | value)); break;
    case 4: Store<u16>(p, static_cast<u16>((Load<u16>(p) & keep_mask) | value)); break;
    case 5: Store<u32>(p, (Load<u32>(p) & keep_mask) | value); break;
    default: break;
  }
}

}  // namespace

u32 JyNo__Vi__My_wq(const JyNo__Ti_t* d, const void* member) {
  const u32 raw = LoadRaw(JyNo__Width(d->Bits), static_cast<const u8*>(member));
  if (!(d->Bits & JYNO_FLAG)) return raw;
  return (raw >> (d->Field.Shift & 31)) & d->Field.Mask;
}

void JyNo__Vi__I_Chy(void*, const JyNo__Ti_t* d, void* member, i32 v, u32 wrap) {
  const i32 m = d->Field.Mask;
  if (!wrap) v = v < 0 ? 0 : v > m ? m : v;
  else if (v < 0) v += m;
  else if (v >= m) v -= m;
  const u32 w = JyNo__Width(d->Bits);
  u8* p = static_cast<u8*>(member);
  if (d->Bits & JYNO_FLAG) {
    const u32 shift = d->Field.Shift & 31;
    const u32 field = static_cast<u32>(m) << shift;
    StoreRaw(w, p, (static_cast<u32>(m) & static_cast<u32>(v)) << shift & field, ~field);
  } else {
    StoreRaw(w, p, static_cast<u32>(v), 0);
  }
}

void JyNo__Va__Chy_wTi(void*, void*, void*, const JyNo__Ti_t* d, void* member, u32 value) {
  const u32 w = JyNo__Width(d->Bits);
  u8* p = static_cast<u8*>(member);
  if (w == 3) Store<u8>(p, static_cast<u8>(value));
  else if (w == 4) Store<u16>(p, static_cast<u16>(value));
  else if (w >= 5) Store<u32>(p, value);
}

void JyNo__Va__ChyStz(const JyNo__Ti_t* d, void* member) {
  const u32 w = JyNo__Width(d->Bits);
  if (w >= 3) std::memset(member, 0, kElementBytes[w]);
}
