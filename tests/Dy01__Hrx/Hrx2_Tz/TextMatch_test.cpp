#include <stdlib.h>

#include <random>

#include "TextSupport.h"

namespace orvanta_test {
namespace {

// A text collection shaped like a skeleton's: its group block created with
// room for many groups, none used yet (the rest of the block zeroed).
class SizedTexts : public TextStore {
 protected:
  static constexpr u32 kCapacity = 64;

  void SetUp() override {
    TextStore::SetUp();
    JxKo__Ti_t* jx = Collection(5, kTexts);
    ASSERT_NE(jx, nullptr);
    MakeCollectionBlock(&jx->JxRe_KuTi, kTextId, JXRE_TYPE, Tx_TiJy__JxRe_k, sizeof(JxRe__Ti_t), kCapacity);
    jx->JxRe_KuTi.Fo = 0;
  }

  u32 Used() { return Collection(5, kTexts)->JxRe_KuTi.Fo; }
};

// The newest of the made groups holding exactly these bytes.
u32 Newest(const std::vector<std::string>& made, const std::string& text) {
  for (u32 i = (u32)made.size(); i-- > 0;)
    if (made[i] == text) return i;
  return DRUVY_NONE;
}

// Makes, rewrites and matches short texts over a two-letter alphabet, so
// equal texts abound, past the block's first capacity; every match must be
// the newest equal text among the groups made so far.
TEST_F(SizedTexts, MatchIsTheNewestEqualMadeText) {
  std::mt19937 rng(20261213);
  const u32 rounds = getenv("ORVANTA_LONG_TESTS") ? 200000 : 3000;
  std::vector<std::string> made;
  auto random_text = [&] {
    std::string t(rng() % 4, 'a');
    for (char& ch : t) ch = "ab\xFF"[rng() % 3];
    return t;
  };
  for (u32 round = 0; round < rounds; ++round) {
    const std::string t = random_text();
    const u8* bytes = (const u8*)t.data();
    switch (rng() % 4) {
      case 0: {  // a new group, equal or not to earlier ones
        u64 ref = DruVy_Make(kTextId, 0);
        ASSERT_EQ(Hrx2_Tz__DruVy__Cha__SkzDru(&Brain, &ref, bytes, (u32)t.size(), (u32)t.size() + rng() % 3), 0u);
        ASSERT_EQ(DruVy_Group(ref), made.size());
        made.push_back(t);
        break;
      }
      case 1: {  // an earlier text rewritten in its room, its last byte the end code
        if (made.empty()) break;
        const u32 g = rng() % made.size();
        const u32 room = GroupOf(5, kTexts, g)->ItemRoom;
        const u32 n = Hrx2_Tz__DruVy__Chy_SkzDru__Fo_wu(&Brain, kTextId, g, bytes, (u32)t.size());
        ASSERT_EQ(n, t.size() < room ? t.size() : room);
        made[g] = n ? t.substr(0, n - 1) + '\xFF' : std::string();
        break;
      }
      default:
        ASSERT_EQ(Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&Brain, kTextId, bytes, (u32)t.size()), Newest(made, t))
            << "round " << round << " text of " << t.size() << " bytes, " << made.size() << " groups";
    }
    ASSERT_EQ(Used(), made.size());
  }
  EXPECT_GT(made.size(), (size_t)kCapacity);
}

// Interning no text at all (an empty text, not even an end code) into the
// unused rest of a sized block: it gets a group of its own, which the texts
// made after it leave alone.
TEST_F(SizedTexts, InternedEmptyTextKeepsItsGroup) {
  u64 empty = DruVy_Make(kTextId, 0), again = DruVy_Make(kTextId, 0);
  const u32 g = Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &empty, nullptr);
  EXPECT_LT(g, Used());
  EXPECT_EQ(Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &again, nullptr), g);
  for (u32 i = 0; i < kCapacity; ++i) {
    u64 ref = DruVy_Make(kTextId, 0);
    ASSERT_NE(Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &ref, ("filler " + std::to_string(i)).c_str()), g);
  }
  EXPECT_EQ(Show(empty), "");
  EXPECT_EQ(GroupOf(5, kTexts, g)->ItemCount, 0u);
}

}  // namespace
}  // namespace orvanta_test
