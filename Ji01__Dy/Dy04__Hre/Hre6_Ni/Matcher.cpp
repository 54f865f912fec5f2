// The pattern matcher answers what the classic recursive matcher (match here,
// match star, match anywhere) answers for every input, but walks the text once
// with the set of pattern places still alive, so a long pattern cannot
// exhaust the stack and many stars cannot take exponential time.
//
// A place is an offset into the pattern: a byte followed by '*' is one item
// (the place stays while the text repeats it), any other byte one item. Place
// ids are offset + 1; id 0 is the leading star of the Wild form.
#include <stdlib.h>
#include <string.h>

#include "Hre6_Ni.h"

namespace {

constexpr u32 kStackPlaces = 512;
constexpr u32 kWordItems = 62;  // items of the one-word form (the accept place is bit 62 at most)
constexpr size_t kWordText = 32;  // shorter texts take the list form: the byte table costs more

// The same walk for patterns of at most kWordItems items, with the places as
// the bits of one word: consuming a byte is two masks and a shift, and the
// places a run of stars lets through are one addition (the carry runs from
// the lowest alive star of a run up to the place after it).
u32 MatchBits(const u8* p, const u8* t, bool anywhere, i32 lead) {
  u64 table[256] = {};
  u64 stars = 0, end_place = 0;
  u32 m = 0;
  u8 first = 0;
  bool first_literal = false;
  auto item = [&](u8 c, bool star) {
    const u64 bit = 1ull << m;
    if (star) stars |= bit;
    if (m == 0) first = c, first_literal = !star && c != '.';
    if (c == '.')
      for (u64& w : table) w |= bit;
    else
      table[c] |= bit;
    m++;
  };
  if (lead >= 0) item((u8)lead, true);
  for (u32 i = 0; p[i];) {
    if (p[i + 1] == '*') {
      item(p[i], true);
      i += 2;
    } else if (p[i] == '$' && p[i + 1] == 0) {
      end_place = 1ull << m++;
      i += 1;
    } else {
      item(p[i], false);
      i += 1;
    }
  }
  const u64 accept = 1ull << m;
  const bool skip = anywhere && first_literal;
  auto closure = [stars](u64 d) { return d | ((stars + (d & stars)) ^ stars); };
  const u64 start = closure(1);
  u64 d = start;
  if (d & accept) return 1;
  for (size_t j = 0; t[j]; j++) {
    const u64 x = d & table[t[j]];
    d = ((x & ~stars) << 1) | (x & stars);
    if (anywhere) {
      if (skip && d == 0) {
        const u8* at = (const u8*)strchr((const char*)t + j + 1, first);
        if (!at) return 0;
        j = (size_t)(at - t) - 1;
      }
      d |= start;
    }
    d = closure(d);
    if (d & accept) return 1;
    if (d == 0) return 0;
  }
  return (d & end_place) ? 1 : 0;
}

// Items of the pattern, up to limit + 1 (a star pair is one item).
u32 Items(const char* p, u32 limit) {
  u32 n = 0;
  for (u32 i = 0; p[i] && n <= limit; n++) i += p[i + 1] == '*' ? 2 : 1;
  return n;
}

struct Walk {
  const u8* P;
  u32 Length;     // pattern bytes
  i32 Lead;       // the leading star's byte, or -1 without one
  u32* Mark;      // per place id: the step that added it last
  u32* Now;       // places alive at this text position
  u32* Next;      // places alive at the next one
  u32 NowCount, NextCount, Step;

  bool Star(u32 id) const { return id == 0 || P[id] == '*'; }  // P[id] is the byte after offset id - 1
  u8 Byte(u32 id) const { return id == 0 ? (u8)Lead : P[id - 1]; }

  // Adds a place at a text position whose byte is `at` (0 at the end) to the
  // list, with the places a star lets through; true when the pattern is done.
  bool Add(u32* list, u32& count, u32 id, u8 at) {
    for (;;) {
      if (Mark[id] == Step) return false;
      Mark[id] = Step;
      if (id == Length + 1) return true;
      if (Star(id)) {
        list[count++] = id;
        id = id == 0 ? 1 : id + 2;
        continue;
      }
      if (Byte(id) == '$' && id == Length) return at == 0;
      list[count++] = id;
      return false;
    }
  }

