// Lookups without a gate into the user's study (package 4) while other
// brains close and open it, save it, or give its blocks' memory back. The
// study holds seven collections of 300 items of 32 bytes, saved, then closed
// and opened again so that every item block loads on first use; sixteen
// brains look items up (the resolver, and the typed fetch with its resident
// path) between quiet points. One table, each way beside the lookups:
// - close and open again from the unchanged files, round after round;
// - saves beside another brain clearing the item blocks under their records'
//   gates, as a reset gives memory back (the files keep the bytes);
// - the clears alone;
// - the close and open rounds without lookers: the control.
// A lookup answers the item's bytes or nothing (the study closed, or its
// block given back under it); no lookup notes the study damaged or reports
// a fatal error (the lookers hold their package loads, so that one that
// begins with the study closed answers nothing without a report); every
// save answers 0, and the files read back whole; once every brain has passed
// its quiet point and the study is closed, all its memory is in the pool.
//
// Round counts (and a bound of a few seconds) keep `make test` short;
// ORVANTA_STUDY_ROUNDS=full runs the longer counts (3,000 closes, 500 saves,
// 10 s of clears) whatever they take.
#include <stdlib.h>

#include <mutex>

#include "Hrx1_To.h"
#include "Resolution.h"
#include "SaveSweep.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvanta_test::SaveSweep;

constexpr u32 kStudy = TXKU_STUDY;
constexpr u32 kFirst = 8, kCount = 7;  // collections 8 to 14
constexpr u32 kItems = 300, kItemSize = 32;
constexpr u32 kLookers = 16;

u8 ByteOf(u32 c, u32 i, u32 j) { return (u8)(c * 131 + i * 7 + j * 13 + (i >> 3)); }

enum Way : u32 { kCloses, kSaves, kClears };
struct Row {
  const char* Name;
  Way What;
  u32 Lookers;
  u32 Rounds, FullRounds;  // closes or saves; for the clears, milliseconds
};
void PrintTo(const Row& r, std::ostream* out) { *out << r.Name; }

bool Full() {
  const char* v = getenv("ORVANTA_STUDY_ROUNDS");
  return v && std::string(v) == "full";
}

// The save sweeps' fixture gives the private folder in memory (a save's
// length is its walk) and the brains; the study is made beside package 5.
class StudyBesideLookups : public SaveSweep, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    Hrx2_Tz__TxKu__DamageClear();
    Hrx2_Tz__TxKu__DamageForgetHere();
    Launch.Fatal = orvanta_test::RecordFatal;
    MakePackage(kStudy);
    if (HasFatalFailure()) return;
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(kStudy);
    ASSERT_NE(key, nullptr);
    SetHandle(key->Handle, "study.dm", Memory);
    SetHandle(key->Handle2, "study.dmc", Memory);
    for (u32 c = kFirst; c < kFirst + kCount; ++c) {
      JxKo__Ti_t* jx = MakeCollection(kStudy, c, 700 + c, kItemSize, kItems, 0);
      ASSERT_NE(jx, nullptr);
      for (u32 i = 0; i < kItems; ++i)
        for (u32 j = 0; j < kItemSize; ++j) jx->JxKz_KuTi.Data[i * kItemSize + j] = ByteOf(c, i, j);
    }
    // The closing brain: its editor names the study.
    WorkOn(30, TxVx_Make(kStudy, 1));
    Closer = OtherBrain(4);
    Closer.Mind = Brain.Mind;
    Brain.Mind = nullptr;
    Clearer = OtherBrain(6);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy), 0u) << All();
    // What the closed study leaves in the pool; then open, nothing loaded.
    ASSERT_EQ(Close(), 0u) << All();
    Hrx2_Tz__QuietPoint(&Brain);
    ASSERT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
    FreeClosed = Pool->ListBytes[HRX6_TIHO];
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kStudy), 0u) << All();
    ASSERT_EQ(StudyItems(kFirst)->Data, nullptr) << "items loaded by the open";
  }

  void TearDown() override {
    Hrx2_Tz__TxKu__DamageClear();
    Hrx2_Tz__TxKu__DamageForgetHere();
    StoreFixture::CloseStoreFiles(kStudy);
    SaveSweep::TearDown();
  }

  KuTi* StudyItems(u32 c) { return &Collection(kStudy, c)->JxKz_KuTi; }
  u64 Close() { return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer); }

  // The clearing brain gives every item block's memory back, each under its
  // collection record's gate.
  void ClearAll() {
    for (u32 c = kFirst; c < kFirst + kCount; ++c) {
      JxKo__Ti_t* jx = Hrz_YxTo__Ya__TxKo__Chy_p(&Clearer, YXTO_B2, 1, TxVx_Make(kStudy, c), 0);
      if (!jx) continue;
      KuTi__HrxChx(&Clearer, &jx->JxKz_KuTi);
      Hrz_YxTo__Yi__Chy(&Clearer, YXTO_B2);
    }
    Hrx2_Tz__QuietPoint(&Clearer);
  }

  // One lookup of item i of collection c: its bytes, or nothing.
  void Look(HriKx_v* ctx, u32 n) {
    const u32 c = kFirst + n % kCount, i = (n / kCount * 37) % kItems;
    const u32 id = TxVx_Make(kStudy, c);
    const ToVy r{i, id, {700 + c, Tx_TiJy__JxKz_k}};
    const u8* item = (const u8*)(n & 1 ? Jx_Te__JxKz_p(ctx, id, i, 0) : TxKu__ToVy__Resolve(ctx, &r, 0));
    ctx->Status = 0;
    if (!item) {
      ++Nothing;
      return;
    }
    for (u32 j = 0; j < kItemSize; ++j)
      if (item[j] != ByteOf(c, i, j)) {
        std::lock_guard<std::mutex> lock(WrongMutex);
        if (Wrong.empty())
          Wrong = "item " + std::to_string(i) + " of collection " + std::to_string(c) + " byte " +
                  std::to_string(j) + " reads " + std::to_string(item[j]);
        ++Wrongs;
        return;
      }
    ++Read;
  }

  // Every item of every collection as the files have it, through a close
  // and an open.
  void ReadBackFromTheFiles() {
    ASSERT_EQ(Close(), 0u) << All();
    Hrx2_Tz__QuietPoint(&Brain);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kStudy), 0u) << All();
    for (u32 c = kFirst; c < kFirst + kCount; ++c)
      for (u32 i = 0; i < kItems; ++i) {
        const u8* item = (const u8*)Jx_Te__JxKz_p(&Brain, TxVx_Make(kStudy, c), i, 0);
        ASSERT_NE(item, nullptr) << "collection " << c << " item " << i << "\n" << All();
        for (u32 j = 0; j < kItemSize; ++j)
          ASSERT_EQ(item[j], ByteOf(c, i, j)) << "collection " << c << " item " << i << " byte " << j;
      }
  }

  HriKx_v Clearer{};
  u32 FreeClosed = 0;
  std::atomic<u64> Read{0}, Nothing{0}, Wrongs{0};
  std::mutex WrongMutex;
  std::string Wrong;
};

