// A store file replaced by rename and held for its companion's commit: the
// file the name held is kept by a link until the pair is whole. Each call of
// the link's removal after a whole pair failed in turn (or the process
// killed at it), then the next save's companion failing or the process
// killed between the two commits: the next open puts the last whole pair's
// store file back, never an older one kept by the link that would not go.
// And another user's node at the kept link's name in a shared (sticky)
// folder: the user's saves and opens go on, the node is neither taken for
// a link, nor put back, nor removed.
#include "FileRequests.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CallFaults.h"

using namespace orvanta_test;

namespace {

const std::string kV0 = std::string(70000, 'a') + "the oldest save";
const std::string kV1 = std::string(50000, 'b') + "the last whole pair";
const std::string kV2 = std::string(90000, 'c') + "a save whose companion failed";

// What the companion's commit does after the store file's.
enum class Then { Whole, Fails, Killed };

class KeptLink : public FileRequests {
 protected:
  std::string Where;  // the store file's folder, with "/" (Inside unless set)
  std::string File() const { return (Where.empty() ? Inside : Where) + "f"; }

  // The store file's commit of bytes held for the companion's, up to the
  // release: false where a step failed.
  bool Held(Hra6_Ku__FileRequest& r, const std::string& bytes) {
    u64 at = 0;
    return Named(r) == 0 && Hra6_Ku__SuKro__Chz_Yz_wq(&Brain, &r) == 0 && RecordOf(r)->PartTag != HRA6_TAG_IN_PLACE &&
           Append(r, bytes, &at) == 0 && Hra6_Ku__SuKro__JournalHold(&Brain, &r) == 0 && Commit(r) == 0;
  }

  // r opened on the store file by its texts, as a store's request is.
  u32 Named(Hra6_Ku__FileRequest& r) {
    r.Folder = Text(Where.empty() ? Inside : Where);
    r.Name = Text("f");
    return Hra6_Ku__SuKro__TraYa_Yz_wq(&Brain, &r);
  }

  // A save of the pair: the store file's commit, then the companion's as
  // then says. 0, or 1 where a step failed. Killed, nothing of it is let go
  // of: the process (a child of the test's) ends with the commits as they
  // left the disk.
  int Save(const std::string& bytes, Then then) {
    Hra6_Ku__FileRequest r = Request();
    if (!Held(r, bytes)) return 1;
    if (then == Then::Killed) return 0;
    bool undone = false;
    const u32 released = Hra6_Ku__SuKro__JournalRelease(&Brain, &r, then == Then::Whole, &undone);
    Close(r);
    return released == 0 && undone == (then == Then::Fails) ? 0 : 1;
  }

  // The store's open as a new process runs it, the companion holding the
  // save whose store file is companion: 0, or -1 with errno.
  int OpenAnew(const std::string& companion) {
    Hra6_Ku__FileRequest r = Request();
    if (Named(r) != 0) return -1;
    bool replaced = false;
    Matching m{this, &companion};
    const u32 r2 = Hra6_Ku__SuKro__JournalRecover(&Brain, &r, Matching::Holds, &m, &replaced);
    const int e = errno;
    Close(r);
    errno = e;
    return r2 == 0 ? 0 : -1;
  }

  // The companion's rule: whether the store-file bytes at `at` in fd (fd -1:
  // the file at the name) are the save the companion holds.
  struct Matching {
    KeptLink* Test;
    const std::string* Companion;
    static int Holds(void* data, int fd, u64 at) {
      const Matching* m = (const Matching*)data;
      std::string got;
      if (fd < 0) {
        got = ReadFile(m->Test->File());
      } else {
        got.resize(m->Companion->size() + 1);
        const ssize_t n = pread(fd, got.data(), got.size(), (off_t)at);
        if (n < 0) return -1;
        got.resize((size_t)n);
      }
      return got == *m->Companion ? 1 : 0;
    }
  };
};

// Each call of the kept link's removal after a whole pair failed, with each
// errno, or the process killed at it; then the next save's companion fails
// (in the same run, or in the next) or the process is killed between the
// two commits. The next open holds the last whole pair's store file, and
// nothing of the link is left.
TEST_F(KeptLink, AStaleLinkIsNeverTakenForTheLastWholePairsHold) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  for (const bool kill : {false, true})
    for (const Then then : {Then::Fails, Then::Killed}) {
      int calls = 0;
      for (int n = 1;; ++n) {
        bool reached = false;
        for (size_t pass = 0; pass < (every && !kill ? CallErrors().size() : 1); ++pass) {
          const int error = CallErrors()[every && !kill ? pass : (size_t)n % CallErrors().size()];
          SCOPED_TRACE(std::string(kill ? "killed at" : "failed with " + std::string(strerror(error)) + " at") +
                       " call " + std::to_string(n) + " of the removal, then the companion " +
                       (then == Then::Fails ? "fails" : "is killed"));
          for (const std::string& t : Temporaries(Inside)) unlink((Inside + t).c_str());
          WriteFile(File(), kV0);
          Hra6_Ku__FileRequest r = Request();
          bool held = false;
          // The run goes on: the next save, its companion failing or killed.
          const auto next = [&](int) {
            EXPECT_EQ(Save(kV2, then), 0) << "the next save's store file";
            return HasFailure() ? 1 : 0;
          };
          const CallFault run = FailCall(
              [&] {
                bool undone = true;
                const u32 answer = Hra6_Ku__SuKro__JournalRelease(&Brain, &r, true, &undone);
                return !held ? 77 : undone ? 99 : (int)answer;
              },
              n, error, false, [&] { held = Held(r, kV1); }, kill ? std::function<int(int)>() : next, kill);
          const bool killed = kill && run.Answer == -1;
          if (killed) {
            EXPECT_EQ(run.Signal, SIGKILL);
            // The next run's save.
            EXPECT_EQ(FailCall([&] { return Save(kV2, then); }, 0, 0).Answer, 0) << "the next run's save";
          } else {
            // A removal that failed is told, never answered 0.
            EXPECT_EQ(run.Answer, run.Reached ? (int)HRA6_FILE_FAILED : 0) << "call " << run.Failed;
            EXPECT_EQ(run.After, 0) << "the run going on (above)";
          }
          if (!kill && !run.Reached) EXPECT_TRUE(SameBytes(ReadFile(File()), then == Then::Fails ? kV1 : kV2));
          EXPECT_EQ(OpenAnew(kV1), 0) << strerror(errno);
          EXPECT_TRUE(SameBytes(ReadFile(File()), kV1)) << "the last whole pair";
          EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "nothing of the links left";
          if (HasFailure()) return;
          if (killed || run.Reached) reached = true;
          else calls = run.Calls;
        }
        if (!reached) break;
      }
      EXPECT_GT(calls, 3) << "the removal's calls were watched";
    }
}

