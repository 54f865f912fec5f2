// The build tools on real folders: file lists against find, the folder
// listing through SDL, the package folder tree, branding, standard folders
// and the SDK path; no tool but three-levels-up moves the working folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../Hrx2_Tz/TextSupport.h"
#include "../../Dy02__Hra/Hra6_Ku/FolderSwap.h"
#include "HostBox.h"
#include "Hra6_Ku.h"
#include "Hrx7_Trz.h"

using namespace orvanta_test;

namespace {

std::string gPrinted;
// Takes the place of Launch.Print: formats with the library's own formatter and ends each call's
// text with a newline in gPrinted, which SetUp empties.
void RecordPrint(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(line, sizeof line, format, args);
  va_end(args);
  gPrinted += line;
  gPrinted += '\n';
}

std::string Cwd() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

// Resolves links in the path; a path that does not exist gives an empty string.
std::string Real(const std::string& path) {
  char out[PATH_MAX];
  return realpath(path.c_str(), out) ? out : "";
}

// Blank lines inside the text are kept, which the spacing test counts on; a newline at the very
// end adds no extra line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Gives each test a temporary folder that also serves as the SDK path, with Root as the project
// folder inside it. Fatal reports and prints are recorded instead of acted on, and TearDown checks
// that the working folder is where SetUp found it.
class Tools : public TextStore {
 protected:
  TempDir Dir;
  std::string Root, Before;
  u8 Mind[128] = {};

