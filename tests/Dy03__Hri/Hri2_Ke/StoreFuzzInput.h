// One fuzz input for the store open, shared by the libFuzzer target
// (fuzz/store_fuzz.cpp) and the replay of its corpus (StoreFuzzCorpus_test.cpp):
// the first byte is the mode, the rest the attic's store file; with bit 0 of
// the mode set the file's CRC chain is made right first (StoreCrcChain.h), so
// that damage gets past the CRC checks to the others. The attic is opened
// from the file, and
// what the open accepts goes through a make's steps: the typed description
// it holds parsed again, the attic saved, and the saved file opened once
// more. The rules: a refused file answers 25 or 26 and leaves the registry
// row and the pool as they were; a save either fails with the old file
// untouched or writes one that opens. A pool is cut finer for good as blocks
// are taken (free chunks are never joined), so a file that opened in a
// fresh pool may find no chunk large enough after many runs: the open then
// answers the shortage's 17, names the block it could not load, and leaves
// row and pool as they were; never for a block larger than any chunk of
// the pool, which no save made with it held (that is damage, 26). The
// companion beside it is the fixture's, of another save than a file whose
// first bytes changed: one that names blocks in it is refused with both
// files kept (HRX2_STORE_KEPT) and says so; no call fails here, so no other
// reason may answer that. A refused open leaves both files' bytes as they
// were.
#pragma once

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Hri2_Ke.h"
#include "Hro0_Bri.h"
#include "Hrx6_Ku.h"
#include "Hrx5_Ji.h"
#include "OrvantaTest.h"
#include "ParserStore.h"
#include "StoreCrcChain.h"
#include "StoreFiles.h"

namespace orvanta_test {

class StoreFuzzStore : public ParserStore {
 public:
  // The fuzz target has no test runner to call SetUp.
  void Start() { SetUp(); }
  void TestBody() override {}

  // The attic as a short description leaves it, saved, after a mode byte
  // that mends the CRC chain: the seed.
  std::vector<u8> Seed() const {
    std::vector<u8> seed{1};
    seed.insert(seed.end(), Good.begin(), Good.end());
    return seed;
  }

  // What the last Run did: the open accepted the bytes, a description was
  // parsed again, the save wrote the file.
  bool Opened = false, Parsed = false, Wrote = false;

  // The first broken rule, or "".
  std::string Run(const u8* data, size_t size) {
    Opened = Parsed = Wrote = false;
    UnloadPackage(kAttic);
    CloseStoreFiles(kAttic);
    Hrx2_Tz__TxKu__CheKz_p(kAttic)->Revision = 0;
    if (size == 0) return "";
    std::vector<u8> bytes(data + 1, data + size);
    if (data[0] & 1) MendStoreCrcs(bytes, StorePlaces(bytes));
    Put(bytes);
    const std::vector<u8> row((u8*)Package(kAttic), (u8*)Package(kAttic) + sizeof(TxKu__Header));
    const u32 free_bytes = Pool->ListBytes[0];
    const u64 free_largest = LargestFree();
    const std::vector<u8> companion = Bytes("c");
    Brain.Status = 0;
    Shortages().clear();
    KeptLines() = 0;
    const u32 r = Hrx2_Tz__TxKu__Open(&Brain, kAttic);
    if (r != 0) {
      if (r == ORV_ALLOC_FAILED) {
        if (Shortages().size() != 1) return "a shortage named " + std::to_string(Shortages().size()) + " blocks";
        const std::string beyond = BeyondPool(bytes, Shortages()[0], free_largest);
        if (!beyond.empty()) return beyond;
      } else if (r == HRX2_STORE_KEPT) {
        if (KeptLines() != 1) return "kept (32) with " + std::to_string(KeptLines()) + " lines of another save's companion";
      } else if (r != 25 && r != 26) {
        return "open answered " + std::to_string(r);
      }
      if (memcmp(row.data(), Package(kAttic), row.size()) != 0) return "a refused open changed the row";
      if (Pool->ListBytes[0] != free_bytes) return "a refused open kept chunks";
      if (Bytes() != bytes || Bytes("c") != companion) return "a refused open changed the files";
      return "";
    }
    // The make's steps on what opened.
    Opened = true;
    Brain.Status = 0;
    Parsed = KAL__TypedLines(&Brain);
    if (Parsed) JiWx__MoDx__GiBri_KweTra(&Brain);
    Brain.Status = 0;
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kAttic);
    UnloadPackage(kAttic);
    CloseStoreFiles(kAttic);
    if (saved != 0) return Bytes() == bytes ? "" : "a failed save changed the file";
    Wrote = true;
    Hrx2_Tz__TxKu__CheKz_p(kAttic)->Revision = 0;
    Brain.Status = 0;
    const u32 again = Hrx2_Tz__TxKu__Open(&Brain, kAttic);
    if (again != 0) return "the saved store was refused: " + std::to_string(again);
    return "";
  }

