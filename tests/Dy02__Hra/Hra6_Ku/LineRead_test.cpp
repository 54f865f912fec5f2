// The bounded line reader: lines up to the room whole, longer ones skipped
// whole (never cut into lines) or handed over marked cut, a NUL inside a line
// counted, the last line without its line feed kept, a line a read error cut
// short never given.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "CallFaults.h"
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
  // The rest is read through in pieces of its own room (4,096 bytes): the
  // line feed at either end of one of those, or the one before.
  for (size_t length : {4094u, 4095u, 4096u, 4097u, 4098u, 8190u, 8191u, 8192u, 8193u, 12288u}) {
    SCOPED_TRACE("a line of " + std::to_string(length));
    const std::string longest(length, 'z');
    EXPECT_EQ(Lines("a\n" + longest + "\nb\n", 8), (std::vector<std::string>{"a", "b"}));
  }
}

// One line at a time: a line longer than the room is handed over cut, its
// head kept (a reader looking for a key must tell "not there" from "there,
// but too long"), and the next line read whole.
TEST(LineRead, ALineLongerThanTheRoomIsHandedOverCutWithItsHead) {
  const std::string text = "a\nkey: " + std::string(20, 'v') + "\nb";
  FILE* f = fmemopen((void*)text.data(), text.size(), "rb");
  ASSERT_NE(f, nullptr);
  char line[8];
  u32 length = 99;
  const struct {
    int Kind;
    std::string Head;
  } want[] = {{HRA6_LINE_WHOLE, "a"}, {HRA6_LINE_CUT, "key: vv"}, {HRA6_LINE_WHOLE, "b"}, {HRA6_LINE_END, ""}};
  for (const auto& w : want) {
    const int kind = Hra6_Ku__LineNext(f, line, sizeof line, &length);
    EXPECT_EQ(kind, w.Kind);
    if (kind != HRA6_LINE_END) {
      EXPECT_EQ(std::string(line, length), w.Head);
    }
  }
  EXPECT_FALSE(ferror(f));
  fclose(f);
}

// Each file call of a read failed in turn, the line spanning the stream's
// reads: a read error inside the line ends the lines, and the part read
// before it is never given as a line (its value would pass for a shorter
// one); ferror says why. The line comes whole, or not at all.
TEST(LineRead, AReadErrorInsideALineGivesNoPartOfIt) {
  TempDir dir;
  const std::string path = dir.Path + "/lines";
  // The stream reads 4,096 bytes at a time: a read falls inside the line.
  WriteFile(path, "key: " + std::string(6000, 'v') + "\n");
  bool inside = false;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " failed");
    const CallFault run = FailCall(
        [&] {
          FILE* f = fopen(path.c_str(), "rb");
          if (!f) return 90;
          static char line[8192];
          u32 length = 0;
          const int kind = Hra6_Ku__LineNext(f, line, sizeof line, &length);
          const int answer = kind == HRA6_LINE_END && ferror(f) ? 1
                             : kind == HRA6_LINE_WHOLE        ? (length == 6005 ? 2 : 3)
                                                              : 10 + kind;
          fclose(f);
          return answer;
        },
        n, EIO);
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 2);
      break;
    }
    EXPECT_TRUE(run.Answer == 1 || run.Answer == 2 || run.Answer == 90) << run.Answer;
    inside = inside || run.Answer == 1;
  }
  EXPECT_TRUE(inside) << "a read was failed";
}

}  // namespace
