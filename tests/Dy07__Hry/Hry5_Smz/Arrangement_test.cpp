// The arrangement of all screens on the handlers' store, walked through a
// scripted screen list; the capture rectangle's rules on its preference row.
#include <math.h>

#include <vector>

#include "HandlerFrame.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

constexpr u32 kBytes = sizeof(Hra5_Ka__MxPo_t);

// Active defaults to true, so a case spells it out only for a screen that must be left out.
struct Place {
  f32 X, Y;
  u32 W, H;
  bool Active = true;
};

class Arrangement : public HandlerStore {
 protected:
  u8* Block = nullptr;
  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    ScriptedList();
    // The arrangement walks the list twice: each walk starts at its head.
    Cell(2, 6, [](HriKx_v* ctx) -> u64 {
      Scripted->Next = 0;
      return ListStep(ctx, true);
    });
  }
  // The pointer leads into the block of the latest Screens call, so that call has to come first.
  Hra5_Ka__MxPo_t* At(u32 i) { return (Hra5_Ka__MxPo_t*)(Block + i * kBytes); }
  void Screens(const std::vector<Place>& places) {
    Block = Rows(JIWX_SCREENS, kBytes, (u32)places.size(), HRY5_SCREEN_TYPE);
    // A test may lay out screens several times, so the script is rebuilt from empty. Element i and
    // data pointer i must both describe row i.
    List = ListScript{};
    for (u32 i = 0; i < places.size(); ++i) {
      Hry5_Smz__Ni_t& d = At(i)->Display;
      d.PositionX = places[i].X, d.PositionY = places[i].Y;
      d.Width = places[i].W, d.Height = places[i].H;
      At(i)->Active = places[i].Active;
      List.Elements.push_back(ToVy{i, JIWX_SCREENS, {HRY5_SCREEN_TYPE, 7}});
      List.Data.push_back(At(i));
    }
  }
  void Arrange() { Hry5_Smz__MxPoGry__MzKu_HroYe(B); }
  void ExpectSpan(u32 i, f32 l, f32 t, f32 r, f32 b) {
    const f32* s = At(i)->Display.BySpan;
    EXPECT_FLOAT_EQ(s[0], l) << "screen " << i;
    EXPECT_FLOAT_EQ(s[1], t) << "screen " << i;
    EXPECT_FLOAT_EQ(s[2], r) << "screen " << i;
    EXPECT_FLOAT_EQ(s[3], b) << "screen " << i;
  }
};

TEST_F(Arrangement, TwoScreensSideBySideShareOneSpace) {
  Screens({{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}});
  Arrange();
  ASSERT_EQ(B->Status, 0u);
  for (u32 i = 0; i < 2; ++i) {
    const Hry5_Smz__Ni_t& d = At(i)->Display;
    EXPECT_EQ(d.SpanX, 3840);
    EXPECT_EQ(d.SpanY, 1080);
    // By the larger span (3840) and the smaller (1080); sizes without + 0.5.
    EXPECT_FLOAT_EQ(d.ByLarger[0], 0.5f * i);
    EXPECT_FLOAT_EQ(d.ByLarger[1], 0.5f - 540.0f / 3840);
    // Positions are measured from the middle of the common space, here (1920, 540), then divided
    // and moved by 0.5. Screen 0 gives (0 - 1920) / 1080 + 0.5, about -1.28, and screen 1 gives 0
    // / 1080 + 0.5 = 0.5.
    EXPECT_FLOAT_EQ(d.BySmaller[0], i ? 0.5f : 0.5f - 1920.0f / 1080);
    EXPECT_FLOAT_EQ(d.BySmaller[1], 0.0f);
    EXPECT_FLOAT_EQ(d.SmallerSize[0], 1920.0f / 1080);
    EXPECT_FLOAT_EQ(d.SmallerSize[1], 1.0f);
    EXPECT_FLOAT_EQ(d.LargerSize[0], 0.5f);
    EXPECT_FLOAT_EQ(d.LargerSize[1], 1080.0f / 3840);
  }
  ExpectSpan(0, 0, 0, 0.5f, 1);
  ExpectSpan(1, 0.5f, 0, 1, 1);
}

