// What a file being created holds once something else happened beside its
// writes: a read on its request (by its writer or another brain, at its
// position or away from it, of fewer bytes than the stream buffers, as many,
// or more), or a full disk at each moment of its life. Every close commits
// exactly the bytes written or answers non-zero and leaves the old file byte
// for byte; no part file and no descriptor stays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "FileRequests.h"
#include "FullDisk.h"

using namespace orvanta_test;

namespace {

// The stream buffer of a file on these file systems (its block size).
constexpr u32 kBuffered = 4096;

// A read beside the writes answers 26 and changes nothing the file will hold,
// however the file's stream ends after it.
TEST_F(FileRequests, AReadBesideAFileBeingCreatedChangesNothingItHolds) {
  enum End { kWritersClose, kOthersCloseAfterWhole, kOthersOpenAfterWhole, kWritersNextCreateAfterWhole };
  const struct {
    const char* What;
    End How;
  } kEnds[] = {{"the writer's close", kWritersClose},
               {"another brain's close after Whole", kOthersCloseAfterWhole},
               {"another brain's open after Whole", kOthersOpenAfterWhole},
               {"the writer's next create after Whole", kWritersNextCreateAfterWhole}};
  const u32 kLengths[] = {10, kBuffered, 4 * kBuffered};
  const std::string file = Inside + "g", kFirst(100, 'a'), kThen(4870 - 100, 'b');
  OtherBrain other(3);
  const int descriptors = OpenDescriptors();
  for (const auto& end : kEnds)
    for (const u32 length : kLengths)
      for (const bool at_position : {true, false})
        for (const bool by_other : {false, true}) {
          SCOPED_TRACE(testing::Message() << end.What << "; " << (by_other ? "another brain" : "the writer")
                                          << " reads " << length << " bytes " << (at_position ? "at" : "away from")
                                          << " the position");
          WriteFile(file, "OLD");
          Hra6_Ku__FileRequest r = Request();
          u64 at = 0;
          ASSERT_EQ(Create(r, "g"), 0u);
          ASSERT_EQ(Append(r, kFirst, &at), 0u);
          std::vector<char> got(length);
          HriKx_v* reader = by_other ? &other.Ctx : &Brain;
          EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(reader, &r, at_position ? kFirst.size() : 0, got.data(), length),
                    26u);
          EXPECT_EQ(Append(r, kThen, &at), 0u) << "the writes go on";
          EXPECT_EQ(at, kFirst.size());
          const std::string written = kFirst + kThen;
          switch (end.How) {
            case kWritersClose:
              EXPECT_EQ(Close(r), 0u);
              break;
            case kOthersCloseAfterWhole:
              ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
              EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r), 0u);
              EXPECT_EQ(Close(r), 0u) << "the writer's close finds its file committed";
              break;
            case kOthersOpenAfterWhole: {
              ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
              ASSERT_EQ(Hra6_Ku__SuKro__TraYaAt(&other.Ctx, &r, Inside.c_str(), "g"), 0u);
              std::string back(written.size(), '?');
              EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&other.Ctx, &r, 0, back.data(), (u32)back.size()), 0u);
              EXPECT_TRUE(SameBytes(back, written));
              EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r), 0u);
              break;
            }
            case kWritersNextCreateAfterWhole:
              ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
              ASSERT_EQ(Create(r, "h"), 0u);
              EXPECT_EQ(Close(r), 0u);
              break;
          }
          EXPECT_TRUE(SameBytes(ReadFile(file), written));
          EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
          EXPECT_EQ(OpenDescriptors(), descriptors);
          if (HasFailure()) return;
        }
}

