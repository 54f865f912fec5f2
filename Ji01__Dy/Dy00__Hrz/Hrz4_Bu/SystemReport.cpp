// The system report of the runtime start. Every line goes through the log
// slot in a fixed order; the host table stays held shared from the first
// line to the last, so the record cannot change under the report, and the
// launch pool's gate only while its size is read.
#include <string.h>

#include "HostBox.h"
#include "Dumps.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kGateFirst = YXTO_A0, kGatePool = YXTO_B1;
// The same form LogLines builds: 32 with the level in the low three bits, so level 1 is 33.
constexpr u32 kDebug = 32, kInfo = 33, kNotice = 34;
constexpr f64 kGiB = 1073741824.0;
constexpr char kAtRule[] = "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@";
constexpr char kDotRule[] = "....|....|....|....|.|.|....|....|....|....";
constexpr Hre7_Me__TextView kAll = Hre7_Me__View(0x1000FF001ull);
constexpr Hre7_Me__TextView kName = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100005001ull);
constexpr Hre7_Me__TextView kLong = Hre7_Me__View(0x100009001ull);
constexpr const char* kRoles[4] = {"Sandboxed_User", "Restricted_Guest", "ReadOnly_Kiosk", "Trusted_Admin"};

// Format is handed to the log as the format string itself, so it must hold exactly one %s. Index
// picks the reference in the array given to Texts, so lines can be reordered without changing what
// they show.
struct Line {
  const char* Format;
  u32 Index;
};
constexpr Line kApps[8] = {{"App00 Launch Path: %s", 0}, {"App01 Program Exe: %s", 1}, {"App02 Local Data: %s", 2},
                           {"App03 Cache: %s", 3},       {"App04 Temp: %s", 4},        {"App05 Recycle: %s", 5},
                           {"App06 Required: %s", 6},    {"App07 Tools: %s", 7}};
constexpr Line kMedia[4] = {{"Media00 Permanent: %s", 0}, {"Media01 Public: %s", 1}, {"Media02 Custom: %s", 2},
                            {"Media03 Private: %s", 3}};
constexpr Line kDrives[8] = {{"Drive00: Operating System: %s", 0}, {"Drive01: Applications : %s", 1},
                             {"Drive02: Content (Local): %s", 2},  {"Drive03: Archive: %s", 3},
                             {"Drive04: Cache: %s", 4},            {"Drive05: Quillent: %s", 5},
                             {"Drive06: Work: %s", 6},             {"Drive07: Content (Shared): %s", 7}};

// Scratch space for one report. Text is overwritten by every Show; Second keeps a string that has
// to outlive a further Show.
struct Report {
  HriKx_v* Ctx;
  char Text[4096];
  char Second[2048];

  // The line goes in as an argument, so a percent sign in it is not taken as a conversion.
  void Say(u32 code, const char* line) { ORV_LOG(Ctx, code, "%s", line); }
  // Resolves a text reference into Text and returns that same buffer, so the result holds only
  // until the next Show, and two Shows in one log call would print the same string twice. Text is
  // emptied first, so a lookup that writes nothing yields an empty string. The room must not
  // exceed the size of Text.
  const char* Show(u64 reference, const Hre7_Me__TextView& view = kAll, u32 room = 192) {
    Text[0] = 0;
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(Ctx, &view, Text, room, reference);
    return Text;
  }
  void Texts(const Line* lines, u32 count, const u64* references) {
    for (u32 i = 0; i < count; ++i)
      ORV_LOG(Ctx, kInfo, lines[i].Format, Show(references[lines[i].Index], kAll, sizeof Text));
  }
};

void StartupLines(Report& r) {
  const f32* t = SyKi_l.StartupTimes;
  SmaGiKuSa(r.Ctx, kNotice, 2, "App Startup", 0);
  SmaGiWy(r.Ctx, kInfo, 1, "Operating System Launch Duration:", t[0]);
  // StartupTimes holds running times, not durations, so each span is a difference: 0.50 and 0.75
  // give 0.25. Widening one operand first makes the subtraction run in f64.
  SmaGiWy(r.Ctx, kInfo, 1, "Memory Allocation Duration:", (f64)t[1] - t[0]);
  // The third time is a phase the start-up does not mark: while it stays 0
  // the two spans around it are unknown, and no made-up duration is shown.
  if (t[2] != 0) {
    SmaGiWy(r.Ctx, kInfo, 1, "Host Dromelith Generation Duration:", (f64)t[2] - t[1]);
    SmaGiWy(r.Ctx, kInfo, 1, "Brain Creation Duration:", (f64)t[3] - t[2]);
  }
  SmaGiWy(r.Ctx, kNotice, 1, "All Application Services Startup Duration:", SyKi_l.MoDz->SinceStart());
}

