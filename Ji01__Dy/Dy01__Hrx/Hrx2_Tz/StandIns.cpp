// Stand-ins for cells whose owners come later: each logs its own line. The
// attic's build entry also makes the store bare, so that it exists and opens
// next time.
#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

// The session side (start, stop, power off, cache, debug and exclusive
// switches) is not built: the request is checked and named, never acted on.
u64 JiWx__SyTz0__Hrz__SyKwi__Smz_StandIn(HriKx_v* ctx) {
  JzSpy__Ti_t* request = JiWx__Current(ctx);
  if (!JiWx__Exact(ctx, request, JIWX_SESSION_REQUEST)) return 0;
  char name[64];
  Utf8_ChyBry__Fo_wu(name, sizeof name, "JiWx_x1_x0 SessionRequest_%u", *(const u8*)request->Data & 0x1Fu);
  ORV_STUB_ONLY_NAMED(ctx, name);
  return 0;
}

// The attic's builder: the current package made with its skeleton and saved.
u64 Hrx2_Tz__TxKu__DxDi__Trz_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, "JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz");
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) return ORV_NOT_FOUND;
  const u32 n = TxVx_Package(editor->Stamp);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column);
  if (ctx->Status == 0) Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, n);
  return (u64)ctx->Status;
}
