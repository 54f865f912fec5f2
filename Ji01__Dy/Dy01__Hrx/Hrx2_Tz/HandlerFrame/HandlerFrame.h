// The frame every operation handler shares: its slots, type checks, pushes,
// result reads, walks, continuation pairs, fixed records and sound requests.
// A check that fails follows the error convention (status 28, current slot
// 0, operation (4,1)) and answers 0 / null; the caller then just returns.
#pragma once

#include "Hri1_Sz.h"
#include "Hro1_Zz.h"
#include "Hrx5_Ji.h"
#include "RecordStore.h"

// ---- Fixed identifiers ------------------------------------------------------------
// Host tables (package 1) as they are; study and attic boxes are base | box.
constexpr u32 JIWX_KNOWN_USERS = 0x40000B;
constexpr u32 JIWX_HOST_BOXES = 0x400013;
constexpr u32 JIWX_PROFILES = 0x400019;
constexpr u32 JIWX_MEDIA_BANKS = 0x400021;
constexpr u32 JIWX_SCREENS = 0x400028;
constexpr u32 JIWX_NET_GATES = 0x400034;
constexpr u32 JIWX_VOICE_ROWS = TXKU_STUDY_BASE | 84;
constexpr u32 JIWX_GOVERN_PREFERENCES = TXKU_STUDY_BASE | 141;
constexpr u32 JIWX_COMMUNICATE_PREFERENCES = TXKU_STUDY_BASE | 143;
constexpr u32 JIWX_SIMULATE_PREFERENCES = TXKU_STUDY_BASE | 144;
constexpr u32 JIWX_SYNC_TARGETS = TXKU_STUDY_BASE | 155;
constexpr u32 JIWX_CAPTURE_REQUEST = TXKU_STUDY_BASE | 178;
constexpr u32 JIWX_SOUND_REQUEST = TXKU_STUDY_BASE | 180;
constexpr u32 JIWX_SPACE_TIME = TXKU_ATTIC_BASE | 0;
constexpr u32 JIWX_COMPUTER_DIALOG = TXKU_ATTIC_BASE | 15;
constexpr u32 JIWX_MARKERS = TXKU_ATTIC_BASE | 16;

// Type codes handlers push or accept.
constexpr u32 JIWX_TEXT_REFERENCE = 13;
constexpr u32 JIWX_MEMBER_REFERENCE = 167;
constexpr u32 JIWX_SCREEN = 408;
constexpr u32 JIWX_LIST = 543;
constexpr u32 JIWX_NOTE_CODE = 557;
constexpr u32 JIWX_USER_NOTE = 558;
constexpr u32 JIWX_CONTINUATION_ENTRY = 596;
constexpr u32 JIWX_CONTINUATION = 604;
constexpr u32 JIWX_SESSION_REQUEST = 765;
// The layout engine's element kinds (867 text) and the element summary.
constexpr u32 JIWX_ELEMENT_SUMMARY = 229, JIWX_TEXT_ELEMENT = 867, JIWX_PICTURE = 868, JIWX_MINU = 869,
              JIWX_IMAGINED = 870, JIWX_SCENE_ELEMENT = 873, JIWX_FLAT_ELEMENT = 875;

// The continuation entry's kind word (the media-bank record's +16) keeps
// these bits when a kind is set.
constexpr u32 JIWX_CONTINUATION_KEPT = 0x86000000;

// ---- Slots ------------------------------------------------------------------------
// The current slot, resolved by the slot-index rule.
inline JzSpy__Ti_t* JiWx__Current(HriKx_v* ctx) { return Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot); }
// Entry i of the operand list in the list slot's value, resolved; null (no
// status) when the slot carries no value.
ORV_API JzSpy__Ti_t* JiWx__Operand(HriKx_v* ctx, const JzSpy__Ti_t* list, u32 i);

// ---- Type checks: 1 passes; 0 after the error convention ----------------------------
ORV_API u32 JiWx__Exact(HriKx_v* ctx, const JzSpy__Ti_t* slot, u32 type);
ORV_API u32 JiWx__IsA(HriKx_v* ctx, const JzSpy__Ti_t* slot, u32 type);
ORV_API u32 JiWx__NonEmpty(HriKx_v* ctx, const JzSpy__Ti_t* slot);
// The type the slot's reference designates equals type: quiet, no status.
ORV_API u32 JiWx__RefersTo(const JzSpy__Ti_t* slot, u32 type);

// ---- Pushes and results -------------------------------------------------------------
// Pushes a typed value of type (zeroed, or copied from source) and checks the
// pushed slot; its index into *index. Null after the error convention.
ORV_API JzSpy__Ti_t* JiWx__Push(HriKx_v* ctx, u32 type, const void* source, u16* index);
// Pushes a typed reference (slot kind 2 or 4) and makes it current.
ORV_API u16 JiWx__PushReference(HriKx_v* ctx, u32 kind, const ToVy* reference);
// After a call: the slot at next free - 1 when the status is 0 and it holds
// type; else null (the error convention for a wrong type).
ORV_API JzSpy__Ti_t* JiWx__Result(HriKx_v* ctx, u32 type);

