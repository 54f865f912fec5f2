// Whole parses on the store fixture: records, counters, lines, the typing
// row's texts and the picture elements.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ParserStore.h"

using namespace orvanta_test;

namespace {

class Parsing : public ParserStore {};

// Lines of two words each, which makes the word counts below easy to work out.
std::string Lines(u32 n) {
  std::string text;
  for (u32 k = 0; k < n; ++k) text += "Add text\n";
  return text;
}

TEST_F(Parsing, RecordZeroStartsWithItsValuesAndTheKeptCountersStay) {
  // The counters get values a parse would not arrive at by itself. The first three must come
  // through unchanged, and the others must be set back or counted anew.
  Counts().Pictures = 3, Counts().OpenSection = 5, Counts().ModeCopy = 7;
  Counts().Words = Counts().Colors = Counts().Voices = 9, Counts().Sections = 4, Counts().Information = 2;
  Brain.Status = 0;
  Parse("");
  const KalItem& r = Item(0);
  EXPECT_EQ(r.IdeaKind, 1);
  EXPECT_EQ(r.ModelKind, 1);
  EXPECT_EQ(r.LayoutKind, 8);
  EXPECT_EQ(r.NewLine, 1);
  EXPECT_EQ(r.Size, 1);
  EXPECT_EQ(r.RangeLow, 1.0f);
  EXPECT_EQ(r.Verb, 0);
  EXPECT_STREQ(r.Label, "");
  EXPECT_EQ(Counts().Pictures, 3);
  EXPECT_EQ(Counts().OpenSection, 5);
  EXPECT_EQ(Counts().ModeCopy, 7);
  // Record 0's start values make a print model; the cleared record 1 is a
  // section.
  EXPECT_EQ(Counts().Sections, 2);
  EXPECT_EQ(Counts().Texts, 1);
  EXPECT_EQ(Counts().Words, 0);
  EXPECT_EQ(Counts().Colors, 0);
  EXPECT_EQ(Counts().Voices, 0);
  EXPECT_EQ(Counts().Information, 0);
  EXPECT_EQ(Counts().LineCount, 0);
  EXPECT_EQ(Counts().Busy, 0);
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Parsing, LinesEndAtTheLastLineFeed) {
  Parse("Add text\nAdd a score\nAdd a panel");
  EXPECT_EQ(Counts().LineCount, 2);
  // Nine, twelve and eleven bytes make 32. The text length covers the unfinished last line as
  // well, although that line is not parsed.
  EXPECT_EQ(Counts().TextLen, 33);  // the decoder's length: 32 bytes and the NUL
  EXPECT_STREQ(Item(0).Label, "Item #0");
  EXPECT_STREQ(Item(1).Label, "Item #1");
  EXPECT_EQ(Item(1).IdeaKind, 2);
  // The first record behind the parsed lines has no label; the panel line
  // without its line feed was never parsed.
  EXPECT_STREQ(Item(2).Label, "");
  EXPECT_EQ(Counts().Panels, 0);
  // Two words and three words from the finished lines. The three of the panel line are not
  // counted.
  EXPECT_EQ(Counts().Words, 5);
}

TEST_F(Parsing, ManyLinesFillTheRecordsAndHandOnToTheLast) {
  std::string text = Lines(127) + "Add a score\n" + Lines(10);
  Parse(text);
  EXPECT_EQ(Counts().LineCount, 128);
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(std::string(Item(i).Label), "Item #" + std::to_string(i)) << i;
  // Record 128 holds only what line 128 hands on.
  const KalItem& last = Item(128);
  EXPECT_STREQ(last.Label, "");
  EXPECT_STREQ(last.Name, "");
  // Kind 2 and the 127 come from the score on the line before. If one of the surplus lines had
  // been parsed, it would show here.
  EXPECT_EQ(last.IdeaKind, 2);
  EXPECT_EQ(last.ToStx_bu, 127);
  EXPECT_EQ(last.LayoutKind, 8);
  // 257 words: the ten surplus lines would have added another twenty.
  EXPECT_EQ(Counts().Words, 127 * 2 + 3);
}

TEST_F(Parsing, HiddenLinesAreLeftOutButOneLineAlwaysParses) {
  // The hidden lines come off the end: 3 less 1 leaves 2. Hiding all three, or 200, still parses
  // one line, so the subtraction must not run below zero.
  const struct {
    u16 Hide;
    u32 Parsed;
  } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {200, 1}};
  for (const auto& c : cases) {
    Counts().HideLines = c.Hide;
    ClearLog();
    Parse("Add text\nAdd text\nAdd text\n");
    // Each parsed line logs its clause once, which makes the log a count of the lines that really
    // ran.
    EXPECT_EQ(Find("_KiPy_CLAUSE #").size(), c.Parsed) << c.Hide;
    EXPECT_STREQ(Item(c.Parsed).Label, "") << c.Hide;
    EXPECT_EQ(Counts().HideLines, c.Hide);
    // The summaries only come with the whole text.
    EXPECT_EQ(Find("SmxDru__SUM = ").size(), c.Hide ? 0u : 1u) << c.Hide;
    EXPECT_EQ(Find("KroDru__SUM = ").size(), c.Hide ? 0u : 1u) << c.Hide;
  }
}

