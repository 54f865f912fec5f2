// The size keys on real X screens of two sizes: whatever size a key asks for,
// the whole window stays on the screen and no side drops below the minimum.
#include "HostSupport.h"

using namespace host_test;

namespace {

class SizeKeys : public HostEnv {};

struct Screen {
  const char* Spec;
  int W, H;
};

struct SizeKey {
  const char* Name;
  SDL_Keycode Key;
  SDL_Keymod Mod;
  int W, H;  // what the key asks for
};

constexpr Screen kScreens[] = {{"1920x1080x24", 1920, 1080}, {"1280x720x24", 1280, 720}};
constexpr SizeKey kKeys[] = {
    {"F4", SDLK_F4, SDL_KMOD_NONE, 1280, 720},
    {"Shift+F4", SDLK_F4, SDL_KMOD_LSHIFT, 720, 1280},
    {"F5", SDLK_F5, SDL_KMOD_NONE, 1920, 1080},
    {"Shift+F5", SDLK_F5, SDL_KMOD_RSHIFT, 1080, 1920},
};

TEST_F(SizeKeys, EveryKeyLeavesTheWholeWindowOnTheScreen) {
  u16* words = Hrz4_Bu__WindowWords(0);
  for (const Screen& screen : kScreens) {
    orvanta_test::XvfbDisplay display(screen.Spec);
    if (!UseDisplay(&display)) return;
    for (const SizeKey& k : kKeys) {
      SCOPED_TRACE(testing::Message() << k.Name << " on " << screen.W << "x" << screen.H);
      for (int i = 4; i < 8; ++i) words[i] = 0;  // the default window, centred
      Smz_KiSDL__Smz_BriYa(nullptr);
      ASSERT_NE(Host(), nullptr);
      SDL_Window* window = Host()->Windows[0];
      ASSERT_NE(window, nullptr) << AllRecords();
      SDL_Event key{};
      key.type = SDL_EVENT_KEY_DOWN;
      key.key.key = k.Key;
      key.key.mod = k.Mod;
      key.key.down = true;
      Hrz4_Bu__OnKeyEvent(nullptr, &key);
      SDL_SyncWindow(window);
      int x = -1, y = -1, w = 0, h = 0;
      SDL_GetWindowPosition(window, &x, &y);
      SDL_GetWindowSize(window, &w, &h);
      EXPECT_EQ(w, std::min(k.W, screen.W));
      EXPECT_EQ(h, std::min(k.H, screen.H));
      EXPECT_GE(x, 0);
      EXPECT_GE(y, 0);
      EXPECT_LE(x + w, screen.W) << "x " << x << ", width " << w;
      EXPECT_LE(y + h, screen.H) << "y " << y << ", height " << h;
      Hrz4_Bu__HostEnd(nullptr);
    }
  }
  for (int i = 4; i < 8; ++i) words[i] = 0;
}

}  // namespace
