// Text collections for tests: empty text collections made in the store
// fixture's packages, and the decoded form of a text value.
#pragma once

#include <string.h>

#include <string>

#include "StoreFixture.h"
#include "TextValues.h"

namespace orvanta_test {

class TextStore : public StoreFixture {
 protected:
  static constexpr u32 kTexts = 20;  // package 5's text collection
  static constexpr u32 kTextId = (5u << 22) | kTexts;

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
