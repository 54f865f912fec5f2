#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SkeletonStore.h"
#include "StoreFiles.h"

namespace orvanta_test {
namespace {

// The open and save cells faked: each open of package n answers the next
// status of its script (0 once the script is used up).
class UserStores : public SkeletonStore {
 protected:
  void SetUp() override {
    SkeletonStore::SetUp();
    Scripts.clear();
    Opens.clear();
    Saves.clear();
    Saved[0] = Hrx5_Ji__VerbTable__Set(HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, Open);
    Saved[1] = Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Save);
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, Saved[0]);
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Saved[1]);
    SkeletonStore::TearDown();
  }
  static u32 Argument(HriKx_v* ctx) {
    u32 n;
    memcpy(&n, Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Data, 4);
    return n;
  }
  static u64 Open(HriKx_v* ctx) {
    const u32 n = Argument(ctx);
    Opens.push_back(n);
    std::vector<i32>& s = Scripts[n];
    ctx->Status = s.empty() ? 0 : s.front();
    if (!s.empty()) s.erase(s.begin());
    return 0;
  }
  static u64 Save(HriKx_v* ctx) {
    Saves.push_back(Argument(ctx));
    ctx->Status = 0;
    return 0;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& [code, text] : LogLines()) out.push_back(text);
    return out;
  }
  static std::map<u32, std::vector<i32>> Scripts;
  static std::vector<u32> Opens, Saves;
  JiWx__Handler Saved[2] = {};
};
std::map<u32, std::vector<i32>> UserStores::Scripts;
std::vector<u32> UserStores::Opens, UserStores::Saves;

const std::vector<std::string> kSeparator = {"%%-%%-%%-%%:%%-%%-%%-%%", " "};

TEST_F(UserStores, AStudyThatOpensLogsNothingBeforeTheSeparator) {
  ClearLog();
  JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(&Brain);
  EXPECT_EQ(Opens, (std::vector<u32>{4, 5}));
  EXPECT_EQ(Texts(), kSeparator) << All();
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Own->Stamp, 0x01404481u) << "the node package was the last made current";
}

TEST_F(UserStores, TheNodePackageIsTriedTwiceAtMost) {
  Scripts[5] = {25, 25, 25};
  JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(&Brain);
  EXPECT_EQ(Opens, (std::vector<u32>{4, 5, 5}));
  EXPECT_TRUE(FatalRecords().empty());
}

// A study that does not open is made for the user on a person value (type
// 319) by its build entry: made, built, saved once.
TEST_F(UserStores, AMissingStudyIsMadeForTheUserOnAPersonValue) {
  Scripts[4] = {25};
  ClearLog();
  JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(&Brain);
  EXPECT_EQ(CodeOf("TxKu Making NewSELF Dromelith for User  on "), 84) << All();
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Opens, (std::vector<u32>{4, 5}));
  EXPECT_EQ(Saves, (std::vector<u32>{4}));
  EXPECT_TRUE(Find("Fn STUB_ONLY = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz").empty()) << "no stand-in";
  EXPECT_EQ(Find("LAUNCH_SERV: Made New Study", 86).size(), 1u) << All();
  EXPECT_EQ(Package(4)->Collections.Fo, 186u);
  EXPECT_FALSE(Find("%%-%%-%%-%%:%%-%%-%%-%%").empty()) << "the operation went on to its end";
}

// A study whose open ran short of memory is the user's good file: it is
// neither set aside nor replaced by a new store (whose save would take its
// place); the start cannot go on without it and says why. So is one whose
// open, read or status call the system failed (HRX2_STORE_KEPT), and one
// answering any code but "not found" and "damaged". Only a refused file
// (26) is made anew, as the rows above say.
TEST_F(UserStores, AStudyShortOfMemoryIsNeitherSetAsideNorMadeAnew) {
  const struct {
    i32 Status;
    bool Made;
    const char* Why;
  } kCases[] = {{ORV_ALLOC_FAILED, false, "out of memory"},
                {(i32)HRX2_STORE_KEPT, false, "the file is kept as it is"},
                {ORV_INVALID, false, "the file is kept as it is"},
                {ORV_WRONG_KIND, true, ""}};
  // The report returns here.
  Launch.Fatal = RecordFatal;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Status);
    Scripts[4] = {c.Status};
    Opens.clear();
    Saves.clear();
    FatalRecords().clear();
    ClearLog();
    Current(1);
    JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(&Brain);
    EXPECT_EQ(Find("TxKu Making NewSELF").empty(), !c.Made) << All();
    EXPECT_EQ(Saves.empty(), !c.Made);
    if (c.Made) continue;
    EXPECT_EQ(Opens, (std::vector<u32>{4}));
    EXPECT_TRUE(Find("Refused File Kept").empty()) << All();
    ASSERT_EQ(FatalRecords().size(), 1u) << All();
    EXPECT_NE(FatalRecords()[0].Text.find("Cannot open the study store"), std::string::npos)
        << FatalRecords()[0].Text;
    EXPECT_NE(FatalRecords()[0].Text.find(c.Why), std::string::npos) << FatalRecords()[0].Text;
  }
}

TEST_F(UserStores, TheAtticIsOpenedASecondTimeOnlyWhileNotLoaded) {
  JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(&Brain);
  EXPECT_EQ(Opens, (std::vector<u32>{6, 6}));
  Opens.clear();
  Current(6);
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(&Brain), 0u);
  JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(&Brain);
  EXPECT_EQ(Opens, (std::vector<u32>{6})) << "a loaded attic is not loaded twice";
}

TEST_F(UserStores, ShutDownSavesTheLoadedStoresAtticFirstAndKeepsTheEditor) {
  for (u32 n : {6u, 4u}) {
    Current(n);
    ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(&Brain), 0u);
  }
  Current(1);
  const Hrx7_Trz__SuSpe_t before = *Own;
  const u16 free = Frames[1].NextFree;
  JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Yi(&Brain);
  EXPECT_EQ(Saves, (std::vector<u32>{6, 4}));
  EXPECT_EQ(memcmp(&before, Own, sizeof before), 0);
  EXPECT_EQ(Frames[1].NextFree, free) << "the values are dropped";
  Saves.clear();
  Opens.clear();
  JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Ya(&Brain);
  EXPECT_EQ(Opens, (std::vector<u32>{4, 5, 6})) << "both stores open; the loaded attic once";
  EXPECT_EQ(memcmp(&before, Own, sizeof before), 0);
  EXPECT_EQ(Frames[1].NextFree, free);
}

}  // namespace
}  // namespace orvanta_test
