/*
 * Loads tables of named rows into collections of package 5 and checks the stored bytes, name
 * references and group records, and that the working stack ends where it began. Make builds a
 * plain or grouped collection, Now notes the stack state, one of three loader forms (Two, Rows196,
 * Sized) runs, and ExpectUnchanged compares. The last test swaps the cursor operation for
 * NotACursor to see that a load stops without adding anything.
 */
#include <string.h>

#include <string>
#include <vector>

#include "../../Hrx0_Ta/EditorStore.h"

namespace orvanta_test {
namespace {

// Record types the loader fills: value descriptors (80 bytes) and type
// records (208 bytes, room for the 196-byte rows).
constexpr u32 kType80 = 331, kType208 = 518;

// Collections of package 5 made by the store's own initialiser, filled
// through the real cursor (2,3) and add (2,21) operations.
class BulkLoad : public EditorStore {
 protected:
  static constexpr u32 kTextId = (5u << 22) | kTexts;

  // A group_capacity of 0 makes a plain collection. Room is asked for just 4 items, so a load of
  // 3000 rows, or two loads of three, must get past that.
  u32 Make(u32 c, u32 item_type, u32 item_size, u32 group_capacity) {
    const u32 id = TxVx_Make(5, c);
    EXPECT_EQ(KriChe__Jx__VzChy__TiHo__Yz_q(&Brain, id, "s", "t", "d", item_type, item_size, 0, group_capacity, 4,
                                            nullptr, nullptr, nullptr),
              0u)
        << All();
    // Cleared so that a status seen later comes from the load under test.
    Brain.Status = 0;
    return id;
  }
  // Looked up afresh at each call, since a load that grows the collection may move its items; a
  // Data pointer kept across a load could be stale.
  const KuTi& ItemsOf(u32 id) { return Collection(5, TxVx_Index(id))->JxKz_KuTi; }
  const u8* Item(u32 id, u32 i) { return ItemsOf(id).Data + (size_t)i * ItemsOf(id).ElementSize; }
  u64 NameOf(u32 id, u32 i) {
    u64 r;
    memcpy(&r, Item(id, i), 8);
    return r;
  }
  std::string Show(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    char text[256];
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, reference);
    return n ? std::string(text) : std::string();
  }
  struct Before {
    u16 NextFree, Current;
    u8 Depth;
  };
  Before Now() { return {Frames[1].NextFree, Frames[1].CurrentSlot, Brain.Mind->Depth}; }
  // The topic frame and the gates have fixed expected values, frame 1 and empty, so Before does
  // not hold them.
  void ExpectUnchanged(const Before& b, const char* what) {
    EXPECT_EQ(Brain.TopicFrame, &Frames[1]) << what;
    EXPECT_EQ(Frames[1].NextFree, b.NextFree) << what;
    EXPECT_EQ(Frames[1].CurrentSlot, b.Current) << what;
    EXPECT_EQ(Brain.Mind->Depth, b.Depth) << what;
    EXPECT_TRUE(GatesEmpty()) << what;
  }
};

// Name pointer and record must fill 88 bytes without padding, as the Sized form is given the
// record size but not the row step.
struct Row88 {
  const char* Name;
  u8 Record[80];
};
static_assert(sizeof(Row88) == 88);
// 8 + 196 makes 204, which the pointer's alignment rounds up to 208. Tail names those 4 bytes so
// that a test can fill them.
struct Row208 {
  const char* Name;
  u8 Record[196];
  u8 Tail[4];
};
static_assert(sizeof(Row208) == 208);

// Every form on a plain and a grouped collection: each row becomes one item
// holding its record bytes with its interned name in the first word.
TEST_F(BulkLoad, RowsBecomeNamedItems) {
  enum Form { kTwo, kRows196, kSized };
  const struct {
    const char* what;
    Form form;
    u32 c, type, size, groups;
  } cases[] = {
      {"two rows, plain", kTwo, 24, kType80, 80, 0},
      {"two rows, grouped", kTwo, 25, kType80, 80, 4},
      {"196-byte records, plain", kRows196, 28, kType208, 208, 0},
      {"sized rows, grouped", kSized, 29, kType80, 80, 4},
  };
  for (const auto& k : cases) {
    const u32 id = Make(k.c, k.type, k.size, k.groups);
    // Two loads into one collection: with groups, each load makes its own.
    for (u32 load = 0; load < 2; ++load) {
      // The third name repeats the first to show interning. The null in the first load must still
      // become a reference into the text collection, one that shows as empty. The two-row form
      // uses the first two names.
      const char* names[3] = {"Lamp", load ? "Desk" : nullptr, "Lamp"};
      const u32 rows = k.form == kTwo ? 2 : 3;
      std::vector<Row88> small(rows);
      std::vector<Row208> wide(rows);
      for (u32 i = 0; i < rows; ++i) {
        small[i].Name = wide[i].Name = names[i];
        // Each load and row has its own fill byte, so a misplaced row shows: load 1, row 2 gives
        // 0x10 + 4 + 2 = 0x16.
        memset(small[i].Record, (int)(0x10 + 4 * load + i), sizeof small[i].Record);
        memset(wide[i].Record, (int)(0x10 + 4 * load + i), sizeof wide[i].Record);
        memset(wide[i].Tail, 0xEE, sizeof wide[i].Tail);
      }
      const u32 first = ItemsOf(id).Fo;
      const Before before = Now();
      ClearLog();
      switch (k.form) {
        case kTwo:
          Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(&Brain, kTextId, id, k.type, small.data(), sizeof(Row88), 80);
          break;
        case kRows196:
          Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Rows196(&Brain, kTextId, id, k.type, wide.data(), rows);
          break;
        case kSized:
          Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(&Brain, kTextId, id, k.type, small.data(), 80, rows);
          break;
      }
      ASSERT_EQ(Brain.Status, 0) << k.what << All();
      ExpectUnchanged(before, k.what);
      ASSERT_EQ(ItemsOf(id).Fo, first + rows) << k.what;
      for (u32 i = 0; i < rows; ++i) {
        const u8* item = Item(id, first + i);
        const u32 copied = k.form == kRows196 ? 196 : 80;
        // Bytes 0 to 7 hold the name reference in place of the record's own first bytes. In a
        // 208-byte item, bytes 196 to 207 must be 0, so Tail's 0xEE must not come through.
        for (u32 b = 8; b < k.size; ++b) {
          ASSERT_EQ(item[b], b < copied ? 0x10 + 4 * load + i : 0) << k.what << " row " << i << " byte " << b;
        }
        EXPECT_EQ(DruVy_Collection(NameOf(id, first + i)), kTextId) << k.what;
        EXPECT_EQ(Show(NameOf(id, first + i)), names[i] ? names[i] : "") << k.what << " row " << i;
      }
      if (rows == 3) {
        EXPECT_EQ(NameOf(id, first), NameOf(id, first + 2)) << k.what;  // interned once
      }
      // The second load's group starts where the first ended: with three rows each, FirstItem is 3
      // and ItemCount is 3.
      if (k.groups) {
        const KuTi& g = Collection(5, k.c)->JxRe_KuTi;
        ASSERT_EQ(g.Fo, load + 1) << k.what;
        const JxRe__Ti_t* group = (const JxRe__Ti_t*)g.Data + load;
        EXPECT_EQ(group->FirstItem, first) << k.what;
        EXPECT_EQ(group->ItemCount, rows) << k.what;
      }
    }
  }
}

// A long table leaves the working stack as deep as it found it.
TEST_F(BulkLoad, ManyRowsKeepTheStackDepth) {
  const u32 id = Make(24, kType80, 80, 0);
  constexpr u32 kRows = 3000;
  std::vector<std::string> names(kRows);
  std::vector<Row88> rows(kRows);
  for (u32 i = 0; i < kRows; ++i) {
    names[i] = "row " + std::to_string(i);
    rows[i].Name = names[i].c_str();
    // Written 8 bytes in because the item's first word is replaced by the name.
    memcpy(rows[i].Record + 8, &i, 4);
  }
  const Before before = Now();
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(&Brain, kTextId, id, kType80, rows.data(), 80, kRows);
  ASSERT_EQ(Brain.Status, 0) << All();
  ExpectUnchanged(before, "many rows");
  ASSERT_EQ(ItemsOf(id).Fo, kRows);
  for (u32 i = 0; i < kRows; i += 997) {
    u32 v;
    memcpy(&v, Item(id, i) + 8, 4);
    EXPECT_EQ(v, i);
    EXPECT_EQ(Show(NameOf(id, i)), names[i]);
  }
}

// Leaves a value of JXRE_TYPE and sets no status itself, so the loader has to notice the type.
u64 NotACursor(HriKx_v* ctx) {
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JXRE_TYPE, nullptr);
  return 0;
}

