#include <gtest/gtest.h>
#include <dirent.h>
#include <stdarg.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <set>

#include "CallFaults.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "JournalLeft.h"
#include "ThreadAllocationFaults.h"
#include "StoreFiles.h"
#include "StoreSupport.h"
#include "../../Dy02__Hra/Hra6_Ku/FolderSwap.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::LogLines;
using orvanta_test::StorePackage;
using namespace orvanta_test;

// Real store files of package 5: saved, then a key byte flipped so that the
// open refuses them.
class RefusedStore : public StorePackage {
 protected:
  void SaveAndBreak() {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
    std::vector<u8> f = Bytes(Store);
    f[3] ^= 0x10;
    Put(Store, f);
    Refused = f;
    StoredCompanion = Bytes(Companion);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  }
  bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
  // The names in the store's folder that start with prefix.
  std::set<std::string> Named(const std::string& prefix) {
    std::set<std::string> out;
    DIR* d = opendir(Dir.Path.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) out.insert(e->d_name);
    if (d) closedir(d);
    return out;
  }
  static std::string Stamp(time_t at) {
    struct tm t;
    gmtime_r(&at, &t);
    char s[24];
    strftime(s, sizeof s, "%Y%m%dT%H%M%SZ", &t);
    return s;
  }
  size_t KeptLines() {
    size_t n = 0;
    for (const auto& [code, text] : LogLines())
      if (code == 84 && text.find("Refused File Kept: ") != std::string::npos) ++n;
    return n;
  }
  std::vector<u8> Refused, StoredCompanion;
};

TEST_F(RefusedStore, ARefusedFileAndItsCompanionAreKeptUnderNewNames) {
  SaveAndBreak();
  ClearLog();
  const time_t before = time(nullptr);
  ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
  EXPECT_FALSE(Exists(Store));
  EXPECT_FALSE(Exists(Companion));
  const auto kept = Named("pkg5.dm.refused-"), kept_companion = Named("pkg5.dmc.refused-");
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(kept_companion.size(), 1u);
  const std::string stamp = kept.begin()->substr(strlen("pkg5.dm.refused-"));
  EXPECT_GE(stamp, Stamp(before));
  EXPECT_EQ(*kept_companion.begin(), "pkg5.dmc.refused-" + stamp) << "one time for both files";
  EXPECT_EQ(Bytes(Dir / *kept.begin()), Refused);
  EXPECT_EQ(Bytes(Dir / *kept_companion.begin()), StoredCompanion);
  EXPECT_EQ(KeptLines(), 2u) << All();
  // The store file's new name is kept for the task's line and the warning.
  char as[4096];
  ASSERT_TRUE(Hrx2_Tz__TxKu__KeptAs(kN, as, sizeof as));
  EXPECT_EQ(std::string(as), Dir / *kept.begin());
}

// Names already taken (this second and the next few, so that the clock's
// tick does not matter) are never replaced: the file goes under a counter.
TEST_F(RefusedStore, AnExistingRefusedNameIsNotReplaced) {
  SaveAndBreak();
  const time_t now = time(nullptr);
  std::map<std::string, std::vector<u8>> taken;
  for (time_t t = now; t < now + 3; ++t)
    for (const std::string& name : {"pkg5.dm.refused-" + Stamp(t), "pkg5.dmc.refused-" + Stamp(t)}) {
      taken[name] = std::vector<u8>(name.begin(), name.end());
      Put(Dir / name, taken[name]);
    }
  ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
  for (const auto& [name, bytes] : taken) EXPECT_EQ(Bytes(Dir / name), bytes) << name;
  const auto kept = Named("pkg5.dm.refused-");
  ASSERT_EQ(kept.size(), taken.size() / 2 + 1);
  std::string mine;
  for (const std::string& k : kept)
    if (!taken.count(k)) mine = k;
  EXPECT_EQ(mine.substr(mine.size() - 2), "-2") << mine;
  EXPECT_EQ(Bytes(Dir / mine), Refused);
  EXPECT_FALSE(Exists(Store));
}

// A store file whose last commit left its journal (an undo that could not
// write the old bytes back) is torn until its next open plays it back: a
// run that finds it damaged leaves both files at their names, for that open.
TEST_F(RefusedStore, AFileWithAJournalStaysForItsNextOpen) {
  SaveAndBreak();
  ASSERT_NE(JournalLeft(Store, std::string(StoredCompanion.begin(), StoredCompanion.end())), "");
  const int folder = open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int file = open(Store.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_GE(file, 0);
  ASSERT_EQ(Hra6_Ku__JournalFound(folder, "pkg5.dm", file), 1);
  close(file);
  close(folder);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  EXPECT_EQ(Bytes(Store), Refused);
  EXPECT_EQ(Bytes(Companion), StoredCompanion);
  EXPECT_TRUE(Named("pkg5.dm.refused-").empty());
  EXPECT_TRUE(Named("pkg5.dmc.refused-").empty());
  EXPECT_EQ(KeptLines(), 0u) << All();
}

TEST_F(RefusedStore, NoFilesNothingToKeep) {
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u);
  EXPECT_EQ(KeptLines(), 0u);
  EXPECT_TRUE(Named("pkg5.dm").empty());
}

