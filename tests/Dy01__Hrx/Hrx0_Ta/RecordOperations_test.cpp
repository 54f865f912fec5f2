/*
 * Runs the record operations against the editor store and checks both their results and what they
 * leave behind. The tests create records lane by lane, append items to blocks, query indexes and
 * remove records or tree items, then read the raw record bytes and block descriptors. Many of them
 * also compare the frame's NextFree, the depth and the gate slots with their state before the
 * call, so an operation that leaves work open shows up even when its result is right. Tests that
 * force a failure replace a verb table handler and put the real one back afterwards.
 */
#include <string.h>

#include <string>

#include "EditorStore.h"
#include "TextValues.h"

namespace orvanta_test {
namespace {

// All bits set marks "no index", because 0 is a valid index and cannot signal failure.
constexpr u32 kNone = 0xFFFFFFFF;

class RecordOperations : public EditorStore {};

TEST_F(RecordOperations, CreatesACollectionRecord) {
  JxKo__Ti_t* one = Collection(5, 1);
  // Records are added at the end, so the count before the call is the index the new record must
  // get.
  const u32 before = one->JxKz_KuTi.Fo;
  const u16 stack = Frames[1].NextFree;
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 1, "Samples", "a title", "a text", kSmallType, 0, 0, nullptr,
                                             nullptr, nullptr);
  ASSERT_EQ(id, TxVx_Make(5, before)) << All();
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
  u8* record = Record(5, 1, TxVx_Index(id));
  EXPECT_EQ(record[92], 255);
  // The record is a raw byte pointer, so its words are copied out with memcpy and not read through
  // a cast.
  u32 w568, w584;
  memcpy(&w568, record + 568, 4);
  memcpy(&w584, record + 584, 4);
  EXPECT_EQ(w568, 442u);
  EXPECT_EQ(w584, kSmallType);
  EXPECT_NE(TxKo_Named(record), 0u);
  // Blocks 1 and 2 have fixed types of 16 bytes. Only block 3 follows the caller, taking its type
  // and size from kSmallType. The kind is the block number plus 4: 5, 6, 7.
  const struct {
    u32 sub, kind, type, size;
    u8 bits, strategy;
  } blocks[] = {{1, 5, 440, 16, 0x40, 0}, {2, 6, 441, 16, 0x60, 1}, {3, 7, kSmallType, kSmallSize, 0x20, 1}};
  for (auto& b : blocks) {
    const KuTi* d = Sub(id, 1, b.sub);
    EXPECT_EQ(d->ElementSize, b.size) << b.sub;
    EXPECT_EQ(d->Ta.ElementType, b.type) << b.sub;
    EXPECT_EQ(d->Ta.KindWord, b.kind) << b.sub;
    EXPECT_EQ(d->Ta.LayoutBits, b.bits) << b.sub;
    EXPECT_EQ(d->Ta.Strategy, b.strategy) << b.sub;
    EXPECT_EQ(d->HrxKuHi, 0u) << b.sub;
    EXPECT_EQ(d->Flags, KUTI_FLAGS_PACKAGE) << b.sub;
  }
  // The package header carries collection 1's grown descriptor.
  EXPECT_EQ(memcmp((u8*)Package(5) + 216, &one->JxKz_KuTi, 152), 0);

