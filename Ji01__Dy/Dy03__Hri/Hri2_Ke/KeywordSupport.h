// What the keyword classes share: the readers bound to the line being
// classified, and the small steps several classes take alike.
#pragma once


#include "Hre7_Me.h"
#include "Hri2_Ke.h"

namespace kal {

inline const char* Next(Kal__Line* l) { return KAL__VaFa_putf8(&l->Cursor, l->Count, l->Text, l->Offsets); }
// The word last read becomes the line's next word: the loop's own advance
// brings the cursor back onto it.
inline void StepBack(Kal__Line* l) { --l->Cursor; }
inline i32 ByLabel(Kal__Line* l, const char* word) { return KAL__VaDz_wi(word, (i32)l->Index); }
inline Kal__Counters& Counters() { return SyKi_l.KalCounters; }

// "%s_%d" from a kind word and the record index.
inline void KindLabel(Kal__Line* l, const char* kind) {
  char text[64];
  Utf8_ChyBry__Fo_wu(text, sizeof text, "%s_%u", kind, l->Index);
  KAL__TextCopy(l->Item->Label, text);
}

// Reads a word and looks it up by label: a record goes to *field; another
// word is stepped back. Answers whether a record was found.
inline bool Reference(Kal__Line* l, u8* field) {
  const char* w = Next(l);
  const i32 r = ByLabel(l, w);
  if (r >= 0) {
    *field = (u8)r;
    return true;
  }
  if (w) StepBack(l);
  return false;
}

// A number into a byte: truncated towards zero, the low byte kept; no
// number, and a value outside the 32-bit range, give 0.
inline u8 ByteOf(f32 v) {
  if (v == KAL_NO_NUMBER || !(v >= -2147483648.0f && v < 4294967296.0f)) return 0;
  return (u8)(i64)v;
}

// Tests a word against a list of (keyword, value) entries, all prefix
// tests. First: the first passing entry's value. Last: every passing entry
// applies in order, so the last one wins. -1 when none passes.
struct Entry {
  const char* Text;
  i32 Value;
};
template <u32 N>
inline i32 FirstPassing(const char* word, const Entry (&entries)[N]) {
  for (const Entry& e : entries)
    if (KAL__Prefix(word, e.Text)) return e.Value;
  return -1;
}
template <u32 N>
inline i32 LastPassing(const char* word, const Entry (&entries)[N]) {
  i32 v = -1;
  for (const Entry& e : entries)
    if (KAL__Prefix(word, e.Text)) v = e.Value;
  return v;
}

}  // namespace kal

// A position's keywords (text, 1 for a whole-word test) and its table row.
#define KAL_KEYS(name, ...) constexpr Kal__Keyword name[] = {__VA_ARGS__}
#define KAL_AT(n, keys, run) {n, sizeof keys / sizeof keys[0], keys, run}
