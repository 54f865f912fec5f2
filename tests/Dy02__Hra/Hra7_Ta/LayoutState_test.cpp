// The layout-state file: defaults, the limits of the save, the loader and its
// bounds, and the save's atomic replace.
#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

using orvanta_test::FileExists;
using orvanta_test::ReadFile;
using orvanta_test::WriteFile;

// The crash test sets this in a forked child, where it ends the process with status 86 at the
// save's rename. The type here must match the definition's, since the two name one object.
extern std::atomic<bool> gCrashAtRename;  // Ini_test.cpp

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The user pointer carries the Sections map to fill. Values stay as text, so a test compares what
// the file spells out; a repeated key keeps its last value.
int CollectAll(HriKx_v*, const char* section, const char* key, const char* value, void* user) {
  (*(Sections*)user)[section][key] = value;
  return 1;
}

// Tests share the process-wide SyKi_l record and one layout file in the home folder. Save and Load
// go through the record, while Read parses the same file into a map of its own, so a test can tell
// what was written from what is in memory.
class LayoutState : public orvanta_test::RecordingEnv {
 protected:
  std::string Folder;

  void SetUp() override {
    RecordingEnv::SetUp();
    SyKi_l.SyKwi = nullptr;
    memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
    // The path table takes a pointer into this string's buffer. Folder must therefore be complete,
    // slash included, before that assignment, and must not be reassigned or grown during a test.
    Folder = Home.Path + "/";
    // The layout state's folder is walked to from the system folder it lies in.
    SyKi_l.Paths[SYKI_PATH_HOME] = Folder.data();
  }
  Hrz4_Bu__ViewState& View() { return SyKi_l.ViewState; }
  std::string Path() { return Folder + "DxKo.box.ann.000.dm"; }
  int Save() { return Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, Folder.c_str(), "DxKo.box.ann.000.dm"); }
  // This runs the bare parser with the handler that stores single words: it neither fills in
  // missing words nor objects to a version other than 1. Hra7_Ta__LayoutLoad, used for the cut
  // files, is the call that reports gaps and applies defaults.
  int Load() {
    return Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, Hra7_Ta__INI_TxKu__My_y__KoRi, Path().c_str(), nullptr);
  }
  // Parsing drops the names after the values, so the line "TiNo_14:2 # Mode" comes back as the
  // text 2.
  Sections Read() {
    Sections s;
    Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, CollectAll, Path().c_str(), &s);
    return s;
  }
};

