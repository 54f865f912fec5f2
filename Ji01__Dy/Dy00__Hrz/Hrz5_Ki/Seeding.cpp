// The plans every start puts into the queues, in the order the brains are to
// meet them, and the argument record the start-up and shut-down operations
// take. The table is data: the start's table check reads it as well.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

#include <string.h>

namespace {

constexpr u8 P = HRZ5_QUEUE_PRIORITY, I = HRZ5_QUEUE_IDLE;
constexpr u32 kHostBoxes = 0x400013;
constexpr u32 kGateD1 = 13;
constexpr u32 kProcessors = 0x400024;
constexpr u32 kIdleArgumentTable = TXKU_STUDY_BASE | 0x9B;
constexpr u32 kArgumentRecordType = 558;
constexpr u32 kTextReferenceType = 13;
constexpr u32 kSpareType = 557;

// A push is judged by its slot: the type read back from slot n must be the type that was asked
// for.
bool Pushed(HriKx_v* ctx, u16 n, u32 type) { return Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, n)) == type; }

}  // namespace

// Fields are queue, argument kind, row, column. The seeding loop acts on kind 1 alone; kinds 0 and
// 2 get no argument from it, apart from the row 3, column 61 entry, which it fills itself.
const Hrz5_Ki__Seed Hrz5_Ki__SeedPlans[] = {
    {P, 0, 2, 70}, {P, 0, 1, 7},  {P, 0, 1, 8},  {P, 0, 1, 5},  {P, 0, 1, 18},  // as left
    {P, 1, 1, 6},  {P, 1, 7, 13}, {P, 1, 7, 14}, {P, 1, 3, 74},                  // the Processors table
    {I, 2, 3, 61},                                                               // five times, k = 1 to 5
    {P, 2, 3, 62}, {P, 2, 3, 1},  {P, 2, 5, 6},  {P, 2, 5, 4},  {P, 2, 2, 67},
    {I, 2, 2, 66},
    {P, 2, 4, 37}, {P, 2, 4, 38}, {P, 2, 4, 39}, {P, 2, 6, 27}, {P, 2, 8, 3},  {P, 2, 8, 4},
};
const u32 Hrz5_Ki__SeedPlanCount = sizeof Hrz5_Ki__SeedPlans / sizeof Hrz5_Ki__SeedPlans[0];

// Empties both queues, then walks the table in order, so the order of its entries is the order of
// queueing. The 22 entries make 26 additions: 20 to the priority queue and, as one idle entry is
// added five times, 6 to the idle queue. The start-up operation (30, 1) runs last, once the plans
// are in.
void Hrz5_Ki__WzSz__Ya__ChyDe(HriKx_v* ctx) {
  Hrz5_Ki__WzSz_t* scratch = ctx->WorkPlan;
  scratch->Reserved = 0;
  for (u32 q = HRZ5_QUEUE_PRIORITY; q <= HRZ5_QUEUE_IDLE; ++q) {
    // The verb gets no queue number as a parameter, so the queue is chosen through CurrentSlot
    // before each call.
    ctx->TopicFrame->CurrentSlot = (u16)q;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 4);
  }
  Hrz5_Ki__DueForget();  // the queues start empty: no plan of theirs is due
  scratch->Flags &= ~3u;
  for (const Hrz5_Ki__Seed& s : Hrz5_Ki__SeedPlans) {
    // Written before the queue is chosen, so it serves either kind. For other entries this line
    // leaves Arguments[0] as it stands.
    if (s.Argument == 1) scratch->Arguments[0] = ToVy{0, kProcessors, {400, 0x8107}};
    if (s.Queue == P) {
      Hrz5_Ki__AddPriorityWork(ctx, s.Row, s.Column);
      continue;
    }
    if (s.Row == 3 && s.Column == 61) {
      for (u32 k = 1; k <= 5; ++k) {
        // The five plans differ only in this first field, k.
        scratch->Arguments[0] = ToVy{k, kIdleArgumentTable, {597, 7}};
        Hrz5_Ki__WzSz__Cha__wTi(ctx, I, s.Row, s.Column, 1, 0, 0.0, 1);
      }
      continue;
    }
    Hrz5_Ki__WzSz__Cha__wTi(ctx, I, s.Row, s.Column, 1, 0, 0.0, 1);
  }
  Hri1_Sz__HriKx__JzKo__ChyStz(ctx);
  Hrz5_Ki__StartRecord__Run(ctx, 30, 1);
}

// Builds a record of three slot numbers (text, spare, reference) and runs the operation at row and
// column on it. A failed check reports the error and returns before the operation runs. ORV_OK
// means the operation was called, not that it succeeded.
i32 Hrz5_Ki__StartRecord__Run(HriKx_v* ctx, u32 row, u32 column) {
  const u16 record = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kArgumentRecordType, nullptr);
  if (!Pushed(ctx, record, kArgumentRecordType)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return ORV_SLOT_WRONG_TYPE;
  }
  ctx->TopicFrame->CurrentSlot = record;
  const u16 text = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kTextReferenceType, nullptr);
  if (!Pushed(ctx, text, kTextReferenceType)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return ORV_SLOT_WRONG_TYPE;
  }
  // Yi is called only when Ya gave a table; on null the whole step is skipped and the record is
  // still built.
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, kGateD1, 1, kHostBoxes, 3)) {
    if (boxes->ItemType) KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, kHostBoxes, 7, 0, 1);
    Hrz_YxTo__Yi__My(ctx, kGateD1);
  }
  const u32 words[2] = {1, 8};
  memcpy(Hri1_Sz__JzSpy_p(ctx, text)->Data, words, sizeof words);
  const u16 spare = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kSpareType, nullptr);
  if (!Pushed(ctx, spare, kSpareType)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return ORV_SLOT_WRONG_TYPE;
  }
  *(u16*)Hri1_Sz__JzSpy_p(ctx, spare)->Data = 0;
  const ToVy users{0, 0x40000B, {319, 7}};
  const u16 reference = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &users);
  // The address is looked up after the last push, so no pointer into a slot is held across one.
  u16* argument = (u16*)Hri1_Sz__JzSpy_p(ctx, record)->Data;
  argument[0] = text;
  argument[1] = spare;
  argument[2] = reference;
  // Set again after the pushes, so that the operation starts with the record as its current slot.
  ctx->TopicFrame->CurrentSlot = record;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
  return ORV_OK;
}
