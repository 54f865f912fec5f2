#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <random>
#include <vector>

#include "Hro0_Bri.h"
#include "Hrx6_Ku.h"
#include "StoreFixture.h"

namespace {

// A pool outside any registry, for the cutting and list rules alone.
struct LoosePool {
  Hrx6_Ku__BreKo Row{};
  explicit LoosePool(u32 bytes) { EXPECT_EQ(Hrx6_Ku__BreKo__Chz_Yz_wq(nullptr, &Row, 9, bytes, bytes), 0u); }
  ~LoosePool() { Hrx6_Ku__BreKo__Chx(&Row); }
  KuTi__BlockHeader* At(u32 offset) { return (KuTi__BlockHeader*)(Row.Memory + offset); }
  u32 Offset(const KuTi__BlockHeader* c) { return (u32)((const u8*)c - Row.Memory); }
  Hrx6_Ku__Level& Level(u32 c) { return ((Hrx6_Ku__Level*)Row.Memory)[c]; }
  u32 FreeCount(u32 c) { return Level(c).Lists[HRX6_TIHO].Count; }
  // Offsets on a list of a level, head first.
  std::vector<u32> List(u32 c, u32 list) {
    std::vector<u32> v;
    for (u32 o = Level(c).Lists[list].First; o; o = At(o)->Next) v.push_back(o);
    return v;
  }
  KuTi__BlockHeader* Take(u32 bytes, u32 list = HRX6_KOGWE) { return Hrx6_Ku__Vu__ChzSi_p(nullptr, &Row, list, bytes); }
};

// Walks the physical links from the first chunk: they must tile the region,
// and the lists must hold exactly the chunks the walk finds, with matching
// counts and bytes.
void CheckPool(LoosePool& p) {
  Hrx6_Ku__BreKo& r = p.Row;
  u32 o = r.TableBytes, prev = 0, bytes[4] = {}, counts[4] = {};
  while (o) {
    KuTi__BlockHeader* c = p.At(o);
    ASSERT_EQ(c->PhysPrev, prev) << "at " << o;
    const u32 size = Zz1_KuZy_Gry__Frz_wu(c->SizeClass);
    const u32 list = (c->ChunkFlags >> 3) & 3;
    bytes[list] += size;
    counts[list]++;
    ASSERT_EQ(c->PoolId, r.Id);
    prev = o;
    ASSERT_TRUE(c->PhysNext == 0 || c->PhysNext == o + size) << "gap or overlap after " << o;
    if (!c->PhysNext) ASSERT_EQ((u64)o + size, (u64)r.TableBytes + r.Usable) << "the last chunk ends the region";
    o = c->PhysNext;
  }
  for (u32 list = 0; list < 4; ++list) {
    u32 walked_bytes = 0, walked = 0;
    for (u32 c = 0; c < r.LevelCount; ++c) {
      u32 back = 0;
      for (u32 off : p.List(c, list)) {
        ASSERT_EQ(p.At(off)->Prev, back);
        ASSERT_EQ(p.At(off)->SizeClass, c);
        ASSERT_EQ((p.At(off)->ChunkFlags >> 3) & 3, list);
        walked_bytes += Zz1_KuZy_Gry__Frz_wu(c);
        ++walked;
        back = off;
      }
      ASSERT_EQ(p.Level(c).Lists[list].Count, (u32)p.List(c, list).size());
    }
    EXPECT_EQ(walked, counts[list]) << "list " << list;
    EXPECT_EQ(walked_bytes, bytes[list]) << "list " << list;
    EXPECT_EQ(r.ListBytes[list], walked_bytes) << "list " << list;
    EXPECT_EQ(r.ListCounts[list], walked) << "list " << list;
  }
}

TEST(Pools, OneMebibyteRegionIsCutIntoDoublingChunks) {
  LoosePool p(1 << 20);
  EXPECT_EQ(p.Row.LevelCount, 24u);
  EXPECT_EQ(p.Row.TableBytes, 768u);
  EXPECT_EQ(p.Row.Usable, (1u << 20) - 768);
  EXPECT_EQ(p.List(0, HRX6_TIHO), std::vector<u32>{768});
  for (u32 size = 1024, c = 4; size <= (512u << 10); size *= 2, c += 2) {
    EXPECT_EQ(p.List(c, HRX6_TIHO), std::vector<u32>{size}) << size;
    EXPECT_EQ(p.At(size)->Aligned, 0) << "a chunk at its own size is not at twice it";
  }
  EXPECT_EQ(p.Row.Gate.Guard, 0u);
  CheckPool(p);
}

TEST(Pools, OneAndAHalfMebibyteRegionEndsWithAnotherHalf) {
  LoosePool p(3 << 19);
  EXPECT_EQ(p.List(22, HRX6_TIHO).size(), 2u);
  EXPECT_EQ(p.List(22, HRX6_TIHO)[0], 1u << 20) << "the remainder is pushed last";
  CheckPool(p);
}

TEST(Pools, TakesSplitTheRightLevel) {
  LoosePool p(1 << 20);
  KuTi__BlockHeader* a = p.Take(100);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->SizeClass, 0);
  EXPECT_EQ(p.Offset(a), 768u);
  // 209 + 48 > 256: the 384 class, split from the 1024 chunk into 384 + 384 + 256.
  KuTi__BlockHeader* b = p.Take(209);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->SizeClass, 1);
  EXPECT_EQ(p.Offset(b), 1024u);
  EXPECT_EQ(p.List(1, HRX6_TIHO), std::vector<u32>{1408});
  EXPECT_EQ(p.List(0, HRX6_TIHO), std::vector<u32>{1792});
  EXPECT_EQ(p.List(4, HRX6_TIHO), std::vector<u32>{}) << "the 1024 chunk is used up";
  CheckPool(p);
  // Class 0 with no free 256: a 384 is never split, the 2048 chunk is (level 2 and up).
  ASSERT_NE(p.Take(50), nullptr);
  KuTi__BlockHeader* c = p.Take(60);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->SizeClass, 0);
  EXPECT_EQ(p.Offset(c), 2048u);
  EXPECT_EQ(p.List(1, HRX6_TIHO), std::vector<u32>{1408}) << "the free 384 is untouched";
  CheckPool(p);
  // Class 3 with no free 768: a 1024 is split into 768 + 256.
  LoosePool q(1 << 20);
  KuTi__BlockHeader* d = q.Take(500);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SizeClass, 3);
  EXPECT_EQ(q.Offset(d), 1024u);
  EXPECT_EQ(q.List(0, HRX6_TIHO), (std::vector<u32>{1792, 768}));
  CheckPool(q);
}

