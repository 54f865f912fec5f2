/*
 * Checks Unicode helpers for decoding, validating, copying, splitting and converting text between
 * UTF-8, UTF-16 and UTF-32. The first tests use small fixed inputs whose results, pointer offsets
 * and neighbouring bytes are known in advance. The last three build random code points, let iconv
 * encode them, and compare the helpers with iconv in both results and refusals. Those three share
 * the Iconv wrapper and RandomCodePoint, and use fixed seeds so that a failing iteration can be
 * repeated.
 */
#include <gtest/gtest.h>

#include "Hre7_Me.h"

#include <errno.h>
#include <iconv.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Takes ints because values such as 0xC3 would be a narrowing error in a braced list of signed
// char. The string carries its own length, so a zero byte in the middle survives, which the
// validation cases need.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s.push_back((char)x);
  return s;
}

// Consumed is how far the decoder must advance the pointer. Ill-formed input yields 0xFFFD and
// advances one byte whatever length the lead byte announces, so decoding can resume at the next
// byte.
struct DecodeCase {
  std::string Text;
  u32 CodePoint;
  u32 Consumed;
};

TEST(Unicode, DecodeOneCodePoint) {
  const DecodeCase cases[] = {
      {"A", 'A', 1},
      {Bytes({0xC3, 0xA9}), 0xE9, 2},
      {Bytes({0xE2, 0x82, 0xAC}), 0x20AC, 3},
      {Bytes({0xF0, 0x9F, 0x98, 0x80}), 0x1F600, 4},
      {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), 0x10FFFF, 4},
      {Bytes({0xED, 0x9F, 0xBF}), 0xD7FF, 3},
      {Bytes({0xC0, 0x80}), 0xFFFD, 1},              // over-long NUL
      {Bytes({0xC1, 0xBF}), 0xFFFD, 1},              // over-long
      {Bytes({0xE0, 0x80, 0x80}), 0xFFFD, 1},        // over-long three bytes
      {Bytes({0xED, 0xA0, 0x80}), 0xFFFD, 1},        // encoded surrogate
      {Bytes({0xF0, 0x80, 0x80, 0x80}), 0xFFFD, 1},  // over-long four bytes
      {Bytes({0xF4, 0x90, 0x80, 0x80}), 0xFFFD, 1},  // above U+10FFFF
      {Bytes({0xF5, 0x80, 0x80, 0x80}), 0xFFFD, 1},
      {Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), 0xFFFD, 1},
      {Bytes({0x80}), 0xFFFD, 1},                    // stray continuation
      {Bytes({0xC3, 0x41}), 0xFFFD, 1},              // missing continuation
      {Bytes({0xE2, 0x82}), 0xFFFD, 1},              // cut by the terminator
      {Bytes({0xF0, 0x9F, 0x98}), 0xFFFD, 1},
  };
  for (const DecodeCase& c : cases) {
    // The decoder moves this pointer, so its distance from the start of the string is the consumed
    // length. For C3 A9 it returns (3 << 6) | 0x29 = 0xE9 and p ends two bytes on.
    const char* p = c.Text.c_str();
    EXPECT_EQ(Utf8__MyFa_ucd(&p), c.CodePoint) << testing::PrintToString(c.Text);
    EXPECT_EQ((u32)(p - c.Text.c_str()), c.Consumed) << testing::PrintToString(c.Text);
  }
  // At the terminator the decoder returns 0, which lets a caller loop until 0. The second call on
  // walk shows that the pointer was left exactly on the terminator after the two-byte sequence.
  const char* empty = "";
  EXPECT_EQ(Utf8__MyFa_ucd(&empty), 0u);
  const char* walk = "\xC3\xA9";
  EXPECT_EQ(Utf8__MyFa_ucd(&walk), 0xE9u);
  EXPECT_EQ(Utf8__MyFa_ucd(&walk), 0u);
}

