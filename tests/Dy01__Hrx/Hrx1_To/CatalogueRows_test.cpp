// The catalogue's row form: members at any number up to 63, each with its own
// type, size and range, nested through structured members, seeded into
// package 0's descriptors collection and followed by the member walk.
#include <string.h>

#include <array>
#include <vector>

#include "StoreFixture.h"
#include "SystemTables.h"
#include "TextValues.h"
#include "TypeCatalogue.h"

namespace orvanta_test {
namespace {

using namespace hrx1_to;
using namespace hrx1_to::row;

// Rows shaped as the handlers address their types: an element kind whose
// member 2.46 is the one value zoom and rotate drive (with 4, 8, 9 beside
// it), a body whose member 15.7 is one cell of its transform, a media entry
// reached as 3.7, and a holder one level above it (1.3.7.2: four levels).
constexpr u32 kKind = 880, kProfile = 881, kBody = 882, kTransform = 883, kBank = 884, kEntry = 885, kHolder = 886;

constexpr std::array<CatalogueMember, 46> MakeProfile() {
  std::array<CatalogueMember, 46> m{};
  for (u8 n = 1; n <= 45; ++n) m[n - 1] = Unsigned(n, 5, 4u * (n - 1));
  m[45] = Ranged(Float(46, 5, 184), 0.25f, 8.0f);
  return m;
}
constexpr std::array<CatalogueMember, 46> kProfileMembers = MakeProfile();
constexpr std::array<CatalogueMember, 16> MakeTransform() {
  std::array<CatalogueMember, 16> m{};
  for (u8 n = 1; n <= 16; ++n) m[n - 1] = Float(n, 5, 4u * (n - 1));
  return m;
}
constexpr std::array<CatalogueMember, 16> kTransformMembers = MakeTransform();

constexpr CatalogueMember kTypedReference[] = {Unsigned(1, 5, 0), Unsigned(2, 5, 4), Unsigned(3, 5, 8),
                                               Unsigned(4, 5, 12)};
constexpr CatalogueMember kKindMembers[] = {Structured(2, kProfile, 16), Float(4, 5, 8),
                                            Ranged(Float(8, 5, 204, 4), -1.0f, 1.0f), Float(9, 5, 220),
                                            Structured(16, 167, 224)};
constexpr CatalogueMember kBodyMembers[] = {Reference(1, 6, 32), Structured(15, kTransform, 128),
                                            Unsigned(16, 4, 192)};
constexpr CatalogueMember kEntryMembers[] = {BitField(1, 3, 0, 4, 7), Enumeration(2, 4, 2, 9), Text(3, 8),
                                             Scaled(4, 4, 16, 0.5f, 2.0f), Structured(7, 167, 24)};
constexpr CatalogueMember kBankMembers[] = {Unsigned(1, 5, 0), Structured(3, kEntry, 32)};
constexpr CatalogueMember kHolderMembers[] = {Structured(1, kBank, 8)};

constexpr CatalogueRow kTestRows[] = {
    {167, "typed reference", 16, JYKO_ALIGN_8, kTypedReference},
    {kKind, "element kind", 256, JYKO_ALIGN_8, kKindMembers},
    {kProfile, "element profile", 188, JYKO_ALIGN_8, kProfileMembers},
    {kBody, "moving body", 256, JYKO_ALIGN_8, kBodyMembers},
    {kTransform, "transform", 64, JYKO_ALIGN_8, kTransformMembers},
    {kBank, "media bank", 80, JYKO_ALIGN_8, kBankMembers},
    {kEntry, "media entry", 40, JYKO_ALIGN_8, kEntryMembers},
    {kHolder, "holder", 88, JYKO_ALIGN_8, kHolderMembers},
};
constexpr u32 kTestCount = sizeof kTestRows / sizeof kTestRows[0];
static_assert(CatalogueFault(kTestRows, kTestCount) == 0);
constexpr Catalogue kTest{kTestRows, kTestCount};

// Tables the walk could not take are refused when they are compiled.
constexpr CatalogueMember kPastTheEnd[] = {Unsigned(1, 5, 14)};
constexpr CatalogueMember kOutOfOrder[] = {Unsigned(2, 5, 0), Unsigned(1, 5, 4)};
constexpr CatalogueMember kNumber64[] = {Unsigned(64, 3, 0)};
constexpr CatalogueMember kUnknownType[] = {Structured(1, 999, 0)};
constexpr CatalogueMember kFiveComponents[] = {Float(1, 5, 0, 5)};
constexpr CatalogueMember kTooBigNested[] = {Structured(1, 167, 4)};
constexpr CatalogueRow kBad[][1] = {
    {{10, "", 16, 0, kPastTheEnd}},   {{10, "", 16, 0, kOutOfOrder}},    {{10, "", 16, 0, kNumber64}},
    {{10, "", 16, 0, kUnknownType}},  {{10, "", 16, 0, kFiveComponents}},
};
static_assert(CatalogueFault(kBad[0], 1) == 107);
static_assert(CatalogueFault(kBad[1], 1) == 103);
static_assert(CatalogueFault(kBad[2], 1) == 103);
static_assert(CatalogueFault(kBad[3], 1) == 104);
static_assert(CatalogueFault(kBad[4], 1) == 106);
constexpr CatalogueRow kNestedTooBig[] = {{167, "", 16, 0, kTypedReference}, {170, "", 16, 0, kTooBigNested}};
static_assert(CatalogueFault(kNestedTooBig, 2) == 207);
// Four levels of structured members: one more than a path can reach below
// its first index.
constexpr CatalogueMember kOver[] = {Structured(1, kHolder, 0)};
constexpr CatalogueRow kTooDeep[] = {kTestRows[0], kTestRows[5], kTestRows[6], kTestRows[7],
                                     {887, "", 88, 0, kOver}};
static_assert(CatalogueFault(kTooDeep, 5) == 502);
constexpr CatalogueRow kUnordered[] = {kTestRows[4], kTestRows[0]};
static_assert(CatalogueFault(kUnordered, 2) == 201);

constexpr u32 Path(u32 a, u32 b = 0, u32 c = 0, u32 d = 0) {
  return Tx_TiJy__JxKz_k | a << 8 | b << 14 | c << 20 | d << 26;
}

class CatalogueRows : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }
  // Package 0's text collection as the skeleton leaves it: groups 0-2, the
  // third the fall-back "None".
  JxKo__Ti_t* MakeTexts() {
    JxKo__Ti_t* texts = MakeCollection(0, 8, 11, 1, 16, 3, 0x20);
    const JxRe__Ti_t groups[3] = {{0, 3, 3, 0}, {3, 4, 4, 0}, {7, 4, 4, 0}};
    memcpy(texts->JxRe_KuTi.Data, groups, sizeof groups);
    memcpy(texts->JxKz_KuTi.Data, "EngTextNone", 11);
    return texts;
  }
  // Leaves package 0 with only its fifteen standard collection records.
  void OnlyTheStandardFifteen() {
    TxKu__Header* h = Package(0);
    h->Collections.Fo = h->Collections.Most = 15;
    Collection(0, 1)->JxKz_KuTi = h->Collections;
  }
};

