/*
 * Checks the slot stack of a brain: how an index is resolved, how pushes take a slot and data-area
 * bytes, how refusals are reported, and how the thinking space is handed out and taken back. Most
 * tests build a TestBrain with a chosen next free slot, push, and then read the slot, the frame's
 * NextFree and DataUsed, and the context's Status. A refused push runs the error operation at cell
 * (4, 1) of the verb table; an ErrorCounter swaps that cell for a counter and must be alive before
 * the failing call. Failures that end the process are run in death tests.
 */
#include <gtest/gtest.h>

#include <string.h>
#include <sys/resource.h>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "LogRecorder.h"
#include "TestBrain.h"

using namespace orvanta_test;

namespace {

// Shared by all tests in the process; each new ErrorCounter sets it back to 0.
int gErrorRuns;
// Leaves the context alone, so the Status and CurrentSlot a test reads after a failure were set by
// the failing operation itself.
u64 CountError(HriKx_v*) {
  ++gErrorRuns;
  return 0;
}

// Counts runs of the error operation for the test's life.
struct ErrorCounter {
  JiWx__Handler Old;
  // Setting a cell returns the handler it held, which is kept so that the destructor can put it
  // back for the tests that follow.
  ErrorCounter() : Old(Hrx5_Ji__VerbTable__Set(4, 1, CountError)) { gErrorRuns = 0; }
  ~ErrorCounter() { Hrx5_Ji__VerbTable__Set(4, 1, Old); }
};

// Reads the type code, four bytes at offset 8 of the slot's type record. The slot must have had a
// type record set, since the pointer is followed unchecked.
u32 CodeOf(const JzSpy__Ti_t& s) {
  u32 code;
  memcpy(&code, (const u8*)s.TypeRecord + 8, 4);
  return code;
}

class StackTest : public RecordingEnv {};

// Indices up to 0xEFFF are absolute. From 0xF000 on they count from the base given as TestBrain's
// third argument: 0xF003 is 3 + 57 = 60, and 0xFFFE is 4094 + 57 = 4151. The function and inline
// forms are held to the same answer so that they cannot drift apart.
TEST_F(StackTest, SlotIndexRule) {
  TestBrain b(1, 100, 57);
  const struct {
    u32 Index, Absolute;
  } cases[] = {{0, 0}, {5, 5}, {0xEFFF, 61439}, {0xF000, 57}, {0xF003, 60}, {0xFFFE, 0xFFE + 57}};
  for (const auto& c : cases) {
    EXPECT_EQ(Hri1_Sz__JzSpy__Vx_wu(&b.Ctx, c.Index), c.Absolute) << std::hex << c.Index;
    EXPECT_EQ(Hri1_Sz__JzSpy_p(&b.Ctx, c.Index), &b.Slot(c.Absolute));
    EXPECT_EQ(Hri1_Sz__JzSpy_At(&b.Ctx, c.Index), &b.Slot(c.Absolute)) << "inline form, " << std::hex << c.Index;
    EXPECT_EQ(Hri1_Sz__JzSpy__JyAt(&b.Slot(c.Absolute)), Hri1_Sz__JzSpy__Jy_wu(&b.Slot(c.Absolute)));
  }
}

// Every push on a full stack fails the same way and leaves it full.
TEST_F(StackTest, PushOnFullStackFailsThroughTheErrorOperation) {
  const u32 ref[4] = {0, 0x400016, 442, 0x504};
  // The pushes take different arguments; lambdas without captures bring them to one function
  // pointer type so a single loop can check them all.
  const struct {
    const char* Name;
    u16 (*Push)(HriKx_v*, const u32*);
  } pushes[] = {
      {"empty", [](HriKx_v* c, const u32*) { return Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(c); }},
      {"copy", [](HriKx_v* c, const u32*) { return Hri1_Sz__JzSpy__ChaCho__JzSpy_w(c, 3, nullptr); }},
      {"reference", [](HriKx_v* c, const u32* r) { return Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(c, 0, 4, (const ToVy*)r); }},
      {"reference+data",
       [](HriKx_v* c, const u32* r) { return Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(c, 4, (const ToVy*)r, nullptr); }},
      {"outside", [](HriKx_v* c, const u32*) { return Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(c, 167, nullptr); }},
      {"element", [](HriKx_v* c, const u32*) { return Hri1_Sz__JzSpyCha__Ti__JzSpy_w(c, 4, nullptr, nullptr, 0); }},
      {"typed value", [](HriKx_v* c, const u32*) { return Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(c, 578, nullptr); }},
  };
  for (const auto& p : pushes) {
    // A fresh counter and brain for each push, so that one error run and the final state belong to
    // this push only.
    ErrorCounter errors;
    TestBrain b(1, kSlotNone);
    // Any value but 0 would do: it makes the reset of the current slot to 0 visible.
    b.Frame().CurrentSlot = 7;
    EXPECT_EQ(p.Push(&b.Ctx, ref), 0) << p.Name;
    EXPECT_EQ(b.Ctx.Status, ORV_STACK_FULL) << p.Name;
    EXPECT_EQ(b.Frame().CurrentSlot, 0) << p.Name;
    EXPECT_EQ(gErrorRuns, 1) << p.Name;
    EXPECT_EQ(b.Frame().NextFree, kSlotNone) << p.Name;
    EXPECT_EQ(b.Frame().DataUsed, 0u) << p.Name;
  }
}

// 0xFFFE is the last slot that can be taken. Taking it succeeds with status 0 and moves NextFree
// to kSlotNone, which is what the next push recognises as full; that push returns 0.
TEST_F(StackTest, LastSlotFillsTheStack) {
  ErrorCounter errors;
  TestBrain b(1, 0xFFFE, 3);
  EXPECT_EQ(Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(&b.Ctx), 0xFFFE);
  EXPECT_EQ(b.Frame().NextFree, kSlotNone);
  EXPECT_EQ(b.Ctx.Status, 0);
  EXPECT_EQ(Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(&b.Ctx), 0);
  EXPECT_EQ(b.Ctx.Status, ORV_STACK_FULL);
  EXPECT_EQ(b.Frame().NextFree, kSlotNone);
  EXPECT_EQ(gErrorRuns, 1);
}

// An overwrite does not compare the index with NextFree: slot 4151 is written although only 20 are
// in use. The 0xAB fill shows which fields the operation sets and which it leaves.
TEST_F(StackTest, EmptyOverwriteAcceptsIndicesUpTo0xFFFE) {
  ErrorCounter errors;
  TestBrain b(1, 20, 57);
  JzSpy__Ti_t& target = b.Slot(0xFFE + 57);
  memset(&target, 0xAB, sizeof target);
  Hri1_Sz__JzSpy__ChyJyHo(&b.Ctx, 0xFFFE);
  EXPECT_EQ(target.Reference.Brz_NoVy.KiTo_q, 3u);
  EXPECT_EQ(target.Reference.Ti | target.Reference.TxVx | target.Reference.Brz_NoVy.TiNy_wJy, 0u);
  EXPECT_EQ(target.Data, (void*)&target.Reference);
  EXPECT_EQ(target.Kind, 0xABABABABu);  // the slot kind is left as it was
  EXPECT_EQ(CodeOf(target), 0u);
  EXPECT_EQ(gErrorRuns, 0);

  // One past the highest index accepted. The error is the same as for a full stack, and the
  // element overwrite below refuses 0x10000 in the same way.
  Hri1_Sz__JzSpy__ChyJyHo(&b.Ctx, 0xFFFF);
  EXPECT_EQ(b.Ctx.Status, ORV_STACK_FULL);
  EXPECT_EQ(gErrorRuns, 1);
  Hri1_Sz__JzSpy__ChyTi(&b.Ctx, 0x10000, nullptr, nullptr, 0);
  EXPECT_EQ(gErrorRuns, 2);
}

// 13 is rounded up to 16, so the value fills bytes 16 to 199 and bytes 13 to 15 stay unused. The
// second value starts at 200, already a multiple of 8, and ends at 288. With a null source the
// bytes are zeroed, otherwise they are copied from it.
TEST_F(StackTest, TypedValueInTheDataAreaIsAlignedAndZeroed) {
  TestBrain b(3, 12);
  b.Frame().DataUsed = 13;
  memset(b.DataArea.data(), 0xEE, 256);
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 578, nullptr);
  ASSERT_EQ(n, 12);
  const JzSpy__Ti_t& s = b.Slot(12);
  EXPECT_EQ(s.Kind, JZSPY_KIND_VALUE);
  EXPECT_EQ(s.Data, b.DataArea.data() + 16);
  EXPECT_EQ(b.Frame().DataUsed, 16u + 184u);
  // The reference begins with the slot's own number, 12, and has the type code as its third word.
  const u32 expected[4] = {12, 3, 578, 2};
  EXPECT_EQ(memcmp(&s.Reference, expected, 16), 0);
  EXPECT_EQ(CodeOf(s), 578u);
  for (u32 i = 0; i < 184; ++i) ASSERT_EQ(b.DataArea[16 + i], 0) << i;
  EXPECT_EQ(b.DataArea[15], 0xEE);  // the alignment gap is left alone