TEST_F(LayoutState, DefaultsWriteTheWholeFileInItsShape) {
  ASSERT_EQ(Hra7_Ta__INI_TxKu__ChzDe__KoRi(nullptr, Folder.c_str(), "DxKo.box.ann.000.dm"), 1);
  std::string text = ReadFile(Path());
  u32 lines = 0, sections = 0, keys = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line needs its newline too. Without this stop, a missing one would make end + 1
    // wrap to 0 and the loop would start over forever.
    ASSERT_NE(end, std::string::npos);
    lines++;
    if (text[start] == '[') sections++;
    if (text.compare(start, 5, "TiNo_") == 0) keys++;
    start = end + 1;
  }
  // One Hri section, 4 windows, 4 x 64 panes, 12 scenes and 12 x 64 things make 1041 sections.
  // With 22, 12, 13, 6 and 8 words each they hold 22 + 48 + 3328 + 72 + 6144 = 9614 keys. The two
  // add up to 10655 lines, so no blank or extra line fits.
  EXPECT_EQ(lines, 10655u);
  EXPECT_EQ(sections, 1041u);
  EXPECT_EQ(keys, 9614u);
  EXPECT_EQ(text.compare(0, 12, "[Hri]\nTiNo_0"), 0);
  EXPECT_NE(text.find("\nTiNo_14:2 # Mode\n"), std::string::npos);
  EXPECT_NE(text.find("[BuKuMz_03_63]\n"), std::string::npos);
  EXPECT_NE(text.find("[JoDiDz_11_63]\n"), std::string::npos);
  // A window has 256 pane records in memory but only the first 64 are saved, so 64 is the first
  // index that must not appear.
  EXPECT_EQ(text.find("[BuKuMz_00_64]"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);

  Sections s = Read();
  // Indexing the map creates an empty string for a missing section or key, so an absent word fails
  // its comparison instead of throwing.
  EXPECT_EQ(s["Hri"]["TiNo_14"], "2");
  EXPECT_EQ(s["Hri"]["TiNo_20"], "1");
  EXPECT_EQ(s["Hri"]["TiNo_21"], "0");
  for (const char* window : {"BuKu_00", "BuKu_01", "BuKu_02", "BuKu_03"}) {
    EXPECT_EQ(s[window]["TiNo_00"], "2") << window;
    EXPECT_EQ(s[window]["TiNo_03"], "65535") << window;
  }
  EXPECT_EQ(s["BuKuMz_00_00"]["TiNo_00"], "33");
  EXPECT_EQ(s["BuKuMz_02_01"]["TiNo_01"], "5");
  EXPECT_EQ(s["BuKuMz_02_63"]["TiNo_01"], "3");
  for (u32 scene = 0; scene < 12; ++scene) {
    char name[16];
    snprintf(name, sizeof name, "JoDi_%02u", scene);
    EXPECT_EQ(s[name]["TiNo_04"], "1") << name;
    for (u32 thing = 0; thing < 64; ++thing) {
      snprintf(name, sizeof name, "JoDiDz_%02u_%02u", scene, thing);
      ASSERT_EQ(s[name]["TiNo_01"], "1024") << name;
    }
  }
  EXPECT_EQ(Hrz5_Ki__LayoutVersion(), 1u);
}

TEST_F(LayoutState, TheSaveBringsWordsIntoTheirLimits) {
  Hra7_Ta__LayoutDefaults();
  View().Hri[VIEW_HRI_MODE] = 9;
  View().Hri[VIEW_HRI_WINDOW_COUNT] = 2;
  // The current window must lie below the window count: a count of 2 brings 3 down to 1.
  View().Hri[VIEW_HRI_WINDOW] = 3;
  // Columns follow another rule than windows: the current column may equal the columns word, so 5
  // becomes 2 and not 1.
  View().BuKu[1][VIEW_WIN_COLUMNS] = 2;
  View().BuKu[1][VIEW_WIN_COLUMN] = 5;
  // Rows must be limited before the current row: 40 becomes 7, and then 9 becomes 7. Held against
  // the raw 40, the row would have stayed 9.
  View().BuKu[2][VIEW_WIN_ROWS] = 40;
  View().BuKu[2][VIEW_WIN_ROW] = 9;
  View().BuKuMz[0][7][VIEW_PANE_PROGRAM] = 60;
  View().BuKuMz[3][63][VIEW_PANE_PALETTE] = 9;
  View().BuKuMz[0][64][VIEW_PANE_PROGRAM] = 60;  // not saved, not limited
  // A scene's things word is kept within 1 to 63, and the values 0 here and 64 below step just
  // past either end.
  View().JoDi[4][VIEW_SCENE_THINGS] = 0;
  View().JoDi[4][VIEW_SCENE_ZONES] = 300;
  View().JoDi[5][VIEW_SCENE_THINGS] = 64;
  View().JoDiDz[0][0][3] = 65535;  // things are written as they are
  ASSERT_EQ(Save(), 1);
  // The save writes the limited words back into the view state, so memory and file agree
  // afterwards.
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 4);
  EXPECT_EQ(View().Hri[VIEW_HRI_WINDOW], 1);
  EXPECT_EQ(View().BuKu[1][VIEW_WIN_COLUMN], 2);
  EXPECT_EQ(View().BuKu[2][VIEW_WIN_ROWS], 7);
  EXPECT_EQ(View().BuKu[2][VIEW_WIN_ROW], 7);
  EXPECT_EQ(View().BuKuMz[0][7][VIEW_PANE_PROGRAM], 55);
  EXPECT_EQ(View().BuKuMz[3][63][VIEW_PANE_PALETTE], 3);
  EXPECT_EQ(View().BuKuMz[0][64][VIEW_PANE_PROGRAM], 60);
  EXPECT_EQ(View().JoDi[4][VIEW_SCENE_THINGS], 1);
  EXPECT_EQ(View().JoDi[4][VIEW_SCENE_ZONES], 127);
  EXPECT_EQ(View().JoDi[5][VIEW_SCENE_THINGS], 63);
  Sections s = Read();
  EXPECT_EQ(s["Hri"]["TiNo_14"], "4");
  EXPECT_EQ(s["BuKuMz_00_07"]["TiNo_00"], "55");
  EXPECT_EQ(s["JoDi_04"]["TiNo_05"], "127");
  EXPECT_EQ(s["JoDiDz_00_00"]["TiNo_03"], "65535");

  // A window count of 0 keeps window 0 current; counts past the records keep
  // the current window inside them.
  View().Hri[VIEW_HRI_WINDOW_COUNT] = 0;
  View().Hri[VIEW_HRI_WINDOW] = 2;
  Save();
  EXPECT_EQ(View().Hri[VIEW_HRI_WINDOW], 0);
  // By the count alone, window 6 of 7 would be allowed; the four window records bring it down to
  // 3.
  View().Hri[VIEW_HRI_WINDOW_COUNT] = 7;
  View().Hri[VIEW_HRI_WINDOW] = 6;
  Save();
  EXPECT_EQ(View().Hri[VIEW_HRI_WINDOW], 3);
}

