// Another user in a shared sticky folder. Another user's plain file at the
// name a writer saves, in a sticky folder that others may write in, is never
// written (in place, or by a replace that keeps its owner) nor replaced by a
// rename, as the kernel's rule for an open that creates there would refuse
// it, for root too; the writer's own file there, and the folder owner's, save
// as before. A read by text whose bytes a writer saves elsewhere (a copy's
// source) follows another user's link in such a folder no more than the
// writers' own walk does. The kernel's own rules are set off where this
// process may (as root), so that the layer's rule is what is tested.
#include "FileRequests.h"

#include "CallFaults.h"
#include "Hra4_Bru.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>

namespace orvanta_test {
namespace {

constexpr uid_t kOther = 65533;  // the user who lays files and links in the shared folder
constexpr char kTheirs[] = "the other user's own bytes\n";

// A kernel setting of fs set to 0 for the test's time where it is not 0
// already, and set back after; a line says so where it cannot be.
class KernelRuleOff {
 public:
  explicit KernelRuleOff(const char* name) : Path(std::string("/proc/sys/fs/") + name) {
    const std::string now = ReadFile(Path);
    if (now.empty() || now[0] == '0') return;
    FILE* f = fopen(Path.c_str(), "w");
    if (!f || fputs("0\n", f) < 0 || fclose(f) != 0) {
      printf("[ NOTE ] %s could not be set to 0: the kernel's rule applies beside the layer's\n", Path.c_str());
      return;
    }
    Was = now;
  }
  ~KernelRuleOff() {
    if (Was.empty()) return;
    if (FILE* f = fopen(Path.c_str(), "w")) {
      fputs(Was.c_str(), f);
      fclose(f);
    }
  }

 private:
  std::string Path, Was;
};

// A node as a test compares it: its kind, bytes or text, mode and owner.
std::string Node(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  std::string what = S_ISLNK(st.st_mode) ? "a link to " + std::filesystem::read_symlink(path).string()
                                         : ReadFile(path) + " mode " + std::to_string(st.st_mode & 07777);
  return what + " of " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " inode " +
         std::to_string(st.st_ino);
}

struct Writer {
  const char* What;
  const char* Name;            // what it saves in the shared folder
  std::function<int()> Write;  // 1 when it answered success
  bool Empty = false;          // the bridge's create: the file it saves is empty
  bool Narrows = false;        // the settings store: a wider file is narrowed to 0600 first
};

class SharedFiles : public FileRequests {
 protected:
  std::string Home, Shared, State, Sources, Kept;
  std::string SourceUrl;
  std::vector<Writer> Writers;
  std::unique_ptr<KernelRuleOff> Regular, Links;

