// The bounded line reader: lines up to the room whole, longer ones skipped
// whole (never cut into lines), a NUL inside a line counted, the last line
// without its line feed kept.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

std::vector<std::string> Lines(const std::string& text, u32 room) {
  FILE* f = fmemopen((void*)text.data(), text.size(), "rb");
  std::vector<std::string> lines;
  if (!f) return {"fmemopen failed"};
  std::string line(room, '?');
  u32 length = 0;
  while (Hra6_Ku__LineRead(f, line.data(), room, &length)) {
    EXPECT_EQ(line[length], '\0');
    lines.emplace_back(line.data(), length);
  }
  EXPECT_FALSE(ferror(f));
  fclose(f);
  return lines;
}

TEST(LineRead, LinesWithinTheRoomWholeLongerOnesSkippedWhole) {
  const struct {
    const char* What;
    std::string Text;
    std::vector<std::string> Want;
  } cases[] = {
      {"plain lines", "a\nbb\n", {"a", "bb"}},
      {"empty lines", "\n\nc\n", {"", "", "c"}},
      {"no final line feed", "a\nlast", {"a", "last"}},
      {"a line of room - 1 bytes", "1234567\nx\n", {"1234567", "x"}},
      {"a line of room bytes", "12345678\nx\n", {"x"}},
      {"a long line between", "a\n" + std::string(100, 'z') + "\nb\n", {"a", "b"}},
      {"a long last line without a line feed", "a\n" + std::string(100, 'z'), {"a"}},
      {"a NUL inside a line", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.Text, 8), c.Want) << c.What;
}

// Long lines of every length over a few pieces of the room, holding NUL
// bytes and bytes of the room's own marks: wherever the line feed falls in a
// piece (its first byte, its last, the one before), the next line is read
// whole, and a last long line without a line feed is dropped.
TEST(LineRead, ALongLineEndsWhereverItsLineFeedFallsInAPiece) {
  for (u32 room : {2u, 3u, 8u}) {
    for (size_t length = room; length < 5 * room + 3; ++length) {
      std::string longest;
      for (size_t i = 0; i < length; ++i) longest += "z\0x"[i % 3];
      SCOPED_TRACE("room " + std::to_string(room) + ", a line of " + std::to_string(length));
      EXPECT_EQ(Lines("a\n" + longest + "\nb\n", room), (std::vector<std::string>{"a", "b"}));
      EXPECT_EQ(Lines(longest, room), std::vector<std::string>{});
    }
  }
}

}  // namespace
