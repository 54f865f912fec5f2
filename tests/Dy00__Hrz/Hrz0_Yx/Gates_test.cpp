#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "Hrx5_Ji.h"
#include "LogRecorder.h"
#include "TestBrain.h"

using namespace orvanta_test;
using namespace std::chrono_literals;

namespace {

class GateTest : public RecordingEnv {
 protected:
  void TearDown() override {
    __atomic_store_n(&SyKi_l.Phase, 0u, __ATOMIC_RELAXED);
    RecordingEnv::TearDown();
  }
};

HriKx_v Brain(u32 n) {
  HriKx_v c;
  Hri1_Sz__HriKx__Ya(&c, 0);  // no thinking space needed
  c.BrainNumber = n;
  return c;
}

u16 Readers(const YxToGate& g) { return __atomic_load_n(&g.Readers, __ATOMIC_ACQUIRE); }
u16 Waiting(const YxToGate& g) { return __atomic_load_n(&g.WritersWaiting, __ATOMIC_ACQUIRE); }

// Whether thread `tid` of this process is asleep in a back-off's sleep.
bool Sleeping(pid_t tid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/self/task/%d/syscall", (int)tid);
  FILE* f = fopen(path, "r");
  if (!f) return false;
  long call = -1;
  const bool read = fscanf(f, "%ld", &call) == 1;
  fclose(f);
  return read && (call == SYS_nanosleep || call == SYS_clock_nanosleep);
}

// Waits (a few seconds at most) until the condition holds.
template <class F>
bool Eventually(F f) {
  for (int i = 0; i < 5000; ++i) {
    if (f()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return f();
}

TEST_F(GateTest, SlotLabelsAndNames) {
  EXPECT_STREQ(Hrz0_Yx__GateSlotLabels[YXTO_A0], "Wz_Chy");
  EXPECT_STREQ(Hrz0_Yx__GateSlotLabels[YXTO_B3], "Ta_My");
  EXPECT_STREQ(Hrz0_Yx__GateSlotLabels[YXTO_C0], "TxKo_00_Chy");
  EXPECT_STREQ(Hrz0_Yx__GateSlotLabels[YXTO_D3], "TxKo_03_My");
}

// The back-off number has two equivalent forms: a 16-bit shift of the
// classic generator and a 19-bit shift of the generator times 8.
TEST_F(GateTest, BackOffValueMatchesBothStatedForms) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const u32 brain = rng() % 64, attempt = 1 + rng() % 100;
    const f32 t = (f32)(rng() % 1000000) / 1000.0f;
    u32 bits;
    memcpy(&bits, &t, 4);
    const u32 x = ((attempt << 4) ^ bits) | (brain << 12);
    const u32 other = (u32)((x * 0x343FDu * 8u + 0x134F618u)) >> 19;
    ASSERT_EQ(Hrz_Yield__BackOffValue(brain, attempt, t), other & 0x1FFF);
    ASSERT_LE(Hrz_Yield__BackOffValue(brain, attempt, t), 8191u);
  }
  // Fixed clock, brain and attempt: t = 1.0 (0x3F800000), brain 2, attempt 3.
  EXPECT_EQ(Hrz_Yield__BackOffValue(2, 3, 1.0f), (((0x3F802030u * 214013u + 2531011u)) >> 16) & 0x1FFF);
}

TEST_F(GateTest, UncontendedOpensAndCloses) {
  HriKx_v a = Brain(2), b = Brain(3);
  YxToGate g{};
  Hrz_YxTo__Ya__Gro_Chy(&a, YXTO_C3, &g);
  EXPECT_EQ(a.GateSlots[YXTO_C3], &g);
  EXPECT_EQ(g.Guard, 2u);
  EXPECT_EQ(Readers(g), 0);
  Hrz_YxTo__Yi__Chy(&a, YXTO_C3);
  EXPECT_EQ(a.GateSlots[YXTO_C3], nullptr);
  EXPECT_EQ(g.Guard, 0u);

  EXPECT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&a, YXTO_D0, &g), &g);
  EXPECT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&b, YXTO_D0, &g), &g);
  EXPECT_EQ(Readers(g), 2);
  EXPECT_EQ(g.Guard, 0u);  // a shared hold keeps the guard only while counting
  Hrz_YxTo__Yi__My(&a, YXTO_D0);
  Hrz_YxTo__Yi__My(&b, YXTO_D0);
  EXPECT_EQ(Readers(g), 0);
  EXPECT_EQ(a.GateSlots[YXTO_D0], nullptr);
}

