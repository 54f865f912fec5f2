/*
 * Runs the command line parser inside the test process and checks its result, its console text and
 * what it leaves in the shared state SyKi_l. The fixture builds an argument vector, points SyKi_l
 * at it and at the environment, and captures standard output during the parse. Tables cover
 * accepted and refused options; further tests cover path presets, environment, language, roles,
 * user ids and the runtime folder. The last test looks up a make task's object from the argument
 * vector alone. Since SyKi_l outlives a parse, tests that parse repeatedly depend on what each run
 * resets.
 */
#include <gtest/gtest.h>

#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

#include <locale.h>
#include <pwd.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

// The live environment. setenv and unsetenv may move the array, so Parse hands over the current
// pointer each time rather than one kept from before.
extern char** environ;

using namespace orvanta_test;

namespace {

class CommandLineTest : public OrvantaEnv {
 protected:
  // Args owns the text that Argv points into. Path presets keep these pointers too, so what SyKi_l
  // holds from one parse goes stale as soon as Arguments refills the vectors.
  std::vector<std::string> Args;
  std::vector<char*> Argv;
  std::string Out;

  void SetUp() override {
    OrvantaEnv::SetUp();
    // With a runtime folder given, the parse has no need to make one;
    // MissingRuntimeFolderIsPrivate removes the variable again to test that case. LANG is removed
    // so that the default language shows.
    SetEnv("XDG_RUNTIME_DIR", Home.Path);
    UnsetEnv("LANG");
  }
  void TearDown() override {
    // Walks the structure as a plain array of char pointers and frees each. This holds only while
    // its members are all pointers to malloc'd text or null; a member of another type would be
    // freed as if it were a pointer.
    char** texts = (char**)&SyKi_l.Strings;
    for (u32 i = 0; i < sizeof(SyKi__Strings) / sizeof(char*); ++i) free(texts[i]);
    OrvantaEnv::TearDown();
    // A parse changes the locale of the whole process, so it is put back for the tests that
    // follow.
    setlocale(LC_ALL, "C");
  }
  // The program's name and the arguments as the process's argument vector.
  void Arguments(const std::vector<std::string>& args) {
    Args = {"Orvanta__LNX_X64.w.elf"};
    Args.insert(Args.end(), args.begin(), args.end());
    Argv.clear();
    // Pointers are taken once Args is complete: a later insertion could move the strings and leave
    // Argv dangling.
    for (std::string& a : Args) Argv.push_back(a.data());
    Argv.push_back(nullptr);
    // Counts the program's name too, so it is one more than the number the console prints after
    // EXE_ARG.
    SyKi_l.ArgCount = (i32)Args.size();
    SyKi_l.ArgVector = Argv.data();
  }
  int Parse(const std::vector<std::string>& args) {
    Arguments(args);
    SyKi_l.EnvVector = environ;
    SyKi_l.ProcessId = getpid();
    // The capture has to be collected before anything else is printed or returned, or test output
    // would vanish into it.
    testing::internal::CaptureStdout();
    int r = Hrz4_Bu__ParseCommandLine(nullptr);
    Out = testing::internal::GetCapturedStdout();
    return r;
  }
};

// Quiet, Erase and Tasks are the values expected in CommandFlags[0], [2] and [3] after the parse.
struct OptionCase {
  std::vector<std::string> Args;
  int Result;
  std::string Printed;  // a part of the console text, "" for none
  u8 Quiet, Erase, Tasks;
};

TEST_F(CommandLineTest, OptionTable) {
  const std::string name65(65, 'n');
  // The length limit counts bytes, not letters: 32 letters of two bytes make 64 and pass, 33 make
  // 66 and are refused, as are 65 plain letters.
  std::string ucs64, ucs66;  // 32 and 33 times a two-byte letter
  for (int i = 0; i < 32; ++i) ucs64 += "\xC3\xBC";
  ucs66 = ucs64 + "\xC3\xBC";
  // An empty Printed is found in any output, so such rows check only the result and the flags.
  // Options ahead of a refused one keep their effect: "-q -e User -x" answers 0 with Quiet and
  // Erase both 1. A single dot inside a name passes, while "a..b" fails at index 2, the second
  // dot. An "open" task leaves the task count alone, unlike make, report and xform.
  const OptionCase cases[] = {
      {{}, 1, "\nRun[0] EXE_ARG: #0\nRun[1] EXE_ENV: #", 0, 0, 0},
      {{"-u", "a b"}, 0,
       "\nFAIL_Blankspace: a b[1] = ASCII_32"
       "\nUserNames must be valid filenames without spaces/whitespace characters for syncing. [a b]",
       0, 0, 0},
      {{"-u", "a\tb"}, 0, "\nFAIL_Blankspace: a\tb[1] = ASCII_9", 0, 0, 0},
      {{"-u", " ab"}, 0,
       "EXE_ARG: #2\nUserNames must be valid filenames without spaces/whitespace characters for syncing. [ ab]", 0,
       0, 0},
      {{"-u", "../x"}, 0, "\nFAIL_Character: ../x[0] = ASCII_46\nUserNames must be valid", 0, 0, 0},
      {{"-u", "a/b"}, 0, "\nFAIL_Character: a/b[1] = ASCII_47", 0, 0, 0},
      {{"-u", ""}, 0, "\nFAIL_Length: [0]", 0, 0, 0},
      {{"-u", name65}, 0, "\nFAIL_Length: " + name65 + "[65]", 0, 0, 0},
      {{"-u", "Ann.Lee_2-x"}, 1, "\nUSER_: Ann.Lee_2-x", 0, 0, 0},
      // Names in any script; what would break a file name or hide in one is refused.
      {{"-u", "J\xC3\xBCrgen"}, 1, "\nUSER_: J\xC3\xBCrgen", 0, 0, 0},
      {{"-u", "Ju\xCC\x88rgen"}, 1, "\nUSER_: Ju\xCC\x88rgen", 0, 0, 0},  // decomposed
      {{"-u", "\xCE\x96\xCF\x89\xCE\xAE.\xE6\x9D\x8E"}, 1, "\nUSER_: \xCE\x96\xCF\x89\xCE\xAE.", 0, 0, 0},
      {{"-u", "\xD9\x85\xE2\x80\x8C\xD9\x87"}, 1, "\nUSER_: ", 0, 0, 0},  // with a zero-width non-joiner
      {{"-u", ucs64}, 1, "\nUSER_: ", 0, 0, 0},
      {{"-u", ucs66}, 0, "\nFAIL_Length: " + ucs66 + "[66]", 0, 0, 0},
      {{"-u", "a..b"}, 0, "\nFAIL_Character: a..b[2] = ASCII_46", 0, 0, 0},
      // The console shows a refused name's controls as their codes.
      {{"-u", "a\x01"}, 0, "\nFAIL_Character: a\\x01[1] = ASCII_1", 0, 0, 0},
      {{"-u", "a\x7F"}, 0, "\nFAIL_Character: a\\x7F[1] = ASCII_127", 0, 0, 0},
      {{"-u", "a\xC2\xA0" "b"}, 0, "[1] = U+00A0\nUserNames must be valid", 0, 0, 0},
      {{"-u", "a\xC2\x85"}, 0, "[1] = U+0085", 0, 0, 0},
      {{"-u", "ab\xE2\x80\xAEgpj.exe"}, 0, "[2] = U+202E", 0, 0, 0},
      {{"-u", "\xE3\x80\x80x"}, 0, "[0] = U+3000", 0, 0, 0},
      {{"-u", "x\xEF\xBF\xBE"}, 0, "[1] = U+FFFE", 0, 0, 0},
      {{"-u", "a\xC3"}, 0, "\nFAIL_Utf8: [1] = 0xC3\nUserNames must be valid", 0, 0, 0},
      {{"-u", "\xC0\xAF"}, 0, "\nFAIL_Utf8: [0] = 0xC0", 0, 0, 0},          // overlong '/'
      {{"-u", "a\xE0\x80\xAF"}, 0, "\nFAIL_Utf8: [1] = 0xE0", 0, 0, 0},    // overlong '/'
      {{"-u", "a\xED\xA0\x80"}, 0, "\nFAIL_Utf8: [1] = 0xED", 0, 0, 0},    // surrogate
      {{"-u", "\xF4\x90\x80\x80"}, 0, "\nFAIL_Utf8: [0] = 0xF4", 0, 0, 0},  // past U+10FFFF
      {{"-u", "\xBC"}, 0, "\nFAIL_Utf8: [0] = 0xBC", 0, 0, 0},               // continuation first
      {{"-u", "\xE6\x9D"}, 0, "\nFAIL_Utf8: [0] = 0xE6", 0, 0, 0},          // cut short
      {{"-e", "Core"}, 0, "\nOption Unknown: Core", 0, 0, 0},
      {{"-e", "all"}, 1, "\nERASE: all", 0, 1, 0},
      {{"-n", "core"}, 1, "\nNEW: core", 0, 1, 0},
      {{"--NEW", "Bogus"}, 0, "\nOption Unknown: Bogus", 0, 0, 0},
      {{"-t", "make", "x", "-t", "report", "y"}, 1, "\nTASK[ make ]: x\nTASK[ report ]: y", 0, 0, 2},
      {{"-t", "xform", "z"}, 1, "\nTASK[ xform ]: z", 0, 0, 1},
      {{"-t", "open", "doc"}, 1, "\nTASK[ open ]: doc", 0, 0, 0},
      {{"-q", "-t", "open"}, 1, "\nMute all sounds.\nRun[1] EXE_ENV: #", 1, 0, 0},
      {{"-t", "make"}, 0, "\n--task make *needs* object", 0, 0, 0},
      {{"-t", "jump", "x"}, 0, "\nTASK UNKNOWN: jump", 0, 0, 0},
      {{"-t"}, 0, "", 0, 0, 0},
      {{"-m", "a", "b"}, 0, "\nMIND UNKNOWN: a", 0, 0, 0},
      {{"--idea", "k", "v"}, 0, "\nIDEA UNKNOWN: k", 0, 0, 0},
      {{"-A", "k", "v"}, 0, "\nAUTH UNKNOWN: k", 0, 0, 0},
      {{"-m", "a"}, 0, "", 0, 0, 0},
      {{"-hx"}, 0, "\nOption Unknown: -hx", 0, 0, 0},
      {{"-Q"}, 1, "\nMute all sounds.", 1, 0, 0},
      {{"-q", "-e", "User", "-x"}, 0, "\nMute all sounds.\nERASE: User\nOption Unknown: -x", 1, 1, 0},
      {{"-p", "P13", "/x"}, 0, "\nPATH TYPE UNKNOWN: P13", 0, 0, 0},
      {{"-p", "Log"}, 0, "", 0, 0, 0},
  };
  for (const OptionCase& c : cases) {
    // Quiet and the task count are cleared by hand between rows. Erase is not, though rows
    // expecting 1 are followed by rows expecting 0, so the parse itself has to set it anew.
    SyKi_l.CommandFlags[0] = SyKi_l.CommandFlags[3] = 0;
    std::string label = testing::PrintToString(c.Args);
    EXPECT_EQ(Parse(c.Args), c.Result) << label << Out;
    EXPECT_NE(Out.find(c.Printed), std::string::npos) << label << Out;
    EXPECT_EQ(SyKi_l.CommandFlags[0], c.Quiet) << label;
    EXPECT_EQ(SyKi_l.CommandFlags[1], 1) << label;
    EXPECT_EQ(SyKi_l.CommandFlags[2], c.Erase) << label;
    EXPECT_EQ(SyKi_l.CommandFlags[3], c.Tasks) << label;
    // The language line must appear exactly when the command line is accepted; a refusal ends the
    // parse before it.
    EXPECT_EQ(Out.rfind("\nLANG: ", std::string::npos) != std::string::npos, c.Result == 1) << label << Out;
    ASSERT_STREQ(SyKi_l.Strings.Argv0, "Orvanta__LNX_X64.w.elf");
  }
}

// "open" may stand without an object, where "make" is refused without one; it then prints no task
// line.
TEST_F(CommandLineTest, OpenTaskAsLastArgumentEndsTheWalk) {
  ASSERT_EQ(Parse({"-t", "open"}), 1) << Out;
  EXPECT_EQ(Out.find("TASK["), std::string::npos);
}

TEST_F(CommandLineTest, PathPresetsHoldTheArgumentItself) {
  ASSERT_EQ(Parse({"-P", "p01", "/data/cold/", "--path", "Security", "/s/", "-p", "qldk", "/sdk"}), 1) << Out;
  // Compares the pointers, not the text: the preset is the argument itself, uncopied. Argv[3] is
  // "/data/cold/", after the program's name, "-P" and "p01".
  EXPECT_EQ(SyKi_l.Paths[SYKI_PATH_DATA_COLD], Argv[3]);
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_DATA_COLD], "/data/cold/");
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_SECURITY], "/s/");
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_SDK], "/sdk");
  // A key may be a number or a name in any case, and is printed back as it was typed.
  EXPECT_NE(Out.find("\nPATH_p01: /data/cold/\nPATH_Security: /s/\nPATH_qldk: /sdk"), std::string::npos) << Out;
  for (SyKi__PathIndex other : {SYKI_PATH_DATA_HOT, SYKI_PATH_LOG, SYKI_PATH_HOME}) EXPECT_EQ(SyKi_l.Paths[other], nullptr);
}