// ---- Collection walk -----------------------------------------------------------------
// Walks the list that (2,3) gives for the pushed member reference: per element
// slot that names and carries element_type, visit(ctx, slot, user) runs; a slot
// of another type is the error convention; what a visit pushes is taken back
// before the next step. Stops at a non-zero status or phase 15. The bracket (4,4)/(4,6) is closed on every way out but phase 15 (the
// stop takes the topics down itself). Answers the number of elements visited.
typedef void (*JiWx__Visit)(HriKx_v* ctx, JzSpy__Ti_t* element, void* user);
ORV_API u32 JiWx__Walk(HriKx_v* ctx, const ToVy* members, u32 element_type, JiWx__Visit visit, void* user);
// Walks over stored lists end at their block's own element count: the
// count of the block an element reference names (all ones when it names no
// block this can bound), and the answer to a walk that goes past it: one
// line and the error convention (status 22), 0.
ORV_API u32 JiWx__ElementBound(HriKx_v* ctx, const ToVy* element);
ORV_API u32 JiWx__WalkCycle(HriKx_v* ctx, u32 list, u32 visited);
// The walk over the screens table (field 5 of its collection record), whose
// elements are screen records handed out in place: nothing when the status
// is not 0 on entry or the table's rows are shorter than a screen record.
ORV_API void JiWx__ScreenWalk(HriKx_v* ctx, JiWx__Visit visit, void* user);

// ---- Continuation pair ----------------------------------------------------------------
// Pushes the 604 value (current) and the 596 entry it names, sets the entry's
// kind word to kind (bits under JIWX_CONTINUATION_KEPT kept) and calls
// (row, column). 0 after the error convention, else 1.
ORV_API u32 JiWx__Continue(HriKx_v* ctx, u32 kind, u32 row, u32 column);

// ---- Fixed records ---------------------------------------------------------------------
// Opens record id in gate slot `gate` (exclusive or shared, open mode `mode`)
// and fetches element `element` (touch 1 marks it written). The element must
// hold at least `bytes` bytes: stored rows are outside input. Null when the
// record, its item block or the element is missing; the gate is then closed
// again. Otherwise the caller closes it with JiWx__Close.
ORV_API u8* JiWx__Row(HriKx_v* ctx, u32 gate, u32 exclusive, u32 id, u32 mode, u32 element, u32 bytes, u32 touch);
ORV_API void JiWx__Close(HriKx_v* ctx, u32 gate, u32 exclusive);
// The host session's current screen into *index; 0 (index left as it was)
// when the session row cannot be read.
ORV_API u32 JiWx__SessionScreen(HriKx_v* ctx, u16* index);
// A change counter of a watched row: +1, 65,535 followed by 1 (0 means never).
constexpr u16 JiWx__Counted(u16 counter) { return counter == 0xFFFF ? 1 : (u16)(counter + 1); }
// The sound request row (element 0 of the study's box 180): +49 u16 := sound
// << 8 | effect, +51 := 0; nothing when the row is missing or short.
ORV_API void JiWx__Sound(HriKx_v* ctx, u32 sound, u32 effect);
constexpr u32 JIWX_SOUND_AT = 49, JIWX_SOUND_ROW_BYTES = 52;
// Float to integer that saturates at the ends of i32; NaN gives 0.
ORV_API i32 JiWx__Whole(f32 value);

// ---- Element members stepped from the mind's input values ---------------------------------
// A copy of the reference naming member m of its value: the first path index
// (bits 8-13) := m, the other bits as they were.
constexpr u32 JiWx__MemberWord(u32 kind_word, u32 m) { return (kind_word & ~0x3F00u) | (m & 0x3F) << 8; }
// Member 2.46: the first two path indices := 2, 46.
constexpr u32 JiWx__Member2_46(u32 kind_word) { return (kind_word & 0xFFF000FFu) | 0xB8200u; }
// s[0] of the current operand list when it is-a `type`; null after the
// error convention.
ORV_API const JzSpy__Ti_t* JiWx__OperandIsA(HriKx_v* ctx, u32 type);
// The slot's reference, naming member m of its value.
inline ToVy JiWx__MemberOf(const JzSpy__Ti_t* slot, u32 m) {
  ToVy r = slot->Reference;
  r.Brz_NoVy.KiTo_q = JiWx__MemberWord(r.Brz_NoVy.KiTo_q, m);
  return r;
}
// Mask `mask` without the components whose value is not finite: a NaN or an
// infinity never reaches a setter as a delta or factor.
ORV_API u32 JiWx__FiniteMask(const Hro1_Zz__Vec4* v, u32 mask);
// Raises the u16 change counter at byte `at` of element `element` of record
// `id` (exclusive in C.3, blocks loaded, the element touched); nothing when
// the record or element is missing.
ORV_API void JiWx__Count(HriKx_v* ctx, u32 id, u32 element, u32 at);

// ---- The stored-operation check -----------------------------------------------------------
// (Hrx5_Ji__VerbTable__Ho_q in Hrx5_Ji.h.)
