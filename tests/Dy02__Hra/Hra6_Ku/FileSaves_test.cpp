// A create over a file that is there is a save of that file: after create,
// write and close the user finds the same file with the new bytes, its
// mode, owner, group, attributes, access list, inode flags and links as they
// were, or, where the user may not write it, a refusal and the file as it
// was. What is not a plain file is refused at once; leftovers of the file
// layer's own temporaries go at the next create of the name; a save nobody
// else touched always lands. Each runs with unnamed temporaries and as on a
// file system without them, as root and, where rights matter, as a plain
// user (a child process that takes uid 65534, as `setpriv --reuid=65534
// --regid=65534` with the groups the row names).
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CallFaults.h"
#include "FileRequests.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;

namespace {

constexpr uid_t kPlain = 65534;
constexpr uid_t kOther = 1234;    // another user, owner of files the plain user meets
constexpr gid_t kGroup = 4242;    // a group the plain user is a member of where a row says so
constexpr char kOld[] = "OLD BYTES", kNew[] = "NEW";

struct Mode {
  const char* What;
  bool Named;
};
constexpr Mode kModes[] = {{"unnamed temporaries", false}, {"named temporaries", true}};

// Who runs the create, write and close.
enum Who { kRoot, kPlainUser, kGroupMember };

// An access list of five entries (owner rw, user 1234 rw, group r, mask rw,
// others r) as the system keeps it in the attribute system.posix_acl_access.
std::string AccessList() {
  struct Entry {
    u16 Tag, Perm;
    u32 Id;
  };
  const u32 version = 2;
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, kOther}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  std::string blob((const char*)&version, sizeof version);
  blob.append((const char*)entries, sizeof entries);
  return blob;
}

// The inode flags a row sets: no dump and no access times (chattr +d +A).
constexpr int kRowFlags = FS_NODUMP_FL | FS_NOATIME_FL;

// The inode flags of the file at path, or -1 with errno.
int FlagsOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int flags = 0;
  const bool got = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  const int e = errno;
  if (fd >= 0) close(fd);
  errno = e;
  return got ? flags : -1;
}

// What a user sees of a file: its bytes, mode, owner, group, links, every
// extended attribute with its value, and the inode flags a row sets.
struct Looks {
  std::string Bytes;
  unsigned Mode = 0;
  uid_t Uid = 0;
  gid_t Gid = 0;
  nlink_t Links = 0;
  std::map<std::string, std::string> Attributes;
  int Flags = 0;
};

Looks LooksOf(const std::string& path) {
  Looks l;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return l;
  l.Bytes = ReadFile(path);
  l.Mode = st.st_mode & 07777;
  l.Uid = st.st_uid;
  l.Gid = st.st_gid;
  l.Links = st.st_nlink;
  char names[4096];
  const ssize_t n = listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n; at += (ssize_t)strlen(names + at) + 1) {
    char value[4096];
    const ssize_t v = getxattr(path.c_str(), names + at, value, sizeof value);
    l.Attributes[names + at] = v >= 0 ? std::string(value, (size_t)v) : "(unreadable)";
  }
  const int flags = FlagsOf(path);
  l.Flags = flags < 0 ? 0 : flags & kRowFlags;
  return l;
}

// What the link at path holds ("" for none).
std::string LinkTarget(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
  return ec ? "" : target.string();
}

testing::AssertionResult Same(const Looks& got, const Looks& want) {
  testing::AssertionResult r = testing::AssertionFailure();
  bool differs = false;
  const auto note = [&](bool bad, const char* what, const auto& g, const auto& w) {
    if (bad) r << what << " " << g << " where " << w << " was due; ", differs = true;
  };
  note(got.Bytes != want.Bytes, "bytes", "\"" + got.Bytes + "\"", "\"" + want.Bytes + "\"");
  note(got.Mode != want.Mode, "mode", std::to_string(got.Mode), std::to_string(want.Mode));
  note(got.Uid != want.Uid, "owner", got.Uid, want.Uid);
  note(got.Gid != want.Gid, "group", got.Gid, want.Gid);
  note(got.Links != want.Links, "links", got.Links, want.Links);
  note(got.Attributes != want.Attributes, "attributes", got.Attributes.size(), want.Attributes.size());
  note(got.Flags != want.Flags, "inode flags", got.Flags, want.Flags);
  return differs ? r : testing::AssertionSuccess();
}