void SystemLines(Report& r, const Hrz4_Bu__Yz_t* host) {
  ORV_LOG(r.Ctx, kInfo, "OS: %s", r.Show(host->OsVersionText));
  Utf8_ChyNy__Fo_wu(r.Second, sizeof r.Second, r.Show(host->OsVersionText2));
  ORV_LOG(r.Ctx, kInfo, "OS Kernel_Build: v%d.%d__r%d  %s", host->OsMajor, host->OsMinor, host->OsPatch, r.Second);
  ORV_LOG(r.Ctx, kInfo, "OS Executable %scrypted", SyKi_Flags() & 4 ? "En" : "Une");
  // The role sits in the flags from bit 3 up: a masked value of 16 gives index 2, ReadOnly_Kiosk.
  // The order of kRoles therefore has to follow the stored role numbers, and the mask may let
  // through no index above 3.
  ORV_LOG(r.Ctx, kInfo, "OS Process Access is %s", kRoles[(SyKi_Flags() & SYKI_ROLE_MASK) >> 3]);
}

void ProductLines(Report& r, const Hrz4_Bu__Yz_t* host) {
  // The moniker, label and definition all come from the one ProductText reference; only the view
  // differs, and the definition gets more room.
  ORV_LOG(r.Ctx, kInfo, "Product Moniker: %s", r.Show(host->ProductText, kName, 192));
  ORV_LOG(r.Ctx, kInfo, "Product Label: %s", r.Show(host->ProductText, kShort, 192));
  ORV_LOG(r.Ctx, kInfo, "Product Definition: %s", r.Show(host->ProductText, kLong, 2048));
  r.Say(kInfo, " ");
  r.Say(kInfo, "Build Config: wqz-JiDruSpx-llvm");
  ORV_LOG(r.Ctx, kInfo, "Build Capsule Focus: %s", r.Show(host->BuildFocus));
  ORV_LOG(r.Ctx, kInfo, "Build Capsule Notes: %s", r.Show(host->BuildNotes));
}

void ComputerLines(Report& r, const Hrz4_Bu__Yz_t* host) {
  ORV_LOG(r.Ctx, kNotice, "Computer Name: %s", r.Show(host->HostName));
  ORV_LOG(r.Ctx, kInfo, "Computer Model: %s", r.Show(host->ComputerModel));
  SmaGiKuSa(r.Ctx, kInfo, 10, "Computer Birth:", host->ComputerBirth);
  // Now() and ComputerBirth must count from the same epoch for this difference to be an age.
  SmaGiWy(r.Ctx, kInfo, 10, "Computer Age:", SyKi_l.MoDz->Now() - host->ComputerBirth);
  SmaGiKuSa(r.Ctx, kInfo, 10, "Computer Retired:", host->ComputerRetired);
  SmaGiKuSa(r.Ctx, kInfo, 2, "Computer Last Power Cycled:", host->LastPowerCycle);
  SmaGiKuSa(r.Ctx, kInfo, 2, "Computer Last Slept:", host->LastSlept);
  SmaGiKuSa(r.Ctx, kInfo, 2, "Computer Woke up:", host->LastWoke);
  SmaGiWy(r.Ctx, kInfo, 2, "Computer Uptime:", host->Uptime);
  SmaUUID(r.Ctx, kDebug, "Computer UUID:", host->HostId);
  r.Say(kInfo, " ");
}

