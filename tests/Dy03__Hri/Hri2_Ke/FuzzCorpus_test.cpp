// The parser fuzz target's corpus as a plain test: the committed seeds (the
// described lines, ill-formed UTF-8, overlong lines) and every finding kept
// from a fuzz run go through the same input routine, built with the normal
// compiler and no libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ParserFuzzInput.h"

using namespace orvanta_test;

namespace {

class FuzzCorpus : public ParserFuzzStore {};

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* dir : {"seeds", "findings"}) {
    const std::filesystem::path at = std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests/Dy03__Hri/Hri2_Ke/fuzz" / dir;
    if (!std::filesystem::is_directory(at)) continue;
    for (const auto& e : std::filesystem::directory_iterator(at))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(FuzzCorpus, EveryInputKeepsTheRules) {
  const auto files = CorpusFiles();
  ASSERT_GE(files.size(), 40u);
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ClearLog();
    EXPECT_EQ(Run((const u8*)bytes.data(), bytes.size()), "") << f.filename();
  }
}

// A typed line as long as a text value holds is cut to the parser's buffer
// and parsed all the same.
TEST_F(FuzzCorpus, ALongestTypedLineIsCutAndParsed) {
  std::string bytes(1, '\0');
  while (bytes.size() < 65534) bytes += "Add text ";
  bytes.resize(65534);
  bytes.back() = '\n';
  EXPECT_EQ(Run((const u8*)bytes.data(), bytes.size()), "");
  EXPECT_GT(Counts().TextLen, 16300);  // the decoder's cut: the buffer's room with the NUL
  EXPECT_LE(Counts().TextLen, 16384);
  EXPECT_EQ(Counts().LineCount, 0);
  EXPECT_EQ(Find("_KiPy_CLAUSE").size(), 0u) << "the cut line has no line feed";
  bytes[16000] = '\n';
  EXPECT_EQ(Run((const u8*)bytes.data(), bytes.size()), "");
  EXPECT_EQ(Counts().LineCount, 1);
  EXPECT_EQ(Counts().Words, 96);
}

}  // namespace
