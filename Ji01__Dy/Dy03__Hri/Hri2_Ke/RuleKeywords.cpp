// Chain positions 27-59: naming a line, equations, conditions, results,
// values and ranges, entry modes, repetition and the layout words.
#include "KeywordSupport.h"

using namespace kal;

namespace {

void Call(Kal__Line* l, const char*, u32) {
  // Without a following word the record keeps the label it has, which is "Item #n" from
  // StartRecord unless something replaced it.
  if (const char* w = Next(l)) KAL__TextCopy(l->Item->Label, w);
  l->WordKind = KAL_WK_NAME;
}

// Kind 6 is what makes the learnt block report this verb as run when values change, by the write
// monitor.
void Equation(Kal__Line* l, const char*, u32) {
  l->Item->IdeaKind = 6, l->Item->Verb = 43;
  l->WordKind = KAL_WK_VERB;
}

// Whole asks for the complete word to match; otherwise the word need only begin with Text. Code is
// what goes into the record's Compare.
struct Comparison {
  const char* Text;
  u8 Whole;
  u8 Code;
};
// Condition takes the first entry that passes, so the longer words must stay ahead of their
// beginnings: "GreaterEqual" gives 4, but would give 2 if "Great" came first. The same holds for
// "LesserEqual" and "Less".
constexpr Comparison kComparisons[] = {
    {"==", 1, 0}, {"Equal", 0, 0},        {"!=", 1, 1}, {"Not", 0, 1},         {"NotEqual", 0, 1},
    {">=", 1, 4}, {"GreaterEqual", 0, 4}, {"<=", 1, 5}, {"LesserEqual", 0, 5}, {">", 1, 2},
    {"Great", 0, 2}, {"<", 1, 3},         {"Less", 0, 3}};
constexpr const char* kJoiners[] = {"+", "And", "plus", "at", "By"};

// "If A <comparison> [B [+|and|plus|at|by]] n": A the item watched, B an
// item the value is relative to, n the value.
void Condition(Kal__Line* l, const char*, u32) {
  // Worked through, "If Slider > Dial plus 5" with both labels known gives ToSta_bu = Slider,
  // Compare = 2, RefItem = Dial and RangeLow = 5. "If Slider > 5" leaves RefItem at 128. The
  // fields are filled as the words are read, so a rule that breaks off early keeps what it has so
  // far.
  KalItem* r = l->Item;
  if (r->IdeaKind != 16) r->IdeaKind = 4, r->Verb = 31;  // a switch keeps its kind and verb
  // HandOn copied these fields from the line before, so they are reset first. Until a label is
  // found the rule watches its own line, and 128 stands for no reference item.
  r->Compare = 0, r->RefItem = 128, r->ToSta_bu = (u8)l->Index, r->RangeLow = 0;
  const char* w1 = Next(l);
  if (!w1) {
    l->WordKind = KAL_WK_VERB;
    return;
  }
  const i32 watched = ByLabel(l, w1);
  if (watched < 0) {
    // The word is no label, so it is given back to be read as a keyword of its own.
    StepBack(l);
    l->WordKind = KAL_WK_VERB;
    return;
  }
  r->ToSta_bu = (u8)watched;
  const char* w2 = Next(l);
  if (!w2) {
    l->WordKind = KAL_WK_OBJECT;
    return;
  }
  // A word that matches no entry is still used up, and Compare stays 0, the code for equal.
  for (const Comparison& c : kComparisons)
    if (c.Whole ? KAL__Whole(w2, c.Text) : KAL__Prefix(w2, c.Text)) {
      r->Compare = c.Code;
      break;
    }
  const char* w3 = Next(l);
  if (!w3) {
    l->WordKind = KAL_WK_VERB;
    return;
  }
  const char* number = w3;
  bool fifth = false;
  // Labels are tried before numbers here, so an item labelled "5" is taken as the reference and
  // not as the value 5.
  const i32 relative = ByLabel(l, w3);
  if (relative >= 0) {
    r->RefItem = (u8)relative;
    const char* w4 = Next(l);
    if (!w4) {
      StepBack(l);
      l->WordKind = KAL_WK_INDIRECT;
      return;
    }
    ORV_LOG(l->Ctx, KAL_LOG_TEK, "Va1 %s", w4);
    number = w4;
    // A joining word is optional: in "Dial 5" the fourth word is itself the number, in "Dial plus
    // 5" the fifth is.
    for (const char* j : kJoiners)
      if (KAL__Whole(w4, j)) {
        const char* w5 = Next(l);
        if (!w5) {
          StepBack(l);
          l->WordKind = KAL_WK_INDIRECT;
          return;
        }
        ORV_LOG(l->Ctx, KAL_LOG_TEK, "Va2 %s", w5);
        number = w5, fifth = true;
        break;
      }
  }
  const f32 n = KAL__VaVx_wf(number);
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "Va3 %s", number);
  // When the text is no number, RangeLow keeps the 0 set above, while the comparison and any
  // reference item stay in force.
  if (n == KAL_NO_NUMBER) {
    l->WordKind = fifth ? KAL_WK_INDIRECT : KAL_WK_VERB;
    return;
  }
  r->RangeLow = n;
  l->WordKind = KAL_WK_VALUE;
}

