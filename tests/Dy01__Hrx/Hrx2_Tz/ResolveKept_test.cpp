// The typed fetch with what a thread keeps of earlier resolutions, against
// the full resolver on the same reference: on a real store (blocks made in
// a real pool), a few references asked again and again with random block
// changes between the calls, made through the store's own writers where it
// has them (resize, give back, load, create, destroy) and written directly
// where the collection operations write them (counts, groups, names, a
// type's group reference). No block with a capacity is left without memory
// between two calls: loading is the full resolver's, and whichever call came
// first would load it. Answer, the stamps of every block, the log, the
// fatal reports and the status must be the same.
#include <functional>
#include <random>

#include "CallTrace.h"
#include "PoolGates.h"
#include "ResolveResident.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

constexpr u32 kPackage = 5;

class ResolveKept : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }

  // Every block of package 5 that can hold memory, and the registry's.
  template <class F>
  void EachBlock(F f) {
    f(&PackageTable.JxKz_KuTi);
    TxKu__Header* h = Package(kPackage);
    f(&h->Collections);
    for (u32 c = 0; c < kCollections; ++c)
      if (JxKo__Ti_t* r = Collection(kPackage, c))
        for (u32 s = 1; s <= 3; ++s) f(TxKo_KuTi(r, s));
  }
  struct Outcome : CallTrace {
    void* Answer;
  };
  template <class F>
  Outcome Run(u32 tick, F call) {
    auto each = [&](auto f) { EachBlock(f); };
    BeginCall(each, tick, &Brain);
    Outcome o{};
    o.Answer = call();
    static_cast<CallTrace&>(o) = EndCall(each, &Brain);
    return o;
  }

  // True when the thread holds a resolution of (kind, id) under the present
  // block change count: the fetch will try it first.
  static bool Kept(u32 id, u32 kind) {
    const hrx2_tz::ResolveMemo& m = hrx2_tz::MemoOf(id, kind);
    return m.Key == hrx2_tz::MemoKey(id, kind) && m.Changes == KuTi__Changes();
  }

  // One reference through the full resolver, then through the fetch.
  void Compare(const ToVy& r, u32 touch, const std::string& what) {
    const Outcome full = Run(0x10203 + touch, [&] { return TxKu__ToVy__Resolve(&Brain, &r, touch); });
    const Outcome fetched = Run(0x10203 + touch, [&] {
      return hrx2_tz::Fetch(&Brain, r.Ti, r.TxVx, r.Brz_NoVy.TiNy_wJy, r.Brz_NoVy.KiTo_q, touch);
    });
    ASSERT_EQ(fetched.Answer, full.Answer) << what;
    ExpectSameTrace(fetched, full, what);
  }

  static void SetNamed(void* record, u32 named) { memcpy((u8*)record + 12, &named, 4); }
  // What a record destroy does: its blocks given back, the name's collection
  // half cleared.
  void Destroy(JxKo__Ti_t* c) {
    for (u32 s = 1; s <= 3; ++s) KuTi__HrxChx(&Brain, TxKo_KuTi(c, s));
    SetNamed(c, 0);
  }
  // Loads every collection block that has a capacity and no memory (a
  // destroyed collection's blocks, a block resized after a give-back).
  void LoadAll() {
    for (u32 c = 0; c < kCollections; ++c)
      if (JxKo__Ti_t* r = Collection(kPackage, c))
        for (u32 s = 1; s <= 3; ++s) {
          KuTi* b = TxKo_KuTi(r, s);
          const KuTi__Pair pair{TxVx_Make(kPackage, c), 4 + s};
          if (!b->Data && b->HrxKuHi) ASSERT_EQ(KuTi__KxChoTx__Yz_q(&Brain, b, &pair), 0u);
        }
  }
  void Reload(KuTi* b, u32 id, u32 kind) {
    if (!b->Data) return;
    KuTi__HrxChx(&Brain, b);
    const KuTi__Pair pair{id, kind};
    ASSERT_EQ(KuTi__KxChoTx__Yz_q(&Brain, b, &pair), 0u);
  }
  u32 Resize(KuTi* b, u32 id, u32 kind, u32 capacity) {
    const KuTi__Pair pair{id, kind};
    return KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, b, capacity < b->Most ? b->Most : capacity, &pair);
  }
};

std::string Describe(const ToVy& r, u32 touch, const std::string& change) {
  char b[128];
  snprintf(b, sizeof b, "{%u, 0x%X, {%u, %u}} touch %u after %s", r.Ti, r.TxVx, r.Brz_NoVy.TiNy_wJy,
           r.Brz_NoVy.KiTo_q, touch, change.c_str());
  return b;
}

