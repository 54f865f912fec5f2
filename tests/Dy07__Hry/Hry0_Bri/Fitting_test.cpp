// Image fitting on a layout context: the aspect mapping through the art
// transform, the scene texture window, the picture crop, the pixel-snapped
// rectangle, the canvas rectangle and size, the fade and the small records.
#include <math.h>
#include <string.h>

#include <memory>

#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

// An art record (kind at +20) in collection 23 of package 5 for the fits
// that treat kind 72 apart.
class Fitting : public StoreFixture {
 protected:
  static constexpr u32 kArt = 23;
  // A new context for each test, value-initialised. The table tests reuse it from case to case, so
  // a case has to set again whatever an earlier one changed.
  std::unique_ptr<HryMoYx> L = std::make_unique<HryMoYx>();
  // CanvasUnits lives in the program's global defaults, so the old value is kept here and restored
  // in TearDown().
  u32 SavedUnits = 0;
  void SetUp() override {
    StoreFixture::SetUp();
    JxKo__Ti_t* art = MakeCollection(5, kArt, 700, 32, 2, 0);
    ASSERT_NE(art, nullptr);
    // Two records of 32 bytes. Record 0 gets kind 72 at byte 20, record 1 stays zero.
    memset(art->JxKz_KuTi.Data, 0, 64);
    const u32 kind = 72;
    memcpy(art->JxKz_KuTi.Data + 20, &kind, 4);
    SavedUnits = SyKi_l.SysDefaults.CanvasUnits;
    // A power of two keeps the expected values simple: 0.5 of the canvas is 4096 units, and two
    // units are 2 / 8192.
    SyKi_l.SysDefaults.CanvasUnits = 8192;
    // The unit rectangle means the whole box is used, so a test sets these rectangles only where
    // it needs a part of it.
    const f32 unit[4] = {0, 0, 1, 1};
    memcpy(L->EdgeRect, unit, 16);
    memcpy(L->Region, unit, 16);
    memcpy(L->BoxRect, unit, 16);
  }
  void TearDown() override {
    SyKi_l.SysDefaults.CanvasUnits = SavedUnits;
    StoreFixture::TearDown();
  }
  // ArtRef holds the record's row first and its collection second. The row 0 chosen here is the
  // record with kind 72.
  void ArtOfKind72() { L->ArtRef[0] = 0, L->ArtRef[1] = TxVx_Make(5, kArt); }
  static void Set(f32* to, f32 a, f32 b, f32 c, f32 d) { to[0] = a, to[1] = b, to[2] = c, to[3] = d; }
};

// Corners are compared with a small tolerance because they come from f32 arithmetic. A failure is
// reported at a line in this helper, so the label has to name the case.
void ExpectRect(const f32* got, f32 a, f32 b, f32 c, f32 d, const char* what) {
  EXPECT_NEAR(got[0], a, 1e-6) << what;
  EXPECT_NEAR(got[1], b, 1e-6) << what;
  EXPECT_NEAR(got[2], c, 1e-6) << what;
  EXPECT_NEAR(got[3], d, 1e-6) << what;
}

// The negative halves matter: -2.5 must give -3 and -1024.5 must give -1025, where floor(x + 0.5)
// would give -2 and -1024.
TEST(FittingRound, HalvesAwayFromZero) {
  const struct {
    f32 X;
    i32 R;
  } kCases[] = {{2.5f, 3}, {-2.5f, -3}, {2.4999f, 2}, {-2.4999f, -2}, {0.5f, 1},      {0.49999f, 0},
                {0, 0},    {-0.0f, 0},  {1e-8f, 0},   {7.0f, 7},      {-1024.5f, -1025}, {8191.5f, 8192}};
  for (const auto& c : kCases) EXPECT_EQ(HryKy__Round(c.X), c.R) << c.X;
}

