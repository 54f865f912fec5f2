// The keyword chain in order: the first position one of whose keywords the
// word passes handles it. The order is the meaning: "Firework" must meet
// position 24 before "Fire" at 25 could take it.
//
// A word can only pass keywords that begin with its own first letter, so the
// keywords are indexed once by their folded first byte, keeping chain order
// within each letter; a word is compared with a dozen keywords, not three
// hundred.
#include "Hri2_Ke.h"

namespace {

struct Segment {
  const Kal__Position* Positions;
  u32 Count;
};
constexpr Segment kSegments[] = {{KAL__ObjectKeywords, 25}, {KAL__RuleKeywords, 33}, {KAL__VerbKeywords, 33}};

constexpr u32 kMaxKeys = 512;

struct Candidate {
  const Kal__Position* At;
  u32 Key;
};

struct Index {
  Candidate Keys[kMaxKeys];
  u16 Start[257];  // keys of first byte b: Keys[Start[b]] .. Keys[Start[b + 1] - 1]
};

inline u8 Fold(u8 c) { return (c >= 'A' && c <= 'Z') ? (u8)(c + 32) : c; }

Index Build() {
  Index index{};
  u32 n = 0;
  for (u32 b = 0; b < 256; ++b) {
    index.Start[b] = (u16)n;
    for (const Segment& s : kSegments)
      for (u32 p = 0; p < s.Count; ++p)
        for (u32 k = 0; k < s.Positions[p].KeyCount; ++k)
          if (Fold((u8)s.Positions[p].Keys[k].Text[0]) == b && n < kMaxKeys) index.Keys[n++] = {&s.Positions[p], k};
  }
  index.Start[256] = (u16)n;
  return index;
}

}  // namespace

u32 KAL__Classify(Kal__Line* line, const char* word) {
  static const Index index = Build();
  const u8 b = Fold((u8)word[0]);
  for (u32 c = index.Start[b]; c < index.Start[b + 1]; ++c) {
    const Kal__Position& at = *index.Keys[c].At;
    const Kal__Keyword& key = at.Keys[index.Keys[c].Key];
    if (key.Whole ? KAL__Whole(word, key.Text) : KAL__Prefix(word, key.Text)) {
      at.Run(line, word, index.Keys[c].Key);
      return at.Number;
    }
  }
  return 0;
}
