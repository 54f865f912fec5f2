// Line splitting and text cleaning shared by the thesaurus and dictionary
// readers. The files are outside input: a line is never read past the end
// of the file, and what reaches the log or the store is well-formed UTF-8.
#include <stdlib.h>
#include <string.h>

#include "Hre6_Ni.h"
#include "UnicodeStep.h"

namespace {

// One character at p before end: its bytes in *used; false for an ill-formed
// sequence, whose *used is its maximal well-formed prefix (at least 1), the
// part one U+FFFD stands for.
bool Step(const u8* p, const u8* end, u32* used) {
  const u32 a = p[0];
  *used = 1;
  if (a < 0x80) return true;
  if (a < 0xC2 || a > 0xF4) return false;
  const u32 trailing = kUtf8Trailing[a];
  for (u32 k = 1; k <= trailing; k++) {
    if (p + k >= end) return false;
    const u32 c = p[k];
    if (k == 1 ? !Utf8__SecondByteOk(a, c) : (c & 0xC0) != 0x80) return false;
    *used = k + 1;
  }
  return true;
}

}  // namespace

char* Hre6_Ni__NextLine(char** at, char* end, u64* length, u32 cr_ends) {
  char* start = *at;
  if (start >= end) return nullptr;
  char* lf = (char*)memchr(start, '\n', (size_t)(end - start));
  char* stop = lf ? lf : end;
  *at = lf ? lf + 1 : end;
  char* nul = (char*)memchr(start, 0, (size_t)(stop - start));
  if (nul) stop = nul;
  if (cr_ends) {
    char* cr = (char*)memchr(start, '\r', (size_t)(stop - start));
    if (cr) stop = cr;
  }
  *length = (u64)(stop - start);
  return start;
}

const char* Hre6_Ni__CleanPiece(Hre6_Ni__Scratch* scratch, char* text, u64 length, u64 limit) {
  const u8* p = (const u8*)text;
  const u8* end = p + length;
  u64 kept = 0;  // bytes of whole characters within the limit so far
  bool clean = true;
  for (const u8* q = p; q < end;) {
    u32 used = 1;
    const bool bad = !Step(q, end, &used);
    const u32 size = bad ? 3 : used;
    if (kept + size > limit) break;
    if (bad) clean = false;
    kept += size;
    q += used;
  }
  if (clean) {
    text[kept] = 0;
    return text;
  }
  if (scratch->Room < kept + 1) {
    char* grown = (char*)realloc(scratch->Data, kept + 1);
    if (!grown) return "";
    scratch->Data = grown;
    scratch->Room = kept + 1;
  }
  u8* o = (u8*)scratch->Data;
  u64 written = 0;
  for (const u8* q = p; q < end && written < kept;) {
    u32 used = 1;
    if (!Step(q, end, &used)) {
      written += Utf8__EncodeStep(o + written, kReplacement);
    } else {
      memcpy(o + written, q, used);
      written += used;
    }
    q += used;
  }
  o[written] = 0;
  return scratch->Data;
}
