// Shared pieces of the SDL host tests: a log recorder and a private Xvfb
// display with Mesa's software Vulkan driver, set up in this process.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace host_test {

struct LogRecord {
  u32 Code;
  std::string Text;
};

inline std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
inline std::vector<LogRecord>& Records() {
  static std::vector<LogRecord> r;
  return r;
}
inline std::vector<std::pair<u32, u32>>& Saves() {
  static std::vector<std::pair<u32, u32>> s;
  return s;
}

inline void RecordLog(HriKx_v*, u32 code, const char* format, ...) {
  char text[8192];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(LogMutex());
  Records().push_back({code, text});
}

inline int RecordSave(HriKx_v*, u32 kind, u32 number) {
  Saves().emplace_back(kind, number);
  return 1;
}

// The code of the first record containing text, or -1.
inline int CodeOf(const std::string& text) {
  std::lock_guard<std::mutex> lock(LogMutex());
  for (const LogRecord& r : Records())
    if (r.Text.find(text) != std::string::npos) return (int)r.Code;
  return -1;
}

inline std::string AllRecords() {
  std::lock_guard<std::mutex> lock(LogMutex());
  std::string all;
  for (const LogRecord& r : Records()) all += std::to_string(r.Code) + " " + r.Text + "\n";
  return all;
}

// Publishes bridge tables whose log and layout save are recorded; with a
// display, points SDL and Vulkan at a private Xvfb and lavapipe.
class HostEnv : public orvanta_test::OrvantaEnv {
 protected:
  static orvanta_test::XvfbDisplay* Xvfb;
  static void SetUpTestSuite() {
    if (!Xvfb) Xvfb = new orvanta_test::XvfbDisplay;
  }
  static void TearDownTestSuite() {
    delete Xvfb;
    Xvfb = nullptr;
  }

  MoDz__BridgeTable Launch{};
  SyKwi__BridgeTable Entry{};

  void SetUp() override {
    OrvantaEnv::SetUp();
    {
      std::lock_guard<std::mutex> lock(LogMutex());
      Records().clear();
    }
    Saves().clear();
    Launch = MoDz__Table;
    Launch.Log = RecordLog;
    Entry = SyKwi__Table;
    Entry.LayoutSave = RecordSave;
    SyKi_l.MoDz = &Launch;
    SyKi_l.SyKwi = &Entry;
  }

  // Call first in tests that open the window.
  bool UseDisplay() {
    if (!Xvfb || Xvfb->Display.empty()) return false;
    for (const std::string& e : Xvfb->Env()) {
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
