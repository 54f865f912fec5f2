/*
 * Checks the operation that lays the fifteen standard collections into the current package. The
 * tests pick a package with Current, run the operation on the fixture's Brain, then look at the
 * outcome. The first compares packages 7 and 0 with kStandard through Package, Collection and
 * Text, the second renders one stored description, and the third uses up the pool in a child
 * process and matches the fatal report.
 */
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>

#include "Hre7_Me.h"
#include "Hrx6_Ku.h"
#include "SkeletonStore.h"

namespace orvanta_test {
namespace {

class PackageSkeleton : public SkeletonStore {};

struct Expected {
  u32 ItemType, ItemSize;
  u16 Policy;
};
// Collections 0-14: item type, item size and the policy word their blocks
// were made with. The key records' 324 bytes are kept in 8-byte steps.
constexpr Expected kStandard[15] = {
    {0, 0, 0},        {442, 608, 7037}, {452, 736, 7037}, {488, 736, 7037}, {492, 576, 7037},
    {508, 720, 7037}, {515, 592, 7037}, {518, 208, 91},   {11, 1, 7037},    {527, 328, 91},
    {314, 24, 91},    {319, 184, 91},   {318, 240, 91},   {343, 72, 91},    {365, 264, 91},
};

// The operation answers the number of collections, 15. A failed ASSERT here leaves just this
// helper, so the first test checks FatalRecords and the package pointer before it reads anything.
void Lay(HriKx_v* brain) { ASSERT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(brain), 15u); }

TEST_F(PackageSkeleton, FifteenCollectionsInPackagesZeroAndSeven) {
  for (u32 n : {7u, 0u}) {
    SCOPED_TRACE(n);
    Current(n);
    Lay(&Brain);
    ASSERT_TRUE(FatalRecords().empty()) << FatalRecords().front().Text;
    // The package number sits above the low 22 bits, which are left for the collection index:
    // package 7 gives 0x01C00000, and its collection 8 is 0x01C00008.
    const u32 b = n << 22;
    TxKu__Header* P = Package(n);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Version, b | 0x4481);
    EXPECT_EQ(P->Collections.Fo, 15u);
    EXPECT_EQ(P->Collections.HrxKuHi >= 218u, true);
    EXPECT_EQ(TxKu__Avail_yes(&Brain, n), 1u);
    for (u32 k = 0; k < 15; ++k) {
      SCOPED_TRACE(k);
      const JxKo__Ti_t* c = Collection(n, k);
      ASSERT_NE(c, nullptr);
      EXPECT_NE(TxKo_Named(c), 0u) << "named";
      EXPECT_EQ(c->ItemType, kStandard[k].ItemType);
      const KuTi& items = c->JxKz_KuTi;
      // Row 0 of the table is all zeros, with no item size or policy to compare, so collection 0
      // is checked for its name and item type alone.
      if (k == 0) continue;
      EXPECT_EQ(items.ElementSize, kStandard[k].ItemSize);
      EXPECT_EQ(items.Ta.ElementType, kStandard[k].ItemType);
      EXPECT_EQ(items.Ta.KindWord & 0x1F, 7u);
      EXPECT_EQ(items.Stamp, b | 0x4481);
      EXPECT_EQ(items.Flags, kStandard[k].Policy);
      // The text collection 8 cannot pass these checks: its JxRe elements are 16 bytes, as tested
      // further down, where these have size 0.
      if (k != 1 && k != 8) {
        EXPECT_EQ(c->JxRe_KuTi.Flags, kStandard[k].Policy);
        EXPECT_EQ(c->JxWy_KuTi.Flags, kStandard[k].Policy);
        EXPECT_EQ(c->JxRe_KuTi.ElementSize, 0u);
        EXPECT_EQ(c->JxRe_KuTi.Ta.ElementType, 441u);
        EXPECT_EQ(c->JxWy_KuTi.Ta.ElementType, 440u);
      }
      if (items.Data) {
        EXPECT_EQ(KuTi_Header(&items)->Owner, b | k) << "the block's owner is b | k";
      }
    }
    // Lanes 2-6 and collection 1 carry the typed layout; 9-14 none.
    EXPECT_EQ(Collection(n, 3)->JxKz_KuTi.Ta.LayoutBits, 0x06);
    EXPECT_EQ(Collection(n, 3)->JxKz_KuTi.Ta.Parts, 0x10);
    EXPECT_EQ(Collection(n, 3)->JxKz_KuTi.Ta.Strategy, 4);
    EXPECT_EQ(Collection(n, 3)->JxKz_KuTi.Ta.Aligned, 1);
    EXPECT_EQ(Collection(n, 12)->JxKz_KuTi.Ta.LayoutBits, 0);
    EXPECT_EQ(Collection(n, 1)->JxKz_KuTi.Data, P->Collections.Data) << "collection 1 describes its own items";
    // The text collection: its two blocks made with their capacities.
    const JxKo__Ti_t* texts = Collection(n, 8);
    EXPECT_GE(texts->JxKz_KuTi.HrxKuHi, 0x180000u);
    EXPECT_GE(texts->JxRe_KuTi.HrxKuHi, 16384u);
    EXPECT_EQ(texts->JxRe_KuTi.ElementSize, 16u);
    EXPECT_EQ(texts->JxKz_KuTi.Ta.LayoutBits & 0x20, 0x20);
    const char* standard[4] = {"__* Text Never Chosen *__", " ", "None", "Unknown"};  // shown without tags
    // A text reference holds the collection id in its high 32 bits and the text's index in the low
    // 32: text 2 of package 0 is 0x800000002. Package 0 must start with these four, package 7 must
    // differ at each index.
    for (u32 t = 0; t < 4; ++t) {
      if (n == 0)
        EXPECT_EQ(Text((u64)(b | 8) << 32 | t), standard[t]);
      else
        EXPECT_NE(Text((u64)(b | 8) << 32 | t), standard[t]);
    }
    // One editor item, of this package; the current editor left at 91.
    const JxKo__Ti_t* editors = Collection(n, 14);
    ASSERT_EQ(editors->JxKz_KuTi.Fo, 1u);
    const Hrx7_Trz__SuSpe_t* own = (const Hrx7_Trz__SuSpe_t*)editors->JxKz_KuTi.Data;
    EXPECT_EQ(own->Stamp, b | 0x4481);
    EXPECT_EQ(own->AccessKind & 7, 0u);
    EXPECT_EQ(Own->Stamp, b | 0x4481);
    EXPECT_EQ(Own->BlockFlags, 91);
    EXPECT_EQ((u32)(Own->TextCollection >> 32), b | 8) << "the culture";
  }
}

