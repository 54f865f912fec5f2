// Media files through the operation table: the extension groups, imports the
// user did not choose or that carry no media, hostile chooser output, the
// export path checks on real folders, the viewer copies, the sweep's view
// test and the replica purge's walk.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "HandlerStore.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hra6_Ku.h"
#include "Hrx1_To.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

constexpr u32 kRow = 62;
// The values are passed unchanged as columns of row 62, so the order here has to be the order of
// the cells in that row. A name inserted in the middle would shift every later one to another
// operation.
enum : u32 { kImport, kExport, kMaker, kPurge, kMi, kMu, kSweep, kSweep2, kDefault, kMark, kCopy };
using Chain = std::vector<std::pair<u32, u32>>;

// What the scripted chooser hands back. A Result of 0 means the user chose, and the case with 1
// stands for a cancelled choice.
struct Choice {
  std::string Folder, Name, Extension;
  int Result = 0;
};
// The choosers are plain function pointers with no room for a fixture, so the script finds its
// answer here. It points at Picked, which a test may change between two runs.
Choice* gChoice = nullptr;

int ChooserScript(HriKx_v*, char* folder, char* name, char* extension) {
  // A chooser writes within its rooms; longer texts are cut to them.
  snprintf(folder, JIWX_CHOOSER_FOLDER, "%s", gChoice->Folder.c_str());
  // The text goes through "%s" so that a name such as "%n%s" is copied as characters and not read
  // as a format.
  snprintf(name, JIWX_CHOOSER_NAME, "%s", gChoice->Name.c_str());
  snprintf(extension, JIWX_CHOOSER_EXTENSION, "%s", gChoice->Extension.c_str());
  return gChoice->Result;
}

class MediaFiles : public HandlerStore {
 protected:
  Hra6_Ku__SuKo_t* Unit = nullptr;
  u8* Pictures = nullptr;
  Choice Picked;
  JiWx__Chooser SavedMedia = nullptr, SavedExport = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<10, 8>();
    Recorder<27, 0>();
    Recorder<27, 3>();
    Recorder<4, 1>();
    Unit = (Hra6_Ku__SuKo_t*)Rows(JIWX_MEDIA_BANKS, sizeof(Hra6_Ku__SuKo_t), 2, JIWX_CONTINUATION_ENTRY);
    Pictures = Rows(JIWX_PICTURE_BOX, 232, 100, 868);
    ASSERT_TRUE(Unit && Pictures);
    gChoice = &Picked;
    // The choosers are global to the process, so the old ones are kept here and put back in
    // TearDown for the tests that follow.
    SavedMedia = JiWx__MediaChooser;
    SavedExport = JiWx__ExportChooser;
    JiWx__MediaChooser = JiWx__ExportChooser = ChooserScript;
  }
  void TearDown() override {
    JiWx__MediaChooser = SavedMedia;
    JiWx__ExportChooser = SavedExport;
    gChoice = nullptr;
    HandlerStore::TearDown();
  }
  u8* Picture(u32 n) { return Pictures + 232 * n; }
  u64 Display(u32 n) {
    u64 v;
    memcpy(&v, Picture(n) + JIWX_PICTURE_DISPLAY_AT, 8);
    return v;
  }
  void SetDisplay(u32 n, u64 v) { memcpy(Picture(n) + JIWX_PICTURE_DISPLAY_AT, &v, 8); }
  // Every run also checks that each gate slot is empty again, so an operation that returns early
  // without releasing a gate fails in whichever test meets it.
  void Run(u32 column) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  // The sweep reads the current view from the first eight bytes of the preferences, with the
  // collection id in the high half and the row index in the low half.
  void View(u64 reference) { memcpy(Rows(JIWX_SIMULATE_PREFERENCES, 16), &reference, 8); }
};

TEST_F(MediaFiles, ExtensionGroups) {
  // Case does not matter, and a mere beginning of a known extension, such as "mp" or "jp", belongs
  // to no group. Null and empty text are accepted as input and give no group.
  const struct {
    const char* Extension;
    u32 Group;
  } cases[] = {{"MOV", JIWX_MEDIA_VIDEO}, {"mp4v", JIWX_MEDIA_VIDEO}, {"m4v", JIWX_MEDIA_VIDEO},
               {"JPEG", JIWX_MEDIA_IMAGE}, {"tiff", JIWX_MEDIA_IMAGE}, {"Pdf", JIWX_MEDIA_IMAGE},
               {"txt", JIWX_MEDIA_NONE},   {"", JIWX_MEDIA_NONE},       {"mp", JIWX_MEDIA_NONE},
               {"jp", JIWX_MEDIA_NONE},    {nullptr, JIWX_MEDIA_NONE}};
  for (const auto& c : cases) EXPECT_EQ(JiWx__MediaGroup(c.Extension), c.Group) << (c.Extension ? c.Extension : "null");
}

