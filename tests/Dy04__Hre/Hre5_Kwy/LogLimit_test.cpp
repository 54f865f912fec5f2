// The flood limit: the window's bursts and counts on their own, then the real
// log's console and file under a flood of lines that all differ.
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Hre5_Kwy.h"
#include "OrvantaTest.h"
#include "ProgramChild.h"

namespace orvanta_test {
namespace {

constexpr u32 kPace = 452;   // Hry, Space-Cycle, Concern: the skipped-frame line's code
// 452 is 56 * 8 + 4 and 455 is 56 * 8 + 7, so the two codes differ only in their low three bits.
constexpr u32 kError = 455;  // the same module at level 7
constexpr f64 kWindow = HRE5_LIMIT_WINDOW;

// Owns one limiter, zeroed so that no window is open until the first Roll. Held is left
// uninitialised, so read it only after a Roll that ended a window.
struct Limit {
  std::unique_ptr<Hre5_Kwy__LogLimit> L = std::make_unique<Hre5_Kwy__LogLimit>();
  u32 Held[HRE5_LIMIT_CODES];
  // No real span is negative, so a value still at -1 shows that Roll reported no ended window.
  f64 Seconds = -1;
  Limit() { memset(L.get(), 0, sizeof *L); }
  // Returns how many codes had lines held back in the window it ended, with the count for each in
  // Held; 0 also while the window goes on.
  u32 Roll(f64 now, u32 force = 0) { return Hre5_Kwy__LimitRoll(L.get(), now, force, Held, &Seconds); }
  // Offers the same code the given number of times and returns how many lines were let through;
  // the limiter counts the rest itself.
  u32 Admitted(u32 code, u32 lines) {
    u32 n = 0;
    for (u32 i = 0; i < lines; ++i) n += Hre5_Kwy__LimitAdmit(L.get(), code);
    return n;
  }
};

TEST(LogLimit, EachCodeHasItsBurstAndErrorsALargerOne) {
  EXPECT_GT(HRE5_LIMIT_ERROR_BURST, HRE5_LIMIT_BURST);
  Limit l;
  EXPECT_EQ(l.Roll(100.0), 0u) << "the first roll starts the first window";
  EXPECT_EQ(l.Admitted(kPace, 5000), HRE5_LIMIT_BURST);
  EXPECT_EQ(l.Admitted(kError, 5000), HRE5_LIMIT_ERROR_BURST);
  EXPECT_EQ(l.Admitted(kPace + 1, 10), 10u) << "other codes keep their own burst";
  // 452 + 512 has the same low nine bits as 452, whose burst is already spent, so this line is
  // refused and counted under kPace.
  EXPECT_EQ(l.Admitted(kPace + 0x200, 1), 0u) << "a code is its low nine bits";

  EXPECT_EQ(l.Roll(100.0 + kWindow - 0.001), 0u) << "the window goes on";
  EXPECT_EQ(l.Seconds, -1);
  EXPECT_EQ(l.Roll(100.0 + kWindow + 3), 2u);
  // The span is the time that really passed since the window began, not its nominal length.
  EXPECT_EQ(l.Seconds, kWindow + 3);
  for (u32 c = 0; c < HRE5_LIMIT_CODES; ++c) {
    // 5001 for kPace is its 5000 lines plus the one offered above as kPace + 0x200.
    const u32 want = c == kPace ? 5001 - HRE5_LIMIT_BURST : c == kError ? 5000 - HRE5_LIMIT_ERROR_BURST : 0;
    EXPECT_EQ(l.Held[c], want) << "code " << c;
  }
  EXPECT_EQ(l.Admitted(kPace, 5000), HRE5_LIMIT_BURST) << "a new window lets lines through again";
  // The second window began at 100 + kWindow + 3, so this is exactly one length later: a window
  // ends on reaching its length, not after it.
  EXPECT_EQ(l.Roll(100.0 + 2 * kWindow + 3), 1u);
  EXPECT_EQ(l.Held[kError], 0u) << "counts are said once";
}

TEST(LogLimit, AClockGoneBackOrAFlushEndsTheWindow) {
  Limit l;
  l.Roll(500.0);
  l.Admitted(kPace, HRE5_LIMIT_BURST + 7);
  // From 500 back to 3 the elapsed time would be -497 s; the window ends at once and reports 0 s,
  // and the new one counts from 3.0.
  EXPECT_EQ(l.Roll(3.0), 1u);
  EXPECT_EQ(l.Held[kPace], 7u);
  EXPECT_EQ(l.Seconds, 0.0);
  l.Admitted(kPace, HRE5_LIMIT_BURST + 2);
  // The force flag ends the window after only 1.5 s, and the code then has a fresh burst.
  EXPECT_EQ(l.Roll(4.5, 1), 1u);
  EXPECT_EQ(l.Held[kPace], 2u);
  EXPECT_EQ(l.Seconds, 1.5);
  EXPECT_EQ(l.Admitted(kPace, 1), 1u);
}

TEST(LogLimit, SummaryNamesTheCountAndTheCode) {
  const struct {
    u32 Code, Held;
    f64 Seconds;
    const char* Text;
  } cases[] = {
      {kPace, 9488, 60.0, "Held back 9488 lines of log code 452 (Hry/Space-Cycle/Concern) in the last 60 s"},
      {41, 1, 0.2, "Held back 1 line of log code 41 (Hrz/Engine/Asset) in the last 1 s"},
      {kError, 2, 75.3, "Held back 2 lines of log code 455 (Hry/Space-Cycle/Error) in the last 76 s"},
      {0, 3, 0.0, "Held back 3 lines of log code 0 (Hrz/Schedule/Tek) in the last 0 s"},
  };
  // Seconds are rounded up, so 0.2 reads as 1 and 75.3 as 76, while 0.0 stays 0. The returned
  // length leaves out the terminating zero.
  for (const auto& c : cases) {
    char text[HRE5_LIMIT_SUMMARY];
    const u32 n = Hre5_Kwy__LimitSummary(text, sizeof text, c.Code, c.Held, c.Seconds);
    EXPECT_EQ(std::string(text), c.Text);
    EXPECT_EQ(n, strlen(c.Text));
  }
}

// The real log under a controlled clock: a flood of lines that all differ,
// beside a code that writes a few lines and one that repeats a line.
f64 gNow = 1000.0;
// Stands in for the log's monotonic clock; time moves only when the test changes gNow, so the
// whole flood falls into one window.
f64 Now() { return gNow; }
f64 StillSinceStart() { return 5.0; }

// The texts of the log file's records (after "----, "), in order.
std::vector<std::string> FileTexts(const std::string& file) {
  std::vector<std::string> texts;
  for (size_t at = 0; at < file.size();) {
    const size_t end = file.find('\n', at);
    const std::string line = file.substr(at, end - at);
    // The marker is 8 characters long. The first match is taken, so dashes within the text itself
    // stay; lines without the marker are skipped.
    const size_t text = line.find(", ----, ");
    if (text != std::string::npos) texts.push_back(line.substr(text + 8));
    at = end == std::string::npos ? file.size() : end + 1;
  }
  return texts;
}

class LogLimitLog : public OrvantaEnv {};

TEST_F(LogLimitLog, AFloodOfOneCodeWritesItsBurstAndOneCount) {
  // A copy, so the shared table keeps its own clocks.
  MoDz__BridgeTable launch = MoDz__Table;
  launch.Monotonic = Now;
  launch.SinceStart = StillSinceStart;
  // Starts the numbering from zero for the exact total checked at the end: 10104 plus twice the
  // burst.
  SyKi_l.LogSequence = 0;
  // Five more than a burst: "after the window" takes one place and the "late" lines the other
  // burst - 1, which leaves 5 held back.
  const u32 flood = 10000, late = HRE5_LIMIT_BURST + 5;
  const LogOutput out = LogThrough(Home, &launch, [&] {
    for (u32 i = 0; i < flood; ++i) {
      ORV_LOG(nullptr, kPace, "---- HriKx_4:  MxPo_0 Too_Fast_For_Upd: Frame_Skipped @ %u.%03u", i / 1000, i % 1000);
      if (i % 100 == 0) ORV_LOG(nullptr, 41, "other %u", i);
      ORV_LOG(nullptr, 200, "Topic Consider");  // a repeat: counted, never held back
    }
    // Exactly one window later, so the next line ends the old window and the count is written
    // ahead of it.
    gNow += kWindow;
    ORV_LOG(nullptr, kPace, "after the window");
    for (u32 i = 1; i < late; ++i) ORV_LOG(nullptr, kPace, "late %u", i);
  });
  const std::string &screen = out.Console, &file = out.File;

  const std::string first = "Held back " + std::to_string(flood - HRE5_LIMIT_BURST) +
                            " lines of log code 452 (Hry/Space-Cycle/Concern) in the last " +
                            std::to_string((int)kWindow) + " s";
  // The clock stands still after the second window opens, hence 0 s; no later line ends that
  // window, so closing the log has to write this count.
  const std::string pending = "Held back 5 lines of log code 452 (Hry/Space-Cycle/Concern) in the last 0 s";
  for (const std::string* out : {&screen, &file}) {
    EXPECT_EQ(Occurrences(*out, "Frame_Skipped @ "), HRE5_LIMIT_BURST);
    EXPECT_EQ(Occurrences(*out, "Held back "), 2u) << *out;
    EXPECT_EQ(Occurrences(*out, first), 1u);
    EXPECT_EQ(Occurrences(*out, pending), 1u) << "said at the close";
    EXPECT_LT(out->find(first), out->find("after the window"));
    EXPECT_LT(out->find(pending), out->find("Orvanta Log Ends @ "));
    EXPECT_EQ(Occurrences(*out, "late "), HRE5_LIMIT_BURST - 1);
    EXPECT_EQ(Occurrences(*out, "other "), flood / 100) << "other codes keep their burst";
    EXPECT_EQ(LoggedCount(*out, "Topic Consider"), flood) << "repeats take no burst";
  }
  // In the file the count is a record of its own, under the level and module of the code it speaks
  // for.
  EXPECT_NE(file.find(", Concern_4, Space-Cycle, 0, ----, " + first + "\n"), std::string::npos);

  // Written lines keep their texts and take consecutive numbers: held-back
  // lines take none.
  const std::vector<std::string> texts = FileTexts(file);
  // The lines let through must be the first of the flood, in order and without gaps, so next
  // follows the loop's i: 57 is expected as 0.057.
  u32 next = 0;
  for (const std::string& t : texts)
    if (t.find("Frame_Skipped") != std::string::npos) {
      char want[128];
      snprintf(want, sizeof want, "---- HriKx_4:  MxPo_0 Too_Fast_For_Upd: Frame_Skipped @ %u.%03u", next / 1000,
               next % 1000);
      ASSERT_EQ(t, want);
      ++next;
    }
  EXPECT_EQ(next, HRE5_LIMIT_BURST);
  // Numbered: the two ends, the lines written or counted as repeats and the
  // two counts; the held-back lines are not.
  EXPECT_EQ(SyKi_l.LogSequence, 2 + HRE5_LIMIT_BURST + flood / 100 + flood + 1 + HRE5_LIMIT_BURST + 1);
}

}  // namespace
}  // namespace orvanta_test
