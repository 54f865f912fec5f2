// A composed screen shown in a real window: a private Xvfb, the host window
// and the renderer on lavapipe under the validation layer, the screen's
// render target bound to the window's presenter, and the program's own
// output hooks (framebuffer query, display timing, per-command output), the
// last wrapped so that each command also reaches the fixture's recording.
// The test thread plays both parts the program runs apart: the main
// thread's host frame, render frame and publish, then one round of a worker
// brain on the real work queues, where the screen scheduler asks the
// display timing whether the screen is due and runs its update. The clock
// is the real one, the one the presenters' times are taken on.
#pragma once

#include <SDL3/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Dy00__Hrz/Hrz1_Ha/FrameSupport.h"
#include "ComposedScreen.h"
#include "Hrz3_By.h"

namespace orvanta_test {

// Screen is a ComposedScreen (or a fixture derived from one): its tests run
// unchanged with frames presented in the window. Without Xvfb they skip.
template <class Screen>
class InWindow : public Screen {
 protected:
  static constexpr u32 kPresenter = 0;        // the host's first window
  static constexpr u32 kWorker = 4;           // an even brain: no idle work
  static constexpr u32 kScreensWalk = 0x400;  // the scheduler walks the screens
  // Window frames waited for one update; a loaded machine needs a few.
  static constexpr u32 kRoundsPerUpdate = 600;

  static inline XvfbDisplay* tXvfb = nullptr;
  static inline Hry5_Smz__OutputHooks tProgram{};
  static void SetUpTestSuite() {
    if (!tXvfb) tXvfb = new XvfbDisplay;
  }
  static void TearDownTestSuite() {
    delete tXvfb;
    tXvfb = nullptr;
  }

  std::string StartPackage, Sdk = ORVANTA_SDK_DIR;  // the start-up package the renderer reads
  std::unique_ptr<CaptureOutput> Capture;
  std::string Output;         // what the loader and the validation layer wrote
  bool Opened = false;        // the host and the renderer were started
  HriKx_v* Worker = nullptr;  // the brain the scheduler and the updates run on
  u32 Rounds = 0;             // window frames presented for the updates
  bool RanAlone = false;      // the test ran in a process of its own

  void SetUp() override {
    Screen::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    // The window is drawn in this process: under the sanitizer the test runs
    // again in one of its own, and this one only reports that run.
    if (!WithoutQuarantine()) {
      RanAlone = true;
      return;
    }
    ASSERT_TRUE(tXvfb && !tXvfb->Display.empty()) << "Xvfb did not start";
    this->StoreQueueTables();
    if (this->HasFatalFailure()) return;
    Worker = this->MindBrain(kWorker);
    for (const std::string& e : tXvfb->Env()) {
      const size_t eq = e.find('=');
      this->SetEnv(e.substr(0, eq).c_str(), e.substr(eq + 1));
    }
    this->UnsetEnv("WAYLAND_DISPLAY");
    this->SetEnv("SDL_VIDEO_DRIVER", "x11");
    this->SetEnv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation");
    this->Entry.LayoutSave = host_test::RecordSave;
    Capture = std::make_unique<CaptureOutput>(this->Home / "vulkan-output.txt");
    Opened = true;
    ASSERT_TRUE(frame_test::StartRenderer(&StartPackage, &Sdk)) << this->All();
    // A layer that is not loaded says nothing either.
    ASSERT_NE(ReadFile("/proc/self/maps").find("libVkLayer_khronos_validation"), std::string::npos)
        << "the validation layer is not loaded";
    Fit();
    if (this->HasFatalFailure()) return;

    // The screen's render target draws for the window's presenter, and the
    // scheduler takes the screen in, as a window's screen is bound.
    this->S->TargetIndex = 0;
    this->S->TargetStamp = kPresenter;
    this->S->Active = 1;
    __atomic_or_fetch(&SyKi_l.Flags, kScreensWalk, __ATOMIC_ACQ_REL);
    tProgram = this->Saved;
    Hry5_Smz__Output = tProgram;
    Hry5_Smz__Output.Command = [](HriKx_v* ctx, Hry5_Smz__Sy_t* t, const Hry5_Smz__WzTra_t* h,
                                  const HryVisualCommand* c) {
      tProgram.Command(ctx, t, h, c);
      Screen::tOut->push_back(*c);
    };
    Hry5_Smz__CommandsCounted(0);
    // The scheduler starts as the start-up seeds it and keeps itself going.
    ASSERT_NE(Hrz5_Ki__AddPriorityWork(Worker, 8, 3), HRZ5_NOT_ADDED) << this->All();
  }

