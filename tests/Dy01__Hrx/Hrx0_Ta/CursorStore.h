// A record store with a brain that has a working stack, and collections of
// package 5 made as blocks of every order, for the cursor and collection
// operation tests. Everything runs through the operation table.
#pragma once

#include <string.h>
#include <unistd.h>

#include <vector>

#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "StoreFixture.h"

namespace orvanta_test {

// Elements: a u32 (or f64) key at byte 0, then the link record.
constexpr u32 kElementType = 565;  // 16-byte values
constexpr u8 kLinks16 = 1, kLinks32 = 2, kListed = 4, kTimed = 0xC, kGroupedBit = 0x20;

class CursorStore : public StoreFixture {
 protected:
  std::vector<JzNz__Ti_t> Frames = std::vector<JzNz__Ti_t>(8);
  std::vector<JzSpy__Ti_t> Slots = std::vector<JzSpy__Ti_t>(65536);
  std::vector<u8> Data = std::vector<u8>(kThinkingSpaceSize);
  u8 Mind[128]{};  // a mind at depth 1

  void SetUp() override {
    StoreFixture::SetUp();
    Brain.TopicFrame = &Frames[1];
    Brain.Slots = Slots.data();
    Brain.DataArea = Data.data();
    Brain.Mind = (JzKo__Ti_t*)Mind;
    Brain.Mind->Depth = 1;
    Brain.Mind->MaxDepth = 128;
    Frames[1].NextFree = 10;
  }

  // Collection c of package 5 as a block: strategy, layout bits, key type,
  // base size (the key's room), capacity; grouped layouts get `groups` empty
  // groups. The block starts empty.
  u32 MakeBlock(u32 c, u8 strategy, u8 layout_bits, u8 key_type, u32 base, u32 capacity, u32 groups = 0,
                u8 parts = 0) {
    JxKo__Ti_t* jx = Collection(5, c);
    EXPECT_NE(jx, nullptr);
    const u32 id = TxVx_Make(5, c);
    memset(jx, 0, sizeof *jx);
    const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 1), c);
    memcpy(&jx->NameRef, &name, 8);
    jx->ItemType = jx->ItemTypeCopy = kElementType;
    TaDx item{};
    item.ElementType = kElementType;
    item.KindWord = Tx_TiJy__JxKz_k;
    item.KeyType = 113;
    item.LayoutBits = layout_bits;
    item.Parts = (u8)(key_type << 3 | parts);
    item.Strategy = strategy;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    EXPECT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, base, 0, capacity, &item, 1), 0u);
    jx->JxKz_KuTi.Most = jx->JxKz_KuTi.Fo = 0;
    if (groups) {
      TaDx g{};
      g.ElementType = JXRE_TYPE;
      g.KindWord = Tx_TiJy__JxRe_k;
      const KuTi__Pair gp{id, Tx_TiJy__JxRe_k};
      EXPECT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxRe_KuTi, &gp, KUTI_FLAGS_PACKAGE, sizeof(JxRe__Ti_t), groups, groups, &g, 1),
                0u);
      for (u32 i = 0; i < groups; ++i) ((JxRe__Ti_t*)jx->JxRe_KuTi.Data)[i] = {0xFFFFFFFF, 0, 0, 0};
    }
    return id;
  }
  KuTi* Items(u32 c) { return &Collection(5, c)->JxKz_KuTi; }

  u16 Top() { return (u16)(Frames[1].NextFree - 1); }
  JzSpy__Ti_t& At(u32 slot) { return *Hri1_Sz__JzSpy_p(&Brain, slot); }
  Hrx0_Ta__Cursor* CursorAt(u16 slot) { return (Hrx0_Ta__Cursor*)At(slot).Data; }
  u32 TypeAt(u32 slot) {
    const u32 k = At(slot).Reference.Brz_NoVy.KiTo_q;
    return KiTo_TiJy(k) == 3 ? KiTo_JzGre_Jy(k) : At(slot).Reference.Brz_NoVy.TiNy_wJy;
  }

  // Runs (2, column) with the slot current.
  void Run(u32 column, u16 current) {
    Frames[1].CurrentSlot = current;
    Hrx5_Ji__JiWxTra__TxTi__Gru(&Brain, HRX0_TA_ROW, column);
  }
  // A cursor over what the reference names through (2, column): its slot.
  u16 CursorOver(const ToVy& r, u32 column = HRX0_TA_COL_CONTENTS_CURSOR) {
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(&Brain, JZSPY_KIND_REFERENCE, &r, nullptr);
    Run(column, n);
    return Frames[1].CurrentSlot;
  }
  u16 CursorOverItems(u32 c) { return CursorOver(ToVy{0, TxVx_Make(5, c), {JXKO_ITEM_TYPE, 0x504}}); }
  u16 CursorOverGroup(u32 c, u32 g) { return CursorOver(ToVy{g, TxVx_Make(5, c), {JXRE_TYPE, Tx_TiJy__JxRe_k}}); }

  // A value of the element type holding the key.
  template <typename K>
  u16 PushKey(K key) {
    u8 v[16]{};
    memcpy(v, &key, sizeof key);
    return Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, kElementType, v);
  }
  // Add-begin and add-end of a key: the new element's index (none on failure).
  template <typename K>
  u32 Add(u16 cursor, K key) {
    CursorAt(cursor)->ElementSlot = PushKey(key);
    Run(HRX0_TA_COL_ADD_BEGIN, cursor);
    if (Brain.Status != 0) return 0xFFFFFFFF;
    const u32 i = At(CursorAt(cursor)->ElementSlot).Reference.Ti;
    Run(HRX0_TA_COL_ADD_END, cursor);
    return i;
  }
  // Points the cursor at element i (a reference slot) for remove / re-key.
  void Point(u16 cursor, u32 i) {
    Hrx0_Ta__Cursor* c = CursorAt(cursor);
    c->ElementSlot = Hri1_Sz__JzSpyCha__Ti__JzSpy_w(&Brain, JZSPY_KIND_REFERENCE, (const Hrx0_Ta__Zz__Jy*)c,
                                                     c->Block->Data + (size_t)i * c->ElementSize, i);
  }
  // The element index the cursor's current-element slot stands on, or none.
  u32 Standing(u16 cursor) {
    const JzSpy__Ti_t& s = At(CursorAt(cursor)->ElementSlot);
    return TypeAt(CursorAt(cursor)->ElementSlot) == 0 ? 0xFFFFFFFF : s.Reference.Ti;
  }
  u32 Count(u16 cursor) {
    Run(HRX0_TA_COL_COUNT, cursor);
    u32 n;
    memcpy(&n, At(Top()).Data, 4);
    return n;
  }
  // Inside a death test: the fatal report prints on standard output.
  static void OutputToStderr() { dup2(2, 1); }
  bool GatesEmpty() {
    for (YxToGate* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
};

}  // namespace orvanta_test