TEST_F(LayoutState, LoadingRestoresEverySavedWord) {
  Hra7_Ta__LayoutDefaults();
  u32 seed = 12345;
  // A fixed seed makes each run use the same words. The shift drops the low 8 bits, which repeat
  // after short periods in a generator that wraps at 32 bits.
  auto next = [&seed](u32 limit) { seed = seed * 1103515245u + 12345u; return (seed >> 8) % limit; };
  Hrz4_Bu__ViewState& v = View();
  for (u32 w = 0; w < VIEW_HRI_WORDS; ++w) v.Hri[w] = (u16)next(65536);
  // Words that have limits are set again after the random fill, to values already inside them, so
  // the save has nothing to correct. The version word stays random, which the plain Load accepts.
  v.Hri[VIEW_HRI_MODE] = 3;
  v.Hri[VIEW_HRI_WINDOW_COUNT] = 4;
  v.Hri[VIEW_HRI_WINDOW] = 2;
  for (u32 win = 0; win < VIEW_WINDOWS; ++win) {
    for (u32 w = 0; w < VIEW_WINDOW_WORDS; ++w) v.BuKu[win][w] = (u16)next(65536);
    v.BuKu[win][VIEW_WIN_COLUMNS] = (u16)next(8);
    v.BuKu[win][VIEW_WIN_ROWS] = (u16)next(8);
    v.BuKu[win][VIEW_WIN_COLUMN] = 0;
    v.BuKu[win][VIEW_WIN_ROW] = 0;
    // Panes past the saved ones are left at the zeros from SetUp. The file does not carry them, so
    // any other value would be lost and the comparison of the whole struct below would fail.
    for (u32 p = 0; p < VIEW_SAVED_PANES; ++p) {
      for (u32 w = 0; w < VIEW_PANE_WORDS; ++w) v.BuKuMz[win][p][w] = (u16)next(65536);
      v.BuKuMz[win][p][VIEW_PANE_PROGRAM] = (u16)next(56);
      v.BuKuMz[win][p][VIEW_PANE_PALETTE] = (u16)next(4);
    }
  }
  for (u32 s = 0; s < VIEW_SCENES; ++s) {
    for (u32 w = 0; w < VIEW_SCENE_WORDS; ++w) v.JoDi[s][w] = (u16)next(65536);
    v.JoDi[s][VIEW_SCENE_THINGS] = (u16)(1 + next(63));
    v.JoDi[s][VIEW_SCENE_ZONES] = (u16)(1 + next(127));
    for (u32 t = 0; t < VIEW_THINGS; ++t)
      for (u32 w = 0; w < VIEW_THING_WORDS; ++w) v.JoDiDz[s][t][w] = (u16)next(65536);
  }
  ASSERT_EQ(Save(), 1);
  // The copy is taken after the save because a save may change words in place; the file matches
  // the state as the save left it.
  Hrz4_Bu__ViewState saved = v;
  memset(&v, 0, sizeof v);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(memcmp(&saved, &v, sizeof v), 0);
  EXPECT_TRUE(orvanta_test::LogLines().empty());
}

