// A file written in place (a second hard link) while its request reads it,
// committed with each of the commit's system calls failed in turn as the
// kernel fails it, with every call from one on failed (a disk that refuses
// the undo too), and with the process killed at each call. The commit
// answers 0 only with the new bytes in the file and no journal left; a
// failed one leaves the old bytes, or a journal whose play-back at the next
// open gives them; a kill anywhere leaves a file that the next open reads as
// the old bytes or the new ones, never torn. The file keeps its inode and
// both names throughout. A journal a kill left is played back by the next
// read of the file too; one a commit running now holds is left to it.
#include "FileRequests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "CallFaults.h"

using namespace orvanta_test;

namespace {

// Pieces of 1 MiB are copied at a time: the old file takes two, the new
// one three, with bytes that differ in every piece.
std::string Bytes(size_t n, u32 seed) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = (char)((i * 131 + seed * 7 + (i >> 12)) & 0xFF);
  return s;
}
const std::string kOld = Bytes((2u << 20) - 4000, 1);
const std::string kNew = Bytes((2u << 20) + 700000, 2);

enum class Fault { One, From, Kill };

class InPlaceJournal : public FileRequests {
 protected:
  std::string File() const { return Inside + "f"; }

  // The file laid anew with a second name, opened by r and created anew
  // with its new bytes written: what is left is the commit.
  void Prepare(Hra6_Ku__FileRequest& r) {
    unlink(File().c_str());
    unlink((Inside + "g").c_str());
    WriteFile(File(), kOld);
    ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
    ASSERT_EQ(stat(File().c_str(), &Was), 0);
    ASSERT_EQ(Open(r, "f"), 0u);
    ASSERT_EQ(Create(r, "f"), 0u);
    ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    u64 at = 0;
    ASSERT_EQ(Append(r, kNew, &at), 0u);
  }

  // The next open's recovery of the file, as a store's open runs it.
  int Recover() {
    const int dir = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = open(File().c_str(), O_RDONLY | O_CLOEXEC);
    const int r = dir >= 0 && fd >= 0 ? Hra6_Ku__JournalRecover(dir, fd) : -1;
    if (fd >= 0) close(fd);
    if (dir >= 0) close(dir);
    return r;
  }

  // The file laid with its old bytes and journalled beside it, left as a
  // commit cut short leaves it: the journal's path into *name.
  void JournalOfOld(std::string* name) {
    WriteFile(File(), kOld);
    const int dir = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = open(File().c_str(), O_RDWR | O_CLOEXEC);
    Hra6_Ku__Journal j{};
    const bool written = Hra6_Ku__JournalWrite(dir, fd, kOld.size(), &j);
    const int e = errno;
    *name = Inside + j.Name;
    Hra6_Ku__JournalClose(&j);
    close(fd);
    close(dir);
    ASSERT_TRUE(written) << strerror(e);
  }

