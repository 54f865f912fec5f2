// One level of a member path: a type's field group, read through the fetches
// (which load and stamp), with the member index bounded by the group's count
// before a descriptor is fetched.
#pragma once

#include "Hrx1_To.h"

namespace hrx1_to {

struct Level {
  u32 Collection = 0;  // of the field descriptors; 0: the type has no field group
  u32 First = 0;
  u32 Count = 0;
};

constexpr u32 kPathShift[4] = {8, 14, 20, 26};
inline u32 PathIndex(u32 kind_word, u32 level) { return (kind_word >> kPathShift[level]) & 63; }
inline u32 WithPathIndex(u32 kind_word, u32 level, u32 index) {
  return (kind_word & ~(63u << kPathShift[level])) | (index & 63) << kPathShift[level];
}

// How far a type's record is in the store: a catalogue type of package 0
// has none before the seeder has run, and is then looked up in the catalogue.
// The record is looked at with no gate held: a close of the type's package
// may take its records away meanwhile (it retires them, Hrz0_Yx.h, Grace),
// and then the answer is as for a package not loaded.
// A slot is a record place in the lane, named or not; a seeded record has
// its field group.
enum class Stored : u32 { kNone, kSlot, kNamed, kSeeded };

inline Stored TypeStoredAs(u32 type) {
  const auto* record = (const JyKo__Ti_t*)Hrx2_Tz__JxKz_p(TxVx_Package(type), Tx_KyJy__Jy__Jx, TxVx_Index(type));
  if (!record) return Stored::kNone;
  if (!TxKo_Named(record)) return Stored::kSlot;
  return record->Groups[0] >> 32 ? Stored::kSeeded : Stored::kNamed;
}

inline bool TypeStored(u32 type) { return TypeStoredAs(type) >= Stored::kNamed; }

// The field group of a type: its record without touch, the group with the
// given touch. A type without a record or field group has no members.
inline Level FieldGroup(HriKx_v* ctx, u32 type, u32 touch) {
  Level l;
  if (!TypeStored(type)) return l;
  JyKo__Ti_t* record = Jy_Te__JyKo_p(ctx, type, 0);
  if (!record) return l;
  const u32 collection = (u32)(record->Groups[0] >> 32);
  if (!collection) return l;
  const auto* g = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, collection, (u32)record->Groups[0], touch);
  if (!g) return l;
  l.Collection = collection;
  l.First = g->FirstItem;
  l.Count = g->ItemCount;
  return l;
}

// Member n's descriptor (without touch), or null for n = 0 or n >= count.
inline JyNo__Ti_t* Member(HriKx_v* ctx, const Level& l, u32 n) {
  if (!l.Collection || n == 0 || n >= l.Count) return nullptr;
  return (JyNo__Ti_t*)Jx_Te__JxKz_p(ctx, l.Collection, l.First + n, 0);
}

// The member a valid reference (or an immediate) designates: see
// ToVy__Te__JyKo_v, which validates first.
JyKo__Ti_t* MemberOf(HriKx_v* ctx, u32 type, u32 kind, JyNo__Ti_t** out, u32* offset);

inline bool Structured(const JyNo__Ti_t* d) { return d && JyNo__Class(d->Bits) == JYNO_STRUCTURED; }

}  // namespace hrx1_to