class FileSaves : public FileRequests {
 protected:
  void SetUp() override {
    FileRequests::SetUp();
    // The plain user reaches the system's folder.
    chmod(Dir.Path.c_str(), 0755);
    chmod(Inside.c_str(), 0755);
  }
  // body once with unnamed temporaries, once as on a file system without
  // them (named).
  void InBothModes(const std::function<void(bool named)>& body) {
    for (const Mode& mode : kModes) {
      SCOPED_TRACE(mode.What);
      std::optional<NoUnnamedFiles> fallback;
      if (mode.Named) fallback.emplace();
      body(mode.Named);
      if (HasFatalFailure()) return;
    }
  }
  // A folder of the system's of its own for a row, made afresh ("/" at its end).
  std::string Fresh(const std::string& name) {
    const std::string folder = Inside + name + "/";
    std::filesystem::remove_all(folder);
    mkdir(folder.c_str(), 0755);
    return folder;
  }
  // Create, write kNew and close name in folder: the three answers, run by
  // who (a child process for a user other than root).
  std::vector<u32> Save(const std::string& folder, const std::string& name, Who who) {
    return As(who, 3, [&] {
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      const u32 created = Hra6_Ku__SuKro__ChzAt(&Brain, &r, folder.c_str(), name.c_str());
      const u32 written = Append(r, kNew, &at);
      return std::vector<u32>{created, written, Close(r)};
    });
  }
  // The count answers of steps, run by who.
  std::vector<u32> As(Who who, size_t count, const std::function<std::vector<u32>()>& steps) {
    if (who == kRoot) return steps();
    int out[2];
    if (pipe(out) != 0) return {};
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      close(out[0]);
      const gid_t groups[] = {kGroup};
      if (setgroups(who == kGroupMember ? 1 : 0, groups) != 0 || setresgid(kPlain, kPlain, kPlain) != 0 ||
          setresuid(kPlain, kPlain, kPlain) != 0)
        _exit(3);
      const std::vector<u32> answers = steps();
      _exit(write(out[1], answers.data(), answers.size() * sizeof(u32)) == (ssize_t)(answers.size() * sizeof(u32))
                ? 0
                : 4);
    }
    close(out[1]);
    std::vector<u32> answers(count, 99);
    const ssize_t n = read(out[0], answers.data(), answers.size() * sizeof(u32));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the plain user's child: " << status;
    if (n != (ssize_t)(answers.size() * sizeof(u32))) return {};
    return answers;
  }
};

