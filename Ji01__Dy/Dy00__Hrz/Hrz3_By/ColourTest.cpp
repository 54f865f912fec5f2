/*
 * Logs terminal escape codes 0 to 108, each number shown in the style it selects.
 */
#include "Hrz3_By.h"
#include "Hrz5_Ki.h"

void Hrz3_By__CLI_GwxStx(HriKx_v* ctx) {
  for (int code = 0; code <= 108; ++code) {
    ORV_LOG(ctx, 33, "\33[%dm %3d\33[m", code, code);
    if (code % 10 == 9) ORV_LOG(ctx, 33, "");
  }
  ORV_LOG(ctx, 33, "");
}

void Hrz3_By__CLI_GwaPo(HriKx_v* ctx) { Hrz3_By__CLI_GwxStx(ctx); }