  // The file still the same file under both names.
  void SameFile() {
    struct stat is {};
    ASSERT_EQ(stat(File().c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, Was.st_ino);
    EXPECT_EQ(is.st_nlink, 2u);
    EXPECT_TRUE(SameBytes(ReadFile(Inside + "g"), ReadFile(File())));
  }

  // The commit with call n failed (or killed at it) as fault says: false
  // once n lies past the commit's calls.
  bool Run(Fault fault, int n, int error) {
    Hra6_Ku__FileRequest r = Request();
    Prepare(r);
    if (HasFatalFailure()) return false;
    const CallFault run =
        FailCall([&] { return (int)Commit(r); }, n, error, false, {}, {}, fault == Fault::Kill, fault == Fault::From);
    // This process's copy of the request lets go of its file unwritten.
    Hra6_Ku__FileDrop(&Brain, &r);
    Close(r);
    // A killed child tells nothing: it never came back from its n-th call.
    const bool killed = fault == Fault::Kill && run.Answer == -1;
    SCOPED_TRACE("answer " + std::to_string(run.Answer) + ", system call " + std::to_string(run.Failed));
    if (killed) {
      EXPECT_EQ(run.Signal, SIGKILL);
    } else {
      EXPECT_TRUE(run.Answer == 0 || run.Answer == (int)HRA6_FILE_FAILED) << "answer " << run.Answer;
    }
    const std::vector<std::string> left = Temporaries(Inside);
    const std::string before = ReadFile(File());
    if (!killed && run.Answer == 0) {
      EXPECT_TRUE(SameBytes(before, kNew)) << "committed";
      EXPECT_EQ(left, std::vector<std::string>{}) << "a committed file's journal goes";
    }
    // A failed commit put the old bytes back; only where the undo itself
    // failed is a journal left to do it at the next open.
    if (!killed && run.Answer != 0 && left.empty()) EXPECT_TRUE(SameBytes(before, kOld)) << "failed, no journal";
    if (!killed && run.Answer != 0 && fault == Fault::One) EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_EQ(Recover(), 0) << strerror(errno);
    const std::string after = ReadFile(File());
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal goes at the open";
    if (killed) {
      EXPECT_TRUE(SameBytes(after, kOld) || SameBytes(after, kNew)) << "torn: " << after.size() << " bytes";
    } else {
      EXPECT_TRUE(SameBytes(after, run.Answer == 0 ? kNew : kOld));
    }
    SameFile();
    return killed || run.Reached;
  }

  // The file read through the program's one open for reading, as a
  // request's read (request) or the settings' and INI files' reader opens
  // it: its bytes, or "(failed: <errno>)".
  std::string ReadThrough(bool request) {
    std::string bytes;
    FILE* f = nullptr;
    Hra6_Ku__FileRequest r = Request();
    if (request) f = Open(r, "f") == 0 ? RecordOf(r)->Stream : nullptr;
    else f = Hra6_Ku__StreamOpenRegular(File().c_str());
    if (!f) return std::string("(failed: ") + strerror(errno) + ")";
    char piece[1 << 16];
    for (size_t got; (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
    if (request) Close(r);
    else fclose(f);
    return bytes;
  }

  struct stat Was {};
};

// What a kill part-way through a commit's copy leaves in the file.
const std::string kTorn = kNew.substr(0, 300000) + kOld.substr(300000);

// The readers through the one open for reading.
const struct {
  const char* What;
  bool Request;
} kReaders[] = {{"the settings' and INI files' reader", false}, {"a file request's read", true}};

TEST_F(InPlaceJournal, EachCallOfTheCommitFailedOrKilled) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  const struct {
    Fault How;
    const char* Name;
  } faults[] = {{Fault::One, "that call failed"}, {Fault::From, "every call from it on failed"},
                {Fault::Kill, "killed at it"}};
  // A sample by default: every third call, each way of failing at its own
  // third, so that the three ways cover every call between them.
  const int stride = every ? 1 : 3;
  for (const auto& f : faults) {
    for (size_t pass = 0; pass < (every && f.How != Fault::Kill ? CallErrors().size() : 1); ++pass) {
      int n = 1 + (every ? 0 : (int)(&f - faults));
      for (;; n += stride) {
        const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
        SCOPED_TRACE(std::string(f.Name) + ", call " + std::to_string(n) + ", " + strerror(error));
        if (!Run(f.How, n, error) || HasFailure()) break;
      }
      if (HasFailure()) return;
      // The old bytes journalled and the new ones copied, piece by piece,
      // with the syncs and the journal's own calls.
      EXPECT_GT(n, 20) << f.Name;
    }
  }
}

// The file's commit sync fails, and then every call after it (armed by
// FailingTheRest in a child whose calls are watched).
struct stat gArmedFor {};
bool gArmed = false;

int FailingTheRest(int fd) {
  struct stat st {};
  if (gArmed && fstat(fd, &st) == 0 && st.st_dev == gArmedFor.st_dev && st.st_ino == gArmedFor.st_ino) {
    gArmed = false;
    FailNextCalls(EIO, 0, 0);
  }
  return fsync(fd);
}

// A checked read's test: the old file's bytes at the place (data: its
// offset).
bool FitsOld(const void* buffer, u32 length, void* data) {
  const u64 at = *(const u64*)data;
  return at + length <= kOld.size() && memcmp(buffer, kOld.data() + at, length) == 0;
}

// Whether a descriptor of this process reads the file named name (removed
// or not).
bool HeldOpen(const std::string& name) {
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (!ec && target.find(name) != std::string::npos) return true;
  }
  return false;
}

// A commit whose sync fails and whose undo the disk refuses too (every call
// after the sync failing) leaves the file holding the new bytes while the
// request's reader names the old places: its checked reads take them from
// the journal, through the reopen after the failure, a create that fails
// and a move of the records' box; a place the old file never held whole
// fits nowhere. The journal's descriptor goes with the request's reads (its
// close, its open anew) or at a later commit that goes through, and the
// next open plays the journal back.
TEST_F(InPlaceJournal, OldPlacesReadFromTheJournalAnUndoFailedToPlayBack) {
  const Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
  Hra6_Ku__ReplaceSys.Sync = FailingTheRest;
  const struct {
    u64 At;
    u32 Length;
    bool Fits;
  } places[] = {{0, 64, true},
                {(1u << 20) - 10, 20, true},  // across the copy's pieces
                {kOld.size() - 100, 100, true},
                {kOld.size() - 50, 100, false}};  // past the old file's end
  enum End { kClose, kOpenAnew, kCommitted };
  const struct {
    End How;
    const char* Name;
  } ends[] = {{kClose, "the request's close"}, {kOpenAnew, "its open anew"}, {kCommitted, "a later commit"}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.Name);
    Hra6_Ku__FileRequest r = Request();
    Prepare(r);
    if (HasFatalFailure()) break;
    u32 again = 0;
    const auto step = [&] {
      gArmedFor = Was;
      gArmed = true;
      const int answer = (int)Commit(r);
      again = Create(r, "f");
      return answer;
    };
    const auto reads = [&](const char* when) {
      SCOPED_TRACE(when);
      for (const auto& p : places) {
        std::string buffer(p.Length, 0);
        u64 at = p.At;
        bool fitted = false;
        EXPECT_EQ(Hra6_Ku__SuKro__MyGraChecked(&Brain, &r, p.At, buffer.data(), p.Length, FitsOld, &at, &fitted), 0u)
            << "at " << p.At;
        EXPECT_EQ(fitted, p.Fits) << "at " << p.At;
      }
    };
    const auto after = [&](int answer) {
      EXPECT_EQ(answer, (int)HRA6_FILE_FAILED);
      EXPECT_NE(again, 0u) << "a create, every call failing";
      EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "the undo wrote nothing back";
      const std::vector<std::string> journal = Temporaries(Inside);
      EXPECT_EQ(journal.size(), 1u);
      if (journal.size() != 1) return 1;
      reads("after the failure and the create");
      EXPECT_EQ(Hra6_Ku__FileReadOn(&Brain, &r), 0u);
      reads("after the reopen");
      // The records' box grows and moves the request's record.
      const Hra6_Ku__TaKro_t* was = RecordOf(r);
      std::vector<Hra6_Ku__FileRequest> more(256, Request());
      for (size_t i = 0; i < more.size() && RecordOf(r) == was; ++i) EXPECT_NE(RecordOf(more[i]), nullptr);
      EXPECT_NE(RecordOf(r), was) << "the record did not move";
      reads("after the record moved");
      EXPECT_TRUE(HeldOpen(journal[0]));
      if (end.How == kClose) EXPECT_EQ(Close(r), 0u);
      if (end.How == kOpenAnew) EXPECT_EQ(Open(r, "f"), 0u);
      if (end.How == kCommitted) {
        EXPECT_EQ(Create(r, "f"), 0u);
        EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "played back at the create";
        EXPECT_TRUE(HeldOpen(journal[0])) << "gone at the create";
        u64 at = 0;
        EXPECT_EQ(Append(r, kNew, &at), 0u);
        EXPECT_EQ(Commit(r), 0u);
      }
      EXPECT_FALSE(HeldOpen(journal[0])) << "still open";
      EXPECT_EQ(Recover(), 0) << strerror(errno);
      EXPECT_TRUE(SameBytes(ReadFile(File()), end.How == kCommitted ? kNew : kOld));
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
      return HasFailure() ? 1 : 0;
    };
    const CallFault run = FailCall(step, INT32_MAX, EIO, false, {}, after);
    Hra6_Ku__FileDrop(&Brain, &r);
    Close(r);
    EXPECT_GT(run.Failures, 3) << "the sync and every call after it";
    EXPECT_EQ(run.After, 0) << "answer " << run.Answer << ": the checks after it (above)";
  }
  Hra6_Ku__ReplaceSys = kept;
}

