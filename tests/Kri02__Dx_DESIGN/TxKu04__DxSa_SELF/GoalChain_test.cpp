#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "LocalZone.h"
#include "TxKu04__DxSa_SELF.h"

namespace orvanta_test {
namespace {

// The chain counts in the process time zone: each case runs in GMT0 and in
// Berlin, whose clocks go forward on Sunday 2025-03-30, inside the weekend the
// chain crosses.
using GoalChain = LocalZone;

const char* const kZones[] = {"GMT0", "Europe/Berlin"};

// March 2025: the 28th is a Friday, the 31st a Monday.
f64 March(int day, int hour, int minute) { return LocalSeconds(2025, 3, day, hour, minute); }

// Rows as the goal tables hold them: three text pointers before each record.
struct TextRow {
  const char* Texts[3];
  GoalRow Record;
};
static_assert(sizeof(TextRow) == 88);

TEST_F(GoalChain, NoRowsGiveTheStartAndTouchNothing) {
  Zone("GMT0");
  TextRow row;
  memset(&row, 0xA5, sizeof row);
  TextRow before = row;
  const f64 start = March(28, 16, 30) + 0.5;
  EXPECT_EQ(Hrx2_Tz__SzGiYx__SaYz__GiPa_df(nullptr, &row.Record, 0, sizeof(TextRow), start), start);
  EXPECT_EQ(memcmp(&row, &before, sizeof row), 0);
}

// Each row starts where the previous one's schedule left off; the padding
// between records is never written.
TEST_F(GoalChain, RowsFollowOneAnotherInWorkingTime) {
  struct Step {
    const char* What;
    u32 Planned, Recorded;
    int StartDay, StartHour, StartMinute;
    int GoalDay, GoalHour, GoalMinute;
  };
  const Step kSteps[] = {
      {"Friday 16:30 and an hour runs on to Monday", 3600, 0, 28, 16, 30, 31, 5, 30},
      {"the recorded quarter hour wins over the plan", 7200, 900, 31, 5, 30, 31, 5, 45},
      {"no work takes no time", 0, 0, 31, 5, 45, 31, 5, 45},
      {"a recorded hour with no plan", 0, 3600, 31, 5, 45, 31, 6, 45},
      {"the day's last hours", 36900, 0, 31, 6, 45, 31, 17, 0},
  };
  constexpr u32 kCount = sizeof kSteps / sizeof kSteps[0];
  for (const char* zone : kZones) {
    Zone(zone);
    TextRow rows[kCount];
    memset(rows, 0x5A, sizeof rows);
    for (u32 k = 0; k < kCount; ++k) {
      rows[k].Record.PlannedDuration = kSteps[k].Planned;
      rows[k].Record.Duration = kSteps[k].Recorded;
    }
    const TextRow before[kCount] = {rows[0], rows[1], rows[2], rows[3], rows[4]};
    const f64 next = Hrx2_Tz__SzGiYx__SaYz__GiPa_df(nullptr, &rows[0].Record, kCount, sizeof(TextRow), March(28, 16, 30));
    for (u32 k = 0; k < kCount; ++k) {
      const Step& s = kSteps[k];
      SCOPED_TRACE(std::string(zone) + ": " + s.What);
      EXPECT_EQ(ShowLocal(rows[k].Record.Start), ShowLocal(March(s.StartDay, s.StartHour, s.StartMinute)));
      EXPECT_EQ(ShowLocal(rows[k].Record.Goal), ShowLocal(March(s.GoalDay, s.GoalHour, s.GoalMinute)));
      EXPECT_EQ(rows[k].Record.Start, March(s.StartDay, s.StartHour, s.StartMinute));
      EXPECT_EQ(rows[k].Record.Goal, March(s.GoalDay, s.GoalHour, s.GoalMinute));
      // Only the two scheduled times change.
      TextRow expected = before[k];
      expected.Record.Start = rows[k].Record.Start;
      expected.Record.Goal = rows[k].Record.Goal;
      EXPECT_EQ(memcmp(&rows[k], &expected, sizeof expected), 0);
    }
    // The last goal ends at 17:00: the chain hands on the next morning, not
    // the goal time itself.
    EXPECT_EQ(ShowLocal(next), ShowLocal(March(32, 5, 0))) << zone;
  }
}

}  // namespace
}  // namespace orvanta_test
