// The term stores' start, stop and build runs against a recording double of
// the store service; a temporary folder is the host's term root.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <limits.h>
#include <stdarg.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "HostBox.h"
#include "Hre6_Ni.h"
#include "TermDoubles.h"

using namespace orvanta_test;
using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string gPrinted;
void RecordPrint(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Appends rather than replaces, so a function that printed twice would fail the comparison with
  // a single line.
  gPrinted += line;
}

std::string Cwd() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

// Starts with a slash because it is joined directly to Root.Path, which has none at its end.
constexpr const char* kTree = "/Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx01__Jx/Jx02__ToKo";

class TermStores : public TextStore {
 protected:
  TempDir Root;
  // Its destructor resets the service table, so a later test that installs nothing gets the
  // placeholders again.
  TermDouble Double;
  std::string Before, RootFolder;

  void SetUp() override {
    TextStore::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be looked
    // for here before its state is used.
    if (HasFatalFailure()) return;
    Launch.Fatal = RecordFatal;
    Launch.Print = RecordPrint;
    gPrinted.clear();
    Before = Cwd();
    // The root is the SDK folder, a folder of the system's, as at a start.
    RootFolder = Root.Path + "/";
    // The table keeps a pointer into this string's buffer. RootFolder is therefore a member, and
    // must not be changed while the code under test may read the path.
    SyKi_l.Paths[SYKI_PATH_SDK] = RootFolder.data();
    SetRoot(Root.Path);
  }
  void TearDown() override {
    // Holds for every test here: whatever a run does with folders, it must end in the one it began
    // in.
    EXPECT_EQ(Cwd(), Before) << "the working folder moved";
    TextStore::TearDown();
  }
  // Can be called again within a test to change the root. Its ASSERTs return only from this helper
  // and do not stop the calling test.
  void SetRoot(const std::string& root) {
    JxKo__Ti_t* boxes = Collection(1, 0x13);
    // The collection is made on the first call only; later calls find it with its ItemType set.
    if (!boxes || !boxes->ItemType) boxes = MakeCollection(1, 0x13, 427, sizeof(Hrz4_Bu__Yz_t), 1, 0);
    ASSERT_NE(boxes, nullptr);
    auto* host = (Hrz4_Bu__Yz_t*)boxes->JxKz_KuTi.Data;
    // Clears the whole host record, so a field set earlier is lost along with the old root.
    memset(host, 0, sizeof *host);
    host->SdkRoot = DruVy_Make(kTextId, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &host->SdkRoot, root.c_str(), 4095), 0u);
  }
  std::string Stores() { return Root.Path + kTree + "/BryFy__Tra"; }
};

TEST_F(TermStores, AMissingStoreZeroEndsTheStartBeforeStoreOneIsLookedAt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Stores 1 to 4 are present, so a start that wrongly went on past store 0 would show "open 1".
  Double.Present = {1, 2, 3, 4};
  // The child's Calls list never reaches the parent; printing each call on stderr lets the matcher
  // see the order.
  Double.Echo = true;
  EXPECT_DEATH(
      {
        Double.Install();
        Launch.Fatal = PrintFatal;
        JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(&Brain);
      },
      AllOf(ContainsRegex("open 0\nfatal 295/20: TERMBOX_#0 NOT_FOUND: Platform Cannot Start \\[ Path /.*"
                          "/Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx01__Jx/Jx02__ToKo/BryFy__Tra \\]"),
            Not(HasSubstr("open 1"))));
}

TEST_F(TermStores, AMissingStoreOneIsFatalToo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Double.Present = {0};
        Double.Install();
        Launch.Fatal = PrintFatal;
        JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(&Brain);
      },
      "fatal 295/20: TERMBOX_#1 NOT_FOUND");
}

