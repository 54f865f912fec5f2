// The handler frame. Every check ends in the one error convention, so a
// handler reads as a straight line of steps that each may stop it. Stored
// rows come from package files: an element shorter than the bytes a handler
// touches is treated as missing, never read past.
#include <math.h>
#include <string.h>

#include "GateLock.h"
#include "HandlerFrame.h"
#include "Hrx1_To.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "HostBox.h"
#include "Hry5_Smz.h"
#include "Resolution.h"

namespace {

u32 Wrong(HriKx_v* ctx) {
  Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  return 0;
}

u16 Top(HriKx_v* ctx) { return (u16)(ctx->TopicFrame->NextFree - 1); }

constexpr u32 kNoBound = 0xFFFFFFFF;
constexpr u32 kCycleLog = Orvanta__LogCode(1, 2, 5);

}  // namespace

u32 JiWx__ElementBound(HriKx_v* ctx, const ToVy* element) {
  const u32 kind = element->Brz_NoVy.KiTo_q;
  // A group list of the type lane resolves through another collection:
  // it is not bounded here.
  if (KiTo_KyJy(kind) == 0 || (KiTo_KyJy(kind) == 7 && KiTo_VeJy(kind) != 0)) return kNoBound;
  // No gate is held here: a close retires the package's records rather than
  // giving them back (Hrz0_Yx.h, Grace); a package closed first is not
  // loaded and bounds nothing. The block lookup of these kinds loads nothing.
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(element->TxVx));
  const KuTi* b = h && KuTi_Data(&h->Collections) ? TxKu__ToVy__KuTi_p(ctx, kind, element->TxVx, h) : nullptr;
  const u32 bound = b ? KuTi_Most(b) : kNoBound;
  return bound;
}

u32 JiWx__WalkCycle(HriKx_v* ctx, u32 list, u32 visited) {
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, kCycleLog, "List of Tx%X does not end within its %u elements: a cycle in its links", list, visited);
  Hrx5_Ji__ErrorVerb(ctx, ORV_INVALID);
  return 0;
}

JzSpy__Ti_t* JiWx__Operand(HriKx_v* ctx, const JzSpy__Ti_t* list, u32 i) {
  if (!list->Data) return nullptr;
  u16 index;
  memcpy(&index, (const u8*)list->Data + 2 * i, 2);
  return Hri1_Sz__JzSpy_At(ctx, index);
}

u32 JiWx__Exact(HriKx_v* ctx, const JzSpy__Ti_t* slot, u32 type) {
  return slot && Hri1_Sz__JzSpy__Jy_wu(slot) == type ? 1 : Wrong(ctx);
}

// The wanted type or one derived from it: the type test answers 1 for the
// same type and 2 for a derived one, and both serve.
u32 JiWx__IsA(HriKx_v* ctx, const JzSpy__Ti_t* slot, u32 type) {
  if (!slot) return Wrong(ctx);
  const u32 relation = Hrx2_Tx__JyTu_q(ctx, Hri1_Sz__JzSpy__Jy_wu(slot), type);
  return relation == 1 || relation == 2 ? 1 : Wrong(ctx);
}

u32 JiWx__NonEmpty(HriKx_v* ctx, const JzSpy__Ti_t* slot) {
  return slot && Hri1_Sz__JzSpy__Jy_wu(slot) != 0 ? 1 : Wrong(ctx);
}

u32 JiWx__RefersTo(const JzSpy__Ti_t* slot, u32 type) { return slot && ToVy_Type(slot->Reference) == type; }

JzSpy__Ti_t* JiWx__Push(HriKx_v* ctx, u32 type, const void* source, u16* index) {
  const u16 before = ctx->TopicFrame->NextFree;
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, source);
  // A full stack or data area answers slot 0 and leaves next free as it was.
  if (ctx->TopicFrame->NextFree == before || n == 0) {
    Wrong(ctx);
    return nullptr;
  }
  JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_At(ctx, n);
  if (Hri1_Sz__JzSpy__Jy_wu(slot) != type) {
    Wrong(ctx);
    return nullptr;
  }
  if (index) *index = n;
  return slot;
}

