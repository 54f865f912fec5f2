// The handler frame: slot rule, checks, walks, continuation pairs, fixed
// rows, sound requests and the stored-operation check.
#include <math.h>

#include "HandlerStore.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

// Tests of the handler frame run on HandlerStore's brain, with cell (4,1) replaced by a recorder.
// A failed check chains to that cell, so each error shows up as an entry in Seen that ErrorRuns
// can count.
class Frame : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this test
    // the recorder would be placed in a half-made store.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
  }
  u32 ErrorRuns() {
    u32 n = 0;
    for (const ChainCall& c : Seen) n += c.Row == 4 && c.Column == 1;
    return n;
  }
};

TEST_F(Frame, AFrameRelativeIndexCountsFromThePreviousFramesNextFree) {
  JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzKro(B);  // a second topic frame
  ASSERT_EQ(B->Status, 0);
  // Entries from 0xF000 up are offsets from this value: 0xF003 gives 40 + 3 = slot 43 and 0xF000
  // gives slot 40, while a plain 7 stays slot 7.
  B->TopicFrame[-1].NextFree = 40;
  u16 list = 0;
  JzSpy__Ti_t* s = JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list);
  ASSERT_NE(s, nullptr);
  const u16 entries[3] = {0xF003, 7, 0xF000};
  memcpy(s->Data, entries, sizeof entries);
  EXPECT_EQ(JiWx__Operand(B, s, 0), B->Slots + 43);
  EXPECT_EQ(JiWx__Operand(B, s, 1), B->Slots + 7);
  EXPECT_EQ(JiWx__Operand(B, s, 2), B->Slots + 40);
}

TEST_F(Frame, AWrongTypeIsStatus28CurrentSlot0AndOneErrorOperation) {
  u16 n = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_NOTE_CODE, nullptr, &n));
  B->TopicFrame->CurrentSlot = n;
  // Taken after the push, so the last check shows that the error operation leaves no slot of its
  // own on the stack.
  const u16 free_before = B->TopicFrame->NextFree;
  EXPECT_EQ(JiWx__Exact(B, JiWx__Current(B), JIWX_SESSION_REQUEST), 0u);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  EXPECT_EQ(ErrorRuns(), 1u);
  EXPECT_EQ(B->TopicFrame->NextFree, free_before);
}

TEST_F(Frame, ChecksPassQuietly) {
  u16 n = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_SESSION_REQUEST, nullptr, &n));
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(B, n);
  EXPECT_EQ(JiWx__Exact(B, s, JIWX_SESSION_REQUEST), 1u);
  EXPECT_EQ(JiWx__IsA(B, s, JIWX_SESSION_REQUEST), 1u);
  EXPECT_EQ(JiWx__NonEmpty(B, s), 1u);
  EXPECT_EQ(JiWx__RefersTo(s, JIWX_SESSION_REQUEST), 1u);
  // A reference of another type is a quiet no.
  EXPECT_EQ(JiWx__RefersTo(s, JIWX_SCREEN), 0u);
  // Must come before the failing IsA below, which sets the status. RefersTo answered 0 above
  // without touching it.
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(ErrorRuns(), 0u);
  EXPECT_EQ(JiWx__IsA(B, s, JIWX_TEXT_ELEMENT), 0u);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
}

TEST_F(Frame, APushOnAFullStackIsTheErrorConvention) {
  // With no free slot the push answers null and reports the same status as a wrong type, with the
  // current slot emptied.
  B->TopicFrame->NextFree = kSlotNone;
  EXPECT_EQ(JiWx__Push(B, JIWX_SESSION_REQUEST, nullptr, nullptr), nullptr);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
}

// The walk's list operations (2,3), (2,6) and (2,8) are scripted here, so JiWx__Walk receives
// whatever a test puts in List.
class Walks : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    if (HasFatalFailure()) return;
    ScriptedList();
  }
};

void Count(HriKx_v*, JzSpy__Ti_t*, void* user) { ++*(u32*)user; }