TEST_F(MediaFiles, ImportsThatBringNoItemChangeNoPicture) {
  // The folder alone has 2992 characters and is paired with a base name of 3000, so it is the
  // joined path that must be refused, with its log line.
  const std::string longFolder = "/" + std::string(2990, 'd') + "/";
  const struct {
    Choice Pick;
    bool Reset;        // the unit was reset (the file was chosen)
    const char* Line;  // a log line it must leave
  } cases[] = {
      {{"/tmp/", "a", "png", 1}, false, nullptr},                      // not chosen: the chooser says so
      {{"/tmp/", "", "png", 0}, false, nullptr},                       // an empty base name is not chosen
      {{"/tmp/", "notes", "txt", 0}, true, nullptr},                   // no media group
      {{"/tmp/", "%n%s\nx", "", 0}, true, nullptr},
      {{longFolder, std::string(3000, 'n'), "png", 0}, true, "MEDIA PATH TOO LONG"},
  };
  for (const auto& c : cases) {
    Seen.clear();
    Picked = c.Pick;
    // Position 3 is a marker: it turns to 0 only if the import got as far as resetting the unit.
    // That separates a choice that was never made from one that was made but brought no media.
    Unit->Position = 3;
    Unit->Item = 0;
    // The pattern must survive every case, since a picture may change only when an item was really
    // imported.
    memcpy(Picture(98) + JIWX_PICTURE_PREVIOUS_AT, "\x11\x11\x11\x11\x11\x11\x11\x11", 8);
    Run(kImport);
    EXPECT_EQ(Unit->Position, c.Reset ? 0u : 3u) << c.Pick.Name.substr(0, 8);
    EXPECT_EQ(Unit->Item, 0u);
    EXPECT_EQ(Picture(98)[JIWX_PICTURE_PREVIOUS_AT], 0x11);
    // The reset chains cell {27, 3} even when no item follows, while an unchosen file chains
    // nothing.
    EXPECT_EQ(Chained(), (c.Reset ? Chain{{27, 3}} : Chain{})) << c.Pick.Name.substr(0, 8);
    if (c.Line) EXPECT_TRUE(Logged(177, c.Line));
  }
}

// Names the user's files may carry reach the import's log line as they are
// (never as a format) and the log page's row only escaped, as text.
TEST_F(MediaFiles, HostileNamesReachTheLogAsTheyAreAndThePageAsText) {
  // In turn: format directives, markup, bytes that are not valid UTF-8, a line break, and quotes
  // with an entity that is already escaped and must be escaped again.
  const std::string names[] = {"%n%s%x", "<img src=x onerror=alert(1)>", "bad\xff\xfe\xc3(utf8", "two\nlines",
                               "\"q'&amp;"};
  for (const std::string& name : names) {
    ClearLog();
    Picked = {"/tmp/pictures/", name, "png", 0};
    Run(kImport);
    const auto lines = FindLog("---Hra6_Ku__HraSuKo__ToKz_TxCho", 177);
    ASSERT_EQ(lines.size(), 1u) << name;
    const std::string& text = lines[0].Text;
    EXPECT_NE(text.find("= /tmp/pictures/" + name + ".png"), std::string::npos) << text;
    char row[4096], escaped[1024];
    const Hre5_Kwy__RingHeader header{};
    Hre5_Kwy__LogRow(row, sizeof row, 1, &header, "Hra", "Info", "Kwy", text.c_str());
    Hre7_Me__HtmlEscape(escaped, sizeof escaped, name.c_str(), (u32)name.size());
    const std::string page = row;
    EXPECT_NE(page.find(escaped), std::string::npos) << page;
    // The message cell is the escaped line and nothing else; no tag of the
    // name survives.
    char line[4096];
    Hre7_Me__HtmlEscape(line, sizeof line, text.c_str(), (u32)text.size());
    // The last quote and bracket pair in the row closes the opening tag of the message cell. That
    // holds only if the escaping left no such pair in the message, so the exact comparison up to
    // the end of the row checks both.
    EXPECT_EQ(page.substr(page.rfind("\">") + 2), std::string(line) + "</td></tr>\n");
    EXPECT_EQ(page.find("<img"), std::string::npos) << page;
  }
}

