// Brain context: the context record, the working stack of typed slots, the
// data area and the thinking space.
#pragma once

#include <pthread.h>

#include "Orvanta.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

struct JyNo__Ti_t;        // a value descriptor: its u32 at byte 8 is the type code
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

// The mind: row n of the minds table for brain n (row 0 the host's own).
// The input words (+32 to +63) are cleared at every reset; operations keep
// the current interaction's input values there.
struct JzKo__Ti_t {
  u8 OptionIndex;       // the user byte: the user's account word, and the exit-option word the system stop reads
  u8 Spare[7];
  u64 Situation;        // {n - 1, 0x40001B}: the brain's row of the Situations table
  u64 SituationCopy;
  u8 Depth;             // current topic nesting level, 1 after a reset
  u8 MaxDepth;          // 128
  u16 MaxSlots;         // 65,535
  u32 MaxData;          // 524,280
  union {
    u64 Words[4];       // the input words as one block
    struct {
      f32 NeWx[4];      // x, y, z, w of the current interaction (x, y a pointer position in -1 to 1)
      u64 NeWxAux;      // a reference, or two more f32 (the view's width and height)
      u64 InputSpare;
    };
  };
  u64 Topics;           // {group n - 1, 0x40001C}
  u64 Thoughts;         // {group n - 1, 0x40001E}
  u64 Examples;         // {group n - 1, 0x40001D}
  u64 Name;             // entry text (the host launch names row 0)
  u8 Reserved[32];
};
static_assert(sizeof(JzKo__Ti_t) == 128);
static_assert(offsetof(JzKo__Ti_t, Situation) == 8);
static_assert(offsetof(JzKo__Ti_t, SituationCopy) == 16);
static_assert(offsetof(JzKo__Ti_t, Depth) == 24);
static_assert(offsetof(JzKo__Ti_t, MaxDepth) == 25);
static_assert(offsetof(JzKo__Ti_t, MaxSlots) == 26);
static_assert(offsetof(JzKo__Ti_t, MaxData) == 28);
static_assert(offsetof(JzKo__Ti_t, Words) == 32);
static_assert(offsetof(JzKo__Ti_t, NeWx) == 32);
static_assert(offsetof(JzKo__Ti_t, NeWxAux) == 48);
static_assert(offsetof(JzKo__Ti_t, Topics) == 64);
static_assert(offsetof(JzKo__Ti_t, Thoughts) == 72);
static_assert(offsetof(JzKo__Ti_t, Examples) == 80);
static_assert(offsetof(JzKo__Ti_t, Name) == 88);

// The work situation: row n - 1 of the Situations table (0x40001B) for
// brain n, named by the mind's situation reference. Every offset is stored.
struct Hri1_Sz__WzSx_t {
  u64 Head[2];
  u64 EditorScheme;     // +16: the editor scheme of the current package
  u64 Words24[3];
  ToVy Target;          // +48: {group, 441, lane 6} of a view request
  ToVy Channel;         // +64: {channel, 368, lane 7}; its text is the device trait
  ToVy PlanArgument;    // +80
  u64 ChannelCopy;      // +96
  u64 ContainerElement; // +104: an element of the container state
  u64 Words112[3];
  u64 DriveBody;        // +136: body the camera drive follows
  u64 TargetBody;       // +144: steering target
  u64 SubjectBody;      // +152: the situation's own subject body
  u64 Unused160;
  u64 SceneRef;         // +168: the current space-time record {0, attic | 0}
  u64 ViewSource;       // +176
  ToVy FocusValue;      // +184
  u64 ThingRef;         // +200: the selected thing
  u8 Reserved208[8];
  i32 ViewModeWord;     // +216: a view request's 0x20 | mode
  i32 ViewCode;         // +220: a view request's code (20)
  ToVy AddedThing;      // +224: the thing created last
  ToVy DragValue;       // +240
  ToVy MarkerListRef;   // +256
  ToVy ViewRequest;     // +272: {container, 240, lane 7} the view request opens
  u32 CycleSwitch;      // +288
  u32 Spare292;
  u64 PlanVerb;         // +296: row << 32 | column
  u8 Tail[48];
};
static_assert(sizeof(Hri1_Sz__WzSx_t) == 352);
static_assert(offsetof(Hri1_Sz__WzSx_t, EditorScheme) == 16);
static_assert(offsetof(Hri1_Sz__WzSx_t, Target) == 48);
static_assert(offsetof(Hri1_Sz__WzSx_t, Channel) == 64);
static_assert(offsetof(Hri1_Sz__WzSx_t, PlanArgument) == 80);
static_assert(offsetof(Hri1_Sz__WzSx_t, ContainerElement) == 104);
static_assert(offsetof(Hri1_Sz__WzSx_t, DriveBody) == 136);
static_assert(offsetof(Hri1_Sz__WzSx_t, TargetBody) == 144);
static_assert(offsetof(Hri1_Sz__WzSx_t, SubjectBody) == 152);
static_assert(offsetof(Hri1_Sz__WzSx_t, SceneRef) == 168);
static_assert(offsetof(Hri1_Sz__WzSx_t, ViewSource) == 176);
static_assert(offsetof(Hri1_Sz__WzSx_t, FocusValue) == 184);
static_assert(offsetof(Hri1_Sz__WzSx_t, ThingRef) == 200);
static_assert(offsetof(Hri1_Sz__WzSx_t, AddedThing) == 224);
static_assert(offsetof(Hri1_Sz__WzSx_t, DragValue) == 240);
static_assert(offsetof(Hri1_Sz__WzSx_t, MarkerListRef) == 256);
static_assert(offsetof(Hri1_Sz__WzSx_t, ViewModeWord) == 216 && offsetof(Hri1_Sz__WzSx_t, ViewCode) == 220);
static_assert(offsetof(Hri1_Sz__WzSx_t, ViewRequest) == 272);
static_assert(offsetof(Hri1_Sz__WzSx_t, CycleSwitch) == 288);
static_assert(offsetof(Hri1_Sz__WzSx_t, PlanVerb) == 296);

