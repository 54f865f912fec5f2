/*
 * Runs media import and the media-bank operations against a runtime store whose operation cells
 * are replaced by recorders. A recorder appends its row, its column and the current slot's
 * reference to one shared list, and the tests compare that list with the order they expect. Assets
 * are set up by writing replica fields straight into store records, and operations find their
 * input through the current slot. The list has to be emptied before each call that is checked,
 * since recorders only append.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "RuntimeStore.h"

using namespace orvanta_test;

namespace {

// The operations the import and the media-bank operations ran, in order,
// with the reference of the current slot at each.
struct Ran {
  u32 Row, Column;
  ToVy Current;
};
// A handler receives nothing but the context, so the recorders have to report through a global.
std::vector<Ran> gRan;
// Row and column are template arguments because a handler is not told which cell it was called
// from; each cell gets its own instance.
template <u32 R, u32 C>
u64 Seen(HriKx_v* ctx) {
  gRan.push_back({R, C, Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Reference});
  return 0;
}

}  // namespace

class MediaImport : public RuntimeStore {
 protected:
  HriKx_v* B = nullptr;
  void SetUp() override {
    RuntimeStore::SetUp();
    FakeQueueCells();
    B = MindBrain(2);
    gRan.clear();
    Cell(4, 4, Seen<4, 4>);
    Cell(4, 6, Seen<4, 6>);
    Cell(27, 11, Seen<27, 11>);
    // These columns must match the filled entries of kCells, which is indexed by column. A column
    // added here alone would install a null handler.
    for (u32 c : {15u, 21u, 31u, 33u, 34u, 35u, 36u, 39u}) Cell(3, c, kCells[c]);
  }
  static constexpr JiWx__Handler kCells[40] = {
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, nullptr, nullptr, Seen<3, 15>, nullptr, nullptr, nullptr, nullptr,
      nullptr, Seen<3, 21>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, Seen<3, 31>, nullptr, Seen<3, 33>, Seen<3, 34>, Seen<3, 35>, Seen<3, 36>, nullptr,
      nullptr, Seen<3, 39>};
  // Bit 0 of Flags marks a video. The assignment replaces the whole flag word, so a record used
  // again by a later case keeps no flags from the one before.
  u8* Asset(u32 index, u32 type, bool video) {
    u8* record = Record(5, 2, index);
    auto* r = (Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
    r->AssetType = type;
    r->Flags = video ? 1 : 0;
    return record;
  }
  std::vector<std::pair<u32, u32>> Cells() {
    std::vector<std::pair<u32, u32>> out;
    for (const Ran& r : gRan) out.emplace_back(r.Row, r.Column);
    return out;
  }
  // Pushes a slot holding the reference and makes it current, as the operations expect. A failed
  // assertion leaves only this helper; the calling test goes on.
  void Current(const ToVy& r) {
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, 4, &r, nullptr);
    ASSERT_NE(n, 0);
    B->TopicFrame->CurrentSlot = n;
  }
};

// The upper 16 bits of the format choose the prefix: 13 gives Dfmt__, 14 gives Dmini__, and 16 or
// 0 gives none. The base name starts after the last slash that has text behind it, so "a/b/"
// yields "b/" and "/" stays whole. The percent signs check that a name is not used as a format
// string.
TEST_F(MediaImport, NamesComeFromTheWholePathAndStayLiteral) {
  struct Case {
    const char* Path;
    u32 Format;
    const char* Name;
  } const kCases[] = {
      {"/media/Pictures/cat", 13u << 16 | 0x806, "Dfmt__cat"},
      {"/media/Pictures/cat", 14u << 16, "Dmini__cat"},
      {"/media/Pictures/cat", 16u << 16, "cat"},
      {"a/b/", 0, "b/"},
      {"/", 0, "/"},
      {"plain", 0, "plain"},
      {"/x/%s%n%x", 13u << 16, "Dfmt__%s%n%x"},
  };
  for (const Case& c : kCases) {
    char name[80];
    Hra7_Ta__MediaName(name, sizeof name, c.Format, Hra7_Ta__MediaBase(c.Path));
    EXPECT_STREQ(name, c.Name) << c.Path;
  }
  // 303 bytes come before "cat", so a search that stopped at 128 would miss the last slash.
  std::string deep = "/" + std::string(200, 'd') + "/" + std::string(100, 'e') + "/cat";
  EXPECT_STREQ(Hra7_Ta__MediaBase(deep.c_str()), "cat") << "past the first 128 bytes";
  char name[80];
  Hra7_Ta__MediaName(name, sizeof name, 0, std::string(300, 'n').c_str());
  EXPECT_EQ(strlen(name), 79u) << "at most 79 bytes";
}

TEST_F(MediaImport, AReusedVideoRunsTheFollowUpAroundItsReference) {
  u8* record = Asset(3, 142, true);
  auto* r = (Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
  r->TileCounts[0] = 2;
  r->TileCounts[1] = 5;
  const u32 item = TxVx_Make(5, 3);
  // The second word names the item to reuse, and the import returns it without creating another.
  const u32 reuse[2] = {0, item};
  const u16 before = B->TopicFrame->CurrentSlot;
  EXPECT_EQ(Hra7_Ta__JaGro__TxCho(B, 142, 142, 447, 5, "/m/Movies/clip", "mp4", "/m/Movies/", 1, nullptr, nullptr,
                                  reuse, 16u << 16, 1),
            item);
  EXPECT_EQ(Cells(), (std::vector<std::pair<u32, u32>>{{4, 4}, {27, 11}, {4, 6}}));
  ASSERT_EQ(gRan.size(), 3u);
  EXPECT_EQ(gRan[1].Current.TxVx, item);
  EXPECT_EQ(gRan[1].Current.Brz_NoVy.TiNy_wJy, 452u);
  EXPECT_EQ(gRan[1].Current.Brz_NoVy.KiTo_q, 8u);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, before) << "the slot before the push is current again";
  EXPECT_TRUE(r->Flags2 & 0x10) << "2 tiles of 5";
  EXPECT_EQ(B->GateSlots[YXTO_C3], nullptr);

  gRan.clear();
  // With 5 tiles of 5 the import must clear the bit that 2 of 5 had set, so it is worked out again
  // even when no cell runs.
  r->TileCounts[0] = 5;
  EXPECT_EQ(Hra7_Ta__JaGro__TxCho(B, 142, 142, 447, 5, "/m/p", "png", "/m/", 0, nullptr, nullptr, reuse, 0, 1),
            item);
  EXPECT_TRUE(gRan.empty()) << "a reused still runs nothing";
  EXPECT_FALSE(r->Flags2 & 0x10);
}

TEST_F(MediaImport, AFailedCreationFailsTheImportWithTheStatus) {
  EXPECT_EQ(Hra7_Ta__JaGro__TxCho(B, 142, 142, 447, 5, "/m/p", "png", "/m/", 0, nullptr, nullptr, nullptr, 0, 1),
            0u);
  EXPECT_NE(B->Status, 0);
  // The creator's own operations may have run; the import's replica work did not.
  for (const auto& cell : Cells()) EXPECT_NE(cell, (std::pair<u32, u32>{27, 11}));
}

TEST_F(MediaImport, BankOperationsRunTheMovieCellsAndAnswerOtherKinds) {
  for (u32 kind : {17u, 4u, 20u}) {
    Hra6_Ku__SuKo_t entry{};
    // The extra 0x80 shows that the operations look at the kind without that bit: the answer for
    // the other kinds is plain 4 or 20.
    entry.KindWord = kind | 0x80;
    const u16 e = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(B, HRA6_SUKO_JY, &entry);
    ASSERT_NE(e, 0) << All();
    // The second word is the slot number of the entry, so the operations reach the kind through
    // two slots. A slot of type 557, tried at the end, is refused with a status.
    u16 word[4] = {0, e, 0, 0};
    const u16 n = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(B, 604, word);
    ASSERT_NE(n, 0);
    for (auto [op, column] : {std::pair<JiWx__Handler, u32>{JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Ya, 35u},
                              {JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Yi, 36u}}) {
      gRan.clear();
      B->TopicFrame->CurrentSlot = n;
      const u64 got = op(B);
      if (kind == 17) {
        EXPECT_EQ(Cells(), (std::vector<std::pair<u32, u32>>{{3, column}}));
      } else {
        EXPECT_EQ(got, kind);
        EXPECT_TRUE(gRan.empty());
      }
    }
  }
  const u16 wrong = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 557, nullptr);
  B->TopicFrame->CurrentSlot = wrong;
  JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Ya(B);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
}

TEST_F(MediaImport, LaneTwoAssetsChooseTheirFollowUpByTypeAndVideo) {
  struct Case {
    u32 Type;
    bool Video;
    u32 Column;  // 0: nothing
  } const kCases[] = {{142, true, 34}, {142, false, 21}, {137, true, 33}, {137, false, 15},
                      {465, false, 39}, {465, true, 39}, {999, true, 0}};
  // One record is rewritten for each case. The first operation picks a column by type and video,
  // for example 34 for a 142 video and 21 for a 142 still; the second acts only on the 142 video.
  for (const Case& c : kCases) {
    Asset(4, c.Type, c.Video);
    Current({0, TxVx_Make(5, 4), {452, 8}});
    gRan.clear();
    JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Cha(B);
    if (c.Column)
      EXPECT_EQ(Cells(), (std::vector<std::pair<u32, u32>>{{3, c.Column}})) << c.Type << " " << c.Video;
    else
      EXPECT_TRUE(gRan.empty());
    gRan.clear();
    JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Ya(B);
    if (c.Type == 142 && c.Video)
      EXPECT_EQ(Cells(), (std::vector<std::pair<u32, u32>>{{3, 31}}));
    else
      EXPECT_TRUE(gRan.empty()) << c.Type << " " << c.Video;
    EXPECT_EQ(B->GateSlots[YXTO_D3], nullptr);
  }
  Current({0, TxVx_Make(5, 4), {442, 4}});  // lane 1: reads the view record only
  gRan.clear();
  JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Cha(B);
  EXPECT_TRUE(gRan.empty());
  EXPECT_EQ(B->GateSlots[YXTO_D0], nullptr);
}

TEST_F(MediaImport, ImageFormatEntriesLeaveFilesAlone) {
  TempDir dir;
  WriteFile(dir / "picture.png", "PNGDATA");
  EXPECT_EQ(Hra7_Ta__JaKu__TaSzDx__Sme(B, nullptr, 4, nullptr, nullptr, (dir.Path + "/").c_str(), "picture.png"),
            22u);
  EXPECT_EQ(ReadFile(dir / "picture.png"), "PNGDATA");
  EXPECT_EQ(Hra7_Ta__JaKu__TaSzDx_Chy(B, nullptr, 4), 22u);
  EXPECT_EQ(Hra7_Ta__JaKu__TaSzDx_My(), 22u);
  Hra6_Ku__SuKo_t entry{};
  entry.KindWord = 4;
  EXPECT_EQ(Hra6_Ku__HraSuKo__ToKz_TxCho(B, &entry), 0u) << "no media folder, no file";
  EXPECT_EQ(entry.Item, 0u);
}