// The bound counts units and must include the terminator: "abc" needs 4, and with 3 both forms
// return 0 instead of reading on. The Fo forms count the terminator in their result and the Fx
// forms leave it out, so the same text gives 4 and 3.
TEST(Unicode, LengthsStayInsideTheirBound) {
  EXPECT_EQ(Utf8__Fo_wu("abc", 3), 0u);
  EXPECT_EQ(Utf8__Fo_wu("abc", 4), 4u);
  EXPECT_EQ(Utf8__Fx_wu("abc", 4), 3u);
  EXPECT_EQ(Utf8__Fx_wu("abc", 3), 0u);
  const u16 w[] = {'a', 'b', 0, 'c'};
  EXPECT_EQ(Utf16__Fx_wu(w, 4), 2u);
  EXPECT_EQ(Utf16__Fo_wu(w, 4), 3u);
  EXPECT_EQ(Utf16__Fo_wu(w, 2), 0u);
  const u32 d[] = {'a', 0};
  EXPECT_EQ(Utf32__Fx_wu(d, 2), 1u);
  EXPECT_EQ(Utf32__Fo_wu(d, 1), 0u);
}

TEST(Unicode, SequenceAndRangeValidation) {
  struct Case {
    std::string Text;
    u32 Valid;
  };
  // Forty ASCII bytes push the interesting sequence to offset 40, so a validator that handles
  // plain ASCII in bulk still has to notice it. With the suffix the text is 82 or more bytes long.
  std::string ascii(40, 'x');
  const Case cases[] = {
      {"", 1},
      {ascii, 1},
      {ascii + Bytes({0xC3, 0xA9}) + ascii, 1},
      {ascii + Bytes({0xED, 0xA0, 0x80}) + ascii, 0},
      {ascii + Bytes({0xE2, 0x82}), 0},              // incomplete at the end
      {ascii + Bytes({0xF4, 0x90, 0x80, 0x80}), 0},
      {ascii + Bytes({0xC0, 0x80}), 0},
      {Bytes({0x41, 0x00, 0x42}), 1},                // a NUL is a well-formed byte
      {ascii + Bytes({0xF0, 0x9F, 0x98, 0x80}) + ascii + Bytes({0xBF}), 0},
  };
  // The range is passed as begin and end pointers, so a zero byte does not end it and an empty
  // range counts as valid.
  for (const Case& c : cases)
    EXPECT_EQ(Utf8__Grx_y(c.Text.data(), c.Text.data() + c.Text.size()), c.Valid) << testing::PrintToString(c.Text);

  // The second argument is the sequence length. E0 9F BF would decode to 0x7FF, which belongs in
  // two bytes, and F4 90 80 80 to 0x110000, one past the last code point; both are refused.
  EXPECT_EQ(Utf8__UCD_Grx_y("\xE2\x82\xAC", 3), 1u);
  EXPECT_EQ(Utf8__UCD_Grx_y("\xE0\x9F\xBF", 3), 0u);
  EXPECT_EQ(Utf8__UCD_Grx_y("\xF4\x8F\xBF\xBF", 4), 1u);
  EXPECT_EQ(Utf8__UCD_Grx_y("\xF4\x90\x80\x80", 4), 0u);
  EXPECT_EQ(Utf8__UCD_Grx_y("\xC1", 1), 0u);
  // The literal holds one byte and its terminator, so a length of 7 must not make the helper read
  // seven bytes.
  EXPECT_EQ(Utf8__UCD_Grx_y("\xF4", 7), 1u) << "other lengths test only the lead byte";
  EXPECT_EQ(Utf8__UCD_Grx_y("\xF5", 7), 0u);
}

TEST(Unicode, BackStepCountsCodePoints) {
  // Sequence lengths are 1, 2, 3, 4 and 1, eleven bytes in all. Two steps back from the end pass z
  // and the four-byte sequence, hence end - 5; four steps reach the two-byte one at text + 1.
  const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
  const char* end = text + strlen(text);
  EXPECT_EQ(Utf8__MyFi_vutf8(end, 0), end);
  EXPECT_EQ(Utf8__MyFi_vutf8(end, 1), end - 1);
  EXPECT_EQ(Utf8__MyFi_vutf8(end, 2), end - 5);
  EXPECT_EQ(Utf8__MyFi_vutf8(end, 4), text + 1);
  EXPECT_EQ(Utf8__MyFi_vutf8(end, 5), text);
}

