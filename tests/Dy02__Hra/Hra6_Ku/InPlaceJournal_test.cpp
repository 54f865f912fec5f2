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
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "CallFaults.h"
#include "JournalLeft.h"

using namespace orvanta_test;

namespace {

// Pieces of 1 MiB are copied at a time: the old file takes two, the new
// one three, with bytes that differ in every piece.
std::string Bytes(size_t n, u32 seed) { return JournalBytes(n, seed); }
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
    const int r = dir >= 0 && fd >= 0 ? Hra6_Ku__JournalRecover(fd) : -1;
    if (fd >= 0) close(fd);
    if (dir >= 0) close(dir);
    return r;
  }

  // The file laid with its old bytes and journalled (in the state folder,
  // here the file's own) for a commit of fresh, left as a commit cut short
  // leaves it: the journal's path into *name.
  void JournalOfOld(std::string* name, const std::string& fresh = kNew) {
    WriteFile(File(), kOld);
    *name = JournalLeft(File(), fresh);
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
    // failed is a journal left to do it at the next open. Or, every call
    // failing from the sync of the journal's removal on, the new bytes are
    // left with no journal: a power cut could still bring it back, so the
    // save is a failure all the same.
    const bool unsynced_end = fault == Fault::From && run.Answer != 0 && left.empty() && SameBytes(before, kNew);
    if (!killed && run.Answer != 0 && left.empty() && !unsynced_end)
      EXPECT_TRUE(SameBytes(before, kOld)) << "failed, no journal";
    if (!killed && run.Answer != 0 && fault == Fault::One) EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_EQ(Recover(), 0) << strerror(errno);
    const std::string after = ReadFile(File());
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal goes at the open";
    if (killed) {
      EXPECT_TRUE(SameBytes(after, kOld) || SameBytes(after, kNew)) << "torn: " << after.size() << " bytes";
    } else {
      EXPECT_TRUE(SameBytes(after, run.Answer == 0 || unsynced_end ? kNew : kOld));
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

  // The file read through the one open for reading by path.
  static std::string ReadPath(const std::string& path) { return ReadThroughProgram(path); }

  // The file read through a request of another name in the system's
  // folders.
  std::string ReadThroughAt(const std::string& folder, const std::string& name) {
    Hra6_Ku__FileRequest r = Request();
    if (Hra6_Ku__SuKro__TraYaAt(&Brain, &r, folder.c_str(), name.c_str()) != 0) return std::string("(failed: ") + strerror(errno) + ")";
    std::string bytes;
    char piece[1 << 16];
    for (size_t got; (got = fread(piece, 1, sizeof piece, RecordOf(r)->Stream)) > 0;) bytes.append(piece, got);
    Close(r);
    return bytes;
  }

  struct stat Was {};
};

// What a kill part-way through a commit's copy leaves in the file.
const std::string kTorn = kNew.substr(0, 303104) + kOld.substr(303104);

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

// A close the test's filter failed leaves its descriptor open, as the
// system's close never does (it lets go of the descriptor whatever it
// answers): the commit's, whose open file holds the file's lock, is closed
// here as the system would have closed it.
void CloseLeakedLocks() {
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fdinfo")) {
    std::ifstream info(e.path());
    const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
    if (text.find("OFDLCK") != std::string::npos) close(std::stoi(e.path().filename().string()));
  }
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
      CloseLeakedLocks();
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
  ASSERT_GT(whole.size(), 80 + kOld.size() + (kNew.size() + 511) / 512 * 4);
  const struct {
    const char* What;
    std::string Bytes;
  } damaged[] = {{"its head", whole.substr(0, 8) + "x" + whole.substr(9)},
                 {"its old bytes", whole.substr(0, 70000) + (char)(whole[70000] ^ 1) + whole.substr(70001)},
                 {"its last byte", whole.substr(0, whole.size() - 1) + (char)(whole.back() ^ 1)},
                 {"cut short, as a power cut before its sync leaves it", whole.substr(0, whole.size() / 2)},
                 {"only its head", whole.substr(0, 80)},
                 {"its name's path", whole.substr(0, whole.size() - 2) + (char)(whole[whole.size() - 2] ^ 1) + whole.back()}};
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

// A journal left for a file that is gone is never played over a later file
// that took its inode at the same name: that file has another key where its
// file system keeps a generation or a birth time, and holds other bytes
// where it keeps neither. The start's sweep removes it: its name holds
// another file.
TEST_F(InPlaceJournal, AJournalOfAFileGoneIsNeverPlayedOverTheOneThatTookItsInode) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  std::string later = kNew;
  for (char& c : later) c ^= 0x33;
  struct stat was {};
  ASSERT_EQ(stat(File().c_str(), &was), 0);
  // The file system hands a freed inode out again; a few tries find it.
  bool same = false;
  std::vector<std::string> made;
  for (int i = 0; i < 64 && !same; ++i) {
    unlink(File().c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(i ? 10 : 0));
    WriteFile(File(), later);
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
  EXPECT_EQ(Recover(), 0) << strerror(errno);
  EXPECT_TRUE(SameBytes(ReadFile(File()), later)) << "the later file as it was, at its open";
  EXPECT_TRUE(SameBytes(ReadThrough(false), later)) << "and at its read";
  EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
  EXPECT_TRUE(SameBytes(ReadFile(File()), later)) << "and at the sweep";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

// The start's sweep: a journal whose file its name still holds is played
// back there and then (a hold is left to its store's open); one whose name
// holds nothing goes, its file gone; one whose file cannot be looked at
// stays.
TEST_F(InPlaceJournal, TheSweepSettlesWhatAKillLeftAndDropsWhatLostItsFile) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  WriteFile(File(), kTorn);
  EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "played back";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  // A file of two names whose name written through is gone: it may live on
  // under the other, and so does its journal, which a read through that
  // name plays back.
  unlink((Inside + "g").c_str());
  ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
  std::string kept;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&kept));
  WriteFile(File(), kTorn);
  ASSERT_EQ(unlink(File().c_str()), 0);
  EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
  EXPECT_EQ(access(kept.c_str(), F_OK), 0) << "kept for the other name";
  EXPECT_TRUE(SameBytes(ReadPath(Inside + "g"), kOld));
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "played back, it goes";
  // A file of one name whose name holds nothing: gone, its journal goes.
  ASSERT_EQ(rename((Inside + "g").c_str(), File().c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  ASSERT_EQ(unlink(File().c_str()), 0);
  EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "its file gone, it goes";
}

// A journal an undo could not play back (the disk refused it) is played
// back before anything is written over the file again: the next create in
// place puts the old bytes back, and the commit after it journals those,
// never the torn ones.
TEST_F(InPlaceJournal, AJournalAnUndoLeftIsPlayedBackBeforeTheNextCommit) {
  std::string name;
  ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
  WriteFile(File(), kTorn);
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

// A journal a killed commit left (no commit holds the file's lock) is
// played back by the next read of the file, whichever reader opens it and
// through whichever name: the one the write used, or a second name in
// another folder. The read gets the old bytes whole, the disk holds them,
// and the journal is gone. With none there, the file is read as it is.
TEST_F(InPlaceJournal, AJournalAKillLeftIsPlayedBackAtTheNextRead) {
  // The second name's folder stays one of the system's (as the cache) where
  // the state folder is another.
  const std::string state = Inside + "state/", other = Inside + "other/";
  ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  SyKi_l.Paths[SYKI_PATH_CACHE] = Inside.data();
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(state.c_str());
  for (const auto& reader : kReaders)
    for (const bool second : {false, true}) {
      SCOPED_TRACE(std::string(reader.What) + (second ? ", through the second name" : ", through the name written"));
      unlink((other + "f").c_str());
      WriteFile(File(), kOld);
      ASSERT_EQ(link(File().c_str(), (other + "f").c_str()), 0);
      const std::string journal = JournalLeft(File(), kNew);
      ASSERT_EQ(access(journal.c_str(), F_OK), 0);
      WriteFile(File(), kTorn);
      const std::string read =
          second && reader.Request ? ReadThroughAt(other, "f") : second ? ReadPath(other + "f") : ReadThrough(reader.Request);
      EXPECT_TRUE(SameBytes(read, kOld)) << "the old bytes read";
      EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "and on the disk";
      EXPECT_NE(access(journal.c_str(), F_OK), 0) << "the journal goes";
      EXPECT_EQ(Temporaries(state), std::vector<std::string>{});
      // None left: the next read reads what the file holds.
      WriteFile(File(), kNew);
      EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), kNew));
      if (HasFailure()) break;
    }
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Inside.c_str());
  SyKi_l.Paths[SYKI_PATH_CACHE] = cache;
}

