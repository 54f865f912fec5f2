// Text items through the dispatch on a table of text elements (the seeded
// catalogue row: member 5 at +100, 7 at +104, 30 at +108, the revision at
// +182), and the creation of new items in the container the state names.
#include <math.h>

#include "ElementStore.h"
#include "Hri3_Ne.h"

using namespace orvanta_test;

namespace {

// Dispatch row of the text operations; the column passed to Run picks the operation.
constexpr u32 kRow = 66;
constexpr u32 kPartAt = 100, kShiftAt = 104, kScaleAt = 108;
constexpr u32 kText = 867, kTextBytes = 256;

class TextItems : public ElementStore {
 protected:
  void SetUp() override {
    ElementStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Elements(kText, kTextBytes), nullptr);
  }
  // Element 1 by default, so its bytes start at kTextBytes in the table and a write that landed in
  // element 0 would be noticed.
  u8* Text(u32 i = 1) { return Element(kText, i); }
};

TEST_F(TextItems, TheRevisionBumpNeverWritesZero) {
  const struct {
    // 0xFFFF + 1 wraps to 0, which is skipped in favour of 1; an ordinary 41 becomes 42.
    u16 From, To;
  } kCases[] = {{0xFFFF, 1}, {0, 1}, {41, 42}};
  for (const auto& c : kCases) {
    Put<u16>(Text(), JIWX_TEXT_REVISION_AT, c.From);
    // The whole table is copied and only the expected field patched, so the comparison also
    // catches a write anywhere else.
    auto want = Bytes(kText);
    Put<u16>(want, kTextBytes + JIWX_TEXT_REVISION_AT, c.To);
    const ToVy r = Ref(kText, 1);
    B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &r);
    Run(kRow, 0);
    EXPECT_EQ(Bytes(kText), want) << c.From;
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(TextItems, StepsHoldPartAndShiftInTheirRanges) {
  // Both inputs are multiplied by 8 and added. Part is held from 0 to 4 and shift from -128 to 0:
  // 0.125 adds 1 to a part of 1 and gives 2, -0.5 takes a shift of -2 to -6, and -20 would give
  // -160 but stops at -128.
  const struct {
    f32 A0, A1, Part, Shift, WantPart, WantShift;
  } kCases[] = {
      {0.25f, 0, 3.5f, 0, 4, 0},       // 3.5 + 2 held at 4
      {0, 1, 0, 0, 0, 0},              // 0 + 8 held at the top, 0
      {0, -1, 0, 0, 0, -8},
      {-1, 0, 3.5f, -3, 0, -3},        // held at the bottom, 0
      {0.125f, -0.5f, 1, -2, 2, -6},
      {0, -20, 0, 0, 0, -128},
      {NAN, INFINITY, 1, -1, 1, -1},   // inputs that are not numbers move nothing
  };
  for (const auto& c : kCases) {
    Put<f32>(Text(), kPartAt, c.Part);
    Put<f32>(Text(), kShiftAt, c.Shift);
    auto want = Bytes(kText);
    Put<f32>(want, kTextBytes + kPartAt, c.WantPart);
    Put<f32>(want, kTextBytes + kShiftAt, c.WantShift);
    // The third and fourth inputs are nonzero on purpose: they must not affect the result.
    Inputs(c.A0, c.A1, 0.5f, 0.5f);
    Operand(Ref(kText, 1));
    Run(kRow, 1);
    EXPECT_EQ(Bytes(kText), want) << c.A0 << " " << c.A1;
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(TextItems, TheScaleMultipliesByAnEighthOfTheInputPlusOne) {
  const struct {
    // The factor is 1 + input / 8, so -1 turns 2 into 2 * 0.875 = 1.75 and 1 gives 2.25. NAN and
    // an infinity leave the scale alone. These values are exact in binary, so they can be compared
    // for equality.
    f32 A0, From, To;
  } kCases[] = {{-1, 2, 1.75f}, {1, 2, 2.25f}, {0, 2, 2}, {NAN, 2, 2}, {-INFINITY, 2, 2}};
  for (const auto& c : kCases) {
    Put<f32>(Text(), kScaleAt, c.From);
    Inputs(c.A0, 0, 0, 0);
    Operand(Ref(kText, 1));
    Run(kRow, 2);
    EXPECT_EQ(Get<f32>(Text(), kScaleAt), c.To) << c.A0;
  }
}

TEST_F(TextItems, TheResetClearsPartShiftAndScale) {
  Put<f32>(Text(), kPartAt, 3);
  Put<f32>(Text(), kShiftAt, -5);
  Put<f32>(Text(), kScaleAt, 1.5f);
  auto want = Bytes(kText);
  // All three fields go to 0, the scale included; it is not set to 1.
  for (u32 at : {kPartAt, kShiftAt, kScaleAt}) Put<f32>(want, kTextBytes + at, 0.0f);
  Operand(Ref(kText, 1));
  Run(kRow, 3);
  EXPECT_EQ(Bytes(kText), want);
}

TEST_F(TextItems, TheFourEditsAreAnnouncedOnly) {
  const struct {
    u32 Column;
    const char* Text;
  } kCases[] = {
      {5, "HryDru__GyNi: Fit Size of text to available space"},
      {6, "HryDru__GyNi: Make a Unique copy of this text."},
      {7, "DruVy__ChyFa: Next Synonym for Word"},
      {8, "DruVy__ToCho: Clone Info into Text"},
  };
  // A nonzero part, so that an edit which reset it would change the bytes compared at the end.
  Put<f32>(Text(), kPartAt, 2);
  const auto before = Bytes(kText);
  for (const auto& c : kCases) {
    ClearLog();
    Operand(Ref(kText, 1));
    Run(kRow, c.Column);
    EXPECT_EQ(LogLines(), (std::vector<std::pair<u32, std::string>>{{211, c.Text}}));
  }
  EXPECT_EQ(Bytes(kText), before);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(TextItems, AnOperandNotATextElementIsStatus28) {
  // A second element table of another type, whose element 1 serves as the wrong operand.
  ASSERT_NE(Elements(868, 220), nullptr);
  Put<f32>(Text(), kScaleAt, 2);
  const auto before = Bytes(kText);
  // Covers the steps, the scale, the reset and the four announced edits. Status, records and log
  // are cleared each time, so every column has to fail by itself, with one error run and no
  // announcement.
  for (u32 c = 1; c <= 8; ++c) {
    B->Status = 0;
    Seen.clear();
    ClearLog();
    Inputs(1, 1, 1, 1);
    Operand(Ref(868, 1));
    Run(kRow, c);
    EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE) << c;
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 0) << c;
    EXPECT_EQ(ErrorRuns(), 1u) << c;
    EXPECT_TRUE(LogLines().empty()) << c;
  }
  EXPECT_EQ(Bytes(kText), before);
}

// The placement is the containers' own; here its first steps show which
// container it was given: it opens its work (4,4), then a cursor (2,2) on the
// bank item that container's element holds at +88.
class TextCreation : public ElementStore {
 protected:
  static constexpr u32 kContainers = TXKU_STUDY_BASE | 50, kArt = 240;
  ContainerState* State = nullptr;
  void SetUp() override {
    ElementStore::SetUp();
    if (HasFatalFailure()) return;
    State = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    u8* c = Rows(kContainers, 96, 2, 900);
    ASSERT_TRUE(State && c);
    // The two containers name different bank items, 7 and 9, so the item seen by the cursor tells
    // which container was chosen.
    Put<u64>(c, 88, Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 51, 7));
    Put<u64>(c + 96, 88, Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 51, 9));
    ASSERT_NE(Elements(kArt, 232), nullptr);
    // These cells are only recorded, so a placement can be followed by its calls in Seen.
    Recorder<4, 4>();
    Recorder<2, 2>();
    Recorder<4, 6>();
  }
  // The bank item the placement opened its cursor on; ~0 when it did not.
  u32 CursorItem() {
    for (const ChainCall& c : Seen)
      if (c.Row == 2 && c.Column == 2 && c.Value.size() == 4) {
        u32 item;  // the pushed member reference's element index
        memcpy(&item, c.Value.data(), 4);
        return item;
      }
    return ~0u;
  }
};

