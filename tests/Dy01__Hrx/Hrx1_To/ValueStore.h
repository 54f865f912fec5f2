// Typed records for the value tests: a few type records of package 5 with
// field groups of real value descriptors, a collection of elements of type A,
// a brain with a working stack and a mind, and a fake watcher operation.
#pragma once

#include <string.h>

#include <vector>

#include "Hrx5_Ji.h"
#include "StoreFixture.h"
#include "TestBrain.h"

namespace orvanta_test {

// SetUp calls MakeType for A, then B, S and the immediate's type, and each call takes the next
// free descriptors and group. The order therefore decides every number in FirstOf: A owns items 0
// to 10, B 11 to 13, S 14 to 18 and the immediate 19 to 20. MemberOfA relies on A coming first,
// since it reads FirstOf[0].
class ValueStore : public StoreFixture {
 protected:
  static constexpr u32 kDescriptors = 28, kElements = 29, kEmpty = 30;
  static constexpr u32 kA = (5u << 22) | 100, kB = (5u << 22) | 101, kS = (5u << 22) | 102, kP = (5u << 22) | 103;
  // An immediate packs its type where a path would be: lane-7 index 8 puts
  // member 1 into the first path index.
  static constexpr u32 kImm = (5u << 22) | 8;
  // 8 << 5 is 256, the same bit that Path(1) sets, so this one word names type index 8 and its
  // member 1 together.
  static constexpr u32 kImmKind = (5u << 22) | (8u << 5) | 3;
  static constexpr u32 kFloatType = 2002, kVecType = 2001, kBitsType = 2003;
  static constexpr u32 kWatchRow = 60, kWatchColumn = 1;
  // Members of type A.
  enum : u32 { kVec = 1, kScalar, kBits, kInner, kRef, kByte, kPlain, kS1, kS2, kVec3, kACount };

  TestBrain* B = nullptr;
  HriKx_v* Ctx = nullptr;
  JzKo__Ti_t MindRecord{};
  u32 ElementsId = 0, DescriptorsId = 0;
  std::vector<u32> FirstOf;  // first descriptor item of each group
  u32 NextItem = 0, NextGroup = 0;
  JiWx__Handler OldWatch = nullptr;

  void SetUp() override;
  void TearDown() override;

  // A type record at lane-7 index `index` with `count` descriptors (item 0
  // the whole type); answers the first descriptor.
  JyNo__Ti_t* MakeType(u32 index, u32 count, u32 size);
  static void Numeric(JyNo__Ti_t* d, u32 type, u32 offset, u32 mode, u32 width, u32 components, f32 min, f32 max,
                      bool normalised = false);
  static void Enumeration(JyNo__Ti_t* d, u32 type, u32 offset, u32 width, bool bit_field, u8 shift, u8 mask);
  static void Structured(JyNo__Ti_t* d, u32 type, u32 offset);
  static void Reference(JyNo__Ti_t* d, u32 type, u32 offset, u32 width);
  JyNo__Ti_t* Descriptor(u32 type_index_first, u32 member) { return DescriptorAt(type_index_first + member); }
  JyNo__Ti_t* DescriptorAt(u32 item) { return (JyNo__Ti_t*)Hrx2_Tz__JxKz_p(5, kDescriptors, item); }
  JyNo__Ti_t* MemberOfA(u32 m) { return DescriptorAt(FirstOf[0] + m); }
  u8* Element(u32 i) { return (u8*)Hrx2_Tz__JxKz_p(5, kElements, i); }
  // Six bits per step, so a member number must stay below 64 or it spills into the next step.
  // Path(4, 1) is 4 << 8 | 1 << 14 = 0x4400, member 1 inside member 4; steps left at 0 add
  // nothing.
  static constexpr u32 Path(u32 m1, u32 m2 = 0, u32 m3 = 0, u32 m4 = 0) {
    return m1 << 8 | m2 << 14 | m3 << 20 | m4 << 26;
  }
  ToVy Ref(u32 element, u32 path) { return ToVy{element, ElementsId, {kA, Tx_TiJy__JxKz_k | path}}; }
  void Watch(u32 member, bool on);


