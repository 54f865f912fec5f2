// The description operations on the store fixture: stepping, clear and the
// sample loaders, with the topic bracket's cells replaced by recorders; a
// loaded sample's stores saved to files and opened again.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Hrx5_Ji.h"
#include "OrvantaTest.h"
#include "ParserStore.h"

using namespace orvanta_test;

namespace {

// Runs the operations behind the description screen directly on the fixture's stores and checks
// the typed text, counters, records and log they leave. The set-up replaces two verb table
// handlers with recorders that count their calls and push or pop a topic frame, and the tear-down
// puts the old handlers back. A test usually types a text, calls an operation with the shared
// Brain and reads the results. SavedSample puts real files under the same stores, so that a loaded
// sample can be saved, unloaded, opened and compared.
u32 gConsider, gForget;
// Stands in for opening a topic: steps to the next frame, which takes over the parent's next free
// slot and starts at slot 0.
u64 Consider(HriKx_v* ctx) {
  ++gConsider;
  // The post-increment hands back the old frame as parent and leaves TopicFrame on the child.
  JzNz__Ti_t* parent = ctx->TopicFrame++;
  ctx->TopicFrame->NextFree = parent->NextFree;
  ctx->TopicFrame->CurrentSlot = 0;
  return 0;
}
// Closes a topic by moving the pointer back only. The frame's contents stay, so a test can still
// read Frames[2] after the bracket has closed.
u64 Forget(HriKx_v* ctx) {
  ++gForget;
  --ctx->TopicFrame;
  return 0;
}

class EntryOperations : public ParserStore {
 protected:
  void SetUp() override {
    // The base comes first because the lines below use the stores and the Brain it prepares.
    ParserStore::SetUp();
    gConsider = gForget = 0;
    // Set answers with the handler it replaces, which is kept together with its column for the
    // tear-down.
    for (auto [column, handler] : {std::pair<u32, JiWx__Handler>{4, Consider}, {6, Forget}})
      Saved.emplace_back(column, Hrx5_Ji__VerbTable__Set(4, column, handler));
    Frames[0].NextFree = 0;
    // A child frame inherits this 23, and the loader test later expects slot 22 from it.
    Frames[1].NextFree = 23;
    // Starts at the second of four frames, which leaves room for two nested topics above it.
    Brain.TopicFrame = &Frames[1];
    Type("");  // the typing row's own text, as the attic store gives it
  }
  void TearDown() override {
    // The verb table outlives the fixture, so the recorders must be taken out again or later tests
    // would run them.
    for (auto [column, handler] : Saved) Hrx5_Ji__VerbTable__Set(4, column, handler);
    // Frames is a member and disappears with the fixture, so the Brain must not keep a pointer
    // into it.
    Brain.TopicFrame = nullptr;
    ParserStore::TearDown();
  }
  std::string Typed() { return Show(Row()->TypedLine); }
  // Counts clause entries in the log, not a counter of the parser, so a test that runs several
  // operations clears the log between them.
  u32 Clauses() { return (u32)Find("_KiPy_CLAUSE #").size(); }
  std::vector<std::pair<u32, JiWx__Handler>> Saved;
  JzNz__Ti_t Frames[4]{};
};

// The steps build on each other, since each starts from the HideLines value the previous one left.
// With three lines, KweFz hides 2, KweFa goes down to 0 and stays there, and KweFi goes up to 3
// and stays there. Even with 3 hidden one clause is still parsed, so Clauses is 3 - Hide but not
// less than 1.
TEST_F(EntryOperations, SteppingShowsOneLineMoreOrFewer) {
  Type("Add text\nAdd a score\nAdd a panel\n");
  const struct {
    JiWx__Handler Run;
    u16 Hide;
    u32 Clauses;
  } steps[] = {
      // The first line only counts the lines the last parse found.
      {JiWx__MoDx__GiBri_KweTra, 0, 3},
      {JiWx__MoDx__GiBri_KweFz, 2, 1}, {JiWx__MoDx__GiBri_KweFa, 1, 2}, {JiWx__MoDx__GiBri_KweFa, 0, 3},
      {JiWx__MoDx__GiBri_KweFa, 0, 3}, {JiWx__MoDx__GiBri_KweFi, 1, 2}, {JiWx__MoDx__GiBri_KweFi, 2, 1},
      {JiWx__MoDx__GiBri_KweFi, 3, 1}, {JiWx__MoDx__GiBri_KweFi, 3, 1}, {JiWx__MoDx__GiBri_KweTra, 3, 1},
      {JiWx__MoDx__GiBri_KweFx, 0, 3}, {JiWx__MoDx__GiBri_Kwe__ChyMeNu, 0, 3},
  };
  // The same handler appears in several steps, so the trace shows the step's number to tell them
  // apart.
  u32 n = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(n++);
    // Without this the clause and summary counts would include the earlier steps.
    ClearLog();
    // The fixture holds no screen: the refresh's "nothing to refresh" is the answer.
    EXPECT_EQ(s.Run(&Brain), 24u) << "the screen refresh";
    EXPECT_EQ(Counts().HideLines, s.Hide);
    EXPECT_EQ(Clauses(), s.Clauses);
    EXPECT_EQ(Find("SmxDru__SUM").size(), s.Hide ? 0u : 1u) << "summaries only with every line";
  }
}