// For aspect fit the longer direction is scaled about the centre. Art of 200 x 100 has scale 2 and
// offset (1 - 2) / 2 = -0.5, so the rectangle runs from -0.5 to 1.5. Height 0 must not divide:
// aspect and scale become 0, and both horizontal edges meet at 0.5.
TEST_F(Fitting, ArtTransformTable) {
  const struct {
    u32 W, H;
    u16 Fit;
    bool Kind72;
    f32 Want[4];
    const char* What;
  } kCases[] = {
      {200, 100, 0, false, {-0.5f, 0, 1.5f, 1}, "wide art: horizontal scale 2, offset -0.5"},
      {100, 200, 0, false, {0, -0.5f, 1, 1.5f}, "tall art: vertical"},
      {100, 0, 0, false, {0.5f, 0, 0.5f, 1}, "height 0: scale 0, offset 0.5"},
      {100, 100, 0, false, {0, 0, 1, 1}, "square"},
      {200, 100, 1, false, {0, 0, 1, 1}, "stretch is the identity"},
      {200, 100, 0, true, {0, 0, 1, 1}, "kind 72 is the identity"},
      {200, 100, 4, false, {-0.5f, 0, 1.5f, 1}, "the pixel-crop bit is not a fit type"},
  };
  for (const auto& c : kCases) {
    L->ArtSize[0] = c.W, L->ArtSize[1] = c.H;
    L->FitWord = c.Fit;
    // Clears the reference left by an earlier case; otherwise the row after the kind 72 case would
    // still see that record.
    L->ArtRef[0] = L->ArtRef[1] = 0;
    if (c.Kind72) ArtOfKind72();
    const u64 r = HryKy_MzKu__Mx_ChyNu(&Brain, L.get());
    ExpectRect(L->ArtTransform, c.Want[0], c.Want[1], c.Want[2], c.Want[3], c.What);
    // The returned pair has the width in its high half, the reverse of the sizes passed to the
    // mapping step and the fade below.
    EXPECT_EQ(r, (u64)c.W << 32 | c.H) << c.What;
    EXPECT_EQ(L->ArtSizeCopy[0], c.W);
    EXPECT_EQ(L->ArtSizeCopy[1], c.H);
    EXPECT_FLOAT_EQ(L->ArtAspect, c.H ? (f32)c.W / c.H : 0.0f) << c.What;
    // The lookup of the art record must not leave its gate slot occupied, with or without a
    // record.
    EXPECT_EQ(Brain.GateSlots[YXTO_D3], nullptr);
  }
}

// Fit types 2 and 3 map the region into the rectangle by the larger or the
// smaller span, whatever the art's size.
TEST_F(Fitting, RegionFitsUseTheSpanRectangles) {
  Set(L->LargeRect.Rect, 0, 0, 2, 1);
  Set(L->SmallRect.Rect, 0.25f, 0, 0.75f, 1);
  Set(L->Region, 0.5f, 0, 1, 0.5f);
  L->ArtSize[0] = 640, L->ArtSize[1] = 480;
  L->FitWord = 2;
  HryKy_MzKu__Mx_ChyNu(&Brain, L.get());
  // The region is placed inside the span rectangle: horizontally 0 + 0.5 x 2 = 1 up to 0 + 1 x 2 =
  // 2, vertically 0 to 0.5. The 4:3 art size does not enter.
  ExpectRect(L->ArtTransform, 1, 0, 2, 0.5f, "larger: offset (1, 0), scale (1, 0.5)");
  L->FitWord = 3;
  HryKy_MzKu__Mx_ChyNu(&Brain, L.get());
  // The same region in the narrower rectangle: 0.25 + 0.5 x 0.5 = 0.5 up to 0.25 + 1 x 0.5 = 0.75.
  ExpectRect(L->ArtTransform, 0.5f, 0, 0.75f, 0.5f, "smaller: offset (0.5, 0), scale (0.25, 0.5)");
}

