// INI files: reading syntax, getters, the put through its temporary copy and
// the line writers, on real files in a temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CallFaults.h"
#include "FullDisk.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "LogRecorder.h"
#include "OddNodes.h"
#include "OrvantaTest.h"

using orvanta_test::FileExists;
using orvanta_test::ReadFile;
using orvanta_test::TempDir;
using orvanta_test::WriteFile;

// A crash right after the temporary copy is written: while armed, the
// replace's rename ends the process on the spot. Everything else renames as
// usual.
std::atomic<bool> gCrashAtRename{false};
static int RenameOrCrash(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  if (gCrashAtRename) _exit(86);
  return renameat2(from_folder, from, to_folder, to, flags);
}
[[maybe_unused]] static const bool kRenameWatched = (Hra6_Ku__ReplaceSys.Rename = RenameOrCrash, true);

namespace {

struct Seen {
  std::string Section, Key, Value;
};

int Collect(HriKx_v*, const char* section, const char* key, const char* value, void* user) {
  ((std::vector<Seen>*)user)->push_back({section, key, value});
  return 1;
}

std::vector<Seen> Browse(const std::string& path) {
  std::vector<Seen> seen;
  EXPECT_EQ(Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, Collect, path.c_str(), &seen), 1);
  return seen;
}

std::string Value(const std::string& path, const char* section, const char* key, const char* fallback = "?") {
  char out[512];
  HraTa__ToJy_INI__My_vutf8(section, key, fallback, out, sizeof out, path.c_str());
  return out;
}

TEST(Ini, LinesReadAsTheSyntaxSays) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "a.ini";
  WriteFile(path,
            "top = first\n"
            "; comment\n"
            "   # another\n"
            "[ Main ]\n"
            "name = Bob ; the user\n"
            "title: \"A;B\" # x\n"
            "a:b=c\n"
            "quoted = \"say \"\"hi\"\" \\\"now\\\"\"\n"
            "spaces   :    kept inside   \n"
            "no separator here\n"
            "[broken\n"
            "empty =\n");
  std::vector<Seen> seen = Browse(path);
  // "[broken" has neither "=" nor ":" nor "]": it is ignored.
  const std::vector<std::vector<std::string>> expected = {
      {"", "top", "first"},     {"Main", "name", "Bob"},
      {"Main", "title", "A;B"}, {"Main", "a:b", "c"},
      {"Main", "quoted", "say \"hi\" \"now\""}, {"Main", "spaces", "kept inside"},
      {"Main", "empty", ""},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Section, expected[i][0]) << i;
    EXPECT_EQ(seen[i].Key, expected[i][1]) << i;
    EXPECT_EQ(seen[i].Value, expected[i][2]) << i;
  }
  EXPECT_EQ(Value(path, "", "top"), "first");
  EXPECT_EQ(Value(path, "MAIN", "NAME"), "Bob");  // names ignore case
  EXPECT_EQ(Value(path, "Mai", "name"), "?");     // ... but not length
  EXPECT_EQ(Value(path, "Main", "missing", nullptr), "");
}

TEST(Ini, NumberAndYesNoGetters) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "n.ini";
  WriteFile(path, "[n]\nhex=0x1F\nhex2 = 0x10\noct=010\nneg=-42 # c\nempty=\nword=abc\n"
                  "[b]\ny=yes\nt=True\nf=false\nzero=0\nm=maybe\n");
  const std::pair<const char*, long> numbers[] = {{"hex", 31}, {"hex2", 16}, {"oct", 10}, {"neg", -42},
                                                  {"empty", 7}, {"missing", 7}, {"word", 0}};
  for (auto& c : numbers) EXPECT_EQ(HraTa__ToJy_INI__My_wi("n", c.first, 7, path.c_str()), c.second) << c.first;
  EXPECT_EQ(HraTa__ToJy_INI__My_wi("n", nullptr, 7, path.c_str()), 7);
  const std::pair<const char*, int> flags[] = {{"y", 1}, {"t", 1}, {"f", 0}, {"zero", 0}, {"m", -1}, {"none", -1}};
  for (auto& c : flags) EXPECT_EQ(HraTa__ToJy_INI__My_HyHo_y("b", c.first, -1, path.c_str()), c.second) << c.first;
}

