/*
 * Formats each log or fatal call into text at once and appends it to a process-wide list, which
 * the query functions then search by substring and code. One mutex guards both lists. It is not
 * recursive, so a caller that already holds it must not call ClearLog or a query function.
 * RecordingEnv routes the program's log here and empties both lists before each test.
 */
#include "LogRecorder.h"

#include <stdarg.h>

#include "Hre7_Me.h"

namespace orvanta_test {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}

std::vector<LogRecord>& LogRecords() {
  static std::vector<LogRecord> r;
  return r;
}

void RecordLog(HriKx_v*, u32 code, const char* format, ...) {
  va_list args, copy;
  va_start(args, format);
  va_copy(copy, args);
  // Measuring consumes a va_list, so this pass reads the copy and args stays unread for the second
  // pass.
  const u64 n = Hre7_Me__FormatLength_v(nullptr, 0, format, copy);
  va_end(copy);
  std::string text((size_t)n, '\0');
  Hre7_Me__FormatLength_v(text.data(), (u32)n + 1, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(LogMutex());
  // Only the low nine bits are kept, so 0x205 is stored as 5 and a search for 0x205 finds nothing.
  LogRecords().push_back({code & 0x1FF, text});
}

void ClearLog() {
  std::lock_guard<std::mutex> lock(LogMutex());
  LogRecords().clear();
}

std::vector<LogRecord> FindLog(const std::string& part, int code) {
  std::lock_guard<std::mutex> lock(LogMutex());
  std::vector<LogRecord> found;
  for (const LogRecord& r : LogRecords())
    if (r.Text.find(part) != std::string::npos && (code < 0 || (u32)code == r.Code)) found.push_back(r);
  return found;
}

int CodeOf(const std::string& part) {
  std::lock_guard<std::mutex> lock(LogMutex());
  for (const LogRecord& r : LogRecords())
    if (r.Text.find(part) != std::string::npos) return (int)r.Code;
  return -1;
}

std::vector<std::pair<u32, std::string>> LogLines() {
  std::lock_guard<std::mutex> lock(LogMutex());
  std::vector<std::pair<u32, std::string>> lines;
  for (const LogRecord& r : LogRecords()) lines.emplace_back(r.Code, r.Text);
  return lines;
}

bool Logged(u32 code, const std::string& part) { return !FindLog(part, (int)code).empty(); }

std::string AllRecords() {
  std::lock_guard<std::mutex> lock(LogMutex());
  std::string all;
  for (const LogRecord& r : LogRecords()) all += std::to_string(r.Code) + " " + r.Text + "\n";
  return all;
}

void RecordingEnv::SetUp() {
  OrvantaEnv::SetUp();
  Launch = MoDz__Table;
  Launch.Log = RecordLog;
  SyKi_l.MoDz = &Launch;
  // Must come before the lock below, since ClearLog takes the same mutex and would deadlock under
  // it.
  ClearLog();
  // A fatal an earlier test provoked on purpose is not this test's.
  std::lock_guard<std::mutex> lock(LogMutex());
  FatalRecords().clear();
}

std::vector<FatalRecord>& FatalRecords() {
  static std::vector<FatalRecord> records;
  return records;
}

void RecordFatal(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
  // Text past 1023 bytes is cut off here, while RecordLog sizes its string to fit.
  char text[1024];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  // Worker brains report too, several at once.
  std::lock_guard<std::mutex> lock(LogMutex());
  FatalRecords().push_back({code, sub, text});
}

void PrintFatal(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
  char text[4096];
  va_list ap;
  va_start(ap, format);
  Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, ap);
  va_end(ap);
  fprintf(stderr, "fatal %u/%u: %s\n", code, sub, text);
}

}  // namespace orvanta_test
