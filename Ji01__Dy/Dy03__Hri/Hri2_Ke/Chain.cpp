// The keyword chain in order: the first position one of whose keywords the
// word passes handles it. The order is the meaning: "Firework" must meet
// position 24 before "Fire" at 25 could take it.
#include "Hri2_Ke.h"

namespace {

struct Segment {
  const Kal__Position* Positions;
  u32 Count;
};
constexpr Segment kSegments[] = {{KAL__ObjectKeywords, 25}, {KAL__RuleKeywords, 33}, {KAL__VerbKeywords, 33}};

}  // namespace

u32 KAL__Classify(Kal__Line* line, const char* word) {
  for (const Segment& s : kSegments)
    for (u32 p = 0; p < s.Count; ++p) {
      const Kal__Position& at = s.Positions[p];
      for (u32 k = 0; k < at.KeyCount; ++k) {
        const Kal__Keyword& key = at.Keys[k];
        if (key.Whole ? KAL__Whole(word, key.Text) : KAL__Prefix(word, key.Text)) {
          at.Run(line, word, k);
          return at.Number;
        }
      }
    }
  return 0;
}
