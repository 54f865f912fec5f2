// Pointer moves of the current container through their cells, on art
// instances whose members the seeded catalogue describes: the start values
// of a drag, the ten size handlers, fractions, the channel root's box, and a
// random model of place and span over many drags.
#include <math.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "ContainerHandlerStore.h"
#include "Hre5_Kwy.h"
#include "Hre6_Ni.h"

using namespace orvanta_test;

namespace {

// Columns of row 49.
enum : u32 {
  // The enumerators count up from 0 and are passed to the dispatch as columns, so their order is
  // part of the test: kMove is 0, kGo is 11 and kResolve is 18. Inserting one in the middle shifts
  // all that follow.
  kMove, kGzZo, kGzZe, kGxZo, kGxZe, kGaZo, kGaZe, kGxZoGaZo, kGxZoGaZe, kGxZeGaZo, kGxZeGaZe,
  kGo, kGoVuGe, kBoxScroll, kBoxZoom, kReset, kToggle, kValue, kResolve
};

// Per handler: the axes it moves and those whose span shrinks.
struct Sizing {
  // Axes and Shrinks are bit masks in which bit k stands for axis k. Axes 3 with Shrinks 2 moves
  // places 0 and 1, grows span 0 and shrinks span 1. Sizes is false for the plain move, which
  // leaves the span alone and uses the full pointer distance instead of half.
  u32 Column, Axes, Shrinks;
  bool Sizes;
};
constexpr Sizing kSizings[] = {
    {kMove, 3, 0, false},   {kGzZo, 4, 0, true},     {kGzZe, 4, 4, true},     {kGxZo, 1, 0, true},
    {kGxZe, 1, 1, true},    {kGaZo, 2, 0, true},     {kGaZe, 2, 2, true},     {kGxZoGaZo, 3, 0, true},
    {kGxZoGaZe, 3, 2, true}, {kGxZeGaZo, 3, 1, true}, {kGxZeGaZe, 3, 3, true},
};
// Limits expected of the place (Offset) and the span (Margin) on every axis; the random model
// clamps to the same numbers.
constexpr f32 kPlaceLeast = -64, kPlaceMost = 64, kSpanLeast = 0, kSpanMost = 64;

class Pointer : public ContainerHandlerStore {
 protected:
  void SetUp() override {
    ContainerHandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    State->Current = ArtRef(1);
    // A scale of 1 lets the fixed cases work with the bare pointer distance; the random drags set
    // their own scales.
    const f32 one[4] = {1, 1, 1, 1};
    memcpy(State->MoveScale, one, 16);
  }
  void Run(u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, 49, column); }
  void Place(const f32 (&p)[3], const f32 (&s)[3]) {
    memcpy(Art(1)->Offset, p, 12);
    memcpy(Art(1)->Margin, s, 12);
  }
  void Inputs(f32 x, f32 y = 0) {
    B->Mind->NeWx[0] = x;
    B->Mind->NeWx[1] = y;
  }
};

TEST_F(Pointer, TheFirstMoveAtTheOriginTakesTheStartValuesAndChangesNothing) {
  for (const Sizing& s : kSizings) {
    const f32 place[3] = {0.25f, -0.5f, 2}, span[3] = {1, 2, 3};
    Place(place, span);
    // Step 1 makes the handler copy the instance's place and span into StartPlace and StartSpan.
    // With the pointer on the origin the distance is 0, so the instance must come out bit for bit
    // the same.
    State->DragStep = 1;
    const f32 origin[3] = {0.3f, 0.1f, -0.2f};
    memcpy(State->DragOrigin, origin, 12);
    memcpy(State->Pointer, origin, 12);
    Run(s.Column);
    EXPECT_EQ(memcmp(Art(1)->Offset, place, 12), 0) << s.Column;
    EXPECT_EQ(memcmp(Art(1)->Margin, span, 12), 0) << s.Column;
    EXPECT_EQ(memcmp(State->StartPlace, place, 12), 0) << s.Column;
    EXPECT_EQ(memcmp(State->StartSpan, span, 12), 0) << s.Column;
  }
  EXPECT_TRUE(GatesFree());
}

