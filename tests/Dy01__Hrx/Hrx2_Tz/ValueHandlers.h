// The handlers' store with typed values: a type of numeric members in package
// 5 (its field group in a collection of value descriptors) and a collection
// of its values, operand lists that name them, and the element rows of the
// study boxes the calculator, add and thing families read and write.
#pragma once

#include <math.h>

#include <initializer_list>
#include <vector>

#include "HandlerStore.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {

class ValueHandlers : public HandlerStore {
 protected:
  static constexpr u32 kDescriptors = 28, kValues = 29, kTypeIndex = 100, kValueRows = 8, kValueBytes = 64;
  static constexpr u32 kType = (5u << 22) | kTypeIndex;
  // Members: a scalar of 0..10 at +0, a wide scalar at +4, a vector of three
  // in -50..50 at +8, a vector of four at +20.
  enum : u32 { kScalar = 1, kWide, kVec3, kVec4, kMembers };
  static constexpr u32 kOffsets[kMembers] = {0, 0, 4, 8, 20};
  static constexpr u32 kTexts = TXKU_STUDY_BASE | 0x61, kPictures = TXKU_STUDY_BASE | 0x62,
                       kShapes = TXKU_STUDY_BASE | 0x64;

  u32 ValuesId = 0;
  std::vector<std::vector<u16>> Lists;  // the operand lists' values, kept alive

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    ValuesId = TxVx_Make(5, kValues);
    ASSERT_NE(MakeCollection(5, kDescriptors, 331, sizeof(JyNo__Ti_t), 8, 1, 0x20), nullptr);
    ASSERT_NE(MakeCollection(5, kValues, kType, kValueBytes, kValueRows, 0), nullptr);
    JxKo__Ti_t* types = Collection(5, 7);
    const KuTi__Pair lane{TxVx_Make(5, 0), 28};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, kTypeIndex + 1, &lane), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = kTypeIndex + 1;
    auto* type = (JyKo__Ti_t*)StoreFixture::Record(5, 7, kTypeIndex);
    memset(type, 0, sizeof *type);
    const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 1), 7);
    memcpy((u8*)type + 8, &name, 8);
    type->Size = kValueBytes;
    *(JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, 0) = JxRe__Ti_t{0, kMembers, kMembers, 0};
    type->Groups[0] = Hrx0_Ta__ElementRefMake(TxVx_Make(5, kDescriptors), 0);
    auto* d = (JyNo__Ti_t*)Hrx2_Tz__JxKz_p(5, kDescriptors, 0);
    memset(d, 0, sizeof(JyNo__Ti_t) * kMembers);
    d[0].JyNy_wJy = kType;
    Numeric(d + kScalar, 0, 1, 0, 10);
    Numeric(d + kWide, 4, 1, -1e6f, 1e6f);
    Numeric(d + kVec3, 8, 3, -50, 50);
    Numeric(d + kVec4, 20, 4, -1e6f, 1e6f);
    memset(Value(0), 0, (u64)kValueRows * kValueBytes);
  }

  static void Numeric(JyNo__Ti_t* d, u32 offset, u32 components, f32 min, f32 max) {
    d->JyNy_wJy = 2000 + components;
    d->Offset = offset;
    d->Bits = JYNO_NUMERIC | 5u << 3 | (components - 1) << 7 | 2u << 9;
    d->Min = min;
    d->Max = max;
  }

  u8* Value(u32 element) { return (u8*)Hrx2_Tz__JxKz_p(5, kValues, 0) + (u64)element * kValueBytes; }
  f32* Number(u32 element, u32 member, u32 component = 0) {
    return (f32*)(Value(element) + kOffsets[member]) + component;
  }
  ToVy Ref(u32 element, u32 member) { return ToVy{element, ValuesId, {kType, Tx_TiJy__JxKz_k | member << 8}}; }
  std::vector<u8> Values() { return std::vector<u8>(Value(0), Value(kValueRows)); }

  // A slot for the reference (typed by the member it names).
  u16 Slot(const ToVy& r) { return Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, JZSPY_KIND_REFERENCE, &r); }
  u16 Untyped() { return Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B); }
  // The operand list naming the slots, made current.
  void List(std::vector<u16> slots) {
    Lists.push_back(std::move(slots));
    const u16 n = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
    Hri1_Sz__JzSpy_p(B, n)->Data = Lists.back().data();
    B->TopicFrame->CurrentSlot = n;
  }
  // One slot per reference, and the list naming them.
  void Operands(std::initializer_list<ToVy> refs) {
    std::vector<u16> slots;
    for (const ToVy& r : refs) slots.push_back(Slot(r));
    List(std::move(slots));
  }
  void Run(u32 row, u32 column) {
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column);
  }
  // The error convention: status 28, current slot 0, one (4,1).
  void ExpectWrongOperand(const char* what) {
    EXPECT_EQ(B->Status, 28) << what;
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 0) << what;
    ASSERT_EQ(Chained().size(), 1u) << what;
    EXPECT_EQ(Chained()[0], std::make_pair(4u, 1u)) << what;
  }

  Hri1_Sz__WzSx_t* Situation() {
    const u64 s = B->Mind->Situation;
    return (Hri1_Sz__WzSx_t*)(Collection(1, TxVx_Index((u32)(s >> 32)))->JxKz_KuTi.Data +
                              sizeof(Hri1_Sz__WzSx_t) * (u32)s);
  }

  // The item-creation operations as the add commands use them: (2,2) and
  // (2,3) push a cursor (type 543), (2,7) pushes the last element, (2,21)
  // names the new element in the cursor's element slot and pushes it, (2,17)
  // removes the element the cursor's slot names; all record what they saw.
  struct Creation {
    ToVy Last{}, Made{};      // what (2,7) and (2,21) hand out
    bool NoCursor = false;    // (2,2) and (2,3) leave something else on top
    std::vector<ToVy> Operands;  // the current slot's reference at (2,2) and (2,3)
    std::vector<std::pair<u16, u32>> Adds;  // cursor's element slot and count at (2,21)
    std::vector<u32> Repeats;               // cursor's pending word at (2,7)
    std::vector<ToVy> Removed;
  };
  static Creation* Made;
  Creation Script;
  void CreationCells() {
    Made = &Script;
    for (u32 c : {2u, 3u}) Cell(2, c, [](HriKx_v* ctx) -> u64 {
        const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
        ToVy r = s->Reference;  // a member reference pushed as outside data names its ToVy
        if (s->Kind == JZSPY_KIND_OUTSIDE && s->Data) memcpy(&r, s->Data, sizeof r);
        Made->Operands.push_back(r);
        Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, Made->NoCursor ? JIWX_SCREEN : JIWX_LIST, nullptr);
        return 0;
      });
    Cell(2, 7, [](HriKx_v* ctx) -> u64 {
      Made->Repeats.push_back(CursorOf(ctx)->Repeat);
      Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &Made->Last);
      return 0;
    });
    Cell(2, 21, [](HriKx_v* ctx) -> u64 {
      Hrx0_Ta__Cursor* c = CursorOf(ctx);
      Made->Adds.emplace_back(c->ElementSlot, c->Current);
      Hri1_Sz__JzSpy_At(ctx, c->ElementSlot)->Reference = Made->Made;
      Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &Made->Made);
      return 0;
    });
    Cell(2, 17, [](HriKx_v* ctx) -> u64 {
      Made->Removed.push_back(Hri1_Sz__JzSpy_At(ctx, CursorOf(ctx)->ElementSlot)->Reference);
      return 0;
    });
  }
  static Hrx0_Ta__Cursor* CursorOf(HriKx_v* ctx) {
    return (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data;
  }

  // Element rows of a study box: `count` zeroed rows of `bytes`, typed.
  u8* Elements(u32 id, u32 bytes, u32 count, u32 type) { return Rows(id, bytes, count, type); }
  static u8* RowAt(u8* first, u32 bytes, u32 i) { return first + (u64)bytes * i; }
};

inline ValueHandlers::Creation* ValueHandlers::Made = nullptr;

}  // namespace orvanta_test
