// What a commit in place may leave on the disk, tried state by state: each
// 512-byte sector of the copy (and of its undo) there or not, the length
// old, new or between, a grown part's bytes not yet there (zeros, or a
// hole), at old and new ends inside sectors and on them, growing and
// shrinking; each state laid on a real file beside the journal the real
// journal writer made for it, then opened through the program's read, which
// gets the old file whole or the new one whole. The other way round, what
// another program writes over the file after a kill is read as it is and
// the journal goes. Journals whose head fields do not fit their size, or
// name another file, are read beside their file in a child process: the
// read answers, the file is untouched, nothing waits for them. And a commit
// whose syncs fail, each in turn, answers failure, never success with a
// journal a power cut could bring back.
#include "FileRequests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "CallFaults.h"
#include "JournalLeft.h"

using namespace orvanta_test;

namespace {

constexpr size_t kSector = 512;

// Bytes with no zero among them, other at every place for another seed: a
// sector of one is never a sector of the other, nor zeros.
std::string Pattern(size_t n, u32 seed) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = (char)(1 + (i * 7 + seed * 101 + (i >> 9) * 13) % 255);
  return s;
}

// The journal's CRC (the common reflected one).
u32 Crc(u32 crc, const void* data, size_t n) {
  const u8* p = (const u8*)data;
  crc = ~crc;
  while (n--) {
    crc ^= *p++;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// The journal's head, as stored: the fields a test changes, by place.
constexpr size_t kHeadSize = 80, kLengthAt = 24, kBytesCrcAt = 32, kNewLengthAt = 48, kChecksCrcAt = 56,
                 kPathLengthAt = 60, kHeadCrcAt = 76;

template <typename T>
T Field(const std::string& j, size_t at) {
  T v;
  memcpy(&v, j.data() + at, sizeof v);
  return v;
}
template <typename T>
void SetField(std::string& j, size_t at, T v) {
  memcpy(j.data() + at, &v, sizeof v);
}
// The head's own CRC made right again.
void HeadCrcRight(std::string& j) { SetField<u32>(j, kHeadCrcAt, Crc(0, j.data(), kHeadCrcAt)); }

class InPlaceStates : public FileRequests {
 protected:
  std::string File() const { return Inside + "f"; }

  // The file read through the program's one open for reading: its bytes,
  // or "(failed: <errno>)".
  std::string ReadPath() const { return ReadThroughProgram(File()); }

  // The file's bytes laid over it in place (the same inode: the journal's
  // file), its zero sectors left as holes where holes is set.
  void Lay(const std::string& bytes, bool holes) {
    const int fd = open(File().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0) << strerror(errno);
    const std::string zeros(kSector, 0);
    for (size_t at = 0; at < bytes.size();) {
      // A run of sectors written at once, up to the next zero one.
      size_t end = at;
      while (end < bytes.size() && !(holes && bytes.compare(end, std::min(kSector, bytes.size() - end), zeros, 0,
                                                             std::min(kSector, bytes.size() - end)) == 0))
        end += std::min(kSector, bytes.size() - end);
      if (end > at) ASSERT_EQ(pwrite(fd, bytes.data() + at, end - at, (off_t)at), (ssize_t)(end - at));
      at = end == at ? at + std::min(kSector, bytes.size() - at) : end;
    }
    ASSERT_EQ(ftruncate(fd, (off_t)bytes.size()), 0);
    close(fd);
  }
};

// A commit of old_n bytes over new_n ones, in the strict model: the disk
// keeps each sector's write or not, and any length the steps set. The
// forms each sector may take (the whole image of the file, padded):
//   old: the old bytes, zeros past the old end (nothing written there yet:
//        a hole, or room taken ahead);
//   new: the new bytes up to the new end, what lay there before past it
//        (a shrinking file before its cut);
//   undo, growing: the old bytes up to the old end, the new ones after
//        (the undo's write of the sector the old end lies in, before its
//        cut);
//   undo, shrinking: the new bytes up to the new end, zeros past it (the
//        cut there, the undo growing the file again, its bytes not yet).
// Lengths: from the shorter end to the longer, the ends and the sector
// ends between (the copy's and the undo's pieces end on sectors).
struct Model {
  std::string Old, New;
  std::vector<std::string> Images;
  std::vector<size_t> Lengths;
  size_t Sectors = 0;

  Model(size_t old_n, size_t new_n) : Old(Pattern(old_n, 1)), New(Pattern(new_n, 2)) {
    const size_t most = std::max(old_n, new_n), least = std::min(old_n, new_n);
    Sectors = (most + kSector - 1) / kSector;
    const size_t padded = Sectors * kSector;
    std::string old_image = Old + std::string(padded - old_n, 0);
    std::string new_image = New + old_image.substr(new_n);
    Images = {old_image, new_image};
    if (new_n > old_n) Images.push_back(Old + New.substr(old_n) + std::string(padded - new_n, 0));
    if (new_n < old_n) Images.push_back(New + std::string(padded - new_n, 0));
    Lengths = {least};
    for (size_t at = (least / kSector + 1) * kSector; at < most; at += kSector) Lengths.push_back(at);
    if (most != least) Lengths.push_back(most);
  }
  // The state of length n whose sector k takes the form choice[k].
  std::string State(size_t n, const std::vector<size_t>& choice) const {
    std::string s;
    for (size_t k = 0; k * kSector < n; ++k) s += Images[choice[k]].substr(k * kSector, kSector);
    return s.substr(0, n);
  }
};

// Every state of each commit is put back to the old file at the next read
// (the new one whole too: its commit never answered), the journal gone;
// none is read torn. Every state of the small files where they are few, a
// sample drawn with a fixed seed where they are many (every state of the
// small files with ORVANTA_LONG_TESTS set, a larger sample of the large).
TEST_F(InPlaceStates, EveryPowerCutStateReadsWhole) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  const struct {
    const char* What;
    size_t Old, New;
  } cases[] = {{"growing, the ends inside sectors", 1000, 2600},
               {"growing, the ends on sectors", 1024, 2560},
               {"growing inside one sector", 600, 900},
               {"growing from empty", 0, 1100},
               {"shrinking, the ends inside sectors", 2600, 1000},
               {"shrinking, the ends on sectors", 2560, 1024},
               {"shrinking inside one sector", 900, 600},
               {"shrinking to empty", 1100, 0},
               {"the same length", 1500, 1500},
               {"growing across the copy's first piece", (1u << 20) - 700, (1u << 20) + 2900},
               {"shrinking across it", (1u << 20) + 2900, (1u << 20) - 700}};
  std::mt19937 random(151);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const Model model(c.Old, c.New);
    // A state of a large file costs a sync of all of it, and its states
    // are past counting: a sample of them, larger with ORVANTA_LONG_TESTS.
    const bool large = c.Old + c.New > 100000;
    const size_t budget = large ? (every ? 600 : 16) : every ? SIZE_MAX : 160;
    WriteFile(File(), model.Old);
    const std::string journal = JournalLeft(File(), model.New);
    ASSERT_FALSE(journal.empty());
    const std::string made = ReadFile(journal);
    // Every state, or a sample drawn with a fixed seed: each length, and
    // each sector's form.
    std::vector<std::pair<size_t, std::vector<size_t>>> states;
    for (const size_t n : model.Lengths) {
      const size_t sectors = (n + kSector - 1) / kSector;
      double count = 1;
      for (size_t k = 0; k < sectors; ++k) count *= (double)model.Images.size();
      const size_t share = budget / model.Lengths.size();
      std::vector<size_t> choice(model.Sectors, 0);
      if (count <= (double)share) {
        for (size_t i = 0; i < (size_t)count; ++i) {
          size_t rest = i;
          for (size_t k = 0; k < sectors; ++k) choice[k] = rest % model.Images.size(), rest /= model.Images.size();
          states.push_back({n, choice});
        }
      } else {
        for (size_t i = 0; i < share; ++i) {
          for (size_t k = 0; k < sectors; ++k) choice[k] = random() % model.Images.size();
          states.push_back({n, choice});
        }
      }
    }
    std::set<std::string> seen;
    size_t tried = 0;
    for (const auto& [n, choice] : states) {
      const std::string state = model.State(n, choice);
      if (!seen.insert(state).second) continue;
      ++tried;
      SCOPED_TRACE("length " + std::to_string(n) + ", forms " +
                   [&] {
                     std::string f;
                     for (size_t k = 0; k * kSector < n; ++k) f += (char)('0' + choice[k]);
                     return f;
                   }());
      WriteFile(journal, made);
      ASSERT_NO_FATAL_FAILURE(Lay(state, tried % 2 == 0));
      const std::string read = ReadPath();
      EXPECT_TRUE(read == model.Old || read == model.New) << SameBytes(read, model.Old).message();
      EXPECT_TRUE(SameBytes(ReadFile(File()), read)) << "the disk holds what was read";
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal goes";
      if (HasFailure()) return;
    }
    EXPECT_GE(tried, model.Lengths.size()) << "states tried";
    unlink(File().c_str());
  }
}

