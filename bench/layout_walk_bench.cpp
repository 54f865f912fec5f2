// Walk, extents and picture crop of 1,000 art instances (40 roots with 24
// children each) against the same placement over plain structs whose tree
// reads take a std::mutex per element (bench/LayoutPeer.h). Both run the same
// picture crop on their own layout context.
#include <benchmark/benchmark.h>
#include <string.h>

#include <memory>

#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "LayoutPeer.h"
#include "StoreFixture.h"

namespace {

// Each root is followed directly by its children: root r sits at index r x 25 and its children at
// the next 24, which gives 1,000 elements.
constexpr u32 kRoots = 40, kChildren = 24, kElements = kRoots * (kChildren + 1);
// An element is an ArtInstance followed by 32 bytes for its tree node, so kNode is the node's
// offset and kSize the stride.
constexpr u32 kBank = 24, kNode = sizeof(ArtInstance), kSize = kNode + 32;

void Quiet(HriKx_v*, u32, const char*, ...) {}

// Child j of a root: x from the root's x0 plus (j % 6) x 2 U1, 10 U1 wide;
// y from the root's y0 plus (j / 6) x 3 U1, 2 U1 high; z the root's.
void ChildEdges(u32 j, u16 (*edge)[3]) {
  // Each edge is a word of flags, an offset and a third value left at 0. The rows run low then
  // high for x, y and z. Child 8, for example, gets x 4 to 14 and y 3 to 5.
  const u16 parent = 2, u1 = 1 << 4, zero = 3 << 8;
  const u16 e[6][3] = {{parent | u1, (u16)(j % 6 * 2), 0}, {parent | u1, (u16)(j % 6 * 2 + 10), 0},
                       {parent | u1, (u16)(j / 6 * 3), 0}, {parent | u1, (u16)(j / 6 * 3 + 2), 0},
                       {parent, 0, 0},                     {parent | zero | u1, 10, 0}};
  // The size must come from e, since edge is only a pointer here; all 36 bytes are copied.
  memcpy(edge, e, sizeof e);
}

// Builds the tree inside a store collection and places it through the store's own references.
// Everything is set up in the constructor, so Frame does nothing but place and crop.
struct WalkStore : orvanta_test::StoreFixture {
  void TestBody() override {}
  std::unique_ptr<HryMoYx> L = std::make_unique<HryMoYx>();
  std::unique_ptr<Hri3_Ne__Related> Rel = std::make_unique<Hri3_Ne__Related>();
  Hri3_Ne__Placement Spec[kChildren + 1]{};
  u32 Id = TxVx_Make(5, kBank);
  u8* Data = nullptr;
  WalkStore() {
    SetUp();
    Launch.Log = Quiet;
    JxKo__Ti_t* bank = MakeCollection(5, kBank, ART_INSTANCE_TYPE, kSize, kElements, 0);
    // Tells the collection where the node lies within an element; it has to match the address the
    // child links are written to below.
    bank->JxKz_KuTi.NodeOffset = kNode;
    Data = bank->JxKz_KuTi.Data;
    // Roots keep zeroed nodes, as only children get links.
    memset(Data, 0, (size_t)kSize * kElements);
    for (u32 r = 0; r < kRoots; ++r) {
      ArtInstance& root = A(r * (kChildren + 1));
      const f32 e[6] = {0, 1000, 0, 500, 0, 100};
      memcpy(root.Extent, e, sizeof e);
      root.Size[0] = 1000, root.Size[1] = 500, root.Size[2] = 100;
      root.Zoom = 1;
      for (u32 j = 1; j <= kChildren; ++j) {
        const u32 c = r * (kChildren + 1) + j;
        A(c).Zoom = 1;
        A(c).State = ART_STATE_CLIP;
        TiGwe* n = (TiGwe*)(Data + (size_t)kSize * c + kNode);
        n->MiFz = Hrx0_Ta__ElementRefMake(Id, r * (kChildren + 1));
        // Siblings form a ring. For root 25 the children are 26 to 49, and the last links back to
        // 49 - 24 + 1 = 26.
        n->HeFa = Hrx0_Ta__ElementRefMake(Id, j < kChildren ? c + 1 : c - kChildren + 1);
      }
    }
    for (u32 k = 0; k < 6; ++k) Spec[0].Edge[k][0] = 2;
    for (u32 j = 1; j <= kChildren; ++j) ChildEdges(j, Spec[j].Edge);
    // These numbers must equal those in PeerBank's Units, or the two sides would place different
    // extents.
    L->Units[0] = 10, L->Units[1] = 20, L->Units[2] = 30;
    L->BaseUnits[0] = 10, L->BaseUnits[1] = 20;
    L->Scales[0] = L->Scales[1] = L->Scales[2] = 1;
    PrepareCrop(L.get());
  }
  ~WalkStore() { TearDown(); }
  // Steps in bytes by kSize, because indexing an ArtInstance array would ignore the node behind
  // each element.
  ArtInstance& A(u32 i) { return *(ArtInstance*)(Data + (size_t)kSize * i); }
  // Static so that PeerBank can give its own context the same crop input.
  static void PrepareCrop(HryMoYx* l) {
    l->BoxSize[0] = 100, l->BoxSize[1] = 50;
    l->ArtSize[0] = 640, l->ArtSize[1] = 480;
    l->FitWord = 0, l->ZoomOut = 0.25f;
    l->CropCentre[0] = 0.4f, l->CropCentre[1] = 0.6f;
    const f32 unit[4] = {0, 0, 1, 1};
    memcpy(l->Region, unit, sizeof unit);
  }
  // Goes in index order, so a root is placed before its children. The remainder of i by 25 picks
  // the placement: 0 for a root, 1 to 24 for a child. The returned values add up to the count the
  // benchmark checks.
  u32 Frame() {
    u32 placed = 0;
    for (u32 i = 0; i < kElements; ++i) {
      Rel->Slot[0] = &A(i);
      placed += Hri3_Ne__SuTe_WaJo__VeFy__Hry_y(&Brain, L.get(), Hrx0_Ta__ElementRefMake(Id, i), &A(i),
                                                &Spec[i % (kChildren + 1)], Rel.get(), nullptr, 0);
      HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
    }
    return placed;
  }
};

// The same tree with plain indices in place of store references, including the sibling ring, and
// with the edges unpacked into the peer's own type.
struct PeerBank {
  layout_peer::Bank Bank{kElements};
  layout_peer::Edge Edges[kChildren + 1][6];
  layout_peer::Units Units{{10, 20, 30}, {10, 20}, {1, 1, 1}};
  std::unique_ptr<HryMoYx> L = std::make_unique<HryMoYx>();
  PeerBank() {
    for (u32 r = 0; r < kRoots; ++r) {
      layout_peer::Element& root = Bank.Elements[r * (kChildren + 1)];
      const f32 e[6] = {0, 1000, 0, 500, 0, 100};
      std::copy(e, e + 6, root.Extent);
      root.Size[0] = 1000, root.Size[1] = 500, root.Size[2] = 100;
      for (u32 j = 1; j <= kChildren; ++j) {
        const u32 c = r * (kChildren + 1) + j;
        Bank.Elements[c].Parent = (i32)(r * (kChildren + 1));
        Bank.Elements[c].Next = (i32)(j < kChildren ? c + 1 : c - kChildren + 1);
        Bank.Elements[c].State = ART_STATE_CLIP;
      }
    }
    for (u32 j = 0; j <= kChildren; ++j) {
      u16 e[6][3] = {};
      for (auto& edge : e) edge[0] = 2;
      // Entry 0 keeps word 2 and no offset on all six edges, like Spec[0] in WalkStore; children
      // overwrite it.
      if (j) ChildEdges(j, e);
      for (u32 k = 0; k < 6; ++k) Edges[j][k] = {e[k][0], e[k][1], e[k][2]};
    }
    WalkStore::PrepareCrop(L.get());
  }
  u32 Frame() {
    u32 placed = 0;
    for (u32 i = 0; i < kElements; ++i) {
      placed += Bank.Place(i, Edges[i % (kChildren + 1)], Units);
      HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
    }
    return placed;
  }
};

void BM_LayoutWalk_Orvanta(benchmark::State& state) {
  WalkStore s;
  u32 placed = 0;
  // Keeps the count of the latest frame, so the check below covers the last iteration.
  for (auto _ : state) benchmark::DoNotOptimize(placed = s.Frame());
  if (placed != kElements) state.SkipWithError("not every element was placed");
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_LayoutWalk_PlainStructs(benchmark::State& state) {
  PeerBank p;
  u32 placed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(placed = p.Frame());
  if (placed != kElements) state.SkipWithError("not every element was placed");
  // Items are elements, so the rate is per element while the reported time is per frame of 1,000.
  state.SetItemsProcessed(state.iterations() * kElements);
}

}  // namespace

BENCHMARK(BM_LayoutWalk_Orvanta)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWalk_PlainStructs)->Unit(benchmark::kMicrosecond);
