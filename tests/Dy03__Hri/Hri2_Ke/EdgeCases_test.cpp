// The keyword classes on whole descriptions: each row parses a description
// and names the fields of one record (and counters) it must leave.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "ParserStore.h"
#include "RecordFields.h"

using namespace orvanta_test;

namespace {

// Parses whole descriptions and checks what they leave behind in one record, the counters and the
// log. Cases() is the table of inputs and expected values, and a single test walks it: it clears
// the counters, presets one of them, parses the text and then compares only what the row names.
// Two further tests follow a custom type into the line that uses it and a condition's value words
// into the log. Parsing, record access and log search come from the ParserStore fixture.
struct Case {
  const char* Text;
  // Index of the record to check, counted from 0: after "Call it A", "Call it B" and "Connect A to
  // B" the connector is record 2.
  u32 Record;
  // A double holds small whole codes and fractional values alike. Fields that a row leaves out are
  // not checked, so a passing row says nothing about them.
  std::vector<std::pair<Field, double>> Fields;
  // Null means the label is not checked. Label comes before Name, so a row that checks only the
  // name has to write nullptr here first.
  const char* Label = nullptr;
  const char* Name = nullptr;
  // Value put into the Pictures counter before the parse; the "Import it" row starts from 2, the
  // others from 0.
  u8 Pictures = 0;
};

// Counters are read after the whole parse: a reply hint raises the counter it
// finds at 1 when its line asks for it (a voice, a font, a tint; any panel).
const std::vector<Case>& Cases() {
  // Built once, on the first call, so the returned reference stays valid for the caller's loop.
  // The cell rows show how numbers end up in Slot: 257 leaves 1 and -1 leaves 255, both the value
  // modulo 256, whereas 99999999999 leaves 0 although its remainder would be 255. Misspelt words
  // such as "bluprint" and "cel" are inputs under test and must stay as they are.
  static const std::vector<Case> cases = {
      // Values and the readers' prepositions.
      {"Add a score. Set to\n", 0, {{Value, 0}, {RangeHigh, 0}, {IdeaKind, 2}}},
      {"Add a score. Set is at 5\n", 0, {{Value, 5}, {RangeLow, 0}, {RangeHigh, 1000}}},
      {"Add a score. Set \"-+3.25\"\n", 0, {{Value, -3.25}}},
      {"Add a score. Set -+3.25\n", 0, {{Value, -3}}},  // a full stop ends a word
      {"Add a score. Put \"1.2.5\"\n", 0, {{Value, 1.7f}}},
      {"Add a score. Give 7)\n", 0, {{Value, 7}}},
      {"Add a score. Store #5\n", 0, {{Value, 0}, {RangeHigh, 0}}},
      {"Add item called Answer. Set it to Random from 1 to 10. Hide this.\n", 0,
       {{Value, 0}, {LayoutKind, 0}, {RangeHigh, 0}}, "Answer"},
      // Names and quoted phrases.
      {"Add text. Call it \"88:88\"\n", 0, {}, "88:88"},
      {"Add text named \"Home Score\"\n", 0, {}, "Home Score"},
      {"Call it Calculator\n", 0, {}, "Calculator"},
      {"Add text. Call\n", 0, {}, "Item #0"},
      {"Explain DO_SHIFT as text\n", 0, {{Named, 1}, {IdeaKind, 1}, {ModelKind, 1}}, nullptr, "DO_SHIFT"},
      {"Define ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789\n", 0, {{Named, 1}}, nullptr,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu"},
      {"Explain DIAL_TYPE as a knob\nAdd a DIAL_TYPE\n", 1,
       {{IdeaKind, 18}, {GraphicId, 251}, {Verb, 44}, {ToStx, 1}}, "DIAL_1", "DIAL_TYPE"},
      // A type's references to its own record name the copy; a voice number stays.
      {"Add a number named Total.\nDefine DO_NUM as a item set to 7 so pressing it sets Total to ten times Total "
       "plus our value. Digital input.\nAnd a DO_NUM set to 8.\n",
       2, {{Verb, 21}, {ToStx, 2}, {ToSta, 0}, {Value, 8}}},
      {"Add a number named Total.\nDefine DOT as text named \".\" and on press divide Total by \".\" \nAdd DOT\n",
       2, {{Verb, 13}, {ToStx, 0}, {ToSta, 2}}},
      {"Add text\nAdd text\nAdd text\nDefine SAY as text on press speak with Ava.\nAdd SAY\n", 4,
       {{Verb, 32}, {ToStx, 4}, {ToSta, 3}}},
      // Queries.
      {"What Zorro\n", 0, {{IdeaKind, 1}}, "Not clear what \"Zorro\" means!"},
      // "about" is the word the query reads; Zorro is then a word of its own.
      {"What about Zorro\n", 0, {{IdeaKind, 1}}, "Not clear what \"about\" means!"},
      {"Add a dial called Speed\nWhat is Speed\n", 1, {}, "Thing \"Speed\" is Dial as Graphic"},
      {"Define SPD as a knob\nWhat is SPD\n", 1, {}, "Idea \"SPD\" is Dial as Graphic"},
      {"Define SPD as a knob\nWhat about SPD\n", 1, {{GraphicId, 252}}, "DIAL_0"},
      {"What\n", 0, {{IdeaKind, 1}}, "QUERY_0"},
      // Panels and colours.
      {"Add a panel black fill\n", 0, {{GraphicId, 2}, {Colors, 1}, {LayoutKind, 1}, {Panels, 2}}, "PANEL_0"},
      {"Add a section\nInside panel bluprint fill\n", 1, {{GraphicId, 163}, {ParentItem, 0}, {LayoutKind, 1}}},
      {"add a panel darkmode\n", 0, {{GraphicId, 169}, {Colors, 0}}},
      {"Add a panel huge\n", 0, {{GraphicId, 173}, {Size, 5}}},
      {"Add a panel blueprint\n", 0, {{GraphicId, 163}, {Colors, 0}}},
      {"Add a panel\n", 0, {{GraphicId, 19}}},
      {"Add a window round_orange\n", 0, {{GraphicId, 263}}},
      // Sections and going inside.
      {"Add text\nAdd a frame\nInside text\nOutside text\n", 2, {{ParentItem, 1}, {OpenSection, 0}}, "Item #2"},
      {"Add text\nAdd an area\nEmbed text\n", 2, {{ParentItem, 1}, {OpenSection, 1}}},
      // Widgets.
      {"Add tiny divider.\nAdd text\n", 0, {{LayoutKind, 12}, {NewLine, 1}, {Size, 0}}, "DIVDER_0"},
      {"Add tiny divider.\nAdd text\n", 1, {{LayoutKind, 8}, {NewLine, 0}}},
      {"Add a firework\n", 0, {{GraphicId, 59}, {IdeaKind, 3}}, "FIREWORKS_0"},
      {"Add a fire\n", 0, {{GraphicId, 61}}, "FIRE_0"},
      {"Add an arrow left\n", 0, {{GraphicId, 258}, {Verb, 39}, {IdeaKind, 16}}},
      {"Add an arrow then\n", 0, {{GraphicId, 112}, {Compare, 14}, {IdeaKind, 5}}},
      {"Add a slider battery\n", 0, {{GraphicId, 240}, {Verb, 44}, {IdeaKind, 17}}},
      {"Add a dial\n", 0, {{GraphicId, 251}}},
      {"Add a camera\n", 0, {{IdeaKind, 19}, {ModelKind, 2}}, "CAMERA_0"},
      {"Import it\n", 0, {{GraphicId, 152}, {IdeaKind, 21}}, "IMPORT_0", nullptr, 2},
      {"Add a countdown\n", 0, {{IdeaKind, 14}, {Detail, 3}}, "COUNTDOWN_0"},
      {"Call it A\nCall it B\nConnect A to B\n", 2,
       {{ToStx, 0}, {ToSta, 1}, {ModelKind, 9}, {LayoutKind, 13}, {NewLine, 1}, {GraphicId, 1}}, "CONNECTOR_2"},
      {"Call it A\nConnect A with nothing\n", 1, {{ToStx, 0}, {ToSta, 0}}},
      // Conditions.
      {"Call it PERIOD\nShow when PERIOD equals 1.\n", 1,
       {{Compare, 0}, {RangeLow, 1}, {ToSta, 0}, {RefItem, 128}, {IdeaKind, 4}, {Verb, 31}}},
      {"Call it AWAY_SCORE\nCall it HOME_SCORE\nShow when AWAY_SCORE is greater than HOME_SCORE by 10\n", 2,
       {{Compare, 2}, {RefItem, 1}, {RangeLow, 10}, {ToSta, 0}}},
      {"Call it X\nCall it Y\nwhen X \"!=\" Y 4\n", 2, {{Compare, 1}, {RefItem, 1}, {RangeLow, 4}}},
      {"Call it X\nwhen X <= 3\n", 1, {{Compare, 5}, {RangeLow, 3}, {RefItem, 128}}},
      {"Call it X\nwhen X lesser 3\n", 1, {{Compare, 3}, {RangeLow, 3}}},
      {"when nothing\n", 0, {{Compare, 0}, {ToSta, 0}, {RefItem, 128}, {IdeaKind, 4}}},
      {"Add a switch\nCall it X\nwhen X > 2\n", 2, {{IdeaKind, 16}, {Verb, 39}, {Compare, 2}, {RangeLow, 2}}},
      // Ranges and wrapping.
      {"range 1 to 4 with wrap\n", 0, {{RangeLow, 1}, {RangeHigh, 4}, {Compare, 1}, {IdeaKind, 2}}},
      {"limit 3 huge\n", 0, {{RangeLow, 3}, {RangeHigh, 4}, {Size, 1}}},
      {"range big\n", 0, {{RangeLow, 0}, {RangeHigh, 1}, {Size, 3}}},
      // Layout parts and cells.
      {"upper 2/3s\n", 0, {{LayoutKind, 16}, {Slot, 3}, {NewLine, 1}}},
      {"bottom quarter\n", 0, {{LayoutKind, 17}, {Slot, 3}}},
      {"middle half\n", 0, {{LayoutKind, 19}, {Slot, 4}}},
      {"top 3/4\n", 0, {{LayoutKind, 17}, {Slot, 4}}},
      {"cell 15\n", 0, {{Slot, 15}, {NewLine, 0}}},
      {"cel 16\n", 0, {{Slot, 16}}},
      {"cell 257\n", 0, {{Slot, 1}}},
      {"cell -1\n", 0, {{Slot, 255}}},
      {"cell 99999999999\n", 0, {{Slot, 0}}},
      {"Use a 3x3 grid 7\n", 0, {{LayoutKind, 24}}},
      {"Use 3x3 7\n", 0, {{LayoutKind, 24}, {Slot, 7}}},
      // Verbs and references.
      {"Call it Total\nCall it New\nincrease Total by New\n", 2, {{Verb, 10}, {ToStx, 0}, {ToSta, 1}}},
      {"Call it Total\nNow \"Reset All\" Total\n", 1, {{Verb, 24}, {ToStx, 0}}},
      {"Call it Total\nReset All Total\n", 1, {{Verb, 0}}},
      {"Then playpause\n", 0, {{Verb, 33}}},
      {"Then play buzzer.\n", 0, {{ToSta, 8}, {Verb, 33}, {IdeaKind, 5}, {Compare, 14}}},
      {"Add a score\nsay with Oliver voice\n", 1, {{Verb, 32}, {ToStx, 1}, {ToSta, 0}, {Voices, 2}}},
      {"speak with Ava.\n", 0, {{ToSta, 3}, {Voices, 2}}},
      {"Call it Total\nannounce Total voice Veena\n", 1, {{ToStx, 0}, {ToSta, 2}, {Voices, 2}}},
      {"Call it Clock1\nRestart Clock1\n", 1, {{Verb, 40}, {ToStx, 0}}},
      {"Call it T\nTimer\npause T\n", 2, {{Verb, 41}, {ToStx, 0}, {IdeaKind, 13}}},
      {"Call it X\nReveal X\n", 1, {{Verb, 45}, {ToSta, 0}}},
      {"Add text\nSum of everything\n", 1, {{Verb, 48}, {IdeaKind, 22}}},
      {"Add text\nbiggest\n", 1, {{Size, 3}, {Verb, 0}}},
      // Style words.
      {"with Font LCD Red ontop\n", 0, {{Font, 7}, {Tint, 1}, {LayoutKind, 2}, {Fonts, 2}, {Colors, 2}}},
      {"Font\n", 0, {{Font, 2}, {Tint, 0}}},
      {"show just number\n", 0, {{Detail, 3}}},
      {"show just valname\n", 0, {{Detail, 8}}},
      {"aligned to center\n", 0, {{Align, 2}}},
      {"Add text Align\n", 0, {{Align, 0}}},
      {"A secret code\n", 0, {{Hidden, 1}}},
  };
  return cases;
}

// Adds nothing to ParserStore; it gives these tests a suite name of their own.
class EdgeCases : public ParserStore {};

// The rows share one fixture object, so whatever a row must not inherit from the one before has to
// be reset inside the loop.
TEST_F(EdgeCases, RecordsAsTheClassesLeaveThem) {
  for (const Case& c : Cases()) {
    // Adds the row's text to each failure message in this pass; without it a failed field could
    // not be traced to its description.
    SCOPED_TRACE(c.Text);
    // Labels, hints and counts depend on the counters, so each row starts them from zero. This has
    // to come before the Pictures preset, which it would otherwise wipe out.
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
    Counts().Pictures = c.Pictures;
    Parse(c.Text);
    const KalItem& r = Item(c.Record);
    // Both sides are narrowed to float before they are compared. The 1.7f of the "1.2.5" row is
    // widened to double in the table and comes back here as the same float, and codes such as 263
    // are exact in either type.
    for (const auto& [f, v] : c.Fields)
      EXPECT_FLOAT_EQ((float)Get(r, Counts(), f), (float)v) << kFieldNames[f];
    // The test for null is needed because EXPECT_STREQ treats a null pointer as different from any
    // string, even an empty one, so rows without a label would fail. The name below is handled the
    // same way.
    if (c.Label) {
      EXPECT_STREQ(r.Label, c.Label);
    }
    if (c.Name) {
      EXPECT_STREQ(r.Name, c.Name);
    }
    // Holds for each row, including those with words the parser reports as unclear: a parse must
    // end with the busy mark released and without an error status.
    EXPECT_EQ(Counts().Busy, 0);
    EXPECT_EQ(Brain.Status, 0);
  }
}

// The first line defines the type in record 0 and the second uses it, so record 1 is the one that
// must have received the copied fields.
TEST_F(EdgeCases, CustomTypeIsCopiedIntoTheLine) {
  Parse("Explain QRED as a big panel red\nAdd a QRED here\n");
  const KalItem& r = Item(1);
  // 8 is "Panel" in KAL__IDEA_TYPE_vvutf8. The second line says neither panel, red nor big, so
  // this value and the two below can only have come from the definition.
  EXPECT_EQ(r.IdeaKind, 8);
  EXPECT_EQ(r.GraphicId, 18);
  EXPECT_EQ(r.Size, 3);
  // The copy carries the name of its type, while its label still ends in 0 although this is record
  // 1.
  EXPECT_STREQ(r.Name, "QRED");
  EXPECT_STREQ(r.Label, "PANEL_0");
  // A defining record has Named set to 1, as the DO_SHIFT row expects. The copy takes over the
  // name but not this mark, which is what tells a use from a definition.
  EXPECT_EQ(r.Named, 0);
  // Expects exactly one match, so copying the type twice would fail as well as not copying it.
  EXPECT_EQ(Find("USE_CUSTOM_TYPE QRED", 208).size(), 1u);
  // Words are numbered from 0: in "Add a QRED here" QRED is word 2. Position 7 is "Model" in
  // KAL__PyTra_vvutf8. The log is printed on failure because the search text has to match
  // literally.
  EXPECT_EQ(Find("___WORD_#2 Ge_6 [QRED] PyTra_7 = Model", 209).size(), 1u) << All();
}

// Uses the same description as a row of the table above, which checks the resulting record; here
// the log shows which words were read as the value.
TEST_F(EdgeCases, ConditionLogsItsValueWords) {
  Parse("Call it AWAY_SCORE\nCall it HOME_SCORE\nShow when AWAY_SCORE is greater than HOME_SCORE by 10\n");
  // The words after HOME_SCORE are "by" and "10". The first value word is the preposition, and the
  // number fills both the second and the third.
  EXPECT_EQ(Find("Va1 by", 208).size(), 1u);
  EXPECT_EQ(Find("Va2 10", 208).size(), 1u);
  EXPECT_EQ(Find("Va3 10", 208).size(), 1u);
  // Position 11 is "Value" in KAL__PyTra_vvutf8, and only one word of the three lines may be
  // logged as such.
  EXPECT_EQ(Find("PyTra_11 = Value", 209).size(), 1u) << All();
}

}  // namespace
