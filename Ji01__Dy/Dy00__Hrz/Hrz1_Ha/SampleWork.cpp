// Sample periodic work items: each is the periodic add of the work queues
// written out, so a developer sees the whole protocol in one place.
#include "Hri1_Sz.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

#include <string.h>

namespace {

// Lets a periodic work item put itself back into the scheduled queue. Sample selects the queue
// slot, has a new plan pushed on top of the topic frame, fills it from the running plan with a
// later start time, adds it to the queue and drops the slot again. The entry functions at the end
// differ only in column, period and whether they also read the Documents folder.
constexpr u32 kGateD1 = 13;
constexpr u32 kCursorType = 543;
constexpr u64 kKeGry = 0x1000FF001ull;
constexpr u32 kDocumentsRoom = 4096;

// Once the first queue call is made, every way out must drop one slot and restore CurrentSlot, or
// the caller's frame is left shifted.
u64 Sample(HriKx_v* ctx, u32 column, f64 period, bool documents) {
  JzNz__Ti_t* f = ctx->TopicFrame;
  const u16 current = f->CurrentSlot;
  JzSpy__Ti_t* queue = Hri1_Sz__JzSpy_p(ctx, HRZ5_QUEUE_SCHEDULED);
  if (Hri1_Sz__JzSpy__Jy_wu(queue) != kCursorType || !queue->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  *(u16*)queue->Data = 2;
  f->CurrentSlot = HRZ5_QUEUE_SCHEDULED;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 15);
  // Fetched again because the call may have changed the context's frame.
  f = ctx->TopicFrame;
  JzSpy__Ti_t* pushed = Hri1_Sz__JzSpy_p(ctx, (u16)(f->NextFree - 1));
  if (Hri1_Sz__JzSpy__Jy_wu(pushed) != HRZ5_PLAN_TYPE || !pushed->Data) {
    f->NextFree--;
    f->CurrentSlot = current;
    char name[96];
    Hrz5_Ki__WzSz__Va__ChyUtf8(ctx, name, 1, column);
    ORV_LOG(ctx, 41, "WzCha Ta Failed : %s", name);
    Hrx5_Ji__ErrorVerb(ctx, ORV_PLAN_NOT_ADDED);
    return 0;
  }
  Hrz5_Ki__WzSz_t* plan = (Hrz5_Ki__WzSz_t*)pushed->Data;
  plan->Row = 1;
  plan->Column = column;
  const JzSpy__Ti_t* running = Hri1_Sz__JzSpy_p(ctx, HRZ5_RUNNING_SLOT);
  // The pushed plan is on top, so the running slot must lie below it to be a separate, live entry.
  if (f->NextFree <= HRZ5_RUNNING_SLOT + 1u || Hri1_Sz__JzSpy__Jy_wu(running) != HRZ5_PLAN_TYPE || !running->Data) {
    f->NextFree--;
    f->CurrentSlot = current;
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  const Hrz5_Ki__WzSz_t* was = (const Hrz5_Ki__WzSz_t*)running->Data;
  const f64 now = SyKi_l.MoDz->SinceStart();
  // Keeps the rhythm unless that time has passed. With period 5 and last start 100, now 103 gives
  // 105, while now 107 gives 112.
  const f64 start = was->StartTime + period < now ? now + period : was->StartTime + period;
  memcpy(plan, was, 96);
  // Set after the copy, so that the running plan's values cannot overwrite them.
  plan->StartTime = start;
  plan->CallerWord1 = 1;
  plan->CallerWord2 = 0;
  f->CurrentSlot = HRZ5_QUEUE_SCHEDULED;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 16);
  Hrz5_Ki__DueAdded(start);
  f = ctx->TopicFrame;
  f->NextFree--;
  f->CurrentSlot = current;
  if (documents) {
    char text[kDocumentsRoom];
    Hrz1_Ha__DocumentsText(ctx, text, sizeof text);
  }
  return 0;
}

}  // namespace

u32 Hrz1_Ha__DocumentsText(HriKx_v* ctx, char* out, u32 size) {
  // Leaves an empty text when the folder cannot be read, so size must be at least 1.
  out[0] = 0;
  u32 n = 0;
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, kGateD1, 1, HRZ5_HOST_BOXES, 3)) {
    const Hrz4_Bu__Yz_t* host =
        boxes->ItemType ? (const Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0)
                        : nullptr;
    if (host) {
      const Hre7_Me__TextView view = Hre7_Me__View(kKeGry);
      // Formatted before the gate closes, because host points into the shared table.
      n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, out, size, host->Folders[HOST_FOLDER_DOCUMENTS]);
    }
    Hrz_YxTo__Yi__My(ctx, kGateD1);
  }
  return n;
}

u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_A(HriKx_v* ctx) { return Sample(ctx, 9, 5, true); }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_B(HriKx_v* ctx) { return Sample(ctx, 10, 10, false); }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_C(HriKx_v* ctx) { return Sample(ctx, 11, 4, true); }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_D(HriKx_v* ctx) { return Sample(ctx, 12, 10, false); }
// Never adds itself again, and column 13 is left out of the series.
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_W(HriKx_v*) { return 0; }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_X(HriKx_v* ctx) { return Sample(ctx, 14, 10, false); }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Y(HriKx_v* ctx) { return Sample(ctx, 15, 10, false); }
u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Z(HriKx_v* ctx) { return Sample(ctx, 16, 10, false); }
