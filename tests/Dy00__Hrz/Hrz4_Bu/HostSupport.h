// Shared pieces of the SDL host tests: the log recorder, a recorded layout
// save and a private Xvfb display with Mesa's software Vulkan driver.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "../../support/LogRecorder.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace host_test {

using orvanta_test::AllRecords;
using orvanta_test::CodeOf;
using orvanta_test::LogMutex;
using orvanta_test::LogRecord;
inline std::vector<LogRecord>& Records() { return orvanta_test::LogRecords(); }

inline std::vector<std::pair<u32, u32>>& Saves() {
  static std::vector<std::pair<u32, u32>> s;
  return s;
}

inline int RecordSave(HriKx_v*, u32 kind, u32 number) {
  Saves().emplace_back(kind, number);
  return 1;
}

// Publishes bridge tables whose log and layout save are recorded; with a
// display, points SDL and Vulkan at a private Xvfb and lavapipe.
class HostEnv : public orvanta_test::RecordingEnv {
 protected:
  static orvanta_test::XvfbDisplay* Xvfb;
  static void SetUpTestSuite() {
    if (!Xvfb) Xvfb = new orvanta_test::XvfbDisplay;
  }
  static void TearDownTestSuite() {
    delete Xvfb;
    Xvfb = nullptr;
  }

  SyKwi__BridgeTable Entry{};

  void SetUp() override {
    RecordingEnv::SetUp();
    Saves().clear();
    Entry = SyKwi__Table;
    Entry.LayoutSave = RecordSave;
    SyKi_l.SyKwi = &Entry;
  }

  // Call first in tests that open the window, and return at once on false;
  // another display than the suite's when one is given. The window is drawn
  // in this process: under the sanitizer the test runs again in a process of
  // its own with the quarantine off, and this one only reports that run
  // (WithoutQuarantine). A display that did not start fails the test.
  bool UseDisplay(const orvanta_test::XvfbDisplay* display = nullptr) {
    if (!orvanta_test::WithoutQuarantine()) return false;
    if (!display) display = Xvfb;
    if (!display || display->Display.empty()) {
      ADD_FAILURE() << "Xvfb did not start";
      return false;
    }
    for (const std::string& e : display->Env()) {
      size_t eq = e.find('=');
      SetEnv(e.substr(0, eq).c_str(), e.substr(eq + 1));
    }
    UnsetEnv("WAYLAND_DISPLAY");
    SetEnv("SDL_VIDEO_DRIVER", "x11");
    return true;
  }

  void TearDown() override {
    Hrz4_Bu__HostEnd(nullptr);
    OrvantaEnv::TearDown();
  }
};

inline orvanta_test::XvfbDisplay* HostEnv::Xvfb = nullptr;

inline KiSDL* Host() { return (KiSDL*)SyKi_l.KiSDL_v; }

// Runs host frames until done() holds or about two seconds pass.
template <typename Done>
inline bool FramesUntil(Done done) {
  for (int i = 0; i < 400; ++i) {
    if (!Hrz4_Bu__HostFrame(nullptr)) return done();
    if (done()) return true;
    SDL_Delay(5);
  }
  return done();
}

}  // namespace host_test