  // Removal gives the blocks' memory back (at the brain's quiet point) and
  // clears the name.
  Hrx2_Tz__QuietPoint(&Brain);
  // Measured after a quiet point, so memory still waiting to be returned from earlier work does
  // not blur the comparison after the removal.
  const u32 free_before = FreeBytes();
  // The blocks start without elements, so adding the first one to each makes them take memory. The
  // two index results are 0 for that reason, and the drop in free bytes proves there is something
  // for the removal to give back.
  ASSERT_NE(KriChe__Jx_Cha__JxKz_Frz_p(&Brain, id), nullptr);
  ASSERT_EQ(KriChe__Jx_Cha__wJxRe(&Brain, id), 0u);
  ASSERT_EQ(KriChe__Jx_Cha__wJxWy(&Brain, id), 0u);
  ASSERT_LT(FreeBytes(), free_before);
  Tre__TxKo_Chx(&Brain, 1, id);
  EXPECT_EQ(Brain.Status, 0) << All();
  // Removal alone does not return the memory. Without this quiet point the free bytes could not be
  // expected to match again.
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(FreeBytes(), free_before);
  EXPECT_EQ(TxKo_Named(record), 0u);
  for (u32 sub = 1; sub <= 3; ++sub) EXPECT_EQ(TxKo_KuTi(record, sub)->Data, nullptr);
  // The removed record keeps its slot: the count does not go down, so the identifiers of later
  // records do not shift.
  EXPECT_EQ(one->JxKz_KuTi.Fo, before);
  EXPECT_EQ(memcmp((u8*)Package(5) + 216, &one->JxKz_KuTi, 152), 0);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

// Collection 1's items hold record 1, which describes them: each time the
// records fill their block and move, the descriptor moves with them and the
// package header names the new memory at once. Both ways of making a
// collection are run far past two growths; every collection made stays
// where its identifier says.
TEST_F(RecordOperations, CollectionsMadePastAFullRecordBlock) {
  // Both makers share one signature, so a single loop can drive them. The lambdas capture nothing,
  // which lets them convert to plain function pointers.
  const struct {
    const char* What;
    u32 (*Make)(HriKx_v*, u32 n);
  } makers[] = {
      {"through the operations",
       [](HriKx_v* ctx, u32 n) {
         const std::string name = "c" + std::to_string(n);
         return Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, 1, name.c_str(), "", "", kSmallType, 0, 0, nullptr, nullptr,
                                            nullptr);
       }},
      {"directly",
       [](HriKx_v* ctx, u32 n) {
         const std::string name = "d" + std::to_string(n);
         return KriChe__Jx_Chz__TiHo__Jx(ctx, name.c_str(), "", "", kSmallType, kSmallSize, 0, 0, 2, nullptr,
                                         nullptr, nullptr);
       }},
  };
  // Collects the identifiers from both makers, so records made by the first are checked again
  // after the growths caused by the second.
  std::vector<u32> made;
  for (const auto& m : makers) {
    u32 moves = 0;
    // Stops at the second move. The limit of 4000 only keeps the loop finite if the block never
    // moves, and the check on moves after the loop then fails.
    for (u32 n = 0; moves < 2 && n < 4000; ++n) {
      // Must be read before the call, since making a collection may move the block and change this
      // pointer.
      const u8* before = Package(5)->Collections.Data;
      const u32 id = m.Make(&Brain, n);
      ASSERT_NE(id, 0u) << m.What << " " << n << "\n" << All();
      made.push_back(id);
      TxKu__Header* h = Package(5);
      // The comparison adds 1 when the block's address changed during this call, and 0 otherwise.
      moves += h->Collections.Data != before;
      const JxKo__Ti_t* one = Collection(5, 1);
      ASSERT_NE(one, nullptr) << m.What << " " << n;
      ASSERT_EQ(memcmp(&h->Collections, &one->JxKz_KuTi, sizeof(KuTi)), 0) << m.What << " " << n;
      // The new record is the last one, so the count is its index plus 1. A skipped or reused slot
      // would break this.
      ASSERT_EQ(h->Collections.Fo, TxVx_Index(id) + 1) << m.What << " " << n;
    }
    ASSERT_EQ(moves, 2u) << m.What;
  }
  // Looks each record up afresh by its identifier, because pointers taken before a growth no
  // longer lead to the current memory.
  for (u32 id : made) {
    const JxKo__Ti_t* c = Collection(5, TxVx_Index(id));
    ASSERT_NE(c, nullptr) << std::hex << id;
    EXPECT_NE(TxKo_Named(c), 0u) << std::hex << id;
    EXPECT_EQ(c->ItemType, kSmallType) << std::hex << id;
  }
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, LaneTable) {
  // Lane 2: sub-blocks 3 and 2 of type a, 1 of type b.
  const u32 signal = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 2, "s", "", "", 0, 137, 446, nullptr, nullptr, nullptr);
  ASSERT_NE(signal, 0u) << All();
  const struct {
    u32 lane, sub, type, size;
  } rows[] = {{2, 1, 446, 48}, {2, 2, 137, 24}, {2, 3, 137, 24}};
  for (auto& r : rows) {
    EXPECT_EQ(Sub(signal, r.lane, r.sub)->Ta.ElementType, r.type) << r.sub;
    EXPECT_EQ(Sub(signal, r.lane, r.sub)->ElementSize, r.size) << r.sub;
    // Lane 2's kinds continue after lane 1's 5 to 7: blocks 1, 2 and 3 give 9, 10 and 11.
    EXPECT_EQ(Sub(signal, r.lane, r.sub)->Ta.KindWord, 8 + r.sub) << r.sub;
  }
  u8* s = Record(5, 2, TxVx_Index(signal));
  u32 w[4];
  // The words at 696, 700 and 704 repeat the element types of blocks 1, 2 and 3 in that order.
  memcpy(&w[0], s + 568, 4), memcpy(&w[1], s + 696, 4), memcpy(&w[2], s + 700, 4), memcpy(&w[3], s + 704, 4);
  EXPECT_EQ(w[0], 452u);
  EXPECT_EQ(w[1], 446u);
  EXPECT_EQ(w[2], 137u);
  EXPECT_EQ(w[3], 137u);

