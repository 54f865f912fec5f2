/*
 * Checks the package lookup: which file names are accepted, how the search walks its locations,
 * and what counts as a usable candidate. The search tests build a request from the fixture and
 * pass it to FileGet repeatedly; each call tries one location and the request's indexes carry the
 * progress to the next. Other tests call the candidate check directly, to judge one path without
 * the search. Log lines are matched as well as answers, so changing their wording breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <sys/stat.h>

#include "../../Dy01__Hrx/Hrx2_Tz/PackageSupport.h"
#include "CallFaults.h"
#include "Hra6_Ku.h"

using namespace orvanta_test;
using namespace package_test;

namespace {

TEST(FileNames, ForbiddenAndPortableCharacters) {
  struct Case {
    std::string Name;
    int Valid, Portable;
  };
  // Portable is the stricter test: a space, braces, a caret, a backtick or bytes above 0x7f leave
  // a name valid but not portable, and no row is portable without being valid.
  const Case cases[] = {
      {"SyKwi.000.dm", 1, 1}, {"a:b", 0, 0},         {"a/b", 0, 0},       {"a\tb", 0, 0},
      {"a\\b", 0, 0},         {"a?b", 0, 0},         {"a*b", 0, 0},       {"a|b", 0, 0},
      {"a\"b", 0, 0},         {"a<b", 0, 0},         {"a>b", 0, 0},       {"a,b", 0, 0},
      {"a;b", 0, 0},          {"a\x1f", 0, 0},       {"a b", 1, 0},       {"a{b}", 1, 0},
      {"a^b", 1, 0},          {"a`b", 1, 0},         {"caf\xc3\xa9", 1, 0}, {"a-b_c.d", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hra6_Ku__FileNameValid(nullptr, c.Name.c_str(), (u32)c.Name.size()), c.Valid) << c.Name;
    EXPECT_EQ(Hra6_Ku__FileNamePortable(nullptr, c.Name.c_str(), (u32)c.Name.size()), c.Portable) << c.Name;
  }
  EXPECT_EQ(Hra6_Ku__FileNameValid(nullptr, "ab:c", 2), 1) << "only the first length bytes count";
}

// One primary folder, one local folder and four remote locations make six places to try, hence the
// "/6" in the expected log lines.
class FileGet : public PackageEnv {
 protected:
  char Name[HRX2_NAME_BUFFER] = "SyKwi.000.dm";
  const char* LocalFolders[1] = {};
  const char* Remote[4] = {"https://127.0.0.1:1/a/", "https://127.0.0.1:1/b/", "https://127.0.0.1:1/c/",
                           "https://127.0.0.1:1/d/"};
  // The request borrows pointers into the fixture, so it must not outlive the test, and a later
  // change to Name shows through requests already built. Zeroed indexes make a new request start
  // again at the primary folder.
  Hrx2_Tz__PackageRequest Request(u8 flags) {
    LocalFolders[0] = Local.c_str();
    Hrx2_Tz__PackageRequest r{};
    r.Flags = flags;
    r.LocalFolders = LocalFolders;
    r.LocalCount = 1;
    r.RemoteLocations = Remote;
    r.RemoteCount = 4;
    r.Name = Name;
    r.Folder = Branded.c_str();
    return r;
  }
};

TEST_F(FileGet, FoundInThePrimaryFolderAtOnce) {
  WriteFile(Branded + "SyKwi.000.dm", "package");
  Hrx2_Tz__PackageRequest r = Request(0x10);
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &r), ORV_OK);
  // The size is reported even though the bytes are not loaded: "package" is 7 long.
  EXPECT_EQ(r.LoadedSize, 7u);
  EXPECT_EQ(r.Data, nullptr) << "without flag 8 nothing is read";
  EXPECT_GT(r.StartTime, 0.0);
  auto found = Find("FILEGET[ 1/6 ]_FOUND: SyKwi.000.dm ", 177);
  ASSERT_EQ(found.size(), 1u) << All();
  EXPECT_NE(found[0].Text.find(" @ " + Branded), std::string::npos);
}

TEST_F(FileGet, EveryLocationMissesThenAllFailed) {
  Hrx2_Tz__PackageRequest r = Request(0x18);
  // Call 1 tries the primary folder, call 2 the local one and calls 3 to 6 the remote ones; only
  // the seventh, with nothing left, answers ALL_FAILED.
  for (int call = 1; call <= 6; ++call) EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &r), ORV_NOT_FOUND) << call;
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &r), ORV_ALL_FAILED);
  EXPECT_EQ(Find("]_MISS: SyKwi.000.dm", 177).size(), 6u) << All();
  EXPECT_EQ(Find("FILEGET[ 6/6 ]_MISS: SyKwi.000.dm", 177).size(), 1u) << All();
  EXPECT_EQ(Find("FILEGET ALL_FAILED ( No More Locations to Try ): Fo=[ ToKa_1 Kry_0 Gwo_4 ] Va=SyKwi.000.dm", 183)
                .size(),
            1u)
      << All();
  // Both indexes now equal their counts, 1 and 4, which marks the lists as used up.
  EXPECT_EQ(r.LocalIndex, 1);
  EXPECT_EQ(r.RemoteIndex, 4);
  EXPECT_STREQ(Remote[0], "https://127.0.0.1:1/a/") << "nothing worked, so nothing is reordered";
}

TEST_F(FileGet, LocalFindMovesIntoThePrimaryFolderOnlyWithFlag0x10) {
  WriteFile(Local + "SyKwi.000.dm", "local package");
  // This request must run before the one with 0x10, which needs the file still in the local
  // folder.
  Hrx2_Tz__PackageRequest keep = Request(0x08);
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &keep), ORV_NOT_FOUND);
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &keep), ORV_OK);
  ASSERT_NE(keep.Data, nullptr);
  EXPECT_EQ(std::string((const char*)keep.Data, keep.LoadedSize), "local package");
  // The loaded bytes belong to the caller, who releases them with free.
  free(keep.Data);
  EXPECT_TRUE(FileExists(Local + "SyKwi.000.dm"));
  EXPECT_FALSE(FileExists(Branded + "SyKwi.000.dm"));
  auto found = Find("FILEGET[ 2/6 ]_FOUND: SyKwi.000.dm ", 177);
  ASSERT_EQ(found.size(), 1u) << All();
  EXPECT_NE(found[0].Text.find(" @ " + Local), std::string::npos);

  Hrx2_Tz__PackageRequest move = Request(0x18);
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &move), ORV_NOT_FOUND);
  EXPECT_EQ(SyKi_l.MoDz->FileGet(nullptr, &move), ORV_OK);
  free(move.Data);
  EXPECT_FALSE(FileExists(Local + "SyKwi.000.dm"));
  EXPECT_EQ(ReadFile(Branded + "SyKwi.000.dm"), "local package");
  EXPECT_EQ(Find("CONTENT RELOCATED: " + Branded + "SyKwi.000.dm from " + Local + "SyKwi.000.dm", 178).size(), 1u)
      << All();
}

// A file that reads short is one the system failed to read, never a
// candidate made of the part that came: the judge of its bytes would take it
// for damaged and remove it. A sysfs file says 4,096 bytes and holds a few.
TEST_F(FileGet, AShortReadIsAFailureNotACandidate) {
  const char* path = "/sys/devices/system/cpu/online";
  struct stat st;
  ASSERT_EQ(stat(path, &st), 0) << "no sysfs here";
  ASSERT_GT((u64)st.st_size, ReadFile(path).size()) << "the file no longer reads short";
  Hrx2_Tz__PackageRequest r = Request(0x08);
  // Cleared first, so that the EIO seen below comes from the check and not from an earlier call.
  errno = 0;
  EXPECT_EQ(Hra6_Ku__FileGetCheck(nullptr, path, &r), HRA6_CANDIDATE_UNREAD);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(r.Data, nullptr);
  EXPECT_EQ(r.LoadedSize, 0u);
  // Starts at a nonzero value so that the 0 expected below proves the failed read wrote it.
  u64 size = 7;
  EXPECT_EQ(SyKi_l.MoDz->FileRead(nullptr, path, &size), nullptr);
  EXPECT_EQ(size, 0u);
}

// A package at the primary name that the system fails to look at or read
// (each file call of the search's first step failed in turn, read or only
// looked at): found, or the search stopped with the file kept, never a miss,
// which would send the next location's download to its name; the file byte
// for byte as it was.
TEST_F(FileGet, APackageTheSystemFailsToLookAtIsNeverMissing) {
  const std::string path = Branded + "SyKwi.000.dm";
  WriteFile(path, "package");
  // 0x08 loads the bytes, while 0x00 only looks at the file, so the two passes can fail at
  // different calls.
  for (const u8 flags : {(u8)0x08, (u8)0x00}) {
    int n = 1;
    // There is no fixed bound: n grows until the search finishes before making an nth watched
    // call, so calls added later are covered too.
    for (;; ++n) {
      const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE("flags " + std::to_string(flags) + ", call " + std::to_string(n) + " failed with " +
                   strerror(error));
      const CallFault run = FailCall(
          [&] {
            // Built anew in each run, because a request already used would go on to the next
            // location instead of the primary folder.
            Hrx2_Tz__PackageRequest r = Request(flags);
            const int answer = SyKi_l.MoDz->FileGet(nullptr, &r);
            free(r.Data);
            return answer;
          },
          n, error);
      EXPECT_TRUE(run.Answer == ORV_OK || run.Answer == HRA6_FILEGET_UNREAD)
          << "answer " << run.Answer << ", call " << run.Failed << " failed";
      EXPECT_EQ(ReadFile(path), "package");
      // No call was failed in this run, so the plain answer is required and the loop can end.
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, ORV_OK);
        break;
      }
    }
    // If n stayed at 1, no call was intercepted and the checks above would have passed without
    // testing a failure.
    EXPECT_GT(n, 1) << "the search's calls were watched";
  }
}

TEST_F(FileGet, EmptyFilesAndBadNamesAreNoCandidates) {
  WriteFile(Branded + "SyKwi.000.dm", "");
  Hrx2_Tz__PackageRequest r = Request(0x08);
  EXPECT_EQ(Hra6_Ku__FileGetCheck(nullptr, (Branded + "SyKwi.000.dm").c_str(), &r), 0);
  EXPECT_EQ(r.Data, nullptr);
  Hrx2_Tz__PackageRequest s = Request(0);
  EXPECT_EQ(Hra6_Ku__FileGetCheck(nullptr, (Branded + "SyKwi.000.dm").c_str(), &s), 0);
  EXPECT_EQ(s.LoadedSize, 0u);

  // The file exists and holds a byte, so the refusal comes from its name and not from a missing or
  // empty file.
  WriteFile(Branded + "a:b", "x");
  strcpy(Name, "a:b");
  Hrx2_Tz__PackageRequest bad = Request(0);
  EXPECT_EQ(Hra6_Ku__FileGetCheck(nullptr, (Branded + "a:b").c_str(), &bad), 0);
}

}  // namespace