TEST_F(GateTest, ExclusiveCloseByAnotherBrainLeavesTheGuard) {
  HriKx_v a = Brain(2), b = Brain(3);
  YxToGate g{};
  Hrz_YxTo__Ya__Gro_Chy(&a, YXTO_C0, &g);
  b.GateSlots[YXTO_C0] = &g;
  Hrz_YxTo__Yi__Chy(&b, YXTO_C0);
  EXPECT_EQ(g.Guard, 2u);
  EXPECT_EQ(b.GateSlots[YXTO_C0], nullptr);
  Hrz_YxTo__Yi__Chy(&a, YXTO_C0);
  EXPECT_EQ(g.Guard, 0u);
}

TEST_F(GateTest, SecondWriterWaitsForTheFirst) {
  HriKx_v a = Brain(2), b = Brain(3);
  YxToGate g{};
  Hrz_YxTo__Ya__Gro_Chy(&a, YXTO_C1, &g);
  std::atomic<bool> entered{false};
  std::thread t([&] {
    Hrz_YxTo__Ya__Gro_Chy(&b, YXTO_C1, &g);
    entered = true;
    Hrz_YxTo__Yi__Chy(&b, YXTO_C1);
  });
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(entered);
  Hrz_YxTo__Yi__Chy(&a, YXTO_C1);
  t.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(g.Guard, 0u);
}

TEST_F(GateTest, ExclusiveAfterThreeReadersWaitsForAllThree) {
  HriKx_v r[3] = {Brain(2), Brain(3), Brain(4)};
  HriKx_v w = Brain(5);
  YxToGate g{};
  for (auto& c : r) ASSERT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&c, YXTO_D1, &g), &g);
  std::atomic<bool> entered{false};
  std::thread t([&] {
    Hrz_YxTo__Ya__Gro_Chy(&w, YXTO_C1, &g);
    entered = true;
  });
  ASSERT_TRUE(Eventually([&] { return Waiting(g) == 1; }));
  Hrz_YxTo__Yi__My(&r[0], YXTO_D1);
  Hrz_YxTo__Yi__My(&r[1], YXTO_D1);
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(entered);
  Hrz_YxTo__Yi__My(&r[2], YXTO_D1);
  t.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(g.Guard, 5u);
  EXPECT_EQ(Readers(g), 0);
  EXPECT_EQ(Waiting(g), 0);
  Hrz_YxTo__Yi__Chy(&w, YXTO_C1);
}

TEST_F(GateTest, ReaderArrivingWhileAWriterWaitsEntersAfterIt) {
  HriKx_v first = Brain(2), writer = Brain(3), late = Brain(4);
  YxToGate g{};
  ASSERT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&first, YXTO_D0, &g), &g);
  std::vector<int> order;
  std::mutex m;
  std::thread w([&] {
    Hrz_YxTo__Ya__Gro_Chy(&writer, YXTO_C0, &g);
    { std::lock_guard<std::mutex> l(m); order.push_back(1); }
    std::this_thread::sleep_for(10ms);
    Hrz_YxTo__Yi__Chy(&writer, YXTO_C0);
  });
  ASSERT_TRUE(Eventually([&] { return Waiting(g) == 1; }));
  std::thread rd([&] {
    Hrz_YxTo__Ya__Gro_My_pk(&late, YXTO_D0, &g);
    { std::lock_guard<std::mutex> l(m); order.push_back(2); }
    Hrz_YxTo__Yi__My(&late, YXTO_D0);
  });
  std::this_thread::sleep_for(30ms);
  {
    std::lock_guard<std::mutex> l(m);
    EXPECT_TRUE(order.empty());  // neither the writer nor the late reader is in
  }
  Hrz_YxTo__Yi__My(&first, YXTO_D0);
  w.join();
  rd.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(GateTest, WaitsGiveUpAtPhase15) {
  HriKx_v holder = Brain(2), writer = Brain(3), reader = Brain(4);
  YxToGate g{};
  ASSERT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&holder, YXTO_D2, &g), &g);
  std::thread w([&] { Hrz_YxTo__Ya__Gro_Chy(&writer, YXTO_C2, &g); });
  ASSERT_TRUE(Eventually([&] { return Waiting(g) == 1; }));
  YxToGate* seen = &g;
  std::atomic<pid_t> reader_thread{0};
  std::thread r([&] {
    reader_thread = gettid();
    seen = Hrz_YxTo__Ya__Gro_My_pk(&reader, YXTO_D2, &g);
  });
  // The reader waits behind the writer once it sleeps in its back-off (the
  // phase must come after that: a reader that comes later enters, for the
  // writer that gave up waits no more).
  ASSERT_TRUE(Eventually([&] { return reader_thread != 0 && Sleeping(reader_thread); }));
  __atomic_store_n(&SyKi_l.Phase, 15u, __ATOMIC_RELAXED);
  w.join();
  r.join();
  EXPECT_EQ(writer.GateSlots[YXTO_C2], nullptr);
  EXPECT_EQ(reader.GateSlots[YXTO_D2], nullptr);
  EXPECT_EQ(seen, nullptr);
  // The writer took back its count: later readers are not shut out.
  EXPECT_EQ(Waiting(g), 0);
  EXPECT_EQ(g.Guard, 0u);
  EXPECT_EQ(Readers(g), 1);
  __atomic_store_n(&SyKi_l.Phase, 5u, __ATOMIC_RELAXED);
  EXPECT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&reader, YXTO_D2, &g), &g);
  Hrz_YxTo__Yi__My(&reader, YXTO_D2);
  Hrz_YxTo__Yi__My(&holder, YXTO_D2);
}

