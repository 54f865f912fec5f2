// The reader fuzz targets' corpora as a plain test: the committed seeds and
// every finding kept from a fuzz run go through the same input routine,
// built with the normal compiler and no libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReaderFuzzInput.h"

using namespace orvanta_test;

namespace {

class ReaderCorpus : public ReaderFuzz {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
};

TEST_F(ReaderCorpus, EveryInputKeepsTheRules) {
  struct Target {
    const char* Folder;
    Kind Reader;
  };
  for (const Target& t : {Target{"thesaurus", kThesaurus}, Target{"dictionary", kDictionary}}) {
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"seeds", "findings"}) {
      const auto at = std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests/Dy04__Hre/Hre6_Ni/fuzz" / t.Folder / dir;
      if (!std::filesystem::is_directory(at)) continue;
      for (const auto& e : std::filesystem::directory_iterator(at))
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 4u) << t.Folder;
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(Run(t.Reader, (const u8*)bytes.data(), bytes.size()), "") << t.Folder << "/" << f.filename();
    }
  }
}

}  // namespace
