// The system start. Every operation cell it will need is checked first, so
// a missing handler ends the start before any thread exists; worker threads
// are made last, while the phase is 12, after every shared table, mind and
// hook is ready. The start leaves the phase at 12 and returns once every
// worker it started has taken that phase, so the caller's first broadcast
// (of 5) counts each of them: a worker whose thread had not begun would
// still show the 15 of a retired brain and count as done.
#include <float.h>
#include <string.h>

#include "Dumps.h"
#include "Hra6_Ku.h"
#include "Hre1_Dru.h"
#include "Hre4_Dx.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hro0_Bri.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hry0_Bri.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"

namespace {

constexpr u32 kGateA0 = 0, kGateC0 = 8, kGateC1 = 9;
constexpr u32 kProfileType = 122;
constexpr u32 kBrainsTopics = 128, kBrainsThoughts = 65535;
constexpr u32 kEditorStamp = 0x404481;  // package 1's editor identifier

constexpr u64 V(u32 row, u32 column) { return (u64)row << 32 | column; }

void Dispatch(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

u32 BrainRows() { return SyKi_l.BrainTable ? SyKi_l.BrainTable->JxKz_KuTi.Most : 0; }

HriKx_v* BrainRow(u32 n) {
  const KuTi& b = SyKi_l.BrainTable->JxKz_KuTi;
  return (HriKx_v*)(b.Data + (u64)n * b.ElementSize);
}

void LayOutGroups(HriKx_v* a, u32 brains) {
  struct Table {
    u32 Id, PerBrain;
  };
  const Table tables[] = {{HRI1_TOPICS, kBrainsTopics}, {HRI1_THOUGHTS, kBrainsThoughts},
                          {HRI1_EXAMPLES, kThinkingSpaceSize}};
  for (u32 r = 0; r + 1 < brains; ++r)
    for (const Table& t : tables)
      if (JxRe__Ti_t* g = (JxRe__Ti_t*)Jx_Te___JxReTi_p(a, t.Id, r, 1)) *g = {r * t.PerBrain, 0, t.PerBrain, 0};
}

// The editor record a situation row refers to, or null.
Hrx7_Trz__SuSpe_t* SituationEditor(HriKx_v* a, u32 row) {
  const u8* situation = (const u8*)Jx_Te__JxKz_p(a, HRI1_SITUATIONS, row, 0);
  if (!situation) return nullptr;
  u64 editor;
  memcpy(&editor, situation + HRX2_SITUATION_EDITOR_AT, 8);
  if (!(u32)(editor >> 32)) return nullptr;
  return (Hrx7_Trz__SuSpe_t*)Jx_Te__JxKz_p(a, (u32)(editor >> 32), (u32)editor, 1);
}

// Package 0 when no file provided it: made in memory only (its key names no
// file, so it is never saved). The built-in types become its type records
// before its blocks are bound, so every block finds its record; then the
// editor goes back to package 1 as the host left it.
void TypePackageMake(HriKx_v* a, Hrx7_Trz__SuSpe_t* editor) {
  if (!editor || TxKu__Avail_yes(a, 0)) return;
  const Hrx7_Trz__SuSpe_t kept = *editor;
  editor->Stamp = TxVx_Make(0, 0) | KUTI_STAMP_VERSION;
  JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(a);
  Hrx1_To__JyKo__Seed(a, SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu);
  JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(a);
  *editor = kept;
}

// Pushes a reference to a profile row, makes it current and runs the timers.
void ProfileBegin(HriKx_v* a, u32 row) {
  if (JxKo__Ti_t* profiles = Hrz_YxTo__Ya__TxKo__Chy_p(a, kGateA0, 1, HRI1_PROFILES, 0)) {
    void* p = KuTi__TiYy__Frz_p(a, &profiles->JxKz_KuTi, HRI1_PROFILES, 7, row, 1);
    if (row == 0)
      a->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(a, kProfileType, p);
    else
      a->TopicFrame->CurrentSlot = 1;
    Dispatch(a, 1, 1);
    Dispatch(a, 1, 3);
    Hrz_YxTo__Yi__Chy(a, kGateA0);
  }
}

}  // namespace

const u64 Hrz5_Ki__StartVerbs[] = {
    V(1, 1),  V(1, 2),  V(1, 3),  V(1, 4),  V(1, 5),  V(1, 9),  V(1, 10), V(1, 11), V(1, 12), V(1, 13),
    V(1, 14), V(1, 15), V(1, 16), V(1, 17), V(2, 3),  V(2, 4),  V(2, 15), V(2, 16), V(2, 20), V(2, 66), V(2, 67),
    V(3, 77), V(3, 78), V(4, 1),  V(4, 4),  V(4, 5),  V(4, 6),  V(5, 8),  V(5, 9),  V(5, 10), V(5, 11),
    V(5, 12), V(6, 21), V(6, 22), V(30, 1), V(30, 2),
    // the seeded plans
    V(2, 70), V(1, 7), V(1, 8), V(1, 18), V(1, 6), V(7, 13), V(7, 14), V(3, 74), V(3, 61), V(3, 62), V(3, 1),
    V(5, 6), V(5, 4), V(4, 37), V(4, 38), V(4, 39), V(6, 27), V(8, 3), V(8, 4)};
const u32 Hrz5_Ki__StartVerbCount = sizeof Hrz5_Ki__StartVerbs / sizeof Hrz5_Ki__StartVerbs[0];

const Hrz5_Ki__Hook Hrz5_Ki__StartHooks[7] = {Hrx__SyBri__Ya, Hru__SyBri__Ya, Hry__SyBri__Ya, Hro__SyBri__Ya,
                                              Hra__SyBri__Ya, Hre__SyBri__Ya, Hri__SyBri__Ya};
const Hrz5_Ki__Hook Hrz5_Ki__StopHooks[6] = {Hri__SyBri__Yi, Hre__SyBri__Yi, Hro__SyBri__Yi,
                                             Hru__SyBri__Yi, Hry__SyBri__Yi, Hra__SyBri__Yi};
const Hrz5_Ki__PauseHook Hrz5_Ki__PauseHooks[7] = {Hri__SyBri__YoMo, Hre__SyBri__YoMo, Hra__SyBri__YoMo,
                                                   Hro__SyBri__YoMo, Hry__SyBri__YoMo, Hru__SyBri__YoMo,
                                                   Hrx__SyBri__YoMo};
const Hrz5_Ki__PauseHook Hrz5_Ki__ResumeHooks[7] = {Hrx__SyBri__YoMu, Hru__SyBri__YoMu, Hry__SyBri__YoMu,
                                                    Hro__SyBri__YoMu, Hra__SyBri__YoMu, Hre__SyBri__YoMu,
                                                    Hri__SyBri__YoMu};

void Hrz5_Ki__TimePoint(HriKx_v* ctx, const char* label) {
  char text[96];
  Utf8__Timedate__Local__Fo_wu(text, sizeof text, 1, 0);
  ORV_LOG(ctx, 26, "%s %s", label, text);
}

void Hrz5_Ki__Duration(HriKx_v* ctx, const char* label, f64 seconds) {
  SmaGiWy(ctx, 26, 1, label, seconds);
}

void Hrz__SyBri__Ya(HriKx_v* a) {
  if (Hrx5_Ji__VerbTable__Gri(a, Hrz5_Ki__StartVerbs, Hrz5_Ki__StartVerbCount) != 0) return;
  const u32 n = BrainRows();
  __atomic_exchange_n(&SyKi_l.Phase, 12u, __ATOMIC_ACQ_REL);
  Hra6_Ku__HrzBuKeDru__MiGry__Ya();
  Hrz5_Ki__SignalsStart(a);
  Hrz0_Yx__GiKwuPo__Yy();
  LayOutGroups(a, n);
  Hri1_Sz__HriKx__Yi(a);
  Hri1_Sz__HriKx__Ya(a, 1);
  Hri1_Sz__HriKx__JzKo__ChyNy_Tru(a, 0);
  SyKi_l.StartupTimes[3] = (f32)SyKi_l.MoDz->SinceStart();
  Hrz4_Bu__Sma_Yz_wq(a);
  Hri1_Sz__HriKx__JzKo__ChyYa(a);
  Hrx7_Trz__SuSpe_t* editor = SituationEditor(a, 0);
  if (editor) editor->Stamp = kEditorStamp;
  TypePackageMake(a, editor);
  JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(a);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(a, 1);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(a, 0);
  u32 flags = (SyKi_Flags() | 0x2) & ~0x10000u;
  __atomic_exchange_n(&SyKi_l.Flags, flags, __ATOMIC_ACQ_REL);
  if (a->Mind) {
    a->Mind->Situation = a->Mind->SituationCopy = (u64)HRI1_SITUATIONS << 32 | (a->BrainNumber - 1);
    if (Hrx7_Trz__SuSpe_t* editor = SituationEditor(a, a->BrainNumber - 1)) Hrx7_Trz__SuSpe__ChyFz(a, editor, 1, 1);
  }
  Hrx2_Tz__TxKu__SyKwi__JaTrz(a);
  ProfileBegin(a, 0);
  ProfileBegin(a, 1);
  Hri1_Sz__HriKx__JzKo__ChyYa(a);
  for (Hrz5_Ki__Hook hook : Hrz5_Ki__StartHooks) hook(a);
  for (u32 k = 0; k < 8; ++k)
    if (JxKo__Ti_t* profiles = Hrz_YxTo__Ya__TxKo__Chy_p(a, kGateC0, 1, HRI1_PROFILES, 0)) {
      if (u64* row = (u64*)KuTi__TiYy__Frz_p(a, &profiles->JxKz_KuTi, HRI1_PROFILES, 7, n + k, 1))
        Hre7_Me__Vi__DruVy(a, HRE7_SYSTEM_PHRASES, 150, k, row);
      Hrz_YxTo__Yi__Chy(a, kGateC0);
    }
  Hrz5_Ki__TimePoint(a, "Hrz_Ya");
  __atomic_exchange_n(&SyKi_l.ActiveBrains, n > 2 ? n - 2 : 0, __ATOMIC_ACQ_REL);
  Hrz0_Yx__SyGry__AcksClear();
  u32 started = 0;
  for (u32 r = 2; r < n; ++r) {
    HriKx_v* b = BrainRow(r);
    Hri1_Sz__HriKx__Yi(b);
    Hri1_Sz__HriKx__Ya(b, r);
    Hri1_Sz__HriKx__JzKo__ChyYa(b);
    if (Hrz3_By__THREAD_Chz_Yz_wq(b) == 0) ++started;
  }
  // The admin holds no address it looked up while the workers start: offline
  // for the wait (Hrz0_Yx.h, Grace).
  Hrz0_Yx__GraceOffline();
  Hrz0_Yx__SyGry__AcksWait(started);
  Hrz0_Yx__GraceOnline();
  ORV_LOG(a, 25, " ");
  ORV_LOG(a, 25, "----|----|----|----|-|-|----|----|----|----");
  ORV_LOG(a, 26, "App using %d Brains", (int)SyKi_l.ActiveBrains);
  a->TopicFrame->CurrentSlot = 1;
  Dispatch(a, 1, 4);
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__Chy_p(a, kGateC1, 1, HRZ5_HOST_BOXES, 3)) {
    Hrz4_Bu__Yz_t* host =
        boxes->ItemType ? (Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(a, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 1) : nullptr;
    if (host) {
      host->Time = SyKi_l.MoDz->Now();
      host->ActiveTime = SyKi_l.MoDz->SinceStart();
      host->TotalTime = host->LaunchTotal = host->Time - host->StartMark;
      host->EndMark = FLT_MAX;
      host->Remaining = host->EndMark - host->Time;
    }
    Hrz_YxTo__Yi__Chy(a, kGateC1);
  }
  Hrz5_Ki__Duration(a, "Total Launch Duration:", SyKi_l.MoDz->SinceStart());
  Hre5_Kwy__SmuKzSma__Sect__Cha(a, "-startup ends-");
  Hrz5_Ki__WzSz__Ya__ChyDe(a);
}