  // Moves every alive place over byte b into Next; true when one finished.
  bool Over(u8 b, u8 after) {
    ++Step;
    NextCount = 0;
    for (u32 k = 0; k < NowCount; k++) {
      const u32 id = Now[k];
      const u8 c = Byte(id);
      if (c != '.' && c != b) continue;
      if (Add(Next, NextCount, Star(id) ? id : id + 1, after)) return true;
    }
    u32* swap = Now;
    Now = Next;
    Next = swap;
    NowCount = NextCount;
    return false;
  }
};

// Bytes of the pattern's leading literal stretch: items that are one byte,
// neither '.' nor starred, up to the closing '$'.
u32 LiteralLead(const u8* p, u32 length) {
  u32 n = 0;
  while (n < length && p[n] != '.' && p[n + 1] != '*' && !(p[n] == '$' && n + 1 == length)) n++;
  return n;
}

// Match anywhere for a pattern that opens with a literal stretch of `lead`
// bytes. A start place per text byte would keep up to one place per stretch
// byte alive, the square of the length for a long stretch; instead the
// stretch's prefix table finds every place where it ends in one pass, and
// only the place after it joins the walk there. Where nothing is alive and no
// part of the stretch is pending, memmem skips to its next whole occurrence.
// Cost: the text once for the stretch, plus the rest's places per byte.
u32 Anywhere(Walk& w, const u8* t, u32 lead, u32* border) {
  const u8* s = w.P;
  border[0] = 0;
  for (u32 i = 1, k = 0; i < lead; i++) {
    while (k && s[i] != s[k]) k = border[k - 1];
    if (s[i] == s[k]) k++;
    border[i] = k;
  }
  const size_t n = strlen((const char*)t);
  const u32 after = lead + 1;  // the place after the stretch
  u32 k = 0;                   // stretch bytes that end the text read so far
  for (size_t j = 0; j < n; j++) {
    if (w.NowCount == 0 && k == 0) {
      const u8* at = (const u8*)memmem(t + j, n - j, s, lead);
      if (!at) return 0;
      j = (size_t)(at - t);
    }
    if (w.Over(t[j], t[j + 1])) return 1;
    while (k && t[j] != s[k]) k = border[k - 1];
    if (t[j] == s[k]) k++;
    if (k == lead) {
      if (w.Add(w.Now, w.NowCount, after, t[j + 1])) return 1;
      k = border[k - 1];
    }
  }
  return 0;
}

u32 Match(const char* pattern, const char* text, bool anywhere, i32 lead) {
  if (Items(pattern, kWordItems) + (lead >= 0) <= kWordItems && strnlen(text, kWordText) == kWordText)
    return MatchBits((const u8*)pattern, (const u8*)text, anywhere, lead);
  const u32 length = (u32)strlen(pattern);
  const u32 places = length + 2;
  const u32 literal = anywhere ? LiteralLead((const u8*)pattern, length) : 0;
  // Marks, two place lists and, with a literal stretch, its prefix table.
  const size_t words = (literal ? 4 : 3) * (size_t)places;
  u32 small[4 * kStackPlaces];
  u32* memory = places <= kStackPlaces ? small : (u32*)malloc(words * sizeof(u32));
  if (!memory) return 0;
  Walk w{(const u8*)pattern, length, lead, memory, memory + places, memory + 2 * places, 0, 0, 1};
  memset(w.Mark, 0, places * sizeof(u32));
  const u8* t = (const u8*)text;
  u32 found = 0;
  if (literal) {
    found = Anywhere(w, t, literal, memory + 3 * places);
  } else if (w.Add(w.Now, w.NowCount, lead >= 0 ? 0 : 1, t[0])) {
    found = 1;
  } else {
    for (u32 j = 0; t[j]; j++) {
      if (w.Over(t[j], t[j + 1])) {
        found = 1;
        break;
      }
      if (!anywhere) {
        if (w.NowCount == 0) break;
        continue;
      }
      if (w.Add(w.Now, w.NowCount, 1, t[j + 1])) {
        found = 1;
        break;
      }
    }
  }
  if (memory != small) free(memory);
  return found;
}

}  // namespace

u32 Hre6_Ni__Dtl_Fy__Cur_wu(const char* pattern, const char* text) { return Match(pattern, text, false, -1); }

u32 Hre6_Ni__Dtl_Fy__Ge_wu(const char* pattern, const char* text) {
  if (pattern[0] == '^') return Match(pattern + 1, text, false, -1);
  return Match(pattern, text, true, -1);
}

u32 Hre6_Ni__Dtl_Fy__Wild_wu(i32 c, const char* pattern, const char* text) {
  return Match(pattern, text, false, (u8)c);
}
