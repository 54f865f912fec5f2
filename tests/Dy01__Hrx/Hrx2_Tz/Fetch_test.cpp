// The typed fetches against the resolver, and the member walk over real type
// records.
#include <cstring>

#include "ResolveStore.h"

using namespace store_test;

namespace {

class Fetches : public Store {};

TEST_F(Fetches, EveryFetchEqualsTheResolver) {
  MakeType(331, 1, 0, 5, 80);
  struct Case {
    const char* name;
    void* (*fetch)(HriKx_v*, u32 id, u32 index, u32 touch);
    u32 id, index, kind;
  };
  const Case cases[] = {
      {"Jx_Te__JxKz_p", Jx_Te__JxKz_p, kItemsCollection, 7, 7},
      {"Jx_Te__JxWy_p", Jx_Te__JxWy_p, kItemsCollection, 1, 5},
      {"Jx_Te___JxReTi_p", Jx_Te___JxReTi_p, kItemsCollection, 2, 6},
      {"Hrx1_To__JiWx_v", Hrx1_To__JiWx_v, 5, 3, 13},
      {"Hrx1_To__JiMo_v", Hrx1_To__JiMo_v, 5, 4, 14},
      {"Hrx1_To__JiTo_v", Hrx1_To__JiTo_v, 5, 5, 15},
      {"Je_wJeDa__p", Je_wJeDa__p, 5, 1, 17},
      {"Hrx1_To__JoDi_v", Hrx1_To__JoDi_v, 5, 2, 21},
      {"Hrx1_To__JoDz_v", Hrx1_To__JoDz_v, 5, 3, 22},
      {"Hrx1_To__JuKrx_v", Hrx1_To__JuKrx_v, 5, 4, 25},
      {"Hrx1_To__JuTu_v", Hrx1_To__JuTu_v, 5, 5, 26},
      {"Hrx1_To__JuKro_v", Hrx1_To__JuKro_v, 5, 1, 27},
      {"Jy_Te__JyNo_p", [](HriKx_v* c, u32 id, u32 i, u32 t) -> void* { return Jy_Te__JyNo_p(c, id, i, t); }, 331,
       4, 29},
      {"Jy_Te__JyKo_p", [](HriKx_v* c, u32 id, u32, u32 t) -> void* { return Jy_Te__JyKo_p(c, id, t); }, 331, 0, 28},
      {"Hrx1_To__JaKu__Gro_v",
       [](HriKx_v* c, u32 id, u32 i, u32 t) { return Hrx1_To__JaKu__Gro_v(c, id, i, 0xDEAD, t); }, 5, 2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 touch = 0; touch < 2; ++touch) {
      const ToVy r{c.index, c.id, {12345, c.kind}};
      void* want = TxKu__ToVy__Resolve(Ctx, &r, touch);
      ASSERT_NE(want, nullptr);
      EXPECT_EQ(c.fetch(Ctx, c.id, c.index, touch), want);
    }
  }
  // An item of a group: first item 10, k 3.
  EXPECT_EQ(*(u32*)JxRe_Te__JxKz_p(Ctx, kItemsCollection, 2, 3, 1), 1013u);
  EXPECT_TRUE(Fatals().empty());
}

// The fetches' resident path stamps exactly what the resolver stamps: the
// element's block, and not the lane's record block for sub-blocks 1-3.
TEST_F(Fetches, ResidentPathStampsLikeTheResolver) {
  KuTi__BlockHeader* lane = KuTi_Header(&Lanes[3].JxKz_KuTi);
  KuTi* block = TxKo_KuTi((u8*)Lanes[3].JxKz_KuTi.Data + 5 * sizeof(JxKo__Ti_t), 1);
  for (int path = 0; path < 2; ++path) {
    lane->LastUse = lane->LastTouch = 1;
    KuTi_Header(block)->LastUse = KuTi_Header(block)->LastTouch = 1;
    const ToVy r{3, 5, {486, 13}};
    void* p = path ? TxKu__ToVy__Resolve(Ctx, &r, 0) : Hrx1_To__JiWx_v(Ctx, 5, 3, 0);
    EXPECT_EQ(p, block->Data + 3 * block->ElementSize);
    EXPECT_EQ(lane->LastUse, 1u) << path;
    EXPECT_EQ(KuTi_Header(block)->LastUse, 77u) << path;
    EXPECT_EQ(KuTi_Header(block)->LastTouch, 1u) << path;
  }
}

// A member descriptor passes through three blocks: the type records' block
// gets both words, the field group's block its last-use, the descriptors'
// block what the touch asks; the fetch and the resolver agree, whether the
// group's collection lies in the type's package or in another one.
TEST_F(Fetches, DescriptorPathStampsLikeTheResolver) {
  MakeType(331, 1, 0, 5, 80);
  // Package 1 holds, as its collection record 11, a record sharing collection 11's blocks.
  JxKo__Ti_t* lanes = (JxKo__Ti_t*)Give(&Package(1)->Collections, sizeof(JxKo__Ti_t), kCollections);
  JxKo__Ti_t* records = (JxKo__Ti_t*)Give(&lanes[1].JxKz_KuTi, sizeof(JxKo__Ti_t), kCollections);
  memcpy(&records[kFieldsCollection], Collection(kFieldsCollection), sizeof(JxKo__Ti_t));
  KuTi__BlockHeader* heads[3] = {KuTi_Header(&Lanes[7].JxKz_KuTi),
                                 KuTi_Header(&Collection(kFieldsCollection)->JxRe_KuTi),
                                 KuTi_Header(&Collection(kFieldsCollection)->JxKz_KuTi)};
  for (u32 package = 0; package < 2; ++package) {
    Type(331)->Groups[0] = Hrx0_Ta__ElementRefMake(package << 22 | kFieldsCollection, 1);
    for (u32 touch = 0; touch < 2; ++touch) {
      SCOPED_TRACE(testing::Message() << "package " << package << " touch " << touch);
      for (int path = 0; path < 2; ++path) {
        for (KuTi__BlockHeader* h : heads) h->LastUse = h->LastTouch = 1;
        const ToVy r{4, 331, {331, 29}};
        void* p = path ? TxKu__ToVy__Resolve(Ctx, &r, touch) : Jy_Te__JyNo_p(Ctx, 331, 4, touch);
        EXPECT_EQ(p, Collection(kFieldsCollection)->JxKz_KuTi.Data + 4 * sizeof(JyNo__Ti_t)) << path;
        const u32 want[3][2] = {{77, 77}, {77, 1}, {77, touch ? 77u : 1u}};
        for (int b = 0; b < 3; ++b) {
          EXPECT_EQ(heads[b]->LastUse, want[b][0]) << path << " block " << b;
          EXPECT_EQ(heads[b]->LastTouch, want[b][1]) << path << " block " << b;
        }
      }
    }
  }
  EXPECT_TRUE(Fatals().empty());
}

TEST_F(Fetches, OutOfRangeElementOfALaneSubBlock) {
  EXPECT_EQ(Hrx1_To__JiWx_v(Ctx, 5, 6, 0), nullptr);
  EXPECT_EQ(Ctx->Status, ORV_OUT_OF_RANGE);
  EXPECT_TRUE(FatalWith("KuTi__TiYy__Frz_p Block Elem Doesn't Exist !"));
}

// A record of lanes 1-6 must lie below its lane's Most, index 0 included:
// record 0 of an emptied lane is no record even where its bytes still name
// one, for the fetches as for the resolver.
TEST_F(Fetches, RecordZeroOfAnEmptiedLaneIsNoRecord) {
  u8* records = Lanes[3].JxKz_KuTi.Data;
  memcpy(records, records + 5 * sizeof(JxKo__Ti_t), sizeof(JxKo__Ti_t));
  Lanes[3].JxKz_KuTi.Most = 0;
  const ToVy r{3, 0, {486, 13}};
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &r, 0), nullptr);
  EXPECT_TRUE(FatalWith("TxKu__ToVy__KuTi_p Block Body Doesn't Exist !"));
  Fatals().clear();
  EXPECT_EQ(Hrx1_To__JiWx_v(Ctx, 0, 3, 0), nullptr);
  EXPECT_TRUE(FatalWith("TxKu__ToVy__KuTi_p Block Body Doesn't Exist !"));
}

