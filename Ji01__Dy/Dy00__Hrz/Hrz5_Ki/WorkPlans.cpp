// Adding, taking and running work plans. The queue cells keep the plans; this
// file only decides what a plan carries: its operation, its caller words and,
// on the scheduled queue, when it is due. A periodic plan is due one period
// after the running plan's own start, or one period from now when it fell
// behind by more than a period, so a late brain does not run it in a burst.
// A period must be a positive finite number: minus zero is a start of now,
// so a plan re-adding itself with it would run without pause.
#include "Hri1_Sz.h"
#include "Hre7_Me.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

#include <math.h>
#include <string.h>

namespace {

constexpr u32 kCursorType = 543;
constexpr u32 kPlanCopyBytes = 96;  // argument type, flags, arguments, operation, caller words
constexpr u32 kProfileSlot = 1;
constexpr u32 kPreferences = TXKU_STUDY_BASE | 0x8D;
constexpr u64 kSaid = 1ull << 32;  // marks the said word as holding a period's bits

constexpr f64 kWatchWait = 0.002;  // how late a scheduled plan coming due may be met

// Start times of the scheduled plans committed and not yet known gone, so
// that the watch sleeps until the first of them comes due instead of looking
// every couple of milliseconds. A scheduled take that found nothing due
// proves every time at or before its own moment stale (the plan was taken):
// those are dropped. When the room is full the times are no longer known,
// and the watch looks at its short pace again.
constexpr u32 kDueRoom = 256;
constexpr f64 kLeastWatch = 0.0005;  // a due time just passed is not spun on
struct DueTimes {
  u32 Lock;
  u32 Count;
  u32 Overflow;
  f64 At[kDueRoom];
};
DueTimes gDue{};

// The watch wakes on the 2 ms steps of the clock, at the first step at or
// after a due time: plans coming due within one step share a wake, and none
// is met later than the watch's pace, as when it looked at every step.
f64 OnWatchPace(f64 at) { return ceil(at / kWatchWait) * kWatchWait; }

void DueLock() {
  while (__atomic_exchange_n(&gDue.Lock, 1u, __ATOMIC_ACQUIRE)) __builtin_ia32_pause();
}
void DueUnlock() { __atomic_store_n(&gDue.Lock, 0u, __ATOMIC_RELEASE); }

// The taken plan's own time, so that the first time left is another plan's.
void DueTaken(f64 start) {
  DueLock();
  for (u32 i = 0; i < gDue.Count; ++i)
    if (gDue.At[i] == start) {
      gDue.At[i] = gDue.At[--gDue.Count];
      break;
    }
  DueUnlock();
}

// The length of each operation's last run, by its (row, column), so that a
// brain about to run a plan knows whether another plan already due can wait
// for it. A slot is {row << 16 | column, f32 seconds}; 0 is not known yet.
constexpr u32 kRunRoom = 256;
u64 gLastRun[kRunRoom];

u32 RunKey(u32 row, u32 column) { return row << 16 | (column & 0xFFFF); }
u32 RunSlot(u32 key) { return (key * 0x9E3779B1u) >> 24; }

// A run not known to end within the watch's pace counts as long.
bool RunsLong(u32 row, u32 column) {
  const u32 key = RunKey(row, column);
  const u64 word = __atomic_load_n(&gLastRun[RunSlot(key)], __ATOMIC_RELAXED);
  if (!word || (u32)(word >> 32) != key) return true;
  f32 seconds;
  const u32 bits = (u32)word;
  memcpy(&seconds, &bits, 4);
  return !(seconds <= kWatchWait);
}

void RunTook(u32 row, u32 column, f64 seconds) {
  const u32 key = RunKey(row, column);
  const f32 s = (f32)seconds;
  u32 bits;
  memcpy(&bits, &s, 4);
  __atomic_store_n(&gLastRun[RunSlot(key)], (u64)key << 32 | bits, __ATOMIC_RELAXED);
}

u32 gWorkChanges = 0;
u32 gWorkWaiters = 0;  // brains inside the wait: a change with none wakes nobody
u32 gWatch = 0;        // 1 while an idle brain keeps the short watch
u64 gWatchUntil = 0;   // f64 bits: when the sleeping watch wakes by itself; 0 while it is awake

bool HoldsPlan(const JzSpy__Ti_t* s) { return Hri1_Sz__JzSpy__JyAt(s) == HRZ5_PLAN_TYPE && s->Data; }

void Run(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

// Drops the plan slot pushed by the append and puts the caller's current slot back.
void DropPlan(HriKx_v* ctx, u16 current) {
  ctx->TopicFrame->NextFree--;
  ctx->TopicFrame->CurrentSlot = current;
}

}  // namespace

u32 Hrz5_Ki__WzSz__Va__ChyUtf8(HriKx_v* ctx, char* out, u32 row, u32 column) {
  return Utf8_ChyBry__Fo_wu(out, 96, "JiWx_x%X_x%X", row, column);
}

// The add pair keeps the queue's gate while the plan is filled in, when the
// queue cells allow it; every early return gives it back first.
u32 Hrz5_Ki__WzSz__Cha__wTi(HriKx_v* ctx, u32 q, u32 row, u32 column, u32 commit, i32 word2, f64 start, i32 word1) {
  // Neither a start nor a period: the plan would carry a start no clock meets.
  if (q == HRZ5_QUEUE_SCHEDULED && isnan(start)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_INVALID);
    return HRZ5_NOT_ADDED;
  }
  JzNz__Ti_t* f = ctx->TopicFrame;
  const u16 current = f->CurrentSlot;
  f->CurrentSlot = (u16)q;
  JzSpy__Ti_t* queue = Hri1_Sz__JzSpy_At(ctx, q);
  if (Hri1_Sz__JzSpy__JyAt(queue) != kCursorType || !queue->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return HRZ5_NOT_ADDED;
  }
  *(u16*)queue->Data = 2;
  f->CurrentSlot = (u16)q;
  Hrx0_Ta__AddPair pair;
  const bool paired = Hrx0_Ta__TiCha__YaHeld(ctx, &pair);
  if (!paired) Run(ctx, 2, 15);
  Hrx0_Ta__AddPair* held = pair.Cursor ? &pair : nullptr;
  f = ctx->TopicFrame;
  JzSpy__Ti_t* pushed = Hri1_Sz__JzSpy_At(ctx, (u16)(f->NextFree - 1));
  if (!HoldsPlan(pushed)) {
    if (held) Hrx0_Ta__TiCha__YiHeld(ctx, held, 0);
    DropPlan(ctx, current);
    char name[96];
    Hrz5_Ki__WzSz__Va__ChyUtf8(ctx, name, row, column);
    ORV_LOG(ctx, 41, "WzCha Ta Failed : %s", name);
    Hrx5_Ji__ErrorVerb(ctx, ORV_PLAN_NOT_ADDED);
    return HRZ5_NOT_ADDED;
  }
  Hrz5_Ki__WzSz_t* plan = (Hrz5_Ki__WzSz_t*)pushed->Data;
  plan->Row = row;
  plan->Column = column;
  if (q == HRZ5_QUEUE_SCHEDULED) {
    const f64 now = SyKi_l.MoDz->SinceStart();
    if (start >= 0) {
      plan->StartTime = now > start ? now : start;
    } else {
      const JzSpy__Ti_t* running = Hri1_Sz__JzSpy_At(ctx, HRZ5_RUNNING_SLOT);
      // Slot 10 can only hold a running plan below the slot just pushed.
      if (f->NextFree <= HRZ5_RUNNING_SLOT + 1u || !HoldsPlan(running)) {
        if (held) Hrx0_Ta__TiCha__YiHeld(ctx, held, 0);
        DropPlan(ctx, current);
        Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
        return HRZ5_NOT_ADDED;
      }
      const Hrz5_Ki__WzSz_t* was = (const Hrz5_Ki__WzSz_t*)running->Data;
      const f64 period = -start;
      plan->StartTime = was->StartTime + period < now ? now + period : was->StartTime + period;
      memcpy(plan, was, kPlanCopyBytes);
    }
  }
  plan->CallerWord1 = word1;
  plan->CallerWord2 = word2;
  const u32 index = pushed->Reference.Ti;
  if (commit) {
    // Once committed the element is the queue's: another brain may take the
    // plan and add its own there, or grow the block away from it.
    const f64 due = plan->StartTime;
    ctx->TopicFrame->CurrentSlot = (u16)q;
    if (held)
      Hrx0_Ta__TiCha__YiHeld(ctx, held, 1);
    else
      Run(ctx, 2, 16);
    if (q == HRZ5_QUEUE_SCHEDULED)
      Hrz5_Ki__DueAdded(due);
    else
      Hrz5_Ki__WorkAdded();
  } else if (held) {
    Hrx0_Ta__TiCha__YiHeld(ctx, held, 0);
  }
  DropPlan(ctx, current);
  return index;
}

