// Watch: start-up probes of the processor and the process limits, and small
// exported diagnostics.
#pragma once

#include "Orvanta.h"

// Logs the processor, pages and limits, raises the stack and nice limits;
// returns the number of online processors.
ORV_API int Hra5_Ka__KoMa__CPU_KaBzGra_wu(HriKx_v* ctx);
// One raw 640 x 480 frame of 4-byte pixels from "/dev/video0" into "grab.raw"
// in the Cache folder. Returns 0.
ORV_API int MzPo_Snapshot(void);
// Compare-exchange self test; logs three lines.
ORV_API void ATOMIC_TEST(void);
// Length in bytes of a zero-terminated text (0 for none).
ORV_API u32 De__Utf8__BraHo_Fx_wu(const char* text);
