// The whole program with its host window under a private Xvfb display.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "OrvantaTest.h"
#include "Hrx2_Tz.h"

using namespace orvanta_test;

extern char** environ;

namespace {

// The X window id of the visible Orvanta window, or "" after about 60 s (a
// loaded machine compiles the first pipelines slowly on the software driver). The
// window is found by its class: its title is a UTF-8 property, which xdotool's
// name search does not read.
std::string WaitForWindow(const std::vector<std::string>& env) {
  for (int i = 0; i < 240; ++i) {
    RunResult r = orvanta_test::Xdo({"search", "--onlyvisible", "--class", "^Orvanta$"}, env);
    if (r.Status == 0 && !r.Out.empty()) return r.Out.substr(0, r.Out.find('\n'));
    usleep(250000);
  }
  return "";
}

std::string Geometry(const std::vector<std::string>& env, const std::string& id) {
  return orvanta_test::Xdo({"getwindowgeometry", "--shell", id}, env).Out;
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

// Polls the window's geometry until it holds want, for 20 s at least: a
// frame under the sanitizer on a loaded machine takes seconds, and a key is
// read only in the next frame.
bool GeometryBecomes(const std::vector<std::string>& env, const std::string& id, const std::string& want,
                     std::string* last) {
  for (int i = 0; i < 200; ++i) {
    *last = Geometry(env, id);
    if (last->find(want) != std::string::npos) return true;
    usleep(100000);
  }
  return false;
}

void Quit(const std::vector<std::string>& env, const std::string& id) {
  orvanta_test::Xdo({"mousemove", "--window", id, "100", "100"}, env);
  orvanta_test::Xdo({"key", "ctrl+alt+q"}, env);
}

// One start of the program with a window; user runs beside it with the
// window's id (empty when none appeared) once the window showed its first
// frame, and returns what it saw. The window shows before that, while the
// main thread starts the renderer and reads no key (seconds under the
// sanitizer).
template <typename User>
RunResult WithWindow(const XvfbDisplay& xvfb, const std::string& home, User user,
                     const std::vector<std::string>& args = {}) {
  std::vector<std::string> env = xvfb.Env();
  std::thread t([&] {
    std::string id = WaitForWindow(env);
    if (!id.empty()) LogShows(home, "First frame presented");
    user(env, id);
    if (!id.empty()) Quit(env, id);
  });
  RunResult r = RunOrvanta(home, args, env, 180);
  t.join();
  return r;
}

// A number of xdotool's "--shell" geometry, -99999 when missing.
int Field(const std::string& geometry, const std::string& name) {
  size_t at = geometry.find("\n" + name + "=");
  return at == std::string::npos ? -99999 : atoi(geometry.c_str() + at + name.size() + 2);
}

// The layout file's path under home, or "".
std::string LayoutPath(const std::string& home) {
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(home, ec))
    if (e.path().filename().string().rfind("DxKo", 0) == 0) return e.path().string();
  return "";
}

}  // namespace

TEST(HostLaunch, WindowMovesAndCtrlAltQEndsCleanly) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  std::vector<std::string> env = xvfb.Env();
  std::string geometry, moved_geometry, id;
  std::thread user([&] {
    id = WaitForWindow(env);
    if (id.empty()) return;
    geometry = Geometry(env, id);
    orvanta_test::Xdo({"windowmove", "--sync", id, "100", "50"}, env);
    usleep(500000);
    moved_geometry = Geometry(env, id);
    orvanta_test::Xdo({"mousemove", "--window", id, "300", "300"}, env);
    orvanta_test::Xdo({"key", "--window", id, "ctrl+alt+q"}, env);
    orvanta_test::Xdo({"key", "ctrl+alt+q"}, env);
  });
  RunResult r = RunOrvanta(home.Path, {}, env, 180);
  user.join();
  ASSERT_FALSE(id.empty()) << "no window appeared\n" << orvanta_test::Tail(r.Out);
  EXPECT_EQ(r.Status, 0) << orvanta_test::Tail(r.Out);
  EXPECT_NE(geometry.find("X=480\nY=270\nWIDTH=960\nHEIGHT=540"), std::string::npos) << geometry;
  EXPECT_NE(moved_geometry.find("X=100\nY=50\n"), std::string::npos) << moved_geometry;
  EXPECT_EQ(LastLogRecord(home.Path).rfind("Orvanta Log Ends @ ", 0), 0u) << LastLogRecord(home.Path);
  for (const char* line : {"MxPo[ 0 ]*= ", "GUI[ x11 ] 960 x 540", "KYBRD[ 0 ] = ", "MAUS[ 0 ] = ", "TouchDev 0",
                           "MxPe[ 0 ]: ", "KiSDL__QUIT", "*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*"})
    EXPECT_NE(r.Out.find(line), std::string::npos) << line;
  // The move reached the view state and the layout file: Coord Left 100 + 32767.
  std::string layout = LayoutFile(home.Path);
  size_t window0 = layout.find("[BuKu_00]");
  ASSERT_NE(window0, std::string::npos) << "layout file:\n" << layout.substr(0, 400);
  EXPECT_NE(layout.find("TiNo_04:32867", window0), std::string::npos);
  EXPECT_NE(layout.find("TiNo_05:32817", window0), std::string::npos);
}