// Kind 5 is reported as run once by a rule. The verb is left alone, so the one already in the
// record stands until another word sets it.
void Result(Kal__Line* l, const char*, u32) {
  l->Item->IdeaKind = 5, l->Item->Compare = 14;
  l->WordKind = KAL_WK_VERB;
}
// Wrap and Clamp write the same Compare field that holds a condition's code, so the later of the
// two on a line wins.
void Wrap(Kal__Line* l, const char*, u32) { l->Item->Compare = 1; }
void Clamp(Kal__Line* l, const char*, u32) { l->Item->Compare = 0; }

void Value(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  const char* w = Next(l);
  if (!w) return;
  const f32 n = KAL__VaVx_wf(w);
  if (n != KAL_NO_NUMBER) {
    // A number also resets the range to 0 to 1000. Order matters when a line has both: a Range
    // after the value replaces these limits, a Range before it is overwritten.
    r->Value = n, r->RangeLow = 0, r->RangeHigh = 1000;
    l->WordKind = KAL_WK_VALUE;
  } else if (const i32 t = ByLabel(l, w); t >= 0) {
    r->ToSta_bu = (u8)t;
    l->WordKind = KAL_WK_OBJECT;
  } else {
    // Neither number nor label: the word goes back so that it can act as a keyword.
    StepBack(l);
  }
}

void Range(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  const char* w = Next(l);
  if (!w) return;
  r->IdeaKind = 2;
  const f32 low = KAL__VaVx_wf(w);
  if (low == KAL_NO_NUMBER) {
    StepBack(l);
    // With no number the range becomes 0 to 1, and the word just read is given back for
    // classifying.
    r->RangeLow = 0, r->RangeHigh = 1;
    return;
  }
  r->RangeLow = low;
  // The second word is used up even when it is no number.
  const f32 high = KAL__VaVx_wf(Next(l));
  // "Range 2 8" gives 2 to 8. "Range 5 wide" gives 5 to 6, and "wide" no longer sets a layout
  // because it was read as the upper limit.
  r->RangeHigh = high != KAL_NO_NUMBER ? high : low + 1;
  l->WordKind = KAL_WK_NUMBER;
}

void Using(Kal__Line* l, const char*, u32) {
  if (Reference(l, &l->Item->ToSta_bu)) l->WordKind = KAL_WK_SUBJECT;
}

// All entry modes share kind 2 with Range, so the learnt block can print their state and limits
// too.
void EntryMode(Kal__Line* l, u8 verb) {
  l->Item->Verb = verb, l->Item->IdeaKind = 2;
  l->WordKind = KAL_WK_VERB;
}
void Digit(Kal__Line* l, const char*, u32) { EntryMode(l, 21); }
void Decimal(Kal__Line* l, const char*, u32) { EntryMode(l, 22); }
void Hexa(Kal__Line* l, const char*, u32) { EntryMode(l, 23); }

// The record already holds what the previous line handed on.
void Same(Kal__Line* l, const char*, u32) { l->WordKind = KAL_WK_COPY; }

