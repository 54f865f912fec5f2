// The runtime is opt-in on both roads. A make, report or xform task runs
// without a window; with the setting runtime_task_seconds above 0 the calling
// thread becomes the admin brain and drives the runtime through one whole
// life: start, run, pause, resume, stop. With a window and the setting
// runtime_window above 0 the main thread starts it once the renderer is up and
// goes on with the host loop; quitting stops it. Without either setting no
// brain runs. Both roads start through Hrz5_Ki__RuntimeStart.
//
// A make task needs no setting and no wait: brain 1 makes it before the
// workers run, and the runtime stops as soon as it is made. A sample's name
// loads that sample; any other name parses again the typed description the
// stores reopened with. Either way both user stores are saved, and one
// console line says what was made and where, or why nothing was, and names
// any store the start had to set aside; a long name is quoted by its start,
// so that the line still ends with its reason. With runtime_task_seconds
// above 0 a make still busy after that long fails, and ends as a stop signal
// ends a window run: the step under way (the parse, a save) runs to its end,
// no step follows, and the runtime's whole stop runs. Ending the process from
// a watch thread instead would cut a save in half and close the log and the
// lock under it. That stop saves both stores as they are (the kiosk role's
// writes nothing), so once the parse has run the failed make's line goes on
// to say that the stores were saved with what it parsed, or why that save
// failed; a bound that passed before the parse changed nothing, and its line
// says no more.
//
// A stop signal (Ctrl+C, a kill) at any moment of a task ends it the way a
// closed window ends a window run: the waits end at once, a started runtime
// runs its whole stop (which saves the stores), and the exit status is
// 128 + the signal. One that came during the launch starts no runtime at all,
// so nothing is made half-way; the make still prints its line, the same one
// as for a stop that came once the stores were open.
//
// A fatal report ends the process wherever it comes from (a user store that
// cannot be made on a full disk, a fault): the make's line then says that
// report's reason, printed by the report before its shut-down. One line per
// make in every case, so whoever prints first prints the only one.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>

#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "StoreFiles.h"
#include "SystemTables.h"