  void SetUp() override {
    TextStore::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before its state is used.
    if (HasFatalFailure()) return;
    Launch.Fatal = RecordFatal;
    Launch.Print = RecordPrint;
    FatalRecords().clear();
    gPrinted.clear();
    // Resolved before the next line hands out its c_str(): assigning Dir.Path later could leave
    // the SDK path pointing at freed text. Resolved text also lets the tests compare paths as
    // plain strings.
    Dir.Path = Real(Dir.Path);
    SyKi_l.Paths[SYKI_PATH_SDK] = (char*)Dir.Path.c_str();
    Root = Dir.Path + "/Proj";
    mkdir(Root.c_str(), 0700);
    Before = Cwd();
  }
  void TearDown() override {
    EXPECT_EQ(Cwd(), Before) << "the working folder moved";
    // Mind points into this fixture, so it is cleared before the fixture goes away.
    Brain.Mind = nullptr;
    TextStore::TearDown();
  }
  // The brain's editor names package 5's text collection.
  void GiveEditor() {
    // Builds a chain of references, each stored at byte 16 of its holder: Mind names element 0 of
    // collection 5/3, that record names element 1, and element 1 names the text collection. The
    // code that stores texts can then find where to put them.
    const u64 situation = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 3), 0);
    const u64 editor = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 3), 1);
    memcpy(Mind + 16, &situation, 8);
    memcpy(Record(5, 3, 0) + 16, &editor, 8);
    const u64 texts = DruVy_Make(kTextId, 0);
    memcpy(Record(5, 3, 1) + 16, &texts, 8);
    Brain.Mind = (JzKo__Ti_t*)Mind;
  }
  // The path is relative to Root, and missing parent folders are made first. The content is a
  // single x, as the lists are about names.
  void File(const std::string& path) {
    const std::string full = Root + "/" + path;
    const std::string folder = full.substr(0, full.rfind('/'));
    orvanta_test::Run({"mkdir", "-p", folder});
    WriteFile(full, "x");
  }
  // The include paths a list names, as "../..<shown path>/<name>".
  std::set<std::string> Includes(const std::string& list) {
    std::set<std::string> out;
    // The opening text up to and including the quote is 10 characters long, so the path runs from
    // index 10 to the next quote.
    for (const std::string& l : LinesOf(list))
      if (l.rfind("#include \"", 0) == 0) out.insert(l.substr(10, l.find('"', 10) - 10));
    return out;
  }
  // What find lists under the root (hidden names pruned), as include paths.
  std::set<std::string> Found(const std::vector<std::string>& tests) {
    // Without -L find does not follow links, and -type f leaves them out, which is the behaviour
    // expected of the lists.
    std::vector<std::string> argv = {"find", Root, "-name", ".*", "-prune", "-o", "-type", "f"};
    // The brackets hold the alternatives together; without them -o would split the expression and
    // -print would apply to the last name test alone. With no tests every plain file is listed.
    if (!tests.empty()) {
      argv.push_back("(");
      for (size_t i = 0; i < tests.size(); ++i) {
        if (i) argv.push_back("-o");
        argv.push_back("-iname");
        argv.push_back("*" + tests[i]);
      }
      argv.push_back(")");
    }
    argv.push_back("-print");
    std::set<std::string> out;
    // Cuts off the temporary folder: with Dir.Path /tmp/t, the file /tmp/t/Proj/a.cpp becomes
    // ../../Proj/a.cpp.
    for (const std::string& l : LinesOf(orvanta_test::Run(argv).Out)) out.insert("../.." + l.substr(Dir.Path.size()));
    return out;
  }
  // The swap race on main, a folder of the system's, and lnk beside it, a
  // link to a folder outside laid out as given: step(round, real) runs one
  // round and answers the faults it found, real a descriptor of main itself.
  // Nothing outside may change; as root, then as the plain user.
  void SwapRace(const std::vector<std::string>& outside_files, const std::vector<std::string>& outside_folders,
                const std::function<u32(u32, int)>& step, u32 rounds = RaceRounds(300)) {
    TempDir away;
    for (const std::string& f : outside_folders) orvanta_test::Run({"mkdir", "-p", away / f});
    for (const std::string& f : outside_files) WriteFile(away / f, "keep");
    ASSERT_EQ(mkdir(Main().c_str(), 0700), 0);
    ASSERT_EQ(symlink(away.Path.c_str(), (Dir.Path + "/lnk").c_str()), 0);
    // Each folder made is synced into its parent: thousands of syncs say
    // nothing of where the folders land.
    const Hra6_Ku__ReplaceCalls calls = Hra6_Ku__ReplaceSys;
    // Replaced after the last ASSERT that could leave this function early, so the saved calls are
    // put back at the end.
    Hra6_Ku__ReplaceSys.Sync = [](int) { return 0; };
    AsRootAndPlainUser({Dir.Path, away.Path}, [&]() -> u32 {
      // Opened before the swapper starts, so the descriptor stays on the real folder whichever
      // name it carries during a round. Steps prepare and inspect through it and are not misled by
      // the swaps.
      const int real = open(Main().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const int outside = open(away.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      // A count far above a stray fault, so a failed setup stands out from a lost race.
      if (real < 0 || outside < 0) return 1000;
      const auto before = Contents(outside);
      u32 wrong = 0;
      FolderSwapper swapper(Main(), Dir.Path + "/lnk");
      for (u32 i = 0; i < rounds; ++i) wrong += step(i, real);
      // The swapping ends before the outside folder is compared, and any change there counts as
      // one more fault.
      const u32 swaps = swapper.Stop();
      wrong += Contents(outside) != before;
      printf("%u rounds, %u swaps\n", rounds, swaps);
      close(real);
      close(outside);
      return wrong;
    });
    Hra6_Ku__ReplaceSys = calls;
  }
  std::string Main() const { return Dir.Path + "/main"; }
  // Root itself is counted, so an empty project gives 1, as in the list's Total Dir line.
  size_t FoundFolders() {
    return LinesOf(orvanta_test::Run({"find", Root, "-name", ".*", "-prune", "-o", "-type", "d", "-print"}).Out).size();
  }
};

TEST_F(Tools, ListsAgreeWithFind) {
  // The names cover mixed case, an extension that is not the last one, no extension at all, hidden
  // files and folders, and nested folders.
  for (const char* f : {"Main.C", "a.cpp", "b.h", "notes.txt", "notes.txt.bak", "readme", ".hidden.c", ".git/x.c",
                        "sub/deep/x.hpp", "sub/y.W.VA", "sub/conf.YAML", "sub/deep/deeper/z.glsl", "Code/w.mm"})
    File(f);
  // A link to a file, a link to nothing and a link back to Root; a walk that followed the last one
  // would run in a circle.
  symlink((Root + "/a.cpp").c_str(), (Root + "/linked.cpp").c_str());
  symlink((Root + "/nowhere.c").c_str(), (Root + "/dead.c").c_str());
  symlink(Root.c_str(), (Root + "/sub/loop").c_str());
  // 22 and 4 are the lengths of the extension tables, so they have to change together with them.
  std::vector<std::string> code(CODE_vvutf8, CODE_vvutf8 + 22), notes(NOTES_vvutf8, NOTES_vvutf8 + 4);
  ASSERT_EQ(Hrx7_Kru__FileListCode(&Brain, "code.list", Root.c_str(), nullptr), 1u) << All();
  ASSERT_EQ(Hrx7_Kru__FileListNotes(&Brain, "notes.list", Root.c_str(), nullptr), 1u);
  ASSERT_EQ(Hrx7_Kru__FileListAll(&Brain, "all.list", Root.c_str()), 1u);
  const std::string code_list = ReadFile(Root + "/code.list"), notes_list = ReadFile(Root + "/notes.list"),
                    all_list = ReadFile(Root + "/all.list");
  EXPECT_EQ(Includes(code_list), Found(code));
  EXPECT_EQ(Includes(notes_list), Found(notes));
  // find runs after all three lists are written, so the sets match only if all.list names itself
  // as well as code.list and notes.list.
  EXPECT_EQ(Includes(all_list), Found({}));
  EXPECT_TRUE(Includes(code_list).count("../../Proj/Main.C")) << "extensions compare without case";
  EXPECT_TRUE(Includes(notes_list).count("../../Proj/notes.txt"));
  EXPECT_FALSE(Includes(notes_list).count("../../Proj/notes.txt.bak"));
  EXPECT_EQ(code_list.find(".hidden"), std::string::npos);
  EXPECT_EQ(code_list.find(".git"), std::string::npos);
  EXPECT_EQ(code_list.find("linked"), std::string::npos) << "links are not followed";
  EXPECT_EQ(code_list.find("loop"), std::string::npos);
  char total[64];
  snprintf(total, sizeof total, "// Total Dir %zu Files %zu\n", FoundFolders(), Found(code).size());
  EXPECT_NE(code_list.find(total), std::string::npos) << code_list;
  EXPECT_NE(code_list.find("\n// Proj/sub/deep\n"), std::string::npos) << "headers show the path from the root on";
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Tools, EmptyRootGivesOneHeaderAndNoInclude) {
  ASSERT_EQ(Hrx7_Kru__FileListCode(&Brain, "list.out", Root.c_str(), nullptr), 1u);
  // The walk numbers its folders from 1 and prints a header even for one without a match. The list
  // file lies in Root too, but its .out name is not counted.
  EXPECT_EQ(ReadFile(Root + "/list.out"),
            "//=====================================\n// list.out\n// Filelist for Faster Build Times\n"
            "// Orvanta\n// v4.18_r1\n//=====================================\n"
            "\n\n//@@@\n// #1\n// Proj\n"
            "\n\n//@@@\n// Total Dir 1 Files 0\n\n"
            "//=====================================\n// SyDz_Yi\n//=====================================\n");
}

TEST_F(Tools, ABlankLineFollowsEveryFourthInclude) {
  for (int i = 1; i <= 5; ++i) File("sub/f" + std::to_string(i) + ".c");
  // The last argument names a sub folder to list; the list is written there, while the include
  // paths still start at the project folder.
  ASSERT_EQ(Hrx7_Kru__FileListCode(&Brain, "list.out", Root.c_str(), "sub"), 1u);
  EXPECT_FALSE(FileExists(Root + "/list.out")) << "the list goes into the sub folder";
  const std::vector<std::string> lines = LinesOf(ReadFile(Root + "/sub/list.out"));
  std::vector<size_t> includes;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("#include", 0) == 0) includes.push_back(i);
  ASSERT_EQ(includes.size(), 5u);
  EXPECT_EQ(includes[3] + 2, includes[4]) << "one blank line after the fourth";
  EXPECT_TRUE(lines[includes[3] + 1].empty());
  // Three lines from the first include to the fourth means the four are adjacent.
  EXPECT_EQ(includes[0] + 3, includes[3]) << "none between the first four";
  // The order of the files within a folder is not assumed: the path is checked up to the f and the
  // running number after it.
  EXPECT_NE(lines[includes[4]].find("\"../../Proj/sub/f"), std::string::npos) << lines[includes[4]];
  EXPECT_NE(lines[includes[4]].find("  // #5"), std::string::npos);
}

