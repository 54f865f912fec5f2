// Minds and topic frames on the system tables of the test store.
#include <gtest/gtest.h>

#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "RuntimeStore.h"

using namespace orvanta_test;

namespace {

// Fixture for tests that attach a brain to the test store's tables and then run topic operations
// on it. B stays null until a test sets it with MindBrain or BrainRow, so F() and Dispatch must
// not be used earlier. F() reads B->TopicFrame afresh at each call; a test that needs the old
// frame after an operation moved it has to keep its own pointer.
class Minds : public RuntimeStore {
 protected:
  void SetUp() override {
    RuntimeStore::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the set-up would go on to FakeQueueCells with a store that is not ready.
    if (HasFatalFailure()) return;
    FakeQueueCells();
  }
  // Runs the operation at a row and column of the verb table. In these tests (4, 4) opens a nested
  // topic, (4, 5) unwinds the current one and (4, 6) forgets it.
  u64 Dispatch(u32 row, u32 column) { return Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column); }
  JzNz__Ti_t* F() { return B->TopicFrame; }
  HriKx_v* B = nullptr;
};

// The low half of a reference is the row and the low byte of its high half the table:
// 0x40001A00000002 is row 2 of table 0x1A = 26, the same record the Mind pointer is compared with.
// Brain 2's first topic frame is row 128 and its first slot row 65535, which is exactly one
// MaxDepth and one MaxSlots into the tables.
TEST_F(Minds, SetUpBuildsTheTenInitialSlots) {
  B = MindBrain(2);
  ASSERT_EQ(B->Status, 0) << All();
  EXPECT_EQ(B->Mind, (JzKo__Ti_t*)Record(1, 26, 2));
  EXPECT_EQ(B->MindReference, 0x40001A00000002ull);
  EXPECT_EQ(B->Mind->Depth, 1);
  EXPECT_EQ(B->Mind->MaxDepth, 128);
  EXPECT_EQ(B->Mind->MaxSlots, 65535);
  EXPECT_EQ(B->Mind->MaxData, 524280u);
  EXPECT_EQ(B->Mind->Situation, 0x40001B00000001ull);
  EXPECT_EQ(B->Mind->SituationCopy, 0x40001B00000001ull);
  EXPECT_EQ(B->Mind->Topics, 0x40001C00000001ull);
  EXPECT_EQ(B->Mind->Thoughts, 0x40001E00000001ull);
  EXPECT_EQ(B->Mind->Examples, 0x40001D00000001ull);
  // Brain 2 lives in group 1 of each table.
  EXPECT_EQ((u8*)F(), Record(1, 28, 128));
  EXPECT_EQ((u8*)B->Slots, Record(1, 30, 65535));
  EXPECT_EQ(B->DataArea, Record(1, 29, kThinkingSpaceSize));

  // Slots 0 to 9 are taken. The data area holds 184 bytes for slot 2 and three times 112 for slots
  // 7 to 9, so 184 + 336 = 520.
  EXPECT_EQ(F()->NextFree, 10);
  EXPECT_EQ(F()->DataUsed, 520u);
  EXPECT_TRUE(Find("JzNz__0 JzTe__YaFrz_").empty()) << All();
  struct Expect {
    u32 Slot, Kind, Type;
  };
  // The kind 28 entries point at storage outside the data area, as the checks on Data below show,
  // and so add nothing to DataUsed.
  const Expect slots[] = {{1, 28, 122}, {2, 5, 578}, {3, 28, 113}, {4, 28, 167}, {5, 28, 167},
                          {6, 28, 167}, {7, 5, 543}, {8, 5, 543}, {9, 5, 543}};
  for (const Expect& e : slots) {
    SCOPED_TRACE(e.Slot);
    EXPECT_EQ(B->Slots[e.Slot].Kind, e.Kind);
    EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(&B->Slots[e.Slot]), e.Type);
  }
  EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(&B->Slots[0]), 0u);
  EXPECT_EQ(B->Slots[0].Reference.Brz_NoVy.KiTo_q, 3u);
  EXPECT_EQ(B->Slots[1].Data, Record(1, 25, 2));
  EXPECT_EQ(B->Slots[1].Reference.Ti, 1u);
  EXPECT_EQ(B->Slots[2].Data, (void*)B->WorkPlan);
  EXPECT_EQ(B->Slots[3].Data, (void*)&B->WorkPlan->StartTime);
  // Slots 4 to 6 and 7 to 9 run in parallel: queue q has its reference in slot 4 + q and its
  // cursor in slot 7 + q.
  for (u32 q = 0; q < 3; ++q) {
    EXPECT_EQ(B->Slots[4 + q].Data, &SyKi_l.SlotDefaults.QueueRefs[q]);
    EXPECT_EQ(FakeCursorQueue(B->Slots[7 + q].Data), q);
  }
  EXPECT_EQ(B->GateSlots[11], nullptr);  // C.3 closed again
}