namespace {

constexpr f64 kLongest = 3600.0;
constexpr f64 kPauseWait = 0.5;

// After a stop signal: its line, and the exit status that says the task was
// cut short. Answers the signal, else 0.
int Stopped(HriKx_v* ctx) {
  const int s = Hrz5_Ki__StopSignal();
  if (!s) return 0;
  ORV_LOG(ctx, 45, "STOP_SIGNAL: SIG%s", sigabbrev_np(s));
  SyKi_l.ExitCode = 128 + s;
  return s;
}

constexpr u32 kLineBytes = 4096;

// What the make did: the line it prints, and whether it failed. A line left
// empty by a failed make means the bound ended it.
struct MakeResult {
  bool Failed = true;
  bool Parsed = false;   // the stores in memory hold what the make parsed
  bool Overran = false;  // the line is the bound's
  char Line[2 * HRX2_STORE_PATH_ROOM + kLineBytes] = "";  // room for both stores' paths
};
MakeResult gMade;

// A name may be as long as the command line allows; the lines quote at most
// this many bytes of it, so that they still end with their reason.
constexpr u32 kNameShown = 200;
constexpr char kCut[] = "...";
using ShownName = char[kNameShown + sizeof kCut];

// The name as the make's lines quote it: itself when short, else its start
// (cut where a character starts, never inside one) followed by kCut.
const char* Shown(const char* name, ShownName& out) {
  if (strnlen(name, kNameShown + 1) <= kNameShown) return name;
  u32 n = kNameShown;
  while (n > 0 && ((u8)name[n] & 0xC0) == 0x80) --n;
  snprintf(out, sizeof out, "%.*s%s", (int)n, name, kCut);
  return out;
}

const struct {
  u32 Package;
  const char* Name;
} kStores[] = {{TXKU_STUDY, "study"}, {TXKU_ATTIC, "attic"}};

// runtime_task_seconds counted, as for the other tasks, from the runtime's
// start (a fresh home's stores are made before); 0 bounds nothing.
struct MakeBound {
  f64 Seconds;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
  bool Passed() const {
    return Seconds > 0 && std::chrono::duration<f64>(std::chrono::steady_clock::now() - Start).count() > Seconds;
  }
};

// The path of a store's file, or what stands for it.
void StorePath(HriKx_v* brain, u32 package, char* out, u32 size) {
  if (!Hrx2_Tz__TxKu__FilePath(brain, package, out, size)) snprintf(out, size, "(store %u has no file)", package);
}

// A save failure's text with the path of a part file before it.
constexpr u32 kWhyBytes = kLineBytes + HRX2_FAILURE_TEXT_ROOM;

// Why the kept save failure failed, after the part file that could not be
// made when that was it: the store's own path does not tell what to move.
void KeptFailureText(char* out, u32 size) {
  char why[HRX2_FAILURE_TEXT_ROOM];
  Hrx2_Tz__SaveFailureText(Hrx2_Tz__TxKu__LastSaveFailure(), why, sizeof why);
  const char* part = Hrx2_Tz__TxKu__LastSavePart();
  snprintf(out, size, "%s%s%s", part, part[0] ? ": " : "", why);
}

// Why the save-all of package just failed with result r.
void SaveFailure(u32 package, u32 r, char* out, u32 size) {
  const Hrx2_Tz__SaveFailure* kept = Hrx2_Tz__TxKu__LastSaveFailure();
  if (kept->Package == package && kept->Result == r) {
    KeptFailureText(out, size);
    return;
  }
  const Hrx2_Tz__SaveFailure f{package, r, 0, 0};
  Hrx2_Tz__SaveFailureText(&f, out, size);
}

// 1 once the make's line is out.
u32 gLineSaid = 0;

void SayLine(const char* line) {
  if (!__atomic_exchange_n(&gLineSaid, 1u, __ATOMIC_ACQ_REL)) ORV_PRINT("\n%s", line);
}

// The line of a make that a stop signal ended before it made anything.
void StopCameFirst(MakeResult& m, const char* shown) {
  snprintf(m.Line, sizeof m.Line, "MAKE FAILED: \"%s\" not made: a stop signal came first", shown);
}

void MakeSteps(HriKx_v* brain, const MakeBound& bound, MakeResult& m) {
  const char* name = Hrz4_Bu__MakeObject();
  if (!name) {
    snprintf(m.Line, sizeof m.Line, "MAKE FAILED: no object given");
    return;
  }
  ShownName room;
  const char* shown = Shown(name, room);
  if (Hrz5_Ki__StopSignal()) {
    StopCameFirst(m, shown);
    return;
  }
  if (bound.Passed()) return;
  const i32 sample = KAL__Sample__Find(name);
  if (sample >= 0) {
    // A description the typing text cannot keep is refused with its own
    // line; the make then saves nothing and the run's result says it failed.
    brain->Status = 0;
    KAL__Sample__Trz(brain, (u32)sample);
    if (brain->Status == ORV_OUT_OF_RANGE) {
      snprintf(m.Line, sizeof m.Line, "MAKE FAILED: the description of \"%s\" is longer than a text keeps", shown);
      return;
    }
  } else if (KAL__TypedLines(brain)) {
    JiWx__MoDx__GiBri_KweTra(brain);
  } else {
    snprintf(m.Line, sizeof m.Line,
             "MAKE FAILED: \"%s\" names no sample, and the stores hold no description to parse again", shown);
    return;
  }
  m.Parsed = true;
  const i32 clauses = SyKi_l.KalCounters.LineCount;
  if (clauses <= 0) {
    snprintf(m.Line, sizeof m.Line, "MAKE FAILED: the description of \"%s\" has no clause to parse", shown);
    return;
  }
  char paths[2][HRX2_STORE_PATH_ROOM];
  for (u32 i = 0; i < 2; ++i) {
    if (bound.Passed()) return;
    StorePath(brain, kStores[i].Package, paths[i], sizeof paths[i]);
    // Found damaged while the make ran: the shut-down sets it aside, and
    // the line says so (DamagedStores).
    if (Hrx2_Tz__TxKu__Damaged(kStores[i].Package, nullptr, 0)) return;
    // A save-all that writes nothing still answers 0: the line says saved
    // only of a store whose file the save wrote.
    const char* unwritten = SyKi_Kiosk() ? nullptr : Hrx2_Tz__TxKu__NotWritten(kStores[i].Package);
    const u32 r = Hrx2_Tz__TxKu__SaveAll(brain, kStores[i].Package);
    brain->Status = 0;
    if (r != 0 || unwritten) {
      char why[kWhyBytes];
      if (r) SaveFailure(kStores[i].Package, r, why, sizeof why);
      snprintf(m.Line, sizeof m.Line, "MAKE FAILED: the %s store %s was not saved: %s", kStores[i].Name, paths[i],
               r ? why : unwritten);
      return;
    }
  }
  const char* what = sample >= 0 ? KAL__Samples[sample].Name : "the stores' description";
  if (SyKi_Kiosk())
    snprintf(m.Line, sizeof m.Line, "MADE: %s (%d clauses parsed), not saved: KIOSK makes no persistent changes",
             what, clauses);
  else
    snprintf(m.Line, sizeof m.Line, "MADE: %s (%d clauses parsed) saved in %s and %s", what, clauses, paths[0],
             paths[1]);
  m.Failed = false;
}

// A make that ran past its bound fails, made or not; one that failed for a
// reason of its own says that reason.
void Make(HriKx_v* brain) {
  const MakeBound bound{Hrz5_Ki__RuntimeTaskSeconds()};
  MakeResult& m = gMade;
  MakeSteps(brain, bound, m);
  if ((!m.Failed || !m.Line[0]) && bound.Passed()) {
    ShownName room;
    snprintf(m.Line, sizeof m.Line, "MAKE FAILED: %s took longer than runtime_task_seconds (%g s)",
             Shown(Hrz4_Bu__MakeObject(), room), bound.Seconds);
    m.Failed = true;
    m.Overran = true;
  }
}

// The runtime's stop saves both stores as they are (attic, then study; the
// kiosk role's saves write nothing), so a make the bound ended after its
// parse did change them, whichever of its own saves ran. A made make's stores
// are saved again there too: MADE says "saved in" only when that save wrote
// them as well, else the make failed, with the first failing store's reason.
// The stop's saves may run on any brain: their failures are counted for the
// whole process (Hrx2_Tz__TxKu__SaveFailures).
struct StopSaves {
  u32 Before[2];
};

StopSaves StopSavesBefore() {
  StopSaves s;
  for (u32 i = 0; i < 2; ++i) s.Before[i] = Hrx2_Tz__TxKu__SaveFailures(kStores[i].Package, nullptr, nullptr, 0);
  return s;
}

void SavedByTheStop(MakeResult& m, const StopSaves& before) {
  if (SyKi_Kiosk() || (m.Failed && !m.Overran) || (m.Overran && !m.Parsed)) return;
  Hrx2_Tz__SaveFailure last{};
  static char path[HRX2_STORE_PATH_ROOM];  // large for the stack the stop leaves
  u32 failed = 2;
  for (u32 i = 0; i < 2 && failed == 2; ++i)
    if (Hrx2_Tz__TxKu__SaveFailures(kStores[i].Package, &last, path, sizeof path) != before.Before[i]) failed = i;
  char why[HRX2_FAILURE_TEXT_ROOM];
  if (failed < 2) Hrx2_Tz__SaveFailureText(&last, why, sizeof why);
  if (!m.Overran) {
    if (failed == 2) return;
    snprintf(m.Line, sizeof m.Line, "MAKE FAILED: the %s store %s was not saved when the runtime stopped: %s",
             kStores[failed].Name, path, why);
    m.Failed = true;
    return;
  }
  const size_t n = strlen(m.Line);
  if (failed == 2)
    snprintf(m.Line + n, sizeof m.Line - n, "; the stores were saved with what the make parsed");
  else
    snprintf(m.Line + n, sizeof m.Line - n,
             "; saving the stores with what the make parsed failed at the shut-down: %s", why);
}

// A store found damaged while the make ran fails the make, whatever it had
// done: the shut-down set that store aside rather than save it. The line
// says what was found and where the store was kept.
void DamagedStores(MakeResult& m) {
  for (const auto& store : kStores) {
    char what[kLineBytes], kept[kLineBytes];
    if (!Hrx2_Tz__TxKu__Damaged(store.Package, what, sizeof what)) continue;
    if (!m.Failed) m.Line[0] = 0;
    const size_t n = strlen(m.Line);
    snprintf(m.Line + n, sizeof m.Line - n, "%sthe %s store is damaged (%s)", n ? "; " : "MAKE FAILED: ", store.Name,
             what);
    const size_t k = strlen(m.Line);
    if (Hrx2_Tz__TxKu__KeptAs(store.Package, kept, sizeof kept))
      snprintf(m.Line + k, sizeof m.Line - k, " and was set aside as %s", kept);
    else
      snprintf(m.Line + k, sizeof m.Line - k, " and was not saved");
    m.Failed = true;
  }
}

// Each store the start set aside, with the name its file was kept as, after
// the make's own text: a caller that reads the line's start still reads it.
void SetAsideStores(MakeResult& m) {
  for (const auto& store : kStores) {
    char kept[kLineBytes];
    if (Hrx2_Tz__TxKu__Damaged(store.Package, nullptr, 0)) continue;  // said by DamagedStores
    if (!Hrx2_Tz__TxKu__KeptAs(store.Package, kept, sizeof kept)) continue;
    const size_t n = strlen(m.Line);
    snprintf(m.Line + n, sizeof m.Line - n, "; the %s store could not be opened and was set aside as %s", store.Name,
             kept);
  }
}

// The make's own road: start with the make before the workers run, then the
// stop at once. Answers whether the runtime ran.
int MakeRun(HriKx_v* ctx) {
  gMade = MakeResult{};
  __atomic_store_n(&gLineSaid, 0u, __ATOMIC_RELEASE);
  int ran = 0;
  if (Hrz5_Ki__StopSignal()) {
    // Stopped during the launch: no runtime starts, so no store is opened.
    ShownName room;
    StopCameFirst(gMade, Shown(Hrz4_Bu__MakeObject(), room));
  } else if (HriKx_v* admin = Hrz5_Ki__RuntimeStart(ctx, Make)) {
    const StopSaves before = StopSavesBefore();
    Hrz__SyBri__Yi(admin);
    SavedByTheStop(gMade, before);
    ran = 1;
  } else {
    snprintf(gMade.Line, sizeof gMade.Line, "MAKE FAILED: the runtime did not start (its log says why)");
    gMade.Failed = true;
  }
  Stopped(ctx);
  DamagedStores(gMade);
  SetAsideStores(gMade);
  SayLine(gMade.Line);
  if (gMade.Failed && SyKi_l.ExitCode == 0) SyKi_l.ExitCode = 1;
  return ran;
}

}  // namespace

