// SDL host start and end: SDL with the system's hints and log bridge, the one
// host window and its host surface.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

// Brings up SDL for the program and takes it down again. Smz_KiSDL__Smz_BriYa allocates the KiSDL
// record, publishes it in SyKi_l.KiSDL_v, sets hints around SDL_Init, lists the displays, creates
// window 0 from its saved geometry, wraps the host pixels in a surface, shows the window and
// finally lists audio devices and controllers. Hrz4_Bu__HostEnd releases the handles and lists
// stored in that record, shuts the subsystems down and clears the global pointer. Displays must be
// listed before the window is created, because its placement reads their bounds.
static void HintsEarly(void) {
  SDL_SetHint("SDL_APP_ID", "Orvanta");
  SDL_SetHint("SDL_APP_NAME", "Orvanta");
  SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "0");
  SDL_SetHint("SDL_LOGGING", "0");
  SDL_SetHint("SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR", "1");
}

// Runs after video is up but before the audio and controller subsystems start, so their hints are
// in place by then. It also replaces the SDL_LOGGING value set by HintsEarly with priorities per
// category.
static void HintsLate(void) {
  SDL_SetHint("SDL_LOGGING", "app=info,assert=warn,test=verbose,*=error");
  SDL_SetHint("SDL_TIMER_RESOLUTION", "0");
  SDL_SetHint("SDL_AUDIO_CATEGORY", "playback");
  SDL_SetHint("SDL_VIDEO_MAC_FULLSCREEN_SPACES", "1");
  SDL_SetHint("SDL_WINRT_PRIVACY_POLICY_LABEL",
              "We will never collect or retain your data for any purpose other than connecting you to other users "
              "and performing transactions.");
  SDL_SetHint("SDL_AUDIO_DEVICE_APP_NAME", "Orvanta");
  SDL_SetHint("SDL_AUDIO_DEVICE_STREAM_NAME", "Orvanta Chat");
  SDL_SetHint("SDL_AUDIO_DEVICE_STREAM_ROLE", "Simulator");
  SDL_SetHint("SDL_ENABLE_SCREEN_KEYBOARD", "1");
  SDL_SetHint("SDL_TV_REMOTE_AS_JOYSTICK", "1");
}

static void LogMachine(HriKx_v* ctx) {
  ORV_LOG(ctx, 25, "Sandbox: %s SysTheme: %s", Hrz4_Bu__SdlEnumName(13, SDL_GetSandbox()),
          Hrz4_Bu__SdlEnumName(14, SDL_GetSystemTheme()));
  // SDL reports RAM in MiB, so it is multiplied by 1048576 to give bytes: 16384 MiB becomes
  // 17179869184.
  ORV_LOG(ctx, 27, "CPU Fo%u RAM %_$$3luB Cache_%ub SIMD_Align_%ub AVX2 %d AVX512_%d ARM %d/%d/%d/%d",
          (u32)SDL_GetNumLogicalCPUCores(), (unsigned long)SDL_GetSystemRAM() * 1048576ul,
          (u32)SDL_GetCPUCacheLineSize(), (u32)SDL_GetSIMDAlignment(), (int)SDL_HasAVX2(), (int)SDL_HasAVX512F(),
          (int)SDL_HasNEON(), (int)SDL_HasARMSIMD(), (int)SDL_HasLSX(), (int)SDL_HasLASX());
}

static void PowerAndScreenSaver(HriKx_v* ctx) {
  // SDL gives -1 for a time or charge it cannot determine, so -1 in the log means unknown.
  int seconds = -1, percent = -1;
  SDL_PowerState state = SDL_GetPowerInfo(&seconds, &percent);
  // SDL turns the screen saver off by default; this allows it again, and the log shows the
  // resulting state.
  SDL_EnableScreenSaver();
  ORV_LOG(ctx, 24, "WattSrc_%s ( %dsec %d%% ) ScreenSaver_%d", state > 1 ? "PlugIn" : "Battery", seconds, percent,
          (int)SDL_ScreenSaverEnabled());
}

