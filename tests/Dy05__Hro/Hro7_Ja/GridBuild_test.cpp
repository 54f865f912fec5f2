#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "Hro7_Ja.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"

using namespace orvanta_test;

namespace {

// A signal record of package 5 whose frames (24 bytes and an 8-byte name
// part) and names live in the store, with package 5's text collection.
class GridBuild : public TextStore {
 protected:
  static constexpr u32 kIndex = 4;
  const u32 Id = TxVx_Make(5, kIndex);
  JaKo__Ti_t* Signal() { return (JaKo__Ti_t*)Record(5, 2, kIndex); }
  KuTi* Frames() { return TxKo_KuTi(Signal(), 1); }
  u64 RecordName = 0;

  void SetUp() override {
    TextStore::SetUp();
    JaKo__Ti_t* r = Signal();
    r->Width = 256, r->Height = 128;
    for (int i = 0; i < 16; ++i) ((u8*)&r->DefaultWord0)[i] = (u8)(0xA0 + i);
    RecordName = DruVy_Make(kTextId, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &RecordName, "Sheet", 6), 0u);
    r->Jx.NameRef = RecordName;
    TaDx frames{};
    frames.ElementType = 447;
    frames.KindWord = Tx_TiJy__JaKu_k;
    frames.Parts = 2;  // an 8-byte name part
    const KuTi__Pair pair{Id, Tx_TiJy__JaKu_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, Frames(), &pair, KUTI_FLAGS_PACKAGE, 24, 0, 0, &frames, 1), 0u);
    ASSERT_EQ(Frames()->ElementSize, 32u);
    ASSERT_EQ(Frames()->Part8Offset, 24u);
  }
  const Hro7_Ja__GridFrame& Frame(u32 i) { return *(const Hro7_Ja__GridFrame*)(Frames()->Data + 32 * i); }
  u64 NameOf(u32 i) {
    u64 v;
    memcpy(&v, Frames()->Data + 32 * i + 24, 8);
    return v;
  }
  void Build(std::initializer_list<u32> c, const std::string& text) {
    u32 counts[4] = {0, 0, 0, 0}, k = 0;
    for (u32 v : c) counts[k++] = v;
    Hro7_Ja__GridBuild(&Brain, Id, counts, text.empty() ? nullptr : text.data(), (u32)text.size(), kTextId);
  }
};

TEST_F(GridBuild, TwoDimensionsWithNamesFromLines) {
  Build({2, 2}, "# a comment\n- Red\n\n  Green\r\nBlue");
  ASSERT_EQ(Frames()->Most, 5u);
  EXPECT_EQ(Frame(0).Word0, 0xA3A2A1A0u);
  EXPECT_EQ(Frame(0).Extent[0], 256);
  EXPECT_EQ(Frame(0).Extent[1], 128);
  EXPECT_EQ(Frame(4).X, 128);
  EXPECT_EQ(Frame(4).Y, 64);
  EXPECT_EQ(NameOf(0), RecordName);
  const char* want[] = {"Red", "Green", "Blue"};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(DruVy_Collection(NameOf(i + 1)), kTextId) << i;
    EXPECT_EQ(Show(NameOf(i + 1)), want[i]) << i;
  }
  EXPECT_EQ(NameOf(4), RecordName);  // the text is used up
  EXPECT_EQ(Signal()->Jx.Gate.Guard, 0u);
  EXPECT_EQ(Brain.GateSlots[YXTO_C2], nullptr);
}

// The record keeps the counts it was cut by, the low 16 bits of each.
TEST_F(GridBuild, TheRecordKeepsItsPackedCounts) {
  const struct {
    std::initializer_list<u32> Counts;
    u64 Packed;
  } cases[] = {
      {{4}, 4},
      {{2, 3}, 0x00030002},
      {{2, 3, 4, 5}, 0x0005000400030002ull},
      {{0x10002, 1}, 0x00010002},  // refused, yet the counts are kept as the low bits
  };
  for (const auto& c : cases) {
    Signal()->FrameCounts = 0xDEAD;
    Build(c.Counts, "");
    EXPECT_EQ(Signal()->FrameCounts, c.Packed) << std::hex << c.Packed;
  }
  EXPECT_TRUE(Find("STUB_ONLY").empty()) << All();
}

TEST_F(GridBuild, ALineOfDashesIsUsedUpWithoutAName) {
  Build({4}, "A\n - \nB\n");
  ASSERT_EQ(Frames()->Most, 4u);
  EXPECT_EQ(Show(NameOf(0)), "A");
  EXPECT_EQ(NameOf(1), 0u);
  EXPECT_EQ(Show(NameOf(2)), "B");
  EXPECT_EQ(NameOf(3), RecordName);
  EXPECT_EQ(Frame(3).X, 192);
  EXPECT_EQ(Frame(3).Extent[0], 1);
}

