#include <string.h>

#include <string>
#include <vector>

#include "Hre5_Kwy.h"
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
