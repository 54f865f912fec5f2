// Step 0 of the study build: the bug list that ships with the system, its
// reports in the order they were filed. One row per report; a report's short
// name is its reporter's tag and code, its module the group * 8 + module of
// the log code where the fault showed.
#include <iterator>

#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr BriDz__BugRow Bug(const char* short_name, const char* title, const char* description, u16 module) {
  BriDz__BugRow row{short_name, title, description, {}};
  row.Record.Name = KRI_NAME_UNCHOSEN;
  row.Record.Module = module;
  row.Record.State = 3;
  row.Record.Notes[0] = row.Record.Notes[1] = KRI_NAME_UNCHOSEN;
  row.Record.Topic = Hrx0_Ta__ElementRefMake(33, 0);
  row.Record.Editors = Hrx0_Ta__ElementRefMake(14, 0);
  return row;
}

// Super-group 1.
constexpr BriDz__BugRow kReported[] = {
    Bug("KD: LOG-02", "LOG LOST", "The log file ended early after a crash; its last lines never reached the disk.", 5),
    Bug("AR: ADR-11", "Address Book Error on Mac10.11", "Opening the address book on an older desktop answered with an access error.", 4),
    Bug("KD: IMG-07", " Img_DuCho", "Pictures brought in through the stream lost their colour profile.", 23),
    Bug("TS: DAT-01", "Data Confusion", "Two instructions wrote the same value and the later one won without a word.", 2),
};
constexpr BriDz__BugRow kConfirmed[] = {
    Bug("AR: SPL-01", "SplashScreen", "The splash screen stayed in front after the main window had opened.", 4),
    Bug("MN: AUD-04", "Core_Audio_Fail", "Sound output did not start when the device changed during the launch.", 48),
    Bug("AR: TAB-02", "Tab & Cursor", "Tab moved the focus but left the text cursor blinking in the old field.", 4),
    Bug("KD: IMG-12", "Big Image Crash", "Importing a very large picture ran out of memory and ended the program.", 23),
    Bug("AR: WIN-03", "Window Drag", "Dragging the window between two displays left it drawn at the old scale.", 4),
    Bug("KD: TXT-05", "Text Visuals: Bad_GwaGeZe", "Letters showed dark fringes at small sizes.", 5),
    Bug("LP: CUT-01", "Cutoff", "The right edge of a wide layout was cut off instead of scrolled.", 56),
    Bug("TS: BUF-09", "Typing Buf Overflow", "A very long pasted line ran past the end of the typing buffer.", 31),
    Bug("LP: B7-01", "B7. CLARIFICTION", "Feedback: the rules for boxes inside boxes need a clearer explanation.", 56),
    Bug("MN: LIB-02", "MEDIA_LIB LOSE_Si", "The media library forgot its search index after a restart.", 26),
    Bug("MN: MOV-03", "MOVIE_LATENCY", "A movie began playing a second after play was pressed.", 23),
    Bug("MN: MOV-05", "Losing Movies", "Movies moved to another folder vanished from the library.", 26),
    Bug("LP: TXT-08", "Text Cut Off", "Labels longer than their box lost their last word.", 56),
    Bug("QA", "CRASH", "A report without steps: the program closed while a project was being saved.", 6),
};
constexpr BriDz__BugRow kPlanned[] = {
    Bug("KD: FNT-01", "Refactor Font Processing", "Font import and glyph layout share one path instead of three.", 15),
    Bug("LP: GRD-02", "Gradient/Macro-Blocks", "Smooth gradients show blocks after the picture is scaled down.", 61),
    Bug("TS: DWN-01", "Downsampling", "Halving a picture drops every other column instead of averaging.", 31),
    Bug("TS: CNJ-03", "Conjure_Controls", "Controls made from a description do not answer the keyboard.", 31),
    Bug("MN: NAR-01", "Narration", "Spoken text runs on after the slide it belongs to has changed.", 53),
    Bug("LP: GRD-05", "Grid Lines", "Grid lines are one pixel off at odd window widths.", 56),
    Bug("LP: SMP-02", "Size Oversample", "Small shapes are drawn at four times the samples they need.", 61),
    Bug("AR: BZL-01", "Bezel Handling", "Touches on the screen's edge are taken as drags from outside.", 21),
    Bug("AR: ICN-04", "Icon Stuck Bug", "The desktop icon kept the old picture after an update.", 4),
    Bug("LP: DOT-01", "De-Polka-Dot", "Dithered areas show a regular pattern of dots.", 61),
    Bug("LP: CNJ-06", "Finalize Conjures", "Described items that were never shown keep their records.", 56),
};
constexpr BriDz__BugRow kWished[] = {
    Bug("KD: PKG-02", "Upgrade OS-Extension Packages", "The packages that extend the system want newer versions.", 15),
    Bug("MN: NET-01", "Remote Reporting", "Reports should reach the developers without a mail program.", 20),
    Bug("KD: OLD-04", "Reconnect Past Features", "Features of earlier versions are written but not reachable.", 15),
    Bug("AR: KEY-02", "FIX TALK KEYs", "The keys that start and stop speech do nothing on some keyboards.", 21),
};
// Super-group 2.
constexpr BriDz__BugRow kResolved[] = {
    Bug("ToKo_00", "Database Cleared", "A store came back empty after the disk ran full during a save.", 6),
    Bug("Movie-01", "Movie-Decode", "Some movie files decoded with their colours swapped.", 23),
    Bug("JiMo_Sched-17", "Instruction Scheduling", "Work plans queued at one instant ran in the wrong order.", 2),
};

// The load order: a group per table, a new super-group where marked.
struct Group {
  bool NewSuperGroup;
  const BriDz__BugRow* Rows;
  u32 Count;
};
constexpr Group kGroups[] = {
    {true, kReported, std::size(kReported)}, {false, kConfirmed, std::size(kConfirmed)},
    {false, kPlanned, std::size(kPlanned)},  {false, kWished, std::size(kWished)},
    {true, kResolved, std::size(kResolved)},
};
constexpr u32 kItems = [] {
  u32 n = 0;
  for (const Group& g : kGroups) n += g.Count;
  return n;
}();
static_assert(kItems == 36);

constexpr const char* kSource = "Hrx2_Tz__TxKu04_Cha00__TriKri";

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri(HriKx_v* ctx) {
  const u32 culture = KriChe__TxKu__Culture_w(ctx);
  const u32 bugs = KRI_JX_MADE(ctx,
                               KriChe__Jx_Chz__TiHo__Jx(ctx, "Bug_Now", "Bug List",
                                                        "List of Known Bugs and any recorded Feedback.^HxHo",
                                                        BRIDZ_BUG_TYPE, sizeof(BriDz__Bug_t), 2, 5, kItems,
                                                        nullptr, nullptr, &KRI_TADX_BUG_ITEMS),
                               kSource);
  if (!bugs) return;
  // A failed load leaves its status for the build to report; the loads after
  // it would only meet it again.
  for (const Group& g : kGroups) {
    if (ctx->Status) return;
    if (g.NewSuperGroup) Hrx2_Tz__Cha__JxWy(ctx, bugs);
    Hrx2_Tz__Cha__JxRe_JxKz__RowTable(ctx, culture, bugs, BRIDZ_BUG_TYPE, g.Rows, sizeof(BriDz__Bug_t), g.Count);
  }
}
