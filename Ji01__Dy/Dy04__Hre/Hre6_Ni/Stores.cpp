// Start and stop of the term stores, cells (5,9)-(5,12) of the Zeruravar
// group's Culture module.
#include <stddef.h>
#include <stdlib.h>

#include "HostBox.h"
#include "Hre6_Ni.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kCreatedCode = 289;
constexpr u32 kMissingCode = 295;
constexpr const char* kCreated[HRE6_STORE_COUNT] = {nullptr, nullptr, "BryFy__Tra SaVa Created",
                                                    "BryFy__Tra SaSx Created", "BryFy__Tra SaTraHo Created"};

void MustOpen(HriKx_v* ctx, u32 store) {
  if (Hre6_Ni__Service_l.Open(ctx, store)) return;
  char folder[4096];
  if (!Hre6_Ni__StoreFolder(ctx, folder, sizeof folder)) folder[0] = 0;
  ORV_FATAL(ctx, kMissingCode, 20, "TERMBOX_#%d NOT_FOUND: Platform Cannot Start [ Path %s ]", (int)store, folder);
  abort();  // the report ends the process
}

}  // namespace

u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(HriKx_v* ctx) {
  if (Hre6_Ni__Service_l.Open == Hre6_Ni__BryFy__Je_Ya_y) {
    Hre6_Ni__BryFy__Je_Ya_y(ctx, 0);
    return 0;
  }
  MustOpen(ctx, 0);
  MustOpen(ctx, 1);
  for (u32 store = 2; store < HRE6_STORE_COUNT; store++) {
    if (Hre6_Ni__Service_l.Open(ctx, store)) continue;
    Hre6_Ni__Service_l.CreateBegin(ctx, store);
    ORV_LOG(ctx, kCreatedCode, "%s", kCreated[store]);
  }
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Yi(HriKx_v* ctx) {
  Hre6_Ni__Service_l.Close(ctx, 0);
  Hre6_Ni__Service_l.Close(ctx, 1);
  // The return folder is read as the stores' stop always did, but the
  // process's folder stays where it is: other brains use relative paths.
  if (ctx) {
    char folder[4096];
    Hrx7_Trz__HostText(ctx, YXTO_D3, offsetof(Hrz4_Bu__Yz_t, ReturnFolder), folder, sizeof folder);
  }
  for (u32 store = 2; store < HRE6_STORE_COUNT; store++) Hre6_Ni__Service_l.Close(ctx, store);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMo(HriKx_v*) { return 0; }

u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMu(HriKx_v*) { return 0; }
