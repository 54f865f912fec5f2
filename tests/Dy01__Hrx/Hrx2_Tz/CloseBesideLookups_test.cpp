// Lookups that take no gate beside a close of their package. Package 5 is
// closed and opened again from its files, round after round, while other
// brains look it up without a gate: they make cursors over collection 10's
// items (the container's contents, whose type comes from the collection's
// record, then the build) and open them, look the items' types and members
// up in one pass, check records before they take their gates, and rebuild
// the package's indexes. Whatever the moment, nothing crashes, every cursor
// built has the block's element size, every cursor opened reads the 300
// items whole, and a lookup that comes while the package is closed answers
// as for a package not loaded.
//
// A gate-word open of a record's gate that a close or a move shuts while
// the open waits gives up (it is not spinning on memory given back, nor
// taking the gate of a record made there later).
#include <algorithm>
#include <mutex>
#include <optional>

#include "HandlerFrame.h"
#include "Resolution.h"
#include "ResidentMember.h"
#include "SaveSweep.h"
#include "TypeLevels.h"
#include "TestBrain.h"

namespace {

using orvanta_test::SaveSweep;

constexpr u32 kBox = 10;       // 300 items of 32 bytes (24 and a 16-bit list's link)
constexpr u32 kBoxType = 710;  // its item type
constexpr u32 kBoxItems = 300, kBoxItemSize = 32;

class CloseBesideLookups : public SaveSweep {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    // A lookup of a package not loaded reports as the store's lookups do;
    // the report returns here.
    Launch.Fatal = orvanta_test::RecordFatal;
    // The closing brain works on package 5 (its editor's current package).
    WorkOn(30, TxVx_Make(kN, 1));
    Closer = OtherBrain(4);
    Closer.Mind = Brain.Mind;
    Brain.Mind = nullptr;
    ASSERT_EQ(Items(kBox)->ElementSize, kBoxItemSize);
    ASSERT_EQ(Items(kBox)->Most, kBoxItems);
    Want.assign(Items(kBox)->Data, Items(kBox)->Data + kBoxItems * kBoxItemSize);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  }

  void TearDown() override {
    Closer.Mind = nullptr;
    SaveSweep::TearDown();
  }

  // The failures the brains saw, the first few words each.
  void Fail(const std::string& what) {
    std::lock_guard<std::mutex> lock(FailedMutex);
    if (Failed.size() < 8) Failed.push_back(what);
    ++Failures;
  }

  // One cursor made and opened over collection 10's items, as the cursor
  // operations make one from a container.
  void CursorOverTheBox(HriKx_v* ctx) {
    Hrx0_Ta__Cursor c{};
    c.Container = ToVy{0, TxVx_Make(kN, kBox), {JXKO_ITEM_TYPE, 0x504}};
    Hrx0_Ta__Do_ToVy__TiFy(ctx, &c.Container, &c.ElementBlock);
    if (!Hrx0_Ta__JiSx__VzChy_y(ctx, &c)) {
      ++NotLoaded;
      return;
    }
    if (c.ElementSize != kBoxItemSize) Fail("a cursor built with element size " + std::to_string(c.ElementSize));
    if (!Hrx0_Ta__YxTo__Ya_y(ctx, &c, 0)) {
      ++NotLoaded;
      return;
    }
    const u32 most = KuTi_Most(c.Block);
    if (most != kBoxItems || !c.Element0 || memcmp(c.Element0, Want.data(), Want.size()) != 0)
      Fail("a cursor opened on " + std::to_string(most) + " items that do not read as the box's");
    else
      ++Read;
    Hrx0_Ta__YxTo__Yi(ctx, nullptr, 0);
  }

  // The typed values' one-pass lookups of an item: its type and member.
  void TypedLookups(HriKx_v* ctx, u32 item) {
    const ToVy r{item, TxVx_Make(kN, kBox), {kBoxType, Tx_TiJy__JxKz_k}};
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    ToVy__Te__JyKo_v(ctx, &r, &d, &offset);
    if (!d) Fail("no descriptor for an item's type");
    hrx1_to::Target t;
    if (hrx1_to::ResidentPrepare(&r, hrx1_to::Use::Read, 0, &t) && !t.Member) Fail("a member without an address");
  }