TEST_F(TermStores, StartCreatesOnlyTheMissingLaterStores) {
  Double.Present = {0, 1, 2, 4};
  Double.Install();
  JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(&Brain);
  // Store 3 answers 0 and is created at once, before store 4 is opened. A start makes only the
  // begin call for it, with no end call.
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"open 0", "open 1", "open 2", "open 3", "begin 3", "open 4"}));
  EXPECT_EQ(CodeLines(289), (std::vector<std::string>{"BryFy__Tra SaSx Created"})) << All();
  Double.Present = {0, 1};
  Double.Calls.clear();
  ClearLog();
  JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(&Brain);
  // With just 0 and 1 present, stores 2, 3 and 4 are each created and logged in that order.
  EXPECT_EQ(CodeLines(289), (std::vector<std::string>{"BryFy__Tra SaVa Created", "BryFy__Tra SaSx Created",
                                                  "BryFy__Tra SaTraHo Created"}));
}

TEST_F(TermStores, StopClosesEveryStoreAndPauseAndResumeDoNothing) {
  Double.Install();
  EXPECT_EQ(JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMo(&Brain), 0u);
  EXPECT_EQ(JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMu(&Brain), 0u);
  EXPECT_TRUE(Double.Calls.empty());
  JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Yi(&Brain);
  // Present is empty, yet all five stores are closed: stop does not ask first whether a store is
  // open.
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"close 0", "close 1", "close 2", "close 3", "close 4"}));
  for (u32 slot = 0; slot < 16; slot++) EXPECT_EQ(Brain.GateSlots[slot], nullptr) << slot;
}

// The placeholder open answers 0: the start says so once and stops there.
TEST_F(TermStores, WithThePlaceholderTheStartEndsAfterItsFirstOpen) {
  JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(&Brain);
  // The double's 0 for store 0 is fatal in the tests above, while the placeholder's 0 ends the
  // start quietly with its own log line.
  EXPECT_TRUE(FatalRecords().empty());
  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u) << All();
  EXPECT_EQ(lines[0], (std::pair<u32, std::string>{45, "Fn STUB_ONLY = Hre6_Ni__BryFy__Je_Ya_y"}));
}

