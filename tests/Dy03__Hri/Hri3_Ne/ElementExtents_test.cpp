// The walk step and the element extents on a small art bank: a root (element
// 0) of 1000 x 500 x 100 at the origin, its child (1), a second child used as
// an anchor (2), in collection 24 of package 5 with the tree node behind the
// instance. Units U1, U2, U3 = 10, 20, 30; scales 1.
#include <math.h>
#include <string.h>

#include <memory>

#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry5_Smz.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

// Edge flags.
constexpr u16 kSlotParent = 2, kUnitU1 = 1 << 4, kUnitU2 = 2 << 4, kUnitU3 = 3 << 4, kNeg = 1 << 6, kPad = 1 << 7,
              kOpposite = 1 << 8, kCentre = 2 << 8, kZero = 3 << 8;

// One edge of a placement. The low four bits of Flags pick the related element's slot; the bits
// above them pick the unit, the sign, the padding and the point measured from. The distance is W +
// V / 65535 in that unit. With no unit bits it is a multiple of the related element's size, so W =
// 1 on the root's z axis gives 100.
struct Edge {
  u16 Flags, W, V;
};

// Each test edits Spec, the parent or the tree links, runs Place and reads Extent and Size back
// from the bank. Element 1 is placed repeatedly within a test, so a change to Spec or element 0
// lasts until a later case resets it.
class Extents : public StoreFixture {
 protected:
  static constexpr u32 kBank = 24, kBoxes = 25, kNode = sizeof(ArtInstance), kSize = kNode + 32, kItems = 8;
  u32 Id = TxVx_Make(5, kBank);
  std::unique_ptr<HryMoYx> L = std::make_unique<HryMoYx>();
  std::unique_ptr<Hri3_Ne__Related> Rel = std::make_unique<Hri3_Ne__Related>();
  Hri3_Ne__Placement Spec{};
  Hri3_Ne__AnchorSet Anchors[1]{};
  // With one set, index 1 is already past the end; the Anchors test relies on that.
  u32 AnchorCount = 1;

