// The scene handlers' test store: the handlers' store with the current
// space-time (lane-5 record 0 of the attic) holding a scene header and a
// list of moving bodies linked 0 -> 1 -> ... -> last, brain 2's situation
// naming them, and helpers to copy bodies in and out (stored rows keep the
// block's alignment, not the matrix's) and to run an operation by handler.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <math.h>

#include "HandlerStore.h"
#include "Hro2_Wy.h"
#include "SceneAccess.h"

namespace orvanta_test {

// A row-vector matrix as GLM's column matrix of the same map: our rows are
// its columns, so both hold the same numbers at [i][j].
inline glm::dmat3 Rotation(const Hro1_Zz__Matrix4& m) {
  glm::dmat3 g;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g[i][j] = m.m[i][j];
  return g;
}

class SceneStore : public HandlerStore {
 protected:
  static constexpr u32 kScene = JIWX_SPACE_TIME;
  static constexpr u32 kBodies = 8;
  static constexpr u32 kLink = 256;  // the body block's list link record
  u8* Spacetime = nullptr;
  Hri1_Sz__WzSx_t* Sx = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Spacetime = StoreFixture::Record(TXKU_ATTIC, jiwx_scene::kLane, 0);
    ASSERT_NE(Spacetime, nullptr);
    MakeCollectionBlock(TxKo_KuTi(Spacetime, 1), kScene, 506, 21, sizeof(Hro2_Wy__SceneHeader), 1);
    MakeCollectionBlock(TxKo_KuTi(Spacetime, 2), kScene, 198, 22, sizeof(Hro2_Wy__MovingBody), kBodies, 1);
    ASSERT_EQ(TxKo_KuTi(Spacetime, 2)->TuKz__Ge_su, kLink);
    Hro2_Wy__SceneHeader h{};
    h.FirstThing = 0;
    h.ThingCount = kBodies;
    h.Speed = 2.5f;
    h.Mode = 0x08;
    PutHeader(h);
    for (u32 i = 0; i < kBodies; ++i) {
      Hro2_Wy__MovingBody b{};
      memset(&b, 0x11 * (i + 1), sizeof b);
      Hro1_Zz__Do09__TaVe__ChyGoVeRz(&b.Transform, 4);
      b.Transform.m[3][0] = (f32)i;
      b.Transform.m[3][1] = 0.5f * (f32)i;
      b.Transform.m[3][2] = -(f32)i;
      b.Flags = 0;
      b.TurnImpulse = {0, 0, 0};
      PutBody(i, b);
      Link(i, i + 1 < kBodies ? i + 1 : 0xFFFF);
    }
    // Brain 2's situation: row 1 of the Situations table.
    Sx = (Hri1_Sz__WzSx_t*)(Collection(1, 27)->JxKz_KuTi.Data + sizeof(Hri1_Sz__WzSx_t));
    memset(Sx, 0, sizeof *Sx);
    Recorder<4, 1>();
  }

  u8* BodyRow(u32 i) { return TxKo_KuTi(Spacetime, 2)->Data + (u64)i * TxKo_KuTi(Spacetime, 2)->ElementSize; }
  Hro2_Wy__MovingBody GetBody(u32 i) { return jiwx_scene::Load(BodyRow(i)); }
  void PutBody(u32 i, const Hro2_Wy__MovingBody& b) { jiwx_scene::Store(BodyRow(i), b); }
  void Link(u32 i, u32 next) {
    const u16 n = (u16)next;
    memcpy(BodyRow(i) + kLink + 2, &n, 2);
  }
  u8* HeaderRow() { return TxKo_KuTi(Spacetime, 1)->Data; }
  Hro2_Wy__SceneHeader GetHeader() { return jiwx_scene::LoadHeader(HeaderRow()); }
  void PutHeader(const Hro2_Wy__SceneHeader& h) { jiwx_scene::StoreHeader(HeaderRow(), h); }
  static u64 BodyRef(u32 i) { return (u64)kScene << 32 | i; }

  // Every byte of the bodies and the header, for whole-scene comparisons.
  std::vector<u8> SceneBytes() {
    const KuTi* b = TxKo_KuTi(Spacetime, 2);
    std::vector<u8> v(b->Data, b->Data + (u64)b->ElementSize * b->Most);
    v.insert(v.end(), HeaderRow(), HeaderRow() + sizeof(Hro2_Wy__SceneHeader));
    return v;
  }
  std::vector<u8> SituationBytes() { return std::vector<u8>((u8*)Sx, (u8*)(Sx + 1)); }

  // Runs the operation whose cell holds handler, through the dispatch.
  void Run(JiWx__Handler handler) {
    for (u32 r = 1; r < kVerbRows; ++r)
      for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
        if (Hrx5_Ji__VerbTable__Cell(r, c) == handler) {
          Hrx5_Ji__JiWxTra__TxTi__Gru(B, r, c);
          return;
        }
    ADD_FAILURE() << "no cell holds the handler";
  }

  // A typed reference slot (kind 4); its index.
  u16 Reference(const ToVy& r) {
    const u16 n = JiWx__PushReference(B, 4, &r);
    EXPECT_NE(n, 0u);
    return n;
  }
  // An operand list naming the slots, made current.
  void Operands(std::initializer_list<u16> slots) {
    u16 list = 0;
    JzSpy__Ti_t* s = JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list);
    ASSERT_NE(s, nullptr);
    u32 i = 0;
    for (u16 slot : slots) memcpy((u8*)Hri1_Sz__JzSpy_p(B, list)->Data + 2 * i++, &slot, 2);
    B->TopicFrame->CurrentSlot = list;
  }
  void Mind(f32 x, f32 y, f32 z, f32 w) {
    B->Mind->NeWx[0] = x, B->Mind->NeWx[1] = y, B->Mind->NeWx[2] = z, B->Mind->NeWx[3] = w;
  }
};

}  // namespace orvanta_test
