// The readers the keyword classes use to look at the words after their
// keyword: the next word past prepositions, a record by label or by custom
// type name, and a number.
#include "Hri2_Ke.h"

namespace {

constexpr const char* kPrepositions[] = {"As", "At", "From", "Is", "It", "Into", "Of", "To", "Than", "With"};

bool Preposition(const char* word) {
  for (const char* p : kPrepositions)
    if (KAL__Whole(word, p)) return true;
  return false;
}

// Records 0..current that a lookup may name: never past the last record.
u32 Last(i32 current) {
  if (current < 0) return 0;
  return (u32)current < KAL_ITEMS - 1 ? (u32)current : KAL_ITEMS - 1;
}

struct Spelled {
  const char* Word;
  f32 Number;
};
constexpr Spelled kSpelled[] = {{"yes", 1},   {"no", 0},   {"zed", 0},   {"zero", 0},  {"pi", 3.1415927f},
                                {"one", 1},   {"two", 2},  {"three", 3}, {"four", 4},  {"five", 5},
                                {"six", 6},   {"seven", 7}, {"eight", 8}, {"nine", 9}};

}  // namespace

const char* KAL__VaFa_putf8(u32* cursor, u32 count, const char* line, const u16* offsets) {
  // The token at the cursor, and at most two prepositions stepped over; the
  // word after a second preposition is taken untested.
  for (u32 step = 0; step < 3; ++step) {
    if (++*cursor >= count) {
      *cursor = count;
      return nullptr;
    }
    const char* word = line + offsets[*cursor];
    if (step == 2 || !Preposition(word)) return word;
  }
  return nullptr;
}

i32 KAL__VaDz_wi(const char* word, i32 current) {
  if (!word) return -1;
  if (KAL__Prefix(word, "Self") || KAL__Prefix(word, "My") || KAL__Whole(word, "Me") || KAL__Whole(word, "I"))
    return current;
  const u32 last = Last(current);
  for (u32 r = 0; r <= last && current >= 0; ++r)
    if (KAL__Whole(word, SyKi_l.KalItems[r].Label)) return (i32)r;
  return -1;
}

i32 KAL__ItemFindByName(const char* word, i32 current) {
  if (!word) return -1;
  const u32 last = Last(current);
  for (u32 r = 0; r <= last && current >= 0; ++r) {
    const KalItem& item = SyKi_l.KalItems[r];
    if (item.Named && KAL__Whole(word, item.Name)) return (i32)r;
  }
  return -1;
}

i32 KAL__VaJy_wi(HriKx_v*, const char* word, i32 current) { return KAL__ItemFindByName(word, current); }

f32 KAL__VaVx_wf(const char* word) {
  if (!word) return KAL_NO_NUMBER;
  for (const Spelled& s : kSpelled)
    if (KAL__Whole(word, s.Word)) return s.Number;
  const char* p = word;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p == '+') ++p;
  bool fraction = false;
  if (*p == '.') ++p, fraction = true;
  if (*p < '0' || *p > '9') return KAL_NO_NUMBER;
  f64 whole = 0, parts = 0, weight = 0.1;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (fraction) {
        parts += (*p - '0') * weight;
        weight *= 0.1;
      } else {
        whole = whole * 10 + (*p - '0');
      }
    } else if (*p == '.') {
      // A further point starts the fraction weights again: "1.2.5" is 1.7.
      fraction = true;
      weight = 0.1;
    } else {
      break;
    }
  }
  const f64 v = whole + parts;
  return (f32)(negative ? -v : v);
}
