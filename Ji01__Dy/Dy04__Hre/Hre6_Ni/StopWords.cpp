/*
 * Judges whether a word is worth storing: "no" and words led by a digit pass before the length
 * test (3 to 127 bytes), which would drop "no".
 */
#include <string.h>
#include <strings.h>

#include "Hre6_Ni.h"

namespace {

constexpr const char* kStopWords[] = {"and", "the", "that", "this", "those", "these"};

}  // namespace

u32 Va__Tra_yk(const char* word) {
  if (strcasecmp(word, "no") == 0) return 1;
  if (word[0] >= '0' && word[0] <= '9') return 1;
  const size_t length = strnlen(word, 128);
  if (length == 128 || length <= 2) return 0;
  for (const char* stop : kStopWords)
    if (strcasecmp(word, stop) == 0) return 0;
  return 1;
}