void ChipLines(Report& r) {
  // These zeros are what the two chip lines print when the processors table gives no record; the
  // lines are not left out.
  i32 cpus = 0;
  f32 clock = 0;
  u64 memory = 0, bus = 0;
  if (const u8* device = (const u8*)Jx_Te__JxKz_p(r.Ctx, HRZ5_PROCESSORS_TABLE, 0, 0)) {
    // The fields are found by byte offset in a raw record, so they are copied out with memcpy,
    // which needs no alignment and breaks no aliasing rule.
    memcpy(&cpus, device + HRZ5_PROCESSORS_COUNT_AT, 4);
    memcpy(&clock, device + HRZ5_PROCESSORS_CLOCK_AT, 4);
    memcpy(&memory, device + HRZ5_PROCESSORS_MEMORY_AT, 8);
    memcpy(&bus, device + HRZ5_PROCESSORS_MEMORY_AT + 8, 8);
  }
  ORV_LOG(r.Ctx, kInfo, "Chip %d CPUs @ %2.2fGHz", cpus, (f64)clock);
  ORV_LOG(r.Ctx, kInfo, "Chip Shared Mem: %2.2fGiB Ram @ %2.2fGHz Bus", memory / kGiB, bus / kGiB);
  // The launch pool is the registry's first row: one stride past row 0.
  if (Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(1)) {
    Hrz_YxTo__Ya__Gro_Chy(r.Ctx, kGatePool, &pool->Gate);
    // A filled slot is the sign that the gate was obtained. Otherwise the pool line is dropped and
    // there is nothing to release.
    if (r.Ctx->GateSlots[kGatePool]) {
      const u32 size = pool->Usable;
      // Dividing by an f64 keeps the fraction: 536870912 bytes print as 0.50GiB.
      ORV_LOG(r.Ctx, kInfo, "Chip Launch Memory Pool: %2.2fGiB", size / kGiB);
      Hrz_YxTo__Yi__Chy(r.Ctx, kGatePool);
    }
  }
}

void UserLines(Report& r, const Hrz4_Bu__Yz_t* host) {
  // The full name must be moved to Second before the next line, because showing UserName there
  // reuses Text. The limit of 128 applies to both the lookup and the copy.
  Utf8_ChyNy__Fo_wu(r.Second, 128, r.Show(host->UserDisplayName, kAll, 128));
  ORV_LOG(r.Ctx, kNotice, "User: %s [ Fullname = %s ]", r.Show(host->UserName), r.Second);
  r.Texts(kApps, 8, host->AppFolders);
  r.Say(kInfo, " ");
  r.Texts(kMedia, 4, host->MediaFolders);
  r.Say(kInfo, " ");
  r.Texts(kDrives, 8, host->Drives);
}

}  // namespace

// Takes the host table, finds its first record, writes the report and releases the table. The
// result is 0 on every path, so a caller cannot tell from it whether a report was written.
u32 Hrz4_Bu__Sma_Yz_wq(HriKx_v* ctx) {
  JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, kGateFirst, 1, HRZ5_HOST_BOXES, 3);
  if (!boxes) return 0;
  // The record is used only if the table has an item type and its elements are at least as large
  // as the struct; with smaller elements, reading the later fields would run past the record. A
  // null host skips the report but still reaches the release below.
  const Hrz4_Bu__Yz_t* host =
      boxes->ItemType && boxes->JxKz_KuTi.ElementSize >= sizeof(Hrz4_Bu__Yz_t)
          ? (const Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0)
          : nullptr;
  if (host) {
    // One instance per thread, kept between calls, so Ctx has to be set again each time and the
    // texts of the last report are still in it. A second report started on the same thread inside
    // this one would overwrite its buffers.
    static thread_local Report r;  // 6 KiB of text room off the brain's 1 MiB stack
    r.Ctx = ctx;
    r.Say(kInfo, " ");
    r.Say(kInfo, kAtRule);
    StartupLines(r);
    r.Say(kInfo, " ");
    r.Say(kInfo, kDotRule);
    SystemLines(r, host);
    r.Say(kInfo, " ");
    r.Say(kInfo, kDotRule);
    ProductLines(r, host);
    r.Say(kInfo, " ");
    r.Say(kInfo, " ");
    r.Say(kInfo, kDotRule);
    ComputerLines(r, host);
    ChipLines(r);
    r.Say(kInfo, " ");
    r.Say(kInfo, kDotRule);
    UserLines(r, host);
    r.Say(kInfo, " ");
    r.Say(kInfo, kAtRule);
    r.Say(kInfo, " ");
  }
  // Stands outside the host test so that the table is released when no report was written too. It
  // must stay after the last line that reads through host.
  Hrz_YxTo__Yi__My(ctx, kGateFirst);
  return 0;
}
