// Text collections for tests: empty text collections made in the store
// fixture's packages, and the decoded form of a text value.
#pragma once

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "TextValues.h"

namespace orvanta_test {

class TextStore : public StoreFixture {
 protected:
  static constexpr u32 kTexts = 20;  // package 5's text collection
  static constexpr u32 kTextId = (5u << 22) | kTexts;
  static constexpr u32 kPhraseEntries = 240;  // entries of a phrase table

  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_NE(MakeTextCollection(5, kTexts), nullptr);
  }

  // A text collection without texts (item type 11, one-byte items) whose
  // group block has room for one group.
  JxKo__Ti_t* MakeTextCollection(u32 package, u32 c) {
    JxKo__Ti_t* jx = MakeCollection(package, c, DRUVY_ITEM_TYPE, 1, 0, 1);
    if (jx) jx->JxRe_KuTi.Most = jx->JxRe_KuTi.Fo = 0;
    return jx;
  }

  // A phrase table in collection c: entry e is super-group e
  // with its own text ("entry") and then its phrases. Answers the table.
  u32 MakePhraseTable(u32 package, u32 c, const std::map<u32, std::vector<std::string>>& entries) {
    JxKo__Ti_t* jx = MakeTextCollection(package, c);
    EXPECT_NE(jx, nullptr);
    const u32 table = TxVx_Make(package, c);
    if (!jx) return table;
    MakeCollectionBlock(&jx->JxWy_KuTi, table, JXWY_TYPE, Tx_TiJy__JxWy_k, sizeof(JxWy__Ti_t), kPhraseEntries);
    memset(jx->JxWy_KuTi.Data, 0, kPhraseEntries * sizeof(JxWy__Ti_t));
    for (auto& [e, phrases] : entries) {
      JxWy__Ti_t* s = (JxWy__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&jx->JxWy_KuTi, e);
      s->FirstGroup = jx->JxRe_KuTi.Fo;
      s->GroupCount = s->GroupRoom = (u32)phrases.size() + 1;
      u64 ref = DruVy_Make(table, 0);
      EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, "entry", 64), 0u);
      for (auto& phrase : phrases) {
        ref = DruVy_Make(table, 0);
        EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, phrase.c_str(), 256), 0u);
      }
    }
    return table;
  }

  std::string Show(u64 reference, u64 view_word = 0x100003001ull) {
    const Hre7_Me__TextView view = Hre7_Me__View(view_word);
    std::string out(70000, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), reference);
    out.resize(n ? n - 1 : 0);
    return out;
  }

  JxRe__Ti_t* GroupOf(u32 package, u32 c, u32 g) {
    return (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(package, c)->JxRe_KuTi, g);
  }
  std::string Bytes(u64 reference) {
    u32 length = 0;
    const u8* p = KriChe__Hrx1_To__DruVy_p(&Brain, reference, &length, nullptr);
    return p ? std::string((const char*)p, length) : std::string();
  }
};

}  // namespace orvanta_test