TEST_F(TextCreation, TheCurrentContainerFirstThenThePendingOneElseNothing) {
  const struct {
    u64 Current, Pending;
    u32 Item;
    const char* What;
  } kCases[] = {
      {Hrx0_Ta__ElementRefMake(kContainers, 0), Hrx0_Ta__ElementRefMake(kContainers, 1), 7, "current"},
      {0, Hrx0_Ta__ElementRefMake(kContainers, 1), 9, "only a pending one"},
      {5, 0, ~0u, "neither (a record identifier 0 is none)"},
  };
  // The four creation columns choose their container by the same rule, so each runs through all
  // three cases.
  for (u32 column : {9u, 10u, 11u, 12u})
    for (const auto& k : kCases) {
      SCOPED_TRACE(testing::Message() << column << " " << k.What);
      Seen.clear();
      B->Status = 0;
      State->Current = k.Current;
      State->Pending = k.Pending;
      Operand(Ref(kArt, 0));
      Run(kRow, column);
      EXPECT_EQ(CursorItem(), k.Item);
      // Without a container no recorded cell may be called at all; otherwise the first call goes
      // to row 4, ahead of the cursor.
      if (k.Item == ~0u) EXPECT_TRUE(Seen.empty());
      else EXPECT_EQ(Seen[0].Row, 4u);
      EXPECT_TRUE(Chained().empty() || Chained()[0] == std::make_pair(4u, 4u));
    }
}

TEST_F(TextCreation, ACreationWantsAnArtInstance) {
  // A valid container is set, so the refusal can only come from the operand, a text element where
  // an art instance is wanted. No cursor is opened.
  State->Current = Hrx0_Ta__ElementRefMake(kContainers, 0);
  ASSERT_NE(Elements(kText, kTextBytes), nullptr);
  Operand(Ref(kText, 0));
  Run(kRow, 9);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(ErrorRuns(), 1u);
  EXPECT_EQ(CursorItem(), ~0u);
}

}  // namespace
