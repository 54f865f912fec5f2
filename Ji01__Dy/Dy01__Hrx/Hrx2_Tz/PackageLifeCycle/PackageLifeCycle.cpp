// The package operations a brain runs on its current package (the editor
// record's): create with the skeleton and the type binding, close giving
// every block back, delete of its files, the companion clean-up, and the
// gate clear. Close frees through the block walk, whose order ends with
// collection 1's items: they hold every other block's descriptor, so nothing
// is read after they are gone.
#include <string.h>

#include "BoundedLookups.h"
#include "Hre7_Me.h"
#include "Hra6_Ku.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RecordGates.h"
#include "Resolution.h"
#include "TextValues.h"
#include "StoreFiles.h"
#include "SystemTables.h"
#include "WalkHolds.h"

namespace {

constexpr u32 kFirstContainerPackage = 17;
constexpr u32 kGuardedDispatch = 0x2, kCreationLog = 0x1;

u32 CurrentPackage(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  return editor ? TxVx_Package(editor->Stamp) : TXKU_COUNT;
}

// A key handle without a file record has nothing open. The request is
// closed where it lies (the record is packed): a block load beside the close
// reads the same request, and the close changes only its results, each in
// one atomic step.
u32 CloseHandle(HriKx_v* ctx, u8* handle) {
  auto* request = (Hra6_Ku__FileRequest*)handle;
  if (request->Box == 0) return 0;
  return Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, request);
}

// A handle that names no file on disk has nothing to delete.
u32 DeleteHandle(HriKx_v* ctx, u8* handle) {
  Hra6_Ku__FileRequest request;
  memcpy(&request, handle, sizeof request);
  if ((request.Kind & 0x3FF) != HRA6_REQUEST_FILE) return 0;
  const u32 r = Hra6_Ku__SuKro__ChxSpo_Yz_wq(ctx, &request);
  memcpy(handle, &request, sizeof request);
  return r;
}

// Both files closed: the companion's result, else the file's.
u32 CloseFiles(HriKx_v* ctx, u32 n) {
  u32 companion = 0, file = 0;
  if (TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(n)) {
    companion = CloseHandle(ctx, key->Handle2);
    file = CloseHandle(ctx, key->Handle);
  }
  return companion ? companion : file;
}

// The files and blocks a save-all of the package works on are closed and
// given back only once it has ended (the package's save mark): its files
// are then the old ones or the new ones whole. At a shut-down (the exit
// level set) the close waits for that save the same way, then closes the
// files and leaves the blocks to the process's end.
//
// Other brains work in the package meanwhile: a block goes back only once
// no brain holds, opens or moves it, and nothing reaches it afterwards.
// Every gate of the records is taken for good first (PackageShut.cpp), the
// package still loaded, so that the brains at work end their work as it is
// (a block they load reads the files still open). Then the records become
// unreachable (a lookup answers none, and the loads of a package not
// loaded do not count as damage), the files close, and the walk gathers the
// blocks over the records as they were taken and retires them (Hrz0_Yx.h,
// Grace): a lookup that found the package before holds its addresses bare,
// with no gate, until its thread's next quiet point, and the memory goes
// back only after that. The close waits for none of them. A file that fails
// to close, or a status the closes left, keeps the package loaded as it was.
u32 Close(HriKx_v* ctx, u32 n, TxKu__Header* P) {
  if (__atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE)) return CloseFiles(ctx, n);
  // A closed package keeps its collection count but not its records block:
  // without collection 1's record there is no block left to give back.
  KuTi records;
  const hrx2_tz::ShutResult shut = hrx2_tz::ShutPackage(ctx, n, &records);
  if (shut != hrx2_tz::kShutAll) return CloseFiles(ctx, n);
  TxKu_Publish(P, nullptr);
  if (const u32 r = CloseFiles(ctx, n); r || ctx->Status) {
    TxKu_Publish(P, records.Data);
    hrx2_tz::OpenPackageGates(&records);
    return r;
  }
  hrx2_tz::Retiring retired;
  Hrx2_Tz__KuTi__TaFu_t walk{};
  walk.Id = TxVx_Make(n, 0);
  const KuTi* one = &((JxKo__Ti_t*)hrx2_tz::BlockElement(&records, 1))->JxKz_KuTi;
  while (KuTi* d = hrx2_tz::NextBlockIn(ctx, &walk, nullptr, &records)) {
    if (d == one) {
      // Through the copy: the descriptor lies inside the memory it retires.
      hrx2_tz::RetireRecords(ctx, &retired, &records);
      break;
    }
    if (TxVx_Index(walk.Id) == 0 && walk.Kind < 8) continue;  // collection 0's blocks stay
    // A lane's records keep what their moves left until they go.
    if (hrx2_tz::LaneRecordsIn(d, &records))
      hrx2_tz::RetireRecords(ctx, &retired, d);
    else
      hrx2_tz::RetireLoadable(ctx, &retired, d);
  }
  hrx2_tz::Retire(ctx, &retired);
  return 0;
}