  // The checks that look at a record before they take its gate: whether an
  // item of the box is in use (the box beyond its last item never is), and
  // whether a field of package 5's type record is; whether that type is in
  // the store, and the type test on it, which looks before it opens.
  void RecordChecks(HriKx_v* ctx, u32 item) {
    const u32 box = TxVx_Make(kN, kBox), type = TxVx_Make(kN, kTypeIndex);
    if (Hrx2_Tz__Ti_Grx_y(ctx, Tx_TiJy__JxKz_k, box, kBoxItems)) Fail("the item past the box's last in use");
    Hrx2_Tz__Ti_Grx_y(ctx, Tx_TiJy__JxKz_k, box, item);
    Hrx2_Tz__Ti_Grx_y(ctx, Tx_KyJy__Jy__Jx * 4 + 1, type, 0);
    if (hrx1_to::TypeStoredAs(type) == hrx1_to::Stored::kNamed) Fail("the type's record without its field group");
    Hrx2_Tx__JyTu_q(ctx, type, kBoxType);
    const ToVy element{item, box, {kBoxType, Tx_TiJy__JxKz_k}};
    const u32 bound = JiWx__ElementBound(ctx, &element);
    if (bound != kBoxItems && bound != 0xFFFFFFFFu) Fail("a list's bound read from memory given back");
    ctx->Status = 0;
  }

  HriKx_v Closer{};
  std::vector<u8> Want;
  std::atomic<u64> Looks{0}, NotLoaded{0}, Read{0}, Failures{0};
  std::mutex FailedMutex;
  std::vector<std::string> Failed;
};

TEST_F(CloseBesideLookups, CursorsAndTypesReadWholeOrFindThePackageNotLoaded) {
  // More brains than processors: a lookup with a bare address is then often
  // taken off its processor midway, as on a busy machine, and a close may
  // give the memory back meanwhile.
  const u32 kLooking = std::clamp(2 * std::thread::hardware_concurrency(), 3u, 16u);
  const u32 rounds = SweepRounds(200);
  std::atomic<bool> stop{false};
  std::vector<std::thread> brains;
  for (u32 b = 0; b < kLooking; ++b)
    brains.emplace_back([&, b] {
      HriKx_v ctx = OtherBrain(5 + b);
      for (u32 i = 0; !stop; ++i) {
        CursorOverTheBox(&ctx);
        TypedLookups(&ctx, (i * 37 + b) % kBoxItems);
        RecordChecks(&ctx, (i * 11 + b) % kBoxItems);
        // Between two operations, as a brain's loop is.
        Hrx2_Tz__QuietPoint(&ctx);
        ++Looks;
      }
    });
  // The rebuild would load the package again when it finds it closed (its
  // loader operation): that is held off here, so that it finds the package
  // not loaded as the other brains do.
  std::atomic<u64> rebuilds{0};
  brains.emplace_back([&] {
    orvanta_test::TestBrain w(8);
    u8 mind[sizeof(JzKo__Ti_t)] = {};
    w.Ctx.Mind = (JzKo__Ti_t*)mind;
    w.Ctx.Mind->Depth = 1;
    w.Ctx.Mind->MaxDepth = 128;
    Hrx2_Tz__PackageLoadsHold(1);
    while (!stop) {
      w.Ctx.Status = 0;
      Hrx2_Tz__TxKuChz__JxKri__ChaTa(&w.Ctx, kN);
      w.Frame().NextFree = 10;
      Hrx2_Tz__QuietPoint(&w.Ctx);
      ++rebuilds;
    }
    Hrx2_Tz__PackageLoadsHold(-1);
  });
  // The brains look between the steps: one more lookup than there are
  // brains, so that one of them starts after the step and ends before the
  // next, and two rebuilds.
  auto lookups = [&] {
    const u64 looks = Looks + kLooking + 1, rebuilt = rebuilds + 2;
    while (Looks < looks || rebuilds < rebuilt) std::this_thread::yield();
  };
  u32 round = 0;
  u64 closed = 0, opened = 0;
  for (; round < rounds && Failures == 0 && closed == 0 && opened == 0; ++round) {
    lookups();
    closed = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer);
    Hrx2_Tz__QuietPoint(&Closer);
    lookups();
    if (closed == 0) opened = Hrx2_Tz__TxKu__Open(&Brain, kN);
  }
  stop = true;
  for (std::thread& t : brains) t.join();
  EXPECT_EQ(closed, 0u) << "round " << round << "\n" << All();
  EXPECT_EQ(opened, 0u) << "round " << round << "\n" << All();
  EXPECT_EQ(Failures, 0u) << "by round " << round << ":\n" << [&] {
    std::string all;
    for (const std::string& f : Failed) all += f + "\n";
    return all;
  }();
  EXPECT_GT(Read, 0u);
  EXPECT_GT(NotLoaded, 0u);
  EXPECT_GT(rebuilds, 0u);
}

