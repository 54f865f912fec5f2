// The render frame on lavapipe: what one recorded frame pushes and
// dispatches, and what reaches the screen over resizes, mode changes and a
// renderer restart under the validation layer.
#include "FrameSupport.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <functional>

using namespace frame_test;

namespace {

class Frame : public FrameEnv {};

struct Expected {
  KiVK__Rect Rect;
  u32 Groups[2];
  int Label;  // -1: not a label dispatch
};

TEST_F(Frame, PushBlockAndDispatchesOfARecordedFrame) {
  // Two cells: program 20 at exponent 3 and program 30 at exponent 4; mode 2
  // with cell 0 selected.
  Layout(2, 1, {20, 30}, 2);
  View->BuKuMz[0][1][VIEW_PANE_WORKLOAD] = 4;
  View->BuKuMz[0][1][VIEW_PANE_TECHNIQUE] = 2;
  if (!Start()) return;
  KiVK__KaGwa& p = Vk()->Presenters[0];
  ASSERT_EQ(p.Width, 960u);
  ASSERT_EQ(p.Height, 540u);
  EXPECT_EQ(p.FirstIndex, KIVK_FIRST_PRESENTER_INDEX);
  EXPECT_EQ(p.SlotRange, p.ImageCount);
  Frames(3);

  Intercept();
  f32 clock = (f32)p.AnimationClock;
  Frames(1);
  Release();
  float mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  KiVK__Rect mark;
  ASSERT_TRUE(KiVK__MouseMark(mx, my, 960, 540, &mark));

  const std::vector<Expected> expected = {
      {{8, 8, 468, 524}, {59, 66}, -1},     // cell 0, local size 8
      {{0, 8, 8, 524}, {1, 66}, -1},        // selection frame: left
      {{476, 8, 8, 524}, {1, 66}, -1},      // right
      {{0, 0, 484, 8}, {61, 1}, -1},        // top
      {{0, 532, 484, 8}, {61, 1}, -1},      // bottom
      {{16, 16, 240, 64}, {30, 8}, 411},    // label of cell 0: 100 x 3 + 111
      {{484, 8, 468, 524}, {30, 33}, -1},   // cell 1, local size 16
      {{492, 16, 240, 64}, {30, 8}, 513},   // label of cell 1: 100 x 4 + 2 + 111
      {mark, {(u32)(mark.W + 7) >> 3, (u32)(mark.H + 7) >> 3}, -1},
  };
  const Recording& rec = Recorded();
  ASSERT_EQ(rec.Pushes.size(), expected.size()) << AllRecords();
  ASSERT_EQ(rec.Dispatches.size(), expected.size());
  const u8 colours[16] = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  bool labelled = false;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "dispatch " << i);
    const u8* b = rec.Pushes[i].data();
    const Expected& e = expected[i];
    EXPECT_EQ(memcmp(b, colours, 16), 0);
    u16 rect[4];
    memcpy(rect, b + 40, 8);
    EXPECT_EQ(rect[0], e.Rect.X);
    EXPECT_EQ(rect[1], e.Rect.Y);
    EXPECT_EQ(rect[2], e.Rect.W);
    EXPECT_EQ(rect[3], e.Rect.H);
    f32 pushed_clock;
    memcpy(&pushed_clock, b + 76, 4);
    EXPECT_EQ(pushed_clock, clock);
    u16 label;
    memcpy(&label, b + 62, 2);
    if (e.Label >= 0) {
      labelled = true;
      EXPECT_EQ(label, e.Label);
    } else if (!labelled) {
      EXPECT_EQ(label, 0);
    }
    for (u32 k = 16; k < 128; ++k) {
      bool written = (k >= 40 && k < 48) || k == 62 || k == 63 || (k >= 76 && k < 84);
      if (!written) {
        EXPECT_EQ(b[k], 0) << "byte " << k;
      }
    }
    EXPECT_EQ(rec.Dispatches[i][0], e.Groups[0]);
    EXPECT_EQ(rec.Dispatches[i][1], e.Groups[1]);
    EXPECT_EQ(rec.Dispatches[i][2], 1u);
  }

  // Mode 0 on an 8 x 8 grid: one dispatch per cell and the mouse mark, no
  // selection frame and no labels.
  Layout(8, 8, {4}, 0);
  Frames(1);
  Intercept();
  Frames(1);
  Release();
  ASSERT_EQ(Recorded().Dispatches.size(), 65u);
  for (const auto& push : Recorded().Pushes) EXPECT_EQ(push[62] | push[63], 0);
  KiVK__Grid grid;
  KiVK__GridLayout(960, 540, 8, 8, &grid);
  EXPECT_EQ(Recorded().Dispatches[0][0], (u32)(grid.CellW + 7) >> 3);
  EXPECT_EQ(Recorded().Dispatches[0][1], (u32)(grid.CellH + 7) >> 3);
}