TEST_F(Walks, EveryElementIsVisitedAndTheBracketCloses) {
  u8 rows[3][8] = {};
  for (u32 i = 0; i < 3; ++i) {
    List.Elements.push_back(ToVy{i, JIWX_SCREENS, {JIWX_SCREEN, 7}});
    // Elements and Data are read at the same index, so each element needs its data pointer pushed
    // with it.
    List.Data.push_back(rows[i]);
  }
  const u8 depth = B->Mind->Depth;
  const ToVy members{0, JIWX_SCREENS, {442, 0x504}};
  u32 visits = 0;
  EXPECT_EQ(JiWx__Walk(B, &members, JIWX_SCREEN, Count, &visits), 3u);
  EXPECT_EQ(visits, 3u);
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(B->Mind->Depth, depth);
}

TEST_F(Walks, FailingWalksKeepTheTopicDepth) {
  u8 row[8] = {};
  const u8 depth = B->Mind->Depth;
  const ToVy members{0, JIWX_SCREENS, {442, 0x504}};
  // The second element has the wrong type, so each walk visits one and fails. Repeating it shows
  // that failed walks do not add up in Depth.
  for (int i = 0; i < 200; ++i) {
    List.Elements = {ToVy{0, JIWX_SCREENS, {JIWX_SCREEN, 7}}, ToVy{1, JIWX_SCREENS, {JIWX_TEXT_REFERENCE, 7}}};
    List.Data = {row, row};
    // Rewinds the script; otherwise the next walk would start past the last element and visit
    // none.
    List.Next = 0;
    u32 visits = 0;
    JiWx__Walk(B, &members, JIWX_SCREEN, Count, &visits);
    ASSERT_EQ(visits, 1u) << "walk " << i;
    ASSERT_EQ(B->Status, ORV_SLOT_WRONG_TYPE) << "walk " << i;
    ASSERT_EQ(B->Mind->Depth, depth) << "walk " << i;
    // Cleared so that the next round's status can come only from its own walk.
    B->Status = 0;
  }
}

// A stored list whose links loop gives the walk its elements again and
// again: the walk ends after as many as their block holds, with the error
// convention, and the bracket closes.
TEST_F(Walks, AListLongerThanItsBlockIsACycle) {
  ASSERT_NE(Rows(JIWX_SCREENS, 8, 2), nullptr);
  u8 row[8] = {};
  for (u32 i = 0; i < 1000; ++i) {
    // The indexes run 0, 1, 0, 1 and so on, like a looping list over a block of two. The script is
    // finite, so a walk without the bound would end with 1000 visits instead of hanging.
    List.Elements.push_back(ToVy{i % 2, JIWX_SCREENS, {JIWX_SCREEN, 7}});
    List.Data.push_back(row);
  }
  const u8 depth = B->Mind->Depth;
  const ToVy members{0, JIWX_SCREENS, {442, 0x504}};
  u32 visits = 0;
  EXPECT_EQ(JiWx__Walk(B, &members, JIWX_SCREEN, Count, &visits), 2u);
  EXPECT_EQ(visits, 2u);
  EXPECT_EQ(B->Status, ORV_INVALID);
  EXPECT_EQ(ErrorRuns(), 1u);
  EXPECT_EQ(B->Mind->Depth, depth);
  EXPECT_EQ(Find("does not end within its 2 elements").size(), 1u) << All();
}

TEST_F(Walks, APhase15StopLeavesTheBracketToTheStop) {
  u8 row[8] = {};
  List.Elements = {ToVy{0, JIWX_SCREENS, {JIWX_SCREEN, 7}}, ToVy{1, JIWX_SCREENS, {JIWX_SCREEN, 7}}};
  List.Data = {row, row};
  const u8 depth = B->Mind->Depth;
  SyKi_l.Phase = 15;
  const ToVy members{0, JIWX_SCREENS, {442, 0x504}};
  u32 visits = 0;
  JiWx__Walk(B, &members, JIWX_SCREEN, Count, &visits);
  EXPECT_EQ(visits, 1u);
  // Unlike the type failure above, this stop leaves the depth one higher: the walk ends after the
  // first element without closing its bracket.
  EXPECT_EQ(B->Mind->Depth, depth + 1);
}

