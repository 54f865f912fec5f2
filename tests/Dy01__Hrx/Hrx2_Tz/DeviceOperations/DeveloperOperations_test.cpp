// The developer operations behind F8 and F10: the log mailed through LAUNCH
// +280 and the SDK post folder published with git to a local bare repository.
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

using orvanta_test::LogLines;
using orvanta_test::RunResult;

namespace {

// A file with its folders.
void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  orvanta_test::WriteFile(path, text);
}

std::vector<std::vector<std::string>>* gMail = nullptr;

int RecordMail(HriKx_v*, const char* attachment, const char* url, const char* domain, const char* token,
               const char* sender_name, const char* sender_address, const char* recipient_name,
               const char* recipient_address, const char* subject, const char* text, const char* spare) {
  gMail->push_back({attachment, url, domain, token, sender_name, sender_address, recipient_name, recipient_address,
                    subject, text, spare});
  return 0;
}

class DeveloperOperations : public orvanta_test::RecordingEnv {
 protected:
  std::vector<std::vector<std::string>> Mail;
  char SavedCwd[PATH_MAX] = "";

  void SetUp() override {
    RecordingEnv::SetUp();
    Launch.MailJson = RecordMail;
    gMail = &Mail;
    ASSERT_NE(getcwd(SavedCwd, sizeof SavedCwd), nullptr);
    // A commit needs an identity; the temporary HOME has no git configuration.
    for (const char* who : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"}) SetEnv(who, "Orvanta Test");
    for (const char* mail : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"}) SetEnv(mail, "test@example.invalid");
    SetEnv("GIT_CONFIG_NOSYSTEM", "1");
  }
  void TearDown() override {
    if (SavedCwd[0] && chdir(SavedCwd) != 0) ADD_FAILURE() << "cwd not restored";
    gMail = nullptr;
    RecordingEnv::TearDown();
  }
  bool Logged(u32 code, const std::string& text) {
    for (auto& r : LogLines())
      if (r.first == code && r.second == text) return true;
    return false;
  }
  void Git(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"git"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r = orvanta_test::Run(argv, {}, 60);
    ASSERT_EQ(r.Status, 0) << r.Out;
  }
  // A bare origin and a clone of it at `top` holding the post folder at
  // `post`, one commit pushed.
  void PublishedClone(const std::string& bare, const std::string& top, const std::string& post) {
    Git({"init", "-q", "--bare", "-b", "main", bare});
    Git({"clone", "-q", bare, top});
    Git({"-C", top, "symbolic-ref", "HEAD", "refs/heads/main"});
    WriteFile(post + "/readme.txt", "first\n");
    Git({"-C", top, "add", "-A"});
    Git({"-C", top, "commit", "-q", "-m", "start"});
    Git({"-C", top, "push", "-q", "-u", "origin", "main"});
  }
  std::string LastSubject(const std::string& bare) {
    return orvanta_test::Run({"git", "--git-dir", bare, "log", "-1", "--format=%s", "main"}, {}, 60).Out;
  }
  std::string Publish(const std::string& sdk) {
    SyKi_l.Paths[SYKI_PATH_SDK] = (char*)sdk.c_str();
    JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
    SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
    std::string refused;
    for (auto& r : LogLines())
      if (r.first == 221) refused += r.second + "\n";
    return refused;
  }
};

TEST_F(DeveloperOperations, MailSendsTheLogFileAsNodeReportWithSettings) {
  char log[] = "/var/log/orvanta/";
  SyKi_l.Paths[SYKI_PATH_LOG] = log;
  SetEnv("ORVANTA_MAIL_API_TOKEN", "0123456789abcdef0123456789abcdef");
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(nullptr);
  ASSERT_EQ(Mail.size(), 1u);
  EXPECT_EQ(Mail[0][0], "/var/log/orvanta/Orvanta_LOG.w.txt");
  EXPECT_EQ(Mail[0][3], "0123456789abcdef0123456789abcdef");
  // sender name, recipient name, subject and body as the report gives them
  EXPECT_EQ(Mail[0][4], "Orvanta_User");
  EXPECT_EQ(Mail[0][6], "Orvanta_Archive");
  EXPECT_EQ(Mail[0][8], "Node Report");
  EXPECT_EQ(Mail[0][9], "*LOG attached via ef-ate in LAB");
  EXPECT_TRUE(Logged(217, "Email LOG to Support for Feedback"));
  for (auto& r : LogLines()) EXPECT_EQ(r.second.find("0123456789abcdef"), std::string::npos) << r.second;
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
}

TEST_F(DeveloperOperations, PublishCommitsAndPushesThePostFolder) {
  std::string root = Home.Path;
  std::string bare = root + "/origin.git";
  std::string post = root + "/sdk/Kri07__Mx_POST";
  ASSERT_NO_FATAL_FAILURE(PublishedClone(bare, root + "/sdk", post));
  WriteFile(post + "/export.txt", "new export\n");

  std::string sdk = root + "/sdk/";
  SyKi_l.Paths[SYKI_PATH_SDK] = (char*)sdk.c_str();
  char before[PATH_MAX], after[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;

  EXPECT_STREQ(after, before) << "the process folder is not the publish's";
  EXPECT_TRUE(Logged(219, "PUBLISH Quillent CHANGES"));
  for (auto& r : LogLines()) EXPECT_NE(r.first, 223u) << r.second;
  EXPECT_EQ(LastSubject(bare), "EXE Refresh & Version Update\n");
  EXPECT_EQ(orvanta_test::Run({"git", "--git-dir", bare, "show", "main:Kri07__Mx_POST/export.txt"}, {}, 60).Out,
            "new export\n");
}

// The SDK folder inside a larger checkout (a build folder in the user's
// clone), or in none: nothing is added, committed or pushed, and one line
// says why.
TEST_F(DeveloperOperations, PublishLeavesAnyOtherWorkTreeAlone) {
  const std::string root = Home.Path;
  const std::string bare = root + "/origin.git", clone = root + "/clone";
  const std::string sdk = clone + "/build/sdk/";
  ASSERT_NO_FATAL_FAILURE(PublishedClone(bare, clone, sdk + "Kri07__Mx_POST"));
  WriteFile(clone + "/readme.txt", "an edit of the user\n");
  WriteFile(clone + "/notes.txt", "untracked\n");
  WriteFile(sdk + "Kri07__Mx_POST/export.txt", "new export\n");
  const std::string status_before = orvanta_test::Run({"git", "-C", clone, "status", "--porcelain"}, {}, 60).Out;

  std::string refused = Publish(sdk);
  EXPECT_NE(refused.find("is not the top of its own git work tree (" + clone + " is)"), std::string::npos)
      << refused;
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
  EXPECT_EQ(LastSubject(bare), "start\n") << "nothing pushed";
  EXPECT_EQ(orvanta_test::Run({"git", "-C", clone, "log", "-1", "--format=%s"}, {}, 60).Out, "start\n")
      << "nothing committed";
  EXPECT_EQ(orvanta_test::Run({"git", "-C", clone, "status", "--porcelain"}, {}, 60).Out, status_before)
      << "nothing added";

  // No work tree at all.
  const std::string loose = root + "/loose/";
  WriteFile(loose + "Kri07__Mx_POST/export.txt", "x\n");
  orvanta_test::ClearLog();
  refused = Publish(loose);
  EXPECT_NE(refused.find("has no git work tree"), std::string::npos) << refused;
}

// The SDK folder in a folder another user may write in (no sticky bit):
// that user puts a folder of theirs at its name while the publish's git runs
// (a wrapper of git on PATH swaps at its k-th start, the check's start
// first), its post folder a link into another repository of the user's. git
// acts on the folders checked to the end: the SDK's origin gets the commit,
// the other repository and its origin are never touched.
TEST_F(DeveloperOperations, PublishActsOnTheWorkTreeItCheckedWhateverTakesItsName) {
  if (geteuid() != 0) GTEST_SKIP() << "the second user's swap needs root to set it up";
  const std::string root = Home.Path;
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  const std::string shared = root + "/shared", sdk = shared + "/sdk", swapped = shared + "/theirs";
  const std::string other = root + "/other", other_bare = root + "/other.git", bare = root + "/origin.git";
  const std::string bin = root + "/bin", count = root + "/count";
  WriteFile(bin + "/git",
            "#!/bin/sh\n"
            "n=$(($(cat \"$PUBLISH_COUNT\" 2>/dev/null || echo 0) + 1)); echo $n > \"$PUBLISH_COUNT\"\n"
            "if [ \"$n\" = \"$PUBLISH_SWAP_AT\" ]; then\n"
            "  setpriv --reuid=65534 --regid=65534 --clear-groups sh -c "
            "'mv \"$0\" \"$0.old\" && mv \"$1\" \"$0\"' \"$PUBLISH_SDK\" \"$PUBLISH_THEIRS\" || exit 99\n"
            "fi\n"
            "exec /usr/bin/git \"$@\"\n");
  ASSERT_EQ(chmod((bin + "/git").c_str(), 0755), 0);
  SetEnv("PATH", bin + ":" + getenv("PATH"));
  SetEnv("PUBLISH_COUNT", count);
  SetEnv("PUBLISH_SDK", sdk);
  SetEnv("PUBLISH_THEIRS", swapped);
  const char* const kSteps[] = {"the check", "pull", "add", "commit", "push"};
  for (int at = 1; at <= 5; ++at) {
    SCOPED_TRACE(std::string("swapped as git starts for ") + kSteps[at - 1]);
    SetEnv("PUBLISH_SWAP_AT", "0");  // the fixture's own git runs swap nothing
    Hra6_Ku__SystemFoldersForget();  // the SDK folder of the row before, noted by its walk
    std::filesystem::remove_all(shared);
    for (const std::string& gone : {other, other_bare, bare, count}) std::filesystem::remove_all(gone);
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);  // the other user may rename in it
    ASSERT_NO_FATAL_FAILURE(PublishedClone(bare, sdk, sdk + "/Kri07__Mx_POST"));
    WriteFile(sdk + "/Kri07__Mx_POST/export.txt", "new export\n");
    // The user's other repository, an untracked file of the user's in it.
    ASSERT_NO_FATAL_FAILURE(PublishedClone(other_bare, other, other + "/Kri07__Mx_POST"));
    WriteFile(other + "/private.txt", "the user's own\n");
    const std::string other_head = orvanta_test::Run({"git", "-C", other, "rev-parse", "HEAD"}, {}, 60).Out;
    // The other user's folder, its post folder a link into that repository.
    ASSERT_EQ(mkdir(swapped.c_str(), 0755), 0);
    ASSERT_EQ(symlink(other.c_str(), (swapped + "/Kri07__Mx_POST").c_str()), 0);
    ASSERT_EQ(lchown(swapped.c_str(), 65534, 65534), 0);
    ASSERT_EQ(lchown((swapped + "/Kri07__Mx_POST").c_str(), 65534, 65534), 0);
    std::filesystem::remove(count);
    SetEnv("PUBLISH_SWAP_AT", std::to_string(at));
    orvanta_test::ClearLog();

    const std::string refused = Publish(sdk + "/");
    SetEnv("PUBLISH_SWAP_AT", "0");
    EXPECT_EQ(refused, "");
    for (auto& r : LogLines()) EXPECT_NE(r.first, 223u) << r.second;
    EXPECT_EQ(orvanta_test::ReadFile(count), "5\n") << "the check and four steps ran";
    struct stat st {};
    EXPECT_EQ(lstat((sdk + "/Kri07__Mx_POST").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the swap took place";
    EXPECT_EQ(LastSubject(bare), "EXE Refresh & Version Update\n") << "the folders checked were published";
    EXPECT_EQ(orvanta_test::Run({"git", "--git-dir", bare, "show", "main:Kri07__Mx_POST/export.txt"}, {}, 60).Out,
              "new export\n");
    // The other repository and its origin as they were.
    EXPECT_EQ(LastSubject(other_bare), "start\n");
    EXPECT_EQ(orvanta_test::Run({"git", "-C", other, "rev-parse", "HEAD"}, {}, 60).Out, other_head);
    EXPECT_EQ(orvanta_test::Run({"git", "-C", other, "status", "--porcelain"}, {}, 60).Out, "?? private.txt\n");
  }
}

// Folders a publish refuses before any git runs: a post folder that is a
// link (into the SDK folder's own tree, or out of it), an SDK folder or a
// post folder of another user's. One line says why; nothing is pushed.
TEST_F(DeveloperOperations, PublishRefusesALinkedOrAnotherUsersFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to make";
  const std::string root = Home.Path;
  const std::string bare = root + "/origin.git", sdk = root + "/sdk";
  struct Row {
    const char* What;
    std::function<void()> Make;
    const char* Line;
  };
  const Row rows[] = {
      {"a post folder that is a link into the SDK's own tree",
       [&] {
         std::filesystem::rename(sdk + "/Kri07__Mx_POST", sdk + "/real");
         ASSERT_EQ(symlink("real", (sdk + "/Kri07__Mx_POST").c_str()), 0);
       },
       "Kri07__Mx_POST in " },
      {"a post folder of another user's",
       [&] { ASSERT_EQ(chown((sdk + "/Kri07__Mx_POST").c_str(), 65534, 65534), 0); },
       "Kri07__Mx_POST is not a folder of the user's own"},
      {"an SDK folder of another user's", [&] { ASSERT_EQ(chown(sdk.c_str(), 65534, 65534), 0); },
       "is not a folder of the user's own"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    Hra6_Ku__SystemFoldersForget();
    for (const std::string& gone : {bare, sdk}) std::filesystem::remove_all(gone);
    ASSERT_NO_FATAL_FAILURE(PublishedClone(bare, sdk, sdk + "/Kri07__Mx_POST"));
    WriteFile(sdk + "/Kri07__Mx_POST/export.txt", "new export\n");
    ASSERT_NO_FATAL_FAILURE(row.Make());
    orvanta_test::ClearLog();
    const std::string refused = Publish(sdk + "/");
    EXPECT_NE(refused.find(row.Line), std::string::npos) << refused;
    EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
    EXPECT_EQ(LastSubject(bare), "start\n") << "nothing pushed";
  }
}

TEST_F(DeveloperOperations, PublishStopsAtTheFirstFailingStep) {
  std::string root = Home.Path;
  std::string post = root + "/sdk/Kri07__Mx_POST";
  Git({"init", "-q", "-b", "main", root + "/sdk"});  // no origin: the pull fails
  WriteFile(post + "/export.txt", "new export\n");
  std::string sdk = root + "/sdk/";
  SyKi_l.Paths[SYKI_PATH_SDK] = (char*)sdk.c_str();
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  int errors = 0;
  for (auto& r : LogLines())
    if (r.first == 223) {
      errors++;
      EXPECT_EQ(r.second.rfind("CLI_Err #", 0), 0u) << r.second;
    }
  EXPECT_EQ(errors, 1);
  // Nothing was committed after the failed pull.
  EXPECT_NE(orvanta_test::Run({"git", "-C", post, "log", "-1"}, {}, 60).Status, 0);
}

TEST_F(DeveloperOperations, ARefusedCommitIsNeverPushed) {
  std::string root = Home.Path;
  std::string bare = root + "/origin.git";
  std::string post = root + "/sdk/Kri07__Mx_POST";
  ASSERT_NO_FATAL_FAILURE(PublishedClone(bare, root + "/sdk", post));
  WriteFile(root + "/sdk/.git/hooks/pre-commit", "#!/bin/sh\nexit 1\n");
  chmod((root + "/sdk/.git/hooks/pre-commit").c_str(), 0755);
  WriteFile(post + "/export.txt", "new export\n");
  std::string sdk = root + "/sdk/";
  SyKi_l.Paths[SYKI_PATH_SDK] = (char*)sdk.c_str();
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  u32 errors = 0;
  for (auto& r : LogLines()) errors += r.first == 223 && r.second.rfind("CLI_Err #", 0) == 0;
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(LastSubject(bare), "start\n");
}

TEST_F(DeveloperOperations, PublishDoesNothingWithoutTheFolders) {
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
  std::string sdk = Home.Path + "/no-post/";
  SyKi_l.Paths[SYKI_PATH_SDK] = (char*)sdk.c_str();
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(nullptr);
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  for (auto& r : LogLines()) EXPECT_EQ(r.first, 219u) << r.second;
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
}

}  // namespace
