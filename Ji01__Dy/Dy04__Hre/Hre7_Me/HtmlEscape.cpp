// Text from data goes into a page only through this escape: the five
// characters markup gives meaning to become named references and a line feed
// a break, in cell text and attribute values alike. Output that does not fit
// is cut before the character that would not fit whole.
#include "Hre7_Me.h"

namespace {

// Bytes of the UTF-8 sequence that lead byte c starts (1 for a stray byte).
u32 SequenceLength(u8 c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return c < 0xF8 ? 4 : 1;
}

const char* Reference(u8 c, u32* n) {
  switch (c) {
    case '"': *n = 6; return "&quot;";
    case '&': *n = 5; return "&amp;";
    case '\'': *n = 6; return "&apos;";
    case '<': *n = 4; return "&lt;";
    case '>': *n = 4; return "&gt;";
    case '\n': *n = 4; return "<br>";
    default: return nullptr;
  }
}

}  // namespace

u32 Hre7_Me__HtmlEscape(char* out, u32 size, const char* text, u32 length) {
  if (!out || size == 0) return 0;
  u32 o = 0;
  if (text) {
    u32 i = 0;
    while (i < length && text[i]) {
      u32 n;
      if (const char* r = Reference((u8)text[i], &n)) {
        if (o + n >= size) break;
        for (u32 k = 0; k < n; ++k) out[o + k] = r[k];
        o += n;
        ++i;
        continue;
      }
      u32 s = SequenceLength((u8)text[i]);
      u32 k = 1;
      while (k < s && i + k < length && ((u8)text[i + k] & 0xC0) == 0x80) ++k;
      s = k;  // a broken sequence is copied as far as it goes
      if (o + s >= size) break;
      for (k = 0; k < s; ++k) out[o + k] = text[i + k];
      o += s;
      i += s;
    }
  }
  out[o] = 0;
  return o;
}
