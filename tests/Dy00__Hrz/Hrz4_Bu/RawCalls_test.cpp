// Raw system calls against libc's wrappers on this machine, and the bounded
// substring search against a naive model and glibc's memmem.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <random>
#include <string>

#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// The search as stated: every start up to length - n, NULs included.
const char* Model(const char* h, const char* needle, size_t length) {
  const size_t n = strlen(needle);
  if (n == 0) return h;
  if (n > length) return nullptr;
  for (size_t i = 0; i + n <= length; ++i)
    if (memcmp(h + i, needle, n) == 0) return h + i;
  return nullptr;
}

}  // namespace

TEST(Strnstr, Table) {
  const char hay[] = "xxabcxx";
  const char with_nul[] = "ab\0xxabc";
  struct Case {
    const char* Haystack;
    const char* Needle;
    size_t Length;
    long Offset;  // -1: null
  } const kCases[] = {
      {hay, "abc", 5, 2},   {hay, "abc", 4, -1},   {hay, "", 0, 0},     {hay, "", 3, 0},
      {hay, "xxabcxxy", 7, -1}, {hay, "abc", 3, -1}, {with_nul, "abc", 8, 5}, {with_nul, "xx", 8, 3},
      {hay, "x", 7, 0},     {hay, "cxx", 7, 4},    {hay, "cxx", 6, -1}, {hay, "xxabcxx", 7, 0},
  };
  for (const Case& c : kCases) {
    const char* r = strnstr(c.Haystack, c.Needle, c.Length);
    if (c.Offset < 0)
      EXPECT_EQ(r, nullptr) << c.Needle << " in " << c.Length;
    else
      EXPECT_EQ(r, c.Haystack + c.Offset) << c.Needle << " in " << c.Length;
  }
}

// Random haystacks over a small alphabet with NULs, hostile needles (prefixes
// of the haystack's own text, repeats, needles reaching past the bound),
// against the model and glibc's memmem (and strstr when no NUL interferes).
TEST(Strnstr, RandomAgainstModelAndGlibc) {
  const long cases = getenv("ORVANTA_LONG_TESTS") ? 10000000 : 100000;
  std::mt19937_64 rng(35);
  char hay[96], needle[24];
  for (long k = 0; k < cases; ++k) {
    const size_t length = rng() % sizeof hay;
    const int alphabet = 1 + (int)(rng() % 4);
    for (size_t i = 0; i < sizeof hay; ++i) {
      const u64 r = rng();
      hay[i] = r % 17 == 0 ? 0 : (char)('a' + r % alphabet);
    }
    size_t n = rng() % 12;
    if (rng() % 3 == 0 && length) {  // a piece of the haystack, maybe straddling the bound
      const size_t at = rng() % length;
      for (size_t i = 0; i < n; ++i) {
        const char c = at + i < sizeof hay ? hay[at + i] : 0;
        needle[i] = c ? c : 'a';  // a NUL would end the needle
      }
    } else {
      for (size_t i = 0; i < n; ++i) needle[i] = (char)('a' + rng() % alphabet);
    }
    needle[n] = 0;
    n = strlen(needle);
    const char* expected = Model(hay, needle, length);
    ASSERT_EQ(strnstr(hay, needle, length), expected) << "case " << k;
    const void* glibc = n ? memmem(hay, length, needle, n) : hay;
    ASSERT_EQ((const void*)expected, glibc) << "case " << k;
    if (n && !memchr(hay, 0, length)) {
      char copy[sizeof hay + 1];
      memcpy(copy, hay, length);
      copy[length] = 0;
      const char* s = strstr(copy, needle);
      ASSERT_EQ(strnstr(copy, needle, length), s ? s : nullptr) << "case " << k;
    }
  }
}

TEST(RawSyscall, AgreeWithLibc) {
  EXPECT_EQ(_syscall1(SYS_getpid, 0), (long)getpid());
  EXPECT_EQ(_syscall1(SYS_close, -1), -EBADF);
  EXPECT_EQ(-EBADF, -9);

  TempDir dir;
  const std::string path = dir / "raw.bin";
  const long fd = _syscall3(SYS_open, (long)path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const char text[] = "0123456789abcdef";
  EXPECT_EQ(_syscall3(SYS_write, fd, (long)text, 16), 16);
  char back[8] = {};
  EXPECT_EQ(_syscall4(SYS_pread64, fd, (long)back, 6, 10), 6);  // the offset goes in r10
  EXPECT_EQ(std::string(back, 6), "abcdef");
  char libc[8] = {};
  EXPECT_EQ(pread((int)fd, libc, 6, 10), 6);
  EXPECT_EQ(memcmp(back, libc, 6), 0);
  EXPECT_EQ(_syscall3(SYS_write, 12345, (long)text, 1), -EBADF);
  EXPECT_EQ(_syscall1(SYS_close, fd), 0);

  char name[17] = {}, want[17] = {};
  ASSERT_EQ(prctl(PR_GET_NAME, want), 0);
  EXPECT_EQ(_syscall5(SYS_prctl, PR_GET_NAME, (long)name, 0, 0, 0), 0);
  EXPECT_STREQ(name, want);

  const long length = 2 * 4096;
  const long p = _syscall6(SYS_mmap, 0, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_GT(p, 0) << "flags in r10: without them the kernel refuses the mapping";
  memset((void*)p, 0x5A, length);
  EXPECT_EQ(((u8*)p)[length - 1], 0x5A);
  EXPECT_EQ(_syscall2(SYS_munmap, p, length), 0);
  EXPECT_EQ(_syscall6(SYS_mmap, 0, length, PROT_READ, MAP_PRIVATE, -1, 0), -EBADF)
      << "a file mapping without a file";
}