TEST_F(Pointer, EachHandlerMovesItsAxesFromTheStartValues) {
  // Pointer 0.2, 0.4, 0.6 from the origin, scale 1, start place 1 and span 2.
  struct Case {
    // Sizing handlers use half the distance: on axis 2, 0.6 * 0.5 = 0.3, so the place becomes 1.3
    // and the span 2.3, or 1.7 when it shrinks. kMove uses all of it, 1 + 0.2 = 1.2 on axis 0.
    u32 Column;
    f32 Place[3], Span[3];
  } const kCases[] = {
      {kMove, {1.2f, 1.4f, 9}, {5, 5, 5}},         {kGzZo, {9, 9, 1.3f}, {5, 5, 2.3f}},
      {kGzZe, {9, 9, 1.3f}, {5, 5, 1.7f}},         {kGxZo, {1.1f, 9, 9}, {2.1f, 5, 5}},
      {kGxZe, {1.1f, 9, 9}, {1.9f, 5, 5}},         {kGaZo, {9, 1.2f, 9}, {5, 2.2f, 5}},
      {kGaZe, {9, 1.2f, 9}, {5, 1.8f, 5}},         {kGxZoGaZo, {1.1f, 1.2f, 9}, {2.1f, 2.2f, 5}},
      {kGxZoGaZe, {1.1f, 1.2f, 9}, {2.1f, 1.8f, 5}}, {kGxZeGaZo, {1.1f, 1.2f, 9}, {1.9f, 2.2f, 5}},
      {kGxZeGaZe, {1.1f, 1.2f, 9}, {1.9f, 1.8f, 5}},
  };
  for (const Case& c : kCases) {
    // Differs from the start values on purpose: a handler that added to the current place would
    // give 9.3 instead of 1.3, and axes outside its mask must still read 9 and 5.
    const f32 now_place[3] = {9, 9, 9}, now_span[3] = {5, 5, 5};
    Place(now_place, now_span);
    // Any step after the first keeps the start values given below; step 1 would overwrite them
    // with the 9s and 5s.
    State->DragStep = 2;
    const f32 start_place[4] = {1, 1, 1, 1}, start_span[4] = {2, 2, 2, 2}, origin[3] = {0, 0, 0};
    const f32 pointer[3] = {0.2f, 0.4f, 0.6f};
    memcpy(State->StartPlace, start_place, 16);
    memcpy(State->StartSpan, start_span, 16);
    memcpy(State->DragOrigin, origin, 12);
    memcpy(State->Pointer, pointer, 12);
    Run(c.Column);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(Art(1)->Offset[k], c.Place[k]) << c.Column << " axis " << k;
      EXPECT_FLOAT_EQ(Art(1)->Margin[k], c.Span[k]) << c.Column << " axis " << k;
    }
  }
}

TEST_F(Pointer, TheMembersRangesClampTheMoves) {
  State->DragStep = 2;
  // Even halved, 1000 is far past both ranges, so the place stops at 64, a shrinking span at 0 and
  // a growing one at 64.
  const f32 far[3] = {1000, 1000, 1000};
  memcpy(State->Pointer, far, 12);
  Run(kGxZe);
  EXPECT_EQ(Art(1)->Offset[0], kPlaceMost);
  EXPECT_EQ(Art(1)->Margin[0], kSpanLeast);
  Run(kGaZo);
  EXPECT_EQ(Art(1)->Margin[1], kSpanMost);
}

TEST_F(Pointer, StateBits17To19ToggleTheShowMaskBeforeEverySize) {
  for (u32 bit : {17u, 18u, 19u}) {
    // One bit at a time, to show that each of the three is enough by itself. The first size
    // handler turns the mask from 0 to 255 and the second turns it back.
    Art(1)->State = 1u << bit;
    Art(1)->Mask = 0;
    Run(kGxZo);
    EXPECT_EQ(Art(1)->Mask, 255) << bit;
    Run(kGaZe);
    EXPECT_EQ(Art(1)->Mask, 0) << bit;
  }
  Art(1)->State = 1u << 18;
  Run(kMove);
  EXPECT_EQ(Art(1)->Mask, 0) << "a plain move does not toggle";
  Art(1)->State = 1u << 16 | 1u << 20;
  Run(kGxZo);
  EXPECT_EQ(Art(1)->Mask, 0) << "other bits do not toggle";
  Run(kToggle);
  EXPECT_EQ(Art(1)->Mask, 255);
  Run(kToggle);
  EXPECT_EQ(Art(1)->Mask, 0);
}

