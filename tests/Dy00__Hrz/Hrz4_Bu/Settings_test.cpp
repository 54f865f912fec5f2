#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "CallFaults.h"
#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

class SettingsTest : public OrvantaEnv {
 protected:
  TempDir Security;
  std::string PathText, HomeText;
  void SetUp() override {
    OrvantaEnv::SetUp();
    // The settings' folder lies in the home, a system folder that stays
    // while a test makes the settings' folder anew: the store walks to it.
    std::filesystem::remove_all(Security.Path);
    Security.Path = Home.Path + "/security";
    ASSERT_EQ(mkdir(Security.Path.c_str(), 0700), 0);
    HomeText = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeText.data();
    PathText = Security.Path;
    SyKi_l.Paths[SYKI_PATH_SECURITY] = PathText.data();
    UnsetEnv("ORVANTA_MAIL_TOKEN");
  }
  void WriteSettings(const std::string& text, mode_t mode = 0600) {
    WriteFile(Security / "Orvanta.settings.ini", text);
    chmod((Security / "Orvanta.settings.ini").c_str(), mode);
  }
  // The value out holds, checked against the answer: FOUND for a value from
  // the file or the environment, FALLBACK for the fallback, FAILED not at all
  // (Answer says it).
  int Answer = -1;
  std::string Get(const char* key, const char* fallback) {
    char out[256];
    u32 n = 0;
    Answer = Hrz4_Bu__Setting(key, fallback, out, sizeof out, &n);
    EXPECT_EQ(n, strlen(out) + 1);
    if (Answer == HRZ4_SETTING_FAILED) return "(failed)";
    EXPECT_TRUE(Answer == HRZ4_SETTING_FOUND || Answer == HRZ4_SETTING_FALLBACK) << Answer;
    if (Answer == HRZ4_SETTING_FALLBACK) {
      EXPECT_STREQ(out, fallback);
    }
    return out;
  }
};

TEST_F(SettingsTest, FallbackWhenNothingIsSet) {
  EXPECT_EQ(Get("mail_token", "built-in"), "built-in");
  EXPECT_EQ(Answer, HRZ4_SETTING_FALLBACK);
  WriteSettings("other: 1\n");
  EXPECT_EQ(Get("mail_token", "built-in"), "built-in");
  EXPECT_EQ(Answer, HRZ4_SETTING_FALLBACK);
}

TEST_F(SettingsTest, FileLineFormats) {
  WriteSettings(
      "# comment\n[section]\nmail_token_other: no\nmail_tokenx = no\n"
      "  mail_token :  from file  \r\nmail_token = second\n");
  EXPECT_EQ(Get("mail_token", "fallback"), "from file");
  WriteSettings("mail_token=eq form\n");
  EXPECT_EQ(Get("mail_token", "fallback"), "eq form");
  WriteSettings("mail_token:\n");
  EXPECT_EQ(Get("mail_token", "fallback"), "");
}

// A line past the file's 4,096-byte room is no line of its: skipped whole,
// never read in pieces whose rest would pass for a line of its own, or give
// a value cut short. The lines around it still count. One that names the key
// is the key's line all the same, which the reader cannot take: a failure,
// never "not there" (a trusted digest in a long list would read as none).
TEST_F(SettingsTest, LinesPastTheRoomAreSkippedWhole) {
  const std::string filler(4100, 'x');
  const struct {
    const char* What;
    std::string Text;
    const char* Want;
  } cases[] = {
      // Its first 4,095 bytes end where the key begins: a piece of its own.
      {"a key's rest inside a long line", "note: " + std::string(4089, 'x') + "mail_token: smuggled\n", "fallback"},
      {"a value longer than the room", "mail_token: " + filler + "\n", "(failed)"},
      {"a value longer than the room, then the key", "mail_token: " + filler + "\nmail_token: after\n", "(failed)"},
      {"the key, then a longer one of it", "mail_token: before\nmail_token: " + filler + "\n", "before"},
      {"a longer line of another key", "mail_tokens: " + filler + "\nmail_token: after\n", "after"},
      {"a long line, then the key", "note: " + filler + "\nmail_token: after\n", "after"},
      {"the key, then a long last line", "mail_token: before\nnote: " + filler, "before"},
      {"a line of 4,095 bytes", "mail_token: " + std::string(4095 - 12, 'v') + "\n", "v"},
  };
  for (const auto& c : cases) {
    WriteSettings(c.Text);
    const std::string got = Get("mail_token", "fallback");
    if (c.Want == std::string("v"))
      EXPECT_EQ(got, std::string(255, 'v')) << c.What << " (cut to the output's 256 bytes)";
    else
      EXPECT_EQ(got, c.Want) << c.What;
  }
}

