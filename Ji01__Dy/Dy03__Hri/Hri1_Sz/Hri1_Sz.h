// Brain context: the context record, the working stack of typed slots, the
// data area and the thinking space.
#pragma once

#include <pthread.h>

#include "Orvanta.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

struct JyNo__Ti_t;        // a value descriptor: its u32 at byte 8 is the type code
struct JzKo__Ti_t;        // the mind record
struct Hrx0_Ta__Zz__Jy;   // the collection cursor (type 543)
struct Hrz5_Ki__WzSz_t;   // the work plan (Hrz5_Ki.h)

// ---- Records ------------------------------------------------------------------
// One working-stack slot; slot i lies 48 * i bytes after slot 0.
struct JzSpy__Ti_t {
  u32 Kind;                 // 5 typed value, 28 outside data, 2 or 4 a typed reference
  u32 Spare;
  void* Data;               // the slot's value bytes
  JyNo__Ti_t* TypeRecord;   // JyNoTi_KoVy
  ToVy Reference;           // the slot's typed reference
  u64 Reserved;
};
static_assert(sizeof(JzSpy__Ti_t) == 48);
static_assert(offsetof(JzSpy__Ti_t, Data) == 8);
static_assert(offsetof(JzSpy__Ti_t, TypeRecord) == 16);
static_assert(offsetof(JzSpy__Ti_t, Reference) == 24);

// A topic frame. CurrentSlot, NextFree and DataUsed form the topic state word
// that the topic marks read and write as one 64-bit value.
struct JzNz__Ti_t {
  YxToGate* Gate;      // Dy.YxTo_KoVy: a gate the topic holds, or none
  u64 Dispatch;        // row << 32 | column of the last operation dispatched here
  u64 Word;            // cleared at reset
  u16 CurrentSlot;
  u16 NextFree;        // Do.JzSpy__Fo_su; 0xFFFF: the stack is full
  u32 DataUsed;        // data-area bytes in use, at most kDataAreaLimit
};
static_assert(sizeof(JzNz__Ti_t) == 32);
static_assert(offsetof(JzNz__Ti_t, Dispatch) == 8);
static_assert(offsetof(JzNz__Ti_t, CurrentSlot) == 24);
static_assert(offsetof(JzNz__Ti_t, NextFree) == 26);
static_assert(offsetof(JzNz__Ti_t, DataUsed) == 28);

// The brain context, first argument of nearly every function. The log shows
// its first word, the brain number.
struct HriKx_v {
  u32 BrainNumber;          // 0 the host's row, 1 the admin brain, 2.. workers
  i32 Status;               // HriKx_v.Status: result code of the last failing step
  i32 PhaseSeen;            // 15 after creation
  u32 ThinkingUsed;         // bytes taken from the thinking space
  u8* ThinkingSpace;        // Te_HrxKu__GwxVe_KoVy: kThinkingSpaceSize bytes, none for brain 0
  YxToGate* GateSlots[16];  // HriKx_v.GateSlots: A.0 .. D.3
  Hrz5_Ki__WzSz_t* WorkPlan;     // the scratch plan (value of the mind's WORKPLAN slot)
  Hrz5_Ki__WzSz_t* RunningPlan;  // the plan being run
  u64 MindReference;        // 0x40001A << 32 | brain number
  JzKo__Ti_t* Mind;
  JzNz__Ti_t* TopicFrame;   // Fe__JzNz_KoVy: the current topic frame
  JzSpy__Ti_t* Slots;       // slot 0 of the working stack
  u8* DataArea;             // byte 0 of the data area
  pthread_t Thread;
  void* JumpBuffer;         // the retire point of the brain's thread
};
static_assert(sizeof(HriKx_v) == 224);
static_assert(offsetof(HriKx_v, Status) == 4);
static_assert(offsetof(HriKx_v, PhaseSeen) == 8);
static_assert(offsetof(HriKx_v, ThinkingUsed) == 12);
static_assert(offsetof(HriKx_v, ThinkingSpace) == 16);
static_assert(offsetof(HriKx_v, GateSlots) == 24);
static_assert(offsetof(HriKx_v, WorkPlan) == 152);
static_assert(offsetof(HriKx_v, MindReference) == 168);
static_assert(offsetof(HriKx_v, TopicFrame) == 184);
static_assert(offsetof(HriKx_v, Slots) == 192);
static_assert(offsetof(HriKx_v, DataArea) == 200);
static_assert(offsetof(HriKx_v, Thread) == 208);
static_assert(offsetof(HriKx_v, JumpBuffer) == 216);