  const u8 source[88] = {1, 2, 3, 4, 5, 6, 7, 8};
  const u16 m = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 122, source);
  EXPECT_EQ(m, 13);
  EXPECT_EQ(memcmp(b.Slot(13).Data, source, sizeof source), 0);
  EXPECT_EQ(b.Frame().DataUsed, 200u + 88u);
}

TEST_F(StackTest, DataAreaLimit) {
  ErrorCounter errors;
  TestBrain b(1, 12);
  // 8-byte aligned, 88 bytes: ends at 524,272 (room left), or would end at
  // 524,280, one byte past what the area holds.
  b.Frame().DataUsed = 524184;
  EXPECT_EQ(Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 122, nullptr), 12);
  EXPECT_EQ(b.Frame().DataUsed, 524272u);
  b.Frame().DataUsed = 524185;  // rounds up to 524,192
  EXPECT_EQ(Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 122, nullptr), 0);
  EXPECT_EQ(b.Ctx.Status, ORV_DATA_FULL);
  // A refused value gives back neither 0 bytes nor the rounding: DataUsed is exactly what it was
  // before, not 524,192.
  EXPECT_EQ(b.Frame().DataUsed, 524185u);
  EXPECT_EQ(b.Slot(13).Kind, JZSPY_KIND_VALUE);  // the taken slot keeps its half-filled state
  EXPECT_EQ(gErrorRuns, 1);
}

