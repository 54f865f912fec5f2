// A 960 x 540 screenshot through the program (the request's cell, the clone,
// the two frames' prepare and finish, the export (3,22) with its ".part"
// write, fsync and rename) against libpng's png_image_write_to_memory of the
// same pixels, all zero as a capture leaves them, with the same write, fsync
// and rename, in the same folder. Both write over the same name each time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx2_Tz/ScreenshotStore.h"

namespace {

constexpr u32 kWidth = 960, kHeight = 540;

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct ShotStore : orvanta_test::ScreenshotStore {
  orvanta_test::TempDir Folder;
  bool Ready = false;
  void TestBody() override {}
  ShotStore() {
    SetUp();
    Launch.Log = Quiet;
    Calls = nullptr;
    Ready = Prepare(Folder.Path, kWidth, kHeight);
  }
  ~ShotStore() { TearDown(); }
  void Once() {
    memset(R + HRA7_CAPTURE_PICTURES_AT, 0, 4);
    Shot();
  }
  HriKx_v* Brain2() { return B; }
};

bool WriteSynced(const std::string& part, const std::string& path, const void* data, size_t size) {
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, data, size) == (ssize_t)size && fsync(fd) == 0;
  return close(fd) == 0 && written && rename(part.c_str(), path.c_str()) == 0;
}

void BM_Screenshot_Orvanta(benchmark::State& state) {
  ShotStore s;
  if (!s.Ready) {
    state.SkipWithError("the screenshot store could not be made");
    return;
  }
  for (auto _ : state) s.Once();
  if (s.Brain2()->Status != 0 || !JiWx__ExportedPath(s.Brain2())[0])
    state.SkipWithError("the screenshot was not exported");
  state.SetItemsProcessed(state.iterations());
}

void BM_Screenshot_Libpng(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::vector<u8> pixels((size_t)kWidth * kHeight * 4, 0);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGBA;
  const size_t room = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::string path = folder / "libpng.png", part = path + ".part";
  bool ok = true;
  for (auto _ : state) {
    void* png = malloc(room);
    png_alloc_size_t size = room;
    ok = ok && png && png_image_write_to_memory(&image, png, &size, 0, pixels.data(), 0, nullptr) &&
         WriteSynced(part, path, png, size);
    free(png);
  }
  if (!ok) state.SkipWithError(image.message[0] ? image.message : "the picture was not written");
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Screenshot_Orvanta)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Screenshot_Libpng)->Unit(benchmark::kMillisecond)->UseRealTime();
