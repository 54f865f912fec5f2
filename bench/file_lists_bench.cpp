// The code file list of a generated tree (20,000 files in 2,000 folders, half
// of them code) against std::filesystem::recursive_directory_iterator
// collecting the same matches, extensions compared without regard to case.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace {

// Holds 40 top folders, each with 49 subfolders and 10 files per folder, so 40 x 50 x 10 files.
// Within a folder f % 4 picks the ending: .c for 0, 4 and 8, .HPP for 2 and 6, which makes 5 code
// files of 10.
struct Tree {
  orvanta_test::TempDir Dir;
  std::string Root;
  Tree() {
    Root = Dir.Path + "/Proj";
    mkdir(Root.c_str(), 0700);
    const char* kinds[4] = {".c", ".txt", ".HPP", ".bin"};
    for (int a = 0; a < 40; ++a) {
      const std::string top = Root + "/top" + std::to_string(a);
      mkdir(top.c_str(), 0700);
      for (int b = 0; b < 50; ++b) {
        // Folder 0 is the top folder itself, which exists already, so files lie at both depths.
        const std::string folder = b ? top + "/sub" + std::to_string(b) : top;
        if (b) mkdir(folder.c_str(), 0700);
        for (int f = 0; f < 10; ++f) {
          FILE* out = fopen((folder + "/file" + std::to_string(f) + kinds[f % 4]).c_str(), "w");
          if (out) fclose(out);
        }
      }
    }
    SyKi_l.Paths[SYKI_PATH_SDK] = strdup(Dir.Path.c_str());
  }
};

// Built on the first call and then shared. Both benchmarks call it before their loops, which keeps
// the file creation out of the timings.
Tree& TheTree() {
  static Tree tree;
  return tree;
}

bool IsCode(const std::string& name) {
  for (const char* e : CODE_vvutf8) {
    // The length test keeps the suffix pointer inside the name. With a four-character ending,
    // "file2.HPP" is compared from offset 5.
    const size_t n = strlen(e);
    if (name.size() >= n && strcasecmp(name.c_str() + name.size() - n, e) == 0) return true;
  }
  return false;
}

void BM_FileListCode(benchmark::State& state) {
  Tree& t = TheTree();
  for (auto _ : state) benchmark::DoNotOptimize(Hrx7_Kru__FileListCode(nullptr, "list.out", t.Root.c_str(), nullptr));
}
BENCHMARK(BM_FileListCode)->Unit(benchmark::kMillisecond);

void BM_RecursiveDirectoryIterator(benchmark::State& state) {
  Tree& t = TheTree();
  for (auto _ : state) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(t.Root))
      if (e.is_regular_file() && IsCode(e.path().filename().string())) found.push_back(e.path().string());
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond);

}  // namespace
