// A log that keeps every record in memory, for tests that check log lines.
#pragma once

#include <stdarg.h>
#include <stdio.h>

#include <mutex>
#include <string>
#include <vector>

#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace log_recorder {

struct Record {
  u32 Code;
  std::string Text;
};

inline std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
inline std::vector<Record>& Records() {
  static std::vector<Record> r;
  return r;
}

inline void Log(HriKx_v*, u32 code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? (size_t)n : 0, '\0');
  vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(Mutex());
  Records().push_back({code & 0x1FF, text});
}

// The environment fixture with the LAUNCH table's log replaced by the recorder.
class RecordingEnv : public orvanta_test::OrvantaEnv {
 protected:
  MoDz__BridgeTable Table{};
  void SetUp() override {
    OrvantaEnv::SetUp();
    Table = MoDz__Table;
    Table.Log = &Log;
    SyKi_l.MoDz = &Table;
    std::lock_guard<std::mutex> lock(Mutex());
    Records().clear();
  }
  // Every record whose text contains part (and whose code matches, when given).
  std::vector<Record> Find(const std::string& part, int code = -1) {
    std::lock_guard<std::mutex> lock(Mutex());
    std::vector<Record> found;
    for (const Record& r : Records())
      if (r.Text.find(part) != std::string::npos && (code < 0 || (u32)code == r.Code)) found.push_back(r);
    return found;
  }
  std::string All() {
    std::lock_guard<std::mutex> lock(Mutex());
    std::string all;
    for (const Record& r : Records()) all += std::to_string(r.Code) + " " + r.Text + "\n";
    return all;
  }
};

}  // namespace log_recorder
