// After a warm-up parse, a parse allocates nothing: the process's malloc is
// counted around a second parse whose log lines are discarded.
#include <gtest/gtest.h>

#include <atomic>

#include "ParserStore.h"

// A sanitizer brings its own malloc: counting is left out under one (GCC
// says so by macro, clang by feature test).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVANTA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVANTA_SANITIZED 1
#endif
#endif
#ifndef ORVANTA_SANITIZED
#define ORVANTA_COUNT_MALLOC 1
#endif

#ifdef ORVANTA_COUNT_MALLOC
namespace {
std::atomic<bool> gCounting{false};
std::atomic<u32> gAllocations{0};
}  // namespace

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations++;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations++;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations++;
  return __libc_realloc(p, n);
}
#endif

using namespace orvanta_test;

namespace {

void Discard(HriKx_v*, u32, const char*, ...) {}

class Allocation : public ParserStore {};

TEST_F(Allocation, ASecondParseAllocatesNothing) {
#ifndef ORVANTA_COUNT_MALLOC
  GTEST_SKIP() << "the sanitizer owns malloc";
#else
  std::string text;
  for (u32 k = 0; k < 40; ++k)
    text += "Add a panel black fill. Call it Total. Show when Total is greater than 5. say with ava\n";
  Type(text);
  Launch.Log = Discard;
  KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
  gAllocations = 0;
  gCounting = true;
  KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0u);
  EXPECT_EQ(Counts().LineCount, 40);
  EXPECT_EQ(Counts().Panels, 41);  // 40 panels and the hint of the first
#endif
}

}  // namespace