TEST_F(Parsing, QuitTrovaEndsTheLinesWordsOnly) {
  Parse("Add a panel QUIT_TROVA_NOW Add a score\nAdd a switch\n");
  EXPECT_EQ(Item(0).IdeaKind, 8);
  EXPECT_EQ(Counts().Panels, 2);  // the panel and its hint
  EXPECT_EQ(Find("[QUIT_TROVA_NOW]").size(), 0u) << "the stop word is not classified";
  // The stop word ends its own line, and the next line is parsed as usual.
  EXPECT_EQ(Item(1).IdeaKind, 16);
  // Seven words on the first line and three on the second: the stop word and those behind it are
  // still counted, though they are not classified.
  EXPECT_EQ(Counts().Words, 10);
  EXPECT_EQ(Find("REPLY^SmxDru[0] = [ 1) ").size(), 1u);
  EXPECT_EQ(Find("LEARNT^KroDru[0] = [ \n1) <PANEL_0>").size(), 1u);
}

TEST_F(Parsing, TheOutputTextsAreRewrittenAndTheFallBackNever) {
  // All four texts start as "old", so a text that was not rewritten can be told from one that was.
  for (u32 k = 0; k < 4; ++k)
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(Row()->ParserTexts[k]), DruVy_Group(Row()->ParserTexts[k]),
                             "old", &KAL__TextView);
  // The real reference is kept before the row is pointed at the fallback, to check later that the
  // text it led to was left alone.
  const u64 kept = Row()->ParserTexts[3];
  Row()->ParserTexts[3] = DRUVY_FALLBACK;
  Row()->ParserTexts[2] = DruVy_Make(0, 7);  // no collection
  Parse("Add text\n");
  EXPECT_EQ(Show(Row()->ParserTexts[0]), SyKi_l.KalBuffers[0]);
  EXPECT_EQ(Show(Row()->ParserTexts[1]), SyKi_l.KalBuffers[1]);
  EXPECT_EQ(Show(Row()->ParserTexts[0]).rfind("1) ", 0), 0u);
  EXPECT_EQ(Show(kept), "old");
  EXPECT_EQ(Row()->ParserTexts[3], DRUVY_FALLBACK);
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Parsing, PictureElementsStartEmptyAndUnshown) {
  // The fill reaches past both ends of the elements 150 to 158, so a reset that goes too far would
  // change 149 or 159.
  for (u32 e = 148; e < 160; ++e) {
    memset(Picture(e), 0xAB, 128);
  }
  Parse("Add text\n");
  for (u32 e = 150; e <= 158; ++e) {
    u8* p = Picture(e);
    for (u32 b = 0; b < 96; ++b) ASSERT_EQ(p[b], 0) << e << " " << b;
    u32 flags;
    memcpy(&flags, p + 96, 4);
    // Of the flags the reset clears bit 1 and keeps the rest: 0xABABABAB becomes 0xABABABA9.
    EXPECT_EQ(flags, 0xABABABABu & ~2u) << e;
    EXPECT_EQ(p[100], 0xAB) << e;
  }
  EXPECT_EQ(Picture(149)[0], 0xAB);
  EXPECT_EQ(Picture(159)[0], 0xAB);
}