TEST_F(Tools, ListsOutsideTheSystemsFoldersOrUnwritableAreRefused) {
  // With no SDK path set, Root no longer lies in a folder of the system's, so the list is refused
  // and no file is left behind.
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  EXPECT_EQ(Hrx7_Kru__FileListCode(&Brain, "list.out", Root.c_str(), nullptr), 0u);
  EXPECT_FALSE(FileExists(Root + "/list.out"));
  SyKi_l.Paths[SYKI_PATH_SDK] = (char*)Dir.Path.c_str();
  EXPECT_EQ(Hrx7_Kru__FileListCode(&Brain, "list.out", (Root + "/missing").c_str(), nullptr), 0u);
  // A list name that climbs out of the root is refused, even though the folder above is within the
  // SDK path.
  EXPECT_EQ(Hrx7_Kru__FileListCode(&Brain, "../escape", Root.c_str(), nullptr), 0u);
  // The link's target does not exist, so a plain create through it would make the file outside;
  // the check after the call looks for exactly that.
  symlink("/tmp/h35-target-never", (Root + "/trap").c_str());
  EXPECT_EQ(Hrx7_Kru__FileListCode(&Brain, "trap", Root.c_str(), nullptr), 0u) << "no write through a link";
  EXPECT_FALSE(FileExists("/tmp/h35-target-never"));
}