// The save renders its lines itself for speed; they must be exactly the INI
// line writers' lines.
TEST_F(LayoutState, TheFileIsWhatTheIniLineWritersWrite) {
  Hra7_Ta__LayoutDefaults();
  // 65535 and 40000 do not fit a signed 16-bit number, so a rendering that treats words as signed
  // would show up as negative text.
  View().Hri[VIEW_HRI_TIME] = 65535;
  View().BuKu[3][VIEW_WIN_LEFT] = 40000;
  View().JoDiDz[7][9][5] = 12345;
  ASSERT_EQ(Save(), 1);
  std::string expected_path = Folder + "expected.ini";
  FILE* file = fopen(expected_path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Writes one section: its header, then one line per word with the name from the table at the
  // same index. The calls below must keep the file's order, with all panes after the four windows
  // and all things after the twelve scenes.
  auto record = [&](const std::string& section, const u16* words, u32 count, const char* const* names) {
    HraTa__ToJy_INI__ChyJxRe__Yz_y(section.c_str(), &file);
    for (u32 w = 0; w < count; ++w) {
      char key[16];
      snprintf(key, sizeof key, "TiNo_%02u", w);
      HraTa__ToJy_INI__ChyVxKz_y(key, words[w], names[w], &file);
    }
  };
  char name[32];
  record("Hri", View().Hri, VIEW_HRI_WORDS, EXO__TiHreJo__Va_vvkutf8);
  for (u32 w = 0; w < 4; ++w) {
    snprintf(name, sizeof name, "BuKu_%02u", w);
    record(name, View().BuKu[w], VIEW_WINDOW_WORDS, EXO__TiBuKu__Va_vvkutf8);
  }
  for (u32 w = 0; w < 4; ++w)
    for (u32 p = 0; p < 64; ++p) {
      snprintf(name, sizeof name, "BuKuMz_%02u_%02u", w, p);
      record(name, View().BuKuMz[w][p], VIEW_PANE_WORDS, EXO__TiMz__Va_vvkutf8);
    }
  for (u32 s = 0; s < 12; ++s) {
    snprintf(name, sizeof name, "JoDi_%02u", s);
    record(name, View().JoDi[s], VIEW_SCENE_WORDS, EXO__TiJoDi__Va_vvkutf8);
  }
  for (u32 s = 0; s < 12; ++s)
    for (u32 t = 0; t < 64; ++t) {
      snprintf(name, sizeof name, "JoDiDz_%02u_%02u", s, t);
      record(name, View().JoDiDz[s][t], VIEW_THING_WORDS, EXO__TiDz__Va_vvkutf8);
    }
  // Closing flushes the buffered lines; the comparison reads the file by its path and would
  // otherwise see it cut short.
  fclose(file);
  // Comparing inside EXPECT_TRUE keeps two texts of over ten thousand lines out of the failure
  // message.
  EXPECT_TRUE(ReadFile(Path()) == ReadFile(expected_path));
}

TEST_F(LayoutState, TheLoaderTakesWordsBySectionAndKey) {
  WriteFile(Path(),
            "[BuKuMz_01_05]\nTiNo_08: 3 # Pick Scene\n"
            "[Hri]\nTiNo_00 = 70000\nTiNo_14: notanumber\nOther: 9\n"
            "[hri]\nTiNo_01: 7\n"
            "[BuKu_02]\nTiNo_04: 1234\n"
            "[JoDi_11]\nTiNo_05: 99\n"
            "[JoDiDz_11_63]\nTiNo_07: 5\n"
            "[BuKuMz_03_255]\nTiNo_12: 8\n"
            "[Elsewhere]\nTiNo_00: 1\n");
  // A value other than zero lets the test see that "notanumber" leaves the word alone instead of
  // storing 0.
  View().Hri[VIEW_HRI_MODE] = 2;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(View().BuKuMz[1][5][VIEW_PANE_SCENE], 3);
  // 70000 - 65536 = 4464, so an oversized value wraps and is not refused. This line also uses "="
  // where the others use ":".
  EXPECT_EQ(View().Hri[0], 4464);  // the low 16 bits
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 2);
  EXPECT_EQ(View().Hri[1], 0);  // section names are case-sensitive
  EXPECT_EQ(View().BuKu[2][VIEW_WIN_LEFT], 1234);
  EXPECT_EQ(View().JoDi[11][5], 99);
  EXPECT_EQ(View().JoDiDz[11][63][7], 5);
  // The loader's bound is the 256 panes in memory, not the 64 a save writes, and 12 is the last of
  // the 13 pane words.
  EXPECT_EQ(View().BuKuMz[3][255][12], 8);
}

