// Schedule: the clocks and the time zone.
#pragma once

#include "Orvanta.h"

ORV_API f64 Hrz0_Yx__GiKaBz__GiPa_df__KoRi(void);   // monotonic seconds
ORV_API f64 Hrz0_Yx__GiBriDz__GiPa_df__KoRi(void);  // seconds since start
ORV_API f64 Hrz0_Yx__GiDuFe__GiPa_df__KoRi(void);   // now, epoch seconds
ORV_API f64 Hrz0_Yx__GiSaKu__GiPa_df__KoRi(void);   // local wall time

// Time zone by table index (0 "GMT0" ... 6 "MET-1MEST"): sets TZ and re-reads it.
ORV_API void Hrz0_Yx__GiSaKu__ChyKu(HriKx_v* ctx, u32 index);