// A commit held for its companion's (a store file's) is let go of by its
// request's record after another brain's new requests grew the records' box
// and moved that record: the pair whole, its hold goes from the disk; not
// whole, it stays for the next open. Either way the commit is not undone.
TEST_F(InPlaceJournal, AHoldIsLetGoOfAfterTheRecordsBoxMovedItsRecord) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "the pair whole" : "the companion failed");
    Hra6_Ku__FileRequest r = Request();
    Prepare(r);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Hra6_Ku__SuKro__JournalHold(&Brain, &r), 0u) << strerror(errno);
    ASSERT_EQ(Commit(r), 0u);
    ASSERT_EQ(Temporaries(Inside).size(), 1u) << "the hold";
    const Hra6_Ku__TaKro_t* was = RecordOf(r);
    std::vector<Hra6_Ku__FileRequest> more(256, Request());
    for (size_t i = 0; i < more.size() && RecordOf(r) == was; ++i) ASSERT_NE(RecordOf(more[i]), nullptr);
    ASSERT_NE(RecordOf(r), was) << "the record did not move";
    bool undone = true;
    EXPECT_EQ(Hra6_Ku__SuKro__JournalRelease(&Brain, &r, whole, &undone), 0u);
    EXPECT_FALSE(undone);
    EXPECT_EQ(Temporaries(Inside).size(), whole ? 0u : 1u);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kNew));
    for (auto& m : more) Close(m);
    Close(r);
    EXPECT_EQ(Recover(), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), whole ? kNew : kOld)) << "the next open puts the last whole pair back";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    SameFile();
  }
}

