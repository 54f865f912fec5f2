// The common steps of the typed getters and setters: expand, validate, find
// the member and its owner, and the member's address (inside the reference
// for an immediate, whose value may not reach its kind word).
#pragma once

#include "Hri1_Sz.h"
#include "ValueAccess.h"

namespace hrx1_to {

// The mind's value area: the four argument floats, then 16 more bytes.
constexpr u32 kMindValueArea = offsetof(JzKo__Ti_t, Words);
constexpr u32 kValueAreaBytes = sizeof(JzKo__Ti_t::Words);

struct Target {
  ToVy Expanded;
  const ToVy* Reference;  // the expanded reference (the caller's for an immediate)
  JyNo__Ti_t* Descriptor;
  u8* Member;
  bool Immediate;
};

enum class Use { Read, ReadOwned, Write };

// Every step taken on its own: Prepare's answer where the one pass over a
// resident store (ResidentMember.h) declines.
bool PrepareFull(HriKx_v* ctx, const ToVy* reference, Use use, Target* t);
// The one pass (ResidentMember.cpp), the member's block stamped with `touch`.
bool ResidentPrepare(const ToVy* reference, Use use, u32 touch, Target* t);

// false for an invalid reference or an unreachable member.
inline bool Prepare(HriKx_v* ctx, const ToVy* reference, Use use, Target* t) {
  return ResidentPrepare(reference, use, use == Use::Write, t) || PrepareFull(ctx, reference, use, t);
}

// Raw integer of an enumeration member (u8, u16 or u32 by width class 3-5,
// 0 otherwise), the bit field taken out when flagged.
u32 EnumValue(const JyNo__Ti_t* d, const void* member);
bool BitField(const JyNo__Ti_t* d);
// Halves away from zero.
inline i32 Round(f32 x) { return (i32)ToI64(x < 0 ? x - 0.49999997f : x + 0.49999997f); }

// Fills the mind's value area (values or zeros) and runs the watcher with the
// caller's and the expanded reference; 0 without a watcher.
u64 Notify(HriKx_v* ctx, const Target& t, const ToVy* caller, const Hro1_Zz__Vec4* values);
u64 Watcher(const JyNo__Ti_t* d);

}  // namespace hrx1_to