// System tables a brain's mind lives in (package 1).
constexpr u32 HRI1_PROFILES = 0x400019;    // "Performance Profiles", 88-byte rows
constexpr u32 HRI1_MINDS = 0x40001A;
constexpr u32 HRI1_SITUATIONS = 0x40001B;
constexpr u32 HRI1_TOPICS = 0x40001C;      // 128 frames a brain
constexpr u32 HRI1_EXAMPLES = 0x40001D;    // 524,280 data bytes a brain
constexpr u32 HRI1_THOUGHTS = 0x40001E;    // 65,535 slots a brain
constexpr u32 kMindMaxDepth = 128;
constexpr u32 kMindInitialSlots = 10;
constexpr u32 kMindInitialData = 520;      // 184 + 3 x 112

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
// The same rule inline, for the operations that find their slots on every call.
inline JzSpy__Ti_t* Hri1_Sz__JzSpy_At(HriKx_v* ctx, u32 index) {
  return ctx->Slots + (index < 0xF000 ? index : (index & 0x0FFF) + ctx->TopicFrame[-1].NextFree);
}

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

// ---- Minds and topic frames ------------------------------------------------------
// Attach: reference 0 is the brain's own mind; a stored mind (reference above
// 0xFFFFFFFF) cannot be restored yet and ends in the unfinished-path report.
// A missing minds table or group sets status 25 and leaves the brain as it was.
ORV_API void Hri1_Sz__HriKx__JzKo__ChyNy_Tru(HriKx_v* ctx, u64 mind_reference);
// Attach and build the ten initial slots (0-9); the data area then holds 520
// bytes (three log lines when it does not).
ORV_API void Hri1_Sz__HriKx__JzKo__ChyYa(HriKx_v* ctx);
// Back to the first topic: depth 1, next free 10, 520 data bytes, current
// slot 0xFFFF. A gate still held by the current topic is fatal.
ORV_API void Hri1_Sz__HriKx__JzKo__ChyStz(HriKx_v* ctx);
// The slot's type code, whether stored inline (kind word) or in the reference.
ORV_API u32 Hri1_Sz__JzSpy__Jy_wu(const JzSpy__Ti_t* slot);
inline u32 Hri1_Sz__JzSpy__JyAt(const JzSpy__Ti_t* slot) { return ToVy_Type(slot->Reference); }

// Topic operations (handlers of the operation table).
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzKro(HriKx_v* ctx);  // (4,4) Topic Consider
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Stz(HriKx_v* ctx);       // (4,5) unwind to the topic's start
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Mu(HriKx_v* ctx);        // (4,6) Topic Forget
// Marks: push answers the mark's value address; restore and restore-and-drop
// read the mark in the current slot.
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChzYz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChuYz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChiYz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__SmuVx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__KeDru_Sma(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JyNo(HriKx_v* ctx);

// Mind, situation and knowledge operations not finished: empty, or the
// unfinished-path report with their file and line.
ORV_API u64 JiWx__SyTz3__Hri__Hri0_Kro__JyTu__Krz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Jz__Stor(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Jz__Recall(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_Smx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_ToBrz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My_ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__NoVy_Sa(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__NoVy_Do(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_Nu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_Ny(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__NoVy_No(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_Nu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JiTo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__Chz__Te_JiTo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Stor(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Recall(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Prior(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Ho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Krz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Ne(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Bry(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Nx__Bra(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Again(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri2_Ke__Na__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzTre(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyJiBy(HriKx_v* ctx);

// ---- The typed-value-to-text converter's depth-guarded entry (Hre7_Me.h) ----------
struct Hre7_Me__TextView;
struct Hre7_Me__DecoderState;
ORV_API u32 Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                             const ToVy* reference, Hre7_Me__DecoderState* state);

// Reference validation, typing and value addresses (ToVy__VzGri_y,
// ToVy__Te__JyKo_v, ToVy__GeVy__Frz_p, ToVy__VuVy__Frz_p) are the record
// store's: Hrx1_To.h.

// ---- The Simulate group's life-cycle hooks: nothing to do ------------------------
ORV_API void Hri__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hri__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hri__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hri__SyBri__YoMu(HriKx_v* ctx);
