// Repeated log lines: the window of one destination as a table of line
// streams and what comes out, a random stream checked against a plain count,
// and the real log's console and file and the HTML page's drain.
#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Hre5_Kwy.h"
#include "OrvantaTest.h"
#include "ProgramChild.h"

namespace orvanta_test {
namespace {

struct In {
  const char* Text;
  u32 Code;
  f64 Seconds;
};

struct Out {
  bool Summary;
  u32 Sequence;  // of a written line, or the one a summary stands in for
  std::string Text;
};

// Runs the lines (numbered from 1) through a fresh window, then flushes it.
std::vector<Out> RunOut(const std::vector<In>& lines, f64 end) {
  auto w = std::make_unique<Hre5_Kwy__RepeatWindow>();
  Hre5_Kwy__RepeatReset(w.get());
  std::vector<Out> out;
  static char text[HRE5_REPEAT_SUMMARY];
  Hre5_Kwy__RepeatLine s;
  u32 sequence = 0;
  for (const In& l : lines) {
    const Hre5_Kwy__RepeatLine line{l.Code, ++sequence, 0, l.Seconds, l.Text};
    const u32 said = Hre5_Kwy__RepeatOffer(w.get(), &line, &s, text);
    if (said & HRE5_REPEAT_SUMMARISE) out.push_back({true, s.Sequence, s.Text});
    if (said & HRE5_REPEAT_WRITE) out.push_back({false, sequence, l.Text});
  }
  if (Hre5_Kwy__RepeatFlush(w.get(), end, &s, text)) out.push_back({true, s.Sequence, s.Text});
  return out;
}

// "text" for a written line, "=summary @sequence" for a summary.
std::vector<std::string> Stream(const std::vector<In>& lines, f64 end = 100.0) {
  std::vector<std::string> r;
  for (const Out& o : RunOut(lines, end)) r.push_back(o.Summary ? "=" + o.Text + " @" + std::to_string(o.Sequence) : o.Text);
  return r;
}

std::string Join(const std::vector<std::string>& v) {
  std::string r;
  for (const std::string& s : v) r += s + "\n";
  return r;
}

constexpr f64 kPeriod = HRE5_REPEAT_PERIOD;

TEST(RepeatWindow, StreamsAndWhatComesOut) {
  const struct {
    const char* Name;
    std::vector<In> Lines;
    std::vector<std::string> Out;
  } cases[] = {
      {"a run of one line", {{"A", 1, 0}, {"A", 1, 0}, {"A", 1, 0}, {"B", 1, 0}},
       {"A", "=last message repeated 2 times @3", "B"}},
      {"alternating pair",
       {{"Topic Consider", 200, 0}, {"Topic Forget", 200, 0}, {"Topic Consider", 200, 0}, {"Topic Forget", 200, 0},
        {"Topic Consider", 200, 0}, {"Topic Forget", 200, 0}, {"C", 1, 0}},
       {"Topic Consider", "Topic Forget", "=last messages repeated 4 times: #001 x2, #002 x2 @6", "C"}},
      {"same text, other code", {{"A", 1, 0}, {"A", 2, 0}, {"A", 1, 0}},
       {"A", "A", "=last messages repeated 1 times: #001 x1 @3"}},
      {"errors are written every time and end a run",
       {{"A", 1, 0}, {"A", 1, 0}, {"E", 47, 0}, {"E", 47, 0}, {"A", 1, 0}},
       {"A", "=last message repeated 1 times @2", "E", "E", "=last messages repeated 1 times: #001 x1 @5"}},
      {"a steady run gives a summary a period",
       {{"A", 1, 0.0},
        {"A", 1, 0.5 * kPeriod},
        {"A", 1, 1.2 * kPeriod},
        {"A", 1, 1.3 * kPeriod},
        {"A", 1, 2.3 * kPeriod}},
       {"A", "=last message repeated 3 times @4", "=last message repeated 1 times @5"}},
      {"nothing repeated, nothing said", {{"A", 1, 0}, {"B", 1, 0}}, {"A", "B"}},
      {"lines listed before are counted on past new lines",
       {{"A", 1, 0}, {"B", 1, 0}, {"A", 1, 0}, {"B", 1, 0}, {"X1", 1, 0}, {"A", 1, 0}, {"B", 1, 0}, {"X2", 1, 0},
        {"A", 1, 0}, {"B", 1, 0}, {"X3", 1, 0}},
       {"A", "B", "=last messages repeated 2 times: #001 x1, #002 x1 @4", "X1", "X2", "X3",
        "=last messages repeated 4 times: #001 x2, #002 x2 @10"}},
      {"a line not listed yet, an error or a period ends such a run",
       {{"A", 1, 0},  {"A", 1, 0},   {"X1", 1, 0}, {"A", 1, 0},  {"C", 1, 0},          {"C", 1, 0},
        {"X2", 1, 0}, {"A", 1, 0},   {"E", 47, 0}, {"A", 1, 1.0}, {"X3", 1, 1 + kPeriod}},
       {"A", "=last message repeated 1 times @2", "X1", "C", "=last messages repeated 2 times: #001 x1, #005 x1 @6",
        "X2", "=last messages repeated 1 times: #001 x1 @8", "E", "=last messages repeated 1 times: #001 x1 @10",
        "X3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Join(Stream(c.Lines)), Join(c.Out)) << c.Name;
}

// One line per element per frame: a frame's lines come out once, every
// later frame only as counts.
TEST(RepeatWindow, AFrameOfElementLinesCollapses) {
  std::vector<std::string> texts;
  for (u32 i = 0; i < 200; ++i) texts.push_back("ByBz_CULLED ( Layout Chain Fail? ): SuKa_x400036_x" + std::to_string(i));
  std::vector<In> lines;
  for (u32 frame = 0; frame < 30; ++frame)
    for (const std::string& t : texts) lines.push_back({t.c_str(), 489, frame * kPeriod / 25.0});
  const std::vector<std::string> out = Stream(lines, 2.0 * kPeriod);
  size_t summaries = 0, counted = 0;
  for (const std::string& o : out)
    if (o[0] == '=') {
      ++summaries;
      counted += std::stoul(o.substr(strlen("=last messages repeated ")));
    }
  EXPECT_EQ(out.size() - summaries, 200u);
  EXPECT_EQ(counted, 200u * 29);
  EXPECT_EQ(summaries, 2u) << "one at the period, one at the end";
}

// Long texts that share their first bytes are still told apart.
TEST(RepeatWindow, TextsAlikeInTheirHeadAreDifferentLines) {
  const std::string head(200, 'h');
  const std::string a = head + "a", b = head + "b";
  EXPECT_EQ(Stream({{a.c_str(), 1, 0}, {b.c_str(), 1, 0}, {a.c_str(), 1, 0}}).size(), 3u);
}

// The window keeps the lines used last: a line seen again stays, the one
// untouched longest leaves for a new one.
TEST(RepeatWindow, TheLineUntouchedLongestLeavesFirst) {
  std::vector<std::string> texts;
  for (u32 i = 0; i <= HRE5_REPEAT_KEYS; ++i) texts.push_back("L" + std::to_string(i));
  std::vector<In> lines;
  for (u32 i = 0; i < HRE5_REPEAT_KEYS; ++i) lines.push_back({texts[i].c_str(), 1, 0});  // full
  lines.push_back({texts[0].c_str(), 1, 0});                       // L0 counted, now the newest
  lines.push_back({texts[HRE5_REPEAT_KEYS].c_str(), 1, 0});        // new: L1 leaves
  lines.push_back({texts[0].c_str(), 1, 0});                       // still there: counted
  lines.push_back({texts[1].c_str(), 1, 0});                       // gone: written again
  const std::vector<std::string> out = Stream(lines);
  const std::vector<std::string> tail(out.end() - 4, out.end());
  // L0 was listed before: its second count goes on past L1 to the end.
  EXPECT_EQ(Join(tail), Join({"=last messages repeated 1 times: #001 x1 @257", texts[HRE5_REPEAT_KEYS], "L1",
                              "=last messages repeated 1 times: #001 x1 @259"}));
}

// A new line takes the place of the line untouched longest: when that line
// is counted in a run that goes on, its count comes out before it leaves.
TEST(RepeatWindow, ACountedLineIsSaidBeforeItLeaves) {
  std::vector<std::string> texts;
  for (u32 i = 0; i < HRE5_REPEAT_KEYS; ++i) texts.push_back("L" + std::to_string(i));
  std::vector<In> lines;
  // Written, counted, then counted again a period later: their first counts
  // come out there, and the second run is of lines listed before.
  for (u32 round = 0; round < 3; ++round)
    for (const std::string& t : texts) lines.push_back({t.c_str(), 1, round == 2 ? kPeriod : 0});
  lines.push_back({"X1", 1, kPeriod});  // takes L0's place
  lines.push_back({"X2", 1, kPeriod});  // takes L1's, counted nothing since
  const std::vector<std::string> out = Stream(lines);
  const std::vector<std::string> tail(out.end() - 3, out.end());
  ASSERT_EQ(tail[0].rfind("=last messages repeated 256 times: #001 x1, #002 x1,", 0), 0u) << tail[0];
  EXPECT_EQ(tail[0].substr(tail[0].size() - 14), ", #256 x1 @768") << tail[0];
  EXPECT_EQ(tail[1], "X1");
  EXPECT_EQ(tail[2], "X2") << "L0 left with nothing counted";
}

// A random stream: every line either comes out or is counted in a summary
// that names a line written with the same text (or, in the short form, the
// line written last), and errors always come out.
TEST(RepeatWindow, RandomStreamsLoseNothing) {
  std::mt19937 random(78);
  const std::regex entry("#([0-9]+) x([0-9]+)");
  for (int round = 0; round < 20; ++round) {
    const u32 kinds = 2 + random() % 400;
    std::vector<std::string> texts;
    for (u32 k = 0; k < kinds; ++k) texts.push_back("line " + std::to_string(k));
    std::vector<In> lines;
    f64 t = 0;
    for (int i = 0; i < 3000; ++i) {
      t += (random() % 100) / 1000.0;
      const u32 k = random() % 3 ? random() % std::min(kinds, 8u) : random() % kinds;
      lines.push_back({texts[k].c_str(), (u32)(k % 5 == 4 ? 47 : 41), t});
    }
    std::map<u32, std::string> written;  // sequence -> text
    std::map<std::string, u32> seen;     // text -> written and counted
    std::string last;
    for (const Out& o : RunOut(lines, t + 10)) {
      if (!o.Summary) {
        ASSERT_EQ(o.Text, lines[o.Sequence - 1].Text);
        written[o.Sequence] = last = o.Text;
        seen[o.Text] += 1;
        continue;
      }
      const u32 claimed = std::stoul(o.Text.substr(o.Text.find("repeated ") + 9));
      u32 listed = 0;
      if (o.Text.rfind("last message repeated", 0) == 0) seen[last] += listed = claimed;
      for (std::sregex_iterator m(o.Text.begin(), o.Text.end(), entry), end; m != end; ++m) {
        const u32 at = std::stoul((*m)[1]);
        ASSERT_TRUE(written.count(at)) << "a summary names a line not written: " << o.Text;
        seen[written[at]] += std::stoul((*m)[2]);
        listed += std::stoul((*m)[2]);
      }
      EXPECT_EQ(listed, claimed) << o.Text;
      EXPECT_NE(lines[o.Sequence - 1].Code, 47u) << "an error was counted: line " << o.Sequence;
    }
    std::map<std::string, u32> want;
    for (const In& l : lines) want[l.Text] += 1;
    EXPECT_EQ(seen, want) << "round " << round;
    for (u32 i = 0; i < lines.size(); ++i)
      if (lines[i].Code == 47) {
        EXPECT_TRUE(written.count(i + 1)) << "error line " << i + 1;
      }
  }
}

// Which lines are written, against a plain least-recently-used list of the
// window's lines: many more kinds than the window holds keep lines leaving
// and coming back, so the look-up must neither lose a line it holds nor find
// one that left.
TEST(RepeatWindow, WrittenLinesMatchAPlainWindow) {
  std::mt19937 random(80);
  for (int round = 0; round < 10; ++round) {
    const u32 kinds = HRE5_REPEAT_KEYS / 2 + random() % (3 * HRE5_REPEAT_KEYS);
    std::vector<std::string> texts;
    for (u32 k = 0; k < kinds; ++k) texts.push_back("Kind " + std::to_string(k * 7919u % 100003u));
    std::vector<In> lines;
    for (int i = 0; i < 20000; ++i) {
      // Mostly a recent few, now and then any kind: the window churns.
      const u32 k = random() % 4 ? random() % std::min(kinds, (u32)HRE5_REPEAT_KEYS - 16) : random() % kinds;
      lines.push_back({texts[k].c_str(), 41, 0});
    }
    std::vector<std::string> window;  // least recently used first
    std::vector<bool> want(lines.size() + 1, false);
    for (u32 i = 0; i < lines.size(); ++i) {
      auto at = std::find(window.begin(), window.end(), lines[i].Text);
      if (at == window.end()) {
        want[i + 1] = true;
        if (window.size() == HRE5_REPEAT_KEYS) window.erase(window.begin());
      } else {
        window.erase(at);
      }
      window.push_back(lines[i].Text);
    }
    std::vector<bool> got(lines.size() + 1, false);
    for (const Out& o : RunOut(lines, 1.0))
      if (!o.Summary) got[o.Sequence] = true;
    for (u32 i = 1; i <= lines.size(); ++i) ASSERT_EQ(got[i], want[i]) << "round " << round << ", line " << i;
  }
}

// A clock that stands still, so that no summary falls due on a slow machine.
f64 StillClock() { return 5.0; }

// The real log: the console and the log file each write a flood once and
// then its counts, and the file's end says what was still counted.
class RepeatLog : public OrvantaEnv {};

TEST_F(RepeatLog, ConsoleAndFileCountTheirRepeats) {
  MoDz__BridgeTable launch = MoDz__Table;
  launch.SinceStart = StillClock;
  SyKi_l.LogSequence = 0;
  const LogOutput out = LogThrough(Home, &launch, [] {
    for (int i = 0; i < 500; ++i) {
      ORV_LOG(nullptr, 200, "Topic Consider");
      ORV_LOG(nullptr, 200, "Topic Forget");
    }
    ORV_LOG(nullptr, 41, "between");
    for (int i = 0; i < 3; ++i) ORV_LOG(nullptr, 41, "between");
    for (int i = 0; i < 3; ++i) ORV_LOG(nullptr, 47, "an error");
  });
  const std::string &console = out.Console, &file = out.File;
  for (const std::string* out : {&console, &file}) {
    EXPECT_EQ(Occurrences(*out, "Topic Consider"), 1u) << *out;
    EXPECT_EQ(Occurrences(*out, "Topic Forget"), 1u);
    EXPECT_EQ(Occurrences(*out, "last messages repeated 998 times: #002 x499, #003 x499"), 1u) << *out;
    EXPECT_EQ(Occurrences(*out, "between"), 1u);
    EXPECT_EQ(Occurrences(*out, "last message repeated 3 times"), 1u);
    EXPECT_EQ(Occurrences(*out, "an error"), 3u);
    // What was counted adds up to what was logged.
    EXPECT_EQ(LoggedCount(*out, "Topic Consider"), 500u);
    EXPECT_EQ(LoggedCount(*out, "between"), 4u);
    EXPECT_LT(out->find("last messages repeated 998"), out->find("between"));
    EXPECT_LT(out->find("last message repeated 3"), out->find("an error"));
  }
  // The summary takes the number of the last line it counts.
  EXPECT_NE(file.find(", #1001, "), std::string::npos) << file;
  EXPECT_NE(console.find("#1001_[ "), std::string::npos);
}

// The numbering starts again late in a start (the log page counts from
// there). A run of frame lines counted across the restart, and lines seen
// before it coming again after it: each summary names lines by the numbers
// they were written with since the numbering last started, so that every
// line's count adds up in the console and the file alike.
TEST_F(RepeatLog, SummariesNameLinesWrittenSinceTheNumberingRestarted) {
  MoDz__BridgeTable launch = MoDz__Table;
  launch.SinceStart = StillClock;
  SyKi_l.LogSequence = 0;
  const LogOutput out = LogThrough(Home, &launch, [] {
    for (const char* text : {"frame one", "frame two", "frame one", "frame two", "between", "frame one", "frame two"})
      ORV_LOG(nullptr, 41, "%s", text);
    Hre5_Kwy__LogSequenceRestart();
    EXPECT_EQ(SyKi_l.LogSequence, 0u);
    for (const char* text : {"anew", "again", "frame one", "frame two", "once more", "frame one", "frame two"})
      ORV_LOG(nullptr, 41, "%s", text);
  });
  const struct {
    const char* Text;
    size_t Logged;
  } lines[] = {{"frame one", 5}, {"frame two", 5}, {"between", 1}, {"anew", 1}, {"again", 1}, {"once more", 1}};
  for (const std::string* o : {&out.Console, &out.File})
    for (const auto& l : lines) EXPECT_EQ(LoggedCount(*o, l.Text), l.Logged) << l.Text << "\n" << *o;
  // The line after the restart is the first again.
  EXPECT_NE(out.File.find(", #001, 5.0s, Asset_1, Engine, 0, ----, anew\n"), std::string::npos) << out.File;
}

// A start beside the window: every frame repeats the same element lines, and
// between frames comes a skipped-frame line that carries its time, hundreds a
// minute until the flood limit holds them back. The frame's lines are listed
// once; after that their counts come out a period at a time, not before each
// skipped-frame line.
f64 gClock = 0;
f64 Clock() { return gClock; }

TEST_F(RepeatLog, NewLinesBetweenRepeatedFramesTakeNoSummaryEach) {
  MoDz__BridgeTable launch = MoDz__Table;
  launch.SinceStart = Clock;
  launch.Monotonic = Clock;
  gClock = 0;
  SyKi_l.LogSequence = 0;
  constexpr u32 kRate = 60, kSeconds = 60, kElements = 20;
  const LogOutput out = LogThrough(Home, &launch, [] {
    for (u32 frame = 0; frame < kRate * kSeconds; ++frame) {
      gClock = (f64)frame / kRate;
      for (u32 e = 0; e < kElements; ++e) ORV_LOG(nullptr, 489, "ByBz_CULLED ( Layout Chain Fail? ): SuKa_x%X", e);
      ORV_LOG(nullptr, 452, "---- HriKx_4:  MxPo_0 Too_Fast_For_Upd: Frame_Skipped @ %2.3f", gClock);
    }
  });
  for (const std::string* o : {&out.Console, &out.File}) {
    EXPECT_EQ(Occurrences(*o, "Frame_Skipped @ "), HRE5_LIMIT_BURST) << "the burst is written";
    EXPECT_EQ(LoggedCount(*o, "SuKa_x7"), kRate * kSeconds) << "every frame's line is counted";
    // The first repeats, one a period, the close's.
    EXPECT_LE(Occurrences(*o, " repeated "), 1 + kSeconds / HRE5_REPEAT_PERIOD + 1) << Tail(*o);
  }
}

// The HTML page counts the lines it drains: a summary row numbered as the
// last counted line, before the next other row or the table's end.
class RepeatPage : public OrvantaEnv {
 protected:
  std::vector<u8> Bytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> Groups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Ring{};
  MoDz__BridgeTable Launch{};
  void SetUp() override {
    OrvantaEnv::SetUp();
    Launch = MoDz__Table;
    Launch.SinceStart = StillClock;
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) Groups[k] = JxRe__Ti_t{k * 128, 0, 0, 0};
    Ring.JxKz_KuTi.Data = Bytes.data();
    Ring.JxKz_KuTi.Most = (u32)Bytes.size();
    Ring.JxRe_KuTi.Data = (u8*)Groups.data();
    Ring.JxRe_KuTi.Most = HRE5_RING_SLOTS;
    SyKi_l.MoDz = &Launch;
    SyKi_l.LogSequence = 0;
    SyKi_l.HtmlLogDrained = 0;
    SyKi_l.LogRing = &Ring;
  }
  void TearDown() override {
    SyKi_l.LogRing = nullptr;
    SyKi_l.HtmlLogFile = nullptr;
    SyKi_l.MoDz = &MoDz__Table;
    OrvantaEnv::TearDown();
  }
};

TEST_F(RepeatPage, DrainedRowsCountTheirRepeats) {
  const std::string path = Home / "page.html";
  SyKi_l.HtmlLogFile = fopen(path.c_str(), "w");
  ASSERT_NE(SyKi_l.HtmlLogFile, nullptr);
  {
    CaptureOutput quiet(Home / "console.txt");
    Hre5_Kwy__SmuKzSma__Ya(nullptr);
    for (int frame = 0; frame < 10; ++frame) {
      for (int e = 0; e < 20; ++e) ORV_LOG(nullptr, 489, "ByBz_CULLED ( Layout Chain Fail? ): SuKa_x%X", e);
      Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr);  // a drain a frame: the window outlives it
    }
    Hre5_Kwy__SmuKzSma__Sect__Cha(nullptr, "next");
    ORV_LOG(nullptr, 489, "ByBz_CULLED ( Layout Chain Fail? ): SuKa_x0");
    Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr);
    Hre5_Kwy__SmuKzSma__Yi(nullptr);
  }
  const std::string page = ReadFile(path);
  EXPECT_EQ(Occurrences(page, "SuKa_x3<"), 1u) << page;
  EXPECT_EQ(Occurrences(page, "<tr><td>"), 20u + 2u) << page;
  const size_t summary = page.find("<tr><td>200</td>");
  ASSERT_NE(summary, std::string::npos) << page;
  EXPECT_NE(page.find("last messages repeated 180 times: #001 x9, #002 x9", summary), std::string::npos);
  EXPECT_LT(summary, page.find("next</th>"));
  // After the section the last line counted again: its summary closes the table.
  EXPECT_NE(page.find("<tr><td>201</td>"), std::string::npos);
  EXPECT_LT(page.find("<tr><td>201</td>"), page.find("</table>"));
}

}  // namespace
}  // namespace orvanta_test
