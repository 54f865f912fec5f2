#include "HostSupport.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

using namespace host_test;

class SdlHost : public HostEnv {};

TEST_F(SdlHost, OpensCentredDefaultWindowAndEndsClean) {
  if (!UseDisplay()) return;
  u16* words = Hrz4_Bu__WindowWords(0);
  for (int i = 4; i < 8; ++i) words[i] = 0;
  Smz_KiSDL__Smz_BriYa(nullptr);
  KiSDL* host = Host();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->VideoFlag, 1u);
  ASSERT_EQ(host->WindowCount, 1u);
  SDL_Window* window = host->Windows[0];
  ASSERT_NE(window, nullptr) << AllRecords();

  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 540);
  EXPECT_EQ(x, (1920 - 960) / 2);
  EXPECT_EQ(y, (1080 - 540) / 2);
  SDL_WindowFlags flags = SDL_GetWindowFlags(window);
  EXPECT_TRUE(flags & SDL_WINDOW_VULKAN);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(flags & SDL_WINDOW_HIDDEN) << "shown at the end of the start";

  // The window never becomes smaller than 256 x 256.
  SDL_SetWindowSize(window, 100, 120);
  SDL_SyncWindow(window);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);

  // Host surface: opaque fill, and its area is the drag handle.
  ASSERT_NE(host->HostSurface, nullptr);
  Uint8 r, g, b, a;
  ASSERT_TRUE(SDL_ReadSurfacePixel(host->HostSurface, 10, 200, &r, &g, &b, &a));
  EXPECT_EQ((int)r, 255);
  EXPECT_EQ((int)g, 255);
  EXPECT_EQ((int)b, 64);
  EXPECT_EQ((int)a, 255);
  SDL_Point inside{255, 0}, outside{256, 10};
  EXPECT_EQ(Hrz4_Bu__BuKu__Dro_y(window, &inside, host->HostSurface), SDL_HITTEST_DRAGGABLE);
  EXPECT_EQ(Hrz4_Bu__BuKu__Dro_y(window, &outside, host->HostSurface), SDL_HITTEST_NORMAL);

  // The machine, the display and the device lists reach the log.
  EXPECT_EQ(CodeOf("MxPo[ 0 ]*= "), 25) << AllRecords();
  EXPECT_EQ(host->DisplayCount, 1u);
  EXPECT_EQ(host->DisplayUsable[0].W, 1920);
  EXPECT_EQ(host->DisplayUsable[0].H, 1080);
  EXPECT_EQ(CodeOf("GUI[ x11 ] 960 x 540"), 27);
  EXPECT_EQ(CodeOf("KYBRD[ 0 ] = "), 177);
  EXPECT_EQ(CodeOf("MAUS[ 0 ] = "), 177);
  EXPECT_EQ(CodeOf("TouchDev 0"), 24);
  EXPECT_EQ(CodeOf("No KiSDL_v->MxBe__Ka_v found"), -1) << "no joystick, no joystick lines";
  EXPECT_EQ(host->MxBe__Ka_v, nullptr);

  Hrz4_Bu__HostEnd(nullptr);
  EXPECT_EQ(SyKi_l.KiSDL_v, nullptr);
  EXPECT_EQ(CodeOf("KiSDL__QUIT"), 29);
  Hrz4_Bu__HostEnd(nullptr);  // a second end does nothing
}