TEST_F(Arrangement, OnlyActiveScreensWithASizeCountAndOffsetsMove) {
  Screens({{0, 0, 1000, 500}, {5000, 5000, 1000, 500, false}, {9000, 0, 0, 500}, {-1000, 0, 1000, 500}});
  At(3)->Display.OffsetY = 500;  // stacked below and to the left of screen 0
  Arrange();
  // With its offset, screen 3 covers x -1000 to 0 and y 500 to 1000. Together with screen 0 that
  // makes 2000 x 1000, so screen 0 starts at (0 + 1000) / 2000 = 0.5. The inactive screen and the
  // one of width 0 would have widened the space.
  EXPECT_EQ(At(0)->Display.SpanX, 2000);
  EXPECT_EQ(At(0)->Display.SpanY, 1000);
  ExpectSpan(0, 0.5f, 0, 1, 0.5f);
  ExpectSpan(3, 0, 0.5f, 0.5f, 1);
  for (u32 i : {1u, 2u}) {
    EXPECT_EQ(At(i)->Display.SpanX, 0) << i;
    ExpectSpan(i, 0, 0, 0, 0);
  }
}

TEST_F(Arrangement, MarginsAndSizeCorrectionApplyOnlyWithMoreThanOneScreen) {
  // The margin is divided by the number of screens and moves each edge inwards: 0 + 0.05 on the
  // left, 0.5 - 0.05 = 0.45 on the right. The size correction is subtracted undivided, so the
  // height becomes 1 - 0.5 = 0.5.
  const struct {
    u32 Count;
    f32 Left, Top, Right, Bottom, SmallerW;
  } kCases[] = {
      // Margins (0.1, 0.2) over two screens: 0.05 and 0.1 each.
      {2, 0.05f, 0.1f, 0.45f, 0.9f, 1920.0f / 1080 - 0.25f},
      {1, 0.0f, 0.0f, 1.0f, 1.0f, 1920.0f / 1080},
  };
  for (const auto& c : kCases) {
    std::vector<Place> places{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
    places.resize(c.Count);
    Screens(places);
    for (u32 i = 0; i < c.Count; ++i) {
      At(i)->Display.Margin[0] = 0.1f, At(i)->Display.Margin[1] = 0.2f;
      At(i)->Display.SizeCorrection[0] = 0.25f, At(i)->Display.SizeCorrection[1] = 0.5f;
    }
    Arrange();
    ExpectSpan(0, c.Left, c.Top, c.Right, c.Bottom);
    const Hry5_Smz__Ni_t& d = At(0)->Display;
    const f32 margin = c.Count > 1 ? 0.05f : 0.0f;
    EXPECT_FLOAT_EQ(d.ByLarger[0], margin);
    EXPECT_FLOAT_EQ(d.BySmaller[1], c.Count > 1 ? 0.1f : 0.0f);
    EXPECT_FLOAT_EQ(d.SmallerSize[0], c.SmallerW) << c.Count;
    EXPECT_FLOAT_EQ(d.SmallerSize[1], c.Count > 1 ? 0.5f : 1.0f);
  }
}

TEST_F(Arrangement, AnItemThatIsNoScreenStopsWithStatus28AndASetStatusDoesNothing) {
  Screens({{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}});
  List.Elements[1].Brz_NoVy = {HRY5_DISPLAY_TYPE, 7};
  Arrange();
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
  // Screen 0 comes before the wrong item, yet it has no span: results are written only once the
  // whole list has been gone through.
  EXPECT_EQ(At(0)->Display.SpanX, 0);

  B->Status = 5;
  List.Elements[1].Brz_NoVy = {HRY5_SCREEN_TYPE, 7};
  // Starting a walk sets this cursor to 0, so a 7 that survives proves that the list was not
  // touched.
  List.Next = 7;
  Arrange();
  EXPECT_EQ(At(0)->Display.SpanX, 0);
  EXPECT_EQ(List.Next, 7u) << "the walk never started";
}

// ---------------------------------------------------------------------------

class CaptureRectangle : public HandlerStore {};

struct Preference {
  f32 Corners[4];
  u32 Fixed[2];
  f32 Aspect;
  u32 Spare;
  f32 Normalised[4];
};
// The struct is copied whole to byte 16 of a 64-byte row, so its 48 bytes must end exactly with
// the row.
static_assert(sizeof(Preference) == 48);

TEST_F(CaptureRectangle, EachRuleFloorsPositionsAndCeilsSizes) {
  // The first usable rule wins, in the order corners, fixed size, normalised rectangle, aspect,
  // whole screen; several cases fill later rules too. The corners give x = floor(10.5) = 10 and
  // width ceil(110.2 - 10.5) = 100. A fixed width of 1001 starts at floor((1920 - 1001) / 2) =
  // 459. A fixed size with one 0 is unset, and so is a normalised rectangle without width. Aspect
  // 0.5 on 100 x 1000 would need width 500 at full height, so the width limits it to 100 x 200.
  const struct {
    const char* Rule;
    Preference P;
    f32 Screen[4];
    f32 Want[4];
  } kCases[] = {
      {"own rectangle", {{10.5f, 20.25f, 110.2f, 70.5f}, {640, 480}, 2.0f, 0, {0, 0, 1, 1}}, {0, 0, 1920, 1080},
       {10, 20, 100, 51}},
      {"fixed size, clipped to the screen", {{}, {1000, 2000}, 2.0f, 0, {0, 0, 1, 1}}, {100, 50, 1920, 1080},
       {560, 50, 1000, 1080}},
      {"fixed size, centred at half pixels", {{}, {1001, 101}, 0, 0, {}}, {0, 0, 1920, 1080}, {459, 489, 1001, 101}},
      {"normalised rectangle", {{}, {640, 0}, 2.0f, 0, {0.25f, 0.25f, 0.75f, 0.5f}}, {0, 0, 1920, 1080},
       {480, 270, 960, 270}},
      {"aspect >= 1, full width", {{}, {}, 4.0f, 0, {0.5f, 0, 0.5f, 1}}, {0, 0, 1920, 1080}, {0, 300, 1920, 480}},
      {"aspect >= 1, full height", {{}, {}, 1.0f, 0, {}}, {0, 0, 1920, 1080}, {420, 0, 1080, 1080}},
      {"aspect < 1, full height", {{}, {}, 0.5f, 0, {}}, {0, 0, 1920, 1080}, {690, 0, 540, 1080}},
      {"aspect < 1, full width", {{}, {}, 0.5f, 0, {}}, {0, 0, 100, 1000}, {0, 400, 100, 200}},
      {"no aspect: the screen", {{}, {}, -1.0f, 0, {}}, {0.5f, 0.5f, 1919.5f, 1079.2f}, {0, 0, 1920, 1080}},
      {"NaN aspect: the screen", {{}, {}, NAN, 0, {}}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
  };
  auto* row = (Preference*)(Rows(TXKU_STUDY_BASE | 0x8D, 64) + 16);
  for (const auto& c : kCases) {
    *row = c.P;
    f32 rect[4] = {1, 2, 3, 4};  // replaced by the preference's rectangle
    Hry5_Smz__MxPo__BryDzWa___KeKri_ChyTy(B, rect, c.Screen);
    EXPECT_EQ(std::vector<f32>(rect, rect + 4), std::vector<f32>(c.Want, c.Want + 4)) << c.Rule;
  }
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(CaptureRectangle, WithoutPreferencesTheRequestOrTheScreenIsUsed) {
  const f32 screen[4] = {0, 0, 1920, 1080};
  // Unlike the preference's corners, a request holds a position and a size: 10.1 x 20.5 is rounded
  // up to 11 x 21.
  f32 own[4] = {3.7f, 4.2f, 10.1f, 20.5f};
  Hry5_Smz__MxPo__BryDzWa___KeKri_ChyTy(B, own, screen);
  EXPECT_EQ(std::vector<f32>(own, own + 4), (std::vector<f32>{3, 4, 11, 21}));
  // A height of 0 makes the request empty, so the screen replaces all four values, including the
  // position.
  f32 empty[4] = {3.7f, 4.2f, 10.1f, 0};
  Hry5_Smz__MxPo__BryDzWa___KeKri_ChyTy(B, empty, screen);
  EXPECT_EQ(std::vector<f32>(empty, empty + 4), (std::vector<f32>{0, 0, 1920, 1080}));
}

}  // namespace
