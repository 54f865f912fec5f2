// Daredadiriv's time cycle: the group's life-cycle hooks, the voice posts,
// the time-obtain pulse and the audio-output entry.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// The voice record table (items of type 856: a 16-byte value at byte 16, a
// change counter at byte 182) and the voice text table (item 0 names, in its
// words 18 and 19, the text value posted texts go to).
constexpr u32 HRU5_VOICE_RECORDS = TXKU_STUDY_BASE | 0x54;
constexpr u32 HRU5_VOICE_TEXTS = TXKU_ATTIC_BASE | 0x0F;
constexpr u32 HRU5_VOICE_TYPE = 856;
constexpr u32 HRU5_VALUE_AT = 16, HRU5_COUNTER_AT = 182, HRU5_VOICE_ITEM_BYTES = 184;
constexpr u32 HRU5_TEXT_REFERENCE_AT = 72;  // words 18 and 19
constexpr u32 HRU5_HOOK_FLAG = 0x200;       // SyKi_l.Flags: pause and resume work
constexpr u32 HRU5_HOOK_TYPE = 565;
constexpr f64 HRU5_PULSE_PERIOD = 0.03125;

// Start and stop: nothing to do. Pause runs (7,25), (7,17), (7,4) and resume
// (7,5), (7,18), (7,26) on a pushed type-565 value, only with the hook flag.
ORV_API void Hru__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hru__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hru__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hru__SyBri__YoMu(HriKx_v* ctx);

// Posts: the value goes into item index + 5 of the voice records, the text
// into the voice text; either way the reference to the item is pushed and
// (7,0) runs, whose result is answered. A missing or uninitialised table is
// skipped.
ORV_API u64 HruKeDruPe__DruKz__VOC_TXT(HriKx_v* ctx, u32 index, const void* value);
ORV_API u64 HruKeDruPe__DruUtf8__VOC_TXT(HriKx_v* ctx, u32 index, const char* text);

// (7,13): queues itself on the scheduled queue 1/32 s after the time it read.
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__HraKaGry__YxYy(HriKx_v* ctx);
// Operations and the sync hook of the family that do nothing.
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Chi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__HriKu__Yy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoYx_SuTe(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoKwi(HriKx_v* ctx);
ORV_API void Hru5_Smz__Sy__Sync(void);
// Audio output of a channel: not made; ends in the unfinished-path report.
ORV_API void Aud_MxPe__HriKu_Chy(HriKx_v* ctx);