// The rows of a user's file before and after a save over it: kept whole,
// written with the new bytes, or refused and left as it was.
TEST_F(FileSaves, ACreateOverAUsersFileKeepsWhatItIs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to lay other users' files";
  const std::string outside = Dir.Path + "/outside/";
  mkdir(outside.c_str(), 0755);
  const auto file = [](const std::string& path, unsigned mode, uid_t uid = 0, gid_t gid = 0) {
    WriteFile(path, kOld);
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  };
  struct Row {
    const char* What;
    unsigned FileMode;  // "f" holding kOld with this mode and owner (0: none)
    uid_t FileUid;
    gid_t FileGid;
    unsigned FolderMode;  // the row's folder's mode and owner once laid (0: 0755, root's)
    uid_t FolderUid;
    gid_t FolderGid;
    Who As;
    std::vector<u32> Answers;                          // create, write, close
    unsigned Mode = 0;                                 // the mode after, where a write changes it (0: as before)
    std::function<void(const std::string& dir)> More;  // what else is laid, as root
    const char* Name = "f";                            // created
    const char* File = "f";  // whose bytes it is (in the row's folder, or "/" and outside)
    const char* Also = nullptr;  // another name of that file
  };
  const std::vector<u32> kSaved{0, 0, 0}, kRefused{25, 26, 0};
  const auto beside = [&](const std::string& d) {
    file(d + "t", 0640);
    ASSERT_EQ(symlink("t", (d + "f").c_str()), 0);
  };
  const auto elsewhere = [&](const std::string& d) {
    mkdir((d + "sub").c_str(), 0755);
    file(d + "sub/t", 0600);
    ASSERT_EQ(symlink((d + "sub/t").c_str(), (d + "f").c_str()), 0);
  };
  const auto below = [&](const std::string& d) {
    mkdir((d + "sub").c_str(), 0755);
    file(d + "sub/t", 0600);
    ASSERT_EQ(symlink("../row/sub/t", (d + "f").c_str()), 0);
  };
  const auto away = [&](const std::string& d) {
    file(outside + "victim", 0644);
    ASSERT_EQ(symlink((outside + "victim").c_str(), (d + "f").c_str()), 0);
  };
  const auto attributes = [](const std::string& d) {
    const std::string acl = AccessList();
    ASSERT_EQ(setxattr((d + "f").c_str(), "user.note", "kept", 4, 0), 0) << strerror(errno);
    ASSERT_EQ(setxattr((d + "f").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0)
        << strerror(errno);
  };
  const auto second_link = [](const std::string& d) { ASSERT_EQ(link((d + "f").c_str(), (d + "g").c_str()), 0); };
  // owner's private file "sub/t", linked at "f" by a link of link_owner's,
  // in the row's folder shared as the row says (the kernel's rule for links
  // in a sticky folder all may write in: only the follower's own link, or
  // the folder owner's, is followed).
  const auto shared_link = [&](uid_t owner, uid_t link_owner) {
    return [&file, owner, link_owner](const std::string& d) {
      ASSERT_EQ(mkdir((d + "sub").c_str(), 0755), 0);
      ASSERT_EQ(chown((d + "sub").c_str(), owner, owner), 0);
      file(d + "sub/t", 0600, owner, owner);
      ASSERT_EQ(symlink((d + "sub/t").c_str(), (d + "f").c_str()), 0);
      ASSERT_EQ(lchown((d + "f").c_str(), link_owner, link_owner), 0);
    };
  };
  // The rows of inode flags run where the test folder's file system holds
  // them (ext4 does, a tmpfs before Linux 6.0 does not).
  std::vector<std::string> unheld;
  const auto no_dump_no_atime = [&](const std::string& d) {
    const int fd = open((d + "f").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << strerror(errno);
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= kRowFlags, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
      EXPECT_TRUE(errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL) << strerror(errno);
      unheld.push_back(d);
    }
    close(fd);
  };
  const Row kRows[] = {
      {"mode 0600", 0600, 0, 0, 0, 0, 0, kRoot, kSaved},
      {"mode 0755", 0755, 0, 0, 0, 0, 0, kRoot, kSaved},
      {"owner 1234, group 5678, 0664", 0664, kOther, 5678, 0, 0, 0, kRoot, kSaved},
      {"an extended attribute and an access list", 0640, 0, 0, 0, 0, 0, kRoot, kSaved, 0, attributes},
      {"a second hard link", 0644, 0, 0, 0, 0, 0, kRoot, kSaved, 0, second_link, "f", "f", "g"},
      {"chattr +d +A", 0640, 0, 0, 0, 0, 0, kRoot, kSaved, 0, no_dump_no_atime},
      {"a link to a file beside it", 0, 0, 0, 0, 0, 0, kRoot, kSaved, 0, beside, "f", "t"},
      {"a link to a file in another of the system's folders", 0, 0, 0, 0, 0, 0, kRoot, kSaved, 0, elsewhere, "f",
       "sub/t"},
      {"a relative link to a file in a folder below", 0, 0, 0, 0, 0, 0, kRoot, kSaved, 0, below, "f", "sub/t"},
      {"a link to a file out of the system's folders", 0, 0, 0, 0, 0, 0, kRoot, kRefused, 0, away, "f", "/victim"},
      {"as root: a 06755 file", 06755, kPlain, kPlain, 0, 0, 0, kRoot, kSaved},
      {"as a plain user: the user's 0600 file", 0600, kPlain, kPlain, 0755, kPlain, kPlain, kPlainUser, kSaved},
      {"as a plain user: the user's 0600 file with chattr +d +A", 0600, kPlain, kPlain, 0755, kPlain, kPlain,
       kPlainUser, kSaved, 0, no_dump_no_atime},
      {"as a plain user: the user's 0640 file of another group of theirs", 0640, kPlain, kGroup, 0755, kPlain,
       kPlain, kGroupMember, kSaved},
      {"as a plain user: the user's 06755 file, its set-id bits cleared as a write clears them", 06755, kPlain,
       kPlain, 0755, kPlain, kPlain, kPlainUser, kSaved, 0755},
      {"as a plain user: the user's 0444 file", 0444, kPlain, kPlain, 0755, kPlain, kPlain, kPlainUser, kRefused},
      // Written in place: its journal goes to the user's state folder (the
      // system's folder the rows lie in), which is the user's own, as a
      // user's is.
      {"as a plain user: a 0644 file in a 0555 folder", 0644, kPlain, kPlain, 0555, kPlain, kPlain, kPlainUser,
       kSaved, 0, [&](const std::string&) { ASSERT_EQ(chown(Inside.c_str(), kPlain, kPlain), 0); }},
      // Refused as the kernel refuses an open that creates there: the bytes
      // saved would be the other user's to read.
      {"as a plain user: another's 0666 file in a sticky 1777 folder", 0666, kOther, kOther, 01777, 0, 0,
       kPlainUser, kRefused, 0, [&](const std::string&) { ASSERT_EQ(chown(Inside.c_str(), kPlain, kPlain), 0); }},
      {"as a plain user: the folder owner's 0666 file in its sticky 1777 folder", 0666, kOther, kOther, 01777, kOther,
       kOther, kPlainUser, kSaved, 0, [&](const std::string&) { ASSERT_EQ(chown(Inside.c_str(), kPlain, kPlain), 0); }},
      {"as root: another's 0644 file in a sticky 1777 folder", 0644, kOther, kOther, 01777, 0, 0, kRoot, kRefused},
      {"as a group member: a 0664 file in a 2775 group folder", 0664, kOther, kGroup, 02775, kOther, kGroup,
       kGroupMember, kSaved, 0, [&](const std::string&) { ASSERT_EQ(chmod(Inside.c_str(), 01777), 0); }},
      {"as root: a plain user's link in a shared sticky 1777 folder to root's file", 0, 0, 0, 01777, 0, 0, kRoot,
       kRefused, 0, shared_link(0, kPlain), "f", "sub/t"},
      {"as root: root's own link in a shared sticky 1777 folder", 0, 0, 0, 01777, 0, 0, kRoot, kSaved, 0,
       shared_link(0, 0), "f", "sub/t"},
      {"as root: the folder owner's link in its shared sticky 1777 folder", 0, 0, 0, 01777, kOther, kOther, kRoot,
       kSaved, 0, shared_link(0, kOther), "f", "sub/t"},
      {"as a plain user: another's link in a shared sticky 1777 folder to the user's file", 0, 0, 0, 01777, 0, 0,
       kPlainUser, kRefused, 0, shared_link(kPlain, kOther), "f", "sub/t"},
      {"as a plain user: the user's own link in a shared sticky 1777 folder", 0, 0, 0, 01777, 0, 0, kPlainUser,
       kSaved, 0, shared_link(kPlain, kPlain), "f", "sub/t"},
      {"as a plain user: another's link in a sticky 1755 folder only its owner writes in", 0, 0, 0, 01755, 0, 0,
       kPlainUser, kSaved, 0, shared_link(kPlain, kOther), "f", "sub/t"},
  };
  InBothModes([&](bool named) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(row.What);
      const std::string dir = Fresh("row");
      if (row.FileMode) file(dir + "f", row.FileMode, row.FileUid, row.FileGid);
      const size_t unheld_before = unheld.size();
      if (row.More) row.More(dir);
      if (unheld.size() != unheld_before) continue;
      if (row.FolderMode) {
        ASSERT_EQ(chown(dir.c_str(), row.FolderUid, row.FolderGid), 0);
        ASSERT_EQ(chmod(dir.c_str(), row.FolderMode), 0);
      }
      if (HasFatalFailure()) return;
      const std::string path = row.File[0] == '/' ? outside + (row.File + 1) : dir + row.File;
      const std::string link_before = LinkTarget(dir + row.Name);
      Looks want = LooksOf(path);
      EXPECT_EQ(Save(dir, row.Name, row.As), row.Answers);
      if (row.Answers[0] == 0) want.Bytes = kNew;
      if (row.Mode) want.Mode = row.Mode;
      EXPECT_TRUE(Same(LooksOf(path), want));
      if (row.Also) {
        EXPECT_EQ(ReadFile(dir + row.Also), want.Bytes) << "the file's other name";
      }
      if (!link_before.empty()) {
        EXPECT_EQ(LinkTarget(dir + row.Name), link_before) << "the link stays";
      }
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
      chmod(dir.c_str(), 0755);  // the next row's folder goes in its place
      ASSERT_EQ(chown(Inside.c_str(), 0, 0), 0);
    }
  });
  if (!unheld.empty()) GTEST_SKIP() << "the rows of inode flags: the file system of " << Inside << " has none";
}

