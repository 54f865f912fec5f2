/*
 * Logs four fixed make-stage lines, in order, through the context passed in.
 */
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

void Hrx5_Ji__TrzKwe00__Mo(HriKx_v* ctx) {
  ORV_LOG(ctx, 19, "MAKE_1.0 TOOLS_CONFIG");
  ORV_LOG(ctx, 19, "MAKE_2.0 CODEBASE_CONFIG");
  ORV_LOG(ctx, 19, "MAKE_v6.0 TRUST");
  ORV_LOG(ctx, 18, "MAKE_v6.1 Filetype");
}
