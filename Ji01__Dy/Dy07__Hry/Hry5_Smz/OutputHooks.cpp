// The output side of the frame update as the program binds it: the window's
// presenter answers whether a frame may be built and when it shows the next
// one; the per-command output counts each screen's commands and draws
// nothing (the window keeps drawing its own cells). Presenter state is
// written by the render loop on the main thread, so it is read atomically.
#include <string.h>

#include "Hrz1_Ha.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kPresenterReady = 5;
constexpr f32 kDefaultRate = 60.0f;
constexpr u32 kCountedScreens = 64;

u32 Counted[kCountedScreens];
u32 CaptureSaid[2];

const KiVK__KaGwa* Presenter(u32 w) {
  const auto* vk = (const KiVK*)__atomic_load_n(&SyKi_l.KiVK_v, __ATOMIC_ACQUIRE);
  if (!vk || !vk->Presenters || w >= __atomic_load_n(&vk->PresentersMade, __ATOMIC_ACQUIRE)) return nullptr;
  return vk->Presenters + w;
}

bool Ready(const KiVK__KaGwa* p) { return p && __atomic_load_n(&p->State, __ATOMIC_ACQUIRE) == kPresenterReady; }

}  // namespace

// The presenter a target draws for is named by its stamp word (the screen's
// target stamp: the window's presenter index).
u32 Hry5_Smz__MoGri_Ha_y(HriKx_v*, Hry5_Smz__Sy_t* target) { return Ready(Presenter((u32)target->Stamp)) ? 1 : 0; }

const Hry5_Smz__YeYyGi_t* Hry5_Smz__DisplayTiming(HriKx_v*, const Hra5_Ka__MxPo_t* screen) {
  static thread_local Hry5_Smz__YeYyGi_t timing;
  const KiVK__KaGwa* p = Presenter(screen->KaDru.ScreenIndex);
  if (!Ready(p)) return nullptr;
  const f32 rate = screen->Display.RefreshRate > 0 ? screen->Display.RefreshRate : kDefaultRate;
  timing = Hry5_Smz__YeYyGi_t{};
  f64 last;
  __atomic_load(&p->LastFrameTime, &last, __ATOMIC_ACQUIRE);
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