TEST_F(EntryOperations, TheFirstLineOfAnEmptyTextHidesAllItCan) {
  Type("");
  JiWx__MoDx__GiBri_KweFz(&Brain);
  // Showing only the first line hides the line count minus 1, which was 2 for three lines. For no
  // lines, 0 - 1 wraps around in 16 bits to 65535.
  EXPECT_EQ(Counts().HideLines, 65535);
  EXPECT_EQ(Clauses(), 0u);
  // The parse still has to run to its end exactly once although there is no clause to read.
  EXPECT_EQ(Find("KAL__PARSE_END CLAUSE_Fo_1 ").size(), 1u) << All();
}

TEST_F(EntryOperations, ClearTypesAnUnnumberedFirstLine) {
  Type("Add text\nAdd text\n");
  // Set to a value other than 0 so that the reset by the clear operation can be seen.
  Counts().HideLines = 1;
  JiWx__MoDx__GiBri_Kwe__ChyStz(&Brain);
  // The text has no line feed, which is why the line count and the clauses below are 0.
  EXPECT_EQ(Typed(), "1)");
  EXPECT_EQ(Counts().HideLines, 0);
  EXPECT_EQ(Counts().LineCount, 0);
  EXPECT_EQ(Clauses(), 0u);
  EXPECT_NE(Show(Row()->ParserTexts[1]).find("Sentences = 0 "), std::string::npos);
}

