// The text-value and entry-text services the host launch and its neighbours
// call, declared as their owners declare them (stand-ins in
// LaunchStandIns.cpp until text values land).
#pragma once

#include "Hre7_Me.h"
#include "RecordStore.h"

constexpr u64 LAUNCH_EMPTY_TEXT = 0x800000002ull;  // {2, 8}: the store's empty text

ORV_API u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                          u64 reference);
ORV_API u32 Hrx2_Tz__DruVy__Cha__DyCho_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit);
ORV_API u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit);
ORV_API u32 Hre7_Me__ToBrz__JxCha_utf8(HriKx_v* ctx, u64* reference, u32 collection, const char* name,
                                       const char* short_text, const char* long_text);
ORV_API char* Hre7_Me__Utf8_ChyVi_putf8(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                        u32 table, u32 entry, u32 index);
