/*
 * Prepares package 1 and the study store for tests that run brains, and can put fake handlers in
 * the queue cells. The fake open cell pushes a cursor holding a marker and a queue number; the
 * other fake cells find their queue through the cursor in the brain's current slot, so an open
 * comes first. An appended plan waits per brain and queue until a commit moves it into the shared
 * queue, where a take finds it. The fakes reach that state through one static pointer, set at the
 * end of SetUp and cleared in TearDown.
 */
#include "RuntimeStore.h"

#include <string.h>

#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "SystemTables.h"

namespace orvanta_test {

FakeQueues* FakeQueues::Current = nullptr;

namespace {

constexpr u32 kGrownCollections = 64;
constexpr u32 kSettingsCollections = 192;  // up to the capture request, 178
constexpr u32 kIdleArguments = 155;  // the study store's table of the idle plans' arguments
constexpr u32 kIdleArgumentType = 597;
constexpr u32 kCursorType = 543;
constexpr u32 kPlanType = 578;
constexpr u32 kCursorTag = 0x51554555;  // the fake cursor's marker, then its queue

// Writes four entries, so the collection must have been made with room for four. With 128 per
// brain the entries start at 0, 128, 256 and 384.
void Groups(JxKo__Ti_t* jx, u32 per_brain) {
  JxRe__Ti_t* g = (JxRe__Ti_t*)jx->JxRe_KuTi.Data;
  for (u32 k = 0; k < 4; ++k) g[k] = {k * per_brain, 0, per_brain, 0};
}

JzSpy__Ti_t* Current(HriKx_v* ctx) { return Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot); }

// The queue of the cursor in the current slot, or -1.
int CurrentQueue(HriKx_v* ctx) {
  // The type is checked before the data is read, and the marker then tells a cursor pushed by
  // FakeOpen from another value of the same type.
  const JzSpy__Ti_t* s = Current(ctx);
  if (Hri1_Sz__JzSpy__Jy_wu(s) != kCursorType || !s->Data) return -1;
  u32 tag;
  memcpy(&tag, (const u8*)s->Data + 8, 4);
  if (tag != kCursorTag) return -1;
  return (int)FakeCursorQueue(s->Data);
}

u64 FakeOpen(HriKx_v* ctx) {
  const ToVy* queue = (const ToVy*)Current(ctx)->Data;
  u8 cursor[112] = {};
  // The references set in SetUp run from 0x400016 to 0x400018, which gives queues 0, 1 and 2.
  const u32 which = queue ? queue->TxVx - 0x400016 : 99;
  memcpy(cursor + 8, &kCursorTag, 4);
  memcpy(cursor + 12, &which, 4);
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kCursorType, cursor);
  return 0;
}

// Empties committed plans only: plans appended but not yet committed stay in Pending and can still
// be committed afterwards.
u64 FakeClear(HriKx_v* ctx) {
  FakeQueues* q = FakeQueues::Current;
  std::lock_guard<std::mutex> hold(q->Lock);
  const int which = CurrentQueue(ctx);
  if (which < 0) return 0;
  q->Clears[which]++;
  if (which == 0) q->Priority.clear();
  if (which == 1) q->Scheduled.clear();
  if (which == 2) q->Idle.clear();
  return 0;
}

u64 FakeAppend(HriKx_v* ctx) {
  FakeQueues* q = FakeQueues::Current;
  std::unique_lock<std::mutex> hold(q->Lock);
  const int which = CurrentQueue(ctx);
  if (which < 0 || q->FailAppend) {
    Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    return 0;
  }
  q->Appends++;
  std::deque<Hrz5_Ki__WzSz_t>& pending = q->Pending[{ctx, which}];
  pending.push_back(*ctx->WorkPlan);
  // Copied while the lock is held, since another brain may raise Appends once it is released.
  const u32 index = q->Appends;
  // The reference to the pending deque outlives the lock: map entries do not move on insertion,
  // and other brains append under keys of their own.
  hold.unlock();
  const u16 n = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kPlanType, &pending.back());
  Hri1_Sz__JzSpy_p(ctx, n)->Reference.Ti = index;
  return 0;
}

