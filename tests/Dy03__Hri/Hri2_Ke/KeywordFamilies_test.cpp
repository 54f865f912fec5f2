// The keyword chain family by family: a row per chain position 1-92 with its
// keywords as described (p prefix, w whole word), a line in which "%s" stands
// for the keyword, and the fields and word kind the keyword's class leaves.
// Every keyword of a row runs through the line; a prefix keyword also as a
// longer word, which must do the same; a whole-word keyword with one letter
// more must not reach its position.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "ParserStore.h"
#include "RecordFields.h"

using namespace orvanta_test;

namespace {

// The word is never logged as a word of its own: the stop word, or a word
// another class reads.
constexpr int kNoWordLog = -1;

// A row is filled by position in its braces, so a new member belongs at the end with a default, as
// Label and Pictures have; put anywhere else it shifts the values of the rows below. A row that
// sets Pictures has to give a Label too, as the one for position 26 does. Check reads Line,
// Fields, WordKind, Label and Pictures; the tests themselves pick the keys and decide by Whole
// what else to try.
struct Family {
  // Also the index into the list of seen positions, so it must stay within 1 to 92. Several rows
  // may share one position when their keywords leave different values: 55 has a row for each grid
  // size.
  u32 Position;
  // Keys in one row share everything else in it. A keyword that differs in a single field value or
  // in Whole needs its own row, as "++" and "Increment" do at position 63.
  std::vector<const char*> Keys;
  // False runs the keyword a second time with "x" added and expects the same result; true asks the
  // classifier about the keyword with "q" added and expects another position.
  bool Whole;
  const char* Line;  // "%s": the keyword; the record checked is the last line's
  // Just the fields listed are compared, so a value that matters has to be named even when it is
  // 0. An empty list, as for "Scene", leaves the logged word kind as the row's check.
  std::vector<std::pair<Field, double>> Fields;
  // The number expected right after "PyTra_" in the word's log entry, or kNoWordLog when there
  // must be no such entry.
  int WordKind;
  // Null means that the label is not compared, not that it must be empty.
  const char* Label = nullptr;
  // The picture counter's value before the parse; the counters are zeroed first, so a row without
  // it starts from 0.
  u8 Pictures = 0;
};

const char* const kAB = "Call it A\nCall it B\n";

// Counters as in EdgeCases_test: a reply hint raises a counter it finds at 1.
const std::vector<Family>& Families() {
  // Built once, at the first call, and handed out by reference, so the rows stay valid for the
  // whole run. Many lines put another word before the keyword to give it something to change: the
  // sizes follow "Tiny", whose own size is 0, while the row that expects 0 follows "Huge", which
  // is 5. Without that, a keyword that did nothing could pass on a value that was there anyway.
  static const std::vector<Family> rows = {
      {1, {"QUIT_TROVA"}, false, "Add a score %s Add a panel", {{IdeaKind, 2}, {Panels, 0}}, kNoWordLog},
      {2, {"App", "Trova", "Game", "Program", "Software"}, false, "Switch %s",
       {{IdeaKind, 1}, {ModelKind, 1}, {Verb, 0}, {LayoutKind, 3}, {GraphicId, 259}}, 7},
      {3, {"Text", "Word", "Item", "Print", "Thing"}, false, "Switch %s",
       {{IdeaKind, 1}, {ModelKind, 1}, {Verb, 39}}, 7},
      {4, {"What", "About"}, false, "Add a dial called Zorro\n%s Zorro", {{IdeaKind, 1}, {ModelKind, 1}, {Verb, 0}},
       7, "Thing \"Zorro\" is Dial as Graphic"},
      {5, {"Score", "Counter", "Variable", "Numb"}, false, "Switch %s", {{IdeaKind, 2}, {ModelKind, 1}, {Verb, 39}}, 7},
      {6, {"Percent"}, false, "Switch. Set 50 %s", {{Value, 1.5}, {IdeaKind, 2}, {ModelKind, 1}, {RangeHigh, 1000}}, 2},
      {7, {"Define", "Explain"}, false, "%s QTYPE", {{Named, 1}}, 3},
      {8, {"Frame", "Blank", "Pad", "Space"}, false, "Add text\nSwitch %s",
       {{IdeaKind, 7}, {ModelKind, 0}, {Verb, 0}, {GraphicId, 7}, {OpenSection, 1}}, 7, "PADDING_1"},
      {9, {"Sect", "Area", "Container"}, false, "Add text\nSwitch %s",
       {{IdeaKind, 7}, {ModelKind, 0}, {Verb, 0}, {GraphicId, 6}, {OpenSection, 1}}, 7, "AREA_1"},
      {10, {"Pane", "Background", "Window"}, false, "Switch %s cyan",
       {{IdeaKind, 8}, {ModelKind, 4}, {Verb, 0}, {GraphicId, 21}, {Panels, 2}, {Colors, 1}}, 7, "PANEL_0"},
      {11, {"Divider", "Line"}, false, "Switch %s",
       {{IdeaKind, 10}, {ModelKind, 4}, {Verb, 0}, {GraphicId, 1}, {LayoutKind, 12}, {NewLine, 1}}, 7, "DIVDER_0"},
      {12, {"Connect", "Join"}, false, "Call it A\nCall it B\n%s A to B",
       {{IdeaKind, 11}, {ModelKind, 9}, {Verb, 0}, {LayoutKind, 13}, {NewLine, 1}, {ToStx, 0}, {ToSta, 1},
        {GraphicId, 1}},
       7, "CONNECTOR_2"},
      {13, {"Clock"}, false, "Switch %s", {{IdeaKind, 12}, {ModelKind, 1}, {Verb, 0}, {Detail, 3}}, 7, "CLOCK_0"},
      {14, {"Timer"}, false, "Switch %s", {{IdeaKind, 13}, {ModelKind, 1}, {Verb, 0}, {Detail, 3}}, 7, "TIMER_0"},
      {15, {"Countdown"}, false, "Switch %s", {{IdeaKind, 14}, {ModelKind, 1}, {Verb, 0}, {Detail, 3}}, 7,
       "COUNTDOWN_0"},
      {16, {"Pushbtn", "Pushbutton", "Clickable"}, false, "%s", {{IdeaKind, 15}, {ModelKind, 4}, {GraphicId, 249}}, 7,
       "BUTTON_0"},
      {17, {"Switch", "Flipper"}, false, "%s", {{IdeaKind, 16}, {ModelKind, 4}, {GraphicId, 259}, {Verb, 39}}, 7,
       "SWITCH_0"},
      {18, {"Arrow", "Triangle"}, false, "%s right", {{IdeaKind, 16}, {ModelKind, 4}, {GraphicId, 257}, {Verb, 39}}, 7,
       "ARROW_0"},
      {19, {"Slide"}, false, "%s ruler", {{IdeaKind, 17}, {ModelKind, 4}, {GraphicId, 235}, {Verb, 44}}, 7,
       "SLIDER_0"},
      {20, {"dial"}, false, "%s", {{IdeaKind, 18}, {ModelKind, 4}, {GraphicId, 251}, {Verb, 44}}, 7, "DIAL_0"},
      {20, {"knob"}, false, "%s", {{IdeaKind, 18}, {ModelKind, 4}, {GraphicId, 252}, {Verb, 44}}, 7, "DIAL_0"},
      {21, {"cam"}, false, "Switch %s", {{IdeaKind, 19}, {ModelKind, 2}, {Verb, 0}}, 7, "CAMERA_0"},
      {22, {"web", "browser"}, false, "Switch %s", {{IdeaKind, 20}, {ModelKind, 2}, {Verb, 0}}, 7, "WEB_BROSWER_0"},
      {23, {"Sparkle", "Glitter"}, false, "Switch %s", {{IdeaKind, 3}, {ModelKind, 4}, {GraphicId, 114}, {Verb, 0}}, 7,
       "SPARKLE_0"},
      {24, {"Firework", "Explosion"}, false, "Switch %s",
       {{IdeaKind, 3}, {ModelKind, 4}, {GraphicId, 59}, {Verb, 0}}, 7, "FIREWORKS_0"},
      {25, {"Fire", "Flames"}, false, "Switch %s", {{IdeaKind, 3}, {ModelKind, 4}, {GraphicId, 61}, {Verb, 0}}, 7,
       "FIRE_0"},
      {26, {"import"}, false, "Switch %s", {{IdeaKind, 21}, {ModelKind, 2}, {Verb, 0}, {GraphicId, 154}}, 7,
       "IMPORT_0", 4},
      {27, {"Call", "Name", "Dub", "Known", "Term", "Label", "Designate", "Sayin"}, false, "%s it Zorro", {}, 1,
       "Zorro"},
      {28, {"Equa", "Formula"}, false, "%s", {{IdeaKind, 6}, {Verb, 43}}, 8},
      {29, {"If", "When"}, false, "Call it A\nCall it B\n%s A >= B plus 10",
       {{IdeaKind, 4}, {Verb, 31}, {Compare, 4}, {ToSta, 0}, {RefItem, 1}, {RangeLow, 10}}, 11},
      {30, {"Then", "Trigger"}, false, "%s", {{IdeaKind, 5}, {Compare, 14}}, 8},
      {31, {"Wrap"}, false, "range 1 to 4 %s", {{Compare, 1}, {RangeLow, 1}, {RangeHigh, 4}}, 0},
      {32, {"Clamp", "Nowrap"}, false, "Then %s", {{Compare, 0}, {IdeaKind, 5}}, 0},
      {33, {"Value", "Store", "Give", "Set", "Put", "By"}, false, "%s 42", {{Value, 42}, {RangeLow, 0}, {RangeHigh, 1000}},
       11},
      {34, {"Range", "Limit"}, false, "%s 2 9", {{IdeaKind, 2}, {RangeLow, 2}, {RangeHigh, 9}}, 2},
      {35, {"Using", "Uses"}, false, "Call it A\n%s A", {{ToSta, 0}, {ToStx, 1}}, 9},
      {36, {"Digit", "Input"}, false, "%s", {{Verb, 21}, {IdeaKind, 2}}, 8},
      {37, {"Decimal"}, false, "%s", {{Verb, 22}, {IdeaKind, 2}}, 8},
      {38, {"Hexa"}, false, "%s", {{Verb, 23}, {IdeaKind, 2}}, 8},
      {39, {"Same", "Replace", "Repeat", "Clone"}, false, "Switch\n%s",
       {{IdeaKind, 16}, {ModelKind, 4}, {GraphicId, 259}, {Verb, 39}}, 6, "Item #1"},
      {40, {"Newline", "Nextline", "Newrow", "Nextrow"}, false, "Add text\n%s", {{NewLine, 1}}, 5},
      {41, {"Hide", "Hidden"}, false, "%s", {{LayoutKind, 0}}, 5},
      {42, {"Inside", "Embed", "Insert"}, false, "Add text\nAdd a frame\n%s", {{ParentItem, 1}, {OpenSection, 1}}, 5},
      {43, {"Outside"}, false, "Add text\nAdd a frame\nInside %s", {{ParentItem, 0}, {OpenSection, 0}}, 5},
      {44, {"Title_Bookend", "Title_with_Icons"}, false, "%s", {{LayoutKind, 7}}, 5},
      {45, {"Header", "Title"}, false, "%s", {{LayoutKind, 3}}, 5},
      {46, {"Body"}, false, "%s", {{LayoutKind, 4}}, 5},
      {47, {"Menubar"}, false, "%s", {{LayoutKind, 5}}, 5},
      {48, {"Menu Item", "Menu", "Menuitem", "Menuline"}, false, "%s", {{LayoutKind, 6}}, 5},
      {49, {"Fill"}, false, "%s", {{LayoutKind, 1}}, 5},
      {50, {"Overlay", "Ontop", "On-top"}, false, "%s", {{LayoutKind, 2}}, 5},
      {51, {"Square", "Horiz", "Icon"}, false, "%s", {{LayoutKind, 9}}, 5},
      {52, {"Wide", "Rect"}, false, "%s", {{LayoutKind, 10}}, 5},
      {53, {"ExtraWide"}, false, "%s", {{LayoutKind, 11}}, 5},
      {54, {"Row", "Vert"}, false, "Hide %s", {{LayoutKind, 8}}, 5},
      {55, {"1x1"}, false, "%s 5", {{LayoutKind, 14}, {Slot, 5}}, 5},
      {55, {"1x2"}, false, "%s 5", {{LayoutKind, 15}, {Slot, 5}}, 5},
      {55, {"2x1"}, false, "%s 5", {{LayoutKind, 18}, {Slot, 5}}, 5},
      {55, {"2x2"}, false, "%s 5", {{LayoutKind, 19}, {Slot, 5}}, 5},
      {55, {"2x3"}, false, "%s 5", {{LayoutKind, 20}, {Slot, 5}}, 5},
      {55, {"3x2"}, false, "%s 5", {{LayoutKind, 23}, {Slot, 5}}, 5},
      {55, {"3x3"}, false, "%s 5", {{LayoutKind, 24}, {Slot, 5}}, 5},
      {55, {"4x2"}, false, "%s 5", {{LayoutKind, 27}, {Slot, 5}}, 5},
      {55, {"4x4"}, false, "%s 5", {{LayoutKind, 29}, {Slot, 5}}, 5},
      {55, {"5x5"}, false, "%s 5", {{LayoutKind, 30}, {Slot, 5}}, 5},
      {55, {"6x6"}, false, "%s 5", {{LayoutKind, 31}, {Slot, 5}}, 5},
      {56, {"Cel"}, false, "%s 9", {{Slot, 9}, {NewLine, 0}}, 5},
      {57, {"Upper", "Top"}, false, "Add text\n%s third", {{LayoutKind, 16}, {Slot, 0}, {NewLine, 1}}, 5},
      {57, {"Lower", "Bottom"}, false, "Add text\n%s third", {{LayoutKind, 16}, {Slot, 2}, {NewLine, 1}}, 5},
      {57, {"Middle"}, false, "Add text\n%s third", {{LayoutKind, 16}, {Slot, 1}, {NewLine, 1}}, 5},
      {58, {"Gigant", "XX", "HG", "Huge", "Giant"}, false, "Tiny %s", {{Size, 5}}, 4},
      {58, {"XL", "VeryBig", "Xtralarge"}, false, "Tiny %s", {{Size, 4}}, 4},
      {58, {"Big", "Double", "Large", "LG"}, false, "Tiny %s", {{Size, 3}}, 4},
      {58, {"Regular", "Medium", "Normal", "MD"}, false, "Tiny %s", {{Size, 2}}, 4},
      {58, {"Small", "SM", "Little"}, false, "Tiny %s", {{Size, 1}}, 4},
      {58, {"Micro", "XS", "Tiny"}, false, "Huge %s", {{Size, 0}}, 4},
      {59, {"Nudge", "Push"}, false, "Switch %s", {{Verb, 39}, {LayoutKind, 8}}, 5},
      {60, {"Copy", "Write"}, false, "Call it A\nCall it B\n%s A B", {{Verb, 11}, {ToStx, 0}, {ToSta, 1}}, 8},
      {61, {"Reset All"}, true, "Call it A\n%s A", {{Verb, 24}, {ToStx, 0}}, 8},
      {61, {"Clearall"}, false, "Call it A\n%s A", {{Verb, 24}, {ToStx, 0}}, 8},
      {62, {"Clear", "Wipe"}, true, "Call it A\n%s A", {{Verb, 7}, {ToStx, 0}}, 8},
      {63, {"++"}, true, "Call it A\n%s A", {{Verb, 8}, {ToStx, 0}}, 8},
      {63, {"Increment", "Stepahead"}, false, "Call it A\n%s A", {{Verb, 8}, {ToStx, 0}}, 8},
      {64, {"--"}, true, "Call it A\n%s A", {{Verb, 9}, {ToStx, 0}}, 8},
      {64, {"decrement", "stepback"}, false, "Call it A\n%s A", {{Verb, 9}, {ToStx, 0}}, 8},
      {65, {"+="}, true, "Call it A\nCall it B\n%s A B", {{Verb, 10}, {ToStx, 0}, {ToSta, 1}}, 8},
      {65, {"plus", "boost", "increase", "grow"}, false, "Call it A\nCall it B\n%s A B",
       {{Verb, 10}, {ToStx, 0}, {ToSta, 1}}, 8},
      {66, {"-="}, true, "Call it A\nCall it B\n%s A B", {{Verb, 11}, {ToStx, 0}, {ToSta, 1}}, 8},
      {66, {"sub", "decrease", "reduce", "shrink"}, false, "Call it A\nCall it B\n%s A B",
       {{Verb, 11}, {ToStx, 0}, {ToSta, 1}}, 8},
      {67, {"*="}, true, "Call it A\n%s A", {{Verb, 12}, {ToStx, 0}}, 8},
      {67, {"mul", "scale"}, false, "Call it A\n%s A", {{Verb, 12}, {ToStx, 0}}, 8},
      {68, {"/="}, true, "Call it A\n%s A", {{Verb, 13}, {ToStx, 0}}, 8},
      {68, {"div", "split"}, false, "Call it A\n%s A", {{Verb, 13}, {ToStx, 0}}, 8},
      {69, {"Modulus", "IsMultipleOf"}, false, "Call it A\nSwitch %s A", {{Verb, 39}, {ToStx, 0}}, 8},
      // Biggest, Largest and Smallest never get here: Big, Large and Small
      // (position 58) take them first.
      {70, {"Max", "Most"}, true, "Call it A\n%s A", {{Verb, 25}, {ToStx, 0}}, 8},
      {71, {"Min", "Least"}, true, "Call it A\nSwitch %s A", {{Verb, 39}, {ToStx, 0}}, 8},
      {72, {"Sum", "aggregate"}, true, "Call it A\n%s A", {{Verb, 48}, {IdeaKind, 22}, {ToStx, 0}}, 8},
      {73, {"Inactive", "Noact", "Readonly"}, false, "Switch %s", {{Verb, 0}, {IdeaKind, 16}}, 8},
      {74, {"Play", "Sound", "Audio"}, false, "%s cheer", {{Verb, 33}, {ToSta, 5}}, 8},
      {75, {"Say", "Speak", "Announce"}, false, "Call it A\n%s A voice daniel",
       {{Verb, 32}, {ToStx, 0}, {ToSta, 1}, {Voices, 2}}, 8},
      {76, {"Restart"}, false, "Call it A\n%s A", {{Verb, 40}, {ToStx, 0}}, 8},
      {77, {"pause"}, false, "Call it A\n%s A", {{Verb, 41}, {ToStx, 0}}, 8},
      {78, {"Theme"}, false, "Switch %s dark", {{Verb, 39}}, 8},
      {79, {"Reveal"}, false, "Call it A\nCall it B\n%s B", {{Verb, 45}, {ToSta, 1}, {ToStx, 2}}, 8},
      {80, {"Conceal"}, false, "Call it A\nCall it B\n%s B", {{Verb, 46}, {ToSta, 1}, {ToStx, 2}}, 8},
      {81, {"Scene"}, false, "%s", {}, 0},
      {82, {"Font", "Letter"}, false, "%s status", {{Font, 3}, {Tint, 0}, {Fonts, 2}}, 0},
      {83, {"White"}, false, "Red %s", {{Tint, 0}, {Colors, 2}}, 0},
      {84, {"Red", "Orange"}, false, "%s", {{Tint, 1}, {Colors, 2}}, 0},
      {85, {"Green", "Yellow"}, false, "%s", {{Tint, 2}, {Colors, 2}}, 0},
      {86, {"Blue"}, false, "%s", {{Tint, 3}, {Colors, 2}}, 0},
      {87, {"Fade"}, false, "%s", {{Tint, 4}, {Colors, 2}}, 0},
      {88, {"Detail", "Just", "Only"}, false, "%s sentence", {{Detail, 7}}, 0},
      {89, {"leading", "prefix"}, false, "%s", {{Detail, 9}}, 0},
      {90, {"Align", "Fit"}, false, "%s right", {{Align, 1}}, 0},
      {91, {"Secret"}, false, "%s", {{Hidden, 1}}, 0},
      {92, {"UnSecret"}, false, "Secret %s", {{Hidden, 0}}, 0},
  };
  return rows;
}

// A keyword with a blank can only be one word as a quoted phrase.
std::string AsWord(const std::string& key) { return key.find(' ') == std::string::npos ? key : "Now \"" + key + "\""; }

// Turns a row's template into parser input and adds the last newline, which the rows leave out.
// "Call it A\n%s A" with "Wipe" becomes the two lines "Call it A" and "Wipe A".
std::string LineWith(const char* line, const std::string& word) {
  std::string text = line;
  // The 2 is the length of "%s". The first placeholder alone is replaced, so a line can use its
  // keyword once, and a line without one makes replace throw std::out_of_range, as find then
  // returns npos.
  text.replace(text.find("%s"), 2, word);
  return text + "\n";
}

// Two ways to test a word: Check sends a whole text through the parser and looks at what it left
// behind, while Classify asks the chain directly which position takes a single word. Both write to
// the shared parser state, and one test calls them for row after row, so each resets what it
// depends on before it starts.
class KeywordFamilies : public ParserStore {
 protected:
  // Parses the row's line with the word in place of the keyword and checks
  // the last line's record and the word's logged kind.
  void Check(const Family& f, const std::string& key) {
    // Only the text gets the quoted form of a keyword with a blank; key itself stays bare, because
    // the log search below needs the word without its quotes.
    const std::string text = LineWith(f.Line, AsWord(key));
    SCOPED_TRACE(text);
    // Expected labels and references count from zero, such as "DIAL_0" or ToStx 0, so what the
    // previous row counted has to go. The row's own picture count is set after this reset and
    // before the parse.
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
    Counts().Pictures = f.Pictures;
    // The search below counts entries, so those of earlier rows must be gone: "Switch" is a
    // keyword of position 17 and also the first word of many other rows' lines.
    ClearLog();
    Parse(text);
    // The last line's record, since the lines before it merely set the scene. "Call it A\nCall it
    // B\nConnect A to B" is checked at record 2, whose ToStx 0 and ToSta 1 point back to the first
    // two.
    const KalItem& r = Item((u32)Counts().LineCount - 1);
    // Both sides are narrowed to float, so a fraction such as the 1.5 of "Percent" is compared
    // within float rounding and not bit by bit.
    for (const auto& [field, v] : f.Fields) EXPECT_FLOAT_EQ((float)Get(r, Counts(), field), (float)v) << kFieldNames[field];
    if (f.Label) {
      EXPECT_STREQ(r.Label, f.Label);
    }
    // The brackets tie the search to the complete word: looking for "[Fire]" does not find an
    // entry for "[Firework]".
    const auto logged = Find("[" + key + "] PyTra_", 209);
    if (f.WordKind == kNoWordLog) {
      EXPECT_TRUE(logged.empty());
    } else {
      // An ASSERT, because the next line reads the first entry and there may be none. It leaves
      // Check alone, not the test, so the caller's loop goes on with the next keyword.
      ASSERT_EQ(logged.size(), 1u) << All();
      const std::string& line = logged[0].Text;
      // The 6 skips the length of "PyTra_", and atoi stops at the first character that is not a
      // digit, so "PyTra_11" followed by a blank reads as 11.
      EXPECT_EQ(atoi(line.c_str() + line.find("PyTra_") + 6), f.WordKind) << line;
    }
  }
  // Builds a line of one word by hand and returns the chain position that takes it, without a
  // parse. Record 0 is cleared first because the line points at it and an earlier parse may have
  // filled it. The two offsets are the word's start and end. The line borrows the word and the
  // offsets, which both outlive the call. A keyword with a blank needs no quotes here, as the
  // offsets already make it one word.
  u32 Classify(const std::string& word) {
    memset(&SyKi_l.KalItems[0], 0, sizeof(KalItem));
    u16 offsets[2] = {0, (u16)word.size()};
    Kal__Line line{&Brain, &SyKi_l.KalItems[0], 0, 0, 1, word.c_str(), offsets, 0, 0};
    return KAL__Classify(&line, word.c_str());
  }
};

TEST_F(KeywordFamilies, EveryPositionWithEveryKeyword) {
  // One more than the 92 positions, as index 0 stays unused. A longer chain needs this size and
  // the bound of the closing loop raised together; a row with a position above 92 would index past
  // the end.
  std::vector<bool> seen(93, false);
  for (const Family& f : Families()) {
    seen[f.Position] = true;
    for (const char* key : f.Keys) {
      SCOPED_TRACE(std::to_string(f.Position) + " " + key);
      Check(f, key);
      if (!f.Whole) {
        // The longer word must pass the same fields, label and word kind, and be logged in its
        // longer form: "Fontx" has to act as "Font" does.
        Check(f, std::string(key) + "x");
      } else {
        // Check would not fit here, since the longer word may fall to any other position or to
        // none and so has no single expected record. "Clearq" just must not come out as 62.
        EXPECT_NE(Classify(std::string(key) + "q"), f.Position);
      }
    }
  }
  // Catches a position that lost its row, which the loop above could not notice; EXPECT lets one
  // run list each gap.
  for (u32 p = 1; p <= 92; ++p) EXPECT_TRUE(seen[p]) << "no row for position " << p;
}

// The order is the meaning: an earlier position takes a word a later one
// would match too.
TEST_F(KeywordFamilies, ShadowingPairsProveTheOrder) {
  // Each row has a word that a later position could claim too, or the counterpart that shows the
  // difference. "Biggest" ends as Big with size 3 and no verb, "Saying" names the item and does
  // not speak, and "reduce" subtracts without the tint of "Red". "Equal" depends on its place:
  // after "when A" it is the comparison, but once "greater" has filled that, it starts a formula
  // with verb 43. The position numbers are for the reader; what is compared is the effect.
  const Family pairs[] = {
      {24, {"Firework"}, false, "%s", {{GraphicId, 59}}, 7, "FIREWORKS_0"},
      {25, {"Fire"}, false, "%s", {{GraphicId, 61}}, 7, "FIRE_0"},
      {28, {"Equals"}, false, "Call it A\n%s 3", {{IdeaKind, 6}, {Verb, 43}, {Value, 0}}, 8},
      {29, {"Equal"}, false, "Call it A\nwhen A %s 3", {{IdeaKind, 4}, {Compare, 0}, {RangeLow, 3}}, kNoWordLog},
      {29, {"Equal"}, false, "Call it A\nwhen A greater 2. %s 3", {{IdeaKind, 6}, {Verb, 43}, {Compare, 2}}, 8},
      {74, {"playpause"}, false, "Call it A\n%s A", {{Verb, 33}, {ToStx, 1}}, 8},
      {77, {"pause"}, false, "Call it A\n%s A", {{Verb, 41}, {ToStx, 0}}, 8},
      {58, {"Biggest"}, false, "%s", {{Size, 3}, {Verb, 0}}, 4},
      {27, {"Saying"}, false, "%s Zorro", {{Verb, 0}}, 1, "Zorro"},
      {16, {"Pushbutton"}, false, "%s", {{IdeaKind, 15}}, 7, "BUTTON_0"},
      {66, {"reduce"}, false, "%s", {{Verb, 11}, {Tint, 0}, {Colors, 0}}, 8},
  };
  // Takes each row's first keyword exactly as written, with no lengthened form, so a second
  // keyword in a row here would go untested.
  for (const Family& f : pairs) Check(f, f.Keys[0]);
}

}  // namespace
