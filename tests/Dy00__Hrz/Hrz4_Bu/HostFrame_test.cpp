/*
 * Drives the per-frame host function and its event handlers, first with hand-built events and
 * recorded saves, then with a real window on a private X display. The windowed tests get a display
 * or return, start the host, check that it exists, and only then run frames. A frame returns 1 to
 * go on and 0 to end the loop. Results are read from the shared view state, the event queue or the
 * window title.
 */
#include "HostSupport.h"

#include <thread>

using namespace host_test;

class HostFrame : public HostEnv {};

static SDL_Event Event(u32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST_F(HostFrame, NoHostEndsTheLoop) {
  ASSERT_EQ(SyKi_l.KiSDL_v, nullptr);
  EXPECT_EQ(Hrz4_Bu__HostFrame(nullptr), 0);
}

TEST_F(HostFrame, EventsReachTheirSlots) {
  EXPECT_EQ(Hrz4_Bu__EventHandlers[2], &Hrz4_Bu__OnWindowEvent);
  EXPECT_EQ(Hrz4_Bu__EventHandlers[3], &Hrz4_Bu__OnKeyEvent);
  EXPECT_EQ(Hrz4_Bu__EventHandlers[10], &Hrz4_Bu__OnDropEvent);
  for (u32 slot : {0u, 1u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 15u}) EXPECT_EQ(Hrz4_Bu__EventHandlers[slot], &Hrz4_Bu__OnEventIgnored);

  u16* words = Hrz4_Bu__WindowWords(0);
  SDL_Event moved = Event(SDL_EVENT_WINDOW_MOVED);
  moved.window.data1 = -100;
  moved.window.data2 = 40;
  Hrz4_Bu__JeDruMi(nullptr, &moved);
  // Positions are stored unsigned with 32767 added, so negative coordinates fit: -100 becomes
  // 32667 and 40 becomes 32807.
  EXPECT_EQ(words[4], 32667);
  EXPECT_EQ(words[5], 32807);
  ASSERT_EQ(Saves().size(), 1u);
  EXPECT_EQ(Saves()[0], std::make_pair(5u, 0u));

  SDL_Event sized = Event(SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED);
  sized.window.data1 = 1280;
  sized.window.data2 = 720;
  Hrz4_Bu__JeDruMi(nullptr, &sized);
  EXPECT_EQ(words[6], 1280);
  EXPECT_EQ(words[7], 720);
  EXPECT_EQ(Saves().size(), 2u);

  // Sensor and camera events share the window and mouse slots but change nothing.
  SDL_Event sensor = Event(SDL_EVENT_SENSOR_UPDATE);
  // Were this taken for a resize, words[6] would become 5 instead of staying 1280.
  sensor.window.data1 = 5;
  Hrz4_Bu__JeDruMi(nullptr, &sensor);
  SDL_Event shown = Event(SDL_EVENT_WINDOW_SHOWN);
  shown.window.windowID = 7;
  Hrz4_Bu__JeDruMi(nullptr, &shown);
  EXPECT_EQ(words[6], 1280);
  EXPECT_EQ(Saves().size(), 2u);
  EXPECT_EQ(CodeOf("BuKu_7 shown"), 32);

  char name[] = "/tmp/dropped file.txt";
  SDL_Event drop = Event(SDL_EVENT_DROP_FILE);
  drop.drop.data = name;
  Hrz4_Bu__JeDruMi(nullptr, &drop);
  SDL_Event position = Event(SDL_EVENT_DROP_POSITION);
  position.drop.windowID = 3;
  position.drop.x = 12.5f;
  position.drop.y = 40;
  Hrz4_Bu__JeDruMi(nullptr, &position);
  EXPECT_EQ(CodeOf("Drop: /tmp/dropped file.txt"), 32);
  EXPECT_EQ(CodeOf("BuJe: Drag and drop moving Win_3: 12.5,40"), 32) << AllRecords();
  for (int i = 4; i < 8; ++i) words[i] = 0;
}

TEST_F(HostFrame, QuitInTheQueueEndsAtOnceAndLeavesTheRest) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Hrz4_Bu__HostFrame(nullptr), 1);
  u32 frames = Host()->FrameCount;
  EXPECT_EQ(frames, 5u);

  u32 user = SDL_RegisterEvents(1);
  SDL_Event before = Event(user), quit = Event(SDL_EVENT_QUIT), after = Event(user);
  before.user.code = 1;
  after.user.code = 2;
  ASSERT_TRUE(SDL_PushEvent(&before));
  ASSERT_TRUE(SDL_PushEvent(&quit));
  ASSERT_TRUE(SDL_PushEvent(&after));
  EXPECT_EQ(Hrz4_Bu__HostFrame(nullptr), 0);
  EXPECT_EQ(Host()->FrameCount, frames) << "a quitting frame is not counted";
  SDL_Event left[4];
  // Peeking leaves the queue as it is, and the type range limits the count to the two marker
  // events. Code 1 was taken before the quit ended the frame, so just code 2 may remain.
  int n = SDL_PeepEvents(left, 4, SDL_PEEKEVENT, user, user);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(left[0].user.code, 2);
}

