/*
 * Drives the write of a picture into a signal record's pixel block and the copy of one frame, a
 * rectangle of that picture, back out. The fixture makes the record's pixel block, WritePicture
 * sends a generated RGBA picture through the write call, and MakeFrames with Frame sets up the
 * rectangles. A frame copy needs both the picture and the frame block, so those tests call
 * WritePicture and MakeFrames first. Several tests end by checking that the brain's gate slot is
 * null again, on refusals as well as on success.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "Hro7_Ja.h"
#include "Hrz0_Yx.h"
#include "StoreFixture.h"

using namespace orvanta_test;

namespace {

class SignalPixels : public StoreFixture {
 protected:
  static constexpr u32 kIndex = 3;
  // Has to name the same record as Signal(): package 5, index 3. The calls under test find the
  // record by this id, while the checks read it through the pointer.
  const u32 Id = TxVx_Make(5, kIndex);
  JaKo__Ti_t* Signal() { return (JaKo__Ti_t*)Record(5, 2, kIndex); }
  KuTi* Frames() { return TxKo_KuTi(Signal(), 1); }
  KuTi* Pixels() { return TxKo_KuTi(Signal(), 2); }

  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
    SyKi_l.SysDefaults.CanvasUnits = 8192;
    TaDx pixels{};
    pixels.ElementType = 142;
    pixels.KindWord = Tx_TiJy__JaGwy_k;
    const KuTi__Pair pair{Id, Tx_TiJy__JaGwy_k};
    // Four bytes per element is one RGBA pixel. Both counts are zero here, unlike in MakeFrames,
    // so the first write has to bring the block to the picture's size.
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, Pixels(), &pair, KUTI_FLAGS_PACKAGE, 4, 0, 0, &pixels, 1), 0u);
  }
  // A frame block of count 24-byte frames (capacity count).
  void MakeFrames(u32 count, u32 element_size = 24) {
    TaDx frames{};
    frames.ElementType = 447;
    frames.KindWord = Tx_TiJy__JaKu_k;
    const KuTi__Pair pair{Id, Tx_TiJy__JaKu_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, Frames(), &pair, KUTI_FLAGS_PACKAGE, element_size, count, count, &frames, 1), 0u);
    // Frames a test doesn't fill in keep zero position and extent, so a test sets only the fields
    // it needs.
    memset(Frames()->Data, 0, (size_t)count * element_size);
  }
  Hro7_Ja__GridFrame* Frame(u32 i) { return (Hro7_Ja__GridFrame*)(Frames()->Data + i * Frames()->ElementSize); }

  // Writes a w x h RGBA picture whose pixel (x, y) is (x, y, 7, 200).
  void WritePicture(u32 w, u32 h, u32 mode = 0) {
    Picture.resize((size_t)w * h * 4);
    for (u32 y = 0; y < h; ++y)
      for (u32 x = 0; x < w; ++x) {
        u8* p = &Picture[4 * (y * w + x)];
        p[0] = (u8)x, p[1] = (u8)y, p[2] = 7, p[3] = 200;
      }
    Hro7_Ja__PixelJob job{};
    job.Source = Picture.data();
    job.SourceFormat = 13;
    job.DestinationFormat = 13;
    job.Width = w, job.Height = h, job.Step = 1;
    // The write takes the mode and the id as two words. The frame copy takes one 64-bit value
    // instead, with the id in the upper half and the frame index in the lower.
    const u32 request[2] = {mode, Id};
    Hro7_Ja__TxCho__JaTiVe2(&Brain, request, &job);
  }
  std::vector<u8> Picture;
};

TEST_F(SignalPixels, WriteFillsThePixelBlockAndTheRecord) {
  JaKo__Ti_t* r = Signal();
  // The dimension code sits above the low three bits: 0x17 holds code 2, and after the write 0x0F
  // holds code 1 with the low 7 untouched.
  r->Jx.ItemType = 0x10 | 0x7;  // dimension code 2, other bits kept
  WritePicture(5, 3);
  EXPECT_EQ(r->Width, 5u);
  EXPECT_EQ(r->Height, 3u);
  EXPECT_EQ(r->PixelBytes, 60u);
  EXPECT_EQ(r->Jx.ItemType, 0x08u | 0x7);
  EXPECT_EQ(JaKo_DimensionCode(r), 1u);
  ASSERT_NE(Pixels()->Data, nullptr);
  // This capacity counts elements, not bytes: 5 x 3 is 15 pixels, while PixelBytes is 60.
  EXPECT_GE(Pixels()->HrxKuHi, 15u);
  EXPECT_EQ(memcmp(Pixels()->Data, Picture.data(), 60), 0);
  EXPECT_EQ(r->ChangeCounter, 1);
  EXPECT_EQ(Brain.GateSlots[YXTO_C3], nullptr);
  EXPECT_EQ(r->Jx.Gate.Guard, 0u);
  EXPECT_EQ(r->PixelsWritten, JAKO_PIXELS_WRITTEN);
}

TEST_F(SignalPixels, ChangeCounterCountsOnlyWithItsBitAndSkipsZero) {
  JaKo__Ti_t* r = Signal();
  struct Case {
    u32 counting;
    u16 before, after;
  } cases[] = {{0, 41, 1}, {1, 41, 42}, {1, 0xFFFE, 0xFFFF}, {1, 0xFFFF, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    memcpy((u8*)r + JAKO_COUNTING_WORD, &c.counting, 4);
    r->ChangeCounter = c.before;
    WritePicture(2, 2);
    EXPECT_EQ(r->ChangeCounter, c.after) << c.counting << " " << c.before;
  }
}

TEST_F(SignalPixels, ABlockThatHoldsThePictureIsKeptASmallOneIsMadeAnew) {
  WritePicture(8, 8);
  const u8* first = Pixels()->Data;
  WritePicture(4, 4);  // fits: the same memory, its byte size kept
  EXPECT_EQ(Pixels()->Data, first);
  // Still 8 x 8 x 4 = 256, though 4 x 4 needs just 64 bytes. PixelBytes therefore can't be used to
  // work out the current picture's size; Width and Height can.
  EXPECT_EQ(Signal()->PixelBytes, 256u);
  EXPECT_EQ(Signal()->Width, 4u);
  WritePicture(40, 30);  // does not fit: fresh memory of the new size
  ASSERT_NE(Pixels()->Data, nullptr);
  EXPECT_GE(Pixels()->HrxKuHi, 1200u);
  EXPECT_EQ(memcmp(Pixels()->Data, Picture.data(), Picture.size()), 0);
  EXPECT_EQ(Signal()->PixelBytes, 4800u);
}

TEST_F(SignalPixels, NonZeroModeReportsTheUnfinishedCode) {
  WritePicture(2, 2, 1);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 383u);
  EXPECT_EQ(FatalRecords()[0].Sub, 15u);
  EXPECT_EQ(FatalRecords()[0].Text,
            "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: Hro7_Ja__TxCho__JaTiVe2\n- ToKz: Hro7_Ja__Tx01__JaKu__TxCho\n"
            "- Gwx: 93\n");
}

TEST_F(SignalPixels, NothingHappensWithoutTheRecord) {
  Hro7_Ja__PixelJob job{};
  std::vector<u8> src(16, 9);
  job.Source = src.data();
  job.SourceFormat = 13, job.DestinationFormat = 13, job.Width = 2, job.Height = 2, job.Step = 1;
  for (u32 id : {TxVx_Make(5, 200), TxVx_Make(3, 1), TxVx_Make(900, 1)}) {
    const u32 request[2] = {0, id};
    Hro7_Ja__TxCho__JaTiVe2(&Brain, request, &job);
    // The same job is reused for each id, so a destination set by one failed call would also show
    // up in the next.
    EXPECT_EQ(job.Destination, nullptr);
    EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)id << 32, &job), 0u);
  }
  EXPECT_EQ(Brain.GateSlots[YXTO_C3], nullptr);
}

// A wide picture's frame comes back bottom-up in BGRA: output row k is source
// row (H - 1 - top) - k, columns from the frame's x.
TEST_F(SignalPixels, FrameCopyOfAWidePicture) {
  WritePicture(6, 4);
  MakeFrames(3);
  Hro7_Ja__GridFrame* f = Frame(2);
  f->X = 1, f->Y = 1, f->Extent[0] = 3, f->Extent[1] = 2;
  Hro7_Ja__PixelJob job{};
  const u32 size = Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 2, &job);
  ASSERT_EQ(size, 3u * 2 * 4);
  ASSERT_NE(job.Destination, nullptr);
  EXPECT_EQ(job.Width, 3u);
  EXPECT_EQ(job.Height, 2u);
  const u8* out = (const u8*)job.Destination;
  for (u32 k = 0; k < 2; ++k)
    for (u32 c = 0; c < 3; ++c) {
      const u8* p = out + 4 * (k * 3 + c);
      // Source bytes (x, y, 7, 200) come back with the first and third swapped. With Y = 1 in a
      // picture 4 high, output row 0 is source row 2 and row 1 is source row 1; column c is source
      // x = 1 + c.
      EXPECT_EQ(p[0], 7) << k << "," << c;
      EXPECT_EQ(p[1], 2 - k) << k << "," << c;
      EXPECT_EQ(p[2], 1 + c) << k << "," << c;
      EXPECT_EQ(p[3], 200) << k << "," << c;
    }
  // The returned pixels belong to the caller. Each successful copy is freed before the job is
  // cleared for the next call.
  free(job.Destination);
  EXPECT_EQ(Brain.GateSlots[YXTO_C3], nullptr);
  // A frame past the picture's edge is clamped into it.
  f->Extent[0] = 50, f->Extent[1] = 50;
  job = {};
  // From (1, 1) in a 6 x 4 picture, 5 columns and 3 rows remain, so 50 x 50 shrinks to 5 x 3.
  EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 2, &job), 5u * 3 * 4);
  free(job.Destination);
  // The canvas limit halves a frame until it fits.
  SyKi_l.SysDefaults.CanvasUnits = 2;
  job = {};
  // Halving uses whole numbers: 5 x 3 becomes 2 x 1, which gives 8 bytes.
  EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 2, &job), 2u * 1 * 4);
  free(job.Destination);
}

TEST_F(SignalPixels, FrameCopyRefusals) {
  WritePicture(6, 4);
  MakeFrames(3);
  Frame(1)->Extent[0] = 2, Frame(1)->Extent[1] = 2;
  Frame(2)->Extent[0] = -1, Frame(2)->Extent[1] = 2;
  Hro7_Ja__PixelJob job{};
  // Shows that frame 1 copies normally (2 x 2 x 4 = 16), so its zero results further down come
  // from the changed Height alone.
  EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 1, &job), 16u);
  free(job.Destination);
  struct Case {
    const char* what;
    u32 index;
  } cases[] = {{"negative extent", 2}, {"index at the capacity", 3}, {"index far out", 0xFFFFFFFF}};
  for (const Case& c : cases) {
    job = {};
    EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | c.index, &job), 0u) << c.what;
    EXPECT_EQ(job.Destination, nullptr) << c.what;
  }
  // A record that claims more pixels than its block holds gives nothing.
  Signal()->Height = 400;
  job = {};
  EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 1, &job), 0u);
  Signal()->Height = 0;
  EXPECT_EQ(Hro7_Ja__DuCho__JaKuVe2__Frz_wu(&Brain, (u64)Id << 32 | 1, &job), 0u);
  EXPECT_EQ(Brain.GateSlots[YXTO_C3], nullptr);
}

}  // namespace