TEST_F(Fitting, MappingStepPutsTheScaleOnTheFlaggedAxis) {
  HryMoYx__Texture t{};
  const f32 in[4] = {0, 0, 1, 1};
  // The size is packed with the width 200 in the low half and the height 100 in the high half. The
  // last argument picks the axis: the same ratio 2 stretches the horizontal edges with 0 and the
  // vertical ones with 1.
  HryKy_MzKu__WaNu_Ye(L.get(), &t, in, (u64)100 << 32 | 200, L->Region, 0, 0);
  ExpectRect(t.Rect, -0.5f, 0, 1.5f, 1, "horizontal");
  EXPECT_EQ(t.Size[0], 200u);
  EXPECT_EQ(t.Size[1], 100u);
  EXPECT_FLOAT_EQ(t.Aspect, 2.0f);
  HryKy_MzKu__WaNu_Ye(L.get(), &t, in, (u64)100 << 32 | 200, L->Region, 0, 1);
  ExpectRect(t.Rect, 0, -0.5f, 1, 1.5f, "vertical");
}

// Box rectangle (0.1, 0.2, 0.5, 0.6), fitted 40 x 30, no art record (so a
// stretch): each flag alone and the pan.
TEST_F(Fitting, SceneWindowTable) {
  // Mirroring takes 0.1 to 0.5 into 1 - 0.5 to 1 - 0.1, so the edges stay in rising order, whereas
  // rotation swaps the corners and turns the full size to 30 x 40. The pan turns with the picture:
  // +0.5 plain, -0.5 when mirrored, and on the vertical edges when transposed.
  const struct {
    u16 Crop, Rotation;
    f32 U, V;
    f32 Rect[4];
    u32 Full[2];
    f32 Aspect;
    const char* What;
  } kCases[] = {
      {0, 0, 0.5f, 0.5f, {0.1f, 0.2f, 0.5f, 0.6f}, {40, 30}, 40.0f / 30, "plain"},
      {2, 0, 0.5f, 0.5f, {0.5f, 0.2f, 0.9f, 0.6f}, {40, 30}, 40.0f / 30, "mirrored horizontally"},
      {4, 0, 0.5f, 0.5f, {0.1f, 0.4f, 0.5f, 0.8f}, {40, 30}, 40.0f / 30, "mirrored vertically"},
      {16, 0, 0.5f, 0.5f, {0.2f, 0.1f, 0.6f, 0.5f}, {40, 30}, 30.0f / 40, "transposed: u and v exchanged"},
      {0, 16, 0.5f, 0.5f, {0.5f, 0.6f, 0.1f, 0.2f}, {30, 40}, 30.0f / 40, "rotated: corners and size turned"},
      {0, 0, 0.25f, 0.5f, {0.6f, 0.2f, 1.0f, 0.6f}, {40, 30}, 40.0f / 30, "panned: u 0.25 moves by +0.5"},
      {2, 0, 0.25f, 0.5f, {0.0f, 0.2f, 0.4f, 0.6f}, {40, 30}, 40.0f / 30, "panned and mirrored: -0.5"},
      {16, 0, 0.25f, 0.5f, {0.2f, 0.6f, 0.6f, 1.0f}, {40, 30}, 30.0f / 40, "panned and transposed: pan on v"},
  };
  for (const auto& c : kCases) {
    Set(L->BoxRect, 0.1f, 0.2f, 0.5f, 0.6f);
    // Both start from values the call must replace: the edge rectangle returns to the unit square
    // and the deltas to zero.
    Set(L->EdgeRect, 0.3f, 0.3f, 0.3f, 0.3f);
    Set(L->EdgeDeltas, 1, 1, 1, 1);
    L->FittedSize[0] = 40, L->FittedSize[1] = 30;
    L->CropFlags = c.Crop, L->RotationFlags = c.Rotation;
    L->CropCentre[0] = c.U, L->CropCentre[1] = c.V;
    HryKy_MzKu__Mz__ChyNu_Crop(&Brain, L.get());
    ExpectRect(L->Texture.Rect, c.Rect[0], c.Rect[1], c.Rect[2], c.Rect[3], c.What);
    EXPECT_EQ(L->Texture.Size[0], 40u) << c.What;
    EXPECT_EQ(L->Texture.Size[1], 30u) << c.What;
    EXPECT_EQ(L->FittedSize[0], 40u) << c.What;
    EXPECT_EQ(L->FullSize[0], c.Full[0]) << c.What;
    EXPECT_EQ(L->FullSize[1], c.Full[1]) << c.What;
    // Transposing or rotating inverts the aspect to 30 / 40, although Texture.Size stays 40 x 30
    // in both cases.
    EXPECT_FLOAT_EQ(L->Texture.Aspect, c.Aspect) << c.What;
    EXPECT_EQ(L->Texture.Flags, c.Rotation) << c.What;
    ExpectRect(L->EdgeRect, 0, 0, 1, 1, c.What);
    ExpectRect(L->EdgeDeltas, 0, 0, 0, 0, c.What);
  }
}

