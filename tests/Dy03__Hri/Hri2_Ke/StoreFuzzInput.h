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
// untouched or writes one that opens.
#pragma once

#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Hri2_Ke.h"
#include "Hrx5_Ji.h"
#include "OrvantaTest.h"
#include "ParserStore.h"
#include "StoreCrcChain.h"

namespace orvanta_test {

class StoreFuzzStore : public ParserStore {
 public:
  // The fuzz target has no test runner to call SetUp.
  void Start() {
    SetUp();
    Launch.Log = DropLine;
  }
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
    Brain.Status = 0;
    const u32 r = Hrx2_Tz__TxKu__Open(&Brain, kAttic);
    if (r != 0) {
      if (r != 25 && r != 26) return "open answered " + std::to_string(r);
      if (memcmp(row.data(), Package(kAttic), row.size()) != 0) return "a refused open changed the row";
      if (Pool->ListBytes[0] != free_bytes) return "a refused open kept chunks";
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
  std::vector<u8> Bytes() const {
    std::ifstream f(Path(), std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  void Put(const std::vector<u8>& bytes) const {
    std::ofstream f(Path(), std::ios::binary | std::ios::trunc);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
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