TEST_F(Frame, AContinuationPairNamesItsEntryAndKeepsTheHighBits) {
  Recorder<3, 71>();
  EXPECT_EQ(JiWx__Continue(B, 0xFFFF06D1u, 3, 71), 1u);
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].SlotType, JIWX_CONTINUATION);
  const JzSpy__Ti_t* head = JiWx__Current(B);
  u16 entry_index;
  // The head's data holds the entry's slot index at byte 2, and the entry's data holds the kind at
  // byte 16.
  memcpy(&entry_index, (const u8*)head->Data + 2, 2);
  const JzSpy__Ti_t* entry = Hri1_Sz__JzSpy_p(B, entry_index);
  EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(entry), JIWX_CONTINUATION_ENTRY);
  u32 kind;
  memcpy(&kind, (const u8*)entry->Data + 16, 4);
  // The bits under the mask come from the entry rather than the argument, so they are missing from
  // the expected value.
  EXPECT_EQ(kind, 0xFFFF06D1u & ~JIWX_CONTINUATION_KEPT) << "a fresh entry's kept bits are 0";
}

TEST_F(Frame, FixedRowsShorterThanTheBytesReadCountAsAbsent) {
  EXPECT_EQ(JiWx__Row(B, YXTO_C3, 1, JIWX_SOUND_REQUEST, 3, 0, JIWX_SOUND_ROW_BYTES, 1), nullptr) << "no record";
  Rows(JIWX_SOUND_REQUEST, 40);
  JiWx__ToSme__MxJaPeHu(B);
  const u8* row = Collection(TXKU_STUDY, 180)->JxKz_KuTi.Data;
  // A 40-byte row is too short for the request, so the handler must leave every byte of it zero.
  for (u32 i = 0; i < 40; ++i) EXPECT_EQ(row[i], 0) << i;
  Rows(JIWX_SOUND_REQUEST, 64);
  u8* full = Collection(TXKU_STUDY, 180)->JxKz_KuTi.Data;
  // A nonzero start value makes the handler's write of 0 to this byte visible.
  full[51] = 9;
  JiWx__ToSme__MxJaPeHu(B);
  EXPECT_EQ(full[49], 0);
  EXPECT_EQ(full[50], 1);
  EXPECT_EQ(full[51], 0);
  EXPECT_EQ(B->Status, 0);
  // Each gate taken during the calls must have been given back, also after the refused short row.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Frame, CountersSkipZeroAndFloatsSaturate) {
  // 0xFFFF + 1 wraps to 0 in 16 bits, and 0 is skipped, so the count goes on at 1.
  EXPECT_EQ(JiWx__Counted(0xFFFF), 1);
  EXPECT_EQ(JiWx__Counted(0), 1);
  EXPECT_EQ(JiWx__Counted(41), 42);
  const struct {
    f32 In;
    // Fractions are cut toward zero, NaN gives 0, and values beyond the i32 range stop at its
    // ends, where a plain C++ cast would be undefined.
    i32 Out;
  } kWhole[] = {{-0.5f, 0}, {-1.0f, -1}, {2.9f, 2}, {NAN, 0}, {1e30f, 0x7FFFFFFF}, {-1e30f, (i32)0x80000000}};
  for (const auto& w : kWhole) EXPECT_EQ(JiWx__Whole(w.In), w.Out) << w.In;
}

TEST_F(Frame, StoredOperationAddressesAreCheckedAgainstTheTable) {
  const struct {
    u32 Row, Column, Want;
  } kCases[] = {{0, 5, 1}, {1, 17, 1}, {99, 1, 0}, {27, 30, 0}, {36, 3, 0}};
  for (const auto& c : kCases) {
    // Empties the log so that the count below belongs to this case alone.
    ClearLog();
    EXPECT_EQ(Hrx5_Ji__VerbTable__Ho_q(B, c.Row, c.Column), c.Want) << c.Row << "," << c.Column;
    char line[64];
    // Row and column are logged in hexadecimal: (27, 30) appears as JiWx_x1B_x1E. A refused
    // address logs one line and leaves the status 0.
    snprintf(line, sizeof line, "JiWx_x%X_x%X not in the table", c.Row, c.Column);
    EXPECT_EQ(FindLog(line).size(), c.Want ? 0u : 1u) << line;
    EXPECT_EQ(B->Status, 0);
  }
}

}  // namespace
