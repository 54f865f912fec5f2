// The placeholder families: one execution-log line each, nothing changed.
#include "HandlerStore.h"

using namespace orvanta_test;

namespace {

class Placeholders : public HandlerStore {};

TEST_F(Placeholders, EachWorkToDoMemberWritesOneLineAndChangesNothing) {
  // Members with one shared signature, called directly with B and not through a dispatch row and
  // column.
  u64 (*const kMembers[])(HriKx_v*) = {
      JiWx__KyTru__JoTrz,         JiWx__DiHa__JoDi_Eval,       JiWx__ToJe__Bri,
      JiWx__ToJe__Keyval_Cha,     JiWx__ToJe__Tuple_Cha,       JiWx__YzBre__JoDz_Breed,
      JiWx__YzBre__JoDz_Term,     JiWx__YzBre__JoDz_Diagnose,  JiWx__YzBre__JoDz_Prescribe,
      JiWx__GwiTrz__JoDi_Rec,     JiWx__PeTrz__Cfg_Song,       JiWx__PeTrz__HruJaPe__GeChy,
      JiWx__PeTrz__HruJaPe__GyChy, JiWx__PeTrz__HruJaPe__GoChy, JiWx__PeTrz__HruJaPe__YzYu,
      JiWx__PeTrz__HruJaPe__ToDa, JiWx__WaTrz__Form_CSG,       JiWx__CheSme__Port_Rcv,
      JiWx__CheSme__Port_Snd,     JiWx__JoSz__JeFaSz,
  };
  // A slot other than 0, so that a member which cleared the current slot would be noticed.
  B->TopicFrame->CurrentSlot = 3;
  // A copy by value taken once before the loop, so a change made by one member also shows in the
  // checks of those after it.
  const JzNz__Ti_t frame = *B->TopicFrame;
  for (auto member : kMembers) {
    ClearLog();
    member(B);
    // The execution log's own rule line aside, one line at 209.
    const auto lines = FindLog("", 209);
    ASSERT_EQ(lines.size(), 1u) << All();
    EXPECT_NE(lines[0].Text.find("WORK_TODO"), std::string::npos) << lines[0].Text;
    EXPECT_EQ(B->Status, 0);
    EXPECT_EQ(B->TopicFrame->CurrentSlot, frame.CurrentSlot);
    EXPECT_EQ(B->TopicFrame->NextFree, frame.NextFree);
  }
  ClearLog();
  JiWx__TxDry__VaBry(B);
  // Compares the complete log, unlike the loop above, which looks at code 209 only.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<u32, std::string>>{{209, "NAME FORMULA"}}));
}

TEST(ExternModule, TheTestEntryMultipliesModulo2To32) {
  const struct {
    // The factor is 1000 and the product is cut to 32 bits: 4294968 * 1000 = 4294968000, less
    // 4294967296 leaves 704.
    u32 In, Out;
  } kCases[] = {{0, 0}, {5, 5000}, {4294968, 704}, {4294967295u, 4294966296u}};
  for (const auto& c : kCases) EXPECT_EQ(ExternModule__TstFn_wu(c.In), c.Out) << c.In;
}

}  // namespace