 public:
  // What the fake watcher saw.
  struct Seen {
    u32 SlotType;
    ToVy Caller, Expanded;
    u8 ValueArea[32];
  };
  static std::vector<Seen>& Watched();
};


// Everything is copied out at once, because the slots and the mind's words can change after the
// call. The record's data holds two slot numbers, the caller's reference first and the expanded
// one second. The answer 99 differs from the 0 a setter gives without a watcher, so a test can
// tell that it was passed on.
inline u64 ValueStoreWatcher(HriKx_v* ctx) {
  ValueStore::Seen s{};
  JzSpy__Ti_t* record = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  memcpy(&s.SlotType, (const u8*)record->TypeRecord + 8, 4);
  const u16* words = (const u16*)record->Data;
  s.Caller = Hri1_Sz__JzSpy_p(ctx, words[0])->Reference;
  s.Expanded = Hri1_Sz__JzSpy_p(ctx, words[1])->Reference;
  memcpy(s.ValueArea, &ctx->Mind->Words, 32);
  ValueStore::Watched().push_back(s);
  return 99;
}

inline void ValueStoreName(void* record, u32 lane) {
  const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 1), lane);
  memcpy((u8*)record + 8, &name, 8);
}

// One vector serves the whole process, which lets the free watcher function reach it without a
// fixture pointer. It outlives each test, so SetUp has to clear it.
inline std::vector<ValueStore::Seen>& ValueStore::Watched() {
  static std::vector<Seen> seen;
  return seen;
}

// The record is zeroed before its name and size go in, and the descriptors before item 0 is
// filled, so members the caller leaves out stay all zero. The count includes item 0: a type with
// two members asks for 3. The returned pointer is indexed by member number.
inline JyNo__Ti_t* ValueStore::MakeType(u32 index, u32 count, u32 size) {
  JyKo__Ti_t* type = (JyKo__Ti_t*)Record(5, 7, index);
  EXPECT_NE(type, nullptr);
  memset(type, 0, sizeof *type);
  ValueStoreName(type, 7);
  type->Size = size;
  JxRe__Ti_t* g = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, NextGroup);
  *g = JxRe__Ti_t{NextItem, count, count, 0};
  type->Groups[0] = Hrx0_Ta__ElementRefMake(DescriptorsId, NextGroup);
  FirstOf.push_back(NextItem);
  JyNo__Ti_t* first = DescriptorAt(NextItem);
  memset(first, 0, sizeof(JyNo__Ti_t) * count);
  Structured(first, TxVx_Make(5, index), 0);
  NextItem += count;
  ++NextGroup;
  return first;
}

// Width is the power of two of the bit count: 3 is 8 bits, 5 is 32. Components are stored less one
// in two bits, so only 1 to 4 fit. Four 32-bit floats in mode 2 give 5 << 3 | 3 << 7 | 2 << 9 =
// 1448, plus the kind.
inline void ValueStore::Numeric(JyNo__Ti_t* d, u32 type, u32 offset, u32 mode, u32 width, u32 components, f32 min, f32 max,
                         bool normalised) {
  d->JyNy_wJy = type;
  d->Offset = offset;
  d->Bits = JYNO_NUMERIC | (normalised ? JYNO_FLAG : 0) | width << 3 | (components - 1) << 7 | mode << 9;
  d->Min = min;
  d->Max = max;
}

// For a bit field the mask applies after the shift: shift 4 with mask 7 covers bits 4 to 6 of the
// stored integer.
inline void ValueStore::Enumeration(JyNo__Ti_t* d, u32 type, u32 offset, u32 width, bool bit_field, u8 shift, u8 mask) {
  d->JyNy_wJy = type;
  d->Offset = offset;
  d->Bits = JYNO_ENUMERATION | (bit_field ? JYNO_FLAG : 0) | width << 3;
  d->Field.Shift = shift;
  d->Field.Mask = mask;
}

inline void ValueStore::Structured(JyNo__Ti_t* d, u32 type, u32 offset) {
  d->JyNy_wJy = type;
  d->Offset = offset;
  d->Bits = JYNO_STRUCTURED;
}

