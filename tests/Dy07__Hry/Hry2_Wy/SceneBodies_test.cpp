// The scene-body reset on a scene record of package 5 (lane 5, record 0)
// with a header block, four bodies and the study's body-state table.
#include <string.h>

#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hro2_Wy.h"
#include "Hry2_Wy.h"

using namespace orvanta_test;

namespace {

class SceneBodies : public HandlerStore {
 protected:
  const u32 Id = TxVx_Make(5, 0);
  Hro2_Wy__SceneHeader* Header = nullptr;
  u8* Bodies = nullptr;
  Hry2_Wy__BodyState* States = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    auto* r = (JxKo__Ti_t*)StoreFixture::Record(5, Tx_KyJy__Jo__Jx, 0);
    MakeCollectionBlock(TxKo_KuTi(r, 1), Id, 506, Tx_TiJy__JoDi_k, sizeof(Hro2_Wy__SceneHeader), 1);
    MakeCollectionBlock(TxKo_KuTi(r, 2), Id, 198, Tx_TiJy__JoDz_k, sizeof(Hro2_Wy__MovingBody), 4);
    Header = (Hro2_Wy__SceneHeader*)TxKo_KuTi(r, 1)->Data;
    Bodies = TxKo_KuTi(r, 2)->Data;
    ASSERT_TRUE(Header && Bodies);
    memset(Header, 0, sizeof *Header);
    States = (Hry2_Wy__BodyState*)Rows(HRY2_WY_BODY_STATES, sizeof(Hry2_Wy__BodyState), 4);
  }
  // The chain first -> next[first] -> ...; next[] at byte 2 of each body.
  void Chain(u32 first, std::vector<u16> next, u32 count) {
    Header->FirstThing = first;
    Header->ThingCount = count;
    for (u32 b = 0; b < 4; ++b) memcpy(Bodies + 256 * b + 2, &next[b], 2);
    memset(States, 0, 4 * sizeof *States);
  }
  u32 Table() const {
    u32 t;
    memcpy(&t, (const u8*)Header + HRY2_WY_BODY_STATES_AT, 4);
    return t;
  }
};

TEST_F(SceneBodies, EachBodyOfTheChainIsReset) {
  const struct {
    u32 First, Count;
    std::vector<u16> Next;
    std::vector<u32> Index;  // per body; 99: untouched
  } kCases[] = {
      {0, 3, {2, 0xFFFF, 1, 0xFFFF}, {0, 1, 2, 99}},
      {0, 2, {3, 0xFFFF, 0xFFFF, 0xFFFF}, {0, 99, 99, 0}},  // body 3 is past the count
      {0xFFFF, 4, {0, 0, 0, 0}, {99, 99, 99, 99}},
  };
  for (const auto& c : kCases) {
    Chain(c.First, c.Next, c.Count);
    Hry2_Wy__WxHri__VzTi_Ye(B, (u64)Id << 32);
    for (u32 b = 0; b < 4; ++b) {
      if (c.Index[b] == 99) {
        EXPECT_EQ(States[b].Weight, 0.0f) << b;
        continue;
      }
      EXPECT_EQ(States[b].Scale[0], 1.0f) << b;
      EXPECT_EQ(States[b].Scale[1], 1.0f) << b;
      EXPECT_EQ(States[b].Weight, 1.0f) << b;
      EXPECT_EQ(States[b].Index, c.Index[b]) << b;
    }
  }
  EXPECT_EQ(Table(), HRY2_WY_BODY_STATES) << "an unset table takes the default";
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// A looping chain ends after as many steps as the body block holds, whatever
// count the header stores: a stored count of ten million would otherwise hold
// the frame for seconds under the scene's gate.
TEST_F(SceneBodies, ACyclicChainStopsAfterTheBlocksBodies) {
  for (u32 count : {2u, 10000000u}) {
    Chain(0, {1, 0, 0xFFFF, 0xFFFF}, count);
    Hry2_Wy__WxHri__VzTi_Ye(B, (u64)Id << 32);
    EXPECT_EQ(States[0].Weight, 1.0f);
    EXPECT_EQ(States[1].Weight, 1.0f);
    EXPECT_EQ(States[2].Weight, 0.0f);
  }
  EXPECT_EQ(Find("does not end within its 4 bodies", 455).size(), 1u) << All();
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

}  // namespace
