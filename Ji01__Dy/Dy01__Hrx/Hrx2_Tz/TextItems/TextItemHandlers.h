// Operation handlers of text items.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Text items ----------------------------------------------------------------------------
ORV_API u64 JiWx__DruTre__HryDru__DaFa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GyNi(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ChoDy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ToCho(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Me__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Jz__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Mx__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Je__Cha(HriKx_v* ctx);
// The text element's revision word (never 0; a new element starts at 1).
constexpr u32 JIWX_TEXT_REVISION_AT = 182;
// Where a new text item's container template and layout come from.
constexpr u32 JIWX_CONTAINER_TEMPLATES = TXKU_STUDY_BASE | 0x71, JIWX_LAYOUT_KINDS = TXKU_STUDY_BASE | 0x4F;
