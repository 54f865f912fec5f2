// Collection 115, the Interface Model Bank: 787 items in 112 groups, with
// trees, owned runs and two connector networks. Its structure (groups, trees,
// owners, connectors and the rows that tell what a section is) is fixed; the
// rest is this bank's own default content, chosen so the bank's summary
// holds: flag and mark counts, the collections A points into, the containers
// used most as headers, and the depths. Written as code over its units
// (BankUnits.h); a change of a free value is a reviewed change of the golden
// dump, never a regeneration from this table.
#include <initializer_list>

#include "BankUnits.h"

using namespace suka;

namespace {

using Rows = std::initializer_list<Row>;

template <u32 N>
constexpr void Plain(Table<N>& t, Rows rows) {
  for (const Row& r : rows) t.Add(r);
}
template <u32 N>
constexpr u16 Header(Table<N>& t, Row header, Rows children) {
  const u16 h = t.Add(header);
  for (const Row& r : children) t.Child(h, r);
  return h;
}
template <u32 N>
constexpr u16 Owner(Table<N>& t, Row header, Rows owned) {
  const u16 h = t.Add(header);
  for (const Row& r : owned) t.Owned(h, r);
  return h;
}
// A connector network: its plain rows, then one connector per pair of them
// (row numbers of the bank), the first with B `first`, the others `rest`.
struct Pair {
  u16 From, To;
};
template <u32 N>
constexpr void Network(Table<N>& t, std::initializer_list<Pair> pairs, u16 first, u16 rest) {
  u32 e = 41;
  bool opening = true;
  for (const Pair& p : pairs) {
    t.Add(Link(R(105, e, opening ? first : rest, 'H'), p.From, p.To));
    opening = false;
    e = e == 53 ? 41 : e + 1;
  }
}
template <u32 N>
constexpr void Groups(Table<N>& t, int count) {
  for (int g = 0; g < count; ++g) t.Group();
}

// Groups 5 to 22: the first row, the Inform style headers, plain rows with
// two trees.
template <u32 N>
constexpr void Opening(Table<N>& t) {
  Groups(t, 6);  // groups 0-4 empty; group 5: row 0
  t.Add(R(100, 38, 168));
  t.Group();  // group 6: rows 1-20
  for (u16 i = 0; i < 4; ++i)
    Header(t, Box(11, 205 + i, 'H'), {R(98, 98 + i, 167), R(97, 588 + i, 607)});
  Header(t, Box(11, 443, 'H'),
         {R(100, 285, 167), R(97, 184, 607), R(97, 526, 615), R(100, 194, 615), R(97, 527, 615), R(100, 195, 615),
          R(100, 196, 615)});
  t.Group();  // group 7: rows 21-26
  Plain(t, {R(97, 156, 607), R(100, 277, 674), Run(97, 157, 159, 615), R(98, 19, 6)});
  t.Group();  // group 8: row 27
  Plain(t, {R(100, 180, 168)});
  t.Group();  // group 9: row 28
  Plain(t, {R(98, 98, 168)});
  t.Group();  // group 10: rows 29-35
  Header(t, Box(349, 333, 'H'), {R(100, 285, 167), R(97, 185, 350), Run(100, 200, 203, 615)});
  t.Group();  // group 11: rows 36-43
  Plain(t, {R(97, 108, 607), R(97, 109, 614), Run(97, 110, 112, 615), Run(98, 110, 112, 615)});
  t.Group();  // group 12: rows 44-46
  Plain(t, {R(100, 285, 167), R(97, 185, 353), R(98, 20, 359)});
  t.Group();  // group 13: rows 47-55
  Header(t, Box(13, 333, 'H'), {R(100, 285, 167), R(97, 174, 607), R(100, 236, 610), R(97, 175, 614),
                                R(100, 193, 612), R(97, 432, 612), R(97, 142, 616), R(98, 21, 359)});
  t.Group();  // group 14: rows 56-66
  Plain(t, {Run(98, 22, 32, 1051)});
  t.Group();  // group 15: rows 67-83
  Plain(t, {Run(97, 200, 207, 1052), Run(100, 364, 372, 1053)});
  Groups(t, 5);  // groups 16-19 empty; group 20: rows 84-92
  Plain(t, {Run(100, 300, 308, 1078)});
  t.Group();  // group 21: rows 93-97
  Plain(t, {Run(98, 64, 68, 1060)});
  t.Group();  // group 22: rows 98-104
  Plain(t, {Run(100, 309, 315, 1070)});
}

// Groups 23 to 39: menu entries; each of the thirteen pairs is the exit
// header and one entry of the maker or about menu.
template <u32 N>
constexpr void Menus(Table<N>& t) {
  t.Group();  // group 23: row 105
  t.Add(Box(373, 323, 'h'));
  t.Group();  // group 24: row 106
  t.Add(Box(372, 240, 'h'));
  t.Group();  // group 25: rows 107-110
  t.Add(Box(327, 323, 'h'));
  Header(t, Box(17, 378, 'H'), {R(97, 185, 350)});
  t.Add(R(100, 285, 167));
  for (u32 entry : {328, 329, 330, 331, 332, 0, 335, 336, 337, 338, 339, 340, 341, 342}) {
    t.Group();  // groups 26-30, 31 (empty), 32-39
    if (entry == 0) continue;
    t.Add(Box(334, 187, 'h'));
    t.Add(Box(entry, 188, 'h'));
  }
}

// Groups 40 to 47: image stacks, each a header on a "qv5_" container or the
// stack container with its layers; two groups step through pictures and
// their texts in pairs.
template <u32 N>
constexpr void ImageStacks(Table<N>& t) {
  t.Group();  // group 40: rows 137-141
  Plain(t, {Box(305, 90, 'h'), R(98, 40, 377), R(97, 346, 378)});
  Plain(t, {Box(318, 90, 'h'), R(98, 41, 377)});
  t.Group();  // group 41: rows 142-151
  Plain(t, {Box(308, 90, 'h'), R(98, 42, 377)});
  Header(t, Box(0, 90, 'h'), {Run(97, 600, 606, 607)});
  t.Group();  // group 42: rows 152-153
  Plain(t, {Box(306, 90, 'h'), R(98, 43, 377)});
  t.Group();  // group 43: rows 154-159
  Plain(t, {Box(307, 90, 'h'), Run(98, 44, 45, 378), Box(311, 90, 'h'), Run(98, 46, 47, 378)});
  t.Group();  // group 44: rows 160-165
  Plain(t, {Box(310, 90, 'h'), Run(98, 48, 49, 379), Box(317, 90, 'h'), Run(98, 50, 51, 379)});
  t.Group();  // group 45: rows 166-174
  t.Add(Box(309, 91, 'h'));
  for (u16 j = 0; j < 4; ++j) Plain(t, {R(98, j, 380), R(97, 488 + j, 380)});
  t.Group();  // group 46: rows 175-181
  Plain(t, {Box(315, 91, 'h'), Box(316, 91, 'h'), Box(312, 91, 'h'), Box(304, 91, 'h'), Run(100, 316, 318, 381)});
  t.Group();  // group 47: rows 182-198
  t.Add(Box(313, 91, 'h'));
  for (u16 j = 0; j < 8; ++j) Plain(t, {R(98, 117, 377 + j), R(97, 346 + j, 377 + j)});
}

// Groups 48 to 53: the theme rows and the chain of the eight blank themes,
// each the only child of the one before, with the last one's parts at the
// bottom.
template <u32 N>
constexpr void Themes(Table<N>& t) {
  t.Group();  // group 48: row 199
  t.Add(R(97, 185, 350));
  constexpr u16 kThemes[] = {98, 110, 111, 112, 113, 99, 104, 103, 102, 100, 101, 105, 106, 107, 108, 109, 98};
  constexpr u16 kBreaks[] = {0, 5, 10, 16};  // groups 49-52 start here
  u16 b = 0;
  for (u16 i = 0; i < 17; ++i) {
    for (u16 at : kBreaks)
      if (at == i) t.Group();
    t.Add(Box(kThemes[i], 228 + b, 'h'));
    b = b == 5 ? 0 : b + 1;
  }
  t.Group();  // group 53: rows 217-233
  u16 link = t.Add(Box(56, 168, 'h'));
  for (u16 k = 57; k <= 63; ++k) link = t.Child(link, Box(k, 179, 'h'));
  for (const Row& r : {R(97, 452, 607), R(97, 552, 614), Run(97, 553, 559, 615)}) t.Child(link, r);
}

// Groups 54 to 61: a selector tree with its connectors, the two connector
// networks and the rows of text 4 with their flags.
template <u32 N>
constexpr void Networks(Table<N>& t) {
  t.Group();  // group 54: rows 234-240
  Plain(t, {R(100, 285, 167), Box(34, 607, 'h'), Box(35, 607, 'h'), Box(36, 607, 'h'), Run(97, 552, 554, 615)});
  t.Group();  // group 55: rows 241-251
  t.Add(R(100, 285, 167));
  Header(t, Box(0, 326, 'H'), {R(97, 720, 615), R(97, 721, 615), R(97, 728, 615), R(97, 735, 615), R(98, 98, 616)});
  Network(t, {{242, 245}, {245, 243}, {245, 244}, {246, 245}}, 11, 13);
  t.Group();  // group 56: rows 252-257
  t.Add(R(100, 285, 167));
  Header(t, Box(24, 217, 'H'), {R(97, 720, 615), R(97, 721, 615), R(97, 728, 615), R(97, 735, 615)});
  t.Group();  // group 57: rows 258-287
  Plain(t, {Run(97, 540, 551, 615), R(98, 98, 615)});
  Network(t,
          {{259, 269}, {259, 260}, {259, 261}, {259, 262}, {259, 263}, {259, 264}, {260, 265}, {261, 266},
           {261, 267}, {261, 268}, {262, 265}, {262, 266}, {262, 267}, {262, 268}, {263, 267}, {264, 265},
           {264, 268}},
          11, 13);
  t.Group();  // group 58: rows 288-316
  Plain(t, {Run(97, 560, 571, 615)});
  Network(t,
          {{289, 299}, {289, 290}, {289, 291}, {289, 292}, {289, 293}, {289, 294}, {290, 295}, {291, 296},
           {291, 297}, {291, 298}, {292, 295}, {292, 296}, {292, 297}, {292, 298}, {293, 297}, {294, 295},
           {294, 298}},
          14, 12);
  t.Group();  // group 59: rows 317-319
  Plain(t, {R(97, 4, 607, 'D'), R(100, 154, 5), R(97, 4, 614, 'D')});
  t.Group();  // group 60: rows 320-326
  Plain(t, {R(100, 277, 674), R(97, 4, 615, 'D'), R(97, 4, 616, 'D'), R(97, 4, 617, 'D'), R(97, 4, 615, 's'),
            R(97, 4, 616, 's'), R(97, 4, 617, 's')});
  t.Group();  // group 61: rows 327-343
  Plain(t, {R(100, 285, 167), Run(97, 528, 543, 615)});
}

// Groups 62 to 72: compositions of the broadcast bubble, the current theme
// and the lesson containers with a plain row each.
struct Composition {
  u16 Boxes[7];
  u16 Count;
  bool Plain;
  char Letter;
};
constexpr Composition kCompositions[] = {
    {{370, 118, 356, 351, 352}, 5, true, 'h'},           // group 62: rows 344-349
    {{370, 351, 356, 352}, 4, false, 'h'},               // group 63: rows 350-354, 354 owned by 351
    {{370, 118, 356, 351, 352, 353}, 6, true, 'h'},      // group 64
    {{370, 118, 356, 351, 352, 362}, 6, true, 'h'},      // group 65
    {{370, 118, 356, 351, 352, 378, 350}, 7, true, 'h'}, // group 66
    {{370, 118, 356, 351, 352}, 5, true, 'h'},           // group 67
    {{370, 118, 356, 351, 352, 353}, 6, true, 'h'},      // group 68
    {{370, 118, 356, 351, 352}, 5, true, 'H'},           // group 69
    {{370, 118, 356, 351, 352}, 5, true, 'h'},           // group 70
    {{370, 356, 351, 362, 378, 350}, 6, true, 'H'},      // group 71
    {{356, 351, 353, 362, 378, 350, 352}, 7, false, 'h'},  // group 72: rows 409-415
};
template <u32 N>
constexpr void Compositions(Table<N>& t) {
  u16 i = 0;
  for (const Composition& c : kCompositions) {
    t.Group();
    u16 first = 0;
    for (u16 k = 0; k < c.Count; ++k) {
      const u16 at = t.Add(Box(c.Boxes[k], 360 + k, c.Letter));
      if (k == 1) first = at;
    }
    if (c.Plain) t.Add(R(100, 319 + i, 362));
    if (&c == &kCompositions[1]) t.Owned(first, R(103, 0, 304));
    ++i;
  }
}

// A style unit's parts: the common head, then `texts` text rows.
template <u32 N>
constexpr u16 StyleUnit(Table<N>& t, Row header, u32 x, u32 first, u16 texts) {
  const u16 h = Header(t, header, {R(100, 285, 167), R(97, x, 607), R(100, 236, 610)});
  t.Child(h, Run(97, first, first + texts - 1, 615));
  return h;
}

// Groups 73 to 79: style units on the Inform, Narrate, Express and Active
// style boxes.
template <u32 N>
constexpr void Styles(Table<N>& t) {
  t.Group();  // group 73: rows 416-432
  t.Add(Mark(R(100, 38, 168), 255));
  t.Add(R(100, 285, 167));
  StyleUnit(t, Box(11, 347, 'H'), 289, 372, 11);
  t.Group();  // group 74: rows 433-465
  StyleUnit(t, Box(15, 224, 'H'), 286, 362, 14);
  StyleUnit(t, Box(12, 185, 'H'), 291, 372, 11);
  t.Group();  // group 75: row 466
  t.Add(R(100, 48, 168));
  t.Group();  // group 76: rows 467-476
  t.Add(R(100, 285, 167));
  StyleUnit(t, Box(10, 354, 'H'), 292, 278, 5);
  t.Group();  // group 77: rows 477-484
  for (u16 i = 0; i < 4; ++i) Header(t, Box(15, 205 + i, 'H'), {R(97, 588 + i, 606)});
  t.Group();  // group 78: row 485
  t.Add(Box(377, 90, 'h'));
  t.Group();  // group 79: rows 486-529
  StyleUnit(t, Box(15, 201, 'H'), 293, 278, 16);
  StyleUnit(t, Box(12, 202, 'H'), 286, 600, 20);
}

// Groups 80 to 107: compositions with owned runs, two small trees, the eight
// theme units and a few headers with their parts.
template <u32 N>
constexpr void ThemeUnits(Table<N>& t) {
  constexpr u16 kThemes[] = {110, 111, 112, 103, 105, 100, 108, 102};
  for (u16 g = 0; g < 8; ++g) {
    t.Group();  // groups 88-95: rows 581-628
    Plain(t, {R(100, 14, 168), Box(370, 369, 'h')});
    if (g == 5) t.Add(R(100, 74, 302));
    else if (g != 6) t.Add(R(97, 737, 573));
    const Row theme = Box(kThemes[g], 302, 'h');
    if (g < 7) Owner(t, theme, {R(100, 1 + g, 228), R(100, 1 + g, 231)});
    else t.Add(theme);
    if (g == 0) Plain(t, {Box(358, 302, 'h'), Box(359, 302, 'h')});
    if (g == 1) t.Add(Box(359, 302, 'h'));
  }
}
template <u32 N>
constexpr void Owners(Table<N>& t) {
  t.Group();  // group 80: rows 530-531
  Owner(t, Box(14, 350, 'h'), {R(98, 8, 304)});
  t.Group();  // group 81: rows 532-534
  Owner(t, Box(16, 350, 'H'), {R(98, 9, 304), R(98, 9, 305)});
  t.Group();  // group 82: row 535
  t.Add(R(99, 0, 168));
  t.Group();  // group 83: rows 536-538
  Owner(t, Box(18, 350, 'H'), {R(103, 10, 304), R(103, 10, 305)});
  t.Group();  // group 84: rows 539-549
  Plain(t, {Box(358, 350, 'h'), R(100, 285, 167), R(97, 185, 350), R(98, 19, 6)});
  t.Owned(539, R(103, 11, 304));
  t.Owned(539, R(103, 11, 305));
  t.Owned(539, R(103, 11, 306));
  Plain(t, {Run(100, 330, 333, 615)});
  t.Group();  // group 85: rows 550-559
  const u16 express = Header(t, Box(12, 350, 'H'), {R(100, 285, 167), R(97, 185, 350)});
  for (u16 k = 0; k < 7; ++k) t.Owned(express, R(103, 12, 304 + k));
  t.Group();  // group 86: rows 560-563
  Owner(t, Box(19, 350, 'H'), {R(103, 13, 304), R(103, 13, 305), R(103, 13, 306)});
  t.Group();  // group 87: rows 564-580
  const u16 left = t.Add(Box(12, 351, 'H'));
  Header(t, Parent(Box(12, 352, 'H'), left), {R(97, 600, 615), R(97, 601, 615)});
  t.Owned(left, R(103, 14, 304));
  Plain(t, {Run(100, 334, 337, 615)});
  const u16 right = t.Add(Box(12, 351, 'H'));
  Header(t, Parent(Box(12, 352, 'H'), right), {R(97, 602, 615), R(97, 603, 615)});
  Header(t, Parent(Box(12, 353, 'H'), right), {R(97, 604, 615), R(97, 605, 615), R(97, 606, 615)});
  ThemeUnits(t);
  for (u16 box : {12, 12, 20, 21}) {
    t.Group();  // groups 96-99: rows 629-632
    t.Add(Box(box, 350, 'H'));
  }
  t.Group();  // group 100: rows 633-640
  Header(t, Box(25, 217, 'H'), {Run(97, 720, 725, 615)});
  t.Add(R(100, 285, 167));
  t.Group();  // group 101: rows 641-649
  const u16 selector = t.Add(Box(26, 217, 'H'));
  t.Child(selector, R(97, 726, 615));
  t.Child(selector, R(97, 727, 615));
  t.Child(selector, R(97, 728, 615));
  Header(t, Parent(Box(27, 217, 'h'), selector), {R(97, 729, 615)});
  t.Child(selector, R(97, 730, 615));
  Network(t, {{642, 643}}, 11, 11);
  t.Add(R(100, 285, 167));
  t.Group();  // group 102: rows 650-654
  Plain(t, {Box(28, 217, 'H'), Box(37, 217, 'h'), Run(100, 340, 342, 615)});
  t.Group();  // group 103: rows 655-660
  Plain(t, {Box(29, 217, 'H'), Box(38, 217, 'h'), Run(100, 344, 347, 615)});
  t.Group();  // group 104: rows 661-669
  Owner(t, Box(30, 217, 'H'), {R(103, 15, 304), R(103, 16, 304), R(103, 17, 304), R(103, 18, 304),
                               R(103, 19, 304), R(103, 20, 304), R(103, 21, 304), R(103, 22, 304)});
  t.Group();  // group 105: rows 670-674
  Plain(t, {Box(31, 217, 'H'), Box(39, 217, 'h'), Run(100, 349, 351, 615)});
  t.Group();  // group 106: rows 675-678
  Plain(t, {Box(32, 217, 'H'), Box(40, 217, 'h'), Run(100, 353, 354, 615)});
  t.Group();  // group 107: rows 679-687
  Plain(t, {Box(33, 217, 'H'), Box(41, 217, 'h'), Run(100, 356, 362, 615)});
}

// Groups 108 to 111: four broadcast units, each a bubble header, a picture
// with its owned row (last in the fourth unit, owned by the style header
// there) and a Narrate style header with its 21 parts.
template <u32 N>
constexpr void Broadcasts(Table<N>& t) {
  for (u16 u = 0; u < 4; ++u) {
    t.Group();  // groups 108-111: rows 688-786
    t.Add(Box(370, u % 2 ? 360 : 362, 'h'));
    if (u < 3) Owner(t, R(98, 60 + u, 308), {R(103, 0, 308)});
    const u16 h = Header(t, Box(15, 224, 'H'), {R(100, 285, 167), R(97, 286 + u, 607), R(100, 236, 610)});
    t.Child(h, Run(97, 372 + u, 389 + u, 615));
    if (u == 3) t.Owned(h, R(103, 0, 308));
  }
}

template <u32 N>
constexpr Table<N> Interfaces() {
  Table<N> t;
  Opening(t);
  Menus(t);
  ImageStacks(t);
  Themes(t);
  Networks(t);
  Compositions(t);
  Styles(t);
  Owners(t);
  Broadcasts(t);
  t.End();
  return t;
}

constexpr u32 kEntries = Interfaces<1>().Used;
constexpr auto kInterfaces = Interfaces<kEntries>();
static_assert(Checked(kInterfaces.Rows));

}  // namespace

constexpr Hri_SuKa__Bank Hri_SuKa__Ne__Interfaces = Counted(kInterfaces.Rows);
static_assert(Hri_SuKa__Ne__Interfaces.Items == 787 && Hri_SuKa__Ne__Interfaces.Groups == 112);