// Kind 72 behaves differently here than in the art transform: there it forces the identity, here
// it lets fit word 0 give an aspect fit, 200 / 100 = 2, so -0.5 to 1.5.
TEST_F(Fitting, SceneWindowOfKind72FollowsTheFitWord) {
  ArtOfKind72();
  L->FitWord = 0;
  L->FittedSize[0] = 200, L->FittedSize[1] = 100;
  L->CropCentre[0] = L->CropCentre[1] = 0.5f;
  HryKy_MzKu__Mz__ChyNu_Crop(&Brain, L.get());
  ExpectRect(L->Texture.Rect, -0.5f, 0, 1.5f, 1, "aspect fit of a 2:1 art");
  // Without a record the kind cannot be read, and the result falls back to a stretch, which
  // replaces the rectangle of the previous call.
  L->ArtRef[1] = TxVx_Make(5, 29);  // no such record: a stretch
  HryKy_MzKu__Mz__ChyNu_Crop(&Brain, L.get());
  ExpectRect(L->Texture.Rect, 0, 0, 1, 1, "missing record");
}

// Inputs first, then the expected results. Fitted is the visible part in pixels, Full the size of
// the whole picture, and Edge the whole picture's rectangle measured in units of the visible part.
// U and Zoom go into CropCentre[0] and ZoomOut.
struct CropCase {
  u32 Box[2], Art[2];
  u16 Fit, Crop;
  f32 U, Zoom;
  f32 Rect[4];
  u32 Fitted[2], Full[2];
  f32 Edge[4];
  const char* What;
};

