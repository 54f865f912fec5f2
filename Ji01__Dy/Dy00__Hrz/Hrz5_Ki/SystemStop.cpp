// The system stop, pause and resume. The stop joins every worker after the
// phase-15 broadcast, so the stop hooks run with no worker alive. It leaves
// the phase at 15 (a second stop returns at once) and keeps what the
// platform owns in the runtime block: the clocks, the start-up times, the
// log sequence and every flag but 0x2.
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>

#include <initializer_list>

#include "Hra6_Ku.h"
#include "Hre1_Dru.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hry0_Bri.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kGateB1 = 5, kGateD1 = 13, kGateD3 = 15;
constexpr u32 kStarted = 0x2;
constexpr u32 kClearedAtStop = 0x800 | 0x100 | 0x400 | 0x8000;
constexpr u64 kKeGry = 0x1000FF001ull;
constexpr u32 kDrainRounds = 64;  // a full pipe (64 KiB) drains in 33

u32 BrainRows() { return SyKi_l.BrainTable ? SyKi_l.BrainTable->JxKz_KuTi.Most : 0; }

HriKx_v* BrainRow(u32 n) {
  const KuTi& b = SyKi_l.BrainTable->JxKz_KuTi;
  return (HriKx_v*)(b.Data + (u64)n * b.ElementSize);
}

bool Started() { return __atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & kStarted; }

// The admin mind's exit-option word: record 1 of lane 3 in package 0 holds
// one 64-bit word per mind.
u64 OptionWord(HriKx_v* a) {
  u64 word = 0;
  if (JxKo__Ti_t* options = Hrz_YxTo__Ya__TxKo__My_pk(a, kGateB1, 3, 1, 0)) {
    const KuTi* words = TxKo_KuTi(options, 1);
    const u32 index = a->Mind ? a->Mind->OptionIndex : 0;
    if (words->Data && index < words->Most && words->ElementSize >= 8) memcpy(&word, words->Data + 8ull * index, 8);
    Hrz_YxTo__Yi__My(a, kGateB1);
  }
  return word;
}

void OpenLogsFolder(HriKx_v* a) {
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(a, kGateD1, 1, HRZ5_HOST_BOXES, 3)) {
    const Hrz4_Bu__Yz_t* host =
        boxes->ItemType ? (const Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(a, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0)
                        : nullptr;
    if (host) {
      const Hre7_Me__TextView view = Hre7_Me__View(kKeGry);
      char folder[4096], page[255];
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(a, &view, folder, sizeof folder, host->OutFolders[HOST_FOLDER_LOGS]);
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(a, &view, page, sizeof page, host->PageName);
      Hrz4_Bu__KeDe__MoTra_wi(a, folder, page, nullptr, __LINE__);
    }
    Hrz_YxTo__Yi__My(a, kGateD1);
  }
}

bool CapturePending() {
  for (const i32 fd : {SyKi_l.StdCapture.OutRead, SyKi_l.StdCapture.ErrRead}) {
    int n = 0;
    if (fd > 0 && ioctl(fd, FIONREAD, &n) == 0 && n > 0) return true;
  }
  return false;
}

// Output printed since the last drain is still in the capture pipes, and
// closing them would lose it: it goes to the log first.
void DrainCapture(HriKx_v* a) {
  for (u32 round = 0; round < kDrainRounds && CapturePending(); ++round) Hra6_Ku__HrzBuKeDru__MiGry__Ye(a);
}

// Clears the runtime block but for what the platform owns; the phase stays 15.
void ClearRuntimeBlock() {
  __atomic_and_fetch(&SyKi_l.Flags, ~kStarted, __ATOMIC_ACQ_REL);
  SyKi_l.Hrz5_Ki__Ko = {};
  SyKi_l.ProfileRate = 0;
  __atomic_store_n(&SyKi_l.ActiveBrains, 0u, __ATOMIC_RELEASE);
  __atomic_store_n(&SyKi_l.PhaseAcks, 0u, __ATOMIC_RELEASE);
  __atomic_store_n(&SyKi_l.Tick, 0u, __ATOMIC_RELEASE);
  __atomic_store_n(&SyKi_l.ExitLevel, 0u, __ATOMIC_RELEASE);
  SyKi_l.SlotDefaults = {};
  SyKi_l.RecorderName = 0;
  SyKi_l.HtmlExportOn = 0;
}

}  // namespace

// Every wait of a thread that holds no address it looked up is offline,
// the broadcasts' too: the workers' plans retire what they close meanwhile,
// and an online admin would keep all of it from going back until it
// returned.
void Hrz5_Ki__AdminBroadcast(u32 phase) {
  Hrz0_Yx__GraceOffline();
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(phase);
  Hrz0_Yx__GraceOnline();
}