TEST_F(MediaFiles, MiThenMuKeepsTheViewersDisplay) {
  // The two displays start out different so that the direction of the copy shows: kMi must carry
  // 0x9898 from picture 98 to 61, and the following kMu must not bring 0x6161 back.
  SetDisplay(98, 0x9898);
  SetDisplay(61, 0x6161);
  Run(kMi);
  EXPECT_EQ(Display(61), 0x9898u);
  Run(kMu);
  EXPECT_EQ(Display(98), 0x9898u);
  // Picture 74 is the source for kDefault, which overwrites the displays of both 98 and 61.
  SetDisplay(74, 0x7474);
  Run(kDefault);
  EXPECT_EQ(Display(98), 0x7474u);
  EXPECT_EQ(Display(61), 0x7474u);
  Run(kMark);
  EXPECT_EQ(Display(90), 0u);
  EXPECT_EQ(Display(98), 0x7474u);
  EXPECT_EQ(Chained(), (Chain{{10, 8}, {10, 8}, {10, 8}, {10, 8}}));
}

TEST_F(MediaFiles, SweepRebindsOnlyForTheMediaBankView) {
  ScriptedList();
  Recorder<4, 4>();
  Recorder<4, 6>();
  // Only id 0x85 together with index 9 starts the walk. The second and third cases each change one
  // half, so a test of the id alone or of the index alone would fail.
  const struct {
    u64 View;
    bool Walks;
  } cases[] = {{(u64)(TXKU_STUDY_BASE | 0x85) << 32 | 9, true},
               {(u64)(TXKU_STUDY_BASE | 0x85) << 32 | 8, false},
               {(u64)(TXKU_STUDY_BASE | 0x86) << 32 | 9, false},
               {0, false}};
  for (const auto& c : cases) {
    Seen.clear();
    List = ListScript{};
    View(c.View);
    Run(kSweep);
    // The emptiness check must come first, because taking element 0 of an empty chain is
    // undefined.
    const bool walked = !Chained().empty() && Chained()[0] == std::make_pair(4u, 4u);
    EXPECT_EQ(walked, c.Walks) << std::hex << c.View;
  }
}

