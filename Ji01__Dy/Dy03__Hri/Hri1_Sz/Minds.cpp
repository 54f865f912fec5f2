// A brain's mind: attaching it to its rows of the Topics, Thoughts and
// Examples tables, the reset before each piece of work, and the ten initial
// slots every mind carries. The slot numbers 1 to 9 are fixed: the work
// queues and the thread body address them by number.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

// Binds a brain context to its rows in the system tables and keeps its first topic in a known
// state. Attaching looks up the mind row and the brain's group in three tables, stores their
// addresses in the context and then runs the reset. Building attaches first, rewinds the stack to
// slot 1 and pushes the remaining initial slots in a fixed order. The reset relies on the mind and
// topic frame pointers that attaching stores, so it must not run before a successful attach.
constexpr u32 kGateC3 = 11;
constexpr u32 kWorkProfileType = 122;
constexpr u32 kWorkPlanType = 578;
constexpr u32 kWorkTimeType = 113;
constexpr u32 kQueueReferenceType = 167;
// Row and column of the operation, handed over as two separate arguments.
constexpr u32 kOpenCursor[2] = {2, 3};  // the collection-cursor operation

// Declared early because the attach entry below calls it before its body; both unnamed namespaces
// are the same one within this source.
bool AttachOwn(HriKx_v* ctx);

// The cast comes first so the shift is done in 64 bits: table 0x40001C and group 1 give
// 0x0040001C00000001.
u64 GroupRef(u32 table, u32 group) { return (u64)table << 32 | group; }

// The first item of the brain's group of a table, or none.
void* GroupStart(HriKx_v* ctx, u32 table, u32 group) {
  const JxRe__Ti_t* g = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, table, group, 1);
  if (!g) return nullptr;
  return Jx_Te__JxKz_p(ctx, table, g->FirstItem, 1);
}

}  // namespace

// Reads only the slot's reference; Kind is not consulted.
u32 Hri1_Sz__JzSpy__Jy_wu(const JzSpy__Ti_t* slot) { return ToVy_Type(slot->Reference); }

void Hri1_Sz__HriKx__JzKo__ChyNy_Tru(HriKx_v* ctx, u64 mind_reference) {
  // A reference with an empty table half counts as the brain's own mind whatever its low half
  // holds. The answer of AttachOwn is dropped, so a caller learns of a failure from Status.
  if (mind_reference <= 0xFFFFFFFFull) {
    AttachOwn(ctx);
    return;
  }
  {
    ORV_LOG(ctx, 205,
            "Need to restore the Work Handles in Topic 0 Should copy the ptrs into this structure from the 'default' "
            "Mind that has valid addresses.");
    ORV_FATAL(ctx, 207, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              "Hri1_Sz__HriKx__JzKo__ChyNy_Tru", "Hri1_Sz02__JzKo", 347);
  }
}

