/*
 * Runs the scheduling function on rows whose durations are given in seconds. It stores the start
 * and the goal in the row and returns the second from which the next row can start. Expected
 * values are local dates in a table or, for the random chain, rules about weekday and time of day.
 * Local dates become seconds under the zone in force, so each test calls Zone before it converts
 * one.
 */
#include <gtest/gtest.h>

#include "Hre4_Dx.h"
#include "LocalZone.h"

#include <time.h>

#include <random>
#include <string>

namespace {

// The schedule counts in the process time zone: each case runs in UTC and in
// Berlin, whose clocks go forward on Sunday 2025-03-30 at 02:00.
using WorkSchedule = orvanta_test::LocalZone;

const char* const kZones[] = {"GMT0", "Europe/Berlin"};

f64 Local(int year, int month, int day, int hour, int minute, int second = 0) {
  return orvanta_test::LocalSeconds(year, month, day, hour, minute, second);
}
std::string Show(f64 seconds) { return orvanta_test::ShowLocal(seconds); }

struct When {
  int Day, Hour, Minute, Second;  // in March 2025; the 24th is a Monday
  // Converts on each call rather than when the table is built, so the same row gives the right
  // seconds in each zone.
  f64 At() const { return Local(2025, 3, Day, Hour, Minute, Second); }
};

// Goal and Next differ only where the work ends exactly at 17:00: the goal stays there, while the
// next start moves to 05:00 of the following working day.
struct Case {
  const char* What;
  When Start;
  u32 Planned, Recorded;
  When Goal, Next;
};

// The long early start, traced: 50000 s from 03:00 begin at 05:00, 43200 s fill Monday, and the
// 6800 s left are 1 h 53 min 20 s, which gives Tuesday 06:53 with the 20 s dropped.
const Case kCases[] = {
    {"the half hour before 17:00 counts, the rest from 05:00", {24, 16, 30, 0}, 3600, 0, {25, 5, 30, 0}, {25, 5, 30, 0}},
    {"a short goal counts as a quarter hour", {24, 9, 0, 0}, 600, 0, {24, 9, 15, 0}, {24, 9, 15, 0}},
    {"the recorded work wins over the plan", {24, 9, 0, 0}, 7200, 900, {24, 9, 15, 0}, {24, 9, 15, 0}},
    {"seconds of the start are kept", {24, 9, 0, 30}, 900, 0, {24, 9, 15, 30}, {24, 9, 15, 30}},
    {"Saturday counts from Monday at the same time", {29, 10, 0, 0}, 3600, 0, {31, 11, 0, 0}, {31, 11, 0, 0}},
    {"Sunday counts from Monday at the same time", {30, 10, 0, 0}, 900, 0, {31, 10, 15, 0}, {31, 10, 15, 0}},
    {"Sunday night waits for Monday 05:00", {30, 3, 0, 0}, 900, 0, {31, 5, 15, 0}, {31, 5, 15, 0}},
    {"ending at 17:00 on a Friday goes on on Monday", {28, 16, 0, 0}, 3600, 0, {28, 17, 0, 0}, {31, 5, 0, 0}},
    {"ending at 17:00 on a Monday goes on on Tuesday", {24, 5, 0, 0}, 43200, 0, {24, 17, 0, 0}, {25, 5, 0, 0}},
    {"Friday afternoon runs on into Monday", {28, 16, 30, 0}, 3600, 0, {31, 5, 30, 0}, {31, 5, 30, 0}},
    {"before 05:00 the day starts at 05:00", {24, 3, 0, 0}, 3600, 0, {24, 6, 0, 0}, {24, 6, 0, 0}},
    {"a long early start takes twelve hours that day; steps drop the odd seconds",
     {24, 3, 0, 0}, 50000, 0, {25, 6, 53, 0}, {25, 6, 53, 0}},
    {"the last quarter hour of a day is skipped", {24, 16, 50, 0}, 3600, 0, {25, 6, 0, 0}, {25, 6, 0, 0}},
    {"after 17:00 the day is over", {24, 17, 30, 0}, 600, 0, {25, 5, 15, 0}, {25, 5, 15, 0}},
    {"a week of work", {24, 5, 0, 0}, 5 * 43200, 0, {28, 17, 0, 0}, {31, 5, 0, 0}},
};

TEST_F(WorkSchedule, Table) {
  for (const char* zone : kZones) {
    Zone(zone);
    for (const Case& c : kCases) {
      GoalRow row{};
      row.PlannedDuration = c.Planned;
      row.Duration = c.Recorded;
      f64 start = c.Start.At();
      f64 next = GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(nullptr, nullptr, &row, start);
      SCOPED_TRACE(std::string(zone) + ": " + c.What);
      EXPECT_EQ(row.Start, start);
      // Compared as text first, so a failure reads as dates; the raw seconds below must then match
      // exactly.
      EXPECT_EQ(Show(row.Goal), Show(c.Goal.At()));
      EXPECT_EQ(Show(next), Show(c.Next.At()));
      EXPECT_EQ(row.Goal, c.Goal.At());
      EXPECT_EQ(next, c.Next.At());
    }
  }
}

TEST_F(WorkSchedule, NoWorkEndsAtTheWholeSecondOfTheStart) {
  Zone("Europe/Berlin");
  // A Saturday noon and a Monday evening, both outside working hours: with no work to place, the
  // start is not moved to a working day, only its fraction is dropped.
  for (f64 start : {Local(2025, 3, 29, 12, 0) + 0.75, Local(2025, 3, 24, 20, 0) + 0.25}) {
    GoalRow row{};
    f64 next = GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(nullptr, nullptr, &row, start);
    EXPECT_EQ(row.Start, start);
    EXPECT_EQ(row.Goal, (f64)(i64)start);
    EXPECT_EQ(next, (f64)(i64)start);
  }
}

TEST_F(WorkSchedule, StartsOutsideTheClockAreClamped) {
  Zone("GMT0");
  // With both durations zero the result is the clamped start itself, so 0.0 is expected although
  // midnight is no working time.
  for (f64 start : {-1.0, (f64)NAN, -1e300}) {
    GoalRow row{};
    EXPECT_EQ(GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(nullptr, nullptr, &row, start), 0.0);
  }
}

// Rows chained as the goal lists do: each starts where the previous one's
// result lies. Goals stay inside working hours on working days, and time never
// runs backwards, across the clock change too.
TEST_F(WorkSchedule, ChainOfGoals) {
  // The fixed seed repeats the same rows on every run; the generator is not reseeded between
  // zones, so the second zone gets other rows.
  std::mt19937 random(36);
  for (const char* zone : kZones) {
    Zone(zone);
    // A Tuesday inside working hours. Rows without work leave the goal at their start, so a chain
    // begun outside those hours could fail the checks below.
    f64 t = Local(2025, 3, 18, 5, 30);
    for (int k = 0; k < 56; k++) {
      GoalRow row{};
      row.PlannedDuration = random() % 4 == 0 ? 0 : random() % 400000;
      row.Duration = random() % 3 == 0 ? random() % 200000 : 0;
      f64 next = GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(nullptr, nullptr, &row, t);
      SCOPED_TRACE(std::string(zone) + " row " + std::to_string(k) + " from " + Show(t) + " to " + Show(row.Goal));
      // ASSERT rather than EXPECT, because each later row starts from this one's result.
      ASSERT_EQ(row.Start, t);
      ASSERT_GE(row.Goal, t);
      ASSERT_GE(next, row.Goal);
      time_t g = (time_t)row.Goal;
      struct tm tm;
      localtime_r(&g, &tm);
      ASSERT_NE(tm.tm_wday, 0);
      ASSERT_NE(tm.tm_wday, 6);
      int minute_of_day = tm.tm_hour * 60 + tm.tm_min;
      ASSERT_GE(minute_of_day, 5 * 60);
      // 17:00 itself is allowed for a goal; only the next start moves on from it.
      ASSERT_LE(minute_of_day, 17 * 60);
      t = next;
    }
  }
}

}  // namespace
