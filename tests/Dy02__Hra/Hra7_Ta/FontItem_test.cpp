// The font import's item on the editor store: a font file under the host's
// font base folder makes a lane-2 font item through the real collection
// operations; with the back end's hooks not yet rendering glyphs the build
// stops, says why, and takes the item away again.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "HostBox.h"
#include "Hra7_Ta.h"
#include "SystemTables.h"

namespace orvanta_test {
namespace {

class FontItem : public EditorStore {
 protected:
  u32 TypeRecords() const override { return 480; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    return {{kSmallType, kSmallSize}, {18u, 8u}, {139u, 4u}, {447u, 24u}, {446u, 48u}};
  }
  void SetUp() override {
    EditorStore::SetUp();
    for (auto& e : Hra7_Ta__FontTable) e.State = 0, e.Item = 0;
    // The host record names the font base folder: the test's home.
    JxKo__Ti_t* hosts = MakeCollection(TxVx_Package(SYKWI_HOST_BOXES), TxVx_Index(SYKWI_HOST_BOXES), 900,
                                       sizeof(Hrz4_Bu__Yz_t), 1, 0);
    ASSERT_NE(hosts, nullptr);
    auto* host = (Hrz4_Bu__Yz_t*)hosts->JxKz_KuTi.Data;
    memset(host, 0, sizeof *host);
    host->FontBaseFolder = DruVy_Make(TxVx_Make(5, kTexts), 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &host->FontBaseFolder, Home.Path.c_str(),
                                               (u32)Home.Path.size() + 1),
              0u);
    ::mkdir((Home / "Fonts").c_str(), 0700);
  }
  void TearDown() override {
    for (auto& e : Hra7_Ta__FontTable) e.State = 0, e.Item = 0;
    EditorStore::TearDown();
  }
  void Import(u32 font) {
    const ToVy r{font, 0, {0, 0}};
    Frames[1].CurrentSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(&Brain, JZSPY_KIND_REFERENCE, &r, nullptr);
    JiWx__SyTz2__Hra__Hra7_Ta__SuJy10__WaDru__TxCho(&Brain);
  }
};

TEST_F(FontItem, TheItemIsMadeNamedAndRemovedWhenTheBackEndGivesNoTrimEntries) {
  WriteFile(Home / "Fonts/WaDru01__GoogleSans-Bold.ttf", std::string(4096, 'f'));
  Import(1);
  const Hra7_Ta__FontEntry& e = Hra7_Ta__FontTable[1];
  // The placeholder hooks fill nothing: no glyph block (17) or no trim entries
  // (22) ends the build, and the state keeps the code.
  EXPECT_TRUE(e.State == ORV_ALLOC_FAILED || e.State == ORV_INVALID) << (int)e.State << All();
  EXPECT_EQ(e.Item, 0u) << "the failed item is no font";
  const auto failed = Find("Fnt_TxCho WaDru01__GoogleSans-Bold.ttf failed to Import @ " + Home.Path + " on Ja_Tx", 190);
  ASSERT_EQ(failed.size(), 1u) << All();
  EXPECT_EQ(Find("FONT_IMPORT TxCho__Yi \"WaDru01__GoogleSans-Bold\" TiGy_32/256 HreKu_1").size(), 1u) << All();
  EXPECT_FALSE(Find("Lex_Fnt__TxCho_Ya_Yz").empty()) << "the font was opened: " << All();
  EXPECT_TRUE(Find("FontItemBuild").empty()) << All();
  EXPECT_EQ(Brain.GateSlots[YXTO_C2], nullptr);
  EXPECT_EQ(Depth(), 1u);
  // A later import of that font does nothing until the state is cleared.
  ClearLog();
  Import(1);
  EXPECT_TRUE(Find("FONT_LOAD").empty()) << All();
}

// The build itself, on the item it makes: flag words, sizes, format word and
// the dimension code are in place when the first hook runs.
TEST_F(FontItem, TheItemCarriesItsFlagWordsAndSizes) {
  const u8 bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  i32 lock = 0;
  const u32 status = Hra7_Ta__FontItemBuild(&Brain, &lock, 4, "Box", "Box 32 pts ttf Use_#4", "Box : Invalid Font",
                                            "/base", bytes, sizeof bytes);
  EXPECT_NE(status, 0u);
  EXPECT_NE(status, 9u) << "the item was made and opened: " << All();
  const auto failed = Find("failed to Import @ /base on Ja_Tx", 190);
  ASSERT_EQ(failed.size(), 1u) << All();
  const u32 id = (u32)strtoul(failed[0].Text.substr(failed[0].Text.find("Ja_Tx") + 5).c_str(), nullptr, 16);
  ASSERT_EQ(TxVx_Package(id), 5u) << failed[0].Text;
  // The removal takes the record out of its lane; its bytes stay in the
  // lane's memory as the build left them.
  const KuTi& lane = Collection(5, 2)->JxKz_KuTi;
  ASSERT_LT(TxVx_Index(id), lane.HrxKuHi);
  const JxKo__Ti_t* item = (const JxKo__Ti_t*)(lane.Data + (u64)lane.ElementSize * TxVx_Index(id));
  const auto* r = (const Hra7_Ta__MediaReplica*)((const u8*)item + HRA7_REPLICA_OFFSET);
  EXPECT_EQ(r->SampleArea, 1u << 20);
  EXPECT_EQ(r->Flags & 2, 2) << "bit 1 of the flag word";
  EXPECT_EQ(r->Flags2 & 4, 4) << "bit 18 of the flag word";
  EXPECT_EQ(r->Flags & 1, 0) << "no video";
  EXPECT_EQ(r->Format, 0x100806u);
  EXPECT_EQ((item->ItemType >> 3) & 3, 1u);
  EXPECT_EQ(r->Marker, 255) << "closed as built";
}

}  // namespace
}  // namespace orvanta_test
