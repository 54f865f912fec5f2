// The 379 default containers (collection 113). Every row starts from the
// same layout words; a family of rows then gives the words that differ, each
// either one value for the whole family, a short list that repeats over its
// rows, or a running value (first value + row - first row of the family).
// Names are listed, or made from a prefix and a running number or a theme
// label. Nothing here is a finished record: the rows are made at run time.
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "Hrx1_To.h"
#include "ModelBanks.h"

namespace {

// Marks a row without a theme. Zero can't do that, because element 0 of collection 25 is a theme
// that some rows use.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kEditors = 0x40000E;  // the system store's editor table
constexpr u32 kGroupBox = 134, kTheme = 25;

// How one field varies over a family. At takes the row's offset in the family; a running pick adds
// it to the first value, a list wraps round. With the four values of kSelector over rows 24 to 31,
// row 29 has offset 5 and gets entry 5 % 4 = 1. An empty Pick has N = 0 and must not be asked, as
// that would divide by zero; the families that hold one have ContentBox 0, and Fill then skips it.
struct Pick {
  u32 V[15];
  u8 N;
  u8 Running;
  constexpr u32 At(u32 i) const { return Running ? V[0] + i : V[i % N]; }
};
constexpr Pick All(u32 v) { return Pick{{v}, 1, 0}; }
constexpr Pick From(u32 v) { return Pick{{v}, 1, 1}; }
// V has room for 15 values, the length of the lists for rows 303 to 317. A sixteenth would write
// past V, which the compiler rejects in a constexpr table.
constexpr Pick Each(std::initializer_list<u32> values) {
  Pick p{{}, 0, 0};
  for (u32 v : values) p.V[p.N++] = v;
  return p;
}

// Rows First to Last, both included, and the values Fill writes for them. The table below sets
// this struct by position, so a field inserted here shifts the values after it in each entry.
struct Family {
  u16 First, Last;
  u32 Word12;
  u8 GroupRef;       // the 16-byte group reference at +16
  Pick Style;        // +96
  Pick Words;        // 1: +128/+132 hold 2/41
  Pick Slot;         // +200
  u32 ContentBox;    // collection of the content reference (0: none)
  Pick Content;      // its element
  Pick Word260;
  Pick Theme;        // element of collection 25 at +264, kNone for none
  Pick Flags;        // +308
};

// Values for Word12. In the table, A goes with families that have no group reference, content or
// theme, and B with those that have a group reference and content.
constexpr u32 A = 14337, B = 14445;
constexpr Pick kSelector = Each({0x4118042, 0x8118042, 0xC118042, 0x10118042});
constexpr Pick kNoTheme = All(kNone);

// A row's number identifies it: the Broadcast Bank names containers between 120 and 302 by number,
// so a row inserted before them would turn its channels to other containers. Running values start
// afresh in each family: rows 159 to 270 take elements 0 to 111 of collection 115. A row that
// breaks its neighbours' pattern, as 76 does after 56 to 75, needs a family of its own.
constexpr Family kFamilies[] = {
    {0, 3, A, 0, All(0x62), All(0), All(255), 0, {}, All(0x3923), kNoTheme, All(3)},
    {4, 7, A, 0, All(0x62), All(0), All(255), 0, {}, All(0x3923), kNoTheme, All(0x80003)},
    {8, 15, A, 0,
     Each({0x18062, 0x1498062, 0x2118062, 0x2998062, 0x3618062, 0x3A98062, 0x2318062, 0x2798062}), All(1),
     All(255), 0, {}, All(0x3923), kNoTheme, All(0x80000)},
    {16, 23, B, 1,
     Each({0x218042, 0x698042, 0xB18042, 0xF98042, 0x1218042, 0x1698042, 0x1B18042, 0x1F98042}), All(1),
     All(255), 112, All(0), All(0x3923), All(0), All(0x80000)},
    {24, 31, B, 1, kSelector, All(1), Each({255, 1, 2, 4}), 111, From(20), All(0x3923), All(0), All(0x80000)},
    {32, 39, B, 1, kSelector, All(1), All(255), 111, From(28), All(0x3923),
     Each({kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0}), All(0x80000)},
    {40, 47, A, 0,
     Each({0x3100062, 0x3D00062, 0x3180062, 0x3180062, 0x3100062, 0x3100062, 0x3100062, 0x3100062}), All(0),
     All(255), 0, {}, All(0x3923), kNoTheme,
     Each({0x80002, 0x80002, 0x80000, 0x80000, 0xBF000, 0x82200, 0xBF000, 0x80000})},
    {48, 55, B, 1, All(0x198062), All(1), All(255), 111, All(21), From(0x3118), All(0), All(0x80080)},
    {56, 75, B, 1, All(0x198062), All(1), All(255), 111, All(12), All(0x311B), From(0), All(0x80080)},
    {76, 76, B, 1, All(0x198062), All(1), All(255), 111, All(12), All(0x3000), kNoTheme, All(0x80080)},
    {77, 96, B, 1, All(0x198062), All(1), All(255), 111, All(15), All(0x311B), From(0), All(0x80080)},
    {97, 97, B, 1, All(0x198062), All(1), All(255), 111, All(15), All(0x3000), kNoTheme, All(0x80080)},
    {98, 98, B, 1, All(0x198062), All(1), All(255), 111, All(1), All(0x311B), From(0), All(0x80080)},
    {99, 99, B, 1, All(0x318062), All(1), All(255), 111, All(1), All(0x311B), From(1), All(0x80080)},
    {100, 117, B, 1, All(0x198062), All(1), All(255), 111, All(1), All(0x311B), From(2), All(0x80080)},
    {118, 118, B, 1, All(0x198062), All(1), All(255), 111, All(1), All(0x3000), kNoTheme, All(0x80080)},
    {119, 158, B, 1, All(0x62), All(1), All(255), 114, From(0), All(0x3923), kNoTheme, All(3)},
    {159, 270, B, 1, All(0x62), All(1), All(255), 115, From(0), All(0x3923), kNoTheme, All(3)},
    {271, 286, B, 1, All(0x62), All(1), All(255), 116, From(0), All(0x3923), kNoTheme, All(3)},
    {287, 302, B, 1, All(0x62), All(1), All(255), 117, From(0), All(0x3923), kNoTheme, All(3)},
    {303, 317, B, 1,
     Each({0x518042, 0x118042, 0x118042, 0x118042, 0x118042, 0x518042, 0x518042, 0x118042, 0x118042, 0x118042,
           0x118042, 0x518042, 0x518042, 0x518042, 0x118042}),
     Each({1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0}), All(255), 112, From(2), All(0x3923), All(0),
     All(0x80080)},
    {318, 318, B, 1, All(0x118042), All(0), All(255), 112, All(1), All(0x3923), All(0), All(0x80080)},
    {319, 362, B, 1, All(0x198062), All(1), All(255), 112, From(17), All(0x3000), kNoTheme, All(0x80080)},
    {363, 368, B, 1, Each({0x118062, 0x4118062, 0x8118062, 0xC118062, 0x10118062, 0x14118062}), All(1),
     Each({255, 1, 2, 4, 1, 255}), 112, From(41), All(0x3923), kNoTheme, All(0x80000)},
    {369, 373, B, 1, All(0x318062), All(1), All(255), 111, Each({13, 6, 9, 10, 11}), All(0x311B), kNoTheme,
     All(0x80080)},
    {374, 375, B, 1, All(0x198062), All(1), All(255), 112, From(52), All(0x3000), Each({0, 3}), All(0x80080)},
    {376, 376, B, 1, All(0x62), All(1), All(255), 112, All(54), All(0x3000), All(3), All(0x80083)},
    {377, 377, B, 1, All(0x198062), All(1), All(255), 112, All(55), All(0x3000), All(0), All(0x80080)},
    {378, 378, B, 1, All(0x318062), All(1), All(255), 111, All(1), All(0x311B), kNoTheme, All(0x80080)},
};

// The families cover rows 0-378 once each, in order.
constexpr bool Covered() {
  // The first row not yet covered. Each family has to begin exactly there, so a gap, an overlap or
  // a swapped pair fails, and the last family has to end at HRI_BYBZ_ROWS - 1. Hri_ByBz__Rows
  // relies on this to write each row once and stay within its buffers.
  u32 next = 0;
  for (const Family& f : kFamilies) {
    if (f.First != next || f.Last < f.First) return false;
    next = f.Last + 1u;
  }
  return next == HRI_BYBZ_ROWS;
}
static_assert(Covered());

// Update periods of the frame and fill rows ("ALWAYS", "30FPS", "1 SECOND",
// "ON CHANGE"); every other row updates at 33 ms.
constexpr i32 kPeriods[] = {16, 33, 1000, -1};
// The default Layout gives a row before Fill runs.
constexpr i32 kPeriod = 33;

// ---- Names ---------------------------------------------------------------------------

constexpr const char* kFirstNames[] = {
    "Frame_ALWAYS", "Frame_30FPS", "Frame_1 SECOND", "Frame_ON CHANGE", "Fill_ALWAYS", "Fill_30FPS",
    "Fill_1 SECOND", "Fill_ON CHANGE", "Alert__StyleBox", "Inactive__StyleBox", "Active__StyleBox",
    "Inform__StyleBox", "Express__StyleBox", "Think__StyleBox", "Share__StyleBox", "Narrate__StyleBox",
    "Common Speech Balloon White", "Common Thought Balloon Pink", "Common Exclamation Balloon Yellow",
    "Common Narration Balloon Green", "Alternative Speech Balloon White", "Alternative Thought Balloon Pink",
    "Alternative Exclamation Balloon Yellow", "Alternative Narration Balloon Green", "SELECTATOR_1",
    "SELECTATOR_2", "SELECTATOR_3", "SELECTATOR_4", "SELECTATOR_1", "SELECTATOR_2", "SELECTATOR_3",
    "SELECTATOR_4", "COMPARATOR_1", "COMPARATOR_2", "COMPARATOR_3", "COMPARATOR_4", "COMPARATOR_1",
    "COMPARATOR_2", "COMPARATOR_3", "COMPARATOR_4", "Focus Selection", "Priority Selection",
    "Text Metric Lines", "Anchored Prior Selection", "Unlimited Active Select", "1 to 2 Active Select",
    "8 to 10 Active Select", "No Active Select", "Meanings Box", "Variation Box", "Possibility Box",
    "Element Box", "Has-A Box", "As-A Box", "Thing Box", "Inspect Box",
};
// Name reads this list at offsets 0 to 55 without a bounds check, so the count must match the
// first run in kNames.
static_assert(sizeof kFirstNames / sizeof kFirstNames[0] == 56);

// In row order (13 before 12), then the current theme.
constexpr const char* kThemes[] = {
    "TzDx00: Airbrand", "TzDx01: Toonage", "TzDx02: Paintism", "TzDx03: Ironperson", "TzDx04: Journalty",
    "TzDx05: Photoshow", "TzDx06: Bluprintz", "TzDx07: Cybertek", "TzDx08: Hi-Fi", "TzDx09: 80s Neon",
    "TzDx10: Star Trek Original", "TzDx11: Star Trek NextGen", "TzDx13: Apple HIG", "TzDx12: Google Material",
    "TzDx14: Microsoft Fluent", "TzDx15: Canonical Ubuntu", "TzDx16: Macintosh", "TzDx17: Windows 95",
    "TzDx18: AmigaOS", "TzDx19: Unix", "CURRENT THEME",
};

constexpr const char* kLastNames[] = {
    "Image Stack of Underlays/Overlays", "W00: WANT", "W01: WHERE", "W02: WHEN", "W03: WHO", "W04: WHAT",
    "W05: WHICH", "W06: HOW", "W07: WHY", "E00: Exhibit", "E01: Explain", "E02: Enter", "E03: Edit",
    "E04: Explore", "E05: Examine", "E06: Emergency", "E07: Exit", "A00: ABOUT PLATFORM", "A01: ABOUT HOST",
    "A02: ABOUT NETWORK", "A03: ABOUT USER", "A04: PREFERENCES", "A05: HELP", "A06: REPORTER", "A07: FEEDBACK",
    "L00__Formula_Connections", "L01__Pipeline_Flow", "L02__Test_Lines", "L03__Text_Grid",
    "L04__Audio_Pipeline", "L05__Visual_Pipeline", "L06__Navigation", "L07__THEMEZ", "L08__You_Say",
    "L09__Pupil_Replies", "L10__Pupil_Understands", "L12__Code_x86", "L12__Code_GCN", "L13__Timeline",
    "L14__Accolades", "L15__SCENEX", "L16__DOF", "L17__CAMZX", "L18__OBSX", "L19__TROVA_INTRO",
    "EXAMINE UNIQUE #0", "EXAMINE UNIQUE #1", "EXAMINE UNIQUE #2", "EXAMINE UNIQUE #3", "EXAMINE UNIQUE #4",
    "EXAMINE UNIQUE #5", "REPORT ( Inherit Style)", "Broadcast Bubble", "D05__", "Recognizer", "Ostrevane",
    "x86_ASM CODE_MADE SHELL @ Ironperson", "GCN_ASM CODE_MADE SHELL @ Ironperson",
    "HIDDEN: Layout Padding Only", "ACCOLADES @ Airbrand InfoPanel", " RESULTS IN THEME",
};
// Row 318 is entry 0 and row 378 is entry 60, hence 61 names.
static_assert(sizeof kLastNames / sizeof kLastNames[0] == 61);

enum class Naming : u8 { Listed, Themed, Channel, Counted };
// Names follow other row ranges than the families do: row 76 is a family by itself but belongs to
// the themed run 56 to 76. How decides whether Prefix or List is read; the unused one is null.
struct NameRun {
  u16 First, Last;
  Naming How;
  const char* Prefix;               // Themed, Channel, Counted
  const char* const* List;          // Listed
};
// Each themed run is 21 rows long, as many as kThemes has labels. The runs have to go on covering
// rows 0 to 378, since Name writes nothing for a row outside them.
constexpr NameRun kNames[] = {
    {0, 55, Naming::Listed, nullptr, kFirstNames},     {56, 76, Naming::Themed, "Blank ", nullptr},
    {77, 97, Naming::Themed, "GUI Words @ ", nullptr}, {98, 118, Naming::Themed, "Trova ", nullptr},
    {119, 158, Naming::Channel, "HriKu__Jo", nullptr}, {159, 270, Naming::Channel, "HriKu__Ne", nullptr},
    {271, 286, Naming::Channel, "HriKu__Ka", nullptr}, {287, 302, Naming::Channel, "HriKu__Drz", nullptr},
    {303, 317, Naming::Counted, "qv5_", nullptr},      {318, 378, Naming::Listed, nullptr, kLastNames},
};

// Finds the run that holds the row and builds the name from the offset in it. out needs
// HRI_BYBZ_NAME_ROOM bytes; snprintf cuts a longer name short and still ends it with a zero byte.
// Row 76 has offset 20 and becomes "Blank CURRENT THEME".
void Name(u32 row, char* out) {
  for (const NameRun& n : kNames) {
    if (row < n.First || row > n.Last) continue;
    const u32 i = row - n.First;
    switch (n.How) {
      case Naming::Listed: snprintf(out, HRI_BYBZ_NAME_ROOM, "%s", n.List[i]); return;
      case Naming::Themed: snprintf(out, HRI_BYBZ_NAME_ROOM, "%s%s", n.Prefix, kThemes[i]); return;
      // Channels count from 0, so row 160, at offset 1, becomes "HriKu__Ne1 Ch#1".
      case Naming::Channel: snprintf(out, HRI_BYBZ_NAME_ROOM, "%s%u Ch#%u", n.Prefix, i, i); return;
      // These count from 1: row 303 becomes "qv5_1" and row 317 "qv5_15".
      case Naming::Counted: snprintf(out, HRI_BYBZ_NAME_ROOM, "%s%u", n.Prefix, i + 1); return;
    }
  }
}

u64 Ref(u32 collection, u32 element) { return Hrx0_Ta__ElementRefMake(collection, element); }

// The words every row holds before its family's.
void Layout(ByBz* b, u32 base) {
  // The shift puts 8 in the upper half of the 64-bit value and leaves the lower half zero.
  b->Name = (u64)8 << 32;
  // Entry 0 isn't set and keeps the zero from the caller's memset, so Layout has to be given a
  // cleared record.
  b->BoxParams[1] = 26;
  b->BoxParams[2] = 50;
  b->BoxParams[3] = 263;
  b->Word88 = 0xD1001E00;
  b->Word100 = 0xFFFF0005;
  b->Ref112 = Ref(base | 21, 0);
  b->Ref120 = Ref(base | 23, 3);
  b->Word148 = 35;
  b->Word156 = 36;
  b->Period = kPeriod;
  b->Word176 = 0x8804;
  b->Word180 = 0x0001FFFF;
  b->Zoom = 1.0f;
  b->ItemsShown = 65535.0f;
  b->Scale[0] = b->Scale[1] = b->Scale[2] = 1.0f;
  b->Word224 = 1.0f;
  b->Word228 = 0.70710677f;
  b->Word232 = 7;
  b->Word236 = 0xFFFF0000;
  b->Word256 = 1;
  // kEditors is used as it stands, without the package base that the references above carry,
  // because that table is in the system store.
  b->Editor = Ref(kEditors, 0);
  b->Word340 = 33;
}

// Has to run after Layout, since it may replace the Period set there, and on a record that was
// cleared first: where a family has no group reference, words, content or theme, the matching
// fields are left alone and stay zero.
void Fill(ByBz* b, const Family& f, u32 row, u32 base) {
  const u32 i = row - f.First;
  b->Word12 = f.Word12;
  if (f.GroupRef) b->Subject = ToVy{0, base | kGroupBox, {JXRE_TYPE, Tx_TiJy__JxRe_k}};
  b->StyleWord = f.Style.At(i);
  if (f.Words.At(i)) {
    b->Word128 = 2;
    b->Word132 = 41;
  }
  // A pick holds 32-bit values and this keeps the low byte; the table's values go no higher than
  // 255, so nothing is lost.
  b->ShowMask = (u8)f.Slot.At(i);
  if (f.ContentBox) b->ContentGroup = Ref(base | f.ContentBox, f.Content.At(i));
  b->FillWord = f.Word260.At(i);
  const u32 theme = f.Theme.At(i);
  // In rows 32 to 39, offsets 0 to 6 hold kNone and get no reference, while offset 7, row 39, gets
  // theme 0.
  if (theme != kNone) b->StyleRef = Ref(base | kTheme, theme);
  b->Flags = f.Flags.At(i);
  if (row < sizeof kPeriods / sizeof kPeriods[0]) b->Period = kPeriods[row];
}

}  // namespace

