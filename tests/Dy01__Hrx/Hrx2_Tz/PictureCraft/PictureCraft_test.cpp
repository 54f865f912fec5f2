// Picture, craft and imagined-object manipulation through the dispatch, on
// element tables whose types are the seeded catalogue rows: every record byte
// is compared after each operation.
#include <math.h>

#include <algorithm>
#include <string>

#include "ElementStore.h"

using namespace orvanta_test;

namespace {

// Run passes this as the dispatch row; the Column of each kTable entry picks the operation within
// it.
constexpr u32 kRow = 64;
// Members of the element kinds (the catalogue rows): 2.46 at +64, the frame
// (i16) at +104, the place (four f32) at +32, the zoom at +48.
constexpr u32 kViewAt = 64, kFrameAt = 104, kPlaceAt = 32, kZoomAt = 48;
// Pairs of element type and record size in bytes. Tables() returns its copies in this order, and
// the effects test finds a kind's copy by its index here, so both must walk the same array.
constexpr u32 kKinds[][2] = {{229, 16}, {868, 220}, {869, 200}, {870, 192}, {873, 312}, {875, 224}};

enum class Effect { None, ViewThird, Place, ZoomThird, Reset, Frame, ViewMinus, ViewMax };

struct Row {
  u32 Column, Kind;
  Effect What;
  u32 Code;  // of the one log line, 0 for none
  const char* Text;
};
// One entry for each of the columns 0 to 25, with the kind its operand must have. An Effect of
// None with Code 0 means that the run must neither change a byte nor log anything.
const Row kTable[] = {
    {0, 229, Effect::None, 0, ""},
    {1, 873, Effect::ViewThird, 0, ""},
    {2, 868, Effect::Place, 0, ""},
    {3, 868, Effect::ZoomThird, 0, ""},
    {4, 868, Effect::None, 208, "PICTURE ROTATE"},
    {5, 868, Effect::Reset, 0, ""},
    {6, 868, Effect::None, 209, "WORK_TODO"},
    {7, 868, Effect::Frame, 0, ""},
    {8, 868, Effect::None, 0, ""},
    {9, 868, Effect::None, 0, ""},
    {10, 868, Effect::None, 0, ""},
    {11, 869, Effect::None, 0, ""},
    {12, 869, Effect::None, 0, ""},
    {13, 869, Effect::None, 0, ""},
    {14, 869, Effect::None, 0, ""},
    {15, 869, Effect::None, 0, ""},
    {16, 870, Effect::None, 208, "Use Craft"},
    {17, 870, Effect::ViewMinus, 209, "ToVy_Te: IMAGINE Zoom: "},
    {18, 870, Effect::ViewThird, 209, "ToVy_Te: IMAGINE Rotate: "},
    {19, 870, Effect::ViewMax, 0, ""},
    {20, 870, Effect::None, 0, ""},
    {21, 875, Effect::None, 0, ""},
    {22, 875, Effect::None, 0, ""},
    {23, 875, Effect::None, 209, "WORK_TODO"},
    {24, 875, Effect::None, 209, "WORK_TODO"},
    {25, 875, Effect::None, 209, "WORK_TODO"},
};

class PictureCraft : public ElementStore {
 protected:
  void SetUp() override {
    ElementStore::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // tables would be built on a store that is not ready.
    if (HasFatalFailure()) return;
    for (auto [type, size] : kKinds) ASSERT_NE(Elements(type, size), nullptr);
  }
  // Element 1 of every kind but 229 with the same starting values.
  void Fill() {
    for (auto [type, size] : kKinds) {
      // Clears the whole table, not only element 1, so a write by an earlier case cannot carry
      // over into the next comparison.
      memset(Element(type), 0, (u64)Stride(type) * kRows);
      // A record of 229 is only 16 bytes long, so the members at +32 to +104 would land outside
      // element 1.
      if (type == 229) continue;
      u8* e = Element(type, 1);
      const f32 place[4] = {0.1f, 0.2f, -0.3f, 0.4f};
      memcpy(e + kPlaceAt, place, sizeof place);
      Put<f32>(e, kZoomAt, 1.0f);
      Put<f32>(e, kViewAt, 0.25f);
      Put<i16>(e, kFrameAt, 5);
    }
  }
  std::vector<std::vector<u8>> Tables() {
    std::vector<std::vector<u8>> v;
    for (auto [type, size] : kKinds) v.push_back(Bytes(type));
    return v;
  }
};

TEST_F(PictureCraft, EveryOperationDoesItsRowOfTheEffectsTable) {
  // The second set is all zeros: the place, view and zoom steps then leave their values as they
  // were, while Reset, Frame and ViewMax must still act, because they do not depend on the inputs.
  const f32 kInputs[][4] = {{0.3f, -0.6f, 0.9f, 0.2f}, {0, 0, 0, 0}};
  for (const auto& in : kInputs) {
    for (const Row& r : kTable) {
      SCOPED_TRACE(testing::Message() << "column " << r.Column << " x " << in[0]);
      Fill();
      Inputs(in[0], in[1], in[2], in[3]);
      // Copied after Fill and before Run. The switch patches just the bytes the operation should
      // change, and the comparison of all tables then catches a stray write to another member,
      // element or kind.
      std::vector<std::vector<u8>> want = Tables();
      const u32 k = (u32)(std::find_if(std::begin(kKinds), std::end(kKinds), [&](const u32* x) { return x[0] == r.Kind; }) -
                          std::begin(kKinds));
      std::vector<u8>& e = want[k];
      // The copy is one flat run of bytes, so skipping one stride passes element 0 and every
      // member offset is added to that.
      const u32 at = Stride(r.Kind);  // element 1
      const f32 x = in[0], third = 0.33333334f;
      switch (r.What) {
        case Effect::None: break;
        // With x = 0.3 the view goes from 0.25 to about 0.35. The result is compared byte for
        // byte, so the order of the float operations matters here.
        case Effect::ViewThird: Put<f32>(e, at + kViewAt, 0.25f + x * third); break;
        case Effect::Place:
          for (u32 i = 0; i < 4; ++i) Put<f32>(e, at + kPlaceAt + 4 * i, Get<f32>(e.data(), at + kPlaceAt + 4 * i) + in[i]);
          break;
        // The zoom moves against the input: x = 0.3 takes it from 1.0 to about 0.9.
        case Effect::ZoomThird: Put<f32>(e, at + kZoomAt, 1.0f + x * -third); break;
        case Effect::Reset:
          for (u32 i = 0; i < 4; ++i) Put<f32>(e, at + kPlaceAt + 4 * i, 0.0f);  // middle of [-1, 1]
          Put<f32>(e, at + kZoomAt, 0.125f);                                      // nearest 0 in [0.125, 8]
          Put<f32>(e, at + kViewAt, 1.0f);                                        // the maximum
          break;
        case Effect::Frame: Put<i16>(e, at + kFrameAt, 6); break;
        // Subtracts the whole input, not a third: 0.25 - 0.3 gives about -0.05, so the view may go
        // below zero.
        case Effect::ViewMinus: Put<f32>(e, at + kViewAt, 0.25f - x); break;
        case Effect::ViewMax: Put<f32>(e, at + kViewAt, 1.0f); break;
      }
      ClearLog();
      Operand(Ref(r.Kind, 1));
      Run(kRow, r.Column);
      EXPECT_EQ(B->Status, 0);
      EXPECT_EQ(ErrorRuns(), 0u);
      EXPECT_EQ(Tables(), want);
      // The execution log's own rule line (297) aside.
      auto lines = LogLines();
      std::erase_if(lines, [](const auto& l) { return l.first == 297; });
      if (r.Code == 0) {
        EXPECT_TRUE(lines.empty()) << AllRecords();
      } else {
        // Must be an ASSERT, since lines[0] is read next and an empty list would be indexed out of
        // bounds.
        ASSERT_EQ(lines.size(), 1u) << AllRecords();
        EXPECT_EQ(lines[0].first, r.Code);
        EXPECT_NE(lines[0].second.find(r.Text), std::string::npos) << lines[0].second;
      }
    }
  }
}

// The imagined object's line shows the value after the change.
TEST_F(PictureCraft, TheImagineLinesShowTheNewValue) {
  // Fill sets the view to 0.25 and the input is 0.5, so the new value is 0.25 - 0.5 = -0.25; a
  // line written before the change would show 0.25.
  Fill();
  Inputs(0.5f, 0, 0, 0);
  Operand(Ref(870, 1));
  Run(kRow, 17);
  EXPECT_EQ(FindLog("IMAGINE Zoom: -0.25", 209).size(), 1u) << AllRecords();
}

TEST_F(PictureCraft, AWrongKindIsStatus28AndChangesNothing) {
  // Each range of columns shares one accepted kind. Wrong is another kind that Fill has also
  // filled, so the run is refused for the type of its operand and not for a missing element.
  const struct {
    u32 First, Last, Wrong;
  } kFamilies[] = {{0, 0, 868}, {1, 1, 870}, {2, 10, 870}, {11, 15, 868}, {16, 20, 868}, {21, 25, 870}};
  Fill();
  const auto before = Tables();
  for (const auto& f : kFamilies)
    for (u32 c = f.First; c <= f.Last; ++c) {
      SCOPED_TRACE(testing::Message() << "column " << c);
      Seen.clear();
      ClearLog();
      // The previous pass left the wrong-type status behind; it is cleared so that each column has
      // to set it again.
      B->Status = 0;
      Inputs(0.3f, -0.6f, 0.9f, 0.2f);
      Operand(Ref(f.Wrong, 1));
      Run(kRow, c);
      EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
      EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
      EXPECT_EQ(ErrorRuns(), 1u);
      EXPECT_EQ(Tables(), before);
      EXPECT_TRUE(LogLines().empty()) << AllRecords();
    }
}

TEST_F(PictureCraft, APictureResetTwiceIsOneReset) {
  Fill();
  Operand(Ref(868, 1));
  Run(kRow, 5);
  const auto once = Tables();
  Run(kRow, 5);
  EXPECT_EQ(Tables(), once);
  // Two runs that did nothing would also compare equal. The view started at 0.25, so 1.0 shows
  // that the reset took place.
  EXPECT_EQ(Get<f32>(Element(868, 1), kViewAt), 1.0f);
}

TEST_F(PictureCraft, TheFrameStepAddsExactlyOneWhateverTheInputs) {
  const f32 kX[] = {0, 3, -5, NAN, INFINITY};
  for (f32 x : kX) {
    Fill();
    Inputs(x, x, x, x);
    Operand(Ref(868, 1));
    Run(kRow, 7);
    EXPECT_EQ(Get<i16>(Element(868, 1), kFrameAt), 6) << x;
  }
  // The frame is a signed 16-bit number: its top is held, not wrapped.
  Put<i16>(Element(868, 1), kFrameAt, 32767);
  Run(kRow, 7);
  EXPECT_EQ(Get<i16>(Element(868, 1), kFrameAt), 32767);
}

// An input that is not a number moves nothing: its component is left out.
TEST_F(PictureCraft, InputsThatAreNotNumbersAreLeftOut) {
  Fill();
  // Components 0 and 2 are NaN and infinity and keep 0.1 and -0.3, while 1 and 3 still move to 0.2
  // + 0.5 and 0.4 - 0.5. One bad component does not cancel the others.
  Inputs(NAN, 0.5f, INFINITY, -0.5f);
  Operand(Ref(868, 1));
  Run(kRow, 2);
  const u8* e = Element(868, 1);
  EXPECT_EQ(Get<f32>(e, kPlaceAt), 0.1f);
  EXPECT_EQ(Get<f32>(e, kPlaceAt + 4), 0.2f + 0.5f);
  EXPECT_EQ(Get<f32>(e, kPlaceAt + 8), -0.3f);
  EXPECT_EQ(Get<f32>(e, kPlaceAt + 12), 0.4f - 0.5f);
  // The zoom step reads the first input, still NaN here, so the zoom stays at the 1.0 set by Fill.
  Run(kRow, 3);
  EXPECT_EQ(Get<f32>(e, kZoomAt), 1.0f);
}

// The first function replaces bits 8 to 13 with the member: in 0xABC3F427 the byte F4 becomes C4
// for member 4, its top two bits kept. The second writes 2 into bits 8 to 13 and 46 into bits 14
// to 19, together 0xB82 shifted left by 8, which gives 0xABCB8227. Bits 0 to 7 and 20 to 31
// survive both.
TEST(ElementMembers, APathRewriteKeepsTheOtherBits) {
  const struct {
    u32 Word, Member, Want, Want2_46;
  } kCases[] = {
      {0xFFFFFFFF, 8, 0xFFFFC8FF, 0xFFFB82FF},
      {0x00000007, 9, 0x00000907, 0x000B8207},
      {0xABC3F427, 4, 0xABC3C427, 0xABCB8227},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(JiWx__MemberWord(c.Word, c.Member), c.Want) << std::hex << c.Word;
    EXPECT_EQ(JiWx__Member2_46(c.Word), c.Want2_46) << std::hex << c.Word;
  }
}

}  // namespace