// A value of this type fits into the slot's reference, so Data points back into the slot and
// DataUsed does not move. The type is kept above the low five bits: 436 * 32 + 3 = 0x3683. An
// empty value has the plain 3, which is type 0 in the same layout.
TEST_F(StackTest, InlineTypedValueLivesInTheSlot) {
  TestBrain b(1, 40);
  b.Frame().DataUsed = 100;
  const u8 mark[8] = {9, 8, 7, 6, 5, 4, 3, 2};
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 436, mark);
  ASSERT_EQ(n, 40);
  const JzSpy__Ti_t& s = b.Slot(40);
  EXPECT_EQ(s.Reference.Brz_NoVy.KiTo_q, 0x3683u);
  EXPECT_EQ(s.Data, (void*)&s.Reference);
  EXPECT_EQ(memcmp(&s.Reference, mark, 8), 0);
  EXPECT_EQ(s.Reference.Brz_NoVy.TiNy_wJy, 0u);
  EXPECT_EQ(b.Frame().DataUsed, 100u);
  EXPECT_EQ(CodeOf(s), 436u);
}

TEST_F(StackTest, UnknownTypeIsWrongType) {
  ErrorCounter errors;
  TestBrain b(1, 12);
  EXPECT_EQ(Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 99999, nullptr), 0);
  EXPECT_EQ(b.Ctx.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(gErrorRuns, 1);
  EXPECT_EQ(FindLog("Fn STUB_ONLY = Hri1_Sz__TypeRecordStandIn").size() <= 1, true);
}

TEST_F(StackTest, ReferencePushes) {
  TestBrain b(2, 20);
  // An immediate reference: its data is the slot's own reference bytes.
  const u32 immediate[4] = {77, 0, 0, (436u << 5) | 3};
  EXPECT_EQ(Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(&b.Ctx, 0, 2, (const ToVy*)immediate), 20);
  EXPECT_EQ(b.Slot(20).Kind, 2u);
  EXPECT_EQ(b.Slot(20).Data, (void*)&b.Slot(20).Reference);
  EXPECT_EQ(memcmp(&b.Slot(20).Reference, immediate, 16), 0);

  // Only the pointer is stored, not the int behind it, so what it points to must live as long as
  // the slot is used.
  int outside = 5;
  EXPECT_EQ(Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(&b.Ctx, 167, &outside), 21);
  const u32 expected[4] = {21, 0, 167, 2};
  EXPECT_EQ(b.Slot(21).Kind, JZSPY_KIND_OUTSIDE);
  EXPECT_EQ(memcmp(&b.Slot(21).Reference, expected, 16), 0);
  EXPECT_EQ(b.Slot(21).Data, &outside);
  EXPECT_EQ(CodeOf(b.Slot(21)), 167u);

  const u32 queue[4] = {0, 0x400016, 442, 0x504};
  EXPECT_EQ(Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(&b.Ctx, 4, (const ToVy*)queue, &outside), 22);
  EXPECT_EQ(b.Slot(22).Data, &outside);
  EXPECT_EQ(memcmp(&b.Slot(22).Reference, queue, 16), 0);

  // The copy is byte for byte, so slots 21 and 23 now point at the same outside int.
  JzSpy__Ti_t* copy = nullptr;
  EXPECT_EQ(Hri1_Sz__JzSpy__ChaCho__JzSpy_w(&b.Ctx, 21, &copy), 23);
  EXPECT_EQ(copy, &b.Slot(23));
  EXPECT_EQ(memcmp(copy, &b.Slot(21), sizeof *copy), 0);
}