// Three type levels: outer (field 2 at 16) -> middle (field 1 at 8) -> inner
// (field 3 at 4): the path (2, 1, 3) sums to 28.
TEST_F(Fetches, MemberWalkSumsNestedOffsets) {
  JyNo__Ti_t* outer = MakeType(400, 1, 0, 3, 64);
  JyNo__Ti_t* middle = MakeType(401, 2, 10, 2, 24);
  JyNo__Ti_t* inner = MakeType(402, 3, 20, 3, 12);
  JyNo__ChyTra__Vx_ChoFo(&outer[1], 5, 1, 0, 0, 0);
  outer[2].JyNy_wJy = 401;  // structured
  outer[2].Offset = 16;
  middle[1].JyNy_wJy = 402;
  middle[1].Offset = 8;
  JyNo__ChyTra__Vx_ChoFo(&inner[3], 4, 3, 0, 0, 0);
  inner[3].Offset = 4;

  JyNo__Ti_t* d = nullptr;
  u32 offset = 0;
  const u32 kind = 7 | 2u << 8 | 1u << 14 | 3u << 20;
  EXPECT_EQ(Hrx2_Tz__Va__NoVy__JyKo_v(Ctx, 400, kind, &d, &offset), Type(402));
  EXPECT_EQ(d, &inner[3]);
  EXPECT_EQ(offset, 28u);
  EXPECT_EQ(JyNo__My_ByGru__Frz_wu(Ctx, d), 6u);            // 16-bit x 3
  EXPECT_EQ(JyNo__My_ByGru__Frz_wu(Ctx, &outer[2]), 24u);  // the type record's size

  // An immediate packs its type where the path would be: type 529 puts 2 in
  // the first index and 1 in the second, and only the first counts (member 2
  // names no type a second step could reach).
  JyNo__Ti_t* packed = MakeType(529, 5, 50, 3, 8);
  packed[2].Offset = 4;
  const u32 immediate = 3 | (529u << 5);
  ASSERT_EQ(KiTo_JyNo(immediate, 0), 2u);
  ASSERT_EQ(KiTo_JyNo(immediate, 1), 1u);
  d = nullptr;
  EXPECT_EQ(Hrx2_Tz__Va__NoVy__JyKo_v(Ctx, 0, immediate, &d, &offset), Type(529));
  EXPECT_EQ(d, &packed[2]);
  EXPECT_EQ(offset, 4u);
  EXPECT_TRUE(Fatals().empty());
}