// A journal whose bytes fail their check was never whole: the file's
// overwrite never began, and the open removes it, the file untouched.
TEST_F(InPlaceJournal, AJournalNeverWholeIsRemovedAndTheFileKept) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  const std::string whole = ReadFile(name);
  ASSERT_EQ(whole.size(), 64 + kOld.size());
  const struct {
    const char* What;
    std::string Bytes;
  } damaged[] = {{"its head", whole.substr(0, 8) + "x" + whole.substr(9)},
                 {"its old bytes", whole.substr(0, 70000) + "x" + whole.substr(70001)},
                 {"its last byte", whole.substr(0, whole.size() - 1) + (char)(whole.back() ^ 1)},
                 {"cut short, as a power cut before its sync leaves it", whole.substr(0, whole.size() / 2)},
                 {"only its head", whole.substr(0, 64)}};
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.What);
    ASSERT_NE(d.Bytes, whole);
    WriteFile(name, d.Bytes);
    WriteFile(File(), kNew);
    EXPECT_EQ(Recover(), 0);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "nothing played back";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
  // Whole, it puts its bytes back.
  WriteFile(name, whole);
  WriteFile(File(), kNew);
  EXPECT_EQ(Recover(), 0);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kOld));
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

// A journal left for a file that is gone, found beside a later file that
// took its inode (the journal's name and its device and inode are that
// file's): never played over it, only removed.
TEST_F(InPlaceJournal, AJournalOfAFileGoneIsNeverPlayedOverTheOneThatTookItsInode) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  struct stat was {};
  ASSERT_EQ(stat(File().c_str(), &was), 0);
  // The file system hands a freed inode out again; a few tries find it.
  bool same = false;
  std::vector<std::string> made;
  for (int i = 0; i < 64 && !same; ++i) {
    unlink(File().c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(i ? 10 : 0));
    WriteFile(File(), kNew);
    struct stat is {};
    ASSERT_EQ(stat(File().c_str(), &is), 0);
    same = is.st_ino == was.st_ino;
    if (!same) {
      // Kept aside, so that the next try takes another inode.
      made.push_back(Inside + "kept" + std::to_string(i));
      ASSERT_EQ(rename(File().c_str(), made.back().c_str()), 0);
    }
  }
  for (const std::string& m : made) unlink(m.c_str());
  if (!same) GTEST_SKIP() << "the file system gave the inode to no later file";
  struct statx sx {};
  ASSERT_EQ(statx(AT_FDCWD, File().c_str(), 0, STATX_BTIME, &sx), 0);
  if (!(sx.stx_mask & STATX_BTIME)) GTEST_SKIP() << "the file system keeps no birth time";
  ASSERT_EQ(access(name.c_str(), F_OK), 0) << "the journal is there";
  EXPECT_EQ(Recover(), 0) << strerror(errno);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "the later file as it was";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