// A variant whose local size passes the device's limits falls back to the
// placeholder, said once.
TEST_F(Frame, OversizedVariantUsesThePlaceholder) {
  Layout(1, 1, {9}, 0);
  View->BuKuMz[0][0][VIEW_PANE_WORKLOAD] = 7;  // 128 x 128 invocations
  if (!Start()) return;
  Intercept();
  Frames(2);
  Release();
  KiVK__KaBx& g = Vk()->Gpus[0];
  EXPECT_EQ(g.Pipelines[9 * 128 + 112].Pipeline, nullptr);
  EXPECT_NE(g.Pipelines[4 * 128 + 48].Pipeline, nullptr);
  EXPECT_EQ(CodeOf("JiSiTrx(spv): Using Placeholder @ P009_JiZz03__BEZIER_A_0112"), 45) << AllRecords();
  int placeholder_lines = 0;
  for (const LogRecord& r : Records()) placeholder_lines += r.Text.find("Using Placeholder") != std::string::npos;
  EXPECT_EQ(placeholder_lines, 1);
  ASSERT_FALSE(Recorded().Dispatches.empty());
  // 1264 x 704 at local size 8.
  EXPECT_EQ(Recorded().Dispatches[0][0], (944u + 7) >> 3);
  EXPECT_EQ(Recorded().Dispatches[0][1], (524u + 7) >> 3);
}