TEST_F(CatalogueRows, MemberPathsResolveThroughTheWalk) {
  ASSERT_EQ(SeedCatalogue(&Brain, 1, kTest), 0u);
  const struct {
    const char* what;
    u32 type, kind, offset, size, member_type, cls;
  } cases[] = {
      {"2.46: the driven value, deep in a wide nested type", kKind, Path(2, 46), 16 + 184, 4, 0, JYNO_NUMERIC},
      {"2: the nested type itself", kKind, Path(2), 16, 188, kProfile, JYNO_STRUCTURED},
      {"2.45: the last plain member", kKind, Path(2, 45), 16 + 176, 4, 0, JYNO_NUMERIC},
      {"4, 8, 9 beside it", kKind, Path(8), 204, 16, 0, JYNO_NUMERIC},
      {"9", kKind, Path(9), 220, 4, 0, JYNO_NUMERIC},
      {"16.2: a typed reference's record", kKind, Path(16, 2), 228, 4, 0, JYNO_NUMERIC},
      {"15.7: one cell of the transform", kBody, Path(15, 7), 128 + 24, 4, 0, JYNO_NUMERIC},
      {"15.8", kBody, Path(15, 8), 128 + 28, 4, 0, JYNO_NUMERIC},
      {"16 after the nested 15", kBody, Path(16), 192, 2, 0, JYNO_NUMERIC},
      {"3.7: a reference nested in the entry", kBank, Path(3, 7), 32 + 24, 16, 167, JYNO_STRUCTURED},
      {"3.7.2", kBank, Path(3, 7, 2), 32 + 24 + 4, 4, 0, JYNO_NUMERIC},
      {"1.3.7.2: four levels", kHolder, Path(1, 3, 7, 2), 8 + 32 + 24 + 4, 4, 0, JYNO_NUMERIC},
      {"3.1: a bit field", kBank, Path(3, 1), 32, 1, 0, JYNO_ENUMERATION},
      {"3.3: a text", kBank, Path(3, 3), 40, 8, 13, JYNO_REFERENCE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    JyKo__Ti_t* record = Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, c.type, c.kind, &d, &offset);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(JyNo__My_ByGru__Frz_wu(&Brain, d), c.size);
    EXPECT_EQ(d->JyNy_wJy, c.member_type);
    EXPECT_EQ(JyNo__Class(d->Bits), c.cls);
  }
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(CatalogueRows, MembersKeepTheirRangesAndKinds) {
  ASSERT_EQ(SeedCatalogue(&Brain, 1, kTest), 0u);
  const JyNo__Ti_t* zoom = Jy_Te__JyNo_p(&Brain, kProfile, 46, 0);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(JyNo__Mode(zoom->Bits), 2u);
  EXPECT_EQ(zoom->Min, 0.25f);
  EXPECT_EQ(zoom->Max, 8.0f);
  const JyNo__Ti_t* plain = Jy_Te__JyNo_p(&Brain, kProfile, 1, 0);
  EXPECT_EQ(plain->Max, JyNo__HuHi__Gz(0, 5).Max);  // no range given: the natural one
  const JyNo__Ti_t* move = Jy_Te__JyNo_p(&Brain, kKind, 8, 0);
  EXPECT_EQ(JyNo__Components(move->Bits), 4u);
  EXPECT_EQ(move->Min, -1.0f);
  const JyNo__Ti_t* bits = Jy_Te__JyNo_p(&Brain, kEntry, 1, 0);
  EXPECT_EQ(bits->Bits & JYNO_FLAG, JYNO_FLAG);
  EXPECT_EQ(bits->Field.Shift, 4);
  EXPECT_EQ(bits->Field.Mask, 7);
  const u8 byte = 0x5A;
  EXPECT_EQ(JyNo__Vi__My_wq(bits, &byte), 5u);
  EXPECT_EQ(JyNo__EnumByte(Jy_Te__JyNo_p(&Brain, kEntry, 2, 0)->Bits), 9u);
  const JyNo__Ti_t* scaled = Jy_Te__JyNo_p(&Brain, kEntry, 4, 0);
  EXPECT_EQ(scaled->Bits & JYNO_FLAG, JYNO_FLAG);
  EXPECT_EQ(scaled->Max, 2.0f);
  // Numbers no member takes are blank, up to the last member; none after it.
  const JyNo__Ti_t* blank = Jy_Te__JyNo_p(&Brain, kKind, 3, 0);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->Bits, 0u);
  EXPECT_EQ(blank->JyNy_wJy, 0u);
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Jy_Te__JyNo_p(&Brain, kKind, 17, 0), nullptr);
  EXPECT_EQ(FatalRecords().size(), 1u);
}