// A journal an undo could not play back (the disk refused it) is played
// back before anything is written over the file again: the next create in
// place puts the old bytes back, and the commit after it journals those,
// never the torn ones.
TEST_F(InPlaceJournal, AJournalAnUndoLeftIsPlayedBackBeforeTheNextCommit) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  WriteFile(File(), kNew.substr(0, 300000) + kOld.substr(300000));
  unlink((Inside + "g").c_str());
  ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Open(r, "f"), 0u);
  ASSERT_EQ(Create(r, "f"), 0u);
  ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "played back at the create";
  EXPECT_NE(access(name.c_str(), F_OK), 0) << "the journal goes once played back";
  u64 at = 0;
  ASSERT_EQ(Append(r, kNew, &at), 0u);
  EXPECT_EQ(Commit(r), 0u);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kNew));
  EXPECT_TRUE(SameBytes(ReadFile(Inside + "g"), kNew));
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

// A recovery the system refuses is the open's failure: the file and the
// journal stay as they were for a later open.
TEST_F(InPlaceJournal, ARecoveryThatFailsKeepsTheFileAndTheJournal) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  WriteFile(File(), kNew);
  const std::string journal = ReadFile(name);
  int n = 1;
  for (;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + ", " + strerror(error));
    const CallFault run = FailCall([&] { return Recover(); }, n, error);
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 0);
      break;
    }
    if (run.Answer == 0) {
      // Only a failure past the journal's removal (its folder's sync) may
      // answer done: the old bytes are back and synced by then.
      EXPECT_TRUE(SameBytes(ReadFile(File()), kOld));
    } else {
      // The journal kept, or gone with the old bytes back (its removal's
      // folder sync failed).
      EXPECT_EQ(run.Answer, -1);
      const bool kept = access(name.c_str(), F_OK) == 0;
      EXPECT_TRUE(kept ? SameBytes(ReadFile(name), journal) : SameBytes(ReadFile(File()), kOld));
    }
    // Whatever was played back, the next open finds the old bytes.
    EXPECT_EQ(Recover(), 0);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kOld));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
    WriteFile(name, journal);
    WriteFile(File(), kNew);
  }
  EXPECT_GT(n, 8);
}

// A journal a killed commit left (no commit holds it) is played back by the
// next read of the file, whichever reader opens it, beside the file or in
// the state folder: the read gets the old bytes whole, the disk holds them,
// and the journal is gone. With none there, the file is read as it is.
TEST_F(InPlaceJournal, AJournalAKillLeftIsPlayedBackAtTheNextRead) {
  // The file's folder stays one of the system's (as the cache) where the
  // state folder is another.
  const std::string state = Inside + "state/";
  ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
  char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  SyKi_l.Paths[SYKI_PATH_CACHE] = Inside.data();
  for (const auto& reader : kReaders)
    for (const bool beside : {true, false}) {
      SCOPED_TRACE(std::string(reader.What) + (beside ? ", the journal beside the file" : ", in the state folder"));
      free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
      SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup((beside ? Inside : state).c_str());
      WriteFile(File(), kOld);
      const int dir = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const int fd = open(File().c_str(), O_RDWR | O_CLOEXEC);
      Hra6_Ku__Journal j{};
      ASSERT_TRUE(Hra6_Ku__JournalWrite(beside ? dir : -1, fd, kOld.size(), &j)) << strerror(errno);
      const std::string journal = (beside ? Inside : state) + j.Name;
      Hra6_Ku__JournalClose(&j);  // as a kill lets go of it
      close(fd);
      close(dir);
      ASSERT_EQ(access(journal.c_str(), F_OK), 0);
      WriteFile(File(), kTorn);
      EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), kOld)) << "the old bytes read";
      EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "and on the disk";
      EXPECT_NE(access(journal.c_str(), F_OK), 0) << "the journal goes";
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
      EXPECT_EQ(Temporaries(state), std::vector<std::string>{});
      // None left: the next read reads what the file holds.
      WriteFile(File(), kNew);
      EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), kNew));
      if (HasFailure()) break;
    }
  SyKi_l.Paths[SYKI_PATH_CACHE] = cache;
}

