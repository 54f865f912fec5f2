// The handlers' test store: the runtime's host tables (package 1), package 0,
// the study (4) and the attic (6) with room for their fixed boxes, one brain
// with a mind, and recording cells for the operations handlers chain to.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "HostBox.h"
#include "RuntimeStore.h"
#include "TextValues.h"

namespace orvanta_test {

// A scripted collection walk: (2,3) pushes a list, (2,6) and (2,8) hand out
// the elements in turn in one slot; past the last the slot is emptied.
struct ListScript {
  std::vector<ToVy> Elements;
  std::vector<void*> Data;
  u32 Next = 0, ElementSlot = 0;
};

struct ChainCall {
  u32 Row, Column, SlotType;
  ToVy Reference;
  std::vector<u8> Value;  // the first bytes of the current slot's value
};

class HandlerStore : public RuntimeStore {
 protected:
  static constexpr u32 kBoxes = 192;       // up to the study's box 180
  static constexpr u32 kTextBox = 20;      // the attic's text collection of the fixture
  static std::vector<ChainCall>* Calls;    // what the recording cells saw
  static std::vector<std::pair<u32, std::string>>* Spoken;

  static ListScript* Scripted;

  HriKx_v* B = nullptr;
  ListScript List;
  std::vector<ChainCall> Seen;
  std::vector<std::pair<u32, std::string>> Said;
  SyKwi__BridgeTable Entry{};

  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    // Registry rows 0-6: the fixture makes 0-5; the attic needs row 6.
    KuTi& rows = PackageTable.JxKz_KuTi;
    const KuTi__Pair registry{TxVx_Make(0, 2), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &rows, 7, &registry), 0u);
    rows.Most = rows.Fo = 7;
    for (u32 n : {TXKU_STUDY, TXKU_ATTIC}) Grow(n);
    B = MindBrain(2);
    B->Status = 0;
    Calls = &Seen;
    Spoken = &Said;
    Entry = SyKwi__Table;
    Entry.Speak = [](HriKx_v*, u32 voice, const char* text) {
      Spoken->emplace_back(voice, text);
      return 0;
    };
    SyKi_l.SyKwi = &Entry;
    SyKi_l.Flags = 0;
    // As in the program: package 0 holds no lane-3 records (no verb rows, no
    // account record), and the first known user is the notes' sender.
    Collection(0, 3)->JxKz_KuTi.Most = 0;
    Rows(JIWX_KNOWN_USERS, 184, 1, 319);
  }
  void TearDown() override {
    Scripted = nullptr;
    Calls = nullptr;
    Spoken = nullptr;
    RuntimeStore::TearDown();
  }

  void ScriptedList() {
    Scripted = &List;
    Cell(2, 3, [](HriKx_v* ctx) -> u64 {
      Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JIWX_LIST, nullptr);
      return 0;
    });
    Cell(2, 6, [](HriKx_v* ctx) -> u64 { return ListStep(ctx, true); });
    Cell(2, 8, [](HriKx_v* ctx) -> u64 { return ListStep(ctx, false); });
  }
  static u64 ListStep(HriKx_v* ctx, bool first) {
    if (first) Scripted->ElementSlot = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, Scripted->ElementSlot);
    if (Scripted->Next < Scripted->Elements.size()) {
      s->Kind = 2;
      s->Reference = Scripted->Elements[Scripted->Next];
      s->Data = Scripted->Data[Scripted->Next];
      Scripted->Next++;
    } else {
      s->Reference = ToVy{};
    }
    return 0;
  }

  // Package n made with kBoxes collection records.
  void Grow(u32 n) {
    MakePackage(n);
    TxKu__Header* h = Package(n);
    const KuTi__Pair pair{TxVx_Make(n, 1), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &h->Collections, kBoxes, &pair), 0u);
    // Records past the lanes are unwritten block memory: free gates, no items.
    memset(h->Collections.Data + 8 * sizeof(JxKo__Ti_t), 0, (kBoxes - 8) * sizeof(JxKo__Ti_t));
    h->Collections.Most = h->Collections.Fo = kBoxes;
    Collection(n, 1)->JxKz_KuTi = h->Collections;
  }

  // A fixed record: `count` zeroed rows of `bytes`; answers row 0.
  u8* Rows(u32 id, u32 bytes, u32 count = 1, u32 item_type = 900) {
    JxKo__Ti_t* jx = MakeCollection(TxVx_Package(id), TxVx_Index(id), item_type, bytes, count, 0);
    if (!jx) return nullptr;
    memset(jx->JxKz_KuTi.Data, 0, (u64)bytes * count);
    return jx->JxKz_KuTi.Data;
  }

  // A stored text in the attic's text collection; answers its reference.
  u64 Text(const char* text) {
    JxKo__Ti_t* texts = Collection(TXKU_ATTIC, kTextBox);
    if (!texts->ItemType) {
      texts = MakeCollection(TXKU_ATTIC, kTextBox, DRUVY_ITEM_TYPE, 1, 0, 1);
      texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    }
    u64 reference = DruVy_Make(TXKU_ATTIC_BASE | kTextBox, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(&Brain, &reference, text, 256), 0u);
    return reference;
  }

  // The host row with the user's display name and export folder.
  Hrz4_Bu__Yz_t* Host(const char* name, const char* export_folder = nullptr) {
    auto* host = (Hrz4_Bu__Yz_t*)Rows(JIWX_HOST_BOXES, sizeof(Hrz4_Bu__Yz_t));
    if (name) host->UserDisplayName = Text(name);
    if (export_folder) host->ExportFolder = Text(export_folder);
    return host;
  }

  // Cell (row, column) records what it is handed.
  template <u32 R, u32 C>
  static u64 Record(HriKx_v* ctx) {
    const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
    ChainCall call{R, C, Hri1_Sz__JzSpy__Jy_wu(s), s->Reference, {}};
    if (s->Data && call.SlotType) call.Value.assign((const u8*)s->Data, (const u8*)s->Data + 4);
    Calls->push_back(call);
    return 0;
  }
  template <u32 R, u32 C>
  void Recorder() {
    Cell(R, C, Record<R, C>);
  }
  std::vector<std::pair<u32, u32>> Chained() const {
    std::vector<std::pair<u32, u32>> v;
    for (const ChainCall& c : Seen) v.emplace_back(c.Row, c.Column);
    return v;
  }
  u32 StubLines(const std::string& name) { return (u32)FindLog("Fn STUB_ONLY = " + name, ORV_STUB_ONLY_CODE).size(); }
};

inline std::vector<ChainCall>* HandlerStore::Calls = nullptr;
inline ListScript* HandlerStore::Scripted = nullptr;
inline std::vector<std::pair<u32, std::string>>* HandlerStore::Spoken = nullptr;

}  // namespace orvanta_test