TEST_F(CatalogueRows, NestingSetsTheDepthBits) {
  ASSERT_EQ(SeedCatalogue(&Brain, 1, kTest), 0u);
  const struct {
    u32 type, depth;
  } cases[] = {{167, 0}, {kTransform, 0}, {kEntry, 1}, {kBody, 1}, {kKind, 1}, {kBank, 2}, {kHolder, 3}};
  for (const auto& c : cases) {
    JyKo__Ti_t* t = Jy_Te__JyKo_p(&Brain, c.type, 0);
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_EQ(t->Flags & 3, c.depth) << c.type;
    EXPECT_EQ(t->Flags & ~3u, JYKO_ALIGN_8) << c.type;
  }
}

// Every built-in row, seeded, is the row: size, flags, the field group's
// count and each member's place and type.
TEST_F(CatalogueRows, SeededBuiltInRowsAreTheirRows) {
  const Catalogue& c = kBuiltInCatalogue;
  std::vector<u32> flags_before(c.RowCount);
  for (u32 i = 0; i < c.RowCount; ++i) {
    u32 size = 0;
    ASSERT_EQ(Hrx1_To__JyKo__Frz(&Brain, c.Rows[i].Id, &size, &flags_before[i], nullptr), ORV_OK);
  }
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  for (u32 i = 0; i < c.RowCount; ++i) {
    const CatalogueRow& r = c.Rows[i];
    SCOPED_TRACE(r.Id);
    JyKo__Ti_t* t = Jy_Te__JyKo_p(&Brain, r.Id, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Size, r.Size);
    EXPECT_EQ(t->Flags, flags_before[i]);  // the row answers as its record will
    EXPECT_EQ((u32)(t->Groups[0] >> 32), JYKO_FIELDS_COLLECTION);
    const auto* g = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(&Brain, JYKO_FIELDS_COLLECTION, (u32)t->Groups[0], 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ItemCount, CatalogueGroupCount(r));
    EXPECT_EQ(Hrx1_To__JyKo__JyNo_p(r.Id)->JyNy_wJy, r.Id);
    for (u32 k = 0; k < r.Members.Count; ++k) {
      const CatalogueMember& m = r.Members.First[k];
      JyNo__Ti_t* d = nullptr;
      u32 offset = 0;
      ASSERT_EQ(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, r.Id, Path(m.Number), &d, &offset), t) << (u32)m.Number;
      EXPECT_EQ(offset, m.Offset) << (u32)m.Number;
      EXPECT_EQ(d->JyNy_wJy, m.Kind == MemberKind::Text ? 13u : m.Type) << (u32)m.Number;
    }
  }
  EXPECT_TRUE(FatalRecords().empty());
}