  void SetUp() override {
    FileRequests::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "other users' files are laid from root";
    Regular = std::make_unique<KernelRuleOff>("protected_regular");
    Links = std::make_unique<KernelRuleOff>("protected_symlinks");
    Hra4_Bru__NETSERV__YaFz();
    // The plain user reaches everything through the home, the system's folder.
    ASSERT_EQ(chmod(Dir.Path.c_str(), 0755), 0);
    Home = Inside;
    ASSERT_EQ(chmod(Home.c_str(), 0755), 0);
    SyKi_l.Paths[SYKI_PATH_HOME] = Home.data();
    Shared = Home + "shared/";
    State = Home + "state/";  // the journals of writes in place: both writers may make theirs in it
    ASSERT_EQ(mkdir(State.c_str(), 01777), 0);
    ASSERT_EQ(chmod(State.c_str(), 01777), 0);
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(State.c_str());
    SyKi_l.Paths[SYKI_PATH_SECURITY] = Shared.data();
    Hra7_Ta__LayoutDefaults();
    SyKi_l.HtmlExportOn = 1;  // the sentence export writes only then
    // What the copy and the download read: the writer's, readable by all.
    Sources = Home + "src/";
    ASSERT_EQ(mkdir(Sources.c_str(), 0755), 0);
    for (const char* name : {"k.bin", "d.dm"}) {
      WriteFile(Sources + name, std::string("the user's ") + name + "\n");
      ASSERT_EQ(chmod((Sources + name).c_str(), 0644), 0);
    }
    SourceUrl = "file://" + Sources;
    Kept = Home + "kept/";  // the user's private file, for the links
    const std::string shared = Shared, sources = Sources, url = SourceUrl;
    HriKx_v* brain = &Brain;
    Writers = {
        {"the file request's create", "q.bin",
         [brain, shared] {
           Hra6_Ku__FileRequest r{};
           r.Kind = HRA6_REQUEST_FILE;
           if (Hra6_Ku__SuKro__ChzAt(brain, &r, shared.c_str(), "q.bin") != 0) return 0;
           u64 at = 0;
           const u32 appended = Hra6_Ku__SuKro__ChyTre_Yz_wq(brain, &r, &at, "new bytes", 9, 1);
           const u32 whole = Hra6_Ku__SuKro__Whole(brain, &r);
           const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &r);
           return appended == 0 && whole == 0 && closed == 0 ? 1 : 0;
         }},
        {"the bridge's write", "b.bin",
         [shared] {
           return Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, shared.c_str(), "b.bin", "new bytes", 9) == ORV_OK;
         }},
        {"the bridge's copy", "k.bin",
         [shared, sources] {
           return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, shared.c_str(), sources.c_str(), "k.bin") == ORV_OK;
         }},
        {"the bridge's create", "n.bin",
         [shared] {
           FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, shared.c_str(), "n.bin");
           return f && fclose(f) == 0 ? 1 : 0;
         },
         true},
        {"the INI put", "p.ini",
         [path = shared + "p.ini"] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", path.c_str()); }},
        {"the sentence export", "s.txt",
         [path = shared + "s.txt"] {
           static const u8 words[] = {0, 2};
           return Hre7_Me__DruDz__PyDruGru_Cha(nullptr, path.c_str(), words, 2) == ORV_OK;
         }},
        {"the layout state's save", "layout.dm",
         [shared] { return Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, shared.c_str(), "layout.dm"); }},
        {"the download (a file source)", "d.dm",
         [shared, url] { return Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, url.c_str(), shared.c_str(), "d.dm") == 0; }},
        {"the settings store", "Orvanta.settings.ini", [] { return (int)Hrz4_Bu__SettingStore("k", "new"); },
         false, true},
    };
  }
  void TearDown() override {
    Links.reset();
    Regular.reset();
    FileRequests::TearDown();
  }
  // The shared folder afresh: mode, owner and group as given.
  void Fresh(mode_t mode, uid_t owner, gid_t group) {
    std::filesystem::remove_all(Shared);
    ASSERT_EQ(mkdir(Shared.c_str(), 0700), 0);
    ASSERT_EQ(chown(Shared.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(Shared.c_str(), mode), 0);
  }
  // A file of owner's at path, mode as given.
  static void Lay(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner) {
    WriteFile(path, bytes);
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  // The names in the shared folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Shared)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Every writer, as a plain user and as root, beside a file at its name in
// the shared folder: another user's (0666, 0644, 0622) in a sticky folder
// every user may write in, or that its group may, is refused and stays as it
// was, byte for byte with its owner, mode and inode, nothing left beside it;
// the writer's own there, the folder owner's, and another's in a folder that
// is not sticky save as before (the kernel's rule is for sticky folders
// alone), the file keeping its owner and mode.
TEST_F(SharedFiles, AnotherUsersFileInASharedStickyFolderTakesNoSave) {
  enum Owner { kWriter, kAnother, kFolderOwner };
  struct Row {
    const char* What;
    mode_t Folder;
    bool FolderOthers;  // the folder is kOther's (else root's)
    Owner File;
    mode_t Mode;
    bool Saved;
  };
  const Row rows[] = {
      {"another user's 0666 file in a sticky folder all may write in", 01777, false, kAnother, 0666, false},
      {"another user's 0644 file in a sticky folder all may write in", 01777, false, kAnother, 0644, false},
      {"another user's 0622 file in a sticky folder all may write in", 01777, false, kAnother, 0622, false},
      {"another user's 0666 file in a sticky folder its group may write in", 01770, false, kAnother, 0666, false},
      {"one's own 0640 file in a sticky folder all may write in", 01777, false, kWriter, 0640, true},
      {"the folder owner's 0666 file in its sticky folder all may write in", 01777, true, kFolderOwner, 0666, true},
      {"another user's 0666 file in a folder all may write in, not sticky", 0777, false, kAnother, 0666, true},
  };
  for (const bool plain : {false, true}) {
    const uid_t writer = plain ? kPlainUid : 0;
    for (const Row& row : rows) {
      for (const Writer& w : Writers) {
        SCOPED_TRACE(std::string(w.What) + " beside " + row.What + (plain ? ", a plain user" : ", root"));
        // The group's folder is the plain user's group's, so both writers
        // may write in it.
        ASSERT_NO_FATAL_FAILURE(Fresh(row.Folder, row.FolderOthers ? kOther : 0, row.Folder == 01770 ? kPlainUid : 0));
        const uid_t owner = row.File == kWriter ? writer : kOther;
        const std::string path = Shared + w.Name;
        ASSERT_NO_FATAL_FAILURE(Lay(path, kTheirs, row.Mode, owner));
        const std::string before = Node(path);
        // A plain user may not narrow another's file, nor write a 0644 one.
        const bool wider = (row.Mode & ~(mode_t)0600) != 0;
        const bool saved = row.Saved && !(plain && owner != writer && (w.Narrows ? wider : row.Mode == 0644));
        const CallFault run = FailCall(w.Write, 0, 0, plain);
        EXPECT_EQ(run.Answer, saved ? 1 : 0);
        EXPECT_EQ(Names(), std::vector<std::string>{w.Name}) << "nothing left beside it";
        if (!saved) {
          EXPECT_EQ(Node(path), before);
          continue;
        }
        struct stat st {};
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_mode & 07777, w.Narrows ? row.Mode & 0600 : row.Mode);
        const std::string now = ReadFile(path);
        EXPECT_NE(now, kTheirs);
        EXPECT_EQ(now.empty(), w.Empty);
      }
    }
  }
}

// The other writers that reach a file there: a move (the bridge's, a rename
// that would replace the file; as root, whom the kernel lets) and a file the
// program writes as it grows (the log, emptied first). Beside another
// user's 0666 file in the shared sticky folder, each is refused and the
// file stays as it was, the moved file where it was; beside the folder
// owner's, each goes on.
TEST_F(SharedFiles, AMoveOrAGrowingFileTakesNoOtherUsersFileInASharedStickyFolder) {
  for (const bool folder_owners : {false, true}) {
    SCOPED_TRACE(folder_owners ? "the folder owner's file" : "another user's file");
    ASSERT_NO_FATAL_FAILURE(Fresh(01777, folder_owners ? kOther : 0, 0));
    const std::string moved = Sources + "m.bin", at = Shared + "m.bin";
    ASSERT_NO_FATAL_FAILURE(Lay(moved, "moved bytes", 0644, 0));
    ASSERT_NO_FATAL_FAILURE(Lay(at, kTheirs, 0666, kOther));
    const std::string before = Node(at);
    const int answer = Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Shared.c_str(), Sources.c_str(), "m.bin");
    if (folder_owners) {
      EXPECT_EQ(answer, ORV_OK);
      EXPECT_EQ(ReadFile(at), "moved bytes");
    } else {
      EXPECT_NE(answer, ORV_OK);
      EXPECT_EQ(Node(at), before);
      EXPECT_EQ(ReadFile(moved), "moved bytes");
    }
    std::filesystem::remove(moved);
    const std::string log = Shared + "log.txt";
    ASSERT_NO_FATAL_FAILURE(Lay(log, kTheirs, 0666, kOther));
    const std::string log_before = Node(log);
    const int folder = open(Shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    errno = 0;
    const int fd = Hra6_Ku__GrowingCreateAt(folder, "log.txt");
    if (folder_owners) {
      EXPECT_GE(fd, 0);
      EXPECT_EQ(ReadFile(log), "");
    } else {
      EXPECT_LT(fd, 0);
      EXPECT_EQ(errno, EACCES);
      EXPECT_EQ(Node(log), log_before);
    }
    if (fd >= 0) close(fd);
    close(folder);
  }
}

// Each system call of a writer failed in turn, as root (whom no right of
// the kernel's stops), beside another user's 0666 file in the shared sticky
// folder: the writer never answers success, and the file stays as it was.
// The file request's create (its own door to the save) and the bridge's
// write (the one save's); every call with ORVANTA_SAVE_CALLS=all, else the
// first kEdge and every kStride-th after.
TEST_F(SharedFiles, EachSystemCallFailedInTurnBesideAnotherUsersFileSavesNothingInIt) {
  const bool every = getenv("ORVANTA_SAVE_CALLS") && std::string(getenv("ORVANTA_SAVE_CALLS")) == "all";
  constexpr int kEdge = 40, kStride = 7;
  for (const Writer& w : Writers) {
    const std::string what = w.What;
    if (what != "the file request's create" && what != "the bridge's write") continue;
    const std::string path = Shared + w.Name;
    int n = 1;
    for (;; n = every || n < kEdge ? n + 1 : n + kStride) {
      const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE(what + ": call " + std::to_string(n) + " failed with " + strerror(error));
      ASSERT_NO_FATAL_FAILURE(Fresh(01777, 0, 0));
      ASSERT_NO_FATAL_FAILURE(Lay(path, kTheirs, 0666, kOther));
      const std::string before = Node(path);
      const CallFault run = FailCall(w.Write, n, error);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      EXPECT_EQ(run.Answer, 0);
      EXPECT_EQ(Node(path), before);
      for (const std::string& name : Names()) EXPECT_EQ(name, w.Name);
      if (!run.Reached || HasFailure()) break;
    }
    EXPECT_GT(n, 4) << "the writer's calls were watched";
  }
}

// As root, a writer saving at a free name while another user lays a file of
// theirs there and takes it away again, over and over: the other user's
// file never gets the writer's bytes, and no save takes its place (the
// rename's exchange gives it back). What the writer saved is root's.
TEST_F(SharedFiles, AnotherUsersFileLaidWhileASaveRunsIsNeitherWrittenNorReplaced) {
  ASSERT_NO_FATAL_FAILURE(Fresh(01777, 0, 0));
  const std::string path = Shared + "b.bin";
  int ready[2], stop[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(stop), 0);
  const pid_t racer = fork();
  ASSERT_GE(racer, 0);
  if (racer == 0) {
    close(ready[0]);
    close(stop[1]);
    if (setgroups(0, nullptr) != 0 || setresgid(kOther, kOther, kOther) != 0 || setresuid(kOther, kOther, kOther) != 0)
      _exit(2);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    int harmed = 0, laid = 0;
    unsigned seed = 158;  // the same turns in every run
    char byte;
    (void)!write(ready[1], "r", 1);
    while (read(stop[0], &byte, 1) < 0 && errno == EAGAIN) {
      const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) {
        sched_yield();
        continue;
      }
      fchmod(fd, 0666);
      ++laid;
      if (write(fd, kTheirs, sizeof kTheirs - 1) != (ssize_t)(sizeof kTheirs - 1)) _exit(3);
      for (int i = rand_r(&seed) % 200; i > 0; --i) sched_yield();
      char back[sizeof kTheirs + 16] = {};
      struct stat st {};
      // Still its own bytes, and still linked (not removed by a rename over
      // it).
      if (pread(fd, back, sizeof back, 0) != (ssize_t)(sizeof kTheirs - 1) || memcmp(back, kTheirs, sizeof kTheirs - 1) ||
          fstat(fd, &st) != 0 || st.st_nlink != 1)
        ++harmed;
      // Its own name only: root's file there (for the moment an exchange
      // and its giving back take) is not its to remove. Gone from the name
      // is taken away.
      int removed = unlink(path.c_str());
      for (int i = 0; removed != 0 && errno == EPERM && i < 1000000; ++i) {
        sched_yield();
        removed = unlink(path.c_str());
      }
      if (removed != 0) ++harmed;
      close(fd);
      // The name free for a while: a save may begin at a free name, and
      // find a file there at its end.
      for (int i = rand_r(&seed) % 2000; i > 0; --i) sched_yield();
    }
    _exit(harmed ? 1 : laid ? 0 : 4);
  }
  close(ready[1]);
  close(stop[0]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const Writer* write_it = nullptr;
  for (const Writer& w : Writers)
    if (std::string(w.Name) == "b.bin") write_it = &w;
  ASSERT_NE(write_it, nullptr);
  const u32 rounds = RaceRounds(2000);
  u32 saved = 0;
  for (u32 i = 0; i < rounds; ++i) {
    if (write_it->Write() == 1) {
      ++saved;
      // Root's own file now: taken away again so the race goes on.
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 && st.st_uid == 0) {
        EXPECT_EQ(ReadFile(path), "new bytes");
        unlink(path.c_str());
      }
    }
  }
  ASSERT_EQ(write(stop[1], "s", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(racer, &status, 0), racer);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the other user's file was written or replaced; 4: it laid none";
  close(ready[0]);
  close(stop[1]);
  printf("[ NOTE ] %u of %u saves took the name\n", saved, rounds);
}

// Another user's file laid at a free name at the very moment a save's
// commit renames its new file there: just before the exchange that would
// take the old file's place (a file there now, the look before saw none),
// or just after the exchange found the name free and before the rename
// that takes it. As root, whom the kernel lets rename over anyone's file:
// the file stays the other user's, at its name, byte for byte, and the save
// fails, its new file gone.
struct LayAtRename {
  static inline std::string Target;     // the name's path
  static inline unsigned When = 0;      // lay before the first rename to it with these flags (0: plain or no-replace)
  static inline bool Laid = false;
  static inline Hra6_Ku__ReplaceCalls Kept{};
  static int Rename(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
    const bool exchange = (flags & RENAME_EXCHANGE) != 0;
    char at[64];
    snprintf(at, sizeof at, "/proc/self/fd/%d", to_folder);
    if (!Laid && exchange == (When == RENAME_EXCHANGE) &&
        std::filesystem::read_symlink(at).string() + "/" + to == Target) {
      Laid = true;
      WriteFile(Target, kTheirs);
      if (chown(Target.c_str(), kOther, kOther) != 0 || chmod(Target.c_str(), 0666) != 0) abort();
    }
    return renameat2(from_folder, from, to_folder, to, flags);
  }
};

TEST_F(SharedFiles, AnotherUsersFileLaidAtTheCommitsRenameIsNeitherWrittenNorReplaced) {
  const struct {
    const char* What;
    unsigned When;
  } rows[] = {{"laid just before the exchange", RENAME_EXCHANGE}, {"laid once the exchange found no file", 0}};
  for (const auto& row : rows) {
    for (const Writer& w : Writers) {
      SCOPED_TRACE(std::string(w.What) + ": another user's file " + row.What);
      ASSERT_NO_FATAL_FAILURE(Fresh(01777, 0, 0));
      LayAtRename::Target = Shared + w.Name;
      LayAtRename::When = row.When;
      LayAtRename::Laid = false;
      const Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
      Hra6_Ku__ReplaceSys.Rename = LayAtRename::Rename;
      const int answer = w.Write();
      Hra6_Ku__ReplaceSys = kept;
      // A writer whose file takes its name by a rename meets the other's.
      if (!LayAtRename::Laid) {
        EXPECT_EQ(answer, 1);
        continue;
      }
      EXPECT_EQ(answer, 0);
      struct stat st {};
      ASSERT_EQ(lstat(LayAtRename::Target.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, kOther);
      EXPECT_EQ(st.st_mode & 07777, 0666u);
      EXPECT_EQ(ReadFile(LayAtRename::Target), kTheirs);
      EXPECT_EQ(Names(), std::vector<std::string>{w.Name}) << "nothing left beside it";
    }
  }
}

// The bridge's copy whose source name in a shared sticky folder is a link to
// the user's private file (0600): another user's link is refused, the
// private bytes nowhere but where they were, also where the copy's
// destination is the other user's 0666 file in the shared folder; the
// user's own link there, and the folder owner's, are followed as before. The
// same for a link on the way: the source's folder text running through
// another user's link in the shared folder. As root and as a plain user.
TEST_F(SharedFiles, ACopyFollowsAnotherUsersLinkInASharedStickyFolderNoMoreThanTheWalkDoes) {
  enum Owner { kWriter, kAnother, kFolderOwner };
  struct Row {
    const char* What;
    Owner Link;
    bool FolderOthers;    // the shared folder is kOther's
    bool OnTheWay;        // the link is the source folder's, not the name's
    bool IntoTheirs;      // the destination is the other user's file in the shared folder
    bool Copied;
  };
  const Row rows[] = {
      {"another user's link at the source's name", kAnother, false, false, false, false},
      {"another user's link at the source's name, into their own file", kAnother, false, false, true, false},
      {"another user's link on the source folder's way", kAnother, false, true, false, false},
      {"one's own link at the source's name", kWriter, false, false, false, true},
      {"one's own link on the source folder's way", kWriter, false, true, false, true},
      {"the folder owner's link at the source's name", kFolderOwner, true, false, false, true},
  };
  const std::string out = Home + "out/";
  for (const bool plain : {false, true}) {
    const uid_t writer = plain ? kPlainUid : 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.What) + (plain ? ", a plain user" : ", root"));
      ASSERT_NO_FATAL_FAILURE(Fresh(01777, row.FolderOthers ? kOther : 0, 0));
      for (const std::string& folder : {Kept, out}) {
        std::filesystem::remove_all(folder);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chown(folder.c_str(), writer, writer), 0);
      }
      const std::string secret = "the user's private bytes\n";
      ASSERT_NO_FATAL_FAILURE(Lay(Kept + "k.bin", secret, 0600, writer));
      const uid_t link_owner = row.Link == kWriter ? writer : kOther;
      const std::string link = row.OnTheWay ? Shared + "kept" : Shared + "k.bin";
      ASSERT_EQ(symlink(row.OnTheWay ? Kept.c_str() : (Kept + "k.bin").c_str(), link.c_str()), 0);
      ASSERT_EQ(lchown(link.c_str(), link_owner, link_owner), 0);
      const std::string source = row.OnTheWay ? Shared + "kept/" : Shared;
      const std::string destination = row.IntoTheirs ? Home + "shared2/" : out;
      if (row.IntoTheirs) {
        std::filesystem::remove_all(destination);
        ASSERT_EQ(mkdir(destination.c_str(), 01777), 0);
        ASSERT_EQ(chmod(destination.c_str(), 01777), 0);
        ASSERT_NO_FATAL_FAILURE(Lay(destination + "k.bin", kTheirs, 0666, kOther));
      }
      const std::string before = Node(destination + "k.bin"), private_before = Node(Kept + "k.bin");
      const CallFault run = FailCall(
          [&] {
            return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, destination.c_str(), source.c_str(), "k.bin") == ORV_OK;
          },
          0, 0, plain);
      EXPECT_EQ(run.Answer, row.Copied ? 1 : 0);
      EXPECT_EQ(Node(Kept + "k.bin"), private_before);
      if (row.Copied) {
        EXPECT_EQ(ReadFile(destination + "k.bin"), secret);
        struct stat st {};
        ASSERT_EQ(lstat((destination + "k.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, writer);
      } else {
        EXPECT_EQ(Node(destination + "k.bin"), before);
      }
      if (row.IntoTheirs) std::filesystem::remove_all(destination);
    }
  }
}