  // Lane 5's fixed blocks, with their optional parts.
  const u32 belief = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 5, "b", "", "", 0, 0, 0, nullptr, nullptr, nullptr);
  ASSERT_NE(belief, 0u);
  EXPECT_EQ(Sub(belief, 5, 2)->Ta.ElementType, 198u);
  EXPECT_EQ(Sub(belief, 5, 2)->Ta.LayoutBits, 0x25);
  EXPECT_EQ(Sub(belief, 5, 2)->Ta.Parts, 0x10);
  EXPECT_EQ(Sub(belief, 5, 2)->Ta.Strategy, 2);
  EXPECT_EQ(Sub(belief, 5, 3)->Ta.ElementType, 505u);

  // Lane 7: an empty group of the field descriptors, recorded at 104 / 108.
  JxKo__Ti_t* fields = Collection(5, kFields);
  // Both counts are taken before the call. The new group must get the old group count as its index
  // and start at the old item count, with no items of its own.
  const u32 groups = fields->JxRe_KuTi.Fo, items = fields->JxKz_KuTi.Fo;
  const u32 type = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 7, "t", "", "", 0, 0, 0, nullptr, nullptr, nullptr);
  ASSERT_NE(type, 0u);
  u8* t = Record(5, 7, TxVx_Index(type));
  u32 group, collection;
  memcpy(&group, t + 104, 4);
  memcpy(&collection, t + 108, 4);
  EXPECT_EQ(group, groups);
  EXPECT_EQ(collection, TxVx_Make(5, kFields));
  // Data is read again through the descriptor after the call, because adding a group may have
  // moved the group block.
  EXPECT_EQ(((JxRe__Ti_t*)fields->JxRe_KuTi.Data)[group].FirstItem, items);
  EXPECT_EQ(((JxRe__Ti_t*)fields->JxRe_KuTi.Data)[group].ItemCount, 0u);
  EXPECT_EQ(t[92], 255);

  // A given layout replaces lane 1's item block default.
  TaDx item{};
  item.ElementType = kSmallType;
  item.KindWord = 7;
  item.LayoutBits = 0x24;
  item.Strategy = 3;
  const u32 listed = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 1, "l", "", "", kSmallType, 0, 0, &item, nullptr, nullptr);
  ASSERT_NE(listed, 0u);
  EXPECT_EQ(Sub(listed, 1, 3)->Ta.Strategy, 3);
  EXPECT_EQ(Sub(listed, 1, 2)->Ta.LayoutBits, 0x60);

  // A lane number of 0 or 8 makes no record: the result is 0, and no depth or gate is left behind.
  for (u32 lane : {0u, 8u}) EXPECT_EQ(Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, lane, "x", "", "", 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

// Takes the place of a cursor verb. Its result of 0 means no cursor, which the callers turn into
// status 28.
u64 NoCursor(HriKx_v*) { return 0; }

TEST_F(RecordOperations, NoCursorIsStatus28) {
  // Set returns the handler it replaces. Keep it, because the real one has to be put back before
  // the other cursor verb is tested.
  const JiWx__Handler real = Hrx5_Ji__VerbTable__Set(2, 3, NoCursor);
  ClearLog();
  EXPECT_EQ(Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 1, "x", "", "", kSmallType, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(Brain.Status, 28);
  EXPECT_TRUE(Logged(205, "Operation Failed Status 28")) << All();
  EXPECT_EQ(Depth(), 1) << "the record operation closes its work";
  // The status is cleared between the calls, so each check of 28 sees the failure of its own call
  // and not an earlier one.
  Brain.Status = 0;
  // The append forms close the topic they opened on the failed path too.
  Hrx2_Tz__Cha__JxKz(&Brain, TxVx_Make(5, kGrouped), "abc");
  EXPECT_EQ(Brain.Status, 28);
  EXPECT_EQ(Depth(), 1);
  Brain.Status = 0;
  // One row holds three text pointers followed by the 8-byte item, here the null pointer. That is
  // why the call passes an item size of 8 and a count of 1.
  const char* row[4] = {"a", "b", "c", nullptr};
  Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(&Brain, TxVx_Make(5, kTexts), TxVx_Make(5, kGrouped), kElementType, row,
                                        sizeof row, 8, 1);
  EXPECT_EQ(Brain.Status, 28);
  EXPECT_EQ(Depth(), 1);
  Brain.Status = 0;
  EXPECT_EQ(JxWy_JxRe__ChyTi(&Brain, TxVx_Make(5, kGrouped), 0, 0), kNone);
  EXPECT_EQ(Brain.Status, 28);
  Brain.Status = 0;
  // The first cursor verb is real again before the second is replaced, so the next failure can
  // only come from the item cursor at 2, 2.
  Hrx5_Ji__VerbTable__Set(2, 3, real);
  const JiWx__Handler item_cursor = Hrx5_Ji__VerbTable__Set(2, 2, NoCursor);
  const ToVy r{0, TxVx_Make(5, kGrouped), {kGroupedItemType, Tx_TiJy__JxKz_k}};
  const u8 depth = Brain.Mind->Depth;
  EXPECT_EQ(Hrx0_Ta__ToVy__Va_Kwe__wTi(&Brain, &r), 0u);
  EXPECT_EQ(Brain.Status, 28);
  EXPECT_EQ(Brain.Mind->Depth, depth);  // the step's work is closed
  Hrx5_Ji__VerbTable__Set(2, 2, item_cursor);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, FailedBlockCreationClosesTheWork) {
  // An item type too large for a block's element size.
  const u32 huge = 0x10000;
  // Overwrites the size in the record of type 137. 0x10000 is 65536, one more than 16 bits can
  // hold.
  memcpy(Record(0, 7, 137) + 140, &huge, 4);
  const u32 before = Collection(5, 1)->JxKz_KuTi.Fo;
  const u16 stack = Frames[1].NextFree, current = Frames[1].CurrentSlot;
  // The record is added before its blocks are made, so a failure at a block comes too late to
  // leave the count unchanged. The frame, the depth and the gates must still return to their
  // earlier state.
  EXPECT_EQ(Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 1, "x", "", "", 137, 0, 0, 0, 0, 0), 0u);
  EXPECT_NE(Brain.Status, 0);
  EXPECT_EQ(Collection(5, 1)->JxKz_KuTi.Fo, before + 1);  // the record stays, unnamed
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Frames[1].CurrentSlot, current);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, AppendFormsWidenTheLastGroup) {
  // 7 items in group 0, then an empty group {7, 0, 0} at the block's end.
  const u32 c = 30;
  const u32 id = MakeBlock(c, 1, kGroupedBit, 0, 16, 16, 2);
  JxKo__Ti_t* jx = Collection(5, c);
  // This pointer stays usable through the appends below, since they add items and widen a group
  // but add no group that could move this block.
  JxRe__Ti_t* g = (JxRe__Ti_t*)jx->JxRe_KuTi.Data;
  g[0] = {0, 7, 7, 0};
  g[1] = {7, 0, 0, 0};
  // The item count must agree with the groups: group 0 covers items 0 to 6, and group 1 starts at
  // 7.
  jx->JxKz_KuTi.Most = jx->JxKz_KuTi.Fo = 7;
  const u16 stack = Frames[1].NextFree;
  for (u32 k = 0; k < 3; ++k) {
    u8 item[16] = {};
    item[0] = (u8)(0xA0 + k);
    Hrx2_Tz__Cha__JxKz(&Brain, id, item);
    ASSERT_EQ(Brain.Status, 0) << All();
  }
  EXPECT_EQ(g[1].FirstItem, 7u);
  EXPECT_EQ(g[1].ItemCount, 3u);
  EXPECT_EQ(g[1].ItemRoom, 0u);  // a room of 0 sets no limit and is not raised
  EXPECT_EQ(jx->JxKz_KuTi.Fo, 10u);
  // The new items are numbers 7, 8 and 9, at byte offsets 112, 128 and 144, and keep the order in
  // which they were appended.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(jx->JxKz_KuTi.Data[16 * (7 + k)], 0xA0 + k);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, BulkRowsAreNamedItems) {
  const u32 c = 31;
  const u32 id = MakeBlock(c, 0, 0, 0, 16, 4);
  // Bytes 0-7 of each record are its name; the rest comes from the row.
  struct Row {
    const char* texts[3];
    u8 record[16];
  };
  // Byte 8 carries a mark of 1, 2 or 3 to show that the record's own bytes arrive. The first eight
  // bytes are zero here and are filled in by the call.
  const Row rows[3] = {{{"alpha", "A", "first"}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
                       {{"beta", "B", "second"}, {0, 0, 0, 0, 0, 0, 0, 0, 2}},
                       {{"gamma", "C", "third"}, {0, 0, 0, 0, 0, 0, 0, 0, 3}}};
  const u16 stack = Frames[1].NextFree;
  // sizeof(Row) is the step from one row to the next, 16 the size of the record at the row's end,
  // and 3 the number of rows.
  Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(&Brain, TxVx_Make(5, kTexts), id, kElementType, rows, sizeof(Row), 16, 3);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Depth(), 1);
  const KuTi* items = Items(c);
  ASSERT_EQ(items->Fo, 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(items->Data[16 * i + 8], i + 1);
    u64 name;
    memcpy(&name, items->Data + 16 * i, 8);
    // The name is a reference into the text collection, not the text itself, so it is resolved
    // through a view before it is compared.
    EXPECT_EQ(DruVy_Collection(name), TxVx_Make(5, kTexts));
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    char text[64];
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, name);
    EXPECT_STREQ(text, rows[i].texts[0]);
  }
}

