/*
 * Calls the create and destroy hooks of the lane records directly, without the dispatch, and
 * checks which bytes of a record they touch. SetUp points the brain at a private stack of sixteen
 * slots and the cursor at slot 3 of it; Current then puts the record under test into that slot
 * before a hook runs. Where blocks are given back, the check compares the pool's free bytes, a
 * figure that settles only at a quiet point.
 */
#include <string.h>
#include <stdarg.h>
#include <unistd.h>

#include <vector>

#include "Hro3_Di.h"
#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

using CreateHook = u32 (*)(HriKx_v*, Hrx0_Ta__Cursor*, u32, u32, KuTi*);
using DestroyHook = u32 (*)(HriKx_v*, Hrx0_Ta__Cursor*, u32, KuTi*);

// The hooks read their element through the cursor's current-element slot:
// slot 3 of a small working stack.
class KindHooks : public StoreFixture {
 protected:
  static constexpr u32 kPackage = 5;
  static constexpr u32 kSlot = 3;
  // Brain.Slots keeps a bare pointer into this vector, so it must not be resized once SetUp has
  // run.
  std::vector<JzSpy__Ti_t> Slots = std::vector<JzSpy__Ti_t>(16);
  Hrx0_Ta__Cursor Cursor{};

  void SetUp() override {
    StoreFixture::SetUp();
    Brain.Slots = Slots.data();
    Cursor.ElementSlot = kSlot;
  }
  void Current(void* element, u32 index) {
    Slots[kSlot].Data = element;
    Slots[kSlot].Reference.Ti = index;
  }
  u32 FreeBytes() { return Pool->ListBytes[HRX6_TIHO]; }
};

TEST_F(KindHooks, CollectionRecordMarksAndRefreshesTheHeaderCopy) {
  JxKo__Ti_t* one = Collection(kPackage, 1);
  u8* record = (u8*)Collection(kPackage, 20);
  Current(record, 20);
  Cursor.Block = &one->JxKz_KuTi;
  Cursor.ElementBlock.TxVx = TxVx_Make(kPackage, 1);
  one->JxKz_KuTi.Fo += 1;  // as the add has just counted it
  TaTx__ChyYe__Jx__JxKo__Cha(&Brain, &Cursor, 4, 4, &one->JxKz_KuTi);
  EXPECT_EQ(record[92], 255);
  // The package holds a 152-byte copy of this descriptor at byte 216. The count changes again
  // before the destroy hook, so a copy left over from the create hook would differ at the second
  // comparison.
  EXPECT_EQ(memcmp((u8*)Package(kPackage) + 216, &one->JxKz_KuTi, 152), 0);
  one->JxKz_KuTi.Fo -= 1;
  TaTx__ChyYe__Jx__JxKo__Chi(&Brain, &Cursor, 0, &one->JxKz_KuTi);
  EXPECT_EQ(memcmp((u8*)Package(kPackage) + 216, &one->JxKz_KuTi, 152), 0);
  EXPECT_EQ(TxKo_Named(record), 0u);
}

TEST_F(KindHooks, EveryRecordKindMarks) {
  // Lane k + 1 sits at index k, and its kind word is four times the lane: 4 for the first, 28 for
  // the last.
  const CreateHook hooks[] = {TaTx__ChyYe__Jx__JxKo__Cha, TaTx__ChyYe__Ja__JaKo__Cha, TaTx__ChyYe__Ji__JiKo__Cha,
                              TaTx__ChyYe__Je__JeKo__Cha, TaTx__ChyYe__Jo__JoKo__Cha, TaTx__ChyYe__Ju__JuKo__Cha,
                              TaTx__ChyYe__Jy__JyKo__Cha};
  for (u32 k = 0; k < 7; ++k) {
    u8 record[608] = {};
    Current(record, 1);
    hooks[k](&Brain, &Cursor, 4 * (k + 1), 4 * (k + 1), nullptr);
    EXPECT_EQ(record[92], 255) << "lane " << k + 1;
    // With the mark taken back, an all-zero record shows that the hook left nothing else behind.
    record[92] = 0;
    for (u8 b : record) ASSERT_EQ(b, 0) << "lane " << k + 1;
  }
}

