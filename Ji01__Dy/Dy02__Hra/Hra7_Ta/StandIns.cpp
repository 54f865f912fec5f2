// Stand-ins for services other modules build; each says so in the log and
// none reports a success it did not have.
#include "Hra7_Ta.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

static void Stub(HriKx_v* ctx, const char* name) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", name);
}

// stand-in until the store's text search lands: finds nothing.
u32 Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(HriKx_v* ctx, u32, u32, const char*, const char*, const char*) {
  Stub(ctx, __func__);
  return 0;
}

