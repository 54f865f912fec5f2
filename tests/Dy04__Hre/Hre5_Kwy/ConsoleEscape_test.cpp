// Console text is shown, never obeyed: controls in a logged or printed text
// reach the terminal as their codes, the log's own colours stay.
#include <string>

#include "Hre5_Kwy.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

std::string Escape(const std::string& text, u32 size = 256, u32* used = nullptr) {
  char out[256];
  Hre5_Kwy__ConsoleEscape(out, size, text.c_str(), used);
  return out;
}

TEST(ConsoleEscape, ControlsAreShownAsCodes) {
  const struct {
    std::string In, Out;
  } cases[] = {
      {"plain Guessing Game", "plain Guessing Game"},
      {"\n\tline feed and tab stay", "\n\tline feed and tab stay"},
      {"\033]0;pwned\007title", "\\x1B]0;pwned\\x07title"},        // OSC: a new window title
      {"\033[2J\033[H", "\\x1B[2J\\x1B[H"},                         // clear the screen
      {"a\rb\bc\x7f", "a\\x0Db\\x08c\\x7F"},                        // overwrite the line, DEL
      {"\xc2\x9b" "31m \xc2\x9d" "0;t\xc2\x9c", "\\u009B31m \\u009D0;t\\u009C"},  // C1 CSI, OSC, ST
      {"\x9b" "31m", "\\x9B31m"},                                   // a lone 8-bit CSI
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0"},
      {"\xc3(", "\\xC3("},                                          // a lead byte without its follower
      {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},                          // overlong
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                          // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                 // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Escape(c.In), c.Out) << c.Out;
}

// A code or character that does not fit whole stops the copy; the caller
// goes on from what was taken.
TEST(ConsoleEscape, StopsBeforeWhatDoesNotFit) {
  const struct {
    std::string In;
    u32 Size;
    std::string Out;
    u32 Used;
  } cases[] = {
      {"ab\033c", 6, "ab", 2},
      {"ab\033c", 7, "ab\\x1B", 3},
      {"a\xe2\x82\xac", 4, "a", 1},
      {"a\xe2\x82\xac", 5, "a\xe2\x82\xac", 4},
      {"abc", 1, "", 0},
  };
  for (const auto& c : cases) {
    u32 used = 99;
    EXPECT_EQ(Escape(c.In, c.Size, &used), c.Out) << c.Out;
    EXPECT_EQ(used, c.Used) << c.Out;
  }
}

// The log's console line keeps its colours and escapes only its text; a text
// too long for the line is cut and the colours are still reset.
TEST(ConsoleEscape, TheLogLineEscapesItsText) {
  char line[256];
  Hre5_Kwy__ConsoleLine(line, sizeof line, nullptr, 41, 5, "\033]0;x\007");
  EXPECT_EQ(std::string(line),
            "\n#005_[ \033[1;35;40mWz:Nz_0:0\033[1;92;40m @ Hrz5:Su1 ] \033[1;96;40m\\x1B]0;x\\x07\033[0m");
  char short_line[64];
  const u32 n = Hre5_Kwy__ConsoleLine(short_line, sizeof short_line, nullptr, 41, 5, std::string(100, 'z').c_str());
  EXPECT_EQ(n, strlen(short_line) + 1);
  EXPECT_LT(n, sizeof short_line + 1);
  EXPECT_EQ(std::string(short_line).substr(n - 5), "\033[0m");
}

// Printed and logged names (a task's object from the command line) reach
// the terminal escaped, through both console services.
TEST(ConsoleEscape, PrintAndLogReachTheConsoleEscaped) {
  TempDir dir;
  std::string console;
  {
    CaptureOutput capture(dir / "console.txt");
    Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nTASK[ %s ]: %s", "make", "\033]2;retitled\033\\Game");
    SyKi_l.MoDz = &MoDz__Table;
    ORV_LOG(nullptr, 41, "made %s", "\033]2;retitled\033\\Game");
    console = capture.Stop();
  }
  EXPECT_EQ(console.find("\033]"), std::string::npos) << console;
  EXPECT_NE(console.find("\nTASK[ make ]: \\x1B]2;retitled\\x1B\\Game"), std::string::npos) << console;
  EXPECT_NE(console.find("made \\x1B]2;retitled\\x1B\\Game\033[0m"), std::string::npos) << console;
  // A print longer than one piece of the writer comes out whole.
  const std::string long_text(20000, '\a');
  {
    CaptureOutput capture(dir / "console2.txt");
    Hre5_Kwy__SmaHe__ChyKeDru__KoRi("%s|", long_text.c_str());
    console = capture.Stop();
  }
  std::string want;
  for (size_t i = 0; i < long_text.size(); ++i) want += "\\x07";
  EXPECT_EQ(console, want + "|");
}

}  // namespace
}  // namespace orvanta_test