// A copy onto a user's file is a save of that file too: the destination
// keeps what it is, gets the source's bytes, or is refused and kept where the
// user may not write it. A second name of the source itself already holds
// the bytes and stays whole.
TEST_F(FileSaves, ACopyOverAUsersFileKeepsWhatItIs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to lay other users' files";
  const struct {
    const char* What;
    unsigned Mode;  // of "to", holding kOld (0: "to" is a second name of "from")
    uid_t Uid;
    gid_t Gid;
    Who As;
    u32 Answer;
    bool Second;  // "to" has a second name "g"
  } kRows[] = {
      {"mode 0600", 0600, 0, 0, kRoot, 0, false},
      {"owner 1234, group 5678, 0664", 0664, kOther, 5678, kRoot, 0, false},
      {"a second hard link", 0640, 0, 0, kRoot, 0, true},
      {"a second name of the source", 0, 0, 0, kRoot, 0, false},
      {"as a plain user: the user's 0444 file", 0444, kPlain, kPlain, kPlainUser, 21, false},
  };
  InBothModes([&](bool) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(row.What);
      const std::string dir = Fresh("copy");
      chmod(dir.c_str(), 0777);
      WriteFile(dir + "from", kNew);
      chmod((dir + "from").c_str(), 0755);
      if (row.Mode) {
        WriteFile(dir + "to", kOld);
        ASSERT_EQ(chown((dir + "to").c_str(), row.Uid, row.Gid), 0);
        ASSERT_EQ(chmod((dir + "to").c_str(), row.Mode), 0);
        ASSERT_EQ(setxattr((dir + "to").c_str(), "user.note", "kept", 4, 0), 0) << strerror(errno);
      } else {
        ASSERT_EQ(link((dir + "from").c_str(), (dir + "to").c_str()), 0);
      }
      if (row.Second) {
        ASSERT_EQ(link((dir + "to").c_str(), (dir + "g").c_str()), 0);
      }
      Looks want = LooksOf(dir + "to");
      Hra6_Ku__FileRequest r = Request();
      ASSERT_NE(RecordOf(r), nullptr);
      EXPECT_EQ(As(row.As, 1,
                   [&] {
                     return std::vector<u32>{
                         Hra6_Ku__SuKro__ChoAt(&Brain, &r, (dir + "from").c_str(), (dir + "to").c_str())};
                   }),
                std::vector<u32>{row.Answer});
      if (row.Answer == 0) want.Bytes = kNew;
      EXPECT_TRUE(Same(LooksOf(dir + "to"), want));
      EXPECT_EQ(ReadFile(dir + "from"), kNew) << "the source";
      if (row.Second) {
        EXPECT_EQ(ReadFile(dir + "g"), want.Bytes) << "the file's other name";
      }
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    }
  });
}

// A file written in place (one with a second hard link) keeps its old bytes
// until its commit: the create and the writes cut and write nothing of it.
// The writer's close commits, under both its names; a sync that fails
// answers 26 and leaves the old bytes; another brain's close before the
// writer said it whole drops the new bytes, answers 26 and tells the writer
// at its next write and close. The same file throughout; no temporary is
// left.
TEST_F(FileSaves, AFileWrittenInPlaceKeepsItsOldBytesUntilItsCommit) {
  enum End { kWritersClose, kFailingSync, kOthersClose };
  const struct {
    const char* What;
    End How;
    std::vector<u32> Answers;  // the writer's create, write, and then its close (or the other's close, the
                               // writer's next write and close)
    u32 Step;                  // the first failed step kept in the record
    const char* After;         // both names' bytes at the end
  } kRows[] = {
      {"the writer's close", kWritersClose, {0, 0, 0}, HRA6_STEP_NONE, kNew},
      // The first sync is the journal's, before any old byte is written over.
      {"a sync that fails", kFailingSync, {0, 0, 26}, HRA6_STEP_WRITE, kOld},
      {"another brain's close", kOthersClose, {0, 0, 26, 26, 26}, HRA6_STEP_CLOSE, kOld},
  };
  OtherBrain other(3);
  InBothModes([&](bool named) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(row.What);
      const std::string dir = Fresh("place");
      WriteFile(dir + "f", kOld);
      ASSERT_EQ(link((dir + "f").c_str(), (dir + "g").c_str()), 0);
      struct stat before {};
      stat((dir + "f").c_str(), &before);
      std::optional<ReplaceRecorder> recorder;
      if (row.How == kFailingSync) recorder.emplace(), recorder->FailSync = EIO;
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      std::vector<u32> answers{Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f"), Append(r, kNew, &at)};
      ASSERT_EQ(Hra6_Ku__SuKro__Flush(&Brain, &r), 0u);
      EXPECT_EQ(ReadFile(dir + "f"), kOld) << "before the commit";
      EXPECT_EQ(ReadFile(dir + "g"), kOld) << "before the commit";
      if (row.How == kOthersClose) {
        answers.push_back(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r));
        answers.push_back(Append(r, kNew, &at));
      }
      answers.push_back(Close(r));
      EXPECT_EQ(answers, row.Answers);
      EXPECT_EQ(RecordOf(r)->FailStep, row.Step);
      recorder.reset();
      struct stat after {};
      stat((dir + "f").c_str(), &after);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
      EXPECT_EQ(after.st_nlink, 2u);
      EXPECT_EQ(ReadFile(dir + "f"), row.After);
      EXPECT_EQ(ReadFile(dir + "g"), row.After);
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    }
  });
}

