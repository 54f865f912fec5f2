#include "Hre4_Dx.h"

#include <math.h>
#include <time.h>

// Working time is counted on the local calendar fields, not in seconds: a day
// that loses or gains an hour at a clock change still works 05:00 to 17:00.
// Every time is rebuilt with mktime and the daylight-saving flag left to the
// platform (-1), so moving across a clock change keeps the wall-clock time.

namespace {

constexpr int kDayStart = 5;           // 05:00
constexpr int kDayEnd = 17;            // 17:00
constexpr u32 kShortestStep = 900;     // 15 minutes
constexpr u32 kLongestDay = 12 * 3600; // 05:00 to 17:00

time_t Rebuild(struct tm* t) {
  t->tm_isdst = -1;
  return mktime(t);
}

time_t NextDayAtStart(struct tm t, int days) {
  t.tm_mday += days;
  t.tm_hour = kDayStart;
  t.tm_min = 0;
  t.tm_sec = 0;
  return Rebuild(&t);
}

// The start as whole seconds in the 32-bit unsigned range; NaN counts as 0.
time_t WholeStart(f64 start) {
  if (!(start > 0)) return 0;
  if (start >= 4294967295.0) return (time_t)4294967295u;
  return (time_t)(u32)start;
}

}  // namespace

f64 GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(HriKx_v*, void*, GoalRow* row, f64 start) {
  u32 work = row->Duration ? row->Duration : row->PlannedDuration;
  row->Start = start;
  time_t t = WholeStart(start);
  if (work == 0) {
    row->Goal = (f64)t;
    return (f64)t;
  }
  u32 remaining = work;
  struct tm fields;
  do {
    localtime_r(&t, &fields);
    if (fields.tm_wday == 6 || fields.tm_wday == 0) {
      fields.tm_mday += fields.tm_wday == 6 ? 2 : 1;
      t = Rebuild(&fields);
      continue;
    }
    u32 at_least = remaining > kShortestStep ? remaining : kShortestStep;
    u32 step = 0;
    if (fields.tm_hour < kDayStart) {
      fields.tm_hour = kDayStart;
      fields.tm_min = 0;
      fields.tm_sec = 0;
      step = at_least < kLongestDay ? at_least : kLongestDay;
      remaining = at_least - step;
    } else if (fields.tm_hour < kDayEnd) {
      u32 left = (u32)((kDayEnd - fields.tm_hour) * 3600 - fields.tm_min * 60);
      step = at_least < left ? at_least : left;
      // The last quarter hour of a day is too short to start work in: it is
      // passed over without counting.
      remaining = left > kShortestStep ? at_least - step : at_least;
    }
    fields.tm_hour += (int)(step / 3600);
    fields.tm_min += (int)(step % 3600 / 60);
    if (remaining > 0 && fields.tm_hour > kDayEnd - 1) {
      t = NextDayAtStart(fields, 1);
      continue;
    }
    t = Rebuild(&fields);
  } while (remaining > 0);
  row->Goal = (f64)t;
  if (fields.tm_hour >= kDayEnd) {
    // fields were normalised by the last rebuild: tm_wday is the goal's day.
    int days = fields.tm_wday == 5 ? 3 : fields.tm_wday == 6 ? 2 : 1;
    return (f64)NextDayAtStart(fields, days);
  }
  return (f64)t;
}
