// The user's study (package 4) as a new user's would be met beside the
// apps' work: collections of 300 items of 32 bytes, saved, closed and opened
// again so that every item block loads on first use. Collection 16, walked
// before them (a save walks the collections from the last one down), is
// resized before each save (as edits do: the blocks after it then lie
// elsewhere in the new file than in the old one). Sixteen brains
// look items up (the resolver, and the typed fetch with its resident path)
// between quiet points; another gives the item blocks' memory back under
// their records' gates, as a reset does (the files keep the bytes). The
// store files lie in the save sweeps' folder in memory unless a fixture
// names another (Folder) before this one's SetUp.
//
// Round counts keep `make test` to seconds; ORVANTA_STUDY_ROUNDS=full runs
// the longer counts the issues name, whatever they take.
#pragma once

#include <dirent.h>
#include <stdlib.h>

#include <mutex>
#include <thread>

#include "Hrx1_To.h"
#include "Resolution.h"
#include "SaveSweep.h"

namespace orvanta_test {

class StudyStore : public SaveSweep {
 public:
  static constexpr u32 kStudy = TXKU_STUDY;
  static constexpr u32 kLead = 16;              // walked first; resized before each save
  static constexpr u32 kFirst = 9, kCount = 7;  // collections 9 to 15, looked up
  static constexpr u32 kStudyItems = 300, kItemSize = 32;
  static constexpr u32 kLookers = 16;

  static u8 ByteOf(u32 c, u32 i, u32 j) { return (u8)(c * 131 + i * 7 + j * 13 + (i >> 3)); }

  // A folder of its own on disk ("/var/tmp" is seldom kept in memory).
  static std::string DiskFolder() {
    char folder[] = "/var/tmp/orvanta-study-XXXXXX";
    return mkdtemp(folder) ? folder : "";
  }

  static bool Full() {
    const char* v = getenv("ORVANTA_STUDY_ROUNDS");
    return v && std::string(v) == "full";
  }

 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    if (Folder.empty()) Folder = Memory;
    // Another folder is one of the system's too (the file requests reach
    // only those).
    if (Folder != Memory) {
      free(SyKi_l.Paths[SYKI_PATH_DATA_COLD]);
      SyKi_l.Paths[SYKI_PATH_DATA_COLD] = strdup(Folder.c_str());
    }
    Hrx2_Tz__TxKu__DamageClear();
    Hrx2_Tz__TxKu__DamageForgetHere();
    Launch.Fatal = RecordFatal;
    MakePackage(kStudy);
    if (HasFatalFailure()) return;
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(kStudy);
    ASSERT_NE(key, nullptr);
    SetHandle(key->Handle, "study.dm", Folder);
    SetHandle(key->Handle2, "study.dmc", Folder);
    StudyFile = Folder + "/study.dm";
    JxKo__Ti_t* lead = MakeCollection(kStudy, kLead, 700 + kLead, kItemSize, LeadCount, 0);
    ASSERT_NE(lead, nullptr);
    Fill(lead, kLead, 0, LeadCount);
    for (u32 c = kFirst; c < kFirst + kCount; ++c) {
      JxKo__Ti_t* jx = MakeCollection(kStudy, c, 700 + c, kItemSize, kStudyItems, 0);
      ASSERT_NE(jx, nullptr);
      Fill(jx, c, 0, kStudyItems);
    }
    // The closing brain: its editor names the study.
    WorkOn(30, TxVx_Make(kStudy, 1));
    Closer = OtherBrain(4);
    Closer.Mind = Brain.Mind;
    Brain.Mind = nullptr;
    Editor = OtherBrain(5);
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
    free(SyKi_l.Paths[SYKI_PATH_DATA_COLD]);
    SyKi_l.Paths[SYKI_PATH_DATA_COLD] = nullptr;
    SaveSweep::TearDown();
  }

