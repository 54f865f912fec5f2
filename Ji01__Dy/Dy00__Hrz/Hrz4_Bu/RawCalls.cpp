// Raw Linux system calls (x86-64: number in rax, arguments in rdi, rsi, rdx,
// r10, r8, r9; the kernel clobbers rcx and r11) and a substring search
// bounded by a length rather than by the haystack's NUL.
#include <string.h>

#include "Hrz4_Bu.h"

long _syscall1(long n, long a1) {
  long r;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a1) : "rcx", "r11", "memory");
  return r;
}

long _syscall2(long n, long a1, long a2) {
  long r;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a1), "S"(a2) : "rcx", "r11", "memory");
  return r;
}

long _syscall3(long n, long a1, long a2, long a3) {
  long r;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a1), "S"(a2), "d"(a3) : "rcx", "r11", "memory");
  return r;
}

long _syscall4(long n, long a1, long a2, long a3, long a4) {
  long r;
  register long r10 __asm__("r10") = a4;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a1), "S"(a2), "d"(a3), "r"(r10) : "rcx", "r11", "memory");
  return r;
}

long _syscall5(long n, long a1, long a2, long a3, long a4, long a5) {
  long r;
  register long r10 __asm__("r10") = a4;
  register long r8 __asm__("r8") = a5;
  __asm__ volatile("syscall"
                   : "=a"(r)
                   : "a"(n), "D"(a1), "S"(a2), "d"(a3), "r"(r10), "r"(r8)
                   : "rcx", "r11", "memory");
  return r;
}

long _syscall6(long n, long a1, long a2, long a3, long a4, long a5, long a6) {
  long r;
  register long r10 __asm__("r10") = a4;
  register long r8 __asm__("r8") = a5;
  register long r9 __asm__("r9") = a6;
  __asm__ volatile("syscall"
                   : "=a"(r)
                   : "a"(n), "D"(a1), "S"(a2), "d"(a3), "r"(r10), "r"(r8), "r"(r9)
                   : "rcx", "r11", "memory");
  return r;
}

// Every start position up to length - n is tried, NULs in the haystack
// included: the callers search fixed-size name fields, not C strings. The
// needle's bytes are compared with memcmp (no NUL can lie inside its length).
char* strnstr(const char* haystack, const char* needle, size_t length) {
  const size_t n = strlen(needle);
  if (n == 0) return (char*)haystack;
  if (n > length) return nullptr;
  const char first = needle[0];
  for (size_t i = 0; i + n <= length; ++i)
    if (haystack[i] == first && memcmp(haystack + i, needle, n) == 0) return (char*)haystack + i;
  return nullptr;
}
