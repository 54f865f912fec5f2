// What one binding makes of its channel, apart from any record: the value it
// reads, and whether that changes the device's running scale or mode or asks
// for an action through a target and plan slot.
#include <math.h>

#include "Hri3_Ne.h"

namespace {

constexpr f32 kEpsilon = 1.1920929e-7f;  // 2^-23
constexpr u32 kAlways = 0xFFFFFFFF;      // curve time of press, tap and double tap

u32 Bits(u32 x, u32 first, u32 count) { return (x >> first) & ((1u << count) - 1u); }
f32 Bit(u32 flags, u32 bit) { return (flags & bit) ? 1.0f : 0.0f; }

}  // namespace

u32 Hri3_Ne__Binding__Decide(const MoBe* ch, u32 word, f32 factor, Hri3_Ne__BindingStep* step) {
  step->Time = ch->HoldMs;
  const u32 component = Bits(word, 12, 2);
  f32 v;
  switch (word & 7) {
    case 0: v = Bit(ch->Flags, MOBE_IDLE); break;
    case 1: v = Bit(ch->Flags, MOBE_PRESS), step->Time = kAlways; break;
    case 2: v = ch->Sample[component]; break;
    case 3: v = ch->Change[component]; break;
    case 4: v = Bit(ch->Flags, MOBE_RELEASE); break;
    case 5: v = Bit(ch->Flags, MOBE_TAP), step->Time = kAlways; break;
    case 6: v = Bit(ch->Flags, MOBE_DOUBLE_TAP), step->Time = kAlways; break;
    default: return HRI3_BINDING_SKIP;
  }
  step->Value = v;
  if (fabsf(v) <= kEpsilon) return HRI3_BINDING_SKIP;
  switch (Bits(word, 3, 2)) {
    case 1: step->Scale = -step->Scale; return HRI3_BINDING_STATE;
    case 2: step->Scale = step->Scale * factor * v; return HRI3_BINDING_STATE;
    case 3: {
      const f32 w = v * factor;
      step->Scale = w == 0 ? 0 : step->Scale / w;
      return HRI3_BINDING_STATE;
    }
    default: break;
  }
  if (Bits(word, 6, 2) != 0) {
    step->Mode = Bits(word, 6, 2);
    return HRI3_BINDING_STATE;
  }
  if (step->Mode != Bits(word, 8, 3)) return HRI3_BINDING_SKIP;
  const bool negative = v < 0;
  if (!(word & (negative ? 1u << 23 : 1u << 14))) return HRI3_BINDING_SKIP;
  step->Target = negative ? Bits(word, 24, 5) : Bits(word, 15, 5);
  step->Plan = negative ? Bits(word, 29, 3) : Bits(word, 20, 3);
  return HRI3_BINDING_ACT;
}
