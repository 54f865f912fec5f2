// Screens on the handlers' store: the quad store and the flip, the bound
// source and its view-mode word, the channel step, and the add's display
// binding.
#include <stdlib.h>

#include "HandlerFrame.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

constexpr u32 kChannels = TXKU_STUDY_BASE | 0x80;

// Both mode words live in SyKi_l, which outlasts a single test, so they are zeroed before and
// after each one; a toggle left at 1 would make the channel step of a later test do nothing. The
// recorders in chain cells (5, 0) and (4, 1) write the calls they receive into Seen.
class Screens : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the derived one has to
    // stop by itself before it uses the store.
    if (HasFatalFailure()) return;
    Recorder<5, 0>();
    Recorder<4, 1>();
    SyKi_l.ModeToggle = 0;
    SyKi_l.ModeWord = 0;
  }
  void TearDown() override {
    SyKi_l.ModeToggle = 0;
    SyKi_l.ModeWord = 0;
    HandlerStore::TearDown();
  }
  Hra5_Ka__MxPo_t* ScreenRows(u32 count) {
    return (Hra5_Ka__MxPo_t*)Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), count, HRY5_SCREEN_TYPE);
  }
  // ContainerState filled with 0x5A: a refresh clears its references.
  ContainerState* State() {
    auto* state = (ContainerState*)Collection(TXKU_ATTIC, 0x10)->JxKz_KuTi.Data;
    // A collection without an item type has no rows yet, so only the first call creates and fills
    // the record. Later calls return it as it stands, with whatever a refresh has changed.
    if (!Collection(TXKU_ATTIC, 0x10)->ItemType) {
      state = (ContainerState*)Rows(TXKU_ATTIC_BASE | 0x10, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
      memset(state, 0x5A, sizeof *state);
    }
    return state;
  }
  // The four sources are 64-bit references from byte 16 of a 48-byte channel row, so source 3
  // takes bytes 40 to 47, the end of the row.
  u64 Source(const u8* channel, u32 k) {
    u64 v;
    memcpy(&v, channel + 16 + 8 * k, 8);
    return v;
  }
  // Seen grows over the whole test, so a case that wants its own count has to clear it first.
  u32 Calls(u32 row, u32 column) {
    u32 n = 0;
    for (const ChainCall& c : Seen) n += c.Row == row && c.Column == column;
    return n;
  }
  // A slot that is still set after a call means that the call returned while holding a gate.
  bool GatesEmpty() {
    for (YxToGate* g : B->GateSlots)
      if (g) return false;
    return true;
  }
};