TEST_F(KindHooks, DestroyGivesTheBlocksBackAndClearsTheName) {
  const DestroyHook hooks[] = {TaTx__ChyYe__Ja__JaKo__Chi, TaTx__ChyYe__Ji__JiKo__Chi, TaTx__ChyYe__Je__JeKo__Chi,
                               TaTx__ChyYe__Jo__JoKo__Chi, TaTx__ChyYe__Ju__JuKo__Chi};
  for (u32 k = 0; k < 5; ++k) {
    const u32 lane = k + 2;
    u8* record = Record(kPackage, lane, 3);
    ASSERT_NE(record, nullptr);
    memset(record + 104, 0, 3 * 152);
    Hrx2_Tz__QuietPoint(&Brain);  // nothing given back before waits
    const u32 free_before = FreeBytes();
    const u32 id = TxVx_Make(kPackage, 3);
    for (u32 sub = 1; sub <= 3; ++sub) {
      TaDx layout{};
      // Lane 2 gives kind words 9 to 11 and lane 6 gives 25 to 27. The element sizes 40, 80 and
      // 120 differ so that mixed-up descriptors would show.
      layout.KindWord = 4 * lane + sub;
      const KuTi__Pair pair{id, 4 * lane + sub};
      ASSERT_EQ(KuTi__Chz_Yz(&Brain, TxKo_KuTi(record, sub), &pair, 0, 40 * sub, 5, 5 + 100 * sub, &layout, 1), 0u);
    }
    // Without this drop, the equality after the destroy hook would hold even if no memory had come
    // from this pool list.
    ASSERT_LT(FreeBytes(), free_before);
    // Bytes 8 to 11 of the record must survive the hook, although TxKo_Named reads zero
    // afterwards.
    const u32 name_low = ((u32*)record)[2];
    Current(record, 3);
    hooks[k](&Brain, &Cursor, 0, nullptr);
    Hrx2_Tz__QuietPoint(&Brain);  // the blocks' memory goes back here
    EXPECT_EQ(FreeBytes(), free_before) << "lane " << lane;
    for (u32 sub = 1; sub <= 3; ++sub) {
      const KuTi* d = TxKo_KuTi(record, sub);
      EXPECT_EQ(d->Data, nullptr);
      EXPECT_EQ(d->Fo, 5u);  // the descriptor keeps its counts
      EXPECT_EQ(d->ElementSize, 40 * sub);
    }
    EXPECT_EQ(TxKo_Named(record), 0u);
    EXPECT_EQ(((u32*)record)[2], name_low);
    for (auto* g : Brain.GateSlots) EXPECT_EQ(g, nullptr);
  }
}

TEST_F(KindHooks, DestroyWithoutMemoryFreesNothing) {
  u8 record[608] = {};
  record[12] = 7;
  TxKo_KuTi(record, 2)->HrxKuHi = 10;  // capacity without memory
  TxKo_KuTi(record, 3)->Data = (u8*)16;  // memory pointer without capacity
  const u32 free_before = FreeBytes();
  Current(record, 1);
  TaTx__ChyYe__Je__JeKo__Chi(&Brain, &Cursor, 0, nullptr);
  EXPECT_EQ(FreeBytes(), free_before);
  EXPECT_EQ(TxKo_Named(record), 0u);
  EXPECT_EQ(TxKo_KuTi(record, 3)->Data, (u8*)16);
}

TEST_F(KindHooks, JoDzSeedsDistinctStates) {
  u8 element[80] = {};
  Current(element, 4);
  TaTx__ChyYe__Jo__JoDz__Cha(&Brain, &Cursor, 22, 22, nullptr);
  u32 index, first, second;
  memcpy(&index, element + 24, 4);
  memcpy(&first, element + 64, 4);
  EXPECT_EQ(index, 4u);
  // The expected seed has the index in its high half and the low 16 bits of the element's address
  // below it, and is advanced once: index 4 at an address ending in 0x1230 starts from 0x00041230.
  u32 want = 4u << 16 | (u32)((uintptr_t)element & 0xFFFF);
  Hro3_Di_LCG__YzChyYa(&want);
  EXPECT_EQ(first, want);
  Current(element, 5);  // another index in the same memory
  TaTx__ChyYe__Jo__JoDz__Cha(&Brain, &Cursor, 22, 22, nullptr);
  memcpy(&second, element + 64, 4);
  EXPECT_NE(first, second);
}

// The fatal slot of the death test prints the report and ends the process.
void PrintAndExit(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "fatal %u/%u: ", code, sub);
  vfprintf(stderr, format, args);
  va_end(args);
  // _exit skips the stdio cleanup, so the text is flushed by hand.
  fflush(stderr);
  _exit(3);
}

TEST_F(KindHooks, TypeRecordDestroyStops) {
  Launch.Fatal = PrintAndExit;
  u8 record[208] = {};
  Current(record, 1);
  EXPECT_EXIT(TaTx__ChyYe__Jy__JyKo__Chi(&Brain, &Cursor, 0, nullptr), testing::ExitedWithCode(3),
              "fatal 71/15: !-CODE TODO-!\n@ JiDru\\[ C11 \\]:\n- Va: TaTx__ChyYe__Jy__JyKo__Chi\n- ToKz: "
              "Hrx0_Ta09__Tx7__Jy\n- Gwx: 27");
}

}  // namespace
}  // namespace orvanta_test
