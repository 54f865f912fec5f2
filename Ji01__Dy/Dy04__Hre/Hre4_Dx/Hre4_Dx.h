// Time: the time record and its text styles, durations and the working-hours schedule.
#pragma once

#include "Orvanta.h"

#include <time.h>

// A broken-down time as stored inside records: 32 bytes, little-endian.
struct GiDuFe {
  f64 Seconds;       // +0  seconds since the epoch, fraction kept
  u8 Second;         // +8
  u8 Minute;         // +9
  u8 Hour;           // +10
  u8 Weekday;        // +11 0 = Sunday
  u8 Day;            // +12 1-31
  u8 Month;          // +13 0-11
  u8 Dst;            // +14 1 while daylight saving time is in force
  u8 OffsetHours;    // +15 (UTC offset in whole hours + 12) mod 24, signed (-13 h stores 255)
  u16 Year;          // +16 years since 1900
  u16 YearDay;       // +18 0-365
  char Zone[4];      // +20 zone abbreviation, not terminated when it has four letters
  // +24 UTC offset in seconds + 43,200. Bytes 24-25 alone hold offsets up to
  // +6:12:15; bytes 26-27 carry the rest, so every real zone (-12:00 to +14:00)
  // round-trips.
  u32 Offset;
  u8 Spare[4];       // +28 not written
};
static_assert(sizeof(GiDuFe) == 32);
static_assert(offsetof(GiDuFe, Second) == 8);
static_assert(offsetof(GiDuFe, Weekday) == 11);
static_assert(offsetof(GiDuFe, Day) == 12);
static_assert(offsetof(GiDuFe, Month) == 13);
static_assert(offsetof(GiDuFe, Dst) == 14);
static_assert(offsetof(GiDuFe, OffsetHours) == 15);
static_assert(offsetof(GiDuFe, Year) == 16);
static_assert(offsetof(GiDuFe, YearDay) == 18);
static_assert(offsetof(GiDuFe, Zone) == 20);
static_assert(offsetof(GiDuFe, Offset) == 24);

constexpr u32 GIDUFE_STYLES = 16;

ORV_API void GiDuFe__VzChy_Sec(GiDuFe* out, const struct tm* time, f64 seconds);
ORV_API void Timedate_Sec__VzChy_UTC(struct tm* out, const GiDuFe* record);
ORV_API f64 GiDuFe__Sync__VzChy_Sec(GiDuFe* out, f64 seconds);
ORV_API f64 GiDuFe__GiSaKu__VzChy_Sec(GiDuFe* out, f64 seconds);
ORV_API f64 GiDuFe__GiSaKu__VzChy_Gregorian(GiDuFe* out, i32 minute_offset, i32 year, i32 month, i32 day, i32 hour,
                                            i32 minute);
ORV_API f64 GiDuFe__GiSaKu__Gregorian__GiPa_df(i32 minute_offset, i32 year, i32 month, i32 day, i32 hour,
                                               i32 minute);

// Texts of a time in style 0-15; each returns the text's length + 1 (1 when it
// does not fit) and 0 for a style above 15. Seconds of 0 or less mean now.
ORV_API u32 Utf8__Timedate__Sync__Fo_wu(char* out, u32 size, u32 style, const void* ignored, f64 seconds);
ORV_API u32 Utf8__Timedate__Local__Fo_wu(char* out, u32 size, u32 style, f64 seconds);
ORV_API u32 Utf8__BriUTC__Fo_wu(char* out, u32 size, u32 style, const GiDuFe* reference, const struct tm* time);
ORV_API void Utf8__TimedateLocal128(char* out, u32 style, f64 seconds);
// The current time in epoch seconds (the LAUNCH clock once it runs).
ORV_API f64 Hre4_Dx__Now(void);

// ---------------------------------------------------------------------------
// Durations. The text of a number of seconds in its largest non-zero units,
// with hours_per_day hours to a day (every caller passes 24; 0 leaves out
// years, days and hours). Styles 0 and 1 are the short forms; 9 gives hours,
// 10 years and months, 11 centuries. NaN, infinite or negative seconds give
// "0s". Returns the kept length + 1; a size of 0 writes nothing and gives 0.
ORV_API u32 Utf8__Timeelapsed__Fo_wu(char* out, u32 size, u32 style, f64 seconds, f64 hours_per_day);

// ---------------------------------------------------------------------------
// Working-hours schedule. A goal item of the study store's to-do and
// completed lists (item type 581, 64 bytes); the schedule reads the two
// durations and writes the start and the goal, the goal lists fill the rest.
struct GoalRow {
  u64 Name;             // +0  text reference {0, 8} until the loader names it
  u16 Module;           // +8  group * 8 + module, 0-63
  u16 Packed;           // +10 0x07FC in category rows; low two bits 0
  u8 FirstShare;        // +12 in 255ths
  u8 SecondShare;       // +13 in 255ths
  u16 Spare;            // +14 0
  u32 PlannedDuration;  // +16 seconds
  u32 Duration;         // +20 seconds recorded; used instead of the plan when not 0
  f64 Start;            // +24 seconds since the epoch, written by the schedule
  f64 Goal;             // +32 seconds since the epoch, written by the schedule
  f32 DayHours;         // +40 12.0: the working day's length
  f32 DayStart;         // +44 5.0: the working day begins at 05:00
  u64 Person[2];        // +48 element references, both {0, 0x40000B}
};
static_assert(offsetof(GoalRow, Module) == 8);
static_assert(offsetof(GoalRow, Packed) == 10);
static_assert(offsetof(GoalRow, FirstShare) == 12);
static_assert(offsetof(GoalRow, SecondShare) == 13);
static_assert(offsetof(GoalRow, PlannedDuration) == 16);
static_assert(offsetof(GoalRow, Duration) == 20);
static_assert(offsetof(GoalRow, Start) == 24);
static_assert(offsetof(GoalRow, Goal) == 32);
static_assert(offsetof(GoalRow, DayHours) == 40);
static_assert(offsetof(GoalRow, DayStart) == 44);
static_assert(offsetof(GoalRow, Person) == 48);
static_assert(sizeof(GoalRow) == 64);

// Adds the row's work to start counting only Monday to Friday 05:00-17:00 in
// the process time zone, in steps of at least 15 minutes. Writes the start and
// the goal into the row; returns the goal, or 05:00 of the next working day
// when the goal lies at 17:00 or later. Zero work: the goal is the start
// truncated to whole seconds. The context and the second argument are unused.
ORV_API f64 GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(HriKx_v* ctx, void* ignored, GoalRow* row, f64 start);

// Placeholders of the calendar-date service: no effect, and 0.
ORV_API void Hre4_Dx__ICU_DATE__Ya(void);
ORV_API void Hre4_Dx__ICU_DATE__Yi(void);
ORV_API u32 Hre4_Dx__ICU_DATE__Fo_wu(void);