// Delete closes the package and removes both files; a name text of more than
// one path component is refused and its file stays.
TEST_F(RefusedStore, DeleteRemovesBothFilesOfTheWorkingPackage) {
  WorkOn(31, kN << 22 | 0x4481);

  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> saved = Bytes(Store);
  const u64 name = Text("pkg5.dm"), outside = Text("../main/pkg5.dm");
  memcpy(Key()->Handle + HANDLE_NAME, &outside, 8);
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(&Brain), (u64)HRA6_FILE_NOT_OPENED) << All();
  EXPECT_EQ(Bytes(Store), saved) << "a name with a folder part deletes nothing";
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr) << "closed first";

  Brain.Status = 0;
  memcpy(Key()->Handle + HANDLE_NAME, &name, 8);
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(&Brain), 0u) << All();
  EXPECT_FALSE(Exists(Store));
  EXPECT_FALSE(Exists(Companion));
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr);
  Brain.Mind = nullptr;
}

// A store folder that leads outside the system's folders keeps its files
// where they are and says so (21: no new store may take their names); one
// that is not there has nothing to keep.
TEST_F(RefusedStore, AFolderOutsideKeepsItsFilesAndOneMissingHasNone) {
  TempDir away;
  WriteFile(away / "pkg5.dm", "keep");
  ASSERT_EQ(symlink(away.Path.c_str(), (Root / "lnk").c_str()), 0);
  SetHandle(Key()->Handle, "pkg5.dm", Root / "lnk");
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), (u32)HRA6_FILE_FOLDER);
  EXPECT_EQ(ReadFile(away / "pkg5.dm"), "keep");
  const int outside = open(away.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(Contents(outside).size(), 1u) << "nothing set aside beside it";
  close(outside);
  SetHandle(Key()->Handle, "pkg5.dm", Root / "gone");
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u);
}