void Hrz5_Ki__MakeFatal(const char* reason) {
  const char* name = Hrz4_Bu__MakeObject();
  if (!name || !SyKi_l.MoDz || __atomic_load_n(&gLineSaid, __ATOMIC_ACQUIRE)) return;
  static char line[3 * kLineBytes];  // the report's shut-down runs deep; kept off the stack
  ShownName room;
  int n = snprintf(line, sizeof line, "MAKE FAILED: \"%s\" not made: ", Shown(name, room));
  // A report of several lines is one line here: a reader takes the make's
  // line as the one that starts so.
  for (const char* p = reason; *p && n < (int)sizeof line - 1; ++p) line[n++] = *p == '\n' ? ' ' : *p;
  while (n > 0 && line[n - 1] == ' ') --n;
  line[n] = 0;
  SayLine(line);
}

// The task road's launch asks too, whether to build the system store: one
// reading of the setting serves both.
f64 Hrz5_Ki__RuntimeTaskSeconds(void) {
  char text[32];
  // Settings that cannot be read run no task: the default, and the line
  // "READ_FAILED" says why.
  if (Hrz4_Bu__Setting("runtime_task_seconds", "0", text, sizeof text, nullptr) == HRZ4_SETTING_FAILED) return 0;
  const f64 seconds = strtod(text, nullptr);
  if (!(seconds > 0)) return 0;
  return seconds > kLongest ? kLongest : seconds;
}

