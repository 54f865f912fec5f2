/*
 * Runs the renderer's memory services through the entry table that SyKi_l.SyKwi points at, then
 * the aligned reallocation and the allocation callbacks with the lines they log. The fixture puts
 * its own copy of the shared table in place, so a test can replace one entry and the services pick
 * it up. A memory record owns a block and counts the bytes used; slot tables are carved from the
 * rest, so a carve comes after the record is made and before it is freed.
 */
#include <gtest/gtest.h>

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Hrx6_Ku.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

namespace {

void* FailingRealloc(HriKx_v*, void*, u64) { return nullptr; }

class RenderMemory : public orvanta_test::RecordingEnv {
 protected:
  SyKwi__BridgeTable Entry{};
  void SetUp() override {
    RecordingEnv::SetUp();
    // The copy is made afresh for each test, so a replaced entry reaches neither the next test nor
    // the shared table.
    Entry = SyKwi__Table;
    SyKi_l.SyKwi = &Entry;
  }
};

// Slots may start at an unaligned byte (the test carves at 10), so the word is copied out instead
// of read through a u32 pointer. Widening i first keeps the offset from wrapping at 32 bits.
u32 SlotWord(const Hrx6_Ku__SlotTable& t, u32 i) {
  u32 v;
  memcpy(&v, t.First + (u64)i * t.Stride, 4);
  return v;
}

}  // namespace

TEST_F(RenderMemory, CarvesSlotTablesFromTheRest) {
  Hrx6_Ku__MemoryRecord r{};
  ASSERT_EQ(SyKi_l.SyKwi->MemMake(nullptr, &r, 120), 1u);
  EXPECT_EQ(r.Used, 0u);
  EXPECT_EQ(r.Size, 120u);
  // Marks 10 bytes as taken: the carve starts there, needs 4 * 24 = 96 bytes and ends at 106,
  // leaving 14 of the 120.
  r.Used = 10;
  Hrx6_Ku__SlotTable t{};
  ASSERT_EQ(SyKi_l.SyKwi->MemTake(nullptr, &r, &t, 4, 24), 1u);
  EXPECT_EQ(r.Used, 106u);
  EXPECT_EQ(t.First, r.Block + 10);
  EXPECT_EQ(t.FirstFree, 0u);
  EXPECT_EQ(t.Stride, 24u);
  EXPECT_EQ(t.Count, 4u);
  EXPECT_EQ(t.Free, 4u);
  // The free slots form a chain: the first word of each is the index of the next, and the last
  // holds 4, equal to Count.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(SlotWord(t, i), i + 1);

  Hrx6_Ku__SlotTable again{};
  EXPECT_EQ(SyKi_l.SyKwi->MemTake(nullptr, &r, &again, 4, 24), 0u);
  EXPECT_EQ(r.Used, 106u) << "a failed carve changes nothing";
  EXPECT_EQ(again.First, nullptr);
  EXPECT_EQ(SyKi_l.SyKwi->MemTake(nullptr, &r, &again, 1, 14), 1u) << "exactly the rest fits";
  EXPECT_EQ(r.Used, 120u);

  SyKi_l.SyKwi->MemFree(nullptr, &r);
  EXPECT_EQ(r.Block, nullptr);
  EXPECT_EQ(r.Used | r.Size | r.Reserved, 0u);
  // The table services that do nothing report success.
  EXPECT_EQ(SyKi_l.SyKwi->MemTakeGrow(nullptr, &r, &t), 1u);
  EXPECT_EQ(SyKi_l.SyKwi->MemTableTake(nullptr, &r, &t), 1u);
}

TEST_F(RenderMemory, ResizeZeroesTheGrowthAndKeepsTheBlockOnFailure) {
  Hrx6_Ku__MemoryRecord r{};
  ASSERT_EQ(SyKi_l.SyKwi->MemResize(nullptr, &r, 16), 1u) << "an empty record is allocated";
  memset(r.Block, 0xAB, 16);
  ASSERT_EQ(SyKi_l.SyKwi->MemResize(nullptr, &r, 32), 1u);
  EXPECT_EQ(r.Size, 32u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r.Block[i], 0xAB);
  for (int i = 16; i < 32; ++i) EXPECT_EQ(r.Block[i], 0) << i;

  u8* before = r.Block;
  // MemResize reaches Realloc through the table, so from here on it fails whatever the size.
  Entry.Realloc = FailingRealloc;
  EXPECT_EQ(SyKi_l.SyKwi->MemResize(nullptr, &r, 1 << 20), 0u);
  EXPECT_EQ(r.Block, before) << "a failed resize keeps the old memory";
  EXPECT_EQ(r.Size, 32u);
  EXPECT_EQ(r.Block[0], 0xAB);
  SyKi_l.SyKwi->MemFree(nullptr, &r);
}