TEST_F(GridBuild, NoTextGivesTheRecordsNameAndZeroCountsNoFrames) {
  Build({3, 1}, "");
  ASSERT_EQ(Frames()->Most, 4u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(NameOf(i), RecordName) << i;
  Build({0, 0, 0, 0}, "Red");
  EXPECT_EQ(Frames()->Most, 0u);
  EXPECT_EQ(Frames()->HrxKuHi, 0u);
  EXPECT_EQ(Frames()->Data, nullptr);
}

TEST_F(GridBuild, CountsOverTheLimitAreRefused) {
  Build({2, 2}, "");
  const u8* before = Frames()->Data;
  Build({70000, 1}, "");
  EXPECT_EQ(Frames()->Data, before);
  EXPECT_EQ(Frames()->Most, 5u);
  EXPECT_FALSE(Find("above 65535").empty()) << All();
}

// The exported builder reads the file and makes the names in the text
// collection of the brain's editor (mind -> work situation -> editor); with
// no editor the names take the fallback text.
TEST_F(GridBuild, FromAFile) {
  char path[] = "/tmp/orvanta-grid-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "Red\nGreen\n", 10), 10);
  close(fd);
  const u32 counts[4] = {3, 0, 0, 0};
  Brain.Mind = nullptr;
  Hro7_Ja__TxCho__JaKu__TaVe__Va(&Brain, Id, counts, path);
  ASSERT_EQ(Frames()->Most, 3u);
  EXPECT_EQ(NameOf(0), DRUVY_FALLBACK);
  EXPECT_EQ(NameOf(1), DRUVY_FALLBACK);
  EXPECT_EQ(NameOf(2), RecordName);
  EXPECT_TRUE(Find("Fn STUB_ONLY = Hro7_Ja__NameStore").empty());
  EXPECT_EQ(Signal()->FrameCounts, 3u);

  // The editor: item 1 of collection 23, reached through item 0.
  constexpr u32 kEditors = 23;
  ASSERT_NE(MakeCollection(5, kEditors, 365, sizeof(Hrx7_Trz__SuSpe_t), 2, 0), nullptr);
  const u32 editors = TxVx_Make(5, kEditors);
  u8 mind[128]{};
  const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
  memcpy(mind + 16, &first, 8);
  memcpy(Record(5, kEditors, 0) + 16, &second, 8);
  Hrx7_Trz__SuSpe_t* editor = (Hrx7_Trz__SuSpe_t*)Record(5, kEditors, 1);
  memset(editor, 0, sizeof *editor);
  editor->TextCollection = (u64)kTextId << 32;
  Brain.Mind = (JzKo__Ti_t*)mind;
  EXPECT_EQ(Hro7_Ja__NameStore(&Brain), kTextId);
  Hro7_Ja__TxCho__JaKu__TaVe__Va(&Brain, Id, counts, path);
  ASSERT_EQ(Frames()->Most, 3u);
  EXPECT_EQ(Show(NameOf(0)), "Red");
  EXPECT_EQ(Show(NameOf(1)), "Green");
  EXPECT_EQ(DruVy_Collection(NameOf(1)), kTextId);
  EXPECT_EQ(NameOf(2), RecordName);
  // A missing file names nothing.
  Hro7_Ja__TxCho__JaKu__TaVe__Va(&Brain, Id, counts, "/nonexistent/orvanta/names.txt");
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(NameOf(i), RecordName);
  Brain.Mind = nullptr;
  unlink(path);
}

// Pages of a packing run are named in the store.
TEST_F(GridBuild, PackedPagesAreNamed) {
  JaKo__Ti_t* r = Signal();
  r->Width = 256, r->Height = 256;
  Build({64}, "");  // 64 frames: items 0-11, pages from 40
  Hro7_Ja__PackState state;
  Hro7_Ja__TaWaGry__Smz_Ya(nullptr, &state, r, Frames()->Data, 40, kTextId);
  for (int i = 0; i < 12; ++i) {
    state.ItemWidth = state.ItemHeight = 64;
    Hro7_Ja__TaWaGry__JaKu_Cha(&Brain, &state);
  }
  Hro7_Ja__TaWaGry__Smz_Yi(&Brain, &state);
  EXPECT_EQ(state.PageCount, 2u);
  EXPECT_EQ(Show(NameOf(40)), "Page_#1");
  EXPECT_EQ(Show(NameOf(41)), "Page_#2");
  EXPECT_EQ(NameOf(11), RecordName);  // an item's name part is not touched
}

}  // namespace
