// Gates against a writer-preferring pthread_rwlock, dispatch against a call
// through a function-pointer array, a typed-value push against calloc.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <stdlib.h>
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"

namespace {

// Zeroes the whole context first, so a caller sets only the fields its benchmark needs.
HriKx_v Brain(u32 n) {
  HriKx_v c;
  memset(&c, 0, sizeof c);
  c.BrainNumber = n;
  return c;
}

struct WriterPreferringLock {
  pthread_rwlock_t Lock;
  WriterPreferringLock() {
    pthread_rwlockattr_t a;
    pthread_rwlockattr_init(&a);
    // The kind has to be set before pthread_rwlock_init reads the attributes; once the lock is
    // initialised, they can be destroyed.
    pthread_rwlockattr_setkind_np(&a, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&Lock, &a);
    pthread_rwlockattr_destroy(&a);
  }
};

void BM_GateExclusive(benchmark::State& state) {
  HriKx_v c = Brain(2);
  YxToGate g{};
  for (auto _ : state) {
    // Release is passed the context and YXTO_C0 but not the gate, so both calls must use the same
    // context and constant.
    Hrz_YxTo__Ya__Gro_Chy(&c, YXTO_C0, &g);
    Hrz_YxTo__Yi__Chy(&c, YXTO_C0);
  }
}
BENCHMARK(BM_GateExclusive);

void BM_RwlockWrite(benchmark::State& state) {
  WriterPreferringLock l;
  for (auto _ : state) {
    pthread_rwlock_wrlock(&l.Lock);
    pthread_rwlock_unlock(&l.Lock);
  }
}
BENCHMARK(BM_RwlockWrite);

void BM_GateShared(benchmark::State& state) {
  HriKx_v c = Brain(2);
  YxToGate g{};
  for (auto _ : state) {
    Hrz_YxTo__Ya__Gro_My_pk(&c, YXTO_D0, &g);
    Hrz_YxTo__Yi__My(&c, YXTO_D0);
  }
}
BENCHMARK(BM_GateShared);

void BM_RwlockRead(benchmark::State& state) {
  WriterPreferringLock l;
  for (auto _ : state) {
    pthread_rwlock_rdlock(&l.Lock);
    pthread_rwlock_unlock(&l.Lock);
  }
}
BENCHMARK(BM_RwlockRead);

// Four threads, nine reads to one write, a little work inside each hold.
YxToGate gMixedGate;
WriterPreferringLock gMixedLock;
// Volatile keeps each load and store inside its hold, where the compiler could otherwise merge or
// drop them.
volatile u64 gShared[8];

void BM_GateMixed(benchmark::State& state) {
  // Thread indexes 0 to 3 give brain numbers 2 to 5, so no two threads share one.
  HriKx_v c = Brain(2 + (u32)state.thread_index());
  u32 i = 0;
  for (auto _ : state) {
    // The increment comes first, so iterations 1 to 9 read and the 10th writes; at i = 10 the
    // write goes to element 10 & 7 = 2.
    if (++i % 10 == 0) {
      Hrz_YxTo__Ya__Gro_Chy(&c, YXTO_C0, &gMixedGate);
      gShared[i & 7] = i;
      Hrz_YxTo__Yi__Chy(&c, YXTO_C0);
    } else {
      Hrz_YxTo__Ya__Gro_My_pk(&c, YXTO_D0, &gMixedGate);
      benchmark::DoNotOptimize(gShared[i & 7]);
      Hrz_YxTo__Yi__My(&c, YXTO_D0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
// Wall-clock time includes the spells a thread spends blocked, which CPU time would leave out.
BENCHMARK(BM_GateMixed)->Threads(4)->UseRealTime();

void BM_RwlockMixed(benchmark::State& state) {
  u32 i = 0;
  for (auto _ : state) {
    if (++i % 10 == 0) {
      pthread_rwlock_wrlock(&gMixedLock.Lock);
      gShared[i & 7] = i;
      pthread_rwlock_unlock(&gMixedLock.Lock);
    } else {
      pthread_rwlock_rdlock(&gMixedLock.Lock);
      benchmark::DoNotOptimize(gShared[i & 7]);
      pthread_rwlock_unlock(&gMixedLock.Lock);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RwlockMixed)->Threads(4)->UseRealTime();

u64 EmptyHandler(HriKx_v*) { return 0; }

void BM_Dispatch(benchmark::State& state) {
  static JzNz__Ti_t frames[2];
  HriKx_v c = Brain(1);
  c.TopicFrame = &frames[1];
  // Set hands back the handler it replaces, and the call after the loop restores it, since the
  // table is shared with the rest of the program.
  JiWx__Handler old = Hrx5_Ji__VerbTable__Set(9, 7, EmptyHandler);
  // Volatile forces both indexes to be reloaded on each pass, so the compiler cannot treat the
  // cell as a constant.
  volatile u32 row = 9, column = 7;
  for (auto _ : state) benchmark::DoNotOptimize(Hrx5_Ji__JiWxTra__TxTi__Gru(&c, row, column));
  Hrx5_Ji__VerbTable__Set(9, 7, old);
}
BENCHMARK(BM_Dispatch);

// Only the first eight of the 16 entries are filled; the rest are null, so column 7 is the last
// that can be called.
u64 (*volatile gHandlers[16])(HriKx_v*) = {EmptyHandler, EmptyHandler, EmptyHandler, EmptyHandler,
                                           EmptyHandler, EmptyHandler, EmptyHandler, EmptyHandler};

void BM_FunctionPointerArray(benchmark::State& state) {
  HriKx_v c = Brain(1);
  volatile u32 column = 7;
  for (auto _ : state) benchmark::DoNotOptimize(gHandlers[column](&c));
}
BENCHMARK(BM_FunctionPointerArray);

void BM_PushDropTypedValue(benchmark::State& state) {
  static JzNz__Ti_t frames[2];
  static JzSpy__Ti_t slots[64];
  static u8 data[4096];
  HriKx_v c = Brain(1);
  c.TopicFrame = &frames[1];
  c.Slots = slots;
  c.DataArea = data;
  frames[1].NextFree = 10;
  for (auto _ : state) {
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&c, 578, nullptr);
    benchmark::DoNotOptimize(slots[n].Data);
    // Each push therefore starts from slot 10 and an empty data area; without the reset, repeated
    // pushes would use up the 64 slots and 4096 bytes.
    frames[1].NextFree = 10;  // drop: the frame's counters go back
    frames[1].DataUsed = 0;
  }
}
BENCHMARK(BM_PushDropTypedValue);

void BM_CallocFree(benchmark::State& state) {
  for (auto _ : state) {
    void* p = calloc(1, 184);
    // Letting the pointer escape stops the compiler from removing the calloc and free pair
    // altogether.
    benchmark::DoNotOptimize(p);
    free(p);
  }
}
BENCHMARK(BM_CallocFree);

}  // namespace
