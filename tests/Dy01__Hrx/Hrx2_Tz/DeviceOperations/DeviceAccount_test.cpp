// Device reports and the account operations: the screenshot request, the
// device trait, login and logout against a fixture account record, and the
// spoken-text export.
#include <sys/stat.h>
#include <unistd.h>

#include "HandlerStore.h"
#include "Hru5_Smz.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

// Fixture for the account and device handlers. Recorders sit in the operation cells the handlers
// chain to, so a test runs one handler and then reads from Chained() which operations ran and in
// what order, while Seen keeps the references they were given.
class Device : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    Recorder<3, 3>();
    Recorder<5, 7>();
    Recorder<7, 0>();
    Recorder<4, 1>();
    Recorder<25, 5>();
    Recorder<26, 5>();
    Rows(JIWX_MEDIA_BANKS, 336, 1, JIWX_CONTINUATION_ENTRY);
    // SyKi_l outlives a test, and a logout leaves this at 1, which would silence the logout of the
    // next test.
    SyKi_l.LogoutDone = 0;
  }
  // Package 0's lane 3 with 736-byte records: record 1 holds the account words.
  u8* Accounts() {
    JxKo__Ti_t* lane = MakeCollection(0, 3, HRX2_LANE_TYPES[3], JIWX_ACCOUNT_BYTES, 8, 0);
    if (!lane) return nullptr;
    memset(lane->JxKz_KuTi.Data, 0, 8 * JIWX_ACCOUNT_BYTES);
    KuTi__BlockHeader* header = KuTi_Header(&lane->JxKz_KuTi);
    header->Owner = TxVx_Make(0, 0);
    // Four kinds share a lane, so lane 3 starts at kind 12.
    header->OwnerKind = 3 * 4;
    return lane->JxKz_KuTi.Data + JIWX_ACCOUNT_BYTES;
  }
  // Each user has one 8-byte word: user 2's starts 16 bytes after user 0's. The copy avoids any
  // demand on alignment.
  u64 Word(const u8* record, u32 user) {
    u64 w;
    memcpy(&w, record + JIWX_ACCOUNT_WORDS_AT + 8 * user, 8);
    return w;
  }
  // Login takes its operand from the current slot and ends with ORV_SLOT_WRONG_TYPE unless a user
  // note is there, so tests call this before it.
  void NoteCurrent() {
    u16 n = 0;
    ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &n));
    B->TopicFrame->CurrentSlot = n;
  }
};

// The first call finds no request row and still chains (3, 3). The second fills the row: its two
// 64-bit fields each hold an operation, the first number in the high half and the second in the
// low half, so 27 << 32 | 5 is (27, 5).
TEST_F(Device, TheScreenshotRequestIsFilledAndChainedEvenWithoutItsRow) {
  JiWx__ToSme__MxPo__Sma(B);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{3, 3}}));
  u8* row = Rows(JIWX_CAPTURE_REQUEST, 232);
  JiWx__ToSme__MxPo__Sma(B);
  u32 kind;
  u64 done, next;
  memcpy(&kind, row + 8, 4);
  memcpy(&done, row + 208, 8);
  memcpy(&next, row + 216, 8);
  EXPECT_EQ(kind, 12u);
  EXPECT_EQ(done, 27ull << 32 | 5);
  EXPECT_EQ(next, 24ull << 32 | 54);
  // Seen is not cleared between the calls, so both chains are counted.
  EXPECT_EQ(Chained().size(), 2u);
  // A gate still held here would mean that the handler returned without releasing it.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Device, LoginMarksTheUserGreetsAndAlwaysChains) {
  Host("Ada");
  u8* record = Accounts();
  ASSERT_NE(record, nullptr);
  // The option index picks the user's word, so word 2 is marked and word 0 stays 0.
  B->Mind->OptionIndex = 2;
  NoteCurrent();
  JiWx__HriTra__KeTraYa__LOGIN(B);
  EXPECT_EQ(Word(record, 2), JIWX_LOGGED_IN | JIWX_GREET_ON_LOGOUT);
  EXPECT_EQ(Word(record, 0), 0u);
  EXPECT_TRUE(Logged(38, "Quillent__Login for Ada"));
  // The greeting through (7, 0) comes before the login's own operation (26, 5).
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{7, 0}, {26, 5}}));
  EXPECT_EQ(Seen.back().Reference.TxVx, JIWX_MEDIA_BANKS);
  EXPECT_EQ(ToVy_Type(Seen.back().Reference), JIWX_CONTINUATION_ENTRY);
  EXPECT_EQ(B->Status, 0);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// Accounts() is left out on purpose: with no record to mark there is no greeting, yet (26, 5)
