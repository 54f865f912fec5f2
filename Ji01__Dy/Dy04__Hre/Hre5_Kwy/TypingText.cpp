// The typing-text row's text access (TypingText.h).
#include "TypingText.h"

#include <string.h>

namespace {

// Write and Append both pass this test first, so a refused reference is dropped silently.
bool Writable(u64 reference) { return DruVy_Collection(reference) && reference != DRUVY_FALLBACK; }

}  // namespace

// With room 128, 127 bytes are kept, while 128 or more give "" and 0. The larger buffer lets an
// overlong text show itself as too long.
u32 hre5_typing::Line(HriKx_v* ctx, u64 reference, char* out, u32 size, u32 room) {
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, out, size, reference);
  const u32 n = (u32)strnlen(out, size);
  if (n < room) return n;
  out[0] = 0;
  return 0;
}

// n never runs ahead of s, so no unread byte is overwritten: "a[b]|c" becomes "abc", answer 3.
u32 hre5_typing::Filter(char* text) {
  u32 n = 0;
  for (const char* s = text; *s; ++s)
    if (*s != '[' && *s != ']' && *s != '|') text[n++] = *s;
  text[n] = 0;
  return n;
}

void hre5_typing::Write(HriKx_v* ctx, u64 reference, const char* text) {
  if (Writable(reference))
    Hrx2_Tz__DruVy__Chy_utf8(ctx, DruVy_Collection(reference), DruVy_Group(reference), text, &kView);
}

void hre5_typing::Append(HriKx_v* ctx, u64 reference, const char* text) {
  if (Writable(reference))
    Hrx2_Tz__DruVy__Zo_utf8(ctx, DruVy_Collection(reference), DruVy_Group(reference), text, &kView);
}