f64 Hrz5_Ki__StoredPeriod(HriKx_v* ctx, u32 row, u32 column, u64* said) {
  JxKo__Ti_t* prefs = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, 1, kPreferences, 3);
  if (!prefs) return 0;
  // Element 0 counts only when the record holds one: the fetch grants index
  // 0 of an empty block, whose bytes are no period.
  const u8* row0 = prefs->ItemType && prefs->JxKz_KuTi.Most != 0
                       ? (const u8*)KuTi__TiYy__Frz_p(ctx, &prefs->JxKz_KuTi, kPreferences, 7, 0, 0)
                       : nullptr;
  f32 period = 0;
  if (row0) memcpy(&period, row0, 4);  // the period leads the row
  Hrz_YxTo__Yi__My(ctx, YXTO_D0);
  if (!row0) return 0;
  f64 use = period;
  if (!(period > 0) || isinf(period)) {
    use = HRZ5_PULSE_PERIOD;
    u32 bits;
    memcpy(&bits, &period, 4);
    if (__atomic_exchange_n(said, kSaid | bits, __ATOMIC_ACQ_REL) != (kSaid | bits)) {
      char name[96];
      Hrz5_Ki__WzSz__Va__ChyUtf8(ctx, name, row, column);
      ORV_LOG(ctx, 41, "WzSz Period Unusable : %s %f, Repeats Every %f s", name, (f64)period, use);
    }
  }
  return use;
}