// Three targets, each with replicas in queue slots 0 and 2 whose tiles a work
// state owns: only the pending targets' tiles come back free, and their owner
// work state is reset; the third target's replica is left as it was.
TEST_F(MediaFiles, PurgeResetsTheReplicasOfPendingTargetsOnly) {
  ScriptedList();
  constexpr u32 kWork = TXKU_STUDY_BASE | 170;
  auto* work = (SuCho__DaWz_t*)Rows(kWork, sizeof(SuCho__DaWz_t), 1, 550);
  ASSERT_TRUE(work);
  // Stamp and Word20 get nonzero values so that the reset of the work state can be seen at the
  // end.
  work->Stamp = 77;
  work->Word20 = 3;
  std::vector<Hry5_Smz__Sy_t> targets(3);
  memset(targets.data(), 0, sizeof(Hry5_Smz__Sy_t) * 3);
  // Targets 0 and 2 are pending with different values, 1 and 5, and target 1 stays 0: any nonzero
  // value counts as pending.
  targets[0].PendingQueue = 1;
  targets[2].PendingQueue = 5;
  std::vector<SuCho__TiKa_t*> tiles[3][2];
  for (u32 t = 0; t < 3; ++t)
    for (u32 k = 0; k < 2; ++k) {
      // Gives each replica a tile collection of its own, ids 171 to 176 above the base: target 2
      // with k = 1 gets 171 + 4 + 1 = 176. Number 170 is the work state and must not be reused.
      const u32 id = TXKU_STUDY_BASE | (171 + t * 2 + k);
      auto* block = (SuCho__TiKa_t*)Rows(id, sizeof(SuCho__TiKa_t), 4, 547);
      ASSERT_TRUE(block);
      for (u32 i = 0; i < 4; ++i) {
        // Keys alternate 0, 1, 0, 1, which fits the KeyCount of 2 set below.
        block[i].Key = (u8)(i % 2);
        block[i].Owner = (u64)kWork << 32;
        block[i].Word16 = 9;
        tiles[t][k].push_back(&block[i]);
      }
      SuCho__Ti_t replica{};
      replica.KeyCount = 2;
      replica.TileCollection = id;
      memcpy(&targets[t].Queues[HRY5_REPLICA_SLOTS[k]], &replica, sizeof replica);
    }
  Rows(0x400032, sizeof(Hry5_Smz__Sy_t), 3, 750);
  for (u32 i = 0; i < 3; ++i) {
    List.Elements.push_back(ToVy{i, 0x400032, {750, 7}});
    // The list holds the addresses of the vector's elements, so the vector must not grow after
    // this point.
    List.Data.push_back(&targets[i]);
  }
  Run(kPurge);
  EXPECT_TRUE(Logged(176, "REPLICA PURGE"));
  for (u32 t = 0; t < 3; ++t)
    for (u32 k = 0; k < 2; ++k)
      for (const SuCho__TiKa_t* tile : tiles[t][k]) {
        const bool freed = t != 1;
        EXPECT_EQ(tile->Owner, freed ? 0ull : (u64)kWork << 32) << t << " " << k;
        EXPECT_EQ(tile->Word16, freed ? 0 : 9) << t << " " << k;
      }
  // The work state is reset although target 1's tiles still name it as owner; one freed replica of
  // that owner is enough.
  EXPECT_EQ(work->Stamp, 0u);
  EXPECT_EQ(work->Word20, 0);
  EXPECT_EQ(work->Slots[0], SUCHO_NONE);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(MediaFiles, ExportPathIsStoredOnlyForAFolderOfTheUser) {
  const std::string home = Home.Path;
  char real[PATH_MAX];
  // The home folder is resolved first because links are refused in the checked paths. If the
  // temporary folder were itself reached through a link, the accepted cases would fail for that
  // reason.
  ASSERT_TRUE(realpath(home.c_str(), real));
  const std::string h = real;
  SetEnv("HOME", h);
  ASSERT_EQ(mkdir((h + "/out").c_str(), 0700), 0);
  // The link's own path begins with the home folder but leads to /etc, so comparing the text of
  // the path is not enough to refuse it.
  ASSERT_EQ(symlink("/etc", (h + "/link").c_str()), 0);
  std::ofstream(h + "/out/file.png") << "x";
  const struct {
    std::string Path;
    bool Stored;
  } cases[] = {
      {h + "/out", true},
      {h + "/out/new.png", true},
      {h + "/out/file.png", true},
      {h, true},
      {"out", false},
      {"../x", false},
      {h + "/out/../out", false},
      {h + "/link", false},
      {h + "/link/passwd", false},
      {"/etc", false},
      {"/etc/passwd", false},
      {h + "/out\n", false},
      {h + "/o\x01ut", false},
      {h + "/missing/x.png", false},
      {h + "/" + std::string(1100, 'a'), false},
  };
  // A new file passes if its folder exists. "out/../out" is refused although it leads back to an
  // accepted folder, because ".." is not allowed at all, and control characters are refused
  // wherever they stand.
  for (const auto& c : cases) EXPECT_EQ(JiWx__ExportPathAllowed(c.Path.c_str()), c.Stored ? 1u : 0u) << c.Path;
  // Through the table: the host's text keeps its old value after a refusal.
  Hrz4_Bu__Yz_t* host = Host(nullptr);
  // A known old value is planted so that a refusal shows as unchanged text and not merely as empty
  // text.
  host->ExportPath = Text("/old");
  Picked = {"../x", "", "", 0};
  Run(kExport);
  char text[64];
  Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(B, &view, text, sizeof text, host->ExportPath);
  EXPECT_STREQ(text, "/old");
  Picked = {h + "/out", "", "", 0};
  Run(kExport);
  char stored[PATH_MAX];
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(B, &view, stored, sizeof stored, host->ExportPath);
  EXPECT_EQ(std::string(stored), h + "/out");
  // Cell {27, 0} runs after the refused path as well as after the stored one.
  EXPECT_EQ(Chained(), (Chain{{27, 0}, {27, 0}}));
}

TEST_F(MediaFiles, MakerPageTakesOnlyHttpAddresses) {
  // The scheme is matched without regard to case, and a space inside the address or a dash in
  // front of it is enough to refuse it.
  const struct {
    const char* Value;
    u32 Ok;
  } cases[] = {{"https://example.invalid/about", 1}, {"HTTP://x.invalid", 1}, {"file:///etc/passwd", 0},
               {"javascript:alert(1)", 0},           {"https://a b", 0},      {"-https://x", 0}};
  char out[256];
  for (const auto& c : cases) {
    SetEnv("ORVANTA_MAKER_PAGE_URL", c.Value);
    EXPECT_EQ(JiWx__MakerPage(out, sizeof out), c.Ok) << c.Value;
  }
  UnsetEnv("ORVANTA_MAKER_PAGE_URL");
  // With the variable unset the built-in page is used, so the result must equal the default text.
  JiWx__MakerPage(out, sizeof out);
  EXPECT_STREQ(out, JIWX_MAKER_PAGE_DEFAULT);
}

}  // namespace
