// The box steps' test store: the editor store with an art bank, a layout box,
// its content group of bank items and the editor's text and group element
// rows, every collection change going through the real cursor operations.
#pragma once

#include <string.h>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "Hri3_Ne.h"

namespace orvanta_test {

class BoxStore : public EditorStore {
 protected:
  static constexpr u32 kBank = 24, kBoxes = 25, kContent = 26, kTextRows = 28, kGroupRows = 29, kEditorRows = 30;
  static constexpr u32 kLine = 256, kItem = 88, kShape = 192;  // the catalogue's sizes
  u32 TypeRecords() const override { return 900; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    return {{HRI3_BANK_ITEM_TYPE, kItem}, {HRI3_TEXT_ELEMENT_TYPE, kLine}, {HRI3_GROUP_ELEMENT_TYPE, kShape},
            {BYBZ_TYPE, (u32)sizeof(ByBz)}, {ART_INSTANCE_TYPE, (u32)sizeof(ArtInstance)}};
  }
  // A grouped array of `type` elements with `groups` empty groups.
  void Rows(u32 c, u32 type, u32 size, u32 groups) {
    MakeBlock(c, 1, kGroupedBit, 0, size, 8, groups);
    JxKo__Ti_t* jx = Collection(5, c);
    jx->ItemType = jx->ItemTypeCopy = type;
    jx->JxKz_KuTi.Ta.ElementType = type;
  }
  // Appends a copy of `bytes` (a value of `type`) to group g of collection c
  // through the cursor operations: the new element's index.
  u32 Append(u32 c, u32 g, u32 type, const void* bytes) {
    const u16 s = CursorOverGroup(c, g);
    CursorAt(s)->ElementSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, type, bytes);
    Run(HRX0_TA_COL_ADD_BEGIN, s);
    const u32 i = At(CursorAt(s)->ElementSlot).Reference.Ti;
    Run(HRX0_TA_COL_ADD_END, s);
    return i;
  }
  void SetUp() override {
    EditorStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(MakeCollection(5, kBank, ART_INSTANCE_TYPE, sizeof(ArtInstance), 2, 0));
    ASSERT_TRUE(MakeCollection(5, kBoxes, BYBZ_TYPE, sizeof(ByBz), 2, 0));
    ASSERT_TRUE(MakeCollection(5, kEditorRows, 700, 256, 1, 0));
    memset(Collection(5, kBank)->JxKz_KuTi.Data, 0, sizeof(ArtInstance) * 2);
    memset(Collection(5, kBoxes)->JxKz_KuTi.Data, 0, sizeof(ByBz) * 2);
    memset(Record(5, kEditorRows, 0), 0, 256);
    Rows(kContent, HRI3_BANK_ITEM_TYPE, kItem, 2);
    Rows(kTextRows, HRI3_TEXT_ELEMENT_TYPE, kLine, 1);
    Rows(kGroupRows, HRI3_GROUP_ELEMENT_TYPE, kShape, 1);
    // Group 0 of the content holds element 0, the blank bank item.
    Append(kContent, 0, HRI3_BANK_ITEM_TYPE, nullptr);
    ASSERT_EQ(Brain.Status, 0) << All();
    ASSERT_EQ(Items(kContent)->Fo, 1u);

    u8* editor = Record(5, kEditorRows, 0);
    const u64 texts = R(kTextRows, 0), groups = R(kGroupRows, 0);
    memcpy(editor + 160, &texts, 8);
    memcpy(editor + 184, &groups, 8);
    ByBz& b = Box();
    b.ContentGroup = R(kContent, 1);
    b.Editor = R(kEditorRows, 0);
    const ToVy subject{1, TxVx_Make(5, kBoxes), {BYBZ_TYPE, Tx_TiJy__JxKz_k}};
    memcpy(&b.Subject, &subject, 16);
    Art().Shows = R(kBoxes, 0);
    Art().State = 1u << 19;
  }
  static u64 R(u32 c, u32 i) { return Hrx0_Ta__ElementRefMake(TxVx_Make(5, c), i); }
  ArtInstance& Art(u32 i = 0) { return *(ArtInstance*)Record(5, kBank, i); }
  ByBz& Box(u32 i = 0) { return *(ByBz*)Record(5, kBoxes, i); }
  const JxRe__Ti_t& Group(u32 c, u32 g) { return ((const JxRe__Ti_t*)Collection(5, c)->JxRe_KuTi.Data)[g]; }
  u32 Lines() { return Group(kContent, 1).ItemCount; }
  template <typename T>
  static T Word(const u8* e, u32 at) {
    T v;
    memcpy(&v, e + at, sizeof v);
    return v;
  }
};

}  // namespace orvanta_test