TEST_F(Fitting, PictureCropTable) {
  // Panning to u 0.25 moves the window to 0.5..1.5, and the texture ends at 1, so 50 of 100 pixels
  // remain and the edge rectangle doubles to 0..2. Mirrored, the window is -0.5..0.5: the visible
  // part is 0..0.5, and the edge rectangle starts at -0.5 / 0.5 = -1.
  const CropCase kCases[] = {
      {{100, 50}, {200, 100}, 1, 0, 0.5f, 0, {0, 0, 1, 1}, {100, 50}, {100, 50}, {0, 0, 1, 1}, "same aspect"},
      {{100, 50}, {200, 100}, 1, 0, 0.5f, 0.5f, {0.25f, 0.25f, 0.75f, 0.75f}, {50, 25}, {50, 25},
       {0, 0, 1, 1}, "zoomed in twice"},
      {{100, 50}, {200, 100}, 1, 0, 0.25f, 0, {0.5f, 0, 1, 1}, {50, 50}, {100, 50}, {0, 0, 2, 1},
       "panned right: half visible, edge scale 2"},
      {{100, 50}, {200, 100}, 1, 2, 0.25f, 0, {0, 0, 0.5f, 1}, {50, 50}, {100, 50}, {-1, 0, 1, 1},
       "mirrored pan: offset -0.5 / 0.5"},
      {{100, 100}, {100, 200}, 0, 0, 0.5f, 0, {0, 0, 1, 1}, {100, 100}, {100, 200}, {0, -0.5f, 1, 1.5f},
       "tall art: aspect vertical window (Q < 1)"},
      {{100, 100}, {200, 100}, 0, 0, 0.5f, 0, {0, 0, 1, 1}, {100, 100}, {200, 100}, {-0.5f, 0, 1.5f, 1},
       "wide art: aspect horizontal window"},
  };
  for (const CropCase& c : kCases) {
    L->BoxSize[0] = c.Box[0], L->BoxSize[1] = c.Box[1];
    L->ArtSize[0] = c.Art[0], L->ArtSize[1] = c.Art[1];
    // Rotation bit 16 is copied into Texture.Flags but turns nothing here: a full size of 100 x 50
    // stays as it is, unlike in the scene window.
    L->FitWord = c.Fit, L->CropFlags = c.Crop, L->RotationFlags = 16;
    L->CropCentre[0] = c.U, L->CropCentre[1] = 0.5f;
    L->ZoomOut = c.Zoom;
    L->ElementStatus = 0;
    HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
    EXPECT_EQ(L->ElementStatus, 0) << c.What;
    ExpectRect(L->Texture.Rect, c.Rect[0], c.Rect[1], c.Rect[2], c.Rect[3], c.What);
    EXPECT_EQ(L->FittedSize[0], c.Fitted[0]) << c.What;
    EXPECT_EQ(L->FittedSize[1], c.Fitted[1]) << c.What;
    EXPECT_EQ(L->Texture.Size[0], c.Fitted[0]) << c.What;
    EXPECT_EQ(L->Texture.Size[1], c.Fitted[1]) << c.What;
    EXPECT_EQ(L->FullSize[0], c.Full[0]) << c.What;
    EXPECT_EQ(L->FullSize[1], c.Full[1]) << c.What;
    // The aspect comes from the visible pixels, so the panned case with 50 x 50 has aspect 1
    // although its art is 2:1.
    EXPECT_FLOAT_EQ(L->Texture.Aspect, (f32)c.Fitted[0] / c.Fitted[1]) << c.What;
    EXPECT_EQ(L->Texture.Flags, 16) << c.What;
    ExpectRect(L->EdgeRect, c.Edge[0], c.Edge[1], c.Edge[2], c.Edge[3], c.What);
  }
}

// Fit 2 reverses the window test and reads its ratio from the secondary
// window's size.
TEST_F(Fitting, PictureCropLargerSpanFit) {
  // The art size is left unset, so the ratio 100 / 200 = 0.5 has to come from the secondary
  // window. Under fit 0 a ratio below 1 gives the vertical window; here it narrows the horizontal
  // one to 0.25..0.75, which is 50 of 100 pixels.
  Set(L->Secondary.Rect, 0, 0, 1, 1);
  L->Secondary.Size[0] = 100, L->Secondary.Size[1] = 200;
  L->BoxSize[0] = L->BoxSize[1] = 100;
  L->FitWord = 2;
  L->CropCentre[0] = L->CropCentre[1] = 0.5f;
  HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
  ExpectRect(L->Texture.Rect, 0.25f, 0, 0.75f, 1, "Q = 0.5: aspect horizontal window");
  EXPECT_EQ(L->FittedSize[0], 50u);
  EXPECT_EQ(L->FittedSize[1], 100u);
}

// When nothing is visible the call reports status 24 and leaves the texture block as it was. In
// the first case the width is 100 x 0.004 = 0.4 pixels, which rounds to 0.
TEST_F(Fitting, PictureCropWithNothingVisibleKeepsTheTextureBlock) {
  const struct {
    u32 Box[2], Art[2];
    u16 Fit;
    f32 BoxX1;
    const char* What;
  } kCases[] = {
      {{100, 100}, {100, 100}, 1, 0.004f, "visible width rounds to 0"},
      {{100, 0}, {100, 100}, 1, 1, "box height 0: the vertical window collapses"},
      {{100, 0}, {100, 100}, 2, 1, "box height 0, fit 2: the horizontal window collapses"},
      {{100, 100}, {0, 100}, 0, 1, "art width 0: Q = 0 collapses the vertical window"},
  };
  for (const auto& c : kCases) {
    L->BoxSize[0] = c.Box[0], L->BoxSize[1] = c.Box[1];
    L->ArtSize[0] = c.Art[0], L->ArtSize[1] = c.Art[1];
    Set(L->BoxRect, 0, 0, c.BoxX1, 1);
    // Needed by the fit 2 case, which reads this window; its equal sides give the ratio 1, so the
    // collapse comes from the box height alone.
    Set(L->Secondary.Rect, 0, 0, 1, 1);
    L->Secondary.Size[0] = L->Secondary.Size[1] = 100;
    L->FitWord = c.Fit;
    L->CropCentre[0] = L->CropCentre[1] = 0.5f;
    L->ElementStatus = 0;
    // A recognisable pattern makes a write to the block show up in the comparison below.
    memset(&L->Texture, 0x5A, sizeof L->Texture);
    const HryMoYx__Texture before = L->Texture;
    HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
    EXPECT_EQ(L->ElementStatus, 24) << c.What;
    EXPECT_EQ(memcmp(&before, &L->Texture, sizeof before), 0) << c.What;
  }
}

