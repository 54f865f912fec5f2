#include "Hre3_Jo.h"

#include <string.h>

namespace {

// The output so far; Full once a piece did not fit, after which nothing more
// is written, so the text never goes on past a missing mark.
struct Writer {
  char* Out;
  u32 Size;
  u32 Length = 0;
  bool Full = false;

  bool Put(const char* bytes, u32 n) {
    if (Full || n > Size - 1 - Length) {
      Full = true;
      return false;
    }
    memcpy(Out + Length, bytes, n);
    Length += n;
    return true;
  }
};

// Bytes of the code point that starts with lead; 0 for a lead byte that
// announces more than three continuation bytes. A stray continuation byte is
// one byte of its own.
u32 CodePointBytes(u8 lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 0;
}

// Whether the n bytes at p hold no NUL, read one by one so that nothing past a
// NUL is ever touched.
bool Whole(const char* p, u32 n) {
  for (u32 i = 0; i < n; i++)
    if (p[i] == 0) return false;
  return true;
}

// Copies up to count code points from *text, which stops at the text's end:
// its NUL, a NUL inside a code point, or an unusable lead byte.
void CopyCodePoints(Writer* w, const char** text, u32 count) {
  const char* p = *text;
  for (u32 c = 0; c < count && *p; c++) {
    u32 n = CodePointBytes((u8)*p);
    if (n == 0 || !Whole(p, n)) break;
    if (!w->Put(p, n)) break;
    p += n;
  }
  *text = p;
}

}  // namespace

u32 Hre3_Jo__DruTre__ChySeHre__Fo_wu(char* out, u32 size, const char* text, u32 before, u32 selected, u32 all) {
  if (!out || size == 0) return 0;
  Writer w{out, size};
  const char* p = text ? text : "";
  CopyCodePoints(&w, &p, before);
  if (selected > 0) {
    w.Put("*|", 2);
    CopyCodePoints(&w, &p, selected);
    w.Put("|*", 2);
  } else {
    w.Put("|", 1);
  }
  u64 marked = (u64)before + selected;
  CopyCodePoints(&w, &p, all > marked ? (u32)(all - marked) : 0);
  out[w.Length] = 0;
  return w.Length + 1;
}