u32 Hrz5_Ki__RuntimeWindow(void) {
  char text[32];
  // As above: no runtime beside the window, the default.
  if (Hrz4_Bu__Setting("runtime_window", "0", text, sizeof text, nullptr) == HRZ4_SETTING_FAILED) return 0;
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
  Hrz5_Ki__AdminBroadcast(5);
  return admin;
}

int Hrz5_Ki__RuntimeTaskRun(HriKx_v* ctx) {
  if (SyKi_l.CommandFlags[3] == 0) return 0;
  if (Hrz4_Bu__MakeObject()) return MakeRun(ctx);
  const f64 seconds = Hrz5_Ki__RuntimeTaskSeconds();
  if (seconds == 0) return 0;
  if (Stopped(ctx)) return 0;
  HriKx_v* admin = Hrz5_Ki__RuntimeStart(ctx, nullptr);
  if (!admin) {
    Stopped(ctx);
    return 0;
  }
  // Once paused, the runtime is resumed before it stops, signal or not.
  if (!Hrz5_Ki__StopWait(seconds)) {
    Hrz__SyBri__YoMo(admin);
    Hrz5_Ki__StopWait(kPauseWait);
    Hrz__SyBri__YoMu(admin);
    Hrz5_Ki__StopWait(kPauseWait);
  }
  Stopped(ctx);
  Hrz__SyBri__Yi(admin);
  return 1;
}
