/*
 * Compares compact texts by decoding them to UTF-8 and leaving the order to the C library: by
 * bytes, without regard to case, or by the locale's collation. The first operand is either compact
 * too or already UTF-8. Each decode starts from a zeroed state, so no result depends on an earlier
 * call.
 */
#include "Hre7_Me.h"

#include <string.h>
#include <strings.h>

// Comparisons decode into stack buffers with the plain view (markup modes 0
// and 1 visible): no heap, so the collection index can call them freely.
static constexpr u32 kDecodeSize = 16384;
static constexpr Hre7_Me__TextView kPlainView = Hre7_Me__View(0x100003001ull);

static u32 Decode(char* out, const SkzDru_t* text, u32 length) {
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(nullptr, &kPlainView, out, kDecodeSize, text, length, &state);
}

// The decoded length includes the NUL, so "ab" against "abc" compares three bytes and differs. The
// second text has no length and must carry its own end code.
int Hre7_Me__NuDru__KrzKra__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a) {
  char da[kDecodeSize], db[kDecodeSize];
  u32 n = Decode(da, a, length_a);
  Decode(db, b, kDecodeSize);
  return strncmp(da, db, n);
}

int Hre7_Me__NuDru__KrzGwo__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a) {
  char da[kDecodeSize], db[kDecodeSize];
  u32 n = Decode(da, a, length_a);
  Decode(db, b, kDecodeSize);
  return strncasecmp(da, db, n);
}

int Hre7_Me__NuDru__KrzKry__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a) {
  char da[kDecodeSize], db[kDecodeSize];
  Decode(da, a, length_a);
  Decode(db, b, kDecodeSize);
  return strcoll(da, db);
}

// Here count limits the comparison, so leaving out the NUL makes it a prefix test.
int Hre7_Me__Utf8__KrzKra_wi(const char* a, const SkzDru_t* b, u32 count) {
  char db[kDecodeSize];
  Decode(db, b, kDecodeSize);
  return strncmp(a, db, count);
}

int Hre7_Me__Utf8__KrzGwo_wi(const char* a, const SkzDru_t* b, u32 count) {
  char db[kDecodeSize];
  Decode(db, b, kDecodeSize);
  return strncasecmp(a, db, count);
}

int Hre7_Me__Utf8__KrzKry_wi(const char* a, const SkzDru_t* b) {
  char db[kDecodeSize];
  Decode(db, b, kDecodeSize);
  return strcoll(a, db);
}
