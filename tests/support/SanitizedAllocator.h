// Whether a sanitizer replaces malloc itself (and the thread sanitizer's
// runtime allocates before its own set-up is done): a test that counts or
// fails allocations through its own malloc does neither when
// ORVANTA_SANITIZED_MALLOC is defined.
#pragma once

#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define ORVANTA_SANITIZED_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVANTA_SANITIZED_MALLOC 1
#endif