TEST_P(StudyBesideLookups, AnswerTheItemsOrNothingAndGiveEverythingBack) {
  const Row& row = GetParam();
  const u32 rounds = Full() ? row.FullRounds : row.Rounds;
  std::atomic<bool> stop{false};
  std::atomic<u64> looks{0};
  std::vector<std::thread> lookers;
  for (u32 b = 0; b < row.Lookers; ++b)
    lookers.emplace_back([&, b] {
      HriKx_v ctx = OtherBrain(10 + b);
      // A lookup that begins with the study closed answers nothing without
      // the loader's report (as the dumps' lookups do).
      Hrx2_Tz__PackageLoadsHold(1);
      for (u32 n = b * 101; !stop; ++n) {
        Look(&ctx, n);
        Hrx2_Tz__QuietPoint(&ctx);
        ++looks;
      }
      Hrx2_Tz__PackageLoadsHold(-1);
    });
  // Each step waits for one more lookup than there are lookers: at least one
  // lookup begins after the step before and ends before the next.
  auto lookups = [&] {
    const u64 until = looks + row.Lookers + 1;
    while (row.Lookers && looks < until) std::this_thread::yield();
  };
  u32 round = 0;
  u64 failed = 0;
  // The clearing brain clears on and on, beside the saves or alone.
  std::atomic<bool> clearing{row.What != kCloses};
  std::atomic<u32> clears{0};
  std::thread clearer;
  if (clearing)
    clearer = std::thread([&] {
      for (; clearing; ++clears) ClearAll();
    });
  if (row.What == kClears) {
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(rounds)) lookups();
    round = clears;
  } else {
    // A few seconds' worth at most on a slow machine (or under the sanitizer).
    const Clock::time_point start = Clock::now();
    auto more = [&] { return round < rounds && (Full() || Clock::now() - start < std::chrono::seconds(5)); };
    for (; more() && failed == 0; ++round) {
      lookups();
      if (row.What == kSaves) {
        failed = Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy);
        continue;
      }
      failed = Close();
      Hrx2_Tz__QuietPoint(&Brain);
      lookups();
      if (failed == 0) failed = Hrx2_Tz__TxKu__Open(&Brain, kStudy);
      Hrx2_Tz__QuietPoint(&Brain);
    }
  }
  clearing = false;
  if (clearer.joinable()) clearer.join();
  stop = true;
  for (std::thread& t : lookers) t.join();
  EXPECT_EQ(failed, 0u) << "round " << round << "\n" << All();
  EXPECT_EQ(Wrongs, 0u) << Wrong;
  char what[256];
  EXPECT_FALSE(Hrx2_Tz__TxKu__Damaged(kStudy, what, sizeof what)) << what << "\n" << All();
  {
    std::lock_guard<std::mutex> lock(orvanta_test::LogMutex());
    EXPECT_TRUE(orvanta_test::FatalRecords().empty())
        << orvanta_test::FatalRecords().size() << " fatal reports, the first: "
        << orvanta_test::FatalRecords().front().Text;
  }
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
    {"Closes", kCloses, kLookers, 300, 3000},
    {"SavesBesideClears", kSaves, kLookers, 60, 500},
    {"Clears", kClears, kLookers, 1000, 10000},
    {"ClosesWithoutLookers", kCloses, 0, 300, 3000},
};

INSTANTIATE_TEST_SUITE_P(Rounds, StudyBesideLookups, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
