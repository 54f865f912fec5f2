// Making sure the user's study (SELF, package 4) and attic (HISTORY, package
// 6) stores exist: open the store, and when that fails make it for the user
// named in the host row through the store's build entry (a refused file set
// aside first, never overwritten, and said as a warning). The study step also
// opens the node package (5), trying twice and reporting nothing. The
// runtime's start-up operation (30,1) runs both and hands the editor back as
// the start left it; its shut-down operation (30,2) saves both.
#include <string.h>

#include <initializer_list>

#include "FileAccess.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "StoreFiles.h"
#include "SystemTables.h"
#include "TextValues.h"

namespace {

constexpr u32 kPersonType = 319;
constexpr u32 kHostUserAt = 1056, kHostNameAt = 984;
constexpr u32 kNameRoom = 192;
constexpr u64 kWholeView = 0x1000FF001ull;
constexpr u32 kRunningPhase = 5, kHoldPhase = 6;
constexpr u32 kWarning = Orvanta__LogCode(1, 2, 5);

struct UserStore {
  u32 Package;
  const char* Name;         // as the user knows it
  const char* Making;       // log 84
  const char* CannotMake;   // fatal 87 when the store has no file to name
  Hrx2_Tz__Cell Build;      // the store's build entry
  u32 SecondPackage;        // opened after it (0: none)
};
constexpr UserStore kStudy{TXKU_STUDY, "study", "TxKu Making NewSELF Dromelith for User %s on %s",
                           "Cannot create SELF__%s__%s.dm", HRX2_CELL_STUDY_BUILD, 5};
constexpr UserStore kAttic{TXKU_ATTIC, "attic", "TxKu Making NewHISTORY Dromelith for User %s on %s",
                           "Cannot create HISTORY__%s__%s.dm", HRX2_CELL_ATTIC_BUILD, 6};

// Row 0 of the host boxes: the user and host names, "" when not set up.
void HostNames(HriKx_v* ctx, char user[kNameRoom], char host[kNameRoom]) {
  user[0] = host[0] = 0;
  const u8* row = (const u8*)Hrx2_Tz__JxKz_p(TxVx_Package(SYKWI_HOST_BOXES), TxVx_Index(SYKWI_HOST_BOXES), 0);
  const JxKo__Ti_t* boxes = Hrx2_Tz__Jx_p(TxVx_Package(SYKWI_HOST_BOXES), TxVx_Index(SYKWI_HOST_BOXES));
  if (!row || !boxes || boxes->JxKz_KuTi.ElementSize <= kHostUserAt + 8) return;
  KuTi__StampBlock(&boxes->JxKz_KuTi, __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED), 0);
  const Hre7_Me__TextView view = Hre7_Me__View(kWholeView);
  u64 text;
  memcpy(&text, row + kHostUserAt, 8);
  if (text >> 32) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, user, kNameRoom, text);
  memcpy(&text, row + kHostNameAt, 8);
  if (text >> 32) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, host, kNameRoom, text);
}

// The fatal report of a store that could not be made names the file tried
// and the system's reason (a full disk, a folder not writable), which the
// user and host names alone would not tell.
void CannotMake(HriKx_v* ctx, const UserStore& s, u32 result, const char* user, const char* host) {
  Hrx2_Tz__StoreFailure f;
  Hrx2_Tz__TxKu__Failure(ctx, s.Package, result, &f);
  if (!f.Path[0]) {
    ORV_FATAL(ctx, 87, 22, s.CannotMake, user, host);
    return;
  }
  char why[HRX2_FAILURE_TEXT_ROOM];
  Hrx2_Tz__SaveFailureText(&f.Why, why, sizeof why);
  ORV_FATAL(ctx, 87, 22, "Cannot create %s: %s", f.Path, why);
}

// A store whose open ran out of memory, or whose open, read or status call
// the system failed, is the user's good file as far as anyone knows: neither
// set aside nor replaced by a new empty store (whose first save would take
// its place). Without it the run cannot go on; the report names the file
// and the reason, and the file is left as it was.
void CannotOpen(HriKx_v* ctx, const UserStore& s, u32 result) {
  const Hrx2_Tz__OpenFailure* failed = Hrx2_Tz__TxKu__LastOpenFailure();
  if (result == HRX2_STORE_KEPT && failed->Package == s.Package && failed->Step) {
    char reason[256];
    ORV_FATAL(ctx, 87, 22, "Cannot open the %s store %s: %s: %s; the file is kept as it is", s.Name, failed->Path,
              failed->Step, Hre5_Kwy__ErrorReason(failed->Error, reason, sizeof reason));
    return;
  }
  Hrx2_Tz__StoreFailure f;
  Hrx2_Tz__TxKu__Failure(ctx, s.Package, result, &f);
  const char* path = f.Path[0] ? f.Path : "(no file)";
  if (result == ORV_ALLOC_FAILED) ORV_FATAL(ctx, 87, 22, "Cannot open the %s store %s: out of memory", s.Name, path);
  else ORV_FATAL(ctx, 87, 22, "Cannot open the %s store %s: result %u; the file is kept as it is", s.Name, path, result);
}

void Current(HriKx_v* ctx, u32 n) {
  if (Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx)) editor->Stamp = TxVx_Make(n, 0) | KUTI_STAMP_VERSION;
}