// Sections and words past the records are skipped with a log line; nothing
// outside the view state, and nothing inside it, changes.
TEST_F(LayoutState, IndicesPastTheRecordsChangeNothing) {
  // Most indices here are the first one past their record, such as window 4 of 4 or word 22 of 22.
  // The others catch bad number parsing: the twenty-digit key exceeds 64 bits, -1 is negative, and
  // 4294967296 would become scene 0 if cut to 32 bits.
  WriteFile(Path(),
            "[Hri]\nTiNo_22: 1\nTiNo_99999999999999999999: 1\n"
            "[BuKu_04]\nTiNo_00: 1\n[BuKu_00]\nTiNo_12: 1\n"
            "[BuKuMz_04_00]\nTiNo_00: 1\n[BuKuMz_00_256]\nTiNo_00: 1\n[BuKuMz_00_00]\nTiNo_13: 1\n"
            "[JoDi_12]\nTiNo_00: 1\n[JoDi_00]\nTiNo_06: 1\n"
            "[JoDiDz_12_00]\nTiNo_00: 1\n[JoDiDz_00_64]\nTiNo_00: 1\n[JoDiDz_00_00]\nTiNo_08: 1\n"
            "[BuKu_-1]\nTiNo_00: 1\n[JoDi_4294967296]\nTiNo_00: 1\n");
  // The copy takes in the whole record, so a write that lands beside the view state is noticed as
  // well.
  SyKi__Record before = SyKi_l;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(memcmp(&before, &SyKi_l, sizeof before), 0);
  EXPECT_GE(orvanta_test::LogLines().size(), 12u);
}