// A full disk (a small tmpfs holding the old 3,000-byte "f") at each moment
// of a created file's life: every close of it answers 26 and "f" keeps its
// old bytes, also for a writer whose own write failed and one whose file
// another brain's close failed to commit. One row with room shows the steps
// themselves commit.
TEST_F(FileRequests, AFullDiskAtEachMomentKeepsTheOldFileAndEveryCloseSaysSo) {
  enum Act { kFill, kCreate, kAppend, kAppends, kOthersAppend, kOthersRead, kWhole, kOthersClose, kClose };
  struct Step {
    Act Do;
    u32 Bytes;   // an append's, a read's
    u32 Answer;  // kAppends: what the last one answers (the first ones 0 until one answers 26)
  };
  const struct {
    const char* What;
    std::vector<Step> Steps;
    bool Kept;  // the old bytes stay (else the writes are the file)
  } kCases[] = {
      {"room all along", {{kCreate, 0, 0}, {kAppend, 100, 0}, {kAppend, 100, 0}, {kClose, 0, 0}}, false},
      {"full before the writes", {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppend, 100, 0}, {kClose, 0, 26}}, true},
      {"full between the writes",
       {{kCreate, 0, 0}, {kAppend, 100, 0}, {kFill, 0, 0}, {kAppend, 100, 0}, {kClose, 0, 26}},
       true},
      {"full before the close",
       {{kCreate, 0, 0}, {kAppend, 100, 0}, {kAppend, 100, 0}, {kFill, 0, 0}, {kClose, 0, 26}},
       true},
      {"full, and another brain reads at the position",
       {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppend, 100, 0}, {kOthersRead, 10, 26}, {kClose, 0, 26}},
       true},
      {"full, said whole, another brain's close",
       {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppend, 100, 0}, {kWhole, 0, 0}, {kOthersClose, 0, 26}, {kClose, 0, 26}},
       true},
      {"full, the writer's own write fails",
       {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppend, 65536, 26}, {kWhole, 0, 26}, {kClose, 0, 26}},
       true},
      {"full, many small writes until one fails",
       {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppends, 100, 26}, {kClose, 0, 26}},
       true},
      {"full, another brain's write fails",
       {{kFill, 0, 0}, {kCreate, 0, 0}, {kAppend, 100, 0}, {kOthersAppend, 65536, 26}, {kClose, 0, 26}},
       true},
  };
  const std::string folder = Inside + "full", file = folder + "/f", old(3000, 'o');
  OtherBrain other(3);
  const int descriptors = OpenDescriptors();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.What);
    std::unique_ptr<FullDisk> disk = std::make_unique<FullDisk>(folder, "256k");
    if (!disk->Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    WriteFile(file, old);
    Hra6_Ku__FileRequest r = Request();
    std::string written;
    for (const Step& s : c.Steps) {
      SCOPED_TRACE(testing::Message() << "step " << (&s - c.Steps.data()));
      const std::string bytes(s.Bytes, (char)('a' + written.size() % 26));
      u64 at = 0;
      std::vector<char> got(s.Bytes);
      switch (s.Do) {
        case kFill:
          disk->Fill();
          break;
        case kCreate:
          ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, (folder + "/").c_str(), "f"), s.Answer);
          break;
        case kAppend:
          EXPECT_EQ(Append(r, bytes, &at), s.Answer);
          written += bytes;
          break;
        case kAppends: {
          u32 answer = 0, after_failure = 0;
          for (int i = 0; i < 100; ++i) {
            const u32 a = Append(r, bytes, &at);
            if (answer && a == 0) ++after_failure;
            answer = answer ? answer : a;
          }
          EXPECT_EQ(answer, s.Answer);
          EXPECT_EQ(after_failure, 0u) << "no write goes in after one failed";
          break;
        }
        case kOthersAppend:
          EXPECT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&other.Ctx, &r, &at, bytes.data(), (u32)bytes.size(), 1), s.Answer);
          break;
        case kOthersRead:
          EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&other.Ctx, &r, written.size(), got.data(), s.Bytes), s.Answer);
          break;
        case kWhole:
          EXPECT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), s.Answer);
          break;
        case kOthersClose:
          EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r), s.Answer);
          break;
        case kClose:
          EXPECT_EQ(Close(r), s.Answer) << "the writer's close";
          break;
      }
    }
    EXPECT_TRUE(SameBytes(ReadFile(file), c.Kept ? old : written));
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
    EXPECT_EQ(OpenDescriptors(), descriptors);
    disk.reset();
    if (HasFailure()) return;
  }
}

}  // namespace
