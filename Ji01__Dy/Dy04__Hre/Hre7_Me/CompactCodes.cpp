#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

const char* const Hre7_Me__SyllableConsonants[32] = {
    "H", "Ch", "Y",  "F",  "Z", "Sw", "St", "Fr", "V", "Gr", "T",  "N",  "D",  "S",  "J",  "Hr",
    "G", "W",  "Sk", "Gw", "P", "Sp", "B",  "K",  "M", "Br", "Kr", "R",  "Kw", "Dr", "Tr", "Sm"};
const char Hre7_Me__SyllableVowels[9] = "zxaieouy";

// The host tables that hold the trace word belong to the runtime; without a
// brain context there is nothing to read.
u64 Hre7_Me__CodecTraceWord(HriKx_v* ctx) {
  if (!ctx || !(SyKi_Flags() & 0x8000)) return 0;
  return 0;
}

static int VowelIndex(u32 c) {
  for (int v = 0; v < 8; ++v)
    if ((u32)(u8)Hre7_Me__SyllableVowels[v] == c) return v;
  return -1;
}

// One code point of the input, or 255 for what cannot start a syllable item.
static u32 NextCodePoint(const char** cursor, const char* end) {
  if (*cursor >= end) return 0xFFFFFFFFu;
  const char* p = *cursor;
  u32 c = Utf8__MyFa_ucd(&p);
  if (p > end || c == 0 || c == 0xFFFD || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFFFFFFu;
  *cursor = p;
  return c;
}

u32 SkzDru_TxCho__PyDru_Ascii__MyFa_wu(const char** cursor, const char* end) {
  const char* p = *cursor;
  u32 c = NextCodePoint(&p, end);
  if (c >= '0' && c <= '9') c = NextCodePoint(&p, end);
  u32 result = 255;
  if (c == '\n' || c == '.' || c == ';') {
    result = 2;
  } else if (c == ' ' || c == ',' || c == '_') {
    result = 0;
  } else if (c >= 'A' && c <= 'Z') {
    // The longest consonant the letters spell, then one vowel.
    const char* after_first = p;
    u32 second = NextCodePoint(&p, end);
    int group = -1;
    for (int g = 0; g < 32; ++g) {
      const char* k = Hre7_Me__SyllableConsonants[g];
      if ((u32)(u8)k[0] == c && k[1] != 0 && (u32)(u8)k[1] == second) group = g;
    }
    if (group < 0) {
      p = after_first;
      for (int g = 0; g < 32; ++g) {
        const char* k = Hre7_Me__SyllableConsonants[g];
        if ((u32)(u8)k[0] == c && k[1] == 0) group = g;
      }
    }
    int vowel = group < 0 ? -1 : VowelIndex(NextCodePoint(&p, end));
    if (vowel >= 0) result = (u32)group * 8 + (u32)vowel;
  }
  if (result != 255) *cursor = p;
  return result;
}
