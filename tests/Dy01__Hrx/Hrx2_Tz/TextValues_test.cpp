/*
 * Drives the text-group functions against a real collection and checks both what they answer and
 * what they leave in the store. A test starts from a reference that names only its collection; the
 * maker it calls writes the new group into that reference, and later reads and writes go through
 * it. Results are checked as decoded text, as stored bytes and as the group's count and room,
 * because a wrong length or a stray write can hide behind a correct decoded text. Further tests
 * feed in collections and group records that can't be used, and a last fixture covers building a
 * whole collection from a list of texts.
 */
#include <random>

#include "TextSupport.h"

namespace orvanta_test {
namespace {

using Texts = TextStore;

// A reference with group 0 as a placeholder. The makers take the collection from it and overwrite
// it with the group they made, or with the fallback when they fail.
u64 In(u32 collection) { return DruVy_Make(collection, 0); }

// The second interning must add neither a group nor items, so the item count is taken between the
// two calls and compared afterwards.
TEST_F(Texts, InterningTwiceGivesOneGroup) {
  u64 a = In(kTextId), b = In(kTextId);
  const u32 g = Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &a, "Lamp");
  const u32 items = Collection(5, kTexts)->JxKz_KuTi.Fo;
  EXPECT_EQ(Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &b, "Lamp"), g);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Collection(5, kTexts)->JxKz_KuTi.Fo, items);
  EXPECT_EQ(Collection(5, kTexts)->JxRe_KuTi.Fo, 1u);
  EXPECT_EQ(Show(a), "Lamp");
  // A text that merely begins with an interned one is a different text, so "Lamps" gets the next
  // group instead of sharing the group of "Lamp".
  u64 c = In(kTextId);
  EXPECT_EQ(Hrx2_Tz__DruVy__Cha__NxDy_Utf8_2048(&Brain, &c, "Lamps"), g + 1);
}

// Groups 0, 1 and 2 hold three, two and three bytes. The three-byte search must answer 2, not 0,
// and the two-byte search 1. The rooms differ from the counts (group 1 has two bytes in a room of
// 3, group 2 three in a room of 8), so a match has to compare the count and not the room.
TEST_F(Texts, MatchingFindsTheLaterOfEqualTexts) {
  const u8 text[] = {'a', 'b', 0xFF};
  u64 first = In(kTextId), other = In(kTextId), second = In(kTextId);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__SkzDru(&Brain, &first, text, 3, 3), 0u);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__SkzDru(&Brain, &other, text, 2, 3), 0u);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__SkzDru(&Brain, &second, text, 3, 8), 0u);
  EXPECT_EQ(Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&Brain, kTextId, text, 3), DruVy_Group(second));
  EXPECT_EQ(Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&Brain, kTextId, text, 2), DruVy_Group(other));
  const u8 none[] = {'a', 'c', 0xFF};
  EXPECT_EQ(Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&Brain, kTextId, none, 3), DRUVY_NONE);
  EXPECT_EQ(Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&Brain, TxVx_Make(5, 31), text, 3), DRUVY_NONE);
}

// The last byte written is the end code 0xFF, in place of a source byte. Ten digits into a room of
// 6 store "01234" and 0xFF and answer 6; three digits into a room of 12 store "01" and 0xFF and
// answer 3. With length 0 or room 0 nothing is written, not even the end code.
TEST_F(Texts, SetCompactBytesStaysInTheRoom) {
  const u8 source[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const struct {
    const char* what;
    u32 room, length, want;
    std::string bytes;
  } rows[] = {
      {"cut to the room", 6, 10, 6, std::string("01234\xFF", 6)},
      {"shorter than the room", 12, 3, 3, std::string("01\xFF", 3)},
      {"nothing: length 0, no copy", 6, 0, 0, ""},
      {"room 0", 0, 10, 0, ""},
  };
  for (auto& r : rows) {
    u64 t = In(kTextId);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &t, r.room), 0u) << r.what;
    // Taken after the group was made, when its room is already reserved, so a write that took new
    // items from the block would show up as a higher count.
    const u32 after = Collection(5, kTexts)->JxKz_KuTi.Fo;
    EXPECT_EQ(Hrx2_Tz__DruVy__Chy_SkzDru__Fo_wu(&Brain, kTextId, DruVy_Group(t), source, r.length), r.want) << r.what;
    EXPECT_EQ(Bytes(t), r.bytes) << r.what;
    EXPECT_EQ(GroupOf(5, kTexts, DruVy_Group(t))->ItemCount, r.want) << r.what;
    EXPECT_EQ(Collection(5, kTexts)->JxKz_KuTi.Fo, after) << r.what;
  }
}

