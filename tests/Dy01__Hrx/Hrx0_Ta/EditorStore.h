// The cursor store with an editor: records of every lane can be created and
// named through the real collection operations.
#pragma once

#include <string.h>

#include <utility>
#include <vector>

#include "CursorStore.h"
#include "TextValues.h"

namespace orvanta_test {

// Binds the editor record `editor` (element 1 of collection `editors`, item
// 0 leading to it) to a mind: package 5 its root, pool 1, the package block
// flags, field descriptors in collection `fields`, culture = text collection
// `texts` (both of package 5). Answers the editor.
inline u8* BindEditor(u8* mind, u8* item0, u8* editor, u32 editors, u32 fields_index, u32 texts) {
  const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
  memcpy(mind + 16, &first, 8);
  memset(item0, 0, 256);
  memset(editor, 0, 256);
  memcpy(item0 + 16, &second, 8);
  const u32 root = TxVx_Make(5, 0), pool = 1, fields = TxVx_Make(5, fields_index), culture = TxVx_Make(5, texts);
  const u16 flags = KUTI_FLAGS_PACKAGE;
  memcpy(editor + 8, &root, 4);
  memcpy(editor + 20, &culture, 4);
  memcpy(editor + 52, &fields, 4);
  memcpy(editor + 104, &pool, 4);
  memcpy(editor + 128, &flags, 2);
  return editor;
}

// The cursor store with a mind that can open topics, an editor record for
// package 5 (pool 1, the package block flags, field descriptors in
// collection 27, culture = text collection 20) and package 0's type lane
// grown (450 records unless a fixture asks for more), so that type sizes
// (byte 140) can be read.
class EditorStore : public CursorStore {
 protected:
  static constexpr u32 kEditors = 23, kTexts = 20;
  static constexpr u32 kSmallType = 5, kSmallSize = 40;

  // The type records the fixture names, with their sizes; fixtures of other
  // subsystems give their own.
  virtual u32 TypeRecords() const { return 450; }
  virtual std::vector<std::pair<u32, u32>> TypeSizes() const {
    return {{kSmallType, kSmallSize}, {137u, 24u}, {446u, 48u}};
  }

  void SetUp() override {
    CursorStore::SetUp();
    Brain.Mind->Depth = 1;
    Brain.Mind->MaxDepth = 128;
    SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
    MakeCollection(5, kEditors, 700, 256, 2, 0);
    Editor = BindEditor(Mind, Record(5, kEditors, 0), Record(5, kEditors, 1), TxVx_Make(5, kEditors), kFields, kTexts);
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;

    JxKo__Ti_t* types = Collection(0, 7);
    const KuTi__Pair pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, TypeRecords(), &pair), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = TypeRecords();
    for (auto [type, size] : TypeSizes()) {
      u8* t = Record(0, 7, type);
      memset(t, 0, 608);
      memcpy(t + 8, "\1\0\0\0\1\0\0\0", 8);  // named
      memcpy(t + 140, &size, 4);
    }
    Frames[1].NextFree = 10;
  }
  u8* Editor = nullptr;
  u16 Depth() { return Brain.Mind->Depth; }
  const KuTi* Sub(u32 id, u32 lane, u32 sub) {
    return TxKo_KuTi(Record(TxVx_Package(id), lane, TxVx_Index(id)), sub);
  }
  u32 FreeBytes() { return Pool->ListBytes[HRX6_TIHO]; }
};

}  // namespace orvanta_test