TEST_F(EntryOperations, WithoutTheTypingRowNothingIsTyped) {
  Type("Add text\n");
  // The mask keeps the low 22 bits of KAL_TYPING_TEXT as the collection number. With its type set
  // to 0 the row no longer passes as the typing row; the type is put back before the text is read.
  Collection(kAttic, KAL_TYPING_TEXT & 0x3FFFFF)->ItemTypeCopy = 0;
  JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz(&Brain);
  Collection(kAttic, KAL_TYPING_TEXT & 0x3FFFFF)->ItemTypeCopy = TYPING_TEXT_TYPE;
  EXPECT_EQ(Typed(), "Add text\n");
  EXPECT_EQ(Counts().LineCount, 0);
  // A missing typing row is not an error: the loader leaves the old text and a status of 0.
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(EntryOperations, EachLoaderTypesItsSampleNumberedAndParsesIt) {
  // Must follow the order of KAL__Samples, as must the line counts below: index k selects loader,
  // sample and count together.
  const JiWx__Handler loaders[KAL_SAMPLE_COUNT] = {
      JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz, JiWx__MoDx__GiBri_Kwe__KeDruMoStx_Trz,
      JiWx__MoDx__GiBri_Kwe__KeDruMoSta_Trz, JiWx__MoDx__GiBri_Kwe__KeDruMoSti_Trz,
      JiWx__MoDx__GiBri_Kwe__KeDruMoSte_Trz, JiWx__MoDx__GiBri_Kwe__KeDruMoSto_Trz,
      JiWx__MoDx__GiBri_Kwe__KeDruMoStu_Trz, JiWx__MoDx__GiBri_Kwe__KeDruMoSty_Trz,
      JiWx__MoDx__GiBri_Kwe__KeDruMoFrz_Trz};
  const u32 lines[KAL_SAMPLE_COUNT] = {9, 101, 6, 60, 8, 12, 11, 7, 34};
  for (u32 k = 0; k < KAL_SAMPLE_COUNT; ++k) {
    const Kal__Sample& s = KAL__Samples[k];
    SCOPED_TRACE(s.Name);
    EXPECT_EQ(KAL__Sample__Find(s.Name), (i32)k);
    // A leftover value that the loader has to reset; otherwise the last lines of the sample would
    // stay hidden and the clause count would be too low.
    Counts().HideLines = 5;
    ClearLog();
    gConsider = gForget = 0;
    loaders[k](&Brain);
    EXPECT_EQ(gConsider, 1u);
    EXPECT_EQ(gForget, 1u);
    // The push and the pop must balance, or each further sample would climb one frame higher and
    // soon leave the array.
    EXPECT_EQ(Brain.TopicFrame, &Frames[1]);
    EXPECT_EQ(Frames[2].CurrentSlot, 22) << "the bracket's next free slot minus 1";
    EXPECT_EQ(Counts().LineCount, (i16)lines[k]);
    EXPECT_EQ(Counts().HideLines, 0);
    // The longest sample has 101 lines, so the limit of 128 clauses does not cut any of them.
    EXPECT_EQ(Clauses(), std::min(lines[k], 128u));
    // The typed text is the sample, each line behind its number.
    const std::string typed = Typed();
    std::string numbered;
    u32 n = 1;
    // Copies each line with its line feed, hence the + 1. Text after the last line feed would be
    // left out, and n ends one above the number of lines.
    for (const char *p = s.Text, *e; (e = strchr(p, '\n')); p = e + 1)
      numbered += std::to_string(n++) + ") " + std::string(p, e - p + 1);
    EXPECT_EQ(typed, numbered);
    EXPECT_EQ(n - 1, lines[k]);
    EXPECT_EQ(Show(Row()->ParserTexts[0]).rfind("1) ", 0), 0u);
    EXPECT_EQ(Brain.Status, 0);
  }
  EXPECT_EQ(KAL__Sample__Find("guessing game"), 4);
  // An unknown name gives -1, which cannot be mistaken for the first sample at index 0.
  EXPECT_EQ(KAL__Sample__Find("x"), -1);
}

// The samples' texts as they must read, byte for byte where the samples are
// odd.
TEST_F(EntryOperations, TheSamplesOddBytes) {
  // Lines count from 1. The line asked for must exist and end in a line feed, because the result
  // of strchr is used unchecked.
  auto line = [](u32 k, u32 n) {
    const char* p = KAL__Samples[k].Text;
    for (u32 i = 1; i < n; ++i) p = strchr(p, '\n') + 1;
    return std::string(p, strchr(p, '\n'));
  };
  // The escapes are UTF-8 bytes: C2 A0 is a no-break space, which looks like a blank in an editor,
  // CF 80 is the letter pi and C3 B7 the division sign. A hex escape runs on over following hex
  // digits, so a letter from a to f must not be placed directly after one.
  const struct {
    u32 Sample, Line;
    const char* Text;
  } cases[] = {
      {3, 6, "Define DO_NUM as a XL item set to 7 put ontop\xC2\xA0so pressing it sets Total to ten times Total plus "
             "our value. Digital input. show just num and align center."},
      {3, 7, "Next BG_NUM in cel 16"},
      {3, 9, "BG_NUM in cell 15"},
      {3, 21, "BG_NUM in cell 27."},
      {3, 23, "BG_NUM in cell 35."},
      {3, 26, "DO_NUM named \"\xCF\x80\" show just name, set to 3.141592 and on press set Total with \"\xCF\x80\""},
      {3, 28, "DO_NUM named \".\" set to 0.1 show just name and on press divide Total by \".\" "},
      {3, 44, "Add DO_MATH called = "},
      {3, 36, "Define DO_MATH as XL text ontop called \xC3\xB7 and it'll divide Total by New show just name."},
      {3, 59, "Set to 5 in cel  2."},
      {3, 60, "Next set to 0.03 in cel 4."},
      {5, 12, "newline layout rowAdd small word called \"Panel Update Detected\""},
      {4, 4, "If result is same, say 'you win'."},
      {1, 1, "Outside Add Section called RULES hidden."},
      {1, 101, "Then play Cheers."},
      {8, 34, "Add same."},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.Sample, c.Line), c.Text) << c.Sample << ":" << c.Line;
  // Only the BG_NUM lines of cells 27 and 35 end in a full stop.
  for (u32 n = 7; n <= 28; ++n) {
    const std::string l = line(3, n);
    // Compares two truth values, so it works both ways: a BG_NUM line containing 27, 33, 34 or 35
    // must end in a full stop, and the others must not.
    if (l.rfind("BG_NUM", 0) == 0 || l.rfind("Next BG_NUM", 0) == 0)
      EXPECT_EQ(l.back() == '.', l.find("27") != std::string::npos || l.find("35") != std::string::npos ||
                                     l.find("34") != std::string::npos || l.find("33") != std::string::npos)
          << l;
  }
}

