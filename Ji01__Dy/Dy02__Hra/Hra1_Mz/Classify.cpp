// The classifier keeps one channel's state machine and the device's three
// summaries. It takes no lock and allocates nothing: it runs once per control
// per frame with the channel collection already held by the feeder.
#include <string.h>

#include "Hra1_Mz.h"

namespace {

constexpr u32 kClassBits = 0xFF;

bool Outside(const f32* v, f32 m) {
  for (u32 i = 0; i < 4; ++i)
    if (v[i] >= m || v[i] <= -m) return true;
  return false;
}

f32 Squared(const f32* v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]; }

// Peak records copy the name and everything from the binding word on.
void CopyPeak(MoBe* to, const MoBe* from) {
  to->Name = from->Name;
  memcpy((u8*)to + offsetof(MoBe, BindingWord), (const u8*)from + offsetof(MoBe, BindingWord),
         sizeof(MoBe) - offsetof(MoBe, BindingWord));
}

// A release ends a hold: it was a tap when the hold lay strictly between an
// eighth of the limit and the limit; a second tap while one is pending is a
// double tap.
u32 TapTest(MoBe* r, u32 limit, bool pending) {
  memset(r->Sample, 0, sizeof r->Sample);
  memset(r->Change, 0, sizeof r->Change);
  u32 bits = 0;
  if (r->HoldMs > limit / 8 && r->HoldMs < limit) bits = MOBE_TAP | (pending ? MOBE_DOUBLE_TAP : MOBE_TAP_PENDING);
  r->HoldMs = 0;
  return bits;
}

}  // namespace

u32 Hra1_Mz__MoBe__ChyYe(MoBe* records, u32 control, u32 hold_limit_ms, i32 elapsed_ms, const f32* sample) {
  MoBe* r = &records[control + MOBE_SUMMARIES];
  MoBe* sums = &records[1];
  MoBe* peak = &records[2];
  MoBe* peak_change = &records[3];
  // A clock that stepped back adds nothing rather than wrapping the hold.
  const u32 t = elapsed_ms > 0 ? (u32)elapsed_ms : 0;
  const u32 old = r->Flags;
  const u32 kept = old & ~kClassBits;
  const bool was_active = (old & MOBE_ACTIVE) != 0;
  f32 d[4];
  for (u32 i = 0; i < 4; ++i) d[i] = sample[i] - r->Sample[i];
  memcpy(r->Sample, sample, sizeof r->Sample);
  memcpy(r->Change, d, sizeof r->Change);
  const f32 m = r->DeadZone;

  if (hold_limit_ms == 0) {
    r->HoldMs = 0;
    r->Flags = kept;
    return r->Flags;
  }
  if (Outside(sample, m)) {
    const bool moving = Outside(d, m);
    r->HoldMs = was_active ? r->HoldMs + t : 0;
    r->Count += 1;
    if (Squared(r->Sample) > Squared(peak->Sample) || r->HoldMs < peak->HoldMs) CopyPeak(peak, r);
    if (moving && (Squared(peak_change->Change) > Squared(d) || r->HoldMs < peak_change->HoldMs))
      CopyPeak(peak_change, r);
    sums->HoldMs += t;
    for (u32 i = 0; i < 4; ++i) {
      sums->Sample[i] += sample[i];
      sums->Change[i] += d[i];
    }
    r->Flags = MOBE_ACTIVE | (moving ? MOBE_MOVING : 0) | (old & MOBE_TAP_PENDING) | (was_active ? 0 : MOBE_PRESS) |
               kept;
    return r->Flags;
  }

  const u32 release = was_active ? MOBE_RELEASE : 0;
  const bool pending = (old & MOBE_TAP_PENDING) != 0;
  u32 bits;
  if (Outside(d, m)) {
    bits = MOBE_MOVING | (was_active ? TapTest(r, hold_limit_ms, pending) : (old & MOBE_TAP_PENDING));
  } else if (pending) {
    bits = was_active ? TapTest(r, hold_limit_ms, pending) : MOBE_TAP_PENDING;
  } else if (!was_active) {
    r->HoldMs += t;
    bits = MOBE_IDLE;
  } else {
    bits = MOBE_IDLE | TapTest(r, hold_limit_ms, false);
  }
  r->Flags = bits | release | kept;
  return r->Flags;
}