// Commits the newest pending plan of this brain and queue, copied as it stands now, so changes
// made to it since the append are included. With nothing pending it counts nothing.
u64 FakeCommit(HriKx_v* ctx) {
  FakeQueues* q = FakeQueues::Current;
  std::lock_guard<std::mutex> hold(q->Lock);
  const int which = CurrentQueue(ctx);
  if (which < 0) return 0;
  std::deque<Hrz5_Ki__WzSz_t>& pending = q->Pending[{ctx, which}];
  if (pending.empty()) return 0;
  q->Commits++;
  const Hrz5_Ki__WzSz_t plan = pending.back();
  pending.pop_back();
  if (which == 0) q->Priority.push_back(plan);
  // The start time is read at commit; plans with equal times keep their commit order.
  if (which == 1) q->Scheduled.emplace(plan.StartTime, plan);
  if (which == 2) q->Idle.push_back(plan);
  return 0;
}

u64 FakeTake(HriKx_v* ctx) {
  FakeQueues* q = FakeQueues::Current;
  std::unique_lock<std::mutex> hold(q->Lock);
  const int which = CurrentQueue(ctx);
  Hrz5_Ki__WzSz_t plan;
  bool found = false;
  if (which == 0 && !q->Priority.empty()) {
    plan = q->Priority.front();
    q->Priority.pop_front();
    found = true;
  } else if (which == 2 && !q->Idle.empty()) {
    plan = q->Idle.front();
    q->Idle.pop_front();
    // Only the earliest scheduled plan is looked at, as later ones cannot be due before it. With
    // plans at 5 and 9 and the clock at 6, the first take gets 5 and the next pushes an empty
    // value.
    found = true;
  } else if (which == 1 && !q->Scheduled.empty() && q->Scheduled.begin()->first <= SyKi_l.MoDz->SinceStart()) {
    plan = q->Scheduled.begin()->second;
    q->Scheduled.erase(q->Scheduled.begin());
    found = true;
  }
  if (found) q->Takes++;
  hold.unlock();
  if (!found) {
    Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    return 0;
  }
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kPlanType, &plan);
  return 0;
}

}  // namespace

// Does not check the marker, so the caller must already know that the value is a fake cursor.
u32 FakeCursorQueue(const void* cursor_value) {
  u32 which;
  memcpy(&which, (const u8*)cursor_value + 12, 4);
  return which;
}

void RuntimeStore::SetUp() {
  StoreFixture::SetUp();
  // A failed ASSERT returns only from the function it stands in, so the caller has to ask before
  // going on.
  if (HasFatalFailure()) return;
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  GrowCollections(1, kGrownCollections);
  if (HasFatalFailure()) return;

  JxKo__Ti_t* brains = MakeCollection(1, 15, 421, sizeof(HriKx_v), kBrainRows, 0);
  ASSERT_NE(brains, nullptr);
  // TearDown passes rows 1 to 4 to the brain's end call whether or not the test used them, so
  // unused rows must hold zeros.
  memset(brains->JxKz_KuTi.Data, 0, kBrainRows * sizeof(HriKx_v));
  SyKi_l.BrainTable = brains;
  ASSERT_NE(MakeCollection(1, 25, 122, 88, 13, 0), nullptr);
  memset(Collection(1, 25)->JxKz_KuTi.Data, 0, 13 * 88);
  ASSERT_NE(MakeCollection(1, 26, 439, sizeof(JzKo__Ti_t), kBrainRows, 0), nullptr);
  memset(Collection(1, 26)->JxKz_KuTi.Data, 0, kBrainRows * sizeof(JzKo__Ti_t));
  ASSERT_NE(MakeCollection(1, 27, 434, 352, 32, 5), nullptr);
  JxKo__Ti_t* topics = MakeCollection(1, 28, 565, sizeof(JzNz__Ti_t), 4 * 128, 4);
  JxKo__Ti_t* examples = MakeCollection(1, 29, 1, 1, 4 * kThinkingSpaceSize, 4);
  JxKo__Ti_t* thoughts = MakeCollection(1, 30, 566, sizeof(JzSpy__Ti_t), 4 * 65535, 4);
  ASSERT_TRUE(topics && examples && thoughts);
  Groups(topics, 128);
  Groups(examples, kThinkingSpaceSize);
  Groups(thoughts, 65535);
  // The study store with the table the seeded idle plans name as their argument
  // (and the priority plans seeded after them inherit): without it every
  // worker binding such a plan would load a package the store does not have.
  MakePackage(TXKU_STUDY);
  GrowCollections(TXKU_STUDY, kSettingsCollections);
  if (HasFatalFailure()) return;
  JxKo__Ti_t* idle = MakeCollection(TXKU_STUDY, kIdleArguments, kIdleArgumentType, 64, 8, 0);
  ASSERT_NE(idle, nullptr);
  memset(idle->JxKz_KuTi.Data, 0, 8 * 64);
  for (u32 q = 0; q < 3; ++q) SyKi_l.SlotDefaults.QueueRefs[q] = ToVy{0, 0x400016 + q, {442, 0x504}};
  FakeQueues::Current = &Queues;
}