TEST_F(Pointer, FractionsFollowThePointersX) {
  struct Case {
    f32 X, Fraction;
  } const kCases[] = {{-1, 0}, {-3, 0}, {0, 0.5f}, {0.5f, 0.75f}, {1, 1}, {7, 1}, {NAN, 0}};
  // The fraction is (x + 1) / 2 held to 0 to 1, with NaN counted as 0. For x = 0.5 it is 0.75,
  // which gives a zoom of 0.1 + 9.9 * 0.75 = 7.525 and a third scroll component of -64 + 96 = 32.
  for (const Case& c : kCases) {
    Inputs(c.X);
    Run(kGo);
    EXPECT_FLOAT_EQ(Art(1)->Zoom, 0.1f + 9.9f * c.Fraction) << c.X;
    Art(1)->Scroll[0] = Art(1)->Scroll[1] = 5;
    Run(kGoVuGe);
    EXPECT_FLOAT_EQ(Art(1)->Scroll[2], -64 + 128 * c.Fraction) << c.X;
    EXPECT_EQ(Art(1)->Scroll[0], 5) << "the mask picks the third component only";
  }
}

class RootBox : public Pointer {
 protected:
  void SetUp() override {
    Pointer::SetUp();
    if (HasFatalFailure()) return;
    // 2 is the top, 0 below it (the channel root), 1 the current container.
    Hrx0_Ta__TiGwe__AppendChild(B, ArtRef(0), ArtRef(2));
    Hrx0_Ta__TiGwe__AppendChild(B, ArtRef(1), ArtRef(0));
    // The box hangs on the channel root, not on the current container: the handlers start from
    // container 1 and have to climb to 0 to find box 3.
    Art(0)->Shows = BoxRef(3);
    Box(3)->Zoom = 1;
  }
};

TEST_F(RootBox, TheRootBoxScrollsAndZoomsAndIsLogged) {
  Inputs(0.25f, -0.5f);
  // The pointer supplies two components, so a third one that is not zero shows whether the scroll
  // leaves it alone.
  Box(3)->Scroll[2] = 4;
  Run(kBoxScroll);
  EXPECT_EQ(Box(3)->Scroll[0], 0.25f);
  EXPECT_EQ(Box(3)->Scroll[1], -0.5f);
  EXPECT_EQ(Box(3)->Scroll[2], 4.0f);
  Inputs(-3);
  Run(kBoxZoom);
  EXPECT_FLOAT_EQ(Box(3)->Zoom, 0.3f);
  // The log is not cleared between the two runs, so this counts one line for the scroll and one
  // for the zoom.
  EXPECT_EQ(FindLog("", 209).size(), 2u) << All();
  EXPECT_TRUE(GatesFree());
}

TEST_F(RootBox, ResetClearsPlaceAndSpanAndRestoresTheBox) {
  const f32 place[3] = {1, 2, 3}, span[3] = {4, 5, 6};
  Place(place, span);
  Box(3)->Zoom = 3;
  Box(3)->Scroll[0] = Box(3)->Scroll[1] = Box(3)->Scroll[2] = 7;
  Run(kReset);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(Art(1)->Offset[k], 0.0f);
    EXPECT_EQ(Art(1)->Margin[k], 0.0f);
    EXPECT_EQ(Box(3)->Scroll[k], 0.0f);
  }
  EXPECT_EQ(Box(3)->Zoom, 1.0f);
}

TEST_F(RootBox, NoCurrentContainerOrNoRootChangesNothing) {
  Inputs(0.5f, 0.5f);
  // Without a current container there is nothing to climb from. The checks at the end cover both
  // runs: neither may scroll the box or write a line.
  State->Current = 0;
  Run(kBoxScroll);
  State->Current = ArtRef(2);  // the top itself: no channel root
  Run(kBoxScroll);
  EXPECT_EQ(Box(3)->Scroll[0], 0.0f);
  EXPECT_TRUE(LogLines().empty()) << All();
}

TEST_F(Pointer, ThePointerValueGoesIntoTheOperand) {
  // The operand is indirect: the current slot names a list note, whose data holds the slot of this
  // reference. The handler follows both and stores the pointer's x in the member, here Offset[0].
  const ToVy place{1, kArtId, {ART_INSTANCE_TYPE, 0x110107}};
  u16 list = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
  const u16 operand = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &place);
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &operand, 2);
  B->TopicFrame->CurrentSlot = list;
  Inputs(0.625f);
  Run(kValue);
  EXPECT_EQ(Art(1)->Offset[0], 0.625f);

  // The same list now names an empty value, which offers no place to write to, so the run must end
  // in the wrong-type status.
  const u16 empty = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &empty, 2);
  B->TopicFrame->CurrentSlot = list;
  Run(kValue);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

// The Resolve hook captures nothing, so it can reach the test's local vector only through this
// pointer.
std::vector<std::string>* gResolved;

