// Screen metrics on the handlers' store: density and pitch from the physical
// size, the interface scale and grid, the clamped conversions, the capture
// sizes and the published view record.
#include <math.h>

#include <algorithm>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "HostBox.h"
#include "Hry0_Bri.h"

using namespace orvanta_test;

namespace {

constexpr u32 kInterfacePreferences = TXKU_STUDY_BASE | 0x91, kCaptureSizes = TXKU_STUDY_BASE | 0x8F;

class Metrics : public HandlerStore {
 protected:
  Hra5_Ka__MxPo_t S{};

  void Display(u32 w, u32 h, f32 physical_w, f32 physical_h) {
    S.Display.Width = w, S.Display.Height = h;
    S.Display.DensityPixels[0] = w, S.Display.DensityPixels[1] = h;
    S.Display.NativeWidth = w, S.Display.NativeHeight = h;
    S.Display.PhysicalWidth = physical_w, S.Display.PhysicalHeight = physical_h;
    S.Display.RefreshRate = 60.0f;
    S.Display.Layers = 1;
  }
  void ScaleWord(u16 word) { memcpy(Rows(kInterfacePreferences, 18) + 16, &word, 2); }
  u32* CaptureSizes() { return (u32*)(Rows(kCaptureSizes, 48) + 16); }
  // Every float of the screen record's metric fields is finite.
  void ExpectFinite() {
    const Hry5_Smz__Ni_t& d = S.Display;
    const f32 all[] = {S.PixelDensity, S.PixelPitch, S.InterfaceScale, S.PixelsPerMetre, S.ScaledCellSize,
                       d.Aspect, d.VisiblePhysical[0], d.VisiblePhysical[1], d.PixelShares[0], d.PixelShares[3]};
    for (f32 f : all) EXPECT_TRUE(isfinite(f)) << f;
  }
};

TEST_F(Metrics, DensityAndPitchFollowThePhysicalSizesThatAreSet) {
  const struct {
    f32 PhysicalW, PhysicalH;
    f32 PerMetre;  // 1920 x 1080 pixels
  } kCases[] = {
      {0.0f, 0.0f, 0.0f},
      {0.5f, 0.0f, 1920.0f},          // half of that axis' 3840 pixels per metre
      {0.0f, 0.3f, 1800.0f},
      {0.5f, 0.3f, 3720.0f},          // the mean of both axes
      {NAN, 0.0f, 0.0f},              // stored junk gives no density at all
      {-0.5f, 0.0f, 0.0f},
  };
  ScaleWord(16384);
  for (const auto& c : kCases) {
    S = {};
    Display(1920, 1080, c.PhysicalW, c.PhysicalH);
    Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
    EXPECT_FLOAT_EQ(S.PixelsPerMetre, c.PerMetre) << c.PhysicalW << " " << c.PhysicalH;
    EXPECT_FLOAT_EQ(S.PixelDensity, c.PerMetre * 0.025399987f);
    EXPECT_FLOAT_EQ(S.PixelPitch, c.PerMetre ? 1000.0f / c.PerMetre : 0.0f);
    ExpectFinite();
    if (c.PerMetre == 0) {
      EXPECT_EQ(S.InterfaceScale, 0.0f);
      EXPECT_EQ(S.ScaledCellSize, 0.0f);
      EXPECT_EQ(S.Display.GridColumns + S.Display.GridRows, 0);
    }
  }
}

TEST_F(Metrics, TheGridComesFromTheScaledCellSize) {
  const struct {
    bool Readable;
    u16 Word;
    f32 Before;                  // interface scale before the call
    f32 Cell;
    u16 Columns, Rows;
  } kCases[] = {
      {false, 0, 0.01f, 37.2f, 51, 29},          // unreadable (first: no row yet): the old scale stays
      {true, 16384, 0.0f, 32.00009f, 59, 33},    // 16384 x 0.0019531548, whatever the density
      {true, 5120, 0.0f, 10.00015f, 191, 107},
      {true, 0, 3.0f, 0.0f, 0, 0},               // a scale word of 0 leaves everything at 0
  };
  for (const auto& c : kCases) {
    if (c.Readable) ScaleWord(c.Word);
    S = {};
    Display(1920, 1080, 0.5f, 0.3f);
    S.InterfaceScale = c.Before;
    S.Display.GridColumns = S.Display.GridRows = 7;
    Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
    EXPECT_NEAR(S.ScaledCellSize, c.Cell, 1e-3) << c.Word;
    EXPECT_EQ(S.Display.GridColumns, c.Columns) << c.Word;
    EXPECT_EQ(S.Display.GridRows, c.Rows) << c.Word;
    ExpectFinite();
  }
}

TEST_F(Metrics, CountsRatiosAndConversionsStayInRange) {
  const struct {
    u32 W, H;
    f32 Rate;
    u16 Layers;
    u64 PixelRate;
    f32 Aspect;
  } kCases[] = {
      {1920, 1080, 60.0f, 2, 1920ull * 1080 * 2 * 60, 1920.0f / 1080},
      {640, 0, 60.0f, 1, 0, 0.0f},
      {3840, 2160, INFINITY, 1, UINT64_MAX, 3840.0f / 2160},
      {3840, 2160, NAN, 1, 0, 3840.0f / 2160},
      {3840, 2160, -60.0f, 1, 0, 3840.0f / 2160},
      {0x10000, 0x10000, 1e30f, 0xFFFF, UINT64_MAX, 1.0f},  // the pixel count itself saturates
  };
  ScaleWord(16384);
  for (const auto& c : kCases) {
    S = {};
    Display(c.W, c.H, 0.5f, 0.3f);
    S.Display.RefreshRate = c.Rate;
    S.Display.Layers = c.Layers;
    S.Display.NativeWidth = c.W * 2;  // the visible part is half the panel
    Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
    const u64 count = std::min<u64>((u64)c.W * c.H, UINT32_MAX);
    EXPECT_EQ(S.Display.PixelCount, count) << c.W;
    EXPECT_EQ(S.Display.PixelRate, c.PixelRate) << c.W << " " << c.Rate;
    EXPECT_FLOAT_EQ(S.Display.Aspect, c.Aspect);
    EXPECT_FLOAT_EQ(S.Display.PixelShares[1], (f32)count / 2073600.0f);
    EXPECT_FLOAT_EQ(S.Display.PixelShares[3], (f32)count / 33177600.0f);
    EXPECT_FLOAT_EQ(S.Display.VisiblePhysical[0], 0.25f);
  }
  // A native size of 0 has no reciprocal: the visible size is 0, not infinite.
  S = {};
  Display(1920, 1080, 0.5f, 0.3f);
  S.Display.NativeWidth = 0;
  Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
  EXPECT_EQ(S.Display.VisiblePhysical[0], 0.0f);
  EXPECT_FLOAT_EQ(S.Display.VisiblePhysical[1], 0.3f);
}

TEST_F(Metrics, UnsetCaptureSizesTakeTheScreenAndTheReducedOneHalves) {
  const struct {
    u32 W, H;
    u32 Before[4];  // default w, h, reduced w, h
    u32 After[4];
  } kCases[] = {
      {3840, 2160, {0, 0, 0, 0}, {3840, 2160, 1920, 1080}},   // 2073600 pixels are accepted
      {7680, 4320, {0, 5, 5, 0}, {7680, 4320, 1920, 1080}},   // either word 0 counts as unset
      {1920, 1200, {0, 0, 0, 0}, {1920, 1200, 960, 600}},
      {1280, 720, {0, 0, 0, 0}, {1280, 720, 1280, 720}},
      {3840, 2160, {800, 600, 400, 300}, {800, 600, 400, 300}},
  };
  for (const auto& c : kCases) {
    u32* sizes = CaptureSizes();
    sizes[0] = c.Before[0], sizes[1] = c.Before[1];
    sizes[4] = c.Before[2], sizes[5] = c.Before[3];
    S = {};
    Display(c.W, c.H, 0.5f, 0.3f);
    Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
    const u32 got[4] = {sizes[0], sizes[1], sizes[4], sizes[5]};
    EXPECT_EQ(std::vector<u32>(got, got + 4), std::vector<u32>(c.After, c.After + 4)) << c.W << "x" << c.H;
  }
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Metrics, ThePublishFlagCopiesCountSizeAndRatiosIntoTheViewRecord) {
  auto* view = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
  Display(3840, 2160, 0.5f, 0.3f);
  Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
  EXPECT_EQ(view->PixelCount, 0u) << "not published without the flag";
  S.Flags |= MXPO_PUBLISH;
  Hry0_Bri__MxPo__GwzVe_Yy(B, &S, 0);
  EXPECT_EQ(view->PixelCount, 3840u * 2160);
  EXPECT_EQ(view->Size[0], 3840u);
  EXPECT_EQ(view->Size[1], 2160u);
  const f32 ratios[4] = {27.0f, 4.0f, 1.0f, 0.25f};
  for (u32 i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(view->PixelRatios[i], ratios[i]) << i;
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

}  // namespace
