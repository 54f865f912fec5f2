// Lookups without a gate into the user's study (StudyStore.h: package 4,
// seven collections of 300 items of 32 bytes loaded on first use, sixteen
// lookers) while other brains close and open it, save it, or give its
// blocks' memory back. One table, each way beside the lookups:
// - close and open again from the unchanged files, round after round;
// - saves beside another brain clearing the item blocks under their records'
//   gates all along, as a reset gives memory back (the files keep the
//   bytes), collection 16 resized before each save so that the blocks after
//   it move in the new file;
// - the clears alone;
// - close, open and save, round after round (a lookup that began before a
//   close reaches its block after the open, beside the save's walk);
// - the close and open rounds without lookers: the control.
// A lookup answers the item's bytes, or nothing only when it met a close (the
// lookers hold their package loads, so that one that begins with the study
// closed answers nothing without a report); beside the saves and the clears
// every lookup answers the bytes. No lookup notes the study damaged or
// reports a fatal error; every save answers 0, and the files read back
// whole; once every brain has passed its quiet point and the study is
// closed, all its memory is in the pool.
//
// Round counts (and a bound of a few seconds) keep `make test` short;
// ORVANTA_STUDY_ROUNDS=full runs the longer counts (3,000 closes, 500 saves,
// 10 s of clears) whatever they take.
#include <optional>

#include "StudyStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvanta_test::StudyStore;

enum Way : u32 { kCloses, kSaves, kClears, kClosesAndSaves };
struct Row {
  const char* Name;
  Way What;
  u32 Lookers;
  u32 Rounds, FullRounds;  // closes or saves; for the clears, milliseconds
};
void PrintTo(const Row& r, std::ostream* out) { *out << r.Name; }

class StudyBesideLookups : public StudyStore, public ::testing::WithParamInterface<Row> {};

TEST_P(StudyBesideLookups, AnswerTheItemsOrNothingAndGiveEverythingBack) {
  const Row& row = GetParam();
  const u32 rounds = Full() ? row.FullRounds : row.Rounds;
  // Every collection holds what it says.
  ASSERT_EQ(StudyItems(kFirst)->Most, kStudyItems);
  ASSERT_EQ(StudyItems(kFirst + kCount - 1)->Most, kStudyItems);
  u32 round = 0;
  u64 failed = 0;
  {
    Lookers lookers(this, row.Lookers);
    // The clearing brain clears on and on, beside the saves or alone.
    std::optional<Clearing> clearing;
    if (row.What != kCloses) clearing.emplace(this, std::chrono::milliseconds(0));
    if (row.What == kClears) {
      const Clock::time_point start = Clock::now();
      // This brain passes its quiet points while it waits, as the closes'
      // rounds do: online without one for the 10 s of the full count, it
      // kept every block the clears retired from going back, and millions
      // of the lookers' loads answered nothing.
      while (Clock::now() - start < std::chrono::milliseconds(rounds)) {
        lookers.Some();
        Hrx2_Tz__QuietPoint(&Brain);
      }
      round = clearing->Clears;
    } else {
      // A few seconds' worth at most on a slow machine (or under the sanitizer).
      const Clock::time_point start = Clock::now();
      auto more = [&] { return round < rounds && (Full() || Clock::now() - start < std::chrono::seconds(5)); };
      for (; more() && failed == 0; ++round) {
        lookers.Some();
        if (row.What == kSaves || row.What == kClosesAndSaves) {
          ResizeLead(round);
          if (HasFatalFailure()) break;
          failed = Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy);
          if (row.What == kSaves || failed) continue;
          lookers.Some();
        }
        ++Shut;
        failed = Close();
        Hrx2_Tz__QuietPoint(&Brain);
        lookers.Some();
        if (failed == 0) failed = Hrx2_Tz__TxKu__Open(&Brain, kStudy);
        Hrx2_Tz__QuietPoint(&Brain);
        ++Shut;
      }
    }
    if (clearing) clearing->Stop();
    lookers.Stop();
  }
  if (HasFatalFailure()) return;
  EXPECT_EQ(failed, 0u) << "round " << round << "\n" << All();
  ExpectAnswersRight(row.What == kCloses || row.What == kClosesAndSaves);
  if (row.Lookers) {
    EXPECT_GT(Read, 0u);
  }
  // The files hold every item, whatever the saves met.
  ReadBackFromTheFiles();
  if (HasFatalFailure()) return;
  // Every brain has passed its quiet point: with the study closed, all its
  // memory is in the pool, the blocks lookups loaded beside the closes too.
  ASSERT_EQ(Close(), 0u) << All();
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(Pool->ListBytes[HRX6_TIHO], FreeClosed) << "memory of the closed study not back in the pool";
}

const Row kRows[] = {
    {"Closes", kCloses, StudyStore::kLookers, 300, 3000},
    {"SavesBesideClears", kSaves, StudyStore::kLookers, 60, 500},
    {"Clears", kClears, StudyStore::kLookers, 1000, 10000},
    {"ClosesAndSaves", kClosesAndSaves, StudyStore::kLookers, 100, 1000},
    {"ClosesWithoutLookers", kCloses, 0, 300, 3000},
};

INSTANTIATE_TEST_SUITE_P(Rounds, StudyBesideLookups, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
