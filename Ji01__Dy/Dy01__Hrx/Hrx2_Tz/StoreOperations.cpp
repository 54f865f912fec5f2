// The store-file operations as operation handlers: open and save-all of the
// package the brain's working state names, and the package loader cell the
// resolver runs with the package number in a type-163 slot.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "StoreCells.h"

namespace {

// The package the brain's working state names: the mind's situation item, the
// item its byte 16 names (the editor record), whose u32 at byte 8 is an
// identifier of the package. 0xFFFFFFFF when any step does not resolve.
u32 WorkingPackage(HriKx_v* ctx) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor) return 0xFFFFFFFF;
  u32 id;
  memcpy(&id, editor + 8, 4);
  return TxVx_Package(id);
}

u64 Finish(HriKx_v* ctx, u32 r) {
  if (r) Hrx5_Ji__ErrorVerb(ctx, (i32)r);
  else Hrx2_Tz__SetStatus(ctx, 0);
  return r;
}

}  // namespace

ORV_API u64 JiKwz_Ha__Hrx2_Tz__TxKu__TraYa(HriKx_v* ctx) {
  const u32 n = WorkingPackage(ctx);
  return Finish(ctx, n == 0xFFFFFFFF ? (u32)ORV_NOT_FOUND : Hrx2_Tz__TxKu__Open(ctx, n));
}

ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYa(HriKx_v* ctx) {
  if (!(SyKi_Flags() & 2)) return 0;
  return JiKwz_Ha__Hrx2_Tz__TxKu__TraYa(ctx);
}

ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__ChyYy(HriKx_v* ctx) {
  const u32 n = WorkingPackage(ctx);
  return Finish(ctx, n == 0xFFFFFFFF ? (u32)ORV_NOT_FOUND : Hrx2_Tz__TxKu__SaveAll(ctx, n));
}

ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx(HriKx_v* ctx) {
  JzSpy__Ti_t* slot = ctx && ctx->TopicFrame ? Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot) : nullptr;
  if (!slot || !slot->Data || !slot->TypeRecord || slot->TypeRecord->JyNy_wJy != TXKU_LOAD_REQUEST_TYPE) {
    Hrx2_Tz__SetStatus(ctx, ORV_SLOT_WRONG_TYPE);
    return ORV_SLOT_WRONG_TYPE;
  }
  u32 n;
  memcpy(&n, slot->Data, 4);
  return Hrx2_Tz__TxKu__Open(ctx, n);
}