// Brains on real threads take random shared and exclusive holds of a few
// gates. Inside an exclusive hold nobody else may be inside the gate; inside
// a shared hold no writer; and a plain counter bumped only under exclusive
// holds (and read under shared ones) comes out exact.
TEST_F(GateTest, ModelStress) {
  constexpr int kThreads = 8, kGates = 3;
  const double seconds = getenv("ORVANTA_LONG_TESTS") ? 30.0 : 1.5;
  YxToGate gates[kGates] = {};
  std::atomic<int> writers_inside[kGates] = {}, readers_inside[kGates] = {};
  u64 counters[kGates] = {};
  std::atomic<u64> exclusive_holds[kGates] = {};
  std::atomic<int> violations{0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      HriKx_v c = Brain(2 + t);
      std::mt19937 rng(100 + t);
      while (std::chrono::steady_clock::now() < end) {
        const int gi = rng() % kGates;
        if (rng() % 4 == 0) {
          Hrz_YxTo__Ya__Gro_Chy(&c, YXTO_C0, &gates[gi]);
          if (writers_inside[gi]++ != 0 || readers_inside[gi] != 0) ++violations;
          ++counters[gi];
          ++exclusive_holds[gi];
          if (rng() % 8 == 0) std::this_thread::yield();
          --writers_inside[gi];
          Hrz_YxTo__Yi__Chy(&c, YXTO_C0);
        } else {
          ASSERT_NE(Hrz_YxTo__Ya__Gro_My_pk(&c, YXTO_D0, &gates[gi]), nullptr);
          ++readers_inside[gi];
          if (writers_inside[gi] != 0) ++violations;
          // A plain read of what writers change: a race here if a reader got in unordered.
          if (counters[gi] > exclusive_holds[gi]) ++violations;
          if (rng() % 8 == 0) std::this_thread::yield();
          --readers_inside[gi];
          Hrz_YxTo__Yi__My(&c, YXTO_D0);
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(violations, 0);
  for (int i = 0; i < kGates; ++i) {
    EXPECT_EQ(counters[i], exclusive_holds[i].load());
    EXPECT_EQ(gates[i].Guard, 0u);
    EXPECT_EQ(gates[i].Readers, 0);
    EXPECT_EQ(gates[i].WritersWaiting, 0);
  }
}

// Gates in pool rows sit 76 bytes apart, at 4-byte alignment.
TEST_F(GateTest, GateAtFourByteAlignment) {
  alignas(8) u8 rows[2 * 76] = {};
  YxToGate* g = (YxToGate*)(rows + 76);
  HriKx_v a = Brain(2);
  Hrz_YxTo__Ya__Gro_Chy(&a, YXTO_A2, g);
  Hrz_YxTo__Yi__Chy(&a, YXTO_A2);
  EXPECT_EQ(Hrz_YxTo__Ya__Gro_My_pk(&a, YXTO_A2, g), g);
  Hrz_YxTo__Yi__My(&a, YXTO_A2);
  EXPECT_EQ(g->Guard, 0u);
}

struct Misuse {
  const char* Name;
  void (*Run)(HriKx_v*, YxToGate*);
  const char* Expected;
};

using GateDeathTest = GateTest;

TEST_F(GateDeathTest, MisuseEndsTheProcess) {
  const Misuse cases[] = {
      {"exclusive twice",
       [](HriKx_v* c, YxToGate* g) {
         Hrz_YxTo__Ya__Gro_Chy(c, YXTO_C3, g);
         Hrz_YxTo__Ya__Gro_Chy(c, YXTO_C3, g);
       },
       "Brain#2 Gate_C.3 = xB already Opened by This Brain Ln #120 @ Hrz_YxTo__Ya__Gro_Chy in Hrz0_Yx__YxTo02__Bri"},
      {"shared twice",
       [](HriKx_v* c, YxToGate* g) {
         Hrz_YxTo__Ya__Gro_My_pk(c, YXTO_D1, g);
         Hrz_YxTo__Ya__Gro_My_pk(c, YXTO_D1, g);
       },
       "Brain#2 Gate_D.1 = xD already Opened by This Brain Ln #221 @ Hrz_YxTo__Ya__Gro_My_pk in Hrz0_Yx__YxTo02__Bri"},
      {"exclusive close of an empty slot", [](HriKx_v* c, YxToGate*) { Hrz_YxTo__Yi__Chy(c, YXTO_A0); },
       "Brain#2 Gate_A.0 = x0 not previously Open Ln #205 @ Hrz_YxTo__Yi__Chy in Hrz0_Yx__YxTo02__Bri"},
      {"shared close of an empty slot", [](HriKx_v* c, YxToGate*) { Hrz_YxTo__Yi__My(c, YXTO_B3); },
       "Brain#2 Gate_B.3 = x7 not previously Open Ln #255 @ Hrz_YxTo__Yi__My in Hrz0_Yx__YxTo02__Bri"},
  };
  for (const Misuse& m : cases) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SyKi_l.MoDz = &MoDz__Table;
          HriKx_v c = Brain(2);
          YxToGate g{};
          m.Run(&c, &g);
          exit(0);
        },
        ::testing::ExitedWithCode(255), m.Expected)
        << m.Name;
  }
}