TEST_F(LayoutState, AWrongVersionIsRecreatedKeepingWordsTheDefaultsLeave) {
  // TiNo_20 is the version word. Of the two window words, the defaults set TiNo_00, so 6 goes back
  // to 2, but not TiNo_04, so 1234 survives in memory and in the rewritten file.
  WriteFile(Path(), "[Hri]\nTiNo_20: 2\n[BuKu_00]\nTiNo_04: 1234\nTiNo_00: 6\n");
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(Hrz5_Ki__LayoutVersion(), 2u);
  ASSERT_EQ(Hra7_Ta__INI_TxKu__ChzDe__KoRi(nullptr, Folder.c_str(), "DxKo.box.ann.000.dm"), 1);
  EXPECT_EQ(Hrz5_Ki__LayoutVersion(), 1u);
  EXPECT_EQ(View().BuKu[0][VIEW_WIN_LEFT], 1234);
  EXPECT_EQ(View().BuKu[0][VIEW_WIN_COLUMNS], 2);
  Sections s = Read();
  EXPECT_EQ(s["BuKu_00"]["TiNo_04"], "1234");
  EXPECT_EQ(s["Hri"]["TiNo_20"], "1");
}

// A file cut short (a full disk, a crash of an older writer) lacks the end of
// its sections: those words take their defaults, not zeros, and the next save
// writes them so.
TEST_F(LayoutState, AFileCutShortIsReportedAndItsMissingWordsTakeDefaults) {
  // The three words set next differ from their defaults, so a word loaded from the file can be
  // told from one filled in.
  Hra7_Ta__LayoutDefaults();
  View().Hri[VIEW_HRI_MODE] = 3;
  View().BuKu[0][VIEW_WIN_LEFT] = 33000;
  View().JoDiDz[0][0][1] = 77;
  ASSERT_EQ(Save(), 1);
  std::string whole = ReadFile(Path());
  const struct {
    const char* What;
    size_t Keep;     // bytes kept of the whole file
    bool Short;
  } cases[] = {
      {"whole", whole.size(), false},
      {"cut in the things", whole.size() * 3 / 4, true},
      {"cut in the panes", whole.size() / 5, true},
      {"cut mid-line", whole.find("[JoDiDz_00_01]") - 5, true},
      {"empty", 0, true},
  };
  // The state is cleared after the file is cut, so a word that got neither a file value nor a
  // default would show as 0. The mid-line cut ends 5 bytes before a header, inside the last line
  // of [JoDiDz_00_00].
  for (const auto& c : cases) {
    WriteFile(Path(), whole.substr(0, c.Keep));
    memset(&View(), 0, sizeof View());
    // The log grows over the cases; only lines from this index on belong to the current one.
    size_t logged = orvanta_test::LogLines().size();
    ASSERT_EQ(Hra7_Ta__LayoutLoad(nullptr, Path().c_str()), 1) << c.What;
    bool reported = false;
    auto lines = orvanta_test::LogLines();
    for (size_t i = logged; i < lines.size(); ++i)
      reported = reported || (lines[i].second.rfind("DxKo_SHORT: " + Path() + " holds ", 0) == 0 &&
                              lines[i].second.find(" of 9614 values; the missing ones take their defaults") !=
                                  std::string::npos);
    EXPECT_EQ(reported, c.Short) << c.What;
    EXPECT_EQ(Hrz5_Ki__LayoutVersion(), 1u) << c.What;
    for (u32 s = 0; s < VIEW_SCENES; ++s) {
      // Thing 0 of scene 0 is passed over because its word 1 was saved as 77 and comes back as
      // such when the file still holds it.
      for (u32 t = (s == 0); t < VIEW_THINGS; ++t)
        ASSERT_EQ(View().JoDiDz[s][t][1], 1024) << c.What << " scene " << s << " thing " << t;
    }
    EXPECT_EQ(View().JoDi[11][VIEW_SCENE_THINGS], 1) << c.What;
    EXPECT_EQ(View().BuKuMz[3][63][VIEW_PANE_PROGRAM], 33) << c.What;
    if (c.Keep > 1000) {  // what the file holds is loaded
      EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 3) << c.What;
      EXPECT_EQ(View().BuKu[0][VIEW_WIN_LEFT], 33000) << c.What;
    }
    ASSERT_EQ(Save(), 1);
    Sections saved = Read();
    EXPECT_EQ(saved["JoDiDz_11_63"]["TiNo_01"], "1024") << c.What;
    EXPECT_EQ(saved["BuKuMz_03_63"]["TiNo_00"], "33") << c.What;
  }
}

