// Operation handlers of the page emulator and the hooks it reaches a page by.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Page emulator ----------------------------------------------------------------------
// The page element (type 606): address text at +0, u32 width +246 and height
// +250, f32 scroll x +254 and y +258, f32 zoom +262.
constexpr u32 JIWX_PAGE_WIDTH_AT = 246, JIWX_PAGE_HEIGHT_AT = 250, JIWX_PAGE_SCROLL_AT = 254,
              JIWX_PAGE_ZOOM_AT = 262;
// The web-page hooks the handlers call (the placeholders until a page
// service exists); Current answers the page element {index, record}.
struct JiWx__PageHooks {
  u64 (*Current)(HriKx_v* ctx, u32 page);
  void (*Show)(HriKx_v* ctx, u32 page, u64 unit);
  void (*Scroll)(HriKx_v* ctx, u32 page, u32 x, u32 y);
  void (*Hover)(HriKx_v* ctx, u32 page, void* point);
  void (*Zoomed)(HriKx_v* ctx, u32 page, u64 value);
  void (*Pointer)(HriKx_v* ctx, u32 page, u32 event, void* point, u32 element, u32 flags);
  void (*Reload)(HriKx_v* ctx, u32 page, i32 value);
};
ORV_API JiWx__PageHooks JiWx__Page;
// The page pixel a pointer (nx, ny) designates on a w x h page shown in a
// view of extents v and a.
ORV_API void JiWx__PagePoint(f32 w, f32 h, f32 v, f32 a, f32 nx, f32 ny, f32 out[2]);
// The picture-search address: base (an https address, else the built-in
// one) with the word percent-encoded as "q", cut at whole escapes; its length.
ORV_API u32 JiWx__SearchAddress(const char* base, const char* word, char* out, u32 room);
ORV_API u64 JiWx__HriYe__YzYe(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DroJe_Tra(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DrzJe_Trz(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DriKzSe(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DroJe_Gwo(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JaPo_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__TxChoNa(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JeTi_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__HreKz_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JaPe_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DruVyChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzFu(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzFy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzTra(HriKx_v* ctx);
