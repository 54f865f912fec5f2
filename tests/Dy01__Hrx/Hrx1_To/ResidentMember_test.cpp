// The one-pass value steps against the full steps they stand for: on a real
// store (records made by the store's own creators), random references and
// random block changes between calls, the answer, the blocks stamped, the
// log, the fatal reports and the status must be the same. And after each
// kind of block change a reference resolved before resolves anew.
#include <random>

#include "CallTrace.h"
#include "KeptLanes.h"
#include "ResidentMember.h"
#include "TypedValues.h"
#include "ValueStore.h"

namespace orvanta_test {
namespace {

using hrx1_to::Target;
using hrx1_to::Use;

class ResidentValues : public ValueStore {
 protected:
  template <class F>
  void EachBlock(F f) {
    f(&PackageTable.JxKz_KuTi);
    for (u32 p : {0u, 1u, 5u}) {
      TxKu__Header* h = Package(p);
      if (!h) continue;
      f(&h->Collections);
      for (u32 c = 0; c < h->Collections.Most; ++c) {
        JxKo__Ti_t* r = Collection(p, c);
        if (!r) continue;
        for (u32 s = 1; s <= 3; ++s) f(TxKo_KuTi(r, s));
        // The records of lanes 2-6 carry blocks of their own.
        if (c >= 2 && c <= 6)
          for (u32 i = 0; i < r->JxKz_KuTi.Most; ++i)
            if (u8* record = Record(p, c, i))
              for (u32 s = 1; s <= 3; ++s) f(TxKo_KuTi(record, s));
      }
    }
  }
  // What one call leaves behind.
  struct Outcome : CallTrace {
    bool Ok;
    Target T;
  };
  template <class F>
  Outcome Run(u32 tick, F call) {
    auto each = [&](auto f) { EachBlock(f); };
    BeginCall(each, tick, Ctx);
    Outcome o{};
    o.Ok = call(&o.T);
    static_cast<CallTrace&>(o) = EndCall(each, Ctx);
    return o;
  }
  static void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what) {
    ASSERT_EQ(a.Ok, b.Ok) << what;
    if (a.Ok) {
      EXPECT_EQ(a.T.Reference, b.T.Reference) << what;
      EXPECT_EQ(a.T.Descriptor, b.T.Descriptor) << what;
      EXPECT_EQ(a.T.Member, b.T.Member) << what;
      EXPECT_EQ(a.T.Immediate, b.T.Immediate) << what;
    }
    ExpectSameTrace(a, b, what);
  }

  // The value steps and the member lookup, each with and without the one
  // pass; answers whether the one pass took the reference.
  bool Compare(const ToVy& r, Use use, const std::string& what) {
    const Outcome full = Run(777, [&](Target* t) { return hrx1_to::PrepareFull(Ctx, &r, use, t); });
    bool resident = false;
    const Outcome fast = Run(777, [&](Target* t) {
      resident = hrx1_to::ResidentPrepare(&r, use, use == Use::Write, t);
      return resident || hrx1_to::PrepareFull(Ctx, &r, use, t);
    });
    ExpectSame(fast, full, what + " value");

    JyNo__Ti_t *d1 = nullptr, *d2 = nullptr;
    u32 o1 = 0, o2 = 0;
    JyKo__Ti_t *k1 = nullptr, *k2 = nullptr;
    const Outcome full_type = Run(778, [&](Target*) {
      k1 = hrx1_to::TypeOfFull(Ctx, &r, &d1, &o1);
      return true;
    });
    const Outcome fast_type = Run(778, [&](Target*) {
      if (hrx1_to::ResidentTypeOf(Ctx, &r, &d2, &o2, &k2)) {
        ++TypeOfTaken;
        return true;
      }
      k2 = hrx1_to::TypeOfFull(Ctx, &r, &d2, &o2);
      return true;
    });
    ExpectSame(fast_type, full_type, what + " member");
    EXPECT_EQ(k1, k2) << what;
    EXPECT_EQ(d1, d2) << what;
    EXPECT_EQ(o1, o2) << what;
    return resident;
  }