TEST(Pools, RequestsNoClassHoldsAnswerNull) {
  LoosePool p(1 << 20);
  EXPECT_EQ(p.Take(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(p.Take(1 << 20), nullptr);
  EXPECT_EQ(p.Take(100, 0), nullptr) << "the free list is no list to take for";
  EXPECT_NE(p.Take((512 << 10) - 48), nullptr) << "the largest chunk itself";
  EXPECT_EQ(p.Take((512 << 10) - 48), nullptr);
  CheckPool(p);
}

TEST(Pools, StampsFollowTheList) {
  LoosePool p(1 << 20);
  SyKi__Record saved = SyKi_l;
  SyKi_l.Tick = 40;
  KuTi__BlockHeader* spo = p.Take(100, HRX6_SPOCHO);
  KuTi__BlockHeader* spu = p.Take(100, HRX6_SPUKRZ);
  KuTi__BlockHeader* kog = p.Take(100, HRX6_KOGWE);
  const struct {
    KuTi__BlockHeader* Chunk;
    u32 List, LastUse, LastTouch, Third;
  } cases[] = {{spo, 1, 40, 40, 0}, {spu, 2, 40, 40, 40}, {kog, 3, 40, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ((c.Chunk->ChunkFlags >> 3) & 3, c.List);
    EXPECT_EQ(c.Chunk->LastUse, c.LastUse) << c.List;
    EXPECT_EQ(c.Chunk->LastTouch, c.LastTouch) << c.List;
    EXPECT_EQ(c.Chunk->Third, c.Third) << c.List;
  }
  SyKi_l.Tick = 3;
  Hrx6_Ku__BreKo__Pulse__BriYu(nullptr, &p.Row);
  for (const auto& c : cases) {
    EXPECT_EQ(c.Chunk->LastUse, 3u);
    EXPECT_EQ(c.Chunk->Third, c.List == 2 ? 3u : 0u);
  }
  ASSERT_FALSE(p.List(10, HRX6_TIHO).empty());
  EXPECT_EQ(p.At(p.List(10, HRX6_TIHO)[0])->LastUse, 3u) << "free chunks are renewed too";
  CheckPool(p);
  SyKi_l = saved;
}

// A new region is zero as the system gave it: its chunks say so, and a
// split passes the mark on to the pieces; a chunk given back has held
// someone's bytes and loses it, also when taken again.
TEST(Pools, OnlyNeverHeldChunksAreMarkedZeroed) {
  LoosePool p(1 << 20);
  for (u32 o = p.Row.TableBytes; o; o = p.At(o)->PhysNext)
    ASSERT_TRUE(p.At(o)->ChunkFlags & KUTI_CHUNK_ZEROED) << "at " << o;
  KuTi__BlockHeader* first = p.Take(100);  // split from a larger free chunk
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ChunkFlags & KUTI_CHUNK_ZEROED);
  const u8* data = (const u8*)first + KUTI_HEADER_BYTES;
  EXPECT_EQ(std::count(data, data + 100, 0), 100);
  for (u32 o = p.Row.TableBytes; o; o = p.At(o)->PhysNext)
    if (((p.At(o)->ChunkFlags >> 3) & 3) == HRX6_TIHO)
      ASSERT_TRUE(p.At(o)->ChunkFlags & KUTI_CHUNK_ZEROED) << "piece at " << o;
  memset((u8*)first + KUTI_HEADER_BYTES, 0x5A, 100);
  KuTi owner{};
  owner.Data = (u8*)first + KUTI_HEADER_BYTES;
  Hrx6_Ku__Vu__Chx(nullptr, &p.Row, first, &owner);
  EXPECT_FALSE(first->ChunkFlags & KUTI_CHUNK_ZEROED);
  KuTi__BlockHeader* again = p.Take(100);
  ASSERT_EQ(again, first) << "the free list's head is taken again";
  EXPECT_FALSE(again->ChunkFlags & KUTI_CHUNK_ZEROED);
  CheckPool(p);
}

TEST(Pools, ContainmentCoversChunkAreasAndTheSystemRecord) {
  orvanta_test::TempDir unused;
  SyKi__Record saved = SyKi_l;
  u8 rows[2 * HRX6_POOL_ROW] = {};
  JxKo__Ti_t table{};
  table.JxKz_KuTi.ElementSize = HRX6_POOL_ROW;
  table.JxKz_KuTi.Most = table.JxKz_KuTi.HrxKuHi = 2;
  table.JxKz_KuTi.Data = rows;
  SyKi_l.PoolRegistry = &table;
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(1);
  ASSERT_EQ(Hrx6_Ku__BreKo__Chz_Yz_wq(nullptr, pool, 1, 1 << 20, 1 << 20), 0u);
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, pool->Memory + 768), 1u);
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, pool->Memory + (1 << 20) - 1), 1u);
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, pool->Memory + 100), 0u) << "the level table";
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, pool->Memory + (1 << 20)), 0u);
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, &SyKi_l.Tick), 1u);
  EXPECT_EQ(Hrx6_Ku__BreKo__KoVy_Contained_yes(nullptr, &unused), 0u);
  Hrx6_Ku__BreKo__Chx(pool);
  const u8* memory = pool->Memory;  // rows are 4-aligned: read the pointer, never bind to it
  EXPECT_EQ(memory, nullptr) << "a released pool forgets its region";
  EXPECT_EQ(pool->Usable, 0u);
  EXPECT_EQ(Hrx6_Ku__BreKo_p(2), nullptr);
  EXPECT_EQ(Hrx6_Ku__BreKo_p(0), nullptr);
  SyKi_l = saved;
}

