// The composition side's periodic entries: the chronicle tick and the runtime
// that brings the parsed lines of the user's app description to life, both
// every 1/30 s on the scheduled queue; and the runtime's per-item steps, kept
// apart from the record access so that their rules can be checked alone.
#pragma once

#include "Orvanta.h"
#include "KalRecords.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// Display rows. Row 592 + i of the value rows and row 301 + i of the control
// rows belong to item i; a change counter goes 1, 2, ..., 0xFFFF, then 1.
// The first 96 bytes of an action line's value row are its work plan.
constexpr u32 HRI5_VALUE_ROWS = TXKU_STUDY_BASE | 0x61;
constexpr u32 HRI5_CONTROL_ROWS = TXKU_STUDY_BASE | 0x64;
constexpr u32 HRI5_VALUE_ROW_BASE = 592, HRI5_CONTROL_ROW_BASE = 301;
constexpr u32 HRI5_VALUE_AT = 48, HRI5_SHOWN_AT = 16, HRI5_COUNTER_AT = 182;
constexpr u32 HRI5_ROW_BYTES = HRI5_COUNTER_AT + 2;
constexpr u32 HRI5_PLAN_BYTES = 96;

// The scene record: its lane-4 record counts the chronicle ticks (u32 at +20
// of element 0 of the kind-17 block); in its lane-5 record the scene (type
// 506, kind 21) heads the event items, elements of the kind-22 block of that
// block's own type, each holding at +8 the operation it runs (row << 32 |
// column).
constexpr u32 HRI5_SCENE = TXKU_ATTIC_BASE;
constexpr u32 HRI5_TICK_AT = 20;
constexpr u32 HRI5_SCENE_TYPE = 506, HRI5_EVENT_LANE_WORD = 21, HRI5_EVENT_OPERATION_AT = 8;
constexpr u32 HRI5_MEDIA_BANKS = 0x400021;
constexpr u32 HRI5_MEDIA_BANK_TYPE = 596, HRI5_MEDIA_BANK_LANE_WORD = 7;
constexpr f64 HRI5_PERIOD = -0.03333333;

// Idea kinds and marks of a description line the runtime acts on.
enum : u8 {
  KAL_NUMBER = 2, KAL_TIME_DURATION = 13, KAL_TIME_LEFT = 14,
  KAL_SWITCH = 16, KAL_SLIDER = 17, KAL_DIAL = 18,
};
constexpr u8 KAL_VERB_CONDITION = 31;
constexpr u8 KAL_ACTION_MARK = 14;       // in Compare: the line runs under the condition above
constexpr u8 KAL_NO_ITEM = 0x80;         // RefItem with bit 7: no second item

// ---------------------------------------------------------------------------
// Per-item steps over the parser's items; `lines` is the line count (items
// 0..lines are handled). An index above the line count or past the array
// names no item; a missing item reads as value 0 and range [0, 0].

ORV_API const KalItem* Hri5_Ye__Kal__Item(const KalItem* items, u32 lines, u32 index);
// 1 when a op b holds (0 =, 1 !=, 2 >, 3 <, 4 >=, 5 <=); any other op gives 0.
ORV_API u32 Hri5_Ye__Kal__Compare(u32 op, f32 a, f32 b);
// The value step of item i for row value v at now (seconds): timers count
// down to 0 (and take now as their last tick), numbers wrap or clamp to their
// range. Answers the value to store.
ORV_API f32 Hri5_Ye__Kal__Value(KalItem* items, u32 lines, u32 i, f32 v, f64 now);
// The control step: the value a slider, dial or switch shows; any other kind
// keeps `shown`.
ORV_API f32 Hri5_Ye__Kal__Shown(const KalItem* items, u32 lines, u32 i, f32 shown);
// The condition step of a verb-31 line: 1 when it has just become true and
// the action lines below it are to run, else 0.
ORV_API u32 Hri5_Ye__Kal__Condition(KalItem* items, u32 lines, u32 i);

// ---------------------------------------------------------------------------
// Operations (4,38) and (4,39); each re-queues itself with a start of
// HRI5_PERIOD. The runtime skips the item passes while the parser is busy;
// an operation read from a stored row runs only after the stored-operation
// check (else status 24 and the row is skipped).
ORV_API u64 JiWx__SyTz3__Hri__Hri5_Ye__JeDa__BriYe(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri5_Ye__JoGrx__BriYe(HriKx_v* ctx);