  u32 TypeOfTaken = 0;

  // The collection half of a record's name: 0 is a destroyed record.
  static void SetNamed(void* record, u32 named) { memcpy((u8*)record + 12, &named, 4); }
};

std::string Describe(const ToVy& r, Use use) {
  char b[96];
  snprintf(b, sizeof b, "{%u, 0x%X, {%u, 0x%X}} use %d", r.Ti, r.TxVx, r.Brz_NoVy.TiNy_wJy, r.Brz_NoVy.KiTo_q, (int)use);
  return b;
}

TEST_F(ResidentValues, RandomReferencesAndBlockChangesMatchTheFullSteps) {
  std::mt19937 rng(20261212);
  auto pick = [&](u32 n) { return (u32)(rng() % n); };
  const u32 rounds = getenv("ORVANTA_LONG_TESTS") ? 200000 : 6000;
  KuTi* elements = &Collection(5, kElements)->JxKz_KuTi;
  JxKo__Ti_t* elements_record = Collection(5, kElements);
  JxRe__Ti_t* a_group = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, 0);
  u8* b_type = Record(5, 7, 101);
  const u32 most = elements->Most, size = elements->ElementSize, a_count = a_group->ItemCount;
  const u32 named = TxKo_Named(elements_record), b_named = TxKo_Named(b_type);
  const u32 types_most = Collection(5, 7)->JxKz_KuTi.Most;
  // Type A's field group, taken away now and then: a bare row stored without one.
  JyKo__Ti_t* a_type = (JyKo__Ti_t*)Record(5, 7, 100);
  const Hrx0_Ta__ElementRef a_fields = a_type->Groups[0];
  // Pushed values of two catalogue types (their slot references are lane 0).
  const u16 slots[3] = {Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(Ctx, 39, nullptr),
                        Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(Ctx, 167, nullptr),
                        Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(Ctx, 39, nullptr)};
  ASSERT_NE(slots[2], 0);
  u32 taken = 0;
  for (u32 round = 0; round < rounds; ++round) {
    // A block change now and then, undone later.
    switch (pick(24)) {
      case 0: elements->Most = pick(most + 1); break;
      case 1: elements->ElementSize = (u16)(size / (1 + pick(2))); break;
      case 2: SetNamed(elements_record, pick(2) ? named : 0); break;
      case 3: a_group->ItemCount = pick(a_count + 2); break;
      case 4: SetNamed(b_type, pick(2) ? b_named : 0); break;
      case 5: Collection(5, 7)->JxKz_KuTi.Most = pick(2) ? types_most : 101; break;
      case 14: a_type->Groups[0] = pick(2) ? a_fields : 0; break;
      case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
        a_type->Groups[0] = a_fields;
        elements->Most = most;
        elements->ElementSize = (u16)size;
        SetNamed(elements_record, named);
        a_group->ItemCount = a_count;
        SetNamed(b_type, b_named);
        Collection(5, 7)->JxKz_KuTi.Most = types_most;
        break;
      default: break;
    }
    ToVy r{};
    // Mostly members of A, structured ones entered; now and then any index.
    const u32 first = pick(6) ? 1 + pick(kACount - 1) : pick(64);
    const bool inner = first == kInner || first == kS1 || first == kS2;
    const u32 path = Path(first, (inner && pick(3)) || !pick(10) ? pick(6) : 0, pick(12) ? 0 : pick(5),
                          pick(20) ? 0 : pick(3));
    switch (pick(14)) {
      case 12: r = ToVy{slots[pick(3)] + (pick(8) ? 0u : 2u), Ctx->BrainNumber, {pick(4) ? 39u : 167u, Tx_TiJy__JzSpy_k}};
        break;
      case 13: r = ToVy{pick(9), pick(9), {0, (kImmKind & ~(63u << 8)) | (pick(4) ? 1u : pick(64)) << 8}}; break;
      case 0: r = ToVy{pick(6), DescriptorsId, {331, Tx_TiJy__JxKz_k | path}}; break;
      case 1: r = ToVy{0, ElementsId, {JXKO_ITEM_TYPE, Tx_TiJy__JxKo_k | path}}; break;
      case 2: r = ToVy{pick(3), DescriptorsId, {JXRE_TYPE, Tx_TiJy__JxRe_k | path}}; break;
      case 3: r = ToVy{0, kA, {518, Tx_TiJy__JyKo_k | path}}; break;
      case 4: r = ToVy{pick(4), TxVx_Make(5, kEmpty), {kA, Tx_TiJy__JxKz_k | path}}; break;
      default: r = Ref(pick(6), path); break;
    }
    if (!pick(10)) r.Brz_NoVy.TiNy_wJy = pick(2) ? kB : kA;                 // a wrong type
    if (!pick(20)) r.Brz_NoVy.KiTo_q = (r.Brz_NoVy.KiTo_q & ~31u) | pick(32);  // any kind
    if (!pick(30)) r.TxVx = TxVx_Make(pick(2) ? 20 : 1, TxVx_Index(r.TxVx));   // outside the registry
    if (!pick(30)) r.Ti = 1000 + pick(1u << 20);
    const Use use = (Use)pick(3);
    if (Compare(r, use, Describe(r, use))) ++taken;
    if (HasFailure()) break;
  }
  // A good share of the calls took the one pass: the comparison is about it.
  EXPECT_GT(taken, rounds / 6);
  EXPECT_GT(TypeOfTaken, rounds / 4);
}

