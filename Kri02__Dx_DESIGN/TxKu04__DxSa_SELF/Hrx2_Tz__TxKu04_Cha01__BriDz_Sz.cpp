// Step 1 of the study build: the completed and to-do goals of the development
// plan. Every goal is laid out in working time from one fixed moment, the
// completed list first, so a new store shows the same plan whenever it is
// made. The tables stay constant: each is copied to the stack, scheduled there
// and loaded from the copy.
#include <string.h>

#include <iterator>

#include "TxKu04__DxSa_SELF.h"

namespace {

// The first item of "Known Persons & Companies" in the host package.
constexpr u64 kFirstPerson = Hrx0_Ta__ElementRefMake(0x40000B, 0);
// Packed word shared by the category rows, except the two "Unexpected_Work" rows in kKinds, which
// pass their own values (0x02FC and 0x06FC).
constexpr u16 kCategory = 0x07FC;

// shares in 255ths; planned and recorded work in seconds.
constexpr BriDz__GoalRow Goal(const char* short_name, const char* title, const char* description, u16 module,
                              u16 packed, u8 first_share, u8 second_share, u32 planned, u32 recorded) {
  // The empty braces value-initialise the record, so a field that is not assigned below still has
  // a defined value, as a constant expression requires.
  BriDz__GoalRow row{short_name, title, description, {}};
  // Every row carries the same unchosen marker here. The texts travel as pointers in front of the
  // record, and the loader receives them together with the culture.
  row.Record.Name = KRI_NAME_UNCHOSEN;
  row.Record.Module = module;
  row.Record.Packed = packed;
  // The share pairs in these tables add up to 254 or 255. For example 0xE5 and 0x19 are 229 and
  // 25, which is 90% and 10% of 255, each rounded down.
  row.Record.FirstShare = first_share;
  row.Record.SecondShare = second_share;
  // 345600 seconds, for instance, are 96 hours, or eight days of the 12 hours set in DayHours.
  row.Record.PlannedDuration = planned;
  // Stays 0 throughout the to-do tables except for the "Ponder" row of kKinds, which has 3600
  // recorded and nothing planned.
  row.Record.Duration = recorded;
  row.Record.DayHours = 12.0f;
  row.Record.DayStart = 5.0f;
  // Both slots refer to the same fixed element, so whatever stands first in that host collection
  // becomes the person of every goal built here.
  row.Record.Person[0] = row.Record.Person[1] = kFirstPerson;
  return row;
}
// A category row: work of a kind rather than a feature.
constexpr BriDz__GoalRow Category(const char* short_name, const char* title, const char* description, u16 module,
                                  u16 packed, u32 planned, u32 recorded) {
  // The whole weight goes to the second share. The plain Goal rows all have a first share above 0,
  // so a first share of 0 marks a category row.
  return Goal(short_name, title, description, module, packed, 0, 255, planned, recorded);
}

// Collection 17, one group.
constexpr BriDz__GoalRow kCompleted[] = {
    Goal("Done: Replica Tiles", "Tiled replicas of signals", "Signals keep tiled copies at every resolution.", 46, 0x0654, 0xE5, 0x19, 345600, 201600),
    Goal("Done: Value Clamp", "Values clamp to their range", "Every typed value is clamped and its watcher runs.", 17, 0x0124, 0xCC, 0x33, 57600, 64800),
    Goal("Done: Package Save", "Packages saved with checksums", "Blocks are written with their CRC and read back checked.", 19, 0x0310, 0xB2, 0x4C, 172800, 151200),
    Goal("Done: Hot Keys", "Window hot keys", "The view keys change the layout and save it.", 4, 0x0068, 0xE5, 0x19, 28800, 21600),
    Goal("Done: Log Page", "HTML log page", "The log renders as sortable tables with its media.", 37, 0x01A0, 0x99, 0x66, 86400, 97200),
    Goal("Done: One Instance", "Single-instance lock", "A second start finds the first and stops.", 12, 0x00AC, 0xFF, 0x00, 14400, 10800),
    Goal("Done: Event Pump", "Host event pump", "Every pending event reaches its handler each frame.", 7, 0x0240, 0xCC, 0x33, 43200, 46800),
    Goal("Done: Date Styles", "Date and time styles", "Times print in sixteen styles in the local zone.", 36, 0x0180, 0xB2, 0x4C, 21600, 18000),
    Goal("Done: Work Stack", "Working stack of typed slots", "Operations pass their values in typed slots.", 25, 0x0520, 0x7F, 0x80, 259200, 230400),
};

// Collection 16, super-group 1: features, fixes and the kinds of other work.
constexpr BriDz__GoalRow kFeatures[] = {
    Goal("Plan: Bug Update", "Bug list updates itself", "Reports from the field are merged into the bug list.", 6, 0x00AC, 0x7F, 0x7F, 151200, 0),
    Goal("Plan: Font Path", "One path for fonts", "Font import and glyph layout share one path.", 15, 0x0128, 0xB2, 0x4C, 86400, 0),
    Goal("Plan: Gradients", "Gradients without blocks", "Scaled pictures keep their smooth gradients.", 61, 0x0210, 0x99, 0x66, 43200, 0),
    Goal("Plan: Downsample", "Averaging downsampler", "Halving a picture averages its pixels.", 31, 0x0094, 0xCC, 0x33, 21600, 0),
    Goal("Plan: Controls", "Keyboard for described controls", "Controls made from a description answer keys.", 31, 0x0330, 0x7F, 0x7F, 64800, 0),
    Goal("Plan: Narration", "Narration follows slides", "Spoken text stops when its slide changes.", 53, 0x0108, 0xB2, 0x4C, 28800, 0),
    Goal("Plan: Grid", "Exact grid lines", "Grid lines land on whole pixels at any width.", 56, 0x0068, 0xE5, 0x19, 14400, 0),
    Goal("Plan: Oversample", "Samples by shape size", "Small shapes take only the samples they need.", 61, 0x01C4, 0x99, 0x66, 36000, 0),
    Goal("Plan: Bezel", "Edge touches", "Touches on the screen's edge start no drag.", 21, 0x00F0, 0xCC, 0x33, 18000, 0),
    Goal("Plan: Icons", "Icons follow updates", "The desktop icon is refreshed after an update.", 4, 0x0070, 0xE5, 0x19, 7200, 0),
    Goal("Plan: Dither", "Dither without dots", "Dithered areas show no regular pattern.", 61, 0x0284, 0x7F, 0x7F, 57600, 0),
    Goal("Plan: Conjures", "Unused items go", "Described items never shown are removed.", 56, 0x0150, 0xB2, 0x4C, 25200, 0),
    Goal("Plan: Packages", "Newer extension packages", "The system's extension packages are upgraded.", 15, 0x0400, 0x99, 0x66, 115200, 0),
    Goal("Plan: Reporting", "Reports over the network", "Reports reach the developers directly.", 20, 0x0360, 0xCC, 0x33, 72000, 0),
    Goal("Plan: Past Features", "Earlier features reachable", "Features of earlier versions get their menu entries.", 15, 0x0198, 0x7F, 0x7F, 50400, 0),
    Goal("Plan: Talk Keys", "Speech keys everywhere", "The speech keys work on every keyboard layout.", 21, 0x00B8, 0xE5, 0x19, 10800, 0),
    Goal("Plan: Movie Decode", "Movie colours", "Every movie file decodes with its own colour order.", 23, 0x0244, 0xB2, 0x4C, 32400, 0),
    Goal("Plan: Scheduling", "Work plans in order", "Plans queued at one instant run in queue order.", 2, 0x0654, 0x99, 0x66, 129600, 0),
};
// Second group of the super-group that kFeatures opens. Row order is schedule order: inserting or
// removing a row moves the start of the goals after it, in this table and in the later ones.
constexpr BriDz__GoalRow kFixes[] = {
    Goal("Fix: Log Lost", "Log survives a crash", "Log lines are flushed before a fatal report ends the program.", 5, 0x0118, 0xE5, 0x19, 14400, 0),
    Goal("Fix: Address Book", "Address book access", "The address book opens on older desktops.", 4, 0x0088, 0xCC, 0x33, 10800, 0),
    Goal("Fix: Colour Profile", "Pictures keep their profile", "Imported pictures keep their colour profile.", 23, 0x0170, 0x7F, 0x7F, 21600, 0),
    Goal("Fix: Splash", "Splash screen steps back", "The splash screen closes when the window opens.", 4, 0x0068, 0xE5, 0x19, 3600, 0),
    Goal("Fix: Audio Start", "Sound after a device change", "Sound output restarts on the new device.", 48, 0x02A0, 0x99, 0x66, 28800, 0),
    Goal("Fix: Big Images", "Large pictures in tiles", "Very large pictures are imported tile by tile.", 23, 0x0490, 0xB2, 0x4C, 86400, 0),
    Goal("Fix: Window Scale", "Window scale per display", "A dragged window takes the scale of its display.", 4, 0x00D4, 0xCC, 0x33, 14400, 0),
    Goal("Fix: Cutoff", "Wide layouts scroll", "Layouts wider than the window scroll.", 56, 0x0134, 0x7F, 0x7F, 18000, 0),
    Goal("Fix: Typing Buffer", "Long pasted lines", "A pasted line longer than the buffer is cut with a note.", 31, 0x0090, 0xE5, 0x19, 7200, 0),
    Goal("Fix: Media Index", "Media index kept", "The media library's index is saved with it.", 26, 0x01F8, 0x99, 0x66, 25200, 0),
    Goal("Fix: Movie Latency", "Movies start at once", "Playback begins on the frame play was pressed.", 23, 0x02C8, 0xB2, 0x4C, 43200, 0),
};
// Short names are not unique: two of them occur twice in this table, and three others come back in
// kProductIdle. Only the title tells such rows apart.
constexpr BriDz__GoalRow kKinds[] = {
    Category("*_Unexpected_Work_*", "Unexpected work", "Time taken by work nobody planned.", 2, 0x02FC, 14400, 0),
    Category("*_Evaluate & Review_*", "Evaluate and review", "Reading, testing and reviewing finished work.", 15, kCategory, 10800, 0),
    Category("*_Background_Work_*", "Background work", "Upkeep of tools, folders and machines.", 7, kCategory, 7200, 0),
    Category("*_Consider_Option_*", "Consider options", "Weighing a choice before it is made.", 15, kCategory, 3600, 0),
    Category("*_Ponder_*", "Ponder", "Thinking time without a plan.", 15, kCategory, 0, 3600),
    Category("*_Unexpected_Work_*", "Unexpected support", "Answering questions from users.", 20, 0x06FC, 7200, 0),
    Category("*_Evaluate & Review_*", "Review reports", "Reading the reports of the bug list.", 6, kCategory, 3600, 0),
};

// Collection 16, super-group 2: one group per person's task slot.
constexpr BriDz__GoalRow kHumanNow[] = {
    Goal("Now Human Task", "Current task of a person", "The task a person works on now.", 3, 0x0068, 0xE5, 0x19, 3600, 0),
};
// The slots are separate one-row tables because one table becomes one group; joining them would
// merge their groups. Planned time falls from slot to slot: 3600, 1800, 900, then 0 seconds.
constexpr BriDz__GoalRow kHumanSoon[] = {
    Goal("Soon Human Task", "Next task of a person", "The task a person takes up next.", 3, 0x0068, 0xCC, 0x33, 1800, 0),
};
constexpr BriDz__GoalRow kHumanLater[] = {
    Goal("Later Human Task", "Later task of a person", "A task a person will come to later.", 3, 0x0068, 0x99, 0x66, 900, 0),
};
// Both durations are 0, so this row brings no planned or recorded work into the chain.
constexpr BriDz__GoalRow kHumanIdle[] = {
    Goal("Idle Human Task", "Idle task of a person", "What a person does between tasks.", 3, 0x0068, 0x7F, 0x80, 0, 0),
};

// Collection 16, super-group 3: the product's task slots; the idle slot's
// group also holds the standing kinds of work.
constexpr BriDz__GoalRow kProductNow[] = {
    Goal("Now Product Task", "Current product task", "The product work in progress.", 1, 0x00AC, 0xE5, 0x19, 7200, 0),
};
// The product slots follow the same pattern as the human ones, with twice the planned time: 7200,
// 3600 and 1800 seconds, and 900 for the idle slot.
constexpr BriDz__GoalRow kProductSoon[] = {
    Goal("Soon Product Task", "Next product task", "The product work that comes next.", 1, 0x00AC, 0xCC, 0x33, 3600, 0),
};
constexpr BriDz__GoalRow kProductLater[] = {
    Goal("Later Product Task", "Later product task", "Product work for a later version.", 1, 0x00AC, 0x99, 0x66, 1800, 0),
};
// The one slot table with several rows, which is why its entry in kGroups takes the count from
// std::size while the other slots write 1.
constexpr BriDz__GoalRow kProductIdle[] = {
    Goal("Idle Product Task", "Idle product task", "Product work for quiet hours.", 1, 0x00AC, 0x7F, 0x80, 900, 0),
    Category("*_Background_Work_*", "Product upkeep", "Keeping the product's build and tests healthy.", 1, kCategory, 3600, 0),
    Category("*_Consider_Option_*", "Product options", "Choosing what the next version holds.", 1, kCategory, 1800, 0),
    Category("*_Ponder_*", "Product ponder", "Thinking about where the product goes.", 1, kCategory, 0, 0),
};

// The load order: each table is one group of the to-do (16) or completed
// (17) goals, a new super-group where marked. The schedule runs through the
// tables in this order, so the first to-do goal starts where the last
// completed one left off.
enum List : u8 { kToDo, kDone };
struct Group {
  // Also serves as the index into the array of collection ids in the build function, so the values
  // of List must stay 0 and 1.
  List Into;
  // The first table of each list has to set this, since its group needs a super-group to go into;
  // later tables with false join the one opened last in the same list.
  bool NewSuperGroup;
  const BriDz__GoalRow* Rows;
  u32 Count;
};
// The marks split the to-do list into super-groups of 3, 4 and 4 groups. A slot entry with a
// literal 1 loads just the first row of its table, so its count must change along with the table.
constexpr Group kGroups[] = {
    {kDone, true, kCompleted, std::size(kCompleted)},
    {kToDo, true, kFeatures, std::size(kFeatures)},
    {kToDo, false, kFixes, std::size(kFixes)},
    {kToDo, false, kKinds, std::size(kKinds)},
    {kToDo, true, kHumanNow, 1},
    {kToDo, false, kHumanSoon, 1},
    {kToDo, false, kHumanLater, 1},
    {kToDo, false, kHumanIdle, 1},
    {kToDo, true, kProductNow, 1},
    {kToDo, false, kProductSoon, 1},
    {kToDo, false, kProductLater, 1},
    {kToDo, false, kProductIdle, std::size(kProductIdle)},
};

// Super-groups, groups and items of one list, and the longest table.
struct Sizes {
  u32 SuperGroups, Groups, Items;
};
// Derives the sizes from the same table that drives the loading, so what is requested at creation
// matches what is appended later. For the to-do list the items are 18 + 11 + 7 for features, fixes
// and kinds, 4 for the human slots and 7 for the product slots, 47 in all.
constexpr Sizes Count(List list) {
  Sizes n{0, 0, 0};
  for (const Group& g : kGroups) {
    if (g.Into != list) continue;
    // The flag adds 1 when true and 0 when false.
    n.SuperGroups += g.NewSuperGroup;
    n.Groups += 1;
    n.Items += g.Count;
  }
  return n;
}
// Length of the stack buffer that holds one table at a time. It is 18 at present, set by
// kFeatures, and grows by itself when a longer table is listed.
constexpr u32 kLongest = [] {
  u32 n = 0;
  for (const Group& g : kGroups) n = g.Count > n ? g.Count : n;
  return n;
}();
// A deliberate change to the tables has to be repeated in these numbers; an accidental one stops
// the compilation.
static_assert(Count(kToDo).SuperGroups == 3 && Count(kToDo).Groups == 11 && Count(kToDo).Items == 47);
static_assert(Count(kDone).SuperGroups == 1 && Count(kDone).Groups == 1 && Count(kDone).Items == 9);

constexpr const char* kSource = "Hrx2_Tz__TxKu04_Cha01__BriDz_Sz";

// Makes one empty collection sized for its list and returns its id. The item size is that of the
// bare GoalRow, not of BriDz__GoalRow, which also holds the text pointers.
u32 Create(HriKx_v* ctx, const char* short_name, const char* title, const char* description, List list) {
  const Sizes n = Count(list);
  return KriChe__Jx_Chz__TiHo__Jx(ctx, short_name, title, description, BRIDZ_GOAL_TYPE, sizeof(GoalRow),
                                  n.SuperGroups, n.Groups, n.Items, nullptr, nullptr, &KRI_TADX_GOAL_ITEMS);
}

}  // namespace