// Each system call of the copy failed in turn, as root, its source a link
// on the way in the shared sticky folder to the user's private folder:
// another user's link is refused at every failure, nothing made at the
// destination; through one's own link the copy fails (nothing made) or
// holds the private bytes whole.
TEST_F(SharedFiles, EachSystemCallOfACopyThroughALinkInASharedStickyFolderFailedInTurn) {
  const std::string out = Home + "out/", secret = "the user's private bytes\n";
  for (const uid_t owner : {kOther, (uid_t)0}) {
    int n = 1;
    for (;; ++n) {
      const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE(std::string(owner ? "another user's link" : "one's own link") + ": call " + std::to_string(n) +
                   " failed with " + strerror(error));
      ASSERT_NO_FATAL_FAILURE(Fresh(01777, 0, 0));
      for (const std::string& folder : {Kept, out}) {
        std::filesystem::remove_all(folder);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      }
      ASSERT_NO_FATAL_FAILURE(Lay(Kept + "k.bin", secret, 0600, 0));
      ASSERT_EQ(symlink(Kept.c_str(), (Shared + "kept").c_str()), 0);
      ASSERT_EQ(lchown((Shared + "kept").c_str(), owner, owner), 0);
      const std::string source = Shared + "kept/";
      const CallFault run = FailCall(
          [&] { return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, out.c_str(), source.c_str(), "k.bin") == ORV_OK; }, n,
          error);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      if (owner) EXPECT_EQ(run.Answer, 0);
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(out))
        if (!Hra6_Ku__TempNameIs(e.path().filename().c_str())) names.push_back(e.path().filename());
      if (run.Answer == 1) {
        EXPECT_EQ(names, std::vector<std::string>{"k.bin"});
        EXPECT_EQ(ReadFile(out + "k.bin"), secret);
      } else {
        EXPECT_TRUE(names.empty());
      }
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, owner ? 0 : 1);
        break;
      }
      if (HasFailure()) return;
    }
    EXPECT_GT(n, 4) << "the copy's calls were watched";
  }
}