// A reference answered once, then each kind of block change: the next
// answer is the full steps' on the changed store, never the earlier one.
TEST_F(ResidentValues, EveryBlockChangeIsSeenByTheNextCall) {
  KuTi* elements = &Collection(5, kElements)->JxKz_KuTi;
  const ToVy r = Ref(2, Path(kScalar));
  struct Change {
    const char* what;
    std::function<void()> make;
    bool taken;  // the one pass still answers
  };
  const u32 most = elements->Most;
  const std::vector<Change> changes = {
      {"memory moved", [&] {
         const KuTi__Pair pair{ElementsId, Tx_TiJy__JxKz_k};
         ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(Ctx, elements, 64, &pair), 0u);
       }, true},
      {"most lowered", [&] { elements->Most = 2; }, false},
      {"most raised", [&] { elements->Most = most; }, true},
      {"element size", [&] { elements->ElementSize = 64; }, true},
      {"collection destroyed", [&] { SetNamed(Collection(5, kElements), 0); }, false},
  };
  Target before;
  ASSERT_TRUE(hrx1_to::ResidentPrepare(&r, Use::Read, 0, &before));
  for (const Change& c : changes) {
    c.make();
    Target now;
    const bool taken = hrx1_to::ResidentPrepare(&r, Use::Read, 0, &now);
    EXPECT_EQ(taken, c.taken) << c.what;
    Target full;
    const bool ok = hrx1_to::PrepareFull(Ctx, &r, Use::Read, &full);
    if (taken) {
      ASSERT_TRUE(ok) << c.what;
      EXPECT_EQ(now.Member, full.Member) << c.what;
      EXPECT_EQ(now.Descriptor, full.Descriptor) << c.what;
    }
    if (ok) {
      EXPECT_EQ(full.Member, elements->Data + 2 * elements->ElementSize + 16) << c.what;
    }
  }
}