// A slow frame can receive the whole press and release of Ctrl+Alt+Q at once:
// the key event's own modifiers decide, not the keyboard state after the pump.
TEST_F(HostFrame, CtrlAltQQuitsFromTheKeyEventAlone) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  // One Ctrl with one Alt is enough, whichever side each is on. SDL_KMOD_CTRL and SDL_KMOD_ALT
  // hold the bits of both sides, so even two keys of one kind must not quit.
  struct {
    SDL_Keymod mod;
    int frame;
  } const cases[] = {{SDL_KMOD_LCTRL | SDL_KMOD_RALT, 0}, {SDL_KMOD_CTRL, 1}, {SDL_KMOD_ALT, 1}};
  for (const auto& c : cases) {
    SDL_Event down = Event(SDL_EVENT_KEY_DOWN);
    down.key.scancode = SDL_SCANCODE_Q;
    down.key.key = SDLK_Q;
    down.key.mod = c.mod;
    down.key.down = true;
    // A pushed event enters the queue without changing SDL's keyboard state, so the modifiers must
    // come from key.mod.
    ASSERT_TRUE(SDL_PushEvent(&down));
    EXPECT_EQ(Hrz4_Bu__HostFrame(nullptr), c.frame) << c.mod;
    // A frame that quits leaves later events queued; emptying the queue keeps them out of the next
    // case.
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }
}

TEST_F(HostFrame, RealMovesAndResizesReachTheViewState) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  SDL_Window* window = Host()->Windows[0];
  u16* words = Hrz4_Bu__WindowWords(0);
  SDL_SetWindowPosition(window, 300, 200);
  SDL_SyncWindow(window);
  // The window has moved by now, but the words follow once a host frame dispatches the event:
  // 33067 and 32967.
  EXPECT_TRUE(FramesUntil([&] { return words[4] == 300 + 32767 && words[5] == 200 + 32767; }))
      << words[4] << "," << words[5];
  SDL_SetWindowSize(window, 700, 400);
  SDL_SyncWindow(window);
  EXPECT_TRUE(FramesUntil([&] { return words[6] == 700 && words[7] == 400; })) << words[6] << "x" << words[7];
  EXPECT_FALSE(Saves().empty());
  for (int i = 4; i < 8; ++i) words[i] = 0;
}

TEST_F(HostFrame, TitleShowsFrameStatistics) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  u16* words = Hrz4_Bu__WindowWords(0);
  // With no measured time the rates must read 0. The 506.3KiPix comes from 960 x 540 pixels:
  // 518400 / 1024 = 506.25.
  words[10] = 0;
  words[11] = 0;
  ASSERT_EQ(Hrz4_Bu__HostFrame(nullptr), 1);
  std::string title = SDL_GetWindowTitle(Host()->Windows[0]);
  EXPECT_EQ(title.rfind("Orvanta v4.18_r1___{ ", 0), 0u) << title;
  EXPECT_NE(title.find("( W_0.0ms, G_0.0ms 506.3KiPix 0.0Pix/sec Fps_0 )"), std::string::npos) << title;

  // Times are stored in sixteenths of a millisecond: 266 / 16 = 16.625. That gives 1000 / 16.625,
  // about 60 frames per second, and 518400 pixels at that rate make 29.7 MiPix per second.
  words[10] = 266;  // 16.6 ms
  words[11] = 40;   // 2.5 ms
  ASSERT_EQ(Hrz4_Bu__HostFrame(nullptr), 1);
  title = SDL_GetWindowTitle(Host()->Windows[0]);
  EXPECT_NE(title.find("( W_16.6ms, G_2.5ms 506.3KiPix 29.7MiPix/sec Fps_60 )"), std::string::npos) << title;
  words[10] = words[11] = 0;
}