TEST_F(ResolveKept, RandomReferencesAndBlockChangesMatchTheFullResolver) {
  std::mt19937 rng(20261213);
  auto pick = [&](u32 n) { return (u32)(rng() % n); };
  const u32 rounds = getenv("ORVANTA_LONG_TESTS") ? 1000000 : 20000;
  const u32 grouped_id = TxVx_Make(kPackage, kGrouped), fields_id = TxVx_Make(kPackage, kFields);
  const u32 type_id = TxVx_Make(kPackage, kTypeIndex), record_id = TxVx_Make(kPackage, 3);
  JxKo__Ti_t* grouped = Collection(kPackage, kGrouped);
  JxKo__Ti_t* fields = Collection(kPackage, kFields);
  JxKo__Ti_t* types = Collection(kPackage, 7);
  const u32 named = TxKo_Named(grouped);
  const JxRe__Ti_t field_groups[2] = {{0, 2, 2, 0}, {2, 4, 4, 0}};
  const u64 type_groups[4] = {Hrx0_Ta__ElementRefMake(fields_id, 1), Hrx0_Ta__ElementRefMake(fields_id, 0),
                              Hrx0_Ta__ElementRefMake(grouped_id, 2), 0};

  // The block changes: the store's writers, and what collection operations
  // write in place. Each keeps the store one the resolver can walk.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"items moved", [&] { Resize(&grouped->JxKz_KuTi, grouped_id, 7, 10 + pick(40)); }},
      {"groups moved", [&] { Resize(&grouped->JxRe_KuTi, grouped_id, 6, 3 + pick(8)); }},
      {"descriptors moved", [&] { Resize(&fields->JxKz_KuTi, fields_id, 7, 6 + pick(20)); }},
      {"descriptor groups moved", [&] { Resize(&fields->JxRe_KuTi, fields_id, 6, 2 + pick(6)); }},
      {"types moved", [&] { Resize(&types->JxKz_KuTi, TxVx_Make(kPackage, 0), 28, kTypeIndex + 1 + pick(8)); }},
      // Given back and loaded again at once: a block left without memory
      // would be loaded by whichever of the two calls comes first.
      {"items given back and loaded", [&] { Reload(&grouped->JxKz_KuTi, grouped_id, 7); }},
      {"descriptors given back and loaded", [&] { Reload(&fields->JxKz_KuTi, fields_id, 7); }},
      {"descriptor groups given back and loaded", [&] { Reload(&fields->JxRe_KuTi, fields_id, 6); }},
      {"collection destroyed", [&] {
         if (TxKo_Named(grouped)) Destroy(grouped);
       }},
      {"collection made again", [&] {
         if (!TxKo_Named(grouped)) {
           MakeCollection(kPackage, kGrouped, kGroupedItemType, 8 * (1 + pick(4)), 4 + pick(12), 3, 0x20);
           SetNamed(grouped, named);
         }
       }},
      {"descriptors made again", [&] {
         KuTi__HrxChx(&Brain, &fields->JxKz_KuTi);
         KuTi__HrxChx(&Brain, &fields->JxRe_KuTi);
         MakeCollection(kPackage, kFields, 331, 64, 6 + pick(3), 2, 0x20);
         memcpy(fields->JxRe_KuTi.Data, field_groups, sizeof field_groups);
       }},
      {"items most", [&] {
         KuTi* b = &grouped->JxKz_KuTi;
         b->Most = pick(b->HrxKuHi + 1);
       }},
      {"descriptors most", [&] {
         KuTi* b = &fields->JxKz_KuTi;
         b->Most = pick(b->HrxKuHi + 1);
       }},
      {"descriptor groups most", [&] { fields->JxRe_KuTi.Most = pick(3); }},
      {"descriptor group range", [&] {
         if (fields->JxRe_KuTi.Data && fields->JxRe_KuTi.HrxKuHi >= 2) {
           JxRe__Ti_t* g = (JxRe__Ti_t*)fields->JxRe_KuTi.Data + pick(2);
           g->FirstItem = pick(5);
           g->ItemCount = pick(6);
         }
       }},
      {"types most", [&] { types->JxKz_KuTi.Most = pick(3) ? kTypeIndex + 1 : pick(kTypeIndex + 1); }},
      {"type group reference", [&] {
         KuTi* b = &types->JxKz_KuTi;
         if (b->Data && b->HrxKuHi > kTypeIndex)
           ((JyKo__Ti_t*)(b->Data + (u64)kTypeIndex * b->ElementSize))->Groups[0] = type_groups[pick(4)];
       }},
      // A destroyed collection's blocks have no memory: only a collection
      // that has its blocks is unnamed and named again.
      {"collection name", [&] {
         if (grouped->JxKz_KuTi.Data) SetNamed(grouped, pick(3) ? named : 0);
       }},
      {"descriptor collection name", [&] { SetNamed(fields, pick(3) ? named : 0); }},
      {"lane record name", [&] {
         if (u8* r = Record(kPackage, 3, 5)) SetNamed(r, pick(2) ? named : 0);
       }},
  };

  u32 kept = 0;
  std::string change = "nothing";
  for (u32 round = 0; round < rounds; ++round) {
    if (!pick(12)) {
      const auto& c = changes[pick((u32)changes.size())];
      c.second();
      LoadAll();
      change = c.first;
    }
    ToVy r{};
    switch (pick(9)) {
      case 0: case 1: r = ToVy{pick(14), grouped_id, {kGroupedItemType, Tx_TiJy__JxKz_k}}; break;
      case 2: r = ToVy{pick(5), grouped_id, {JXRE_TYPE, Tx_TiJy__JxRe_k}}; break;
      case 3: r = ToVy{pick(8), fields_id, {331, Tx_TiJy__JxKz_k}}; break;
      case 4: case 5: r = ToVy{pick(7), type_id, {331, Tx_TiJy__JyNo_k}}; break;
      case 6: r = ToVy{pick(3), type_id, {331, pick(2) ? Tx_TiJy__JyNy_k : Tx_TiJy__JyKo_k}}; break;
      case 7: r = ToVy{0, pick(2) ? grouped_id : TxVx_Make(kPackage, 40), {TXKO_ANY_JY, Tx_TiJy__JxKo_k}}; break;
      default: r = ToVy{0, record_id + pick(10), {TXKO_ANY_JY, Tx_TiJy__JiKo_k}}; break;
    }
    const u32 touch = pick(2);
    if (Kept(r.TxVx, r.Brz_NoVy.KiTo_q)) ++kept;
    Compare(r, touch, Describe(r, touch, change));
    if (HasFailure()) break;
  }
  // The comparison is about the kept resolutions: a good share of the
  // fetches tried one.
  EXPECT_GT(kept, rounds / 8);
}