// The lane records a thread keeps between calls are looked up again once the
// package's collection block moves: the move raises the change count. The
// block is copied here and the copy's lane 1 emptied: the one pass must see
// the empty lane (the old place still holds the full one), and see it full
// again when the copy's lane is restored.
TEST_F(ResidentValues, KeptLaneRecordsFollowAMovedCollectionBlock) {
  const ToVy r = Ref(2, Path(kScalar));
  JyNo__Ti_t *d = nullptr, *d0 = nullptr;
  u32 o = 0, o0 = 0;
  JyKo__Ti_t *k = nullptr, *k0 = nullptr;
  ASSERT_TRUE(hrx1_to::ResidentTypeOf(Ctx, &r, &d0, &o0, &k0));  // package 5's lanes now kept
  KuTi* rows = &Package(5)->Collections;
  const u64 before = KuTi__Changes();
  JxKo__Ti_t* kept = hrx2_tz::KeptCollection(5, Tx_KyJy__Jx__Jx, before);
  ASSERT_EQ((u8*)kept, rows->Data + Tx_KyJy__Jx__Jx * rows->ElementSize);

  u8* const old = rows->Data;
  std::vector<u8> copy(KUTI_HEADER_BYTES + (size_t)rows->HrxKuHi * rows->ElementSize);
  memcpy(copy.data(), old - KUTI_HEADER_BYTES, copy.size());
  rows->Data = copy.data() + KUTI_HEADER_BYTES;
  JxKo__Ti_t* lane = (JxKo__Ti_t*)(rows->Data + Tx_KyJy__Jx__Jx * rows->ElementSize);
  const u32 most = lane->JxKz_KuTi.Most;
  lane->JxKz_KuTi.Most = 0;
  // Unraised, the count still vouches for the old place: the raise is what moves the lookups.
  EXPECT_EQ(hrx2_tz::KeptCollection(5, Tx_KyJy__Jx__Jx, before), kept);
  KuTi__Changed();
  EXPECT_FALSE(hrx1_to::ResidentTypeOf(Ctx, &r, &d, &o, &k));
  EXPECT_EQ(hrx2_tz::KeptCollection(5, Tx_KyJy__Jx__Jx, KuTi__Changes()), lane);
  lane->JxKz_KuTi.Most = most;
  ASSERT_TRUE(hrx1_to::ResidentTypeOf(Ctx, &r, &d, &o, &k));
  EXPECT_EQ(k, k0);
  EXPECT_EQ(d, d0);
  EXPECT_EQ(o, o0);

  rows->Data = old;
  KuTi__Changed();
}

