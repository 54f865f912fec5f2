// Reflex: terminal colour tests.
#pragma once

#include "Orvanta.h"

ORV_API void Hrz3_By__CLI_GwxStx(HriKx_v* ctx);
ORV_API void Hrz3_By__CLI_GwaPo(HriKx_v* ctx);

// ---- Brains: threads, the host update pulse ----------------------------------------
// (1,5): refreshes the host's profile and clock fields, advances the tick
// (stamping every pool again when it wraps) and re-adds itself every 1/60 s.
ORV_API u64 JiWx__SyTz0__Hrz__Hrz3_By__YzHa__Ye(HriKx_v* ctx);
// Starts brain b's thread (stack of at least 1 MiB, CPU (b - 2) mod the
// processor count): 0, or 10 when no thread results.
ORV_API u32 Hrz3_By__THREAD_Chz_Yz_wq(HriKx_v* brain);
// The thread body: acknowledges every new phase and acts on it.
ORV_API void* Hrz3_By__THREAD_Fe(void* brain);
// Cancels the thread, then the unfinished-path report; 9.
ORV_API u32 Hrz3_By__THREAD_Halt_Yz_wq(HriKx_v* brain);
// Joins the thread, runs the per-thread stop hook and frees the brain's
// thinking space; 0.
ORV_API u32 Hrz3_By__THREAD_Chx_Yz_wq(HriKx_v* brain);
// Runs one round of phase-5 work on a worker brain: 1 when a plan ran.
ORV_API u32 Hrz3_By__THREAD_Work_y(HriKx_v* brain);