TEST(AlignedRealloc, AlignsCopiesAndFrees) {
  u8* p = (u8*)malloc(40);
  for (int i = 0; i < 40; ++i) p[i] = (u8)i;
  // Read before the call, since p no longer belongs to the test afterwards.
  size_t had = malloc_usable_size(p);
  u8* q = (u8*)aligned_realloc(p, 64, 100);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ((uintptr_t)q % 64, 0u);
  // 100 rounded up to a multiple of 64 is 128.
  EXPECT_GE(malloc_usable_size(q), 128u);
  for (size_t i = 0; i < 40 && i < had; ++i) EXPECT_EQ(q[i], (u8)i);
  free(q);

  u8* small = (u8*)malloc(8);
  memcpy(small, "abcdefg", 8);
  u8* grown = (u8*)aligned_realloc(small, 16, 100);  // the heap's own alignment: realloc
  ASSERT_NE(grown, nullptr);
  EXPECT_STREQ((char*)grown, "abcdefg");
  EXPECT_GE(malloc_usable_size(grown), 100u);
  free(grown);

  void* fresh = aligned_realloc(nullptr, 256, 10);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ((uintptr_t)fresh % 256, 0u);
  EXPECT_GE(malloc_usable_size(fresh), 256u);
  free(fresh);
  EXPECT_EQ(aligned_realloc(malloc(32), 64, 0), nullptr) << "a size of 0 frees";
}

TEST_F(RenderMemory, AllocationCallbacksLogByScope) {
  HriKx_v* ctx = nullptr;
  void* block = Hrx6_Ku__ChzFrz_KiVK_p(ctx, 100, 64, VK_SYSTEM_ALLOCATION_SCOPE_DEVICE);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ((uintptr_t)block % 64, 0u);
  block = HrxKu__ChyFrzGy_KiVK_p(ctx, block, 300, 64, VK_SYSTEM_ALLOCATION_SCOPE_INSTANCE);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ((uintptr_t)block % 64, 0u);
  Hrx6_Ku__ChxFrz_KiVK(ctx, block);
  Hrx6_Ku__ChxFrz_KiVK(ctx, nullptr);
  // 9 is not a Vulkan scope, which is what brings out the Unknown text in log[4].
  Hrx6_Ku__SmaSwiChz__KiVK(ctx, 4096, VK_INTERNAL_ALLOCATION_TYPE_EXECUTABLE, (VkSystemAllocationScope)9);
  Hrx6_Ku__SmaSwiChx_KiVK(ctx, 4096, VK_INTERNAL_ALLOCATION_TYPE_EXECUTABLE, VK_SYSTEM_ALLOCATION_SCOPE_COMMAND);
  const auto log = orvanta_test::LogLines();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].first, 41u);
  // rfind with position 0 is a prefix test; the address after 0x differs from run to run.
  EXPECT_EQ(log[0].second.rfind("VkMEM: Chz[ Frz_100 BroVx_64 ] CHIP { 0x", 0), 0u) << log[0].second;
  EXPECT_EQ(log[1].second.rfind("VkMEM: ChyGy [ Frz_300 BroVx_64 ] LIB { 0x", 0), 0u) << log[1].second;
  EXPECT_EQ(log[2].first, 41u);
  EXPECT_EQ(log[2].second.rfind("VkMEM: Chx { 0x", 0), 0u);
  EXPECT_EQ(log[3], std::make_pair(47u, std::string("VkMEM: Chx NULL")));
  EXPECT_EQ(log[4], std::make_pair(40u, std::string("VkMEM: DRIVER_Chz [ Frz_4096 AT_0 ] HrxKuJy Memory Scope Unknown.")));
  EXPECT_EQ(log[5], std::make_pair(40u, std::string("VkMEM: DRIVER_Chx [ Frz_4096 AT_0 ] HrxKuJy CMD")));
}