TEST(Unicode, Copies) {
  char out[8];
  // The filler makes a write past the given capacity visible: after a copy with capacity 4, out[4]
  // must still be 'Z'.
  memset(out, 'Z', sizeof out);
  EXPECT_EQ(Utf8_ChyNy__Fo_wu(out, 4, "abcdef"), 4u);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(out[4], 'Z');
  EXPECT_EQ(Utf8_ChyNy__Fo_wu(out, 4, ""), 1u);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Utf8_ChyNy__Fx_wu(out, 8, "abc"), 3u);
  EXPECT_EQ(Utf8_ChyNy__Fo_wu(out, 0, "abc"), 0u);

  memset(out, 'Z', sizeof out);
  // The last argument limits the copy with the terminator included, just as the capacity does, so
  // 3 gives "he" and a result of 3. A limit of 0 still writes an empty string and returns 1.
  EXPECT_EQ(Utf8_ChyNy__SpoFo_wu(out, 8, "hello", 3), 3u);
  EXPECT_STREQ(out, "he");
  EXPECT_EQ(Utf8_ChyNy__SpoFo_wu(out, 2, "hello", 6), 2u);
  EXPECT_STREQ(out, "h");
  EXPECT_EQ(Utf8_ChyNy__SpoFo_wu(out, 8, "hello", 0), 1u);
  EXPECT_STREQ(out, "");

  memset(out, 'Z', sizeof out);
  EXPECT_EQ(Utf8_ChyNy__Stx_UCD__Fo_wu(out, 8, "\xE2\x82\xAC!"), 3u);
  EXPECT_EQ(memcmp(out, "\xE2\x82\xAC" "Z", 4), 0) << "no terminator written";
  EXPECT_EQ(Utf8_ChyNy__Stx_UCD__Fo_wu(out, 3, "\xE2\x82\xAC"), 0u) << "sequence plus one byte must fit";
  EXPECT_EQ(Utf8_ChyNy__Stx_UCD__Fo_wu(out, 8, "\xF8\x88\x80\x80\x80"), 0u);

  EXPECT_EQ(Utf8_ChyDu__Fx_wu(out, 8, '-', 3), 3u);
  EXPECT_STREQ(out, "---");
  // The fill is cut to leave room for the terminator: capacity 4 gives three characters although
  // ten were asked for. The result leaves the terminator out.
  EXPECT_EQ(Utf8_ChyDu__Fx_wu(out, 4, '=', 10), 3u);
  EXPECT_STREQ(out, "===");
  EXPECT_EQ(Utf8_ChyDu__Fx_wu(out, 4, '=', 0), 0u);
  EXPECT_EQ(Utf8_ChyDu__Fx_wu(out, 0, '=', 5), 0u);

  char r[] = "abcdef";
  // Reverses the first four bytes in place; the rest of the text stays where it was.
  Utf8_ChyGuZx(r, 4);
  EXPECT_STREQ(r, "dcbaef");
}

