// What the dumps share: the separator lines, the text views and the three ways
// a reference becomes text. Inline, so each dump file stays one job.
#pragma once

#include "Dumps.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "TextValues.h"

namespace hre5_dump {

// Separators are passed as the line's format: the percent rule prints as
// half as many '%'.
constexpr const char* kBlank = " ";
constexpr const char* kTildeRule = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";
constexpr const char* kEqualsRule = "====-====-====-====-----====-====-====-====";
constexpr const char* kPercentRule = "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%";
constexpr const char* kHashRule = "####-####-####-####:####-####-####-####";
constexpr const char* kAtRule = "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@";
constexpr const char* kDotRule = "....|....|....|....|.|.|....|....|....|....";

constexpr u32 kSystemPhrases = HRE7_SYSTEM_PHRASES;
constexpr u32 kText = 512;   // conversion buffers
constexpr u32 kName = 96;    // record names

constexpr Hre7_Me__TextView View(u32 w0, u32 w1) {
  return Hre7_Me__TextView{{w0, w1}, {0, 0x2000000000ull, 0}};
}
constexpr Hre7_Me__TextView kShort = View(0x00003001, 1);
constexpr Hre7_Me__TextView kMedium = View(0x00005001, 1);
constexpr Hre7_Me__TextView kLong = View(0x00009001, 1);
constexpr Hre7_Me__TextView kDoubleShort = View(0x00003001, 0x00003001);
constexpr Hre7_Me__TextView kDoubleMedium = View(0x00005001, 0x00005001);
constexpr Hre7_Me__TextView kBlockView = View(0x000FFE43, 0x00000E43);

inline bool LogOpen() { return SyKi_l.MoDz != nullptr; }
inline void Rule(HriKx_v* ctx, const char* rule) { ORV_LOG(ctx, HRE5_DUMP_ASSET, rule); }
inline const char* OrBlank(const char* label) { return label ? label : " "; }

// The value text of a reference. A zeroed state goes through the guarded
// entry, which counts this call as depth 1.
inline const char* Convert(HriKx_v* ctx, const Hre7_Me__TextView* view, const ToVy* r, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__DecoderState state{};
  Hrx2_Tz__PackageLoadsHold(1);  // a dump shows what is in memory
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, view, out, room, r, &state);
  Hrx2_Tz__PackageLoadsHold(-1);
  out[room - 1] = 0;
  return out;
}
// The reference description; a result of 0 may still leave text (the
// "INVALID DROMELITH" line), which is shown.
inline const char* Describe(HriKx_v* ctx, const Hre7_Me__TextView* view, const ToVy* r, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__DecoderState state{};
  Hrx2_Tz__PackageLoadsHold(1);
  Hre7_Me__Utf8_ChyToVy__So__Fo_wu(ctx, view, out, room, r, &state);
  Hrx2_Tz__PackageLoadsHold(-1);
  out[room - 1] = 0;
  return out;
}
inline const char* RawLine(HriKx_v* ctx, const ToVy* r, const char* label, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(ctx, out, room, r, label);
  out[room - 1] = 0;
  return out;
}
// Phrase n of entry e of the system phrases, "" when missing.
inline const char* Phrase(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 entry, u32 n, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__Utf8_ChyVi_putf8(ctx, view, out, room, kSystemPhrases, entry, n);
  out[room - 1] = 0;
  return out;
}
// The name of a record: its text reference at byte 8 in the short view.
inline const char* RecordName(HriKx_v* ctx, const void* record, char* out, u32 room) {
  out[0] = 0;
  if (!record) return out;
  u64 name;
  __builtin_memcpy(&name, (const u8*)record + 8, 8);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kShort, out, room, name);
  return out;
}

// A slot holds no value when its reference is an immediate whose type and
// package bits are 0, or when its reference's type is 0.
inline bool SlotEmpty(const JzSpy__Ti_t* s) {
  if (!s) return true;
  const u32 k = s->Reference.Brz_NoVy.KiTo_q;
  if (KiTo_KyJy(k) == 0 && KiTo_TiJy(k) == Tx_TiJy__JzGre_k) return KiTo_JzGre_Jy(k) == 0;
  return s->Reference.Brz_NoVy.TiNy_wJy == 0;
}
inline JzSpy__Ti_t* TopSlot(HriKx_v* ctx) {
  const u16 n = ctx->TopicFrame->NextFree;
  return n && n != kSlotNone ? Hri1_Sz__JzSpy_p(ctx, n - 1u) : nullptr;
}
// The type of a block's reference from its kind alone. These dumps report
// failed loads and saves, when the owning record may be half made: its own
// type field is not read then (0 for the kinds whose type lives there).
inline u32 FixedType(u32 kind_word) { return Hrx2_Tz__ToVy__JyFy_Table[KiTo_TiJy(kind_word)]; }
inline void MakeCurrent(HriKx_v* ctx, u32 slot) { ctx->TopicFrame->CurrentSlot = (u16)slot; }
inline void Dispatch(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

// The walks' topic: opened (false when the open failed, nothing to close) and
// closed again from its first slot.
inline bool OpenTopic(HriKx_v* ctx, u32* base) {
  const u8 depth = ctx->Mind->Depth;
  Dispatch(ctx, 4, 4);
  if (ctx->Status != 0 || ctx->Mind->Depth == depth) return false;
  *base = ctx->TopicFrame->NextFree;
  return true;
}
inline void CloseTopic(HriKx_v* ctx, u32 base) {
  MakeCurrent(ctx, base - 1u);
  Dispatch(ctx, 4, 6);
}
// Copies the start of element {collection high, index low} (at most `room`
// bytes) with its collection held shared in gate slot D.3 for the read: the
// bytes copied, 0 when the element cannot be read.
inline u32 ReadElement(HriKx_v* ctx, u64 element, void* out, u32 room) {
  const u32 id = (u32)(element >> 32), index = (u32)element;
  if (!id) return 0;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, id, 3);
  if (!c) return 0;
  u32 n = 0;
  KuTi* items = &c->JxKz_KuTi;
  if (index < items->Most)
    if (const void* e = KuTi__TiYy__Frz_p(ctx, items, id, Tx_TiJy__JxKz_k, index, 0)) {
      n = items->ElementSize < room ? items->ElementSize : room;
      __builtin_memcpy(out, e, n);
    }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return n;
}
inline u64 ElementOf(const ToVy& r) { return (u64)r.TxVx << 32 | r.Ti; }
// A reference to element {collection high, index low} of the type and kind;
// a type of 0 is the element's own (its collection's item type).
inline ToVy ElementReference(HriKx_v* ctx, u64 element, u32 type, u32 kind) {
  ToVy r{(u32)element, (u32)(element >> 32), {type, kind}};
  if (!type) r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
  return r;
}

// Pushes *held as a reference slot (it must outlive the topic) and fetches
// what it names with (2, column): the task slot, or none after the error
// convention (status 28 and the error operation).
inline u32 FetchTask(HriKx_v* ctx, ToVy* held, u32 column) {
  const u16 slot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, HRX0_TA_REFERENCE_TYPE, held);
  if (ctx->Status == 0) {
    MakeCurrent(ctx, slot);
    Dispatch(ctx, HRX0_TA_ROW, column);
  }
  const JzSpy__Ti_t* top = TopSlot(ctx);
  if (ctx->Status != 0 || !top || Hri1_Sz__JzSpy__Jy_wu(top) != HRX0_TA_CURSOR_TYPE) {
    if (ctx->Status == 0) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return kSlotNone;
  }
  return ctx->TopicFrame->NextFree - 1u;
}

}  // namespace hre5_dump