TEST_F(Pointer, TermResolutionRunsWithTheNextCommandShown) {
  auto* row = (TypingTextRecord*)Rows(JIWX_COMPUTER_DIALOG, sizeof(TypingTextRecord), 1, TYPING_TEXT_TYPE);
  ASSERT_NE(row, nullptr);
  row->TypedLine = Text("cat dog");
  row->Phrase = Text("");
  row->PhraseCopy = Text("");
  row->History = Text("");
  for (TypingTextTerm& t : row->Terms) t.Text = Text("");
  row->SelectedTerm = row->SecondCursor = 255;
  // Sets bits 0 and 8: the run must clear 8, set 7 and leave 0 as it is, which gives 0x0081.
  row->Flags = 0x0101;
  std::vector<std::string> resolved;
  gResolved = &resolved;
  Hre6_Ni__Service_l.Resolve = [](HriKx_v*, const char* word, u32 length, TypingTextRecord*) {
    gResolved->emplace_back(word, length);
  };
  Run(kResolve);
  // Takes the hook out before the test ends, because gResolved points to a local vector that dies
  // with it.
  Hre6_Ni__ServiceReset();
  EXPECT_EQ(row->Flags, 0x0081) << "bit 7 set, bit 8 cleared, the rest kept";
  EXPECT_EQ(row->TermCount, 2) << All();
  EXPECT_FALSE(resolved.empty()) << "the selected word went to the term store";
  EXPECT_TRUE(GatesFree());
}

// A drag is a path of moves: the first at DragStep 1 takes the start values,
// every later one computes from them. The model is the arithmetic and the
// ranges; a handler that drifted (added to the current value) or missed a
// clamp shows at the first move that differs.
TEST_F(Pointer, RandomDragsMatchAModelOfPlaceAndSpan) {
  // The variable sets the number of paths and 1000 is the default; text that atoi cannot read
  // counts as 0, so no path runs.
  const char* env = getenv("ORVANTA_MODEL_PATHS");
  const u32 paths = env ? (u32)atoi(env) : 1000, moves = 100;
  // The fixed seed makes the generator repeat its sequence, so a reported path and move can be
  // reached again.
  std::mt19937 rng(63);
  // The pointer is at most 9 from the origin and the scale at most 4, so a plain move covers up to
  // 36 and a size up to 18. From starts within 8 the place stays inside its range, and the limit
  // these drags meet is the span's 0.
  std::uniform_real_distribution<f32> unit(-1, 1), scale(0.25f, 4), start(-8, 8);
  for (u32 p = 0; p < paths; ++p) {
    f32 place[3], span[3];
    for (u32 k = 0; k < 3; ++k) place[k] = start(rng), span[k] = fabsf(start(rng));
    Place(place, span);
    f32 origin[3];
    for (u32 k = 0; k < 3; ++k) origin[k] = unit(rng), State->MoveScale[k] = scale(rng);
    memcpy(State->DragOrigin, origin, 12);
    f32 start_place[3], start_span[3], model_place[3], model_span[3];
    memcpy(model_place, place, 12);
    memcpy(model_span, span, 12);
    for (u32 m = 0; m < moves; ++m) {
      const Sizing& s = kSizings[rng() % (sizeof kSizings / sizeof kSizings[0])];
      State->DragStep = (u16)(m == 0 ? 1 : m + 1);
      for (u32 k = 0; k < 3; ++k) State->Pointer[k] = unit(rng) * 8;
      // Saved once per path, as the handler does at step 1; later moves compute from these and not
      // from the last result.
      if (m == 0) memcpy(start_place, model_place, 12), memcpy(start_span, model_span, 12);
      const f32 factor = s.Sizes ? 0.5f : 1.0f;
      for (u32 k = 0; k < 3; ++k) {
        // An axis the handler does not move keeps what an earlier move of the same drag gave it;
        // it does not go back to its start value.
        if (!(s.Axes & (1u << k))) continue;
        const f32 d = (State->Pointer[k] - origin[k]) * factor * State->MoveScale[k];
        model_place[k] = std::clamp(start_place[k] + d, kPlaceLeast, kPlaceMost);
        if (s.Sizes)
          model_span[k] = std::clamp((s.Shrinks & (1u << k)) ? start_span[k] - d : start_span[k] + d, kSpanLeast,
                                     kSpanMost);
      }
      Run(s.Column);
      for (u32 k = 0; k < 3; ++k) {
        // ASSERT ends the test at the first difference, before later moves can bury it.
        ASSERT_FLOAT_EQ(Art(1)->Offset[k], model_place[k]) << "path " << p << " move " << m << " axis " << k;
        ASSERT_FLOAT_EQ(Art(1)->Margin[k], model_span[k]) << "path " << p << " move " << m << " axis " << k;
      }
    }
  }
}

}  // namespace