TEST_F(Texts, WritersClearSetAndAppend) {
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  u64 t = In(kTextId);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &t, 40), 0u);
  EXPECT_EQ(Show(t), "");
  Hrx2_Tz__DruVy__Zo_utf8(&Brain, kTextId, DruVy_Group(t), "Свет", &view);
  EXPECT_EQ(Show(t), "Свет");
  // The second part continues in the window the first ended in.
  Hrx2_Tz__DruVy__Zo_utf8(&Brain, kTextId, DruVy_Group(t), "ab", &view);
  EXPECT_EQ(Show(t), "Светab");
  // Unlike the two appends above, this writer replaces: nothing of the earlier text may remain.
  Hrx2_Tz__DruVy__Chy_utf8(&Brain, kTextId, DruVy_Group(t), "Lamp", &view);
  EXPECT_EQ(Show(t), "Lamp");
  Hrx2_Tz__DruVy__ChyStz(&Brain, kTextId, DruVy_Group(t));
  EXPECT_EQ(GroupOf(5, kTexts, DruVy_Group(t))->ItemCount, 0u);
  EXPECT_EQ(Show(t), "");

  // A text whose length equals its room takes nothing more.
  u64 full = In(kTextId);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &full, "Lamp", 128), 0u);
  // A copy of the record, not the pointer: the pointer leads into the block itself and would show
  // changes made by the append below.
  const JxRe__Ti_t before = *GroupOf(5, kTexts, DruVy_Group(full));
  // The append is refused only because no room is left, so the test first makes sure that this
  // text fills its room.
  ASSERT_EQ(before.ItemCount, before.ItemRoom);
  const std::string bytes = Bytes(full);
  Hrx2_Tz__DruVy__Zo_utf8(&Brain, kTextId, DruVy_Group(full), "more", &view);
  EXPECT_EQ(GroupOf(5, kTexts, DruVy_Group(full))->ItemCount, before.ItemCount);
  EXPECT_EQ(Bytes(full), bytes);
  // A long UTF-8 text set into a small room is cut there and still decodes.
  u64 small = In(kTextId);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &small, 5), 0u);
  Hrx2_Tz__DruVy__Chy_utf8(&Brain, kTextId, DruVy_Group(small), "a long text", &view);
  EXPECT_LE(GroupOf(5, kTexts, DruVy_Group(small))->ItemCount, 5u);
  // rfind from position 0 answers 0 exactly when the shown text is a prefix of the long one. An
  // empty result would pass as well.
  EXPECT_EQ(std::string("a long text").rfind(Show(small), 0), 0u);
}

// The two readers differ for a reference with collection 0. The decoder shows nothing, while the
// byte reader gives the bytes of the language collection's group 0, even though the reference asks
// for 5 and only group 0 was made.
TEST_F(Texts, ZeroCollectionWordReadsTheLanguageTexts) {
  ASSERT_NE(MakeTextCollection(0, DRUVY_LANGUAGE_COLLECTION), nullptr);
  u64 lang = DruVy_Make(DRUVY_LANGUAGE_COLLECTION, 0);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &lang, "English", 64), 0u);
  ASSERT_EQ(DruVy_Group(lang), 0u);
  const u64 five = DruVy_Make(0, 5);
  EXPECT_EQ(Show(five), "");
  EXPECT_EQ(Bytes(five), Bytes(lang));
  EXPECT_FALSE(Bytes(five).empty());
}

// Four collections that can't take a text: one not made, one in another package, one that doesn't
// hold texts, and 0. Each maker must replace the caller's reference with the fallback, which reads
// as an empty text.
TEST_F(Texts, FailedCreationLeavesTheFallback) {
  const u32 missing = TxVx_Make(5, 31), unloaded = TxVx_Make(3, 20), not_text = TxVx_Make(5, 3);
  for (u32 collection : {missing, unloaded, not_text, 0u}) {
    u64 t = In(collection);
    EXPECT_NE(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &t, 8), 0u) << std::hex << collection;
    EXPECT_EQ(t, DRUVY_FALLBACK);
    // The low bits are set beforehand to show that a leftover value in the reference is
    // overwritten on failure too.
    t = In(collection) | 7;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &t, "x");
    EXPECT_EQ(t, DRUVY_FALLBACK);
    t = In(collection);
    Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(&Brain, &t, "x", 8);
    EXPECT_EQ(t, DRUVY_FALLBACK);
  }
  EXPECT_EQ(Show(DRUVY_FALLBACK), "");
}