// Another process of the user exchanges the store's folder (main) with a
// link beside it to a folder outside that holds files of the store's names,
// while the store and its companion are set aside again and again: nothing
// outside is renamed; each file in the folder itself is either in place or
// set aside beside it, never both; an answer 0 set both aside, the store
// under the text walked to it, and any other answer left one in place.
TEST_F(RefusedStore, AFolderSwappedForALinkOutSetsNothingOutsideAside) {
  const u32 rounds = RaceRounds(300);
  TempDir away;
  WriteFile(away / "pkg5.dm", "keep");
  WriteFile(away / "pkg5.dmc", "keep");
  ASSERT_EQ(symlink(away.Path.c_str(), (Root / "lnk").c_str()), 0);
  const auto race = [&]() -> u32 {
    const int real = open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int outside = open(away.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (real < 0 || outside < 0) return 1000;
    const auto before = Contents(outside);
    u32 wrong = 0, kept = 0;
    FolderSwapper swapper(Dir.Path, Root / "lnk");
    for (u32 i = 0; i < rounds; ++i) {
      const std::string bytes = "store " + std::to_string(i);
      if (!WriteNamed(real, "pkg5.dm", bytes) || !WriteNamed(real, "pkg5.dmc", bytes + "c")) return 1000;
      const u32 r = Hrx2_Tz__TxKu__KeepRefused(&Brain, kN);
      const auto names = Contents(real);
      u32 aside = 0;
      for (const std::string file : {"pkg5.dm", "pkg5.dmc"}) {
        const std::string want = file == "pkg5.dm" ? bytes : bytes + "c";
        const bool here = names.count(file) && names.at(file) == want;
        u32 moved = 0;
        for (const auto& [name, what] : names)
          if (name.rfind(file + ".refused-", 0) == 0) moved += 1 + (what != want);
        wrong += here ? moved != 0 : moved != 1 || names.count(file);
        aside += !here;
      }
      char as[HRA6_PATH_ROOM];
      const std::string shown = Hrx2_Tz__TxKu__KeptAs(kN, as, sizeof as) ? as : "";
      if (r == 0) {
        ++kept;
        wrong += aside != 2 || shown.rfind(Dir / "pkg5.dm.refused-", 0) != 0 ||
                 !names.count(shown.substr(shown.rfind('/') + 1));
      } else {
        wrong += aside == 2;
      }
      for (const auto& [name, what] : names)
        if (name.find(".refused-") != std::string::npos) unlinkat(real, name.c_str(), 0);
    }
    const u32 swaps = swapper.Stop();
    wrong += Contents(outside) != before;
    printf("%u rounds, %u swaps: %u set aside\n", rounds, swaps, kept);
    close(real);
    close(outside);
    return wrong;
  };
  AsRootAndPlainUser({Root.Path, away.Path}, race);
}

// The names of the user's stores under the longest host parts: a host name
// of 64 bytes that are not UTF-8 gives the bounded part of 165 bytes, each
// such byte three ("\xef\xbf\xbd") and the part cut with a hash; the part of
// 147 bytes is the longest whose study store file keeps the plain kept name
// while its companion cannot; 144 the same for the attic; 64 letters fit.
std::string Part(u32 bytes) {
  std::string part;
  while (part.size() + 3 <= bytes) part += "\xef\xbf\xbd";
  return part + std::string(bytes - part.size(), 'h');
}

std::string StoreName(const char* kind, const std::string& part) {
  return std::string(kind) + "__0000__" + part + "____" + std::string(64, 'A') + ".dm";
}

struct LongPair {
  std::string Store, Why;
};

const std::vector<LongPair>& LongPairs() {
  static const std::vector<LongPair> pairs = {
      {StoreName("SELF", std::string(64, 'h')), "a host of 64 letters: both plain"},
      {StoreName("SELF", Part(147)), "the study's file fits the plain form, its companion not"},
      {StoreName("HISTORY", Part(144)), "the attic's file fits the plain form, its companion not"},
      {StoreName("SELF", Part(HRX2_HOST_PART_MOST)), "the study under the bounded part"},
      {StoreName("HISTORY", Part(HRX2_HOST_PART_MOST)), "the attic under the bounded part"},
  };
  return pairs;
}

class RefusedPair : public RefusedStore {
 protected:
  // The pair's files at name and name + "c", the handles naming them.
  // The handles' texts are made once a name: the store's text room is small.
  void Lay(const std::string& name) {
    if (name != Name) {
      SetHandle(Key()->Handle, name, Dir.Path);
      SetHandle(Key()->Handle2, name + "c", Dir.Path);
    }
    Name = name;
    StoreBytes = "store " + name;
    CompanionBytes = "companion " + name;
    WriteFile(Dir / Name, StoreBytes);
    WriteFile(Dir / (Name + "c"), CompanionBytes);
  }
  // The folder's names other than the pair's own, with their bytes.
  std::map<std::string, std::string> Kept() {
    std::map<std::string, std::string> kept = Held(Dir.Path);
    kept.erase(Name);
    kept.erase(Name + "c");
    return kept;
  }
  // Both files set aside: two kept names of one form that fit a file name,
  // the store's bytes and the companion's under them, nothing at the names.
  void ExpectBothAside(const std::map<std::string, std::string>& held,
                       const std::map<std::string, std::string>& before = {}) {
    EXPECT_EQ(held.count(Name) + held.count(Name + "c"), 0u) << "a file left at its name";
    auto kept = Kept();
    for (const auto& [name, bytes] : before) {
      EXPECT_EQ(kept.count(name) ? kept.at(name) : "(gone)", bytes) << name;
      kept.erase(name);
    }
    ASSERT_EQ(kept.size(), 2u);
    std::string store, companion;
    for (const auto& [name, bytes] : kept) (bytes == StoreBytes ? store : companion) = name;
    ASSERT_FALSE(store.empty());
    ASSERT_FALSE(companion.empty());
    EXPECT_EQ(kept.at(companion), CompanionBytes);
    for (const std::string& k : {store, companion}) {
      EXPECT_LE(k.size(), 255u) << k;
      EXPECT_EQ(k.find('/'), std::string::npos) << k;
    }
    // One form for both: the names differ only in the companion's "c" after
    // the extension, the time and counter the same.
    const size_t at = store.find(".dm.refused-");
    ASSERT_NE(at, std::string::npos) << store;
    EXPECT_EQ(companion, store.substr(0, at) + ".dmc" + store.substr(at + 3)) << store;
    const bool plain = store.rfind(Name + ".refused-", 0) == 0;
    EXPECT_EQ(plain, Name.size() + 1 + strlen(".refused-") + 16 <= 255) << store;
    if (!plain) {
      // The name's first bytes, "~" and 16 hex digits.
      const std::string head = store.substr(0, at);
      ASSERT_GT(head.size(), 17u);
      EXPECT_EQ(head[head.size() - 17], '~') << head;
      EXPECT_EQ(head.find_first_not_of("0123456789ABCDEF", head.size() - 16), std::string::npos) << head;
      EXPECT_EQ(Name.rfind(head.substr(0, head.size() - 17), 0), 0u) << head;
      EXPECT_NE((u8)Name[head.size() - 17] & 0xC0, 0x80u) << "cut inside a character";
    }
  }
  std::string Name, StoreBytes, CompanionBytes;
};

// Every store under every host part is set aside with its companion, and a
// second pair refused in the same second beside the first takes a counter
// and names of its own.
TEST_F(RefusedPair, StoresOfTheLongestHostPartsAreSetAsideWithTheirCompanions) {
  for (const LongPair& pair : LongPairs()) {
    SCOPED_TRACE(pair.Why);
    std::filesystem::remove_all(Dir.Path);
    ASSERT_EQ(mkdir(Dir.Path.c_str(), 0700), 0);
    Lay(pair.Store);
    ClearLog();
    ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
    ExpectBothAside(Held(Dir.Path));
    EXPECT_EQ(KeptLines(), 2u) << All();
    char as[HRA6_PATH_ROOM];
    ASSERT_TRUE(Hrx2_Tz__TxKu__KeptAs(kN, as, sizeof as));
    EXPECT_EQ(ReadFile(as), StoreBytes) << as;
    // Another pair at the same names: the first pair's kept names stay
    // theirs, with the bytes they hold.
    const auto kept_before = Kept();
    StoreBytes = "second " + StoreBytes;
    CompanionBytes = "second " + CompanionBytes;
    WriteFile(Dir / Name, StoreBytes);
    WriteFile(Dir / (Name + "c"), CompanionBytes);
    ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
    ExpectBothAside(Held(Dir.Path), kept_before);
  }
}

// The names the kept forms give: plain where both fit, bounded for both
// where either does not; the counter never makes a name too long, and two
// names that differ past the cut keep different bounded names.
TEST(KeptNames, PlainWhereTheyFitBoundedWithAHashWhereNot) {
  const std::string stamp = "20261218T103000Z";
  for (const LongPair& pair : LongPairs())
    for (u32 k : {1u, 2u, 99u, 100u}) {
      SCOPED_TRACE(pair.Why + ", counter " + std::to_string(k));
      char plain[HRA6_NAME_MAX + 1], bounded[HRA6_NAME_MAX + 1];
      const std::string ending = ".refused-" + stamp + (k > 1 ? "-" + std::to_string(k) : "");
      const std::string whole = pair.Store + ending;
      const u32 n = Hrx2_Tz__TxKu__KeptName(pair.Store.c_str(), stamp.c_str(), k, false, plain, sizeof plain);
      EXPECT_EQ(n, whole.size() <= 255 ? whole.size() : 0u);
      if (n) {
        EXPECT_EQ(std::string(plain), whole);
      }
      const u32 b = Hrx2_Tz__TxKu__KeptName(pair.Store.c_str(), stamp.c_str(), k, true, bounded, sizeof bounded);
      ASSERT_GT(b, 0u);
      ASSERT_LE(b, 255u);
      EXPECT_EQ(std::string(bounded).substr(b - ending.size()), ending);
      EXPECT_EQ(std::string(bounded).substr(b - ending.size() - 3, 3), ".dm");
    }
  char a[HRA6_NAME_MAX + 1], b[HRA6_NAME_MAX + 1];
  const std::string one = StoreName("SELF", Part(HRX2_HOST_PART_MOST)), two = one.substr(0, one.size() - 4) + "B.dm";
  ASSERT_GT(Hrx2_Tz__TxKu__KeptName(one.c_str(), stamp.c_str(), 1, true, a, sizeof a), 0u);
  ASSERT_GT(Hrx2_Tz__TxKu__KeptName(two.c_str(), stamp.c_str(), 1, true, b, sizeof b), 0u);
  EXPECT_STRNE(a, b);
  EXPECT_EQ(Hrx2_Tz__TxKu__KeptName(one.c_str(), stamp.c_str(), 0, true, a, sizeof a), 0u);
  EXPECT_EQ(Hrx2_Tz__TxKu__KeptName(one.c_str(), stamp.c_str(), 101, true, a, sizeof a), 0u);
  EXPECT_EQ(Hrx2_Tz__TxKu__KeptName(one.c_str(), stamp.c_str(), 1, true, a, 100), 0u) << "out too small";
}

// Each file call of the setting aside failed in turn (the errnos taking turns): both
// files set aside (answer 0) or both at their names (another answer), the
// bytes of each where it is, nothing else in the folder. With the call after
// the failed one failed too (the companion's way back), the store is still
// never kept without its companion: it stays at its name, which no new
// store takes.
TEST_F(RefusedPair, EachFailedCallLeavesBothFilesAsideOrBothInPlace) {
  // The errnos take turns; with ORVANTA_LONG_TESTS set, each call fails with each.
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  for (const std::string& name : {std::string("pkg5.dm"), LongPairs()[1].Store, LongPairs().back().Store})
    for (const bool twice : {false, true})
      for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
        int calls = 0, aside = 0, in_place = 0;
        for (int n = 1;; ++n) {
          const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
          SCOPED_TRACE(name.substr(0, 24) + (twice ? ", two calls" : ", call ") + std::to_string(n) + " failed with " +
                       strerror(error));
          std::filesystem::remove_all(Dir.Path);
          ASSERT_EQ(mkdir(Dir.Path.c_str(), 0700), 0);
          Lay(name);
          const CallFault run = FailCall([&] { return (int)Hrx2_Tz__TxKu__KeepRefused(&Brain, kN); }, n, error, false,
                                         [&] {
                                           orvanta_test::call_faults::TheWatch().Then = twice ? 1 : 0;
                                           orvanta_test::call_faults::TheWatch().ThenError = error;
                                         });
          ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
          const auto held = Held(Dir.Path);
          if (run.Answer == 0) {
            ++aside;
            ExpectBothAside(held);
          } else {
            ++in_place;
            // 21: a folder the walk could not reach.
            EXPECT_TRUE(run.Answer == (int)ORV_WRONG_KIND || run.Answer == (int)HRA6_FILE_FOLDER) << run.Answer;
            EXPECT_EQ(held.count(Name) ? held.at(Name) : "(gone)", StoreBytes) << "answer " << run.Answer;
            // Only a second failure, on the companion's way back, leaves the
            // companion under its kept name: never the store.
            const auto kept = Kept();
            if (!twice || held.count(Name + "c")) {
              EXPECT_EQ(held.count(Name + "c") ? held.at(Name + "c") : "(gone)", CompanionBytes);
              EXPECT_TRUE(kept.empty()) << kept.begin()->first;
            } else {
              ASSERT_EQ(kept.size(), 1u);
              EXPECT_EQ(kept.begin()->second, CompanionBytes);
            }
          }
          if (!run.Reached) {
            EXPECT_EQ(run.Answer, 0);
            calls = run.Calls;
            break;
          }
          if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(calls, 4) << "the calls were watched";
        EXPECT_GT(in_place, 0);
        EXPECT_GT(aside, 0) << "a failure it gets past";
      }
}

#if ORVANTA_ALLOCATIONS_FAILED
// The log's record is the test's own work: its allocations are not failed.
void LogExempt(HriKx_v* ctx, u32 code, const char* format, ...) {
  const bool exempt = orvanta_test::tAllocationFault.Exempt;
  orvanta_test::tAllocationFault.Exempt = true;
  char text[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  RecordLog(ctx, code, "%s", text);
  orvanta_test::tAllocationFault.Exempt = exempt;
}

// Each allocation failed in turn: the same rule.
TEST_F(RefusedPair, EachFailedAllocationLeavesBothFilesAsideOrBothInPlace) {
  ASSERT_EQ(SyKi_l.MoDz, &Launch);
  Launch.Log = LogExempt;
  for (const std::string& name : {std::string("pkg5.dm"), LongPairs().back().Store}) {
    for (int n = 0;; ++n) {
      SCOPED_TRACE(name.substr(0, 24) + ", allocation " + std::to_string(n + 1) + " failed");
      std::filesystem::remove_all(Dir.Path);
      ASSERT_EQ(mkdir(Dir.Path.c_str(), 0700), 0);
      Lay(name);
      orvanta_test::AllocationFault& fault = orvanta_test::tAllocationFault;
      fault.Failed = false, fault.Left = n;
      const u32 r = Hrx2_Tz__TxKu__KeepRefused(&Brain, kN);
      fault.Left = -1;
      const auto held = Held(Dir.Path);
      if (r == 0) {
        ExpectBothAside(held);
      } else {
        EXPECT_EQ(held.count(Name) ? held.at(Name) : "(gone)", StoreBytes);
        EXPECT_EQ(held.count(Name + "c") ? held.at(Name + "c") : "(gone)", CompanionBytes);
        EXPECT_TRUE(Kept().empty());
      }
      if (!fault.Failed) {
        EXPECT_EQ(r, 0u);
        break;
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}
#endif

}  // namespace
