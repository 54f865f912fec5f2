/*
 * Checks the services that start other programs: the runner that captures or logs a child's
 * output, the splitter that turns command text into words, and the desktop helpers for opening
 * files, notifications, alerts, progress and file dialogs. The fixture puts a folder of fake tools
 * first on PATH; each fake appends its arguments to one call file, which the tests compare
 * exactly. That shows that names and texts arrive as single arguments and that no shell expands
 * them. Tests that make several calls delete the call file in between when they want to see one
 * call alone.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "Hrz4_Bu.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

// Fake desktop tools in a folder put first on PATH. Each records its
// arguments, one "[argument]" line each, in the file named by FAKE_LOG.
class DesktopTest : public RecordingEnv {
 protected:
  // Tools holds the fake programs and Work the call file, so a fake never lies in the folder where
  // stray files are looked for.
  TempDir Tools;
  TempDir Work;
  std::string SavedCwd;
  void SetUp() override {
    RecordingEnv::SetUp();
    char cwd[4096];
    SavedCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    const char* path = getenv("PATH");
    SetEnv("PATH", Tools.Path + ":" + (path ? path : "/usr/bin:/bin"));
    SetEnv("FAKE_LOG", Work / "calls");
    // Without a display the alert box has nowhere to open; a test that wants one sets these
    // variables itself.
    UnsetEnv("DISPLAY");
    UnsetEnv("WAYLAND_DISPLAY");
    UnsetEnv("ORVANTA_ALERT_BOX");
  }
  // The script logs one line per argument and a closing "--", which keeps calls apart, even those
  // without arguments. The body is shell text that runs afterwards, and its exit status is the
  // tool's.
  void Tool(const std::string& name, const std::string& body) {
    std::string script =
        "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$FAKE_LOG\"; done\n"
        "echo '--' >> \"$FAKE_LOG\"\n" +
        body + "\n";
    WriteFile(Tools / name, script);
    chmod((Tools / name).c_str(), 0755);
  }
  void TearDown() override {
    // A test may have moved into Work. The process leaves it here, before the fixture's folders
    // are destroyed.
    if (chdir(SavedCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << SavedCwd;
    RecordingEnv::TearDown();
  }
  // No call file means that no fake tool ran, which reads as an empty text.
  std::string Calls() { return FileExists(Work / "calls") ? ReadFile(Work / "calls") : ""; }
  // Only the fake tools' folder and the basics: the real tools are out of reach.
  void ToolsOnly() { SetEnv("PATH", Tools.Path + ":/nonexistent"); }
};

TEST_F(DesktopTest, RunnerCapturesAndCutsOutput) {
  // Length counts the closing zero byte: "ab\ncd\n" has six characters and gives 7, an empty
  // output gives 1. Of eleven bytes put into a buffer of 10, "abc" and the three dots remain,
  // again 7 with the zero. A buffer of 4 yields an empty text, yet the run still succeeds.
  struct Case {
    const char* Output;
    u32 Size;
    const char* Expect;
    u32 Length;
  } cases[] = {
      {"abcdefghij\n", 10, "abc...", 7},
      {"ab\ncd\n", 64, "ab\ncd\n", 7},
      {"", 64, "", 1},
      {"abcdefghij\n", 4, "", 1},
  };
  for (const Case& c : cases) {
    char out[64];
    // Starts at a value no row expects, so a length the runner left unwritten would show.
    u32 length = 99;
    const char* argv[] = {"printf", "%s", c.Output, nullptr};
    EXPECT_EQ(Hrz4_Bu__RunArgv(nullptr, 1, argv, out, c.Size, &length), 0);
    EXPECT_STREQ(out, c.Expect) << c.Output;
    EXPECT_EQ(length, c.Length) << c.Output;
  }
}

TEST_F(DesktopTest, RunnerLogsLinesOnlyAboveLevelOne) {
  char out[256];
  const char* argv[] = {"printf", "first-line\nsecond-line\n", nullptr};
  Hrz4_Bu__RunArgv(nullptr, 1, argv, out, sizeof out, nullptr);
  EXPECT_TRUE(Find("first-line").empty());
  // The same command at level 4 puts each output line into a log record of its own; at level 1 the
  // output went to the buffer alone.
  Hrz4_Bu__RunArgv(nullptr, 4, argv, out, sizeof out, nullptr);
  EXPECT_EQ(Find("first-line", 36).size(), 1u);
  EXPECT_EQ(Find("second-line", 36).size(), 1u);
}

TEST_F(DesktopTest, RunnerStatusAndMissingProgram) {
  const char* fails[] = {"sh", "-c", "exit 3", nullptr};
  int status = Hrz4_Bu__RunArgv(nullptr, 0, fails, nullptr, 0, nullptr);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const char* missing[] = {"orvanta-no-such-program", nullptr};
  u32 length = 99;
  EXPECT_EQ(Hrz4_Bu__RunArgv(nullptr, 0, missing, nullptr, 0, &length), 1);
  EXPECT_EQ(Find("popen() failed!", 33).size(), 1u);
  // A child that writes far more than is captured still ends normally.
  char out[16];
  // A million bytes is far more than a pipe holds. The runner has to go on reading after its
  // buffer is full, and even with no buffer, or the child would block or be killed by SIGPIPE and
  // the status would not be 0.
  const char* lots[] = {"head", "-c", "1000000", "/dev/zero", nullptr};
  EXPECT_EQ(Hrz4_Bu__RunArgv(nullptr, 0, lots, out, sizeof out, nullptr), 0);
  EXPECT_EQ(Hrz4_Bu__RunArgv(nullptr, 0, lots, nullptr, 0, nullptr), 0);
}

// A program that never started answers apart from every wait status, a
// child killed by SIGHUP (raw status 1) included; the Part's runner keeps
// answering 1 for one that never started.
TEST_F(DesktopTest, NeverStartedIsNoWaitStatus) {
  const char* missing[] = {"orvanta-no-such-program", nullptr};
  EXPECT_EQ(Hrz4_Bu__ChildRun(nullptr, 0, missing, nullptr, nullptr, 0, nullptr), HRZ4_NOT_STARTED);
  EXPECT_EQ(Hrz4_Bu__RunArgvLogged(nullptr, 1, 64, missing, nullptr), HRZ4_NOT_STARTED);
  EXPECT_EQ(Hrz4_Bu__RunArgv(nullptr, 0, missing, nullptr, 0, nullptr), 1);
  // The child inherits SIGHUP at its default action (a run under nohup
  // hands the test the signal ignored, and a shell cannot undo that).
  const char* hangs_up[] = {"sh", "-c", "kill -HUP $$", nullptr};
  struct sigaction dfl {}, before {};
  dfl.sa_handler = SIG_DFL;
  // The default action is set just around the run, and the earlier one is put back even though the
  // checks come later.
  ASSERT_EQ(sigaction(SIGHUP, &dfl, &before), 0);
  const int status = Hrz4_Bu__ChildRun(nullptr, 0, hangs_up, nullptr, nullptr, 0, nullptr);
  sigaction(SIGHUP, &before, nullptr);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  EXPECT_GE(status, 0);
  EXPECT_FALSE(Hrz4_Bu__ProgramFound("orvanta-no-such-program"));
  EXPECT_TRUE(Hrz4_Bu__ProgramFound("sh"));
}

// A child runs in the folder it is given, with the variables it is given and
// the descriptors handed to it as 3 and 4; its input is /dev/null.
TEST_F(DesktopTest, ChildSettingFolderVariablesAndDescriptors) {
  orvanta_test::TempDir folder;
  // Opened close-on-exec, so the child can reach the folder just because the runner hands it over,
  // not by plain inheritance.
  const int a = open(folder.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Hrz4_Bu__ChildSetting setting{};
  setting.Folder = folder.Path.c_str();
  setting.Variables[0] = "ORVANTA_CHILD_TEST=seen";
  setting.Passed[0] = a;
  setting.PassedCount = 1;
  // The closing cat returns at once on /dev/null; with an inherited terminal or pipe as input it
  // could wait forever.
  const char* argv[] = {"sh", "-c", "pwd; echo $ORVANTA_CHILD_TEST; cd /proc/self/fd/3 && pwd -P; cat", nullptr};
  char out[1024];
  EXPECT_EQ(Hrz4_Bu__ChildRun(nullptr, 1, argv, &setting, out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, (folder.Path + "\nseen\n" + folder.Path + "\n").c_str());
  close(a);
}

// Two descriptors handed over each land where they are given, whichever
// numbers they hold here: at 4 and 3 (given as 3 and 4), at 3 and 4, or at
// one number twice.
TEST_F(DesktopTest, HandedDescriptorsLandWhereGivenWhateverTheirNumbers) {
  orvanta_test::TempDir first, second;
  // Whatever this process holds at 3 and 4, set aside and put back after.
  int kept[2], flags[2];
  // A number that is open here is copied to 100 or above, clear of 3, 4 and 20, and its
  // close-on-exec flag is remembered. A number that is closed is marked -1.
  for (int i = 0; i < 2; ++i) {
    flags[i] = fcntl(3 + i, F_GETFD);
    kept[i] = flags[i] < 0 ? -1 : fcntl(3 + i, F_DUPFD_CLOEXEC, 100);
  }
  struct Row {
    const char* What;
    int Target[2];  // the numbers the folders are opened at here
  };
  // At 4 and 3 the two must swap: copying 4 onto 3 first would destroy the second folder's
  // descriptor before it is moved. At 3 and 4 both are already in place, but a dup2 onto the same
  // number leaves close-on-exec set, and the child would lose them. At 20 and 3, filling 3 first
  // would again overwrite the second.
  const Row rows[] = {{"at 4 and 3", {4, 3}}, {"at 3 and 4", {3, 4}}, {"at 20 and 3", {20, 3}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    int at[2];
    for (int i = 0; i < 2; ++i) {
      const int fd = open((i ? second : first).Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      at[i] = row.Target[i];
      // open may already have returned the wanted number. dup3 refuses equal numbers, and closing
      // would then lose the descriptor itself.
      if (fd != at[i]) {
        ASSERT_EQ(dup3(fd, at[i], O_CLOEXEC), at[i]);
        close(fd);
      }
    }
    Hrz4_Bu__ChildSetting setting{};
    setting.Passed[0] = at[0];
    setting.Passed[1] = at[1];
    setting.PassedCount = 2;
    const char* argv[] = {"sh", "-c", "cd /proc/self/fd/3 && pwd -P && cd /proc/self/fd/4 && pwd -P", nullptr};
    char out[1024];
    EXPECT_EQ(Hrz4_Bu__ChildRun(nullptr, 1, argv, &setting, out, sizeof out, nullptr), 0);
    EXPECT_STREQ(out, (first.Path + "\n" + second.Path + "\n").c_str());
    for (int fd : at) close(fd);
  }
  for (int i = 0; i < 2; ++i)
    if (kept[i] >= 0) {
      // Puts the saved descriptor back at its number with its former close-on-exec flag. Numbers
      // that were closed at the start need nothing, since the loop above closed what it opened
      // there.
      EXPECT_EQ(dup3(kept[i], 3 + i, flags[i] & FD_CLOEXEC ? O_CLOEXEC : 0), 3 + i);
      close(kept[i]);
    }
}

TEST_F(DesktopTest, CommandTextSplitting) {
  // Quotes and backslashes group words as in a shell: the fifth text gives "a b", "q\"x" and an
  // empty word. Anything a shell would have to act on outside quotes, such as a substitution,
  // pipe, redirection, variable or "~", refuses the whole text, as do an unclosed quote and an
  // empty text. Within single quotes "$1" is plain text, and within double quotes so is "&".
  struct Case {
    const char* Text;
    std::vector<std::string> Words;  // empty: refused
  } cases[] = {
      {"git pull", {"git", "pull"}},
      {"  rm   /dev/shm/Orvanta ", {"rm", "/dev/shm/Orvanta"}},
      {"git commit -m \"EXE Refresh & Version Update\"", {"git", "commit", "-m", "EXE Refresh & Version Update"}},
      {"awk '{print $1}' x", {"awk", "{print $1}", "x"}},
      {"a\\ b \"q\\\"x\" ''", {"a b", "q\"x", ""}},
      {"echo $(touch pwned)", {}},
      {"echo `id`", {}},
      {"a | b", {}},
      {"a && b", {}},
      {"a; b", {}},
      {"a > f", {}},
      {"update-icon-caches $HOME/.local/share/icons/*", {}},
      {"ls ~/x", {}},
      {"echo 'open", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    char buffer[512];
    const char* words[16];
    int n = Hrz4_Bu__SplitCommand(c.Text, buffer, sizeof buffer, words, 16);
    if (c.Words.empty()) {
      EXPECT_LE(n, 0) << c.Text;
      continue;
    }
    ASSERT_EQ(n, (int)c.Words.size()) << c.Text;
    for (int i = 0; i < n; i++) EXPECT_EQ(words[i], c.Words[i]) << c.Text;
    // The null after the last word lets the array serve directly as an argument vector.
    EXPECT_EQ(words[n], nullptr);
  }
}

TEST_F(DesktopTest, CommandTextNeverReachesAShell) {
  // Relative names such as "pwned" would now land in Work, where the checks look for them.
  ASSERT_EQ(chdir(Work.Path.c_str()), 0);
  char out[64];
  u32 length = 0;
  // The refusal comes before anything starts: even the plain "touch pwned" ahead of the semicolon
  // must not run. The caller gets 1 and an empty text of length 1.
  EXPECT_EQ(Hrz4_Bu__MoTra__Smx_wi__KoRi(nullptr, 1, "touch pwned; echo $(touch pwned2)", out, sizeof out, &length),
            1);
  EXPECT_EQ(length, 1u);
  EXPECT_FALSE(FileExists(Work / "pwned"));
  EXPECT_FALSE(FileExists(Work / "pwned2"));
  EXPECT_EQ(Hrz4_Bu__MoTra__Smx_wi__KoRi(nullptr, 1, "printf \"%s\" '$(x)'", out, sizeof out, &length), 0);
  EXPECT_STREQ(out, "$(x)");
  EXPECT_EQ(Hrz4_Bu__MoTra__Smx_wi__KoRi(nullptr, 1, "printf a", nullptr, 0, &length), 0);
  // Without a buffer the length reads 1 as for an empty text, though the program printed a
  // character.
  EXPECT_EQ(length, 1u);
}

TEST_F(DesktopTest, LineLoggerNumbersLines) {
  const char* argv[] = {"printf", "one\r\ntwo\xe2\x80\xa8three\xc2\x85\nfour", nullptr};
  EXPECT_EQ(Hrz4_Bu__RunArgvLogged(nullptr, 1, 256, argv, nullptr), 0);
  EXPECT_EQ(Find("#1: one", 33).size(), 1u) << All();
  EXPECT_EQ(Find("#3: two", 33).size(), 1u) << All();
  EXPECT_EQ(Find("#4: three", 33).size(), 1u) << All();
  EXPECT_EQ(Find("#6: four", 33).size(), 1u) << All();
  // A line size of 0 is refused with -1. Otherwise the raw wait status comes back, with the exit
  // code in its upper byte.
  EXPECT_EQ(Hrz4_Bu__Sma__MoSmx_wi(nullptr, 1, 0, "printf x"), -1);
  EXPECT_EQ(Hrz4_Bu__Sma__MoSmx_wi(nullptr, 1, 64, "sh -c 'exit 2'") >> 8, 2);
}

TEST_F(DesktopTest, OpenerPassesNameAsOneArgument) {
  Tool("xdg-open", "exit 0");
  Tool("code", "exit 0");
  ASSERT_EQ(chdir(Work.Path.c_str()), 0);
  struct Case {
    const char* Folder;
    const char* Name;
    const char* Extension;
    int Line;
    const char* Expect;
  } cases[] = {
      {nullptr, "my \"file\" $(touch pwned) 'x'.txt", nullptr, 0, "[my \"file\" $(touch pwned) 'x'.txt]\n--\n"},
      {"/docs/", "page", "html", 0, "[/docs/page.html]\n--\n"},
      {"/docs/", "Page.HTML", nullptr, 0, "[/docs/Page.HTML]\n--\n"},
      {"/docs/", "photo.png", nullptr, 0, "[/docs/photo.png]\n--\n"},
      {"/src/", "notes.cache", nullptr, 12, "[--goto]\n[/src/notes.cache:12:0]\n--\n"},
      {"/src/", "Main.cpp", nullptr, 7, "[--goto]\n[/src/Main.cpp:7:0]\n--\n"},
  };
  for (const Case& c : cases) {
    // Clears the record so that the comparison sees this row's call alone.
    unlink((Work / "calls").c_str());
    EXPECT_EQ(Hrz4_Bu__KeDe__MoTra_wi(nullptr, c.Folder, c.Name, c.Extension, c.Line), 0);
    EXPECT_EQ(Calls(), c.Expect) << c.Name;
  }
  EXPECT_FALSE(FileExists(Work / "pwned"));
  EXPECT_EQ(Hrz4_Bu__KeDe__MoTra_wi(nullptr, "/x/", nullptr, nullptr, 0), 0);
  unlink((Work / "calls").c_str());
  // The "&" in the address would end a command in a shell; here the address has to arrive whole.
  EXPECT_EQ(SuKz__Zz(nullptr, "https://example.invalid/a?b=1&c=2"), 0);
  EXPECT_EQ(Calls(), "[https://example.invalid/a?b=1&c=2]\n--\n");
}

TEST_F(DesktopTest, Notification) {
  Tool("notify-send", "exit 0");
  // Level 7 becomes "critical", and a null icon falls back to "user-info"; the call below shows
  // level 3 as "normal" with its own icon.
  EXPECT_EQ(Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi(nullptr, 7, "Disk \"full\"", "$(rm -rf x)", nullptr), 0);
  EXPECT_EQ(Calls(), "[-u]\n[critical]\n[Disk \"full\"]\n[$(rm -rf x)]\n[-i]\n[user-info]\n--\n");
  unlink((Work / "calls").c_str());
  EXPECT_EQ(Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi(nullptr, 3, "t", "x", "dialog-information"), 0);
  EXPECT_EQ(Calls(), "[-u]\n[normal]\n[t]\n[x]\n[-i]\n[dialog-information]\n--\n");
}

TEST_F(DesktopTest, AlertBoxWithoutDisplayAnswersEscape) {
  Tool("xdg-open", "exit 0");
  // With no display the box is written to the log instead and answers as if Escape had been
  // pressed: 2 when there are two or three buttons, 1 when there is one.
  EXPECT_EQ(Hrz4_Bu__SmaKu__KeTra_wi__KoRi(nullptr, "Title", "Body", "Open Help", "Quit", nullptr,
                                           "https://help.invalid/page"),
            2);
  EXPECT_EQ(Find("\nALERT[ *Title* ]:\nBody\n\nhttps://help.invalid/page\n\n", 39).size(), 1u) << All();
  EXPECT_EQ(Find("\033[0m\n", 39).size(), 1u);
  EXPECT_EQ(Calls(), "");  // Escape does not open the help page
  // With one button, Escape is button 1, which opens the help page.
  EXPECT_EQ(Hrz4_Bu__SmaKu__KeTra_wi__KoRi(nullptr, "T", "B", "OK", nullptr, nullptr, "https://help.invalid/p"), 1);
  EXPECT_EQ(Calls(), "[https://help.invalid/p]\n--\n");
  // A display nobody watches: the setting keeps the box from waiting.
  SetEnv("DISPLAY", ":98");
  SetEnv("ORVANTA_ALERT_BOX", "0");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Hrz4_Bu__SmaKu__KeTra_wi__KoRi(nullptr, "T", "B", "A", "B", "C", nullptr), 2);
  // Bounds the time, so a box that opened and waited for a click would fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(DesktopTest, ProgressWindow) {
  // Keeps a real zenity out of reach for the first call. The fake added later still runs, as its
  // script uses shell builtins and names its shell by full path.
  ToolsOnly();
  EXPECT_EQ(Hrz4_Bu__PBAR_VoYe__Cha__KoRi(nullptr), 1);
  EXPECT_EQ(Find("Error opening zenity", 32).size(), 1u);
  // A window closed after the first value: the writer stops instead of dying.
  Tool("zenity", "read a; echo \"got $a\" >> \"$FAKE_LOG\"; exit 1");
  int status = Hrz4_Bu__PBAR_VoYe__Cha__KoRi(nullptr);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Calls(), "[--progress]\n[--title=Progress Example]\n[--text=Starting.....]\n[--percentage=0]\n"
                     "[--auto-close]\n--\ngot 0\n");
}

TEST_F(DesktopTest, FileDialogs) {
  ToolsOnly();
  // Reading the error also clears it. This call drops one left by earlier code, and the second
  // read further down must therefore return null.
  sfd_get_error();
  EXPECT_EQ(Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(nullptr), nullptr);
  EXPECT_STREQ(sfd_get_error(), "could not open zenity");
  EXPECT_EQ(sfd_get_error(), nullptr);

  // The dialog code asks for the version before each dialog, so the fake answers that apart and
  // otherwise prints the path in FAKE_REPLY as the user's choice.
  Tool("zenity", "[ \"$1\" = --version ] && { echo 3.44.0; exit 0; }\nprintf '%s\\n' \"$FAKE_REPLY\"");
  SetEnv("FAKE_REPLY", "/tmp/x");
  // The empty part between the two bars of the filter is dropped, giving "*.png *.jpg ". The
  // default extension turns the reply "/tmp/x" into "/tmp/x.png"; a reply that already ends in it,
  // tested further down, stays as it is.
  Hrz4_Bu__DialogOptions save{"Export \"$(id)\"", Work.Path.c_str(), "Images", "*.png||*.jpg", "png"};
  const char* chosen = Hrz4_Bu__ToKz__KeSmz_Chz_vutf8(&save);
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(chosen, "/tmp/x.png");
  char resolved[4096];
  // The start folder is passed on with its links resolved and a closing slash, so the expected
  // text is built from the resolved path too.
  ASSERT_NE(realpath(Work.Path.c_str(), resolved), nullptr);
  EXPECT_EQ(Calls(), std::string("[--version]\n--\n[--file-selection]\n[--save]\n[--confirm-overwrite]\n"
                                 "[--title=Export \"$(id)\"]\n[--filename=") +
                         resolved + "/]\n[--file-filter=Images | *.png *.jpg ]\n[--file-filter=All Files | *]\n--\n");
  SetEnv("FAKE_REPLY", "/tmp/x.png");
  EXPECT_STREQ(Hrz4_Bu__ToKz__KeSmz_Chz_vutf8(&save), "/tmp/x.png");

  unlink((Work / "calls").c_str());
  // Fields left null fall back: the title becomes "Open File", the pattern stands in for the
  // filter's name, and no start folder is passed.
  Hrz4_Bu__DialogOptions open{nullptr, nullptr, nullptr, "*.txt", nullptr};
  SetEnv("FAKE_REPLY", "/home/u/a b.txt");
  EXPECT_STREQ(Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(&open), "/home/u/a b.txt");
  EXPECT_EQ(Calls(), "[--version]\n--\n[--file-selection]\n[--title=Open File]\n[--file-filter=*.txt ]\n"
                     "[--file-filter=All Files | *]\n--\n");
  EXPECT_EQ(sfd_get_error(), nullptr);

  // A start folder that cannot be resolved fails the call with an error text rather than opening
  // the dialog elsewhere.
  Hrz4_Bu__DialogOptions missing{nullptr, "/no/such/folder", nullptr, nullptr, nullptr};
  EXPECT_EQ(Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(&missing), nullptr);
  EXPECT_STREQ(sfd_get_error(), "call to realpath() failed");

  // A cancelled dialog prints nothing.
  Tool("zenity", "[ \"$1\" = --version ] && exit 0\nexit 1");
  // The fake now fails without output, and the caller must get null rather than an empty path.
  EXPECT_EQ(Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(nullptr), nullptr);
}

}  // namespace
