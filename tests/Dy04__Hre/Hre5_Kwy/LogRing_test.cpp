#include <string.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

// A ring as the host launch makes it: 4,096 slots of 128 bytes.
class LogRing : public OrvantaEnv {
 protected:
  std::vector<u8> Bytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> Groups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Ring{};
  MoDz__BridgeTable Launch{};
  void SetUp() override {
    OrvantaEnv::SetUp();
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) Groups[k] = JxRe__Ti_t{k * 128, 0, 0, 0};
    Ring.JxKz_KuTi.Data = Bytes.data();
    Ring.JxKz_KuTi.Most = (u32)Bytes.size();
    Ring.JxRe_KuTi.Data = (u8*)Groups.data();
    Ring.JxRe_KuTi.Most = HRE5_RING_SLOTS;
    Launch = MoDz__Table;
    Launch.Monotonic = WindowPerReading;  // thousands of lines of one code
    SyKi_l.MoDz = &Launch;
    SyKi_l.LogSequence = 0;
    SyKi_l.LogRing = &Ring;
  }
  void TearDown() override {
    SyKi_l.LogRing = nullptr;
    OrvantaEnv::TearDown();
  }
  Hre5_Kwy__RingHeader Header(u32 k) {
    Hre5_Kwy__RingHeader h;
    memcpy(&h, Bytes.data() + 128 * k, sizeof h);
    return h;
  }
  const char* Text(u32 k) { return (const char*)Bytes.data() + 128 * k + 8; }
};

TEST_F(LogRing, LineGoesToItsSlot) {
  HriKx_v brain{};
  brain.BrainNumber = 3;
  {
    CaptureOutput quiet(Home / "console.txt");
    for (u32 s = 1; s <= 5000; ++s) ORV_LOG(s % 2 ? &brain : nullptr, 40 + s % 7, "line %u", s);
  }
  for (u32 s = 5000 - HRE5_RING_SLOTS + 1; s <= 5000; ++s) {
    const u32 k = (s - 1) & 0xFFF;
    const std::string want = "line " + std::to_string(s);
    ASSERT_STREQ(Text(k), want.c_str()) << s;
    EXPECT_EQ(Groups[k].ItemCount, want.size() + 1) << s;
    EXPECT_EQ(Groups[k].ItemRoom, s);
    EXPECT_EQ(Groups[k].FirstItem, 128 * k);
    EXPECT_EQ(Header(k).Code, 40 + s % 7) << s;
    EXPECT_EQ(Header(k).Context, s % 2 ? 3 : 0) << s;
    EXPECT_GE(Header(k).Seconds, 0.0f);
  }
}

TEST_F(LogRing, LongLineIsCutAtACharacterBoundary) {
  // 118 ASCII bytes, then two-byte characters: byte 119 of the text would
  // be the first half of one.
  std::string line(118, 'a');
  while (line.size() < 300) line += "\xC3\xA9";
  {
    CaptureOutput quiet(Home / "console.txt");
    ORV_LOG(nullptr, 41, "%s", line.c_str());
  }
  EXPECT_EQ(strlen(Text(0)), 118u);
  EXPECT_EQ(Groups[0].ItemCount, 119u);
  const struct {
    const char* text;
    u32 room, want;
  } cuts[] = {{"abc", 3, 3}, {"abcd", 3, 3}, {"ab\xC3\xA9", 3, 2}, {"a\xE2\x82\xAC", 4, 4}, {"a\xE2\x82\xAC", 3, 1},
              {"\xF0\x9F\x98\x80x", 4, 4}, {"\xF0\x9F\x98\x80x", 3, 0}};
  for (auto& c : cuts) EXPECT_EQ(Hre5_Kwy__RingCut(c.text, c.room), c.want) << c.text << " " << c.room;
}

// Four slots written over and over while a reader reads the backlog: line
// n goes to slot n & 3 with the number 1 + (n & 3) + 4,096 (n >> 2), so the
// last 4,096 numbers always name one line per slot. Writers take turns, as
// under the log's lock; the reader takes none. A line shown must be shown
// with its own text, never with the text of the line rewriting its slot.
std::string LapText(u32 s) {
  std::string t;
  while (t.size() < 100) t += std::to_string(s) + ",";
  return t;
}

TEST_F(LogRing, ABacklogLineIsNeverShownWithAnotherLinesText) {
  constexpr u32 kWriters = 3, kLines = 20000;
  std::mutex turns;
  u32 next = 0;
  std::atomic<u32> writing{kWriters}, reads{0};
  // The writers go on until the reader has read twice beside them: on a
  // loaded machine it may get no turn within their first lines.
  auto write = [&] {
    for (u32 k = 0; k < kLines || reads.load() < 2; ++k) {
      std::lock_guard<std::mutex> hold(turns);
      const u32 n = next++;
      const u32 s = 1 + (n & 3) + 4096 * (n >> 2);
      Hre5_Kwy__RingWrite(nullptr, 40, s, 0.0f, LapText(s).c_str());
      __atomic_store_n(&SyKi_l.LogSequence, s, __ATOMIC_RELEASE);
    }
    writing--;
  };
  std::vector<std::thread> writers;
  for (u32 t = 0; t < kWriters; ++t) writers.emplace_back(write);
  u32 shown = 0, torn = 0;
  std::string first_torn;
  std::vector<char> out(8192);
  while (writing > 0) {
    Hre7_Me__LogBacklog__Fo_wu(out.data(), (u32)out.size(), HRE5_RING_SLOTS);
    ++reads;
    for (const char* p = out.data(); *p;) {
      const char* end = strchr(p, '\n');
      if (!end) break;
      const std::string line(p, end);
      p = end + 1;
      const size_t mark = line.find('>');
      if (mark == std::string::npos || line.back() != '.') continue;
      const u32 s = (u32)std::stoul(line.substr(0, mark));
      ++shown;
      if (line.substr(mark + 1, line.size() - mark - 2) != LapText(s)) {
        if (!torn++) first_torn = line;
      }
    }
  }
  for (auto& t : writers) t.join();
  EXPECT_EQ(torn, 0u) << "of " << shown << " lines shown; the first: " << first_torn;
  EXPECT_GT(shown, 0u);
}

TEST_F(LogRing, NoRingNoWrite) {
  SyKi_l.LogRing = nullptr;
  {
    CaptureOutput quiet(Home / "console.txt");
    ORV_LOG(nullptr, 41, "x");
  }
  EXPECT_EQ(Groups[0].ItemCount, 0u);
  EXPECT_EQ(Bytes[8], 0);
}

}  // namespace
}  // namespace orvanta_test