TEST(QuadStore, GrowthFillsPresetAndIndexListAndASecondGrowthKeepsTheList) {
  Hry5_Smz__KaDru_t k{};
  Hry0_Bri__KaDru__Ye(nullptr, &k, 1, 0);
  ASSERT_EQ(k.QuadCapacity, 16384u);
  EXPECT_EQ(k.IndexListLength, 16384u);
  EXPECT_EQ(k.IndicesInUse, 16384u);
  // Quad 5 starts at vertex 4 * 5 = 20, and its two triangles follow the pattern 0, 1, 2 and 1, 3,
  // 2 from there.
  const u16 quad5[6] = {20, 21, 22, 21, 23, 22};
  EXPECT_EQ(memcmp(k.IndexList + 6 * 5, quad5, sizeof quad5), 0);
  // Every index lies inside the vertex arrays.
  EXPECT_EQ(k.IndexList[6 * 16383 + 4], 4 * 16383 + 3);
  // A quad takes four vertices of 32 bytes, so each array has 2097152 bytes. Writing the last one
  // lets a memory checker catch an allocation that is too short.
  k.WriteVertices[4 * 16384 * 32 - 1] = 7;
  k.ReadVertices[4 * 16384 * 32 - 1] = 7;
  for (u8* v : {k.WriteVertices, k.ReadVertices}) EXPECT_EQ(memcmp(v, Hry0_Bri__KaDru__Preset(), 16 * 32), 0);
  const u16 entry0[16] = {0x7FFF, 0x8000, 0xFFFF, 0, 0x8000, 0x8000, 0, 0, 0x7FFF, 0x7FFF, 0xFFFF, 0xFFFF, 0x8000, 0x7FFF, 0, 0xFFFF};
  const u16 entry15[16] = {0x7FFF, 0x8000, 0xFFFF, 0, 0x7FFF, 0x7FFF, 0xFFFF, 0xFFFF, 0x8000, 0x8000, 0, 0, 0x8000, 0x7FFF, 0, 0xFFFF};
  EXPECT_EQ(memcmp(k.WriteVertices, entry0, 32), 0);
  EXPECT_EQ(memcmp(k.WriteVertices + 15 * 32, entry15, 32), 0);

  // Kept vertices survive a growth; the index list stays the same block.
  memset(k.WriteVertices + 16 * 32, 0xAB, 4 * 32);
  u16* list = k.IndexList;
  // The first growth set this to 16384; the odd value 3 shows that the second growth leaves it
  // alone.
  k.IndicesInUse = 3;
  // The last argument keeps 20 vertices: the 16 of the preset and the four marked with 0xAB just
  // above.
  Hry0_Bri__KaDru__Ye(nullptr, &k, 1, 20);
  EXPECT_EQ(k.QuadCapacity, 32768u);
  EXPECT_EQ(k.IndexList, list);
  EXPECT_EQ(k.IndexListLength, 16384u);
  EXPECT_EQ(k.IndicesInUse, 3u);
  EXPECT_EQ(k.WriteVertices[16 * 32], 0xAB);
  EXPECT_EQ(k.WriteVertices[19 * 32 + 31], 0xAB);
  EXPECT_EQ(memcmp(k.ReadVertices, Hry0_Bri__KaDru__Preset(), 16 * 32), 0);
  k.WriteVertices[4 * 32768 * 32 - 1] = 7;

  // The test frees the blocks first, so the following call with a third argument of 0 may only
  // forget the pointers; freeing them there would be a second free.
  free(k.WriteVertices), free(k.ReadVertices), free(k.IndexList);
  Hry0_Bri__KaDru__Ye(nullptr, &k, 0, 0);
  EXPECT_EQ(k.QuadCapacity, 0u);
  EXPECT_EQ(k.WriteVertices, nullptr);
  EXPECT_EQ(k.IndexList, nullptr);
}

TEST(QuadStore, FlipSwapsQueuesAndArraysAndCountsTheFrame) {
  u8 a = 0, b = 0;
  Hry5_Smz__KaDru_t k{};
  k.WriteQueue = 0x11, k.ReadQueue = 0x22, k.IndicesInUse = 9, k.FrameCounter = 4;
  k.WriteVertices = &a, k.ReadVertices = &b;
  // The result packs both queues as they stand after the swap: the new read queue 0x11 in the high
  // 32 bits and the new write queue 0x22 in the low ones.
  EXPECT_EQ(Hry0_Bri__KaDru__ChyFa(0, &k), 0x1100000022ull);
  EXPECT_EQ(k.WriteQueue, 0x22u);
  EXPECT_EQ(k.ReadQueue, 0x11u);
  EXPECT_EQ(k.FrameCounter, 5u);
  EXPECT_EQ(k.IndicesInUse, 0u);
  EXPECT_EQ(k.FlipFraction, 0.0625f);
  EXPECT_EQ(k.WriteVertices, &b);
  EXPECT_EQ(k.ReadVertices, &a);
}