void Ensure(HriKx_v* ctx, const UserStore& s) {
  char user[kNameRoom], host[kNameRoom];
  HostNames(ctx, user, host);
  ctx->Status = 0;
  Current(ctx, s.Package);
  Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, s.Package);
  if (ctx->Status != 0 && ctx->Status != ORV_NOT_FOUND && ctx->Status != ORV_WRONG_KIND) {
    CannotOpen(ctx, s, (u32)ctx->Status);
    return;
  }
  if (ctx->Status != 0) {
    // Nothing at the name (25) is made; a file refused as damaged (26) is
    // kept aside first: the new store must not take its place.
    const u32 kept = ctx->Status == ORV_NOT_FOUND ? 0 : Hrx2_Tz__TxKu__KeepRefused(ctx, s.Package);
    ctx->Status = 0;
    if (kept) {
      CannotMake(ctx, s, kept, user, host);
      return;
    }
    // The user's earlier work is in the kept file: said where it is seen,
    // not only in the set-aside's own line.
    char aside[HRA6_PATH_ROOM];
    if (SyKi_l.MoDz && Hrx2_Tz__TxKu__KeptAs(s.Package, aside, sizeof aside))
      ORV_LOG(ctx, kWarning,
              "The %s store could not be opened and was set aside as %s; a new empty %s store takes its place", s.Name,
              aside, s.Name);
    if (SyKi_l.MoDz) ORV_LOG(ctx, 84, s.Making, user, host);
    const u16 at = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kPersonType, nullptr);
    JzSpy__Ti_t* person = at ? Hri1_Sz__JzSpy_p(ctx, at) : nullptr;
    if (!person || !person->TypeRecord || person->TypeRecord->JyNy_wJy != kPersonType) {
      Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
      return;
    }
    ctx->TopicFrame->CurrentSlot = at;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, s.Build.Row, s.Build.Column);
    if (ctx->Status != 0) CannotMake(ctx, s, (u32)ctx->Status, user, host);
  }
  // A loaded store is not opened a second time: that would load a copy.
  if (s.SecondPackage != s.Package || !TxKu__Avail_yes(ctx, s.Package)) {
    Current(ctx, s.SecondPackage);
    Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, s.SecondPackage);
    if (ctx->Status != 0) {
      ctx->Status = 0;
      Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, s.SecondPackage);
    }
  }
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, 81, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
    ORV_LOG(ctx, 81, " ");
  }
}

// A store found damaged while the runtime ran is not saved over: a save
// would write what could be read of it as if it were whole. It is set aside
// as a refused one is, and the next start makes a new one. True when it was
// damaged (set aside or not).
bool SetAsideDamaged(HriKx_v* ctx, const UserStore& s) {
  char what[HRA6_PATH_ROOM];
  if (!Hrx2_Tz__TxKu__Damaged(s.Package, what, sizeof what)) return false;
  const i32 status = ctx->Status;
  const u32 kept = Hrx2_Tz__TxKu__KeepRefused(ctx, s.Package);
  ctx->Status = status;
  char aside[HRA6_PATH_ROOM];
  if (SyKi_l.MoDz && !kept && Hrx2_Tz__TxKu__KeptAs(s.Package, aside, sizeof aside))
    ORV_LOG(ctx, kWarning, "The %s store was found damaged (%s) and was set aside as %s, not saved", s.Name, what,
            aside);
  else if (SyKi_l.MoDz)
    ORV_LOG(ctx, kWarning, "The %s store was found damaged (%s) and was not saved", s.Name, what);
  return true;
}

// The values the package operations are run with live in a work topic of
// their own, dropped at the end with the caller's current slot restored.
struct Work {
  u16 Current, Base;
};
Work Open(HriKx_v* ctx) {
  const u16 current = ctx->TopicFrame->CurrentSlot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_OP_OPEN.Row, HRX0_TA_OP_OPEN.Column);
  return Work{current, ctx->TopicFrame->NextFree};
}
void Close(HriKx_v* ctx, const Work& w) {
  const i32 status = ctx->Status;
  ctx->TopicFrame->CurrentSlot = (u16)(w.Base - 1u);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_OP_CLOSE.Row, HRX0_TA_OP_CLOSE.Column);
  ctx->TopicFrame->CurrentSlot = w.Current;
  ctx->Status = status;
}

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(HriKx_v* ctx) { Ensure(ctx, kStudy); }
void JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(HriKx_v* ctx) { Ensure(ctx, kAttic); }

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Ya(HriKx_v* ctx) {
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  Hrx7_Trz__SuSpe_t kept{};
  if (editor) kept = *editor;
  const Work work = Open(ctx);
  JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(ctx);
  JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(ctx);
  Close(ctx, work);
  if (editor) *editor = kept;
  return (u64)ctx->Status;
}

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Yi(HriKx_v* ctx) {
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  Hrx7_Trz__SuSpe_t kept{};
  if (editor) kept = *editor;
  // Writers hold still first, so that no row is saved half written.
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == kRunningPhase) Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(kHoldPhase);
  const Work work = Open(ctx);
  for (const UserStore* s : {&kAttic, &kStudy}) {
    const u32 n = s->Package;
    if (!TxKu__Avail_yes(ctx, n)) continue;
    if (SetAsideDamaged(ctx, *s)) continue;
    Current(ctx, n);
    Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, n);
  }
  Close(ctx, work);
  if (editor) *editor = kept;
  return (u64)ctx->Status;
}
