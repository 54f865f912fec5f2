// Capture requests on the handlers' store: the request row in the study's
// box, a signal record of package 5 as the pixel-buffer target, an injected
// clock and a cell that records the result the continuation is resumed with.
#include <string.h>

#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hra7_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

// A completion word carries the row in its high half and the column in its low half, so Request()
// must pack the same pair that SetUp() hands to Cell().
constexpr u32 kRow = 9, kColumn = 5;
// Continuation() is a plain function without a fixture argument, so it reaches the running test's
// vector through this pointer. It is valid between SetUp() and TearDown().
std::vector<u32>* Results = nullptr;
// A global because the clock hook is a lambda without captures. SetUp() does not reset it, so a
// test that depends on the time has to set it first.
f64 Now = 0.0;

// The continuation cell: the 604 value is current and names its 596 entry.
u64 Continuation(HriKx_v* ctx) {
  // Two steps lead to the result: bytes 2 and 3 of the current slot's data give an entry index,
  // and the word at byte 16 of that entry's data is what the test records.
  const JzSpy__Ti_t* head = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
  u16 entry;
  memcpy(&entry, (const u8*)head->Data + 2, 2);
  u32 word;
  memcpy(&word, (const u8*)Hri1_Sz__JzSpy_At(ctx, entry)->Data + 16, 4);
  Results->push_back(word);
  return 0;
}

class Capture : public HandlerStore {
 protected:
  // Raw bytes of the request row. Get() and Put() address it by the HRA7_CAPTURE_*_AT byte
  // offsets.
  u8* R = nullptr;
  std::vector<u32> Resumed;
  Hry5_Smz__OutputHooks Saved{};
  const u32 Target = TxVx_Make(5, 3);

  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal failure in the base SetUp() returns from that function alone, so it has to be
    // checked here before the store is used.
    if (HasFatalFailure()) return;
    R = Rows(JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES);
    Results = &Resumed;
    // The hooks are global to the program. The whole block is copied before the clock is replaced,
    // so that TearDown() can put it back for later tests.
    Saved = Hry5_Smz__Output;
    Hry5_Smz__Output.Clock = [] { return Now; };
    Cell(kRow, kColumn, Continuation);
    auto* s = (JaKo__Ti_t*)StoreFixture::Record(5, 2, 3);
    memset((u8*)s + 104, 0, sizeof(JaKo__Ti_t) - 104);
    TxKo_KuTi(s, 2)->PoolIndex = 1;
  }
  void TearDown() override {
    Hry5_Smz__Output = Saved;
    Results = nullptr;
    HandlerStore::TearDown();
  }
  // Copies bytes instead of casting, so the offset needs no alignment. T must have the width of
  // the stored field, which is why callers name it.
  template <typename T>
  T Get(u32 at) const {
    T v;
    memcpy(&v, R + at, sizeof v);
    return v;
  }
  template <typename T>
  void Put(u32 at, T v) {
    memcpy(R + at, &v, sizeof v);
  }
  // Builds a fresh pending request. The row is cleared first, so target, interval, tile key and
  // count of earlier cases are gone, and extra fields must be Put() after this call. The default
  // flag keeps the request's own size and texture; passing 0 lets the source tile decide.
  void Request(u32 kind, u64 taken, u32 w = 640, u32 h = 480, u32 flags = HRA7_CAPTURE_NO_TILE) {
    memset(R, 0, HRA7_CAPTURE_ROW_BYTES);
    Put<u32>(HRA7_CAPTURE_KIND_AT, kind);
    Put<u32>(HRA7_CAPTURE_FLAGS_AT, HRA7_CAPTURE_PENDING | flags);
    Put<u64>(HRA7_CAPTURE_TAKEN_AT, taken);
    // The halves differ (0x11 low, 0x2A high), so a test can tell which one reached which
    // coordinate.
    Put<u64>(HRA7_CAPTURE_WORD_AT, 0x0000002A00000011ull);
    Put<u32>(HRA7_CAPTURE_SIZE_AT, w);
    Put<u32>(HRA7_CAPTURE_SIZE_AT + 4, h);
    // Two distinct texture values show which field a kind reads: the table below expects 0x2222
    // for kind 22 and 0x1212 for kinds 12 and 17.
    Put<u32>(HRA7_CAPTURE_TEXTURE_AT, 0x1212);
    Put<u32>(HRA7_CAPTURE_PICK_AT, 0x2222);
    Put<u64>(HRA7_CAPTURE_COMPLETION_AT, (u64)kRow << 32 | kColumn);
  }
  // One frame: prepare, then finish what fired.
  HryVisualCommand Frame(u32* kind, u32* flag) {
    // The finishing call depends on the kind the prepare call reports. A timed request between two
    // intervals reports 0, and then nothing is finished.
    HryVisualCommand c{};
    *kind = *flag = 0;
    const u32 mode = Hry0_Bri__TxChoKi__WzMo(B, &c, kind, flag, nullptr);
    EXPECT_EQ(mode, c.Mode);
    if (*kind) Hry0_Bri__TxChoKi__WzYy(B, *kind, *flag, 0);
    return c;
  }
  // The low four bits hold the state; the bits above them are request flags and are masked off.
  u32 State() const { return Get<u32>(HRA7_CAPTURE_FLAGS_AT) & 0xF; }
  JaKo__Ti_t* Signal() { return (JaKo__Ti_t*)StoreFixture::Record(5, 2, 3); }
};

