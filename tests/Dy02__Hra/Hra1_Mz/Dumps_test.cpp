/*
 * Passes hand-made channel records to the two dump functions and looks up the resulting lines in
 * the recorded log. One test dumps a single record with and without the force argument, the other
 * the four summaries of a device.
 */
#include <gtest/gtest.h>

#include "Dumps.h"
#include "Hra1_Mz.h"
#include "LogRecorder.h"

namespace {

using orvanta_test::RecordingEnv;

class InputDumps : public RecordingEnv {};

MoBe Sample(i16 index, i16 sub, u32 ms, f32 x) {
  MoBe s{};
  s.Index = index;
  s.SubIndex = sub;
  s.HoldMs = ms;
  s.Sample[0] = x;
  return s;
}

TEST_F(InputDumps, SampleLineAndForceFlag) {
  const MoBe zero = Sample(7, 3, 0, 0.0f);
  Sma__Mz__MoBe(nullptr, &zero, "L", 0);
  EXPECT_TRUE(Find("MoBe#").empty());
  Sma__Mz__MoBe(nullptr, &zero, "L", 1);
  const MoBe one = Sample(7, 3, 120, 1.0f);
  Sma__Mz__MoBe(nullptr, &one, "L", 0);
  const auto lines = Find("Si#3 MoBe#7");
  ASSERT_EQ(lines.size(), 2u) << All();
  EXPECT_EQ(lines[0].Text, "L Si#3 MoBe#7 [Unnamed]  @ 0 msec  [ 0.00 0.00 0.00 0.00 ]");
  EXPECT_EQ(lines[1].Text, "L Si#3 MoBe#7 [Unnamed]  @ 120 msec  [ 1.00 0.00 0.00 0.00 ]");
  EXPECT_EQ(lines[1].Code, HRE5_DUMP_TEK);
}

// Only the non-zero summaries show: here the sums and the peak, not the
// zero peak change.
TEST_F(InputDumps, DeviceSummariesSkipZeroRecords) {
  // Record 0 is filled with nines so that a line for it would read MoBe#9; the last check shows
  // that the device dump passes over it although it is not zero.
  MoBe r[4] = {Sample(9, 9, 9, 9.0f), Sample(0, 0, 60, 2.0f), Sample(4, 0, 60, 1.0f), Sample(5, 0, 0, 0.0f)};
  Sma__Hra1_Mz__MoBe_Smx(nullptr, r);
  EXPECT_EQ(Find("Avg_Val Si#0 MoBe#0").size(), 1u) << All();
  EXPECT_EQ(Find("Peak_Val Si#0 MoBe#4 [Unnamed]  @ 60 msec  [ 1.00 0.00 0.00 0.00 ]").size(), 1u) << All();
  EXPECT_TRUE(Find("Peak_Chy").empty());
  EXPECT_TRUE(Find("MoBe#9").empty());
}

}  // namespace