u32 Hrz5_Ki__AddPriorityWork(HriKx_v* ctx, u32 row, u32 column) {
  const i32 word2 = ctx->WorkPlan ? ctx->WorkPlan->CallerWord2 : 0;
  return Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_PRIORITY, row, column, 1, word2, 0.0, 1);
}

u32 Hrz5_Ki__WzTra_y(HriKx_v* ctx, u32 q) {
  ctx->TopicFrame->CurrentSlot = (u16)q;
  Run(ctx, 2, 20);
  JzNz__Ti_t* f = ctx->TopicFrame;
  const JzSpy__Ti_t* taken = Hri1_Sz__JzSpy_At(ctx, HRZ5_RUNNING_SLOT);
  if (f->NextFree != HRZ5_RUNNING_SLOT + 1 || !HoldsPlan(taken)) {
    f->NextFree--;
    return 0;
  }
  ctx->RunningPlan = (Hrz5_Ki__WzSz_t*)taken->Data;
  // The watch is free while its last keeper runs what it found: a sleeper
  // takes it over when another plan is due already and this run may outlast
  // the watch's pace, so that plan does not wait for this one. After a run
  // known to be short the keeper takes the next due plan itself: periodic
  // plans often come due together, and a wake per plan would cost each
  // sleeper a wake and a sleep for a run of a few microseconds. Plans due
  // later are met by the keeper once back, or by a sleeper's own wake.
  const u32 row = ctx->RunningPlan->Row, column = ctx->RunningPlan->Column;
  if (q == HRZ5_QUEUE_SCHEDULED) DueTaken(ctx->RunningPlan->StartTime);
  if (!__atomic_load_n(&gWatch, __ATOMIC_SEQ_CST) && __atomic_load_n(&gWorkWaiters, __ATOMIC_SEQ_CST) &&
      RunsLong(row, column) && !(Hrz5_Ki__DueFirst() > SyKi_l.MoDz->SinceStart()))
    Hrz0_Yx__FutexWakeOne(&gWorkChanges);
  f->CurrentSlot = kProfileSlot;
  Run(ctx, 1, 3);
  Run(ctx, 1, 2);
  const f64 began = SyKi_l.MoDz->SinceStart();
  Hrx5_Ji__JiWxTra__KiPy(ctx, ctx->RunningPlan);
  RunTook(row, column, SyKi_l.MoDz->SinceStart() - began);
  ctx->TopicFrame->CurrentSlot = kProfileSlot;
  Run(ctx, 1, 4);
  return 1;
}

u32 Hrz5_Ki__WorkSeen(void) { return __atomic_load_n(&gWorkChanges, __ATOMIC_ACQUIRE); }

// Every add commits a change; the wake's system call is paid only while a
// brain waits. The two sequentially consistent steps pair up: a waiter
// counted after the change was made finds the word changed and does not sleep.
void Hrz5_Ki__WorkWake(void) {
  __atomic_add_fetch(&gWorkChanges, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&gWorkWaiters, __ATOMIC_SEQ_CST)) Hrz0_Yx__FutexWake(&gWorkChanges);
}

