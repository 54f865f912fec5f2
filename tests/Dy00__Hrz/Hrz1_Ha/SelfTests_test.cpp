/*
 * Checks the text that the self-test and export helpers produce, by comparing it with exact
 * expected strings. Export lists are written to a stream in memory and split into lines, while log
 * output is read back from the recording fixture and printed output from a capture file.
 */
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "LogRecorder.h"
#include "SelfTests.h"

namespace orvanta_test {
namespace {

// Splits at newlines and keeps empty lines, but drops text after the last newline: "a\n\nb" gives
// "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(text.substr(at, nl - at));
  return lines;
}

std::string Written(void (*write)(FILE*)) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  write(f);
  // Closing the stream brings buffer and size up to date, so it must come before they are read.
  // The buffer is then the caller's to free.
  fclose(f);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

TEST(ExportElements, EmptyLineAfterEveryEighthAndTheLast) {
  const std::vector<std::string> lines = Lines(Written([](FILE* f) {
    Hrz1_Ha__ElementListWrite(f, "B", 9, [](void*, u32 j, char* out, u32 size) { snprintf(out, size, "v%u", j); },
                              nullptr);
  }));
  // Nine elements make eight lines, an empty one, the ninth and a final empty one: 8 + 1 + 1 + 1 =
  // 11.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "  - B_0__x0: \"v0\"");
  EXPECT_EQ(lines[7], "  - B_7__x7: \"v7\"");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "  - B_8__x8: \"v8\"");
  EXPECT_EQ(lines[10], "");
}

// Replacement goes byte by byte: the two UTF-8 bytes of the accented letter become two
// underscores. A dot is replaced only at the front, so "../x" keeps its second one.
TEST(ExportName, KeptInsideTheFolder) {
  const struct {
    const char* in;
    const char* want;
  } rows[] = {{"../x", "_._x.o_o"},
              {"Foyer: host", "Foyer__host.o_o"},
              {".hidden", "_hidden.o_o"},
              {"", "_.o_o"},
              {"a/b\\c", "a_b_c.o_o"},
              {"caf\xC3\xA9", "caf__.o_o"}};
  for (auto& r : rows) {
    char out[160];
    EXPECT_STREQ(Hrz1_Ha__ExportName(out, sizeof out, r.in), r.want) << r.in;
  }
  char out[160];
  const std::string long_name(300, 'n');
  // The name is cut to 128 characters before the four of ".o_o" are added.
  EXPECT_EQ(strlen(Hrz1_Ha__ExportName(out, sizeof out, long_name.c_str())), 128u + 4);
}

class SelfTests : public RecordingEnv {};

TEST_F(SelfTests, LogLines) {
  Ha__Gri06__BriYz__B(nullptr, 1, -2, 3, 4, "f.cpp", 12);
  Ha__Gri06__BriYz__D(nullptr, 5, 6, 7, 8, "g.cpp", 9);
  JiKwz_Ha__Hrz1_Ha__Gri07__HriKi00__BroHu(nullptr);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 7u) << All();
  EXPECT_EQ(lines[0], (std::pair<u32, std::string>{12, "Runtime__B X 1 Y -2 Z 3 W 4"}));
  EXPECT_EQ(lines[1], (std::pair<u32, std::string>{10, "JiDru: f.cpp Gwx_12"}));
  EXPECT_EQ(lines[2].second, "Runtime__D X 5 Y 6 Z 7 W 8");
  EXPECT_EQ(lines[4], (std::pair<u32, std::string>{9, "%%-%%-%%-%%:%%-%%-%%-%%"}));
  EXPECT_EQ(lines[5], (std::pair<u32, std::string>{8, "All SIMPLE_DROMELITH UNIT_TESTs Reported Success."}));
  EXPECT_EQ(Hrz1_Ha__AtomicExchangeCheck(), 1u);
}

TEST_F(SelfTests, RoundTripPrintsEveryStyleThatDecodes) {
  CaptureOutput out(Home / "print.txt");
  const Hre7_Me__RoundTripRecord record{"Hello, world."};
  Launch.Print = MoDz__Table.Print;
  Hre7_Me__DruKz__KiCho__Gri(nullptr, &record);
  const std::string printed = out.Stop();
  // The 14 counts the 13 characters of the text and its terminator.
  EXPECT_NE(printed.find("_Si__KeDru: 'Hello, world.' [ Utf8__Fo:14 ]"), std::string::npos) << printed;
  u32 results = 0;
  for (const Hrz1_Ha__TextStyle& s : Hrz1_Ha__TextStyles) {
    EXPECT_NE(printed.find(std::string("\n") + s.Label), std::string::npos) << s.Label;
    // Skips the label's first three characters to build the result line's prefix. A style without
    // that line is allowed, as long as one style has it.
    results += printed.find(std::string("_+Se__") + (s.Label + 3) + ": '") != std::string::npos;
  }
  EXPECT_GE(results, 1u) << printed;
}

}  // namespace
}  // namespace orvanta_test