TEST(Ini, SectionAndKeyNamesByIndex) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "i.ini";
  WriteFile(path, "loose=1\n[one]\n; c\nk1=1\nk2=2\n[two]\nx=3\n");
  char out[64];
  EXPECT_EQ(HraTa__ToJy_INI__My__JxRe_vutf8(0, out, sizeof out, path.c_str()), 3u);
  EXPECT_STREQ(out, "one");
  HraTa__ToJy_INI__My__JxRe_vutf8(1, out, sizeof out, path.c_str());
  EXPECT_STREQ(out, "two");
  EXPECT_EQ(HraTa__ToJy_INI__My__JxRe_vutf8(2, out, sizeof out, path.c_str()), 0u);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(HraTa__ToJy_INI__My__JxRe_vutf8(-1, out, sizeof out, path.c_str()), 0u);
  HraTa__ToJy_INI__My__JyNo_vutf8("one", 1, out, sizeof out, path.c_str());
  EXPECT_STREQ(out, "k2");
  HraTa__ToJy_INI__My__JyNo_vutf8("", 0, out, sizeof out, path.c_str());
  EXPECT_STREQ(out, "loose");
  HraTa__ToJy_INI__My__JyNo_vutf8("two", 1, out, sizeof out, path.c_str());
  EXPECT_STREQ(out, "");
}

struct PutCase {
  const char* Name;
  const char* Before;
  const char* Section;
  const char* Key;
  const char* Value;
  const char* After;
};

TEST(Ini, PutsRewriteOnlyWhatChanges) {
  const PutCase cases[] = {
      {"replace", "[s]\na=1 # old\nb=2\n", "s", "a", "9", "[s]\na:9\nb=2\n"},
      {"insert before next section", "[s]\na=1\n[t]\nb=2\n", "s", "c", "3", "[s]\na=1\nc:3\n[t]\nb=2\n"},
      {"append to last section", "[s]\na=1\n", "s", "c", "3", "[s]\na=1\nc:3\n"},
      {"new section after a line without LF", "[s]\na=1", "t", "k", "v", "[s]\na=1\n[t]\nk:v\n"},
      {"delete key", "[s]\na=1\nb=2\n", "s", "a", nullptr, "[s]\nb=2\n"},
      {"delete section", "x=0\n[s]\na=1\n; c\n[t]\nb=2\n", "s", nullptr, nullptr, "x=0\n[t]\nb=2\n"},
      {"top-level key", "x=0\n[s]\na=1\n", "", "y", "5", "x=0\ny:5\n[s]\na=1\n"},
      {"quoted value", "[s]\n", "s", "q", "say \"hi\"", "[s]\nq:\"say \\\"hi\\\"\"\n"},
      {"trailing blank", "[s]\n", "s", "t", "end ", "[s]\nt:\"end \"\n"},
      {"only the first section of a name", "[s]\na=1\n[s]\na=2\n", "s", "a", "7", "[s]\na:7\n[s]\na=2\n"},
  };
  for (const PutCase& c : cases) {
    TempDir dir;
    const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
    std::string path = dir / "p.ini";
    WriteFile(path, c.Before);
    EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y(c.Section, c.Key, c.Value, path.c_str()), 1) << c.Name;
    EXPECT_EQ(ReadFile(path), c.After) << c.Name;
    EXPECT_FALSE(FileExists(dir / "p.in~")) << c.Name;
    if (c.Key && c.Value) {
      EXPECT_EQ(Value(path, c.Section, c.Key), c.Value) << c.Name;
    }
  }
}