TEST_F(Parsing, WithoutTheTypingRowTheInputIsEmpty) {
  Type("Add a panel\n");
  // The text is typed first and its collection's type taken away afterwards, so the row is there
  // but can no longer be looked up.
  Collection(kAttic, KAL_TYPING_TEXT & 0x3FFFFF)->ItemTypeCopy = 0;
  Brain.Status = 0;
  KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
  EXPECT_EQ(Counts().TextLen, 0);
  EXPECT_EQ(Counts().LineCount, 0);
  EXPECT_EQ(Counts().Panels, 0);
  EXPECT_EQ(Brain.Status, 0);
  // An empty input still goes through one clause, as the log tells, while LineCount stays 0.
  EXPECT_EQ(Find("KAL__PARSE_END CLAUSE_Fo_1 MiFz__DruFo_0 SmxDru__Fo_1").size(), 1u) << All();
}

TEST_F(Parsing, MissingStoresSkipTheirStepsAndKeepTheStatus) {
  Collection(kStudy, KAL_PICTURES & 0x3FFFFF)->JxKz_KuTi.Most = 152;  // pictures 152-158 missing
  // A status from before the parse. The missing elements must neither replace it nor clear it.
  Brain.Status = 3;
  Parse("Add a score\n");
  EXPECT_EQ(Item(0).IdeaKind, 2);
  EXPECT_EQ(Brain.Status, 3);
}