TEST_F(Tools, ListingLogsEveryEntryAndSurvivesBadLinks) {
  File("Main.C");
  File("sub/deep/x.h");
  File(".hidden");
  symlink((Root + "/nowhere").c_str(), (Root + "/dead").c_str());
  symlink(Root.c_str(), (Root + "/sub/loop").c_str());
  ClearLog();
  EXPECT_TRUE(Hra6_Ku__ToKz_List(&Brain, (Root + "/").c_str()));
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_TRUE(Logged(178, "[FILE] Main.C @ " + Root + "/ ( " + Root + "/Main.C )")) << All();
  EXPECT_TRUE(Logged(178, "[FILE] x.h @ " + Root + "/sub/deep/ ( " + Root + "/sub/deep/x.h )"));
  EXPECT_TRUE(Logged(178, "[DIRECTORY] sub @ " + Root + "/"));
  EXPECT_TRUE(Logged(178, "[OTHER] dead @"));
  EXPECT_TRUE(Logged(178, "[OTHER] loop @"));
  // Main.C, x.h and .hidden: this listing keeps hidden names, unlike the file lists.
  EXPECT_EQ(FindLog("[FILE]", 178).size(), 3u) << All();
  // sub and deep. The loop link is reported as [OTHER] and not entered, so the walk ends.
  EXPECT_EQ(FindLog("[DIRECTORY]", 178).size(), 2u);
  // A folder that cannot be enumerated and a name that cannot be stat'ed are
  // reported and the listing goes on.
  ClearLog();
  // A folder that does not exist still gives true; the failure shows up in the log under code 183.
  EXPECT_TRUE(Hra6_Ku__ToKz_List(&Brain, (Root + "/gone/").c_str()));
  EXPECT_EQ(CodeOf("Enumeration failed!"), 183);
  EXPECT_EQ(Hra6_Ku__ToKz_Fu_wi(&Brain, (Root + "/").c_str(), "missing"), 1);
  EXPECT_EQ(CodeOf("Couldn't stat '" + Root + "/missing': "), 183);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Tools, PackageTreeIsMadeRememberedAndRemoved) {
  GiveEditor();
  u64 table[20] = {};
  // The last argument adds one more level under the path, and the 20 folders go below it. With
  // nullptr, as further down, they sit directly in Pkg/deeper.
  Hrx7_Trz__SuKz_KuTu__Chz(&Brain, table, Dir.Path.c_str(), "Pkg/deeper", "Extra");
  const std::string tree = Dir.Path + "/Pkg/deeper/Extra";
  const char* names[20] = {"Package", "List",   "Databases", "Documents", "Logs",         "Sounds", "Scores",
                           "Music",   "Pictures", "Shapefields", "Fonts", "Slideshows", "Environments",
                           "Movies",  "Meshes", "Scans",     "Code",      "Graphs",       "Datamodel", "Corvalines"};
  // The order of names is the order of the table's entries, so a folder's index is part of what is
  // checked.
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(Show(table[i]), tree + "/" + names[i]) << i;
  WriteFile(tree + "/Package/keep.txt", "k");
  // One folder that is not empty makes the result -1, but the others are still removed, from List
  // to Corvalines.
  EXPECT_EQ(Hrx7_Trz__SuKz_KuTu__Chx(&Brain, table), -1) << "Package holds a file";
  EXPECT_TRUE(FileExists(tree + "/Package/keep.txt"));
  EXPECT_FALSE(FileExists(tree + "/Corvalines"));
  EXPECT_FALSE(FileExists(tree + "/List"));
  // The entries are cleared even for the folder that stayed, so the table cannot be used to try
  // again; the next step makes the tree anew.
  for (u64 entry : table) EXPECT_EQ(entry, 0u);
  unlink((tree + "/Package/keep.txt").c_str());
  Hrx7_Trz__SuKz_KuTu__Chz(&Brain, table, Dir.Path.c_str(), "Pkg/deeper", nullptr);
  EXPECT_EQ(Show(table[0]), Dir.Path + "/Pkg/deeper/Package");
  EXPECT_EQ(Hrx7_Trz__SuKz_KuTu__Chx(&Brain, table), 0);
  EXPECT_FALSE(FileExists(Dir.Path + "/Pkg/deeper/Package"));
  // Outside the system's folders nothing is made, nothing removed.
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  Hrx7_Trz__SuKz_KuTu__Chz(&Brain, table, Dir.Path.c_str(), "Other", nullptr);
  EXPECT_FALSE(FileExists(Dir.Path + "/Other"));
}

