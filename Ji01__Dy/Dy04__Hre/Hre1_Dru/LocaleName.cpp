#include "Hre1_Dru.h"

#include <string.h>

// Only the two spellings glibc itself writes count: "UTF8" or "utf-8" are left
// to the platform's own normalisation, not guessed here.
static bool EndsName(char c) { return c == 0 || c == '@' || c == '+' || c == ','; }

i32 Utf8_Locale__yes(const char* name) {
  if (!name || EndsName(name[0])) return 0;
  const char* p = name;
  while (!EndsName(*p) && *p != '.') p++;
  if (*p != '.') return 0;
  const char* codeset = p + 1;
  size_t n = 0;
  while (!EndsName(codeset[n])) n++;
  return (n == 5 && memcmp(codeset, "UTF-8", 5) == 0) || (n == 4 && memcmp(codeset, "utf8", 4) == 0) ? 1 : 0;
}
