// The element families' test store: the handlers' store with the built-in
// types seeded into package 0 (so member paths resolve through the real type
// records), element tables of the layout engine's kinds in the study, and an
// operand list that names one element as s[0].
#pragma once

#include <string.h>

#include <vector>

#include "HandlerStore.h"
#include "Hrx1_To.h"

namespace orvanta_test {

class ElementStore : public HandlerStore {
 protected:
  static constexpr u32 kRows = 4;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
    Recorder<4, 1>();
    ClearLog();
  }

  // The study box that holds elements of `type` in this store.
  static u32 Table(u32 type) {
    constexpr std::pair<u32, u32> kBoxes[] = {{868, 40}, {869, 41}, {870, 42}, {873, 43},
                                              {875, 44}, {229, 45}, {867, 46}, {379, 47}};
    for (auto [t, box] : kBoxes)
      if (t == type) return TXKU_STUDY_BASE | box;
    return TXKU_STUDY_BASE | 48;
  }
  // kRows zeroed elements of `type`, `size` bytes each; answers element 0.
  u8* Elements(u32 type, u32 size) {
    return Rows(Table(type), size, kRows, type);
  }
  // Elements sit at the block's element size, which the store rounds up.
  KuTi* Block(u32 type) { return &Collection(TXKU_STUDY, TxVx_Index(Table(type)))->JxKz_KuTi; }
  u8* Element(u32 type, u32 i = 0) { return Block(type)->Data + (u64)Block(type)->ElementSize * i; }
  u32 Stride(u32 type) { return Block(type)->ElementSize; }
  std::vector<u8> Bytes(u32 type) {
    const u8* d = Block(type)->Data;
    return std::vector<u8>(d, d + (u64)Block(type)->ElementSize * kRows);
  }
  static ToVy Ref(u32 type, u32 i = 0) { return ToVy{i, Table(type), {type, Tx_TiJy__JxKz_k}}; }

  // Pushes `operand` as a typed reference and a list (of `list_type`) naming
  // it as s[0]; the list is the current slot. Answers s[0]'s index.
  u16 Operand(const ToVy& operand, u32 list_type = JIWX_USER_NOTE) {
    const u16 s0 = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &operand);
    u16 list = 0;
    JzSpy__Ti_t* l = JiWx__Push(B, list_type, nullptr, &list);
    EXPECT_NE(l, nullptr);
    if (l) memcpy(l->Data, &s0, 2);
    B->TopicFrame->CurrentSlot = list;
    return s0;
  }
  void Inputs(f32 x, f32 y, f32 z, f32 w) {
    B->Mind->NeWx[0] = x;
    B->Mind->NeWx[1] = y;
    B->Mind->NeWx[2] = z;
    B->Mind->NeWx[3] = w;
  }
  u64 Run(u32 row, u32 column) { return Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column); }
  u32 ErrorRuns() const {
    u32 n = 0;
    for (const ChainCall& c : Seen) n += c.Row == 4 && c.Column == 1;
    return n;
  }

  template <typename T>
  static T Get(const u8* p, u32 at) {
    T v;
    memcpy(&v, p + at, sizeof v);
    return v;
  }
  template <typename T>
  static void Put(u8* p, u32 at, T v) {
    memcpy(p + at, &v, sizeof v);
  }
  template <typename T>
  static void Put(std::vector<u8>& p, u32 at, T v) {
    memcpy(p.data() + at, &v, sizeof v);
  }
};

}  // namespace orvanta_test
