// A fatal slot that records and returns, for the value code's unfinished paths.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "LogRecorder.h"

namespace hrx1_to_test {

struct FatalCall {
  u32 Code, Sub;
  std::string Text;
};

inline std::vector<FatalCall>& FatalCalls() {
  static std::vector<FatalCall> calls;
  return calls;
}

inline void RecordFatal(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  FatalCalls().push_back({code, sub, text});
}

class ValueEnv : public orvanta_test::RecordingEnv {
 protected:
  void SetUp() override {
    RecordingEnv::SetUp();
    Launch.Fatal = RecordFatal;
    FatalCalls().clear();
  }
};

}  // namespace hrx1_to_test