TEST_F(Parsing, OneParsesLogLinesInOrder) {
  Parse("Add a panel\n");
  const auto lines = LogLines();
  // Code and beginning of each log line. The ends are left open because some of them, such as the
  // duration, change from run to run.
  std::vector<std::pair<u32, std::string>> expected = {
      {209, " "},
      {209, "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@"},
      {213, "KAL__PARSE_BEGIN MoFo ( Hide 0 ) @ "},
      {209, " "},
      {209, "####-####-####-####:####-####-####-####"},
      {211, "_KiPy_CLAUSE #0 = Add a panel"},
      {210, "_KiPy_WORDS FOUND in [ 12bu ]= VaFo_3/96"},
      {209, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~"},
      {209, "___WORD_#0 Ge_0 [Add] PyTra_0 =  "},
      {209, "___WORD_#1 Ge_4 [a] PyTra_0 =  "},
      {208, "PANEL[0] = DEFAULT @ Ky #19"},
      {209, "___WORD_#3 Ge_11 [panel] PyTra_7 = Model"},
      {208, "REPLY^SmxDru[0] = [ 1) "},
      {208, "LEARNT^KroDru[0] = [ \n1) <PANEL_0> as Panel (Graphic) ID_19"},
      {209, " "},
      {209, "====-====-====-====-----====-====-====-===="},
      {211, "MoDru04__MODELS"},
      {208, "KAL_Cha IMAGINEZ_#0 = PANEL_0 [ 0 ]"},
      {208, "KAL_Cha IMAGINEZ_#1 =  [ 0 ]"},
      {209, " "},
      {209, "====-====-====-====-----====-====-====-===="},
      {211, "MoDru05__BODIES"},
      {208, "SmxDru__SUM = \n\nCOMPUTER SUMMARY:"},
      {208, "KroDru__SUM = \n\nCONTENT SUMMARY:"},
      {209, "KAL__USAY Add a panel\n"},
      {209, "KAL__REPLY 1) "},
      {209, "KAL__LEARNT \n1) "},
      {213, "KAL__PARSE_END CLAUSE_Fo_1 MiFz__DruFo_13 SmxDru__Fo_"},
      {210, "KAL__PARSE Duration:"},
      {209, "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@"},
      {209, " "},
  };
  ASSERT_GE(lines.size(), expected.size()) << All();
  size_t at = 0;
  for (const auto& [code, text] : lines) {
    // Moves on when the awaited line turns up and passes over others, so this loop proves the
    // order but not that nothing else was logged.
    if (at < expected.size() && code == expected[at].first && text.rfind(expected[at].second, 0) == 0) ++at;
  }
  EXPECT_EQ(at, expected.size()) << "first missing: " << expected[std::min(at, expected.size() - 1)].second << "\n"
                                 << All();
  // With the order proved above, equal counts rule out any extra line.
  EXPECT_EQ(lines.size(), expected.size()) << All();
}

// The detail lines the classes log, in the order the words meet them, each
// with its code, between a parse's clause lines.
TEST_F(Parsing, TheClassesDetailLinesInOrder) {
  Parse(
      "Explain QT as a panel red\nCall it A\nAdd a QT inside\nConnect A to PANEL_0\nWhat is A\n"
      "when A is greater than A by 10\nTheme dark\nsay with ava\nScene\n");
  const std::vector<std::pair<u32, std::string>> expected = {
      {211, "_KiPy_CLAUSE #0 = Explain QT as a panel red"},
      {208, "PANEL[0] = red @ Ky #18"},
      {208, "REPLY^SmxDru[0] = [ 1) "},
      {211, "_KiPy_CLAUSE #2 = Add a QT inside"},
      {208, "USE_CUSTOM_TYPE QT"},
      {209, "___WORD_#2 Ge_6 [QT] PyTra_7 = Model"},
      {208, "GOING IN"},
      {208, "3 CONNECTs 1 to 0"},
      {208, "WHAT ABOUT_4 = A"},
      {208, "Va1 by"},
      {208, "Va2 10"},
      {208, "Va3 10"},
      {209, "___WORD_#7 Ge_28 [when] PyTra_11 = Value"},
      {208, "THEME_6 = dark"},
      {208, "7 VOICE_3 = ava"},
      {209, "SCEX: "},
      {211, "MoDru04__MODELS"},
      {213, "KAL__PARSE_END CLAUSE_Fo_9 MiFz__DruFo_"},
  };
  size_t at = 0;
  // Other lines may stand in between here. There is no check of the total, so new log lines don't
  // break this test as they would the one before.
  for (const auto& [code, text] : LogLines())
    if (at < expected.size() && code == expected[at].first && text.rfind(expected[at].second, 0) == 0) ++at;
  EXPECT_EQ(at, expected.size()) << "first missing: " << expected[std::min(at, expected.size() - 1)].second << "\n"
                                 << All();
  EXPECT_EQ(Item(2).ParentItem, 0);
  EXPECT_EQ(Item(3).ToStx_bu, 1);
}

TEST_F(Parsing, AParseFindingBusySetWaitsForTheRunningOne) {
  Type("Add a score\n");
  // Plays the part of a running parse. The flag is set before the thread starts, so the parse in
  // it can't slip through first.
  __atomic_store_n(&Counts().Busy, 1, __ATOMIC_RELEASE);
  std::atomic<bool> done{false};
  std::thread other([&] {
    KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
    done = true;
  });
  while (Find("KAL__PARSE_BEGIN").empty()) std::this_thread::yield();
  // Time for a parse that ignored the flag to give itself away. A parse that waits passes however
  // long this takes, so a slow machine can't cause a false failure.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Must not end the test early: leaving before the join would destroy a running thread and stop
  // the whole program.
  EXPECT_FALSE(done.load());
  EXPECT_TRUE(Find("_KiPy_CLAUSE").empty());
  __atomic_store_n(&Counts().Busy, 0, __ATOMIC_RELEASE);
  // The records are read after the join, when the other thread has finished writing them.
  other.join();
  EXPECT_EQ(Item(0).IdeaKind, 2);
  EXPECT_EQ(Counts().Busy, 0);
}

}  // namespace

namespace {

TEST_F(Parsing, TheTypingRowIsACatalogueType) {
  u32 size = 0, flags = 0;
  JyNo__Ti_t* whole = nullptr;
  ASSERT_EQ(Hrx1_To__JyKo__Frz(&Brain, TYPING_TEXT_TYPE, &size, &flags, &whole), 0);
  // The catalogue's size and the C++ record must agree, or rows would be laid out differently from
  // how the code reads them.
  EXPECT_EQ(size, sizeof(TypingTextRecord));
  // Stops the test here on null, as the next line reads through the pointer.
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->JyNy_wJy, TYPING_TEXT_TYPE);
}

}  // namespace