// Window 0 at its saved geometry where that can be seen, else centred on the
// primary display; 960 x 540 when no size was ever stored.
static SDL_Window* WindowCreate(const KiSDL* host) {
  Hrz4_Bu__Rect bounds[KISDL_DISPLAYS], usable[KISDL_DISPLAYS];
  // The display list can be longer than the fixed arrays, so the count is clamped here. Setting
  // primary to count marks it as not found yet, since valid indexes end at count - 1.
  u32 count = host->DisplayCount < KISDL_DISPLAYS ? host->DisplayCount : KISDL_DISPLAYS, primary = count;
  SDL_DisplayID primary_id = SDL_GetPrimaryDisplay();
  for (u32 d = 0; d < count; ++d) {
    SDL_Rect r{};
    SDL_GetDisplayBounds(host->Displays[d], &r);
    bounds[d] = {r.x, r.y, r.w, r.h};
    usable[d] = host->DisplayUsable[d];
    if (host->Displays[d] == primary_id) primary = d;
  }
  // If SDL's primary display is not among the first count entries, the first display stands in.
  // With no displays, primary is already 0.
  if (primary == count && count) primary = 0;
  Hrz4_Bu__Rect place{};
  bool centred = Hrz4_Bu__WindowPlace(Hrz4_Bu__WindowWords(0), bounds, usable, count, primary, &place) != 0;
  // SDL_WINDOWPOS_CENTERED is a special coordinate value that SDL interprets itself, so place.X
  // and place.Y are ignored when centring; the size comes from place either way.
  i64 x = centred ? SDL_WINDOWPOS_CENTERED : place.X, y = centred ? SDL_WINDOWPOS_CENTERED : place.Y;
  i64 w = place.W, h = place.H;
  SDL_PropertiesID props = SDL_CreateProperties();
  SDL_SetStringProperty(props, SDL_PROP_WINDOW_CREATE_TITLE_STRING, "Orvanta");
  SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_X_NUMBER, x);
  SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_Y_NUMBER, y);
  SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_WIDTH_NUMBER, w);
  SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_HEIGHT_NUMBER, h);
  SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_FLAGS_NUMBER, 0x10002028);  // hidden, resizable, HiDPI, Vulkan
  SDL_Window* window = SDL_CreateWindowWithProperties(props);
  // The property set only carries the creation arguments and can go once the window exists or
  // creation has failed.
  SDL_DestroyProperties(props);
  return window;
}

static void WindowReport(HriKx_v* ctx, SDL_Window* window) {
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  const char* driver = SDL_GetCurrentVideoDriver();
  // The size is in real pixels, which on a scaled display can exceed the window's logical size. A
  // display scale of 1.5 is logged as 144 DPI, taking 96 as the unscaled value.
  ORV_LOG(ctx, 27, "GUI[ %s ] %u x %u DPI_%1.1f", driver ? driver : "?", (u32)pw, (u32)ph,
          (f64)SDL_GetWindowDisplayScale(window) * 96.0);
  SDL_PropertiesID props = SDL_GetWindowProperties(window);
  if (driver && !strcmp(driver, "x11")) {
    void* display = SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr);
    i64 xwindow = SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
    if (display && xwindow)
      ORV_LOG(ctx, 24, "X11 Prop: Screen_#%d Win_x%X",
              (int)SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_SCREEN_NUMBER, 0), (u32)xwindow);
  } else if (driver && !strcmp(driver, "wayland")) {
    if (SDL_GetPointerProperty(props, SDL_PROP_WINDOW_WAYLAND_DISPLAY_POINTER, nullptr) &&
        SDL_GetPointerProperty(props, SDL_PROP_WINDOW_WAYLAND_SURFACE_POINTER, nullptr))
      ORV_LOG(ctx, 24, "Wayland Prop");
  }
}

