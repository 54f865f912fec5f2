#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
  std::string Get(const char* key, const char* fallback) {
    char out[256];
    u32 n = Hrz4_Bu__Setting(key, fallback, out, sizeof out);
    EXPECT_EQ(n, strlen(out) + 1);
    return out;
  }
};

TEST_F(SettingsTest, FallbackWhenNothingIsSet) { EXPECT_EQ(Get("mail_token", "built-in"), "built-in"); }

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
// a value cut short. The lines around it still count.
TEST_F(SettingsTest, LinesPastTheRoomAreSkippedWhole) {
  const std::string filler(4100, 'x');
  const struct {
    const char* What;
    std::string Text;
    const char* Want;
  } cases[] = {
      // Its first 4,095 bytes end where the key begins: a piece of its own.
      {"a key's rest inside a long line", "note: " + std::string(4089, 'x') + "mail_token: smuggled\n", "fallback"},
      {"a value longer than the room", "mail_token: " + filler + "\n", "fallback"},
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
  EXPECT_EQ(Hrz4_Bu__Setting("mail_token", "abcdef", out, sizeof out), 4u);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(Hrz4_Bu__Setting("mail_token", "abcdef", nullptr, 0), 0u);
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

// A line longer than the memory left to read it: the read stops as at the
// end of the file (getline answers -1 for both), and what was read before it
// is not stored as the whole file. The file keeps every line.
TEST_F(SettingsTest, AStoreThatRunsOutOfMemoryMidFileLeavesItAsItWas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#endif
  const std::string path = Security / "Orvanta.settings.ini";
  const std::string before = SettingsLines(nullptr) + "note: " + std::string(32u << 20, 'n') + "\nlast: 1\n";
  WriteSettings(before);
  const CallFault run = FailCall(
      [] {
        // Room for what the process holds and a little more, never for the line.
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
  EXPECT_EQ(run.Answer, 0);
  EXPECT_TRUE(ReadFile(path) == before) << "the file was changed";
}

}  // namespace
