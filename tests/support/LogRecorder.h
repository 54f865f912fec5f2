// A LAUNCH log slot that keeps every record in memory, for tests that check
// which lines were logged and with which code.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace orvanta_test {

struct LogRecord {
  u32 Code;  // as the real log keeps it: the low nine bits
  std::string Text;
};

// The log slot: formats like the real log (through the system's formatter,
// with no length limit) and appends the record under LogMutex().
void RecordLog(HriKx_v* ctx, u32 code, const char* format, ...);

std::mutex& LogMutex();
std::vector<LogRecord>& LogRecords();  // hold LogMutex() while using it
void ClearLog();

// Every record whose text contains part (and whose code matches, when given).
std::vector<LogRecord> FindLog(const std::string& part, int code = -1);
// The code of the first record containing part, or -1.
int CodeOf(const std::string& part);
// A copy of the records so far as (code, text) pairs, in order.
std::vector<std::pair<u32, std::string>> LogLines();
// Whether a record with this code contains part.
bool Logged(u32 code, const std::string& part);
// All records, one "code text" line each, for failure messages.
std::string AllRecords();

// A fatal slot that records the call and returns, so a test sees the report's
// code, sub-code and text and the caller's path after a fatal that returned.
struct FatalRecord {
  u32 Code, Sub;
  std::string Text;
};
void RecordFatal(int, HriKx_v* ctx, u32 code, u32 sub, const char* format, ...);
std::vector<FatalRecord>& FatalRecords();
// The fatal slot of death tests: "fatal code/sub: text" on standard error,
// for the death test's pattern to match.
void PrintFatal(int, HriKx_v* ctx, u32 code, u32 sub, const char* format, ...);

// The environment fixture with a copy of the LAUNCH table published whose log
// slot records; the records are emptied before each test.
class RecordingEnv : public OrvantaEnv {
 protected:
  MoDz__BridgeTable Launch{};
  void SetUp() override;
  std::vector<LogRecord> Find(const std::string& part, int code = -1) { return FindLog(part, code); }
  std::string All() { return AllRecords(); }
};

}  // namespace orvanta_test
