// Saves of package 5 swept across by what other brains do meanwhile: the
// store package with 1,000 collection records (a growth's copy of them takes
// a while), lane 3's records each owning a block, its files in a private
// folder in memory (a save's length is then its walk, which the moments
// sweep, not the disk's syncs). Another thread acts once, at a moment from
// the save's start to past its end, or as the save lets go of its k-th file
// operation; the files are then opened again.
#pragma once

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FileAccess.h"
#include "Hrz0_Yx.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace orvanta_test {

class SaveSweep : public StorePackage {
 public:
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  static constexpr u32 kRecords = 1000;
  static constexpr u32 kLane = 3;    // its records each own a block
  static constexpr u32 kItems = 15;  // a collection of 300 plain items of 128 bytes
  static constexpr u32 kSteps = 24;  // moments per sweep, from the save's start to 1.2 times its length

 protected:

  // Rounds of a sweep: a few seconds in `make test`, more through the
  // environment (ORVANTA_SAVE_SWEEP_ROUNDS=5000).
  static u32 SweepRounds(u32 fallback = 100) {
    const char* v = getenv("ORVANTA_SAVE_SWEEP_ROUNDS");
    const long n = v ? strtol(v, nullptr, 10) : 0;
    return n > 0 ? (u32)n : fallback;
  }

  void SetUp() override {
    StorePackage::SetUp();
    if (HasFatalFailure()) return;
    GrowCollections(kN, kRecords);
    for (u32 r = 0; r < kLaneRecords; ++r) {
      KuTi* b = TxKo_KuTi(Record(kN, kLane, r), 3);
      MakeCollectionBlock(b, TxVx_Make(kN, r), kGroupedItemType, kLane * 4 + 3, 16, 64);
      std::mt19937 rng(r);
      for (u32 i = 0; i < 16 * 64; ++i) b->Data[i] = (u8)rng();
    }
    Other = OtherBrain(3);
    char folder[] = "/dev/shm/orvanta-save-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr) << strerror(errno);
    Memory = folder;
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(folder);
    SetHandle(Key()->Handle, "pkg5.dm", Memory);
    SetHandle(Key()->Handle2, "pkg5.dmc", Memory);
    // The settings' folders too: a companion made anew goes there, and one
    // the file layer may not reach is no companion it may take for absent.
    SetFallbacks(Memory, Memory);
    Store = Memory + "/pkg5.dm";
    Companion = Memory + "/pkg5.dmc";
  }

  void TearDown() override {
    Closer.Mind = nullptr;
    StorePackage::TearDown();
    std::error_code ec;
    if (!Memory.empty()) std::filesystem::remove_all(Memory, ec);
  }

  // The closing brain: its editor names package 5 (the fixture brain's mind
  // goes to it; TearDown takes it back). The package is saved: the files
  // the first reopen reads.
  void MakeCloser() {
    WorkOn(30, TxVx_Make(kN, 1));
    Closer = OtherBrain(4);
    Closer.Mind = Brain.Mind;
    Brain.Mind = nullptr;
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  }

  // The closing brain's close of package 5, and the pool's free bytes.
  u64 CloserClose() { return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer); }
  u32 FreeBytes() const { return Pool->ListBytes[HRX6_TIHO]; }

  // Package 5's memory: the pool's free bytes with it closed and all of its
  // memory back (*closed), and what it holds loaded (*package); it is open
  // again after.
  void MeasurePackage(u32* closed, u32* package) {
    Hrx2_Tz__QuietPoint(&Brain);
    ASSERT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
    const u32 loaded = FreeBytes();
    ASSERT_EQ(CloserClose(), 0u) << All();
    Hrx2_Tz__QuietPoint(&Brain);
    ASSERT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
    *closed = FreeBytes();
    *package = *closed - loaded;
    ASSERT_GT(*package, 0u);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  }

  static HriKx_v OtherBrain(u32 n) {
    HriKx_v c;
    Hri1_Sz__HriKx__Ya(&c, 0);
    c.BrainNumber = n;
    return c;
  }

  KuTi* Items(u32 owner) { return &Collection(kN, owner)->JxKz_KuTi; }

  // How long one save-all takes alone (it answers 0).
  Seconds SaveLength() {
    const Clock::time_point first = Clock::now();
    EXPECT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    return Clock::now() - first;
  }

  // The moment of round `round` of a sweep over saves `length` long.
  static Seconds Moment(Seconds length, u32 round) { return length * 1.2 * (round % kSteps) / kSteps; }

  // A save-all of package 5 while another thread runs `beside` once, `at`
  // after the save's start: the save's result.
  u32 SaveBeside(Seconds at, const std::function<void()>& beside) {
    std::atomic<bool> go{false};
    Clock::time_point start;
    std::thread other([&] {
      go.wait(false);
      while (Clock::now() - start < at) {
      }
      beside();
    });
    start = Clock::now();
    go = true;
    go.notify_one();
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    other.join();
    return saved;
  }

  // A save-all of package 5 that runs `at_op` on its own thread once, as it
  // lets go of its k-th file operation (a write, or a look at the file's
  // end): k from 0 to SaveOps() reaches every moment between two writes.
  u32 SaveAtOp(u32 k, std::function<void()> at_op) {
    OpsSeen = 0;
    OpAt = k;
    AtOp = std::move(at_op);
    Hra6_Ku__FileOpLetGo = CountOp;
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    Hra6_Ku__FileOpLetGo = nullptr;
    AtOp = nullptr;
    return saved;
  }
  // The file operations of one save-all alone.
  u32 SaveOps() {
    EXPECT_EQ(SaveAtOp(~0u, nullptr), 0u) << All();
    return OpsSeen;
  }

  // The files open again (0, or the open's result).
  // Between two operations of the test's brain: what a close before
  // retired may go back (its quiet point).
  u32 Reopen() {
    Hrx2_Tz__QuietPoint(&Brain);
    Unload();
    return Hrx2_Tz__TxKu__Open(&Brain, kN);
  }

  // The files open again and every block reads back as `want` has it.
  void ReadBack(const std::map<std::pair<u32, u32>, std::vector<u8>>& want, u32 round) {
    ASSERT_EQ(Reopen(), 0u) << "round " << round << "\n" << All();
    const auto got = Blocks();
    for (const auto& [pair, bytes] : want) {
      if (pair.first == TxVx_Make(kN, kClass6)) continue;  // never saved
      auto it = got.find(pair);
      ASSERT_NE(it, got.end()) << "round " << round << std::hex << " block " << pair.first << " " << pair.second;
      ASSERT_TRUE(it->second == bytes) << "round " << round << std::hex << " block " << pair.first << " "
                                       << pair.second;
    }
  }

  HriKx_v Other{}, Closer{};
  std::string Memory;

 private:
  static void CountOp(const Hra6_Ku__FileRequest*) {
    if (OpsSeen++ == OpAt && AtOp) AtOp();
  }
  static inline u32 OpsSeen = 0, OpAt = 0;  // the saving thread's alone
  static inline std::function<void()> AtOp;
};

}  // namespace orvanta_test