// A journal is played only over what its own commit left: a file that holds
// anything else (another program wrote it, emptied it or cut it to a
// length no commit leaves, a backup was copied back over it, another file
// took its inode) is read as it is and the journal goes.
// What its commit left, part-way or whole, old or new, is played back.
TEST_F(InPlaceJournal, AJournalIsPlayedOnlyOverWhatItsCommitLeft) {
  std::string other = kOld;
  for (char& c : other) c ^= 0x5A;
  const struct {
    const char* What;
    std::string Holds;
    bool Played;
  } rows[] = {{"the old bytes (killed before its first write)", kOld, true},
              {"part of the new ones", kTorn, true},
              {"the new ones whole (killed before its sync)", kNew, true},
              {"the new ones part-way past the old end", kNew.substr(0, (kOld.size() / 4096 + 2) * 4096), true},
              {"a backup copied back", other, false},
              {"another program's append", kOld + "appended", false},
              {"a later save of other bytes", kNew.substr(0, 4096) + other.substr(4096), false},
              {"one byte of the old ones changed", kOld.substr(0, 5000) + "x" + kOld.substr(5001), false},
              {"emptied", "", false},
              {"cut at 4096", kOld.substr(0, 4096), false},
              {"cut short of the old end", kOld.substr(0, kOld.size() - 700), false},
              {"the new ones cut short of the old end", kNew.substr(0, (kOld.size() / 512 - 1) * 512), false}};
  const struct {
    const char* What;
    std::function<std::string()> Read;
  } steps[] = {{"the settings' and INI files' reader", [&] { return ReadThrough(false); }},
               {"a file request's read", [&] { return ReadThrough(true); }},
               {"the store's open", [&] { return Recover() == 0 ? ReadFile(File()) : "(failed)"; }}};
  for (const auto& row : rows)
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(row.What) + ", " + step.What);
      std::string name;
      ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
      WriteFile(File(), row.Holds);
      EXPECT_TRUE(SameBytes(step.Read(), row.Played ? kOld : row.Holds));
      EXPECT_TRUE(SameBytes(ReadFile(File()), row.Played ? kOld : row.Holds)) << "on the disk";
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal goes either way";
      if (HasFailure()) return;
    }
  // A commit that shrinks the file, killed before its cut: its new bytes end
  // inside a sector whose old bytes follow them.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("a shrinking commit before its cut, ") + step.What);
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name, kNew.substr(0, 5000)));
    WriteFile(File(), kNew.substr(0, 5000) + kOld.substr(5000));
    EXPECT_TRUE(SameBytes(step.Read(), kOld));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
}