// Groups read from a damaged or hostile store: each reads as missing, the
// writers leave it alone and the reason is logged.
TEST_F(Texts, UnsoundGroupsReadAsMissing) {
  u64 t = In(kTextId);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &t, "Lamp", 64), 0u);
  const u32 most = Collection(5, kTexts)->JxKz_KuTi.Most;
  // Each record gives the first item, the count and the room. The room is checked as well as the
  // count: two bytes from 0 fit, but a room of most + 1 doesn't. In the last row 0xFFFFFFF0 + 0x20
  // wraps to 0x10 in 32 bits, which would look like a valid end if the sum weren't guarded.
  const struct {
    const char* what;
    JxRe__Ti_t group;
    const char* log;
  } rows[] = {
      {"fill pattern 5", {0x55555555, 3, 3, 0}, "TEXTJUNK: Trx_DruVy__Fo_1: JxRe 'Jx' = Hrx6_Ku__VxCh*!"},
      {"fill pattern A", {0xAAAAAAAA, 3, 3, 0}, "TEXTJUNK: Trx_DruVy__Fo_1"},
      {"room past the block", {0, 2, most + 1, 0}, "outside its items"},
      {"first past the block", {most, 1, 1, 0}, "outside its items"},
      {"length above room", {0, 5, 4, 0}, "outside its items"},
      {"wrapping first", {0xFFFFFFF0, 1, 0x20, 0}, "outside its items"},
  };
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  for (auto& r : rows) {
    ClearLog();
    *GroupOf(5, kTexts, DruVy_Group(t)) = r.group;
    // Starts at a value no row uses, so the 0 expected below must have been written by the failed
    // read.
    u32 length = 99;
    EXPECT_EQ(KriChe__Hrx1_To__DruVy_p(&Brain, t, &length, nullptr), nullptr) << r.what;
    EXPECT_EQ(length, 0u) << r.what;
    // Counted before Show and the writers run, since they meet the same bad record and may log it
    // again.
    EXPECT_EQ(Find(r.log, 72).size(), 1u) << r.what << "\n" << All();
    EXPECT_EQ(Show(t), "") << r.what;
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, kTextId, DruVy_Group(t), "overwrite", &view);
    Hrx2_Tz__DruVy__Zo_utf8(&Brain, kTextId, DruVy_Group(t), "more", &view);
    Hrx2_Tz__DruVy__ChyStz(&Brain, kTextId, DruVy_Group(t));
    // The whole record is compared, so a writer that repaired or cleared even one field would fail
    // here.
    EXPECT_EQ(memcmp(GroupOf(5, kTexts, DruVy_Group(t)), &r.group, sizeof r.group), 0) << r.what;
  }
  // A group index past the block is simply missing.
  EXPECT_EQ(KriChe__Hrx1_To__DruVy_p(&Brain, DruVy_Make(kTextId, 50), nullptr, nullptr), nullptr);
}