// A file with NUL bytes in lines the put does not change (a damaged file,
// one another tool wrote): those lines are copied byte for byte, the bytes
// after the NUL and the line feed included, in every step of the put: before
// the section, inside it, after the changed key, a piece of a line longer
// than the line buffer, and a last line without a line feed.
TEST(Ini, PutCopiesLinesWithNulBytesByteForByte) {
  using namespace std::string_literals;
  const std::string long_line = "pad="s + std::string(600, 'p') + "\0tail"s + std::string(300, 't') + "\n"s;
  const PutCase cases[] = {
      {"new section after a damaged one", nullptr, "Sec", "key", "val", nullptr},
      {"replace inside", nullptr, "s", "a", "9", nullptr},
      {"delete key", nullptr, "s", "a", nullptr, nullptr},
      {"delete section", nullptr, "s", nullptr, nullptr, nullptr},
      {"top-level key", nullptr, "", "y", "5", nullptr},
  };
  const std::string before = "[Se\0c]\nkey=old\nother=1\n"s + "[s]\nx=\0\0y\na=1\nb=2\0z\n"s + long_line +
                             "[t]\nc=3\0\nend\0"s;
  const std::string after[] = {
      before + "\n[Sec]\nkey:val\n"s,
      "[Se\0c]\nkey=old\nother=1\n"s + "[s]\nx=\0\0y\na:9\nb=2\0z\n"s + long_line + "[t]\nc=3\0\nend\0"s,
      "[Se\0c]\nkey=old\nother=1\n"s + "[s]\nx=\0\0y\nb=2\0z\n"s + long_line + "[t]\nc=3\0\nend\0"s,
      "[Se\0c]\nkey=old\nother=1\n"s + "[t]\nc=3\0\nend\0"s,
      "[Se\0c]\nkey=old\nother=1\ny:5\n"s + "[s]\nx=\0\0y\na=1\nb=2\0z\n"s + long_line + "[t]\nc=3\0\nend\0"s,
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const PutCase& c = cases[i];
    TempDir dir;
    const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
    std::string path = dir / "p.ini";
    WriteFile(path, before);
    EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y(c.Section, c.Key, c.Value, path.c_str()), 1) << c.Name;
    const std::string got = ReadFile(path);
    size_t at = 0;
    while (at < got.size() && at < after[i].size() && got[at] == after[i][at]) ++at;
    EXPECT_EQ(got, after[i]) << c.Name << ": " << got.size() << " bytes where " << after[i].size()
                             << " were due, the first " << at << " alike";
    EXPECT_FALSE(FileExists(dir / "p.in~")) << c.Name;
  }
}

TEST(Ini, PutCreatesAMissingFileAndRefusesANullPath) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "new.ini";
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", nullptr, path.c_str()), 1);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(HraTa__ToJy_INI__TreVxKz_y("s", "k", 0xFFFFFFFFu, path.c_str()), 1);
  EXPECT_EQ(ReadFile(path), "[s]\nk:4294967295\n");
  EXPECT_EQ(HraTa__ToJy_INI__TreVxKra_y("s", "f", 1.5, path.c_str()), 1);
  EXPECT_EQ(Value(path, "s", "f"), "1.500000");
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "v", nullptr), 0);
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "v", (dir / "no/such/folder.ini").c_str()), 0);
}

TEST(Ini, PutOfTheStoredValueLeavesTheFileUntouched) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "same.ini";
  WriteFile(path, "[s]\nk = \"a;b\"   # kept\n");
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  timespec old_time[2] = {{1000000, 0}, {1000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old_time, 0), 0);
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "a;b", path.c_str()), 1);
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "gone", nullptr, path.c_str()), 1);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000000);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(Ini, PutKeepsThePermissionsOfAPrivateFile) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "private.ini";
  WriteFile(path, "[s]\nk=1\n");
  chmod(path.c_str(), 0600);
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "2", path.c_str()), 1);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The writer dies after its temporary copy is complete and before it is put
// in place: the old file is still there, whole.
TEST(Ini, APutKilledBeforeItsRenameLeavesTheOldFile) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "crash.ini";
  std::string old_text = "[s]\nk=old\n";
  WriteFile(path, old_text);
  fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    gCrashAtRename = true;
    HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", path.c_str());
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 86);  // it did reach the rename
  EXPECT_EQ(ReadFile(path), old_text);
  // The copy waits under a name of the file layer's form, which the next
  // put of the file removes as it starts over and succeeds.
  char left[HRA6_TEMP_ROOM];
  EXPECT_EQ(ReadFile(dir / Hra6_Ku__TempName("crash.ini", 1, left)), "[s]\nk:new\n");
  EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", path.c_str()), 1);
  EXPECT_EQ(Value(path, "s", "k"), "new");
  EXPECT_FALSE(FileExists(dir / left));
}