  void SetUp() override {
    StoreFixture::SetUp();
    JxKo__Ti_t* bank = MakeCollection(5, kBank, ART_INSTANCE_TYPE, kSize, kItems, 0);
    ASSERT_NE(bank, nullptr);
    // Must match the offset N() adds, or the placement would not find the links that Parent
    // writes.
    bank->JxKz_KuTi.NodeOffset = kNode;
    memset(bank->JxKz_KuTi.Data, 0, kSize * kItems);
    // Zoom is multiplied down from parent to child, so the neutral value is 1, not the 0 left by
    // the memset; this has to come after it.
    for (u32 i = 0; i < kItems; ++i) A(i).Zoom = 1;
    SetExtents(0, 0, 1000, 0, 500, 0, 100);
    Parent(1, 0);
    Parent(2, 0);
    L->Units[0] = 10, L->Units[1] = 20, L->Units[2] = 30;
    L->BaseUnits[0] = 10, L->BaseUnits[1] = 20;
    L->Scales[0] = L->Scales[1] = L->Scales[2] = 1;
    SameAsParent();
  }
  ArtInstance& A(u32 i) { return *(ArtInstance*)(Collection(5, kBank)->JxKz_KuTi.Data + kSize * i); }
  TiGwe& N(u32 i) { return *(TiGwe*)(Collection(5, kBank)->JxKz_KuTi.Data + kSize * i + kNode); }
  u64 R(u32 i) { return Hrx0_Ta__ElementRefMake(Id, i); }
  void Parent(u32 child, u32 parent) { N(child).MiFz = R(parent); }
  // Size is the truncated width, the same relation Expect checks after a placement. Each upper
  // bound must not lie below its lower one, since converting a negative float to u32 is undefined.
  void SetExtents(u32 i, f32 x0, f32 x1, f32 y0, f32 y1, f32 z0, f32 z1) {
    const f32 e[6] = {x0, x1, y0, y1, z0, z1};
    memcpy(A(i).Extent, e, sizeof e);
    A(i).Size[0] = (u32)(x1 - x0), A(i).Size[1] = (u32)(y1 - y0), A(i).Size[2] = (u32)(z1 - z0);
  }
  // The order is x0, x1, y0, y1, z0, z1, the same as Extent, so edge k of Spec decides extent k.
  void Edges(const Edge (&e)[6]) {
    for (int i = 0; i < 6; ++i) Spec.Edge[i][0] = e[i].Flags, Spec.Edge[i][1] = e[i].W, Spec.Edge[i][2] = e[i].V;
  }
  // Every edge on the parent's same edge.
  void SameAsParent() {
    Edges({{kSlotParent, 0, 0}, {kSlotParent, 0, 0}, {kSlotParent, 0, 0}, {kSlotParent, 0, 0},
           {kSlotParent, 0, 0}, {kSlotParent, 0, 0}});
  }
  // Slot 0 has to hold the instance being placed; slots 1 to 4 are filled during the call from the
  // tree links. The result is 1 for a placed element and 0 for a rejected one, whose extents are
  // then zero.
  u32 Place(u32 i = 1) {
    Rel->Slot[0] = &A(i);
    return Hri3_Ne__SuTe_WaJo__VeFy__Hry_y(&Brain, L.get(), R(i), &A(i), &Spec, Rel.get(), Anchors, AnchorCount);
  }
  void Expect(u32 i, const f32 (&e)[6], const char* what) {
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(A(i).Extent[k], e[k], 1e-3) << what << ": extent " << k;
    // Sizes truncate rather than round: a width of 25.0002 gives 25, and the minimum-width case,
    // 199.9995 wide, gives 199.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(A(i).Size[m], (u32)truncf(e[2 * m + 1] - e[2 * m])) << what << ": size " << m;
  }
  void ExpectCleared(u32 i, const char* what) {
    for (f32 v : A(i).Extent) EXPECT_EQ(v, 0.0f) << what;
    for (u32 v : A(i).Size) EXPECT_EQ(v, 0u) << what;
  }
  // A slot still set after a call means a gate was taken and not released, so this is checked on
  // rejected placements as well as successful ones.
  bool GatesFree() {
    for (auto* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
};

// One child of the root per case, all six extents exact.
TEST_F(Extents, NestedPlacementTable) {
  struct Case {
    const char* What;
    Edge E[6];
    // In the minimum-width case the 10 means 10 cells of U2: 10 * 20 = 200, less a sliver. The
    // edges ask for 0 to 50, so the element grows evenly about 25.
    u32 Size;   // size word
    // The shift acts twice. With size word 1 << 28, x moves by 5 + 2 and then widens by 2 on each
    // side: 0 + 7 - 2 = 5 and 1000 + 7 + 2 = 1009. On y the move is 6 - 3, giving 0 and 506. In
    // the mode 2 case only the widening remains: 5 - 2 = 3 and 1005 + 2 = 1007.
    f32 Offset[3], Shift[2], Margin[3];
    f32 Want[6];
    u8 Mirror;
  };
  const Edge P = {kSlotParent, 0, 0};
  // In the second case x0 takes the parent's far edge, 1000, and x1 the near edge plus 5 * 10 =
  // 50; the pair is put in order and mirror bit 2 records it. In the third, x is 500 -/+ 2 * 20
  // and y is 250 -/+ 1 * 30.
  const Case kCases[] = {
      {"parent edges", {P, P, P, P, P, P}, 0, {}, {}, {}, {0, 1000, 0, 500, 0, 100}, 0},
      {"opposite edges reverse and are flagged",
       {{kSlotParent | kOpposite, 0, 0}, {kSlotParent | kOpposite | kUnitU1, 5, 0}, P, P, P, P}, 0, {}, {}, {},
       {50, 1000, 0, 500, 0, 100}, 2},
      {"centres in U2 and U3, zero point with the integer size",
       {{kSlotParent | kCentre | kUnitU2 | kNeg, 2, 0}, {kSlotParent | kCentre | kUnitU2, 2, 0},
        {kSlotParent | kCentre | kUnitU3 | kNeg, 1, 0}, {kSlotParent | kCentre | kUnitU3, 1, 0},
        {kSlotParent | kZero, 0, 0}, {kSlotParent | kZero, 1, 0}},
       0, {}, {}, {}, {460, 540, 220, 280, 0, 100}, 0},
      {"w = 2, v = 32768 is about 2.5 units",
       {{kSlotParent | kZero, 0, 0}, {kSlotParent | kZero | kUnitU1, 2, 32768}, P, P, P, P}, 0, {}, {}, {},
       {0, 25.0002f, 0, 500, 0, 100}, 0},
      {"a fraction of 65535 is one unit",
       {{kSlotParent | kZero, 0, 0}, {kSlotParent | kZero | kUnitU1, 0, 65535}, P, P, P, P}, 0, {}, {}, {},
       {0, 10, 0, 500, 0, 100}, 0},
      {"offsets, x shift added, y shift subtracted", {P, P, P, P, P, P}, 1u << 28, {5, 6, 7}, {2, 3}, {},
       {5, 1009, 0, 506, 7, 107}, 0},
      {"x shift mode 2: no shift in the offset", {P, P, P, P, P, P}, 2u << 26 | 2u << 28, {5, 6, 7}, {2, 3}, {},
       {3, 1007, 3, 509, 7, 107}, 0},
      {"margins", {P, P, P, P, P, P}, 0, {}, {}, {4, 1, 2}, {-4, 1004, -1, 501, -2, 102}, 0},
      {"minimum width 10 cells grows both sides",
       {{kSlotParent | kZero, 0, 0}, {kSlotParent | kZero | kUnitU1, 5, 0}, P, P, P, P}, 10, {}, {}, {},
       {25 - (200 - 0.000488f) / 2, 25 + (200 - 0.000488f) / 2, 0, 500, 0, 100}, 0},
  };
  for (const Case& c : kCases) {
    Edges(c.E);
    Spec.Size = c.Size;
    // Empty braces in a case are zeros, so these copies also wipe what the case before left in the
    // instance.
    memcpy(A(1).Offset, c.Offset, sizeof c.Offset);
    memcpy(A(1).Shift, c.Shift, sizeof c.Shift);
    memcpy(A(1).Margin, c.Margin, sizeof c.Margin);
    EXPECT_EQ(Place(), 1u) << c.What;
    Expect(1, c.Want, c.What);
    EXPECT_EQ(L->MirrorFlags, c.Mirror) << c.What;
    EXPECT_TRUE(GatesFree()) << c.What;
  }
}

// Padding of the related element moves an edge by its share of the size.
TEST_F(Extents, PaddingOfTheRelatedElement) {
  A(0).Padding[0] = 6554, A(0).Padding[1] = 13107, A(0).Padding[2] = 6554, A(0).Padding[3] = 6554;
  Edges({{kSlotParent | kPad, 0, 0}, {kSlotParent | kPad | kNeg, 0, 0}, {kSlotParent | kCentre | kPad, 0, 0},
         {kSlotParent, 0, 0}, {kSlotParent, 0, 0}, {kSlotParent, 0, 0}});
  ASSERT_EQ(Place(), 1u);
  // 6554 / 65535 is slightly over a tenth, so the edge lands near 100.008; a plain 100 would miss
  // the tolerance.
  EXPECT_NEAR(A(1).Extent[0], 1000.0 * 6554 / 65535, 1e-3);
  EXPECT_NEAR(A(1).Extent[1], 1000 - 1000.0 * 13107 / 65535, 1e-3);
  // A centre edge moves by the mean of the two y paddings: 250 + about 50.
  EXPECT_NEAR(A(1).Extent[2], 250 + 500.0 * (6554 + 6554) * 0.5 / 65535, 1e-3);
}

// A swap bit reverses its axis before the edges are put in order, so it cancels a pair that was
// already reversed: swap 2 with reversed x reports 0, while either one alone reports 2. The
// extents come out the same in each case.
TEST_F(Extents, SwapBitsReverseFirst) {
  const struct {
    u16 Swap;
    bool Reversed;  // x edges given reversed
    u8 Mirror;
  } kCases[] = {{2, false, 2}, {2, true, 0}, {4, false, 4}, {1, false, 1}, {7, false, 7}, {0, true, 2}};
  for (const auto& c : kCases) {
    SameAsParent();
    if (c.Reversed) Spec.Edge[0][0] |= kOpposite, Spec.Edge[1][0] |= kOpposite;
    Spec.Swap = c.Swap;
    ASSERT_EQ(Place(), 1u);
    const f32 want[6] = {0, 1000, 0, 500, 0, 100};
    Expect(1, want, "normalised");
    EXPECT_EQ(L->MirrorFlags, c.Mirror) << c.Swap << " " << c.Reversed;
    EXPECT_EQ(L->CropFlags, c.Swap);
  }
}

TEST_F(Extents, FixedCells) {
  A(0).State |= ART_STATE_FIXED_CELLS;
  // In fixed-cell mode each size field holds the cell count less one: 3, 1 and 0 mean 4, 2 and 1
  // cells. On x that is 4 * 20 = 80 about the centre 500, so 460 to 540.
  Spec.Size = 3 | 1u << 6;  // 4 x 2 x 1 cells of U2
  Spec.Flags = 2;           // a placement kind the fixed-cell test exempts
  A(1).Margin[0] = 50;      // no margins in fixed-cell mode
  ASSERT_EQ(Place(), 1u);
  const f32 want[6] = {460, 540, 230, 270, 40, 60};
  Expect(1, want, "centred cells");
  Spec.Flags = 0;
  EXPECT_EQ(Place(), 0u);
  ExpectCleared(1, "kind 0 under a fixed-cell parent");
}

TEST_F(Extents, ParentScrollAndZoom) {
  A(0).Scroll[0] = 16;
  ASSERT_EQ(Place(), 1u);
  const f32 scrolled[6] = {1, 1001, 0, 500, 0, 100};
  Expect(1, scrolled, "scroll 16 moves one unit");
  EXPECT_EQ(A(1).Scroll[0], 16.0f) << "handed on to the children";
  // Cleared so that the zoom is measured alone.
  A(0).Scroll[0] = 0;
  A(0).Zoom = 2;
  ASSERT_EQ(Place(), 1u);
  // Distances from the parent's centre are doubled: (0 - 500) * 2 = -1000 and (1000 - 500) * 2 =
  // 1000, so that centre lands on 0.
  const f32 zoomed[6] = {-1000, 1000, -500, 500, -100, 100};
  Expect(1, zoomed, "zoom 2 about the clip centre");
  // The layout's working units grow with the zoom, so distances given in units scale along with
  // the extents.
  EXPECT_EQ(L->Units[0], 20.0f);
  EXPECT_EQ(L->Units[1], 40.0f);
  EXPECT_EQ(A(1).Zoom, 2.0f);
}

TEST_F(Extents, ClippingParent) {
  // The clip bit sits on the child being placed, which is then cut to its parent's extents.
  // Straddling runs from 500 to 1000 + 500 and is cut at 1000; the last case spans 1000 to 1100,
  // only touching the parent, and is rejected.
  A(1).State |= ART_STATE_CLIP;
  const struct {
    const char* What;
    Edge X0, X1;
    u32 Result;
    f32 Want0, Want1;
  } kCases[] = {
      {"inside", {kSlotParent | kUnitU1, 10, 0}, {kSlotParent | kNeg | kUnitU1, 10, 0}, 1, 100, 900},
      {"straddling", {kSlotParent | kUnitU1, 50, 0}, {kSlotParent | kUnitU1, 50, 0}, 1, 500, 1000},
      {"wholly outside", {kSlotParent | kOpposite, 0, 0}, {kSlotParent | kUnitU1, 10, 0}, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SameAsParent();
    Spec.Edge[0][0] = c.X0.Flags, Spec.Edge[0][1] = c.X0.W;
    Spec.Edge[1][0] = c.X1.Flags, Spec.Edge[1][1] = c.X1.W;
    EXPECT_EQ(Place(), c.Result) << c.What;
    EXPECT_NEAR(A(1).Extent[0], c.Want0, 1e-3) << c.What;
    EXPECT_NEAR(A(1).Extent[1], c.Want1, 1e-3) << c.What;
    if (!c.Result) ExpectCleared(1, c.What);
  }
}

TEST_F(Extents, NotPlaced) {
  const struct {
    const char* What;
    u32 ParentState;
    bool EmptyParent;
    f32 X1;  // in U1
  } kCases[] = {{"collapsed parent", ART_STATE_COLLAPSED, false, 0},
                {"parent without extents", 0, true, 0},
                {"width truncates to 0", 0, false, 0.05f}};
  for (const auto& c : kCases) {
    SameAsParent();
    A(0).State = c.ParentState;
    SetExtents(0, 0, 1000, 0, 500, 0, 100);
    if (c.EmptyParent) SetExtents(0, 0, 0, 0, 0, 0, 0);
    // Nonzero values beforehand, so that zeros afterwards prove the rejection cleared them.
    SetExtents(1, 1, 2, 3, 4, 5, 6);
    // 0.05 becomes V = 3276, about 0.05 of U1 or 0.5 wide, which truncates to a size of 0.
    if (c.X1 != 0) {
      Spec.Edge[0][0] = kSlotParent | kZero;
      Spec.Edge[1][0] = kSlotParent | kZero | kUnitU1, Spec.Edge[1][1] = 0,
      Spec.Edge[1][2] = (u16)(c.X1 * 65535);
    }
    EXPECT_EQ(Place(), 0u) << c.What;
    ExpectCleared(1, c.What);
  }
}

TEST_F(Extents, RootAndSiblings) {
  // The root's parent link is zero, so its parent and sibling slots fall back to the root itself.
  ASSERT_EQ(Place(0), 1u) << "the root places itself against its own extents";
  for (u32 k = 1; k <= 4; ++k) EXPECT_EQ(Rel->Slot[k], &A(0)) << k;
  // HeFa fills slot 3 and HeFi slot 4.
  N(1).HeFa = R(1);  // points at itself
  N(1).HeFi = R(2);
  ASSERT_EQ(Place(1), 1u);
  EXPECT_EQ(Rel->Slot[1], &A(0));
  EXPECT_EQ(Rel->Slot[2], &A(0));
  EXPECT_EQ(Rel->Slot[3], &A(0)) << "a sibling link to itself gives the parent";
  EXPECT_EQ(Rel->Slot[4], &A(2));
  // A grandchild sees the root in slot 1.
  Parent(3, 1);
  SetExtents(1, 0, 1000, 0, 500, 0, 100);
  ASSERT_EQ(Place(3), 1u);
  EXPECT_EQ(Rel->Slot[1], &A(0));
  EXPECT_EQ(Rel->Slot[2], &A(1));
}

// A sibling's scroll is taken off edges placed against it.
TEST_F(Extents, SiblingScroll) {
  N(1).HeFa = R(2);
  SetExtents(2, 100, 200, 0, 500, 0, 100);
  A(2).Scroll[0] = 40;
  SameAsParent();
  // Slot 3 is the HeFa sibling. Its scroll comes off in full, 100 - 40 = 60, whereas a parent's
  // scroll of 16 moves a child by one.
  Spec.Edge[0][0] = 3;
  ASSERT_EQ(Place(), 1u);
  EXPECT_NEAR(A(1).Extent[0], 60, 1e-4);
}

TEST_F(Extents, Anchors) {
  SetExtents(2, 100, 200, 50, 60, 0, 100);
  SetExtents(5, 0, 0, 0, 0, 0, 0);
  Rel->Default = A(5);
  // 7 marks the default, so a result of 7 shows which element the edge was measured from.
  Rel->Default.Extent[0] = 7;
  // Each entry is an element index and a present flag. Entry 0 answers to flag bit 14 and slot 6,
  // entry 3 to bit 17 and slot 10, so slot numbers do not simply follow the entry index.
  Anchors[0].Anchor[0][0] = 2, Anchors[0].Anchor[0][1] = 1;   // slot 6
  Anchors[0].Anchor[3][0] = 2, Anchors[0].Anchor[3][1] = 0;   // slot 10, absent
  Anchors[0].Synthetic[0] = 30, Anchors[0].Synthetic[1] = 40, Anchors[0].Synthetic[2] = 50;
  const struct {
    const char* What;
    u32 Flags;
    u16 X0Slot;
    u32 Result;
    f32 X0;
  } kCases[] = {
      {"present anchor in slot 6", 1u << 14, 6, 1, 100},
      {"synthetic anchor in slot 5", 1u << 13 | 1u << 14, 5, 1, 30},
      {"absent anchor (slot 10)", 1u << 17, 10, 0, 0},
      {"set index at the count: default, placed", 1u << 26 | 1u << 14, 6, 1, 7},
  };
  for (const auto& c : kCases) {
    SameAsParent();
    Spec.Flags = c.Flags;
    Spec.Edge[0][0] = c.X0Slot;
    EXPECT_EQ(Place(), c.Result) << c.What;
    EXPECT_NEAR(A(1).Extent[0], c.X0, 1e-4) << c.What;
  }
  // A present anchor without width and height rejects the placement, although the equally flat
  // default above was accepted.
  SetExtents(2, 100, 100, 50, 50, 0, 100);
  Spec.Flags = 1u << 14;
  EXPECT_EQ(Place(), 0u) << "degenerate anchor";
  ExpectCleared(1, "degenerate anchor");
  EXPECT_TRUE(GatesFree());
}

TEST_F(Extents, WalkKeepsTheAncestorStackInStep) {
  // The top of the stack is Tree[TreeDepth]. It names element 9, not the parent 0 of element 1, so
  // one level is popped, the rows saved for element 0 come back and the marker is reset.
  L->TreeDepth = 2;
  L->Tree[1].Element = 0, L->Tree[1].Rows[0] = 11, L->Tree[1].Rows[1] = 12;
  L->Tree[2].Element = 9;
  Rel->Slot[0] = &A(1);
  Hri3_Ne__SuTe_WaJo__DoFy_y(&Brain, L.get(), R(1), 0, &Spec, Rel.get(), Anchors, 1);
  EXPECT_EQ(L->TreeDepth, 1);
  EXPECT_EQ(L->Rows[0], 11u);
  EXPECT_EQ(L->Rows[1], 12u);
  EXPECT_EQ(L->RowMarker, ~0ull);
  // A value the walk would overwrite if it popped again; element 2 has the same parent, so it must
  // survive.
  L->RowMarker = 0;
  Hri3_Ne__SuTe_WaJo__DoFy_y(&Brain, L.get(), R(2), 0, &Spec, Rel.get(), Anchors, 1);
  EXPECT_EQ(L->TreeDepth, 1) << "the top already names the parent";
  EXPECT_EQ(L->RowMarker, 0u);
}

TEST_F(Extents, WalkOutsideAnArtBank) {
  JxKo__Ti_t* other = MakeCollection(5, 26, 700, kSize, 2, 0);
  ASSERT_NE(other, nullptr);
  other->JxKz_KuTi.NodeOffset = kNode;
  Rel->Slot[0] = &A(1);
  EXPECT_EQ(Hri3_Ne__SuTe_WaJo__DoFy_y(&Brain, L.get(), Hrx0_Ta__ElementRefMake(TxVx_Make(5, 26), 0), 0, &Spec,
                                       Rel.get(), Anchors, 1),
            0u)
      << "not type 240";
  // Here 1 does not mean placed: a missing collection gives 1, and one of another type gives 0.
  EXPECT_EQ(Hri3_Ne__SuTe_WaJo__DoFy_y(&Brain, L.get(), Hrx0_Ta__ElementRefMake(TxVx_Make(5, 27), 0), 0, &Spec,
                                       Rel.get(), Anchors, 1),
            1u)
      << "no collection";
  EXPECT_TRUE(GatesFree());
}

// A box hands its children its box record's scroll and zoom on top of its
// parent's; an instance whose +0 names no box hands on its parent's.
TEST_F(Extents, BoxScrollAndZoom) {
  JxKo__Ti_t* boxes = MakeCollection(5, kBoxes, BYBZ_TYPE, sizeof(ByBz), 1, 0);
  ASSERT_NE(boxes, nullptr);
  ByBz* box = (ByBz*)boxes->JxKz_KuTi.Data;
  memset(box, 0, sizeof *box);
  box->Scroll[0] = 1, box->Scroll[1] = 2, box->Scroll[2] = 3, box->Zoom = 3;
  A(0).Scroll[0] = 10, A(0).Zoom = 2;
  A(1).State |= ART_STATE_BOX;
  A(1).Shows = Hrx0_Ta__ElementRefMake(TxVx_Make(5, kBoxes), 0);
  // The result is ignored, as only the scroll and zoom handed on matter here.
  Place();
  // The box's scroll is scaled by the parent's zoom and added to the parent's scroll; the zooms
  // multiply, 2 * 3 = 6.
  EXPECT_EQ(A(1).Scroll[0], 2 * 1 + 10.0f);
  EXPECT_EQ(A(1).Scroll[1], 4.0f);
  EXPECT_EQ(A(1).Scroll[2], 6.0f);
  EXPECT_EQ(A(1).Zoom, 6.0f);
  // The box bit stays set, so it is the type of the referenced collection that turns the box
  // values off.
  A(1).Shows = R(2);  // an art instance, not a box
  Place();
  EXPECT_EQ(A(1).Scroll[0], 10.0f);
  EXPECT_EQ(A(1).Zoom, 2.0f);
}

}  // namespace
}  // namespace orvanta_test