// A keyed system table orders its items on the member its layout's kind word
// names: that member must hold a value of the key's type, or the order reads
// other bytes (a scheduled plan's row instead of its start time).
TEST_F(CatalogueRows, KeyedSystemTablesNameAMemberOfTheirKeyType) {
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  u32 keyed = 0;
  for (const Hrx2_Tz__SystemTable& t : Hrx2_Tz__SystemTables) {
    const TaDx& l = t.ItemLayout;
    if (!l.KeyType) continue;
    SCOPED_TRACE(t.Id);
    ++keyed;
    u32 key_size = 0, flags = 0;
    ASSERT_EQ(Hrx1_To__JyKo__Frz(&Brain, l.KeyType, &key_size, &flags, nullptr), ORV_OK);
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    ASSERT_NE(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, l.ElementType, l.KindWord, &d, &offset), nullptr);
    EXPECT_EQ(JyNo__My_ByGru__Frz_wu(&Brain, d), key_size);
    EXPECT_LE(offset + key_size, t.ItemSize);
  }
  EXPECT_GT(keyed, 0u);
  u32 offset = 0;
  const TaDx& scheduled = Hrx2_Tz__SystemTable_p(SYKWI_SCHEDULED)->ItemLayout;
  ASSERT_NE(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, scheduled.ElementType, scheduled.KindWord, nullptr, &offset), nullptr);
  EXPECT_EQ(offset, offsetof(Hrz5_Ki__WzSz_t, StartTime));
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(CatalogueRows, TheKnownUserIsABareRow) {
  u32 size = 0, flags = 0;
  ASSERT_EQ(Hrx1_To__JyKo__Frz(&Brain, 319, &size, &flags, nullptr), ORV_OK);
  EXPECT_EQ(size, 184u);
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  const auto* t = Jy_Te__JyKo_p(&Brain, 319, 0);
  ASSERT_NE(t, nullptr);
  const auto* g = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(&Brain, JYKO_FIELDS_COLLECTION, (u32)t->Groups[0], 0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ItemCount, 1u);
  EXPECT_EQ(Hrx1_To__JyKo__JyNo_p(319)->JyNy_wJy, 319u);
}

TEST_F(CatalogueRows, TheSeederLeavesTheTextsAlone) {
  JxKo__Ti_t* texts = MakeTexts();
  std::vector<u8> record((u8*)texts, (u8*)texts + sizeof *texts);
  std::vector<u8> bytes(texts->JxKz_KuTi.Data, texts->JxKz_KuTi.Data + 16);
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  texts = Collection(0, 8);
  EXPECT_EQ(memcmp(texts, record.data(), record.size()), 0);
  EXPECT_EQ(memcmp(texts->JxKz_KuTi.Data, bytes.data(), bytes.size()), 0);
  u32 length = 0, room = 0;
  const u8* none = KriChe__Hrx1_To__DruVy_p(&Brain, 0x800000002ull, &length, &room);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(std::string((const char*)none, length), "None");
  JxKo__Ti_t* fields = Collection(0, JYKO_FIELDS_COLLECTION);
  EXPECT_NE(TxKo_Named(fields), 0u);
  EXPECT_EQ(fields->ItemType, 331u);
  EXPECT_EQ(fields->JxKz_KuTi.Ta.ElementType, 331u);
  EXPECT_EQ(fields->JxRe_KuTi.Ta.ElementType, JXRE_TYPE);
}