TEST_F(Fetches, SplitReferenceTakesTheCompanionsHighWord) {
  JyNo__Ti_t* f = MakeType(410, 4, 40, 2, 16);
  JyNo__ChyTra__Va_wTi(&f[1], 7, 0);  // 32 bits, split
  f[1].Offset = 0;
  f[1].Split.Companion = 2;
  JyNo__ChyTra__Va_De(&f[2], 6, 1, 7, 0);  // 64 bits: its second word is the high word
  f[2].Offset = 8;
  u8 record[16];
  const u32 low = 0x11223344, companion[2] = {0xAAAAAAAA, 0x55667788};
  memcpy(record, &low, 4);
  memcpy(record + 8, companion, 8);
  u64 out = 0;
  JyNo__Va__My(Ctx, Type(410), nullptr, &f[1], record, &out);
  EXPECT_EQ(out, 0x5566778811223344ull);
  JyNo__Va__My(Ctx, Type(410), nullptr, &f[2], record + 8, &out);
  EXPECT_EQ(out, 0x55667788AAAAAAAAull);
  JyNo__ChyTra__Va_ToDruGru(&f[1]);  // width class 0: unfinished
  JyNo__Va__My(Ctx, Type(410), nullptr, &f[1], record, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_TRUE(FatalWith("- Gwx: 705"));
}

}  // namespace