// Writes all the default containers. rows needs HRI_BYBZ_ROWS * HRI_BYBZ_STRIDE bytes and names
// HRI_BYBZ_ROWS * HRI_BYBZ_NAME_ROOM. Each row is a pointer into names followed by the ByBz
// record, so names must stay in place for as long as the rows' names are read.
void Hri_ByBz__Rows(HriKx_v* ctx, u32 base, u8* rows, char* names) {
  // Rows lie end to end with no gap, so a change in the size of ByBz stops the build here until
  // the stride follows. The 8 is the room for the name pointer, which therefore has to be a 64-bit
  // one.
  static_assert(sizeof(ByBz) + 8 == HRI_BYBZ_STRIDE);
  for (const Family& f : kFamilies) {
    for (u32 row = f.First; row <= f.Last; ++row) {
      u8* at = rows + (size_t)row * HRI_BYBZ_STRIDE;
      char* name = names + (size_t)row * HRI_BYBZ_NAME_ROOM;
      Name(row, name);
      // Stores the address of the text, not the text itself, hence &name.
      memcpy(at, &name, sizeof name);
      // The record is built in a local and copied in whole, so nothing here depends on how the
      // caller's byte buffer is aligned.
      ByBz box;
      memset(&box, 0, sizeof box);
      Layout(&box, base);
      box.TypeWord = Hrx1_To__JiWx_wJy(ctx, 0);
      Fill(&box, f, row, base);
      memcpy(at + 8, &box, sizeof box);
    }
  }
}