TEST_F(SdlHost, OpensAtSavedGeometry) {
  if (!UseDisplay()) return;
  u16* words = Hrz4_Bu__WindowWords(0);
  words[4] = 32867;
  words[5] = 32817;
  words[6] = 800;
  words[7] = 600;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  SDL_Window* window = Host()->Windows[0];
  ASSERT_NE(window, nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  for (int i = 4; i < 8; ++i) words[i] = 0;
}

// What a layout file may hold never opens the window off the 1920 x 1080
// display or too small to use.
TEST_F(SdlHost, OpensWhereItCanBeSeen) {
  if (!UseDisplay()) return;
  struct Case {
    const char* What;
    u16 Words[4];  // Coord Left, Coord Bottom, Pixels Width, Pixels Height
    int X, Y, W, H;
  } const cases[] = {
      {"a first run's size without a position", {0, 0, 960, 540}, 480, 270, 960, 540},
      {"a position off every display", {32767 - 864, 32767 + 1100, 800, 600}, 560, 240, 800, 600},
      {"a full-display size at the old centre", {32767 + 480, 32767 + 270, 1920, 1080}, 0, 0, 1920, 1080},
      {"65535 x 1", {32767 + 10, 32767 + 20, 65535, 1}, 0, 20, 1920, 256},
  };
  u16* words = Hrz4_Bu__WindowWords(0);
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) words[4 + i] = c.Words[i];
    Smz_KiSDL__Smz_BriYa(nullptr);
    ASSERT_NE(Host(), nullptr) << c.What;
    SDL_Window* window = Host()->Windows[0];
    ASSERT_NE(window, nullptr) << c.What;
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(x, c.X) << c.What;
    EXPECT_EQ(y, c.Y) << c.What;
    EXPECT_EQ(w, c.W) << c.What;
    EXPECT_EQ(h, c.H) << c.What;
    Hrz4_Bu__HostEnd(nullptr);
  }
  for (int i = 4; i < 8; ++i) words[i] = 0;
}

// F5 on the centred window: the full-display size moves it onto the display.
TEST_F(SdlHost, FullDisplaySizeMovesTheWindowOntoTheDisplay) {
  if (!UseDisplay()) return;
  u16* words = Hrz4_Bu__WindowWords(0);
  for (int i = 4; i < 8; ++i) words[i] = 0;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  SDL_Window* window = Host()->Windows[0];
  ASSERT_NE(window, nullptr);
  SDL_Event key{};
  key.type = SDL_EVENT_KEY_DOWN;
  key.key.key = SDLK_F5;
  Hrz4_Bu__OnKeyEvent(nullptr, &key);
  SDL_SyncWindow(window);
  int x = -1, y = -1, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  key.key.key = SDLK_F4;  // fits where it is: stays
  Hrz4_Bu__OnKeyEvent(nullptr, &key);
  SDL_SyncWindow(window);
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
}

TEST_F(SdlHost, EndWithoutStartDoesNothing) {
  ASSERT_EQ(SyKi_l.KiSDL_v, nullptr);
  Hrz4_Bu__HostEnd(nullptr);
  EXPECT_TRUE(Records().empty());
}

TEST_F(SdlHost, SdlMessagesReachTheLogByPriority) {
  Hrz4_Bu__SdlLogSetup(nullptr);
  struct {
    int category;
    SDL_LogPriority priority;
    const char* text;
    int code;  // -1: filtered out by the priorities
  } const cases[] = {
      {SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN, "SDL_APPLICATION = warned", 180},
      {SDL_LOG_CATEGORY_VIDEO, SDL_LOG_PRIORITY_ERROR, "SDL_VIDEO = failed", 183},
      {SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL, "SDL_AUDIO = broken", 183},
      {SDL_LOG_CATEGORY_SYSTEM, SDL_LOG_PRIORITY_INFO, "SDL_SYSTEM = noted", 179},
      {SDL_LOG_CATEGORY_TEST, SDL_LOG_PRIORITY_DEBUG, "SDL_TEST = traced", 178},
      {SDL_LOG_CATEGORY_CUSTOM, SDL_LOG_PRIORITY_DEBUG, "SDL_Unknown = custom", 178},
      {SDL_LOG_CATEGORY_INPUT, SDL_LOG_PRIORITY_DEBUG, "SDL_INPUT = hidden", -1},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    SDL_LogMessage(c.category, c.priority, "%s", text.substr(text.find(" = ") + 3).c_str());
    EXPECT_EQ(CodeOf(c.text), c.code) << c.text << "\n" << AllRecords();
  }
  // Priorities SDL itself never sends through the filter above.
  Hrz4_Bu__SdlLogOutput(nullptr, 2, SDL_LOG_PRIORITY_VERBOSE, "verbose");
  Hrz4_Bu__SdlLogOutput(nullptr, 99, SDL_LOG_PRIORITY_INVALID, "invalid");
  EXPECT_EQ(CodeOf("SDL_ASSERT = verbose"), 177);
  EXPECT_EQ(CodeOf("SDL_Unknown = invalid"), 182);
}

