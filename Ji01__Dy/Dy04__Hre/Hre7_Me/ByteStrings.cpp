/*
 * Supplies string helpers that work on the caller's memory and allocate nothing: a bounded copy
 * for the text decoder, blank trimming, number parsing, edit distance and table lookup. The copy
 * moves the caller's cursor and adds to the decoder's output count, so successive calls append.
 * The parser tells a bad number from a good one through errno, which it clears on entry.
 */
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <string.h>

void Utf8__CopyTraced(HriKx_v* ctx, char** cursor, char* last, const char* source, u32 count,
                      Hre7_Me__DecoderState* state) {
  // Both last and count include the terminating NUL. With last four bytes past the cursor, room is
  // 5, so a count of 10 copies 4 bytes and puts the NUL on last. The cursor stops on that NUL, and
  // the next copy overwrites it.
  u32 room = (u32)(last - *cursor + 1);
  u32 k = room < count ? room : count;
  u32 copied = k > 0 ? k - 1 : 0;
  memcpy(*cursor, source, copied);
  (*cursor)[copied] = 0;
  if ((Hre7_Me__CodecTraceWord(ctx) & 0x20) && SyKi_l.MoDz)
    ORV_LOG(ctx, 312, "__@utf8[ %d~%d ] %d '%s' VaFo_%d", (int)state->OutputCount,
            (int)(state->OutputCount + copied), (int)count, source, (int)state->RunCount);
  state->OutputCount = (u16)(state->OutputCount + copied);
  *cursor += copied;
}

// NUL is not blank, which is what stops the forward scan at the end of the text.
static bool IsBlank(u8 c) { return c >= 1 && c <= 32; }

char* Utf8_KwiFz_VaMu(const char* text) {
  while (IsBlank((u8)*text)) ++text;
  return (char*)text;
}

// Returns the new end, one past the last byte that is not blank, or start when the whole range is
// blank. Nothing is written.
char* Utf8_KwiFx_VaMu(const char* end, const char* start) {
  while (end > start && IsBlank((u8)end[-1])) --end;
  return (char*)end;
}

// Cuts the text in place, so it must be writable; "  ab  " becomes "  ab", with the leading blanks
// kept.
char* Utf8_ChiFx_VaMu(char* text) {
  *Utf8_KwiFx_VaMu(text + strlen(text), text) = 0;
  return text;
}