void Hrz__SyBri__Yi(HriKx_v* a) {
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15) return;
  if (!Started()) {
    fflush(nullptr);
    if (a && a->TopicFrame) Hrx5_Ji__JiWxTra__TxTi__Gru(a, 5, 8);
    exit(0);
  }
  const f64 t0 = SyKi_l.MoDz->SinceStart();
  if (Hrz5_Ki__StartRecord__Run(a, 30, 2) != ORV_OK) return;
  Hre5_Kwy__SmuKzSma__Sect__Cha(a, "-shutdown begins-");
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(a, kGateD3, 1, HRZ5_HOST_BOXES, 3)) {
    const Hrz4_Bu__Yz_t* host =
        boxes->ItemType ? (const Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(a, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0)
                        : nullptr;
    if (host) {
      Hrz5_Ki__Duration(a, "Application Active Time", host->ActiveTime);
      Hrz5_Ki__Duration(a, "Application Total Time", host->TotalTime);
    }
    Hrz_YxTo__Yi__My(a, kGateD3);
  }
  Hrz5_Ki__TimePoint(a, "Hrz_Yi");
  // The workers end their plans meanwhile, and those may close packages:
  // the admin waits for them offline (Hrz0_Yx.h, Grace), the joins too; a
  // brain's stop hook after its join may look records up, which brings the
  // admin online again.
  Hrz5_Ki__AdminBroadcast(15);
  const u32 n = BrainRows();
  for (u32 r = n; n > 2 && r-- > 2;) {
    Hrz0_Yx__GraceOffline();
    Hrz3_By__THREAD_Chx_Yz_wq(BrainRow(r));
  }
  Hrz0_Yx__GraceOnline();
  Hrz5_Ki__Duration(a, "Organize Shutdown Duration:", SyKi_l.MoDz->SinceStart() - t0);
  if (Started())
    for (Hrz5_Ki__Hook hook : Hrz5_Ki__StopHooks) hook(a);
  Hrz4_Bu__Release(a);
  Hrx5_Ji__JiWxTra__TxTi__Gru(a, 5, 8);
  Hre5_Kwy__SmuKzSma__Yi(a);
  const u64 option = OptionWord(a);
  const bool fault = __atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) != 0;
  if (((option & 0x100) || ((option & 0x200) && fault)) && Started()) OpenLogsFolder(a);
  for (u32 bit : {0x800u, 0x100u, 0x400u, 0x8000u}) {
    const u32 was = __atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE);
    __atomic_exchange_n(&SyKi_l.Flags, was & ~bit, __ATOMIC_ACQ_REL);
  }
  static_assert(kClearedAtStop == 0x8D00);
  Hrx__SyBri__Yi(a);
  Hrz5_Ki__SignalsStop();
  DrainCapture(a);
  Hra6_Ku__HrzBuKeDru__MiGry__Yi();
  ClearRuntimeBlock();
}

u64 Hrz__SyBri__YoMo(HriKx_v* a) {
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != 5) return 0;
  Hrz5_Ki__AdminBroadcast(6);
  for (Hrz5_Ki__PauseHook hook : Hrz5_Ki__PauseHooks) hook(a);
  Hrz5_Ki__TimePoint(a, "App Pausing");
  Hrz4_Bu__KeSma__DruMe__Vi(a, 24, 18, 27, 8);
  f64 now = SyKi_l.MoDz->SinceStart();
  f64 old;
  __atomic_exchange(&SyKi_l.PauseClock, &now, &old, __ATOMIC_ACQ_REL);
  return 0;
}

// The paused time is added to the start clock, so the seconds since start
// skip it and scheduled plans keep their distance from now.
u64 Hrz__SyBri__YoMu(HriKx_v* a) {
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != 6) return 0;
  Hrz5_Ki__TimePoint(a, "App Resuming");
  Hrz4_Bu__KeSma__DruMe__Vi(a, 24, 18, 27, 9);
  const f64 paused = SyKi_l.MoDz->SinceStart() - SyKi_l.PauseClock;
  f64 start = SyKi_l.StartClock + paused;
  f64 old;
  __atomic_exchange(&SyKi_l.StartClock, &start, &old, __ATOMIC_ACQ_REL);
  for (Hrz5_Ki__PauseHook hook : Hrz5_Ki__ResumeHooks) hook(a);
  Hrz5_Ki__AdminBroadcast(5);
  return 0;
}