// What another program writes over the file after a kill left its journal
// is no state of the commit: read as it is (never the old bytes played
// over it), and the journal goes. Over a file the kill left old, and over
// one it left part-way.
TEST_F(InPlaceStates, AnotherProgramsWriteAfterAKillIsReadAsItIs) {
  const struct {
    const char* What;
    size_t Old, New;
  } commits[] = {{"a growing commit", 10000, 14100}, {"a shrinking commit", 14100, 10000}};
  for (const auto& c : commits) {
    const std::string old = Pattern(c.Old, 1), fresh = Pattern(c.New, 2), other = Pattern(c.Old, 3);
    const size_t least = std::min(c.Old, c.New);
    const struct {
      const char* What;
      std::string Holds;
    } writes[] = {{"emptied", ""},
                  {"cut at 4096", old.substr(0, 4096)},
                  {"cut a byte short of the shorter end", old.substr(0, least - 1)},
                  {"cut a sector short of it, the new bytes there", fresh.substr(0, least - kSector)},
                  {"rewritten", other},
                  {"rewritten shorter", other.substr(0, least)},
                  {"appended", old + "appended"},
                  {"the new bytes appended", fresh + "appended"},
                  {"one byte changed", old.substr(0, 5000) + "x" + old.substr(5001)},
                  {"a sector zeroed below both ends", old.substr(0, 1024) + std::string(512, 0) + old.substr(1536)}};
    for (const bool torn : {false, true})
      for (const auto& w : writes) {
        SCOPED_TRACE(std::string(c.What) + (torn ? ", killed part-way" : ", killed before its copy") + ", then " +
                     w.What);
        WriteFile(File(), old);
        const std::string journal = JournalLeft(File(), fresh);
        ASSERT_FALSE(journal.empty());
        if (torn) ASSERT_NO_FATAL_FAILURE(Lay(fresh.substr(0, 4096) + old.substr(4096), false));
        ASSERT_NO_FATAL_FAILURE(Lay(w.Holds, false));
        EXPECT_TRUE(SameBytes(ReadPath(), w.Holds));
        EXPECT_TRUE(SameBytes(ReadFile(File()), w.Holds)) << "on the disk";
        EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "the journal goes";
        if (HasFailure()) return;
      }
  }
}

