// Each allocation of a step failed in turn, as a process short of memory
// meets it: malloc, calloc and realloc are taken over for the test program,
// and the n-th after AllocationFaultsArm(n) answers null; every other goes on
// to the C library's own allocator, whose free takes the blocks back.
// operator new allocates through malloc, so a new fails there too (and
// throws, which a step must not let out).
//
// The allocator is the whole program's: it is defined in one source of a
// test program only; another source of the same program defines
// ORVANTA_ALLOCATION_FAULTS_ELSEWHERE before it includes this header. A sanitizer replaces the allocator itself, so
// nothing is failed under one (ORVANTA_ALLOCATIONS_FAILED stays undefined and
// the tests that need it are left out).
#pragma once

#include <errno.h>
#include <stddef.h>

#include "SanitizedAllocator.h"

#if !defined(ORVANTA_SANITIZED_MALLOC)
#define ORVANTA_ALLOCATIONS_FAILED 1
namespace allocation_faults {
inline long gFailAt = 0;  // 0: none failed
inline long gAllocations = 0;
inline bool gFailed = false;
// A refused allocation sets ENOMEM, as the C library's own does: a caller
// that passes errno on must find the shortage there, not an older errno.
inline bool Refused() {
  if (gFailAt == 0 || ++gAllocations != gFailAt) return false;
  gFailed = true;
  errno = ENOMEM;
  return true;
}
}  // namespace allocation_faults

// From now on the n-th allocation fails (0: none).
inline void AllocationFaultsArm(long n) {
  allocation_faults::gAllocations = 0;
  allocation_faults::gFailed = false;
  allocation_faults::gFailAt = n;
}
// Whether the armed allocation came (and failed); none fails after this.
inline bool AllocationFaultsDisarm() {
  allocation_faults::gFailAt = 0;
  return allocation_faults::gFailed;
}

#if !defined(ORVANTA_ALLOCATION_FAULTS_ELSEWHERE)
extern "C" void* __libc_malloc(size_t n);
extern "C" void* __libc_calloc(size_t n, size_t size);
extern "C" void* __libc_realloc(void* p, size_t n);
extern "C" void* malloc(size_t n) { return allocation_faults::Refused() ? nullptr : __libc_malloc(n); }
extern "C" void* calloc(size_t n, size_t size) {
  return allocation_faults::Refused() ? nullptr : __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) { return allocation_faults::Refused() ? nullptr : __libc_realloc(p, n); }
#endif
#endif