// A type looked up once, then changes that leave the block change count
// where it was: the next lookup must still be the full steps' answer with
// the full steps' stamps, never what an earlier lookup found (any lookup
// kept across calls under the count must read these afresh).
TEST_F(ResidentValues, ATypeLookupFollowsChangesTheCountMisses) {
  JxRe__Ti_t* a_group = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, 0);
  JyKo__Ti_t* a_type = (JyKo__Ti_t*)Record(5, 7, 100);
  KuTi* descriptors = &Collection(5, kDescriptors)->JxKz_KuTi;
  const JxRe__Ti_t saved_group = *a_group;
  const u64 saved_ref = a_type->Groups[0];
  const u32 a_named = TxKo_Named(a_type);
  const u16 saved_size = descriptors->ElementSize;
  const u32 saved_most = descriptors->Most;
  const ToVy references[] = {
      Ref(2, 0),                                                           // A as a whole
      ToVy{0, 0, {0, (kImmKind & ~(63u << 8)) | 1u << 8}},                // an immediate's first member
      ToVy{0, 0, {0, (kImmKind & ~(63u << 8)) | (u32)(kACount - 1) << 8}},  // its last member
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"type destroyed", [&] { SetNamed(a_type, 0); }},
      {"group emptied", [&] { a_group->ItemCount = 0; }},
      {"group shortened", [&] { a_group->ItemCount = 1; }},
      {"group moved", [&] { a_group->FirstItem += 1; }},
      {"group reference", [&] { a_type->Groups[0] = (saved_ref & ~0xFFFFFFFFull) | 1; }},
      {"descriptor size", [&] { descriptors->ElementSize = (u16)(saved_size * 2); }},
      {"descriptors fewer", [&] { descriptors->Most = 1; }},
  };
  const u64 count = KuTi__Changes();
  for (const ToVy& r : references) {
    for (const Change& c : changes) {
      const std::string what = Describe(r, Use::Read) + " " + c.what;
      Compare(r, Use::Read, what + " before");  // kept now
      c.make();
      Compare(r, Use::Read, what + " after");
      *a_group = saved_group;
      a_type->Groups[0] = saved_ref;
      SetNamed(a_type, a_named);
      descriptors->ElementSize = saved_size;
      descriptors->Most = saved_most;
      Compare(r, Use::Read, what + " restored");
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(KuTi__Changes(), count);  // none of the changes raised it
}

// A member reference answered twice, then each change that leaves the block
// change count where it was: the next answer must be the full steps' on the
// changed store, with their stamps, for every use (nothing a thread keeps
// between calls may stand in for a test). A reference whose record, type or
// member path went stale, or whose record now names another type, is refused.
TEST_F(ResidentValues, AReferenceAnsweredBeforeIsTestedAgainOnEveryUse) {
  JxKo__Ti_t* lane = hrx2_tz::KeptCollection(5, Tx_KyJy__Jx__Jx, KuTi__Changes());
  ASSERT_NE(lane, nullptr);
  JxKo__Ti_t* elements_record = Collection(5, kElements);
  KuTi* elements = &elements_record->JxKz_KuTi;
  JxKo__Ti_t* descriptors_record = Collection(5, kDescriptors);
  KuTi* types = &Collection(5, 7)->JxKz_KuTi;
  JyKo__Ti_t* a_type = (JyKo__Ti_t*)Record(5, 7, 100);
  u8* b_type = Record(5, 7, 101);
  // A type of another package, whose type lane only a member of that type stamps.
  const u32 other = TxVx_Make(1, 1);
  u8* other_type = Record(1, 7, 1);
  ASSERT_NE(other_type, nullptr);
  JxRe__Ti_t* a_group = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&descriptors_record->JxRe_KuTi, 0);
  JyNo__Ti_t* scalar = MemberOfA(kScalar);
  JyNo__Ti_t* inner = MemberOfA(kInner);

  // Everything the changes touch, put back after each.
  const u32 lane_most = lane->JxKz_KuTi.Most, elements_most = elements->Most, types_most = types->Most;
  u8* const elements_data = elements->Data;
  const u32 item_type = elements_record->ItemType;
  const u32 elements_named = TxKo_Named(elements_record), descriptors_named = TxKo_Named(descriptors_record);
  const u32 a_named = TxKo_Named(a_type), b_named = TxKo_Named(b_type), other_named = TxKo_Named(other_type);
  const u64 a_fields = a_type->Groups[0];
  const JxRe__Ti_t group = *a_group;
  const JyNo__Ti_t scalar_saved = *scalar, inner_saved = *inner;
  auto restore = [&] {
    lane->JxKz_KuTi.Most = lane_most;
    elements->Most = elements_most;
    elements->Data = elements_data;
    types->Most = types_most;
    elements_record->ItemType = item_type;
    SetNamed(elements_record, elements_named);
    SetNamed(descriptors_record, descriptors_named);
    SetNamed(a_type, a_named);
    SetNamed(b_type, b_named);
    SetNamed(other_type, other_named);
    a_type->Groups[0] = a_fields;
    *a_group = group;
    *scalar = scalar_saved;
    *inner = inner_saved;
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void()> then = nullptr;  // a second change, after the first is answered
  };
  const std::vector<Change> changes = {
      {"record past its lane's most", [&] { lane->JxKz_KuTi.Most = kElements; }},
      {"record destroyed", [&] { SetNamed(elements_record, 0); }},
      {"record names another type", [&] { elements_record->ItemType = kB; }},
      {"element past most", [&] { elements->Most = 1; }},
      {"type destroyed", [&] { SetNamed(a_type, 0); }},
      {"type past its lane's most", [&] { types->Most = 100; }},
      {"group reference", [&] { a_type->Groups[0] = (a_fields & ~0xFFFFFFFFull) | 1; }},
      {"field collection destroyed", [&] { SetNamed(descriptors_record, 0); }},
      {"group shortened", [&] { a_group->ItemCount = 1; }},
      {"group moved", [&] { a_group->FirstItem += 1; }},
      {"descriptor offset", [&] { scalar->Offset += 4, inner->Offset += 4; }},
      {"descriptor member type", [&] { scalar->JyNy_wJy = kB, inner->JyNy_wJy = kFloatType; }},
      {"member type destroyed", [&] { SetNamed(b_type, 0); }},
      {"member type of another package, then destroyed",
       [&] { scalar->JyNy_wJy = inner->JyNy_wJy = other; }, [&] { SetNamed(other_type, 0); }},
  };
  const u64 count = KuTi__Changes();
  for (const ToVy& r : {Ref(2, Path(kScalar)), Ref(1, Path(kInner))}) {
    for (const Use use : {Use::Read, Use::ReadOwned, Use::Write}) {
      for (const Change& c : changes) {
        const std::string what = Describe(r, use) + " " + c.what;
        EXPECT_TRUE(Compare(r, use, what + " first")) << what;
        EXPECT_TRUE(Compare(r, use, what + " kept")) << what;
        c.make();
        Compare(r, use, what + " after");
        Compare(r, use, what + " after, again");
        if (c.then) {
          c.then();
          Compare(r, use, what + " then");
        }
        restore();
        EXPECT_TRUE(Compare(r, use, what + " restored")) << what;
        if (HasFailure()) return;
      }
    }
  }
  // A reference answered before whose block has lost its memory is the full steps' (they load it).
  const ToVy r = Ref(2, Path(kScalar));
  Target t;
  ASSERT_TRUE(hrx1_to::ResidentPrepare(&r, Use::Write, 1, &t));
  ASSERT_TRUE(hrx1_to::ResidentPrepare(&r, Use::Write, 1, &t));
  elements->Data = nullptr;
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&r, Use::Write, 1, &t));
  elements->Data = elements_data;
  EXPECT_EQ(KuTi__Changes(), count);  // none of the changes raised it
}