TEST_F(HostFrame, TitleNamesTheEditPosition) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  Hrz4_Bu__ViewState& view = SyKi_l.ViewState;
  view.Hri[VIEW_HRI_WINDOW] = 0;
  view.BuKu[0][VIEW_WIN_COLUMNS] = 2;
  view.BuKu[0][VIEW_WIN_COLUMN] = 1;
  view.BuKu[0][VIEW_WIN_ROW] = 0;
  // Column 1 of row 0 is pane 1, so the first case reads this program. The title counts from one:
  // 33 shows as 34, and field 0 as Detail_1.
  view.BuKuMz[0][1][VIEW_PANE_PROGRAM] = 33;
  struct {
    u16 mode, field;
    const char* part;
  } const cases[] = {
      {2, 0, "{ Vis: JiJa20__BALLKARV }___[ Detail_1/12 Pick Program = 34 ]"},
      {0, 8, "{ Layout: Visualizer }___[ Detail_9/9 Pick Hilite Program = 1 ]"},
      {1, 3, "{ Chip: None }___[ Detail_4/4 Pick Chip = 1 ]"},
      {3, 1, "{ Scene: Workbench }___[ Detail_2/4 Pick Observer = 1 ]"},
      {4, 1, "{ Thing: Observer }___[ Detail_2/6 Pick Size = 1 ]"},
      {9, 0, "{ Mode: Unknown }___[ Detail_1/0 - = 0 ]"},
  };
  for (const auto& c : cases) {
    view.Hri[VIEW_HRI_MODE] = c.mode;
    // Modes 0 to 4 each keep their field number in a slot of their own. Mode 9 has none, so the
    // guard avoids writing past those slots.
    if (c.mode < 5) view.Hri[VIEW_HRI_FIELD + c.mode] = c.field;
    ASSERT_EQ(Hrz4_Bu__HostFrame(nullptr), 1);
    std::string title = SDL_GetWindowTitle(Host()->Windows[0]);
    EXPECT_NE(title.find(c.part), std::string::npos) << title;
  }
}

// Ctrl+Alt+Q through the real X keyboard: either Ctrl with either Alt quits;
// Ctrl or Alt alone with Q does not.
TEST_F(HostFrame, CtrlAltQQuitsOthersDoNot) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  SDL_Window* window = Host()->Windows[0];
  std::vector<std::string> env = Xvfb->Env();
  std::string id = std::to_string((unsigned long)SDL_GetNumberProperty(SDL_GetWindowProperties(window),
                                                                       SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  orvanta_test::Xdo({"mousemove", "--window", id, "400", "300"}, env);
  // Keys sent without a window id go to the focused window, so focus must be here before the first
  // chord.
  orvanta_test::Xdo({"windowfocus", "--sync", id}, env);
  struct {
    const char* keys;
    bool quits;
  } const cases[] = {
      {"ctrl+q", false},
      {"alt+q", false},
      {"Control_L+Alt_L+q", true},
      {"Control_R+Alt_L+q", true},
      {"Control_L+Alt_R+q", true},
  };
  for (const auto& c : cases) {
    while (SDL_HasEvents(0, 0xFFFF)) SDL_FlushEvents(0, 0xFFFF);
    orvanta_test::Xdo({"keydown", c.keys}, env);
    bool ended = false;
    // Up to 60 frames with 5 ms after each, so a chord that must not quit is watched for at least
    // 300 ms.
    for (int i = 0; i < 60 && !ended; ++i) {
      ended = Hrz4_Bu__HostFrame(nullptr) == 0;
      SDL_Delay(5);
    }
    orvanta_test::Xdo({"keyup", c.keys}, env);
    // Pumping without a host frame collects late key events for about 100 ms, and the flush then
    // drops them before the next chord.
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    SDL_FlushEvents(0, 0xFFFF);
    EXPECT_EQ(ended, c.quits) << c.keys;
  }
}