// One new plan needs one brain; waking every idle brain for it would cost
// each of them a wake per plan.
void Hrz5_Ki__WorkAdded(void) {
  __atomic_add_fetch(&gWorkChanges, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&gWorkWaiters, __ATOMIC_SEQ_CST)) Hrz0_Yx__FutexWakeOne(&gWorkChanges);
}

void Hrz5_Ki__WorkWait(u32 seen, f64 seconds) {
  __atomic_add_fetch(&gWorkWaiters, 1, __ATOMIC_SEQ_CST);
  Hrz0_Yx__FutexWait(&gWorkChanges, seen, seconds);
  __atomic_sub_fetch(&gWorkWaiters, 1, __ATOMIC_SEQ_CST);
}

// Scheduled plans come due without any change to wake on, so someone has to
// look every couple of milliseconds; one brain doing it is enough, and every
// further brain polling too would multiply the wakes of a runtime with
// nothing to do.
void Hrz5_Ki__WorkIdle(u32 seen, f64 seconds) {
  if (__atomic_exchange_n(&gWatch, 1u, __ATOMIC_SEQ_CST)) {
    Hrz5_Ki__WorkWait(seen, seconds);
    return;
  }
  // The watch sleeps until the first known due time, within `seconds`; a
  // plan added meanwhile changes the counter and ends the sleep at once.
  f64 wait = kWatchWait;
  const f64 first = Hrz5_Ki__DueFirst(), now = SyKi_l.MoDz->SinceStart();
  if (!isnan(first)) {
    wait = OnWatchPace(first) - now;
    if (wait > seconds) wait = seconds;
    if (wait < kLeastWatch) wait = kLeastWatch;
  }
  const f64 until = now + wait;
  u64 bits;
  memcpy(&bits, &until, 8);
  __atomic_store_n(&gWatchUntil, bits ? bits : 1, __ATOMIC_SEQ_CST);
  Hrz5_Ki__WorkWait(seen, wait);
  __atomic_store_n(&gWatchUntil, 0ull, __ATOMIC_SEQ_CST);
  __atomic_store_n(&gWatch, 0u, __ATOMIC_SEQ_CST);
}

// A scheduled plan that comes due after the sleeping watch wakes anyway
// needs no wake: the watch takes it then. Periodic plans re-add themselves
// at every run, and waking a brain for each of them would cost a wake per
// run that finds nothing due. A plan due sooner wakes every sleeper, so
// the watch is among them. With no watch asleep, a brain is awake and goes
// to the watch when done (the raised counter keeps it from sleeping past
// the new time); one is woken only for a plan due within the watch's pace.
void Hrz5_Ki__DueAdded(f64 start) {
  DueLock();
  if (gDue.Count < kDueRoom)
    gDue.At[gDue.Count++] = start;
  else
    gDue.Overflow = 1;
  DueUnlock();
  __atomic_add_fetch(&gWorkChanges, 1, __ATOMIC_SEQ_CST);
  if (!__atomic_load_n(&gWorkWaiters, __ATOMIC_SEQ_CST)) return;
  const u64 bits = __atomic_load_n(&gWatchUntil, __ATOMIC_SEQ_CST);
  f64 until;
  memcpy(&until, &bits, 8);
  if (!bits) {
    if (start <= SyKi_l.MoDz->SinceStart() + kWatchWait) Hrz0_Yx__FutexWakeOne(&gWorkChanges);
  } else if (OnWatchPace(start) < until) {
    Hrz0_Yx__FutexWake(&gWorkChanges);
  }
}

void Hrz5_Ki__DueNone(f64 at) {
  DueLock();
  u32 kept = 0;
  for (u32 i = 0; i < gDue.Count; ++i)
    if (gDue.At[i] > at) gDue.At[kept++] = gDue.At[i];
  gDue.Count = kept;
  DueUnlock();
}

f64 Hrz5_Ki__DueFirst(void) {
  DueLock();
  f64 first = INFINITY;
  for (u32 i = 0; i < gDue.Count; ++i)
    if (gDue.At[i] < first) first = gDue.At[i];
  if (gDue.Overflow) first = NAN;
  DueUnlock();
  return first;
}

void Hrz5_Ki__DueForget(void) {
  DueLock();
  gDue.Count = 0;
  gDue.Overflow = 0;
  DueUnlock();
}