// An INI file of many lines (or of a few long ones, over several reads),
// the section [Keep] among them, and the file with gamma put into that
// section (unless null).
std::string ManyLines(const char* gamma, int lines = 400, size_t width = 0) {
  std::string text = "; notes kept by hand\n[Top]\nname = Bob ; the user\n";
  for (int i = 0; i < lines; ++i)
    text += "line" + std::to_string(i) + " = value " + std::to_string(i * 7) + std::string(width, 'v') + "\n";
  text += "[Keep]\nalpha=1\nbeta = \"two;2\"\n";
  if (gamma) text += "gamma:" + std::string(gamma) + "\n";
  return text + "[After]\nomega=9\n";
}

// The put changes its own file and no other: a file whose name ends in "~"
// (whose old temporary name was the file's own), one beside a file of the
// user's at the name "x.in~", one made new beside such a file. The file has
// its key and every other line; the folder holds what it held and no more.
TEST(Ini, APutChangesOnlyItsFile) {
  const struct {
    const char* What;
    const char* File;
    bool Old;  // the file is there before the put
    std::map<std::string, std::string> Beside;
  } cases[] = {
      {"a file whose name ends in ~", "notes.ini~", true, {}},
      {"beside the user's x.in~", "x.ini", true, {{"x.in~", "[mine]\nkeep=yes\n"}}},
      {"a new file beside the user's n.in~", "n.ini", false, {{"n.in~", "[mine]\nkeep=yes\n"}}},
      {"beside the user's file of the old temporary's name", "y.ini", true, {{"y.in~", ManyLines(nullptr)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
    const std::string path = dir / c.File;
    if (c.Old) WriteFile(path, ManyLines(nullptr));
    for (const auto& [name, bytes] : c.Beside) WriteFile(dir / name, bytes);
    EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("Keep", "gamma", "3", path.c_str()), 1);
    std::map<std::string, std::string> due = c.Beside;
    due[c.File] = c.Old ? ManyLines("3") : "[Keep]\ngamma:3\n";
    EXPECT_EQ(orvanta_test::Held(dir.Path), due);
  }
}

// A file that is there but cannot be read (mode 0200, a plain user's put)
// is never taken for a missing one and written over with one key: the put
// answers 0 and the file is byte for byte as it was. So is a delete put.
TEST(Ini, APutOnAFileItCannotReadLeavesItAsItWas) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  const std::string path = dir / "locked.ini";
  WriteFile(path, ManyLines(nullptr));
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(dir.Path.c_str(), orvanta_test::kPlainUid, orvanta_test::kPlainUid), 0);
    ASSERT_EQ(chown(path.c_str(), orvanta_test::kPlainUid, orvanta_test::kPlainUid), 0);
  }
  const struct {
    const char* What;
    const char* Key;
    const char* Value;
  } puts[] = {{"a key set", "gamma", "3"}, {"a key deleted", "alpha", nullptr}, {"a section deleted", nullptr, nullptr}};
  for (const auto& p : puts) {
    SCOPED_TRACE(p.What);
    const orvanta_test::CallFault run = orvanta_test::FailCall(
        [&] { return HraTa__ToJy_INI__TreKeDru_y("Keep", p.Key, p.Value, path.c_str()); }, 0, 0, true);
    EXPECT_EQ(run.Answer, 0);
    EXPECT_EQ(orvanta_test::Held(dir.Path), (std::map<std::string, std::string>{{"locked.ini", ManyLines(nullptr)}}));
  }
}

// A put reads only a plain file at its name and never waits on it: a FIFO,
// a socket, a device, a link to one (/dev/zero, which any user may link to,
// would give lines of zeros for ever) or a folder there is refused at once
// (0) and stays as it was.
TEST(Ini, APutOnWhatIsNoPlainFileIsRefusedAtOnce) {
  TempDir dir;
  std::vector<orvanta_test::OddNode> nodes = orvanta_test::OddNodes();
  nodes.push_back({"a link to /dev/zero",
                   [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0 ? -1 : -3; }, S_IFLNK});
  nodes.push_back({"a link to a FIFO",
                   [&](const std::string& p) {
                     return mkfifo((dir / "fifo").c_str(), 0666) == 0 && symlink("fifo", p.c_str()) == 0 ? -1 : -3;
                   },
                   S_IFLNK});
  for (const auto& node : nodes) {
    SCOPED_TRACE(node.What);
    const std::string path = dir / "p.ini";
    std::filesystem::remove_all(path);
    std::filesystem::remove(dir / "fifo");
    const int held = node.Lay(path);
    if (held == -2) continue;
    ASSERT_NE(held, -3) << strerror(errno);
    EXPECT_EQ(orvanta_test::Bounded([&] { return HraTa__ToJy_INI__TreKeDru_y("Keep", "gamma", "3", path.c_str()); }),
              0);
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, node.Type);
    if (held >= 0) close(held);
    for (const auto& e : std::filesystem::directory_iterator(dir.Path))
      EXPECT_TRUE(e.path().filename() == "p.ini" || e.path().filename() == "fifo") << e.path();
  }
}