TEST_F(TermStores, BuildingStoresZeroAndOneMakesTheirFolders) {
  Double.Install();
  KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(&Brain);
  EXPECT_TRUE(FatalRecords().empty());
  struct stat st;
  EXPECT_EQ(stat((Root.Path + kTree + "/BryFy__Tre").c_str(), &st), 0);
  EXPECT_EQ(stat(Stores().c_str(), &st), 0);
  const std::string f = Stores();
  // Store 0 is loaded without a folder, begun, saved, exported and loaded again from the saved
  // folder before its end call. The double's Move answers 0x5A0 plus the store number, so export
  // must be handed 1440. Store 1 only gets begin and end.
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"load 0 ", "begin 0", "save 0 " + f, "export 0 1440",
                                                    "load 0 " + f, "end 0", "begin 1", "end 1"}));
  auto lines = LogLines();
  // An ASSERT, because the lines below index into the list and would read past its end if it were
  // shorter.
  ASSERT_GE(lines.size(), 6u) << All();
  EXPECT_EQ(lines[0], (std::pair<u32, std::string>{305, " "}));
  EXPECT_EQ(lines[1], (std::pair<u32, std::string>{305, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%"}));
  EXPECT_EQ(lines[2].second, "TERMBOX^Hre__BryFy__TrzYa: Thesaurus, Dictionary, and List Processing");
  EXPECT_EQ(Find("TERMBOX: Hre__BryFy__TrzYi: Learned 0 Terms Duration: ", 307).size(), 1u) << All();
  EXPECT_EQ(lines.back(), (std::pair<u32, std::string>{305, " "}));
  // A second run finds the folders made.
  KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(&Brain);
  // The log is not cleared between the runs, so both reports are counted.
  EXPECT_EQ(Find("Learned 0 Terms").size(), 2u);
}

TEST_F(TermStores, ARootThatIsNoFullPathEndsTheRunWithOneLine) {
  Double.Install();
  // An empty root and a relative one are refused alike.
  for (const char* root : {"", "relative/root"}) {
    SetRoot(root);
    ClearLog();
    Double.Calls.clear();
    KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(&Brain);
    auto errors = CodeLines(311);
    ASSERT_EQ(errors.size(), 1u) << All();
    EXPECT_NE(errors[0].find(std::string("\"") + root + "\""), std::string::npos) << errors[0];
    EXPECT_TRUE(Find("Learned").empty());
    // The first load comes before the root is checked. Nothing has begun by then, so no end call
    // is due.
    EXPECT_EQ(Double.Calls, (std::vector<std::string>{"load 0 "}));
  }
}

TEST_F(TermStores, SelfWordsEndsInTheWordNetworkAtItsFirstItem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Install without words leaves the word network's placeholder in place, and its fatal report
  // ends the run at the first item.
  EXPECT_DEATH(
      {
        Double.Present = {2};
        Double.Install();
        Launch.Fatal = PrintFatal;
        KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(&Brain);
      },
      "fatal 311/22: Must Add WORDNET");
}

TEST_F(TermStores, SelfWordsHandsOnEightItemsThenSelectsStoreTwo) {
  Double.Present = {2};
  Double.Install(true);
  KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(&Brain);
  // The items arrive with a null word, so the double notes the record's Ti instead, here 0 to 7 in
  // order.
  EXPECT_EQ(Double.Words, (std::vector<std::string>{"#0", "#1", "#2", "#3", "#4", "#5", "#6", "#7"}));
  const std::string f = Stores();
  // The saved value is 1440 + 2 for store 2. The last open and close come from selecting the store
  // once its build has ended.
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"load 2 " + f, "begin 2", "save 2 " + f, "export 2 1442",
                                                    "load 2 " + f, "end 2", "open 2", "close 2"}));
  EXPECT_EQ(Find("TERMBOX: SELF WORDS Termbox_2 @ " + f, 307).size(), 1u) << All();
  EXPECT_EQ(Find("TERMBOX: RUN UNIT_TESTS Duration: ", 307).size(), 1u);
  EXPECT_EQ(Find("Select TERMBOX_2", 307).size(), 1u);
}

TEST_F(TermStores, AStoreMissingAfterItsRunIsTheUnexpectedError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The words are doubled here, so the run gets through its items and fails only when it opens
  // store 2, which is not in Present.
  EXPECT_DEATH(
      {
        Double.Install(true);
        Launch.Fatal = PrintFatal;
        KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(&Brain);
      },
      "fatal 311/15:.*Hre6_Ni__BryFy__Je_Ya_y\\( HriKx_v, DruSz_BryFy__SaVa_k \\) KrzHe Ho_k\n0 KrzHe 0\n.*"
      "- ToKz: Hre6_Ni__JuTrz03__BryFy__SaCha\n- Gwx: 149\n");
  // Selecting store 0 on its own gives the same kind of report, with the names of that function in
  // it.
  EXPECT_DEATH(
      {
        Double.Install();
        Launch.Fatal = PrintFatal;
        KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha(&Brain);
      },
      "fatal 311/15:.*DruSz_BryFy__DeVa_k.*- Va: KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha\n"
      "- ToKz: Hre6_Ni__JuTrz04__BryFy__Sme\n- Gwx: 16\n");
}

TEST_F(TermStores, SelectingStoreZeroOpensLogsAndCloses) {
  Double.Present = {0};
  Double.Install();
  KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha(&Brain);
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"open 0", "close 0"}));
  // Compares the complete log, so an extra line would fail as well as a missing one.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<u32, std::string>>{
                            {305, " "},
                            {305, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~"},
                            {307, "Select TERMBOX_0"},
                            {305, " "}}));
}

