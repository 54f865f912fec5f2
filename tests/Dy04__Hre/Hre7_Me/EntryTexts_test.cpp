/*
 * Checks how entry texts are built in a text store and how phrases are looked up from a table.
 * Three parts are joined with form marks into one encoded entry, and the view word then picks
 * which of them is shown; over-long parts are cut and reported through the print hook, which the
 * fixture points at a recorder. The phrase tests go through one table by reference, by pointer, by
 * copy into a buffer and by appending at a cursor, and expect the same answer from each.
 */
#include <stdarg.h>

#include <map>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"

namespace orvanta_test {
namespace {

// Kept outside the fixture because RecordPrint is a free function with no access to it. The list
// therefore outlives a test and has to be cleared by hand.
std::vector<std::string>& Printed() {
  static std::vector<std::string> lines;
  return lines;
}

void RecordPrint(const char* format, ...) {
  // Has to hold the longest report expected below, a part of 2100 characters with its prefix and
  // figures, or the comparison would fail on a cut line.
  char line[8192];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(line, sizeof line, format, args);
  va_end(args);
  Printed().push_back(line);
}

class EntryTexts : public TextStore {
 protected:
  // The hook goes in after the base has been set up, and the list is cleared last so that a test
  // starts with no lines from the one before.
  void SetUp() override {
    TextStore::SetUp();
    Launch.Print = RecordPrint;
    Printed().clear();
  }
};

TEST_F(EntryTexts, ThreeFormsInOneText) {
  u64 ref = 0;
  ASSERT_EQ(Hre7_Me__ToBrz__JxCha_utf8(&Brain, &ref, kTextId, "Lamp", "A light.", "A lamp that lights the room."), 0u);
  EXPECT_EQ(DruVy_Collection(ref), kTextId);
  // The view words differ only in bits 0x2000, 0x4000 and 0x8000, one for each form. The word
  // 0x1000FF001 below has all three set, so the long text is among what it shows.
  const struct {
    u64 view;
    const char* want;
  } rows[] = {
      {0x100003001ull, "Lamp"},
      {0x100005001ull, "A light."},
      {0x100009001ull, "A lamp that lights the room."},
  };
  for (auto& r : rows) EXPECT_EQ(Show(ref, r.view), r.want) << std::hex << r.view;
  EXPECT_NE(Show(ref, 0x1000FF001ull).find("A lamp that lights the room."), std::string::npos);
  EXPECT_TRUE(Printed().empty());
  // Exactly the composed text, encoded: the entry is 47 bytes with its NUL.
  const char composed[] = "^1Lamp^2A light.^3A lamp that lights the room.";
  // 6 bytes for the first mark and part, 10 for the second, 30 for the third and 1 for the NUL.
  static_assert(sizeof composed == 47);
  u8 expected[128];
  Hre7_Me__DecoderState state{};
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, expected, sizeof expected, composed, 0, &state, &view);
  EXPECT_EQ(Bytes(ref), std::string((const char*)expected, n));
}

TEST_F(EntryTexts, OverLongPartsAreReportedAndCut) {
  // The limits of 96, 256 and 2048 include the NUL. A name of 95 fills its limit exactly, so it is
  // reported with an excess of 0 but kept whole; a name of 100 needs 101, is reported as 5 over
  // and is cut to 95.
  const std::string n95(95, 'n'), n100(100, 'm'), s255(255, 's'), s256(256, 't'), l2047(2047, 'l'), l2100(2100, 'k');
  const struct {
    const char* what;
    const std::string *name, *short_text, *long_text;
    std::vector<std::string> printed;
    size_t name_kept, short_kept, long_kept;
  } rows[] = {
      {"name of 95 kept", &n95, &s255, &l2047,
       {"ToBrz__TxCho Brz__DruGySti [" + n95 + "] 96 >= 96 => Text_Long_0\n",
        "ToBrz__TxCho Brz__DruGyStu [" + s255 + "] 256 >= 256 => Text_Long_0\n",
        "ToBrz__TxCho Brz__DruGyFra [" + l2047 + "] 2048 >= 2048 => Text_Long_0\n"},
       95, 255, 2047},
      {"name of 100 cut", &n100, &s256, &l2100,
       {"ToBrz__TxCho Brz__DruGySti [" + n100 + "] 101 >= 96 => Text_Long_5\n",
        "ToBrz__TxCho Brz__DruGyStu [" + s256 + "] 257 >= 256 => Text_Long_1\n",
        "ToBrz__TxCho Brz__DruGyFra [" + l2100 + "] 2101 >= 2048 => Text_Long_53\n"},
       95, 255, 2047},
  };
  for (auto& r : rows) {
    // Both records pile up across rows, so they are emptied before each call; the counts below are
    // for one entry.
    Printed().clear();
    ClearLog();
    u64 ref = 0;
    ASSERT_EQ(Hre7_Me__ToBrz__JxCha_utf8(&Brain, &ref, kTextId, r.name->c_str(), r.short_text->c_str(),
                                         r.long_text->c_str()),
              0u)
        << r.what;
    EXPECT_EQ(Printed(), r.printed) << r.what;
    // One log record for each of the three parts, besides the printed lines.
    EXPECT_EQ(Find(" ", 313).size(), 3u) << r.what;
    EXPECT_EQ(Show(ref, 0x100003001ull), r.name->substr(0, r.name_kept)) << r.what;
    EXPECT_EQ(Show(ref, 0x100005001ull), r.short_text->substr(0, r.short_kept)) << r.what;
    EXPECT_EQ(Show(ref, 0x100009001ull), r.long_text->substr(0, r.long_kept)) << r.what;
  }
}

TEST_F(EntryTexts, MissingPartGivesTheEmptyText) {
  // Taken before the failing calls, to show that a refused entry leaves no group behind.
  const u32 groups = Collection(5, kTexts)->JxRe_KuTi.Fo;
  for (int missing = 0; missing < 3; ++missing) {
    // A value that is neither 0 nor the fallback proves that the call overwrites the reference
    // even when it refuses.
    u64 ref = 0x1234;
    const char* parts[3] = {"a", "b", "c"};
    parts[missing] = nullptr;
    Hre7_Me__ToBrz__JxCha_utf8(&Brain, &ref, kTextId, parts[0], parts[1], parts[2]);
    EXPECT_EQ(ref, DRUVY_FALLBACK) << missing;
  }
  EXPECT_EQ(Collection(5, kTexts)->JxRe_KuTi.Fo, groups);
  u64 ref = 0;
  // Empty parts are valid, unlike null ones: the entry is made and shows as nothing.
  EXPECT_EQ(Hre7_Me__ToBrz__JxCha_utf8(&Brain, &ref, kTextId, "", "", ""), 0u);
  EXPECT_EQ(Show(ref), "");
}

// A phrase table: entry e is super-group e, whose groups are the entry's own
// text followed by its phrases.
class Phrases : public TextStore {
 protected:
  // Names the table made last. It stays 0 until MakeTable runs, so a test calls that before
  // Phrase.
  u32 Table = 0;
  void MakeTable(u32 package, u32 c, const std::map<u32, std::vector<std::string>>& entries) {
    Table = MakePhraseTable(package, c, entries);
  }
  std::string Phrase(u32 entry, u32 index, u64 view_word = 0x100003001ull) {
    char out[256];
    // Filled with a visible letter, so that a result which was not written or not terminated
    // cannot pass for the empty text.
    memset(out, 'x', sizeof out);
    const Hre7_Me__TextView view = Hre7_Me__View(view_word);
    return Hre7_Me__Utf8_ChyVi_putf8(&Brain, &view, out, sizeof out, Table, entry, index);
  }
};

TEST_F(Phrases, LookupsStayInsideTheirEntry) {
  // Entry 4 follows entry 3 directly, so index 2 of entry 3 would land in entry 4's groups if only
  // the table's end were checked. Since an entry's own text comes before its phrases, phrase i
  // sits at place i + 1, and 0xFFFFFFFF + 1 would wrap round to 0.
  MakeTable(5, 21, {{3, {"zero", "one"}}, {4, {"four"}}});
  const struct {
    const char* what;
    u32 entry, index;
    const char* want;  // null: missing
  } rows[] = {
      {"first phrase", 3, 0, "zero"},
      {"second phrase", 3, 1, "one"},
      {"beyond the entry: not the next entry's", 3, 2, nullptr},
      {"other entry", 4, 0, "four"},
      {"empty entry", 5, 0, nullptr},
      {"entry past the table", kPhraseEntries, 0, nullptr},
      {"huge index", 3, 0xFFFFFFFF, nullptr},
  };
  for (auto& r : rows) {
    u64 ref = 0;
    void* group = Hre7_Me__Vi__DruVy(&Brain, Table, r.entry, r.index, &ref);
    const SkzDru_t* text = Hre7_Me__Vi__SkzDru_p(&Brain, Table, r.entry, r.index);
    if (!r.want) {
      EXPECT_EQ(group, nullptr) << r.what;
      EXPECT_EQ(text, nullptr) << r.what;
      EXPECT_EQ(ref, DRUVY_FALLBACK) << r.what;
      EXPECT_EQ(Phrase(r.entry, r.index), "") << r.what;
      continue;
    }
    ASSERT_NE(group, nullptr) << r.what;
    EXPECT_EQ(DruVy_Collection(ref), Table) << r.what;
    // The reference and the pointer must lead to the same group, as callers may use either.
    EXPECT_EQ(Hrx2_Tz__KuTi_Ti_p(&Collection(5, 21)->JxRe_KuTi, DruVy_Group(ref)), group) << r.what;
    EXPECT_EQ(Show(ref), r.want) << r.what;
    EXPECT_NE(text, nullptr) << r.what;
    EXPECT_EQ(Phrase(r.entry, r.index), r.want) << r.what;
  }
  // Appending at a cursor keeps the NUL inside the remaining space.
  char buffer[32];
  char* cursor = buffer;
  u32 remaining = sizeof buffer;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  EXPECT_EQ(Hre7_Me__Utf8_ChaVi(&Brain, &view, &cursor, &remaining, Table, 3, 0), 4u);
  // A missing phrase adds nothing and leaves the cursor where it was, so the next one joins
  // directly: 4 + 0 + 4 bytes, with 24 of 32 left.
  EXPECT_EQ(Hre7_Me__Utf8_ChaVi(&Brain, &view, &cursor, &remaining, Table, 3, 9), 0u);
  EXPECT_EQ(Hre7_Me__Utf8_ChaVi(&Brain, &view, &cursor, &remaining, Table, 4, 0), 4u);
  EXPECT_STREQ(buffer, "zerofour");
  EXPECT_EQ(remaining, sizeof buffer - 8);
  // No table at all, and no context before the runtime starts.
  EXPECT_EQ(Hre7_Me__Vi__SkzDru_p(&Brain, TxVx_Make(5, 30), 3, 0), nullptr);
  EXPECT_EQ(Hre7_Me__Vi__SkzDru_p(nullptr, TxVx_Make(4, 30), 3, 0), nullptr);
  // A null context does not by itself make a lookup fail: a phrase that exists is still found.
  EXPECT_NE(Hre7_Me__Vi__SkzDru_p(nullptr, Table, 3, 0), nullptr);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Phrases, ListingShowsTheSystemNames) {
  const u8 text[] = {'a', 0xE1, 'b', 0xFF};
  char out[1024];
  Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(&Brain, nullptr, out, sizeof out, text, sizeof text);
  // Without the system table the names are simply left blank, so this listing has to be taken
  // before the table is made below.
  EXPECT_NE(std::string(out).find("Do_x1:  Zz_x0: {SEPARATOR}"), std::string::npos) << out;

  // The same bytes now pick up names: "Separator" is phrase 1 of entry 237 and "Space" is phrase 0
  // of entry 59.
  MakeTable(0, HRE7_SYSTEM_PHRASES, {{237, {"Detail", "Separator", "Stream", "Mode"}}, {59, {"Space"}}});
  Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(&Brain, nullptr, out, sizeof out, text, sizeof text);
  EXPECT_NE(std::string(out).find("Do_x1: Separator Zz_x0: Space{SEPARATOR}"), std::string::npos) << out;
}

}  // namespace
}  // namespace orvanta_test
