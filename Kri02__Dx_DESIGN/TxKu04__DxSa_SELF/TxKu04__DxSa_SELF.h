// Study store content: the builders that fill a new study (SELF) store and the
// records of its development lists.
#pragma once

#include "Orvanta.h"
#include "Hre4_Dx.h"

// ---------------------------------------------------------------------------
// Goal chain. Schedules count goal rows that lie stride bytes apart, each
// starting where the previous one's schedule ended; returns the next start
// after the last row, or start itself when count is 0 (no row is touched).
ORV_API f64 Hrx2_Tz__SzGiYx__SaYz__GiPa_df(HriKx_v* ctx, void* rows, u32 count, u32 stride, f64 start);
