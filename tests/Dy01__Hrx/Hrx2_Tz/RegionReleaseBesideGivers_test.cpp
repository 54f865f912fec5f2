// A registered pool's region released while other threads give back what
// is due at their quiet points. Each round makes pool 2's region, takes 64
// chunks there, retires them and releases the region at once, while four
// givers race to take that hand-over: a giver may hold it as the region
// goes, and must neither work through the cleared pointer nor link a chunk
// into a region that is not its own. 500 rounds by default
// (ORVANTA_REGION_ROUNDS=20000 for more).
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Hrz0_Yx.h"
#include "StoreFixture.h"

namespace {

using orvanta_test::StoreFixture;

constexpr u32 kSecondPool = 2, kRegionBytes = 128u << 10;
constexpr u32 kChunks = 256, kChunkBytes = 200;
constexpr u32 kGivers = 4;

u32 Rounds() {
  const char* v = getenv("ORVANTA_REGION_ROUNDS");
  const long n = v ? strtol(v, nullptr, 10) : 0;
  return n > 0 ? (u32)n : 500;
}

HriKx_v BrainNumbered(u32 n) {
  HriKx_v c;
  Hri1_Sz__HriKx__Ya(&c, 0);
  c.BrainNumber = n;
  return c;
}

// The region's free bytes, read under its gate as the givers change them.
u32 FreeBytes(HriKx_v* ctx, Hrx6_Ku__BreKo* pool) {
  Hrz_YxTo__Ya__Gro_Chy(ctx, YXTO_A2, &pool->Gate);
  const u32 free = pool->ListBytes[HRX6_TIHO];
  Hrz_YxTo__Yi__Chy(ctx, YXTO_A2);
  return free;
}

class RegionReleaseBesideGivers : public StoreFixture {};

TEST_F(RegionReleaseBesideGivers, NoGiverWorksThroughAReleasedRegion) {
  Hrx6_Ku__BreKo* second = Hrx6_Ku__BreKo_p(kSecondPool);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->Memory, nullptr);
  Hrx2_Tz__QuietPoint(&Brain);
  const u32 first_free = Pool->ListBytes[HRX6_TIHO];

  std::atomic<bool> stop{false};
  std::vector<std::thread> givers;
  for (u32 g = 0; g < kGivers; ++g)
    givers.emplace_back([&, g] {
      HriKx_v ctx = BrainNumbered(20 + g);
      Hrz0_Yx__GraceJoin();
      while (!stop.load(std::memory_order_relaxed)) {
        Hrz0_Yx__GraceQuiet();
        if (!Hrx6_Ku__RetiredGiveBack(&ctx)) sched_yield();
      }
    });
  // The givers stop however the rounds end.
  struct End {
    std::atomic<bool>& Stop;
    std::vector<std::thread>& Threads;
    void Now() {
      Stop = true;
      for (std::thread& t : Threads)
        if (t.joinable()) t.join();
    }
    ~End() { Now(); }
  } end{stop, givers};

  HriKx_v maker = BrainNumbered(10);
  const u32 rounds = Rounds();
  for (u32 round = 0; round < rounds; ++round) {
    // The row is made again only once no giver works on the last region's
    // hand-overs (its making takes the gate as a plain word): the givers
    // give the region back after this thread's quiet point.
    while (Hrx2_Tz__RetiredWaiting() != 0) {
      Hrz0_Yx__GraceQuiet();
      sched_yield();
    }
    ASSERT_EQ(Hrx6_Ku__BreKo__Chz_Yz_wq(&maker, second, kSecondPool, kRegionBytes, kRegionBytes), 0u)
        << "round " << round;
    Hrx6_Ku__Retired retired[kChunks];
    Hrz_YxTo__Ya__Gro_Chy(&maker, YXTO_A2, &second->Gate);
    for (u32 i = 0; i < kChunks; ++i) {
      KuTi__BlockHeader* chunk = Hrx6_Ku__Vu__ChzSi_p(&maker, second, HRX6_KOGWE, kChunkBytes);
      ASSERT_NE(chunk, nullptr) << "round " << round << ", chunk " << i;
      chunk->Owner = TxVx_Make(5, 1);
      chunk->OwnerKind = 8;
      retired[i] = {kSecondPool, Hrx6_Ku__Vu__Retire(chunk), chunk};
    }
    Hrz_YxTo__Yi__Chy(&maker, YXTO_A2);
    Hrx6_Ku__RetiredAdd(nullptr, retired, kChunks);
    // Due at once for this thread; a giver takes it at its next quiet point,
    // and the region goes once it has given the first chunk back.
    const u32 cut = FreeBytes(&maker, second);
    Hrz0_Yx__GraceQuiet();
    while (FreeBytes(&maker, second) == cut) sched_yield();
    Hrx6_Ku__BreKo__Chx(second);
    ASSERT_EQ(second->Memory, nullptr);
  }
  end.Now();
  // Every hand-over went back (the regions to the heap); the first pool saw none of it.
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(Pool->ListBytes[HRX6_TIHO], first_free);
}

}  // namespace