TEST(Unicode, DigitsAndClasses) {
  EXPECT_EQ(UCD__HEX2_wu('f', '0'), 240u);
  EXPECT_EQ(UCD__HEX4_wu('1', '2', 'a', 'B'), 0x12ABu);
  EXPECT_EQ(UCD__HEX3_wu('F', 'x', '1'), 0xF01u) << "a non-digit counts as 0";
  EXPECT_EQ(UCD__HEX1_wu('g'), 0u);
  EXPECT_EQ(UCD__HEX1_yes('e'), 1u);
  EXPECT_EQ(UCD__HEX1_yes('G'), 0u);
  EXPECT_EQ(UCD__DIGIT1_wu('7'), 7u);
  EXPECT_EQ(UCD__DIGIT1_wu('a'), 0u);

  // Fn must return exactly 1 for the code points in Yes and exactly 0 for those in No, so a helper
  // returning some other non-zero value would fail.
  struct Class {
    u32 (*Fn)(u32);
    std::vector<u32> Yes, No;
  };
  // Each code point in the first row's Yes list also appears in the Yes list of one of the seven
  // narrower rows below it. When changing one class, check the combined one too. The last row
  // accepts 0, in line with the word split treating the terminator as a word end.
  const Class classes[] = {
      {Ucd_Spc__Blank_yes, {0x09, 0x0A, 0x0B, 0x0D, 0x19, 0x20, 0x85, 0xA0, 0xA7, 0xB6, 0x200B, 0x2028, 0x2029},
       {0x0C, 'a', 0x2000, 0}},
      {Ucd_VaKz__Dre_yes, {0x20, 0x200B}, {0x09, 0xA0}},
      {Ucd_VaKz__GeMu_yes, {0x09, 0x19}, {0x20}},
      {Ucd_VaKz__NOBRK_yes, {0xA0, 0x180E, 0x200C, 0x200D, 0x2060}, {0x20, 0x200B}},
      {Ucd_Gwx__Dre_yes, {0x0A, 0x0D, 0x85, 0x2028}, {0x0B, 0x2029}},
      {Ucd_Gwx__GeMu_yes, {0x0B}, {0x0A}},
      {Ucd_Gwa__Dre_yes, {0xA7}, {0xB6}},
      {Ucd_Gwa__GeMu_yes, {0xB6, 0x2029}, {0xA7}},
      {Ucd_VaKz__Yi_yes, {' ', ',', '.', '!', 0, 0x7F, 0x0C, 0x2028}, {'a', 'Z', '7', '-', '_', 0x4E2D, 0x0416}},
  };
  for (const Class& c : classes) {
    for (u32 cp : c.Yes) EXPECT_EQ(c.Fn(cp), 1u) << std::hex << cp;
    for (u32 cp : c.No) EXPECT_EQ(c.Fn(cp), 0u) << std::hex << cp;
  }
}

TEST(Unicode, Utf8ToUtf16) {
  u16 out[8];
  // A last argument of 0 means read up to the terminator; otherwise it is a byte count. 0x1F600 -
  // 0x10000 = 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
  // The result counts units without the terminator.
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(out, 8, "A\xF0\x9F\x98\x80", 0), 3u);
  EXPECT_EQ(out[0], 0x0041);
  EXPECT_EQ(out[1], 0xD83D);
  EXPECT_EQ(out[2], 0xDE00);
  EXPECT_EQ(out[3], 0);

  // A full output stops with 0 and stays terminated inside the capacity.
  u16 small[4] = {9, 9, 9, 9};
  // The capacity passed is 3 although the array has 4 elements, so small[3] acts as a guard that
  // must keep its 9.
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(small, 3, "abcd", 0), 0u);
  EXPECT_EQ(small[2], 0);
  EXPECT_EQ(small[3], 9);
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(small, 3, "ab", 0), 2u) << "exactly fits";
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(small, 3, "a\xF0\x9F\x98\x80", 0), 0u) << "a pair never half-written";
  EXPECT_EQ(small[1], 0);

  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(out, 8, "ab\xED\xA0\x80", 0), 0u) << "ill-formed stops";
  EXPECT_EQ(out[0], 'a');
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(out, 8, "abcdef", 3), 3u) << "a given length";
  // Four bytes cover "ab" and the first two bytes of a three-byte sequence. The missing byte
  // follows in memory, but the converter must not look at it.
  EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(out, 8, "ab\xE2\x82\xAC", 4), 0u) << "a sequence cut by the length";

  u32 wide[8];
  EXPECT_EQ(Utf32_ChyUtf8__Fo_wu(wide, 8, "A\xF0\x9F\x98\x80\xC3\xA9", 0), 3u);
  EXPECT_EQ(wide[1], 0x1F600u);
  EXPECT_EQ(wide[2], 0xE9u);
  EXPECT_EQ(wide[3], 0u);
  // Two four-byte characters fit three units although their bytes outnumber the capacity.
  EXPECT_EQ(Utf32_ChyUtf8__Fo_wu(wide, 3, "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", 0), 2u);
}

