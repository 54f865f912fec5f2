/*
 * Resolves typed references to addresses, types, following members, validity answers and counts,
 * and compares them with tables of expected results. A reference pairs an index and a container
 * with a type and a word holding both kind and member path; Ref and Path build these over elements
 * of type kA, which nests kB. The functions must agree on paths: an over-long index ends a walk at
 * the type reached so far and is still valid. Some steps damage the fixture's store, so they
 * follow the checks that need it intact.
 */
#include "ValueStore.h"

namespace orvanta_test {
namespace {

using Paths = ValueStore;

TEST_F(Paths, AddressesAndPathTypes) {
  // An immediate is its own storage: bytes 0-11, the kind word excluded.
  const ToVy imm{1, 2, {3, kImmKind}};
  // The returned pointer lies inside imm itself, so it lives as long as the reference does. Offset
  // 12 is the kind word and gives null.
  EXPECT_EQ(ToVy__GeVy__Frz_p(Ctx, &imm, 4, 1), (const u8*)&imm + 4);
  EXPECT_EQ(ToVy__GeVy__Frz_p(Ctx, &imm, 12, 1), nullptr);
  EXPECT_EQ(ToVy__JyNo__Fx__Jy(Ctx, &imm), 3u);
  const ToVy element = Ref(1, Path(kScalar));
  EXPECT_EQ(ToVy__GeVy__Frz_p(Ctx, &element, 16, 1), Element(1) + 16);

  // Index 0 at a level ends the path, so a later index is ignored. An index beyond the member
  // count ends it too, leaving the type reached: Path(40) stays at kA, and Path(kInner, 9) stays
  // at kB.
  const struct {
    const char* what;
    u32 path, want;
  } rows[] = {
      {"no path", 0, kA},
      {"(3, 0, 5, 0) stops after the first level", Path(kBits, 0, 5, 0), kBitsType},
      {"into the inner type", Path(kInner, 2), kFloatType},
      {"over-long index ends the walk", Path(40), kA},
      {"over-long second index ends it too", Path(kInner, 9), kB},
  };
  for (auto& r : rows) {
    const ToVy ref = Ref(0, r.path);
    EXPECT_EQ(ToVy__JyNo__Fx__Jy(Ctx, &ref), r.want) << r.what;
  }
  EXPECT_TRUE(FatalRecords().empty());
}

// From an empty path the step visits every member in pre-order and ends with 4.
TEST_F(Paths, NextMemberVisitsInPreOrder) {
  // The level is where the step landed; 4 means that the walk is over, with the path back at 0 and
  // the flag at 1.
  struct Step {
    u32 path, level, structured;
  };
  const struct {
    const char* what;
    u32 type, from;
    std::vector<Step> steps;
  } rows[] = {
      {"two numeric members", kB, 0, {{Path(1), 0, 0}, {Path(2), 0, 0}, {0, 4, 1}}},
      {"into a structured member", kA, Path(kInner), {{Path(kInner, 1), 1, 0}, {Path(kInner, 2), 1, 0},
                                                     {Path(kRef), 0, 0}}},
      {"out of it", kA, Path(kInner, 2), {{Path(kRef), 0, 0}}},
      {"last member ends", kA, Path(kVec3), {{0, 4, 1}}},
      {"an index beyond the count ends", kB, Path(7), {{0, 4, 1}}},
  };
  for (auto& r : rows) {
    // The step rewrites the path in place, so the reference carries the walk from one call to the
    // next. Its kind bits must survive, even at the end.
    ToVy ref{0, ElementsId, {r.type, Tx_TiJy__JxKz_k | r.from}};
    for (size_t i = 0; i < r.steps.size(); ++i) {
      // 77 is neither answer, so a call that leaves the flag unwritten fails the comparison.
      u32 structured = 77;
      EXPECT_EQ(Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(Ctx, &ref, &structured), r.steps[i].level) << r.what << " " << i;
      EXPECT_EQ(ref.Brz_NoVy.KiTo_q, Tx_TiJy__JxKz_k | r.steps[i].path) << r.what << " " << i;
      EXPECT_EQ(structured, r.steps[i].structured) << r.what << " " << i;
    }
  }
  // A whole walk of type A: its ten members and the two of the inner type.
  ToVy ref{0, ElementsId, {kA, Tx_TiJy__JxKz_k}};
  // The call that answers 4 is not counted. kACount includes the unused index 0, hence the - 1 in
  // the sum.
  u32 visits = 0, s;
  while (Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(Ctx, &ref, &s) != 4) ++visits;
  EXPECT_EQ(visits, kACount - 1 + 2 + 4 + 4);  // members, B's two, S's four twice
}

TEST_F(Paths, Validation) {
  // Read from the live collection so that the row tests the exact boundary: an index equal to Most
  // is already outside.
  const u32 lane_most = Collection(5, 1)->JxKz_KuTi.Most;
  const struct {
    const char* what;
    ToVy ref;
    i32 want;
  } rows[] = {
      {"element", Ref(3, 0), 1},
      {"element index = Most", Ref(4, 0), 0},
      {"index 0 of an empty block", ToVy{0, TxVx_Make(5, kEmpty), {kA, 7}}, 0},
      {"record index = lane Most", ToVy{0, TxVx_Make(5, lane_most), {442, 4}}, 0},
      {"record index 0 of lane 1", ToVy{0, TxVx_Make(5, 0), {442, 4}}, 1},
      {"wrong type for the kind", ToVy{0, ElementsId, {kB, 7}}, 0},
      {"kind 3 with anything", ToVy{0xFFFFFFFF, 5, {0xDEAD, kImmKind}}, 1},
      {"kind 3 past the registry", ToVy{0, 7u << 22, {0, 3}}, 0},
      {"kind 0 of type 5", ToVy{0, 0, {5, 0}}, 0},
      {"kind 0 of type 0", ToVy{0, 0, {0, 0}}, 1},
      {"kind 0 of type 434", ToVy{3, 0, {434, 0}}, 1},
      {"kind 0 of type 677", ToVy{3, 0, {677, 0}}, 1},
      {"path within its type", Ref(0, Path(kInner, 2)), 1},
      {"over-long second index stays valid", Ref(0, Path(kInner, 30)), 1},
      {"over-long first index stays valid", Ref(0, Path(50)), 1},
      {"slot below next free", ToVy{19, 1, {0, 2}}, 1},
      {"slot at next free", ToVy{20, 1, {0, 2}}, 0},
      {"topic below the depth", ToVy{0, 1, {438, 1}}, 1},
      {"topic at the depth", ToVy{1, 1, {438, 1}}, 0},
      {"type record's field", ToVy{2, kA, {331, 29}}, 1},
      {"type record's field past its group", ToVy{kACount, kA, {331, 29}}, 0},
  };
  for (auto& r : rows) {
    EXPECT_EQ(ToVy__VzGri_y(Ctx, &r.ref), r.want) << r.what;
    // A rejected reference is an ordinary answer of 0; it must not reach the fatal slot.
    EXPECT_TRUE(FatalRecords().empty()) << r.what << "\n" << All();
    FatalRecords().clear();
  }
  EXPECT_EQ(ToVy__VzGri_y(Ctx, nullptr), 0);
  EXPECT_TRUE(FatalRecords().empty());
  // Even the kind that accepts arbitrary words needs the registry. This comes last because the
  // store is unusable for lookups afterwards.
  SyKi_l.PackageRegistry = nullptr;
  const ToVy imm{0, 0, {0, 3}};
  EXPECT_EQ(ToVy__VzGri_y(Ctx, &imm), 0);
}

TEST_F(Paths, TypeTestsCountsAndFollowing) {
  // Equal ids answer 1 without any record (867 has none).
  EXPECT_EQ(Hrx2_Tx__JyTu_q(Ctx, 867, 867), 1u);
  EXPECT_EQ(Hrx2_Tx__JyTu_q(Ctx, kA, kB), 0u);
  EXPECT_EQ(Hrx2_Tx__JyTu_q(Ctx, 867, 868), 0u);
  // The lookups must leave no gate held, whatever they answered.
  for (auto* g : Ctx->GateSlots) EXPECT_EQ(g, nullptr);
  // A type whose field group names the type itself: 2.
  MemberOfA(kVec)->JyNy_wJy = kA;
  EXPECT_EQ(Hrx2_Tx__JyTu_q(Ctx, kA, kB), 2u);
  JyKo__Ti_t* a = (JyKo__Ti_t*)Record(5, 7, 100);
  a->Groups[1] = Hrx0_Ta__ElementRefMake(kDescriptors, 4);
  // Clearing here ties the single ANCESTOR line to the next call alone.
  ClearLog();
  Hrx2_Tx__JyTu_q(Ctx, kA, kB);
  EXPECT_EQ(Find("ANCESTOR Jx_x4", 75).size(), 1u) << All();

  // A numeric member answers its maximum, 255 and not 256, while a bit field answers mask + 1. The
  // structured count is 3 although the walk visits two members of kB, because index 0 is included.
  const struct {
    const char* what;
    u32 path;
    u32 want;
  } counts[] = {
      {"numeric [0, 255]", Path(kByte), 255},
      {"numeric [1, 1]", Path(kInner, 2), 1},
      {"bit field of mask 7", Path(kBits), 8},
      {"reference", Path(kRef), 4},
      {"structured: its member count", Path(kInner), 3},
  };
  for (auto& c : counts) {
    const ToVy ref = Ref(0, c.path);
    EXPECT_EQ(ToVy__Tu_My__VuBra_KweFo_wu(Ctx, &ref), c.want) << c.what;
  }
  const ToVy bad{9, ElementsId, {kA, 7}};
  EXPECT_EQ(ToVy__Tu_My__VuBra_KweFo_wu(Ctx, &bad), 0u);

  // Wanted type 0: the reference itself, its short form expanded.
  const ToVy brief{5, 0, {434, 0x100}};
  const ToVy__NoVy none{0, 0};
  ToVy out{};
  Hrx1_To__ToVy_NoVy__GiMy(Ctx, &out, &brief, &none, nullptr, 1);
  const ToVy expanded{5, 0x180001A, {434, 0x107}};
  EXPECT_EQ(memcmp(&out, &expanded, 16), 0);
  // A member that is not a reference: logged, the reference kept.
  const ToVy scalar = Ref(0, Path(kScalar));
  const ToVy__NoVy wanted{kB, 7};
  Hrx1_To__ToVy_NoVy__GiMy(Ctx, &out, &scalar, &wanted, nullptr, 1);
  EXPECT_EQ(memcmp(&out, &scalar, 16), 0);
  EXPECT_EQ(Find("HASA_NAME__INDIRECT_VALUE FAIL: So__NoVy_vk is *NOT* a SoTru.", 76).size(), 1u);
  // A plain reference member: its content with the wanted type.
  const ToVy ref = Ref(0, Path(kRef));
  // The reference is written straight into the member's bytes at offset 40 of element 0. The
  // resolved index and container come from there, but the type comes from wanted, although these
  // elements validate as kA.
  const u64 content = Hrx0_Ta__ElementRefMake(ElementsId, 2);
  memcpy(Element(0) + 40, &content, 8);
  Hrx1_To__ToVy_NoVy__GiMy(Ctx, &out, &ref, &wanted, nullptr, 1);
  EXPECT_EQ(out.Ti, 2u);
  EXPECT_EQ(out.TxVx, ElementsId);
  EXPECT_EQ(out.Brz_NoVy.TiNy_wJy, kB);
}

}  // namespace
}  // namespace orvanta_test