// A frame's run answers a reference's type again without a new pass, but
// never where the element, the store or the tick has changed since: each
// such change before the second resolution gives the full steps' answer on
// the changed store. And nothing the run kept outlives it.
TEST_F(ResidentValues, ATypeRunAnswersAgainOnlyWhatCannotHaveChanged) {
  KuTi* elements = &Collection(5, kElements)->JxKz_KuTi;
  const u32 most = elements->Most, named = TxKo_Named(Collection(5, kElements));
  const ToVy r = Ref(2, Path(kScalar));
  struct Change {
    const char* what;
    std::function<void()> make;
    ToVy again;  // resolved after the change
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}, r},
      {"memory moved", [&] {
         const KuTi__Pair pair{ElementsId, Tx_TiJy__JxKz_k};
         ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(Ctx, elements, 64, &pair), 0u);
       }, r},
      {"most lowered", [&] { elements->Most = 2; }, r},
      {"most raised", [&] { elements->Most = most; }, r},
      {"another element past the end", [] {}, Ref(most + 3, Path(kScalar))},
      {"collection destroyed", [&] { SetNamed(Collection(5, kElements), 0); }, r},
      {"collection named again", [&] { SetNamed(Collection(5, kElements), named); }, r},
      {"tick advanced", [] { __atomic_add_fetch(&SyKi_l.Tick, 1, __ATOMIC_RELAXED); }, r},
  };
  for (const Change& c : changes) {
    Hrx1_To__TypeRun__Ya();
    JyNo__Ti_t *d0 = nullptr, *d = nullptr, *full_d = nullptr;
    u32 o = 0, full_o = 0;
    ToVy__Te__JyKo_v(Ctx, &r, &d0, nullptr);
    c.make();
    JyKo__Ti_t* k = ToVy__Te__JyKo_v(Ctx, &c.again, &d, &o);
    Hrx1_To__TypeRun__Yi();
    JyKo__Ti_t* full_k = hrx1_to::TypeOfFull(Ctx, &c.again, &full_d, &full_o);
    EXPECT_EQ(k, full_k) << c.what;
    EXPECT_EQ(d, full_d) << c.what;
    EXPECT_EQ(o, full_o) << c.what;
  }
  // A type changed in place after a run: the next resolution, outside any
  // run, reads the changed type.
  JxRe__Ti_t* a_group = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, 0);
  Hrx1_To__TypeRun__Ya();
  JyNo__Ti_t* d = nullptr;
  ToVy__Te__JyKo_v(Ctx, &r, &d, nullptr);
  Hrx1_To__TypeRun__Yi();
  a_group->ItemCount = 1;
  JyNo__Ti_t *after = nullptr, *full = nullptr;
  u32 o = 0, full_o = 0;
  EXPECT_EQ(ToVy__Te__JyKo_v(Ctx, &r, &after, &o), hrx1_to::TypeOfFull(Ctx, &r, &full, &full_o));
  EXPECT_EQ(after, full);
  EXPECT_NE(after, d);
}