// The cursor's block reference sits at byte 48. The pushed slot takes its last three words
// unchanged and puts the element number, 9, in the first.
TEST_F(StackTest, ElementPushTakesTheCursorsBlockReference) {
  TestBrain b(1, 12);
  alignas(8) u8 cursor[112] = {};
  const u32 block[4] = {0, 0x140001A, 434, 0x507};
  memcpy(cursor + 48, block, 16);
  u8 element[32];
  EXPECT_EQ(Hri1_Sz__JzSpyCha__Ti__JzSpy_w(&b.Ctx, 4, (const Hrx0_Ta__Zz__Jy*)cursor, element, 9), 12);
  const u32 expected[4] = {9, 0x140001A, 434, 0x507};
  EXPECT_EQ(memcmp(&b.Slot(12).Reference, expected, 16), 0);
  EXPECT_EQ(b.Slot(12).Data, element);
  // Without an element: the empty value, the kind of an overwrite unchanged.
  b.Slot(12).Kind = 4;
  Hri1_Sz__JzSpy__ChyTi(&b.Ctx, 12, (const Hrx0_Ta__Zz__Jy*)cursor, nullptr, 9);
  EXPECT_EQ(b.Slot(12).Reference.Brz_NoVy.KiTo_q, 3u);
  EXPECT_EQ(b.Slot(12).Kind, 4u);
}

// The index counts 16-bit words in the current slot's value, so word 2 is bytes 4 and 5. Word 1 is
// still 0 because the value was pushed without a source and therefore zeroed.
TEST_F(StackTest, ArgumentWordGoesIntoTheCurrentValue) {
  TestBrain b(1, 12);
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&b.Ctx, 558, nullptr);
  b.Frame().CurrentSlot = n;
  Hri1_Sz__JiSx__ChyToVx(&b.Ctx, 2, 300);
  EXPECT_EQ(((u16*)b.Slot(n).Data)[2], 300);
  EXPECT_EQ(((u16*)b.Slot(n).Data)[1], 0);
}

// After memory has moved, slots whose Data lies in the old range get their pointer worked out
// again from their reference. The range starts 32 bytes into the array so that the addresses just
// outside it, one below and one above, still belong to the array.
TEST_F(StackTest, MovedMemoryIsReResolvedOnlyInGuardedMode) {
  TestBrain b(1, 4);
  alignas(16) static u8 memory[128];
  u8* moved = memory + 32;  // the range [moved, moved + 64]
  // These are empty values, whose data is their own reference; that is the address a re-resolved
  // slot must come back to.
  for (u32 i = 0; i < 4; ++i) Hri1_Sz__JzSpy__ChyJyHo(&b.Ctx, i);
  b.Slot(0).Data = moved;        // start of the range
  b.Slot(1).Data = moved + 64;   // end of the range (inclusive)
  b.Slot(2).Data = moved + 65;   // outside
  b.Slot(3).Data = moved - 1;    // outside
  JzKo__JzSpy__FuGry__KoVy_Yz(&b.Ctx, moved, 64);
  EXPECT_EQ(b.Slot(0).Data, moved);  // flag 0x2 clear: nothing happens
  SyKi_l.Flags |= 0x2;
  JzKo__JzSpy__FuGry__KoVy_Yz(&b.Ctx, moved, 64);
  EXPECT_EQ(b.Slot(0).Data, (void*)&b.Slot(0).Reference);
  EXPECT_EQ(b.Slot(1).Data, (void*)&b.Slot(1).Reference);
  EXPECT_EQ(b.Slot(2).Data, moved + 65);
  EXPECT_EQ(b.Slot(3).Data, moved - 1);
}

