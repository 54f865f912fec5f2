// Keyword tests. Only ASCII letters fold, by arithmetic: the tests must not
// depend on the locale a brain thread runs under, and bytes of other
// characters compare as they are.
#include <string.h>

#include "Hri2_Ke.h"

namespace {

inline u8 Fold(u8 c) { return (c >= 'A' && c <= 'Z') ? (u8)(c + 32) : c; }

}  // namespace

bool KAL__Prefix(const char* word, const char* keyword) {
  if (!word) return false;
  const u8* w = (const u8*)word;
  for (const u8* k = (const u8*)keyword; *k; ++k, ++w)
    if (Fold(*w) != Fold(*k)) return false;  // also stops at the word's NUL
  return true;
}

bool KAL__Whole(const char* word, const char* keyword) {
  if (!word) return false;
  const u8* w = (const u8*)word;
  const u8* k = (const u8*)keyword;
  for (; *k; ++k, ++w)
    if (Fold(*w) != Fold(*k)) return false;
  return *w == 0;
}

void KAL__TextCopy(char* out, const char* text) {
  u32 n = (u32)strnlen(text, KAL_TEXT_BYTES);
  if (n > KAL_TEXT_BYTES - 1) {
    n = KAL_TEXT_BYTES - 1;
    // Back to the start of the character the cut falls into.
    while (n > 0 && ((u8)text[n] & 0xC0) == 0x80) --n;
  }
  memcpy(out, text, n);
  out[n] = 0;
}
