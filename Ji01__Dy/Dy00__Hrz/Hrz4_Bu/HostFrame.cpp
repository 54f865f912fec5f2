// The host frame: drain SDL's queue into the event handlers, stop on a quit
// request, write the window title, show camera pictures, count the frame.
#include "Hrz4_Bu.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

// A quit request: SDL's quit event, or Q pressed with a Ctrl and an Alt key.
// The key event carries the modifiers of its own moment: the keyboard state
// after a pump may already show the keys released when a slow frame let the
// whole press and release arrive together.
static bool QuitRequested(const SDL_Event* event) {
  if (event->type == SDL_EVENT_QUIT) return true;
  if (event->type != SDL_EVENT_KEY_DOWN) return false;
  SDL_Keymod mods = event->key.mod;
  return event->key.scancode == SDL_SCANCODE_Q && (mods & SDL_KMOD_CTRL) && (mods & SDL_KMOD_ALT);
}

static void TitleSet(HriKx_v* ctx, KiSDL* host) {
  char title[2048];
  Hrz4_Bu__TitleFormat(ctx, host, title, sizeof title);
  if (host->Windows[0]) SDL_SetWindowTitle(host->Windows[0], title);
}

static void CameraShow(HriKx_v* ctx, KiSDL* host) {
  u32 c = host->CurrentCamera;
  if (c >= KISDL_CAMERAS || !host->Cameras[c]) return;
  Uint64 stamp = 0;
  SDL_Surface* frame = SDL_AcquireCameraFrame(host->Cameras[c], &stamp);
  if (frame) {
    if (host->HostSurface) SDL_BlitSurfaceScaled(frame, nullptr, host->HostSurface, nullptr, SDL_SCALEMODE_LINEAR);
    SDL_ClearError();
    SDL_ReleaseCameraFrame(host->Cameras[c], frame);
    const char* error = SDL_GetError();
    if (error && *error) ORV_LOG(ctx, 31, "Err ReleaseCameraFrame: %s", error);
  }
  host->CameraFrames[c] += 1;
}

int Hrz4_Bu__HostFrame(HriKx_v* ctx) {
  KiSDL* host = (KiSDL*)SyKi_l.KiSDL_v;
  if (!host || Hrz5_Ki__StopSignal()) return 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Hrz4_Bu__JeDruMi(ctx, &event);
    if (QuitRequested(&event)) return 0;
  }
  TitleSet(ctx, host);
  CameraShow(ctx, host);
  host->FrameCount += 1;
  return 1;
}