TEST_F(Screens, SourcesAreWrittenOnlyForHalvesThatAreNotNegative) {
  u8* channels = Rows(kChannels, 48, 3, 380);
  Rows(HRY5_DISPLAY_LIST, sizeof(Hry5_Smz__Ni_t), 2, HRY5_DISPLAY_TYPE);
  Hra5_Ka__MxPo_t* s = ScreenRows(1);
  // A channel reference holds the collection in its high half and the row in its low half, so the
  // sources land in row 2, at byte 96.
  s->Display.Channel = (u64)kChannels << 32 | 2;
  // Each 32-bit half feeds one source with its own offset: the low half of B adds 1, its high half
  // 41, the low half of C 153 and its high half 169. In the second case 2, 3, 4 and 5 thus become
  // 3, 44, 157 and 174. A half with its top bit set counts as negative and is skipped.
  const struct {
    u64 B, C;
    u64 Expected[4];
  } kCases[] = {
      {~0ull, 0x1FFFFFFFFull, {0, 0, 0, (u64)HRY5_BROADCAST_BANK << 32 | 170}},
      {0x0000000300000002ull, 0x0000000500000004ull,
       {(u64)HRY5_BROADCAST_BANK << 32 | 3, (u64)HRY5_BROADCAST_BANK << 32 | 44, (u64)HRY5_BROADCAST_BANK << 32 | 157,
        (u64)HRY5_BROADCAST_BANK << 32 | 174}},
      {0xFFFFFFFF00000000ull, 0x80000000FFFFFFFFull, {(u64)HRY5_BROADCAST_BANK << 32 | 1, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    // The row is cleared for each case, so an expected 0 means that the source was skipped and not
    // that an earlier value was overwritten.
    memset(channels + 2 * 48, 0, 48);
    // A channel argument of 0 keeps the channel the screen already has, and the final 1 holds back
    // the refresh.
    Hry0_Bri__MxPo__HriKu_ChyMx(B, s, 0, c.B, c.C, 1);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Source(channels + 2 * 48, k), c.Expected[k]) << std::hex << c.B << " " << k;
  }
  EXPECT_EQ(Source(channels + 48, 3), 0u) << "other channels untouched";
  EXPECT_EQ(State()->Pending, 0x5A5A5A5A5A5A5A5Aull) << "no refresh asked";
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Screens, ANewChannelIsStoredInTheScreenAndItsDisplayThenRefreshed) {
  Rows(kChannels, 48, 3, 380);
  auto* displays = (Hry5_Smz__Ni_t*)Rows(HRY5_DISPLAY_LIST, sizeof(Hry5_Smz__Ni_t), 2, HRY5_DISPLAY_TYPE);
  ContainerState* state = State();
  Hra5_Ka__MxPo_t* s = ScreenRows(1);
  s->DisplayIndex = 1;
  const u64 channel = (u64)kChannels << 32 | 1;
  // All four source halves are negative here, so only the channel changes; the final 0 asks for
  // the refresh.
  Hry0_Bri__MxPo__HriKu_ChyMx(B, s, channel, ~0ull, ~0ull, 0);
  EXPECT_EQ(s->Display.Channel, channel);
  EXPECT_EQ(displays[1].Channel, channel);
  EXPECT_EQ(displays[0].Channel, 0u);
  EXPECT_EQ(s->Flags & MXPO_SKIP, 0u);
  // The 0x5A fill shows where the clearing stops: Pending and the references after it become 0,
  // while Focus and ViewMode keep the fill.
  EXPECT_EQ(state->Pending, 0u);
  EXPECT_EQ(state->More[4], 0u) << "the 80 bytes from the pending reference";
  EXPECT_EQ(state->Focus, 0x5A5A5A5A5A5A5A5Aull);
  EXPECT_EQ(state->ViewArea[95], 0);
  EXPECT_EQ(state->ViewMode, 0x5A5A5A5A);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Screens, ViewModeSourcesSetTheModeWordAndRunTheModeOperation) {
  Rows(kChannels, 48, 1, 380);
  Hra5_Ka__MxPo_t* s = ScreenRows(1);
  s->Display.Channel = (u64)kChannels << 32;
  // With the offset of 169, High 5, 4 and 1 become sources 174, 173 and 170. While the toggle is
  // 0, the first two set the mode word to 2 and 1 and run cell (5, 0) once. While it is 1, only
  // 170 runs the cell, and the word stays 0.
  const struct {
    u8 Toggle;
    u32 High;
    u32 ModeWord, ModeRuns;
  } kCases[] = {{0, 5, 2, 1}, {0, 4, 1, 1}, {0, 1, 0, 0}, {1, 1, 0, 1}, {1, 4, 0, 0}, {1, 5, 0, 0}};
  for (const auto& c : kCases) {
    Seen.clear();
    SyKi_l.ModeToggle = c.Toggle;
    SyKi_l.ModeWord = 0;
    Hry0_Bri__MxPo__HriKu_ChyMx(B, s, 0, ~0ull, (u64)c.High << 32 | 0xFFFFFFFF, 1);
    EXPECT_EQ(SyKi_l.ModeWord, c.ModeWord) << (int)c.Toggle << " " << c.High;
    EXPECT_EQ(Calls(5, 0), c.ModeRuns) << (int)c.Toggle << " " << c.High;
  }
}

TEST_F(Screens, TheChannelStepWrapsInTheTablesOrder) {
  Rows(kChannels, 48, 3, 380);
  Rows(HRY5_DISPLAY_LIST, sizeof(Hry5_Smz__Ni_t), 1, HRY5_DISPLAY_TYPE);
  Hra5_Ka__MxPo_t* s = ScreenRows(1);
  ContainerState* state = State();
  ScriptedList();
  // Steps count positions in this order, not row numbers. From row 0 a delta of 4 reaches position
  // 4 mod 3 = 1, which is row 2, and a delta of -1 wraps to the last position, row 1.
  for (u32 i : {0u, 2u, 1u}) {  // the table's own order
    List.Elements.push_back(ToVy{i, kChannels, {380, 7}});
    List.Data.push_back(nullptr);
  }
  const struct {
    u32 From;
    i32 Delta;
    u32 To;
  } kCases[] = {{0, 1, 2}, {2, 1, 1}, {1, 1, 0}, {0, -1, 1}, {2, -1, 0}, {2, 0, 2}, {0, 4, 2}};
  for (const auto& c : kCases) {
    // The walk moves the script's cursor, so each case starts again at the head with no status
    // carried over. Pending is set to 1 so that a refresh shows as 0.
    List.Next = 0;
    B->Status = 0;
    state->Pending = 1;
    s->Display.Channel = (u64)kChannels << 32 | c.From;
    Hry0_Bri__MxPo__HriKu_Zo(B, s, c.Delta);
    EXPECT_EQ(s->Display.Channel, (u64)kChannels << 32 | c.To) << c.From << " " << c.Delta;
    EXPECT_EQ(state->Pending, 0u) << "refreshed";
  }
  SyKi_l.ModeToggle = 1;
  state->Pending = 1;
  Hry0_Bri__MxPo__HriKu_Zo(B, s, 1);
  EXPECT_EQ(state->Pending, 1u);
  EXPECT_EQ(s->Display.Channel, (u64)kChannels << 32 | 2) << "the toggle holds the channel";
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Screens, TheAddBindsTheMatchingDisplay) {
  auto* displays = (Hry5_Smz__Ni_t*)Rows(HRY5_DISPLAY_LIST, sizeof(Hry5_Smz__Ni_t), 3, HRY5_DISPLAY_TYPE);
  // All three displays have the same native size, so the position decides: x = 200 matches display
  // 2, which brings width 1002 and channel 12.
  for (u32 i = 0; i < 3; ++i) {
    displays[i].NativeWidth = 1920, displays[i].NativeHeight = 1080;
    displays[i].PositionX = (f32)(100 * i);
    displays[i].Width = 1000 + i;
    displays[i].Channel = (u64)kChannels << 32 | (10 + i);
  }
  Hra5_Ka__MxPo_t* s = ScreenRows(2) + 1;
  s->Display.NativeWidth = 1920, s->Display.NativeHeight = 1080, s->Display.PositionX = 200;
  // The counters start above 0 to show that the add resets them.
  s->FrameCount = 7, s->DueCount = 3;
  ScriptedList();
  for (u32 i = 0; i < 3; ++i) {
    List.Elements.push_back(ToVy{i, HRY5_DISPLAY_LIST, {HRY5_DISPLAY_TYPE, 7}});
    List.Data.push_back(&displays[i]);
  }
  Hry0_Bri__MxPo__HriKu__Chz(B, 1, 0, 1);
  EXPECT_EQ(FindLog("Found Screen #1 on Channel 12 Ni_ID 2", 449).size(), 1u) << All();
  EXPECT_EQ(s->DisplayIndex, 2u);
  EXPECT_EQ(s->Display.Width, 1002u);
  EXPECT_EQ(s->StatisticsWindow, 24);
  EXPECT_EQ(s->FrameCount, 0u);
  EXPECT_EQ(s->DueCount, 0u);
  EXPECT_EQ(s->KaDru.QuadCapacity, 16384u);
  EXPECT_EQ(s->Flags, MXPO_PUBLISH);
  EXPECT_TRUE(GatesEmpty());
  // The add allocated these three blocks for the screen's quad store, and the test has to free
  // them.
  free(s->KaDru.WriteVertices), free(s->KaDru.ReadVertices), free(s->KaDru.IndexList);
}

}  // namespace

