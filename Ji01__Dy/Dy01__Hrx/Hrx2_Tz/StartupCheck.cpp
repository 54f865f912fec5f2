// The start-up package check: the start-up package is opened as the current
// store through operation (2,58); a failure ends the process with a text
// that tells the user which file to look at.
#include <string.h>

#include "Dumps.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx5_Ji.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "SystemTables.h"

namespace {
constexpr u32 kPackageNameType = 163;
}  // namespace

u32 Hrx2_Tz__StartupCheckText(char* out, u32 size, i32 status) {
  return Utf8_ChyBry__Fo_wu(out, size,
                            "%s %s.Dromelith.  Please make certain you are using the latest files.  Technical "
                            "Support Reference #%d",
                            status == ORV_WRONG_KIND ? "Incompatible data in" : "Cannot find", "Foyer", (int)status);
}

u32 JiKwz_Ha__Hrx2_Tz__TxKu__SyKwi__TrzGry(HriKx_v* ctx) {
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  const f64 start = SyKi_l.MoDz->SinceStart();
  SmaGiWy(ctx, 82, 0, " TxKu__HriKi__Duration Duration:", SyKi_l.MoDz->SinceStart() - start);
  if (editor) editor->Stamp = 0x404481;
  // A zero-filled value of its own: the operation reads the package number
  // from the slot's data.
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kPackageNameType, nullptr);
  JzSpy__Ti_t* slot = n ? Hri1_Sz__JzSpy_p(ctx, n) : nullptr;
  u32 type = 0;
  if (slot && slot->TypeRecord) memcpy(&type, (const u8*)slot->TypeRecord + 8, 4);
  if (!slot || type != kPackageNameType || !slot->Data) {
    if (!ctx->Status) ctx->Status = ORV_SLOT_WRONG_TYPE;
  } else {
    const u32 one = 1;
    memcpy(slot->Data, &one, 4);
    ctx->TopicFrame->CurrentSlot = n;
    Hrx5_Ji__VerbInvoke(ctx, 2, 58);
  }
  if (ctx->Status == 0) return 0;
  char text[512];
  Hrx2_Tz__StartupCheckText(text, sizeof text, ctx->Status);
  ORV_FATAL(ctx, 87, 12, "%s", text);
  return (u32)ctx->Status;
}