// Sets only this record's layout. HandOn passes it to the next line unless NewLine is set; in that
// case the next line starts with layout 8 and slot 0.
void Layout(Kal__Line* l, u8 kind) {
  l->Item->LayoutKind = kind;
  l->WordKind = KAL_WK_LAYOUT;
}
void NewLine(Kal__Line* l, const char*, u32) {
  // The record's own layout stays as it is; the flag takes effect in HandOn, which gives the next
  // record a plain row.
  l->Item->NewLine = 1;
  l->WordKind = KAL_WK_LAYOUT;
}
void Hide(Kal__Line* l, const char*, u32) { Layout(l, 0); }
void Inside(Kal__Line* l, const char*, u32) {
  // HandOn copies ParentItem, so the lines that follow stay in the same section until a word
  // changes it.
  l->Item->ParentItem = Counters().OpenSection;
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "GOING IN");
  l->WordKind = KAL_WK_LAYOUT;
}
void Outside(Kal__Line* l, const char*, u32) {
  l->Item->ParentItem = 0;
  // Closing the section as well makes a later Inside yield parent 0 until another section is
  // opened.
  Counters().OpenSection = 0;
  l->WordKind = KAL_WK_LAYOUT;
}
void Title(Kal__Line* l, const char*, u32) { Layout(l, 7); }
void Header(Kal__Line* l, const char*, u32) { Layout(l, 3); }
void Body(Kal__Line* l, const char*, u32) { Layout(l, 4); }
void Menubar(Kal__Line* l, const char*, u32) { Layout(l, 5); }
void Menu(Kal__Line* l, const char*, u32) { Layout(l, 6); }
void Fill(Kal__Line* l, const char*, u32) { Layout(l, 1); }
void Overlay(Kal__Line* l, const char*, u32) { Layout(l, 2); }
void Square(Kal__Line* l, const char*, u32) { Layout(l, 9); }
void Wide(Kal__Line* l, const char*, u32) { Layout(l, 10); }
void ExtraWide(Kal__Line* l, const char*, u32) { Layout(l, 11); }
void Row(Kal__Line* l, const char*, u32) { Layout(l, 8); }

// Indexed by the position of the word in kGrid, so both lists must keep the same order: "2x2" is
// entry 3 and gives layout 19.
constexpr u8 kGrids[] = {14, 15, 18, 19, 20, 23, 24, 27, 29, 30, 31};
void Grid(Kal__Line* l, const char*, u32 key) {
  Layout(l, kGrids[key]);
  // The next word is read as the slot and used up whatever it holds: "2x2 3" means layout 19, slot
  // 3.
  l->Item->Slot = ByteOf(KAL__VaVx_wf(Next(l)));
}
// Picks another slot in the layout handed on from the line before. NewLine is cleared so that
// HandOn passes this layout further, and a run of cell lines can fill one grid.
void Cell(Kal__Line* l, const char*, u32) {
  l->Item->Slot = ByteOf(KAL__VaVx_wf(Next(l)));
  l->Item->NewLine = 0;
  l->WordKind = KAL_WK_LAYOUT;
}

// Parts of a column: (word, layout, slot); every passing entry applies.
struct Part {
  const char* Text;
  u8 Layout, Slot;
};
// No text here begins with another one, so at most one entry applies to a word. If one is added
// that does, the later entry wins.
constexpr Part kUpper[] = {{"1/2", 15, 0},      {"Half", 15, 0},      {"1/3", 16, 0},      {"Third", 16, 0},
                           {"2/3", 16, 3},      {"TwoThird", 16, 3},  {"Two-Third", 16, 3}, {"1/4", 17, 0},
                           {"Quarter", 17, 0},  {"3/4", 17, 4}};
constexpr Part kLower[] = {{"1/2", 15, 1},      {"Half", 15, 1},      {"1/3", 16, 2},      {"Third", 16, 2},
                           {"2/3", 16, 4},      {"TwoThird", 16, 4},  {"Two-Third", 16, 4}, {"1/4", 17, 3},
                           {"Quarter", 17, 3},  {"3/4", 17, 6}};
