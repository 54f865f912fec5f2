/*
 * Checks the compact byte encoding of UTF-8 text in both directions, along with the comparisons,
 * the syllable extraction and the listing that read encoded bytes. Encode and Decode wrap the
 * library calls with a fresh decoder state each time, so no window or mode carries over from one
 * text to the next. Tables of exact bytes pin the codes, and seeded random texts pin the round
 * trip. The end code 0xFF can also occur as data after the escape 0xEE, and several tests turn on
 * telling the two apart.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Hre7_Me.h"

using Bytes = std::vector<u8>;

// Returns exactly the bytes written, end code included. A length of 0 tells the encoder to read up
// to the NUL; with_nul = false passes the real length instead, which makes a difference only for a
// text that is not empty.
static Bytes Encode(const std::string& text, u32 size = 256, u64 view_word = 0x100003001ull, bool with_nul = true) {
  Hre7_Me__DecoderState state{};
  Hre7_Me__TextView view = Hre7_Me__View(view_word);
  Bytes out(size);
  u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, out.data(), size, text.c_str(),
                                             with_nul ? 0 : (u32)text.size(), &state, &view);
  out.resize(n);
  return out;
}

// The returned string stops at the first NUL in the buffer, while result receives the decoder's
// own count, which includes the NUL. Tests that care about the size check both.
static std::string Decode(const Bytes& text, u64 view_word = 0x100003001ull, u32 size = 1024, u32* result = nullptr) {
  Hre7_Me__DecoderState state{};
  Hre7_Me__TextView view = Hre7_Me__View(view_word);
  std::string out(size, '\0');
  u32 n = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(nullptr, &view, out.data(), size, text.data(), (u32)text.size(), &state);
  if (result) *result = n;
  return std::string(out.c_str());
}

// U+0416 becomes 0xEA, its high byte 0x04, then its low byte 0x16; going back to 'a' needs 0xEA
// 0x00 first. U+1F600 lies in another plane and takes 0xE6 0x01 0xF6 before its low byte, after
// which U+1F300 needs only 0xEA 0xF3. A low byte that equals a code, such as 0xE9 for U+00E9, is
// preceded by 0xEE.
TEST(CompactEncode, ByteExactCases) {
  struct {
    const char* name;
    std::string text;
    Bytes expected;
    bool counted;  // the text's length is given, so no NUL follows it
  } const cases[] = {
      {"punctuation", "Hello, world.", {'H', 'e', 'l', 'l', 'o', 0xE5, 0xE1, 'w', 'o', 'r', 'l', 'd', 0xE9, 0xFF}},
      {"window", "\xD0\x96", {0xEA, 0x04, 0x16, 0xFF}},
      {"window back", "\xD0\x96" "a", {0xEA, 0x04, 0x16, 0xEA, 0x00, 0x61, 0xFF}},
      {"escape", "\xC3\xA9", {0xEE, 0xE9, 0xFF}},
      {"planes", "\xF0\x9F\x98\x80\xF0\x9F\x8C\x80", {0xE6, 0x01, 0xF6, 0x00, 0xEA, 0xF3, 0x00, 0xFF}},
      {"markup", "^1", {0xE4, 0xFF}},
      {"markup twice", "^1^1", {0xE4, '^', '1', 0xFF}},
      {"syllables", "^Hx", {0xE7, 0x01, 0xFF, 0xE3, 0xFF}},
      {"no syllable", "^Q", {'^', 'Q', 0xFF}},
      {"line breaks", "a\nb\r\xE2\x80\xA8", {'a', 0xED, 'b', 0xED, 0xED, 0xFF}},
      // A last character with low byte 0xFF is escaped data, not the end code.
      {"y diaeresis", "\xC3\xBF", {0xEE, 0xFF, 0xFF}, true},
      {"y diaeresis and NUL", "\xC3\xBF", {0xEE, 0xFF, 0xFF}},
      {"U+04FF", "\xD3\xBF", {0xEA, 0x04, 0xEE, 0xFF, 0xFF}, true},
      {"U+1F6FF", "\xF0\x9F\x9B\xBF", {0xE6, 0x01, 0xF6, 0xEE, 0xFF, 0xFF}, true},
      {"counted", "ab", {'a', 'b', 0xFF}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.text, 256, 0x100003001ull, !c.counted), c.expected) << c.name;
}

TEST(CompactEncode, OutputLimits) {
  EXPECT_EQ(Encode("abc", 1), Bytes({0xFF})) << "one byte holds only the end code";
  // The cut text takes three of the four bytes: 'c' is dropped although it and the end code would
  // just fit. The syllable case below likewise ends one byte short of its limit.
  EXPECT_EQ(Encode("abc", 4), Bytes({'a', 'b', 0xFF}));
  Hre7_Me__DecoderState state{};
  Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  u8 out[4];
  // With no room at all not even the end code is written, so the count is 0 and callers cannot
  // rely on finding 0xFF.
  EXPECT_EQ(Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, out, 0, "abc", 0, &state, &view), 0u);
  // A syllable run that does not fit stays plain text.
  EXPECT_EQ(Encode("^HxHa", 6), Bytes({'^', 'H', 'x', 'H', 0xFF}));
}

TEST(CompactEncode, BracketsUnderViewBitFour) {
  // The two view words differ only in bit 0x10. With it set the brackets become the codes 0xF0 and
  // 0xEC; without it they stay plain characters.
  EXPECT_EQ(Encode("(a)", 64, 0x100003011ull), Bytes({0xF0, 'a', 0xEC, 0xFF}));
  EXPECT_EQ(Encode("(a)", 64, 0x100003001ull), Bytes({'(', 'a', ')', 0xFF}));
}

TEST(CompactDecode, Cases) {
  u32 n = 0;
  EXPECT_EQ(Decode(Encode("Hello, world."), 0x100003001ull, 1024, &n), "Hello, world.");
  // The 13 characters and the NUL.
  EXPECT_EQ(n, 14u);
  EXPECT_EQ(Decode({0xE6, 0x01, 0xF6, 0x00, 0xEA, 0xF3, 0x00, 0xFF}), "\xF0\x9F\x98\x80\xF0\x9F\x8C\x80");
  // Three characters and a NUL would fill the four bytes exactly, yet 'c' is dropped; the count of
  // 3 is "ab" with its NUL.
  EXPECT_EQ(Decode(Encode("abc"), 0x100003001ull, 4, &n), "ab");
  EXPECT_EQ(n, 3u);
  // The text behind 0xE4 belongs to one form of the entry and shows only when view bit 0x2000 is
  // set, which is all that separates 0x3001 from 0x1001.
  EXPECT_EQ(Decode({0xE4, 0x41, 0xFF}, 0x1001), "");
  EXPECT_EQ(Decode({0xE4, 0x41, 0xFF}, 0x3001), "A");
  EXPECT_EQ(Decode({0xE7, 0x01, 0x02, 0xFF, 0xE3, 0xFF}, 0x3023), "^HxHa");
  // Clearing view bit 0x02 drops the syllable run along with its caret.
  EXPECT_EQ(Decode({0xE7, 0x01, 0x02, 0xFF, 0xE3, 0xFF}, 0x3021), "");
  EXPECT_EQ(Decode({'a', 0xF1, 'b', 0xF5, 'c', 0xF9, 0xFD, 0xFF}), "a\vb\tc!?");
}

// A piece that does not fit ends the text: nothing after it is written, and
// a syllable is written whole or not at all.
TEST(CompactDecode, CutAtTheFirstPieceThatDoesNotFit) {
  const Bytes comma_syllable = {'A', 0xE5, 0xE7, 0x01, 0xFF, 0xE3, 0xFF};  // "A,Hx"
  // In "syllable cut", "A," takes two of four bytes and "Hx" with the NUL needs three, so not even
  // the 'H' is written. In "emoji cut" the trailing 'b' would fit behind the 'a', but it must not
  // appear once the four-byte emoji has been refused.
  struct {
    const char* name;
    Bytes text;
    u64 view;
    u32 size;
    const char* expected;
  } const cases[] = {
      {"all fits", comma_syllable, 0x3000FF003ull, 5, "A,Hx"},
      {"syllable cut", comma_syllable, 0x3000FF003ull, 4, "A,"},
      {"comma cut", comma_syllable, 0x3000FF003ull, 3, "A"},
      {"mode mark cut", {'a', 0xE4, 'b', 0xFF}, 0x3021ull, 3, "a"},
      {"mode mark fits", {'a', 0xE4, 'b', 0xFF}, 0x3021ull, 6, "a^1b"},
      {"emoji cut", {'a', 0xE6, 0x01, 0xF6, 0x00, 0xE6, 0x00, 0x00, 'b', 0xFF}, 0x100003001ull, 5, "a"},
  };
  for (const auto& c : cases) {
    u32 n = 0;
    EXPECT_EQ(Decode(c.text, c.view, c.size, &n), c.expected) << c.name;
    EXPECT_EQ(n, strlen(c.expected) + 1) << c.name;
  }
}

// Every encoded text ends with its end code and decodes back to its input:
// random texts without markup, whose last characters take every low byte.
// ORVANTA_LONG_TESTS=n runs n times as many.
TEST(CompactText, EveryTextEndsWithItsEndCode) {
  // An unset, zero, negative or non-numeric value leaves the factor at 1.
  const char* scale = getenv("ORVANTA_LONG_TESTS");
  const int count = 100000 * (scale && atoi(scale) > 0 ? atoi(scale) : 1);
  // The fixed seed makes the text number printed on failure reproducible, and a longer run starts
  // with the same texts as a short one.
  std::mt19937 rng(22);
  // Windows and ranges of characters that come back as themselves ('^' and
  // the line ends that all decode as LF stay out).
  const u32 windows[] = {0x0000, 0x0100, 0x0400, 0x2000, 0x4E00, 0xFF00, 0x1F600, 0x10FF00};
  const u32 ranges[][2] = {{0x20, 0x5D}, {0x5F, 0x7E}, {0x09, 0x0B}, {0xA0, 0x2FF}, {0x400, 0x4FF},
                           {0xE000, 0xFFFF}, {0x1F300, 0x1F6FF}};
  auto valid = [](u32 c) {
    return c != 0 && c != '^' && c != '\r' && c != 0x85 && c != 0x2028 && c != 0x200B &&
           !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
  };
  // Writes one code point as UTF-8. U+0416 takes the two-byte branch: 0xC0 | 0x10 gives 0xD0 and
  // 0x80 | 0x16 gives 0x96. The caller has to filter with valid first, as nothing is checked here.
  auto append = [](std::string& text, u32 c) {
    char b[4];
    int n = c < 0x80 ? (b[0] = (char)c, 1)
            : c < 0x800 ? (b[0] = (char)(0xC0 | c >> 6), b[1] = (char)(0x80 | (c & 63)), 2)
            : c < 0x10000 ? (b[0] = (char)(0xE0 | c >> 12), b[1] = (char)(0x80 | (c >> 6 & 63)),
                             b[2] = (char)(0x80 | (c & 63)), 3)
                          : (b[0] = (char)(0xF0 | c >> 18), b[1] = (char)(0x80 | (c >> 12 & 63)),
                             b[2] = (char)(0x80 | (c >> 6 & 63)), b[3] = (char)(0x80 | (c & 63)), 4);
    text.append(b, (size_t)n);
  };
  Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  for (int t = 0; t < count; ++t) {
    std::string text;
    int len = (int)(rng() % 12);
    for (int i = 0; i < len; ++i) {
      const u32* r = ranges[rng() % 7];
      u32 c = r[0] + rng() % (r[1] - r[0] + 1);
      if (valid(c)) append(text, c);
    }
    u32 last;
    // The low byte follows the text number, so 256 texts in a row cover all its values, and only
    // the window is drawn again on a refusal. The loop ends because each low byte has a valid
    // window: 0x00, for instance, fails in window 0 but passes in 0x0100.
    do last = windows[rng() % 8] | (u32)(t & 0xFF);
    while (!valid(last));
    append(text, last);

    Hre7_Me__DecoderState state{};
    u8 out[256];
    // The text holds at least its last character, so the length is never 0 and the encoder does
    // not fall back to looking for a NUL.
    u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, out, sizeof out, text.c_str(), (u32)text.size(), &state,
                                               &view);
    ASSERT_GE(n, 1u) << t;
    ASSERT_EQ(out[n - 1], 0xFF) << t;
    // Bytes after the text must not be read as part of it: the end code stops
    // the decoder before them.
    Bytes followed(out, out + n);
    followed.insert(followed.end(), {'Z', 'Z', 0xEA, 0x05, 'Z'});
    ASSERT_EQ(Decode(followed), text) << t << " ends in U+" << std::hex << last;
  }
}

// The comparisons read their second text up to its end code; an exact-size
// heap block shows any read past it under AddressSanitizer.
TEST(CompactCompare, TextsEndingInEveryLowByteStayInsideTheirBlocks) {
  Bytes a = Encode("a", 256, 0x100003001ull, false);
  for (u32 low = 1; low < 256; ++low) {
    std::string text;
    // U+0101 to U+01FF all take two UTF-8 bytes, so the two appends below are enough. Low byte 0
    // is left out.
    u32 c = 0x100 | low;
    text += (char)(0xC0 | c >> 6);
    text += (char)(0x80 | (c & 63));
    Bytes encoded = Encode(text, 256, 0x100003001ull, false);
    // Encode shrinks a 256-byte vector whose capacity stays, so a read past the text could go
    // unnoticed there. The copy ends right behind the end code.
    std::unique_ptr<u8[]> exact(new u8[encoded.size()]);
    memcpy(exact.get(), encoded.data(), encoded.size());
    EXPECT_LT(Hre7_Me__NuDru__KrzKra__wi(a.data(), exact.get(), (u32)a.size()), 0) << low;
    // The count takes in the NUL, so the ends of both texts are compared too, not just the
    // character.
    EXPECT_EQ(Hre7_Me__Utf8__KrzKra_wi(text.c_str(), exact.get(), (u32)text.size() + 1), 0) << low;
  }
  // U+00FF is encoded as 0xEE 0xFF 0xFF: the first 0xFF is data and the second is the end code. A
  // comparison that took the escaped byte for the end, or missed the real one, would go wrong
  // here.
  Bytes y = Encode("\xC3\xBF", 256, 0x100003001ull, false);
  std::unique_ptr<u8[]> exact(new u8[y.size()]);
  memcpy(exact.get(), y.data(), y.size());
  EXPECT_LT(Hre7_Me__NuDru__KrzKra__wi(a.data(), exact.get(), (u32)a.size()), 0);
}

TEST(CompactDecode, TabsRoundTrip) {
  EXPECT_EQ(Decode(Encode("a\tb\vc")), "a\tb\vc");
}

TEST(CompactDecode, TruncatedWindowCodeStops) {
  // The text has no end code and breaks off inside the 0xE2 code, so the length passed in is all
  // that can stop the decoder.
  EXPECT_EQ(Decode({'a', 0xE2, 0x00}), "a");
}

TEST(CompactText, RandomRoundTrip) {
  std::mt19937 rng(1234);
  const u32 ranges[][2] = {{0x21, 0x7E}, {0xA1, 0x24F}, {0x400, 0x4FF}, {0x4E00, 0x9FFF}, {0x1F300, 0x1F64F}};
  for (int t = 0; t < 100000; ++t) {
    std::string text;
    int len = (int)(rng() % 24);
    for (int i = 0; i < len; ++i) {
      const u32* r = ranges[rng() % 5];
      u32 c = r[0] + rng() % (r[1] - r[0] + 1);
      // A caret could start markup, which does not come back as the same text under this view.
      if (c == '^') c = 'x';
      char b[4];
      int n = c < 0x80 ? (b[0] = (char)c, 1)
              : c < 0x800 ? (b[0] = (char)(0xC0 | c >> 6), b[1] = (char)(0x80 | (c & 63)), 2)
              : c < 0x10000 ? (b[0] = (char)(0xE0 | c >> 12), b[1] = (char)(0x80 | (c >> 6 & 63)),
                               b[2] = (char)(0x80 | (c & 63)), 3)
                            : (b[0] = (char)(0xF0 | c >> 18), b[1] = (char)(0x80 | (c >> 12 & 63)),
                               b[2] = (char)(0x80 | (c >> 6 & 63)), b[3] = (char)(0x80 | (c & 63)), 4);
      text.append(b, (size_t)n);
    }
    ASSERT_EQ(Decode(Encode(text, 512)), text) << t;
  }
}

TEST(CompactCompare, ThreeOrders) {
  Bytes abc = Encode("abc"), abd = Encode("abd"), upper = Encode("ABC");
  EXPECT_LT(Hre7_Me__NuDru__KrzKra__wi(abc.data(), abd.data(), (u32)abc.size()), 0);
  EXPECT_LT(Hre7_Me__NuDru__KrzGwo__wi(abc.data(), abd.data(), (u32)abc.size()), 0);
  EXPECT_LT(Hre7_Me__NuDru__KrzKry__wi(abc.data(), abd.data(), (u32)abc.size()), 0);
  // Of the two orders tried on "ABC" and "abc", KrzGwo takes them as equal and KrzKra tells them
  // apart; on "abc" against "abd" all three agree.
  EXPECT_EQ(Hre7_Me__NuDru__KrzGwo__wi(upper.data(), abc.data(), (u32)upper.size()), 0);
  EXPECT_NE(Hre7_Me__NuDru__KrzKra__wi(upper.data(), abc.data(), (u32)upper.size()), 0);
  // Here the count is in UTF-8 bytes with the NUL, 3 + 1.
  EXPECT_EQ(Hre7_Me__Utf8__KrzKra_wi("abc", abc.data(), 4), 0);
  EXPECT_EQ(Hre7_Me__Utf8__KrzGwo_wi("ABC", abc.data(), 4), 0);
  EXPECT_GT(Hre7_Me__Utf8__KrzKry_wi("abd", abc.data()), 0);
}

TEST(CompactListing, SyllableBytesAndListing) {
  // A run of two syllables, 0x01 and 0x02, between plain letters, then a window switch whose data
  // bytes 0x04 and 0x16 must not be taken for codes or syllables.
  Bytes text = {'x', 0xE7, 0x01, 0x02, 0xFF, 0xE3, 'y', 0xEA, 0x04, 0x16, 0xFF};
  u8 bytes[8];
  EXPECT_EQ(Hre7_Me__SkzDru_ChyBra__Fo_wu(nullptr, bytes, sizeof bytes, text.data(), (u32)text.size()), 2u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  char listing[1024];
  u32 n = Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(nullptr, nullptr, listing, sizeof listing, text.data(), (u32)text.size());
  std::string s(listing, n);
  EXPECT_EQ(s.rfind("x\n- [  1] Do_x3: ", 0), 0u) << s;
  EXPECT_NE(s.find("{MODE}  [Ti_xE7]"), std::string::npos) << s;
  EXPECT_NE(s.find("Ti_x1 -=|=- "), std::string::npos) << s;
  EXPECT_NE(s.find("{STREAM}  [Ti_xEA]\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("_x4"), std::string::npos) << "window data is skipped: " << s;
}

// Values run in groups of eight, so "Hra" is 15 * 8 + 2 = 122. On success the cursor moves past
// what was read. Unknown or incomplete text such as "Tr" gives 255 and leaves the cursor in place,
// so a caller that loops must test for 255 or it will not advance.
TEST(Syllables, Parse) {
  struct {
    const char* text;
    u32 value;
    size_t consumed;
  } const cases[] = {{"Hz", 0, 2}, {"Chx", 9, 3}, {"Smy", 255, 0}, {"Hra", 15 * 8 + 2, 3}, {" ", 0, 1},
                     {".", 2, 1},  {"7Ta", 10 * 8 + 2, 3}, {"Q", 255, 0}, {"Tr", 255, 0}, {"", 255, 0}};
  for (const auto& c : cases) {
    const char* p = c.text;
    EXPECT_EQ(SkzDru_TxCho__PyDru_Ascii__MyFa_wu(&p, c.text + strlen(c.text)), c.value) << c.text;
    EXPECT_EQ((size_t)(p - c.text), c.consumed) << c.text;
  }
}