// -u KIOSK: the layout lives in memory only, under the same limits.
TEST_F(LayoutState, AKioskSessionWritesNoLayout) {
  // The old role bits are cleared first, since OR-ing 2 << 3 over them could give a different
  // role.
  SyKi_l.Flags = (SyKi_l.Flags & ~SYKI_ROLE_MASK) | (2u << 3);
  ASSERT_EQ(Hra7_Ta__INI_TxKu__ChzDe__KoRi(nullptr, Folder.c_str(), "DxKo.box.KIOSK.000.dm"), 1);
  EXPECT_FALSE(FileExists(Folder + "DxKo.box.KIOSK.000.dm"));
  bool told = false;
  for (auto& line : orvanta_test::LogLines())
    told = told || line.second == "DxKo_KIOSK: " + Folder +
                                      "DxKo.box.KIOSK.000.dm is not written: KIOSK makes no persistent changes";
  EXPECT_TRUE(told);
  // A kiosk save reports success and still limits the words in memory, unlike a save that fails on
  // its folder, which leaves them untouched.
  View().Hri[VIEW_HRI_MODE] = 9;
  View().BuKuMz[0][0][VIEW_PANE_PROGRAM] = 70;
  EXPECT_EQ(Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, Folder.c_str(), "DxKo.box.KIOSK.000.dm"), 1);
  EXPECT_FALSE(FileExists(Folder + "DxKo.box.KIOSK.000.dm"));
  EXPECT_FALSE(FileExists(Folder + "DxKo.box.KIOSK.000.d~"));
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 4);
  EXPECT_EQ(View().BuKuMz[0][0][VIEW_PANE_PROGRAM], 55);
  SyKi_l.Flags &= ~SYKI_ROLE_MASK;  // any other role writes
  EXPECT_EQ(Save(), 1);
  EXPECT_TRUE(FileExists(Path()));
}

TEST_F(LayoutState, AnUnwritableFolderFailsTheSaveAndTheDefaults) {
  std::string missing = Folder + "no/such/";
  View().Hri[VIEW_HRI_MODE] = 9;
  EXPECT_EQ(Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, missing.c_str(), "DxKo.x.000.dm"), 0);
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 9);  // limits apply only to a written file
  EXPECT_EQ(Hra7_Ta__INI_TxKu__ChzDe__KoRi(nullptr, missing.c_str(), "DxKo.x.000.dm"), 0);
}

TEST_F(LayoutState, ASaveKilledBeforeItsRenameLeavesTheOldLayout) {
  Hra7_Ta__LayoutDefaults();
  ASSERT_EQ(Save(), 1);
  std::string old_text = ReadFile(Path());
  // Flushing before the fork keeps output that is still buffered from being copied into the child.
  fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Both this flag and the mode below change only the child's copy of memory, so the parent can
    // save normally afterwards. Mode 0 differs from the default 2, so a replaced file would not
    // equal the old text.
    gCrashAtRename = true;
    SyKi_l.ViewState.Hri[VIEW_HRI_MODE] = 0;
    Save();
    // Reached only if the save returns; status 0 then fails the check for 86. _exit also keeps the
    // child from running the test program's exit handlers.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 86);
  EXPECT_EQ(ReadFile(Path()), old_text);
  // The new layout waits under a name of the file layer's form.
  char form[HRA6_TEMP_ROOM];
  const std::string temp = Folder + Hra6_Ku__TempName("DxKo.box.ann.000.dm", 1, form);
  EXPECT_TRUE(FileExists(temp));
  // The next complete save also leaves no temporary file behind from the killed one.
  ASSERT_EQ(Save(), 1);
  EXPECT_FALSE(FileExists(temp));
}

}  // namespace
