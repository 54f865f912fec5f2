// Screens for windows. SDL and the presenters belong to the main thread and a
// screen to the brains, so the window's display crosses over as a small
// record under a lock: the main thread puts it when it changed, the
// operation takes it. One brain at a time works on a window (the others
// leave it to that brain, which takes what came meanwhile before it lets
// go), so two resizes in quick succession are applied in their order.
#include <string.h>

#include <mutex>

#include "HandlerFrame.h"
#include "HostBox.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hrz0_Yx.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogScreen = 449;
constexpr u32 kScreensFlags = 0x400 | 0x100;  // the scheduler's screen walk, the target drain
constexpr f32 kDefaultRate = 60.0f;
// A window's screen starts on the first typing channel: its interface source
// is broadcast item 109 (the set-source call adds 41 to the high half of b),
// which shows the current theme's Trova, where the typed app's bodies are.
// The other three sources stay as the add found them.
constexpr u32 kTypingItem = 109, kInterfaceSourceBase = 41;
constexpr u64 kTypingInterface = (u64)(kTypingItem - kInterfaceSourceBase) << 32 | 0xFFFFFFFFu;
constexpr u64 kKeepSources = ~0ull;

// A window's display as the screen copies it.
struct WindowDisplay {
  u32 Width, Height;
  f32 RefreshRate;
  f32 PositionX, PositionY;
};

enum class Stage : u8 { None, Screen, Refused };

struct Window {
  WindowDisplay Display;
  bool Handed;   // Display holds something
  bool Pending;  // not yet taken by a brain
  bool Busy;     // a brain works on the window
  Stage At;
};

std::mutex gLock;
Window gWindows[HRY0_BRI_WINDOWS];

// The window's pending display when no other brain works on it; the caller
// then owns the window until Next answers false.
bool Claim(u32 w, WindowDisplay* display, Stage* at) {
  std::lock_guard<std::mutex> hold(gLock);
  Window& x = gWindows[w];
  if (!x.Pending || x.Busy) return false;
  x.Pending = false;
  x.Busy = true;
  *display = x.Display;
  *at = x.At;
  return true;
}

bool Next(u32 w, Stage done, WindowDisplay* display) {
  std::lock_guard<std::mutex> hold(gLock);
  Window& x = gWindows[w];
  x.At = done;
  if (!x.Pending) {
    x.Busy = false;
    return false;
  }
  x.Pending = false;
  *display = x.Display;
  return true;
}

// Rows up to n of a host table, zeroed, under its gate; false when the table
// cannot be held or grown.
bool RowsUpTo(HriKx_v* ctx, u32 gate, u32 table, u32 n) {
  JxKo__Ti_t* t = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, gate, 1, table, 0);
  if (!t) return false;
  while (t->JxKz_KuTi.Most <= n) {
    void* row = KriChe__Jx_Cha__JxKz_Frz_p(ctx, table);
    if (!row) break;
    memset(row, 0, t->JxKz_KuTi.ElementSize);
  }
  const bool ok = t->JxKz_KuTi.Most > n;
  Hrz_YxTo__Yi__Chy(ctx, gate);
  return ok;
}

void CopyDisplay(Hry5_Smz__Ni_t* d, const WindowDisplay& w) {
  d->Width = d->NativeWidth = w.Width;
  d->Height = d->NativeHeight = w.Height;
  d->RefreshRate = w.RefreshRate;
  d->PositionX = w.PositionX;
  d->PositionY = w.PositionY;
  d->PhysicalWidth = d->PhysicalHeight = 0;
}

Hra5_Ka__MxPo_t* Screen(HriKx_v* ctx, u32 w) {
  return (Hra5_Ka__MxPo_t*)JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, w, sizeof(Hra5_Ka__MxPo_t), 1);
}

void ForceUpdates(HriKx_v* ctx) {
  auto* v = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C3, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1);
  if (!v) return;
  v->SessionFlags |= HRZ4_BU_SESSION_FORCE_UPDATES;
  JiWx__Close(ctx, YXTO_C3, 1);
}