// Another user's node at the kept link's name in a shared folder (sticky,
// 1777): a file, a link to the user's store file, a folder, of root and of
// another plain user. The user's open is neither blocked nor steered by
// it, the user's saves succeed and a failed companion's put-back, a killed
// one's open, give the last whole pair; the node stays as it was.
TEST_F(KeptLink, AnotherUsersNodeAtTheLinksNameDecidesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's node is made from root";
  constexpr uid_t kOther = kPlainUid - 1;
  // The user's own state folder, and a shared folder in it.
  Where = Inside + "shared/";
  ASSERT_EQ(chmod(Dir.Path.c_str(), 0755), 0);
  ASSERT_EQ(chown(Inside.c_str(), kPlainUid, kPlainUid), 0);
  ASSERT_EQ(mkdir(Where.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Where.c_str(), 01777), 0);
  const auto plain = [&](const std::function<int()>& step) { return FailCall(step, 0, 0, true).Answer; };
  const auto lay = [&](const std::string& bytes) {
    WriteFile(File(), bytes);
    ASSERT_EQ(chown(File().c_str(), kPlainUid, kPlainUid), 0);
  };
  // The name the user's link takes first, as a kill between the commits
  // leaves it.
  ASSERT_NO_FATAL_FAILURE(lay(kV0));
  ASSERT_EQ(plain([&] { return Save(kV1, Then::Killed); }), 0);
  const std::vector<std::string> left = Temporaries(Where);
  ASSERT_EQ(left.size(), 1u) << "the kept link";
  const std::string link = Where + left[0];
  ASSERT_EQ(plain([&] { return OpenAnew(kV0); }), 0);
  ASSERT_TRUE(SameBytes(ReadFile(File()), kV0));
  ASSERT_EQ(Temporaries(Where), std::vector<std::string>{});
  ASSERT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the link's record";

  enum Kind { kFile, kLinkToFile, kFolder };
  const struct {
    const char* What;
    Kind Is;
  } kinds[] = {{"a file", kFile}, {"a symbolic link to the user's store file", kLinkToFile}, {"a folder", kFolder}};
  for (const uid_t owner : {(uid_t)0, kOther})
    for (const auto& kind : kinds)
      for (const Then then : {Then::Whole, Then::Fails, Then::Killed}) {
        SCOPED_TRACE(std::string(kind.What) + " of uid " + std::to_string(owner) + ", the companion " +
                     (then == Then::Whole ? "whole" : then == Then::Fails ? "fails" : "killed"));
        for (const std::string& t : Temporaries(Where)) std::filesystem::remove_all(Where + t);
        ASSERT_NO_FATAL_FAILURE(lay(kV0));
        if (kind.Is == kFile) WriteFile(link, kV1);  // the companion's save
        if (kind.Is == kLinkToFile) ASSERT_EQ(symlink(File().c_str(), link.c_str()), 0);
        if (kind.Is == kFolder) ASSERT_EQ(mkdir(link.c_str(), 0755), 0);
        ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
        struct stat node {};
        ASSERT_EQ(lstat(link.c_str(), &node), 0);
        // Opened before any save: not blocked, nothing put back.
        EXPECT_EQ(plain([&] { return OpenAnew(kV1); }), 0) << "an open beside the node";
        EXPECT_TRUE(SameBytes(ReadFile(File()), kV0));
        EXPECT_EQ(plain([&] { return Save(kV1, Then::Whole); }), 0) << "a save beside the node";
        EXPECT_EQ(plain([&] { return Save(kV2, then); }), 0) << "the next save";
        EXPECT_TRUE(SameBytes(ReadFile(File()), then == Then::Fails ? kV1 : kV2)) << "before the open";
        EXPECT_EQ(plain([&] { return OpenAnew(kV1); }), 0) << "the open after it";
        EXPECT_TRUE(SameBytes(ReadFile(File()), then == Then::Whole ? kV2 : kV1)) << "the last whole pair";
        struct stat now {};
        ASSERT_EQ(lstat(link.c_str(), &now), 0) << "the node stays";
        EXPECT_EQ(now.st_ino, node.st_ino);
        EXPECT_EQ(now.st_mode, node.st_mode);
        EXPECT_EQ(now.st_uid, owner);
        if (kind.Is == kFile) EXPECT_TRUE(SameBytes(ReadFile(link), kV1));
        EXPECT_EQ(Temporaries(Where), std::vector<std::string>{left[0]}) << "nothing of the user's links left";
        EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "nor of their records";
        if (HasFailure()) return;
      }
}

}  // namespace
