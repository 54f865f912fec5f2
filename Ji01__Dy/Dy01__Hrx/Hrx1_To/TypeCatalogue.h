// The row form of the built-in type catalogue. A row is a type: its id,
// size, flags and members; a member is one field descriptor of the type's
// field group, numbered by its path index. A structured member names another
// row by its type id, and that row's members are the next path level, so a
// path such as 2.46 is member 46 of the type of member 2. Rows are checked
// when the table is compiled (`CatalogueFault`), so a row that the member
// walk could not follow, or whose members do not fit its size, never builds.
//
// Adding a type is adding a row (and its member array) to kRows in
// TypeCatalogue.cpp, in id order; a member is addressed by adding it to its
// type's array, in number order. A type t of 32 bytes with a u32 at 0, a
// typed reference at 8 (so 2.2 is the reference's record, at byte 12) and a
// float in [0, 4] at 24, with members 3 to 8 left out:
//   constexpr CatalogueMember kT[] = {Unsigned(1, 5, 0), Structured(2, 167, 8), Ranged(Float(9, 5, 24), 0, 4)};
//   {t, "name", 32, JYKO_ALIGN_8, kT},
#pragma once

#include <array>

#include "Hrx1_To.h"

namespace hrx1_to {

// The builder a member is made with.
enum class MemberKind : u8 {
  Unsigned,     // natural unsigned range, or Min..Max when given
  Signed,       // natural signed range, or Min..Max when given
  Float,        // natural float range, or Min..Max when given
  Scaled,       // normalised unsigned standing for Min..Max (JyNo__ChyTra__Vx_GyZi)
  Reference,    // Count references of width class Width (JyNo__ChyTra__Va_Bra)
  Text,         // a text reference (JyNo__ChyTra__Va_DruVy)
  Enumeration,  // a value of width class Width; Count is its value byte
  BitField,     // Mask << Shift within a word of width class Width
  Structured,   // a nested type: Type names its row
};

struct CatalogueMember {
  u8 Number;        // path index, 1-63
  MemberKind Kind;
  u8 Width;         // width class: 2^w bits; 0 for a structured member
  u8 Count;         // numeric components (1-4), reference elements, enumeration value byte
  u8 Shift, Mask;   // bit field
  u32 Offset;       // bytes from the start of the value
  u32 Type;         // member type id; a structured member's row
  f32 Min, Max;     // both 0: the builder's own range
  f32 Default;      // of a float member; 0 unless given
};

// A row's members: a pointer and a count taken from an array.
struct CatalogueMembers {
  const CatalogueMember* First = nullptr;
  u32 Count = 0;
  constexpr CatalogueMembers() = default;
  template <u32 N>
  constexpr CatalogueMembers(const CatalogueMember (&m)[N]) : First(m), Count(N) {}
  template <size_t N>
  constexpr CatalogueMembers(const std::array<CatalogueMember, N>& m) : First(m.data()), Count((u32)N) {}
};

struct CatalogueRow {
  u32 Id;
  const char* Name;
  u32 Size;
  u32 Flags;  // JYKO_FLAG_INLINE, JYKO_ALIGN_8; the depth bits come from the members
  CatalogueMembers Members;
};

struct Catalogue {
  const CatalogueRow* Rows;
  u32 RowCount;
};

// ---------------------------------------------------------------------------
// Members, as the tables write them (`using namespace hrx1_to::row`).
namespace row {
constexpr CatalogueMember Unsigned(u8 n, u8 width, u32 offset, u8 components = 1) {
  return {n, MemberKind::Unsigned, width, components, 0, 0, offset, 0, 0, 0};
}
constexpr CatalogueMember Signed(u8 n, u8 width, u32 offset, u8 components = 1) {
  return {n, MemberKind::Signed, width, components, 0, 0, offset, 0, 0, 0};
}
constexpr CatalogueMember Float(u8 n, u8 width, u32 offset, u8 components = 1) {
  return {n, MemberKind::Float, width, components, 0, 0, offset, 0, 0, 0};
}
constexpr CatalogueMember Scaled(u8 n, u8 width, u32 offset, f32 min, f32 max, u8 components = 1) {
  return {n, MemberKind::Scaled, width, components, 0, 0, offset, 0, min, max};
}
constexpr CatalogueMember Reference(u8 n, u8 width, u32 offset, u8 count = 1) {
  return {n, MemberKind::Reference, width, count, 0, 0, offset, 0, 0, 0};
}
constexpr CatalogueMember Text(u8 n, u32 offset) { return {n, MemberKind::Text, 6, 1, 0, 0, offset, 13, 0, 0}; }
constexpr CatalogueMember Enumeration(u8 n, u8 width, u32 offset, u8 value = 0) {
  return {n, MemberKind::Enumeration, width, value, 0, 0, offset, 0, 0, 0};
}
constexpr CatalogueMember BitField(u8 n, u8 width, u32 offset, u8 shift, u8 mask) {
  return {n, MemberKind::BitField, width, 0, shift, mask, offset, 0, 0, 0};
}
constexpr CatalogueMember Structured(u8 n, u32 type, u32 offset) {
  return {n, MemberKind::Structured, 0, 1, 0, 0, offset, type, 0, 0};
}
// A numeric member with a range of its own.
constexpr CatalogueMember Ranged(CatalogueMember m, f32 min, f32 max) {
  m.Min = min;
  m.Max = max;
  return m;
}
// A float member whose default is not 0 (a zoom, a scale).
constexpr CatalogueMember Defaulted(CatalogueMember m, f32 value) {
  m.Default = value;
  return m;
}
// A member whose descriptor names a member type (an enumeration's type, a
// reference's target type, ...).
constexpr CatalogueMember Typed(CatalogueMember m, u32 type) {
  m.Type = type;
  return m;
}
}  // namespace row

// ---------------------------------------------------------------------------
// Checks on a table, at compile time.

constexpr u32 kCatalogueMaxMember = 63;  // a path index has six bits
constexpr u32 kCatalogueMaxDepth = 3;    // structured members nest three levels

constexpr const CatalogueRow* CatalogueFind(const CatalogueRow* rows, u32 count, u32 id) {
  for (u32 i = 0; i < count; ++i)
    if (rows[i].Id == id) return &rows[i];
  return nullptr;
}

// Nesting depth of a row: 0 without structured members; above
// kCatalogueMaxDepth (a cycle included) when the walk could not reach the end.
constexpr u32 CatalogueDepth(const CatalogueRow* rows, u32 count, const CatalogueRow& r, u32 guard = 0) {
  if (guard > kCatalogueMaxDepth) return guard;
  u32 depth = 0;
  for (u32 i = 0; i < r.Members.Count; ++i) {
    const CatalogueMember& m = r.Members.First[i];
    if (m.Kind != MemberKind::Structured) continue;
    const CatalogueRow* inner = CatalogueFind(rows, count, m.Type);
    if (!inner) continue;
    const u32 d = CatalogueDepth(rows, count, *inner, guard + 1) + 1;
    depth = d > depth ? d : depth;
  }
  return depth;
}

// Bytes a member takes in its value.
constexpr u32 CatalogueMemberBytes(const CatalogueRow* rows, u32 count, const CatalogueMember& m) {
  constexpr u32 kWidthBytes[8] = {0, 1, 1, 1, 2, 4, 8, 16};
  if (m.Kind == MemberKind::Structured) {
    const CatalogueRow* inner = CatalogueFind(rows, count, m.Type);
    return inner ? inner->Size : 0;
  }
  const u32 each = kWidthBytes[m.Width & 7];
  switch (m.Kind) {
    case MemberKind::Enumeration:
    case MemberKind::BitField:
    case MemberKind::Text: return each;
    default: return each * m.Count;
  }
}

// The number of items of a row's field group: the whole type and members 1
// to the last one (numbers left out are blank descriptors).
constexpr u32 CatalogueGroupCount(const CatalogueRow& r) {
  return r.Members.Count ? r.Members.First[r.Members.Count - 1].Number + 1u : 1u;
}

// 0 for a sound table; else the 1-based row whose check failed, times 100,
// plus the check (so a failed static_assert can be traced).
constexpr u32 CatalogueFault(const CatalogueRow* rows, u32 count) {
  for (u32 i = 0; i < count; ++i) {
    const CatalogueRow& r = rows[i];
    const u32 at = (i + 1) * 100;
    if (i && rows[i - 1].Id >= r.Id) return at + 1;  // id order
    if (CatalogueDepth(rows, count, r) > kCatalogueMaxDepth) return at + 2;
    u32 last = 0;
    for (u32 k = 0; k < r.Members.Count; ++k) {
      const CatalogueMember& m = r.Members.First[k];
      if (m.Number <= last || m.Number > kCatalogueMaxMember) return at + 3;  // ascending, 1-63
      last = m.Number;
      if (m.Kind == MemberKind::Structured) {
        // The walk follows the member type: it must be a row of this table.
        const CatalogueRow* inner = CatalogueFind(rows, count, m.Type);
        if (!inner || TxVx_Package(m.Type) != 0 || inner == &r) return at + 4;
      } else {
        if (m.Width < 3 || m.Width > 7) return at + 5;
        const bool numeric = m.Kind == MemberKind::Unsigned || m.Kind == MemberKind::Signed ||
                             m.Kind == MemberKind::Float || m.Kind == MemberKind::Scaled;
        if (numeric && (m.Count < 1 || m.Count > 4)) return at + 6;
        if (m.Kind == MemberKind::Reference && m.Count < 1) return at + 6;
        if (m.Kind == MemberKind::BitField && (m.Width > 5 || m.Shift > 31)) return at + 6;
      }
      if ((u64)m.Offset + CatalogueMemberBytes(rows, count, m) > r.Size) return at + 7;  // inside the value
    }
  }
  return 0;
}

// Flags a row's type record holds: its own, and its depth in bits 0-1.
constexpr u32 CatalogueFlags(const CatalogueRow* rows, u32 count, const CatalogueRow& r) {
  return (r.Flags & ~3u) | (CatalogueDepth(rows, count, r) & 3u);
}

// ---------------------------------------------------------------------------
// The built-in catalogue (TypeCatalogue.cpp).
extern const Catalogue kBuiltInCatalogue;

// Member 0 of a row (the whole type), and the descriptor of a member.
void CatalogueDescribeWhole(const CatalogueRow& r, JyNo__Ti_t* d);
void CatalogueDescribeMember(const CatalogueMember& m, JyNo__Ti_t* d);

// Makes a catalogue's rows real lane-7 type records of package 0 (which must
// be loaded) with their field groups in package 0's descriptors collection
// (JYKO_FIELDS_COLLECTION, made here when the package does not have it yet):
// 0, the block result that stopped it, ORV_NOT_FOUND without package 0 or its
// standard collections, ORV_WRONG_KIND when that collection holds something else.
u32 SeedCatalogue(HriKx_v* ctx, u32 pool_index, const Catalogue& c);

}  // namespace hrx1_to