TEST(HostLaunch, ClosingTheWindowEndsCleanly) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  std::vector<std::string> env = xvfb.Env();
  bool sent = false;
  std::thread user([&] {
    std::string id = WaitForWindow(env);
    if (!id.empty()) sent = SendDeleteWindow(xvfb.Display, std::stoul(id));
  });
  RunResult r = RunOrvanta(home.Path, {}, env, 180);
  user.join();
  ASSERT_TRUE(sent) << orvanta_test::Tail(r.Out);
  EXPECT_EQ(r.Status, 0) << orvanta_test::Tail(r.Out);
  EXPECT_EQ(LastLogRecord(home.Path).rfind("Orvanta Log Ends @ ", 0), 0u);
  size_t platform = r.Out.find("PLATFORM (Cellar) Ends"), host = r.Out.find("KiSDL__QUIT");
  ASSERT_NE(host, std::string::npos);
  EXPECT_LT(platform, host) << "the bridges close before the host";
}

// A first run stores a size but no position; F5 asks for the whole display.
// Every start after opens the window where all of it shows.
TEST(HostLaunch, LaterStartsAndTheFullDisplaySizeKeepTheWindowOnTheDisplay) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  std::string seen[4];
  bool ok[4] = {};
  RunResult first = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
    if (!id.empty()) ok[0] = GeometryBecomes(env, id, "X=480\nY=270\nWIDTH=960\nHEIGHT=540", &seen[0]);
  });
  ASSERT_EQ(first.Status, 0) << orvanta_test::Tail(first.Out);
  EXPECT_TRUE(ok[0]) << seen[0];
  RunResult second = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
    if (id.empty()) return;
    ok[1] = GeometryBecomes(env, id, "X=480\nY=270\nWIDTH=960\nHEIGHT=540", &seen[1]);
    orvanta_test::Xdo({"mousemove", "--window", id, "100", "100"}, env);
    orvanta_test::Xdo({"key", "F5"}, env);
    ok[2] = GeometryBecomes(env, id, "X=0\nY=0\nWIDTH=1920\nHEIGHT=1080", &seen[2]);
  });
  ASSERT_EQ(second.Status, 0) << orvanta_test::Tail(second.Out);
  EXPECT_TRUE(ok[1]) << "the second start opens centred, not off-screen\n" << seen[1];
  EXPECT_TRUE(ok[2]) << "F5 puts the whole window on the display\n" << seen[2];
  RunResult third = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
    if (!id.empty()) ok[3] = GeometryBecomes(env, id, "X=0\nY=0\nWIDTH=1920\nHEIGHT=1080", &seen[3]);
  });
  ASSERT_EQ(third.Status, 0) << orvanta_test::Tail(third.Out);
  EXPECT_TRUE(ok[3]) << seen[3];
}

// Shift with F4 turns the window upright (720 wide, as tall as the 1080-pixel
// display lets it be); a quick chord (press and release in one pump) must
// count as shifted every time, not now and then.
TEST(HostLaunch, ShiftChordsAreSeenEveryTime) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  std::string failures;
  int tries = 0;
  RunResult r = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
    if (id.empty()) return;
    orvanta_test::Xdo({"mousemove", "--window", id, "100", "100"}, env);
    for (int i = 0; i < 5; ++i) {
      std::string last;
      orvanta_test::Xdo({"key", "shift+F4"}, env);
      if (!GeometryBecomes(env, id, "WIDTH=720\nHEIGHT=1080", &last)) failures += "shift+F4: " + last + "\n";
      orvanta_test::Xdo({"key", "F4"}, env);
      if (!GeometryBecomes(env, id, "WIDTH=1280\nHEIGHT=720", &last)) failures += "F4: " + last + "\n";
      tries++;
    }
  });
  ASSERT_EQ(r.Status, 0) << orvanta_test::Tail(r.Out);
  EXPECT_EQ(tries, 5) << "no window appeared\n" << orvanta_test::Tail(r.Out);
  EXPECT_EQ(failures, "");
}