// The one open by text follows links as the kernel's open does wherever the
// rule for shared sticky folders does not refuse one: over a small tree of
// links (relative, absolute, chained, to a folder on the way, dangling, a
// loop, "..") each text opens the node the kernel's own open opens, or fails
// with its errno, with and without O_NOFOLLOW and O_DIRECTORY; and
// Hra6_Ku__OpenRegular, which every read by text goes through, refuses
// another user's link in a shared sticky folder (at the name or on the way)
// with EACCES.
TEST_F(SharedFiles, AnOpenByTextFollowsLinksAsTheKernelDoesButAnotherUsersInASharedStickyFolder) {
  const std::string t = Home + "tree/";
  ASSERT_EQ(mkdir(t.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((t + "d").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((t + "d/e").c_str(), 0755), 0);
  WriteFile(t + "d/f", "f");
  WriteFile(t + "d/e/g", "g");
  const std::pair<const char*, std::string> links[] = {
      {"rel", "d/f"},  {"abs", t + "d/f"}, {"chain", "rel"},     {"dl", "d"},          {"dabs", t + "d"},
      {"up", "d/e/../f"}, {"dang", "none"}, {"loop1", "loop2"}, {"loop2", "loop1"},  {"empty-ish", "d/e/"},
      {"d/e/back", "../f"}, {"d/e/self", "."}};
  for (const auto& [at, to] : links) ASSERT_EQ(symlink(to.c_str(), (t + at).c_str()), 0);
  const std::string texts[] = {
      t + "d/f", t + "rel", t + "abs", t + "chain", t + "dl/f", t + "dabs/e/g", t + "up", t + "dang", t + "loop1",
      t + "empty-ish", t + "empty-ish/g", t + "d/e/back", t + "d/e/self/g", t + "dl/e/../f", t + "dl/", t + "dl",
      t + "rel/", t + "d/f/x", t + "dl/e/self/self/back", t + "none/f", t + ".", t + "./dl/./f", "/", t + "d//e//g"};
  const int flag_sets[] = {O_RDONLY, O_RDONLY | O_NOFOLLOW, O_RDONLY | O_DIRECTORY, O_PATH | O_NOFOLLOW};
  const auto same = [](int a, int b) {
    struct stat sa {}, sb {};
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  };
  for (const int flags : flag_sets) {
    for (const std::string& text : texts) {
      // As written; relative to an open folder; relative to the working
      // folder (AT_FDCWD), where the walk stands on no descriptor it was given.
      for (const int how : {0, 1, 2}) {
        const bool relative = how != 0;
        if (relative && text.rfind(t, 0) != 0) continue;
        SCOPED_TRACE(text + " flags " + std::to_string(flags) +
                     (how == 1 ? " relative" : how == 2 ? " relative to the working folder" : ""));
        const int folder = how == 1 ? open(t.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
        const char* name = relative ? text.c_str() + t.size() : text.c_str();
        if (relative && !*name) continue;
        const std::string before = std::filesystem::current_path().string();
        if (how == 2) ASSERT_EQ(chdir(t.c_str()), 0) << strerror(errno);
        errno = 0;
        const int kernel = openat(folder, name, flags | O_CLOEXEC);
        const int kernel_errno = errno;
        errno = 0;
        const int ours = Hra6_Ku__TextOpen(folder, name, flags | O_CLOEXEC);
        const int our_errno = errno;
        EXPECT_EQ(ours >= 0, kernel >= 0);
        if (ours >= 0 && kernel >= 0) EXPECT_TRUE(same(ours, kernel));
        if (ours < 0 && kernel < 0) EXPECT_EQ(our_errno, kernel_errno);
        if (ours >= 0) close(ours);
        if (kernel >= 0) close(kernel);
        if (folder >= 0) close(folder);
        if (how == 2) ASSERT_EQ(chdir(before.c_str()), 0) << strerror(errno);
      }
    }
  }
  // Another user's link in the shared folder refused, the reader's own and
  // the folder owner's followed.
  ASSERT_NO_FATAL_FAILURE(Fresh(01777, 0, 0));
  const struct {
    const char* What;
    uid_t Owner;
    bool OnTheWay;
    bool Opened;
  } rows[] = {{"another user's link at the name", kOther, false, false},
              {"another user's link on the way", kOther, true, false},
              {"root's own link at the name", 0, false, true},
              {"root's own link on the way", 0, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    const std::string link = Shared + (row.OnTheWay ? "hop" : "at");
    std::filesystem::remove(link);
    ASSERT_EQ(symlink(row.OnTheWay ? (t + "d").c_str() : (t + "d/f").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), row.Owner, row.Owner), 0);
    const std::string text = row.OnTheWay ? link + "/f" : link;
    errno = 0;
    const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, text.c_str(), false);
    EXPECT_EQ(fd >= 0, row.Opened);
    if (fd < 0) EXPECT_EQ(errno, EACCES);
    if (fd >= 0) close(fd);
    FILE* stream = Hra6_Ku__StreamOpenRegular(text.c_str());
    EXPECT_EQ(stream != nullptr, row.Opened);
    if (stream) fclose(stream);
  }
}

}  // namespace
}  // namespace orvanta_test