TEST(Unicode, Utf16AndUtf32ToUtf8) {
  char out[32];
  const u16 pair[] = {0x41, 0xD83D, 0xDE00, 0};
  // The fourth argument asks for byte-swapped input and the fifth is a unit count, with 0 meaning
  // up to the terminator. The pair becomes one four-byte sequence, so 1 + 4 = 5.
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, sizeof out, pair, 0, 0), 5u);
  EXPECT_STREQ(out, "A\xF0\x9F\x98\x80");
  const u16 swapped[] = {0x4100, 0x3DD8, 0x00DE, 0};
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, sizeof out, swapped, 1, 0), 5u);
  EXPECT_STREQ(out, "A\xF0\x9F\x98\x80");
  // Unpaired surrogates are not replaced but written as three bytes each, giving 3 + 1 + 3 + 1 =
  // 8. Such output is refused by Utf8__Grx_y, so a successful conversion does not imply valid
  // UTF-8.
  const u16 lone[] = {0xDC00, 0x42, 0xD800, 0x43, 0};
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, sizeof out, lone, 0, 0), 8u);
  // The literals are split because B and C are hex digits and would otherwise be taken into the
  // preceding escape.
  EXPECT_STREQ(out, "\xED\xB0\x80" "B\xED\xA0\x80" "C");
  // With a count of 2 the high surrogate is the last unit, and the conversion fails instead of
  // writing it as a lone one. The 0x42 behind it lies outside the count.
  const u16 high_last[] = {0x41, 0xD800, 0x42};
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, sizeof out, high_last, 0, 2), 0u);
  EXPECT_STREQ(out, "A");
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, 4, pair, 0, 0), 0u) << "full";
  EXPECT_STREQ(out, "A");
  EXPECT_EQ(Utf8_ChyUtf16__Fo_wu(out, sizeof out, pair, 0, 1), 1u) << "a unit count";

  const u32 wide[] = {0x41, 0x110000, 0xD800, 0x20AC, 0};
  // Here 0 does not mean that the output was cut short: 0x110000 becomes EF BF BD and the
  // conversion carries on to the end. A caller cannot tell this from a full buffer by the result
  // alone.
  EXPECT_EQ(Utf8_ChyUtf32__Fo_wu(out, sizeof out, wide, 0, 0), 0u);
  EXPECT_STREQ(out, "A\xEF\xBF\xBD\xED\xA0\x80\xE2\x82\xAC") << "complete although the result is 0";
  const u32 swapped32[] = {0x41000000, 0};
  EXPECT_EQ(Utf8_ChyUtf32__Fo_wu(out, sizeof out, swapped32, 1, 0), 1u);
  EXPECT_STREQ(out, "A");
}

TEST(Unicode, SearchesAndSplits) {
  // The split helpers write a terminator into the text, so the inputs are arrays and not pointers
  // to literals. This one cuts at the last match and returns what follows; without a match it
  // returns null and leaves the text alone.
  char path[] = "a/b/c";
  char* rest = Utf8_FyFx__UCD_putf8(path, 100, '/');
  EXPECT_STREQ(path, "a/b");
  EXPECT_STREQ(rest, "c");
  char none[] = "abc";
  EXPECT_EQ(Utf8_FyFx__UCD_putf8(none, 100, '/'), nullptr);
  EXPECT_STREQ(none, "abc");

  char words[] = "hello, world";
  // Cuts at the first word end and skips the separators after it, here the comma and the space.
  char* next = Utf8_TreFz__VaYi_putf8(words, 100);
  EXPECT_STREQ(words, "hello");
  EXPECT_STREQ(next, "world");
  char one[] = "word";
  char* end = Utf8_TreFz__VaYi_putf8(one, 100);
  EXPECT_EQ(end, one + 4) << "the terminator ends the word";
  char short_count[] = "ab cd";
  EXPECT_EQ(Utf8_TreFz__VaYi_putf8(short_count, 1), nullptr);
  // The space is the third code point, so a limit of two never reaches it. Null therefore means no
  // word end was found within the limit, while a word ended by the terminator returns a pointer to
  // that terminator.
  EXPECT_EQ(Utf8_TreFz__VaYi_putf8(short_count, 2), nullptr) << "no word end within two code points";

  const char* text = "x\xE2\x82\xAC" "y\xC0z";
  // The result points just after the match: the three-byte sequence fills offsets 1 to 3, giving
  // text + 4. The stray C0 at offset 5 decodes as 0xFFFD, so a search for 0xFFFD finds it.
  EXPECT_EQ(Utf8_FoFy__UCD_p(text, 100, 0x20AC), text + 4);
  EXPECT_EQ(Utf8_FoFy__UCD_p(text, 100, 0xFFFD), text + 6) << "just after the ill-formed byte";
  EXPECT_EQ(Utf8_FoFy__UCD_p(text, 1, 0x20AC), nullptr) << "count limits the code points looked at";
  char bad[] = "a\xC0" "b\xC0" "c";
  EXPECT_STREQ(Utf8_FyFx__UCD_putf8(bad, 100, 0xFFFD), "c");
  EXPECT_STREQ(bad, "a\xC0" "b");
}

