// The system query of the host launch: a query that went well says so by
// saying nothing more, never with an Error-level line.
#include <gtest/gtest.h>

#include <errno.h>

#include "Hra6_Ku.h"
#include "LogRecorder.h"

using namespace orvanta_test;

namespace {

class SystemQuery : public RecordingEnv {};

TEST_F(SystemQuery, AQueryThatFoundNothingWrongLogsNoError) {
  errno = ENOENT;  // left over from whatever ran before
  Hra6_Ku__JxChe__Cha(nullptr);
  EXPECT_EQ(CodeOf("System Queries: TESTONLY"), 25) << AllRecords();
  for (const auto& [code, text] : LogLines()) {
    EXPECT_NE(code & 7, 7u) << "an Error-level line: " << text;
    EXPECT_EQ(text.find("<errno>"), std::string::npos) << text;
  }
}

}  // namespace