// A create over a private file with a second link (written in place), two
// appends and the close, as one step: killed at each of its file calls in
// turn (before the kernel makes it), and failed at each with EIO, ENOSPC,
// EMFILE and ENOMEM taking turns (with ORVANTA_LONG_TESTS, each with every
// one of them). After each, the file read through the program's own
// open (which plays back a journal a kill left) and then as the disk holds
// it is the old one or the new one whole, the same at both names, its mode,
// owner and links as they were; a failure answers one and leaves the old
// bytes; nothing is left beside it but names of the file layer's form, and
// the next save of the name lands and leaves none. As root, and as a plain
// user over the user's own file.
TEST_F(FileSaves, ACreateOverAFileWithTwoLinksIsTheOldOneOrTheNewOneWholeAtEachCall) {
  const std::string kWhole = std::string(kNew) + "AND MORE";
  struct Row {
    const char* What;
    bool Plain;
    int Error;  // 0: killed; -1: the errnos taking turns
  };
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  std::vector<Row> rows;
  for (const bool plain : {false, true}) {
    if (plain && geteuid() != 0) continue;
    const char* who = plain ? "a plain user" : "the process's user";
    rows.push_back({who, plain, 0});
    if (!every) rows.push_back({who, plain, -1});
    for (const int error : CallErrors())
      if (every) rows.push_back({who, plain, error});
  }
  const std::string dir = Inside + "two/";
  // The whole step in the watched child: 1 when create, both appends and
  // the close answered success.
  const auto save = [&](const char* second) {
    return [this, dir, second] {
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      const bool done = Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f") == 0 && Append(r, kNew, &at) == 0 &&
                        Append(r, second, &at) == 0;
      return Close(r) == 0 && done ? 1 : 0;
    };
  };
  const std::function<int()> step = save("AND MORE"), again = save("AGAIN");
  for (const Row& row : rows) {
    const uid_t owner = row.Plain ? kPlain : geteuid();
    // The journals lie in the user's own state folder (the system's folder
    // the test's files lie in).
    ASSERT_EQ(chown(Inside.c_str(), owner, owner), 0);
    int n = 1;
    for (;; ++n) {
      const int error = row.Error >= 0 ? row.Error : CallErrors()[(size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE(std::string(row.What) + (error ? ": call " : ": killed at call ") + std::to_string(n) +
                   (error ? std::string(" failed with ") + strerror(error) : ""));
      std::filesystem::remove_all(dir);
      ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
      ASSERT_EQ(chown(dir.c_str(), owner, owner), 0);
      WriteFile(dir + "f", kOld);
      ASSERT_EQ(chmod((dir + "f").c_str(), 0600), 0);
      ASSERT_EQ(chown((dir + "f").c_str(), owner, owner), 0);
      ASSERT_EQ(link((dir + "f").c_str(), (dir + "g").c_str()), 0);
      const CallFault run = FailCall(step, n, error, row.Plain, {}, {}, error == 0);
      const bool whole = error ? !run.Reached : run.Signal == 0;
      if (whole) {
        EXPECT_EQ(run.Answer, 1) << "a step that nothing failed";
      } else if (error) {
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      } else {
        ASSERT_EQ(run.Signal, SIGKILL);
      }
      // Read as the same user: 1 for the old bytes, 2 for the new ones
      // whole, 0 for anything else or for bytes other than the disk's after.
      const CallFault read = FailCall(
          [&] {
            FILE* f = Hra6_Ku__StreamOpenRegular((dir + "f").c_str());
            if (!f) return 0;
            std::string bytes;
            char piece[4096];
            for (size_t got; (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
            fclose(f);
            return bytes != ReadFile(dir + "f") ? 0 : bytes == kOld ? 1 : bytes == kWhole ? 2 : 0;
          },
          0, 0, row.Plain);
      const std::string now = "read \"" + ReadFile(dir + "f") + "\"";
      if (run.Answer == 1) EXPECT_EQ(read.Answer, 2) << now << " after a success";
      else if (error) EXPECT_EQ(read.Answer, 1) << now << " after a failure";
      else EXPECT_TRUE(read.Answer == 1 || read.Answer == 2) << now << " after a kill";
      struct stat st {};
      ASSERT_EQ(lstat((dir + "f").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      EXPECT_EQ(st.st_uid, owner);
      EXPECT_EQ(st.st_nlink, 2u);
      EXPECT_EQ(ReadFile(dir + "g"), ReadFile(dir + "f")) << "both names";
      for (const auto& [name, bytes] : Held(dir))
        EXPECT_TRUE(name == "f" || name == "g" || Hra6_Ku__TempNameIs(name.c_str())) << name;
      EXPECT_EQ(FailCall(again, 0, 0, row.Plain).Answer, 1) << "the next save of the name";
      const std::map<std::string, std::string> later = {{"f", std::string(kNew) + "AGAIN"},
                                                        {"g", std::string(kNew) + "AGAIN"}};
      EXPECT_EQ(Held(dir), later);
      if (HasFailure() || whole) break;
    }
    EXPECT_GT(n, 8) << row.What << ": the step's calls were watched";
  }
}

// A file written in place while its request reads it (a store's save
// beside its loads): a second hard link, or a folder the plain user may not
// create files in. Until the commit the file keeps its old bytes for the
// reads and on disk; the commit writes the new ones, under both names.
TEST_F(FileSaves, AFileReadWhileWrittenInPlaceKeepsItsBytesUntilTheCommit) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to lay other users' files";
  const struct {
    const char* What;
    Who As;
    u32 FolderMode;
    bool Second;
  } kRows[] = {
      {"a second hard link", kRoot, 0755, true},
      {"as a plain user: a 0644 file in a 0555 folder", kPlainUser, 0555, false},
  };
  InBothModes([&](bool named) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(row.What);
      const std::string dir = Fresh("read");
      WriteFile(dir + "f", kOld);
      ASSERT_EQ(chown((dir + "f").c_str(), kPlain, kPlain), 0);
      ASSERT_EQ(chmod((dir + "f").c_str(), 0644), 0);
      if (row.Second) ASSERT_EQ(link((dir + "f").c_str(), (dir + "g").c_str()), 0);
      ASSERT_EQ(chown(dir.c_str(), kPlain, kPlain), 0);
      ASSERT_EQ(chmod(dir.c_str(), row.FolderMode), 0);
      // The state folder (the system's folder the test's files lie in) is
      // the user's own, as a user's is: the commit's journal goes there when
      // the file's folder takes none.
      struct stat inside {};
      ASSERT_EQ(stat(Inside.c_str(), &inside), 0);
      ASSERT_EQ(chown(Inside.c_str(), kPlain, kPlain), 0);
      struct stat before {};
      stat((dir + "f").c_str(), &before);
      // Open, create, write; then the file and the request's read as they
      // were (0 each); the close.
      const std::vector<u32> answers = As(row.As, 6, [&] {
        Hra6_Ku__FileRequest r = Request();
        const u32 opened = Hra6_Ku__SuKro__TraYaAt(&Brain, &r, dir.c_str(), "f");
        const u32 created = Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f");
        u64 at = 0;
        const u32 written = Append(r, kNew, &at);
        const u32 kept = ReadFile(dir + "f") == kOld ? 0 : 1;
        char old[sizeof kOld - 1] = {};
        const u32 read = Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, old, sizeof old) == 0 &&
                                 memcmp(old, kOld, sizeof old) == 0
                             ? 0
                             : 1;
        return std::vector<u32>{opened, created, written, kept, read, Close(r)};
      });
      ASSERT_EQ(chown(Inside.c_str(), inside.st_uid, inside.st_gid), 0);
      EXPECT_EQ(answers, (std::vector<u32>{0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal went with the commit";
      chmod(dir.c_str(), 0755);
      EXPECT_EQ(ReadFile(dir + "f"), kNew);
      if (row.Second) {
        EXPECT_EQ(ReadFile(dir + "g"), kNew) << "the file's other name";
      }
      struct stat after {};
      stat((dir + "f").c_str(), &after);
      EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    }
  });
}

// What is not a plain file, or a link to one, is refused by the create
// itself (25, the first failed step "create"), and stays as it was; a link
// is followed to a name that has no file yet, or through links, as an open
// for writing follows it.
TEST_F(FileSaves, ACreateOverWhatIsNoPlainFileIsRefusedAtOnce) {
  struct Row {
    const char* What;
    std::function<void(const std::string& dir)> Lay;
    std::vector<u32> Answers;  // create, write, close
    const char* Written;       // the name holding kNew after, or null
    int Error;                 // the record's errno of the failed create
  };
  const std::vector<u32> kRefused{25, 26, 0}, kSaved{0, 0, 0};
  const Row kRows[] = {
      {"a folder", [](const std::string& d) { mkdir((d + "f").c_str(), 0755); }, kRefused, nullptr, EISDIR},
      {"a FIFO", [](const std::string& d) { mkfifo((d + "f").c_str(), 0644); }, kRefused, nullptr, EINVAL},
      {"a link to a folder",
       [](const std::string& d) {
         mkdir((d + "t").c_str(), 0755);
         symlink("t", (d + "f").c_str());
       },
       kRefused, nullptr, EISDIR},
      {"a link to a FIFO",
       [](const std::string& d) {
         mkfifo((d + "t").c_str(), 0644);
         symlink("t", (d + "f").c_str());
       },
       kRefused, nullptr, EINVAL},
      {"links in a ring",
       [](const std::string& d) {
         symlink("g", (d + "f").c_str());
         symlink("f", (d + "g").c_str());
       },
       kRefused, nullptr, ELOOP},
      {"a link to the file layer's own name",
       [](const std::string& d) {
         WriteFile(d + ".orvanta-0123456789abcdef-0", kOld);
         symlink(".orvanta-0123456789abcdef-0", (d + "f").c_str());
       },
       kRefused, nullptr, ELOOP},
      {"a link to a name without a file", [](const std::string& d) { symlink("t", (d + "f").c_str()); }, kSaved, "t",
       0},
      {"a link to a link to a file",
       [](const std::string& d) {
         WriteFile(d + "t", kOld);
         symlink("t", (d + "g").c_str());
         symlink("g", (d + "f").c_str());
       },
       kSaved, "t", 0},
  };
  InBothModes([&](bool named) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(row.What);
      const std::string dir = Fresh("row");
      row.Lay(dir);
      struct stat before {};
      lstat((dir + "f").c_str(), &before);
      const std::vector<std::string> temporaries = Temporaries(dir);
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      const u32 created = Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f");
      const u32 failed_step = RecordOf(r)->FailStep;
      const int error = RecordOf(r)->FailError;
      const u32 written = Append(r, kNew, &at);
      EXPECT_EQ((std::vector<u32>{created, written, Close(r)}), row.Answers);
      if (created) {
        EXPECT_EQ(failed_step, (u32)HRA6_STEP_CREATE);
        EXPECT_EQ(error, row.Error) << strerror(error);
      }
      struct stat after {};
      EXPECT_EQ(lstat((dir + "f").c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the name stays what it was";
      EXPECT_EQ(after.st_mode, before.st_mode);
      if (row.Written) {
        EXPECT_EQ(ReadFile(dir + row.Written), kNew);
      }
      EXPECT_EQ(Temporaries(dir), temporaries) << "none of the create's stays";
    }
  });
}

// Another user's link at the name in a shared sticky folder is refused as
// the kernel refuses it (EACCES), whatever the system's setting for that
// rule, and so is one on the folder text's way: the create's first step
// fails, the link and the file it names as they were; a read's open through
// that link on the way fails the same.
TEST_F(FileSaves, AnotherUsersLinkInASharedStickyFolderIsRefusedAsTheKernelRefusesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's link is laid from root";
  InBothModes([&](bool) {
    const std::string dir = Fresh("shared");
    const std::string mine = Fresh("mine");
    WriteFile(mine + "t", kOld);
    ASSERT_EQ(chmod((mine + "t").c_str(), 0600), 0);
    ASSERT_EQ(symlink((mine + "t").c_str(), (dir + "f").c_str()), 0);
    ASSERT_EQ(symlink(mine.c_str(), (dir + "to").c_str()), 0);
    for (const char* link : {"f", "to"}) ASSERT_EQ(lchown((dir + link).c_str(), kPlain, kPlain), 0);
    ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
    const struct {
      const char* What;
      std::string Folder, Name;
    } rows[] = {{"at the name", dir, "f"}, {"on the folder's way", dir + "to/", "t"}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.What);
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      const u32 created = Hra6_Ku__SuKro__ChzAt(&Brain, &r, row.Folder.c_str(), row.Name.c_str());
      const int error = RecordOf(r)->FailError;
      EXPECT_NE(created, 0u);
      EXPECT_EQ(error, EACCES) << strerror(error);
      EXPECT_EQ((std::vector<u32>{Append(r, kNew, &at), Close(r)}), (std::vector<u32>{26, 0}));
      EXPECT_EQ(ReadFile(mine + "t"), kOld);
      EXPECT_EQ(LinkTarget(dir + "f"), mine + "t");
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
      EXPECT_EQ(Temporaries(mine), std::vector<std::string>{});
    }
    // A read through the same walk obeys the same rule.
    Hra6_Ku__FileRequest r = Request();
    EXPECT_NE(Hra6_Ku__SuKro__TraYaAt(&Brain, &r, (dir + "to/").c_str(), "t"), 0u) << "a read on the way";
    const int error = errno;  // as the open met it
    EXPECT_EQ(error, EACCES) << strerror(error);
    Close(r);
  });
}

// Leftovers of the file layer's temporaries for a name (a run killed in its
// commit, or without unnamed files) at any tag, free tags between them, all
// go at the next create of that name; a user's files beside them stay.
TEST_F(FileSaves, EveryLeftoverOfTheNameGoesAtTheNextCreate) {
  InBothModes([&](bool named) {
    const std::string dir = Fresh("left");
    WriteFile(dir + "x", kOld);
    WriteFile(dir + "x.part", "the user's");
    for (const u32 tag : {3u, 7u, 16u}) WriteFile(dir + TempName("x", tag), "dead run's");
    WriteFile(dir + TempName("y", 3), "another name's");
    Hra6_Ku__FileRequest r = Request();
    u64 at = 0;
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "x"), 0u);
    const std::vector<std::string> own =
        named ? std::vector<std::string>{TempName("x", 1)} : std::vector<std::string>{};
    std::vector<std::string> want = own;
    want.push_back(TempName("y", 3));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Temporaries(dir), want) << "after the create";
    ASSERT_EQ(Append(r, kNew, &at), 0u);
    ASSERT_EQ(Close(r), 0u);
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{TempName("y", 3)});
    EXPECT_EQ(ReadFile(dir + "x"), kNew);
    EXPECT_EQ(ReadFile(dir + "x.part"), "the user's");
    if (geteuid() != 0) return;
    // A plain user's leftover of a file it may write but not read (a
    // temporary that took such a file's mode) goes at its next save too.
    ASSERT_EQ(chown(dir.c_str(), kPlain, kPlain), 0);
    const std::string left = dir + TempName("x", 2);
    WriteFile(left, "dead run's");
    ASSERT_EQ(chown(left.c_str(), kPlain, kPlain), 0);
    ASSERT_EQ(chmod(left.c_str(), 0200), 0);
    ASSERT_EQ(chown((dir + "x").c_str(), kPlain, kPlain), 0);
    EXPECT_EQ(Save(dir, "x", kPlainUser), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{TempName("y", 3)});
  });
}