// The thirds share layout 16: upper, middle and lower are slots 0, 1 and 2, and the two-third
// parts are 3 and 4. The middle half has no slot in layout 15 and uses layout 19, slot 4.
constexpr Part kMiddle[] = {{"1/3", 16, 1}, {"Third", 16, 1}, {"Half", 19, 4}, {"3/4", 17, 5}};
// Count is written by hand and must match the array's length; the assertion at the end of the
// namespace checks only the number of rows.
struct PartRow {
  const Part* Parts;
  u32 Count;
};
// By keyword: Upper, Top, Lower, Bottom, Middle.
constexpr PartRow kPartRows[] = {{kUpper, 10}, {kUpper, 10}, {kLower, 10}, {kLower, 10}, {kMiddle, 4}};

// "Lower 2/3" selects kLower and gives layout 16, slot 4. NewLine is set before the word is read,
// so it holds even when no part follows or the part is unknown; layout and slot then stay as they
// were.
void ColumnPart(Kal__Line* l, const char*, u32 key) {
  KalItem* r = l->Item;
  r->NewLine = 1;
  l->WordKind = KAL_WK_LAYOUT;
  const char* w = Next(l);
  if (!w) return;
  const PartRow& row = kPartRows[key];
  for (u32 k = 0; k < row.Count; ++k)
    if (KAL__Prefix(w, row.Parts[k].Text)) r->LayoutKind = row.Parts[k].Layout, r->Slot = row.Parts[k].Slot;
}

// Size words in order: the first passing gives the size.
constexpr u8 kSizes[] = {5, 5, 5, 5, 5, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0};
// key is the word's place in kSize: "Big" is entry 8 and gives size 3, "Tiny" is entry 21 and
// gives 0.
void Size(Kal__Line* l, const char*, u32 key) {
  l->Item->Size = kSizes[key];
  l->WordKind = KAL_WK_SIZE;
}

void Nudge(Kal__Line* l, const char*, u32) { l->WordKind = KAL_WK_LAYOUT; }

KAL_KEYS(kCall, {"Call", 0}, {"Name", 0}, {"Dub", 0}, {"Known", 0}, {"Term", 0}, {"Label", 0}, {"Designate", 0},
     {"Sayin", 0});
KAL_KEYS(kEquation, {"Equa", 0}, {"Formula", 0});
KAL_KEYS(kCondition, {"If", 0}, {"When", 0});
KAL_KEYS(kResult, {"Then", 0}, {"Trigger", 0});
KAL_KEYS(kWrap, {"Wrap", 0});
KAL_KEYS(kClamp, {"Clamp", 0}, {"Nowrap", 0});
KAL_KEYS(kValue, {"Value", 0}, {"Store", 0}, {"Give", 0}, {"Set", 0}, {"Put", 0}, {"By", 0});
KAL_KEYS(kRange, {"Range", 0}, {"Limit", 0});
KAL_KEYS(kUsing, {"Using", 0}, {"Uses", 0});
KAL_KEYS(kDigit, {"Digit", 0}, {"Input", 0});
KAL_KEYS(kDecimal, {"Decimal", 0});
KAL_KEYS(kHexa, {"Hexa", 0});
KAL_KEYS(kSame, {"Same", 0}, {"Replace", 0}, {"Repeat", 0}, {"Clone", 0});
KAL_KEYS(kNewLine, {"Newline", 0}, {"Nextline", 0}, {"Newrow", 0}, {"Nextrow", 0});
KAL_KEYS(kHide, {"Hide", 0}, {"Hidden", 0});
KAL_KEYS(kInside, {"Inside", 0}, {"Embed", 0}, {"Insert", 0});
KAL_KEYS(kOutside, {"Outside", 0});
// The longer titles sit at position 44, ahead of plain "Title" at 45, and "Menubar" at 47 sits
// ahead of "Menu" at 48. Keep that order, since the shorter word is the beginning of the longer.
KAL_KEYS(kTitle, {"Title_Bookend", 0}, {"Title_with_Icons", 0});
KAL_KEYS(kHeader, {"Header", 0}, {"Title", 0});
KAL_KEYS(kBody, {"Body", 0});
KAL_KEYS(kMenubar, {"Menubar", 0});
KAL_KEYS(kMenu, {"Menu Item", 0}, {"Menu", 0}, {"Menuitem", 0}, {"Menuline", 0});
KAL_KEYS(kFill, {"Fill", 0});
KAL_KEYS(kOverlay, {"Overlay", 0}, {"Ontop", 0}, {"On-top", 0});
KAL_KEYS(kSquare, {"Square", 0}, {"Horiz", 0}, {"Icon", 0});
KAL_KEYS(kWide, {"Wide", 0}, {"Rect", 0});
KAL_KEYS(kExtraWide, {"ExtraWide", 0});
KAL_KEYS(kRow, {"Row", 0}, {"Vert", 0});
KAL_KEYS(kGrid, {"1x1", 0}, {"1x2", 0}, {"2x1", 0}, {"2x2", 0}, {"2x3", 0}, {"3x2", 0}, {"3x3", 0}, {"4x2", 0},
     {"4x4", 0}, {"5x5", 0}, {"6x6", 0});