TEST_F(SettingsTest, EnvironmentWinsOverFile) {
  WriteSettings("mail_token: file\n");
  SetEnv("ORVANTA_MAIL_TOKEN", "env");
  EXPECT_EQ(Get("mail_token", "fallback"), "env");
}

TEST_F(SettingsTest, LooseModeStillRead) {
  WriteSettings("mail_token: file\n", 0644);
  EXPECT_EQ(Get("mail_token", "fallback"), "file");
}

TEST_F(SettingsTest, TruncatesToOutputSize) {
  char out[4];
  u32 n = 99;
  EXPECT_EQ(Hrz4_Bu__Setting("mail_token", "abcdef", out, sizeof out, &n), HRZ4_SETTING_FALLBACK);
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(Hrz4_Bu__Setting("mail_token", "abcdef", nullptr, 0, &n), HRZ4_SETTING_FALLBACK);
  EXPECT_EQ(n, 0u);
}

TEST_F(SettingsTest, NoSecurityFolder) {
  SyKi_l.Paths[SYKI_PATH_SECURITY] = nullptr;
  EXPECT_EQ(Get("mail_token", "fb"), "fb");
  EXPECT_EQ(Hrz4_Bu__SettingStore("mail_token", "x"), 0u);
}

// Storing replaces the key's line (and drops repeats of it), keeps every other
// line as it was, and leaves a private file.
TEST_F(SettingsTest, StoreReplacesTheKeyLineOnly) {
  const std::string path = Security / "Orvanta.settings.ini";
  struct Case {
    const char* What;
    const char* Before;  // nullptr: no file yet
    const char* After;
  };
  const Case cases[] = {
      {"new file", nullptr, "mail_token: v\n"},
      {"added at the end", "# c\nother: 1", "# c\nother: 1\nmail_token: v\n"},
      {"replaced in place", "a: 1\nmail_token = old\nb: 2\nmail_token: again\n", "a: 1\nmail_token: v\nb: 2\n"},
      {"a longer key stays", "mail_tokens: 1\n", "mail_tokens: 1\nmail_token: v\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    unlink(path.c_str());
    if (c.Before) WriteSettings(c.Before, 0644);
    ASSERT_EQ(Hrz4_Bu__SettingStore("mail_token", "v"), 1u);
    EXPECT_EQ(ReadFile(path), c.After);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Get("mail_token", "fb"), "v");
    EXPECT_FALSE(FileExists(path + "~"));
  }
  EXPECT_EQ(Hrz4_Bu__SettingStore("mail_token", "two\nlines"), 0u);
}

// Lines with NUL bytes that the store does not change (a damaged file,
// another tool's) are copied byte for byte, a line longer than any buffer
// too.
TEST_F(SettingsTest, StoreCopiesOtherLinesByteForByte) {
  using namespace std::string_literals;
  const std::string path = Security / "Orvanta.settings.ini";
  const std::string long_line = "pad: "s + std::string(5000, 'p') + "\0mail_token: no\n"s;
  WriteSettings("a: 1\0rest\nmail_token: old\n"s + long_line + "b\0: 2\n\0\0\n"s, 0600);
  ASSERT_EQ(Hrz4_Bu__SettingStore("mail_token", "v"), 1u);
  EXPECT_EQ(ReadFile(path), "a: 1\0rest\nmail_token: v\n"s + long_line + "b\0: 2\n\0\0\n"s);
}

// Lines of a settings file, a secret among them: many, or a few long ones
// over several reads.
std::string SettingsLines(const char* theme, int lines = 300, size_t width = 0) {
  std::string text = "# kept by hand\nmail_token: 0123456789abcdef0123456789abcdef\n";
  for (int i = 0; i < lines; ++i)
    text += "account" + std::to_string(i) + ": user" + std::to_string(i) + std::string(width, 'u') + "@example.org\n";
  return theme ? text + "theme: " + theme + "\n" : text;
}

