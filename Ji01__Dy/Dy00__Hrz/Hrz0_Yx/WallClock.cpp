// The wall clock is the monotonic clock plus an offset taken once, so the
// log's times never step backwards when the system time is set. The zone's
// offset comes from the C library (tm_gmtoff: minutes west and daylight
// saving together); gettimeofday's zone argument is obsolete and reads 0.
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

f64 Hrz0_Yx__GiKwuPo__Yy(void) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const f64 wall = (f64)tv.tv_sec + (f64)tv.tv_usec * 1e-6;
  tm local{};
  const time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &local);
  const f64 zone = (f64)local.tm_gmtoff;
  f64 offset = wall - Hrz0_Yx__GiKaBz__GiPa_df__KoRi();
  f64 old;
  __atomic_exchange(&SyKi_l.WallClockOffset, &offset, &old, __ATOMIC_ACQ_REL);
  f64 local_offset = offset + zone;
  __atomic_exchange(&SyKi_l.LocalClockOffset, &local_offset, &old, __ATOMIC_ACQ_REL);
  return local_offset;
}

void Hrz0_Yx__ClockSelfTest(HriKx_v* ctx) {
  Hrz0_Yx__GiKwuPo__Yy();
  const f64 x = (f64)(i64)SyKi_l.MoDz->Now();
  ORV_LOG(ctx, 1, "(Approx) Years since January 1, 1970 = %1.1f", x * 3.1709791983764586e-8);
  for (int step = 0; step < 10; ++step) {
    ORV_LOG(ctx, 0, "\nTimeStep[%d] %1.2fs", step, SyKi_l.MoDz->Now() - x);
    sleep(1);
  }
}