// At count 0 the command has bit 14, flag 1 and no texture. From count 1 on the flag is 0 and the
// texture is named. Kind 12 has bit 20 at count 1 but not at count 2, while kind 17 keeps bits 14
// and 20 at counts 1 and 5.
TEST_F(Capture, TheCommandFollowsKindAndCount) {
  const struct {
    u32 Kind;
    u64 Taken;
    u32 Mode, Flag, Texture;
  } kCases[] = {
      {12, 0, 11 | 1u << 14, 1, 0},           {12, 1, 11 | 1u << 20, 0, 0x1212}, {12, 2, 11, 0, 0x1212},
      {17, 0, 11 | 1u << 14, 1, 0},           {17, 1, 11 | 1u << 14 | 1u << 20, 0, 0x1212},
      {17, 5, 11 | 1u << 14 | 1u << 20, 0, 0x1212}, {22, 0, 27 | 1u << 14, 1, 0}, {22, 1, 27 | 1u << 20, 0, 0x2222},
      {5, 0, 1u << 14, 1, 0},  // no code for a kind nobody serves
  };
  for (const auto& c : kCases) {
    Request(c.Kind, c.Taken);
    HryVisualCommand cmd{};
    // Starts from values no case expects, so an output left unwritten fails the comparison.
    u32 kind = 99, flag = 99;
    EXPECT_EQ(Hry0_Bri__TxChoKi__WzMo(B, &cmd, &kind, &flag, nullptr), c.Mode) << c.Kind << " " << c.Taken;
    EXPECT_EQ(kind, c.Kind);
    EXPECT_EQ(flag, c.Flag) << c.Kind << " " << c.Taken;
    EXPECT_EQ(cmd.Wide[0], 0x0000002A00000011ull);
    EXPECT_EQ(cmd.Words[2], 640u);
    EXPECT_EQ(cmd.Words[3], 480u);
    EXPECT_EQ(cmd.Words[4], c.Texture) << c.Kind << " " << c.Taken;
  }
}