// A settings file that is there but cannot be read is no "no such key": the
// look-up answers FAILED (a decision made on the fallback, such as a start-up
// package's trust, would take the user's setting for none). Only a file that
// is not there at all gives the fallback.
TEST_F(SettingsTest, AFileThatCannotBeReadIsAFailureNotAMissingKey) {
  const std::string path = Security / "Orvanta.settings.ini";
  const struct {
    const char* What;
    std::function<void()> Lay;
    int Want;
  } cases[] = {
      {"no file", [] {}, HRZ4_SETTING_FALLBACK},
      {"mode 000, read by a plain user", [&] { WriteSettings("mail_token: mine\n", 0); }, HRZ4_SETTING_FAILED},
      {"a folder at the name", [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, HRZ4_SETTING_FAILED},
      {"a FIFO at the name, nobody writing", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, HRZ4_SETTING_FAILED},
      {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, HRZ4_SETTING_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove_all(path);
    c.Lay();
    if (geteuid() == 0) {
      // The plain user passes through the home to the settings' folder.
      ASSERT_EQ(chmod(Home.Path.c_str(), 0711), 0);
      ASSERT_EQ(chown(Security.Path.c_str(), kPlainUid, kPlainUid), 0);
      if (lchown(path.c_str(), kPlainUid, kPlainUid) != 0) {
        ASSERT_EQ(errno, ENOENT);
      }
    }
    const CallFault run = FailCall(
        [] {
          char out[64];
          u32 n = 0;
          const int answer = Hrz4_Bu__Setting("mail_token", "fallback", out, sizeof out, &n);
          // The fallback is what out holds unless the key was found.
          return answer == HRZ4_SETTING_FOUND || (strcmp(out, "fallback") == 0 && n == 9) ? answer : 90;
        },
        0, 0, true);
    EXPECT_EQ(run.Answer, c.Want);
  }
}

// Each file call of a look-up failed in turn, at every count (the file spans
// several reads, the key on its last line), with each errno a file call may
// answer: the look-up finds the value, or answers FAILED; never the fallback,
// which would tell the caller the key is not set.
TEST_F(SettingsTest, ALookUpWithEachFileCallFailedInTurnFindsTheValueOrFails) {
  WriteSettings(SettingsLines("dark", 300, 40));
  int calls = 0;
  for (int n = 1;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
    const CallFault run = FailCall(
        [] {
          char out[64];
          const int answer = Hrz4_Bu__Setting("theme", "fallback", out, sizeof out, nullptr);
          if (answer == HRZ4_SETTING_FOUND) return strcmp(out, "dark") == 0 ? 1 : 91;
          return answer == HRZ4_SETTING_FAILED ? 2 : 90 + answer;
        },
        n, error);
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 1);
      calls = run.Calls;
      break;
    }
    EXPECT_TRUE(run.Answer == 1 || run.Answer == 2) << "answer " << run.Answer << ", call " << run.Failed;
  }
  EXPECT_GT(calls, 5) << "the look-up's reads were watched";
}

// The store changes its own file and no other: the user's file at the name
// "<path>~" beside it stays byte for byte, and nothing else is left.
TEST_F(SettingsTest, AStoreChangesOnlyItsFile) {
  const std::string path = Security / "Orvanta.settings.ini";
  for (const bool old : {true, false}) {
    SCOPED_TRACE(old ? "a changed file" : "a new file");
    unlink(path.c_str());
    if (old) WriteSettings(SettingsLines(nullptr));
    WriteFile(path + "~", SettingsLines("light"));
    ASSERT_EQ(Hrz4_Bu__SettingStore("theme", "dark"), 1u);
    EXPECT_EQ(Held(Security.Path),
              (std::map<std::string, std::string>{{"Orvanta.settings.ini", old ? SettingsLines("dark") : "theme: dark\n"},
                                                  {"Orvanta.settings.ini~", SettingsLines("light")}}));
  }
}

// A settings file that is there but cannot be read (mode 0200, a plain
// user's store) keeps every line: the store answers 0.
TEST_F(SettingsTest, AStoreOnAFileItCannotReadLeavesItAsItWas) {
  const std::string path = Security / "Orvanta.settings.ini";
  WriteSettings(SettingsLines(nullptr), 0200);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(Security.Path.c_str(), kPlainUid, kPlainUid), 0);
    ASSERT_EQ(chown(path.c_str(), kPlainUid, kPlainUid), 0);
  }
  const CallFault run = FailCall([] { return (int)Hrz4_Bu__SettingStore("theme", "dark"); }, 0, 0, true);
  EXPECT_EQ(run.Answer, 0);
  EXPECT_EQ(Held(Security.Path), (std::map<std::string, std::string>{{"Orvanta.settings.ini", SettingsLines(nullptr)}}));
}

// Each file call of a store failed in turn, with each errno a file call may
// answer: the store answers 1 with the file whole with the new line, or 0
// with the file as it was (or still missing); the user's "<path>~" stays;
// nothing else is left but a temporary of the file layer's form, which the
// next store removes.
TEST_F(SettingsTest, AStoreWithEachFileCallFailedInTurnLeavesTheFileWholeOldOrNew) {
  const std::string old = SettingsLines(nullptr, 8, 1200);
  for (const bool made : {false, true}) {
    EachCallFailed({Security.Path, "Orvanta.settings.ini", made ? nullptr : old.c_str(),
                    made ? "theme: dark\n" : SettingsLines("dark", 8, 1200), "Orvanta.settings.ini~",
                    "mail_token: mine\n", [] { return (int)Hrz4_Bu__SettingStore("theme", "dark"); },
                    [] { return (int)Hrz4_Bu__SettingStore("theme", "pale"); },
                    made ? "theme: pale\n" : SettingsLines("pale", 8, 1200)});
    if (HasFailure()) return;
  }
}

