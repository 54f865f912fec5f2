/*
 * Opens records by lane and index, shared or exclusive, and dispatches verbs through the records
 * of lane 3. MiniStore hangs a small package tree on the global system record, where the opens
 * look it up, so it has to exist before a call that opens a record. Cells swaps recording handlers
 * into the global verb table for its lifetime; they leave their order and what they saw in the g
 * variables, which the tests read after the call. The misuse cases run in child processes, since
 * the report ends the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "LogRecorder.h"
#include "TestBrain.h"

using namespace orvanta_test;

namespace {

// Package 0 with lanes 1 and 3 of ten records each, laid out by hand in
// plain memory: the registries' lookups are all the opens need.
struct MiniStore {
  // Registry, headers and lanes start out zeroed: gates are free, and a lane that the constructor
  // does not fill has no items.
  JxKo__Ti_t Registry{};
  std::vector<u8> Packages = std::vector<u8>(48 + 2 * sizeof(TxKu__Header));
  std::vector<u8> Lanes = std::vector<u8>(48 + 8 * sizeof(JxKo__Ti_t));
  // Indexed by lane; just entries 1 and 3 get memory.
  std::vector<u8> Items[8];
  // Five elements of 16 bytes behind a 48 byte lead, lent to row 7's first block by
  // GuardedDispatchTest.
  std::vector<u8> VerbElements = std::vector<u8>(48 + 5 * 16);

  // Makes a full block: capacity and used count are both set to count. The data stays with the
  // caller, which has to keep it in place as long as the descriptor is used.
  static void Block(KuTi& d, u32 size, u32 count, u8* data) {
    d.ElementSize = (u16)size;
    d.Most = d.HrxKuHi = count;
    d.Data = data;
  }
  // Links top down: registry to two package headers, package 0 to eight lanes, lanes 1 and 3 to
  // ten records. Package 1 keeps a zeroed header and so has no lanes. An item vector is resized
  // before its address is taken, because a later resize could move the records away from the
  // pointer. The global then points into this object, which must outlive the opens.
  MiniStore() {
    Block(Registry.JxKz_KuTi, sizeof(TxKu__Header), 2, Packages.data() + 48);
    TxKu__Header* p0 = (TxKu__Header*)(Packages.data() + 48);
    Block(p0->Collections, sizeof(JxKo__Ti_t), 8, Lanes.data() + 48);
    for (u32 lane : {1u, 3u}) {
      Items[lane].resize(48 + 10 * sizeof(JxKo__Ti_t));
      Block(Lane(lane)->JxKz_KuTi, sizeof(JxKo__Ti_t), 10, Items[lane].data() + 48);
    }
    SyKi_l.PackageRegistry = &Registry;
  }
  JxKo__Ti_t* Lane(u32 lane) { return (JxKo__Ti_t*)(Lanes.data() + 48) + lane; }
  JxKo__Ti_t* Record(u32 lane, u32 index) { return (JxKo__Ti_t*)(Items[lane].data() + 48) + index; }
  YxToGate& Gate(u32 lane, u32 index) { return Record(lane, index)->Gate; }
  // Packs the loader's verb into the eight bytes at offset 592, row in the high half and column in
  // the low half: row 7, column 3 is stored as 0x0000000700000003. Zero there means the record has
  // no loader.
  void SetLoader(JxKo__Ti_t* r, u32 row, u32 column) {
    const u64 loader = (u64)row << 32 | column;
    memcpy((u8*)r + 592, &loader, 8);
  }
};

// Names of the handlers in the order they ran; Cells empties it when constructed.
std::vector<std::string> gCalls;
// Copied out by Loader, because the slot that carries the operand belongs to the running call.
ToVy gOperand;
u32 gOperandKind;
// Starts as a non-null marker, so that a later nullptr proves a handler ran and found the slot
// empty. Loader stores slot C0 here, Verb stores slot B3.
YxToGate* gB3InHandler = (YxToGate*)1;
u16 gReadersInHandler;
// The gate whose reader count Verb samples; the fixture sets it to row 7's.
YxToGate* gVerbGate;

u64 Bracket44(HriKx_v*) {
  gCalls.push_back("4,4");
  return 0;
}
u64 Bracket46(HriKx_v*) {
  gCalls.push_back("4,6");
  return 0;
}
// Stands in for a record's loader. It takes its operand from the frame's current slot and gives
// the record no memory, so the missing block is still missing when the open goes on.
u64 Loader(HriKx_v* c) {
  gCalls.push_back("loader");
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(c, c->TopicFrame->CurrentSlot);
  gOperand = s->Reference;
  gOperandKind = s->Kind;
  // The record is not held while its loader runs.
  gB3InHandler = c->GateSlots[YXTO_C0];
  return 0;
}
// Samples the row's gate while the dispatch is still under way, which the test could not do from
// outside. The result 5 shows that the handler's value reaches the caller.
u64 Verb(HriKx_v* c) {
  gCalls.push_back("verb");
  gB3InHandler = c->GateSlots[YXTO_B3];
  gReadersInHandler = __atomic_load_n(&gVerbGate->Readers, __ATOMIC_ACQUIRE);
  return 5;
}

// Scope guard for four cells of the verb table. Set hands back the handler it replaces, and the
// destructor puts those back, so the recording handlers do not leak into later tests.
struct Cells {
  JiWx__Handler Old[4];
  Cells() {
    Old[0] = Hrx5_Ji__VerbTable__Set(4, 4, Bracket44);
    Old[1] = Hrx5_Ji__VerbTable__Set(4, 6, Bracket46);
    Old[2] = Hrx5_Ji__VerbTable__Set(7, 3, Loader);
    Old[3] = Hrx5_Ji__VerbTable__Set(7, 0, Verb);
    gCalls.clear();
  }
  ~Cells() {
    Hrx5_Ji__VerbTable__Set(4, 4, Old[0]);
    Hrx5_Ji__VerbTable__Set(4, 6, Old[1]);
    Hrx5_Ji__VerbTable__Set(7, 3, Old[2]);
    Hrx5_Ji__VerbTable__Set(7, 0, Old[3]);
  }
};

class RecordOpenTest : public RecordingEnv {};

// Lane 1 holds indexes 0 to 9, so 10 is the first one past the end. A failed open must leave the
// caller's gate slot empty and the Guard words of the lane untouched.
TEST_F(RecordOpenTest, IndexPastTheItemsOpensNothing) {
  MiniStore store;
  TestBrain b(2, 20);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C0, 1, 10, 0), nullptr);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__My_pk(&b.Ctx, YXTO_D0, 1, TxVx_Make(1, 0), 0), nullptr);  // no package 1 lane
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C0, 2, 0, 0), nullptr);               // lane without items
  EXPECT_EQ(b.Ctx.GateSlots[YXTO_C0], nullptr);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(store.Gate(1, i).Guard, 0u);
}

// Index 9 is the last valid one. An exclusive open shows in Guard, which reads 2 here, the number
// TestBrain was made with; a shared open counts in Readers instead. The exclusive hold is closed
// before the same record is opened shared.
TEST_F(RecordOpenTest, ModeZeroLocks) {
  MiniStore store;
  TestBrain b(2, 20);
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C1, 1, 9, 0);
  EXPECT_EQ(r, store.Record(1, 9));
  EXPECT_EQ(b.Ctx.GateSlots[YXTO_C1], &r->Gate);
  EXPECT_EQ(store.Gate(1, 9).Guard, 2u);
  Hrz_YxTo__Yi__Chy(&b.Ctx, YXTO_C1);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__My_pk(&b.Ctx, YXTO_D1, 1, 9, 0), r);
  EXPECT_EQ(store.Gate(1, 9).Readers, 1);
  Hrz_YxTo__Yi__My(&b.Ctx, YXTO_D1);
  EXPECT_EQ(store.Gate(1, 9).Readers, 0);
}

// A block is missing when its capacity is above zero but it has no memory. The check answers 7 in
// modes 0 and 2 and 8 in mode 1; record 5 has no elements, needs no memory and gives 0.
TEST_F(RecordOpenTest, MissingBlockByMode) {
  MiniStore store;
  TestBrain b(2, 20);
  JxKo__Ti_t* r = store.Record(1, 4);
  r->JxRe_KuTi.Most = 2;  // elements, no memory
  EXPECT_EQ(Hrz_YxTo_TxKo__TxMy__Yz_q(&b.Ctx, 1, 4, 0, r), 7);
  EXPECT_EQ(Hrz_YxTo_TxKo__TxMy__Yz_q(&b.Ctx, 1, 4, 1, r), 8);
  EXPECT_EQ(Hrz_YxTo_TxKo__TxMy__Yz_q(&b.Ctx, 1, 4, 2, r), 7);
  EXPECT_EQ(Hrz_YxTo_TxKo__TxMy__Yz_q(&b.Ctx, 1, 5, 2, store.Record(1, 5)), 0);

  // Mode 1 returns it locked as it is.
  Cells cells;
  // Cells is in place by now, so an empty gCalls proves that neither the loader nor the two
  // bracket handlers ran.
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C0, 1, 4, 1), r);
  EXPECT_EQ(store.Gate(1, 4).Guard, 2u);
  EXPECT_TRUE(gCalls.empty());
  Hrz_YxTo__Yi__Chy(&b.Ctx, YXTO_C0);

  // Mode 2 without a loader: closed, opened again lock only.
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C0, 1, 4, 2), r);
  EXPECT_EQ(store.Gate(1, 4).Guard, 2u);
  EXPECT_TRUE(gCalls.empty());
  Hrz_YxTo__Yi__Chy(&b.Ctx, YXTO_C0);
}

// The open finds the block missing, lets go of the record, runs 4,4, the loader and 4,6 in that
// order, and then takes the record again.
TEST_F(RecordOpenTest, ModeTwoRunsTheLoaderThenLocks) {
  MiniStore store;
  Cells cells;
  TestBrain b(2, 20);
  JxKo__Ti_t* r = store.Record(1, 4);
  r->JxKz_KuTi.Most = 3;
  // Must name a cell that Cells fills: 7,3 is where Loader sits.
  store.SetLoader(r, 7, 3);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__My_pk(&b.Ctx, YXTO_C0, 1, 4, 2), r);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "loader", "4,6"}));
  EXPECT_EQ(gOperand.Ti, 0u);
  // The operand names the record being loaded: index 4 in TxVx.
  EXPECT_EQ(gOperand.TxVx, 4u);
  EXPECT_EQ(gOperand.Brz_NoVy.TiNy_wJy, 442u);
  EXPECT_EQ(gOperand.Brz_NoVy.KiTo_q, 4u);
  EXPECT_EQ(gOperandKind, JZSPY_KIND_VALUE);
  // C0 is the slot this open was asked to fill. It was empty while the loader ran, so a loader is
  // free to open the same record itself.
  EXPECT_EQ(gB3InHandler, nullptr);
  EXPECT_EQ(b.Frame().CurrentSlot, 19);
  EXPECT_EQ(store.Gate(1, 4).Readers, 1);  // held shared again, in mode 0
  Hrz_YxTo__Yi__My(&b.Ctx, YXTO_C0);
}

// Mode 3: a block that cannot be loaded (here: never saved, and no pool to
// give it memory) sends the open on to the loader.
TEST_F(RecordOpenTest, ModeThreeFallsBackToTheLoader) {
  MiniStore store;
  Cells cells;
  TestBrain b(2, 20);
  JxKo__Ti_t* r = store.Record(1, 6);
  r->JxWy_KuTi.Most = 1;
  store.SetLoader(r, 7, 3);
  EXPECT_EQ(Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C2, 1, 6, 3), r);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "loader", "4,6"}));
  EXPECT_EQ(store.Gate(1, 6).Guard, 2u);
  // The loader supplied no memory, so the block still counts as missing; the open returned the
  // locked record all the same and did not loop.
  EXPECT_EQ(Hrz_YxTo_TxKo__TxMy__Yz_q(&b.Ctx, 1, 6, 3, r), 7);
  Hrz_YxTo__Yi__Chy(&b.Ctx, YXTO_C2);
}

// Fixture for dispatch through a row's record: verb row 7 is governed by the record at lane 3,
// index 7, and the elements of that record's first block are the row's columns.
class GuardedDispatchTest : public RecordOpenTest {
 protected:
  std::unique_ptr<MiniStore> Store;  // made after the fixture saved the system record
  JxKo__Ti_t* Row7;
  void SetUp() override {
    RecordOpenTest::SetUp();
    Store = std::make_unique<MiniStore>();
    Row7 = Store->Record(3, 7);
    KuTi& first = Row7->JxWy_KuTi;
    // Five elements make columns 0 to 4 valid and 5 the first one out of range.
    MiniStore::Block(first, 16, 5, Store->VerbElements.data() + 48);
    // Has to be non-zero, or the dispatch runs no handler for the row.
    first.Ta.ElementType = 1;
    gVerbGate = &Row7->Gate;
    SyKi_l.Flags |= 0x2;
    // A recognisable tick, which a successful dispatch stamps into the block header as LastUse.
    SyKi_l.Tick = 1234;
  }
};

// Column 5 is refused with a status and leaves no reader behind; column 0 runs its handler under a
// shared hold on the row.
TEST_F(GuardedDispatchTest, ColumnsOfTheRowRecord) {
  Cells cells;
  TestBrain b(2, 20);
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 5), 0u);
  EXPECT_EQ(b.Ctx.Status, ORV_OUT_OF_RANGE);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(gVerbGate->Readers, 0);

  // Clears the status of the refused call, so that the last check speaks for the second call
  // alone.
  b.Ctx.Status = 0;
  gB3InHandler = (YxToGate*)1;
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 0), 5u);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"verb"}));
  EXPECT_EQ(gB3InHandler, nullptr);   // free inside the handler
  EXPECT_EQ(gReadersInHandler, 1);    // while the row is held shared
  EXPECT_EQ(gVerbGate->Readers, 0);   // and closed after it
  EXPECT_EQ(b.Ctx.GateSlots[YXTO_B3], nullptr);
  EXPECT_EQ(KuTi_Header(&Row7->JxWy_KuTi)->LastUse, 1234u);
  EXPECT_EQ(b.Ctx.Status, 0);
}

// Unlike a column out of range, a row with element type 0 is passed over quietly: result 0, and
// the status stays 0.
TEST_F(GuardedDispatchTest, RowWithoutElementTypeRunsNothing) {
  Cells cells;
  TestBrain b(2, 20);
  Row7->JxWy_KuTi.Ta.ElementType = 0;
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 0), 0u);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(b.Ctx.Status, 0);
  EXPECT_EQ(gVerbGate->Readers, 0);
}

// The verb 7,0 has both a handler and a usable row record, so the check finds nothing to report
// and returns 0.
TEST_F(GuardedDispatchTest, TableCheckReadsTheRowRecords) {
  Cells cells;
  TestBrain b(2, 20);
  const u64 present[] = {Hrx5_Ji__VerbPack(7, 0)};
  EXPECT_EQ(Hrx5_Ji__VerbTable__Gri(&b.Ctx, present, 1), 0);
}

using RecordOpenDeathTest = RecordOpenTest;

// Slot C0 is filled beforehand, so the open has to stop at the slot. The report names the function
// by kind of hold, whichever way the record was reached.
TEST_F(RecordOpenDeathTest, MisuseReports) {
  // The open of a record its caller found reports as the open by identifier.
  const struct {
    bool Exclusive;
    bool Found;
    const char* Expected;
  } cases[] = {
      {true, false, "Brain#2 Gate_C.0 = x8 already Opened by This Brain Ln #158 @ Hrz_YxTo__Ya__TxKo__Chy_p in "
                    "Hrz0_Yx__YxTo02__Bri"},
      {false, false, "Brain#2 Gate_C.0 = x8 already Opened by This Brain Ln #8 @ Hrz_YxTo__Ya__TxKo__My_pk in "
                     "Hrz0_Yx__YxTo03__Tx"},
      {true, true, "Brain#2 Gate_C.0 = x8 already Opened by This Brain Ln #158 @ Hrz_YxTo__Ya__TxKo__Chy_p in "
                   "Hrz0_Yx__YxTo02__Bri"},
      {false, true, "Brain#2 Gate_C.0 = x8 already Opened by This Brain Ln #8 @ Hrz_YxTo__Ya__TxKo__My_pk in "
                    "Hrz0_Yx__YxTo03__Tx"},
  };
  // The body runs in a child process, so its changes to globals and streams end there. Standard
  // output is joined to standard error, the stream the matcher reads. Reaching exit(0) would mean
  // that nothing was reported, and fails the expected code 255.
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SyKi_l.MoDz = &MoDz__Table;
          MiniStore store;
          TestBrain b(2, 20);
          YxToGate other{};
          b.Ctx.GateSlots[YXTO_C0] = &other;
          JxKo__Ti_t found{};
          if (c.Found)
            Hrz0_Yx__OpenFoundRecord(&b.Ctx, YXTO_C0, 1, 1, c.Exclusive, &found, KuTi__Changes());
          else if (c.Exclusive)
            Hrz_YxTo__Ya__TxKo__Chy_p(&b.Ctx, YXTO_C0, 1, 1, 0);
          else
            Hrz_YxTo__Ya__TxKo__My_pk(&b.Ctx, YXTO_C0, 1, 1, 0);
          exit(0);
        },
        ::testing::ExitedWithCode(255), c.Expected);
  }
}

// Lane 3 does have a record at index 9, but it is zeroed: no elements and no element type. The
// report must name the verb by its row and column, x9 and x1.
TEST_F(RecordOpenDeathTest, TableCheckNamesRowsWithoutRecords) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        SyKi_l.MoDz = &MoDz__Table;
        MiniStore store;
        Hrx5_Ji__VerbTable__Set(9, 1, Verb);  // a handler, but row 9 has no usable record
        TestBrain b(2, 20);
        const u64 verbs[] = {Hrx5_Ji__VerbPack(9, 1)};
        Hrx5_Ji__VerbTable__Gri(&b.Ctx, verbs, 1);
        exit(0);
      },
      ::testing::ExitedWithCode(255), "JiWx_x9_x1.*- Va: JiWx_x9_x1");
}

}  // namespace