// A region edge that is not a number clamps to 0, as fmaxf(NaN, 0) gives:
// at the low edge the crop is whole, at the high edge nothing is visible.
TEST_F(Fitting, PictureCropTakesANaNRegionEdgeAsZero) {
  const f32 nan = __builtin_nanf("");
  const struct {
    f32 Rect[4];
    u32 Status;
    const char* What;
  } kCases[] = {
      {{nan, nan, 1, 1}, 0, "low edges"},
      {{0, 0, nan, 1}, 24, "right edge"},
      {{0, 0, 1, nan}, 24, "bottom edge"},
  };
  for (const auto& c : kCases) {
    L->BoxSize[0] = 100, L->BoxSize[1] = 50;
    L->ArtSize[0] = 200, L->ArtSize[1] = 100;
    L->FitWord = 1, L->CropFlags = 0, L->ZoomOut = 0;
    L->CropCentre[0] = L->CropCentre[1] = 0.5f;
    Set(L->BoxRect, c.Rect[0], c.Rect[1], c.Rect[2], c.Rect[3]);
    L->ElementStatus = 0;
    HryKy_MzKu__JaKu__ChyNu_Crop(L.get());
    EXPECT_EQ(L->ElementStatus, c.Status) << c.What;
    // After status 24 the texture still holds the result of an earlier case, so there is no
    // rectangle to check.
    if (c.Status == 0) ExpectRect(L->Texture.Rect, 0, 0, 1, 1, c.What);
  }
}

// The edges are turned into box pixels, moved outwards by the border and turned back: 0.1 x 100 -
// 2 = 8 and 0.9 x 100 + 2 = 92 horizontally, 0.1 x 50 - 2 = 3 and 0.9 x 50 + 2 = 47 vertically.
// Dividing by 100 and 50 gives the expected rectangle, and the differences 84 and 44 are its size.
TEST_F(Fitting, PixelSnappedRectangle) {
  L->BoxSize[0] = 100, L->BoxSize[1] = 50;
  L->Border = 2;
  L->FitWord = HRY_FIT_PIXEL_CROP;
  Set(L->Texture.Rect, 0.1f, 0.1f, 0.9f, 0.9f);
  HryKy_MzKu__ChyBra__KwxCha(L.get());
  EXPECT_EQ(L->Texture.Size[0], 92u - 8);
  EXPECT_EQ(L->Texture.Size[1], 47u - 3);
  ExpectRect(L->Texture.Rect, 0.08f, 0.06f, 0.92f, 0.94f, "left 8, right 92, top 3, bottom 47");
  // The deltas point inwards, positive at the low edges and negative at the high ones, and express
  // the border of 2 as a share of the canvas units.
  ExpectRect(L->EdgeDeltas, 2.0f / 8192, 2.0f / 8192, -2.0f / 8192, -2.0f / 8192, "two pixels each way");

  // The border would move the full rectangle to -2..102 pixels; it has to stop at 0 and 100.
  Set(L->Texture.Rect, 0, 0, 1, 1);
  HryKy_MzKu__ChyBra__KwxCha(L.get());
  ExpectRect(L->Texture.Rect, 0, 0, 1, 1, "clamped to the box");
  EXPECT_EQ(L->Texture.Size[0], 100u);

  // Zero units would be a division by zero in the deltas, so they must come out as 0. TearDown()
  // restores the global value.
  SyKi_l.SysDefaults.CanvasUnits = 0;
  Set(L->Texture.Rect, 0.1f, 0.1f, 0.9f, 0.9f);
  HryKy_MzKu__ChyBra__KwxCha(L.get());
  ExpectRect(L->EdgeDeltas, 0, 0, 0, 0, "no canvas units");
}