static void WindowShow(HriKx_v* ctx, KiSDL* host, SDL_Window* window) {
  SDL_Surface* canvas = host->HostSurface;
  // SDL_GetWindowSurface would create a surface where there is none, so it is called only if the
  // window already has one. Otherwise the surface steps below are skipped and the window is simply
  // shown.
  SDL_Surface* surface = SDL_WindowHasSurface(window) ? SDL_GetWindowSurface(window) : nullptr;
  if (surface) {
    SDL_SetSurfaceColorspace(surface, SDL_COLORSPACE_SRGB_LINEAR);
    u32 space = (u32)SDL_GetSurfaceColorspace(surface);
    // SDL packs a colour space into one word: range in bits 24 to 27, primaries in 10 to 14,
    // transfer in 5 to 9. The linear sRGB value 0x12000500 logs as 2, 1 and 8.
    ORV_LOG(ctx, 24, "CLRSPC: FullBits_%u Primaries_%u Xfer_%u", (space >> 24) & 15, (space >> 10) & 31,
            (space >> 5) & 31);
  }
  if (SDL_LockSurface(canvas)) {
    SDL_FillSurfaceRect(canvas, nullptr, SDL_MapSurfaceRGBA(canvas, 255, 255, 64, 255));
    SDL_UnlockSurface(canvas);
  }
  if (surface) {
    // The conversion is a trial of whether the window's format can be turned into the canvas
    // format; the result is discarded. SDL_DestroySurface accepts null, so failure needs no extra
    // branch.
    SDL_Surface* converted = SDL_ConvertSurface(surface, canvas->format);
    if (!converted) ORV_LOG(ctx, 31, "COLOR_FMT: %s", SDL_GetError());
    SDL_DestroySurface(converted);
    SDL_BlendMode canvas_blend = 0, window_blend = 0;
    SDL_GetSurfaceBlendMode(canvas, &canvas_blend);
    SDL_GetSurfaceBlendMode(surface, &window_blend);
    ORV_LOG(ctx, 24, "HryVoBry: Kru_x%X BuKu_x%X", (u32)canvas_blend, (u32)window_blend);
    SDL_ShowWindow(window);
    // Showing a window is asynchronous on some systems; the sync waits for pending window changes,
    // within a time limit, before the state is read.
    SDL_SyncWindow(window);
    ORV_LOG(ctx, 29, "DxPo: BuKu_%s %s", SDL_GetPixelFormatName(surface->format),
            SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(window)));
  } else {
    SDL_ShowWindow(window);
    SDL_SyncWindow(window);
  }
  const SDL_DisplayMode* mode = SDL_GetWindowFullscreenMode(window);
  // A null mode means that fullscreen would use the borderless desktop mode, not that the query
  // failed.
  if (mode)
    ORV_LOG(ctx, 29, "MxPoTra__De: Ve_%u, %uFps_%1.1fHz", (u32)mode->w, (u32)mode->h, (f64)mode->refresh_rate);
  else
    ORV_LOG(ctx, 29, "MxPoTra__DeHo: NO DEFAULT FULLSCREEN");
}

// A busy X server turns a connection away when its queue of waiting clients
// is full (the client sees EAGAIN); that passes in a moment, so a start tries
// again for a few seconds before it gives up. SDL3 has no separate timer
// subsystem: timers come with SDL itself.
bool Hrz4_Bu__SdlInitVideo(HriKx_v* ctx) {
  // Seven waits give eight attempts and 3550 ms of waiting in total before giving up.
  static constexpr u32 kWaitsMs[] = {50, 100, 200, 400, 800, 1000, 1000};
  for (u32 attempt = 0;; ++attempt) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO)) return true;
    // SDL's own reason first: the report's text alone cannot say why.
    ORV_LOG(ctx, 31, "SDL_Init: %s", SDL_GetError());
    // Reached after the eighth failure, when attempt is 7; testing before the delay keeps the
    // index inside the table.
    if (attempt == sizeof kWaitsMs / sizeof kWaitsMs[0]) return false;
    SDL_Delay(kWaitsMs[attempt]);
  }
}

void Smz_KiSDL__Smz_BriYa(HriKx_v* ctx) {
  // Zeroed memory matters: the joystick code and Hrz4_Bu__HostEnd treat a null field as nothing to
  // close or free.
  KiSDL* host = (KiSDL*)calloc(1, sizeof(KiSDL));
  if (!host)
    Hrz4_Bu__UnexpectedError(ctx, 31, 15, "KiSDL_v", "Ho_k", 0, 0, "Smz_KiSDL__Smz_BriYa",
                             "Hrz3_By05__SmzYaYi__KiSDL", 115, 0);
  host->VideoFlag = 1;
  SyKi_l.KiSDL_v = host;

  HintsEarly();
  Hrz4_Bu__SdlLogSetup(ctx);
  Hrz4_Bu__XErrorLog__Ya();
  if (!Hrz4_Bu__SdlInitVideo(ctx))
    ORV_FATAL(ctx, 31, 11, "Failed to get required OS-Interface from Linux Kernel 6.5");
  // SDL hands ctx back to the filter with each event, so it has to stay valid as long as the
  // filter is installed.
  SDL_SetEventFilter(Hrz4_Bu__BriDz_SmuHi, ctx);
  LogMachine(ctx);
  HintsLate();

  SDL_SetEventEnabled(SDL_EVENT_DROP_FILE, true);
  // Both calls return strings the caller owns; they are freed at once and their content is not
  // used.
  SDL_free(SDL_GetClipboardText());
  SDL_free(SDL_GetPrimarySelectionText());
  SDL_HideCursor();
  PowerAndScreenSaver(ctx);
  // Fills Displays, DisplayCount and DisplayUsable, which WindowCreate reads next.
  Hrz4_Bu__ListDisplays(ctx, host);

  SDL_Window* window = WindowCreate(host);
  host->WindowCount = 1;
  host->Windows[0] = window;
  // The record stays published with Windows[0] null although WindowCount is 1, so users must test
  // the pointer, as the hot keys' resize does.
  if (!window) {
    ORV_LOG(ctx, 24, "SDL_CreateWindow failed (%s)", SDL_GetError());
    SDL_Quit();
    return;
  }
  SDL_SetWindowFocusable(window, true);
  SDL_SetWindowMouseGrab(window, false);
  SDL_SetWindowKeyboardGrab(window, false);
  SDL_SetWindowMinimumSize(window, 256, 256);
  WindowReport(ctx, window);

  // SDL does not copy these pixels: HostPixels must outlive the surface. The last argument is the
  // row length in bytes, at four bytes per pixel.
  host->HostSurface = SDL_CreateSurfaceFrom(KISDL_SURFACE_SIDE, KISDL_SURFACE_SIDE, SDL_PIXELFORMAT_BGRA8888,
                                            host->HostPixels, KISDL_SURFACE_SIDE * 4);
  if (!host->HostSurface) {
    ORV_LOG(ctx, 24, "SDL_Create Canvas failed (%s)", SDL_GetError());
    SDL_Quit();
    return;
  }
  // The drag handle is a convenience: without it the window still opens, since
  // a window that never shows could not even be closed.
  if (!SDL_SetWindowHitTest(window, Hrz4_Bu__BuKu__Dro_y, host->HostSurface))
    ORV_LOG(ctx, 31, "Couldn't set hit test callback: %s", SDL_GetError());
  WindowShow(ctx, host, window);

  Hrz4_Bu__ListAudioDevices(ctx, host);
  Hrz4_Bu__ListControllers(ctx, host, window);
}

