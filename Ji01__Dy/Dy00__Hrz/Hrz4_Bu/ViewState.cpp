// The view state's vocabulary and the current edit position.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

// The position of a name is the word's index in the Hri record, so "Mode" stands at 14, the value
// of VIEW_HRI_MODE. Inserting or moving an entry would put wrong names on the words after it. The
// window, pane, scene and thing tables below follow the same rule.
const char* const EXO__TiHreJo__Va_vvkutf8[VIEW_HRI_WORDS] = {
    "Pick Window",         "Window Clone or Remove",  "Pick Layout: Windows",   "Pick Layout: Chips",
    "Scene Clone or Remove", "Shape Clone or Remove", "Pattern Clone or Remove", "Material Clone or Remove",
    "Pick Hilite Program", "Pick Wait Program",       "Pick Err Program",       "Pick Marker Program",
    "Universal Remote",    "Universal Time",          "Mode",                   "Which LAYOUT",
    "Which WIN",           "Which PANE",              "Which SCENE",            "Which THING",
    "VERSION_Lo",          "VERSION_Hi",
};

const char* const EXO__TiBuKu__Va_vvkutf8[VIEW_WINDOW_WORDS] = {
    "Grid Column Width",  "Grid Row Height",   "Pick Size",                "Pick Chip",
    "Coord Left",         "Coord Bottom",      "Pixels Width",             "Pixels Height",
    "Select Grid Column", "Select Grid Row",   "Display Refresh 16X msec", "Visual Refresh 16X msec",
};

const char* const EXO__TiMz__Va_vvkutf8[VIEW_PANE_WORDS] = {
    "Pick Program", "Pick Prog-Workload", "Pick Prog-Goalplan", "Pick Prog-Technique", "Pick Palette",
    "Pick Mic",     "Pick Camera",        "Pick Image",         "Pick Scene",          "Pick Observer",
    "Pick Thing",   "Pick Joint",         "Pane Refresh 16X msec",
};

// Two entries longer than a scene record, which has six words; the last two are blank.
const char* const EXO__TiJoDi__Va_vvkutf8[8] = {
    "Pick Subject", "Pick Observer", "Pick Target", "Pick Reference", "Thing Count", "Zone Count", "", "",
};

const char* const EXO__TiDz__Va_vvkutf8[VIEW_THING_WORDS] = {
    "Pick Location", "Pick Size", "Pick Shape", "Pick Pattern",
    "Pick Material", "Pick Sculpt", "Pick ZxStx", "Pick ZxSta",
};

const char* const EXO__TreYz__Va_vvkutf8[VIEW_MODES] = {"LAYOUT", "WINDOW", "PANE", "SCENE", "THING"};

const char* const EXO__BuKuGy__Va_vvkutf8[8] = {
    "Custom", "Fullscreen", "Halfscreen", "Quarterscreen", "800x450p", "640x480p", "1280x720p", "1920x1080p",
};

// Indexed by the mode word, in the same order as kReachable and the tables in ViewEditFind.
const char* const Hrz4_Bu__ViewModeLabels[VIEW_MODES] = {"Layout", "Chip", "Vis", "Scene", "Thing"};

// Words each mode reaches in its record.
static constexpr u32 kReachable[VIEW_MODES] = {9, 4, 12, 4, 6};

static u32 Smaller(u32 a, u32 b) { return a < b ? a : b; }

// The word stores columns less one and is capped, so the result is 1 to 8: a word of 2 gives 3,
// and 65535 gives 8.
u32 Hrz4_Bu__ViewColumns(const u16* window_words) { return Smaller(window_words[VIEW_WIN_COLUMNS], 7) + 1; }
u32 Hrz4_Bu__ViewRows(const u16* window_words) { return Smaller(window_words[VIEW_WIN_ROWS], 7) + 1; }

// Follows the selection down from window to pane, scene and thing, each record naming the next. An
// index that is too large is cut to the last record instead of refused, so these pointers stay
// inside view, which must outlive the result.
void Hrz4_Bu__ViewEditFind(Hrz4_Bu__ViewState* view, Hrz4_Bu__ViewEdit* out) {
  // Zeroed so that a mode out of range leaves Reachable 0 and Label, Names, Field, Record and Word
  // null, which callers have to test for.
  Hrz4_Bu__ViewEdit e{};
  e.Window = Smaller(view->Hri[VIEW_HRI_WINDOW], VIEW_WINDOWS - 1);
  e.WindowWords = view->BuKu[e.Window];
  // The pane at (column, row) is record row x (columns word + 1) + column, as
  // the renderer numbers them; only the record index itself is bounded.
  u32 pane = (u32)e.WindowWords[VIEW_WIN_ROW] * ((u32)e.WindowWords[VIEW_WIN_COLUMNS] + 1) +
             e.WindowWords[VIEW_WIN_COLUMN];
  // With a columns word of 3, row 2 and column 1 give 2 x 4 + 1 = 9. Even with every word at 65535
  // the sum still fits in 32 bits, so it cannot wrap to a small index before the cut.
  e.Pane = Smaller(pane, VIEW_PANES - 1);
  e.PaneWords = view->BuKuMz[e.Window][e.Pane];
  e.Scene = Smaller(e.PaneWords[VIEW_PANE_SCENE], VIEW_SCENES - 1);
  e.SceneWords = view->JoDi[e.Scene];
  e.Thing = Smaller(e.SceneWords[VIEW_SCENE_SUBJECT], VIEW_THINGS - 1);
  e.ThingWords = view->JoDiDz[e.Scene][e.Thing];
  e.Mode = view->Hri[VIEW_HRI_MODE];
  if (e.Mode < VIEW_MODES) {
    static const char* const* const names[VIEW_MODES] = {EXO__TiHreJo__Va_vvkutf8, EXO__TiBuKu__Va_vvkutf8,
                                                         EXO__TiMz__Va_vvkutf8, EXO__TiJoDi__Va_vvkutf8,
                                                         EXO__TiDz__Va_vvkutf8};
    // Must list the records in the same mode order as names, or a word would be shown under
    // another record's name.
    u16* records[VIEW_MODES] = {view->Hri, e.WindowWords, e.PaneWords, e.SceneWords, e.ThingWords};
    e.Reachable = kReachable[e.Mode];
    // Each mode remembers its own selected field: mode 2 uses Hri[17], "Which PANE".
    e.Field = &view->Hri[VIEW_HRI_FIELD + e.Mode];
    e.Record = records[e.Mode];
    e.Names = names[e.Mode];
    e.Label = Hrz4_Bu__ViewModeLabels[e.Mode];
    // Word stays null when the selected field is not reachable, while Field still points at the
    // selection. In pane mode 12 of the 13 words are reachable, so field 12 gets no Word.
    if (*e.Field < e.Reachable) e.Word = &e.Record[*e.Field];
  }
  *out = e;
}

// Words 20 (low) and 21 (high) of Hri read as one value; 1 is the current layout.
u32 Hrz5_Ki__LayoutVersion(void) {
  // The high word is widened before the shift, so its top bit cannot land in a sign bit. Low 1 and
  // high 0 read as 1; low 0 and high 1 read as 65536.
  return (u32)SyKi_l.ViewState.Hri[VIEW_HRI_VERSION_LO] | (u32)SyKi_l.ViewState.Hri[VIEW_HRI_VERSION_HI] << 16;
}
