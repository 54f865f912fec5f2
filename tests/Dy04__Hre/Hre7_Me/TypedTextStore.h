// A store for the typed-value texts: package 5 with a type A whose member 1 is
// rewritten by each case (type code, class bits, unit), a second type B for
// nested values, elements of A, texts; package 0 with the view phrase record
// (item 0 of collection 0x20, each slot a distinct marker word) and the
// system phrase table (collection 18); package 1 with the log ring table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {

class TypedTextStore : public TextStore {
 protected:
  static constexpr u32 kGrown = 40;
  static constexpr u32 kDescriptors = 28, kElements = 29, kOthers = 30;
  static constexpr u32 kViews = 0x20, kRing = 0x20;
  static constexpr u32 kA = (5u << 22) | 100, kB = (5u << 22) | 101;
  static constexpr u32 kUnitEntry = 150;
  static constexpr u32 kSlots = 82, kElementBytes = 512;

  u32 ElementsId = 0, DescriptorsId = 0, OthersId = 0;
  u32 NextItem = 0, NextGroup = 0;
  std::vector<u8> RingBytes;
  JyNo__Ti_t* A = nullptr;  // A's descriptors: A[0] whole type, A[1] the member cases rewrite
  JyNo__Ti_t* B = nullptr;

  void SetUp() override;
  void TearDown() override;

  u64 Text(const std::string& text) {
    u64 ref = DruVy_Make(kTextId, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, text.c_str(), 1024), 0u);
    return ref;
  }
  void Grow(u32 package);
  void NameRecord(u32 lane, u32 index, const std::string& name) {
    const u64 ref = Text(name);
    memcpy(Record(5, lane, index) + 8, &ref, 8);
  }
  JyNo__Ti_t* MakeType(u32 index, u32 count, u32 size, const char* name);
  void MakeSystemPhrases(const std::map<u32, std::vector<std::string>>& entries);
  void SetSlot(u32 slot, const std::string& text);
  u8* Element(u32 i) { return (u8*)Hrx2_Tz__JxKz_p(5, kElements, i); }
  ToVy Ref(u32 element, u32 member = 1) { return ToVy{element, ElementsId, {kA, Tx_TiJy__JxKz_k | member << 8}}; }

  // Member 1 of A as a number at offset 0.
  void Number(u32 type, u32 mode, u32 width, u32 components, u32 format = 0, u32 unit = 0) {
    memset(&A[1], 0, sizeof A[1]);
    A[1].JyNy_wJy = type;
    A[1].Bits = JYNO_NUMERIC | width << 3 | (components - 1) << 7 | mode << 9 | format << 15;
    A[1].Min = -1e30f;
    A[1].Max = 1e30f;
    A[1].UnitCode = unit;
    A[1].UnitFlag = unit ? 1 : 0;
  }
  void Member(u32 type, u32 bits) {
    memset(&A[1], 0, sizeof A[1]);
    A[1].JyNy_wJy = type;
    A[1].Bits = bits;
  }
  template <typename T>
  void Value(const T& v, u32 element = 0, u32 at = 0) {
    memcpy(Element(element) + at, &v, sizeof v);
  }

  // The converter at the top level (depth 1) with a view word pair.
  std::string Convert(const ToVy& r, u64 view_word = 0x100005001ull, u32 room = 4096, u32* result = nullptr,
                      Hre7_Me__DecoderState* state = nullptr) {
    const Hre7_Me__TextView view = Hre7_Me__View(view_word);
    std::vector<char> out(room + 1, '#');
    Hre7_Me__DecoderState fresh{};
    if (!state) state = &fresh;
    const u32 n = Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&Brain, &view, out.data(), room, &r, state);
    if (result) *result = n;
    EXPECT_EQ(out[room], '#') << "wrote past its room";
    EXPECT_EQ(state->Depth, 0) << "depth not restored";
    return room ? std::string(out.data()) : std::string();
  }
};

inline void TypedTextStore::Grow(u32 package) {
  TxKu__Header* h = Package(package);
  const KuTi__Pair pair{TxVx_Make(package, 1), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &h->Collections, kGrown, &pair), 0u);
  memset(h->Collections.Data + kCollections * sizeof(JxKo__Ti_t), 0, (kGrown - kCollections) * sizeof(JxKo__Ti_t));
  h->Collections.Most = h->Collections.Fo = kGrown;
  Collection(package, 1)->JxKz_KuTi = h->Collections;
}

inline JyNo__Ti_t* TypedTextStore::MakeType(u32 index, u32 count, u32 size, const char* name) {
  JyKo__Ti_t* type = (JyKo__Ti_t*)Record(5, 7, index);
  EXPECT_NE(type, nullptr);
  memset(type, 0, sizeof *type);
  type->NameRef = Text(name);
  type->Size = size;
  JxRe__Ti_t* g = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, NextGroup);
  *g = JxRe__Ti_t{NextItem, count, count, 0};
  type->Groups[0] = Hrx0_Ta__ElementRefMake(DescriptorsId, NextGroup);
  JyNo__Ti_t* first = (JyNo__Ti_t*)Hrx2_Tz__JxKz_p(5, kDescriptors, NextItem);
  memset(first, 0, sizeof(JyNo__Ti_t) * count);
  first->JyNy_wJy = TxVx_Make(5, index);
  NextItem += count;
  ++NextGroup;
  return first;
}