TEST_F(Tools, BrandingStoresItsTextsAndMakesTheFolder) {
  GiveEditor();
  Hrz7_Kru__Brand_t brand{};
  Hrz7_Kru__KuTu__VzChy(&Brain, &brand, Dir.Path.c_str());
  EXPECT_STREQ(SyKi_l.AlertTitle, "Orvanta ERROR: Please Read!");
  EXPECT_STREQ(SyKi_l.AlertButtonText, "I am done with this message");
  EXPECT_EQ(Show(brand.Entry, 0x100003001ull), "Orvanta");
  EXPECT_EQ(Show(brand.Entry, 0x100005001ull), "Orvanta");
  // Compared by its opening words, so the rest of the text may change without breaking the test.
  EXPECT_EQ(Show(brand.Entry, 0x100009001ull).rfind("Create software from your wants.", 0), 0u);
  EXPECT_EQ(Show(brand.Focus), "Our Focus is Empowering Trusted, Secure & Complex Self-Made Software.");
  EXPECT_EQ(Show(brand.Status), "87/96 Required Features done with Linux Edition, many still issues apply.");
  EXPECT_EQ(Show(brand.Folder), Dir.Path + "/Dromelith_Branded");
  struct stat st;
  EXPECT_EQ(stat((Dir.Path + "/Dromelith_Branded").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(Tools, StandardFoldersAreReadBackAndPrinted) {
  GiveEditor();
  // No account has this name, so its home folder cannot be entered and the later entries fall back
  // to the working folder.
  SyKi_l.Strings.UniqueUserName = (char*)"no-such-user-h35";
  u64 record[8] = {};
  Hrx7_Trz__DiKuTu__Chy(&Brain, record);
  const char* labels[8] = {"Ku0_HrzBy", "Ku1_BriDz", "Ku7_TzDu", "Ku3_TzCho",
                           "Ku4_TeGru", "Ku5_KoKri", "Ku6_WzTrz", "Ku7_TzDu"};
  // The missing home folder reads as the working folder, as a failed change would.
  for (u32 i = 0; i < 8; ++i) {
    // The first two entries are the root folder whoever the user is; the other six depend on the
    // home folder.
    const std::string want = i < 2 ? "/" : Before;
    EXPECT_EQ(Show(record[i]), want) << i;
    EXPECT_NE(gPrinted.find(std::string("KuTu[ ") + labels[i] + " ]: " + want), std::string::npos) << gPrinted;
  }
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Tools, ThreeLevelsUpMovesTheWorkingFolder) {
  orvanta_test::Run({"mkdir", "-p", Root + "/a/b/c"});
  // Three levels up from Root/a/b/c is Root.
  EXPECT_EQ(Hrx7_Trz__TxKu__DiKuTu__Chz(&Brain, nullptr, (Root + "/a/b/c").c_str()), 1);
  EXPECT_EQ(Cwd(), Root);
  // Put back before TearDown, which fails the test if the working folder has moved.
  ASSERT_EQ(chdir(Before.c_str()), 0);
}

TEST_F(Tools, ProjectListsReadTheSdkRootAndFailLoudly) {
  JxKo__Ti_t* boxes = MakeCollection(1, 0x13, 427, sizeof(Hrz4_Bu__Yz_t), 1, 0);
  ASSERT_NE(boxes, nullptr);
  auto* host = (Hrz4_Bu__Yz_t*)boxes->JxKz_KuTi.Data;
  memset(host, 0, sizeof *host);
  // The record holds an id in the text collection rather than the text itself; the text is stored
  // under that id next, and Hrx7_Trz__SdkRoot reads it back.
  host->SdkRoot = DruVy_Make(kTextId, 0);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &host->SdkRoot, Root.c_str(), 4095), 0u);
  char root[4096];
  Hrx7_Trz__SdkRoot(&Brain, root, sizeof root);
  EXPECT_EQ(root, Root);
  // Some of the lists are written into these folders, so they have to exist before the generator
  // runs.
  for (const char* sub : {"Kri04__Wz_FORGE/TxKu12__WzBri_DEV", "Kri05__Sa_WQZ", "Kri01__Sy_TEK"})
    orvanta_test::Run({"mkdir", "-p", Root + "/" + sub});
  File("Kri01__Sy_TEK/core.c");
  KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN(&Brain);
  // The streamed part is evaluated only when the check fails, so index 0 is read only if there is
  // a record.
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  // Adjacent string literals join, so the Kri04 folder and the list name on the following line
  // make one path.
  for (const char* list : {"TaKz__ALL__Ku5_KoKri__Gro.w.Va", "TaKz__ALL__Kri01__Sy_TEK.w.Va", "TaKz__ALL__Gro.w.Va",
                           "TaKz__NOTES__Ku5_KoKri__Gro.w.Va", "Kri04__Wz_FORGE/TxKu12__WzBri_DEV/"
                           "TaKz__NOTES__TxKu12__WzBri__Gro.w.Va", "Kri05__Sa_WQZ/TaKz__NOTES__WQZ__Gro.w.Va",
                           "TaKz__CODE__Ku5_KoKri__Gro.w.Va", "Kri01__Sy_TEK/TaKz__CODE__Sy_TEK__Gro.w.Va"})
    EXPECT_TRUE(FileExists(Root + "/" + list)) << list;
  EXPECT_NE(ReadFile(Root + "/Kri01__Sy_TEK/TaKz__CODE__Sy_TEK__Gro.w.Va").find("\"../../Proj/Kri01__Sy_TEK/core.c\""),
            std::string::npos);
  // A list that cannot be written is the unexpected-error report naming it.
  orvanta_test::Run({"rm", "-r", Root + "/Kri05__Sa_WQZ"});
  // The statement runs in a child process, so neither the changed Launch.Fatal nor the exit
  // reaches this test. PrintFatal replaces the recorder because the pattern is matched against
  // what the child writes to stderr.
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN(&Brain);
      },
      "fatal 127/15:.*TaKz__NOTES__WQZ__Gro.w.Va.*KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN.*- Gwx: 343");
  // The probe and the export duration read the same record.
  ClearLog();
  Hrz4_Bu__Yz__FyToKz(&Brain);
  JiKwz_Ha__Hrz7_Kru__ChzTrzKz__GEN_PROJ(&Brain);
  EXPECT_EQ(CodeOf("Ql__SDK Export Duration Duration: "), 122);
  EXPECT_EQ(FindLog("%%-%%-%%-%%:%%-%%-%%-%%", 121).size(), 2u) << All();
  // Neither call may leave a gate slot taken behind it.
  for (u32 slot = 0; slot < 16; ++slot) EXPECT_EQ(Brain.GateSlots[slot], nullptr);
  JiKwz_Ha__Hrx7_Trz__KeSaTrz__Yy();
}