// Without pixel crop the texture rectangle widens by the border's share of
// its own extent; transposed, the extents change places.
TEST_F(Fitting, BorderWidensTheTextureWithoutPixelCrop) {
  for (u16 crop : {u16{0}, HRY_CROP_TRANSPOSED}) {
    L->BoxSize[0] = 100, L->BoxSize[1] = 50;
    L->Border = 2;
    L->FitWord = 0, L->CropFlags = crop;
    Set(L->BoxRect, 0, 0, 1, 1);
    Set(L->Texture.Rect, 0.2f, 0.4f, 0.6f, 0.6f);
    HryKy_MzKu__ChyBra__KwxCha(L.get());
    // The share at each edge is twice the border over the box size: 4 / 100 across and 4 / 50
    // down. Plain, the extents 0.4 and 0.2 give 0.016 both ways; transposed they give 0.2 x 0.04 =
    // 0.008 and 0.4 x 0.08 = 0.032.
    const f32 dx = crop ? 0.008f : 0.016f, dy = crop ? 0.032f : 0.016f;
    ExpectRect(L->Texture.Rect, 0.2f - dx, 0.4f - dy, 0.6f + dx, 0.6f + dy, crop ? "transposed" : "plain");
    EXPECT_EQ(L->Texture.Size[0], 104u);
    EXPECT_EQ(L->Texture.Size[1], 54u);
  }
}

TEST_F(Fitting, CanvasRectangleAndSize) {
  Set(L->CanvasRect, 1, 2, 3, 4);
  Set(L->EdgeDeltas, 0.1f, 0.2f, 0.3f, 0.4f);
  HryKy_MzKu__ChyBra__KwxChi(L.get());
  ExpectRect(L->CanvasRect, 1.1f, 2.2f, 3.3f, 4.4f, "componentwise");
  // The call adds to the rectangle in place, so it is set again before the second run.
  Set(L->CanvasRect, 1, 2, 3, 4);
  L->CanvasTransposed = 1;
  HryKy_MzKu__ChyBra__KwxChi(L.get());
  // Transposed, the horizontal edges lose the vertical deltas crosswise, 1 - 0.4 and 3 - 0.2,
  // while the vertical edges gain the horizontal ones, 2 + 0.1 and 4 + 0.3.
  ExpectRect(L->CanvasRect, 0.6f, 2.1f, 2.8f, 4.3f, "transposed");

  const struct {
    f32 Extents[4];
    u32 Transposed, W, H;
  } kSizes[] = {{{0, 0, 0.5f, 0.25f}, 0, 4096, 2048},
                {{0, 0, 0.5f, 0.25f}, 1, 2048, 4096},
                {{-0.25f, 0, 0.25f, 1}, 0, 4096, 8192},
                {{0.1f, 0.2f, 0.35f, 0.45f}, 0, 2867 - 819, 3686 - 1638}};
  for (const auto& s : kSizes) {
    memcpy(L->CanvasExtents, s.Extents, 16);
    L->ExtentsTransposed = s.Transposed;
    HryKy_MzKu__BrzWy__KwxChi(L.get());
    EXPECT_EQ(L->CanvasSize[0], s.W) << s.Extents[2];
    EXPECT_EQ(L->CanvasSize[1], s.H) << s.Extents[3];
  }
}