// Seeded takes and give-backs against a model of the live chunks; the
// physical tiling and the list statistics are checked along the way
// (100,000 operations take about half a second).
TEST(Pools, ModelOfTakesAndGiveBacks) {
  const int steps = 100000;
  LoosePool p(64 << 20);
  std::mt19937 rng(121);
  std::map<u32, u32> live;  // offset -> bytes of its class
  std::vector<u32> order;
  for (int step = 0; step < steps; ++step) {
    if (order.empty() || (rng() % 100) < 55) {
      const u32 request = (u32)exp2((double)(rng() % 1600) / 100.0);  // 1 B to 64 KiB, log-uniform
      KuTi__BlockHeader* c = p.Take(request, 1 + rng() % 3);
      if (!c) continue;
      const u32 o = p.Offset(c), size = Zz1_KuZy_Gry__Frz_wu(c->SizeClass);
      ASSERT_GE(size, request + 48) << step;
      ASSERT_EQ((o + 48) % 16, 0u) << "element memory stays 16-aligned";
      auto next = live.lower_bound(o);
      ASSERT_TRUE(next == live.end() || next->first >= o + size) << "overlap at step " << step;
      if (next != live.begin()) {
        auto before = std::prev(next);
        ASSERT_LE(before->first + before->second, o) << "overlap at step " << step;
      }
      live[o] = size;
      order.push_back(o);
    } else {
      const size_t i = rng() % order.size();
      const u32 o = order[i];
      order[i] = order.back();
      order.pop_back();
      KuTi d{};
      d.Data = p.Row.Memory + o + 48;
      ASSERT_EQ(Hrx6_Ku__Vu__Chx(nullptr, &p.Row, p.At(o), &d), live[o]);
      EXPECT_EQ(d.Data, nullptr);
      live.erase(o);
    }
    ASSERT_EQ(p.Row.ListBytes[0] + p.Row.ListBytes[1] + p.Row.ListBytes[2] + p.Row.ListBytes[3], p.Row.Usable);
    if (step % 2000 == 0) ASSERT_NO_FATAL_FAILURE(CheckPool(p)) << step;
  }
  CheckPool(p);
}

