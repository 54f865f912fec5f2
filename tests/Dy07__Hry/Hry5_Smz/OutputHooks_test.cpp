// The program's output hooks read the presenters' state as the main thread
// published it. The threaded case plays the render loop (plain stores into
// the presenter records, a publish between frames) against brains asking the
// hooks; under ThreadSanitizer it is the check that the brains never touch
// the records the render loop writes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Hrz1_Ha.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

class OutputHooks : public ::testing::Test {
 protected:
  KiVK Vk{};
  KiVK__KaGwa Presenters[3]{};
  void* Saved = nullptr;
  void SetUp() override {
    Saved = SyKi_l.KiVK_v;
    Vk.Presenters = Presenters;
    Vk.PresentersMade = 3;
    SyKi_l.KiVK_v = &Vk;
  }
  void TearDown() override {
    Vk.PresentersMade = 0;
    Hry5_Smz__Presenters__Publish();
    SyKi_l.KiVK_v = Saved;
  }
  static u32 Bound(u64 stamp) {
    Hry5_Smz__Sy_t target{};
    target.Stamp = stamp;
    return Hry5_Smz__MoGri_Ha_y(nullptr, &target);
  }
  static const Hry5_Smz__YeYyGi_t* Timing(u16 screen, f32 rate) {
    Hra5_Ka__MxPo_t s{};
    s.KaDru.ScreenIndex = screen;
    s.Display.RefreshRate = rate;
    return Hry5_Smz__DisplayTiming(nullptr, &s);
  }
};

TEST_F(OutputHooks, ReadyPresentersBindAndTimeTheirScreens) {
  Presenters[0].State = 5, Presenters[0].LastFrameTime = 2.0;
  Presenters[1].State = 12, Presenters[1].LastFrameTime = 3.0;
  Presenters[2].State = 5, Presenters[2].LastFrameTime = 4.0;
  EXPECT_EQ(Bound(0), 0u) << "nothing published yet";
  Hry5_Smz__Presenters__Publish();
  const struct {
    u64 Stamp;
    u32 Bound;
  } kTargets[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {HRY5_PRESENTERS, 0}, {1ull << 32, 0}};
  for (const auto& t : kTargets) EXPECT_EQ(Bound(t.Stamp), t.Bound) << t.Stamp;
  const Hry5_Smz__YeYyGi_t* t = Timing(0, 50.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->NextPresentation, 2.0 + 1.0 / 50.0f);
  EXPECT_EQ(t->RefreshRate, 50.0f);
  t = Timing(2, 0.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->NextPresentation, 4.0 + 1.0 / 60.0) << "60 Hz without a rate";
  EXPECT_EQ(t->RefreshRate, 60.0f);
  EXPECT_EQ(Timing(1, 60.0f), nullptr) << "a presenter being made";
  EXPECT_EQ(Timing(3, 60.0f), nullptr) << "no such presenter";
  // What the hooks see changes only with the next publish.
  Presenters[0].State = 15;
  EXPECT_EQ(Bound(0), 1u);
  Hry5_Smz__Presenters__Publish();
  EXPECT_EQ(Bound(0), 0u);
}

TEST_F(OutputHooks, BrainsReadWhileTheRenderLoopPresents) {
  Presenters[0].State = 5;
  Hry5_Smz__Presenters__Publish();
  std::atomic<bool> done{false};
  std::atomic<u32> backwards{0}, unbound{0};
  std::vector<std::thread> brains;
  for (int b = 0; b < 3; ++b)
    brains.emplace_back([&] {
      f64 seen = 0;
      while (!done.load(std::memory_order_acquire)) {
        if (!Bound(0)) unbound++;
        const Hry5_Smz__YeYyGi_t* t = Timing(0, 60.0f);
        if (!t) continue;
        if (t->NextPresentation < seen) backwards++;
        seen = t->NextPresentation;
      }
    });
  // The render loop: plain stores, as the renderer makes them, then the publish.
  for (int frame = 1; frame <= 20000; ++frame) {
    Presenters[0].LastFrameTime = frame / 60.0;
    Hry5_Smz__Presenters__Publish();
  }
  done.store(true, std::memory_order_release);
  for (std::thread& t : brains) t.join();
  EXPECT_EQ(backwards.load(), 0u) << "each brain sees the presents in order";
  EXPECT_EQ(unbound.load(), 0u);
}

}  // namespace
