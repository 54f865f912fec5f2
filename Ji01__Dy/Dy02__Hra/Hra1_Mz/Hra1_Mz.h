// Input devices: a device row of host table 0x40002E with its channel
// records, the classification of each new sample of a control, the link of
// a device to the binding records of a profile, and the platform's feed that
// turns SDL's keyboards and mice into devices. The records are in Hri3_Ne.h.
#pragma once

#include "Hri3_Ne.h"
#include "Orvanta.h"

// ---------------------------------------------------------------------------
// Devices. Creation returns the new row, or null with the description's 192
// bytes cleared. Naming returns the sub-index it stored. Nothing here locks
// the channel records while a sample is classified: the feeder holds the
// device's channel collection exclusively.

ORV_API Hra5_Ka__MzMo_t* Hra1_Mz__MoKa_Chz__ChaMoBe(HriKx_v* ctx, Hra5_Ka__MzMo_t* description, const char* name,
                                                    const char* text, const char* extra);
ORV_API i16 Hra1_Mz__MoBe__VzChy(HriKx_v* ctx, void* collection_record, u32 channels, i32 control, i32 entry,
                                 i32 index, u32 binding_word, i16 sub_index);
// Classifies sample s of control c against its dead zone; `records` is the
// device's record 0. Returns the new state flags (MOBE_* in Hri3_Ne.h). A
// hold limit of 0 clears the classification byte and the hold time.
ORV_API u32 Hra1_Mz__MoBe__ChyYe(MoBe* records, u32 control, u32 hold_limit_ms, i32 elapsed_ms, const f32* sample);

// ---------------------------------------------------------------------------
// Links. A linked device has a profile list at +144 (collection half non-zero)
// and the binding group it uses at +152; linking first unlinks. Bindings
// whose channel the device lacks are left unbound (+0 = 0).

ORV_API void Hra1_Mz__MoDx__Cha(HriKx_v* ctx, u32 device, u64 profile_list, i32 preferred);
ORV_API void Hra1_Mz__MoDx__Chi(HriKx_v* ctx, u32 device);
ORV_API void Hra1_Mz__MoDx__Cho(void);
ORV_API void JiWx__SyTz2__Hra__Hra1_Mz__MoKa__Sync(void);

// The row of device i in 0x40002E, read in place (the caller holds the table).
ORV_API Hra5_Ka__MzMo_t* Hra1_Mz__MzMo_p(HriKx_v* ctx, u32 device);

// ---------------------------------------------------------------------------
// The SDL feed of the runtime with a window. Ya (runtime start, admin brain):
// every SDL keyboard (class 2, a key's channel is its scancode) and mouse
// (class 3, motion on channels 4-5, buttons from 6) becomes a device linked
// against the study's device list, and the classifying plan is queued.
// Snapshot (main thread, after each host frame): SDL's key, button and
// relative motion state copied for the plan without a lock. Yi (before the
// runtime stop): the plan stops and each device's summaries are dumped.

constexpr u32 HRA1_MZ_CLASSIFY_ROW = 42, HRA1_MZ_CLASSIFY_COLUMN = 0;
constexpr u32 HRA1_MZ_BINDINGS_ROW = 42, HRA1_MZ_BINDINGS_COLUMN = 1;

ORV_API void Hra1_Mz__SdlFeed__Ya(HriKx_v* ctx);
ORV_API void Hra1_Mz__SdlFeed__Snapshot(void);
ORV_API void Hra1_Mz__SdlFeed__Yi(HriKx_v* ctx);
// The classifying plan (every 1/60 s): each control classified with hold
// limit 400 ms under its channel collection's exclusive gate (C.2), then the
// bindings applied.
ORV_API u64 JiWx__SyTz2__Hra__Hra1_Mz__MoBe__ChyYe_Wz(HriKx_v* ctx);