// One run asked for more references than it keeps, in three orders (so that
// hits land on every row, after the last hit, before it and after rows were
// replaced): each answer is the full steps' for that very reference.
TEST_F(ResidentValues, ATypeRunKeepsItsReferencesApart) {
  std::vector<ToVy> refs;
  for (u32 m = 1; m <= kACount; ++m) refs.push_back(Ref(1 + m % 3, Path(m)));
  const size_t n = refs.size();
  Hrx1_To__TypeRun__Ya();
  for (u32 turn = 0; turn < 3; ++turn)
    for (size_t i = 0; i < n; ++i) {
      const ToVy& r = refs[turn == 0 ? i : turn == 1 ? n - 1 - i : (i * 3) % n];
      JyNo__Ti_t *d = nullptr, *full_d = nullptr;
      u32 o = 0, full_o = 0;
      JyKo__Ti_t* k = ToVy__Te__JyKo_v(Ctx, &r, &d, &o);
      EXPECT_EQ(k, hrx1_to::TypeOfFull(Ctx, &r, &full_d, &full_o)) << "turn " << turn << " ref " << i;
      EXPECT_EQ(d, full_d) << "turn " << turn << " ref " << i;
      EXPECT_EQ(o, full_o) << "turn " << turn << " ref " << i;
    }
  Hrx1_To__TypeRun__Yi();
}

// Blocks without memory, missing types and lane 0 are the full steps' alone.
TEST_F(ResidentValues, WhatMustLoadOrReportIsLeftToTheFullSteps) {
  KuTi* elements = &Collection(5, kElements)->JxKz_KuTi;
  Target t;
  const ToVy member = Ref(1, Path(kVec));
  u8* data = elements->Data;
  elements->Data = nullptr;  // unloaded
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&member, Use::Write, 1, &t));
  elements->Data = data;
  EXPECT_TRUE(hrx1_to::ResidentPrepare(&member, Use::Write, 1, &t));

  const ToVy slot{1, 0, {kA, Tx_TiJy__JzSpy_k}};
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&slot, Use::Read, 0, &t));
  const ToVy immediate{0, 0, {0, kImmKind}};
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&immediate, Use::Read, 0, &t));
  const ToVy past_group = Ref(1, Path(kACount));
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&past_group, Use::Read, 0, &t));
  // A member of a type with no record: the walk ends, the lookup reports.
  const ToVy inner = Ref(1, Path(kScalar, 1));
  EXPECT_FALSE(hrx1_to::ResidentPrepare(&inner, Use::Read, 0, &t));
}

}  // namespace
}  // namespace orvanta_test