KAL_KEYS(kCell, {"Cel", 0});
KAL_KEYS(kColumnPart, {"Upper", 0}, {"Top", 0}, {"Lower", 0}, {"Bottom", 0}, {"Middle", 0});
KAL_KEYS(kSize, {"Gigant", 0}, {"XX", 0}, {"HG", 0}, {"Huge", 0}, {"Giant", 0}, {"XL", 0}, {"VeryBig", 0},
     {"Xtralarge", 0}, {"Big", 0}, {"Double", 0}, {"Large", 0}, {"LG", 0}, {"Regular", 0}, {"Medium", 0},
     {"Normal", 0}, {"MD", 0}, {"Small", 0}, {"SM", 0}, {"Little", 0}, {"Micro", 0}, {"XS", 0}, {"Tiny", 0});
KAL_KEYS(kNudge, {"Nudge", 0}, {"Push", 0});
// sizeof kGrids and sizeof kSizes equal their entry counts only because the entries are single
// bytes. These checks catch a missing or extra entry, but not two entries in the wrong order.
static_assert(sizeof kGrids == sizeof kGrid / sizeof kGrid[0]);
static_assert(sizeof kSizes == sizeof kSize / sizeof kSize[0]);
static_assert(sizeof kPartRows / sizeof kPartRows[0] == sizeof kColumnPart / sizeof kColumnPart[0]);

}  // namespace

// Positions 27 to 59 make 33 entries. Each number must follow on from the one before, and each key
// list must stand beside the handler whose table it indexes.
const Kal__Position KAL__RuleKeywords[33] = {
    KAL_AT(27, kCall, Call),         KAL_AT(28, kEquation, Equation), KAL_AT(29, kCondition, Condition),
    KAL_AT(30, kResult, Result),     KAL_AT(31, kWrap, Wrap),         KAL_AT(32, kClamp, Clamp),
    KAL_AT(33, kValue, Value),       KAL_AT(34, kRange, Range),       KAL_AT(35, kUsing, Using),
    KAL_AT(36, kDigit, Digit),       KAL_AT(37, kDecimal, Decimal),   KAL_AT(38, kHexa, Hexa),
    KAL_AT(39, kSame, Same),         KAL_AT(40, kNewLine, NewLine),   KAL_AT(41, kHide, Hide),
    KAL_AT(42, kInside, Inside),     KAL_AT(43, kOutside, Outside),   KAL_AT(44, kTitle, Title),
    KAL_AT(45, kHeader, Header),     KAL_AT(46, kBody, Body),         KAL_AT(47, kMenubar, Menubar),
    KAL_AT(48, kMenu, Menu),         KAL_AT(49, kFill, Fill),         KAL_AT(50, kOverlay, Overlay),
    KAL_AT(51, kSquare, Square),     KAL_AT(52, kWide, Wide),         KAL_AT(53, kExtraWide, ExtraWide),
    KAL_AT(54, kRow, Row),           KAL_AT(55, kGrid, Grid),         KAL_AT(56, kCell, Cell),
    KAL_AT(57, kColumnPart, ColumnPart), KAL_AT(58, kSize, Size),     KAL_AT(59, kNudge, Nudge)};