void RuntimeStore::TearDown() {
  // Undone newest first: a cell set to A and then to B saved the old handler and then A, so going
  // backwards ends with the old one.
  for (auto it = SavedCells.rbegin(); it != SavedCells.rend(); ++it)
    Hrx5_Ji__VerbTable__Set((u32)(it->first >> 32), (u32)it->first, it->second);
  SavedCells.clear();
  // Runs while the table and its store still exist; the pointer is null when SetUp stopped early.
  for (u32 n = 1; n < kBrainRows; ++n)
    if (SyKi_l.BrainTable) Hri1_Sz__HriKx__Yi(BrainRow(n));
  FakeQueues::Current = nullptr;
  SyKi_l.BrainTable = nullptr;
  StoreFixture::TearDown();
}

HriKx_v* RuntimeStore::BrainRow(u32 n) { return (HriKx_v*)Record(1, 15, n); }

// Ends whatever the row held first, so a row can be made anew within one test. Rows 1 to 4 are the
// ones TearDown ends.
HriKx_v* RuntimeStore::MindBrain(u32 n) {
  HriKx_v* b = BrainRow(n);
  Hri1_Sz__HriKx__Yi(b);
  Hri1_Sz__HriKx__Ya(b, n);
  Hri1_Sz__HriKx__JzKo__ChyYa(b);
  return b;
}

void RuntimeStore::Cell(u32 row, u32 column, JiWx__Handler handler) {
  // The setter installs the new handler and returns the old one, which is saved with its row in
  // the key's upper 32 bits and its column in the lower.
  SavedCells.emplace_back(Hrx5_Ji__VerbPack(row, column), Hrx5_Ji__VerbTable__Set(row, column, handler));
}

void RuntimeStore::StoreQueueTables() {
  // The blocks are bound to the seeded work-plan type as a made package's
  // are: the scheduled queue finds its key, the start time, only through
  // that binding.
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  for (u32 id : {SYKWI_PRIORITY, SYKWI_SCHEDULED, SYKWI_IDLE}) {
    const Hrx2_Tz__SystemTable* row = Hrx2_Tz__SystemTable_p(id);
    ASSERT_NE(row, nullptr);
    JxKo__Ti_t* jx = Collection(1, TxVx_Index(id));
    ASSERT_NE(jx, nullptr);
    // The whole record is rebuilt, so its name and item types have to be filled in again before
    // the block is made.
    memset(jx, 0, sizeof *jx);
    const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(1, 1), TxVx_Index(id));
    memcpy(&jx->NameRef, &name, 8);
    jx->ItemType = jx->ItemTypeCopy = row->ItemType;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, row->ItemSize, 0, row->Items,
                           &row->ItemLayout, 1),
              0u);
    jx->JxKz_KuTi.Most = jx->JxKz_KuTi.Fo = 0;
    KuTi__TxMyKu__KoVy__ChyYz(&Brain, &jx->JxKz_KuTi);
  }
}

void RuntimeStore::FakeQueueCells() {
  Cell(2, 3, FakeOpen);
  Cell(2, 4, FakeClear);
  Cell(2, 15, FakeAppend);
  Cell(2, 16, FakeCommit);
  Cell(2, 20, FakeTake);
}

}  // namespace orvanta_test