// Each placeholder says its own name once per call: the store service's in
// the log, the typing text service's on the console.
TEST_F(TermStores, EveryPlaceholderNamesItselfOncePerCall) {
  ToVy meaning{};
  char folder[8] = "";
  struct Case {
    const char* Name;
    // A plain function pointer takes only lambdas without captures, so the shared meaning and
    // folder are passed in as arguments.
    void (*Call)(ToVy*, char*);
  };
  const Case logged[] = {
      {"Hre6_Ni__BryFy__Je_Ya_y", [](ToVy*, char*) { EXPECT_EQ(Hre6_Ni__BryFy__Je_Ya_y(nullptr, 0), 0u); }},
      {"Hre6_Ni__BryFy__Je_Yi", [](ToVy*, char*) { Hre6_Ni__BryFy__Je_Yi(nullptr, 1); }},
      {"Hre6_Ni__BryFy__Kro_Ya", [](ToVy*, char*) { Hre6_Ni__BryFy__Kro_Ya(nullptr, 2); }},
      {"Hre6_Ni__BryFy__Kro_Yi", [](ToVy*, char*) { Hre6_Ni__BryFy__Kro_Yi(nullptr, 3); }},
      {"Hre6_Ni__BryFy__Kro_Cha",
       [](ToVy* m, char*) { Hre6_Ni__BryFy__Kro_Cha(nullptr, 0, "word", 5, m, "Sa__SoVa", "Sa__PyHx", "Sa__KeHx"); }},
      {"Hre6_Ni__BryFy__Je_Fy_y", [](ToVy*, char* f) { EXPECT_EQ(Hre6_Ni__BryFy__Je_Fy_y(nullptr, 0, f, 1), 0u); }},
      {"Hre6_Ni__BryFy__Dru_DuCho", [](ToVy*, char*) { Hre6_Ni__BryFy__Dru_DuCho(nullptr, 0, 7); }},
      {"Hre6_Ni__BryFy__Fu__SmxTe", [](ToVy*, char*) { Hre6_Ni__BryFy__Fu__SmxTe(nullptr, "word", 4, nullptr); }},
  };
  for (const Case& c : logged) {
    // Cleared for each case, so the comparison proves exactly one line per call.
    ClearLog();
    c.Call(&meaning, folder);
    EXPECT_EQ(LogLines(), (std::vector<std::pair<u32, std::string>>{{45, std::string("Fn STUB_ONLY = ") + c.Name}}))
        << c.Name;
  }
  const Case printed[] = {
      {"Hre5_Kwy__DruKu__ChyStz", [](ToVy*, char*) { Hre5_Kwy__DruKu__ChyStz(); }},
      {"Hre5_Kwy__DruKu__TreYa", [](ToVy*, char*) { Hre5_Kwy__DruKu__TreYa("text", 4); }},
      {"Hre5_Kwy__DruKu__TreYe", [](ToVy*, char*) { Hre5_Kwy__DruKu__TreYe("Cleared all Text in Typing"); }},
      {"Hre5_Kwy__DruKu__NeGeGy__ChyUtf8", [](ToVy*, char*) { Hre5_Kwy__DruKu__NeGeGy__ChyUtf8("text"); }},
      {"Hre5_Kwy__DruKu__TreYi", [](ToVy*, char*) { Hre5_Kwy__DruKu__TreYi(); }},
  };
  for (const Case& c : printed) {
    ClearLog();
    gPrinted.clear();
    c.Call(&meaning, folder);
    // The console text ends with a line feed, which the logged form does not have. The empty log
    // checked next shows that the name goes to one place only.
    EXPECT_EQ(gPrinted, std::string("Fn STUB_ONLY = ") + c.Name + "\n");
    EXPECT_TRUE(LogLines().empty()) << c.Name;
  }
  // For these two only the answer 0 is checked, meaning no match and no known part of speech.
  EXPECT_EQ(Hre6_Ni__ICU_REGEX__Fo_wu(), 0u);
  EXPECT_EQ(Hre6_Ni__BryFy__PartOfSpeech_q(nullptr, 0, "(noun)"), 0u);
}

}  // namespace