u16 JiWx__PushReference(HriKx_v* ctx, u32 kind, const ToVy* reference) {
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, kind, reference);
  ctx->TopicFrame->CurrentSlot = n;
  return n;
}

JzSpy__Ti_t* JiWx__Result(HriKx_v* ctx, u32 type) {
  if (ctx->Status != 0) return nullptr;
  JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_At(ctx, Top(ctx));
  if (Hri1_Sz__JzSpy__Jy_wu(slot) != type) {
    Wrong(ctx);
    return nullptr;
  }
  return slot;
}

u32 JiWx__Walk(HriKx_v* ctx, const ToVy* members, u32 element_type, JiWx__Visit visit, void* user) {
  ToVy member = *members;
  const u16 before = ctx->TopicFrame->NextFree;
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &member);
  if (ctx->TopicFrame->NextFree == before) return Wrong(ctx);
  ctx->TopicFrame->CurrentSlot = m;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 3);
  if (!JiWx__Result(ctx, JIWX_LIST)) return 0;
  const u16 list = Top(ctx);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  ctx->TopicFrame->CurrentSlot = list;
  const u16 remembered = ctx->TopicFrame->NextFree;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 6);
  u32 visited = 0;
  while (ctx->Status == 0) {
    JzSpy__Ti_t* element = Hri1_Sz__JzSpy_At(ctx, Top(ctx));
    const u32 type = Hri1_Sz__JzSpy__Jy_wu(element);
    if (type == 0) break;  // the cursor ran past the last element
    if (type != element_type || !JiWx__RefersTo(element, element_type)) {
      Wrong(ctx);
      break;
    }
    // A list holds each element of its block once: more steps than the
    // block has elements (as it is now: a visit may add some) is a cycle.
    if (visited >= JiWx__ElementBound(ctx, &element->Reference)) {
      JiWx__WalkCycle(ctx, members->TxVx, visited);
      break;
    }
    // What the visit pushes (a screen service's own walk, say) is taken
    // back: the next step wants its element slot on top again.
    JzNz__Ti_t* frame = ctx->TopicFrame;
    const u16 next = frame->NextFree;
    const u32 data = frame->DataUsed;
    visit(ctx, element, user);
    frame->NextFree = next;
    frame->DataUsed = data;
    visited++;
    if (ctx->Status != 0 || __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15) break;
    ctx->TopicFrame->CurrentSlot = list;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 8);
  }
  // A stop for the status closes the bracket all the same: left open, every
  // failing walk would keep one more topic level.
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15) return visited;
  ctx->TopicFrame->CurrentSlot = (u16)(remembered - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  return visited;
}

void JiWx__ScreenWalk(HriKx_v* ctx, JiWx__Visit visit, void* user) {
  static constexpr ToVy kScreenMembers{0, JIWX_SCREENS, {442, 0x504}};
  if (ctx->Status != 0) return;
  const JxKo__Ti_t* screens = Hrx2_Tz__Jx_p(TxVx_Package(JIWX_SCREENS), TxVx_Index(JIWX_SCREENS));
  if (!screens || screens->JxKz_KuTi.ElementSize < sizeof(Hra5_Ka__MxPo_t)) return;
  JiWx__Walk(ctx, &kScreenMembers, JIWX_SCREEN, visit, user);
}

