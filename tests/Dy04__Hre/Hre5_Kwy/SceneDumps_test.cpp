// The dumps of timelines, motion decisions, containers and replica tables on
// records of the store fixture; every walk goes through the operation table.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/CursorStore.h"
#include "Dumps.h"
#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "TextValues.h"

namespace orvanta_test {
namespace {

using Lines_t = std::vector<std::pair<u32, std::string>>;
const std::string kBlank = " ";
const std::string kPercent = "%%-%%-%%-%%:%%-%%-%%-%%";  // the rule is the line's format
const std::string kHash = "####-####-####-####:####-####-####-####";
const std::string kEquals = "====-====-====-====-----====-====-====-====";

class SceneDumps : public CursorStore {
 protected:
  // Dump lines only: the topic and stand-in lines are left out.
  Lines_t Lines() {
    Lines_t out;
    for (auto& l : LogLines())
      if (l.second.rfind("Fn STUB_ONLY", 0) != 0 && l.second.rfind("Topic ", 0) != 0) out.push_back(l);
    return out;
  }
  static u64 R(u32 c, u32 i) { return Hrx0_Ta__ElementRefMake(TxVx_Make(5, c), i); }
  template <typename T>
  static void Put(u8* e, u32 at, T v) {
    memcpy(e + at, &v, sizeof v);
  }
  bool Balanced(u16 next_free) {
    return Brain.Mind->Depth == 1 && Frames[1].NextFree == next_free && GatesEmpty();
  }
};

// ---- Timelines ------------------------------------------------------------------------

class Timeline : public SceneDumps {
 protected:
  static constexpr u32 kQueue = 28, kBase = 200;
  u32 Units = 0;
  void SetUp() override {
    SceneDumps::SetUp();
    Units = SyKi_l.SysDefaults.CanvasUnits;
    SyKi_l.SysDefaults.CanvasUnits = 8192;
  }
  void TearDown() override {
    SyKi_l.SysDefaults.CanvasUnits = Units;
    SceneDumps::TearDown();
  }
  static u32 Code(u32 kind, u32 sub, u32 level = 0, u32 stage = 0, u32 mip = 0) {
    return kind | sub << 3 | level << 8 | stage << 14 | mip << 26;
  }
  // The command line of item i: its kind's and sub-kind's phrases as the
  // system phrase table has them.
  std::string CommandLine(u32 i, u32 kind, u32 sub) {
    char k[96] = {}, s[96] = {};
    Hre7_Me__Utf8_ChyVi_putf8(&Brain, &kMedium, k, sizeof k, HRE7_SYSTEM_PHRASES, 156, kind);
    Hre7_Me__Utf8_ChyVi_putf8(&Brain, &kMedium, s, sizeof s, HRE7_SYSTEM_PHRASES, kind ? kBase + kind - 1 : kBase, sub);
    char line[256];
    snprintf(line, sizeof line, "__#%3d[ Ti_%d ] Mo_%d.%d [ %s: %s ]", (int)i, (int)i, (int)kind, (int)sub, k, s);
    return line;
  }
  static constexpr Hre7_Me__TextView kMedium{{0x00005001, 1}, {0, 0x2000000000ull, 0}};
  struct Command {
    u32 Code;
    const char* Text;  // section markers
    u16 Number, Second;
    u32 Word8, Word12;
    f32 F[4];
  };
  void Queue(const std::vector<Command>& commands) {
    JxKo__Ti_t* q = MakeCollection(5, kQueue, HRY_VISUAL_COMMAND_TYPE, 32, (u32)commands.size(), 0);
    ASSERT_TRUE(q);
    for (u32 i = 0; i < commands.size(); ++i) {
      const Command& c = commands[i];
      u8* e = Record(5, kQueue, i);
      memset(e, 0, 32);
      Put(e, 0, c.Code);
      if (c.Text) {
        memcpy(e + 4, c.Text, strlen(c.Text));
        continue;
      }
      Put(e, 4, c.Number);
      Put(e, 6, c.Second);
      Put(e, 8, c.Word8);
      Put(e, 12, c.Word12);
      memcpy(e + 16, c.F, 16);
    }
  }
};

TEST_F(Timeline, MarkersCommandsAndDetailLines) {
  Queue({
      {Code(4, 1, 6), "Intro", 0, 0, 0, 0, {}},
      {Code(4, 1, 4), "Main", 0, 0, 0, 0, {}},
      {Code(4, 1, 2), "Sub", 0, 0, 0, 0, {}},
      {Code(5, 1, 7, 2, 1), nullptr, 3, 0, 100, 50, {0.25f, 0.5f, 0.75f, 1.0f}},
      {Code(6, 1), nullptr, 1, 0, 10, 20, {1.0f, 0.0f, 0.5f, 0.5f}},
      {Code(4, 2), nullptr, 0, 0, 0x04030201, 9, {}},
      {Code(4, 0), nullptr, 0, 0, 0, 3, {}},
      {Code(7, 5), nullptr, 0, 0, 6, 2, {}},
      {Code(5, 1), nullptr, 0, 0, 0, 0, {}},
  });
  const u16 next_free = Frames[1].NextFree;
  Sma__MoYx__Jx(&Brain, "FIRST_FRAME", 2500, TxVx_Make(5, kQueue), kBase, 5, -1, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(Balanced(next_free));
  const std::string buffer = "TYPE_ STAGE 2 MIP 1 __KuGe[ 0.25, 0.50 x 0.75, 1.00 ] __SaVe[ 50.00, 25.00 ] "
                             "__SuTaVe[ 4096.00, 4096.00 ] __SoTruVe[ 100, 50 ] __SPAN[ 0.500, 0.500 ] __SWAP_XY: 0";
  EXPECT_EQ(Lines(), (Lines_t{
                         {297, kBlank},
                         {297, kBlank},
                         {297, kPercent},
                         {302, "FIRST_FRAME @ 2.50s SyKy_MoYx__Jx_k 140001C = [ Ti_9 ]"},
                         {297, kBlank},
                         {297, kHash},
                         {296 | 6, "__0__=======[ Intro ]=========="},
                         {297, kBlank},
                         {300, "__0__@@@__[ Main ]__@@@"},
                         {296 | 2, "__0__&&&___[ Sub ]___&&&"},
                         {297, CommandLine(3, 5, 1)},
                         {296, "__SRC_BUF_3 " + buffer},
                         {297, kBlank},
                         {297, CommandLine(4, 6, 1)},
                         {296, "__DST_BUF_1 TYPE_ STAGE 0 MIP 0 __KuGe[ 1.00, 0.00 x 0.50, 0.50 ] __SaVe[ 5.00, 10.00 ] "
                               "__SuTaVe[ 4096.00, 4096.00 ] __SoTruVe[ 10, 20 ] __SPAN[ 0.500, 0.500 ] __SWAP_XY: 1"},
                         {297, CommandLine(5, 4, 2)},
                         {296, "__SmzYz__ChyTy: BLEND_9 BGRA_1 2 3 4"},
                         {297, CommandLine(6, 4, 0)},
                         {296, "__SmzYz__ToKo: ChyTy_1 MzSe__KuGe_2"},
                         {297, CommandLine(7, 7, 5)},
                         {296, "__QUADSTRM GeZo_2 Fo_6"},
                         {297, CommandLine(8, 5, 1)},
                         {296, "__SRC_BUF_0 TYPE_ STAGE 0 MIP 0 __KuGe[ 0.00, 0.00 x 0.00, 0.00 ] __SaVe[ 0.00, 0.00 ] "
                               "__SuTaVe[ 0.00, 0.00 ] __SoTruVe[ 0, 0 ] __SPAN[ 0.000, 0.000 ] __SWAP_XY: 0"},
                         {297, kBlank},
                         {297, kPercent},
                         {297, kBlank},
                         {297, kBlank},
                     }))
      << All();
  // The walked cursor's position was set to none; without the detail flag and
  // with a stop sub-kind that matches nothing, only the command lines remain.
  ClearLog();
  Sma__MoYx__Jx(&Brain, nullptr, 0, TxVx_Make(5, kQueue), kBase, 5, 3, 0);
  EXPECT_TRUE(Find("__SRC_BUF").empty()) << All();
  EXPECT_EQ(Find(" @ 0.00s SyKy_MoYx__Jx_k").size(), 1u) << All();
  EXPECT_EQ(Lines().size(), 4u + 6 + 6 + 3) << All();  // head, marker lines, commands, tail
}

// The walk stops at the first item that is not a visual command, and a
// collection that does not come back as a cursor follows the error convention.
TEST_F(Timeline, StopsAtOtherItemsAndAtNoCollection) {
  ASSERT_TRUE(MakeCollection(5, kQueue, 700, 32, 2, 0));
  memset(Record(5, kQueue, 0), 0, 64);
  const u16 next_free = Frames[1].NextFree;
  Sma__MoYx__Jx(&Brain, "L", 0, TxVx_Make(5, kQueue), kBase, 0, -1, 1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(Balanced(next_free));
  EXPECT_TRUE(Find("Mo_").empty()) << All();
  EXPECT_EQ(Find("= [ Ti_2 ]").size(), 1u) << All();

  static auto nothing = +[](HriKx_v*) -> u64 { return 0; };
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, 3, nothing);
  ClearLog();
  Sma__MoYx__Jx(&Brain, "L", 0, TxVx_Make(5, kQueue), kBase, 0, -1, 1);
  Hrx5_Ji__VerbTable__Set(2, 3, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  Brain.Status = 0;
  EXPECT_TRUE(Balanced(next_free));
  EXPECT_TRUE(Find("SyKy_MoYx__Jx_k").empty()) << All();
  EXPECT_TRUE(Find(kPercent).empty()) << All();
}

}  // namespace
}  // namespace orvanta_test