// Frame one reports flag 1 and leaves the request pending; frame two reports flag 0, finishes it
// and brings the count to 2. Kind 5 also ends as done, but without a resume. Kinds 12 and 22 have
// their kind cleared to 0, kinds 17 and 5 keep it.
TEST_F(Capture, RequestsAreResumedWithTheirKindsResult) {
  const struct {
    u32 Kind;
    std::vector<u32> Results;  // after the first and the second frame
    u32 KindAfter;
  } kCases[] = {{12, {1132}, 0}, {17, {1740}, 17}, {22, {22}, 0}, {5, {}, 5}};
  for (const auto& c : kCases) {
    Request(c.Kind, 0);
    Resumed.clear();
    u32 kind, flag;
    Frame(&kind, &flag);
    EXPECT_EQ(flag, 1u);
    EXPECT_TRUE(Resumed.empty()) << "the first frame makes the buffer, resumes nothing " << c.Kind;
    EXPECT_EQ(State(), HRA7_CAPTURE_PENDING);
    Frame(&kind, &flag);
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(Resumed, c.Results) << c.Kind;
    EXPECT_EQ(State(), HRA7_CAPTURE_DONE);
    EXPECT_EQ(Get<u64>(HRA7_CAPTURE_TAKEN_AT), 2u);
    EXPECT_EQ(Get<u32>(HRA7_CAPTURE_KIND_AT), c.KindAfter) << c.Kind;
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Capture, AMovieFrameIsResumedOnlyFromItsSecondCaptureOn) {
  Request(17, 0);
  // Calls the finishing step directly with flag 0 while the count is still 0. The request is done
  // after this first capture, yet the continuation is not run.
  Hry0_Bri__TxChoKi__WzYy(B, 17, 0, 0);
  EXPECT_TRUE(Resumed.empty());
  EXPECT_EQ(State(), HRA7_CAPTURE_DONE);
}

TEST_F(Capture, TheStatusWordKeepsOnlyTheKeptBits) {
  Request(12, 1);
  u32 kind, flag;
  Frame(&kind, &flag);
  ASSERT_EQ(Resumed.size(), 1u);
  // The bits in JIWX_CONTINUATION_KEPT may hold anything here; the remaining bits must be exactly
  // the result of kind 12.
  EXPECT_EQ(Resumed[0] & ~JIWX_CONTINUATION_KEPT, 1132u);
}

TEST_F(Capture, AContinuationNobodyServesIsLoggedNotRun) {
  Request(12, 1);
  // Column 6 has no cell. The request still ends as done, so a missing continuation does not leave
  // it pending.
  Put<u64>(HRA7_CAPTURE_COMPLETION_AT, (u64)kRow << 32 | (kColumn + 1));
  u32 kind, flag;
  Frame(&kind, &flag);
  EXPECT_TRUE(Resumed.empty());
  EXPECT_EQ(B->Status, 24);
  EXPECT_EQ(Find("not in the table").size(), 1u) << All();
  EXPECT_EQ(State(), HRA7_CAPTURE_DONE);
}

TEST_F(Capture, ATimedRequestFiresEachIntervalAtMostOncePerFrame) {
  Request(17, 0, 640, 480, HRA7_CAPTURE_NO_TILE | HRA7_CAPTURE_TIMED);
  Put<f64>(HRA7_CAPTURE_INTERVAL_AT, 0.5);
  std::vector<f64> fired;
  // With start 10.0 and interval 0.5, the frames at 10.0, 10.5 and 11.0 fire. The repeated 10.5
  // falls into an interval already served. These differences are exact in binary, so the elapsed
  // times can be compared with ==.
  for (f64 t : {10.0, 10.2, 10.4, 10.5, 10.5, 10.6, 10.99, 11.0, 11.2}) {
    Now = t;
    u32 kind, flag;
    Frame(&kind, &flag);
    if (kind) fired.push_back(Get<f64>(HRA7_CAPTURE_ELAPSED_AT));
    // A frame that did not fire passes trivially; one that fired must carry flag 1.
    EXPECT_EQ(kind ? flag : 1u, 1u);
  }
  EXPECT_EQ(fired, (std::vector<f64>{0.0, 0.5, 1.0}));
  EXPECT_EQ(Get<f64>(HRA7_CAPTURE_START_AT), 10.0);
  EXPECT_EQ(State(), HRA7_CAPTURE_PENDING);
  EXPECT_TRUE(Resumed.empty());
}

TEST_F(Capture, TheFirstFrameGivesTheTargetAZeroedBuffer) {
  Request(12, 0, 320, 200);
  Put<u32>(HRA7_CAPTURE_TARGET_AT, Target);
  KuTi* b = TxKo_KuTi(Signal(), 2);
  u32 kind, flag;
  Frame(&kind, &flag);
  ASSERT_NE(b->Data, nullptr) << All();
  // The allocation may be larger than asked, but Most must be exact: 320 x 200 = 64000 elements of
  // 4 bytes, 256000 bytes.
  EXPECT_GE(b->HrxKuHi, 320u * 200u);
  EXPECT_EQ(b->Most, 320u * 200u) << "the export reads only what the block addresses";
  EXPECT_EQ(b->ElementSize, 4u);
  EXPECT_EQ(Signal()->ElementType[1], 142u);
  EXPECT_EQ(Signal()->Width, 320u);
  EXPECT_EQ(Signal()->Height, 200u);
  EXPECT_EQ(Signal()->PixelBytes, 320u * 200u * 4u);
  EXPECT_EQ(Signal()->PixelsReady, 1u);
  bool zero = true;
  for (u32 k = 0; k < 320u * 200u * 4u; ++k) zero = zero && b->Data[k] == 0;
  EXPECT_TRUE(zero);
  EXPECT_EQ(State(), HRA7_CAPTURE_PENDING);

  // Request() clears the row and with it the target, so this frame has no signal to prepare and
  // PixelsReady must stay 0.
  Request(12, 0, 320, 200);
  Signal()->PixelsReady = 0;
  Frame(&kind, &flag);
  EXPECT_EQ(Signal()->PixelsReady, 0u) << "target 0: nothing";
}

TEST_F(Capture, AnOversizedCaptureIsRefused) {
  // The two narrow cases have a small area, so the limit applies to a side, not just to the
  // product. 100000 x 100000 is 10^10, which does not fit in 32 bits.
  const struct {
    u32 W, H;
  } kCases[] = {{100000, 100000}, {16385, 1}, {1, 16385}};
  for (const auto& c : kCases) {
    Request(12, 0, c.W, c.H);
    Put<u32>(HRA7_CAPTURE_TARGET_AT, Target);
    Resumed.clear();
    ClearLog();
    Signal()->PixelsReady = 0;
    u32 kind, flag;
    Frame(&kind, &flag);
    EXPECT_EQ(State(), HRA7_CAPTURE_DONE) << c.W << " x " << c.H;
    // Refusal happens in the first frame: the continuation is resumed at once with 17 instead of
    // waiting for a second frame.
    EXPECT_EQ(Resumed, std::vector<u32>{17});
    EXPECT_EQ(Signal()->PixelsReady, 0u);
    EXPECT_EQ(Find("refused", 455).size(), 1u) << All();
  }
}

TEST_F(Capture, AnUnreadableRequestDoesNothing) {
  // A row size of 16 bytes does not match a capture request. Both calls must then back out, and no
  // gate slot may stay occupied.
  Collection(TXKU_STUDY, TxVx_Index(JIWX_CAPTURE_REQUEST))->JxKz_KuTi.ElementSize = 16;
  u32 kind = 7, flag = 7;
  HryVisualCommand c{};
  EXPECT_EQ(Hry0_Bri__TxChoKi__WzMo(B, &c, &kind, &flag, nullptr), 0u);
  Hry0_Bri__TxChoKi__WzYy(B, 12, 0, 0);
  EXPECT_TRUE(Resumed.empty());
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// The capture source's tile: its size, and the capture word's pixel position
// on the tile's level from the tile's origin.
TEST_F(Capture, TheSourceTileSizesAndPlacesTheCapture) {
  const u32 tool = TxVx_Make(5, 20), tank = TxVx_Make(5, 21);
  JxKo__Ti_t* ws = MakeCollection(5, 20, SUCHO_WORKSTATE_TYPE, sizeof(SuCho__DaWz_t), 1, 0);
  JxKo__Ti_t* tiles = MakeCollection(5, 21, SUCHO_TILE_TYPE, sizeof(SuCho__TiKa_t), 1, 0);
  ASSERT_TRUE(ws && tiles);
  auto* w = (SuCho__DaWz_t*)ws->JxKz_KuTi.Data;
  auto* t = (SuCho__TiKa_t*)tiles->JxKz_KuTi.Data;
  memset(w, 0, sizeof *w);
  memset(t, 0, sizeof *t);
  // The request's tile key below repeats this pair, tool in the high half and tank in the low
  // half, which is how the work state is found.
  w->Identity = (u64)tool << 32 | tank;
  for (u16& slot : w->Slots) slot = 0;
  t->Owner = (u64)tool << 32;
  t->Key = 2;
  t->X0 = 4, t->Y0 = 2, t->SizeX = 63, t->SizeY = 31;
  Request(12, 1, 640, 480, 0);
  Put<u64>(HRA7_CAPTURE_TILE_KEY_AT, (u64)tool << 32 | tank);
  HryVisualCommand c{};
  u32 kind, flag;
  Hry0_Bri__TxChoKi__WzMo(B, &c, &kind, &flag, nullptr);
  // The tile's Key 2 is the level, so the word's positions are shifted right by 2: 17 >> 2 = 4 and
  // 42 >> 2 = 10, giving 8 and 12 with the origin added. SizeX and SizeY hold the size less one,
  // hence 64 and 32.
  EXPECT_EQ(c.Words[0], 4u + (0x11u >> 2));
  EXPECT_EQ(c.Words[1], 2u + (0x2Au >> 2));
  EXPECT_EQ(c.Words[2], 64u);
  EXPECT_EQ(c.Words[3], 32u);
  EXPECT_EQ(c.Words[4], 2u) << "the tile's row: level count 0 x tile 0 + level 2";
  // Bit 7 leaves the request's own words.
  Request(12, 1, 640, 480, HRA7_CAPTURE_NO_TILE);
  // The key is the same as before, so the flag alone decides that the tile is ignored.
  Put<u64>(HRA7_CAPTURE_TILE_KEY_AT, (u64)tool << 32 | tank);
  Hry0_Bri__TxChoKi__WzMo(B, &c, &kind, &flag, nullptr);
  EXPECT_EQ(c.Words[2], 640u);
  EXPECT_EQ(c.Words[4], 0x1212u);
}

}  // namespace