// A resolution kept, then each kind of block change through its writer: the
// change count moves, and the next fetch answers what the full resolver
// answers on the changed store.
TEST_F(ResolveKept, EveryBlockWriterMovesTheChangeCount) {
  JxKo__Ti_t* grouped = Collection(kPackage, kGrouped);
  const u32 id = TxVx_Make(kPackage, kGrouped);
  const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
  KuTi spare{};
  const std::vector<std::pair<const char*, std::function<void()>>> writers = {
      {"resize", [&] { ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &grouped->JxKz_KuTi, 30, &pair), 0u); }},
      {"exact resize", [&] { ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, &grouped->JxKz_KuTi, 12, &pair), 0u); }},
      {"give back", [&] { KuTi__HrxChx(&Brain, &grouped->JxKz_KuTi); }},
      {"load", [&] { ASSERT_EQ(KuTi__KxChoTx__Yz_q(&Brain, &grouped->JxKz_KuTi, &pair), 0u); }},
      {"create", [&] {
         TaDx layout{};
         ASSERT_EQ(KuTi__Chz_Yz(&Brain, &spare, &pair, KUTI_FLAGS_PACKAGE, 24, 4, 4, &layout, 1), 0u);
       }},
      {"copy", [&] { KuTi__Cho(nullptr, &spare, &grouped->JxKz_KuTi); }},
      {"give back and clear", [&] { Hrx6_Ku__KuTi__Chx(&Brain, &spare); }},
      {"destroy without memory", [&] { KuTi__HrxChx(&Brain, &spare); }},
      {"package row laid out", [&] { Hrx2_Tz__BriKo__VzChy(&Brain, Package(3), 3); }},
  };
  for (const auto& w : writers) {
    ASSERT_NE(hrx2_tz::Fetch(&Brain, 1, id, kGroupedItemType, Tx_TiJy__JxKz_k, 0), nullptr) << w.first;
    const u64 before = KuTi__Changes();
    w.second();
    EXPECT_NE(KuTi__Changes(), before) << w.first;
    void* fetched = hrx2_tz::Fetch(&Brain, 1, id, kGroupedItemType, Tx_TiJy__JxKz_k, 0);
    EXPECT_EQ(fetched, Hrx2_Tz__KuTi_Ti_p(&grouped->JxKz_KuTi, 1)) << w.first;
  }
}

// The pool's give-back of an expired chunk (owner found through the store)
// and the loss of a whole pool count as changes too.
TEST_F(ResolveKept, PoolReleasesMoveTheChangeCount) {
  JxKo__Ti_t* grouped = Collection(kPackage, kGrouped);
  KuTi* b = &grouped->JxKz_KuTi;
  u64 before = KuTi__Changes();
  Hrx6_Ku__PoolGateOpen(&Brain, Pool);
  Hrx6_Ku__Vu__Chx(&Brain, Pool, KuTi_Header(b), b);
  Hrx6_Ku__PoolGateClose(&Brain, Pool);
  EXPECT_EQ(b->Data, nullptr);
  EXPECT_NE(KuTi__Changes(), before);
  before = KuTi__Changes();
  Hrx6_Ku__BreKo__Chx(Pool);
  Pool = nullptr;
  EXPECT_NE(KuTi__Changes(), before);
}

}  // namespace
}  // namespace orvanta_test