u32 JiWx__Continue(HriKx_v* ctx, u32 kind, u32 row, u32 column) {
  u16 head_index = 0, entry_index = 0;
  JzSpy__Ti_t* head = JiWx__Push(ctx, JIWX_CONTINUATION, nullptr, &head_index);
  if (!head) return 0;
  ctx->TopicFrame->CurrentSlot = head_index;
  JzSpy__Ti_t* entry = JiWx__Push(ctx, JIWX_CONTINUATION_ENTRY, nullptr, &entry_index);
  if (!entry) return 0;
  head = Hri1_Sz__JzSpy_At(ctx, head_index);
  memcpy((u8*)head->Data + 2, &entry_index, 2);
  u32 word;
  memcpy(&word, (u8*)entry->Data + 16, 4);
  word = (word & JIWX_CONTINUATION_KEPT) | (kind & ~JIWX_CONTINUATION_KEPT);
  memcpy((u8*)entry->Data + 16, &word, 4);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
  return 1;
}

u8* JiWx__Row(HriKx_v* ctx, u32 gate, u32 exclusive, u32 id, u32 mode, u32 element, u32 bytes, u32 touch) {
  JxKo__Ti_t* record = exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, gate, 1, id, mode)
                                 : Hrz_YxTo__Ya__TxKo__My_pk(ctx, gate, 1, id, mode);
  if (!record) return nullptr;
  u8* row = nullptr;
  if (record->ItemType && record->JxKz_KuTi.Ta.ElementType && record->JxKz_KuTi.ElementSize >= bytes &&
      element < record->JxKz_KuTi.Most)
    row = (u8*)KuTi__TiYy__Frz_p(ctx, &record->JxKz_KuTi, id, Tx_TiJy__JxKz_k, element, touch);
  if (!row) JiWx__Close(ctx, gate, exclusive);
  return row;
}

void JiWx__Close(HriKx_v* ctx, u32 gate, u32 exclusive) {
  if (exclusive)
    Hrz_YxTo__Yi__Chy(ctx, gate);
  else
    Hrz_YxTo__Yi__My(ctx, gate);
}

u32 JiWx__SessionScreen(HriKx_v* ctx, u16* index) {
  const auto* session =
      (const SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_D0, 0, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 0);
  if (!session) return 0;
  *index = session->CurrentScreen;
  JiWx__Close(ctx, YXTO_D0, 0);
  return 1;
}

void JiWx__Sound(HriKx_v* ctx, u32 sound, u32 effect) {
  u8* row = JiWx__Row(ctx, YXTO_C3, 1, JIWX_SOUND_REQUEST, 3, 0, JIWX_SOUND_ROW_BYTES, 1);
  if (!row) return;
  const u16 request = (u16)((sound & 0xFF) << 8 | (effect & 0xFF));
  memcpy(row + JIWX_SOUND_AT, &request, 2);
  row[JIWX_SOUND_AT + 2] = 0;
  JiWx__Close(ctx, YXTO_C3, 1);
}

i32 JiWx__Whole(f32 value) {
  if (isnan(value)) return 0;
  if (value >= 2147483647.0f) return 0x7FFFFFFF;
  if (value <= -2147483648.0f) return (i32)0x80000000;
  return (i32)value;
}

const JzSpy__Ti_t* JiWx__OperandIsA(HriKx_v* ctx, u32 type) {
  const JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  return JiWx__IsA(ctx, s, type) ? s : nullptr;
}

u32 JiWx__FiniteMask(const Hro1_Zz__Vec4* v, u32 mask) {
  const f32 c[4] = {v->x, v->y, v->z, v->w};
  for (u32 i = 0; i < 4; ++i)
    if (!isfinite(c[i])) mask &= ~(1u << i);
  return mask;
}

void JiWx__Count(HriKx_v* ctx, u32 id, u32 element, u32 at) {
  u8* e = JiWx__Row(ctx, YXTO_C3, 1, id, 3, element, at + 2, 1);
  if (!e) return;
  u16 counter;
  memcpy(&counter, e + at, 2);
  counter = JiWx__Counted(counter);
  memcpy(e + at, &counter, 2);
  JiWx__Close(ctx, YXTO_C3, 1);
}