// The cursor operation leaving something else: status 28 through the error
// operation, nothing added, the caller's topic as it was.
TEST_F(BulkLoad, AResultOfAnotherTypeStopsIt) {
  for (const u32 groups : {0u, 4u}) {
    const u32 id = Make(groups ? 25 : 24, kType80, 80, groups);
    // Set hands back the handler it replaces. That one is put back straight after the call, before
    // the checks, because the table outlives the test.
    const JiWx__Handler real = Hrx5_Ji__VerbTable__Set(2, 3, NotACursor);
    Row88 rows[2] = {{"Lamp", {}}, {"Desk", {}}};
    const u32 texts = Collection(5, kTexts)->JxRe_KuTi.Fo;
    const Before before = Now();
    ClearLog();
    Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(&Brain, kTextId, id, kType80, rows, sizeof(Row88), 80);
    Hrx5_Ji__VerbTable__Set(2, 3, real);
    EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE) << groups;
    EXPECT_TRUE(Logged(205, "Operation Failed Status 28")) << All();
    ExpectUnchanged(before, groups ? "grouped" : "plain");
    EXPECT_EQ(ItemsOf(id).Fo, 0u);
    EXPECT_EQ(Collection(5, TxVx_Index(id))->JxRe_KuTi.Fo, 0u);
    EXPECT_EQ(Collection(5, kTexts)->JxRe_KuTi.Fo, texts);  // no name was made
    Brain.Status = 0;
  }
}

}  // namespace
}  // namespace orvanta_test