// Leaves a null element of kElementType, 565, as the verb's result. The caller below asks for type
// 167, so the two cannot match.
u64 OtherTypeAdded(HriKx_v* ctx) {
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kElementType, nullptr);
  return 0;
}

TEST_F(RecordOperations, ElementAppend) {
  const u32 c = 32 - 1;
  const u32 id = MakeBlock(c, 0, 0, 0, 16, 4);
  ToVy block{0, id, {JXKO_ITEM_TYPE, 0x504}};
  // Starts at 7 so that the expected 0 must have been written by the call.
  u32 index = 7;
  u8* e = (u8*)Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(&Brain, &block, &index, kElementType, 0);
  ASSERT_NE(e, nullptr) << All();
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(e, Items(c)->Data);
  e = (u8*)Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(&Brain, &block, &index, kElementType, 0);
  EXPECT_EQ(index, 1u);
  // An add that leaves an element of another type (the real one stops on a
  // value of the wrong type before it adds): two lines at code 250, null.
  const JiWx__Handler real = Hrx5_Ji__VerbTable__Set(2, 21, OtherTypeAdded);
  ClearLog();
  e = (u8*)Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(&Brain, &block, &index, 167, 0);
  // The real handler goes back before the checks, so a failing check cannot leave the table
  // changed.
  Hrx5_Ji__VerbTable__Set(2, 21, real);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(index, kNone);
  EXPECT_TRUE(Logged(250, "Ti_Cha failed New Jz__wkJy 565 expected 167")) << All();
  EXPECT_EQ(FindLog("", 250).size(), 2u) << All();
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, IndexTest) {
  const u32 grouped = TxVx_Make(5, kGrouped);  // 10 items, 3 groups
  // Tests the edge of each range. With 10 items, index 9 exists and 10 does not; with 3 groups, 2
  // exists and 3 does not. Kind 4 answers 0 even for index 0.
  const struct {
    u32 kind, index, want;
  } rows[] = {{7, 9, 1}, {7, 10, 0}, {6, 2, 1}, {6, 3, 0}, {4, 0, 0}};
  for (auto& r : rows) EXPECT_EQ(Hrx2_Tz__Ti_Grx_y(&Brain, r.kind, grouped, r.index), r.want) << r.kind << " " << r.index;
  // A destroyed record answers 0.
  JxKo__Ti_t* jx = Collection(5, kGrouped);
  // The fourth word of the record, at byte 12, is what tells a live record from a destroyed one.
  // It is saved and put back, so only the one query sees it as 0.
  const u32 name = ((u32*)jx)[3];
  ((u32*)jx)[3] = 0;
  EXPECT_EQ(Hrx2_Tz__Ti_Grx_y(&Brain, 7, grouped, 0), 0u);
  ((u32*)jx)[3] = name;
  EXPECT_EQ(Hrx2_Tz__Ti_Grx_y(&Brain, 7, TxVx_Make(5, 40), 0), 0u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(RecordOperations, RemovingATreeItemUnlinksIt) {
  // A 16-bit list whose items carry a tree node.
  const u32 c = 29;
  const u32 id = MakeBlock(c, 3, kLinks16 | kListed, 0, 8, 8, 0, 1);
  const u16 s = CursorOverItems(c);
  for (u32 k = 0; k < 3; ++k) ASSERT_EQ(Add(s, 10 + k), k);
  Frames[1].NextFree = 10;
  const KuTi* items = Items(c);
  // A node offset of 0 would mean the items carry no tree node, and the parent's node below would
  // be read from the wrong place.
  ASSERT_NE(items->NodeOffset, 0u);
  // Item 0 is the parent p, and items 1 and 2 are its children a and b.
  const u64 p = Hrx0_Ta__ElementRefMake(id, 0), a = Hrx0_Ta__ElementRefMake(id, 1), b = Hrx0_Ta__ElementRefMake(id, 2);
  Hrx0_Ta__TiGwe__AppendChild(&Brain, a, p);
  Hrx0_Ta__TiGwe__AppendChild(&Brain, b, p);
  const ToVy holder{0, id, {JXKO_ITEM_TYPE, 0x504}};
  // The index of 1 selects a, so b must remain as the parent's child.
  const ToVy element{1, id, {kElementType, Tx_TiJy__JxKz_k}};
  Tre__Ti_Chi(&Brain, &holder, &element);
  EXPECT_EQ(Brain.Status, 0) << All();
  const TiGwe* parent = (const TiGwe*)(items->Data + items->NodeOffset);
  EXPECT_EQ(parent->MeFz, b);
  // Has no starting value, so ParentRef has to write the 0 itself when the item has no parent.
  u64 out;
  Hrx0_Ta__TiGwe__ParentRef(&Brain, a, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

}  // namespace
}  // namespace orvanta_test
