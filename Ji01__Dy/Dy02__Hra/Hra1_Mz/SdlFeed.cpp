// SDL's keyboards and mice as input devices. SDL's polled state can only be
// read on the main thread and the classifier runs on a worker brain, so the
// main thread copies the state after each host frame into atomics that the
// classifying plan reads: neither side waits for the other. SDL keeps one
// key and button state for all keyboards and all mice together, so the state
// goes to the first device of each class; further devices are made and named
// but stay idle.
#include <atomic>
#include <string.h>

#include "Dumps.h"
#include "Hra1_Mz.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#if ORVANTA_HAVE_SDL3
#include <SDL3/SDL.h>
#endif

namespace {

constexpr u32 kMaxDevices = 8;
constexpr u32 kFirstKey = 4, kKeys = 232;  // scancodes 4..231: a key's channel is its scancode
constexpr u32 kAxes = 2, kButtons = 5;     // mouse: motion on channels 4-5, buttons from 6
constexpr u32 kHoldLimitMs = 400;
constexpr u32 kPreferences = TXKU_STUDY_BASE | 143, kDeviceListAt = 40;
constexpr u32 kClassKeyboard = MzMo__TraKy__MzBuDru_k, kClassMouse = MzMo__TraKy__MzBuDri_Fz_k;

struct FeedDevice {
  u32 Device;
  u32 Channels;
  u32 Class;
  u32 Controls;
  bool Fed;  // the first of its class gets SDL's state
};

struct Feed {
  FeedDevice Devices[kMaxDevices];
  std::atomic<u32> Count{0};
  std::atomic<bool> Running{false};
  std::atomic<u8> Keys[kKeys];
  std::atomic<u32> Buttons{0};
  std::atomic<f32> Motion[kAxes];  // accumulated since the last classification
  std::atomic<f64> Last{-1.0};
};
Feed gFeed;

// The device list of the study's preferences, read shared; 0 when none.
u64 ProfileList(HriKx_v* ctx) {
  u64 list = 0;
  if (!Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, kPreferences, 0)) return 0;
  if (const u8* e = (const u8*)Jx_Te__JxKz_p(ctx, kPreferences, 0, 0)) memcpy(&list, e + kDeviceListAt, 8);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return list;
}

void Make(HriKx_v* ctx, const char* name, u32 klass, const u8 (&counts)[8], bool fed) {
  const u32 n = gFeed.Count.load(std::memory_order_relaxed);
  if (n >= kMaxDevices) return;
  // One device that could not be made does not keep the others from being made.
  ctx->Status = 0;
  Hra5_Ka__MzMo_t d{};
  Utf8_ChyNy__Fo_wu((char*)d.Naming, sizeof d.Naming, name ? name : "");
  d.ProfileList = ProfileList(ctx);
  d.ClassWord = (u16)(klass << 7);
  memcpy(d.ControlCounts, counts, sizeof counts);
  const Hra5_Ka__MzMo_t* row = Hra1_Mz__MoKa_Chz__ChaMoBe(ctx, &d, "MoBe__Jx", name ? name : "", "SDL");
  if (!row) {
    ORV_LOG(ctx, 45, "MzMo: %s not made", name ? name : "?");
    return;
  }
  u32 controls = 0;
  for (u8 c : counts) controls += c;
  gFeed.Devices[n] = {row->DeviceIndex, row->Channels, klass, controls, fed};
  gFeed.Count.store(n + 1, std::memory_order_release);
  ORV_LOG(ctx, 25, "MzMo[ %u ] = %s: class %u, %u channels in Tx%X", (u32)row->DeviceIndex, name ? name : "",
          klass, (u32)row->ChannelCount, row->Channels);
}

// The device's channel records held exclusively in C.2: record 0, or null.
MoBe* Hold(HriKx_v* ctx, const FeedDevice& d) {
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, Tx_KyJy__Jx__Jx, d.Channels, 0);
  if (!c) return nullptr;
  MoBe* r = nullptr;
  if (c->JxKz_KuTi.ElementSize == sizeof(MoBe) && c->JxKz_KuTi.Most >= MOBE_SUMMARIES + d.Controls)
    r = (MoBe*)Jx_Te__JxKz_p(ctx, d.Channels, 0, 1);
  if (!r) Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
  return r;
}

f32 Pressed(bool on) { return on ? 1.0f : 0.0f; }

