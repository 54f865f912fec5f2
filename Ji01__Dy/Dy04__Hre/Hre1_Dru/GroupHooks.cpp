/*
 * Runs the text group's operations (5,9) to (5,12): start and stop are timed on the shared clock
 * and logged, while pause and resume just pass back the operation's answer.
 */
#include "Hre1_Dru.h"
#include "Hre4_Dx.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kDurationCode = 298;
constexpr u32 kServiceCode = 302;

void LogDuration(HriKx_v* ctx, const char* what, f64 begin) {
  char text[128];
  Utf8__Timeelapsed__Fo_wu(text, sizeof text, 1, SyKi_l.MoDz->SinceStart() - begin, 24);
  ORV_LOG(ctx, kDurationCode, "%s %s", what, text);
}

}  // namespace

void Hre__SyBri__Ya(HriKx_v* ctx) {
  // Taken before the locale report, so the logged duration covers the report as well as the
  // operation; MoDz must already be set.
  f64 begin = SyKi_l.MoDz->SinceStart();
  Hre1_Dru__Query(ctx);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 9);
  LogDuration(ctx, "Zeruravar Startup Duration:", begin);
  ORV_LOG(ctx, kServiceCode, "LAUNCH_SERV: Zeruravar Startup");
}

void Hre__SyBri__Yi(HriKx_v* ctx) {
  f64 begin = SyKi_l.MoDz->SinceStart();
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 10);
  LogDuration(ctx, "Zeruravar Shutdown Duration:", begin);
}

u64 Hre__SyBri__YoMo(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 11); }

u64 Hre__SyBri__YoMu(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 12); }