namespace {

// The user's study keeps channel rows at the new-display box's number and
// reserves the display list without a layout: a screen whose display list
// cannot be walked is added as one that found no display, binds channel
// {0xC0007B, 0} and appends nothing to the channel rows.
TEST_F(Screens, AnAddWithoutADisplayBoxBindsTheFirstChannelAndAppendsNothing) {
  u8* channels = Rows(HRY5_NEW_DISPLAYS, 48, 2, 380);
  // The fill makes a write to either existing row visible; the row count checked below covers an
  // appended one.
  memset(channels, 0x33, 2 * 48);
  Hra5_Ka__MxPo_t* s = ScreenRows(1);
  s->Display.NativeWidth = 960, s->Display.NativeHeight = 540;
  // The replacement handler captures nothing, so its counter and the saved handler are static.
  // Both are assigned on each run because statics keep their values.
  static u32 walks;
  walks = 0;
  static JiWx__Handler real;
  real = Hrx5_Ji__VerbTable__Cell(2, 3);
  Cell(2, 3, [](HriKx_v* ctx) -> u64 {
    // Only the first walk fails; later ones go to the saved handler, so the rest of the add works
    // on the real store.
    if (walks++ == 0) {
      ctx->Status = 24;  // the display list cannot be walked
      return 0;
    }
    return real(ctx);
  });
  Hry0_Bri__MxPo__HriKu__Chz(B, 0, 0, 1);
  EXPECT_EQ(FindLog("Added New Screen #0 on Channel 0 Ni_ID -1", 449).size(), 1u) << All();
  EXPECT_EQ(s->Display.Channel, (u64)HRY5_NEW_DISPLAYS << 32);
  // The log prints the same 32 bits as a signed number, hence the -1 in the line above.
  EXPECT_EQ(s->DisplayIndex, 0xFFFFFFFFu);
  EXPECT_EQ(Collection(TXKU_STUDY, TxVx_Index(HRY5_NEW_DISPLAYS))->JxKz_KuTi.Fo, 2u);
  for (u32 i = 0; i < 2 * 48; ++i) ASSERT_EQ(channels[i], 0x33) << i;
  EXPECT_EQ(s->KaDru.QuadCapacity, 16384u);
  EXPECT_TRUE(GatesEmpty());
  free(s->KaDru.WriteVertices), free(s->KaDru.ReadVertices), free(s->KaDru.IndexList);
}

}  // namespace