// malloc of the wanted size fails under an address-space limit: the pool
// steps down one class at a time to what fits, and below the minimum answers
// 16. Runs in a forked child so the limit stays there. Not under a
// sanitizer: its allocator, asked for more than the limit leaves, ends the
// child with its own out-of-memory report instead of answering null.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
int ChildPoolClass(u64 headroom, u32 minimum) {
  pid_t pid = fork();
  if (pid == 0) {
    long pages = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f || fscanf(f, "%ld", &pages) != 1) _exit(200);
    fclose(f);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = (rlim_t)pages * 4096 + headroom;
    if (setrlimit(RLIMIT_AS, &limit)) _exit(201);
    Hrx6_Ku__BreKo pool{};
    u32 r = Hrx6_Ku__BreKo__Chz_Yz_wq(nullptr, &pool, 1, 0x80000000u, minimum);
    if (r) _exit(r == 16 && pool.Gate.Guard == 0 ? 116 : 202);
    _exit((int)Zz1_Frz__KuZy_wu(pool.Usable + pool.TableBytes - 48));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Pools, StepsDownUnderAnAddressSpaceLimit) {
  EXPECT_EQ(ChildPoolClass(300ull << 20, 0x4000000), 40) << "256 MiB is the largest class below 300 MiB";
  EXPECT_EQ(ChildPoolClass(1200ull << 20, 0x4000000), 44) << "1 GiB";
  EXPECT_EQ(ChildPoolClass(40ull << 20, 0x4000000), 116) << "nothing down to 64 MiB fits";
}
#endif