// The replaced cell pushes an empty slot where a 112-byte cursor would go. Each still takes a
// slot, so NextFree stays 10, but no data bytes, so only the 184 of slot 2 remain out of 520. The
// cell has to be in place before MindBrain, which runs the set-up.
TEST_F(Minds, AnInitialDataAreaOfAnotherSizeIsLoggedAndTheSetUpGoesOn) {
  Cell(2, 3, [](HriKx_v* ctx) -> u64 { return Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx); });
  B = MindBrain(3);
  EXPECT_EQ(F()->DataUsed, 184u);
  EXPECT_EQ(F()->NextFree, 10);
  EXPECT_EQ(CodeOf("JzNz__0 JzTe__YaFrz_184  Kri__Frz_520"), 205) << All();
  EXPECT_EQ(CodeOf("TOPIC's EXAMPLE_STACK's BYTE_OFFSET FAIL"), 205);
  EXPECT_EQ(CodeOf("INITIAL MIND IDEAS_USED^JyTra:\n- 0) WORK_PROFILE"), 201);
}

// Creating the context leaves the mind and topic frame null, and the refused attach reports status
// 25 without filling them in, so F() would return null here.
TEST_F(Minds, ABrainWithoutGroupsIsLeftUnattached) {
  B = BrainRow(0);
  Hri1_Sz__HriKx__Ya(B, 0);
  Hri1_Sz__HriKx__JzKo__ChyNy_Tru(B, 0);
  EXPECT_EQ(B->Status, 25);
  EXPECT_EQ(B->Mind, nullptr);
}

// The second argument has 1 in its high half and 0 in its low half; that takes the restore path,
// where the plain 0 of the test above does not. The fatal report is collected in FatalRecords
// instead of ending the process, so the test can go on and read it.
TEST_F(Minds, RestoringAStoredMindIsUnfinished) {
  B = MindBrain(2);
  Hri1_Sz__HriKx__JzKo__ChyNy_Tru(B, 0x100000000ull);
  EXPECT_EQ(CodeOf("Need to restore the Work Handles in Topic 0"), 205);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 207u);
  EXPECT_EQ(FatalRecords()[0].Sub, 15u);
  EXPECT_NE(FatalRecords()[0].Text.find("- Va: Hri1_Sz__HriKx__JzKo__ChyNy_Tru\n- ToKz: Hri1_Sz02__JzKo\n- Gwx: 347"),
            std::string::npos)
      << FatalRecords()[0].Text;
}

