// The cursor store with what the record creator needs: a mind that opens
// topics, an editor record for package 5 (pool 1, package block flags, field
// descriptors in collection 27, culture = text collection 20) and package
// 0's type lane grown to 600 records with the sizes (byte 140) of the types
// the replicas and signals use.
#pragma once

#include <string.h>

#include <initializer_list>
#include <utility>

#include "../Hrx0_Ta/CursorStore.h"
#include "TextValues.h"

namespace orvanta_test {

class CreatorStore : public CursorStore {
 protected:
  static constexpr u32 kEditors = 23, kTexts = 20;

  void SetUp() override {
    CursorStore::SetUp();
    Brain.Mind->Depth = 1;
    Brain.Mind->MaxDepth = 128;
    SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
    MakeCollection(5, kEditors, 700, 256, 2, 0);
    const u32 editors = TxVx_Make(5, kEditors);
    const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
    memcpy(Mind + 16, &first, 8);
    u8* item0 = Record(5, kEditors, 0);
    u8* editor = Record(5, kEditors, 1);
    memset(item0, 0, 256);
    memset(editor, 0, 256);
    memcpy(item0 + 16, &second, 8);
    const u32 root = TxVx_Make(5, 0), pool = 1, fields = TxVx_Make(5, kFields), culture = TxVx_Make(5, kTexts);
    const u16 flags = KUTI_FLAGS_PACKAGE;
    memcpy(editor + 8, &root, 4);
    memcpy(editor + 20, &culture, 4);
    memcpy(editor + 52, &fields, 4);
    memcpy(editor + 104, &pool, 4);
    memcpy(editor + 128, &flags, 2);
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;

    JxKo__Ti_t* types = Collection(0, 7);
    const KuTi__Pair pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, 600, &pair), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = 600;
    for (auto [type, size] : {std::pair{137u, 2u}, {142u, 4u}, {446u, 48u}, {447u, 48u}, {547u, 48u}, {550u, 56u}}) {
      u8* t = Record(0, 7, type);
      memset(t, 0, 608);
      memcpy(t + 8, "\1\0\0\0\1\0\0\0", 8);  // named
      memcpy(t + 140, &size, 4);
    }
    Frames[1].NextFree = 10;
  }
};

}  // namespace orvanta_test