// A commit of the file running now (its lock held) is waited for: a reader
// neither reads its bytes half made nor plays its journal, the store's open
// neither, and another writer through any name does not begin. Once the
// commit's process lets go (as a kill does), the reader that waited plays
// its journal back. One held past the wait fails the step (EBUSY), the file
// and the journal as they were.
TEST_F(InPlaceJournal, ACommitRunningNowIsWaitedForThroughEveryName) {
  const std::string other = Inside + "other/";
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  SyKi_l.Paths[SYKI_PATH_CACHE] = Inside.data();
  unlink((Inside + "g").c_str());
  WriteFile(File(), kOld);
  ASSERT_EQ(link(File().c_str(), (other + "g").c_str()), 0);
  // The commit: its journal made, its copy part-way, its lock held by a
  // descriptor of its own open file.
  const auto begin = [&](int* held) {
    const std::string name = JournalLeft(File(), kNew);
    *held = open(File().c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    EXPECT_EQ(fcntl(*held, F_OFD_SETLK, &lock), 0) << strerror(errno);
    WriteFile(File(), kTorn);
    return name;
  };
  const struct {
    const char* What;
    std::function<std::string()> Read;
  } steps[] = {{"the settings' and INI files' reader", [&] { return ReadThrough(false); }},
               {"a file request's read", [&] { return ReadThrough(true); }},
               {"a read through the second name", [&] { return ReadPath(other + "g"); }},
               {"the store's open", [&] { return Recover() == 0 ? ReadFile(File()) : "(failed)"; }}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    int held = -1;
    const std::string name = begin(&held);
    // Let go of while the step waits: it then reads the old bytes whole.
    std::thread ends([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      close(held);
    });
    EXPECT_TRUE(SameBytes(step.Read(), kOld));
    ends.join();
    EXPECT_NE(access(name.c_str(), F_OK), 0) << "played back once let go of";
    if (HasFailure()) break;
  }
  // Held past the wait: the reader fails, and so does a second writer
  // through the other name, each leaving file and journal as they were.
  int held = -1;
  const std::string name = begin(&held);
  const std::string journal = ReadFile(name);
  errno = 0;
  FILE* f = Hra6_Ku__StreamOpenRegular(File().c_str());
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(errno, EBUSY) << strerror(errno);
  if (f) fclose(f);
  const int second = open((other + "g").c_str(), O_RDWR | O_CLOEXEC);
  Hra6_Ku__Journal j{};
  j.Fd = j.Folder = j.Lock = -1;
  errno = 0;
  EXPECT_FALSE(Hra6_Ku__JournalWrite(second, -1, &j));
  EXPECT_EQ(errno, EBUSY) << strerror(errno);
  close(second);
  EXPECT_TRUE(SameBytes(ReadFile(File()), kTorn));
  EXPECT_TRUE(SameBytes(ReadFile(name), journal)) << "the journal as its commit made it";
  close(held);
  EXPECT_TRUE(SameBytes(ReadPath(other + "g"), kOld)) << "let go of, it is played back";
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  SyKi_l.Paths[SYKI_PATH_CACHE] = cache;
}

// A reader with no right to write the file cannot play its own journal
// back: its open fails with EACCES, never reading the torn bytes, and the
// file and the journal stay for one who may. Run as a plain user, whose own
// state folder and file these are (root may write any file).
TEST_F(InPlaceJournal, AReaderThatMayNotPlayTheJournalBackFailsItsOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "a plain user's rights are tried from root";
  const std::string mine = Inside + "plain/";
  ASSERT_EQ(chmod(Dir.Path.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Inside.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  ASSERT_EQ(chown(mine.c_str(), kPlainUid, kPlainUid), 0);
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(mine.c_str());
  const std::string file = mine + "f";
  const CallFault run = FailCall(
      [&] {
        WriteFile(file, kOld);
        const std::string name = JournalLeft(file, kNew);
        WriteFile(file, kTorn);
        if (chmod(file.c_str(), 0444) != 0) return -2;
        const std::string journal = ReadFile(name);
        FILE* f = Hra6_Ku__StreamOpenRegular(file.c_str());
        const int e = f ? 0 : errno;
        if (f) fclose(f);
        if (!SameBytes(ReadFile(file), kTorn) || ReadFile(name) != journal) return -3;
        if (chmod(file.c_str(), 0644) != 0) return -2;
        f = Hra6_Ku__StreamOpenRegular(file.c_str());
        std::string bytes;
        char piece[1 << 16];
        for (size_t got; f && (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
        if (f) fclose(f);
        return !SameBytes(bytes, kOld) || access(name.c_str(), F_OK) == 0 ? -4 : e;
      },
      0, 0, true);
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Inside.c_str());
  EXPECT_EQ(run.Answer, EACCES) << "-3: torn bytes or journal touched, -4: not played back once it may be; "
                                << strerror(run.Answer > 0 ? run.Answer : 0);
}

// Only the user's own journal is ever played: a node at the file's journal
// name that is not the user's own plain file (another user's journal, a
// link, a folder, a FIFO) is passed over as none, never played and never
// removed, and blocks no read, no store's open and no save of the file.
TEST_F(InPlaceJournal, AnotherUsersNodeAtTheJournalsNameIsPassedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's node is made from root";
  const struct {
    const char* What;
    int Kind;  // 0 another user's journal, 1 a link, 2 a folder, 3 a FIFO
  } rows[] = {{"another user's journal", 0}, {"a link to the file", 1}, {"a folder", 2}, {"a FIFO", 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
    if (row.Kind == 0) ASSERT_EQ(chown(name.c_str(), 65533, 65533), 0);
    if (row.Kind > 0) ASSERT_EQ(unlink(name.c_str()), 0);
    if (row.Kind == 1) ASSERT_EQ(symlink(File().c_str(), name.c_str()), 0);
    if (row.Kind == 2) ASSERT_EQ(mkdir(name.c_str(), 0777), 0);
    if (row.Kind == 3) ASSERT_EQ(mkfifo(name.c_str(), 0666), 0);
    WriteFile(File(), kTorn);
    for (const auto& reader : kReaders) {
      SCOPED_TRACE(reader.What);
      EXPECT_TRUE(SameBytes(ReadThrough(reader.Request), kTorn)) << "read as it is";
    }
    EXPECT_EQ(Recover(), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kTorn)) << "nor at the store's open";
    struct stat st {};
    EXPECT_EQ(lstat(name.c_str(), &st), 0) << "never removed";
    if (row.Kind == 2) rmdir(name.c_str());
    else unlink(name.c_str());
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// A save through the file's other name, in another folder, after a kill
// left a journal through the first: the save settles that journal first
// (its commit finds it in the one place every name looks in), so no read
// or open through the first name ever plays the old journal over the save.
TEST_F(InPlaceJournal, ALaterSaveThroughAnotherNameIsNeverUndoneByAnOlderJournal) {
  const std::string other = Inside + "other/";
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  std::string later = kNew;
  for (char& c : later) c ^= 0x21;
  const struct {
    const char* What;
    std::function<std::string()> Read;
  } steps[] = {{"a read through the first name", [&] { return ReadPath(File()); }},
               {"a request's read through the first name", [&] { return ReadThrough(true); }},
               {"the store's open through the first name", [&] { return Recover() == 0 ? ReadFile(File()) : "(failed)"; }}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    unlink((other + "g").c_str());
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
    ASSERT_EQ(link(File().c_str(), (other + "g").c_str()), 0);
    WriteFile(File(), kTorn);
    // The save through the second name: a file request's create there.
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, other.c_str(), "g"), 0u);
    ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    u64 at = 0;
    ASSERT_EQ(Append(r, later, &at), 0u);
    ASSERT_EQ(Commit(r), 0u);
    EXPECT_TRUE(SameBytes(ReadFile(other + "g"), later));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the kill's journal settled by the save";
    EXPECT_TRUE(SameBytes(step.Read(), later));
    EXPECT_TRUE(SameBytes(ReadFile(File()), later)) << "on the disk";
    if (HasFailure()) return;
  }
}

// Two processes save the file at once, each through its own name in its own
// folder, many times over: each answers done or fails (EBUSY past the
// wait), and the file is always one save whole, never a mix; readers beside
// them read one whole file each.
TEST_F(InPlaceJournal, TwoWritersThroughTwoNamesNeverMix) {
  const std::string other = Inside + "other/";
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  std::string a = kNew + kOld, b = a;
  for (char& c : b) c ^= 0x44;
  const int rounds = getenv("ORVANTA_LONG_TESTS") ? 200 : 12;
  const auto save = [](const std::string& path, const std::string& bytes) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(Hra6_Ku__FileWriteNoted(nullptr, path.c_str(), bytes.data(), bytes.size(), 0600, nullptr) ? 1 : 0);
    return pid;
  };
  const auto answer = [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  int both = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    unlink((other + "g").c_str());
    WriteFile(File(), kOld);
    ASSERT_EQ(link(File().c_str(), (other + "g").c_str()), 0);
    const pid_t first = save(File(), a), second = save(other + "g", b);
    std::string read = ReadPath(round % 2 ? File() : other + "g");
    const int one = answer(first), two = answer(second);
    ASSERT_TRUE(one >= 0 && two >= 0) << "a writer died";
    both += one == 0 && two == 0;
    const std::string now = ReadFile(File());
    EXPECT_TRUE((one == 0 && SameBytes(now, a)) || (two == 0 && SameBytes(now, b)) ||
                (one && two && SameBytes(now, kOld)))
        << "answers " << one << ", " << two << ": " << now.size() << " bytes";
    EXPECT_TRUE(SameBytes(read, kOld) || SameBytes(read, a) || SameBytes(read, b)) << read.size() << " bytes read";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
  EXPECT_GT(both, 0) << "the two saves never both went through";
}

// Readers at once beside a journal a kill left: one plays it back, the
// others wait for it and read the old bytes whole; none reads the torn file.
TEST_F(InPlaceJournal, ReadersBesideAPlayBackReadTheOldBytesWhole) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string name;
    ASSERT_NO_FATAL_FAILURE(JournalOfOld(&name));
    WriteFile(File(), kTorn);
    std::vector<std::string> reads(4);
    std::vector<std::thread> readers;
    for (std::string& r : reads) readers.emplace_back([&r, this] { r = ReadPath(File()); });
    for (std::thread& t : readers) t.join();
    for (const std::string& r : reads) EXPECT_TRUE(SameBytes(r, kOld)) << r.size() << " bytes";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// The pair's hold is always the last whole pair's: a save whose companion
// failed keeps its hold (the last whole pair) and a later save's hold takes
// over only that save's checks; a hold left by a removal that failed after a
// whole pair is replaced by the next save's, never taken for the last whole
// pair's; and a play-back of a hold cut short (the file's first piece back,
// so its head matches the companion's) is taken up again, never dropped.
TEST_F(InPlaceJournal, TheHoldIsAlwaysTheLastWholePairs) {
  std::string later = kNew;
  for (char& c : later) c ^= 0x11;
  const auto save = [&](const std::string& bytes, bool hold) {
    Hra6_Ku__FileRequest r = Request();
    EXPECT_EQ(Open(r, "f"), 0u);
    EXPECT_EQ(Create(r, "f"), 0u);
    EXPECT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    if (hold) EXPECT_EQ(Hra6_Ku__SuKro__JournalHold(&Brain, &r), 0u) << strerror(errno);
    u64 at = 0;
    EXPECT_EQ(Append(r, bytes, &at), 0u);
    EXPECT_EQ(Commit(r), 0u);
    return r;
  };
  const auto release = [&](Hra6_Ku__FileRequest& r, bool whole) {
    bool undone = true;
    EXPECT_EQ(Hra6_Ku__SuKro__JournalRelease(&Brain, &r, whole, &undone), 0u);
    EXPECT_FALSE(undone);
    Close(r);
  };
  const auto reopen = [&](int committed) {
    const int dir = ::open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    bool replaced = false;
    const int r = Hra6_Ku__JournalRecoverAt(dir, "f", fd, committed, &replaced);
    close(fd);
    close(dir);
    return r;
  };
  const auto fresh = [&] {
    unlink((Inside + "g").c_str());
    WriteFile(File(), kOld);
    ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
    ASSERT_EQ(stat(File().c_str(), &Was), 0);
  };
  // Two saves whose companions failed; at the open the pair is not whole
  // (the last whole pair comes back), or the later save's is found whole.
  for (const int whole : {0, 1}) {
    SCOPED_TRACE(whole ? "the later save's pair found whole" : "two saves whose companions failed");
    ASSERT_NO_FATAL_FAILURE(fresh());
    Hra6_Ku__FileRequest r1 = save(kNew, true);
    release(r1, false);
    Hra6_Ku__FileRequest r2 = save(later, true);
    release(r2, false);
    EXPECT_EQ(Temporaries(Inside).size(), 1u) << "one hold";
    EXPECT_EQ(reopen(whole), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), whole ? later : kOld));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
  // A hold's play-back cut by a power cut: its cut to the old length on the
  // disk, none of its writes (the old end lies inside a sector, whose new
  // bytes the hold's check up to that end tells); after one save whose
  // companion failed, and after two (the later one renewing the hold).
  for (const int saves : {1, 2}) {
    SCOPED_TRACE(std::to_string(saves) + " saves, a hold's play-back cut with its writes not on the disk");
    ASSERT_NO_FATAL_FAILURE(fresh());
    ASSERT_NE(kOld.size() % 512, 0u);
    Hra6_Ku__FileRequest r1 = save(kNew, true);
    release(r1, false);
    const std::string& last = saves == 1 ? kNew : later;
    if (saves == 2) {
      Hra6_Ku__FileRequest r2 = save(later, true);
      release(r2, false);
    }
    WriteFile(File(), last.substr(0, kOld.size()));
    EXPECT_EQ(reopen(0), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "the last whole pair back";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("a hold whose removal failed after a whole pair");
    ASSERT_NO_FATAL_FAILURE(fresh());
    Hra6_Ku__FileRequest r1 = save(kNew, true);
    const std::vector<std::string> held = Temporaries(Inside);
    ASSERT_EQ(held.size(), 1u);
    const std::string stale = ReadFile(Inside + held[0]);
    release(r1, true);
    WriteFile(Inside + held[0], stale);  // as a removal that failed leaves it
    Hra6_Ku__FileRequest r2 = save(later, true);
    release(r2, false);
    EXPECT_EQ(reopen(0), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "the last whole pair is the first save's";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("a hold's play-back cut short after its first piece");
    ASSERT_NO_FATAL_FAILURE(fresh());
    Hra6_Ku__FileRequest r1 = save(kNew, true);
    release(r1, false);
    const std::string cut = kOld.substr(0, 1u << 20) + kNew.substr(1u << 20);
    WriteFile(File(), cut);
    // The file's head is the old save's again: the companion's matches it.
    EXPECT_EQ(reopen(1), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "taken up again";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
  SameFile();
}

// A renewal of the pair's hold (a second save whose companion failed too)
// killed between its next form's sync and its rename over the hold: the next
// form (a whole copy of the last whole pair's bytes, under a name of its
// own) never took the hold's place. It never stays: the store's open, or
// the start's sweep, removes it unplayed, and the hold still puts the last
// whole pair back.
TEST_F(InPlaceJournal, AHoldsNextFormAKillLeftGoesAtTheNextSettle) {
  std::string later = kNew;
  for (char& c : later) c ^= 0x11;
  const auto save = [&](const std::string& bytes) {
    Hra6_Ku__FileRequest r = Request();
    const bool saved = Open(r, "f") == 0 && Create(r, "f") == 0 && RecordOf(r)->PartTag == HRA6_TAG_IN_PLACE &&
                       Hra6_Ku__SuKro__JournalHold(&Brain, &r) == 0;
    u64 at = 0;
    return saved && Append(r, bytes, &at) == 0 && Commit(r) == 0 ? r : Hra6_Ku__FileRequest{};
  };
  const std::string next_tag = "-" + std::to_string(HRA6_TEMP_TAGS - 4);
  for (const bool sweep : {false, true}) {
    SCOPED_TRACE(sweep ? "the start's sweep, then the store's open" : "the store's open");
    unlink((Inside + "g").c_str());
    WriteFile(File(), kOld);
    ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
    Hra6_Ku__FileRequest r1 = save(kNew);
    ASSERT_NE(r1.Kind, 0u);
    bool undone = true;
    EXPECT_EQ(Hra6_Ku__SuKro__JournalRelease(&Brain, &r1, false, &undone), 0u);
    Close(r1);
    const std::vector<std::string> held = Temporaries(Inside);
    ASSERT_EQ(held.size(), 1u) << "the hold";
    // The second save killed at its first rename: the next form's, over
    // the hold.
    const CallFault run = FailCall(
        [&] {
          Hra6_Ku__FileRequest r2 = save(later);
          return (int)r2.Kind;
        },
        1, EIO, false, [] { call_faults::TheWatch().Only = {SYS_rename, SYS_renameat, SYS_renameat2}; }, {}, true);
    EXPECT_EQ(run.Signal, SIGKILL);
    ASSERT_TRUE(SameBytes(ReadFile(File()), later)) << "the second save's commit went through";
    const std::vector<std::string> left = Temporaries(Inside);
    std::string next;
    for (const std::string& name : left)
      if (name.size() > next_tag.size() && name.compare(name.size() - next_tag.size(), next_tag.size(), next_tag) == 0)
        next = name;
    ASSERT_EQ(left.size(), 3u) << "the hold, the second commit's journal, the next form";
    ASSERT_NE(next, "") << "the next form";
    ASSERT_EQ(ReadFile(Inside + held[0]).size(), ReadFile(Inside + next).size()) << "a whole copy";
    if (sweep) {
      EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
      EXPECT_EQ(Temporaries(Inside), held) << "the next form gone, the hold kept for the store's open";
      EXPECT_TRUE(SameBytes(ReadFile(File()), kNew)) << "the second commit played back";
    }
    const int dir = ::open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    bool replaced = false;
    EXPECT_EQ(Hra6_Ku__JournalRecoverAt(dir, "f", fd, 0, &replaced), 0) << strerror(errno);
    close(fd);
    close(dir);
    EXPECT_TRUE(SameBytes(ReadFile(File()), kOld)) << "the hold put the last whole pair back";
    EXPECT_TRUE(SameBytes(ReadFile(Inside + "g"), kOld));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "nothing stays";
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