TEST_F(EntryOperations, TheScoreboardDefinesWhatItsClosingLinesName) {
  JiWx__MoDx__GiBri_Kwe__KeDruMoStx_Trz(&Brain);
  const std::string text = KAL__Samples[1].Text;
  for (const char* quoted :
       {"Let's make a program called \"SCOREBOARD\" aligned center, tiny.\n",
        "Explain SCORE_BIG as huge number set to 0 named HOME_SCORE with Font LCD Red ontop just number, leading "
        "zero, align center.\n",
        "Add a SCORE_BIG timer called TIME_LEFT set to 12 minutes with Font LCD Yellow body, align center.\n",
        "Now let's define QTR as a small Switch in layout square named P1.Show when PERIOD equals 1.\n",
        "Add MD triangle left called Home_Poss in layout square on when POSS equals 1.\n",
        "Put a large Countdown called SHOT_CLOCK set to 35 seconds leading zero with Font LCD Red ontop.\n",
        "Outside Add Firework called BOOM fill secret.\n", "Outside add a panel darkmode in grid 3x3 at 8.\n",
        "Define MENU as tiny text called HOME Font normal align center detail name as menubar. On press increment "
        "POSS.\n",
        "Add PTS name +2. On press grow HOME_SCORE by FG2.\n", "Add name \"Shot Reset\" restarts SHOT_CLOCK.\n"})
    EXPECT_NE(text.find(quoted), std::string::npos) << quoted;
  for (const char* label : {"AWAY_SCORE", "HOME_SCORE", "SHOT_CLOCK", "BOOM", "88:88"}) {
    bool found = false;
    // Searches the first 92 records and stops at the first match, so the test does not depend on
    // which record a label lands in.
    for (u32 i = 0; i < 92 && !found; ++i) found = strcmp(Item(i).Label, label) == 0;
    EXPECT_TRUE(found) << label;
  }
}

TEST_F(EntryOperations, SampleLinesThatFindNoRecord) {
  JiWx__MoDx__GiBri_Kwe__KeDruMoSte_Trz(&Brain);
  EXPECT_STREQ(Item(2).Label, "called") << "label takes the next word as the label";
  // No record is labelled result: each If line steps the word back and the
  // loop meets it as a word of its own.
  EXPECT_EQ(Find("[result] PyTra_").size(), 3u) << All();
  // Loads a second sample over the first, so the checks on the guessing game have to come before
  // this line.
  JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz(&Brain);
  EXPECT_EQ(Item(1).Verb, 8);
  // With no target found, the reference is the record's own index, 1.
  EXPECT_EQ(Item(1).ToStx_bu, 1) << "increment vote finds no record labelled vote";
}