TEST_F(CatalogueRows, TheDescriptorsCollectionFollowsTheStandardFifteen) {
  OnlyTheStandardFifteen();
  MakeTexts();
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  EXPECT_EQ(Package(0)->Collections.Fo, 16u);
  EXPECT_EQ(Collection(0, 1)->JxKz_KuTi.Fo, 16u);
  EXPECT_EQ(Collection(0, JYKO_FIELDS_COLLECTION)->ItemType, 331u);
  JyNo__Ti_t* d = nullptr;
  u32 offset = 0;
  ASSERT_NE(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, 331, Path(6), &d, &offset), nullptr);
  EXPECT_EQ(offset, 72u);
  // Seeding again lays the groups anew in the same collection.
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  EXPECT_EQ(Package(0)->Collections.Fo, 16u);
  ASSERT_NE(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, 441, Path(2), &d, &offset), nullptr);
  EXPECT_EQ(offset, 4u);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(CatalogueRows, TheSeederRefusesAPackageItCannotUse) {
  // Fewer than the standard fifteen: the package is not made yet.
  TxKu__Header* h = Package(0);
  h->Collections.Fo = h->Collections.Most = 14;
  Collection(0, 1)->JxKz_KuTi = h->Collections;
  EXPECT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), (u32)ORV_NOT_FOUND);
  h->Collections.Fo = h->Collections.Most = 32;
  Collection(0, 1)->JxKz_KuTi = h->Collections;
  // Collection 15 holding something else is not overwritten.
  JxKo__Ti_t* other = MakeCollection(0, JYKO_FIELDS_COLLECTION, 700, 24, 4, 0);
  u8* data = other->JxKz_KuTi.Data;
  EXPECT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), (u32)ORV_WRONG_KIND);
  EXPECT_EQ(Collection(0, JYKO_FIELDS_COLLECTION)->ItemType, 700u);
  EXPECT_EQ(Collection(0, JYKO_FIELDS_COLLECTION)->JxKz_KuTi.Data, data);
}

// Binding a block to a type that has no record.
class Binding : public CatalogueRows {
 protected:
  void SetUp() override {
    CatalogueRows::SetUp();
    SyKi_l.Flags |= 1;
  }
  void TearDown() override {
    SyKi_l.Flags &= ~1u;
    CatalogueRows::TearDown();
  }
};

// The package walk names a missing type once per binding; the block's own
// binding only leaves it unbound.
TEST_F(Binding, AMissingTypeBindsNothingAndKeepsTheKeyDistance) {
  const u32 kMissing = TxVx_Make(5, 200);  // beyond package 5's type lane
  JxKo__Ti_t* c = Collection(5, 20);
  TaDx layout{};
  layout.ElementType = kMissing;
  layout.KindWord = Tx_TiJy__JxKz_k;
  const KuTi__Pair pair{TxVx_Make(5, 20), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &c->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, 16, 2, 2, &layout, 1), 0u);
  EXPECT_EQ(c->JxKz_KuTi.TypeRecord, nullptr);
  EXPECT_EQ(c->JxKz_KuTi.ValueField, nullptr);
  // A refill keeps the key distance a cursor reads and clears the pointers.
  KuTi* b = &c->JxKz_KuTi;
  b->KeyDistance = 40;
  b->TuKz__Ge_su = 48;
  b->TypeRecord = b->FirstField = b->ValueField = (void*)b;
  EXPECT_EQ(KuTi__TxMyKu__KoVy__ChyYz(&Brain, b), 0u);
  EXPECT_EQ(b->KeyDistance, 40);
  EXPECT_EQ(b->TypeRecord, nullptr);
  EXPECT_EQ(b->FirstField, nullptr);
  EXPECT_EQ(b->ValueField, nullptr);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Binding, ACatalogueTypeBindsOnceSeeded) {
  constexpr u32 kType = 578;
  KuTi b{};
  b.Ta.ElementType = kType;
  b.Ta.KindWord = Tx_TiJy__JxKz_k | 3u << 8;  // the value: member 3, at byte 80
  b.TuKz__Ge_su = 184;
  EXPECT_EQ(KuTi__TxMyKu__KoVy__ChyYz(&Brain, &b), 0u);
  EXPECT_EQ(b.TypeRecord, nullptr);
  const size_t named = FindLog("Fn STUB_ONLY = JyKo_578", 45).size();
  EXPECT_LE(named, 1u);  // named once for the process: maybe by an earlier test
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  EXPECT_EQ(KuTi__TxMyKu__KoVy__ChyYz(&Brain, &b), 0u);
  EXPECT_EQ(b.TypeRecord, Jy_Te__JyKo_p(&Brain, kType, 0));
  EXPECT_EQ(b.FirstField, Hrx1_To__JyKo__JyNo_p(kType));
  EXPECT_EQ(b.ValueField, Jy_Te__JyNo_p(&Brain, kType, 3, 0));
  EXPECT_EQ(b.KeyDistance, 184 - 80);
  EXPECT_EQ(FindLog("JyKo_578", 45).size(), named);
  EXPECT_TRUE(FatalRecords().empty());
}

}  // namespace
}  // namespace orvanta_test
