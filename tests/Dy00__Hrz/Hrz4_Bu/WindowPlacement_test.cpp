// Where the host window opens from the saved words, against a layout of two
// displays side by side: a 1920 x 1080 primary with a 30-pixel panel on top,
// and a 1280 x 1024 display to its right.
#include <gtest/gtest.h>

#include "Hrz4_Bu.h"

namespace {

// Entry i of both arrays is the same display. Centring uses kBounds: a 540-high window gets Y
// (1080 - 540) / 2 = 270, where the usable area would give 285.
constexpr Hrz4_Bu__Rect kBounds[2] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
constexpr Hrz4_Bu__Rect kUsable[2] = {{0, 30, 1920, 1050}, {1920, 0, 1280, 1024}};

// Saved positions are biased by 32767 so that negative ones fit an unsigned word: 0 becomes 32767
// and -864 becomes 31903. A plain 0 word is left to mean that no position was stored.
u16 Coord(int position) { return (u16)(position + 32767); }

TEST(WindowPlacement, SavedWordsGiveAVisibleWindow) {
  struct Case {
    const char* What;
    // Bottom comes back as the window's Y: Coord(50) gives Y 50.
    u16 Left, Bottom, Width, Height;
    // 1 when the saved position is dropped and the window centred, 0 when it is kept, even if
    // moved to fit.
    u32 Centred;
    Hrz4_Bu__Rect Want;
  };
  // The position is pulled in for the size after its limits: 800 x 600 at 1800, 500 ends at X 1920
  // - 800 = 1120 and Y 30 + 1050 - 600 = 480.
  const Case cases[] = {
      {"nothing stored", 0, 0, 0, 0, 1, {480, 270, 960, 540}},
      {"size stored, position never", 0, 0, 800, 600, 1, {560, 240, 800, 600}},
      {"stored and on the primary", Coord(100), Coord(50), 800, 600, 0, {100, 50, 800, 600}},
      {"stored on the second display", Coord(2000), Coord(100), 800, 600, 0, {2000, 100, 800, 600}},
      {"first start's unstored position read back", 0, 0, 960, 540, 1, {480, 270, 960, 540}},
      {"left of every display", Coord(-864), Coord(100), 960, 540, 1, {480, 270, 960, 540}},
      {"below every display", Coord(100), Coord(1100), 960, 540, 1, {480, 270, 960, 540}},
      {"under the panel: moved onto the usable area", Coord(100), Coord(10), 800, 600, 0, {100, 30, 800, 600}},
      {"full-display size at the old centre", Coord(480), Coord(270), 1920, 1080, 0, {0, 30, 1920, 1050}},
      {"running past the right edge", Coord(1800), Coord(500), 800, 600, 0, {1120, 480, 800, 600}},
      {"second display, too large for it", Coord(2500), Coord(10), 1920, 1080, 0, {1920, 0, 1280, 1024}},
      {"65535 x 1 clamped", Coord(0), Coord(100), 65535, 1, 0, {0, 100, 1920, 256}},
      {"65535 x 1, never placed", 0, 0, 65535, 1, 1, {0, 412, 1920, 256}},
      {"tiny saved size grows to the minimum", Coord(10), Coord(40), 10, 10, 0, {10, 40, 256, 256}},
  };
  for (const Case& c : cases) {
    u16 words[12] = {};
    words[4] = c.Left;
    words[5] = c.Bottom;
    words[6] = c.Width;
    words[7] = c.Height;
    // No case expects -1, so a field the call leaves unwritten fails.
    Hrz4_Bu__Rect out{-1, -1, -1, -1};
    EXPECT_EQ(Hrz4_Bu__WindowPlace(words, kBounds, kUsable, 2, 0, &out), c.Centred) << c.What;
    EXPECT_EQ(out.X, c.Want.X) << c.What;
    EXPECT_EQ(out.Y, c.Want.Y) << c.What;
    EXPECT_EQ(out.W, c.Want.W) << c.What;
    EXPECT_EQ(out.H, c.Want.H) << c.What;
  }
}

TEST(WindowPlacement, CentredOnThePrimaryDisplayWhereverItIs) {
  u16 words[12] = {};
  Hrz4_Bu__Rect out{};
  // Index 1 makes the right display the primary, and zero words give the default 960 x 540.
  EXPECT_EQ(Hrz4_Bu__WindowPlace(words, kBounds, kUsable, 2, 1, &out), 1u);
  EXPECT_EQ(out.X, 1920 + (1280 - 960) / 2);
  EXPECT_EQ(out.Y, (1024 - 540) / 2);
  // Without any display known the saved size stands and SDL centres it.
  words[6] = 800;
  words[7] = 600;
  // out still holds 960 x 540 from the call above, so 800 x 600 must come from this one.
  EXPECT_EQ(Hrz4_Bu__WindowPlace(words, kBounds, kUsable, 0, 0, &out), 1u);
  EXPECT_EQ(out.W, 800);
  EXPECT_EQ(out.H, 600);
}

TEST(WindowPlacement, RectFitKeepsTheWholeWindowInside) {
  const Hrz4_Bu__Rect area{0, 0, 1920, 1080};
  struct Case {
    Hrz4_Bu__Rect In, Want;
  } const cases[] = {
      {{480, 270, 1920, 1080}, {0, 0, 1920, 1080}},   // F5 from the centred window
      {{480, 270, 1280, 720}, {480, 270, 1280, 720}},  // F4 fits where it is
      {{900, 270, 1280, 720}, {640, 270, 1280, 720}},
      {{480, 270, 1080, 1920}, {480, 0, 1080, 1080}},  // Shift+F5: as tall as the display
      {{900, 270, 720, 1280}, {900, 0, 720, 1080}},    // Shift+F4
      {{-50, -20, 300, 300}, {0, 0, 300, 300}},
      {{100, 100, 100, 50}, {100, 100, 256, 256}},      // never below the minimum
  };
  for (const Case& c : cases) {
    Hrz4_Bu__Rect r = c.In;
    // The fit works in place, hence the copy. A 1280-wide window at X 900 moves to 1920 - 1280 =
    // 640.
    Hrz4_Bu__RectFit(&r, &area);
    EXPECT_EQ(r.X, c.Want.X) << c.In.X << "," << c.In.Y;
    EXPECT_EQ(r.Y, c.Want.Y) << c.In.X << "," << c.In.Y;
    EXPECT_EQ(r.W, c.Want.W) << c.In.W << "x" << c.In.H;
    EXPECT_EQ(r.H, c.Want.H) << c.In.W << "x" << c.In.H;
  }
}

}  // namespace