// Another user's leftover of the file layer's form in a shared sticky
// folder (a killed writer's, unlocked) is not this user's to remove: it is
// passed over as one its writer still holds, and the save lands under the
// next number. Readable by this user (its removal refused) or not (not even
// opened to tell): the leftover stays, and no temporary of this save. Root,
// whom the kernel would let remove it, passes it over the same.
TEST_F(FileSaves, AnotherUsersLeftoverInAStickyFolderIsPassedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to lay another user's leftover";
  InBothModes([&](bool) {
    for (const auto as : {kPlainUser, kRoot})
    for (const unsigned left_mode : {0644u, 0600u}) {
      SCOPED_TRACE("the leftover's mode " + std::to_string(left_mode) + (as == kRoot ? ", root" : ", a plain user"));
      const std::string dir = Fresh("sticky");
      ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
      const std::string left = dir + TempName("t.bin", 1);
      WriteFile(left, "another user's dead run");
      ASSERT_EQ(chown(left.c_str(), kOther, kOther), 0);
      ASSERT_EQ(chmod(left.c_str(), left_mode), 0);
      EXPECT_EQ(Save(dir, "t.bin", as), (std::vector<u32>{0, 0, 0}));
      EXPECT_EQ(ReadFile(dir + "t.bin"), kNew);
      EXPECT_EQ(ReadFile(left), "another user's dead run");
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{TempName("t.bin", 1)});
    }
  });
}

