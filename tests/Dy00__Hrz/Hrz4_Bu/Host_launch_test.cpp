// The whole program with its host window under a private Xvfb display.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "OrvantaTest.h"
#include "Hrx2_Tz.h"

using namespace orvanta_test;

namespace {

// The X window id of the visible Orvanta window, or "" after about 60 s (a
// loaded machine compiles the first pipelines slowly on the software driver). The
// window is found by its class: its title is a UTF-8 property, which xdotool's
// name search does not read.
std::string WaitForWindow(const std::vector<std::string>& env) {
  for (int i = 0; i < 240; ++i) {
    RunResult r = orvanta_test::Run({"xdotool", "search", "--onlyvisible", "--class", "^Orvanta$"}, env, 10);
    if (r.Status == 0 && !r.Out.empty()) return r.Out.substr(0, r.Out.find('\n'));
    usleep(250000);
  }
  return "";
}

std::string Geometry(const std::vector<std::string>& env, const std::string& id) {
  return orvanta_test::Run({"xdotool", "getwindowgeometry", "--shell", id}, env, 10).Out;
}

std::string LastLogRecord(const std::string& home) {
  std::string log = ReadFile(home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt");
  size_t last = log.rfind(", ----, ", log.size() > 2 ? log.size() - 2 : 0);
  return last == std::string::npos ? log : log.substr(last + 8);
}

// The layout-state file (node package) written under home, or "".
std::string LayoutFile(const std::string& home) {
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(home, ec))
    if (e.path().filename().string().rfind("DxKo", 0) == 0) return ReadFile(e.path().string());
  return "";
}

// What a window manager sends when the user closes the window: a
// WM_PROTOCOLS client message naming WM_DELETE_WINDOW. Xlib is opened at run
// time, so its layout of the event is written out here.
struct ClientMessage {
  int type;  // 33
  unsigned long serial;
  int send_event;
  void* display;
  unsigned long window;
  unsigned long message_type;
  int format;
  long data[5];
  long pad[24 - 12];
};
static_assert(sizeof(ClientMessage) >= 192);

bool SendDeleteWindow(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return false;
  auto open = (void* (*)(const char*))dlsym(x11, "XOpenDisplay");
  auto atom = (unsigned long (*)(void*, const char*, int))dlsym(x11, "XInternAtom");
  auto send = (int (*)(void*, unsigned long, int, long, void*))dlsym(x11, "XSendEvent");
  auto flush = (int (*)(void*))dlsym(x11, "XFlush");
  auto close = (int (*)(void*))dlsym(x11, "XCloseDisplay");
  void* d = open ? open(display.c_str()) : nullptr;
  if (!d) return false;
  ClientMessage e{};
  e.type = 33;
  e.window = window;
  e.message_type = atom(d, "WM_PROTOCOLS", 0);
  e.format = 32;
  e.data[0] = (long)atom(d, "WM_DELETE_WINDOW", 0);
  int ok = send(d, window, 0, 0, &e);
  flush(d);
  close(d);
  dlclose(x11);
  return ok != 0;
}

}  // namespace

TEST(HostLaunch, WindowMovesAndCtrlAltQEndsCleanly) {
  XvfbDisplay xvfb;
  if (xvfb.Display.empty()) GTEST_SKIP() << "no Xvfb";
  TempDir home;
  std::vector<std::string> env = xvfb.Env();
  std::string geometry, moved_geometry, id;
  std::thread user([&] {
    id = WaitForWindow(env);
    if (id.empty()) return;
    geometry = Geometry(env, id);
    orvanta_test::Run({"xdotool", "windowmove", "--sync", id, "100", "50"}, env, 10);
    usleep(500000);
    moved_geometry = Geometry(env, id);
    orvanta_test::Run({"xdotool", "mousemove", "--window", id, "300", "300"}, env, 10);
    orvanta_test::Run({"xdotool", "key", "--window", id, "ctrl+alt+q"}, env, 10);
    orvanta_test::Run({"xdotool", "key", "ctrl+alt+q"}, env, 10);
  });
  RunResult r = RunOrvanta(home.Path, {}, env, 180);
  user.join();
  ASSERT_FALSE(id.empty()) << "no window appeared\n" << r.Out;
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(geometry.find("X=480\nY=270\nWIDTH=960\nHEIGHT=540"), std::string::npos) << geometry;
  EXPECT_NE(moved_geometry.find("X=100\nY=50\n"), std::string::npos) << moved_geometry;
  EXPECT_EQ(LastLogRecord(home.Path).rfind("Orvanta Log Ends @ ", 0), 0u) << LastLogRecord(home.Path);
  for (const char* line : {"MxPo[ 0 ]*= ", "GUI[ x11 ] 960 x 540", "KYBRD[ 0 ] = ", "MAUS[ 0 ] = ", "TouchDev 0",
                           "MxPe[ 0 ]: ", "KiSDL__QUIT", "*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*"})
    EXPECT_NE(r.Out.find(line), std::string::npos) << line;
  // The move reached the view state and the layout file: Coord Left 100 + 32767.
  if (r.Out.find("Fn STUB_ONLY = Hrx2_Tz__TxKu__ChyYy__KoRi") != std::string::npos)
    GTEST_SKIP() << "the layout save is still a stand-in: no layout file to check";
  std::string layout = LayoutFile(home.Path);
  size_t window0 = layout.find("[BuKu_00]");
  ASSERT_NE(window0, std::string::npos) << "layout file:\n" << layout.substr(0, 400);
  EXPECT_NE(layout.find("TiNo_04:32867", window0), std::string::npos);
  EXPECT_NE(layout.find("TiNo_05:32817", window0), std::string::npos);
}

TEST(HostLaunch, ClosingTheWindowEndsCleanly) {
  XvfbDisplay xvfb;
  if (xvfb.Display.empty()) GTEST_SKIP() << "no Xvfb";
  TempDir home;
  std::vector<std::string> env = xvfb.Env();
  bool sent = false;
  std::thread user([&] {
    std::string id = WaitForWindow(env);
    if (!id.empty()) sent = SendDeleteWindow(xvfb.Display, std::stoul(id));
  });
  RunResult r = RunOrvanta(home.Path, {}, env, 180);
  user.join();
  ASSERT_TRUE(sent) << r.Out;
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(LastLogRecord(home.Path).rfind("Orvanta Log Ends @ ", 0), 0u);
  size_t platform = r.Out.find("PLATFORM (Cellar) Ends"), host = r.Out.find("KiSDL__QUIT");
  ASSERT_NE(host, std::string::npos);
  EXPECT_LT(platform, host) << "the bridges close before the host";
}
