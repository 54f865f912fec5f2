// Cutting a line into words in place, the way the line's later readers
// expect: each word NUL-terminated where it lies, found again by its offset.
#include <string.h>

#include "Hri2_Ke.h"

namespace {

constexpr char kDelimiters[] = " ,\r\n\t|.?!";
constexpr char kQuote[] = "\"";

// One token from *rest as strtok_r takes it: leading delimiters skipped,
// the token ended by the next delimiter, which becomes a NUL; *rest then
// lies behind it (or on the line's end).
char* Token(char** rest, const char* delimiters) {
  char* s = *rest + strspn(*rest, delimiters);
  if (!*s) {
    *rest = s;
    return nullptr;
  }
  char* end = s + strcspn(s, delimiters);
  if (*end) *end++ = 0;
  *rest = end;
  return s;
}

}  // namespace

u32 KAL__Words(char* line, u16* offsets) {
  u32 count = 0;
  char* rest = line;
  const char* delimiters = kDelimiters;
  while (count < KAL_MAX_WORDS) {
    char* word = Token(&rest, delimiters);
    if (!word) break;
    offsets[count++] = (u16)(word - line);
    // A quoted phrase is one word: spaces and punctuation stay inside it.
    delimiters = *rest == '"' ? kQuote : kDelimiters;
  }
  return count;
}