// The title's frames per second are the frames presented, within 10 %, at
// any rate the window reaches: a 4 x 4 grid presenting as fast as it can
// (where a rate smoothed frame by frame once showed 200 for 160 presented),
// and the same window become slow (a main thread busy 150 ms a frame), which
// the frame time before that took minutes to follow. Mode 0 times the grid
// as a whole, not each cell. Each figure the title gets is compared with the
// frames presented since the one before it, over the same stretch of time,
// so a machine whose load changes from moment to moment still compares like
// with like; the renderer never writes 0, so the test clears the word to see
// the next figure come.
TEST_F(Frame, WindowFrameTimeFollowsPresentedFrames) {
  Layout(4, 4, {4}, 0);
  if (!Start()) return;
  auto seconds = [] { return SDL_GetTicksNS() * 1e-9; };
  KiVK__KaGwa& p = Vk()->Presenters[0];
  u16& frame16 = View->BuKu[0][VIEW_WIN_DISPLAY16];
  auto median_ratio = [&](const std::function<void()>& frame, const char* what) {
    for (int i = 0; i < 5; ++i) frame();
    std::vector<f64> ratios;
    f64 t0 = -1;
    u32 n0 = 0;
    frame16 = 0;
    while (ratios.size() < 5) {
      frame();
      if (frame16 == 0) continue;
      f64 t = seconds();
      u32 n = p.FramesPresented;
      if (t0 >= 0 && n > n0) {
        f64 shown = 16000.0 / frame16, presented = (n - n0) / (t - t0);
        ratios.push_back(shown / presented);
        printf("%s: title %.1f fps, presented %.1f\n", what, shown, presented);
      }
      t0 = t;
      n0 = n;
      frame16 = 0;
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
  };
  f64 fast = median_ratio([&] { Frames(1); }, "fast");
  EXPECT_GT(fast, 0.9);
  EXPECT_LT(fast, 1.1);
  f64 slow = median_ratio(
      [&] {
        Frames(1);
        SDL_DelayNS(150000000);
      },
      "slow");
  EXPECT_GT(slow, 0.9);
  EXPECT_LT(slow, 1.1);
  EXPECT_GT(View->BuKu[0][VIEW_WIN_VISUAL16], 0) << "the grid's time";
}

TEST_F(Frame, ScreenResizeModesAndRestartUnderValidation) {
  // The display before the capture: the report of a run in a process of its
  // own reaches the console.
  if (!UseDisplay()) return;
  SetEnv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation");
  Layout(2, 2, {20, 30, 23, 46}, 3);
  CaptureOutput capture(Home / "vulkan-output.txt");
  ASSERT_TRUE(StartRenderer(&Package, &Sdk)) << "the renderer did not start on Xvfb";
  SDL_Window* window = Host()->Windows[0];
  KiVK__KaGwa* p = &Vk()->Presenters[0];
  int frames = 0;
  Frames(20);
  frames += 20;

  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  std::string screen = Screenshot();
  // Mode 3: the margin shows the red clear colour; the cells show their programs.
  EXPECT_TRUE(Near(PixelAt(screen, wx + 3, wy + 3), {204, 25, 25}))
      << PixelAt(screen, wx + 3, wy + 3).R << "," << PixelAt(screen, wx + 3, wy + 3).G;
  EXPECT_TRUE(Near(PixelAt(screen, wx + 480, wy + 100), {204, 25, 25})) << "the gap between the cells";
  KiVK__Grid grid;
  KiVK__GridLayout(960, 540, 2, 2, &grid);
  for (u32 j = 0; j < 4; ++j) {
    KiVK__Rect cell;
    ASSERT_TRUE(KiVK__CellRect(&grid, 960, 540, j / 2, j % 2, &cell));
    int distinct = 0;
    for (int k = 1; k < 8; ++k) {
      Rgb c = PixelAt(screen, wx + cell.X + cell.W * k / 8, wy + cell.Y + cell.H * k / 8);
      distinct += !Near(c, {204, 25, 25}, 6);
    }
    EXPECT_GE(distinct, 4) << "cell " << j << " shows its program";
  }

  // A resize rebuilds the swapchain once and the next frames fill the new size.
  u32 builds = p->SwapchainBuilds;
  SDL_SetWindowSize(window, 640, 400);
  for (int i = 0; i < 60 && p->Width != 640; ++i, ++frames) Frames(1);
  ASSERT_EQ(p->Width, 640u);
  ASSERT_EQ(p->Height, 400u);
  Frames(10);
  frames += 10;
  EXPECT_EQ(p->SwapchainBuilds, builds + 1);
  View->Hri[VIEW_HRI_MODE] = 0;
  Frames(10);
  frames += 10;
  SDL_GetWindowPosition(window, &wx, &wy);
  screen = Screenshot();
  EXPECT_TRUE(Near(PixelAt(screen, wx + 636, wy + 396), {255, 255, 255})) << "mode 0 clears white";
  EXPECT_TRUE(Near(PixelAt(screen, wx + 320, wy + 200), {255, 255, 255}));

  // F6: the next requested GPU; the renderer ends and starts again.
  SDL_Event key{};
  key.type = SDL_EVENT_KEY_DOWN;
  key.key.key = SDLK_F6;
  key.key.down = true;
  Hrz4_Bu__OnKeyEvent(nullptr, &key);
  ASSERT_NE(Vk(), nullptr);
  ASSERT_EQ(Vk()->Presenters[0].State, (u32)KIVK_READY) << AllRecords();
  EXPECT_EQ(View->BuKu[0][VIEW_WIN_CHIP], 0);
  View->Hri[VIEW_HRI_MODE] = 2;
  Frames(100 - frames);
  KiVK__RendererEnd(nullptr);

  std::string output = capture.Stop();
  EXPECT_EQ(output.find("Validation Error"), std::string::npos) << output;
  EXPECT_EQ(output.find("VUID-"), std::string::npos) << output;
  EXPECT_EQ(CodeOf("vkErr["), -1) << AllRecords();
}

}  // namespace