inline void ValueStore::Reference(JyNo__Ti_t* d, u32 type, u32 offset, u32 width) {
  d->JyNy_wJy = type;
  d->Offset = offset;
  d->Bits = JYNO_REFERENCE | width << 3;
}

// Writes the packed row and column into the descriptor, or 0 to switch the watcher off. They must
// be the pair under which SetUp registers ValueStoreWatcher.
inline void ValueStore::Watch(u32 member, bool on) {
  JyNo__Ti_t* d = MemberOfA(member);
  const u64 verb = on ? Hrx5_Ji__VerbPack(kWatchRow, kWatchColumn) : 0;
  memcpy((u8*)d + 48, &verb, 8);
}

inline void ValueStore::SetUp() {
  StoreFixture::SetUp();
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  Watched().clear();
  // Both ids must be set before the first MakeType or Ref, which build references from them.
  DescriptorsId = TxVx_Make(5, kDescriptors);
  ElementsId = TxVx_Make(5, kElements);
  ASSERT_NE(MakeCollection(5, kDescriptors, 331, sizeof(JyNo__Ti_t), 64, 8, 0x20), nullptr);
  ASSERT_NE(MakeCollection(5, kElements, kA, 128, 4, 0), nullptr);
  ASSERT_NE(MakeCollection(5, kEmpty, kA, 128, 0, 0), nullptr);
  // Room for type records up to index 109.
  JxKo__Ti_t* types = Collection(5, 7);
  // The lane must grow before MakeType looks up its records, as the types here use indices 100 to
  // 103.
  const KuTi__Pair lane{TxVx_Make(5, 0), 28};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, 110, &lane), 0u);
  types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = 110;

  JyNo__Ti_t* a = MakeType(100, kACount, 128);
  Numeric(a + kVec, kVecType, 0, 2, 5, 4, -1000, 1000);
  Numeric(a + kScalar, kFloatType, 16, 2, 5, 1, 0, 10);
  // The default 3 and the second preset 7, stored at byte 28 of the descriptor, are the results
  // the "default" and "second preset" cases expect.
  a[kScalar].Default = 3;
  const f32 preset = 7;
  memcpy((u8*)&a[kScalar] + 28, &preset, 4);
  Enumeration(a + kBits, kBitsType, 20, 5, true, 4, 7);
  Structured(a + kInner, kB, 24);
  // Width 7 means 128 bits, so the reference fills bytes 40 to 55, the size of one ToVy.
  Reference(a + kRef, 1, 40, 7);
  Numeric(a + kByte, 2004, 56, 0, 3, 1, 0, 255);
  Enumeration(a + kPlain, 2005, 57, 3, false, 0, 0);
  Structured(a + kS1, kS, 64);
  Structured(a + kS2, kS, 80);
  Numeric(a + kVec3, 2006, 96, 2, 5, 3, -50, 50);

  JyNo__Ti_t* b = MakeType(101, 3, 8);
  Numeric(b + 1, kFloatType, 0, 2, 5, 1, 0, 200);
  Numeric(b + 2, kFloatType, 4, 2, 5, 1, 1, 1);

  JyNo__Ti_t* s = MakeType(102, 5, 16);
  // Item 0 is the whole type, so member i sits at 4 * (i - 1): offsets 0, 4, 8 and 12.
  for (u32 i = 1; i < 5; ++i) Numeric(s + i, kFloatType, 4 * (i - 1), 2, 5, 1, -1e6f, 1e6f);

  JyNo__Ti_t* imm = MakeType(8, 2, 8);
  Numeric(imm + 1, kFloatType, 0, 2, 5, 1, -100, 100);

  B = new TestBrain(1, 20);
  Ctx = &B->Ctx;
  MindRecord.Depth = 1;
  Ctx->Mind = &MindRecord;
  OldWatch = Hrx5_Ji__VerbTable__Set(kWatchRow, kWatchColumn, ValueStoreWatcher);
}

// The previous handler goes back into the table first, and the brain is deleted before the base
// fixture takes down the store.
inline void ValueStore::TearDown() {
  Hrx5_Ji__VerbTable__Set(kWatchRow, kWatchColumn, OldWatch);
  delete B;
  StoreFixture::TearDown();
}

}  // namespace orvanta_test
