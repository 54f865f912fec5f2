// The per-screen frame update: pace, measure, lay out into the write queue,
// flip, and hand the queue of the previous frame to the per-command output.
// The screen table's gate (B.0) is held across the whole update and the
// render target's (C.0) from the framebuffer query to the end; the capture
// request, view, meter and session records are opened and closed on their own.
#include <math.h>
#include <string.h>

#include "Dumps.h"
#include "HandlerFrame.h"
#include "Hri1_Sz.h"
#include "Hry0_Bri.h"
#include "Hra7_Ta.h"
#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "Hrx1_To.h"
#include "Hrz4_Bu.h"
#include "HostBox.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kFirstFramePhrases = 157;

constexpr u32 kLogPace = 452;
constexpr u32 kStopFlag = 0x4000;
constexpr u16 kDefaultWindow = 24;
constexpr u32 kCaptureBytes = HRA7_CAPTURE_SIZE_AT + 8;
constexpr u32 kMeterConfigAt = 88;

bool Exiting() { return __atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) > 9; }
bool Stopping() { return (__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & kStopFlag) != 0; }

bool ForceUpdates(HriKx_v* ctx) {
  const auto* v = (const SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_D0, 0, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 0);
  if (!v) return false;
  const bool force = (v->SessionFlags & HRZ4_BU_SESSION_FORCE_UPDATES) != 0;
  JiWx__Close(ctx, YXTO_D0, 0);
  return force;
}

// Pending when its state is 5 and both sizes are non-zero; the screen is -1
// when the request cannot be read.
bool CaptureRequest(HriKx_v* ctx, i32* screen) {
  *screen = -1;
  const u8* r = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, kCaptureBytes, 0);
  if (!r) return false;
  u32 flags, size[2];
  u16 number;
  memcpy(&flags, r + HRA7_CAPTURE_FLAGS_AT, 4);
  memcpy(&number, r + HRA7_CAPTURE_SCREEN_AT, 2);
  memcpy(size, r + HRA7_CAPTURE_SIZE_AT, 8);
  JiWx__Close(ctx, YXTO_C3, 1);
  *screen = number;
  return (flags & 0xF) == HRA7_CAPTURE_PENDING && size[0] && size[1];
}

void Statistics(HriKx_v* ctx, Hra5_Ka__MxPo_t* s, f64 now) {
  const u16 window = s->StatisticsWindow ? s->StatisticsWindow : kDefaultWindow;
  if (s->FrameCount % window != (u32)window - 1) return;
  const f64 dt = fabs(now - s->StatisticsStart);
  s->FramesPerSecond = dt != 0.0 ? (f32)(window / dt + 0.25) : 0.25f;
  s->StatisticsStart = now;
  const f64 ms = 1000.0 / window * dt;
  s->MsPerFrame = (u16)(ms < 65535.0 ? ms : 65535.0);
  const Hry5_Smz__Ni_t& d = s->Display;
  const f32 rate = d.RefreshRate > 0 ? d.RefreshRate : 0;
  const u64 pixel_rate = (u64)((f64)d.Layers * d.PixelCount * rate);
  if (u8* meter = JiWx__Row(ctx, YXTO_C3, 1, HRY5_METER, 3, 0, kMeterConfigAt + sizeof(HroVu__SzTy_Kwe__Config), 1)) {
    HroVu__SzTy_Kwe__Config config;
    memcpy(&config, meter + kMeterConfigAt, sizeof config);
    HroVu__SzTy_Kwe__Refresh(&s->Governor, &config, d.RefreshRate);
    memcpy(meter + kMeterConfigAt, &config, sizeof config);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (!(s->Flags & MXPO_PUBLISH)) return;
  auto* v = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C3, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1);
  if (!v) return;
  v->FramesPerSecond = s->FramesPerSecond;
  v->MsPerFrame = s->MsPerFrame;
  v->PixelRate = pixel_rate;
  JiWx__Close(ctx, YXTO_C3, 1);
}

// Lays out, flips and emits; the target's gate is held by the caller.
void Frame(HriKx_v* ctx, Hra5_Ka__MxPo_t* s, Hry5_Smz__Sy_t* t, bool capture, u32* capture_kind, u32* capture_flag,
           u64* event, u32* event_flag) {
  static thread_local HryMoYx layout;
  HryMoYx* L = &layout;
  *L = HryMoYx{};
  L->Target = t;
  u8 area[32] = {};
  L->PixelsPerMetre = s->PixelsPerMetre;
  L->ScaledCellSize = s->ScaledCellSize;
  if (capture) Hry0_Bri__TxChoKi__WzMo(ctx, area, capture_kind, capture_flag, &t->Layout);
  Hry0_Bri__MoYx__SuTe__Yy(ctx, &t->Layout, s, L);
  s->KaDru.PreviousElementCount = s->KaDru.ElementCount;
  s->KaDru.ElementCount = 0;
  if (Exiting()) return;
  // A timed request between two of its captures gives no command.
  const void* command = capture && *capture_kind ? area : nullptr;
  Hry5_Smz__HriKu__ChyMo(ctx, &t->Layout, L, &s->KaDru, command, event, event_flag);
  if (Exiting()) return;
  s->KaDru.ElementCount = L->GroupCommands + L->ElementsLaidOut;
  if (s->Flags & MXPO_DUMP_REPLICAS) {
    s->Flags &= ~MXPO_DUMP_REPLICAS;
    Sma__HrySuCho__Sy(ctx, "SPATIAL__REPLICAS^HrySu", s->KaDru.UpdateTime, t);
  }
  const u32 parity = s->KaDru.FrameCounter & 1;
  Hry0_Bri__KaDru__ChyFa(0, &s->KaDru);
  Hry5_Smz__WzTra_t header{};
  header.FrameReference = (u64)JIWX_SCREENS << 32 | (u32)(s->KaDru.ScreenIndex * 2u + parity);
  memcpy(header.Emission, L->Emission, sizeof L->Emission);
  memcpy(header.Emission + sizeof L->Emission, &L->EmissionTail, 8);
  if ((s->Flags & MXPO_DUMP_FIRST_FRAME) && Hry5_Smz__MoJiDru__Fo(ctx, s->KaDru.WriteQueue)) {
    s->Flags &= ~MXPO_DUMP_FIRST_FRAME;
    // Sub-kind names from the phrase entries after the kind names; a blank
    // closes each frame at its op 7.
    Sma__MoYx__Jx(ctx, "FIRST_FRAME", s->KaDru.UpdateTime, s->KaDru.WriteQueue, kFirstFramePhrases, 7, -1, 0);
  }
  Hry5_Smz__Sy__MoJiDru__WzTra(ctx, t, &header, &s->KaDru);
  if (!Exiting() && !Stopping()) s->FrameCount += 1;
}

}  // namespace