TEST_F(Minds, ConsiderOpensANestedTopicWithItsParentsState) {
  B = MindBrain(2);
  F()->CurrentSlot = 7;
  YxToGate gate{};
  F()->Gate = &gate;
  // Column 6 is planted on purpose: had the parent's frame been copied before the dispatch noted
  // its own address, the child would show 0x400000006 and not 0x400000004.
  F()->Dispatch = 0x400000006;
  JzNz__Ti_t* parent = F();
  Dispatch(4, 4);
  EXPECT_EQ(B->Mind->Depth, 2);
  // Frames lie next to each other, so opening a topic moves the pointer one frame on and leaves
  // the parent's frame intact for the return.
  ASSERT_EQ(F(), parent + 1);
  EXPECT_EQ(F()->CurrentSlot, 7);
  EXPECT_EQ(F()->NextFree, 10);
  EXPECT_EQ(F()->DataUsed, 520u);
  EXPECT_EQ(F()->Gate, &gate);
  EXPECT_EQ(F()->Dispatch, 0x400000004ull);  // the dispatch wrote its own address first
  EXPECT_EQ(CodeOf("Topic Consider"), 200);
  // A relative index now counts from the parent's next free slot.
  EXPECT_EQ(Hri1_Sz__JzSpy__Vx_wu(B, 0xF003), 13u);
  // Pushes in the topic are gone when it is forgotten.
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 113, nullptr);
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  // The two pushes took slots 10 and 11.
  EXPECT_EQ(F()->NextFree, 12);
  // The child got a copy of the parent's gate pointer. It is cleared here so that the child holds
  // none when it is forgotten; the parent's own pointer is cleared at the end, because gate is a
  // local of this test.
  F()->Gate = nullptr;
  ClearLog();
  Dispatch(4, 6);
  EXPECT_EQ(B->Mind->Depth, 1);
  EXPECT_EQ(F(), parent);
  EXPECT_EQ(F()->NextFree, 10);
  EXPECT_EQ(F()->DataUsed, 520u);
  EXPECT_EQ(CodeOf("Topic Forget"), 200);
  parent->Gate = nullptr;
}

// Both limits are tried on each side. A parent at 0xFFF5 still has ten slots left, 0xFFF5 to
// 0xFFFE, and opens; at 0xFFF6 there are nine and the status is 30. That failure comes after the
// depth has gone up to 2, while the depth failure, 29, leaves the topic where it was.
TEST_F(Minds, ConsiderFailures) {
  struct Case {
    const char* Name;
    u32 Depth;
    u16 NextFree;
    i32 Status;
    u32 DepthAfter;
  };
  const Case cases[] = {
      {"depth 127 is the last", 127, 10, 29, 127},
      {"depth 126 opens 127", 126, 10, 0, 127},
      {"parent next free 0xFFF6", 1, 0xFFF6, 30, 2},
      {"parent next free 0xFFF5", 1, 0xFFF5, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    B = MindBrain(2);
    // Places the brain at the wanted depth without opening every topic. The pointer and Depth must
    // move together: frame index is always depth minus one.
    B->TopicFrame += c.Depth - 1;
    B->Mind->Depth = (u8)c.Depth;
    F()->NextFree = c.NextFree;
    F()->CurrentSlot = 5;
    JzNz__Ti_t* before = F();
    Dispatch(4, 4);
    EXPECT_EQ(B->Status, c.Status);
    EXPECT_EQ(B->Mind->Depth, c.DepthAfter);
    // The difference is 1 when a frame was entered and 0 when the depth limit refused it.
    EXPECT_EQ(F(), before + (c.DepthAfter - c.Depth));
    EXPECT_EQ(F()->CurrentSlot, c.Status ? 0 : 5);
    if (c.Status == 29) {
      EXPECT_EQ(before->CurrentSlot, 0);
    }
  }
}

TEST_F(Minds, ForgetAtDepthOneDoesNothing) {
  B = MindBrain(2);
  JzNz__Ti_t* first = F();
  // Drops what the set-up logged, so that the search for "Topic" sees only lines written by the
  // dispatch.
  ClearLog();
  Dispatch(4, 6);
  EXPECT_EQ(F(), first);
  EXPECT_EQ(B->Mind->Depth, 1);
  EXPECT_TRUE(Find("Topic").empty()) << All();
}

// The parent fills slot 10, so the child starts at 11. Its pushes take 11 and 12 and raise
// DataUsed from 520 to 704. Unwinding goes back to 11 and 520 and takes the parent's current slot,
// but stays at depth 2, where forgetting would leave the topic.
TEST_F(Minds, UnwindDropsWhatTheItemPushed) {
  B = MindBrain(2);
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);  // 10, the parent's
  Dispatch(4, 4);
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  F()->CurrentSlot = 12;
  Dispatch(4, 5);
  EXPECT_EQ(B->Mind->Depth, 2);
  EXPECT_EQ(F()->NextFree, 11);
  EXPECT_EQ(F()->DataUsed, 520u);
  EXPECT_EQ(F()->CurrentSlot, (F() - 1)->CurrentSlot);
  // At depth 1 there is no parent to unwind to.
  Dispatch(4, 6);
  F()->NextFree = 15;
  Dispatch(4, 5);
  EXPECT_EQ(F()->NextFree, 15);
}