// A journal its commit holds (the commit runs now) is that commit's: no
// reader plays it back, removes it or fails for it (the file is read as the
// commit leaves it), the store's open leaves it too, and another writer of
// the file fails at once, whether it meets the journal at its create or at
// its commit. Let go of (as a kill lets go), the next read plays it back.
TEST_F(InPlaceJournal, ALiveJournalIsNeitherPlayedNorTakenOverNorRemoved) {
  const auto live = [&](Hra6_Ku__Journal* j) {
    const int dir = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = open(File().c_str(), O_RDWR | O_CLOEXEC);
    const bool written = Hra6_Ku__JournalWrite(dir, fd, kOld.size(), j);
    const int e = errno;
    close(fd);
    close(dir);
    errno = e;
    return written;
  };
  unlink((Inside + "g").c_str());
  WriteFile(File(), kOld);
  ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
  Hra6_Ku__Journal j{};
  ASSERT_TRUE(live(&j)) << strerror(errno);
  const std::string name = Inside + j.Name;
  const std::string journal = ReadFile(name);
  WriteFile(File(), kTorn);  // the commit's copy part-way
  for (const auto& reader : kReaders) {
    SCOPED_TRACE(reader.What);
    EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), kTorn)) << "read as it is";
  }
  EXPECT_EQ(Recover(), 0) << strerror(errno);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kTorn));
  {
    SCOPED_TRACE("a second writer's create in place");
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Open(r, "f"), 0u);
    errno = 0;
    EXPECT_NE(Create(r, "f"), 0u);
    EXPECT_EQ(errno, EBUSY) << strerror(errno);
    Hra6_Ku__FileDrop(&Brain, &r);
    Close(r);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kTorn));
  }
  EXPECT_TRUE(SameBytes(ReadFile(name), journal)) << "the journal as its commit made it";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{j.Name});
  Hra6_Ku__JournalClose(&j);
  EXPECT_TRUE(SameBytes(ReadThrough(false), kOld)) << "let go of, it is played back";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});

  // A writer that made its create before the other commit's journal came
  // fails its own commit at once, the file as the other left it.
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NO_FATAL_FAILURE(Prepare(r));
  Hra6_Ku__Journal other{};
  ASSERT_TRUE(live(&other)) << strerror(errno);
  const std::string held = ReadFile(Inside + other.Name);
  EXPECT_NE(Commit(r), 0u);
  Close(r);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kOld));
  EXPECT_TRUE(SameBytes(ReadFile(Inside + other.Name), held)) << "never taken over";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{other.Name});
  EXPECT_TRUE(Hra6_Ku__JournalEnd(&other));
  SameFile();
}

// A reader with no right to write the file (or the journal) cannot play the
// journal back: its open fails with EACCES, never reading the torn bytes,
// and the file and the journal stay for one who may.
TEST_F(InPlaceJournal, AReaderThatMayNotPlayTheJournalBackFailsItsOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "a plain user's rights are tried from root";
  ASSERT_EQ(chmod(Dir.Path.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Inside.c_str(), 0755), 0);
  const struct {
    const char* What;
    mode_t Journal;
  } rows[] = {{"the journal its owner's alone", 0600}, {"the journal open to it, the file not", 0666}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
    ASSERT_EQ(chmod(name.c_str(), row.Journal), 0);
    WriteFile(File(), kTorn);
    ASSERT_EQ(chmod(File().c_str(), 0644), 0);
    const std::string journal = ReadFile(name);
    const CallFault run = FailCall(
        [&] {
          FILE* f = Hra6_Ku__StreamOpenRegular(File().c_str());
          if (f) fclose(f);
          return f ? 0 : errno;
        },
        0, 0, true);
    EXPECT_EQ(run.Answer, EACCES) << strerror(run.Answer);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kTorn));
    EXPECT_TRUE(SameBytes(ReadFile(name), journal));
    EXPECT_TRUE(SameBytes(ReadThrough(false), kOld)) << "its owner's read plays it back";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// A journal at the name of the file's journal that another user put there