// Frees a list SDL handed out and forgets it.
template <typename T>
static void FreeList(T*& list) {
  // SDL_free ignores null, and the reference parameter clears the caller's own field, so a second
  // pass would free nothing.
  SDL_free(list);
  list = nullptr;
}

void Hrz4_Bu__HostEnd(HriKx_v* ctx) {
  KiSDL* host = (KiSDL*)SyKi_l.KiSDL_v;
  // A host that was never started, or was already ended, makes this call do nothing.
  if (!host) return;
  ORV_LOG(ctx, 29, "KiSDL__END");
  ORV_LOG(ctx, 29, "HraKu__END");
  ORV_LOG(ctx, 29, "MzPo__END");
  for (u32 i = 0; i < KISDL_CAMERAS; ++i) {
    if (!host->Cameras[i]) continue;
    ORV_LOG(ctx, 27, "CAM_CLOSE CRASHES");
    SDL_CloseCamera(host->Cameras[i]);
    host->Cameras[i] = nullptr;
  }
  SDL_QuitSubSystem(SDL_INIT_CAMERA);
  ORV_LOG(ctx, 29, "MzMo__END");
  // The haptic device goes before the joystick it was opened from, and both go before their
  // subsystems are shut down.
  if (host->MxBe__Ka_v) SDL_CloseHaptic(host->MxBe__Ka_v);
  host->MxBe__Ka_v = nullptr;
  if (host->OpenedJoystick) SDL_CloseJoystick(host->OpenedJoystick);
  host->OpenedJoystick = nullptr;
  FreeList(host->Haptics);
  FreeList(host->Joysticks);
  FreeList(host->TouchDevices);
  FreeList(host->FurtherDevices);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMEPAD | SDL_INIT_SENSOR);
  ORV_LOG(ctx, 29, "MzPe__END");
  FreeList(host->AudioCaptureDevices);
  ORV_LOG(ctx, 29, "MxPe__END");
  FreeList(host->AudioOutputDevices);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ORV_LOG(ctx, 29, "MxPo__END");
  FreeList(host->Displays);
  ORV_LOG(ctx, 29, "Gwa__END");
  // Destroying the surface leaves HostPixels alone, since SDL never owned that memory; it must
  // happen before the host record is freed below.
  SDL_DestroySurface(host->HostSurface);
  host->HostSurface = nullptr;
  SDL_DestroyWindow(host->Windows[0]);
  host->Windows[0] = nullptr;
  ORV_LOG(ctx, 29, "BuKu__END");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ORV_LOG(ctx, 29, "BuJe__END");
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  ORV_LOG(ctx, 29, "KiSDL__QUIT");
  // Cleans up whatever SDL still holds after the separate subsystem shutdowns.
  SDL_Quit();
  free(host);
  // Clearing the global tells other code, such as RendererRestart, that there is no host window
  // any more.
  SyKi_l.KiSDL_v = nullptr;
}