// Values are planted in the mind and in the first frame while the fifth is current, so the checks
// show that the reset clears the first frame and does not merely step back to it. The current slot
// becomes 0xFFFF, not 0.
TEST_F(Minds, ResetReturnsToTheFirstTopic) {
  B = MindBrain(2);
  JzNz__Ti_t* first = F();
  for (int i = 0; i < 4; ++i) Dispatch(4, 4);
  EXPECT_EQ(B->Mind->Depth, 5);
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
  B->Mind->Words[2] = 99;
  first->Dispatch = 77;
  first->Word = 5;
  Hri1_Sz__HriKx__JzKo__ChyStz(B);
  EXPECT_EQ(F(), first);
  EXPECT_EQ(B->Mind->Depth, 1);
  EXPECT_EQ(B->Mind->Words[2], 0u);
  EXPECT_EQ(F()->CurrentSlot, 0xFFFF);
  EXPECT_EQ(F()->NextFree, 10);
  EXPECT_EQ(F()->DataUsed, 520u);
  EXPECT_EQ(F()->Dispatch, 0u);
  EXPECT_EQ(F()->Word, 0u);
}

// A reset requires that the topic holds no gate. The report quotes the condition that failed, so
// the expected text depends on how that condition is spelled in the source.
TEST_F(Minds, ResetWithAGateHeldIsAnUnexpectedError) {
  B = MindBrain(2);
  YxToGate gate{};
  F()->Gate = &gate;
  Hri1_Sz__HriKx__JzKo__ChyStz(B);
  ASSERT_EQ(FatalRecords().size(), 1u);
  const std::string& t = FatalRecords()[0].Text;
  EXPECT_NE(t.find("UNEXPECTED ERROR"), std::string::npos);
  EXPECT_NE(t.find("->Dy.YxTo_KoVy.Frz_p KrzZe Ho_k"), std::string::npos) << t;
  EXPECT_NE(t.find("- Va: Hri1_Sz__HriKx__JzKo__ChyStz\n- ToKz: Hri1_Sz02__JzKo\n- Gwx: 490"), std::string::npos) << t;
  F()->Gate = nullptr;
}

