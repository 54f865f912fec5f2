// The English thesaurus (the MyThes data layout): a term line "term|n", then
// n meaning lines "part of speech|synonym|synonym...". Terms go to the store
// with the caller's labels and meaning; every meaning must name a part of
// speech the store knows.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "Hra6_Ku.h"
#include "Hre6_Ni.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kAssetCode = 305;
constexpr u32 kErrorCode = 311;
constexpr u64 kTermLimit = 191;
constexpr const char* kFile = "BryFy__En_.w.SuStu";

// The count of a term line: decimal digits only, below 2^31; -1 otherwise.
i64 Count(const char* text, u64 length) {
  // Ten digits are enough for every value below 2^31, and they keep n far from overflowing an i64.
  // An eleventh digit fails even when it is a leading zero.
  if (length == 0 || length > 10) return -1;
  i64 n = 0;
  for (u64 i = 0; i < length; i++) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  // "2147483647" is accepted, while "2147483648" gives -1, so the caller can narrow the count to
  // i32.
  return n < (1ll << 31) ? n : -1;
}

}  // namespace

void Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(HriKx_v* ctx, u64, const char* label1, const char* label2,
                                         const char* label3, u32 store, u64, const ToVy* meaning) {
  // The length starts at the largest value so that a loader which fails without setting it is not
  // mistaken for one that read an empty file.
  u64 length = ~0ull, capacity = 0;
  char* file = (char*)Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(ctx, kFile, &length, &capacity);
  struct stat st;
  // A null buffer passes only if the length is zero and the file exists with zero bytes. The store
  // is then still begun and ended, just without terms.
  if (!file && !(length == 0 && stat(kFile, &st) == 0 && st.st_size == 0))
    Hrz4_Bu__UnexpectedError(ctx, kErrorCode, 15, "Si_Frz_v", "Ho_k", 0, 0, "Hre6_Ni__VaPyHe__Wordnet__VaCha_yes",
                             "Hre6_Ni__JuTrz07__HraKu__WordNet", 36, 0);
  // The first scratch serves the encoding, the term and the part of speech in turn, each used up
  // before the next call; the second takes the synonyms.
  Hre6_Ni__Scratch room[2] = {};
  char* at = file;
  char* end = file ? file + length : nullptr;
  u64 n = 0;
  // The first line names the encoding and is only logged, so it must be taken off before the loop
  // looks for terms.
  char* first = file ? Hre6_Ni__NextLine(&at, end, &n, 1) : nullptr;
  const char* encoding = first ? Hre6_Ni__CleanPiece(&room[0], first, n, kTermLimit) : "";
  Hre6_Ni__Service_l.CreateBegin(ctx, store);
  Hre6_Ni__LogOpening(ctx);
  ORV_LOG(ctx, kAssetCode, "BryFy: %s using %s", kFile, encoding);

  i32 terms = 0, pending = 0, meanings = 0, m = 0;
  for (char* line; file && (line = Hre6_Ni__NextLine(&at, end, &n, 1));) {
    // Zero pending means a term line is due; otherwise the line is a meaning of the last term.
    if (pending == 0) {
      char* bar = (char*)memchr(line, '|', (size_t)n);
      // "run|2" gives 2. "run|2|x" gives -1, because everything after the first bar must be
      // digits.
      const i64 count = bar ? Count(bar + 1, (u64)(line + n - bar - 1)) : -1;
      if (count < 0) {
        const char* shown = Hre6_Ni__CleanPiece(&room[0], line, n, kTermLimit);
        ORV_LOG(ctx, kErrorCode, "BryFy: term line skipped (no \"|\" and count): %s", shown);
        // Pending stays zero, so the meaning lines under a bad term line are tried as term lines
        // too.
        continue;
      }
      const char* term = Hre6_Ni__CleanPiece(&room[0], line, (u64)(bar - line), kTermLimit);
      terms++;
      meanings = (i32)count;
      m = 0;
      Hre6_Ni__Service_l.Add(ctx, store, term, (u32)strlen(term) + 1, meaning, label1, label2, label3);
      ORV_LOG(ctx, kAssetCode, " ");
      ORV_LOG(ctx, kAssetCode, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~");
      ORV_LOG(ctx, kAssetCode, "VaDru__Cha #%d = %s HzFo_%d", terms, term, meanings);
      // A count of zero leaves the next line to be read as a term.
      pending = meanings;
      continue;
    }
    m++;
    char* field_end = line + n;
    char* bar = (char*)memchr(line, '|', (size_t)n);
    char* pos_end = bar ? bar : field_end;
    const char* pos = Hre6_Ni__CleanPiece(&room[0], line, (u64)(pos_end - line), ~0ull);
    ORV_LOG(ctx, kAssetCode, " ");
    ORV_LOG(ctx, kAssetCode, "__#%d/%d = %s", m, meanings, pos);
    if (!Hre6_Ni__Service_l.PartOfSpeechKnown(ctx, store, pos)) {
      ORV_FATAL(ctx, kErrorCode, 22, "Parser Fail @ Term_%d: Unknown PartOfSpeech = %s @ Meaning_%d/%d Synonym_%d",
                terms, pos, m, meanings, m);
      abort();  // the report ends the process
    }
    i32 k = 0;
    // Synonyms are logged, not stored. "noun|a|" yields "a" and then an empty one; a line without
    // a bar yields none.
    for (char* field = bar ? bar + 1 : nullptr; field;) {
      char* next = (char*)memchr(field, '|', (size_t)(field_end - field));
      char* stop = next ? next : field_end;
      const char* synonym = Hre6_Ni__CleanPiece(&room[1], field, (u64)(stop - field), ~0ull);
      ORV_LOG(ctx, kAssetCode, "__%d. %s", ++k, synonym);
      field = next ? next + 1 : nullptr;
    }
    // Pending holds the full count through the group, and m alone decides when it ends.
    if (m == meanings) pending = 0;
  }

  Hre6_Ni__Service_l.CreateEnd(ctx, store);
  free(room[0].Data);
  free(room[1].Data);
  free(file);
  ORV_LOG(ctx, kAssetCode, "__+%d", 0);
}
