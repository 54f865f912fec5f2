// UTF-8 to UTF-16 over texts long enough for the block path: damage at every
// byte and every output size must stop exactly where one code point at a
// time would, whatever the block and group edges.
#include <gtest/gtest.h>

#include "Hre7_Me.h"

#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// iconv's UTF-16LE of text up to the first ill-formed or cut sequence, and
// whether it reached the end.
bool IconvPrefix(const std::string& text, std::vector<u16>* units) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  EXPECT_NE(cd, (iconv_t)-1);
  std::vector<char> out(text.size() * 4 + 16);
  char* in = (char*)text.data();
  size_t in_left = text.size();
  char* o = out.data();
  size_t out_left = out.size();
  bool whole = iconv(cd, &in, &in_left, &o, &out_left) != (size_t)-1;
  iconv_close(cd);
  units->assign((const u16*)out.data(), (const u16*)o);
  return whole;
}

// Mixed scripts with four-byte characters falling on every block position,
// and a run of ASCII longer than a group in the middle.
std::string MixedText(size_t shift) {
  std::string s(shift, 'x');
  const char* pieces[] = {"ab", "\xC3\xA9", "\xE4\xB8\x96", "\xF0\x9F\x98\x80", " ", "\xD0\x96\xD0\xB8",
                          "\xE0\xA4\xA8", "\xF4\x8F\xBF\xBF", "z"};
  for (size_t i = 0; s.size() < 360; ++i) {
    s += pieces[(i * 7 + i / 9) % 9];
    if (s.size() > 110 && s.size() < 120) s += std::string(150, 'a' + (char)(i % 26));
  }
  return s;
}

void ExpectSame(const std::string& text, u32 length) {
  std::vector<u16> ref;
  bool whole = IconvPrefix(text, &ref);
  std::vector<u16> out(text.size() + 2, 0xEEEE);
  u32 n = Utf16_ChyUtf8__Fo_wu(out.data(), (u32)out.size(), text.c_str(), length);
  ASSERT_EQ(n, whole ? ref.size() : 0u) << testing::PrintToString(text);
  ASSERT_TRUE(std::equal(ref.begin(), ref.end(), out.begin())) << testing::PrintToString(text);
  ASSERT_EQ(out[ref.size()], 0) << "terminated where it stopped";
}

TEST(Utf16Blocks, DamageAtEveryByteStopsWhereTheTextBreaks) {
  const int damage[] = {0xFF, 0x80, 0xBF, 'A', 0xC3, 0xE2, 0xED, 0xF0, 0xF4, 0xC0};
  for (size_t shift = 0; shift < 16; shift += 5) {
    const std::string good = MixedText(shift);
    ExpectSame(good, (u32)good.size());
    for (size_t at = 0; at < good.size(); ++at)
      for (int v : damage) {
        std::string bad = good;
        bad[at] = (char)v;
        ExpectSame(bad, (u32)bad.size());
        ExpectSame(bad, 0);
        // Cut short: a sequence open at the given length is ill formed.
        ExpectSame(bad.substr(0, at + 1), (u32)at + 1);
      }
  }
}

TEST(Utf16Blocks, EveryOutputSizeKeepsWholeCodePoints) {
  for (size_t shift = 0; shift < 16; shift += 3) {
    const std::string text = MixedText(shift);
    std::vector<u16> ref;
    ASSERT_TRUE(IconvPrefix(text, &ref));
    for (u32 capacity = 1; capacity <= ref.size() + 1; ++capacity) {
      std::vector<u16> out(capacity + 1, 0xEEEE);
      u32 n = Utf16_ChyUtf8__Fo_wu(out.data(), capacity, text.c_str(), (u32)text.size());
      ASSERT_EQ(n, capacity > ref.size() ? ref.size() : 0u) << capacity;
      // The units that fit, without half a surrogate pair.
      size_t k = capacity - 1 < ref.size() ? capacity - 1 : ref.size();
      if (k < ref.size() && ref[k] >= 0xDC00 && ref[k] <= 0xDFFF) --k;
      ASSERT_TRUE(std::equal(ref.begin(), ref.begin() + k, out.begin())) << capacity;
      ASSERT_EQ(out[k], 0) << capacity;
      ASSERT_EQ(out[capacity], 0xEEEE) << "nothing past the capacity";
    }
  }
}

TEST(Utf16Blocks, NulEndsTheText) {
  for (size_t at : {90u, 200u, 330u}) {  // among mixed scripts, in the ASCII run, near the end
    std::string text = MixedText(0);
    while (((u8)text[at] & 0xC0) == 0x80) ++at;
    text.insert(at, 1, '\0');  // between code points: the text before it is whole
    std::vector<u16> ref;
    ASSERT_TRUE(IconvPrefix(text.substr(0, at), &ref));
    for (u32 length : {(u32)text.size(), 0u}) {
      std::vector<u16> out(text.size() + 2, 0xEEEE);
      ASSERT_EQ(Utf16_ChyUtf8__Fo_wu(out.data(), (u32)out.size(), text.c_str(), length), ref.size()) << at;
      EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin())) << at;
      EXPECT_EQ(out[ref.size()], 0) << at;
    }
  }
}

}  // namespace
