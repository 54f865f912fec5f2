// The store file and its companion committed as one. A save of a package
// whose companion holds blocks (storage class 4) is killed at each of its
// file calls, or has each call failed in turn as the kernel fails it; then
// the files are opened as a new process opens them (the key record expecting
// no revision): every block, the companion's among them, is the last good
// save's or every one is the new save's, never a companion block read as
// zeros, and no journal, hold or kept link is left once the open ran. On
// each door: both files replaced by rename, and both with a second hard
// link (written in place), and a plain user whose folder is 555 (written in
// place, the journals in the user's state folder). A failed save is
// followed by a new process's open, or by the run going on: its next save
// answers 0 and the open reads it. A sample of the calls by default; every
// call, each error, with ORVANTA_SAVE_CALLS=all.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "CallFaults.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::CallFault;
using orvanta_test::StorePackage;
typedef std::map<std::pair<u32, u32>, std::vector<u8>> Snapshot;

class PairCommit : public StorePackage {
 protected:
  // Collection 8's first bytes and the class-4 block's, the round's mark.
  void Change(u32 round) {
    for (u32 c : {8u, kClass4}) {
      KuTi* d = &Collection(kN, c)->JxKz_KuTi;
      u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, TxVx_Make(kN, c), Tx_TiJy__JxKz_k, 0, 1);
      ASSERT_NE(e, nullptr);
      memset(e, (int)(round & 0xFF), 8);
    }
  }
  static void Mark(Snapshot& s, u32 round) {
    for (u32 c : {8u, kClass4}) {
      auto it = s.find({TxVx_Make(kN, c), Tx_TiJy__JxKz_k});
      ASSERT_NE(it, s.end());
      memset(it->second.data(), (int)(round & 0xFF), 8);
    }
  }
  // The journals, holds and kept links in the store's folder and the
  // state folder (names of the file layer's form with their tags; a
  // temporary a kill left is the next create's to remove).
  std::vector<std::string> Left() {
    std::vector<std::string> left;
    for (const std::string& folder : {Dir.Path, Root.Path})
      for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename();
        const bool kept = name.ends_with("-13") || name.ends_with("-14") || name.ends_with("-15");
        if (Hra6_Ku__TempNameIs(name.c_str()) && kept) left.push_back(name);
      }
    return left;
  }
  // The package opened from its files as a new process opens them.
  u32 OpenAnew() {
    Unload();
    Key()->Revision = 0;
    return Hrx2_Tz__TxKu__Open(&Brain, kN);
  }
};

