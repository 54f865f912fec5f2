// The scale tables of normalised integer members, indexed by width class.
// The f32 tables hold the nearest floats to the exact scales: 2147483647.5
// becomes 2147483520 and 1/4294967295 becomes 2^-32.
#include "Scales.h"

namespace hrx1_to {

// Entry w serves an integer of 2^w bits: 3 is 8 bits, 4 is 16, 5 is 32, 6 is 64, and 7 repeats 6.
// The signed scale is half the unsigned one, as -1 to 1 spans 255 steps of 1/127.5. Entry 5 is the
// largest f32 below 2^31.
constexpr f32 kSignedF[8] = {1.0f, 1.0f, 1.0f, 127.5f, 32767.5f, 2147483520.0f, 0x1p63f, 0x1p63f};
constexpr f32 kUnsignedF[8] = {1.0f, 1.0f, 1.0f, 255.0f, 65535.0f, 4294967040.0f, 0x1p64f, 0x1p64f};
// Entry 5 rounds to 2^-31, so it is not the exact inverse of kSignedF[5]: 2147483520 * 2^-31 gives
// 1 - 2^-24.
constexpr f32 kInvSignedF[8] = {1.0f, 1.0f, 1.0f, static_cast<f32>(1.0 / 127.5), static_cast<f32>(1.0 / 32767.5),
                                static_cast<f32>(1.0 / 2147483647.5), 0x1p-63f, 0x1p-63f};
constexpr f32 kInvUnsignedF[8] = {1.0f, 1.0f, 1.0f, static_cast<f32>(1.0 / 255.0), static_cast<f32>(1.0 / 65535.0),
                                  0x1p-32f, 0x1p-64f, 0x1p-64f};
// An f64 holds the 32-bit scales exactly; 2^64 - 1 needs more than its 53 bits and rounds to 2^64.
constexpr f64 kSignedD[8] = {1.0, 1.0, 1.0, 127.5, 32767.5, 2147483647.5, 0x1p63, 0x1p63};
constexpr f64 kUnsignedD[8] = {1.0, 1.0, 1.0, 255.0, 65535.0, 4294967295.0, 0x1p64, 0x1p64};
constexpr f64 kInvSignedD[8] = {1.0, 1.0, 1.0, 1.0 / 127.5, 1.0 / 32767.5, 1.0 / 2147483647.5, 0x1p-63, 0x1p-63};
constexpr f64 kInvUnsignedD[8] = {1.0, 1.0, 1.0, 1.0 / 255.0, 1.0 / 65535.0, 1.0 / 4294967295.0, 0x1p-64, 0x1p-64};
static_assert(static_cast<f32>(1.0 / 4294967295.0) == 0x1p-32f);

// The mask keeps the index inside the eight entries, so a w of 11 reads entry 3.
f32 SignedScaleF(u32 w) { return kSignedF[w & 7]; }
f32 UnsignedScaleF(u32 w) { return kUnsignedF[w & 7]; }
f32 InvSignedScaleF(u32 w) { return kInvSignedF[w & 7]; }
f32 InvUnsignedScaleF(u32 w) { return kInvUnsignedF[w & 7]; }
f64 SignedScaleD(u32 w) { return kSignedD[w & 7]; }
f64 UnsignedScaleD(u32 w) { return kUnsignedD[w & 7]; }
f64 InvSignedScaleD(u32 w) { return kInvSignedD[w & 7]; }
f64 InvUnsignedScaleD(u32 w) { return kInvUnsignedD[w & 7]; }

}  // namespace hrx1_to

using namespace hrx1_to;

namespace {
// Only normalised integer members scale; everything else has scale 1.
bool Scaled(u32 bits) { return (bits & JYNO_FLAG) && JyNo__Mode(bits) <= 1; }
}  // namespace

// d is read at once and must not be null.
f32 JyNo__Vx__Zu_wf(const JyNo__Ti_t* d) {
  const u32 b = d->Bits;
  if (!Scaled(b)) return 1.0f;
  // A mode that passed Scaled and is not 1 takes the unsigned table.
  return JyNo__Mode(b) == 1 ? SignedScaleF(JyNo__Width(b)) : UnsignedScaleF(JyNo__Width(b));
}
f64 JyNo__Vx__Zu_df(const JyNo__Ti_t* d) {
  const u32 b = d->Bits;
  if (!Scaled(b)) return 1.0;
  return JyNo__Mode(b) == 1 ? SignedScaleD(JyNo__Width(b)) : UnsignedScaleD(JyNo__Width(b));
}
f32 JyNo__Vx__Zi_wf(const JyNo__Ti_t* d) {
  const u32 b = d->Bits;
  if (!Scaled(b)) return 1.0f;
  // A factor to multiply by: unsigned 8-bit 255 times 1/255 gives 1.
  return JyNo__Mode(b) == 1 ? InvSignedScaleF(JyNo__Width(b)) : InvUnsignedScaleF(JyNo__Width(b));
}
f64 JyNo__Vx__Zi_df(const JyNo__Ti_t* d) {
  const u32 b = d->Bits;
  if (!Scaled(b)) return 1.0;
  return JyNo__Mode(b) == 1 ? InvSignedScaleD(JyNo__Width(b)) : InvUnsignedScaleD(JyNo__Width(b));
}
