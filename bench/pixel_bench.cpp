// The pixel converter beside SDL3's conversions and a plain memcpy of the
// output size, same buffers and sizes; the page packer beside stb_rect_pack
// on the same random rectangles (pages, fill and time reported as counters).
#include <benchmark/benchmark.h>

#include <string.h>

#include <random>
#include <vector>

#include <SDL3/SDL.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include "Hro7_Ja.h"
#include "RecordStore.h"

namespace {
// One conversion named twice: by the converter's own format numbers and by the SDL formats that do
// comparable work.
struct Pair {
  i32 Source, Destination;
  SDL_PixelFormat SdlSource, SdlDestination;
  // Bytes per source pixel, from which SDL's source row pitch is computed.
  u32 Bytes;
  // Selects SDL_PremultiplyAlpha in place of the plain conversion; the converter itself gets no
  // such flag, only its format numbers.
  bool Premultiply;
};
// Sources are read in their stored order; the rule in effect names the
// output order.
const Pair kPairs[] = {
    {7, 13, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32, 3, false},
    {8, 13, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGRA32, 3, false},
    {13, 14, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, 4, false},
    {14, 13, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, 4, false},
    {9, 13, SDL_PIXELFORMAT_RGB48, SDL_PIXELFORMAT_RGBA32, 6, false},
    {17, 14, SDL_PIXELFORMAT_RGBA64, SDL_PIXELFORMAT_BGRA32, 8, false},
    {15, 13, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 4, true},
};

struct Buffers {
  std::vector<u8> Source;
  std::vector<u32> Out;
  // Eight bytes per pixel covers the widest source, RGBA64, so one buffer serves every pair. The
  // large size takes 96 MB of source and 48 MB of output.
  Buffers(u32 w, u32 h) : Source((size_t)w * h * 8), Out((size_t)w * h) {
    // A fixed seed gives the same pixels in each run.
    std::mt19937 rng(1);
    for (u8& b : Source) b = (u8)rng();
  }
};
// Both sizes are allocated and filled on the first call. Any width other than 4000 gets the small
// buffers, so a new size in Sizes needs its own buffers here.
Buffers& For(u32 w, u32 h) {
  static Buffers big(4000, 3000), small(256, 256);
  return w == 4000 ? big : small;
}

void Ours(benchmark::State& state) {
  const Pair& p = kPairs[state.range(0)];
  u32 w = (u32)state.range(1), h = (u32)state.range(2);
  Buffers& b = For(w, h);
  for (auto _ : state) {
    // Zeroed and filled again in each iteration, so no state left by an earlier conversion carries
    // over.
    Hro7_Ja__PixelJob job{};
    job.Destination = b.Out.data(), job.Source = b.Source.data();
    job.SourceFormat = p.Source, job.DestinationFormat = p.Destination;
    job.Width = w, job.Height = h, job.Step = 1;
    Hro7_Ja__MiNu_Ve2__ChyNu(&job);
    benchmark::DoNotOptimize(b.Out.data());
  }
}
void Sdl(benchmark::State& state) {
  const Pair& p = kPairs[state.range(0)];
  int w = (int)state.range(1), h = (int)state.range(2);
  Buffers& b = For(w, h);
  for (auto _ : state) {
    if (p.Premultiply)
      SDL_PremultiplyAlpha(w, h, p.SdlSource, b.Source.data(), w * p.Bytes, p.SdlDestination, b.Out.data(), w * 4,
                           false);
    else
      SDL_ConvertPixels(w, h, p.SdlSource, b.Source.data(), w * p.Bytes, p.SdlDestination, b.Out.data(), w * 4);
    benchmark::DoNotOptimize(b.Out.data());
  }
}
void Memcpy(benchmark::State& state) {
  u32 w = (u32)state.range(1), h = (u32)state.range(2);
  Buffers& b = For(w, h);
  for (auto _ : state) {
    // Copies as many bytes as a conversion writes, 48,000,000 for the large size, as a measure of
    // plain memory speed.
    memcpy(b.Out.data(), b.Source.data(), (size_t)w * h * 4);
    benchmark::DoNotOptimize(b.Out.data());
  }
}
void Sizes(benchmark::internal::Benchmark* bm) {
  // The first argument indexes kPairs, so the bound must follow the number of its entries.
  for (int i = 0; i < 7; ++i) {
    bm->Args({i, 4000, 3000});
    bm->Args({i, 256, 256});
  }
  bm->Unit(benchmark::kMillisecond);
}
BENCHMARK(Ours)->Apply(Sizes);
BENCHMARK(Sdl)->Apply(Sizes);
// The leading 0 is only a filler that keeps width and height at the argument positions Memcpy
// reads.
BENCHMARK(Memcpy)->Args({0, 4000, 3000})->Args({0, 256, 256})->Unit(benchmark::kMillisecond);

constexpr int kRects = 2000;
std::vector<std::pair<u32, u32>> Rects() {
  std::mt19937 rng(2000);
  // Both ends are included, so sides run from 8 to 128 and every rectangle fits on an empty 1024
  // page.
  std::uniform_int_distribution<u32> d(8, 128);
  std::vector<std::pair<u32, u32>> r(kRects);
  for (auto& p : r) p = {d(rng), d(rng)};
  return r;
}
f64 Area(const std::vector<std::pair<u32, u32>>& r) {
  f64 a = 0;
  for (auto& p : r) a += (f64)p.first * p.second;
  return a;
}

void PackOurs(benchmark::State& state) {
  auto rects = Rects();
  // Room for 64 frames more than there are rectangles, at 32 bytes each; the block set up below
  // must state the same size and count.
  std::vector<u8> record(736), frames((kRects + 64) * 32);
  u32 page = 1024;
  memcpy(&record[HRO7_JA__SIGNAL_WIDTH], &page, 4);
  memcpy(&record[HRO7_JA__SIGNAL_HEIGHT], &page, 4);
  KuTi* block = (KuTi*)&record[HRO7_JA__SIGNAL_FRAMES];
  block->ElementSize = 32, block->HrxKuHi = kRects + 64;
  Hro7_Ja__PackState s;
  for (auto _ : state) {
    // Ya starts a packing, Cha places one rectangle whose size was put into the state, and Yi ends
    // it, in this order for each iteration.
    Hro7_Ja__TaWaGry__Smz_Ya(nullptr, &s, record.data(), frames.data(), kRects, 0);
    for (auto& r : rects) {
      s.ItemWidth = r.first, s.ItemHeight = r.second;
      Hro7_Ja__TaWaGry__JaKu_Cha(nullptr, &s);
    }
    Hro7_Ja__TaWaGry__Smz_Yi(nullptr, &s);
  }
  state.counters["pages"] = s.PageCount;
  // Share of the page area covered by rectangles: their total area over pages times 1,048,576
  // pixels.
  state.counters["fill"] = Area(rects) / ((f64)s.PageCount * page * page);
}

void PackStb(benchmark::State& state) {
  auto rects = Rects();
  // One node per pixel of page width, the count with which stb_rect_pack never runs out of nodes.
  std::vector<stbrp_node> nodes(1024);
  std::vector<stbrp_rect> r(kRects);
  int pages = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRects; ++i) r[i] = {i, (int)rects[i].first, (int)rects[i].second, 0, 0, 0};
    pages = 0;
    std::vector<stbrp_rect*> left;
    for (auto& x : r) left.push_back(&x);
    // Each round fills one new page with what the earlier pages could not take. It ends because at
    // least one rectangle always fits on an empty page.
    while (!left.empty()) {
      stbrp_context ctx;
      stbrp_init_target(&ctx, 1024, 1024, nodes.data(), (int)nodes.size());
      std::vector<stbrp_rect> batch;
      for (auto* x : left) batch.push_back(*x);
      stbrp_pack_rects(&ctx, batch.data(), (int)batch.size());
      std::vector<stbrp_rect*> next;
      // stb_rect_pack puts the rectangles back in their input order, so batch[i] still belongs to
      // left[i].
      for (size_t i = 0; i < batch.size(); ++i)
        if (!batch[i].was_packed) next.push_back(left[i]);
      left.swap(next);
      ++pages;
    }
  }
  state.counters["pages"] = pages;
  state.counters["fill"] = Area(rects) / ((f64)pages * 1024 * 1024);
}
BENCHMARK(PackOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackStb)->Unit(benchmark::kMicrosecond);
}  // namespace