// The old file a save replaced goes at once while another program holds it
// locked shared to read it; one held exclusively stays only until its holder
// lets go and the name is created again. The reader reads the old bytes
// throughout.
TEST_F(FileSaves, TheReplacedFileGoesBesideAReadersLock) {
  InBothModes([&](bool named) {
    for (const int lock : {LOCK_SH, LOCK_EX}) {
      SCOPED_TRACE(lock == LOCK_SH ? "shared" : "exclusive");
      const std::string dir = Fresh("read");
      WriteFile(dir + "f", kOld);
      const int reader = open((dir + "f").c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(reader, 0);
      ASSERT_EQ(flock(reader, lock), 0);
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f"), 0u);
      ASSERT_EQ(Append(r, kNew, &at), 0u);
      ASSERT_EQ(Close(r), 0u);
      EXPECT_EQ(ReadFile(dir + "f"), kNew);
      if (lock == LOCK_SH) {
        EXPECT_EQ(Temporaries(dir), std::vector<std::string>{}) << "gone at the save";
      }
      char seen[sizeof kOld] = {};
      EXPECT_EQ(pread(reader, seen, sizeof kOld - 1, 0), (ssize_t)sizeof kOld - 1);
      EXPECT_STREQ(seen, kOld);
      close(reader);
      ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f"), 0u);
      EXPECT_EQ(Temporaries(dir), named ? std::vector<std::string>{TempName("f", 1)} : std::vector<std::string>{})
          << "gone at the next create";
      ASSERT_EQ(Close(r), 0u);
      EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    }
  });
}

// A brain saves one name over and over on its own request while two others
// save the same name on theirs (one deleting it after each save) and runs
// killed in their commits leave temporaries of it: each of its creates,
// writes and closes answers 0 (the last close wins), and no temporary stays
// after the next save.
TEST_F(FileSaves, ASaveNobodyTouchedAlwaysLands) {
  InBothModes([&](bool named) {
    const std::string dir = Fresh("busy");
    std::atomic<bool> stop{false};
    std::atomic<u32> failures{0}, rounds{0};
    const auto saves = [&](u32 brain, bool watched, bool deletes) {
      OtherBrain b(brain);
      Hra6_Ku__FileRequest r = Request();
      const std::string mine(64, (char)('a' + brain));
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
      for (u32 n = 0; n < RaceRounds(1000000) && !stop.load(); ++n) {
        if (watched && std::chrono::steady_clock::now() > until) break;
        u64 at = 0;
        const u32 created = Hra6_Ku__SuKro__ChzAt(&b.Ctx, &r, dir.c_str(), "f");
        const u32 written = Hra6_Ku__SuKro__ChyTre_Yz_wq(&b.Ctx, &r, &at, mine.data(), (u32)mine.size(), 1);
        const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(&b.Ctx, &r);
        if (deletes) Hra6_Ku__SuKro__ChxSpoAt(&b.Ctx, &r, dir.c_str(), "f");
        if (!watched) continue;
        rounds.fetch_add(1);
        if ((created || written || closed) && failures.fetch_add(1) == 0) {
          const Hra6_Ku__TaKro_t* record = Hra6_Ku__ChaTra__TaKro_v(&b.Ctx, &r);
          ADD_FAILURE() << "round " << n << ": create " << created << ", write " << written << ", close " << closed
                        << "; " << Hra6_Ku__FileStepName(record->FailStep) << ": " << strerror(record->FailError);
        }
      }
      if (watched) stop.store(true);
    };
    // What runs killed in their commits leave: a file of the form, made only
    // where no file has the name.
    const auto leaves = [&] {
      for (u32 n = 0; !stop.load(); ++n) {
        const std::string temp = dir + TempName("f", 1 + n % 3);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
        std::this_thread::yield();
      }
    };
    std::thread watched(saves, 3, true, false), one(saves, 4, false, false), two(saves, 5, false, true), dead(leaves);
    watched.join();
    one.join();
    two.join();
    dead.join();
    // The last leftovers go at the next save.
    Hra6_Ku__FileRequest r = Request();
    u64 at = 0;
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, dir.c_str(), "f"), 0u);
    ASSERT_EQ(Append(r, kNew, &at), 0u);
    ASSERT_EQ(Close(r), 0u);
    EXPECT_EQ(failures.load(), 0u) << "of " << rounds.load() << " saves";
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
  });
}

}  // namespace