// still runs and nothing fatal is logged.
TEST_F(Device, LoginWithoutTheAccountRecordStillChains) {
  Host("Ada");
  // As the host launch makes it: the media banks hold no item yet.
  Collection(1, TxVx_Index(JIWX_MEDIA_BANKS))->JxKz_KuTi.Most = 0;
  NoteCurrent();
  JiWx__HriTra__KeTraYa__LOGIN(B);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{26, 5}}));
  EXPECT_TRUE(FatalRecords().empty()) << All();
}

// No note is pushed, so the handler sets the status and chains (4, 1) in place of the login
// operation.
TEST_F(Device, LoginWantsAUserNote) {
  JiWx__HriTra__KeTraYa__LOGIN(B);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

TEST_F(Device, LogoutSaysGoodbyeOnceAndRunsItsOperationOnlyWhenAsked) {
  Host("Ada");
  u8* record = Accounts();
  ASSERT_NE(record, nullptr);
  // Only the greet bit is set for user 0, so the goodbye is spoken but (25, 5), which needs
  // JIWX_LOGOUT_OPERATION, is not run.
  const u64 greet = JIWX_GREET_ON_LOGOUT;
  memcpy(record + JIWX_ACCOUNT_WORDS_AT, &greet, 8);
  JiWx__HriTra__KeTraYi__LOGOUT(B);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{7, 0}})) << "goodbye spoken, no (25,5)";
  EXPECT_EQ(SyKi_l.LogoutDone, 1);
  ClearLog();
  JiWx__HriTra__KeTraYi__LOGOUT(B);
  EXPECT_TRUE(LogLines().empty()) << "a second logout is silent";
  EXPECT_EQ(Chained().size(), 1u);

  Seen.clear();
  // Without this reset the third logout would be as silent as the second. With both bits set, the
  // operation runs before the goodbye.
  SyKi_l.LogoutDone = 0;
  const u64 both = JIWX_GREET_ON_LOGOUT | JIWX_LOGOUT_OPERATION;
  memcpy(record + JIWX_ACCOUNT_WORDS_AT, &both, 8);
  JiWx__HriTra__KeTraYi__LOGOUT(B);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{25, 5}, {7, 0}}));
}

TEST_F(Device, TheSpokenGreetingsNameTheUser) {
  // The dialog row the text posts write into.
  u8* dialog = Rows(HRU5_VOICE_TEXTS, 80);
  const u64 spoken = Text("................................................................");
  memcpy(dialog + HRU5_TEXT_REFERENCE_AT, &spoken, 8);
  // Puts the real speech operation in the recorder's place, so the words arrive in Said.
  Cell(7, 0, JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe);
  Host("Ada");
  Accounts();
  NoteCurrent();
  JiWx__HriTra__KeTraYa__LOGIN(B);
  // The goodbye depends on the login just before: the record started zeroed, and login set the
  // greet bit in it.
  JiWx__HriTra__KeTraYi__LOGOUT(B);
  ASSERT_EQ(Said.size(), 2u) << All();
  EXPECT_EQ(Said[0], std::make_pair(0u, std::string("Hello Ada")));
  EXPECT_EQ(Said[1], std::make_pair(0u, std::string("Goodbye Ada")));
}

TEST_F(Device, AUserPastTheRecordIsLoggedAndNothingIsWritten) {
  Host("Ada");
  u8* record = Accounts();
  ASSERT_NE(record, nullptr);
  // Copies all eight records, from one before the returned pointer to seven after it, so a stray
  // write into a neighbour shows as well.
  std::vector<u8> before(record - JIWX_ACCOUNT_BYTES, record + 7 * JIWX_ACCOUNT_BYTES);
  // User 40's word would begin 320 bytes after the first one. The login skips the write and the
  // greeting but still chains (26, 5).
  B->Mind->OptionIndex = 40;
  NoteCurrent();
  JiWx__HriTra__KeTraYa__LOGIN(B);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), record - JIWX_ACCOUNT_BYTES));
  EXPECT_EQ(FindLog("user 40 skipped", 38).size(), 1u) << All();
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{26, 5}}));
}