constexpr u32 kThinkingSpaceSize = 0x7FFF8;  // 524,280 bytes
constexpr u32 kDataAreaLimit = 0x7FFF7;      // bytes in use at most
constexpr u16 kSlotNone = 0xFFFF;            // next free index of a full stack

// Slot kinds and kind words the stack writes.
constexpr u32 JZSPY_KIND_REFERENCE = 4;
constexpr u32 JZSPY_KIND_VALUE = 5;
constexpr u32 JZSPY_KIND_OUTSIDE = 28;

// ---- Slot index rule ------------------------------------------------------------
// 0x0000-0xEFFF absolute; 0xF000-0xFFFF: (index & 0xFFF) + the next free index
// of the topic frame before the current one.
ORV_API u32 Hri1_Sz__JzSpy__Vx_wu(HriKx_v* ctx, u32 index);
ORV_API JzSpy__Ti_t* Hri1_Sz__JzSpy_p(HriKx_v* ctx, u32 index);

// ---- Pushes and overwrites ------------------------------------------------------
// A push takes the next free index n, advances it and answers n. Failures follow
// the error convention (status set, current slot 0, operation (4,1)) and answer
// 0: 30 on a full stack (next free stays 0xFFFF), 31 on a full data area, 28
// for an unknown type.
ORV_API u16 Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(HriKx_v* ctx);
ORV_API u16 Hri1_Sz__JzSpy__ChaCho__JzSpy_w(HriKx_v* ctx, u32 index, JzSpy__Ti_t** out_slot);
ORV_API u16 Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(HriKx_v* ctx, u32 unused, u32 kind, const ToVy* reference);
ORV_API u16 Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(HriKx_v* ctx, u32 kind, const ToVy* reference, void* data);
ORV_API u16 Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(HriKx_v* ctx, u32 type, void* data);
ORV_API u16 Hri1_Sz__JzSpyCha__Ti__JzSpy_w(HriKx_v* ctx, u32 kind, const Hrx0_Ta__Zz__Jy* walk, void* element,
                                            u32 element_index);
ORV_API u16 Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(HriKx_v* ctx, u32 type, const void* source);
// Overwrites accept any index up to 0xFFFE; above it: status 30.
ORV_API void Hri1_Sz__JzSpy__ChyJyHo(HriKx_v* ctx, u32 index);
ORV_API void Hri1_Sz__JzSpy__ChyTi(HriKx_v* ctx, u32 index, const Hrx0_Ta__Zz__Jy* walk, void* element,
                                   u32 element_index);
ORV_API void* Hri1_Sz__JzSpy__KoVy_Yz_wq(HriKx_v* ctx, JzSpy__Ti_t* slot);
// After memory in [base, base + length] moved: re-resolves the data address of
// every pushed slot pointing into it. Only while flag 0x2 of SyKi_l.Flags is set.
ORV_API void JzKo__JzSpy__FuGry__KoVy_Yz(HriKx_v* ctx, const void* base, u64 length);
// Writes v into 16-bit word `column` of the current slot's value bytes.
ORV_API void Hri1_Sz__JiSx__ChyToVx(HriKx_v* ctx, u32 column, u32 value);

// ---- Context and thinking space -------------------------------------------------
// Clears the context; brains other than 0 get a thinking space (fatal when the
// heap cannot give it). Phase seen becomes 15.
ORV_API void Hri1_Sz__HriKx__Ya(HriKx_v* ctx, u32 brain_number);
ORV_API void Hri1_Sz__HriKx__Yi(HriKx_v* ctx);
// Bump allocation, strictly last-in first-out; what does not fit comes from
// the heap and goes back with free. An out-of-order give-back is fatal.
ORV_API void* Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(HriKx_v* ctx, u64 size);
ORV_API void Hri1_Sz__JzKo_v__WzSx_Chi(HriKx_v* ctx, void* address, u64 size);

// Reference validation, typing and value addresses (ToVy__VzGri_y,
// ToVy__Te__JyKo_v, ToVy__GeVy__Frz_p, ToVy__VuVy__Frz_p) are the record
// store's: Hrx1_To.h.
