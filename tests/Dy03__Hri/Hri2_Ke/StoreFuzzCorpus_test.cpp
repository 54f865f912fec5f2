// The store fuzz target's corpus as a plain test: the fixture's saved attic
// (the seed), a few damaged copies of it, and every finding kept from a fuzz
// run go through the same input routine, built with the normal compiler and
// no libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreFuzzInput.h"

using namespace orvanta_test;

namespace {

class StoreFuzzCorpus : public StoreFuzzStore {};

TEST_F(StoreFuzzCorpus, TheSavedAtticAndEveryFindingKeepTheRules) {
  const std::vector<u8> seed = Seed();
  ASSERT_GT(seed.size(), 1921u);
  EXPECT_EQ(Run(seed.data(), seed.size()), "");
  EXPECT_TRUE(Opened && Parsed && Wrote) << "the seed goes through every step";
  EXPECT_LT(seed.size(), 400000u) << "a small seed";
  // The seed cut, flipped (its CRCs left, then made right), its count of
  // collections zeroed, a block's storage class made one no save writes.
  std::vector<std::vector<u8>> inputs = {std::vector<u8>(seed.begin(), seed.begin() + 1000),
                                         std::vector<u8>(seed.begin(), seed.end() - 1), seed, seed, seed, seed, seed};
  inputs[2][1 + 8] ^= 1;
  inputs[2][0] = 0;
  memset(&inputs[3][1 + 232], 0, 4);
  inputs[4][seed.size() / 2] ^= 0x10;
  inputs[4][0] = 0;
  inputs[5][seed.size() / 2] ^= 0x10;
  const std::vector<u8> file(seed.begin() + 1, seed.end());
  const std::vector<StorePlace> places = StorePlaces(file);
  ASSERT_GT(places.size(), 3u);
  const u64 flags = 1 + places.front().At + offsetof(KuTi, Flags);
  inputs[6][flags] = (u8)((inputs[6][flags] & ~0xE0) | (5 << 5));
  // A finding reduced: the header's pool index (outside every CRC) naming a
  // pool row without memory, with record 1's saved room of 41,216 records,
  // past the pool's largest chunk. Damage (26), never the shortage's 17.
  const KuTi coll = StoreDescriptorAt(file, offsetof(TxKu__Header, Collections));
  const u32 pool = 2, room = 41216;
  std::vector<u8> pooled = seed;  // its CRC chain made right (mode 1)
  memcpy(&pooled[1 + offsetof(TxKu__Header, Collections) + offsetof(KuTi, PoolIndex)], &pool, 4);
  EXPECT_EQ(Run(pooled.data(), pooled.size()), "");
  EXPECT_TRUE(Opened && Wrote) << "the pool index alone opens as saved";
  memcpy(&pooled[1 + coll.BackingLocation + TXKU_RECORD_BYTES + 104 + 152 * 2 + offsetof(KuTi, HrxKuHi)], &room, 4);
  inputs.push_back(pooled);
  for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(Run(inputs[i].data(), inputs[i].size()), "") << i;
  const std::filesystem::path at = std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests/Dy03__Hri/Hri2_Ke/fuzz/store_findings";
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(at))
    for (const auto& e : std::filesystem::directory_iterator(at))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Run((const u8*)bytes.data(), bytes.size()), "") << f.filename();
  }
}

}  // namespace