// The file list of a folder swapped for a link out meanwhile: the list is
// written in the folder itself or not at all, and names only what is in it
// (its sub folder too, though sub is also a name outside); an outside file
// of the list's name stays as it was.
TEST_F(Tools, AFileListInAFolderSwappedForALinkOutWritesNothingOutside) {
  SwapRace({"all.list", "outer.c", "sub/outer2.c"}, {"sub"}, [&](u32, int real) -> u32 {
    // sub stays from one round to the next, so EEXIST is expected; any other failure counts as a
    // fault of the round.
    if ((mkdirat(real, "sub", 0700) != 0 && errno != EEXIST) || !WriteNamed(real, "inner.c", "x")) return 1;
    const int sub = openat(real, "sub", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool laid = sub >= 0 && WriteNamed(sub, "inner2.c", "x");
    if (sub >= 0) close(sub);
    if (!laid) return 1;
    // A refusal is a valid outcome when the link stood in main's place, so it counts as no fault.
    if (Hrx7_Kru__FileListAll(&Brain, "all.list", Main().c_str()) != 1) return 0;
    const std::string list = ReadAt(real, "all.list");
    // Removed so that a later round cannot read this round's list and take it for its own.
    unlinkat(real, "all.list", 0);
    // Both inner files have to be named; searching for outer catches outer.c and outer2.c alike.
    return list.find("\"../../main/inner.c\"") == std::string::npos ||
           list.find("\"../../main/sub/inner2.c\"") == std::string::npos || list.find("outer") != std::string::npos;
  });
}

// The branded folder in a folder swapped for a link out meanwhile: made in
// the folder itself, under the text walked to it, or not at all. A make is
// quick, and a swap must fall between its look and its act: ten times the
// rounds.
TEST_F(Tools, TheBrandedFolderInAFolderSwappedForALinkOutIsMadeOnlyInside) {
  GiveEditor();
  u32 made = 0;
  SwapRace({"keep"}, {}, [&](u32, int real) -> u32 {
    Hrz7_Kru__Brand_t brand{};
    Hrz7_Kru__KuTu__VzChy(&Brain, &brand, Main().c_str());
    // No stored folder text means the make was refused, which is allowed; the check at the end
    // makes sure that not every round went this way.
    if (!brand.Folder) return 0;
    ++made;
    struct stat st;
    const bool there = fstatat(real, "Dromelith_Branded", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    // Taken away again so the next round has to make the folder itself.
    unlinkat(real, "Dromelith_Branded", AT_REMOVEDIR);
    return !there || Show(brand.Folder) != Main() + "/Dromelith_Branded";
  }, RaceRounds(300) * 10);
  EXPECT_GT(made, 0u);
}

// The package tree in a folder swapped for a link out meanwhile: made in the
// folder itself and remembered by the texts walked to it, and removed there;
// an outside tree of the same names (some of its folders empty) neither
// grows nor loses a folder.
TEST_F(Tools, APackageTreeInAFolderSwappedForALinkOutIsMadeAndRemovedOnlyInside) {
  GiveEditor();
  const char* names[20] = {"Package", "List",   "Databases", "Documents", "Logs",         "Sounds", "Scores",
                           "Music",   "Pictures", "Shapefields", "Fonts", "Slideshows", "Environments",
                           "Movies",  "Meshes", "Scans",     "Code",      "Graphs",       "Datamodel", "Corvalines"};
  // List holds a file outside, while the folders with an even index are empty there. An empty
  // folder is one that a removal gone astray could delete, and the missing ones are those a stray
  // make would add.
  std::vector<std::string> empty = {"Pkg/List"};
  for (u32 i = 0; i < 20; i += 2) empty.push_back(std::string("Pkg/") + names[i]);
  u32 made = 0, removed = 0;
  SwapRace({"Pkg/List/keep"}, empty, [&](u32, int real) -> u32 {
    u32 wrong = 0;
    u64 table[20] = {};
    Hrx7_Trz__SuKz_KuTu__Chz(&Brain, table, Main().c_str(), "Pkg", nullptr);
    const int pkg = openat(real, "Pkg", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (u32 i = 0; i < 20; ++i) {
      // An empty entry is a folder that was not made, which is no fault; an entry that is set has
      // to name a folder really present under the descriptor.
      if (!table[i]) continue;
      struct stat st;
      ++made;
      wrong += Show(table[i]) != Main() + "/Pkg/" + names[i] || pkg < 0 ||
               fstatat(pkg, names[i], &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode);
    }
    if (pkg < 0 && (mkdirat(real, "Pkg", 0700) != 0)) return wrong + 1;
    // One descriptor serves both cases: the Pkg the make left, or the one just laid, so a single
    // close is enough.
    const int tree = pkg >= 0 ? pkg : openat(real, "Pkg", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The removal gets the whole table, whatever the make managed.
    for (u32 i = 0; i < 20; ++i) {
      // The result is ignored, as the folder may already be there from the make.
      mkdirat(tree, names[i], 0700);
      Hrx7_Trz__NewText(&Brain, &table[i], (Main() + "/Pkg/" + names[i]).c_str());
    }
    // 0 claims that the removal worked, so Package must be gone from the real folder; any other
    // answer is accepted as a refusal.
    if (Hrx7_Trz__SuKz_KuTu__Chx(&Brain, table) == 0) {
      ++removed;
      wrong += faccessat(tree, "Package", F_OK, AT_SYMLINK_NOFOLLOW) == 0;
    }
    // The entries must be cleared whether the removal worked or not.
    for (u32 i = 0; i < 20; ++i) wrong += table[i] != 0;
    // Sweeps up what a refused removal left, so that Pkg is empty and can be removed, and the next
    // round starts from nothing.
    for (u32 i = 0; i < 20; ++i) unlinkat(tree, names[i], AT_REMOVEDIR);
    close(tree);
    unlinkat(real, "Pkg", AT_REMOVEDIR);
    return wrong;
  });
  // If every round were refused, the checks above would prove nothing, so at least one make and
  // one removal have to succeed.
  EXPECT_GT(made, 0u);
  EXPECT_GT(removed, 0u);
}

}  // namespace