  KuTi* StudyItems(u32 c) { return &Collection(kStudy, c)->JxKz_KuTi; }
  u64 Close() { return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer); }

  // Items from..to of collection c as the files keep them.
  static void Fill(JxKo__Ti_t* jx, u32 c, u32 from, u32 to) {
    for (u32 i = from; i < to; ++i)
      for (u32 j = 0; j < kItemSize; ++j) jx->JxKz_KuTi.Data[i * kItemSize + j] = ByteOf(c, i, j);
  }

  // Collection 16 resized, as an add or a removal under its record's gate
  // does: every block after it moves in the next save's file.
  void ResizeLead(u32 round) {
    const u32 id = TxVx_Make(kStudy, kLead);
    JxKo__Ti_t* jx = Hrz_YxTo__Ya__TxKo__Chy_p(&Editor, YXTO_B2, 1, id, 0);
    ASSERT_NE(jx, nullptr);
    const u32 was = jx->JxKz_KuTi.Most, count = 20 + (round * 37 + 11) % 200;
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    const u32 r = KuTi__Bre__GyChyFo__Yz_q(&Editor, &jx->JxKz_KuTi, count, &pair);
    if (r == 0 && count > was) Fill(jx, kLead, was, count);
    Hrz_YxTo__Yi__Chy(&Editor, YXTO_B2);
    Hrx2_Tz__QuietPoint(&Editor);
    ASSERT_EQ(r, 0u);
    LeadCount = count;
  }

  // The clearing brain (or `by`) gives every item block's memory back, each
  // under its collection record's gate.
  void ClearAll(HriKx_v* by = nullptr) {
    if (!by) by = &Clearer;
    for (u32 c = kFirst; c < kFirst + kCount; ++c) {
      JxKo__Ti_t* jx = Hrz_YxTo__Ya__TxKo__Chy_p(by, YXTO_B2, 1, TxVx_Make(kStudy, c), 0);
      if (!jx) continue;
      KuTi__HrxChx(by, &jx->JxKz_KuTi);
      Hrz_YxTo__Yi__Chy(by, YXTO_B2);
    }
    Hrx2_Tz__QuietPoint(by);
  }

  // The clearer at work until Stop: at once over and over, or once every
  // `every` (one clear every 20 ms).
  class Clearing {
   public:
    Clearing(StudyStore* s, std::chrono::milliseconds every) {
      // Beside closes it finds the study closed without the loader's report.
      Thread = std::thread([this, s, every] {
        Hrx2_Tz__PackageLoadsHold(1);
        while (!Done) {
          s->ClearAll();
          ++Clears;
          if (every.count()) std::this_thread::sleep_for(every);
        }
        Hrx2_Tz__PackageLoadsHold(-1);
      });
    }
    ~Clearing() { Stop(); }
    void Stop() {
      Done = true;
      if (Thread.joinable()) Thread.join();
    }
    std::atomic<u32> Clears{0};

   private:
    std::atomic<bool> Done{false};
    std::thread Thread;
  };

  // The closes and opens the main thread makes, counted up before a close
  // and after its open: odd while the study may be closed. A lookup answers
  // nothing only when it met one of them.
  std::atomic<u32> Shut{0};

  // One lookup of item i of collection c: its bytes, or nothing.
  void Look(HriKx_v* ctx, u32 n) {
    const u32 c = kFirst + n % kCount, i = (n / kCount * 37) % kStudyItems;
    const u32 id = TxVx_Make(kStudy, c);
    const ToVy r{i, id, {700 + c, Tx_TiJy__JxKz_k}};
    const u32 shut = Shut.load();
    const u8* item = (const u8*)(n & 1 ? Jx_Te__JxKz_p(ctx, id, i, 0) : TxKu__ToVy__Resolve(ctx, &r, 0));
    ctx->Status = 0;
    if (!item) {
      ++Nothing;
      if (!(shut & 1) && Shut.load() == shut) {
        std::lock_guard<std::mutex> lock(WrongMutex);
        if (NothingWrong.empty())
          NothingWrong = "item " + std::to_string(i) + " of collection " + std::to_string(c) + " answered nothing";
        ++Unexplained;
      }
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

  // Brains looking items up until Stop; each passes its quiet point after
  // each lookup. A lookup that begins with the study closed answers nothing
  // without the loader's report (as the dumps' lookups do).
  class Lookers {
   public:
    Lookers(StudyStore* s, u32 count) : Count(count) {
      for (u32 b = 0; b < count; ++b)
        Threads.emplace_back([this, s, b] {
          HriKx_v ctx = OtherBrain(10 + b);
          Hrx2_Tz__PackageLoadsHold(1);
          for (u32 n = b * 101; !Done; ++n) {
            s->Look(&ctx, n);
            Hrx2_Tz__QuietPoint(&ctx);
            ++Looks;
          }
          Hrx2_Tz__PackageLoadsHold(-1);
        });
    }
    ~Lookers() { Stop(); }
    void Stop() {
      Done = true;
      for (std::thread& t : Threads)
        if (t.joinable()) t.join();
    }
    // Waits for one more lookup than there are lookers: at least one lookup
    // begins after the call and ends before it returns.
    void Some() {
      const u64 until = Looks + Count + 1;
      while (Count && Looks < until) std::this_thread::yield();
    }
    std::atomic<u64> Looks{0};

   private:
    u32 Count = 0;
    std::atomic<bool> Done{false};
    std::vector<std::thread> Threads;
  };

  // No lookup read wrong bytes or answered nothing it should not have, none
  // noted the study damaged or made a fatal report.
  void ExpectAnswersRight(bool nothing_allowed) {
    EXPECT_EQ(Wrongs, 0u) << Wrong;
    if (nothing_allowed) {
      EXPECT_EQ(Unexplained, 0u) << NothingWrong;
    } else {
      EXPECT_EQ(Nothing, 0u) << NothingWrong;
    }
    char what[256];
    EXPECT_FALSE(Hrx2_Tz__TxKu__Damaged(kStudy, what, sizeof what)) << what << "\n" << All();
    std::lock_guard<std::mutex> lock(LogMutex());
    EXPECT_TRUE(FatalRecords().empty()) << FatalRecords().size() << " fatal reports, the first: "
                                        << FatalRecords().front().Text;
  }

  // Every item of every collection as the files have it, through a close
  // and an open; the header's in-memory words are 0 in the file.
  void ReadBackFromTheFiles() {
    ASSERT_EQ(Close(), 0u) << All();
    Hrx2_Tz__QuietPoint(&Brain);
    const std::vector<u8> file = Bytes(StudyFile);
    ASSERT_GE(file.size(), sizeof(TxKu__Header));
    for (size_t b = offsetof(TxKu__Header, Saving); b < offsetof(TxKu__Header, Files) + 4; ++b)
      ASSERT_EQ(file[b], 0u) << "the header's in-memory word at byte " << b << " on disk";
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kStudy), 0u) << All();
    ASSERT_EQ(StudyItems(kLead)->Most, LeadCount);
    for (u32 i = 0; i < LeadCount; ++i) {
      const u8* item = (const u8*)Jx_Te__JxKz_p(&Brain, TxVx_Make(kStudy, kLead), i, 0);
      ASSERT_NE(item, nullptr) << "collection " << kLead << " item " << i << "\n" << All();
      for (u32 j = 0; j < kItemSize; ++j)
        ASSERT_EQ(item[j], ByteOf(kLead, i, j)) << "collection " << kLead << " item " << i << " byte " << j;
    }
    for (u32 c = kFirst; c < kFirst + kCount; ++c)
      for (u32 i = 0; i < kStudyItems; ++i) {
        const u8* item = (const u8*)Jx_Te__JxKz_p(&Brain, TxVx_Make(kStudy, c), i, 0);
        ASSERT_NE(item, nullptr) << "collection " << c << " item " << i << "\n" << All();
        for (u32 j = 0; j < kItemSize; ++j)
          ASSERT_EQ(item[j], ByteOf(c, i, j)) << "collection " << c << " item " << i << " byte " << j;
      }
  }

  // The process's open descriptors.
  static u32 OpenDescriptors() {
    u32 n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
      while (readdir(d)) ++n;
      closedir(d);
    }
    return n;
  }

  std::string Folder;  // where the study's files lie: Memory unless set before SetUp
  std::string StudyFile;
  HriKx_v Editor{}, Clearer{};
  u32 FreeClosed = 0;
  u32 LeadCount = 50;
  std::atomic<u64> Read{0}, Nothing{0}, Wrongs{0}, Unexplained{0};
  std::mutex WrongMutex;
  std::string Wrong, NothingWrong;
};

}  // namespace orvanta_test