// Entry e is super-group e: its own text, then its phrases.
inline void TypedTextStore::MakeSystemPhrases(const std::map<u32, std::vector<std::string>>& entries) {
  MakePhraseTable(0, HRE7_SYSTEM_PHRASES, entries);
}

inline void TypedTextStore::SetSlot(u32 slot, const std::string& text) {
  u8* record = (u8*)Hrx2_Tz__JxKz_p(0, kViews, 0);
  const u64 ref = text.empty() ? 0 : Text(text);
  memcpy(record + 8 * slot, &ref, 8);
}

inline void TypedTextStore::SetUp() {
  TextStore::SetUp();
  if (HasFatalFailure()) return;
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  // Package 0 first: its old table goes back to the pool, and growing
  // package 1's table then takes that memory, which still holds package 0's
  // records, while package 1's key record is found through that very table.
  Grow(0);
  Grow(1);
  DescriptorsId = TxVx_Make(5, kDescriptors);
  ElementsId = TxVx_Make(5, kElements);
  OthersId = TxVx_Make(5, kOthers);
  ASSERT_NE(MakeCollection(5, kDescriptors, 331, sizeof(JyNo__Ti_t), 64, 8, 0x20), nullptr);
  ASSERT_NE(MakeCollection(5, kElements, kA, kElementBytes, 4, 0), nullptr);
  memset(Collection(5, kElements)->JxKz_KuTi.Data, 0, 4 * kElementBytes);
  JxKo__Ti_t* types = Collection(5, 7);
  const KuTi__Pair lane{TxVx_Make(5, 0), 28};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, 110, &lane), 0u);
  types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = 110;
  A = MakeType(100, 3, kElementBytes, "TypeA");
  B = MakeType(101, 2, 16, "TypeB");
  A[2].JyNy_wJy = kB;  // member 2: a B at offset 256
  A[2].Offset = 256;
  B[1].JyNy_wJy = 2002;
  B[1].Bits = JYNO_NUMERIC | 5 << 3 | 2 << 9;
  B[1].Min = -1e30f, B[1].Max = 1e30f;
  Number(2001, 0, 5, 1);

  // The view phrase record: item 0 of collection 0x20 of package 0.
  ASSERT_NE(MakeCollection(0, kViews, 900, 8 * kSlots, 1, 0), nullptr);
  memset(Hrx2_Tz__JxKz_p(0, kViews, 0), 0, 8 * kSlots);
  const std::map<u32, std::string> slots = {
      {19, "<INVALID>"}, {30, "C0:"}, {31, "C1:"}, {32, "C1n:"}, {33, "C2:"}, {34, "C3:"}, {35, "StackName"},
      {36, "{"},         {37, "}"},   {38, "("},   {39, ")"},    {40, "<"},   {41, ">"},   {42, "<<"},
      {43, ">>"},        {44, "["},   {45, "]"},   {66, "%u"},   {67, "%05u"}, {68, "%+d"}, {69, "%3.1f%%"},
      {70, "%.2f"},      {72, "%.3f"}, {76, "%e"}, {78, "%x"}};
  for (auto& [slot, text] : slots) SetSlot(slot, text);

  std::vector<std::string> kinds, lanes;
  for (u32 k = 0; k < 32; ++k) kinds.push_back("Kind" + std::to_string(k));
  for (u32 l = 0; l < 8; ++l) lanes.push_back("Lane" + std::to_string(l));
  MakeSystemPhrases({{1, {"No", "Yes"}},
                     {33, kinds},
                     {34, lanes},
                     {125, {"Fill0", "Fill1", "Fill2", "Fill3"}},
                     {126, {"Free0", "Free1", "Free2", "Free3", "Free4", "Free5", "Free6", "Free7"}},
                     {127, {"Alg0", "Alg1", "Alg2", "Alg3"}},
                     {kUnitEntry, {"none", "low", "mid", "high", "full"}}});

  // The log ring, as the host launch makes it: 4,096 slots of 128 bytes.
  JxKo__Ti_t* ring = MakeCollection(1, kRing, 11, 1, HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES, HRE5_RING_SLOTS);
  ASSERT_NE(ring, nullptr);
  for (u32 k = 0; k < HRE5_RING_SLOTS; ++k)
    ((JxRe__Ti_t*)ring->JxRe_KuTi.Data)[k] = JxRe__Ti_t{k * HRE5_RING_SLOT_BYTES, 0, 0, 0};
  SyKi_l.LogSequence = 0;
  SyKi_l.LogRing = ring;
}

inline void TypedTextStore::TearDown() {
  SyKi_l.LogRing = nullptr;
  SyKi_l.Flags &= ~2u;
  TextStore::TearDown();
}

}  // namespace orvanta_test
