// Collection 117, the Marker Model Bank: 305 items in 16 groups, marker sets
// made of a few units (opening and closing rows, the selection unit, the
// style unit with its slot run) that repeat from group to group; written as
// code over the units (BankUnits.h).
#include <initializer_list>

#include "BankUnits.h"

using namespace suka;

namespace {

constexpr u16 kFirstSlot = 151, kLastSlot = 156;
constexpr Row kRule = R(100, 277, 674);

template <u32 N>
constexpr void Opening(Table<N>& t) {
  for (u16 b = 67; b <= 70; ++b) t.Add(R(100, 5, b));
}
template <u32 N>
constexpr void Closing(Table<N>& t) {
  t.Add(R(100, 107, 57));
  t.Add(R(100, 105, 36));
}

// A header on container 41 "Priority Selection" with its 28 parts.
template <u32 N>
constexpr void Selection(Table<N>& t) {
  const u16 h = t.Add(Box(41, 37, 'h'));
  t.Child(h, R(97, 43, 39, 'd'));
  u16 b = 40;
  for (u32 e : {46, 302, 303, 308, 322, 323, 305}) t.Child(h, R(97, e, b++, 'S'));
  for (u16 j = 0; j < 4; ++j) {
    t.Child(h, R(100, 265 + j, 59 + j));
    t.Child(h, R(97, 326 + j, 59 + j, 'S'));
  }
  for (u16 k = 63; k <= 66; ++k) t.Child(h, R(100, 265, k));
  for (u16 k = 63; k <= 66; ++k) t.Child(h, R(97, 330 + (k - 63), k));
  b = 5;
  for (u32 e : {149, 150, 155, 156}) t.Child(h, R(100, e, b++));
}

// A header on container 11 "Inform__StyleBox": the common head with text x,
// chosen slot s and text y, then two rows for every other slot in
// increasing order, then the unit's own tail.
template <u32 N>
constexpr void Style(Table<N>& t, u32 x, u16 s, u32 y, std::initializer_list<Row> tail) {
  const u16 h = t.Add(Box(11, 47, 'h'));
  for (const Row& r : {R(100, 285, 167), R(97, x, 607, 'D'), R(100, 236, 610), R(100, s, 5), R(98, 19, 6),
                       R(97, y, 614, 'D'), kRule, R(97, 68, 615), R(100, 193, 615), R(97, 736, 615), kRule})
    t.Child(h, r);
  for (u16 k = kFirstSlot; k <= kLastSlot; ++k) {
    if (k == s) continue;
    t.Child(h, R(100, k, 623));
    t.Child(h, R(97, k + 137, 625));
  }
  t.Child(h, kRule);
  for (const Row& r : tail) t.Child(h, r);
}

// Group 5: two style headers of their own, the second holding the one
// header of the bank at depth 1 (row 154) with its children at depth 2.
template <u32 N>
constexpr void Narration(Table<N>& t) {
  const u16 inform = t.Add(Box(11, 224, 'h'));
  for (const Row& r : {R(100, 285, 167), R(97, 291, 607, 'D'), R(100, 236, 610), R(100, 154, 5), R(98, 19, 6),
                       R(97, 299, 614, 'D'), kRule, R(97, 68, 615), R(100, 193, 615), R(97, 736, 615), kRule,
                       R(97, 4, 616), R(97, 8, 615), R(97, 9, 615), kRule, R(97, 19, 615), kRule,
                       Run(97, 372, 381, 616)})
    t.Child(inform, r);
  const u16 narrate = t.Add(Box(15, 221, 'h'));
  for (const Row& r : {R(100, 285, 167), R(97, 286, 607, 'D'), R(100, 236, 610), R(100, 154, 5), R(98, 19, 6),
                       R(97, 299, 614, 'D'), kRule, R(97, 356, 615), R(97, 6, 617), R(97, 17, 615),
                       R(97, 18, 615), kRule})
    t.Child(narrate, r);
  const u16 inner = t.Child(narrate, Box(0, 217, 'h'));
  for (const Row& r : {R(97, 7, 615), kRule, Run(97, 362, 371, 616)}) t.Child(inner, r);
  t.Child(narrate, kRule);
}

template <u32 N>
constexpr Table<N> Markers() {
  Table<N> t;
  t.Group();  // group 0: empty
  t.Group();  // group 1: rows 0-1
  Closing(t);
  t.Group();  // group 2: rows 2-36
  Opening(t);
  Selection(t);
  Closing(t);
  t.Group();  // group 3: rows 37-106
  Opening(t);
  Selection(t);
  Style(t, 289, 152, 297, {Run(97, 278, 289, 615)});
  Closing(t);
  t.Group();  // group 4: rows 107-112
  Opening(t);
  Closing(t);
  t.Group();  // group 5: rows 113-169
  Narration(t);
  Closing(t);
  t.Group();  // group 6: rows 170-228
  Opening(t);
  Selection(t);
  Style(t, 292, 155, 300, {R(97, 76, 619)});
  Closing(t);
  t.Group();  // group 7: rows 229-297
  Opening(t);
  Selection(t);
  Style(t, 293, 156, 301,
        {R(98, 98, 618), R(97, 162, 617), Run(97, 163, 165, 615), Run(97, 78, 83, 615)});
  Closing(t);
  t.Group();  // group 8: rows 298-299
  Closing(t);
  for (int g = 9; g <= 14; ++g) t.Group();  // groups 9-14: empty
  t.Group();  // group 15: rows 300-304
  const u16 express = t.Add(Box(12, 353, 'H'));
  t.Child(express, R(100, 252, 209));
  const u16 inner = t.Child(express, Box(12, 200, 'H'));
  t.Child(inner, R(100, 252, 209));
  t.Child(express, R(100, 190, 231));
  t.End();
  return t;
}

constexpr u32 kEntries = Markers<1>().Used;
constexpr auto kMarkers = Markers<kEntries>();
static_assert(Checked(kMarkers.Rows));

}  // namespace

constexpr Hri_SuKa__Bank Hri_SuKa__Drz__Markers = Counted(kMarkers.Rows);
static_assert(Hri_SuKa__Drz__Markers.Items == 305 && Hri_SuKa__Drz__Markers.Groups == 16);