Hry5_Smz__OutputHooks Hry5_Smz__Output = {
    Hry5_Smz__MoGri_Ha_y,
    Hry5_Smz__DisplayTiming,
    Hry5_Smz__CountCommand,
    Hrz4_Bu__JiDruMe__Hry5_Smz__BriYu,
    nullptr,
};

f64 Hry5_Smz__Now(void) {
  if (Hry5_Smz__Output.Clock) return Hry5_Smz__Output.Clock();
  return SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0.0;
}

namespace {

void Update(HriKx_v* ctx) {
  if (Exiting()) return;
  const bool force = ForceUpdates(ctx);
  i32 capture_screen;
  const bool pending = CaptureRequest(ctx, &capture_screen);
  if (!Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, 1, JIWX_SCREENS, 0)) return;
  JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
  if (Hri1_Sz__JzSpy__Jy_wu(slot) != HRY5_SCREEN_TYPE || !slot->Data) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return;
  }
  auto* s = (Hra5_Ka__MxPo_t*)slot->Data;
  if (s->Flags & MXPO_SKIP) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
    return;
  }
  s->Flags |= MXPO_BUSY;

  const bool channel = (s->Display.Channel >> 32) != 0;
  const f64 now = Hry5_Smz__Now();
  const f32 rate = s->Display.RefreshRate;
  const f32 threshold = rate != 0.0f ? 0.499f / rate : rate;
  const f32 elapsed = (f32)(now - s->LastUpdate);
  if (threshold > elapsed)
    ORV_LOG(ctx, kLogPace,
            "---- HriKx_%d:  MxPo_%d Too_Fast_For_Upd: Frame_Skipped @ %2.3f  [ %1.3f < %1.3f ] for %1.3f",
            (int)ctx->BrainNumber, (int)s->KaDru.ScreenLabel, now, (f64)elapsed, (f64)threshold,
            (f64)(threshold - elapsed));
  if (!channel || (!force && s->FrameCount != 0)) {
    s->Flags &= ~MXPO_BUSY;
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
    return;
  }
  s->LastUpdate = now;
  s->KaDru.PreviousUpdateTime = s->KaDru.UpdateTime;
  s->KaDru.UpdateTime = (u32)(u64)(now * 1000.0);
  s->KaDru.Elapsed = elapsed > 0 ? (u32)fminf(elapsed * 1000000.0f, 4294967040.0f) : 0;
  Statistics(ctx, s, now);
  const f32 units = elapsed * 100000.0f;
  HroVu__SzTy_Kwe__Upd(&s->Governor, units > 0 ? (units < 4294967295.0f ? (u32)units : 0xFFFFFFFFu) : 0);

  u64 event = 0;
  u32 event_flag = 0, capture_kind = 0, capture_flag = 0;
  const bool capture = pending && capture_screen == (i32)s->KaDru.ScreenIndex;
  const u32 frames_before = s->FrameCount;
  Hry5_Smz__Sy_t* t = nullptr;
  if (Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, 1, HRY5_TARGETS, 0)) {
    t = (Hry5_Smz__Sy_t*)Jx_Te__JxKz_p(ctx, HRY5_TARGETS, s->TargetIndex, 1);
    if (t)
      t->Stamp = s->TargetStamp;
    else
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  }
  if (!t || !Hry5_Smz__Output.Framebuffer(ctx, t))
    ORV_LOG(ctx, kLogPace, "MxPo_%d__Chip%d__JaKu#%d Hry5_Smz: API_NOT_READY ( Framebuffer Not Bound ) REFRESH %d",
            (int)s->KaDru.ScreenIndex, (int)s->TargetIndex, (int)s->FrameCount, (int)s->DueCount);
  else {
    // A frame resolves the same few references' types for every element:
    // each is resolved once for the frame.
    Hrx1_To__TypeRun__Ya();
    Frame(ctx, s, t, capture, &capture_kind, &capture_flag, &event, &event_flag);
    Hrx1_To__TypeRun__Yi();
  }
  if (t) {
    t->Stamp = 0;
    if (Stopping()) Hry5_Smz__Output.Stop();
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  }
  s->Flags &= ~MXPO_BUSY;
  Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  // Only a capture that fired is finished: a timed request between two of
  // its captures stays pending.
  if (capture && capture_kind) Hry0_Bri__TxChoKi__WzYy(ctx, capture_kind, capture_flag, frames_before);
  // The element dispatch reports the event; the line height the context
  // would carry with it is not laid out yet, so a box event adds one line.
  if (event_flag) Hri3_Ne__ByBz__KwzChyBra(ctx, event, 0.0f);
}

}  // namespace

u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu(HriKx_v* ctx) {
  Update(ctx);
  return 0;
}