class PoolOwners : public orvanta_test::StoreFixture {
 protected:
  // As the maintenance runs it: under the pool's gate in slot A.2.
  void Expire(u32 limit) {
    Hrz_YxTo__Ya__Gro_Chy(&Brain, YXTO_A2, &Pool->Gate);
    Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(&Brain, Pool, limit);
    EXPECT_EQ(Brain.GateSlots[YXTO_A2], &Pool->Gate) << "the pool gate is held again after owner searches";
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_A2);
  }
};

TEST_F(PoolOwners, GiveBackFillsLaneItemsOnly) {
  // Sub-block 0 (a lane's items) is filled with 0xFF; a group block keeps its bytes.
  KuTi lane{}, groups{};
  const KuTi__Pair lane_pair{TxVx_Make(5, 0), 8}, group_pair{TxVx_Make(5, 3), 10};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &lane, &lane_pair, 0, 64, 4, 4, nullptr, 1), 0u);
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &groups, &group_pair, 0, 64, 4, 4, nullptr, 1), 0u);
  memset(lane.Data, 0x11, 256);
  memset(groups.Data, 0x22, 256);
  u8* lane_bytes = lane.Data;
  u8* group_bytes = groups.Data;
  const u32 capacity = lane.HrxKuHi;
  KuTi__HrxChx(&Brain, &lane);
  KuTi__HrxChx(&Brain, &groups);
  EXPECT_EQ(lane.Data, nullptr);
  EXPECT_EQ(lane.HrxKuHi, capacity) << "the descriptor keeps its counts";
  // Retired until the brain's quiet point: as they were meanwhile.
  for (u32 i = 0; i < 256; ++i) ASSERT_EQ(lane_bytes[i], 0x11) << i;
  Hrx2_Tz__QuietPoint(&Brain);
  for (u32 i = 0; i < 256; ++i) ASSERT_EQ(lane_bytes[i], 0xFF) << i;
  for (u32 i = 0; i < 256; ++i) ASSERT_EQ(group_bytes[i], 0x22) << i;
  EXPECT_EQ(Brain.GateSlots[YXTO_A2], nullptr) << "the pool gate is closed again";
}

TEST_F(PoolOwners, ExpiryFreesOnlyOldSignalBlocksOfTheKeptList) {
  // Sub-block 2 blocks of signal records (kind 10): storage class 4 goes to
  // SpoCho; class 0 to KoGwe.
  const u16 kept_list = 4 << 5;
  struct Block {
    u32 Record, Kind;
    u16 Flags;
    u32 LastUse;
    bool Expires;
  } blocks[] = {
      {1, 10, kept_list, 10, true},   // old
      {2, 10, kept_list, 50, false},  // used at the limit itself
      {3, 9, kept_list, 10, false},   // another kind
      {4, 10, 0, 10, false},          // another list
      {5, 10, kept_list, 49, true},
  };
  for (const Block& b : blocks) {
    KuTi* d = TxKo_KuTi(Record(5, 2, b.Record), KiTo_VeJy(b.Kind));
    const KuTi__Pair pair{TxVx_Make(5, b.Record), b.Kind};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, d, &pair, b.Flags, 32, 5, 5, nullptr, 1), 0u);
    KuTi_Header(d)->LastUse = b.LastUse;
  }
  SyKi_l.Tick = 200;
  Expire(50);
  for (const Block& b : blocks) {
    KuTi* d = TxKo_KuTi(Record(5, 2, b.Record), KiTo_VeJy(b.Kind));
    EXPECT_EQ(d->Data == nullptr, b.Expires) << "record " << b.Record;
    if (b.Expires) EXPECT_EQ(d->HrxKuHi, 0u) << "storage class 4 loses its capacity";
  }
  EXPECT_EQ(Pool->OwnerSearch, 0u);
  // A chunk whose owner no longer points at it is kept, and the pass ends.
  KuTi* d = TxKo_KuTi(Record(5, 2, 6), 2);
  const KuTi__Pair pair{TxVx_Make(5, 6), 10};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, d, &pair, kept_list, 32, 5, 5, nullptr, 1), 0u);
  KuTi__BlockHeader* orphan = KuTi_Header(d);
  orphan->LastUse = 5;
  d->Data = nullptr;
  const u32 free_before = Pool->ListCounts[HRX6_TIHO];
  Expire(50);
  EXPECT_EQ(Pool->ListCounts[HRX6_TIHO], free_before);
  EXPECT_EQ((orphan->ChunkFlags >> 3) & 3, (u32)HRX6_SPOCHO);
}

