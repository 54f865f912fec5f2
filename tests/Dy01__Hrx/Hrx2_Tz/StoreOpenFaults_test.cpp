// A store's open with each of its system calls failed in turn, as the kernel
// fails it (CallFaults.h): the store file and its companion on disk, every
// count, the errors a disk or a process meets. A failure of the system is
// neither "no file" (25: a new store would be made and saved over it) nor
// damage (26: it would be set aside): the open answers HRX2_STORE_KEPT, says
// which file, which call and why, and both files stay byte for byte as they
// were, with nothing beside them. The same files then open whole.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CallFaults.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::CallErrors;
using orvanta_test::CallFault;
using orvanta_test::FailCall;
using orvanta_test::Held;
using orvanta_test::StorePackage;

class StoreOpenFaults : public StorePackage {};

TEST_F(StoreOpenFaults, EachCallTheSystemFailsKeepsBothFilesAndIsNeitherAbsentNorDamage) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  CloseFiles();
  Key()->Revision = 0;  // as a new process opens it
  const std::map<std::string, std::string> main = Held(Dir.Path), fallback = Held(Fallback.Path);
  ASSERT_EQ(main.size(), 2u) << "the store file and its companion";
  ASSERT_FALSE(main.at("pkg5.dmc").empty()) << "a companion that holds blocks";
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
    int calls = 0, kept = 0;
    for (int n = 1;; ++n) {
      const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
      const CallFault run = FailCall(
          [&] {
            const u32 r = Hrx2_Tz__TxKu__Open(&Brain, kN);
            // The failure the open names: its errno, or -1.
            const Hrx2_Tz__OpenFailure* f = Hrx2_Tz__TxKu__LastOpenFailure();
            if (r == HRX2_STORE_KEPT && (f->Error != error || f->Package != kN)) return 1000 + f->Error;
            return (int)r;
          },
          n, error);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      EXPECT_EQ(Held(Dir.Path), main) << "call " << run.Failed << " failed; answer " << run.Answer;
      EXPECT_EQ(Held(Fallback.Path), fallback);
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 0);
        calls = run.Calls;
        break;
      }
      // A call whose failure the open got past (the walk's second way to a
      // folder) opens the files as they are. The open of a regular file
      // still names a status or status-flags call it could not make EINVAL
      // ("not a regular file"): kept all the same.
      const bool status = run.Failed == SYS_newfstatat || run.Failed == SYS_fstat || run.Failed == SYS_statx ||
                          run.Failed == SYS_fcntl;
      EXPECT_TRUE(run.Answer == 0 || run.Answer == (int)HRX2_STORE_KEPT || (status && run.Answer == 1000 + EINVAL))
          << "call " << run.Failed << " failed; answer " << run.Answer;
      kept += run.Answer != 0;
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(calls, 5) << "the open's calls were watched";
    EXPECT_GT(kept, calls / 2) << "of " << calls << " calls";
  }
  // The files left as they were open whole.
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
}

}  // namespace