TEST_F(Device, TheDeviceTraitIsTheSituationsChannelText) {
  // Brain 2's situation is row 1 of the Situations table.
  auto* situation = (Hri1_Sz__WzSx_t*)(Collection(1, 27)->JxKz_KuTi.Data + sizeof(Hri1_Sz__WzSx_t));
  memset(situation, 0, sizeof *situation);
  JiWx__ToSme__MoBeVa_HruKeDru(B);
  EXPECT_EQ(FindLog("Device Trait: ", 209).size(), 1u) << All();
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{7, 0}}));
}

TEST_F(Device, TheOperandIsSpokenOrAnEmptySlotIs28) {
  u16 list = 0, empty = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
  empty = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  // The first two bytes of the list's data name the slot to speak. They point at an empty slot
  // first, then at the list itself, which is filled.
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &empty, 2);
  B->TopicFrame->CurrentSlot = list;
  JiWx__ToSme__SuTe_HruKeDru(B);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  // Status, Seen and the current slot are set afresh so that the second call doesn't inherit the
  // first one's outcome.
  B->Status = 0;
  Seen.clear();
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &list, 2);
  B->TopicFrame->CurrentSlot = list;
  JiWx__ToSme__SuTe_HruKeDru(B);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{7, 0}}));
}

// Adds an export folder inside the temporary home and names it as the host's folder.
class Export : public Device {
 protected:
  // HomeFolder is a member because SyKi_l.Paths keeps a bare pointer into its buffer.
  std::string Folder, HomeFolder;
  void SetUp() override {
    Device::SetUp();
    if (HasFatalFailure()) return;
    SyKi_l.HtmlExportOn = 1;  // the export writers work only with it
    // The exports write into the system's folders only: the home is one.
    HomeFolder = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeFolder.data();
    Folder = Home / "export";
    mkdir(Folder.c_str(), 0700);
    Host("Ada", (Folder + "/").c_str());
  }
  // Looks at the name itself without following it, so a link counts even when its target is
  // missing.
  bool Exists(const std::string& name) {
    struct stat st;
    return lstat((Folder + "/" + name).c_str(), &st) == 0;
  }
};

TEST_F(Export, ACodedSentenceIsWrittenBesideTheInput) {
  WriteFile(Folder + "/Sme_PyDru__TeBe.txt", "ab c");
  JiWx__HriTra__PyDru_DuCho(B);
  ASSERT_TRUE(Exists("Sme_PyDru__DuCho.txt")) << All();
  const std::string out = ReadFile(Folder + "/Sme_PyDru__DuCho.txt");
  EXPECT_EQ(out.substr(0, 1), "^") << out;
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(B->ThinkingUsed, 0u) << "both buffers given back";
}

TEST_F(Export, NothingIsWrittenWithoutInputOrForTooLargeAnInput) {
  JiWx__HriTra__PyDru_DuCho(B);
  EXPECT_FALSE(Exists("Sme_PyDru__DuCho.txt"));
  // 2 << 20 is 2,097,152 bytes. The log isn't cleared between the calls, so the single refusal
  // below also shows that a missing input logs none.
  WriteFile(Folder + "/Sme_PyDru__TeBe.txt", std::string(2u << 20, 'a'));
  JiWx__HriTra__PyDru_DuCho(B);
  EXPECT_FALSE(Exists("Sme_PyDru__DuCho.txt"));
  EXPECT_EQ(FindLog("Spoken Text Export refused", 212).size(), 1u) << All();
}

// A link at the output's name stays: the export writes the file it names
// inside the system's folders, and leaves a file out of them (and the link)
// as it was.
TEST_F(Export, ALinkedOutputIsKeptAndFollowedOnlyInsideTheSystemsFolders) {
  WriteFile(Folder + "/Sme_PyDru__TeBe.txt", "ab c");
  TempDir away;
  const std::string link = Folder + "/Sme_PyDru__DuCho.txt";
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "a file inside the system's folders" : "a file out of them");
    const std::string target = inside ? Home / "elsewhere.txt" : away / "elsewhere.txt";
    WriteFile(target, "keep");
    // The second round finds the first round's link here, and symlink fails on a name that exists.
    // Removing the link leaves its target alone.
    unlink(link.c_str());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    JiWx__HriTra__PyDru_DuCho(B);
    const std::string now = ReadFile(target);
    if (inside) EXPECT_EQ(now.substr(0, 1), "^") << now;
    else EXPECT_EQ(now, "keep");
    struct stat st {};
    EXPECT_TRUE(lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << "the link stays";
  }
}

}  // namespace
