// Shared by the typed-value text producers: the output cursor, the view's
// phrase record and the names and texts the producers look up. Every lookup
// is bounded before it resolves anything, so a diagnostic text of a damaged or
// foreign reference gives an empty word, never a stop in the resolver.
#pragma once

#include <string.h>

#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "TextValues.h"

namespace hre7_me_text {

constexpr u32 kMaxDepth = 3;
constexpr u32 kWordBytes = 512;
constexpr u32 kLaneNames = 34, kKindNames = 33;

// The output: a cursor and the room left (the terminating NUL included).
struct Sink {
  char* Start;
  char* At;
  u32 Room;

  Sink(char* out, u32 room) : Start(out), At(out), Room(room) {
    if (out && room) *out = 0;
  }
  // Advances past what a producer reported (result - 1; nothing for 0).
  void Advance(u32 result) {
    if (result == 0) return;
    u32 n = result - 1;
    if (n >= Room) n = Room ? Room - 1 : 0;
    At += n;
    Room -= n;
  }
  bool Full() const { return Room <= 1; }
  void Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Text(const char* text);
  u32 Result() const { return (u32)(At - Start) + 1; }
};

// Copies a ToVy from bytes that need not be aligned.
inline ToVy Load(const void* p) {
  ToVy r;
  memcpy(&r, p, sizeof r);
  return r;
}
inline u32 Word(const void* p, u32 i) {
  u32 w;
  memcpy(&w, (const u8*)p + 4 * i, 4);
  return w;
}
inline u64 Word64(const void* p, u32 byte) {
  u64 w;
  memcpy(&w, (const u8*)p + byte, 8);
  return w;
}

// The view's phrase slot decoded with the view (a fresh state); "" when missing.
const char* ViewWord(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 slot, char* out, u32 size);
// A text reference decoded with the view and a fresh state; "" when missing.
const char* TextOf(HriKx_v* ctx, const Hre7_Me__TextView* view, u64 reference, char* out, u32 size);
// The record of (kind, identifier) when it exists, without a resolver stop.
void* RecordOf(HriKx_v* ctx, u32 kind, u32 id);
// The name of that record; "" when it does not exist.
const char* RecordName(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 kind, u32 id, char* out, u32 size);
// Item `index` of collection `id` when it exists, without a resolver stop.
void* ItemOf(HriKx_v* ctx, u32 id, u32 index);
// Element `index` of the sub-block a kind names (lanes 1-6, sub-block 1-3).
void* ElementOfKind(HriKx_v* ctx, u32 kind, u32 id, u32 index);
// The text named by the first u64 of item `index` of collection `id`.
const char* ItemText(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 id, u32 index, char* out, u32 size);
// The type record of a type code, or null.
JyKo__Ti_t* TypeRecord(HriKx_v* ctx, u32 type);
// System phrase n of entry e with the view.
const char* SystemWord(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 entry, u32 n, char* out, u32 size);

// The member designator "NoVy_[ ... ]" with its label ("JyNo" or "KiTo").
void Designator(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, u32 type, u32 kind, const char* label);
// The kind text of a reference (class 0's fallback).
void KindText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const ToVy* r);

// The value by class; `type` is the record holding the member, `field` the
// member's own type record (either may be null).
struct Member {
  const ToVy* Reference;  // as converted (with its default path)
  const JyNo__Ti_t* D;
  JyKo__Ti_t* Type;
  JyKo__Ti_t* Field;
  const u8* Value;
};
void NumberText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m);
void EnumerationText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m);
void ReferenceText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m,
                   Hre7_Me__DecoderState* state);
void OtherText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m,
               Hre7_Me__DecoderState* state);

// The raw field line with the lane and sub-block as given.
u32 FieldLine(char* out, u32 room, const ToVy* r, const char* label, u32 lane, u32 sub);

}  // namespace hre7_me_text
