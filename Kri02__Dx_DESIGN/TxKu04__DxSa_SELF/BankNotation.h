// The notation the bank tables are written in, close to the way the banks
// are designed: R(collection, element, B) a row, Run(collection, first,
// last, B) one row per element, Box(k, B) a row standing for container k;
// a letter gives the flag word (and with it the header mark 255 where the
// letter means a header); Open, Mark, Parent, Owner and Link add the rest.
#pragma once

#include <initializer_list>

#include "ModelBanks.h"

namespace suka {

using Row = Hri_SuKa__BankRow;

struct Letter {
  char Code;
  u32 Flags;
  u16 Mark;
};
constexpr Letter kLetters[] = {
    {0, 0x25004000, 1},   {'H', 0x27000000, 255}, {'h', 0x27004000, 255}, {'l', 0x21000000, 255},
    {'L', 0x21004000, 1}, {'S', 0x35000000, 1},   {'s', 0x35004000, 1},   {'D', 0x2D004000, 1},
    {'d', 0x2D000000, 1}, {'z', 0x25000000, 1},
};

constexpr Letter Lettered(char code) {
  for (const Letter& l : kLetters)
    if (l.Code == code) return l;
  return Letter{code, 0, 0};  // no flag word: Checked refuses the table
}

constexpr Row Run(u16 collection, u32 first, u32 last, u16 b, char letter = 0) {
  const Letter l = Lettered(letter);
  return Row{0, 0, collection, first, (u16)(last - first + 1), b, l.Flags, l.Mark,
             HRI_SUKA_NONE, HRI_SUKA_NONE, HRI_SUKA_NONE, HRI_SUKA_NONE};
}
constexpr Row R(u16 collection, u32 element, u16 b, char letter = 0) {
  return Run(collection, element, element, b, letter);
}
constexpr Row Box(u32 k, u16 b, char letter = 0) { return R(HRI_SUKA_CONTAINERS, k, b, letter); }

// A group break before the row; Break alone is an empty group.
constexpr Row Open(Row r) {
  r.Break = 1;
  return r;
}
constexpr Row Break{1, 0, 0, 0, 0, 0, 0, 0, HRI_SUKA_NONE, HRI_SUKA_NONE, HRI_SUKA_NONE, HRI_SUKA_NONE};

constexpr Row Mark(Row r, u16 mark) {
  r.Mark = mark;
  return r;
}
constexpr Row Parent(Row r, u16 row) {
  r.Parent = row;
  return r;
}
constexpr Row Owner(Row r, u16 row) {
  r.Owner = row;
  return r;
}
constexpr Row Link(Row r, u16 from, u16 to) {
  r.From = from;
  r.To = to;
  return r;
}

// Every row has a flag word and a count (a Break row none), and every row
// index it names lies before it (a connector's ends and the owner too).
template <u32 N>
constexpr bool Checked(const Row (&rows)[N]) {
  u32 items = 0;
  for (const Row& r : rows) {
    if (r.Count == 0 ? !r.Break : r.Flags == 0) return false;
    for (u16 at : {r.Parent, r.Owner, r.From, r.To})
      if (at != HRI_SUKA_NONE && at >= items) return false;
    if ((r.From == HRI_SUKA_NONE) != (r.To == HRI_SUKA_NONE)) return false;
    items += r.Count;
  }
  return true;
}

// Items and groups a table makes, for the bank's counts.
template <u32 N>
constexpr Hri_SuKa__Bank Counted(const Row (&rows)[N]) {
  u32 items = 0, groups = 0;
  for (const Row& r : rows) {
    items += r.Count;
    groups += r.Break;
  }
  return Hri_SuKa__Bank{rows, N, items, groups};
}

}  // namespace suka
