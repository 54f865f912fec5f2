// Language: the locale report, locale names and the text group's life-cycle hooks.
#pragma once

#include "Orvanta.h"

// Logs the locales of a fixed list of thirty that the machine accepts, each
// with its currency symbol and today's date in its language, then the
// configured language's own settings. The process ends in the configured
// language; when the platform refuses it, in the locale it had before (else
// "C"). The list is tried on this thread only: no other thread sees a foreign
// locale while the report runs.
ORV_API void Hre1_Dru__Query(HriKx_v* ctx);

// 1 when the locale name's codeset (after '.', up to '@', '+', ',' or the end)
// is exactly "UTF-8" or "utf8", else 0.
ORV_API i32 Utf8_Locale__yes(const char* name);

// The text group's life-cycle hooks, called by the runtime with the brain that
// starts, stops, pauses or resumes the system. Start runs the locale report
// and operation (5,9), stop operation (5,10); both log how long they took.
// Pause and resume answer what operations (5,11) and (5,12) answer.
ORV_API void Hre__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hre__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hre__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hre__SyBri__YoMu(HriKx_v* ctx);

// The phoneme and grapheme updates: the caller's topic frame gets current
// slot 0; nothing else changes.
ORV_API u64 JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Phoneme_Upd(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Grapheme_Upd(HriKx_v* ctx);