void Classify(MoBe* records, const FeedDevice& d, i32 ms) {
  for (u32 c = 0; c < d.Controls; ++c) {
    f32 s[4] = {0, 0, 0, 0};
    if (d.Fed && d.Class == kClassKeyboard) {
      s[0] = Pressed(gFeed.Keys[c + kFirstKey].load(std::memory_order_relaxed) != 0);
    } else if (d.Fed && d.Class == kClassMouse) {
      s[0] = c < kAxes ? gFeed.Motion[c].exchange(0.0f, std::memory_order_relaxed)
                       : Pressed(gFeed.Buttons.load(std::memory_order_relaxed) & (1u << (c - kAxes)));
    }
    Hra1_Mz__MoBe__ChyYe(records, c, kHoldLimitMs, ms, s);
  }
}

}  // namespace

// Classifies every control of every device, then applies the bindings, and
// comes again a sixtieth of a second later while the feed runs.
u64 JiWx__SyTz2__Hra__Hra1_Mz__MoBe__ChyYe_Wz(HriKx_v* ctx) {
  if (!gFeed.Running.load(std::memory_order_acquire)) return 0;
  const f64 now = SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0;
  const f64 last = gFeed.Last.exchange(now, std::memory_order_relaxed);
  const i32 ms = last < 0 ? 0 : (i32)((now - last) * 1000.0);
  const u32 n = gFeed.Count.load(std::memory_order_acquire);
  for (u32 i = 0; i < n; ++i) {
    if (MoBe* records = Hold(ctx, gFeed.Devices[i])) {
      Classify(records, gFeed.Devices[i], ms);
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
    }
  }
  Hrx5_Ji__JiWxTra__JzNzMu(ctx, HRA1_MZ_BINDINGS_ROW, HRA1_MZ_BINDINGS_COLUMN);
  if (ctx->WorkPlan) {
    ctx->WorkPlan->Flags &= ~3u;
    Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, HRA1_MZ_CLASSIFY_ROW, HRA1_MZ_CLASSIFY_COLUMN, 1, 0,
                            -HRZ5_PULSE_PERIOD, 1);
  }
  return 0;
}

void Hra1_Mz__SdlFeed__Ya(HriKx_v* ctx) {
#if ORVANTA_HAVE_SDL3
  int count = 0;
  if (SDL_KeyboardID* ids = SDL_GetKeyboards(&count)) {
    constexpr u8 keys[8] = {kKeys - kFirstKey};
    for (int i = 0; i < count; ++i) Make(ctx, SDL_GetKeyboardNameForID(ids[i]), kClassKeyboard, keys, i == 0);
    SDL_free(ids);
  }
  count = 0;
  if (SDL_MouseID* ids = SDL_GetMice(&count)) {
    constexpr u8 mouse[8] = {kAxes, kButtons};
    for (int i = 0; i < count; ++i) Make(ctx, SDL_GetMouseNameForID(ids[i]), kClassMouse, mouse, i == 0);
    SDL_free(ids);
  }
#endif
  gFeed.Last.store(-1.0, std::memory_order_relaxed);
  gFeed.Running.store(true, std::memory_order_release);
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, HRA1_MZ_CLASSIFY_ROW, HRA1_MZ_CLASSIFY_COLUMN, 1, 0, 0.0, 0);
  ORV_LOG(ctx, 25, "MzMo: %u devices fed", gFeed.Count.load(std::memory_order_relaxed));
}

void Hra1_Mz__SdlFeed__Snapshot(void) {
#if ORVANTA_HAVE_SDL3
  if (!gFeed.Running.load(std::memory_order_acquire)) return;
  int n = 0;
  const bool* keys = SDL_GetKeyboardState(&n);
  for (u32 k = 0; keys && k < kKeys; ++k) gFeed.Keys[k].store(k < (u32)n && keys[k], std::memory_order_relaxed);
  gFeed.Buttons.store((u32)SDL_GetMouseState(nullptr, nullptr), std::memory_order_relaxed);
  f32 d[kAxes] = {0, 0};
  SDL_GetRelativeMouseState(&d[0], &d[1]);
  for (u32 a = 0; a < kAxes; ++a) gFeed.Motion[a].fetch_add(d[a], std::memory_order_relaxed);
#endif
}

void Hra1_Mz__SdlFeed__Yi(HriKx_v* ctx) {
  gFeed.Running.store(false, std::memory_order_release);
  const u32 n = gFeed.Count.exchange(0, std::memory_order_acq_rel);
  for (u32 i = 0; i < n; ++i) {
    if (MoBe* records = Hold(ctx, gFeed.Devices[i])) {
      Sma__Hra1_Mz__MoBe_Smx(ctx, records);
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
    }
  }
}