// Random texts of Latin, Cyrillic, CJK and emoji letters: made without
// interning, they read back whole; cut to a room they read back as a prefix.
TEST_F(Texts, RandomTextsRoundTrip) {
  const int count = 10000;
  std::mt19937 rng(32);
  const u32 ranges[][2] = {{'a', 'z'}, {'A', 'Z'}, {0xC0, 0xFF}, {0x410, 0x44F}, {0x4E00, 0x9FFF}, {0x1F600, 0x1F64F},
                           {' ', ' '}};
  // Encodes one code point as UTF-8; each branch is a comma expression whose last value is the
  // byte count. For 0x416, 0x416 >> 6 is 0x10 and the low six bits are 0x16, giving the two bytes
  // 0xD0 0x96. None of the ranges touches the surrogates, so there is no check for them.
  auto append = [](std::string& s, u32 c) {
    char b[4];
    int n = c < 0x80 ? (b[0] = (char)c, 1)
            : c < 0x800 ? (b[0] = (char)(0xC0 | c >> 6), b[1] = (char)(0x80 | (c & 0x3F)), 2)
            : c < 0x10000 ? (b[0] = (char)(0xE0 | c >> 12), b[1] = (char)(0x80 | ((c >> 6) & 0x3F)),
                             b[2] = (char)(0x80 | (c & 0x3F)), 3)
                          : (b[0] = (char)(0xF0 | c >> 18), b[1] = (char)(0x80 | ((c >> 12) & 0x3F)),
                             b[2] = (char)(0x80 | ((c >> 6) & 0x3F)), b[3] = (char)(0x80 | (c & 0x3F)), 4);
    s.append(b, (size_t)n);
  };
  for (int i = 0; i < count; ++i) {
    std::string text;
    const int length = 1 + (int)(rng() % 40);
    for (int k = 0; k < length; ++k) {
      const u32* r = ranges[rng() % 7];
      // The + 1 makes the upper bound reachable, and lets the one-letter range of the space work:
      // it becomes a remainder by 1, which is 0.
      append(text, r[0] + rng() % (r[1] - r[0] + 1));
    }
    u64 t = In(kTextId);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &t, text.c_str(), 2048), 0u) << i;
    ASSERT_EQ(Show(t), text) << i;
    // Every eighth text is also cut, to a room of 1 to 24 bytes, which often ends in the middle of
    // a letter.
    if (i % 8) continue;
    u64 cut = In(kTextId);
    const u32 room = 1 + rng() % 24;
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(&Brain, &cut, text.c_str(), room), 0u);
    ASSERT_LE(GroupOf(5, kTexts, DruVy_Group(cut))->ItemCount, room);
    const std::string shown = Show(cut);
    ASSERT_EQ(text.compare(0, shown.size(), shown), 0) << i << " room " << room;
    // The prefix check alone would accept a text ending in half a letter, so the shown bytes are
    // checked as UTF-8 too.
    ASSERT_TRUE(Utf8__Grx_y(shown.data(), shown.data() + shown.size())) << i;
  }
}

// Adds what the collection creator needs around it: a chain from Mind to editor item 0 and on to
// item 1, which carries the package flag and the id of collection 0 in package 5. Mind is a
// member, so the pointer kept in Brain stays valid for the whole test.
class TextCollections : public TextStore {
 protected:
  static constexpr u32 kEditors = 23;
  u8 Mind[608]{};
  void SetUp() override {
    TextStore::SetUp();
    MakeCollection(5, kEditors, 700, 256, 2, 0);
    const u32 editors = TxVx_Make(5, kEditors);
    const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
    memcpy(Mind + 16, &first, 8);
    u8* item0 = (u8*)Hrx2_Tz__JxKz_p(5, kEditors, 0);
    u8* item1 = (u8*)Hrx2_Tz__JxKz_p(5, kEditors, 1);
    ASSERT_NE(item1, nullptr);
    memcpy(item0 + 16, &second, 8);
    const u16 flags = KUTI_FLAGS_PACKAGE;
    memcpy(item1 + 128, &flags, 2);
    const u32 root = TxVx_Make(5, 0);
    memcpy(item1 + 8, &root, 4);
    Brain.Mind = (JzKo__Ti_t*)Mind;
    SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
  }
};

TEST_F(TextCollections, CreatorInternsItsTexts) {
  const char* texts[] = {"Lamp", "Свет", "Lamp", "灯"};
  // Four texts make three groups: the repeated "Lamp" shares group 0, and the others follow in
  // order of first appearance.
  const u32 id = KriChe__Hrx2_Tz__DruVy__Chz__Cho_Utf8_Jx(&Brain, "s", "t", "d", 0, 4, texts);
  ASSERT_NE(id, 0u) << All();
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ItemType, DRUVY_ITEM_TYPE);
  EXPECT_EQ(c->JxKz_KuTi.ElementSize, 1u);
  EXPECT_EQ(c->JxRe_KuTi.Fo, 3u);
  EXPECT_EQ(Show(DruVy_Make(id, 0)), "Lamp");
  EXPECT_EQ(Show(DruVy_Make(id, 1)), "Свет");
  EXPECT_EQ(Show(DruVy_Make(id, 2)), "灯");

  // No texts and a null list still give a usable collection, whose first interned text becomes
  // group 0.
  const u32 empty = KriChe__Hrx2_Tz__DruVy__Chz__Cho_Utf8_Jx(&Brain, "s", "t", "d", 0, 0, nullptr);
  ASSERT_NE(empty, 0u);
  u64 t = DruVy_Make(empty, 0);
  EXPECT_EQ(Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(&Brain, &t, "later"), 0u);
  EXPECT_EQ(Show(t), "later");
}

}  // namespace
}  // namespace orvanta_test