// A layout file cut short (here after the window sections) with a window of
// 65535 x 1: the start says the file is short, opens a window that shows,
// and a save writes defaults for what was missing, not zeros.
TEST(HostLaunch, ALayoutFileCutShortOrOversizedStillGivesAUsableWindow) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  RunResult made = RunOrvanta(home.Path, {"-t", "report", "x"}, {}, 120);
  ASSERT_EQ(made.Status, 0) << orvanta_test::Tail(made.Out);
  std::string path = LayoutPath(home.Path);
  ASSERT_FALSE(path.empty()) << orvanta_test::Tail(made.Out);
  std::string text = ReadFile(path);
  size_t window = text.find("[BuKu_00]\n");
  ASSERT_NE(window, std::string::npos);
  for (auto [key, value] : {std::pair{"TiNo_04:0", "TiNo_04:32777"}, std::pair{"TiNo_05:0", "TiNo_05:32787"},
                            std::pair{"TiNo_06:0", "TiNo_06:65535"}, std::pair{"TiNo_07:0", "TiNo_07:1"}}) {
    size_t at = text.find(key, window);
    ASSERT_NE(at, std::string::npos) << key;
    text.replace(at, strlen(key), value);
  }
  text.resize(text.find("[BuKuMz_01_00]"));
  WriteFile(path, text);

  std::string seen;
  bool usable = false;
  RunResult r = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
    if (id.empty()) return;
    usable = GeometryBecomes(env, id, "X=0\nY=20\nWIDTH=1920\nHEIGHT=256", &seen);
    orvanta_test::Xdo({"mousemove", "--window", id, "100", "100"}, env);
    orvanta_test::Xdo({"key", "space"}, env);  // a key that saves
  });
  ASSERT_EQ(r.Status, 0) << orvanta_test::Tail(r.Out);
  EXPECT_TRUE(usable) << seen;
  EXPECT_NE(r.Out.find("DxKo_SHORT: " + path + " holds "), std::string::npos) << orvanta_test::Tail(r.Out);
  text = ReadFile(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10655) << "the save wrote the whole file";
  size_t things = 0, defaults = 0;
  for (size_t at = text.find("[JoDiDz_"); at != std::string::npos; at = text.find("[JoDiDz_", at + 1)) {
    things++;
    defaults += text.find("TiNo_01:1024 # Pick Size", at) == text.find("TiNo_01:", at);
  }
  EXPECT_EQ(things, 768u);
  EXPECT_EQ(defaults, 768u) << "every thing keeps Pick Size 1024";
  EXPECT_NE(text.find("[BuKuMz_03_63]\nTiNo_00:33 # Pick Program"), std::string::npos);
}

// The same starts under a real window manager, which places, decorates and
// moves windows itself: from the second start on the window still shows
// whole on the display.
TEST(HostLaunch, UnderAWindowManagerLaterStartsStayOnTheDisplay) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  WindowManager wm(xvfb);
  ASSERT_GT(wm.Pid, 0) << wm.Why;
  TempDir home;
  std::string seen[3];
  for (int run = 0; run < 3; ++run) {
    RunResult r = WithWindow(xvfb, home.Path, [&](const std::vector<std::string>& env, const std::string& id) {
      if (!id.empty()) usleep(1000000);  // the manager places the window
      if (!id.empty()) seen[run] = Geometry(env, id);
    });
    EXPECT_EQ(r.Status, 0) << orvanta_test::Tail(r.Out);
    int x = Field(seen[run], "X"), y = Field(seen[run], "Y"), w = Field(seen[run], "WIDTH"),
        h = Field(seen[run], "HEIGHT");
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= 1920 && y + h <= 1080 && w >= 256 && h >= 256)
        << "start " << run + 1 << ":\n" << seen[run];
  }
}
