// Container views and screen channels: the fixed view modes go straight to
// the view service; the channel steps and the channel binding walk every
// screen and act on the active ones; the re-show handlers re-show the
// current screen's channel under the screens table's gate. (Back and
// forward, which read the remembered views, are the container family's:
// Hri3_Ne.h.)
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kChannelAt = offsetof(Hra5_Ka__MxPo_t, Display.Channel);
constexpr u64 kKeepSources = ~0ull, kKeepSourcesToo = 0x1FFFFFFFFull;
constexpr u32 kTypingView = 1, kPlainView = 4;

u64 View(HriKx_v* ctx, u32 mode) {
  Hri3_Ne__HriKu_Drz__ChyYz(ctx, mode);
  return 0;
}

bool Active(const JzSpy__Ti_t* element) {
  u64 bound;
  memcpy(&bound, (const u8*)element->Data + offsetof(Hra5_Ka__MxPo_t, Active), 8);
  return bound != 0;
}

void Step(HriKx_v* ctx, JzSpy__Ti_t* element, void* user) {
  if (Active(element)) Hry0_Bri__MxPo__HriKu_Zo(ctx, element->Data, *(const i32*)user);
}

// The sign of the interaction's w truncated: -0.5 counts as not negative.
u64 StepAll(HriKx_v* ctx, bool opposite) {
  if (ctx->Status != 0) return 0;
  const bool negative = ctx->Mind && JiWx__Whole(ctx->Mind->NeWx[3]) < 0;
  i32 step = negative ? -1 : 1;
  if (opposite) step = -step;
  JiWx__ScreenWalk(ctx, Step, &step);
  return 0;
}

// The screen's own channel is bound again without a refresh, then the new
// one with a refresh: the new channel is what the screen shows.
void Bind(HriKx_v* ctx, JzSpy__Ti_t* element, void* user) {
  if (!Active(element)) return;
  u64 own;
  memcpy(&own, (const u8*)element->Data + kChannelAt, 8);
  Hry0_Bri__MxPo__HriKu_ChyMx(ctx, element->Data, own, kKeepSources, kKeepSourcesToo, 1);
  Hry0_Bri__MxPo__HriKu_ChyMx(ctx, element->Data, *(const u64*)user, kKeepSources, kKeepSourcesToo, 0);
}

// The session's current screen (0 without a session) re-shown.
u64 Reshow(HriKx_v* ctx) {
  u16 index = 0;
  JiWx__SessionScreen(ctx, &index);
  u8* screen = JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, index, sizeof(Hra5_Ka__MxPo_t), 1);
  if (!screen) return 0;
  Hry0_Bri__MxPo__HriKu_Zo(ctx, screen, 0);
  JiWx__Close(ctx, YXTO_B0, 1);
  return 0;
}

}  // namespace

u64 JiWx__ToSmi__HriKu_Drz__Yz0_TeStz__ChyYz(HriKx_v* ctx) { return View(ctx, 0); }
u64 JiWx__ToSmi__HriKu_Drz__Yz1_SeTra__ChyYz(HriKx_v* ctx) { return View(ctx, 1); }
u64 JiWx__ToSmi__HriKu_Drz__Yz2_ToTre__ChyYz(HriKx_v* ctx) { return View(ctx, 2); }
u64 JiWx__ToSmi__HriKu_Drz__Yz3_HriKu__ChyYz(HriKx_v* ctx) { return View(ctx, 3); }
u64 JiWx__ToSmi__HriKu_Drz__Yz4_KeDru__ChyYz(HriKx_v* ctx) { return View(ctx, 4); }
u64 JiWx__ToSmi__HriKu_Drz__Yz5_PyDru__ChyYz(HriKx_v* ctx) { return View(ctx, 5); }
u64 JiWx__ToSmi__HriKu_Drz__Yz6_GeGy__ChyYz(HriKx_v* ctx) { return View(ctx, 6); }
u64 JiWx__ToSmi__HriKu_Drz__Yz7_TiGwe__ChyYz(HriKx_v* ctx) { return View(ctx, 7); }

u64 JiWx__ToSmi__MiDru__TreDry(HriKx_v* ctx) { return View(ctx, SyKi_l.ModeToggle ? kTypingView : kPlainView); }

u64 JiWx__ToSmi__HriKu__ChyFa(HriKx_v* ctx) { return StepAll(ctx, false); }
u64 JiWx__ToSmi__HriKu__ChyFi(HriKx_v* ctx) { return StepAll(ctx, true); }

u64 JiWx__ToSmi__HriKu__ChyNy(HriKx_v* ctx) {
  if (ctx->Status != 0) return 0;
  u64 channel;
  memcpy(&channel, &JiWx__Current(ctx)->Reference, 8);
  JiWx__ScreenWalk(ctx, Bind, &channel);
  return 0;
}

u64 JiWx__ToSmi__HriKu_Jo__ChyMx(HriKx_v* ctx) { return Reshow(ctx); }
u64 JiWx__ToSmi__HriKu_Ne__ChyMx(HriKx_v* ctx) { return Reshow(ctx); }
u64 JiWx__ToSmi__HriKu_Ka__ChyMx(HriKx_v* ctx) { return Reshow(ctx); }
u64 JiWx__ToSmi__HriKu_Drz__ChyMx(HriKx_v* ctx) { return Reshow(ctx); }
