/*
 * Looks up items of a box by name, title and description and expects the id of the first match, or
 * 0. Make adds items through the real creator, Find searches one store, and UseStore redirects
 * later Make calls to another store. Besides the answer, the tests check that a search leaves no
 * status, open work or held gate behind, apart from the status expected when no cursor is made.
 */
#include <gtest/gtest.h>

#include "../../Hrx0_Ta/EditorStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kBox = 2;

// Items of box 2 (lane 2) made and named by the real creator; the fixture's
// own lane records carry names that are no texts of the store.
class ItemTextSearch : public EditorStore {
 protected:
  // An id of 0 means that nothing was made; it is reported here with the name, so the tests use
  // the result directly.
  u32 Make(const char* name, const char* title, const char* description) {
    const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, kBox, name, title, description, 0, 137, 446, nullptr,
                                               nullptr, nullptr);
    EXPECT_NE(id, 0u) << name << All();
    return id;
  }
  u32 Find(u32 store, const char* name, const char* title, const char* description) {
    return Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(&Brain, store, kBox, name, title, description);
  }
  // The creator takes its store from the root id at byte 8 of Editor, so items made after this
  // call belong to the given store.
  void UseStore(u32 store) {
    const u32 root = TxVx_Make(store, 0);
    memcpy(Editor + 8, &root, 4);
  }
};

TEST_F(ItemTextSearch, FirstItemWhoseTextsEqualTheWantedOnesWithoutRegardToCase) {
  const u32 clip = Make("clip", "First Take", "/media/Movies/");
  const u32 cl = Make("Cl", "Second Take", "/media/Movies/");
  const u32 photo = Make("photo", "photo.png", "");
  const u32 scene = Make("Scene", "", "");
  // Taken after the items are made, so that the loop compares with the state the searches start
  // from.
  const u16 stack = Frames[1].NextFree, current = Frames[1].CurrentSlot;
  // A null text is not compared at all, while an empty one must equal the item's: "Clip" with two
  // nulls finds the item titled "First Take".
  const struct {
    const char *Name, *Title, *Description;
    u32 Want;
  } kCases[] = {
      {"Clip", nullptr, nullptr, clip},                // case ignored; "Cl" only starts it
      {"CLIP", "first take", "/MEDIA/movies/", clip},  // every text compared
      {"Clip", "Second Take", nullptr, 0},             // "Cl" is another name
      {"cl", "second take", nullptr, cl},
      {"Clip", "Third", nullptr, 0},                   // no title matches
      {"clip", nullptr, "/media/Pictures/", 0},        // no description matches
      {"PHOTO", "Photo.PNG", "", photo},               // an empty text matches an empty one
      {"photo", "photo.png", "any", 0},                // ... and nothing else
      {"Scene__Idx", nullptr, nullptr, 0},             // not a prefix rule
      {"scene", nullptr, nullptr, scene},
      {"pho", nullptr, nullptr, 0},
      {"nothing", nullptr, nullptr, 0},
      {"", nullptr, nullptr, 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Find(5, c.Name, c.Title, c.Description), c.Want) << c.Name;
    EXPECT_EQ(Brain.Status, 0) << c.Name;
    EXPECT_EQ(Frames[1].NextFree, stack) << c.Name;
    EXPECT_EQ(Frames[1].CurrentSlot, current) << c.Name;
    EXPECT_EQ(Depth(), 1) << c.Name;
    EXPECT_TRUE(GatesEmpty()) << c.Name;
  }
  EXPECT_EQ(Find(1, "clip", nullptr, nullptr), 0u) << "another store's box";
}

TEST_F(ItemTextSearch, ARemovedItemIsNotFound) {
  const u32 gone = Make("gone", "", "");
  // Both items carry the same texts, so the search has to pass over the removed first one and go
  // on to this one, not end with 0.
  const u32 kept = Make("gone", "", "");
  Tre__TxKo_Chx(&Brain, kBox, gone);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Find(5, "gone", nullptr, nullptr), kept);
}

TEST_F(ItemTextSearch, AllStoresAnswerInStoreNumberOrder) {
  const u32 five = Make("shared", "", "");
  EXPECT_EQ(Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(&Brain, kBox, "shared", nullptr, nullptr), five)
      << "stores 2-4 are not loaded and are skipped";
  UseStore(1);
  const u32 one = Make("shared", "", "");
  // Makes sure that UseStore took effect; otherwise the order checked next would prove nothing.
  ASSERT_EQ(TxVx_Package(one), 1u);
  // The item of store 1 is the younger one, so the order of creation cannot explain this answer.
  EXPECT_EQ(Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(&Brain, kBox, "SHARED", nullptr, nullptr), one)
      << "store 1 comes before store 5";
  EXPECT_EQ(Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(&Brain, kBox, "elsewhere", nullptr, nullptr), 0u);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(GatesEmpty());
}

// A loaded store with fewer boxes holds no match: nothing is resolved there.
TEST_F(ItemTextSearch, AStoreWithoutTheBoxAnswersNothing) {
  Make("x", "", "");
  // Records count from 0, so Most is the first box number past the end.
  const u32 boxes = Hrx2_Tz__TxKu_p(5)->Collections.Most;
  EXPECT_EQ(Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(&Brain, 5, boxes, "x", nullptr, nullptr), 0u);
  EXPECT_EQ(Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(&Brain, 3, kBox, "x", nullptr, nullptr), 0u) << "not loaded";
  EXPECT_EQ(Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(&Brain, boxes, "x", nullptr, nullptr), 0u);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords().front().Text;
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(GatesEmpty());
}

u64 NoCursor(HriKx_v*) { return 0; }

TEST_F(ItemTextSearch, NoCursorIsStatus28) {
  Make("x", "", "");
  // The item is made while the real handler is in place. The handler goes back right after the
  // search, before the checks, so that nothing later runs with the stub.
  const JiWx__Handler real = Hrx5_Ji__VerbTable__Set(2, 3, NoCursor);
  EXPECT_EQ(Find(5, "x", nullptr, nullptr), 0u);
  Hrx5_Ji__VerbTable__Set(2, 3, real);
  EXPECT_EQ(Brain.Status, 28);
  EXPECT_EQ(Frames[1].CurrentSlot, 0);
  EXPECT_EQ(Depth(), 1) << "the work is closed";
  EXPECT_TRUE(GatesEmpty());
}

}  // namespace
}  // namespace orvanta_test