TEST(Unicode, RemovingASetRemovesWholeCodePoints) {
  // SetCount counts code points, not bytes: " =" with 1 removes the spaces and keeps the equals
  // sign.
  struct Case {
    std::string Text, Set;
    u32 SetCount;
    std::string Expected;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 au lait", "\xC3\xA9", 1, "caf au lait"},
      {"a\xC3\xA9" "b\xC3\xA8", "\xC3\xA8", 1, "a\xC3\xA9" "b"},  // shares the lead byte with the kept one
      {"1 + 2 = 3", " =", 2, "1+23"},
      {"1 + 2 = 3", " =", 1, "1+2=3"},
      {"x\xE2\x82\xAC" "y", "\xE2\x82\xAC", 1, "xy"},
      {"keep", "k", 0, "keep"},
  };
  for (const Case& c : cases) {
    std::string buffer = c.Text;
    // The text is shortened in place and the new byte length returned. Reading it back through
    // c_str() also checks that a terminator was written at the new end, and the validation below
    // would catch a sequence removed by half.
    u32 n = Utf8_TreChi__Fx_wu(buffer.data(), (u32)c.Text.size(), c.Set.c_str(), c.SetCount);
    EXPECT_EQ(std::string(buffer.c_str()), c.Expected) << c.Text;
    EXPECT_EQ(n, c.Expected.size()) << c.Text;
    EXPECT_EQ(Utf8__Grx_y(buffer.data(), buffer.data() + n), 1u);
  }
}

// Pins the present behaviour: the first two return the pointer they were given with the text
// unchanged, and the third returns null. Giving any of them real work means changing this test.
TEST(Unicode, StubsKeepTheirText) {
  char text[] = "Abc";
  EXPECT_EQ(Utf8_Latin_Case__Upper_putf8(text), text);
  EXPECT_EQ(Utf8_Normalize__One_UTF__NFC_putf8(text), text);
  EXPECT_STREQ(text, "Abc");
  EXPECT_EQ(Utf8_TreFz__VaTa_putf8(text, 3), nullptr);
}

// ---- Differential checks against iconv -----------------------------------

struct Iconv {
  iconv_t Cd;
  Iconv(const char* to, const char* from) : Cd(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(Cd); }
  // false on an invalid or incomplete input
  bool Convert(const void* in, size_t n, std::string* out) {
    // Returns the descriptor to its initial state, so that an earlier failed conversion cannot
    // affect this one.
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    // Four output bytes per input byte is the worst case, ASCII to UTF-32, so a failure comes from
    // the input and not from lack of room.
    out->assign(n * 4 + 16, '\0');
    char* ip = (char*)in;
    char* op = out->data();
    size_t il = n, ol = out->size();
    size_t r = iconv(Cd, &ip, &il, &op, &ol);
    // ol is the room left over, so this keeps just the bytes written. After a failure that is the
    // part converted before the bad input.
    out->resize(out->size() - ol);
    return r != (size_t)-1;
  }
};

// Favours no UTF-8 length by range size: the first four cases give one to four bytes, and the
// default adds printable ASCII. It never returns 0, which would end the terminator-based
// conversions early, nor a surrogate, which iconv would refuse.
u32 RandomCodePoint(std::mt19937& rng) {
  switch (rng() % 5) {
    case 0: return 1 + rng() % 0x7F;
    case 1: return 0x80 + rng() % (0x800 - 0x80);
    case 2: {
      u32 c = 0x800 + rng() % (0x10000 - 0x800);
      // Moves a surrogate down into 0xC800 to 0xCFFF, which still takes three bytes in UTF-8.
      return (c >= 0xD800 && c <= 0xDFFF) ? c - 0x1000 : c;
    }
    case 3: return 0x10000 + rng() % (0x110000 - 0x10000);
    default: return 0x20 + rng() % 0x5F;
  }
}