TEST_F(StackTest, ContextCreation) {
  HriKx_v c;
  // Filled with a non-zero byte, so the nulls and zeros checked below must have been written by
  // the context's creation.
  memset(&c, 0x5A, sizeof c);
  Hri1_Sz__HriKx__Ya(&c, 0);
  EXPECT_EQ(c.BrainNumber, 0u);
  EXPECT_EQ(c.PhaseSeen, 15);
  EXPECT_EQ(c.ThinkingSpace, nullptr);
  EXPECT_EQ(c.GateSlots[15], nullptr);
  EXPECT_EQ(c.TopicFrame, nullptr);
  // Brain 0 has no space: its requests come from the heap.
  void* p = Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&c, 32);
  ASSERT_NE(p, nullptr);
  Hri1_Sz__JzKo_v__WzSx_Chi(&c, p, 32);

  Hri1_Sz__HriKx__Ya(&c, 4);
  EXPECT_EQ(c.BrainNumber, 4u);
  ASSERT_NE(c.ThinkingSpace, nullptr);
  EXPECT_EQ(c.ThinkingUsed, 0u);
  // Ending the context gives up its space and clears the pointer.
  Hri1_Sz__HriKx__Yi(&c);
  EXPECT_EQ(c.ThinkingSpace, nullptr);
}

// Requests are cut from the front of the space by raising ThinkingUsed. After 524,279 bytes not
// even one more fits, so the next request comes from the heap and leaves the count alone. Giving
// back must pass the size of the request, because the count is lowered by it.
TEST_F(StackTest, ThinkingSpaceBumpsAndOverflowsToTheHeap) {
  TestBrain b(1);
  u8* space = b.Ctx.ThinkingSpace;
  u8* all = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 524279);
  EXPECT_EQ(all, space);
  EXPECT_EQ(b.Ctx.ThinkingUsed, 524279u);
  u8* extra = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 1);
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra < space || extra >= space + kThinkingSpaceSize);
  EXPECT_EQ(b.Ctx.ThinkingUsed, 524279u);
  Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, extra, 1);  // freed (the sanitizer build checks)
  EXPECT_EQ(b.Ctx.ThinkingUsed, 524279u);
  Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, all, 524279);
  EXPECT_EQ(b.Ctx.ThinkingUsed, 0u);

  // Last in, first out.
  u8* a = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 100);
  u8* c = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 28);
  // Blocks are packed without rounding: the second starts right at byte 100, which is not a
  // multiple of 8.
  EXPECT_EQ(c, a + 100);
  Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, c, 28);
  Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, a, 100);
  EXPECT_EQ(b.Ctx.ThinkingUsed, 0u);
}

using ThinkingSpaceDeathTest = StackTest;

// Two blocks of 16 are taken, so 32 bytes are in use. Giving back the first while the second is on
// top breaks the last-in, first-out order, and giving back 64 exceeds what is in use; both must
// end the process with code 255.
TEST_F(ThinkingSpaceDeathTest, GiveBackOutOfOrderEndsTheProcess) {
  const struct {
    const char* Name;
    u32 GiveFirst;  // 0: the first block, 1: more than is in use
  } cases[] = {{"first block while the second is taken", 0}, {"more than in use", 1}};
  for (const auto& c : cases) {
    // The pattern is matched against standard error only, so the child sends its standard output
    // there first. The exit(0) at its end is reached only if the give-back returns, and then fails
    // the expected code.
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SyKi_l.MoDz = &MoDz__Table;
          TestBrain b(1);
          void* first = Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 16);
          Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(&b.Ctx, 16);
          if (c.GiveFirst == 0)
            Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, first, 16);
          else
            Hri1_Sz__JzKo_v__WzSx_Chi(&b.Ctx, first, 64);
          exit(0);
        },
        ::testing::ExitedWithCode(255), "Hri1_Sz06__WzSx.*Gwx: 41")
        << c.Name;
  }
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {
// With no address space left for the thinking space, a new context ends the
// process with its report (the shut-down after it has no memory either, so
// only the report and the end are checked).
TEST_F(ThinkingSpaceDeathTest, ContextWithoutMemoryEndsTheProcess) {
  // The limit of 1 MiB is set in the child, so the test process keeps its memory. The context is
  // static so that its storage exists before the limit applies. Any non-zero wait status passes,
  // whether the child exits with an error or is killed by a signal.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        SyKi_l.MoDz = &MoDz__Table;
        static HriKx_v c;
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 1 << 20;
        setrlimit(RLIMIT_AS, &limit);
        Hri1_Sz__HriKx__Ya(&c, 2);
        exit(0);
      },
      [](int status) { return status != 0; }, "Brain Local Thinking Space exceeds Available Memory.");
}
}  // namespace
#endif
