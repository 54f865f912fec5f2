// The allocations of one thread made to fail, as a process short of memory
// meets them: the n-th from when a test arms it answers no memory (ENOMEM).
// The binary's one malloc, calloc and realloc (HandlerAllocations_test.cpp)
// ask here before they go on to the C library's own. Not under a sanitizer,
// which replaces them itself.
#pragma once

#include <errno.h>

#include "SanitizedAllocator.h"

#if !defined(ORVANTA_SANITIZED_MALLOC)
#define ORVANTA_ALLOCATIONS_FAILED 1
#else
#define ORVANTA_ALLOCATIONS_FAILED 0
#endif

namespace orvanta_test {

struct AllocationFault {
  int Left = -1;        // allocations to let through before the one that fails; -1 none
  bool Failed = false;  // that one came
  bool Exempt = false;  // the test's own work on the thread (its log hook) allocates freely
};
inline thread_local AllocationFault tAllocationFault;

// True, with errno ENOMEM, for the allocation that is to fail.
inline bool AllocationFails() {
  AllocationFault& f = tAllocationFault;
  if (f.Left < 0 || f.Exempt) return false;
  if (f.Left-- != 0) return false;
  f.Failed = true;
  errno = ENOMEM;
  return true;
}

}  // namespace orvanta_test
