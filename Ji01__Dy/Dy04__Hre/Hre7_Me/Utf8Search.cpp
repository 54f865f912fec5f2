/*
 * Searches, splits and filters UTF-8 text one code point at a time through the shared decode
 * steps. The searches and splits take count in code points, while the filter takes its length in
 * bytes. Where a split is made, a NUL is written into the caller's text and the result points into
 * that same buffer.
 */
#include "Hre7_Me.h"
#include "UnicodeStep.h"

#include <string.h>

const char* Utf8_FoFy__UCD_p(const char* text, u32 count, u32 code_point) {
  if (!text) return nullptr;
  const u8* p = (const u8*)text;
  for (u32 i = 0; i < count && *p; ++i) {
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeStep(p, &used, &bad);
    p += used;
    // p is already past the match, so the result is the text after it: '=' in "a=b" gives "b".
    if (cp == code_point) return (const char*)p;
  }
  return nullptr;
}

char* Utf8_FyFx__UCD_putf8(char* text, u32 count, u32 code_point) {
  if (!text) return nullptr;
  u8* p = (u8*)text;
  u8* found = nullptr;
  u8* after = nullptr;
  for (u32 i = 0; i < count && *p; ++i) {
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeStep(p, &used, &bad);
    if (cp == code_point) {
      // Each later match replaces this one, so the last wins: "a/b/c" cut at '/' leaves "a/b" and
      // returns "c".
      found = p;
      after = p + used;
    }
    p += used;
  }
  if (!found) return nullptr;
  *found = 0;
  return (char*)after;
}

char* Utf8_TreFz__VaYi_putf8(char* text, u32 count) {
  if (!text || count < 2) return nullptr;
  u8* p = (u8*)text;
  for (u32 i = 0; i < count; ++i) {
    // A text that ends before a separator gives its NUL, an empty rest; nullptr means count code
    // points passed without one.
    if (*p == 0) return (char*)p;
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeStep(p, &used, &bad);
    if (Ucd_VaKz__Yi_yes(cp)) {
      u8* next = p + used;
      *p = 0;
      // The whole run of separators is skipped, whatever count says, so the rest starts at other
      // text or at the NUL.
      while (*next) {
        u32 n, b = 0;
        u32 c = Utf8__DecodeStep(next, &n, &b);
        if (!Ucd_VaKz__Yi_yes(c)) break;
        next += n;
      }
      return (char*)next;
    }
    p += used;
  }
  return nullptr;
}

// Whole code points are removed; an ill-formed byte counts as U+FFFD.
u32 Utf8_TreChi__Fx_wu(char* text, u32 length, const char* set, u32 set_count) {
  if (!text) return 0;
  u8* p = (u8*)text;
  const u8* e = p + length;
  const u8* nul = (const u8*)memchr(p, 0, length);
  if (nul) e = nul;
  if (set_count == 0 || !set) {
    // With no NUL within length this writes at p[length], so the buffer must hold length + 1
    // bytes.
    p[e - p] = 0;
    return (u32)(e - p);
  }
  u32 remove[64];
  u32 kept = 0;
  const u8* s = (const u8*)set;
  for (u32 i = 0; i < set_count && *s; ++i) {
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeStep(s, &used, &bad);
    s += used;
    if (kept < 64) remove[kept++] = cp;
  }
  // Code points of a set beyond the first 64 are matched by decoding the set again.
  const u8* extra = kept == 64 ? s : nullptr;
  u32 extra_count = set_count > 64 ? set_count - 64 : 0;

  u8* o = p;
  const u8* q = p;
  while (q < e) {
    u32 used, bad = 0;
    u32 cp = Utf8__DecodeBounded(q, e, &used, &bad);
    bool drop = false;
    for (u32 k = 0; k < kept && !drop; ++k) drop = remove[k] == cp;
    if (!drop && extra) {
      const u8* x = extra;
      for (u32 k = 0; k < extra_count && *x && !drop; ++k) {
        u32 n, b = 0;
        drop = Utf8__DecodeStep(x, &n, &b) == cp;
        x += n;
      }
    }
    if (!drop) {
      // o never passes q, so the text can be packed in place; the two ranges may overlap, hence
      // memmove.
      if (o != q) memmove(o, q, used);
      o += used;
    }
    q += used;
  }
  *o = 0;
  return (u32)(o - p);
}

char* Utf8_Normalize__Many_UTF__NFD_putf8(char* text) { return text; }
char* Utf8_Normalize__One_UTF__NFC_putf8(char* text) { return text; }
char* Utf8_Latin_Case__Upper_putf8(char* text) { return text; }
char* Utf8_Latin_Case__Lower_putf8(char* text) { return text; }
char* Utf8_Latin_Case__Title_putf8(char* text) { return text; }
char* Utf8_TreFz__SkzDru_putf8(char*, u32) { return nullptr; }
char* Utf8_TreFz__VaTa_putf8(char*, u32) { return nullptr; }