TEST(Unicode, RandomTextsRoundTripAndAgreeWithIconv) {
  Iconv to8("UTF-8", "UTF-32LE"), to16("UTF-16LE", "UTF-8");
  ASSERT_NE(to8.Cd, (iconv_t)-1);
  std::mt19937 rng(20250304);
  std::vector<u32> cps;
  // At most 47 code points need 94 UTF-16 units or 188 UTF-8 bytes, so these buffers never fill up
  // and a wrong count points to the conversion itself.
  std::vector<u16> w16(200);
  std::vector<u32> w32(200);
  std::string utf8, ref16, back(600, '\0');
  for (int iteration = 0; iteration < 100000; ++iteration) {
    cps.assign(rng() % 48, 0);
    for (u32& c : cps) c = RandomCodePoint(rng);
    ASSERT_TRUE(to8.Convert(cps.data(), cps.size() * 4, &utf8));
    ASSERT_TRUE(to16.Convert(utf8.data(), utf8.size(), &ref16));
    ASSERT_EQ(Utf8__Grx_y(utf8.data(), utf8.data() + utf8.size()), 1u);

    u32 n16 = Utf16_ChyUtf8__Fo_wu(w16.data(), (u32)w16.size(), utf8.c_str(), 0);
    // ref16 holds raw bytes, two for each UTF-16 unit.
    ASSERT_EQ(n16 * 2, ref16.size()) << iteration;
    ASSERT_EQ(memcmp(w16.data(), ref16.data(), ref16.size()), 0) << iteration;
    u32 n32 = Utf32_ChyUtf8__Fo_wu(w32.data(), (u32)w32.size(), utf8.c_str(), 0);
    ASSERT_EQ(n32, cps.size());
    ASSERT_EQ(memcmp(w32.data(), cps.data(), cps.size() * 4), 0) << iteration;

    // Reads w16 up to the terminator that the forward conversion wrote, so a missing one would
    // show up here.
    u32 b = Utf8_ChyUtf16__Fo_wu(back.data(), (u32)back.size(), w16.data(), 0, 0);
    ASSERT_EQ(std::string(back.data(), b), utf8) << iteration;
    b = Utf8_ChyUtf32__Fo_wu(back.data(), (u32)back.size(), w32.data(), 0, 0);
    ASSERT_EQ(std::string(back.data(), b), utf8) << iteration;
  }
}

// Damaged texts: validation agrees with iconv's acceptance, and the converters
// refuse exactly what iconv refuses.
TEST(Unicode, DamagedTextsAgreeWithIconv) {
  Iconv to8("UTF-8", "UTF-32LE"), to16("UTF-16LE", "UTF-8");
  std::mt19937 rng(7);
  std::vector<u32> cps;
  std::vector<u16> w16(400);
  std::string utf8, ref16;
  int refused = 0;
  for (int iteration = 0; iteration < 20000; ++iteration) {
    // At least one code point, so an accepted text gives a non-zero count and 0 can stand for
    // refusal alone.
    cps.assign(1 + rng() % 24, 0);
    for (u32& c : cps) c = RandomCodePoint(rng);
    ASSERT_TRUE(to8.Convert(cps.data(), cps.size() * 4, &utf8));
    u32 hits = 1 + rng() % 2;
    for (u32 h = 0; h < hits; ++h) {
      // The replacement is 0x80 to 0xFF in three cases of four, otherwise 1 to 0x80, and so never
      // a zero byte. The text may stay well-formed, for instance when one ASCII byte replaces
      // another, so iconv decides which result to expect.
      u8 v = (u8)(0x80 + rng() % 0x80);
      if (rng() % 4 == 0) v = (u8)(rng() % 0x80 + 1);
      utf8[rng() % utf8.size()] = (char)v;
    }
    bool accepted = to16.Convert(utf8.data(), utf8.size(), &ref16);
    refused += !accepted;
    ASSERT_EQ(Utf8__Grx_y(utf8.data(), utf8.data() + utf8.size()), accepted ? 1u : 0u)
        << testing::PrintToString(utf8);
    u32 n = Utf16_ChyUtf8__Fo_wu(w16.data(), (u32)w16.size(), utf8.c_str(), (u32)utf8.size());
    if (accepted) {
      ASSERT_EQ(n * 2, ref16.size());
      ASSERT_EQ(memcmp(w16.data(), ref16.data(), ref16.size()), 0);
    } else {
      ASSERT_EQ(n, 0u);
    }
  }
  EXPECT_GT(refused, 1000) << "the damage must reach the ill-formed paths";
}