TEST_F(CommandLineTest, EnvironmentIsRead) {
  SetEnv("USER", "privileged");
  ASSERT_EQ(Parse({}), 1) << Out;
  u32 count = 0;
  for (char** e = environ; *e; ++e) ++count;
  EXPECT_EQ(SyKi_l.EnvCount, (i32)count);
  EXPECT_NE(Out.find("\nRun[1] EXE_ENV: #" + std::to_string(count)), std::string::npos);
  EXPECT_NE(Out.find("\nRun[2] NODE: Pid_" + std::to_string(getpid()) + " "), std::string::npos) << Out;
  EXPECT_NE(Out.find("\nLANG: en_US.UTF-8"), std::string::npos) << Out;
  EXPECT_STREQ(SyKi_l.Strings.Language, "en_US.UTF-8");
  EXPECT_STREQ(SyKi_l.Strings.PrivilegeName, "privileged");
  EXPECT_EQ(SyKi_l.UserIds[1], (i32)getuid());
  // The last byte stays zero, since gethostname need not terminate a name it cuts.
  char host[128] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_STREQ(SyKi_l.Strings.HostName, host);
  const char* role = getuid() == 0 ? "PRO 3/4" : "CORE 0/4";
  EXPECT_NE(Out.find(std::string("\nRun[3] ROLE: ") + role), std::string::npos) << Out;
  // The role number is held shifted by three bits: PRO 3/4 gives 3 * 8 = 24, KIOSK 16, GHOST 8 and
  // CORE 0.
  EXPECT_EQ(SyKi_l.Flags & SYKI_ROLE_MASK, getuid() == 0 ? 24u : 0u);
  // The unique id and the two names come from SyKi_l itself, so for them this checks the layout of
  // the line, not their values.
  std::string run4 = std::string("\nRun[4] NODE: ") + host + " UNIQUE[ " + std::to_string(SyKi_l.UserIds[0]) +
                     " ]: " + SyKi_l.Strings.UniqueUserName + " PRIVILEGE[ " + std::to_string(getuid()) +
                     " ]: privileged FULL: " + SyKi_l.Strings.FullUserName;
  EXPECT_NE(Out.find(run4), std::string::npos) << Out;

  SetEnv("LANG", "C.UTF-8");
  ASSERT_EQ(Parse({}), 1);
  EXPECT_STREQ(SyKi_l.Strings.Language, "C.UTF-8");
  EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C.UTF-8");
}