// A journal made by the real writer, then a field of its head changed and
// its CRCs made right: one whose lengths do not fit its size (a new length
// whose checks' size would wrap, over a large sparse file among them) is
// never whole, one that names another file is not the file's. Read in a
// child (a crash there fails the test, not this process): the read and the
// store's open answer, read the file as it is, and a save of it goes
// through (but over the sparse ones, which it would copy whole); the
// file's bytes stay as they were and nothing is left.
TEST_F(InPlaceStates, AHeadWhoseFieldsDoNotFitOrNameAnotherFileNeverBlocksTheFile) {
  const std::string old = Pattern(3000, 1), fresh = Pattern(4700, 2), torn = fresh.substr(0, 1024) + old.substr(1024);
  using Change = std::function<void(std::string&)>;
  // Old bytes that take in the checks, the new length wrapping their size
  // to none: whole where that size is computed with a wrap.
  const Change wrap = [](std::string& j) {
    const u64 length = Field<u64>(j, kLengthAt), checks = (Field<u64>(j, kNewLengthAt) + 511) / 512 * 4;
    SetField<u64>(j, kLengthAt, length + checks);
    SetField<u32>(j, kBytesCrcAt, Crc(0, j.data() + kHeadSize, length + checks));
    SetField<u64>(j, kNewLengthAt, ~0ull);
    SetField<u32>(j, kChecksCrcAt, 0);
  };
  const auto flip = [](size_t at) { return [at](std::string& j) { j[at] ^= 0x10; }; };
  // Laid over the file after the journal: cut on a sector inside the old
  // bytes (every sector of it old), emptied, or torn by the commit.
  const std::string cut = old.substr(0, 2560);
  const struct {
    const char* What;
    Change How;
    const std::string& Holds;
    u64 Sparse;  // the file made this long (a hole past its bytes) after the journal
  } rows[] = {
      {"a new length near 2^64, its checks' size wrapped to none", wrap, cut, 0},
      {"the same over an emptied file", wrap, std::string(), 0},
      {"the same over a sparse file of 1 GiB", wrap, cut, 1ull << 30},
      {"the same over a sparse file of 2 GiB", wrap, torn, 2ull << 30},
      {"a new length of 2^64 - 1 alone", [](std::string& j) { SetField<u64>(j, kNewLengthAt, ~0ull); }, torn, 0},
      {"a new length of 2^63", [](std::string& j) { SetField<u64>(j, kNewLengthAt, 1ull << 63); }, torn, 1ull << 30},
      {"an old length past the journal", [](std::string& j) { SetField<u64>(j, kLengthAt, Field<u64>(j, kLengthAt) + 1); }, torn, 0},
      {"an old length near 2^64", [](std::string& j) { SetField<u64>(j, kLengthAt, ~0ull - 70); }, torn, 0},
      {"a path length past the journal", [](std::string& j) { SetField<u32>(j, kPathLengthAt, (u32)j.size()); }, torn, 0},
      {"a path length of 2^32 - 1", [](std::string& j) { SetField<u32>(j, kPathLengthAt, ~0u); }, torn, 0},
      {"another file's device", flip(8), torn, 0},
      {"another file's inode", flip(16), torn, 0},
      {"another file's generation", flip(36), torn, 0},
      {"another file's birth time", flip(40), torn, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    unlink(File().c_str());
    WriteFile(File(), old);
    const std::string journal = JournalLeft(File(), fresh);
    ASSERT_FALSE(journal.empty());
    std::string bytes = ReadFile(journal);
    row.How(bytes);
    HeadCrcRight(bytes);
    WriteFile(journal, bytes);
    ASSERT_NO_FATAL_FAILURE(Lay(row.Holds, false));
    if (row.Sparse) ASSERT_EQ(truncate(File().c_str(), (off_t)row.Sparse), 0);
    struct stat was {};
    ASSERT_EQ(stat(File().c_str(), &was), 0);
    const std::string head = row.Holds;  // the file's first bytes, all of a small one
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // 1: the read failed, 2: it read other bytes, 3: the store's open
      // failed, 4: a save's journal could not be made, 5: nor ended.
      FILE* f = Hra6_Ku__StreamOpenRegular(File().c_str());
      if (!f) _exit(errno == EBUSY ? 10 : 1);
      std::string read(head.size(), 0);
      const size_t got = fread(read.data(), 1, read.size(), f);
      fclose(f);
      if (got != head.size() || read != head) _exit(2);
      const int fd = open(File().c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0 || Hra6_Ku__JournalRecover(fd) != 0) _exit(errno == EBUSY ? 10 : 3);
      // A save journals the whole file: not the sparse ones.
      Hra6_Ku__Journal j{};
      j.Fd = j.Folder = j.Lock = -1;
      if (row.Sparse) _exit(0);
      if (!Hra6_Ku__JournalWrite(fd, -1, &j)) _exit(errno == EBUSY ? 10 : 4);
      if (!Hra6_Ku__JournalEnd(&j)) _exit(5);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "10: EBUSY";
    struct stat is {};
    ASSERT_EQ(stat(File().c_str(), &is), 0);
    EXPECT_EQ(is.st_size, was.st_size);
    EXPECT_EQ(is.st_blocks, was.st_blocks) << "nothing written into the hole";
    std::string first(head.size(), 0);
    const int fd = open(File().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(pread(fd, first.data(), first.size(), 0), (ssize_t)first.size());
    close(fd);
    EXPECT_TRUE(SameBytes(first, head)) << "the file's bytes as they were";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    unlink(journal.c_str());
    if (HasFailure()) return;
  }
}

// A commit in place with each of its syncs failed in turn (the journal's,
// its folder's, the file's, and the folder's after the journal's removal):
// each is the save's failure, told with its errno, never success with a
// journal a power cut could bring back. What the next read gives, with the
// journal brought back as a power cut may bring it: the old file.
TEST_F(InPlaceStates, EachSyncOfACommitFailedIsItsFailure) {
  const std::string old = Pattern(5000, 1), fresh = Pattern(7300, 2);
  int n = 1;
  for (;; ++n) {
    SCOPED_TRACE("sync " + std::to_string(n));
    unlink(File().c_str());
    unlink((Inside + "g").c_str());
    WriteFile(File(), old);
    ASSERT_EQ(link(File().c_str(), (Inside + "g").c_str()), 0);
    // The journal the commit makes, as it makes it (kept to lay back).
    const std::string journal = JournalLeft(File(), fresh);
    ASSERT_FALSE(journal.empty());
    const std::string made = ReadFile(journal);
    ASSERT_EQ(unlink(journal.c_str()), 0);
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Open(r, "f"), 0u);
    ASSERT_EQ(Create(r, "f"), 0u);
    ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    u64 at = 0;
    ASSERT_EQ(Append(r, fresh, &at), 0u);
    const CallFault run = FailCall(
        [&] { return (int)Commit(r); }, n, EIO, false,
        [] { call_faults::TheWatch().Only = {SYS_fsync, SYS_fdatasync}; },
        [&](int answer) { return answer == 0 || RecordOf(r)->FailError == EIO ? 0 : 1; });
    Hra6_Ku__FileDrop(&Brain, &r);
    Close(r);
    SCOPED_TRACE("answer " + std::to_string(run.Answer));
    EXPECT_EQ(run.After, 0) << "the failure told with another errno";
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 0);
      EXPECT_TRUE(SameBytes(ReadPath(), fresh));
      EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
      break;
    }
    EXPECT_EQ(run.Answer, (int)HRA6_FILE_FAILED) << "a sync failed: the save failed";
    // What a power cut may leave of the failed sync: the journal there.
    if (Temporaries(Inside).empty()) WriteFile(journal, made);
    EXPECT_TRUE(SameBytes(ReadPath(), old)) << "the next read";
    EXPECT_TRUE(SameBytes(ReadFile(Inside + "g"), old));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (HasFailure()) return;
  }
  // The journal's and its folder's, the file's, the folder's after the
  // journal's removal.
  EXPECT_GE(n, 5);
}

}  // namespace