TEST_F(PackageSkeleton, TheCulturesDescriptionKeepsItsTwoBlanks) {
  Current(7);
  Lay(&Brain);
  const u64 name = Collection(7, 10)->NameRef;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100009001ull);
  char text[512];
  ASSERT_NE(Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, name), 0u);
  EXPECT_STREQ(text, "List of  'culture' details, such as language or gesture styles.");
}

// The threadsafe style runs the body in a fresh child process, so the used-up pool and the changed
// Launch.Fatal do not reach other tests. The loop stops once 64 KiB no longer fits; the collection
// records need 218 * 608 = 132544 bytes, so their request must fail. The doubled backslashes make
// the brackets of the reported expression literal in the pattern.
TEST_F(PackageSkeleton, AFullPoolEndsInTheReportNamingTheCollectionRecords) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        // Take the pool's room so that 218 collection records cannot fit.
        while (Hrx6_Ku__Vu__ChzSi_p(&Brain, Pool, HRX6_KOGWE, 64u << 10)) {
        }
        Current(7);
        JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(&Brain);
      },
      "fatal 87/22:.*UNEXPECTED ERROR.*KuTi__Chz_Yz \\( HriKx_v , &MuKy__JxKuTi_l , &Fe_TxVy , "
      "SuSpe_v->HrxKu_Dx.KuDx_q , \\( sizeof\\( JxKo__Ti_t \\) \\) , TxKu_DuKri__Fo_k , "
      "TxKu__GryFuHi__YaFo_wuk \\+ 32 , &TxFz__TaDx__JiKy_l , SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu \\) KrzZe Ho_k.*"
      "- Va: JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri.*- ToKz: Hrx2_Tz__TxKuChz03__JxKri");
}

}  // namespace
}  // namespace orvanta_test
