// The container handlers' store: the handler store with the catalogue seeded
// (so the typed setters find the art, box and page members), the container
// state, a collection of art instances with tree nodes, a box collection, the
// brain's work situation, and a cell that records every plan run: its
// operation, the mind's input values and the situation's plan operation.
#pragma once

#include <string.h>

#include <vector>

#include "HandlerStore.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"

namespace orvanta_test {

struct PlanRun {
  f32 Inputs[4];
  u64 Aux;
  u64 Verb;  // the situation's plan operation when it ran
  u32 Status;
};

class ContainerHandlerStore : public HandlerStore {
 protected:
  static constexpr u32 kArt = 40, kBoxCollection = 41, kItems = 42, kArtCount = 8, kNode = 232;
  static constexpr u32 kItemType = 606, kItemBytes = 408;  // items big enough for every row the handlers read
  static constexpr u32 kArtId = TXKU_ATTIC_BASE | kArt, kBoxId = TXKU_ATTIC_BASE | kBoxCollection;
  static constexpr u32 kItemId = TXKU_ATTIC_BASE | kItems;
  static constexpr u32 kPlanRow = 48, kPlanColumn = 12;  // an empty cell of the drags' row
  static std::vector<PlanRun>* Runs;

  ContainerState* State = nullptr;
  std::vector<PlanRun> Ran;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
    State = (ContainerState*)Rows(JIWX_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    ASSERT_NE(State, nullptr);
    // Art instances carry a tree node after their 232 bytes, as the banks do.
    JxKo__Ti_t* art = MakeCollection(TXKU_ATTIC, kArt, ART_INSTANCE_TYPE, kNode + 32, kArtCount, 0);
    ASSERT_NE(art, nullptr);
    memset(art->JxKz_KuTi.Data, 0, (kNode + 32) * kArtCount);
    art->JxKz_KuTi.NodeOffset = kNode;
    ASSERT_NE(Rows(kBoxId, sizeof(ByBz), 4, BYBZ_TYPE), nullptr);
    ASSERT_NE(Rows(kItemId, kItemBytes, 8, kItemType), nullptr);
    Runs = &Ran;
    Cell(kPlanRow, kPlanColumn, [](HriKx_v* ctx) -> u64 {
      PlanRun r{};
      memcpy(r.Inputs, ctx->Mind->NeWx, 16);
      r.Aux = ctx->Mind->NeWxAux;
      if (const Hri1_Sz__WzSx_t* s = SituationOf(ctx)) r.Verb = s->PlanVerb;
      r.Status = (u32)ctx->Status;
      Runs->push_back(r);
      return 0;
    });
    ClearLog();  // what making the store logged is not the handlers'
  }
  void TearDown() override {
    Runs = nullptr;
    HandlerStore::TearDown();
  }

  static const Hri1_Sz__WzSx_t* SituationOf(HriKx_v* ctx) {
    const u64 s = ctx->Mind->Situation;
    return (const Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(ctx, (u32)(s >> 32), (u32)s, 0);
  }
  Hri1_Sz__WzSx_t* Situation() { return (Hri1_Sz__WzSx_t*)SituationOf(B); }

  static constexpr SuTe ArtRef(u32 i) { return (u64)kArtId << 32 | i; }
  static constexpr SuTe BoxRef(u32 i) { return (u64)kBoxId << 32 | i; }
  static constexpr SuTe ItemRef(u32 i) { return (u64)kItemId << 32 | i; }
  ArtInstance* Art(u32 i) { return (ArtInstance*)(Collection(TXKU_ATTIC, kArt)->JxKz_KuTi.Data + (kNode + 32) * i); }
  ByBz* Box(u32 i) { return (ByBz*)(Collection(TXKU_ATTIC, kBoxCollection)->JxKz_KuTi.Data + sizeof(ByBz) * i); }
  u8* ItemRow(u32 i) { return Collection(TXKU_ATTIC, kItems)->JxKz_KuTi.Data + kItemBytes * i; }

  // A 96-byte stored plan for the recording cell.
  static void PlanBytes(u8* at, u32 row = kPlanRow, u32 column = kPlanColumn) {
    Hrz5_Ki__WzSz_t plan{};
    plan.Row = row;
    plan.Column = column;
    memcpy(at, &plan, 96);
  }
  bool GatesFree() const {
    for (auto* g : B->GateSlots)
      if (g) return false;
    return true;
  }
};

inline std::vector<PlanRun>* ContainerHandlerStore::Runs = nullptr;

}  // namespace orvanta_test