namespace {
// Looks up all four addresses before storing one, so a failure changes nothing in the context but
// Status. Brain 2 takes minds row 2 but group 1 of the other tables, since their groups count from
// brain 1.
bool AttachOwn(HriKx_v* ctx) {
  const u32 n = ctx->BrainNumber;
  JzKo__Ti_t* mind = (JzKo__Ti_t*)Jx_Te__JxKz_p(ctx, HRI1_MINDS, n, 1);
  // Brain 0 has no groups (group n - 1 would wrap); neither has a brain
  // beyond the tables' rows.
  void* frame = n ? GroupStart(ctx, HRI1_TOPICS, n - 1) : nullptr;
  void* slots = n ? GroupStart(ctx, HRI1_THOUGHTS, n - 1) : nullptr;
  void* data = n ? GroupStart(ctx, HRI1_EXAMPLES, n - 1) : nullptr;
  if (!mind || !frame || !slots || !data) {
    ctx->Status = ORV_NOT_FOUND;
    ORV_LOG(ctx, 205, "Brain#%d has no Mind: JzKo_%p JzNz_%p JzSpy_%p JzTe_%p", (int)n, (void*)mind, frame, slots,
            data);
    return false;
  }
  ctx->MindReference = (u64)HRI1_MINDS << 32 | n;
  ctx->Mind = mind;
  // Must be set before the reset below, which steps the frame back by Depth - 1. A depth of 3 left
  // in the row would move the fresh frame pointer two frames before the group.
  mind->Depth = 1;
  mind->MaxDepth = kMindMaxDepth;
  mind->MaxSlots = 0xFFFF;
  mind->MaxData = kThinkingSpaceSize;
  mind->Situation = mind->SituationCopy = (u64)HRI1_SITUATIONS << 32 | (n - 1);
  mind->Topics = GroupRef(HRI1_TOPICS, n - 1);
  mind->Thoughts = GroupRef(HRI1_THOUGHTS, n - 1);
  mind->Examples = GroupRef(HRI1_EXAMPLES, n - 1);
  ctx->TopicFrame = (JzNz__Ti_t*)frame;
  ctx->Slots = (JzSpy__Ti_t*)slots;
  ctx->DataArea = (u8*)data;
  // Cleared before the reset, which treats a gate pointer left in the frame as fatal.
  ctx->TopicFrame->Gate = nullptr;
  ctx->TopicFrame->Dispatch = 0;
  ctx->TopicFrame->Word = 0;
  Hri1_Sz__HriKx__JzKo__ChyStz(ctx);
  return true;
}
}  // namespace

void Hri1_Sz__HriKx__JzKo__ChyStz(HriKx_v* ctx) {
  JzKo__Ti_t* mind = ctx->Mind;
  memset(mind->Words, 0, sizeof mind->Words);
  YxToGate* held = ctx->TopicFrame->Gate;
  if (held) {
    ORV_FATAL(ctx, 207, 15,
              "\n\n!!! UNEXPECTED ERROR^SmaTrx_Krz !!!\n\nCAUSE^Gre:\n%s KrzZe %s\n%ld KrzZe %ld\n0x%lX KrzZe 0x%lX\n\n@ "
              "JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n\n\n",
              "(( JzNz__Ti_tv )( HriKx_v->Fe__JzNz_KoVy.Frz_p ))->Dy.YxTo_KoVy.Frz_p", "Ho_k", (i64)(uintptr_t)held,
              (i64)0, (u64)(uintptr_t)held, (u64)0, "Hri1_Sz__HriKx__JzKo__ChyStz", "Hri1_Sz02__JzKo", 490);
    return;
  }
  // Frames lie side by side, so from depth 3 this goes back two frames to the first. It must run
  // before Depth is overwritten.
  if (mind->Depth > 1) ctx->TopicFrame -= mind->Depth - 1;
  mind->Depth = 1;
  JzNz__Ti_t* first = ctx->TopicFrame;
  first->Word = 0;
  first->CurrentSlot = kSlotNone;
  // Slots 0 to 9 and the first 520 data bytes count as still in use, so the initial slots survive
  // the reset and later pushes start at slot 10.
  first->NextFree = kMindInitialSlots;
  first->DataUsed = kMindInitialData;
  first->Gate = nullptr;
  first->Dispatch = 0;
}