u64 Refused(HriKx_v* ctx, u32 n) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d not closed: this brain holds one of its records or saves it", (int)n);
  return ORV_WRONG_KIND;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(HriKx_v* ctx) {
  const u32 n = CurrentPackage(ctx);
  if (n >= kFirstContainerPackage && n < TXKU_COUNT && !KriChe__Jx_Cha__JxKz_Frz_p(ctx, SYKWI_PACKAGES))
    Hrz4_Bu__UnexpectedError(ctx, 87, 22, "KriChe__Jx_Cha__JxKz_Frz_p( HriKx_v, SyKwi__TxKuKo__Jx )", "Ho_k",
                             ctx->Status, 0, "JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz", "Hrx2_Tz__TxKuChz03__JxKri",
                             __LINE__, 0);
  JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(ctx);
  return JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(ctx);
}

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(HriKx_v* ctx) {
  const u32 n = CurrentPackage(ctx);
  TxKu__Header* P = hrx2_tz::PackageHeader(n);
  if (!P || P->Collections.Fo == 0) return 0;
  if (n == TxKu__SyKwi_k) return 0;  // the host package stays
  // A brain that holds one of the package's records would wait for itself
  // (and a save waiting for that record would wait for the close), as would
  // a close inside this thread's own save of it: nothing is closed, and
  // nothing changes.
  if (hrx2_tz::HeldInPackage(ctx, n)) return Refused(ctx, n);
  // Package 0 leaves the guarded dispatch and the creation log, and stays:
  // every block's value descriptor points into it.
  if (n == 0) {
    __atomic_fetch_and(&SyKi_l.Flags, ~kGuardedDispatch, __ATOMIC_SEQ_CST);
    __atomic_fetch_and(&SyKi_l.Flags, ~kCreationLog, __ATOMIC_SEQ_CST);
    return 0;
  }
  if (!Hrx2_Tz__TxKu__SaveMark(ctx, P, n)) return Refused(ctx, n);
  const u32 r = Close(ctx, n, P);
  Hrx2_Tz__TxKu__SaveUnmark(P);
  return r;
}

// Delete: the package closed first, then its file and companion removed by
// the file module's delete, which takes a name of one path component only:
// a name text from a package never reaches outside its folder. A close that
// was refused leaves the files too: the package is still loaded and open.
u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(HriKx_v* ctx) {
  const u32 n = CurrentPackage(ctx);
  TxKu__CheKz_t* key = n < TXKU_COUNT ? Hrx2_Tz__TxKu__CheKz_p(n) : nullptr;
  if (!key) return ORV_NOT_FOUND;
  if (const u64 closed = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(ctx)) return closed;
  const u32 r = DeleteHandle(ctx, key->Handle);
  const u32 c = DeleteHandle(ctx, key->Handle2);
  return r ? r : c;
}

