// What the collection, question and record exports share: the member walk of
// a reference, a member's name and title, value texts and the escaping of
// every text that comes from data.
#pragma once

#include <string.h>

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace hre7_export {

constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kLong = Hre7_Me__View(0x100005001ull);
constexpr u32 kText = 2048;            // raw texts (at most 2,047 bytes)
constexpr u32 kEscaped = kText * 6;    // "&quot;" is the longest escape
constexpr u32 kMostMembers = 4 * 64;   // four levels of at most 64 members

struct Member {
  ToVy Ref;                        // the reference with the member's path
  u32 Depth;                       // 1 for the walk's first level
  u32 Level;                       // what the walk answered (0-3)
  const JyNo__Ti_t* Descriptor;    // null when the type is not in the store
};

// The members of r in pre-order below r's own path; at most `most`.
inline u32 Members(HriKx_v* ctx, const ToVy& r, Member* out, u32 most) {
  ToVy walk = r;
  const u32 d0 = ToVy__KiTo__Gz_wu(ctx, &walk);
  const u32 first = d0 >= 4 ? 0 : d0 + 1;
  u32 n = 0;
  while (n < most) {
    u32 structured = 0;
    const u32 h = Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(ctx, &walk, &structured);
    // The walk ends back at the starting level or at the end of the type.
    if (h >= 4 || (d0 < 4 && h <= d0)) break;
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    ToVy probe = walk;
    ToVy__Te__JyKo_v(ctx, &probe, &d, &offset);
    out[n++] = Member{walk, h - first + 1, h, d};
  }
  return n;
}

// Escaped decode of a text reference; "" for a reference that names none.
inline const char* TextOf(HriKx_v* ctx, const Hre7_Me__TextView* view, u64 text, char* out, u32 size) {
  static thread_local char raw[kText];
  raw[0] = 0;
  if (text > 0xFFFFFFFFull) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, view, raw, kText, text);
  raw[kText - 1] = 0;
  Hre7_Me__HtmlEscape(out, size, raw, kText);
  return out;
}
inline u64 NameRef(const JyNo__Ti_t* d) {
  u64 name = 0;
  if (d) memcpy(&name, d->Head, 8);
  return name;
}
// A member's name is its descriptor's text in the short view, its title the
// same text in the long view.
inline const char* NameOf(HriKx_v* ctx, const Member& m, char* out, u32 size) {
  return TextOf(ctx, &kShort, NameRef(m.Descriptor), out, size);
}
inline const char* TitleOf(HriKx_v* ctx, const Member& m, char* out, u32 size) {
  return TextOf(ctx, &kLong, NameRef(m.Descriptor), out, size);
}
// The value text of a reference (raw: callers escape or hand it on as "%s").
inline const char* RawValue(HriKx_v* ctx, const Hre7_Me__TextView* view, const ToVy& r, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, view, out, room, &r, &state);
  out[room - 1] = 0;
  return out;
}
inline const char* ValueOf(HriKx_v* ctx, const Hre7_Me__TextView* view, const ToVy& r, char* out, u32 size) {
  static thread_local char raw[kText];
  RawValue(ctx, view, r, raw, kText);
  Hre7_Me__HtmlEscape(out, size, raw, kText);
  return out;
}
// Image members: reference members whose kind bits name a picture.
inline bool IsImage(const Member& m) {
  return m.Descriptor && JyNo__Class(m.Descriptor->Bits) == JYNO_REFERENCE &&
         (m.Descriptor->Bits & 0x900u) == 0x900u;
}

inline void Dispatch(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }
inline void MakeCurrent(HriKx_v* ctx, u32 slot) { ctx->TopicFrame->CurrentSlot = (u16)slot; }
inline JzSpy__Ti_t* TopSlot(HriKx_v* ctx) {
  const u16 n = ctx->TopicFrame->NextFree;
  return n ? Hri1_Sz__JzSpy_p(ctx, n - 1u) : nullptr;
}
// A slot holds no value when its reference is an immediate whose type and
// package bits are 0, or when its reference's type is 0.
inline bool SlotEmpty(const JzSpy__Ti_t* s) {
  if (!s) return true;
  const u32 k = s->Reference.Brz_NoVy.KiTo_q;
  if (KiTo_KyJy(k) == 0 && KiTo_TiJy(k) == Tx_TiJy__JzGre_k) return KiTo_JzGre_Jy(k) == 0;
  return s->Reference.Brz_NoVy.TiNy_wJy == 0;
}
// Opens a cursor over what r names (in a topic the caller opened): the
// cursor's slot, or none after the error convention.
inline u32 OpenCursor(HriKx_v* ctx, const ToVy& r, bool contents) {
  ToVy held = r;
  const u16 slot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, HRX0_TA_REFERENCE_TYPE, &held);
  if (ctx->Status == 0) {
    MakeCurrent(ctx, slot);
    Dispatch(ctx, HRX0_TA_ROW, contents ? HRX0_TA_COL_CONTENTS_CURSOR : HRX0_TA_COL_ELEMENT_CURSOR);
  }
  const JzSpy__Ti_t* top = TopSlot(ctx);
  if (ctx->Status != 0 || !top || Hri1_Sz__JzSpy__Jy_wu(top) != HRX0_TA_CURSOR_TYPE) {
    if (ctx->Status == 0) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0xFFFFFFFFu;
  }
  return ctx->TopicFrame->NextFree - 1u;
}
inline Hrx0_Ta__Cursor* CursorIn(HriKx_v* ctx, u32 slot) {
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, slot);
  return s ? (Hrx0_Ta__Cursor*)s->Data : nullptr;
}
// The cursor's item count through (2, 5).
inline u32 CountOf(HriKx_v* ctx, u32 cursor) {
  MakeCurrent(ctx, cursor);
  Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_COUNT);
  const JzSpy__Ti_t* top = TopSlot(ctx);
  u32 n = 0;
  if (ctx->Status == 0 && top && top->Data && Hri1_Sz__JzSpy__Jy_wu(top) == HRX0_TA_COUNT_TYPE) memcpy(&n, top->Data, 4);
  return n;
}
// The reference of the cursor's current item, or none when it stands on none.
inline bool CurrentItem(HriKx_v* ctx, u32 cursor, ToVy* out) {
  const Hrx0_Ta__Cursor* c = CursorIn(ctx, cursor);
  if (!c) return false;
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, c->ElementSlot);
  if (SlotEmpty(s)) return false;
  *out = s->Reference;
  return true;
}
// An identifier for the page's scripts: letters, digits and '_' only.
inline void Identifier(char* out, u32 size, const char* text) {
  u32 n = 0;
  for (; *text && n + 1 < size; ++text) {
    const char c = *text;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') out[n++] = c;
  }
  out[n] = 0;
}

}  // namespace hre7_export
