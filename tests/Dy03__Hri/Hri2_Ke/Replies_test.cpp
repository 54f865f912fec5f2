// Replies, learnt blocks and summaries of whole parses on the store fixture,
// with the clock the picks read held still.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>

#include "KalStore.h"
#include "ParserInvariants.h"
#include "ParserStore.h"

using namespace orvanta_test;

namespace {

// A global because the clock hook is a plain function without a context pointer; a test sets it
// before the parse or pick that is to read it.
f64 gClock;
f64 HeldClock() { return gClock; }

// A clock whose low 32 bits of clock x 197110.125 hash to almost 0: the
// picks' value is exactly 1 there, the only way to the tables' last entries.
const f64 kLastEntries = (49929255 + 0.5) / 197110.125;

// Tests parse a whole description, then read the two output buffers, either entire or cut to one
// record by that record's offsets.
class Replies : public ParserStore {
 protected:
  void SetUp() override {
    ParserStore::SetUp();
    // Set anew for each test, so that a clock value left by an earlier one cannot change the
    // picked words.
    gClock = 12.5;
    Launch.SinceStart = HeldClock;
  }
  std::string Reply() { return SyKi_l.KalBuffers[0]; }
  std::string Learnt() { return SyKi_l.KalBuffers[1]; }
  // The offsets are bytes into the whole reply, the end exclusive. A start equal to the text's
  // length gives "", but one past it makes substr throw.
  std::string ReplyOf(u32 i) { return Reply().substr(Item(i).ReplyStart, Item(i).ReplyEnd - Item(i).ReplyStart); }
  std::string LearntOf(u32 i) {
    return Learnt().substr(Item(i).LearntStart, Item(i).LearntEnd - Item(i).LearntStart);
  }
};

TEST_F(Replies, PicksReachTheLastEntriesOnlyWhereTheHashGivesOne) {
  const struct {
    f64 Clock;
    const char* Ack;
    const char* Gives;
  } cases[] = {
      {kLastEntries, "Alrighty", "uses"},
      {0.0, "Sure, so", "handles"},  // hash(0) = 1376312589: 0.3591...
  };
  for (const auto& c : cases) {
    gClock = c.Clock;
    EXPECT_STREQ(KAL__ACK__Di_vutf8(nullptr), c.Ack) << c.Clock;
    EXPECT_STREQ(KAL__GIVES__Di_vutf8(nullptr), c.Gives) << c.Clock;
  }
  // Over many clock values no pick leaves its table.
  for (u32 k = 0; k < 20000; ++k) {
    // Steps through clock values from 0 to about 274.
    gClock = k * 0.0137;
    // The argument itself is allowed as a result: Pick(10) may answer 10, Pick(5) may answer 5.
    EXPECT_LT(KAL__Pick(10), 11u);
    EXPECT_LT(KAL__Pick(5), 6u);
  }
}

TEST_F(Replies, ArgumentFormsOfTheVerbs) {
  // Pairs of a verb and its expected form. 255 lies far past the highest verb a parse leaves, 52,
  // and must still get an answer, form 2.
  const u32 forms[][2] = {{0, 0}, {3, 1}, {1, 2}, {10, 2}, {255, 2}};
  for (const auto& f : forms) EXPECT_EQ(KAL__ARG__Fo_wu(f[0]), f[1]) << f[0];
}

TEST_F(Replies, TheGuessingGameAnswerLine) {
  // Fixes the picked words to "Alrighty" and "uses", so the reply can be compared literally.
  gClock = kLastEntries;
  Parse("Make TROVA #5 called Guessing Game.\nAdd item called Answer. Set it to Random from 1 to 10. Hide this.\n");
  const KalItem& r = Item(1);
  ASSERT_STREQ(r.Label, "Answer");
  EXPECT_EQ(r.LayoutKind, 0);
  EXPECT_EQ(r.Verb, 0);
  // Argument form 0: subject, joining and target parts are blanks.
  EXPECT_EQ(ReplyOf(1).rfind("2) Alrighty <Answer> uses   (info)    HIDDEN ", 0), 0u) << ReplyOf(1);
  const std::string learnt = LearntOf(1);
  // rfind with position 0 can match only at the start, so it tests a prefix without searching the
  // rest.
  EXPECT_EQ(learnt.rfind("\n2) <Answer> as ", 0), 0u) << learnt;
  EXPECT_EQ(learnt.substr(learnt.size() - 8), "in main\n") << learnt;
  // The records' ranges touch: each text begins at the byte where the one before it ended, with
  // nothing between them.
  EXPECT_EQ(Item(0).ReplyEnd, Item(1).ReplyStart);
  EXPECT_EQ(Item(0).LearntEnd, Item(1).LearntStart);
  // The parse also stores both buffers through the text service; the stored copies must equal them
  // byte for byte.
  EXPECT_EQ(Show(Row()->ParserTexts[0]), Reply());
  EXPECT_EQ(Show(Row()->ParserTexts[1]), Learnt());
}

TEST_F(Replies, AnEmptyDescriptionStillSummarises) {
  Parse("");
  const std::string reply = Reply(), learnt = Learnt();
  EXPECT_EQ(reply.rfind("\n\nCOMPUTER SUMMARY:\n\xE2\x88\x9A Memory: Text 0.00 KiB, Meaning 0 Bytes, Code 0.00 KiB\n", 0), 0u)
      << reply;
  EXPECT_NE(learnt.find("* Trova has Sentences = 0 Words = 0 \n* Meaning Units = 0 ( Predicates = 0 Objects = 0 "
                        "Modifiers = 0 )"),
            std::string::npos)
      << learnt;
  // These two figures do not start from 0: with no line typed they are already 2 and 1.
  EXPECT_NE(learnt.find("* Sections Used = 2\n"), std::string::npos) << learnt;
  EXPECT_NE(learnt.find("* Printed Texts = 1\n"), std::string::npos) << learnt;
  // With no lines, record 0 is the one behind the lines and takes the summary; record 1 is left
  // with an empty range at the end of the text.
  EXPECT_EQ(Item(0).ReplyEnd, reply.size());
  EXPECT_EQ(Item(1).ReplyStart, reply.size());
  EXPECT_EQ(Item(1).LearntEnd, learnt.size());
}

TEST_F(Replies, HiddenLinesGiveNoSummaries) {
  // Hides one of the two lines. It must be set before Parse, which reads the counter while it
  // runs.
  Counts().HideLines = 1;
  Parse("Add text\nAdd text\n");
  EXPECT_EQ(Reply().find("SUMMARY"), std::string::npos);
  EXPECT_EQ(Learnt().find("SUMMARY"), std::string::npos);
  EXPECT_EQ(Find("SmxDru__SUM").size(), 0u);
}

TEST_F(Replies, TheSummariesCountTheLines) {
  // The words are 2 + 3 + 3 = 8. For the objects, 2.3 x 3 = 6.9 must give 6, which shows that the
  // figures are cut and not rounded.
  Parse("Add text\nAdd a score\nAdd a panel\n");
  const std::string learnt = Learnt();
  // 17.11, 1.7, 2.3 and 7.8 times three lines, their integer parts.
  EXPECT_NE(learnt.find("* Trova has Sentences = 3 Words = 8 \n* Meaning Units = 51 ( Predicates = 5 Objects = 6 "
                        "Modifiers = 23 )"),
            std::string::npos)
      << learnt;
  // Nine bytes of meaning a line give 27; the code figure fits 64 bytes a line: 192 / 1024 =
  // 0.1875, written 0.19.
  EXPECT_NE(Reply().find("Meaning 27 Bytes, Code 0.19 KiB\n"), std::string::npos) << Reply();
}

// Numbers go through the program's own formatter: an exact half rounds up, and
// an infinite value is written the formatter's way.
TEST_F(Replies, NumbersAreWrittenByTheProgramsFormatter) {
  // 34 lines are chosen for an exact tie: 34 x 64 / 1024 = 2.125. It must become 2.13, where
  // rounding half to even would give 2.12.
  std::string text;
  for (u32 k = 0; k < 34; ++k) text += "Add text\n";
  Parse(text);
  EXPECT_NE(Reply().find("Meaning 306 Bytes, Code 2.13 KiB\n"), std::string::npos) << Reply();

  // 0.125 and 2.5 are exact in binary, so they are real ties too; half to even would give 0.12 and
  // 2.
  const struct {
    f32 Value;
    const char* Learnt;
    const char* Reply;
  } cases[] = {
      {0.125f, "Value = 0.13\n", "THIRD + 0 !!"},
      {2.5f, "Value = 2.50\n", "THIRD + 3 !!"},
      {INFINITY, "Value = Inf\n", "THIRD + Inf !!"},
      {-INFINITY, "Value = -Inf\n", "THIRD + -Inf !!"},
  };
  for (const auto& c : cases) {
    // Parsed again for every case, because the code below overwrites fields of record 3.
    Parse("Call it AWAY\nCall it HOME\nCall it THIRD\nShow when AWAY is greater than THIRD by 10\n");
    ASSERT_EQ(Item(3).IdeaKind, 4);
    // The value goes into two fields: the learnt text shows it with two decimals, the reply as a
    // whole number. Rendering record 3 again by itself then picks up the changed fields.
    SyKi_l.KalItems[3].Value = c.Value;
    SyKi_l.KalItems[3].Verb = 10;
    SyKi_l.KalItems[3].RangeLow = c.Value;
    KAL__ReplyLearnt__Cha(&Brain, 3);
    EXPECT_NE(LearntOf(3).find(c.Learnt), std::string::npos) << c.Value << "\n" << LearntOf(3);
    EXPECT_NE(ReplyOf(3).find(c.Reply), std::string::npos) << c.Value << "\n" << ReplyOf(3);
  }
}

TEST_F(Replies, EachHintOnceAndTheVoiceHintNotWhereTwoVoicesShareALine) {
  // Where Count is 1, the hint must not repeat although two lines may call for it; where it is 0,
  // the text must not bring it up at all.
  const struct {
    const char* Text;
    const char* Hint;
    u32 Count;
  } cases[] = {
      {"Add a score\nsay with Oliver voice\nspeak with Ava.\n", "If you want Voices, try:", 1},
      {"Add a score\nsay it and speak it with Ava\n", "If you want Voices, try:", 0},
      {"with Font LCD Red ontop\nwith Font LCD Red ontop\n", "If you want Fonts, try:", 1},
      {"with Font LCD Red ontop\nwith Font LCD Red ontop\n", "If you want Colors, try:", 1},
      {"Add a panel black fill\nAdd a panel\n", "For Panels, try:", 1},
      {"Add a score\nAdd text\n", "For Panels, try:", 0},
  };
  for (const auto& c : cases) {
    Parse(c.Text);
    const std::string reply = Reply();
    u32 seen = 0;
    // Continues one byte behind each match, so a repeated hint is counted and not just found.
    for (size_t at = reply.find(c.Hint); at != std::string::npos; at = reply.find(c.Hint, at + 1)) ++seen;
    EXPECT_EQ(seen, c.Count) << c.Text << c.Hint << "\n" << reply;
  }
}

TEST_F(Replies, TheFirstTwoRecordsShowBlankAndSelf) {
  // AWAY becomes record 0, HOME record 1 and THIRD record 2. A reference to record 0 prints as a
  // blank and one to record 1 as Self, so THIRD is the first whose own name appears.
  Parse("Call it AWAY\nCall it HOME\nCall it THIRD\nShow when AWAY is greater than THIRD by 10\n"
        "increase HOME by THIRD\nincrease THIRD by AWAY\n");
  ASSERT_EQ(Item(3).IdeaKind, 4);
  EXPECT_NE(ReplyOf(3).find("!! Triggers when   is Greater than THIRD + 10 !!\n"), std::string::npos) << ReplyOf(3);
  EXPECT_NE(LearntOf(3).find("@ Active if   is > THIRD + 10\n"), std::string::npos) << LearntOf(3);
  ASSERT_EQ(Item(4).Verb, 10);
  EXPECT_NE(LearntOf(4).find("Subject = Self Target = THIRD"), std::string::npos) << LearntOf(4);
  EXPECT_NE(ReplyOf(4).find(" Added w/  THIRD "), std::string::npos) << ReplyOf(4);
  // The blank target is AWAY, record 0.
  EXPECT_NE(LearntOf(5).find("Subject = THIRD Target =  "), std::string::npos) << LearntOf(5);
}

TEST_F(Replies, ACodePastItsTablePrintsTheLastEntry) {
  Parse("Call it A\nCall it B\nCall it C\nwhen C equals 3\n");
  // A condition line that also says Then; a layout and a verb past their
  // tables.
  KalItem& r = SyKi_l.KalItems[3];
  ASSERT_EQ(r.IdeaKind, 4);
  // Apart from Compare, these lie past what a parse leaves: at most 32 for the layout, 52 for the
  // verb, 5 for the size and 12 for the model. They are written in by hand to reach the lookups'
  // upper bound.
  r.Compare = 14, r.LayoutKind = 200, r.Verb = 200, r.Size = 9, r.ModelKind = 99;
  KAL__ReplyLearnt__Cha(&Brain, 3);
  EXPECT_NE(ReplyOf(3).find(" Report_Error "), std::string::npos) << ReplyOf(3);
  EXPECT_NE(ReplyOf(3).find(" RESERVED Huge "), std::string::npos) << ReplyOf(3);
  EXPECT_NE(LearntOf(3).find("(RESERVED)"), std::string::npos) << LearntOf(3);
  EXPECT_NE(ReplyOf(3).find(" is RESERVED "), std::string::npos) << ReplyOf(3);
  EXPECT_NE(LearntOf(3).find(" is RESERVED "), std::string::npos) << LearntOf(3);
}

TEST_F(Replies, WithAllLinesTheSummaryEndsInTheLastRecordOnly) {
  std::string text;
  // Two lines more than a parse keeps, so the count must stop at 128.
  for (u32 k = 0; k < 130; ++k) text += "Add text\n";
  Parse(text);
  ASSERT_EQ(Counts().LineCount, 128);
  // Lines fill records 0 to 127; record 128 stands behind them and holds only the summary.
  const KalItem& last = Item(128);
  EXPECT_EQ(last.ReplyStart, Item(127).ReplyEnd);
  EXPECT_EQ(last.ReplyEnd, Reply().size());
  EXPECT_EQ(last.LearntEnd, Learnt().size());
  EXPECT_NE(Reply().find("COMPUTER SUMMARY", last.ReplyStart), std::string::npos);
}

TEST_F(Replies, AFullBufferCutsOnACharacterAndDropsLaterTexts) {
  // Long labels and names of two-byte characters: 128 replies overflow 16 KiB.
  std::string label;
  // 23 characters of two bytes make 46 bytes, just within the 47 a label can hold.
  for (u32 k = 0; k < 23; ++k) label += "\xC3\xA9";
  std::string text;
  // Cutting at 40 bytes keeps 20 whole characters; an odd length would split one and make the
  // input ill-formed.
  for (u32 k = 0; k < 128; ++k) text += "Define N" + std::to_string(k) + label.substr(0, 40) + " as text called " + label + "\n";
  Parse(text);
  const char* reply = SyKi_l.KalBuffers[0];
  EXPECT_TRUE(ValidUtf8(reply));
  EXPECT_TRUE(ValidUtf8(SyKi_l.KalBuffers[1]));
  EXPECT_LE(strlen(reply), KAL_BUFFER_BYTES - 1);
  EXPECT_EQ(strstr(reply, "COMPUTER SUMMARY"), nullptr) << "the summary finds the buffer full";
  EXPECT_EQ(Item(127).ReplyEnd, KAL_BUFFER_BYTES - 1);
  // Includes record 128, the one behind the lines, whose offsets must also stay inside the full
  // buffer.
  for (u32 i = 0; i <= 128; ++i) {
    EXPECT_LE(Item(i).ReplyEnd, KAL_BUFFER_BYTES - 1) << i;
    EXPECT_LE(Item(i).LearntEnd, KAL_BUFFER_BYTES - 1) << i;
  }
  EXPECT_EQ(Show(Row()->ParserTexts[0]), reply);
}

// An append that meets the buffer's end stops before a character that does
// not fit whole: the offset it answers is where the text ends.
TEST(ReplyBuffer, ACutAnswersWhereTheTextEnds) {
  static char buffer[KAL_BUFFER_BYTES];
  // The place of the closing NUL in a full buffer, so text can end here at the latest.
  const u32 last = KAL_BUFFER_BYTES - 1;
  // In the second case "ab" leaves one byte and the next character needs two, so the end is last -
  // 1. In the fourth, "z" would fit but is not taken: the append stops at the first character that
  // does not fit.
  const struct {
    u32 Start;
    const char* Text;
    u32 End;
  } cases[] = {
      {last - 4, "abcdef", last},                 // ASCII fills the room
      {last - 3, "ab\xC3\xA9", last - 1},         // a two-byte character one byte short
      {last - 3, "a\xE2\x82\xAC", last - 2},     // a three-byte one
      {last - 2, "\xF0\x9F\x98\x80z", last - 2},  // nothing of a four-byte one
      {last - 5, "abc", last - 2},                // fits whole
      {last, "abc", last},                        // a full buffer takes nothing
  };
  for (const auto& c : cases) {
    // Leaves no NUL in the buffer, so strlen can equal the answered offset only if Append wrote
    // the NUL exactly there.
    memset(buffer, 'x', sizeof buffer);
    const u16 end = kal::Append(buffer, c.Start, c.Text);
    EXPECT_EQ(end, c.End) << c.Text;
    EXPECT_EQ(strlen(buffer), end) << c.Text;
  }
}

}  // namespace