// The loader sequence: the loader runs with a kind-5 reference to the record
// current, between (4,4) and (4,6), and the frame's current slot is the one
// before the bracket afterwards.
std::vector<std::string> gCalls;
u32 gSeen[4];
u32 gSeenKind;
u64 Open44(HriKx_v*) {
  gCalls.push_back("4,4");
  return 0;
}
u64 Close46(HriKx_v*) {
  gCalls.push_back("4,6");
  return 0;
}
u64 Loader(HriKx_v* c) {
  gCalls.push_back("loader");
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(c, c->TopicFrame->CurrentSlot);
  memcpy(gSeen, &s->Reference, 16);
  gSeenKind = s->Kind;
  c->Status = 25;
  return 0;
}

TEST_F(GateTest, LoaderSequence) {
  TestBrain b(1, 30);
  JiWx__Handler old44 = Hrx5_Ji__VerbTable__Set(4, 4, Open44);
  JiWx__Handler old46 = Hrx5_Ji__VerbTable__Set(4, 6, Close46);
  JiWx__Handler oldLoader = Hrx5_Ji__VerbTable__Set(7, 3, Loader);
  gCalls.clear();
  EXPECT_EQ(Hrz_YxTo_TxKo__ChyKri__Yz_q(&b.Ctx, 0, 1, 0x400019, 3), 0);  // row 0: nothing
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Hrz_YxTo_TxKo__ChyKri__Yz_q(&b.Ctx, 0, 1, 0x400019, Hrx5_Ji__VerbPack(7, 3)), 25);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "loader", "4,6"}));
  const u32 expected[4] = {0, 0x400019, 442, 4};
  EXPECT_EQ(memcmp(gSeen, expected, 16), 0);
  EXPECT_EQ(gSeenKind, JZSPY_KIND_VALUE);
  EXPECT_EQ(b.Frame().CurrentSlot, 29);
  Hrx5_Ji__VerbTable__Set(4, 4, old44);
  Hrx5_Ji__VerbTable__Set(4, 6, old46);
  Hrx5_Ji__VerbTable__Set(7, 3, oldLoader);
}

}  // namespace