TEST_F(CommandLineTest, GhostAndKioskRolesAndTheUniqueName) {
  ASSERT_EQ(Parse({"-u", "ghost"}), 1) << Out;
  EXPECT_EQ(SyKi_l.Flags & SYKI_ROLE_MASK, 8u);
  EXPECT_STREQ(SyKi_l.Strings.UniqueUserName, "ghost");
  EXPECT_NE(Out.find("\nRun[3] ROLE: GHOST 1/4"), std::string::npos) << Out;
  ASSERT_EQ(Parse({"--user", "KIOSK"}), 1) << Out;
  EXPECT_EQ(SyKi_l.Flags & SYKI_ROLE_MASK, 16u);
  ASSERT_EQ(Parse({"-u", "someone"}), 1) << Out;
  EXPECT_STREQ(SyKi_l.Strings.UniqueUserName, "someone");
  // "-u" changes the unique name but not the full name, which comes from the account of the
  // effective user; without an account entry the unique name stands in.
  EXPECT_STREQ(SyKi_l.Strings.FullUserName, getpwuid(geteuid()) ? getpwuid(geteuid())->pw_gecos : "someone");
}

// As root, SUDO_UID and PKEXEC_UID name the user whose records these are.
TEST_F(CommandLineTest, RootRecordsBelongToTheInvokingUser) {
  if (getuid() != 0) GTEST_SKIP() << "needs root";
  struct passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody";
  const i32 id = (i32)nobody->pw_uid;
  SetEnv("USER", "root");
  SetEnv("SUDO_UID", std::to_string(id));
  ASSERT_EQ(Parse({"-u", "GHOST"}), 1) << Out;
  EXPECT_EQ(SyKi_l.UserIds[0], id);
  EXPECT_EQ(SyKi_l.UserIds[1], 0);
  // The role bits are replaced, not combined: 24 | 8 would still read 24.
  EXPECT_EQ(SyKi_l.Flags & SYKI_ROLE_MASK, 8u) << "GHOST replaces PRO";
  ASSERT_EQ(Parse({}), 1) << Out;
  EXPECT_EQ(SyKi_l.Flags & SYKI_ROLE_MASK, 24u);
  EXPECT_STREQ(SyKi_l.Strings.UniqueUserName, "nobody");
  EXPECT_STREQ(SyKi_l.Strings.PrivilegeName, "root");
  EXPECT_STREQ(SyKi_l.Strings.FullUserName, nobody->pw_gecos);
  // SUDO_UID is still set here, so the two variables disagree and the test shows which one counts.
  SetEnv("PKEXEC_UID", "0");
  ASSERT_EQ(Parse({}), 1) << Out;
  EXPECT_EQ(SyKi_l.UserIds[0], 0) << "PKEXEC_UID wins";
  EXPECT_STREQ(SyKi_l.Strings.UniqueUserName, "root");
}

