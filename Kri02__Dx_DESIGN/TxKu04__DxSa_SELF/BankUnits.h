// Banks built of repeated units are written as code over those units: a
// table is made at compile time by adding rows in order, each add returning
// the row index of its first item, so a unit names its header by what the
// add returned instead of by a counted number. Built twice: once to count
// the table's entries, once into an array of exactly that size.
#pragma once

#include "BankNotation.h"

namespace suka {

template <u32 N>
struct Table {
  Row Rows[N]{};
  u32 Used = 0;        // entries written (counted past N on the counting pass)
  u32 Items = 0;       // the row index of the next item
  bool Pending = false;  // a group opens before the next row

  // A new group: it takes the next row, or stays empty when another group
  // or the end comes first.
  constexpr void Group() {
    if (Pending) Put(Break);
    Pending = true;
  }
  constexpr u16 Add(Row r) {
    if (Pending) r.Break = 1;
    Pending = false;
    const u16 at = (u16)Items;
    Items += r.Count;
    Put(r);
    return at;
  }
  constexpr u16 Child(u16 parent, Row r) { return Add(suka::Parent(r, parent)); }
  constexpr u16 Owned(u16 owner, Row r) { return Add(Mark(suka::Owner(r, owner), 4)); }
  constexpr void End() {
    if (Pending) Put(Break);
    Pending = false;
  }

 private:
  constexpr void Put(const Row& r) {
    if (Used < N) Rows[Used] = r;
    ++Used;
  }
};

}  // namespace suka
