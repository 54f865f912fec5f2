/*
 * Derives all four clocks from one monotonic reading, three of them shifted by values kept in
 * SyKi_l.
 */
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#include <time.h>

f64 Hrz0_Yx__GiKaBz__GiPa_df__KoRi(void) {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

f64 Hrz0_Yx__GiBriDz__GiPa_df__KoRi(void) { return Hrz0_Yx__GiKaBz__GiPa_df__KoRi() - SyKi_l.StartClock; }

// A step of the system time stays unseen here until WallClockOffset is set again.
f64 Hrz0_Yx__GiDuFe__GiPa_df__KoRi(void) { return Hrz0_Yx__GiKaBz__GiPa_df__KoRi() + SyKi_l.WallClockOffset; }

f64 Hrz0_Yx__GiSaKu__GiPa_df__KoRi(void) { return Hrz0_Yx__GiKaBz__GiPa_df__KoRi() + SyKi_l.LocalClockOffset; }
