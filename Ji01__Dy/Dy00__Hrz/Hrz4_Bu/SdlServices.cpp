// The SDL host's small services: SDL's log routed into the system log, the
// life-cycle event filter, the window hit test, the error message box and the
// unexpected-error report.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>

static const char* LogCategoryName(int category) {
  return category >= 0 && category <= 8 ? Hrz4_Bu__SdlEnumName(0, category) : "Unknown";
}

// SDL calls this from its own threads too; the log serialises itself.
void Hrz4_Bu__SdlLogOutput(void* ctx, int category, SDL_LogPriority priority, const char* message) {
  static constexpr u32 kLevel[SDL_LOG_PRIORITY_COUNT] = {
      6,  // invalid
      1,  // trace: as verbose
      1,  // verbose
      2,  // debug
      3,  // info
      4,  // warn
      7,  // error
      7,  // critical
  };
  if (!SyKi_l.MoDz) return;
  u32 level = (u32)priority < SDL_LOG_PRIORITY_COUNT ? kLevel[priority] : 6;
  ORV_LOG((HriKx_v*)ctx, 176 + level, "SDL_%s = %s", LogCategoryName(category), message ? message : "");
}

void Hrz4_Bu__SdlLogSetup(HriKx_v* ctx) {
  SDL_SetLogPriorities(SDL_LOG_PRIORITY_INFO);
  SDL_SetLogPriority(SDL_LOG_CATEGORY_TEST, SDL_LOG_PRIORITY_DEBUG);
  SDL_SetLogPriority(SDL_LOG_CATEGORY_CUSTOM, SDL_LOG_PRIORITY_DEBUG);
  SDL_SetLogOutputFunction(Hrz4_Bu__SdlLogOutput, ctx);
}

bool Hrz4_Bu__BriDz_SmuHi(void* ctx, SDL_Event* event) {
  static constexpr const char* kLifeCycle[6] = {
      "EVT: App terminating",
      "EVT: App LOW_MEMORY WARN!",
      "EVT: App will enter the background",
      "EVT: App entered the background",
      "EVT: App will enter the foreground",
      "EVT: App entered the foreground",
  };
  u32 type = event->type;
  if (type >= SDL_EVENT_TERMINATING && type <= SDL_EVENT_DID_ENTER_FOREGROUND && SyKi_l.MoDz)
    ORV_LOG((HriKx_v*)ctx, 30, "%s", kLifeCycle[type - SDL_EVENT_TERMINATING]);
  return true;
}

// An opaque host-surface pixel under the point makes that part of the window a
// drag handle.
SDL_HitTestResult Hrz4_Bu__BuKu__Dro_y(SDL_Window*, const SDL_Point* point, void* host_surface) {
  SDL_Surface* surface = (SDL_Surface*)host_surface;
  if (!surface || !point) return SDL_HITTEST_NORMAL;
  Uint8 r, g, b, a;
  if (!SDL_ReadSurfacePixel(surface, point->x, point->y, &r, &g, &b, &a)) return SDL_HITTEST_NORMAL;
  return a != 0 ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

static bool DisplayAvailable(void) {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

int Hrz4_Bu__MessageBox(const char* title, const char* text, const char* button1, const char* button2,
                        const char* button3) {
  SDL_MessageBoxButtonData buttons[3];
  int count = 0;
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, button1 ? button1 : ""};
  if (button2 || button3) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, button2 ? button2 : ""};
  if (button3) buttons[count++] = {0, 3, button3};
  // Without a desktop to show it on, the box answers as if Escape was pressed,
  // so nothing ever waits for a user who cannot see it.
  int escape = count > 1 ? 2 : 1;
  if (!DisplayAvailable()) return escape;

  const SDL_MessageBoxColorScheme colours = {{
      {136, 16, 16},    // background
      {255, 255, 255},  // text
      {255, 255, 136},  // button border
      {80, 12, 6},      // button background
      {187, 187, 255},  // button selected
  }};
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_ERROR;
  box.window = nullptr;
  box.title = title ? title : "";
  box.message = text ? text : "";
  box.numbuttons = count;
  box.buttons = buttons;
  box.colorScheme = &colours;
  int chosen = -1;
  if (!SDL_ShowMessageBox(&box, &chosen) || chosen < 1) return escape;
  return chosen;
}

void Hrz4_Bu__PushTestKey(void) {
  SDL_Event event{};
  event.type = SDL_EVENT_KEY_DOWN;
  event.key.timestamp = SDL_GetTicksNS();
  event.key.key = SDLK_1;
  event.key.scancode = SDL_SCANCODE_1;
  event.key.down = true;
  SDL_PushEvent(&event);
}

void Hrz4_Bu__LAUNCHBAR__BriYa(void) {}

void Hrz4_Bu__UnexpectedErrorAs(HriKx_v* ctx, u32 code, u32 sub_code, const char* a_text, const char* relation,
                                const char* b_text, i64 a, i64 b, const char* function, const char* file, int line) {
  ORV_FATAL(ctx, code, sub_code,
            "\n\n!!! UNEXPECTED ERROR^SmaTrx_Krz !!!\n\nCAUSE^Gre:\n%s %s %s\n%ld %s %ld\n0x%lX %s 0x%lX\n\n"
            "@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n\n\n",
            a_text, relation, b_text, (long)a, relation, (long)b, (unsigned long)a, relation, (unsigned long)b,
            function, file, line);
  abort();  // the fatal report does not return
}

void Hrz4_Bu__UnexpectedError(HriKx_v* ctx, u32 code, u32 sub_code, const char* a_text, const char* b_text, i64 a,
                              i64 b, const char* function, const char* file, int line, int reached) {
  Hrz4_Bu__UnexpectedErrorAs(ctx, code, sub_code, a_text, reached ? ">=" : "KrzHe", b_text, a, b, function, file,
                             line);
}
