// Stand-ins for cells whose owners come later: each logs its own line and
// does nothing else.
#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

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