TEST_F(PoolOwners, HooksChangeNothing) {
  const u32 bytes[4] = {Pool->ListBytes[0], Pool->ListBytes[1], Pool->ListBytes[2], Pool->ListBytes[3]};
  EXPECT_EQ(Hrx6_Ku__BreKo__Eval_Pak__yes(&Brain, Pool), 1u);
  Hrx6_Ku__BreKo__Pak__Cmp_Stor__ChyNu_To_SpoCho(&Brain, Pool, 100);
  Hrx6_Ku__BreKo__Pak__TiHo_Adj__Merge(&Brain, Pool);
  Hrx6_Ku__BreKo__Pak__Refit(&Brain, Pool);
  for (u32 l = 0; l < 4; ++l) EXPECT_EQ(Pool->ListBytes[l], bytes[l]);
  const u8 a[] = {1, 2, 3, 4}, b[] = {1, 2, 9, 4};
  EXPECT_EQ(Hrx6_Ku__KrzZe__GeFz(a, b, 4), 2u);
  EXPECT_EQ(Hrx6_Ku__KrzZe__GeFz(a, a, 4), 0xFFFFFFFFu);
}

}  // namespace

namespace {

std::vector<std::string> gPrinted;
void RecordPrint(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  gPrinted.push_back(line);
}

// The statistics lines appear only with SyKi_l.Flags bit 15 and bit 7 of the
// brain's memory diagnostics word (item 2 of collection 3 of package 0, at
// byte 600 + 8 x the mind's number).
TEST_F(PoolOwners, StatisticsLinesFollowBothSwitches) {
  Launch.Print = RecordPrint;
  u8 mind[128] = {};
  Brain.Mind = (JzKo__Ti_t*)mind;
  u8* diagnostics = Record(0, 3, 2);
  ASSERT_NE(diagnostics, nullptr);
  const u64 on = 0x80;
  memcpy(diagnostics + 600, &on, 8);
  const struct {
    u32 Flags;
    u64 Word;
    bool Printed;
  } cases[] = {{0, on, false}, {0x8000, 0, false}, {0x8000, on, true}};
  for (const auto& c : cases) {
    gPrinted.clear();
    SyKi_l.Flags = c.Flags;
    memcpy(diagnostics + 600, &c.Word, 8);
    KuTi d{};
    const KuTi__Pair pair{TxVx_Make(5, 40), 7};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &d, &pair, 0, 100, 1, 1, nullptr, 1), 0u);
    KuTi__HrxChx(&Brain, &d);
    Hrx2_Tz__QuietPoint(&Brain);  // the chunk goes back
    EXPECT_EQ(!gPrinted.empty(), c.Printed) << c.Flags << " " << c.Word;
    if (c.Printed) {
      ASSERT_GE(gPrinted.size(), 4u);
      EXPECT_EQ(gPrinted[0].rfind("Hrx6_Ku VuYz__Chi ", 0), 0u) << gPrinted[0];
      EXPECT_NE(gPrinted[0].find(" -Frz_256 Sz_0  [ TiHo "), std::string::npos) << gPrinted[0];
      EXPECT_EQ(gPrinted[1].rfind("Hrx6_Ku VuYz__Cha ", 0), 0u) << gPrinted[1];
      EXPECT_NE(gPrinted[1].find(" Frz+256 Sz_3  [ TiHo "), std::string::npos) << gPrinted[1];
      EXPECT_NE(gPrinted[1].find("] = GryFrz " + std::to_string(Pool->Usable)), std::string::npos) << gPrinted[1];
    }
    EXPECT_EQ(Brain.GateSlots[YXTO_B1], nullptr);
  }
  SyKi_l.Flags = 0;
  Brain.Mind = nullptr;
}

}  // namespace