TEST_F(SdlHost, EventFilterLogsLifeCycleAndQueuesEverything) {
  struct {
    u32 type;
    const char* text;
  } const cases[] = {
      {0x101, "EVT: App terminating"},
      {0x102, "EVT: App LOW_MEMORY WARN!"},
      {0x103, "EVT: App will enter the background"},
      {0x104, "EVT: App entered the background"},
      {0x105, "EVT: App will enter the foreground"},
      {0x106, "EVT: App entered the foreground"},
  };
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    EXPECT_TRUE(Hrz4_Bu__BriDz_SmuHi(nullptr, &e));
    EXPECT_EQ(CodeOf(c.text), 30) << c.text;
  }
  SDL_Event other{};
  other.type = SDL_EVENT_QUIT;
  size_t before = Records().size();
  EXPECT_TRUE(Hrz4_Bu__BriDz_SmuHi(nullptr, &other));
  EXPECT_EQ(Records().size(), before);
}

// A display that is not there yet at the first try (as a busy X server that
// turns the connection away) is waited for; each refusal is logged with SDL's
// reason.
TEST_F(SdlHost, VideoStartWaitsForADisplayThatComesLate) {
  if (!UseDisplay()) return;
  // SDL_Quit unloads libX11, which never frees its process-wide tables
  // (resource names, keyboard maps): the leak check would then find them
  // unreachable in a library it can no longer name, so no suppression could
  // match them. Held here for the process, as the Vulkan driver holds it in
  // every start with a window, they stay reachable from its globals.
  ASSERT_NE(dlopen("libX11.so.6", RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
  int number = 300 + (int)(getpid() % 600);
  while (orvanta_test::FileExists("/tmp/.X" + std::to_string(number) + "-lock") ||
         orvanta_test::FileExists("/tmp/.X11-unix/X" + std::to_string(number)))
    number++;
  std::string display = ":" + std::to_string(number);
  SetEnv("DISPLAY", display);
  pid_t server = -1;
  // The display comes once the first try has been refused: a fixed delay
  // could outlast a slow first try on a loaded machine.
  auto refusals = [] {
    std::lock_guard<std::mutex> hold(LogMutex());
    size_t n = 0;
    for (const LogRecord& r : Records()) n += r.Text.rfind("SDL_Init: ", 0) == 0 && r.Text.size() > 10;
    return n;
  };
  std::thread late([&] {
    for (int i = 0; i < 1200 && refusals() == 0; ++i) usleep(50000);
    const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnp(&server, "Xvfb", &quiet, nullptr, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
  });
  bool started = Hrz4_Bu__SdlInitVideo(nullptr);
  late.join();
  if (started) SDL_Quit();
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  ASSERT_TRUE(started) << AllRecords();
  EXPECT_GE(refusals(), 1u) << "the first try met no display";
}

// A protocol error (here a request naming a window that does not exist, as
// a window destroyed under a window manager can be) is logged; the process
// goes on instead of Xlib's exit.
TEST_F(SdlHost, AnXProtocolErrorIsLoggedAndTheProgramGoesOn) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  SDL_Window* window = Host()->Windows[0];
  ASSERT_NE(window, nullptr);
  void* display =
      SDL_GetPointerProperty(SDL_GetWindowProperties(window), SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr);
  ASSERT_NE(display, nullptr);
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(x11, nullptr);
  auto map = (int (*)(void*, unsigned long))dlsym(x11, "XMapWindow");
  auto sync = (int (*)(void*, int))dlsym(x11, "XSync");
  ASSERT_TRUE(map && sync);
  map(display, 0x3FFFFFul);
  sync(display, 0);
  dlclose(x11);
  std::lock_guard<std::mutex> hold(LogMutex());
  bool logged = false;
  for (const LogRecord& r : Records()) logged |= r.Text.rfind("X Error: code 3 request 8.0 resource 0x3FFFFF", 0) == 0;
  EXPECT_TRUE(logged) << "BadWindow of a MapWindow request";
}

TEST(SdlEnumName, NamesAndDefaults) {
  struct {
    u32 category;
    i64 value;
    const char* text;
  } const cases[] = {
      {0, 5, "VIDEO"},
      {0, 9, "Unknown"},
      {1, 0x100, "User Requested Quit"},
      {1, 0x150, "App or Display Event Unknown"},
      {2, 0x202, "Window Shown"},
      {2, 0x205, "Window has been moved to data1, data2"},
      {2, 0x201, "Window Event Unknown"},
      {3, 0x300, "Key pressed"},
      {4, 0x403, "Mouse wheel motion"},
      {6, 0x702, "Touch Slide"},
      {6, 0x703, "Touch Event Unknown"},
      {7, 0x900, "The clipboard or primary selection changed"},
      {9, 0x1101, "An audio device has been removed."},
      {10, 0x1200, "Sensor was updated"},
      {12, 0x1400, "A new camera device is available"},
      {13, 2, "Flatpack"},
      {13, 4, "Unspecified"},
      {14, 2, "Dark"},
      {14, 0, "System Tint Theme Unknown"},
      {15, -1, "invalid"},
      {15, 5, "Right_trigger"},
      {16, 3, "Nnorth (Top face button (e.g. Xbox Y button) )"},
      {16, 25, "Btn #6"},
      {16, 26, "Controller Button Unknown"},
      {17, 12, "DCI P3 (SMPTE EG 432-1"},
      {18, 2, "Landscape (Flipped)"},
      {18, 0, "Screen Orientation Unknown"},
      {19, 0, "Quality Unknown"},
      {1000, 1, "Quality Unknown"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(Hrz4_Bu__SdlEnumName(c.category, c.value), c.text) << c.category << "/" << c.value;
}

TEST_F(SdlHost, MessageBoxWithoutDisplayAnswersEscape) {
  UnsetEnv("DISPLAY");
  UnsetEnv("WAYLAND_DISPLAY");
  EXPECT_EQ(Hrz4_Bu__MessageBox("t", "x", "OK", nullptr, nullptr), 1);
  EXPECT_EQ(Hrz4_Bu__MessageBox("t", "x", "OK", "Cancel", nullptr), 2);
  EXPECT_EQ(Hrz4_Bu__MessageBox("t", "x", "OK", nullptr, "Help"), 2) << "button 3 brings button 2 along";
}

TEST(SdlHostDeathTest, UnexpectedErrorReportShowsBothSides) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the death test reads stderr
        unsetenv("DISPLAY");
        SyKi_l.MoDz = &MoDz__Table;
        Hrz4_Bu__UnexpectedError(nullptr, 31, 15, "KiSDL_v", "Ho_k", 0, 0, "Smz_KiSDL__Smz_BriYa",
                                 "Hrz3_By05__SmzYaYi__KiSDL", 115, 0);
      },
      ::testing::ExitedWithCode(255),
      "UNEXPECTED ERROR\\^SmaTrx_Krz(.|\n)*KiSDL_v KrzHe Ho_k\n0 KrzHe 0\n0x0 KrzHe 0x0(.|\n)*Gwx: 115");
}
