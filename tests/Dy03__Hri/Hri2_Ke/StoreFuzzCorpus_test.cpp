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
  const std::vector<u8> seed = Saved();
  ASSERT_GT(seed.size(), 1920u);
  EXPECT_EQ(Run(seed.data(), seed.size()), "");
  EXPECT_TRUE(Opened && Parsed && Wrote) << "the seed goes through every step";
  EXPECT_LT(seed.size(), 400000u) << "a small seed";
  // The seed cut, flipped and its count of collections zeroed.
  std::vector<std::vector<u8>> inputs = {std::vector<u8>(seed.begin(), seed.begin() + 1000),
                                         std::vector<u8>(seed.begin(), seed.end() - 1), seed, seed, seed};
  inputs[2][8] ^= 1;
  inputs[3][232] = inputs[3][233] = inputs[3][234] = inputs[3][235] = 0;
  inputs[4][seed.size() / 2] ^= 0x10;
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