// A gate-word open of record 15's gate, waiting while another brain holds
// the record, when a close of the package or a growth of its collection
// records (a move) shuts that gate. The open ends: it gives up, or it took
// the gate before the shut (and lets it go). Either way record 15, where it
// is afterwards (opened again from the files, or moved), has a free gate
// with no waiting writer left counted, and opens.
struct Shutter {
  const char* What;
  bool Close;      // else a growth of the collection records
  bool Exclusive;  // the gate-word open's kind
};

const Shutter kShutters[] = {
    {"a close, an exclusive open", true, true},
    {"a close, a shared open", true, false},
    {"a move, an exclusive open", false, true},
    {"a move, a shared open", false, false},
};

TEST_F(CloseBesideLookups, AGateWordOpenOfARecordAShutEnds) {
  const u32 id = TxVx_Make(kN, kItems);
  for (const Shutter& s : kShutters) {
    SCOPED_TRACE(s.What);
    // The record held shared; for a shared open a writer waits as well, so
    // that the open must wait too.
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(&Other, YXTO_D0, 1, id, 0);
    ASSERT_NE(r, nullptr);
    YxToGate* gate = &r->Gate;
    HriKx_v writer_ctx = OtherBrain(9);
    std::optional<std::thread> writer;
    if (!s.Exclusive) {
      writer.emplace([&] {
        if (Hrz_YxTo__Ya__TxKo__Chy_p(&writer_ctx, YXTO_C0, 1, id, 0)) Hrz_YxTo__Yi__Chy(&writer_ctx, YXTO_C0);
      });
      while (__atomic_load_n(&gate->WritersWaiting, __ATOMIC_ACQUIRE) == 0) std::this_thread::yield();
    }
    HriKx_v opener = OtherBrain(6);
    std::atomic<int> took{-1};
    std::thread open([&] {
      if (s.Exclusive) {
        Hrz_YxTo__Ya__Gro_Chy(&opener, YXTO_C2, gate);
        took = opener.GateSlots[YXTO_C2] != nullptr;
        if (took) Hrz_YxTo__Yi__Chy(&opener, YXTO_C2);
      } else {
        took = Hrz_YxTo__Ya__Gro_My_pk(&opener, YXTO_D2, gate) != nullptr;
        if (took) Hrz_YxTo__Yi__My(&opener, YXTO_D2);
      }
    });
    // An exclusive open waiting for the reader counts among the writers.
    if (s.Exclusive)
      while (__atomic_load_n(&gate->WritersWaiting, __ATOMIC_ACQUIRE) == 0) std::this_thread::yield();
    const u8* records = Package(kN)->Collections.Data;
    HriKx_v& shutter = Closer;
    std::atomic<u64> shut{~0ull};
    std::thread shutting([&] {
      if (s.Close) {
        shut = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&shutter);
        return;
      }
      const u32 one = TxVx_Make(kN, 1);
      JxKo__Ti_t* owner = Hrz_YxTo__Ya__TxKo__Chy_p(&shutter, YXTO_C0, 1, one, 0);
      if (!owner) return;
      const KuTi__Pair pair{one, Tx_TiJy__JxKz_k};
      shut = KuTi__HrxKuHi__GyChyNy__Yz_q(&shutter, &owner->JxKz_KuTi, owner->JxKz_KuTi.HrxKuHi + 64, &pair);
      Hrz_YxTo__Yi__Chy(&shutter, YXTO_C0);
    });
    // The reader lets go once the shut is under way: the close keeps the
    // gate's guard while it waits for the reader, a growth counts among the
    // gate's waiting writers.
    const u32 writers = (s.Exclusive ? 1 : 0) + (writer ? 1 : 0) + 1;
    auto under_way = [&] {
      return s.Close ? __atomic_load_n(&gate->Guard, __ATOMIC_ACQUIRE) == HRZ0_YX_GATE_SHUT
                     : __atomic_load_n(&gate->WritersWaiting, __ATOMIC_ACQUIRE) >= writers;
    };
    while (!under_way()) std::this_thread::yield();
    Hrz_YxTo__Yi__My(&Other, YXTO_D0);
    shutting.join();
    open.join();
    if (writer) writer->join();
    EXPECT_EQ(shut, 0u) << All();
    EXPECT_NE(took, -1);
    if (s.Close) {
      EXPECT_EQ(Collection(kN, 1), nullptr);
      ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
    } else {
      EXPECT_NE(Package(kN)->Collections.Data, records) << "the records did not move";
    }
    JxKo__Ti_t* now = Collection(kN, kItems);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Gate.Guard, 0u);
    EXPECT_EQ(now->Gate.Readers, 0u);
    EXPECT_EQ(now->Gate.WritersWaiting, 0u);
    ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, id, 0), nullptr);
    Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
    if (HasFailure()) return;
  }
}

}  // namespace

