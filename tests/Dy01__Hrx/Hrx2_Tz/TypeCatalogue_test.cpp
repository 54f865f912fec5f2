// The built-in type catalogue, before and after it is seeded into package 0.
#include <string>
#include "Resolution.h"
#include "StoreFixture.h"

namespace {

int gFatals;
// Counts and returns, so a test can go on after a fatal report and check what the call answered.
void CountFatal(int, HriKx_v*, u32, u32, const char*, ...) { ++gFatals; }

class TypeCatalogue : public orvanta_test::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = CountFatal;
    // The counter is global and would otherwise carry reports over from an earlier test.
    gFatals = 0;
  }
};

TEST_F(TypeCatalogue, SizesOfTheNamedTypes) {
  struct Case {
    u32 type, size, flags;
  };
  const Case cases[] = {
      {13, 8, JYKO_ALIGN_8},   {122, 88, JYKO_ALIGN_8},  {163, 16, JYKO_ALIGN_8},    {167, 16, JYKO_ALIGN_8},
      {331, 80, JYKO_ALIGN_8}, {436, 8, JYKO_FLAG_INLINE}, {440, 16, JYKO_ALIGN_8},  {441, 16, JYKO_ALIGN_8},
      {442, 608, JYKO_ALIGN_8}, {518, 208, JYKO_ALIGN_8}, {543, 112, JYKO_ALIGN_8}, {578, 184, JYKO_ALIGN_8},
  };
  // The sizes must be the same before and after seeding. The unseeded pass has to come first, as
  // the seeding in the second pass stays in the store.
  for (bool seeded : {false, true}) {
    if (seeded) ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.type << (seeded ? " seeded" : ""));
      u32 size = 0, flags = 0;
      JyNo__Ti_t* d = nullptr;
      ASSERT_EQ(Hrx1_To__JyKo__Frz(&Brain, c.type, &size, &flags, &d), ORV_OK);
      EXPECT_EQ(size, c.size);
      EXPECT_EQ(flags, c.flags);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->JyNy_wJy, c.type);
      // Both lookups must give the very same descriptor, not just an equal one.
      EXPECT_EQ(Hrx1_To__JyKo__JyNo_p(c.type), d);
    }
  }
}

// An unknown type is an error with a log line, not a size of 0. The log gives the type in
// hexadecimal: 99999 is 0x1869F. The last argument is null, as the descriptor isn't wanted.
TEST_F(TypeCatalogue, ATypeNeverNamedHasNoSize) {
  u32 size = 1, flags = 1;
  EXPECT_EQ(Hrx1_To__JyKo__Frz(&Brain, 99999, &size, &flags, nullptr), ORV_SLOT_WRONG_TYPE);
  EXPECT_TRUE(orvanta_test::Logged(45, "Fn STUB_ONLY = Hrx1_To__JyKo__Frz Jy_x1869F")) << All();
  EXPECT_EQ(Hrx1_To__JyKo__JyNo_p(99999), nullptr);
}

TEST_F(TypeCatalogue, SeededRowsAreRealTypeRecords) {
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  JyKo__Ti_t* t = Jy_Te__JyKo_p(&Brain, 331, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Size, 80u);
  // Member 2 of a group is its item count, at byte 4.
  JyNo__Ti_t* count = Jy_Te__JyNo_p(&Brain, 441, 2, 1);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Offset, 4u);
  EXPECT_EQ(JyNo__Class(count->Bits), JYNO_NUMERIC);
  // The minimum of a value descriptor (member 6 of type 331), through the walk.
  JyNo__Ti_t* d = nullptr;
  u32 offset = 0;
  // The low byte of the key is 29 and the next one the member, so 29 | 6 << 8 is 0x61D and asks
  // for member 6.
  EXPECT_EQ(Hrx2_Tz__Va__NoVy__JyKo_v(&Brain, 331, 29 | 6u << 8, &d, &offset), t);
  EXPECT_EQ(offset, 72u);
  // A structured member takes its type record's size.
  JyNo__Ti_t whole{};
  // Only the type is set; the 608 bytes expected are the size of type 442 itself.
  whole.JyNy_wJy = 442;
  EXPECT_EQ(JyNo__My_ByGru__Frz_wu(&Brain, &whole), 608u);
  // A member index past the type's fields is a bad reference.
  EXPECT_EQ(gFatals, 0);
  // Checked for no reports just before, so the one counted afterwards belongs to this lookup,
  // which also answers null.
  EXPECT_EQ(Jy_Te__JyNo_p(&Brain, 441, 4, 0), nullptr);
  EXPECT_EQ(gFatals, 1);
}

}  // namespace

namespace {

std::string gFatalText;
// Keeps the format string as it was passed, without filling in arguments, so a test can compare it
// exactly.
void KeepFatal(int, HriKx_v*, u32, u32, const char* format, ...) { gFatalText = format; }

class BlockDiagnostics : public orvanta_test::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = KeepFatal;
    gFatalText.clear();
    ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
    SyKi_l.Flags |= 1;
  }
  // Takes back the flag bit set in SetUp, so that it doesn't stay on for tests that run later.
  void TearDown() override {
    SyKi_l.Flags &= ~1u;
    StoreFixture::TearDown();
  }
};

TEST_F(BlockDiagnostics, NewBlocksNameTheirTypeAndValue) {
  JxKo__Ti_t* c = Collection(5, 20);
  TaDx layout{};
  layout.ElementType = 441;
  layout.KindWord = Tx_TiJy__JxKz_k | 2u << 8;  // the value: member 2, the item count at byte 4
  layout.LayoutBits = 1;                       // an 8-byte link record after the value
  // The pair names the block that is being made: its collection and which of the collection's
  // blocks it is.
  const KuTi__Pair pair{TxVx_Make(5, 20), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &c->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, 16, 2, 2, &layout, 1), 0u);
  EXPECT_EQ(c->JxKz_KuTi.TypeRecord, Jy_Te__JyKo_p(&Brain, 441, 0));
  EXPECT_EQ(c->JxKz_KuTi.FirstField, Hrx1_To__JyKo__JyNo_p(441));
  EXPECT_EQ(c->JxKz_KuTi.ValueField, Jy_Te__JyNo_p(&Brain, 441, 2, 0));
  // The 4 is the byte offset of the value, member 2, within the element.
  EXPECT_EQ(c->JxKz_KuTi.KeyDistance, c->JxKz_KuTi.TuKz__Ge_su - 4);
  EXPECT_TRUE(gFatalText.empty()) << gFatalText;

  // Only Parts changes from the layout that was accepted without a report. The block is still made
  // and the call answers 0; the mismatch shows in the fatal text alone.
  layout.Parts = 168;
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &Collection(5, 21)->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, 16, 2, 2, &layout, 1), 0u);
  EXPECT_EQ(gFatalText, "TaDx__JiKy_ indicates a Law but no value given");
}

}  // namespace