// Companion clean-up: the blocks kept in the companion file forget their
// place there, then the file is deleted. A walk that a foreign block ended
// before collection 1's items leaves blocks that still point into the file:
// the file stays and the walk's status is the answer; so does a walk the
// shut-down's phase refused a record. A companion that will not open is
// not deleted either; its open's result is the answer. Not beside a
// save-all or a close of the package (its save mark, held to the end): a
// save writes the companion and its blocks' places, a close gives the
// blocks back and closes the file. Other brains grow blocks of records
// meanwhile, which copies the descriptors in them to new memory: the walk
// holds each record while it writes into its descriptors, as the save's
// walk does (WalkHolds.h), so a write lands where the record is then.
namespace {

u64 CleanUp(HriKx_v* ctx, u32 n, TxKu__CheKz_t* key) {
  // A package not loaded has no block to forget.
  bool whole = !hrx2_tz::Collection(n, 1);
  Hrx2_Tz__KuTi__TaFu_t walk{};
  walk.Id = TxVx_Make(n, 0);
  hrx2_tz::WalkHolds holds{};
  holds.Ctx = ctx, holds.Package = n;
  while (KuTi* d = hrx2_tz::NextBlock(ctx, &walk, &holds)) {
    KuTi_ForgetCompanionCopy(d);
    whole = whole || (walk.Id == TxVx_Make(n, 1) && walk.Kind == Tx_TiJy__JxKz_k);
  }
  hrx2_tz::WalkEnd(&holds);
  if (!whole) return ctx && ctx->Status ? (u64)ctx->Status : (u64)ORV_WRONG_KIND;
  Hra6_Ku__FileRequest request;
  memcpy(&request, key->Handle2, sizeof request);
  u32 r = Hra6_Ku__SuKro__TraYa_Yz_wq(ctx, &request);
  if (r == 0) {
    Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, &request);
    r = Hra6_Ku__SuKro__ChxSpo_Yz_wq(ctx, &request);
  }
  memcpy(key->Handle2, &request, sizeof request);
  return r;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(HriKx_v* ctx) {
  const u32 n = CurrentPackage(ctx);
  TxKu__CheKz_t* key = n < TXKU_COUNT ? Hrx2_Tz__TxKu__CheKz_p(n) : nullptr;
  if (!key) return ORV_NOT_FOUND;
  TxKu__Header* P = hrx2_tz::PackageHeader(n);
  if (!P) return CleanUp(ctx, n, key);
  // A brain that holds one of the package's records does not wait for a
  // save that may be waiting for that record.
  if (!Hrx2_Tz__TxKu__SaveMark(ctx, P, n)) return ORV_WRONG_KIND;
  const u64 r = CleanUp(ctx, n, key);
  Hrx2_Tz__TxKu__SaveUnmark(P);
  return r;
}

void Hrx2_Tz__AllTxKo__Gateclear(KuTi* block) {
  for (u32 i = 0; block->Data && i < block->Most; ++i)
    memset(block->Data + (u64)i * block->ElementSize, 0, sizeof(u64));
}

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Hrx3_Gu__KuHu(HriKx_v*) { return 0; }

// Re-index and reload: the indexes rebuilt, then save, close and open of the
// package, each one's failure fatal. Closing package 0 leaves guarded
// dispatch and the creation log; the reopened package 0 takes both back.
u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TrzSmx__Sme__NxGri__TraYa(HriKx_v* ctx) {
  const u32 n = CurrentPackage(ctx);
  if (n >= TXKU_COUNT) return ORV_NOT_FOUND;
  char name[128] = "";
  if (const TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(n); key && (key->DisplayName >> 32)) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100005001ull);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, name, sizeof name, key->DisplayName);
  }
  const u32 flags = __atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & (kGuardedDispatch | kCreationLog);
  Hrx2_Tz__TxKuChz__JxKri__ChaTa(ctx, n);
  const struct {
    Hrx2_Tz__Cell Cell;
    const char* Failed;
  } kSteps[] = {{HRX2_CELL_SAVE, "Failed to save %s.dm"},
                {HRX2_CELL_CLOSE, "Failed to close %s.dm"},
                {{TXKU_LOADER_ROW, TXKU_LOADER_COLUMN}, "Failed to open %s.dm"}};
  for (const auto& step : kSteps) {
    if (Hrx2_Tz__TxKu__JiWx(ctx, step.Cell.Row, step.Cell.Column, n) != 0) {
      ORV_FATAL(ctx, 87, 22, step.Failed, name);
      return (u64)ctx->Status;
    }
  }
  if (n == 0) __atomic_fetch_or(&SyKi_l.Flags, flags, __ATOMIC_SEQ_CST);
  return 0;
}