// A strict decimal parser that never consults the locale.
f64 Utf8__MyVxKra_df(const char* text, u64 length) {
  errno = 0;
  if (!text) {
    errno = EINVAL;
    return -INFINITY;
  }
  u64 i = 0;
  // The text ends at length or at a NUL, whichever comes first, so it need not be terminated.
  auto at_end = [&] { return i >= length || text[i] == 0; };
  while (!at_end() && isspace((u8)text[i])) ++i;
  if (!at_end() && (text[i] == 'N' || text[i] == 'n')) {
    // A spelled NaN returns with errno still zero; that is how it differs from a parse error.
    if (i + 2 < length && (text[i + 1] == 'A' || text[i + 1] == 'a') && (text[i + 2] == 'N' || text[i + 2] == 'n'))
      return NAN;
    errno = EINVAL;
    return NAN;
  }
  f64 sign = 1.0;
  if (!at_end() && (text[i] == '+' || text[i] == '-')) {
    sign = text[i] == '-' ? -1.0 : 1.0;
    ++i;
    // A lone sign counts as a signed zero, and empty text reaches the end test below and gives 0,
    // both without an error.
    if (at_end()) return sign * 0.0;
  }
  u64 digits_start = i;
  while (!at_end() && isdigit((u8)text[i])) ++i;
  f64 value = 0.0, place = 1.0;
  // Digits are summed from the right: "305" adds 5, then 0 times 10, then 3 times 100.
  for (u64 j = i; j > digits_start; --j) {
    value += (text[j - 1] - '0') * place;
    place *= 10.0;
  }
  u64 digit_count = i - digits_start;
  if (at_end()) return sign * value;
  if (text[i] == '.') {
    ++i;
    f64 power = 1.0;
    while (!at_end() && isdigit((u8)text[i])) {
      power *= 0.1;
      value += (text[i] - '0') * power;
      ++digit_count;
      ++i;
    }
    if (at_end()) return sign * value;
  }
  if (text[i] == 'E' || text[i] == 'e') {
    ++i;
    f64 exponent_sign = 1.0;
    if (!at_end() && (text[i] == '+' || text[i] == '-')) exponent_sign = text[i++] == '-' ? -1.0 : 1.0;
    u64 exponent_start = i;
    f64 exponent = 0.0;
    while (!at_end() && isdigit((u8)text[i])) exponent = exponent * 10.0 + (text[i++] - '0');
    // An exponent needs digits on both sides: "e5" and "1e" fail, while ".5e1" passes because
    // fraction digits count.
    if (digit_count == 0 || i == exponent_start) {
      errno = EINVAL;
      return NAN;
    }
    // exp() reports overflow and underflow through errno; the parser's only
    // reports are NaN with EINVAL, so an out-of-range exponent just gives
    // infinity or zero. Zero stays zero whatever the exponent (not 0 x inf).
    if (value != 0.0) value *= exp(exponent_sign * exponent * 2.302585092994046);
    errno = 0;
  }
  while (!at_end() && isspace((u8)text[i])) ++i;
  if (!at_end()) {
    errno = EINVAL;
    return NAN;
  }
  return sign * value;
}

// Edit distance in bytes, not characters: "cat" and "cart" are 1 apart. A first text of 190 bytes
// or more returns 191 at once, which keeps la inside the row.
u32 Utf8__MzGy_Tre__Fo_wu(const char* a, const char* b) {
  const char* nul_a = (const char*)memchr(a, 0, 192);
  const char* nul_b = (const char*)memchr(b, 0, 192);
  u32 la = nul_a ? (u32)(nul_a - a) : 192;
  u32 lb = nul_b ? (u32)(nul_b - b) : 0;
  if (la >= 190) return 191;
  if (la == 0) return lb;
  if (lb == 0) return la;
  u32 row[191];
  for (u32 j = 0; j <= la; ++j) row[j] = j;
  for (u32 i = 1; i <= lb; ++i) {
    // One row is enough because diagonal saves the previous row's left neighbour before it is
    // overwritten.
    u32 diagonal = row[0];
    row[0] = i;
    for (u32 j = 1; j <= la; ++j) {
      u32 above = row[j];
      u32 cost = a[j - 1] == b[i - 1] ? 0 : 1;
      u32 best = diagonal + cost;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      if (above + 1 < best) best = above + 1;
      row[j] = best;
      diagonal = above;
    }
  }
  return row[la];
}

// Compares at most count bytes, so a count without the NUL also matches longer entries that begin
// with the text. Entries with an empty name are skipped, and the first of several matches wins.
i32 Utf8__TableIndexOf(const char* text, u32 count, const void* table, u32 stride, i32 entries) {
  for (i32 i = 0; i != entries; ++i) {
    const char* entry = (const char*)table + (u64)i * stride;
    if (entry[0] != 0 && strncmp(text, entry, count) == 0) return i;
  }
  return -1;
}

u32 Hre__Strspn_wu(const char* text, const char* set) { return (u32)strspn(text, set); }

char* Hre__Strpbrk__vutf8(const char* text, const char* set) { return (char*)strpbrk(text, set); }

// Writes NULs into text and keeps its place in saved, so later calls pass a null text with the
// same saved pointer.
char* Hre__Strtok__vutf8(char* text, const char* set, char** saved) { return strtok_r(text, set, saved); }

u32 Hre__Parse_Jy(void) { return 0; }

u32 Hre__Parse_ToVy__yes(void) { return 0; }