// Each file call of a put failed in turn (its open, each read, the
// temporary's make, each write, the sync, the link, the rename and the rest),
// with each errno a file call may answer: the put answers 1 with the file
// whole with its new key, or 0 with the file as it was (or still missing);
// the user's "p.in~" beside it stays; nothing else is left but a temporary
// of the file layer's form, which the next put removes.
TEST(Ini, APutWithEachFileCallFailedInTurnLeavesTheFileWholeOldOrNew) {
  TempDir top;
  // The put walks to its folder from the system folder it lies in, which
  // stays while the test makes the folder anew.
  const orvanta_test::SystemFolderScope system(top);
  const std::string folder = top / "f";
  // A few long lines: three reads of the file's buffer each way through.
  const std::string path = folder + "/p.ini", old = ManyLines(nullptr, 8, 1200);
  for (const bool made : {false, true}) {
    orvanta_test::EachCallFailed({folder, "p.ini", made ? nullptr : old.c_str(),
                                  made ? "[Keep]\ngamma:3\n" : ManyLines("3", 8, 1200), "p.in~",
                                  "[mine]\nkeep=yes\n",
                                  [&] { return HraTa__ToJy_INI__TreKeDru_y("Keep", "gamma", "3", path.c_str()); },
                                  [&] { return HraTa__ToJy_INI__TreKeDru_y("Keep", "gamma", "4", path.c_str()); },
                                  made ? "[Keep]\ngamma:4\n" : ManyLines("4", 8, 1200)});
    if (HasFailure()) return;
  }
}

TEST(Ini, LineWritersQuoteWhatNeedsItAndRoundTrip) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "w.ini";
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const std::map<std::string, std::string> values = {
      {"plain", "x y"},        {"hash", "a#b"},     {"semi", "a;b"},        {"lead", "\"q"},
      {"inner", "a\"b\"c"},    {"blank", "tail "},  {"slash", "a\\\"b"},    {"empty", ""},
  };
  EXPECT_EQ(HraTa__ToJy_INI__ChyJxRe__Yz_y("vals", &file), 1);
  for (auto& v : values) EXPECT_EQ(HraTa__ToJy_INI__ChyKeDru_y(v.first.c_str(), v.second.c_str(), "note", &file), 1);
  EXPECT_EQ(HraTa__ToJy_INI__ChyJxRe__Yz_y("", &file), 1);  // writes nothing
  EXPECT_EQ(HraTa__ToJy_INI__ChyJxRe__Yz_y("nums", &file), 1);
  EXPECT_EQ(HraTa__ToJy_INI__ChyVy_y("h", 0xABCDEF0123ull, nullptr, &file), 1);
  EXPECT_EQ(HraTa__ToJy_INI__ChyVxKz_y("u", 4000000000u, "Mode", &file), 1);
  EXPECT_EQ(HraTa__ToJy_INI__ChyVxKra_y("f", 2.5, nullptr, &file), 1);
  EXPECT_EQ(HraTa__ToJy_INI__ChyKeDru_y(nullptr, "v", nullptr, &file), 0);
  EXPECT_EQ(HraTa__ToJy_INI__ChyKeDru_y("k", nullptr, nullptr, &file), 0);
  FILE* none = nullptr;
  EXPECT_EQ(HraTa__ToJy_INI__ChyJxRe__Yz_y("s", &none), 0);
  EXPECT_EQ(HraTa__ToJy_INI__ChyVy_y("k", 1, nullptr, nullptr), 0);
  fclose(file);
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("\nu:4000000000 # Mode\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nh:0xABCDEF0123\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nplain:x y # note\n"), std::string::npos) << text;
  for (auto& v : values) EXPECT_EQ(Value(path, "vals", v.first.c_str()), v.second) << v.first;
  EXPECT_EQ(Value(path, "nums", "f"), "2.500000");
}

