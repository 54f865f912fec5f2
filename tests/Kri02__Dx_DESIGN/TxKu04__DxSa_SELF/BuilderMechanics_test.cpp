/*
 * Appends groups and items to collections of a freshly laid study and reads the stored bytes,
 * counts and descriptors back. A test makes a collection, fills it through a row form, single
 * appends or a direct fill, then looks at it again through its identifier. The study already holds
 * fifteen collections, so the first one a test makes has index 15 and the next 16. Two tests
 * exchange an operation in the verb table, one to watch it and one to make it fail, and then put
 * the real one back. Failures that end the process are provoked in a child process.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "BuilderStore.h"

namespace orvanta_test {
namespace {

// Items kept in table order at their group's place: what the forms append
// is read back without the order a list or tree layout would add.
constexpr TaDx kPlainBugs = KriTaDx(0, 0, 0, 0, 582, 7, 0x20);
constexpr TaDx kPlainGoals = KriTaDx(0, 0, 0, 0, 581, 7, 0x20);

// The helpers look the collection up again on each call, so a read after an append does not rest
// on an address taken before it.
class BuilderMechanics : public BuilderStore {
 protected:
  // items is the room asked for, not a count of items present: a collection made with 3 takes a
  // direct fill of three records, one made with 0 refuses it. The answer is a full identifier;
  // TxVx_Index takes the index out of it for the lookups here.
  u32 Make(const char* name, u32 type, u32 size, u32 items, const TaDx* item) {
    return KriChe__Jx_Chz__TiHo__Jx_Cap(&Brain, name, "a title", "a description^HxHo", type, size, items, nullptr,
                                        nullptr, item);
  }
  const JxRe__Ti_t* Groups(u32 id) { return (const JxRe__Ti_t*)Study(TxVx_Index(id))->JxRe_KuTi.Data; }
  const KuTi& Items(u32 id) { return Study(TxVx_Index(id))->JxKz_KuTi; }
  // Item k of group g: a list order keeps its items where the group says.
  const u8* Item(u32 id, u32 g, u32 k) {
    // Holds for layouts that keep a group's items side by side, as the two plain descriptors do.
    // With FirstItem 2, k 0 and 64-byte elements the item starts at byte 128. Nothing checks g or
    // k, so the counts are worth asserting before the bytes are read.
    return Items(id).Data + (size_t)(Groups(id)[g].FirstItem + k) * Items(id).ElementSize;
  }
  u64 Word(u32 id, u32 k, u32 at) {
    u64 w;
    // Copied rather than read through a cast pointer, since the item is a plain run of bytes.
    memcpy(&w, Item(id, 0, k) + at, 8);
    return w;
  }
};

TEST_F(BuilderMechanics, CollectionsTakeConsecutiveIndicesThatTheCheckAccepts) {
  const u32 first = Make("One", 582, 120, 0, &KRI_TADX_BUG_ITEMS);
  const u32 second = Make("Two", 581, 64, 0, &KRI_TADX_GOAL_ITEMS);
  EXPECT_EQ(first, kStudyBase | 15);
  EXPECT_EQ(second, kStudyBase | 16);
  // The check compares the index part of the identifier with the constant, so 16 matches although
  // the identifier carries the study base as well. It hands the whole identifier back, which lets
  // a builder wrap the creation call in it.
  EXPECT_EQ(KRI_JX_KRZZE(&Brain, second, 16u, "Hrx2_Tz__TxKu04_Test"), second);
  EXPECT_EQ(KRI_JX_MADE(&Brain, first, "Hrx2_Tz__TxKu04_Test"), first);
  const KuTi& items = Items(first);
  EXPECT_EQ(items.Ta.ElementType, 582u);
  EXPECT_EQ(items.Ta.KindWord, 0x407u);
  EXPECT_EQ(items.Ta.LayoutBits & 0x20, 0x20) << "grouped";
  EXPECT_EQ(Study(16)->JxWy_KuTi.HrxKuHi, 0u) << "no super-group room";
  EXPECT_EQ(Study(16)->JxRe_KuTi.HrxKuHi, 0u) << "no group room";
}

// The report ends the process: checked in a child.
TEST_F(BuilderMechanics, AWrongConstantEndsInTheReportNamingBothSides) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The report quotes the two arguments as they are spelled in the source, so the names of these
  // two locals are part of the expected text. The values are shown in decimal and hexadecimal:
  // index 15 (0xF) against 17 (0x11). The fatal handler is set inside the statement and so takes
  // effect in the child alone.
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        const u32 KeDz__Jx = Make("One", 582, 120, 0, nullptr);
        constexpr u32 DxSa__KeDz__Jx = 17;
        KRI_JX_KRZZE(&Brain, KeDz__Jx, DxSa__KeDz__Jx, "Hrx2_Tz__TxKu04_Cha11__JeDo");
      },
      "fatal 87/15: \n\n!!! UNEXPECTED ERROR\\^SmaTrx_Krz !!!\n\nCAUSE\\^Gre:\n"
      "\\(\\( KeDz__Jx \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe \\(\\( DxSa__KeDz__Jx \\) & TxVx__TxGeVx__ViBra_qk \\)\n"
      "15 KrzZe 17\n0xF KrzZe 0x11\n\n@ JiDru\\[ C11 \\]:\n- Va: TestBody\n- ToKz: Hrx2_Tz__TxKu04_Cha11__JeDo\n"
      "- Gwx: [0-9]+\n");
}

// A named function rather than a literal 0, so that the report has a call to quote.
u32 NoCollection() { return 0; }

TEST_F(BuilderMechanics, ACreationThatAnswersZeroIsReportedCheckedOrNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KRI_JX_MADE(&Brain, NoCollection(), "Hrx2_Tz__TxKu04_Test");
      },
      "fatal 87/15:.*NoCollection\\(\\) KrzZe TxVx != 0\n0 KrzZe 0\n.*- ToKz: Hrx2_Tz__TxKu04_Test");
  // Both sides are 0 here and would compare equal. The report must still come, because 0 is no
  // collection even where the constant agrees with it.
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KRI_JX_KRZZE(&Brain, NoCollection(), 0u, "Hrx2_Tz__TxKu04_Test");
      },
      "fatal 87/15:.*NoCollection\\(\\) \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe .*\n0 KrzZe 0\n");
}

struct TextRow {
  const char* Texts[3];
  u8 Record[120];
};
struct TimedRow {
  const char* Texts[3];
  u8 Record[64];
};
// Three 8-byte pointers take 24 bytes, so the records start at offset 24 and the rows are 24 + 120
// = 144 and 24 + 64 = 88 bytes. Padding would break the step from one row to the next that the row
// forms rely on.
static_assert(sizeof(TextRow) == 144 && sizeof(TimedRow) == 88);

TEST_F(BuilderMechanics, RowFormsNameEachItemAtItsFirstBytes) {
  TextRow bugs[3] = {{{"Crash", "On start", "It stops."}, {}}, {{"Slow", nullptr, "A title missing"}, {}},
                     {{"Blank", "", ""}, {}}};
  for (u32 i = 0; i < 3; ++i) {
    // The first 8 bytes start out as the unchosen name, so the reads below can tell that the form
    // replaced them. Bytes 8 and 119 are the first after the name and the last of the record: if
    // both arrive, the copy is neither shifted nor cut short.
    memcpy(bugs[i].Record, &KRI_NAME_UNCHOSEN, 8);
    bugs[i].Record[8] = (u8)(10 + i);
    bugs[i].Record[119] = (u8)(20 + i);
  }
  const u32 list = Make("Bug_Now", 582, 120, 3, &kPlainBugs);
  Hrx2_Tz__Cha__JxRe_JxKz__RowTable(&Brain, Culture(), list, 582, bugs, 120, 3);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Items(list).Fo, 3u);
  EXPECT_EQ(Name(Word(list, 0, 0)), "Crash");
  // One null pointer among the three texts is enough to leave the item without a name, although
  // its other two texts are given.
  EXPECT_EQ(Word(list, 1, 0), KRI_NAME_NONE) << "a null text pointer";
  EXPECT_NE(Word(list, 2, 0), KRI_NAME_NONE) << "empty texts are texts";
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Item(list, 0, i)[8], 10 + i);
    EXPECT_EQ(Item(list, 0, i)[119], 20 + i);
  }
  EXPECT_EQ(Study(15)->JxRe_KuTi.Fo, 1u);
  EXPECT_EQ(Groups(list)[0].ItemCount, 3u);

  TimedRow goals[2] = {{{"Plan", "Plan it", "Plan it all."}, {}}, {{"Build", "Build it", "Build it all."}, {}}};
  goals[1].Record[63] = 7;
  const u32 timed = Make("Goals", 581, 64, 2, &kPlainGoals);
  Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(&Brain, Culture(), timed, goals, 2);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Items(timed).Fo, 2u);
  EXPECT_EQ(Items(timed).ElementSize, 64u) << "the goal lists' items are 64 bytes, not the type's 112";
  EXPECT_EQ(Name(Word(timed, 1, 0)), "Build");
  EXPECT_EQ(Item(timed, 0, 1)[63], 7);
}

TEST_F(BuilderMechanics, AnEmptyTableStillAppendsItsGroup) {
  const u32 list = Make("Bug_Now", 582, 120, 0, &KRI_TADX_BUG_ITEMS);
  // With a count of 0 the row pointer may be null. The group is appended all the same, so a table
  // without rows still takes its place in the group numbering.
  Hrx2_Tz__Cha__JxRe_JxKz__RowTable(&Brain, Culture(), list, 582, nullptr, 120, 0);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Study(15)->JxRe_KuTi.Fo, 1u);
  EXPECT_EQ(Groups(list)[0].ItemCount, 0u);
  EXPECT_EQ(Items(list).Fo, 0u);
}

TEST_F(BuilderMechanics, AnItemAfterANewGroupLandsInIt) {
  TimedRow goals[2] = {{{"a", "b", "c"}, {}}, {{"d", "e", "f"}, {}}};
  const u32 id = Make("Goals", 581, 64, 4, &kPlainGoals);
  Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(&Brain, Culture(), id, goals, 2);
  // Opens a second, empty group. The single append that follows names no group and goes to the
  // last one, so that group starts at item 2, right after the two rows of the first.
  Hrx2_Tz__Cha__JxRe(&Brain, id);
  u8 record[64] = {};
  record[9] = 0x5A;
  Hrx2_Tz__Cha__JxKz(&Brain, id, record);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Study(15)->JxRe_KuTi.Fo, 2u);
  EXPECT_EQ(Groups(id)[0].ItemCount, 2u);
  EXPECT_EQ(Groups(id)[1].FirstItem, 2u);
  EXPECT_EQ(Groups(id)[1].ItemCount, 1u);
  EXPECT_EQ(Item(id, 1, 0)[9], 0x5A);
  for (u32 k = 0; k < 2; ++k) EXPECT_NE(Item(id, 0, k)[9], 0x5A);
}

TEST_F(BuilderMechanics, ARecordLargerThanTheRowIsRefused) {
  // The collection itself is made for 121-byte items, so the refusal can't come from a mismatch
  // with it: the record is one byte longer than the 120 that a table row has behind its texts.
  const u32 id = Make("Big", 582, 121, 1, &KRI_TADX_BUG_ITEMS);
  TextRow row{{"a", "b", "c"}, {}};
  Hrx2_Tz__Cha__JxRe_JxKz__RowTable(&Brain, Culture(), id, 582, &row, 121, 1);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(Study(15)->JxRe_KuTi.Fo, 0u) << "nothing appended";
  EXPECT_EQ(Items(id).Fo, 0u);
}

TEST_F(BuilderMechanics, ADirectFillLeavesBothCountsAndTheBytes) {
  u8 records[3][40];
  // The step of 7 is odd, so the 120 bytes all differ modulo 256: byte 0 is 1, byte 40 is 281 -
  // 256 = 25. A record stored in the wrong place or shifted by a byte would show in the
  // comparison.
  for (u32 i = 0; i < sizeof records; ++i) (&records[0][0])[i] = (u8)(i * 7 + 1);
  const u32 id = Make("Prefs", 5, 40, 3, nullptr);
  ASSERT_EQ(KriChe__JxKz__VzChy_Fo(&Brain, id, records, 3), 0u);
  EXPECT_EQ(Items(id).Most, 3u);
  EXPECT_EQ(Items(id).Fo, 3u);
  EXPECT_EQ(memcmp(Items(id).Data, records, sizeof records), 0);

  // Room for fewer than asked: refused, the block as it was.
  const u32 small = Make("Small", 5, 40, 0, nullptr);
  EXPECT_EQ(KriChe__JxKz__VzChy_Fo(&Brain, small, records, 3), (u32)ORV_OUT_OF_RANGE);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(Items(small).Fo, 0u);
}

// The add operation is watched: the bank's stored descriptor as each add sees it.
std::vector<std::pair<u32, u32>>* gSeen;
u32 gBank;
JiWx__Handler gRealAdd;
// Reads the stored descriptor before the real add runs, so it records what that add is about to
// work with. A handler receives nothing but the context, which is why the bank, the list and the
// real handler are globals.
u64 WatchedAdd(HriKx_v* ctx) {
  const u64 w = Hrx2_Tz__Jx_p(TxVx_Package(gBank), TxVx_Index(gBank))->JxKz_KuTi.Ta.Operation;
  gSeen->push_back({(u32)w, (u32)(w >> 32)});
  return gRealAdd(ctx);
}

TEST_F(BuilderMechanics, TheBankBracketClearsTheDescriptorForTheAppends) {
  gBank = Make("Bank", 238, 88, 4, &KRI_TADX_BANK_ITEMS);
  ASSERT_NE(gBank, 0u) << All();
  EXPECT_EQ(Items(gBank).Ta.Operation, 0x1700000028ull) << "{40, 23} as created";
  std::vector<std::pair<u32, u32>> seen;
  gSeen = &seen;
  // Set returns the handler it replaces; that is what WatchedAdd passes the call on to and what is
  // put back afterwards.
  gRealAdd = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_ADD.Row, HRX0_TA_OP_ADD.Column, WatchedAdd);
  ASSERT_EQ(KriChe__JxKz_Bank__Ya(&Brain, gBank), 0u);
  Hrx2_Tz__Cha__JxRe(&Brain, gBank);
  Hri_SuKa__BankItem item{};
  item.Limit = 0x7FFF;
  item.Flags = HRI_SUKA_FLAGS_ALWAYS | 0x21000000;
  item.Mark = HRI_SUKA_MARK_ITEM;
  memset(item.Owners, 0xFF, sizeof item.Owners);
  Hrx2_Tz__Cha__JxKz(&Brain, gBank, &item);
  Hrx2_Tz__Cha__JxKz(&Brain, gBank, &item);
  ASSERT_EQ(KriChe__JxKz_Bank__Yi(&Brain, gBank), 0u);
  Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_ADD.Row, HRX0_TA_OP_ADD.Column, gRealAdd);
  ASSERT_EQ(Brain.Status, 0) << All();
  // Three adds are seen, one for the group and one for each of the two items, and all find both
  // halves of the operation cleared. Outside the bracket the word is 0x17 (23) in the upper half
  // and 0x28 (40) in the lower.
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>(3, {0u, 0u})));
  EXPECT_EQ(Items(gBank).Ta.Operation, 0x1700000028ull) << "{40, 23} after";
  ASSERT_EQ(Items(gBank).Fo, 2u);
  // The bank's order places them; both are there whole.
  u32 found = 0;
  // The search runs over the stored positions up to Most instead of going through the group,
  // because the bank's order decides where an item lands. The two items are identical, so the
  // number of full matches is what proves both arrived.
  for (u32 k = 0; k < Items(gBank).Most; ++k)
    found += memcmp(Items(gBank).Data + (size_t)k * Items(gBank).ElementSize, &item, sizeof item) == 0;
  EXPECT_EQ(found, 2u);
}

u64 NoCursor(HriKx_v*) { return 0; }

// Every form meets a cursor-making operation that leaves no type-543 result.
TEST_F(BuilderMechanics, AnAppendWithoutACursorIsStatus28AndTheErrorOperation) {
  TextRow row{{"a", "b", "c"}, {}};
  const struct {
    const char* Form;
    // The same row serves all forms: its texts lie at the same offset in both row types, and its
    // 120-byte record is longer than the 64 bytes of a timed row.
    std::function<void(u32)> Run;
  } forms[] = {
      {"RowTable", [&](u32 id) { Hrx2_Tz__Cha__JxRe_JxKz__RowTable(&Brain, Culture(), id, 582, &row, 120, 1); }},
      {"ChannelRows", [&](u32 id) { Hrx2_Tz__Cha__JxRe_JxKz__ChannelRows(&Brain, Culture(), id, &row, 1); }},
      {"TimedRows", [&](u32 id) { Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(&Brain, Culture(), id, &row, 1); }},
      {"JxKz", [&](u32 id) { Hrx2_Tz__Cha__JxKz(&Brain, id, row.Record); }},
  };
  const u32 id = Make("Bug_Now", 582, 120, 4, &KRI_TADX_BUG_ITEMS);
  const JiWx__Handler real = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, NoCursor);
  for (const auto& f : forms) {
    SCOPED_TRACE(f.Form);
    // Log and status are cleared before each form, so none can pass on the error left by the one
    // before.
    ClearLog();
    Brain.Status = 0;
    Frames[1].CurrentSlot = 5;
    f.Run(id);
    EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
    EXPECT_TRUE(Logged(205, "Operation Failed Status 28")) << All();
    EXPECT_EQ(Items(id).Fo, 0u);
    EXPECT_EQ(Depth(), 1) << "the form's topic is closed";
  }
  Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, real);
}

}  // namespace
}  // namespace orvanta_test
