/*
 * Checks the packer that places items left to right on shelves, opens further pages as needed, and
 * keeps the frames of items and pages in one array; a last table checks size fitting. Items take
 * the indices from 0 up, pages those from first_page up. A packing case sets up the state, places
 * its items in order and finishes the run before it reads any page results.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <random>
#include <vector>

#include "Hro7_Ja.h"
#include "RecordStore.h"
#include "TextValues.h"

// A signal record reduced to what the packer reads, and its frame array.
struct Sheet {
  alignas(16) u8 Record[736] = {};
  std::vector<u8> Frames;
  Hro7_Ja__PackState State;

  // State still reaches Record and Frames after this set-up, as Place passes nothing else, so a
  // Sheet must not be copied or its Frames resized.
  Sheet(u32 pw, u32 ph, u32 frames, u32 first_page) : Frames(frames * 32) {
    memcpy(Record + HRO7_JA__SIGNAL_WIDTH, &pw, 4);
    memcpy(Record + HRO7_JA__SIGNAL_HEIGHT, &ph, 4);
    KuTi* block = (KuTi*)(Record + HRO7_JA__SIGNAL_FRAMES);
    block->ElementSize = 32;
    block->HrxKuHi = frames;
    block->Part8Offset = 24;
    Hro7_Ja__TaWaGry__Smz_Ya(nullptr, &State, Record, Frames.data(), first_page, 0x77);
  }
  Hro7_Ja__GridFrame& At(u32 i) { return *(Hro7_Ja__GridFrame*)&Frames[i * 32]; }
  void Place(u32 w, u32 h) {
    State.ItemWidth = w, State.ItemHeight = h;
    Hro7_Ja__TaWaGry__JaKu_Cha(nullptr, &State);
  }
};

TEST(PagePacker, ThreePerShelfAndTheFourthShelfOpensPageTwo) {
  Sheet s(256, 256, 64, 40);
  // Three items end at 192; a fourth would end exactly at 256 and goes to a new shelf instead. The
  // fourth shelf meets the same bound in height and moves to page 41.
  for (int i = 0; i < 12; ++i) s.Place(64, 64);
  Hro7_Ja__TaWaGry__Smz_Yi(nullptr, &s.State);
  for (u32 i = 0; i < 12; ++i) {
    const Hro7_Ja__GridFrame& f = s.At(i);
    u32 shelf = i / 3;
    EXPECT_EQ(f.Marker, 7);
    EXPECT_EQ(f.X, (i % 3) * 64) << i;
    EXPECT_EQ(f.Y, shelf < 3 ? shelf * 64 : 0) << i;
    EXPECT_EQ(f.Word0, shelf < 3 ? 40u : 41u) << i;
    EXPECT_EQ(f.Size[0], 64u);
    EXPECT_EQ(f.Size[1], 64u);
  }
  EXPECT_EQ(s.State.PageCount, 2u);
  // The finish leaves the result in the signal record for its readers.
  EXPECT_EQ(JaKo_PageCount((const JaKo__Ti_t*)s.Record), 2u);
  EXPECT_EQ(JaKo_FirstPage((const JaKo__Ti_t*)s.Record), 40u);
  const Hro7_Ja__GridFrame& p1 = s.At(40);
  EXPECT_EQ(p1.Marker, 1);
  EXPECT_EQ(p1.Word0, 0u);
  EXPECT_EQ(p1.Size[0], 192u);  // max(used width, used height)
  EXPECT_EQ(p1.Size[1], 192u);
  EXPECT_EQ(p1.Word1, 192u * 192u);
  const Hro7_Ja__GridFrame& p2 = s.At(41);
  // Page 2 starts where the area of page 1 ends: 0 + 36864.
  EXPECT_EQ(p2.Word0, 192u * 192u);
  EXPECT_EQ(p2.Size[1], 64u);
  // Without a brain no text is made: the name is the stand-in text.
  u64 name;
  memcpy(&name, &s.Frames[40 * 32 + 24], 8);
  EXPECT_EQ(name, DRUVY_FALLBACK);
}

TEST(PagePacker, OversizeItemIsZeroedAndKeepsTheCursor) {
  Sheet s(256, 256, 16, 8);
  s.Place(64, 64);
  // The array starts as zeros, so the frame is dirtied first to prove that a refused item is
  // written as zeros.
  memset(&s.At(1), 0xAB, 24);
  s.Place(300, 10);
  s.Place(10, 0);
  for (int b = 0; b < 24; ++b) EXPECT_EQ(s.Frames[32 + b], 0) << b;
  EXPECT_EQ(s.State.Cursor, 64u);
  EXPECT_EQ(s.State.ItemIndex, 3u);
}

// The lift looks at every item of the page under the new item's span.
TEST(PagePacker, WideItemLiftsOverAnOlderTallerShelf) {
  Sheet s(1024, 1024, 16, 8);
  s.Place(300, 10);
  s.Place(700, 500);
  // After 300 + 700 this item no longer fits in 1024 and wraps to x 0, where only the 10-high item
  // lies above it. The 1000-wide item wraps too, but its span covers bottoms at 10, 500 and 20, so
  // it lands at 500.
  s.Place(30, 10);
  s.Place(1000, 10);
  EXPECT_EQ(s.At(2).X, 0);
  EXPECT_EQ(s.At(2).Y, 10);
  EXPECT_EQ(s.At(3).X, 0);
  EXPECT_EQ(s.At(3).Y, 500);
}

TEST(PagePacker, PageFramePastTheBlockIsRefused) {
  Sheet s(64, 64, 4, 4);  // first page index at the capacity
  s.Place(32, 32);
  Hro7_Ja__TaWaGry__Smz_Yi(nullptr, &s.State);
  EXPECT_EQ(s.State.PageCount, 1u);
  EXPECT_EQ(s.At(0).Marker, 7);
}

TEST(PagePacker, RandomItemsNeverOverlap) {
  std::mt19937 rng(116);
  const u32 n = 2000;
  Sheet s(1024, 1024, n + 64, n);
  std::uniform_int_distribution<u32> d(8, 128);
  for (u32 i = 0; i < n; ++i) s.Place(d(rng), d(rng));
  Hro7_Ja__TaWaGry__Smz_Yi(nullptr, &s.State);
  for (u32 i = 0; i < n; ++i) {
    const Hro7_Ja__GridFrame& a = s.At(i);
    ASSERT_EQ(a.Marker, 7);
    ASSERT_LT(a.X + a.Size[0], 1024u + 1);
    ASSERT_LE(a.Y + a.Size[1], 1024u);
    // Pages are filled in item order, so the items sharing a page are consecutive and the scan may
    // stop at the first other page.
    for (u32 j = i + 1; j < n && s.At(j).Word0 == a.Word0; ++j) {
      const Hro7_Ja__GridFrame& b = s.At(j);
      bool apart = a.X + a.Size[0] <= b.X || b.X + b.Size[0] <= a.X || a.Y + a.Size[1] <= b.Y || b.Y + b.Size[1] <= a.Y;
      ASSERT_TRUE(apart) << i << " and " << j;
    }
  }
}

TEST(SizeFitting, DecisionTableExamples) {
  struct Case {
    u32 W, H, BW, BH, Orient, Shift, Minimum;
    f32 Aspect;
    u32 WantW, WantH;
  };
  // A shift of 3 rounds down to multiples of 8: 400x300 at aspect 1 gives 300, then 296. At aspect
  // 0.5, 100x50 gives 25x50, then 24x48.
  const Case cases[] = {
      {1024, 768, 512, 512, 0, 3, 16, 1.0f, 512, 512}, {400, 300, 512, 512, 0, 3, 16, 1.0f, 296, 296},
      {5, 5, 512, 512, 0, 3, 16, 1.0f, 16, 16},         {400, 400, 800, 600, 0, 0, 0, 2.0f, 400, 200},
      {1000, 1000, 800, 600, 0, 0, 0, 2.0f, 800, 600},  {100, 50, 512, 512, 0, 3, 16, 0.5f, 24, 48},
      {0, 0, 640, 480, 1, 0, 0, 1.0f, 360, 360},        {0, 0, 640, 480, 0, 0, 0, 1.0f, 640, 480},
  };
  for (const Case& c : cases) {
    u32 size[2] = {c.W, c.H}, box[2] = {c.BW, c.BH};
    Hro7_Ja__VeFy__SuYe(size, box, c.Orient, c.Shift, c.Minimum, c.Aspect);
    EXPECT_EQ(size[0], c.WantW) << c.W << "x" << c.H << " aspect " << c.Aspect;
    EXPECT_EQ(size[1], c.WantH) << c.W << "x" << c.H << " aspect " << c.Aspect;
  }
}