Stage Add(HriKx_v* ctx, u32 w, const WindowDisplay& display) {
  if (!TxKu__Avail_yes(ctx, TXKU_STUDY)) {
    ORV_LOG(ctx, kLogScreen, "No study store: window %d gets no screen", (int)w);
    return Stage::Refused;
  }
  if (!RowsUpTo(ctx, YXTO_B0, JIWX_SCREENS, w) || !RowsUpTo(ctx, YXTO_C0, HRY5_TARGETS, w)) return Stage::None;
  Hra5_Ka__MxPo_t* s = Screen(ctx, w);
  if (!s) return Stage::None;
  // Target row w: the "Nil Vis" row serves window 0. The stamp names the
  // presenter the output hooks ask.
  s->TargetIndex = w;
  s->TargetStamp = w;
  s->KaDru.ScreenLabel = (u16)w;
  CopyDisplay(&s->Display, display);
  JiWx__Close(ctx, YXTO_B0, 1);

  Hry0_Bri__MxPo__HriKu__Chz(ctx, w, 0, 1);
  s = Screen(ctx, w);
  if (!s) return Stage::None;
  Hry0_Bri__MxPo__HriKu_ChyMx(ctx, s, 0, kTypingInterface, kKeepSources, 0);
  s->Flags |= MXPO_DUMP_REPLICAS | MXPO_DUMP_FIRST_FRAME;
  s->Active = 1;
  Hry0_Bri__MxPo__GwzVe_Yy(ctx, s, w);
  JiWx__Close(ctx, YXTO_B0, 1);
  ForceUpdates(ctx);
  __atomic_or_fetch(&SyKi_l.Flags, kScreensFlags, __ATOMIC_ACQ_REL);
  return Stage::Screen;
}

void Resize(HriKx_v* ctx, u32 w, const WindowDisplay& display) {
  Hra5_Ka__MxPo_t* s = Screen(ctx, w);
  if (!s) return;
  CopyDisplay(&s->Display, display);
  Hry0_Bri__MxPo__Vy__HriKu_Ye(ctx, s);
  Hry0_Bri__MxPo__GwzVe_Yy(ctx, s, w);
  JiWx__Close(ctx, YXTO_B0, 1);
}

// Main thread: whether window w's display differs from the one handed over
// last (it is then kept for the operation).
bool Put(u32 w, const WindowDisplay& display) {
  std::lock_guard<std::mutex> hold(gLock);
  Window& x = gWindows[w];
  if (x.Handed && memcmp(&x.Display, &display, sizeof display) == 0) return false;
  x.Display = display;
  x.Handed = x.Pending = true;
  return true;
}

bool DisplayOf(SDL_Window* window, WindowDisplay* d) {
  int w = 0, h = 0, x = 0, y = 0;
  if (!SDL_GetWindowSizeInPixels(window, &w, &h) || w < 1 || h < 1) return false;
  SDL_GetWindowPosition(window, &x, &y);
  const SDL_DisplayMode* mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(window));
  const f32 rate = mode && mode->refresh_rate > 0 ? mode->refresh_rate : kDefaultRate;
  *d = WindowDisplay{(u32)w, (u32)h, rate, (f32)x, (f32)y};
  return true;
}

}  // namespace

void Hry0_Bri__BuKu__Ye(HriKx_v* admin) {
  Hry5_Smz__Presenters__Publish();
  const auto* host = (const KiSDL*)SyKi_l.KiSDL_v;
  const auto* vk = (const KiVK*)SyKi_l.KiVK_v;
  if (!host || !vk || !vk->Presenters) return;
  bool changed = false;
  for (u32 p = 0; p < vk->PresentersMade && p < HRY0_BRI_WINDOWS; ++p) {
    const KiVK__KaGwa& presenter = vk->Presenters[p];
    if (presenter.Window < 0 || presenter.Window >= (i32)KISDL_WINDOWS || !host->Windows[presenter.Window]) continue;
    WindowDisplay d;
    if (DisplayOf(host->Windows[presenter.Window], &d)) changed |= Put(p, d);
  }
  if (changed)
    Hrz5_Ki__WzSz__Cha__wTi(admin, HRZ5_QUEUE_SCHEDULED, HRY0_BRI_WINDOW_SCREENS_ROW, HRY0_BRI_WINDOW_SCREENS_COLUMN,
                            1, 0, 0.0, 0);
}

u64 JiWx__SyTz7__Hry__Hry0_Bri__BuKu__MxPo_Ye(HriKx_v* ctx) {
  for (u32 w = 0; w < HRY0_BRI_WINDOWS; ++w) {
    WindowDisplay display;
    Stage at;
    if (!Claim(w, &display, &at)) continue;
    do {
      if (at == Stage::None)
        at = Add(ctx, w, display);
      else if (at == Stage::Screen)
        Resize(ctx, w, display);
      if (at == Stage::Screen) Hry5_Smz__MxPoGry__MzKu_HroYe(ctx);
      ctx->Status = 0;
    } while (Next(w, at, &display));
  }
  return 0;
}