// (a folder both may write in) is none of the file's unless that user may
// write the file: never played over it, never removed.
TEST_F(InPlaceJournal, AnotherUsersJournalIsPlayedOnlyWhereThatUserMayWriteTheFile) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's file is made from root";
  const struct {
    const char* What;
    mode_t File;
    gid_t Group;  // the file's
    bool Played;
  } rows[] = {{"a file only its owner may write", 0644, 65533, false},
              {"a file of another group that group may write", 0664, 65532, false},
              {"a file its group may write, the journal of that group", 0664, 65533, true},
              {"a file anyone may write", 0666, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
    ASSERT_EQ(chown(name.c_str(), 65533, 65533), 0);
    WriteFile(File(), kNew);
    ASSERT_EQ(chown(File().c_str(), 0, row.Group), 0);
    ASSERT_EQ(chmod(File().c_str(), row.File), 0);
    for (const auto& reader : kReaders) {
      SCOPED_TRACE(reader.What);
      EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), row.Played ? kOld : kNew));
      EXPECT_EQ(access(name.c_str(), F_OK) == 0, !row.Played);
    }
    if (!row.Played) {
      EXPECT_EQ(Recover(), 0);
      EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "nor at the store's open";
      // Root's (as the file's owner), it is played.
      ASSERT_EQ(chown(name.c_str(), 0, 0), 0);
      EXPECT_TRUE(SameBytes(ReadThrough(false), kOld));
    }
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// Each system call of a read's open failed in turn, a journal a kill left
// beside the file: the open fails with the call's errno (never "no file")
// and the journal stays as it was (the file then as the failure left it),
// or it goes only with the old bytes back (its removal's folder sync
// failed); an open that answers reads the old bytes. A later open plays
// back whatever is left.
TEST_F(InPlaceJournal, EachCallOfAReadsPlayBackFailedInTurn) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  const std::string journal = ReadFile(name);
  for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
    int n = 1;
    for (;; ++n) {
      const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE("call " + std::to_string(n) + ", " + strerror(error));
      WriteFile(name, journal);
      WriteFile(File(), kTorn);
      static FILE* opened;
      const CallFault run = FailCall(
          [&] {
            opened = Hra6_Ku__StreamOpenRegular(File().c_str());
            return opened ? 0 : errno;
          },
          n, error, false, {},
          [&](int) {
            if (!opened) return 0;
            std::string bytes;
            char piece[1 << 16];
            for (size_t got; (got = fread(piece, 1, sizeof piece, opened)) > 0;) bytes.append(piece, got);
            fclose(opened);
            return SameBytes(bytes, kOld) ? 0 : 1;
          });
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      EXPECT_EQ(run.After, 0) << "an open that answered read the old bytes";
      const bool kept = access(name.c_str(), F_OK) == 0;
      if (run.Answer == 0) {
        EXPECT_FALSE(kept);
        EXPECT_TRUE(SameBytes(ReadFile(File()), kOld));
      } else {
        EXPECT_EQ(run.Answer, error) << strerror(run.Answer);
        // Kept, it is what the file holds for good (a play-back cut short
        // leaves the file part-way: the next one begins again).
        EXPECT_TRUE(kept ? SameBytes(ReadFile(name), journal) : SameBytes(ReadFile(File()), kOld));
      }
      EXPECT_TRUE(SameBytes(ReadThrough(false), kOld)) << "a later open";
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 0);
        break;
      }
      if (HasFailure()) return;
    }
    // The open's own look, the journal's, its lock, its head and bytes
    // read, the file reopened and written, cut, synced, the journal removed
    // and its folder synced.
    EXPECT_GT(n, 15);
  }
}

}  // namespace
