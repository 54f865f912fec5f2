#include "Hre7_Me.h"

// Bytes of window data that follow each window code.
static u32 WindowDataBytes(u32 code) {
  return code == 0xE2 ? 3 : code == 0xE6 ? 2 : (code == 0xEA || code == 0xEE) ? 1 : 0;
}

// One byte of a compact text as the decoder reads it: in run modes other than
// 0 and 4 every byte below 0xFF is data and 0xFF escapes the next byte, which
// is a code when it is 0xE0 or above. Returns 0 at the end of the text.
static bool NextByte(const SkzDru_t* text, u32 length, u32 run, u32* i, u32* c, bool* code) {
  if (*i >= length) return false;
  *c = text[*i];
  if (run != 0 && run != 4) {
    *code = false;
    if (*c == 0xFF) {
      if (*i + 1 >= length) return false;
      *c = text[++*i];
      *code = *c >= 0xE0;
    }
  } else {
    *code = *c >= 0xE0;
  }
  return true;
}

// The phrase texts of the listing live in the system phrase table of the record
// store; until that store exists the listing shows its structure without them.
static const char* Phrase(u32 entry, u32 index) {
  (void)entry;
  (void)index;
  return "";
}

u32 Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(HriKx_v*, const void*, char* out, u32 size, const SkzDru_t* text, u32 length) {
  if (size == 0) return 0;
  char* cursor = out;
  u32 remaining = size;
  out[0] = 0;
  u32 run = 0;
  u32 c;
  bool code;
  for (u32 i = 0; NextByte(text, length, run, &i, &c, &code); ++i) {
    if (!code) {
      if (run == 0)
        Utf8_ChaBry(&cursor, &remaining, "%c", (int)c);
      else if (run == 1)
        Utf8_ChaBry(&cursor, &remaining, "%s %s  Ti_x%X -=|=- ", Phrase(56, c >> 3), Phrase(57, c), c);
      else
        Utf8_ChaBry(&cursor, &remaining, "_x%X", c);
      continue;
    }
    if (c == 0xFF) break;
    u32 cls = c & 3, sub = (c >> 2) & 7;
    Utf8_ChaBry(&cursor, &remaining, "\n- [%3d] Do_x%X: %s Zz_x%X: %s", (int)i, cls, Phrase(237, cls), sub,
                Phrase(58 + cls, sub));
    if (cls == 2) {
      Utf8_ChaBry(&cursor, &remaining, "{STREAM} ");
      i += WindowDataBytes(c);
    } else if (cls == 3) {
      Utf8_ChaBry(&cursor, &remaining, "{MODE} ");
      run = c == 0xFB ? 0 : sub;
    } else if (cls == 1) {
      Utf8_ChaBry(&cursor, &remaining, "{SEPARATOR} ");
    } else {
      Utf8_ChaBry(&cursor, &remaining, "{DETAIL} ");
    }
    Utf8_ChaBry(&cursor, &remaining, " [Ti_x%X]\n", c);
  }
  return (u32)(cursor - out);
}

u32 Hre7_Me__SkzDru_ChyBra__Fo_wu(const void*, u8* out, u32 size, const SkzDru_t* text, u32 length) {
  u32 copied = 0, run = 0;
  u32 c;
  bool code;
  for (u32 i = 0; copied < size && NextByte(text, length, run, &i, &c, &code); ++i) {
    if (!code) {
      if (run == 1) out[copied++] = (u8)c;
      continue;
    }
    if ((c & 3) == 2) i += WindowDataBytes(c);
    else if ((c & 3) == 3) run = c == 0xFB ? 0 : (c >> 2) & 7;
  }
  return copied;
}