// Creates both collections, then walks kGroups once: copy a table, schedule the copy, open a
// super-group if marked, load the rows. The time t runs through all the tables, so the order of
// kGroups decides the dates as well as the layout.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha01__BriDz_Sz(HriKx_v* ctx) {
  const u32 culture = KriChe__TxKu__Culture_w(ctx);
  u32 lists[2];
  // The to-do list is created first although the completed one is filled first: creation order
  // gives them their places as collections 16 and 17.
  lists[kToDo] = KRI_JX_MADE(
      ctx,
      Create(ctx, "BriDz__Goal_Now", "To-Do Goals",
             "List of work to be done to complete features or fix bugs.^HxHo", kToDo),
      kSource);
  // An id of 0 means the collection was not made, and the build ends before the second one is
  // attempted.
  if (!lists[kToDo]) return;
  lists[kDone] = KRI_JX_MADE(
      ctx,
      Create(ctx, "BriDz__Goal_Done", "Completed Goals",
             "List of work that was done to complete features or fix bugs.^HxHo", kDone),
      kSource);
  // Both ids must be valid before the loop, because it starts with the completed list and then
  // changes to the to-do list.
  if (!lists[kDone]) return;
  // The plan starts at a fixed moment, not at the time of the build.
  GiDuFe moment;
  // Only the returned number is used from here on; it is the start of the first completed goal.
  f64 t = GiDuFe__GiSaKu__VzChy_Gregorian(&moment, 0, 2024, 2, 28, 5, 30);
  // One buffer serves every table. After each copy only the first g.Count rows belong to the
  // current table; anything behind them is left over or unset.
  BriDz__GoalRow rows[kLongest];
  for (const Group& g : kGroups) {
    // Stops at the first failure of an earlier pass, leaving the status for the caller. A failure
    // in the last pass is not looked at here but stays in ctx as well.
    if (ctx->Status) return;
    memcpy(rows, g.Rows, g.Count * sizeof *rows);
    // The start address is the record inside the first row, while the stride is the size of the
    // whole row, so each step passes over the text pointers and lands on the next record. The
    // returned end time becomes the start of the next table.
    t = Hrx2_Tz__SzGiYx__SaYz__GiPa_df(ctx, &rows[0].Record, g.Count, sizeof *rows, t);
    const u32 list = lists[g.Into];
    // Must come before the rows are loaded, or the group would land in the previous super-group.
    if (g.NewSuperGroup) Hrx2_Tz__Cha__JxWy(ctx, list);
    // Runs after the scheduling so that the rows go in with their times, and before the next pass
    // overwrites the buffer.
    Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(ctx, culture, list, rows, g.Count);
  }
}
