// The stand-in for the study store's build entry, until its builders land:
// it names its builder once, then makes the current package with its
// skeleton and saves it, so the store exists and opens next time.
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace {

u64 BuildStandIn(HriKx_v* ctx, const char* entry) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, entry);
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) return ORV_NOT_FOUND;
  const u32 n = TxVx_Package(editor->Stamp);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column);
  if (ctx->Status == 0) Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, n);
  return (u64)ctx->Status;
}

}  // namespace

u64 Hrx2_Tz__TxKu__DxSa__Trz_StandIn(HriKx_v* ctx) {
  return BuildStandIn(ctx, "JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz");
}
