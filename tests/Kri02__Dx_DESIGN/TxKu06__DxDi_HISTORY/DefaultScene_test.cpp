// The scene and timeline keys on the built attic's default scene, then the
// attic saved to files, unloaded and opened again: the header and the
// subject body read back as the keys left them.
#include "AtticStore.h"
#include "Handlers.h"
#include "Hro2_Wy.h"

namespace orvanta_test {
namespace {

class DefaultScene : public AtticFiles {
 protected:
  void Run(JiWx__Handler handler) {
    for (u32 r = 1; r < kVerbRows; ++r)
      for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
        if (Hrx5_Ji__VerbTable__Cell(r, c) == handler) {
          Hrx5_Ji__JiWxTra__TxTi__Gru(&Brain, r, c);
          return;
        }
    ADD_FAILURE() << "no cell holds the handler";
  }
  // Elements of the scene's blocks, loaded when a reopened attic has not yet.
  const u8* Element(u32 sub, u32 i) {
    KuTi* b = (KuTi*)LaneBlock(5, sub);
    const u8* e = b ? (const u8*)KuTi__TiYy__Frz_p(&Brain, b, kBase, 20 + sub, i, 0) : nullptr;
    EXPECT_NE(e, nullptr) << sub << " " << i;
    return e;
  }
  Hro2_Wy__SceneHeader Header() {
    const u8* e = Element(1, 0);
    return e ? At<Hro2_Wy__SceneHeader>(e, 0) : Hro2_Wy__SceneHeader{};
  }
  Hro2_Wy__MovingBody Body(u32 i) {
    const u8* e = Element(2, i);
    return e ? At<Hro2_Wy__MovingBody>(e, 0) : Hro2_Wy__MovingBody{};
  }
};

TEST_F(DefaultScene, KeysOnTheDefaultSceneSurviveSaveAndReopen) {
  Build();
  ASSERT_EQ(Brain.Status, 0) << All();
  // The first standard situation: its subject is body 2 of the scene.
  const u64 situation = Brain.Mind->Situation;
  Brain.Mind->Situation = Hrx0_Ta__ElementRefMake(kBase | DxDi__So__WzSx__Jx, 0);
  ASSERT_EQ(Header().Mode, 0x0E);

  Run(JiWx__MoDx__GiBri_Live);
  EXPECT_EQ(Header().Mode, 0x0C);
  Hro2_Wy__SceneHeader h = Header();
  h.Speed = 0.25f;
  memcpy((void*)Element(1, 0), &h, sizeof h);
  Run(JiWx__MoDx__GiBri_Play__Chy);
  EXPECT_EQ(Header().Mode, 0x0D);
  EXPECT_EQ(Header().Speed, 1.0f);

  Run(JiWx__MoDx__GiBri_Sa_Restore);
  const Hro2_Wy__MovingBody self = Body(2);
  const f32 want[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, -50}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(self.Transform.m[i][j], want[i][j]) << i << j;
  EXPECT_EQ(self.Flags & 0x0010, 0x0010);

  // The list the store's adds keep reaches every thing of the scene.
  Run(JiWx__JoSme__JoDi__ByBz__Kwz_Ye);
  for (u32 i = 0; i < DXDI_THINGS; ++i) EXPECT_EQ(Body(i).Flags & 0x1040, 0x1040) << i;
  EXPECT_EQ(Brain.Status, 0) << All();

  const Hro2_Wy__SceneHeader header = Header();
  const Hro2_Wy__MovingBody subject = Body(2);
  Brain.Mind->Situation = situation;
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kAttic), 0u) << All();
  Unload();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kAttic), 0u) << All();
  const Hro2_Wy__SceneHeader header_after = Header();
  const Hro2_Wy__MovingBody subject_after = Body(2);
  EXPECT_EQ(memcmp(&header_after, &header, sizeof header), 0);
  EXPECT_EQ(memcmp(&subject_after, &subject, sizeof subject), 0);
}

}  // namespace
}  // namespace orvanta_test