// Long texts take the block paths (chunks, 64-byte windows, tails); an
// ill-formed byte deep inside stops the conversion exactly there.
TEST(Unicode, LongTextsAgreeWithIconv) {
  Iconv to8("UTF-8", "UTF-32LE"), to16("UTF-16LE", "UTF-8"), to32("UTF-32LE", "UTF-8");
  std::mt19937 rng(99);
  for (size_t length : {100000u, 40000u, 16385u, 4097u}) {
    std::vector<u32> cps(length);
    for (size_t i = 0; i < cps.size(); ++i) {
      // Runs of one script at a time, as real text has them.
      u32 c = RandomCodePoint(rng);
      // The first 40 of every 97 positions are printable ASCII and the other 57 are mixed, so the
      // converters keep switching between plain and multi-byte stretches.
      cps[i] = (i % 97 < 40) ? 0x20 + (u32)(rng() % 0x5F) : c;
    }
    std::string utf8, ref16, ref32;
    ASSERT_TRUE(to8.Convert(cps.data(), cps.size() * 4, &utf8));
    ASSERT_TRUE(to16.Convert(utf8.data(), utf8.size(), &ref16));
    // A UTF-8 sequence never yields more units than it has bytes, so the byte count plus one for
    // the terminator is enough.
    std::vector<u16> w16(utf8.size() + 1);
    std::vector<u32> w32(utf8.size() + 1);
    u32 n16 = Utf16_ChyUtf8__Fo_wu(w16.data(), (u32)w16.size(), utf8.c_str(), (u32)utf8.size());
    ASSERT_EQ(n16 * 2, ref16.size());
    EXPECT_EQ(memcmp(w16.data(), ref16.data(), ref16.size()), 0);
    u32 n32 = Utf32_ChyUtf8__Fo_wu(w32.data(), (u32)w32.size(), utf8.c_str(), 0);
    ASSERT_EQ(n32, cps.size());
    EXPECT_EQ(memcmp(w32.data(), cps.data(), cps.size() * 4), 0);
    EXPECT_EQ(Utf8__Grx_y(utf8.data(), utf8.data() + utf8.size()), 1u);

    // Damage one byte at a lead position far inside.
    size_t at = utf8.size() * 2 / 3;
    while (((u8)utf8[at] & 0xC0) == 0x80) ++at;
    std::string bad = utf8;
    bad[at] = (char)0xFF;
    EXPECT_EQ(Utf8__Grx_y(bad.data(), bad.data() + bad.size()), 0u);
    // Clears the earlier result, so that matching units and the terminator must come from this
    // call.
    std::fill(w16.begin(), w16.end(), 0xEEEE);
    EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(w16.data(), (u32)w16.size(), bad.c_str(), (u32)bad.size()), 0u);
    ASSERT_TRUE(to16.Convert(utf8.data(), at, &ref16));
    EXPECT_EQ(memcmp(w16.data(), ref16.data(), ref16.size()), 0) << "everything before the damage";
    EXPECT_EQ(w16[ref16.size() / 2], 0) << "terminated where it stopped";

    // An output one unit too small fails and stays terminated inside it.
    std::vector<u16> tight(n16 + 1, 0xEEEE);
    EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(tight.data(), n16, utf8.c_str(), (u32)utf8.size()), 0u);
    EXPECT_EQ(tight[n16], 0xEEEE) << "nothing past the capacity";
    EXPECT_EQ(Utf16_ChyUtf8__Fo_wu(tight.data(), n16 + 1, utf8.c_str(), (u32)utf8.size()), n16);
  }
}

}  // namespace
