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

// The names the listing shows come from the system phrase table; without it
// (or without the phrase) a name is empty and the listing keeps its shape.
constexpr u64 kNameView = 0x100005001ull, kSyllableView = 0x100007001ull;
constexpr u32 kPhraseBytes = 256;

static const char* Phrase(HriKx_v* ctx, char* out, u64 view_word, u32 entry, u32 index) {
  const Hre7_Me__TextView view = Hre7_Me__View(view_word);
  return Hre7_Me__Utf8_ChyVi_putf8(ctx, &view, out, kPhraseBytes, HRE7_SYSTEM_PHRASES, entry, index);
}

u32 Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(HriKx_v* ctx, const void*, char* out, u32 size, const SkzDru_t* text, u32 length) {
  if (size == 0) return 0;
  char* cursor = out;
  u32 remaining = size;
  out[0] = 0;
  u32 run = 0;
  u32 c;
  bool code;
  char a[kPhraseBytes], b[kPhraseBytes];
  for (u32 i = 0; NextByte(text, length, run, &i, &c, &code); ++i) {
    if (!code) {
      if (run == 0)
        Utf8_ChaBry(&cursor, &remaining, "%c", (int)c);
      else if (run == 1)
        Utf8_ChaBry(&cursor, &remaining, "%s %s  Ti_x%X -=|=- ", Phrase(ctx, a, kSyllableView, 56, c >> 3),
                    Phrase(ctx, b, kSyllableView, 57, c), c);
      else
        Utf8_ChaBry(&cursor, &remaining, "_x%X", c);
      continue;
    }
    if (c == 0xFF) break;
    u32 cls = c & 3, sub = (c >> 2) & 7;
    Utf8_ChaBry(&cursor, &remaining, "\n- [%3d] Do_x%X: %s Zz_x%X: %s", (int)i, cls,
                Phrase(ctx, a, kNameView, 237, cls), sub, Phrase(ctx, b, kNameView, 58 + cls, sub));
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