// The study and attic stores of the fixture with real files: package 1's key
// records name "store4.dm"/"store6.dm" and their companions in a temporary
// folder, so the save-all and the open work on files.
class SavedSample : public EntryOperations {
 protected:
  void SetUp() override {
    EntryOperations::SetUp();
    // A failed ASSERT in the base set-up only returns from that function, so this must be asked
    // before the stores are given files.
    if (HasFatalFailure()) return;
    StoreFiles(Root.Path, {kStudy, kAttic});
  }
  void TearDown() override {
    // The files are closed while the stores still exist and before Root is destroyed with the
    // fixture.
    CloseStoreFiles({kStudy, kAttic});
    EntryOperations::TearDown();
  }
  // The typed text and the four output texts.
  std::vector<std::string> Texts() {
    // The typed text takes index 0, so output text k - 1 is found at index k.
    std::vector<std::string> out{Typed()};
    for (u64 t : Row()->ParserTexts) out.push_back(Show(t));
    return out;
  }
  TempDir Root;
};

TEST_F(SavedSample, ALoadedSamplesStoresReadBackFromTheirFiles) {
  JiWx__MoDx__GiBri_Kwe__KeDruMoSti_Trz(&Brain);  // Calculator: text, graphic and line models, bodies
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Counts().LineCount, 60);
  const std::vector<std::string> texts = Texts();
  for (u32 k = 1; k <= 2; ++k) EXPECT_FALSE(texts[k].empty()) << "output text " << k - 1;
  // A real copy, since the records are zeroed and parsed again before the comparison.
  const std::vector<KalItem> records(SyKi_l.KalItems, SyKi_l.KalItems + KAL_ITEMS);
  // Index 0 is the study and 1 the attic; the later loops visit the packages in the same order.
  std::map<std::pair<u32, u32>, std::vector<u8>> before[2] = {PackageBlocks(kStudy), PackageBlocks(kAttic)};
  for (u32 c : {kTextModels, kGraphicModels, kLineModels, kBodies, kFrames})
    EXPECT_EQ(before[0].count({TxVx_Make(kStudy, c), Tx_TiJy__JxKz_k}), 1u) << "study collection " << c;

  // Both packages are saved before either is unloaded, and both are unloaded before either is
  // opened.
  for (u32 n : {kStudy, kAttic}) ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, n), 0u) << n << "\n" << All();
  for (u32 n : {kStudy, kAttic}) {
    // Drops the package from memory, so the comparison below tests what the files hold and not
    // what was still loaded.
    UnloadPackage(n);
    CloseStoreFiles(n);
    Hrx2_Tz__TxKu__CheKz_p(n)->Revision = 0;
  }
  for (u32 n : {kStudy, kAttic}) ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, n), 0u) << n << "\n" << All();

  u32 k = 0;
  for (u32 n : {kStudy, kAttic}) {
    const auto after = PackageBlocks(n);
    // Together with the search for each old block below, equal sizes prove that no block was added
    // or lost.
    EXPECT_EQ(after.size(), before[k].size()) << "package " << n;
    for (const auto& [pair, bytes] : before[k]) {
      auto it = after.find(pair);
      // Has to stop the test, since the next line reads through the iterator.
      ASSERT_NE(it, after.end()) << std::hex << pair.first << " " << pair.second;
      // Compares inside EXPECT_TRUE, so a mismatch prints the block's key and not its full
      // contents.
      EXPECT_TRUE(it->second == bytes) << std::hex << pair.first << " " << pair.second;
    }
    ++k;
  }
  EXPECT_EQ(Texts(), texts);
  // The reopened description parses to the same records.
  memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
  KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
  EXPECT_EQ(Brain.Status, 0) << All();
  // Goes through the unused records as well, so a record that appears only after reopening is also
  // noticed.
  for (u32 i = 0; i < KAL_ITEMS; ++i) {
    const KalItem &a = records[i], &b = Item(i);
    EXPECT_STREQ(a.Label, b.Label) << i;
    EXPECT_EQ(std::make_tuple(a.IdeaKind, a.ModelKind, a.GraphicId, a.LayoutKind, a.ParentItem, a.Verb, a.Value),
              std::make_tuple(b.IdeaKind, b.ModelKind, b.GraphicId, b.LayoutKind, b.ParentItem, b.Verb, b.Value))
        << i;
  }
}

}  // namespace