TEST_F(Minds, MarksSaveAndRestoreTheTopicState) {
  B = MindBrain(2);
  F()->NextFree = 40;
  F()->CurrentSlot = 3;
  // The result is the address of the mark's eight bytes, with 0 for failure.
  const u64 mark = JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChzYz(B);
  ASSERT_NE(mark, 0u) << All();
  u64 saved;
  memcpy(&saved, (void*)mark, 8);
  // The mark packs the current slot into bits 0 to 15, the next free slot into bits 16 to 31 and
  // DataUsed into the high half. The next free slot is 41, not 40, because the mark's own slot is
  // already counted.
  EXPECT_EQ(saved & 0xFFFF, 3u);
  EXPECT_EQ((saved >> 16) & 0xFFFF, 41u);
  EXPECT_EQ(saved >> 32, 520u);  // inline: no data-area bytes
  // Work pushes more; restore-and-drop returns to before the mark.
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
  // Both restore operations take their mark from the current slot, so it must name slot 40 first.
  F()->CurrentSlot = 40;
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChiYz(B);
  EXPECT_EQ(F()->NextFree, 40);
  EXPECT_EQ(F()->CurrentSlot, 3);
  EXPECT_EQ(F()->DataUsed, 520u);
  // Plain restore keeps the mark's slot.
  F()->NextFree = 50;
  // Dropping the mark only lowered NextFree; the bytes in slot 40 are still there and can be
  // restored from again.
  F()->CurrentSlot = 40;
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChuYz(B);
  EXPECT_EQ(F()->NextFree, 41);
  EXPECT_EQ(B->Status, 0);
  // A slot that is no mark.
  F()->CurrentSlot = 2;
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChuYz(B);
  EXPECT_EQ(B->Status, 28);
  EXPECT_EQ(F()->NextFree, 41);
}

TEST_F(Minds, CommentLogsTheCurrentSlotThroughTheConverter) {
  B = MindBrain(2);
  F()->CurrentSlot = 2;
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__KeDru_Sma(B);
  EXPECT_EQ(CodeOf("Topic_Comment:  "), 202) << All();
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__SmuVx(B);
  EXPECT_EQ(CodeOf("Topic Priority"), 200);
}

TEST_F(Minds, SlotReferenceCopyThenUnfinished) {
  B = MindBrain(2);
  const u16 ref = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 539, nullptr);
  const u16 source = 7;
  memcpy(B->Slots[ref].Data, &source, 2);
  F()->CurrentSlot = ref;
  JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JyNo(B);
  // The value of type 539 holds a slot index in its first two bytes, here 7. The whole slot is
  // copied, its Data pointer included, so the copy shares slot 7's data.
  EXPECT_EQ(memcmp(&B->Slots[ref + 1], &B->Slots[7], sizeof(JzSpy__Ti_t)), 0);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_NE(FatalRecords()[0].Text.find("Hri1_Sz04__JzSpy02__Chy\n- Gwx: 75"), std::string::npos);
  // The wrong type: status 28, nothing copied.
  FatalRecords().clear();
  F()->CurrentSlot = 1;
  const u16 next = F()->NextFree;
  JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JyNo(B);
  EXPECT_EQ(B->Status, 28);
  EXPECT_EQ(F()->NextFree, next);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Minds, UnfinishedOperationsNameTheirFileAndLine) {
  struct Case {
    JiWx__Handler Fn;
    const char* Text;
  };
  const Case cases[] = {
      {JiWx__SyTz3__Hri__Hri2_Ke__Jz__Stor, "JiWx__SyTz3__Hri__Hri2_Ke__Jz__Stor\n- ToKz: Hri1_Sz04__JzSpy01__Yz\n- Gwx: 66"},
      {JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Stor, "JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Stor\n- ToKz: Hri1_Sz06__WzSx\n- Gwx: 70"},
      {JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Recall,
       "JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Recall\n- ToKz: Hri1_Sz06__WzSx\n- Gwx: 88"},
      {JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Prior, "JiWx__SyTz3__Hri__Hri1_Sz__WzSx__Prior\n- ToKz: Hri1_Sz06__WzSx\n- Gwx: 106"},
  };
  B = MindBrain(2);
  for (const Case& c : cases) {
    // Emptied before each call, so the count of one belongs to this case alone.
    FatalRecords().clear();
    c.Fn(B);
    ASSERT_EQ(FatalRecords().size(), 1u) << c.Text;
    EXPECT_EQ(FatalRecords()[0].Code, 207u);
    EXPECT_EQ(FatalRecords()[0].Sub, 15u);
    EXPECT_NE(FatalRecords()[0].Text.find(c.Text), std::string::npos) << FatalRecords()[0].Text;
  }
}

}  // namespace
