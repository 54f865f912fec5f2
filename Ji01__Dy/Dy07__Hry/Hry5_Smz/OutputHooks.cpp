// The output side of the frame update as the program binds it: the window's
// presenter answers whether a frame may be built and when it shows the next
// one; the per-command output counts each screen's commands and draws
// nothing (the window keeps drawing its own cells). The render loop writes
// the presenter records on the main thread with plain stores, so the brains
// never read them: the main thread publishes each presenter's state here
// between its frames, and the hooks read what it published.
#include <string.h>

#include <atomic>

#include "Hrz1_Ha.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kPresenterReady = 5;
constexpr f32 kDefaultRate = 60.0f;
constexpr u32 kCountedScreens = 64;

u32 Counted[kCountedScreens];
u32 CaptureSaid[2];

struct Published {
  std::atomic<u32> Ready;
  std::atomic<f64> LastFrameTime;
};
Published gPresenters[HRY5_PRESENTERS];

// Presenter p's last present, when it is ready.
bool Ready(u32 p, f64* last) {
  if (p >= HRY5_PRESENTERS || !gPresenters[p].Ready.load(std::memory_order_acquire)) return false;
  *last = gPresenters[p].LastFrameTime.load(std::memory_order_relaxed);
  return true;
}

}  // namespace

void Hry5_Smz__Presenters__Publish(void) {
  const auto* vk = (const KiVK*)SyKi_l.KiVK_v;
  const u32 made = vk && vk->Presenters ? vk->PresentersMade : 0;
  for (u32 p = 0; p < HRY5_PRESENTERS; ++p) {
    const bool ready = p < made && vk->Presenters[p].State == kPresenterReady;
    if (ready) gPresenters[p].LastFrameTime.store(vk->Presenters[p].LastFrameTime, std::memory_order_relaxed);
    gPresenters[p].Ready.store(ready ? 1u : 0u, std::memory_order_release);
  }
}

// The presenter a target draws for is named by its stamp word (the screen's
// target stamp: the window's presenter index).
u32 Hry5_Smz__MoGri_Ha_y(HriKx_v*, Hry5_Smz__Sy_t* target) {
  f64 last;
  return target->Stamp < HRY5_PRESENTERS && Ready((u32)target->Stamp, &last) ? 1 : 0;
}

const Hry5_Smz__YeYyGi_t* Hry5_Smz__DisplayTiming(HriKx_v*, const Hra5_Ka__MxPo_t* screen) {
  static thread_local Hry5_Smz__YeYyGi_t timing;
  f64 last;
  if (!Ready(screen->KaDru.ScreenIndex, &last)) return nullptr;
  const f32 rate = screen->Display.RefreshRate > 0 ? screen->Display.RefreshRate : kDefaultRate;
  timing = Hry5_Smz__YeYyGi_t{};
  timing.NextPresentation = last + 1.0 / rate;
  timing.RefreshRate = rate;
  return &timing;
}

const Hry5_Smz__YeYyGi_t* Hra5_Ka__YeYyGi_v(void) {
  static thread_local Hra5_Ka__MxPo_t first;
  first.KaDru.ScreenIndex = 0;
  return Hry5_Smz__DisplayTiming(nullptr, &first);
}

void Hry5_Smz__CountCommand(HriKx_v* ctx, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t* header,
                            const HryVisualCommand* command) {
  const u32 screen = ((u32)header->FrameReference) >> 1;
  if (screen < kCountedScreens) __atomic_add_fetch(&Counted[screen], 1, __ATOMIC_RELAXED);
  const u32 code = command->Mode & 0x3F;
  const u32 capture = code == 11 ? 0 : code == 27 ? 1 : 2;
  if (capture < 2 && __atomic_exchange_n(&CaptureSaid[capture], 1u, __ATOMIC_ACQ_REL) == 0 && SyKi_l.MoDz)
    ORV_LOG(ctx, ORV_STUB_ONLY_CODE, "Fn STUB_ONLY = MoJiDru_Op%u", code);
}

u32 Hry5_Smz__CommandsCounted(u32 screen) {
  return screen < kCountedScreens ? __atomic_exchange_n(&Counted[screen], 0u, __ATOMIC_ACQ_REL) : 0;
}

void Hrz4_Bu__JiDruMe__Hry5_Smz__BriYu(void) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", "Hrz4_Bu__JiDruMe__Hry5_Smz__BriYu");
}