TEST(Ini, LongLinesAreCutToTheLineBuffer) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "long.ini";
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string key(600, 'k'), value(600, 'v'), comment(600, 'c');
  HraTa__ToJy_INI__ChyKeDru_y(key.c_str(), value.c_str(), comment.c_str(), &file);
  HraTa__ToJy_INI__ChyKeDru_y("short", value.c_str(), comment.c_str(), &file);
  HraTa__ToJy_INI__ChyKeDru_y("quoted", std::string(600, '"').c_str(), nullptr, &file);
  fclose(file);
  std::string text = ReadFile(path);
  size_t start = 0;
  for (int line = 0; line < 3; ++line) {
    size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start + 1, 511u) << line;
    start = end + 1;
  }
  EXPECT_EQ(Value(path, "", "short"), std::string(504, 'v'));
  std::string quotes = Value(path, "", "quoted");
  EXPECT_EQ(quotes, std::string(quotes.size(), '"'));
  EXPECT_GT(quotes.size(), 200u);
}

TEST(Ini, BrowseStopsWhenTheCallbackSaysSoAndFailsWithoutAFile) {
  TempDir dir;
  const orvanta_test::SystemFolderScope system(dir);  // the put walks to its folder
  std::string path = dir / "b.ini";
  WriteFile(path, "a=1\nb=2\nc=3\n");
  int calls = 0;
  auto stop_at_two = [](HriKx_v*, const char*, const char*, const char*, void* user) -> int {
    return ++*(int*)user < 2;
  };
  EXPECT_EQ(Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, stop_at_two, path.c_str(), &calls), 1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, nullptr, path.c_str(), nullptr), 0);
  EXPECT_EQ(Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, Collect, (dir / "none.ini").c_str(), nullptr), 0);
}

TEST(Ini, QuoteCopyModesAndBounds) {
  char out[16];
  EXPECT_EQ(HraTa__ToJy_INI__QuoteCopy(out, sizeof out, "a\"b", INI_COPY_ENQUOTE), 6u);
  EXPECT_STREQ(out, "\"a\\\"b\"");
  EXPECT_EQ(HraTa__ToJy_INI__QuoteCopy(out, sizeof out, "a\"\"b\\\"c", INI_COPY_DEQUOTE), 5u);
  EXPECT_STREQ(out, "a\"b\"c");
  EXPECT_EQ(HraTa__ToJy_INI__QuoteCopy(out, 2, "xyz", INI_COPY_ENQUOTE), 1u);  // too small: plain
  EXPECT_STREQ(out, "x");
  char inside[] = "abcdef";
  EXPECT_EQ(HraTa__ToJy_INI__QuoteCopy(inside + 2, 4, inside, INI_COPY_PLAIN), 0u);
  EXPECT_STREQ(inside, "abcdef");
}

// A put on a full disk fails, names the file it could not write (not the
// temporary, which is gone) and why, and leaves the file as it was.
class IniPutFull : public orvanta_test::RecordingEnv {};

TEST_F(IniPutFull, AFailedPutIsSaidWithThePath) {
  const orvanta_test::SystemFolderScope system(Home);  // the put walks to its folder
  orvanta_test::FullDisk disk(Home.Path + "/disk", "1m");
  if (!disk.Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  const std::string path = disk.Path + "/a.ini";
  const std::string fresh = disk.Path + "/b.ini";
  WriteFile(path, "[s]\nk:1\n");
  disk.Fill();
  struct Case {
    const char* What;
    std::string Path;
    std::string Named;  // the file the failure names
  };
  const Case cases[] = {
      {"a changed key, written through the temporary copy", path, path},
      {"a new file", fresh, fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    orvanta_test::ClearLog();
    EXPECT_EQ(HraTa__ToJy_INI__TreKeDru_y("s", "k", "2", c.Path.c_str()), 0);
    EXPECT_EQ(Find("WRITE_FAILED: " + c.Named + ": No space left on device", 191).size(), 1u) << All();
  }
  EXPECT_EQ(ReadFile(path), "[s]\nk:1\n");
  EXPECT_FALSE(FileExists(disk.Path + "/a.in~"));
  EXPECT_FALSE(FileExists(fresh)) << "no file cut short is left";
}

}  // namespace