// A store short of memory while it copies the file: one line longer than the
// memory left to read it (the read stops as at the end of the file, getline
// answers -1 for both), or many short lines that each read well but together
// outgrow the memory left for the new text. The store answers 0, throws
// nothing, and the file keeps every line.
TEST_F(SettingsTest, AStoreThatRunsOutOfMemoryMidFileLeavesItAsItWas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#endif
  const std::string path = Security / "Orvanta.settings.ini";
  const struct {
    const char* What;
    std::string Text;
  } cases[] = {
      {"one long line", SettingsLines(nullptr) + "note: " + std::string(32u << 20, 'n') + "\nlast: 1\n"},
      {"48 MiB of short lines", SettingsLines(nullptr, 1600000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_GT(c.Text.size(), 32u << 20);
    WriteSettings(c.Text);
    const CallFault run = FailCall(
        [] {
          // Room for what the process holds and a little more, never for the file.
          long pages = 0;
          if (FILE* statm = fopen("/proc/self/statm", "r")) {
            if (fscanf(statm, "%ld", &pages) != 1) pages = 0;
            fclose(statm);
          }
          const rlim_t room = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (16u << 20);
          const rlimit limit{room, room};
          if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) return 99;
          return (int)Hrz4_Bu__SettingStore("theme", "dark");
        },
        0, 0);
    EXPECT_EQ(run.Answer, 0) << "a throw ends the child with signal " << run.Signal;
    EXPECT_TRUE(ReadFile(path) == c.Text) << "the file was changed";
  }
}

// The memory left for a store stepped from none to more than it needs, so
// that the shortage falls at each point of its copy in turn (each doubling
// of the text, the line's buffer, the stream's, the write's): the store
// answers 1 with the file whole with its new line, or 0 with the file as it
// was; it never throws, and with enough memory it stores.
TEST_F(SettingsTest, AStoreShortOfMemoryAtAnyPointStoresWholeOrLeavesTheFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#endif
  const std::string path = Security / "Orvanta.settings.ini";
  const std::string before = SettingsLines(nullptr, 60000), after = SettingsLines("dark", 60000);
  ASSERT_GT(before.size(), 1u << 21);
  bool refused = false, stored = false;
  for (rlim_t headroom = 0; headroom <= (16u << 20); headroom += 512u << 10) {
    SCOPED_TRACE(std::to_string(headroom >> 10) + " KiB left");
    WriteSettings(before);
    const CallFault run = FailCall(
        [headroom] {
          // Blocks of the copy's size come from new mappings, and the memory
          // the test process freed before is taken first: the store meets
          // the limit as in a process that has nothing spare.
          mallopt(M_MMAP_THRESHOLD, 64 << 10);
          // Read without the stream's memory: none may be left.
          const auto limit = [](rlim_t more) {
            char text[64] = {};
            const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
            const bool read_ok = fd >= 0 && read(fd, text, sizeof text - 1) > 0;
            if (fd >= 0) close(fd);
            const long pages = read_ok ? strtol(text, nullptr, 10) : 0;
            rlimit now{};
            if (pages == 0 || getrlimit(RLIMIT_AS, &now) != 0) return false;
            const rlimit to{(rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + more, now.rlim_max};
            return setrlimit(RLIMIT_AS, &to) == 0;
          };
          if (!limit(0)) return 99;
          void* volatile taken = nullptr;
          do taken = malloc(32u << 10);
          while (taken);
          if (!limit(headroom)) return 99;
          return (int)Hrz4_Bu__SettingStore("theme", "dark");
        },
        0, 0);
    ASSERT_TRUE(run.Answer == 0 || run.Answer == 1) << "answer " << run.Answer << ", signal " << run.Signal;
    EXPECT_TRUE(ReadFile(path) == (run.Answer == 1 ? after : before)) << "answer " << run.Answer;
    refused = refused || run.Answer == 0;
    stored = stored || run.Answer == 1;
    for (const auto& e : std::filesystem::directory_iterator(Security.Path))
      if (e.path().filename() != "Orvanta.settings.ini") std::filesystem::remove(e.path());
  }
  EXPECT_TRUE(refused) << "the shortage was met";
  EXPECT_TRUE(stored) << "with enough memory the store stores";
}

}  // namespace
