// A fatal slot that records and returns, for the value code's unfinished paths.
#pragma once

#include <vector>

#include "LogRecorder.h"

namespace hrx1_to_test {

using FatalCall = orvanta_test::FatalRecord;
inline std::vector<FatalCall>& FatalCalls() { return orvanta_test::FatalRecords(); }

class ValueEnv : public orvanta_test::RecordingEnv {
 protected:
  void SetUp() override {
    RecordingEnv::SetUp();
    Launch.Fatal = orvanta_test::RecordFatal;
    FatalCalls().clear();
  }
};

}  // namespace hrx1_to_test