TEST_F(PairCommit, ASaveKilledOrFailedAtEachCallOpensOldOrNew) {
  const char* calls = getenv("ORVANTA_SAVE_CALLS");
  const bool every = calls && strcmp(calls, "all") == 0;
  enum Door { kRename, kLinks, kPlainIn555 };
  const struct {
    const char* What;
    Door Is;
  } doors[] = {{"by rename", kRename},
               {"in place (second hard links)", kLinks},
               {"in place (a plain user, the folder 555)", kPlainIn555}};
  for (const auto& door : doors) {
    SCOPED_TRACE(door.What);
    chmod(Dir.Path.c_str(), 0700);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    unlink((Store + ".2").c_str());
    unlink((Companion + ".2").c_str());
    if (door.Is == kLinks) {
      ASSERT_EQ(link(Store.c_str(), (Store + ".2").c_str()), 0);
      ASSERT_EQ(link(Companion.c_str(), (Companion + ".2").c_str()), 0);
    }
    const bool plain = door.Is == kPlainIn555;
    if (plain) {
      // The user's own state folder takes the journals.
      for (const std::string& path : {Root.Path, Dir.Path, Store, Companion})
        ASSERT_EQ(chown(path.c_str(), orvanta_test::kPlainUid, orvanta_test::kPlainUid), 0) << path;
    }
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    if (plain) ASSERT_EQ(chmod(Dir.Path.c_str(), 0555), 0);
    const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
    ASSERT_GT(companion.size(), 80u) << "the companion holds blocks";
    ASSERT_EQ(OpenAnew(), 0u) << All();
    const Snapshot old_one = Blocks();
    // Killed; failed, then the run ends; failed, then the run goes on: in
    // it every block reads its bytes, and its next save answers 0 and
    // leaves no hold.
    enum Then { kKilled, kEnds, kGoesOn };
    for (const Then then : {kKilled, kEnds, kGoesOn}) {
      const bool kill = then == kKilled;
      int n = kill ? 1 : 2, last = 0;
      for (;; n += every ? 1 : 5) {
        const int error = orvanta_test::CallErrors()[(size_t)n % orvanta_test::CallErrors().size()];
        SCOPED_TRACE(std::string(kill ? "killed at" : then == kEnds ? "failed, the run ends:" : "failed, the run goes on:") +
                     " call " + std::to_string(n));
        // The last good save on the disk, in the same files.
        Put(Store, store);
        Put(Companion, companion);
        ASSERT_EQ(OpenAnew(), 0u) << All();
        Change(n);
        Snapshot new_one = old_one;
        Mark(new_one, n);
        const auto goes_on = [&](int) {
          EXPECT_TRUE(Blocks() == new_one) << "the run's blocks";
          EXPECT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << "the run's next save\n" << All();
          EXPECT_EQ(Left(), std::vector<std::string>{}) << "the next save whole, nothing of the pair's hold left";
          return HasFailure() ? 1 : 0;
        };
        const CallFault run =
            orvanta_test::FailCall([&] { return (int)Hrx2_Tz__TxKu__SaveAll(&Brain, kN); }, n, error, plain, {},
                                   then == kGoesOn ? std::function<int(int)>(goes_on) : std::function<int(int)>(), kill);
        const bool killed = kill && run.Answer == -1;
        EXPECT_EQ(run.After, 0) << "answer " << run.Answer << ": the run going on (above)";
        orvanta_test::ClearLog();
        const u32 opened = OpenAnew();
        ASSERT_EQ(opened, 0u) << "answer " << run.Answer << "\n" << All();
        EXPECT_EQ(Left(), std::vector<std::string>{}) << "nothing of the save's left";
        const Snapshot now = Blocks();
        const bool was_new = now == new_one;
        EXPECT_TRUE(was_new || now == old_one) << "answer " << run.Answer << ": neither the old save nor the new one";
        if ((!killed && run.Answer == 0) || then == kGoesOn) EXPECT_TRUE(was_new) << "answered 0, or saved again";
        if (door.Is == kLinks) {
          EXPECT_TRUE(Bytes(Store + ".2") == Bytes(Store)) << "the store file's other name";
          EXPECT_TRUE(Bytes(Companion + ".2") == Bytes(Companion)) << "the companion's other name";
        }
        if (HasFailure()) return;
        if (!killed && !run.Reached) break;
        last = n;
      }
      EXPECT_GT(last, 30) << "the save's calls were watched";
    }
  }
}

// A hold is put back only over the save its companion holds: a store file
// left apart from its companion, with a hold of another save than the
// companion's (the companion from an older save), is refused and both files
// kept, the hold too; with the companion of the hold's save, the hold goes
// back and the open reads the old save.
TEST_F(PairCommit, AHoldOfAnotherSaveThanTheCompanionsIsNeverPutBack) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  ASSERT_EQ(link(Store.c_str(), (Store + ".2").c_str()), 0);
  ASSERT_EQ(link(Companion.c_str(), (Companion + ".2").c_str()), 0);
  const std::vector<u8> older = Bytes(Companion);
  Change(1);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
  ASSERT_FALSE(older == companion);
  // Killed at each call in turn until one leaves the new store file with
  // its hold (tag 13; the commit's own journal, 15, is always played back)
  // and the companion of the last whole save.
  Change(2);
  bool apart = false;
  for (int n = 1; n < 400 && !apart; ++n) {
    Put(Store, store);
    Put(Companion, companion);
    orvanta_test::FailCall([&] { return (int)Hrx2_Tz__TxKu__SaveAll(&Brain, kN); }, n, EIO, false, {}, {}, true);
    const std::vector<std::string> now = Left();
    apart = now.size() == 1 && now[0].ends_with("-13") && Bytes(Companion) == companion;
  }
  ASSERT_TRUE(apart) << "no kill left the store file committed and its hold";
  const std::vector<u8> left = Bytes(Store);
  const std::vector<std::string> held = Left();
  Put(Companion, older);
  EXPECT_EQ(OpenAnew(), HRX2_STORE_KEPT) << All();
  EXPECT_TRUE(Bytes(Store) == left) << "the store file kept as it was";
  EXPECT_TRUE(Bytes(Companion) == older) << "the companion kept as it was";
  EXPECT_EQ(Left(), held) << "the hold kept";
  Put(Companion, companion);
  EXPECT_EQ(OpenAnew(), 0u) << All();
  EXPECT_TRUE(Bytes(Store) == store) << "the hold put back";
  EXPECT_EQ(Left(), std::vector<std::string>{});
}

}  // namespace