TEST_F(CommandLineTest, MissingRuntimeFolderIsPrivate) {
  UnsetEnv("XDG_RUNTIME_DIR");
  // Counted before the parse, because the parse adds XDG_RUNTIME_DIR to the environment it has
  // just counted.
  u32 given = 0;
  for (char** e = environ; *e; ++e) ++given;
  ASSERT_EQ(Parse({}), 1) << Out;
  EXPECT_EQ(SyKi_l.EnvCount, (i32)given) << "the environment as given, read before the folder is added";
  const char* folder = getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(folder, nullptr);
  EXPECT_STRNE(folder, "/tmp");
  struct stat st;
  ASSERT_EQ(stat(folder, &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
  // The parse created this folder, so the test takes it away again; rmdir succeeds only on an
  // empty one.
  rmdir(folder);
}

}  // namespace

namespace {

// The first make task's object, found past the other options and their
// arguments; other tasks and an option's argument spelled "make" are not it.
TEST_F(CommandLineTest, TheFirstMakeTasksObject) {
  // In the fourth row the first "make" is the user name given to -u, so the object is "THEMEZ". In
  // the fifth, "make" is first a path and then the report's object; "y" belongs to the first real
  // make task, and "z" to a later one.
  const struct {
    std::vector<std::string> Args;
    const char* Object;  // null: none
  } cases[] = {
      {{}, nullptr},
      {{"-t", "make", "Guessing Game"}, "Guessing Game"},
      {{"--task", "MAKE", "x"}, "x"},
      {{"-q", "-u", "make", "-t", "make", "THEMEZ"}, "THEMEZ"},
      {{"-p", "P01", "make", "-t", "report", "make", "-t", "make", "y", "-t", "make", "z"}, "y"},
      {{"-t", "xform", "make"}, nullptr},
      {{"-t", "make"}, nullptr},
  };
  for (const auto& c : cases) {
    // No parse runs here: the lookup needs just the argument count and vector, and prints or
    // checks nothing the parser would.
    Arguments(c.Args);
    const char* object = Hrz4_Bu__MakeObject();
    if (c.Object) {
      EXPECT_STREQ(object, c.Object) << c.Args.size();
    } else {
      EXPECT_EQ(object, nullptr) << c.Args.size();
    }
  }
}

}  // namespace
