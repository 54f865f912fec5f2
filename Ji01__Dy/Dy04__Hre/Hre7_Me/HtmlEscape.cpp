// Text from data goes into a page only through this escape: the five
// characters markup gives meaning to become named references and a line feed
// a break, in cell text and attribute values alike. Control characters other
// than tab and line feed, and the noncharacters, are errors in a page that a
// browser shows as U+FFFD at best: they become U+FFFD here. Output that does
// not fit is cut before the character that would not fit whole.
#include "Hre7_Me.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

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
    default: break;
  }
  if ((c < 0x20 && c != '\t') || c == 0x7F) {
    *n = 3;
    return kReplacement;
  }
  return nullptr;
}

// A whole sequence of s bytes that encodes a C1 control or a noncharacter.
bool Unwanted(const u8* p, u32 s) {
  if (s == 2) return p[0] == 0xC2 && p[1] < 0xA0;  // U+0080..U+009F
  u32 cp;
  if (s == 3)
    cp = (u32)(p[0] & 0x0F) << 12 | (u32)(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
  else if (s == 4)
    cp = (u32)(p[0] & 0x07) << 18 | (u32)(p[1] & 0x3F) << 12 | (u32)(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
  else
    return false;
  return (cp >= 0xFDD0 && cp <= 0xFDEF) || ((cp & 0xFFFE) == 0xFFFE && cp <= 0x10FFFF);
}

}  // namespace

u32 Hre7_Me__HtmlEscape(char* out, u32 size, const char* text, u32 length) {
  if (!out || size == 0) return 0;
  u32 o = 0;
  if (text) {
    u32 i = 0;
    while (i < length && text[i]) {
      u32 n;
      const char* r = Reference((u8)text[i], &n);
      u32 s = 1;
      if (!r) {
        s = SequenceLength((u8)text[i]);
        u32 k = 1;
        while (k < s && i + k < length && ((u8)text[i + k] & 0xC0) == 0x80) ++k;
        // A broken sequence is copied as far as it goes: the page's decoder
        // shows it as U+FFFD as it stands.
        if (k == s && Unwanted((const u8*)text + i, s))
          r = kReplacement, n = 3;
        else
          r = text + i, n = k;
        s = k;
      }
      if (o + n >= size) break;
      for (u32 k = 0; k < n; ++k) out[o + k] = r[k];
      o += n;
      i += s;
    }
  }
  out[o] = 0;
  return o;
}