 protected:
  void SetUp() override {
    ParserStore::SetUp();
    if (HasFatalFailure()) return;
    // The parse's topic steps as EntryOperations fakes them: the fixture's
    // brain has no mind to consider topics in.
    Saved[0] = Hrx5_Ji__VerbTable__Set(4, 4, Consider);
    Saved[1] = Hrx5_Ji__VerbTable__Set(4, 6, Forget);
    Frames[1].NextFree = 23;
    Brain.TopicFrame = &Frames[1];
    // A record of the attic that is not in memory is loaded through a pushed
    // request: the brain needs its working stack.
    Brain.Slots = SlotRoom.data();
    Brain.DataArea = DataRoom.data();
    StoreFiles(Root.Path, {kStudy, kAttic});
    Parse("Add text called greeting\nAdd a score\nAdd a panel\n");
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kAttic), 0u);
    CloseStoreFiles(kAttic);
    Good = Bytes();
    // The target and the corpus replay judge a shortage by the lines it
    // logs; the rest go unkept.
    Launch.Log = ShortageLine;
  }
  void TearDown() override {
    CloseStoreFiles({kStudy, kAttic});
    Hrx5_Ji__VerbTable__Set(4, 4, Saved[0]);
    Hrx5_Ji__VerbTable__Set(4, 6, Saved[1]);
    Brain.TopicFrame = nullptr;
    Brain.Slots = nullptr;
    Brain.DataArea = nullptr;
    ParserStore::TearDown();
  }

 private:
  std::string Path() const { return Root.Path + "/store" + std::to_string(kAttic) + ".dm"; }
  std::vector<u8> Bytes(const char* suffix = "") const {
    std::ifstream f(Path() + suffix, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  void Put(const std::vector<u8>& bytes) const {
    std::ofstream f(Path(), std::ios::binary | std::ios::trunc);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
  }

  // The blocks a shortage named ("Block TxVx_x%X KiTo_x%X not loaded: out
  // of memory"), each line formatted as the log would and then dropped.
  struct Shortage {
    u32 Id, Kind;
  };
  static std::vector<Shortage>& Shortages() {
    static std::vector<Shortage> named;
    return named;
  }
  // The lines of a store refused beside a companion of another save.
  static u32& KeptLines() {
    static u32 lines;
    return lines;
  }
  static void ShortageLine(HriKx_v*, u32, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const char* line = FormatLine(format, ap);
    va_end(ap);
    if (strstr(line, "names blocks in its companion, which holds another save; both files are kept")) ++KeptLines();
    const char* block = strstr(line, "Block TxVx_x");
    Shortage s{};
    if (block && strstr(line, "not loaded: out of memory") && sscanf(block, "Block TxVx_x%X KiTo_x%X", &s.Id, &s.Kind) == 2)
      Shortages().push_back(s);
  }

  // The bytes of the largest free chunk of pool 1, from its level table.
  u64 LargestFree() const {
    const auto* levels = (const Hrx6_Ku__Level*)Pool->Memory;
    for (u32 c = Pool->LevelCount; c-- > 0;)
      if (levels[c].Lists[HRX6_TIHO].Count) return Zz1_KuZy_Gry__Frz_wu(c);
    return 0;
  }

  // "" when the block the shortage named asked its pool (the store's own,
  // pool 1 here, whatever pool index the file's bytes name) for no more
  // than the largest chunk the pool is cut into: what its load asked at
  // least, from the file's descriptor. The collection records load first for the count the header
  // gives, then take the room record 1 names when that is more (the open's
  // first take: it fails only when no free chunk holds that count); a lane
  // array (kind 4 x lane) and a value collection's item (7) or group (6)
  // descriptor ask for their capacity.
  std::string BeyondPool(const std::vector<u8>& f, const Shortage& s, u64 free_largest) const {
    const std::string named = "a shortage of block " + std::to_string(s.Id) + " kind " + std::to_string(s.Kind);
    if (TxVx_Package(s.Id) != kAttic) return named + " of another package";
    const KuTi coll = StoreDescriptorAt(f, offsetof(TxKu__Header, Collections));
    const u32 k = TxVx_Index(s.Id);
    u64 asked;
    if (k == 1 && s.Kind == Tx_TiJy__JxKz_k) {
      asked = (u64)coll.Most * TXKU_RECORD_BYTES;
      const KuTi copy = StoreDescriptorAt(f, coll.BackingLocation + TXKU_RECORD_BYTES + 104 + 152 * 2);
      if (asked + KUTI_HEADER_BYTES <= free_largest && copy.HrxKuHi > coll.Most)
        asked = (u64)copy.HrxKuHi * TXKU_RECORD_BYTES;
    } else {
      u32 record = k, sub = s.Kind == Tx_TiJy__JxKz_k ? 3 : 2;
      if (k == 0 && s.Kind % 4 == 0 && s.Kind >= 8 && s.Kind <= 28) record = s.Kind / 4, sub = 3;
      else if (k < 15 || (s.Kind != Tx_TiJy__JxKz_k && s.Kind != Tx_TiJy__JxRe_k)) return named + ": not a block the open loads";
      const KuTi d = StoreDescriptorAt(f, coll.BackingLocation + (u64)record * TXKU_RECORD_BYTES + 104 + 152 * (sub - 1));
      asked = (u64)d.HrxKuHi * d.ElementSize;
    }
    const u64 largest = Zz1_BroHuPow2_wu(Pool->Usable + Pool->TableBytes) / 2;
    if (asked + KUTI_HEADER_BYTES > largest)
      return named + " asking " + std::to_string(asked) + " bytes, beyond the pool's largest chunk of " +
             std::to_string(largest);
    return "";
  }

  static u64 Consider(HriKx_v* ctx) {
    JzNz__Ti_t* parent = ctx->TopicFrame++;
    ctx->TopicFrame->NextFree = parent->NextFree;
    ctx->TopicFrame->CurrentSlot = 0;
    return 0;
  }
  static u64 Forget(HriKx_v* ctx) {
    --ctx->TopicFrame;
    return 0;
  }

  TempDir Root;
  std::vector<u8> Good;
  JiWx__Handler Saved[2] = {};
  std::vector<JzSpy__Ti_t> SlotRoom = std::vector<JzSpy__Ti_t>(65536);
  std::vector<u8> DataRoom = std::vector<u8>(kThinkingSpaceSize);
  JzNz__Ti_t Frames[4]{};
};

}  // namespace orvanta_test