void Hri1_Sz__HriKx__JzKo__ChyYa(HriKx_v* ctx) {
  const u32 n = ctx->BrainNumber;
  if (!AttachOwn(ctx)) return;
  JzNz__Ti_t* f = ctx->TopicFrame;
  // Attaching left the next free index at 10 and 520 bytes in use; both go back so that the pushes
  // below land in slots 1 to 9. Slot 0 is overwritten, not pushed.
  f->NextFree = 1;
  f->DataUsed = 0;
  Hri1_Sz__JzSpy__ChyJyHo(ctx, 0);

  // Gate 11 is C.3, counting four to a letter from A.0. The row is looked up and pushed before the
  // matching end call.
  if (JxKo__Ti_t* profiles = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, kGateC3, 1, HRI1_PROFILES, 0)) {
    void* row = KuTi__TiYy__Frz_p(ctx, &profiles->JxKz_KuTi, HRI1_PROFILES, 7, n, 1);
    Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kWorkProfileType, row);
    Hrz_YxTo__Yi__Chy(ctx, kGateC3);
  }

  const u16 plan = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kWorkPlanType, nullptr);
  JzSpy__Ti_t* plan_slot = Hri1_Sz__JzSpy_p(ctx, plan);
  // A failed push answers 0, so this check also keeps slot 0 from being taken for the plan.
  if (Hri1_Sz__JzSpy__Jy_wu(plan_slot) != kWorkPlanType) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return;
  }
  ctx->WorkPlan = (Hrz5_Ki__WzSz_t*)plan_slot->Data;
  ctx->WorkPlan->StartTime = SyKi_l.MoDz->SinceStart();
  // Slot 3 is given the address of the plan's own field, so it takes no data-area bytes of its
  // own.
  Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kWorkTimeType, &ctx->WorkPlan->StartTime);

  // Slots 4 to 6 are given the addresses of the process-wide queue references, the same three for
  // each brain.
  for (u32 q = 0; q < 3; ++q)
    Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kQueueReferenceType, &SyKi_l.SlotDefaults.QueueRefs[q]);
  for (u32 q = 4; q <= 6; ++q) {
    // The operation works on the current slot, so each queue slot is made current before its
    // cursor is opened. The cursors fill slots 7 to 9.
    ctx->TopicFrame->CurrentSlot = (u16)q;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, kOpenCursor[0], kOpenCursor[1]);
  }

  const u32 used = ctx->TopicFrame->DataUsed;
  // The plan's 184 bytes and three cursors of 112 make 520. A mismatch is only logged, yet the
  // reset counts everything from byte 520 up as free: were the plan 16 bytes larger, the last
  // cursor's final 16 bytes would be handed out again.
  if (used != kMindInitialData) {
    ORV_LOG(ctx, 205, "JzNz__0 JzTe__YaFrz_%d  Kri__Frz_%d", (int)used, (int)kMindInitialData);
    ORV_LOG(ctx, 205,
            "TOPIC's EXAMPLE_STACK's BYTE_OFFSET FAIL: Examine the JyTa for TxKu__SyFz. Likely we added or removed Jy "
            "which change the Jy index used to get the JyNo__Kri__Frz which breaks the expected size. Note that 'Te' "
            "are rounded up to 16Frz per slot as well. (Ref: Sma__JzSpy__FzCha )");
    // This list counts from 0 while the slots it describes start at 1, so entry 3 is slot 4.
    ORV_LOG(ctx, 201,
            "INITIAL MIND IDEAS_USED^JyTra:\n- 0) WORK_PROFILE: VxGi__GiHa__Jy Frz_Mu_88\n- 1) WORKPLAN: "
            "Hrz5_Ki__WzSz__Jy Frz+184\n- 2) WORK_TIME: VxGi__Bri_GiPa_Kra_Frz8__Jy Frz_Mu_8\n- 3) PRIORITY_WORK: "
            "Va__ToVy__Jy Frz_Mu_16\n- 4) SCHEDULED_WORK: Va__ToVy__Jy Frz_Mu_16\n- 5) IDLE_WORK: Va__ToVy__Jy "
            "Frz_Mu_16\n- 6) PRIORITY_COLLECTION: Hrx0_Ta__Zz__Jy Frz+112\n- 7) SCHEDULED_COLLECTION: Hrx0_Ta__Zz__Jy "
            "Frz+112\n- 8) IDLE_COLLECTION: Hrx0_Ta__Zz__Jy Frz+112");
  }
}
