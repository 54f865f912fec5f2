// One fuzz input for the thesaurus or dictionary reader, shared by the
// libFuzzer targets (fuzz/*_fuzz.cpp) and the replay of their corpora
// (FuzzCorpus_test.cpp): the bytes become the file, the reader reads it with
// a store that knows every part of speech, and every logged line and added
// term must be well-formed UTF-8 within its bounds.
#pragma once

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "Hre6_Ni.h"
#include "LogRecorder.h"

namespace orvanta_test {

class ReaderFuzz : public RecordingEnv {
 public:
  enum Kind { kThesaurus, kDictionary };
  // The fuzz target has no test runner to call SetUp and TearDown.
  void Start() {
    RecordingEnv::SetUp();
    Launch.Log = Check;
    Launch.Fatal = Fatal;
    Hre6_Ni__Service_l.PartOfSpeechKnown = [](HriKx_v*, u32, const char*) -> u32 { return 1; };
    Hre6_Ni__Service_l.Add = AddCheck;
    Hre6_Ni__Service_l.CreateBegin = [](HriKx_v*, u32) {};
    Hre6_Ni__Service_l.CreateEnd = [](HriKx_v*, u32) {};
  }
  void Stop() {
    Hre6_Ni__ServiceReset();
    RecordingEnv::TearDown();
  }
  void TestBody() override {}

  // The first broken rule, or "". The reader runs in this fixture's folder.
  std::string Run(Kind kind, const u8* data, size_t size) {
    Broken().clear();
    const std::string path = Dir / (kind == kThesaurus ? "BryFy__En_.w.SuStu" : "dict");
    WriteFile(path, std::string((const char*)data, size));
    char before[4096];
    if (!getcwd(before, sizeof before)) return "no working folder";
    if (chdir(Dir.Path.c_str()) != 0) return "cannot enter " + Dir.Path;
    if (kind == kThesaurus)
      Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "a", "b", "c", 0, 0, nullptr);
    else
      KriChe__Dict_Parse(nullptr, path.c_str());
    if (chdir(before) != 0) return "cannot go back";
    return Broken();
  }

 private:
  TempDir Dir;

  static std::string& Broken() {
    static std::string broken;
    return broken;
  }
  // Well-formed UTF-8: no ill-formed sequence, surrogate or value past U+10FFFF.
  static bool WellFormed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      const u8 a = (u8)s[i];
      size_t n = a < 0x80 ? 1 : a >= 0xC2 && a <= 0xDF ? 2 : a >= 0xE0 && a <= 0xEF ? 3 : a >= 0xF0 && a <= 0xF4 ? 4 : 0;
      if (n == 0 || i + n > s.size()) return false;
      for (size_t k = 1; k < n; k++)
        if (((u8)s[i + k] & 0xC0) != 0x80) return false;
      const u8 b = (u8)s[i + 1 < s.size() ? i + 1 : i];
      if ((a == 0xE0 && b < 0xA0) || (a == 0xED && b > 0x9F) || (a == 0xF0 && b < 0x90) || (a == 0xF4 && b > 0x8F))
        return false;
      i += n;
    }
    return true;
  }
  static void Check(HriKx_v*, u32 code, const char* format, ...) {
    va_list ap, again;
    va_start(ap, format);
    va_copy(again, ap);
    const int n = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    std::string text((size_t)(n > 0 ? n : 0) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.pop_back();
    const char* line = text.c_str();
    if (Broken().empty() && !WellFormed(text)) Broken() = "ill-formed line at code " + std::to_string(code) + ": " + text;
    if (Broken().empty() && code == 305 && line[0] == '#') {
      // "#n[ term ]   [ definition ]": the term is at most 127 bytes.
      const char* open = strchr(line, '[');
      const char* close = open ? strstr(open, " ]   [ ") : nullptr;
      if (!close || close - open - 2 > 127) Broken() = std::string("entry out of shape or bounds: ") + line;
    }
  }
  static void AddCheck(HriKx_v*, u32, const char* term, u32 length, const ToVy*, const char*, const char*,
                       const char*) {
    if (!Broken().empty()) return;
    if (strlen(term) + 1 != length) Broken() = "term length differs from its text";
    else if (length > 192) Broken() = "term over 191 bytes";
    else if (!WellFormed(term)) Broken() = std::string("ill-formed term ") + term;
  }
  static void Fatal(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
    fprintf(stderr, "reader fuzz: fatal %u/%u %s\n", code, sub, format);
    abort();
  }
};

// One libFuzzer input of a target: the fixture starts once per process; a
// broken rule aborts with its text (sanitizer reports end the run themselves).
inline int ReaderFuzzOne(ReaderFuzz::Kind kind, const char* target, const uint8_t* data, size_t size) {
  static ReaderFuzz* fixture = [] {
    auto* f = new ReaderFuzz;
    f->Start();
    return f;
  }();
  const std::string broken = fixture->Run(kind, data, size);
  if (!broken.empty()) {
    fprintf(stderr, "%s fuzz: %s\n", target, broken.c_str());
    abort();
  }
  return 0;
}

}  // namespace orvanta_test
