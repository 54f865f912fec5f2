/*
 * Runs two bulk loads of named rows against faked append, close and error cells and checks the
 * calls made and the bytes delivered. A load first calls append on a block reference and receives
 * a cursor, then calls the same cell once per row, and ends with close. The fakes report through
 * file-level globals, which SetUp empties; TearDown puts the former handlers back into the verb
 * table.
 */
#include <vector>

#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "TestBrain.h"
#include "TextSupport.h"

namespace orvanta_test {
namespace {

// The append operation, faked: on a block reference it leaves a cursor; on
// a cursor it records the element its result pair names.
struct Appended {
  u32 Index;
  std::vector<u8> Bytes;
};
std::vector<Appended> gAppended;
std::vector<std::string> gCalls;
bool gWrongResult = false;

// Reads the type number from bytes 8 to 11 of the slot's type record.
u32 TypeOf(const JzSpy__Ti_t* s) {
  u32 t;
  memcpy(&t, (const u8*)s->TypeRecord + 8, 4);
  return t;
}

u64 FakeAppend(HriKx_v* ctx) {
  JzSpy__Ti_t* current = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  // The current slot's type tells the two uses apart: 167 is the block reference that opens the
  // load, and anything else is taken as a cursor.
  if (TypeOf(current) == 167) {
    const ToVy* block = (const ToVy*)current->Data;
    gCalls.push_back("cursor " + std::to_string(block->Brz_NoVy.KiTo_q));
    // 543 is the result type the loader accepts as a cursor. 441 is pushed instead when a test
    // wants the load to stop.
    Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, gWrongResult ? 441 : 543, nullptr);
    return 0;
  }
  const Hrx0_Ta__Cursor* cursor = (const Hrx0_Ta__Cursor*)current->Data;
  const JzSpy__Ti_t* element = Hri1_Sz__JzSpy_p(ctx, cursor->ElementSlot);
  const u8* data = (const u8*)element->Data;
  // The 80 bytes are copied, so what was recorded for one row does not change with the next.
  gAppended.push_back({cursor->Current, std::vector<u8>(data, data + 80)});
  gCalls.push_back("append");
  return 0;
}
u64 FakeClose(HriKx_v*) {
  gCalls.push_back("close");
  return 0;
}
int gErrors = 0;
u64 FakeError(HriKx_v*) {
  ++gErrors;
  return 0;
}

class BulkLoad : public TextStore {
 protected:
  // The handlers found in the table, in the order they were replaced. The table outlives the test,
  // so they must be put back.
  JiWx__Handler Old[3]{};
  void SetUp() override {
    TextStore::SetUp();
    Old[0] = Hrx5_Ji__VerbTable__Set(DRUVY_LOAD_APPEND_ROW, DRUVY_LOAD_APPEND_COLUMN, FakeAppend);
    Old[1] = Hrx5_Ji__VerbTable__Set(4, 6, FakeClose);
    Old[2] = Hrx5_Ji__VerbTable__Set(4, 1, FakeError);
    gAppended.clear();
    gCalls.clear();
    gErrors = 0;
    gWrongResult = false;
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(DRUVY_LOAD_APPEND_ROW, DRUVY_LOAD_APPEND_COLUMN, Old[0]);
    Hrx5_Ji__VerbTable__Set(4, 6, Old[1]);
    Hrx5_Ji__VerbTable__Set(4, 1, Old[2]);
    TextStore::TearDown();
  }
  // One input row: a name pointer followed by the full 80-byte record.
  struct Row {
    const char* Name;
    u8 Record[80];
  };
};

TEST_F(BulkLoad, EveryRowIsAppendedWithItsInternedName) {
  ASSERT_NE(MakeCollection(5, 24, 331, 80, 0, 0), nullptr);
  TestBrain b(1, 20);
  b.Frame().CurrentSlot = 7;
  Row rows[3] = {{"Lamp", {}}, {"Desk", {}}, {"Lamp", {}}};
  // Each row has its own fill byte, 0x10 to 0x12, which shows whose record arrived.
  for (u32 i = 0; i < 3; ++i) memset(rows[i].Record, (int)(0x10 + i), sizeof rows[i].Record);
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(&b.Ctx, kTextId, TxVx_Make(5, 24), 331, rows, 80, 3);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"cursor 1284", "append", "append", "append", "close"}));
  ASSERT_EQ(gAppended.size(), 3u);
  u64 names[3];
  for (u32 i = 0; i < 3; ++i) {
    // The first eight bytes of a loaded record are replaced by the reference of the interned name;
    // bytes 8 to 79 keep the fill.
    memcpy(&names[i], gAppended[i].Bytes.data(), 8);
    EXPECT_EQ(DruVy_Collection(names[i]), kTextId);
    EXPECT_EQ(gAppended[i].Bytes[8], 0x10 + i) << i;
    EXPECT_EQ(gAppended[i].Bytes[79], 0x10 + i) << i;
  }
  // Both rows named "Lamp" share one text reference, since equal names are interned once.
  EXPECT_EQ(names[0], names[2]);
  EXPECT_NE(names[0], names[1]);
  EXPECT_EQ(Show(names[1]), "Desk");
  // A finished load gives the caller its current slot back; the failed one below leaves 0.
  EXPECT_EQ(b.Frame().CurrentSlot, 7);
  EXPECT_EQ(gErrors, 0);
}

TEST_F(BulkLoad, AResultOfAnotherTypeStopsIt) {
  ASSERT_NE(MakeCollection(5, 24, 331, 80, 0, 0), nullptr);
  TestBrain b(1, 20);
  gWrongResult = true;
  Row rows[2] = {{"Lamp", {}}, {"Desk", {}}};
  // The opening call returns the wrong type, so the load ends before its first row and the error
  // cell runs once.
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(&b.Ctx, kTextId, TxVx_Make(5, 24), 331, rows, sizeof(Row), 80);
  EXPECT_EQ(b.Ctx.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(gErrors, 1);
  EXPECT_EQ(b.Frame().CurrentSlot, 0);
  EXPECT_TRUE(gAppended.empty());
}

}  // namespace
}  // namespace orvanta_test
