// The runtime is opt-in on both roads. A make, report or xform task runs
// without a window; with the setting runtime_task_seconds above 0 the calling
// thread becomes the admin brain and drives the runtime through one whole
// life: start, run, pause, resume, stop. With a window and the setting
// runtime_window above 0 the main thread starts it once the renderer is up and
// goes on with the host loop; quitting stops it. Without either setting no
// brain runs. Both roads start through Hrz5_Ki__RuntimeStart.
//
// A make task's object is what brain 1 makes before the wait: a sample's name
// loads that sample and saves both user stores; any other name re-parses the
// typed description the stores reopened with, and saves nothing.
#include <stdlib.h>
#include <time.h>

#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "SystemTables.h"

namespace {

constexpr f64 kLongest = 3600.0;
constexpr f64 kPauseWait = 0.5;

void Wait(f64 seconds) {
  timespec t{(time_t)seconds, (long)((seconds - (f64)(time_t)seconds) * 1e9)};
  while (nanosleep(&t, &t) != 0) {
  }
}

void Make(HriKx_v* brain) {
  const char* name = Hrz4_Bu__MakeObject();
  if (!name) return;
  const i32 sample = KAL__Sample__Find(name);
  if (sample >= 0) {
    // A description the typing text cannot keep is refused with its own
    // line; the make then saves nothing and the run's result says it failed.
    brain->Status = 0;
    KAL__Sample__Trz(brain, (u32)sample);
    if (brain->Status == ORV_OUT_OF_RANGE) {
      SyKi_l.ExitCode = 1;
      return;
    }
    Hrx2_Tz__TxKu__SaveAll(brain, TXKU_ATTIC);
    Hrx2_Tz__TxKu__SaveAll(brain, TXKU_STUDY);
  } else if (KAL__TypedLines(brain)) {
    JiWx__MoDx__GiBri_KweTra(brain);
  }
}

}  // namespace

// The task road's launch asks too, whether to build the system store: one
// reading of the setting serves both.
f64 Hrz5_Ki__RuntimeTaskSeconds(void) {
  char text[32];
  Hrz4_Bu__Setting("runtime_task_seconds", "0", text, sizeof text);
  const f64 seconds = strtod(text, nullptr);
  if (!(seconds > 0)) return 0;
  return seconds > kLongest ? kLongest : seconds;
}

u32 Hrz5_Ki__RuntimeWindow(void) {
  char text[32];
  Hrz4_Bu__Setting("runtime_window", "0", text, sizeof text);
  return strtol(text, nullptr, 10) > 0;
}

HriKx_v* Hrz5_Ki__RuntimeStart(HriKx_v*, void (*before_run)(HriKx_v* admin)) {
  Hrx2_Tz__TxKu__SyKwi__JxTrz(nullptr);
  // The host launch made the brain table; without it the launch failed, and
  // its fatal report has already said why.
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  if (!brains || brains->JxKz_KuTi.Most < 2 || !brains->JxKz_KuTi.Data) return nullptr;
  HriKx_v* admin = (HriKx_v*)(brains->JxKz_KuTi.Data + brains->JxKz_KuTi.ElementSize);
  Hrz__SyBri__Ya(admin);
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != 12) return nullptr;
  if (before_run) before_run(admin);
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  return admin;
}

int Hrz5_Ki__RuntimeTaskRun(HriKx_v* ctx) {
  if (SyKi_l.CommandFlags[3] == 0) return 0;
  const f64 seconds = Hrz5_Ki__RuntimeTaskSeconds();
  if (seconds == 0) return 0;
  // The make runs while the workers still wait for the run: nobody writes
  // the stores it saves.
  HriKx_v* admin = Hrz5_Ki__RuntimeStart(ctx, Make);
  if (!admin) return 0;
  Wait(seconds);
  Hrz__SyBri__YoMo(admin);
  Wait(kPauseWait);
  Hrz__SyBri__YoMu(admin);
  Wait(kPauseWait);
  Hrz__SyBri__Yi(admin);
  return 1;
}