  // The window's own faults: a validation message, a Vulkan error the
  // renderer logged, or an update that found no ready presenter.
  void TearDown() override {
    const bool opened = Opened;
    EXPECT_EQ(EndWindow(), std::vector<std::string>{});
    if (opened) {
      EXPECT_EQ(CodeOf("vkErr["), -1) << this->All();
      EXPECT_TRUE(FindLog("API_NOT_READY", 452).empty()) << "the presenter is ready for every update";
    }
    Screen::TearDown();
  }

  // The window sized as the screen's display, so that the presenter shows
  // what the screen lays out.
  void Fit() {
    SDL_Window* window = frame_test::Host()->Windows[0];
    const KiVK__KaGwa& p = frame_test::Vk()->Presenters[kPresenter];
    const u32 w = this->S->Display.Width, h = this->S->Display.Height;
    SDL_SetWindowSize(window, (int)w, (int)h);
    for (u32 k = 0; k < 100 && (p.Width != w || p.Height != h); ++k) Present();
    ASSERT_EQ(p.Width, w);
    ASSERT_EQ(p.Height, h);
  }

  // The main thread's turn: events, a render frame, and the presenters'
  // state published for the brains (right after the present, as the next
  // turn's publish would).
  void Present() {
    Hrz4_Bu__HostFrame(nullptr);
    KiVK__RenderFrame(nullptr);
    Hry5_Smz__Presenters__Publish();
  }

  // Window frames until the scheduler has found the screen due and run its
  // update: a scheduler that comes after the screen's next presentation
  // finds it not due, as in the program, and the next present is waited for.
  void Frame() override {
    const u32 due = this->S->DueCount;
    for (u32 k = 0; k < kRoundsPerUpdate && this->S->DueCount == due; ++k, ++Rounds) {
      Present();
      Hrz3_By__THREAD_Work_y(Worker);
    }
    EXPECT_NE(this->S->DueCount, due) << "no update in " << kRoundsPerUpdate << " window frames";
    // The program's output saw each command the recording holds, and the
    // worker ends its round holding nothing.
    EXPECT_EQ(Hry5_Smz__CommandsCounted(0), (u32)this->Out.size());
    EXPECT_TRUE(WorkerClear());
  }

  // The worker holds no topic and no gate between its rounds.
  bool WorkerClear() const {
    for (YxToGate* g : Worker->GateSlots)
      if (g) return false;
    return Worker->Mind->Depth == 1;
  }

  // Ends the renderer and the window and answers the lines of what was
  // written meanwhile that the validation layer reports as faults.
  std::vector<std::string> EndWindow() {
    if (Opened) {
      frame_test::EndRenderer();
      Hrz4_Bu__HostEnd(nullptr);
      Opened = false;
      // The brains' view of the presenters and the output's count are the
      // process's: the next test starts without a ready presenter.
      Hry5_Smz__Presenters__Publish();
      Hry5_Smz__CommandsCounted(0);
    }
    if (Capture) {
      Output = Capture->Stop();
      Capture.reset();
      // gtest's own lines of the test went to the file too.
      fwrite(Output.data(), 1, Output.size(), stdout);
    }
    std::vector<std::string> faults;
    size_t at = 0;
    while (at < Output.size()) {
      size_t end = Output.find('\n', at);
      if (end == std::string::npos) end = Output.size();
      const std::string line = Output.substr(at, end - at);
      if (line.find("Validation Error") != std::string::npos || line.find("VUID-") != std::string::npos)
        faults.push_back(line);
      at = end + 1;
    }
    return faults;
  }
};

}  // namespace orvanta_test