TEST_F(Fitting, LevelOfDetailFade) {
  const struct {
    u32 W, H;
    f32 X, Fade;
  } kCases[] = {{100, 40, 1, 0.8f}, {40, 100, 0.5f, 0.4f}, {100, 8, 1, 0}, {4, 100, 1, 0}, {800, 800, 1, 0.99f}};
  L->LodMinimum = 8;
  for (const auto& c : kCases) {
    L->ZoomOut = -1;
    // Here the height is in the high half and the width in the low half. The return value is the
    // shorter side, whatever the fade.
    EXPECT_EQ(HryKy__VeHro__BraHuHi(L.get(), (u64)c.H << 32 | c.W, c.X), c.W < c.H ? c.W : c.H);
    EXPECT_NEAR(L->ZoomOut, c.Fade, 1e-6) << c.W << " x " << c.H;
  }
  L->LodMinimum = 0;
  HryKy__VeHro__BraHuHi(L.get(), (u64)10 << 32 | 10, 1);
  EXPECT_EQ(L->ZoomOut, 1.0f) << "a LOD minimum of 0 fades out wholly";
}

// The kinds with a block lie 48 bytes apart, from 352 for kind 1 to 640 for kind 11. A zero offset
// in the table stands for a null result, and the count is 0 for the same kinds. The last row
// checks a kind far out of range.
TEST(FittingTables, BlockLookup) {
  const struct {
    u32 Kind, At, Count;
  } kCases[] = {{0, 0, 0},   {1, 352, 16}, {2, 0, 0},   {3, 0, 0}, {4, 0, 0},   {5, 400, 4}, {6, 448, 1},
                {7, 496, 2}, {8, 544, 4},  {9, 592, 4}, {10, 0, 0}, {11, 640, 1}, {12, 0, 0}, {0xFFFFFFFF, 0, 0}};
  // Large enough for the highest offset in the table, so the expected pointers stay inside the
  // array.
  static u8 record[700];
  for (const auto& c : kCases) {
    EXPECT_EQ(Hry5_Smz__TiKy__TaSu_p(record, c.Kind), c.At ? record + c.At : nullptr) << c.Kind;
    EXPECT_EQ(Hry5_Smz__TiKy__Frz_wu(c.Kind), c.Count) << c.Kind;
  }
}

TEST(FittingTables, RectangleRecords) {
  HryKy__RectRecord r;
  const u64 tag = 0x1122334455667788ull;
  // The aspect is taken from the corners: (5 - 1) / (3 - 1) = 2.
  HryKy_MzKu__JaBra_GxZiGa_Ye(&r, &tag, {1, 1, 5, 3}, -7);
  EXPECT_EQ(r.Value.z, 5.0f);
  EXPECT_EQ(r.Tag, tag);
  EXPECT_EQ(r.Aspect, 2.0f);
  EXPECT_EQ(r.Word, -7);
  HryKy_MzKu__JaBra_GxZiGa_Ye(&r, &tag, {1, 3, 5, 3}, 0);
  EXPECT_EQ(r.Aspect, 0.0f) << "zero height: the height itself";

  // This variant takes the aspect from the packed size, width in the low half, and merely stores
  // the rectangle, whose own corners would give 1.
  u64 size = (u64)480 << 32 | 640;
  EXPECT_EQ(HryKy_MzKu__Ve_GxZiGa_Ye(&r, &size, {9, 8, 7, 6}, 3), 640u);
  EXPECT_FLOAT_EQ(r.Aspect, 640.0f / 480);
  EXPECT_EQ(r.Tag, size);
  EXPECT_EQ(r.Value.x, 9.0f);
  EXPECT_EQ(r.Word, 3);
  // The high half is now 0, so the height is missing: the aspect becomes 0, and the return value
  // is 0 as well, although the width is still 640.
  size = 640;
  EXPECT_EQ(HryKy_MzKu__Ve_GxZiGa_Ye(&r, &size, {9, 8, 7, 6}, 3), 0u);
  EXPECT_EQ(r.Aspect, 0.0f);
}

}  // namespace
}  // namespace orvanta_test
