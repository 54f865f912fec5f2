// The repeat window of one log destination. A busy runtime logs the same few
// lines over and over, but not back to back: a pair of lines alternates, and
// a frame logs one line per element before the next frame logs them all
// again. So a line counts as a repeat when it equals any line of a window of
// recent distinct lines (least recently used leaves first), and the window is
// large enough to hold a whole frame's lines. Two lines are equal when their
// code, length, first bytes and 64-bit hash agree. A busy runtime offers
// thousands of lines a second, so the look-up goes through a hash index.
#include <string.h>

#include <algorithm>

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

namespace {

constexpr u64 kSeed = 0xcbf29ce484222325ull, kMultiplier = 0x9E3779B97F4A7C15ull;

u64 Mix(u64 h) {
  h *= kMultiplier;
  return h ^ (h >> 32);
}

// Eight bytes a step: every line offered is hashed, most of them repeats.
u64 HashOf(u32 code, const char* text, u32* length) {
  const size_t n = strlen(text);
  *length = (u32)n;
  u64 h = Mix(kSeed ^ code ^ ((u64)n << 32));
  size_t at = 0;
  for (; at + 8 <= n; at += 8) {
    u64 word;
    memcpy(&word, text + at, 8);
    h = Mix(h ^ word);
  }
  u64 tail = 0;
  memcpy(&tail, text + at, n - at);
  h = Mix(h ^ tail);
  return h ^ (h >> 29);
}

bool Same(const Hre5_Kwy__RepeatEntry& e, u32 code, u32 length, const char* text) {
  return e.Code == code && e.Length == length && memcmp(e.Head, text, std::min(length, HRE5_REPEAT_HEAD)) == 0;
}

constexpr u32 kIndexMask = HRE5_REPEAT_INDEX - 1;

// The entry equal to the line, or w->Used. Entries are distinct lines, so at
// most one matches.
u32 Find(const Hre5_Kwy__RepeatWindow* w, u64 hash, u32 code, u32 length, const char* text) {
  for (u32 s = (u32)hash & kIndexMask; w->Index[s]; s = (s + 1) & kIndexMask) {
    const u32 k = w->Index[s] - 1u;
    if (w->Hash[k] == hash && Same(w->Entry[k], code, length, text)) return k;
  }
  return w->Used;
}

// The entry the line repeats, or w->Used: errors repeat nothing. The line's
// hash is taken once and kept in it.
u32 Lookup(const Hre5_Kwy__RepeatWindow* w, Hre5_Kwy__RepeatLine* line) {
  if (!line->Hashed) {
    line->Hash = HashOf(line->Code, line->Text, &line->Length);
    line->Hashed = 1;
  }
  return (line->Code & 7) != 7 ? Find(w, line->Hash, line->Code, line->Length, line->Text) : w->Used;
}

void IndexAdd(Hre5_Kwy__RepeatWindow* w, u32 k) {
  u32 s = (u32)w->Hash[k] & kIndexMask;
  while (w->Index[s]) s = (s + 1) & kIndexMask;
  w->Index[s] = (u16)(k + 1);
}

// Takes entry k out of the index; the slots after it that probed past it
// move back, so that no look-up stops short at the freed slot.
void IndexDrop(Hre5_Kwy__RepeatWindow* w, u32 k) {
  u32 hole = (u32)w->Hash[k] & kIndexMask;
  while (w->Index[hole] != k + 1) hole = (hole + 1) & kIndexMask;
  for (u32 s = (hole + 1) & kIndexMask; w->Index[s]; s = (s + 1) & kIndexMask) {
    const u32 home = (u32)w->Hash[w->Index[s] - 1u] & kIndexMask;
    if (((s - home) & kIndexMask) >= ((s - hole) & kIndexMask)) {
      w->Index[hole] = w->Index[s];
      hole = s;
    }
  }
  w->Index[hole] = 0;
}

// Writes the summary of the counted lines and clears their counts.
void Summarise(Hre5_Kwy__RepeatWindow* w, f64 seconds, Hre5_Kwy__RepeatLine* summary, char* text) {
  u16 keys[HRE5_REPEAT_KEYS];
  u32 n = 0;
  for (u32 k = 0; k < w->Used; ++k)
    if (w->Entry[k].Count) keys[n++] = (u16)k;
  std::sort(keys, keys + n, [w](u16 a, u16 b) { return w->Entry[a].Written < w->Entry[b].Written; });
  *summary = w->Last;
  summary->Seconds = seconds;
  summary->Text = text;
  // The room holds every key listed; the bounded formatter keeps a longer
  // text inside it all the same.
  u32 at;
  if (n == 1 && w->Entry[keys[0]].Written == w->LastWritten) {
    at = Utf8_ChyBry__Fo_wu(text, HRE5_REPEAT_SUMMARY, "last message repeated %u times", w->Counted) - 1;
  } else {
    at = Utf8_ChyBry__Fo_wu(text, HRE5_REPEAT_SUMMARY, "last messages repeated %u times:", w->Counted) - 1;
    for (u32 i = 0; i < n; ++i) {
      const Hre5_Kwy__RepeatEntry& e = w->Entry[keys[i]];
      at += Utf8_ChyBry__Fo_wu(text + at, HRE5_REPEAT_SUMMARY - at, i ? ", #%03u x%u" : " #%03u x%u", e.Written,
                               e.Count) - 1;
    }
  }
  (void)at;
  for (u32 i = 0; i < n; ++i) {
    w->Entry[keys[i]].Count = 0;
    w->Entry[keys[i]].Listed = 1;
  }
  w->Counted = 0;
}

// The entry a new line takes: a free one, else the one untouched longest.
u32 Victim(const Hre5_Kwy__RepeatWindow* w) {
  if (w->Used < HRE5_REPEAT_KEYS) return w->Used;
  u32 k = 0;
  for (u32 i = 1; i < HRE5_REPEAT_KEYS; ++i)
    if (w->Entry[i].LastUse < w->Entry[k].LastUse) k = i;
  return k;
}

// Whether the run counts a line that no summary has listed yet: its first
// repeats are told before what is written next.
bool CountsUnlisted(const Hre5_Kwy__RepeatWindow* w) {
  for (u32 k = 0; k < w->Used; ++k)
    if (w->Entry[k].Count && !w->Entry[k].Listed) return true;
  return false;
}

// Whether the run ends before a new line. A run of lines that summaries
// listed before goes on to its period: the new lines that carry their time
// between a start's frames would each have listed the frame's lines again.
bool EndsBefore(const Hre5_Kwy__RepeatWindow* w, const Hre5_Kwy__RepeatLine* line, u32 victim) {
  if (!w->Counted) return false;
  return (line->Code & 7) == 7 || line->Seconds - w->CountingSince >= HRE5_REPEAT_PERIOD || CountsUnlisted(w) ||
         (victim < w->Used && w->Entry[victim].Count);
}

}  // namespace

void Hre5_Kwy__RepeatReset(Hre5_Kwy__RepeatWindow* w) { memset(w, 0, sizeof *w); }

u32 Hre5_Kwy__RepeatKnown(const Hre5_Kwy__RepeatWindow* w, Hre5_Kwy__RepeatLine* line) {
  return Lookup(w, line) < w->Used;
}

u32 Hre5_Kwy__RepeatFlush(Hre5_Kwy__RepeatWindow* w, f64 seconds, Hre5_Kwy__RepeatLine* summary,
                          char* summary_text) {
  if (!w->Counted) return 0;
  Summarise(w, seconds, summary, summary_text);
  return 1;
}

u32 Hre5_Kwy__RepeatOffer(Hre5_Kwy__RepeatWindow* w, const Hre5_Kwy__RepeatLine* line,
                          Hre5_Kwy__RepeatLine* summary, char* summary_text) {
  Hre5_Kwy__RepeatLine probe = *line;
  u32 k = Lookup(w, &probe);
  const u64 hash = probe.Hash;
  const u32 length = probe.Length;

  if (k < w->Used) {  // a repeat: counted, after the summary of a run a second old
    u32 answer = 0;
    if (w->Counted && line->Seconds - w->CountingSince >= HRE5_REPEAT_PERIOD) {
      Summarise(w, line->Seconds, summary, summary_text);
      answer = HRE5_REPEAT_SUMMARISE;
    }
    if (!w->Counted) w->CountingSince = line->Seconds;
    Hre5_Kwy__RepeatEntry& e = w->Entry[k];
    ++e.Count;
    ++w->Counted;
    e.LastUse = ++w->Clock;
    w->Last = *line;
    w->Last.Text = nullptr;  // a summary takes its place, with a text of its own
    w->Last.Hashed = 0;
    return answer;
  }

  // A new line: its entry takes the place of the one untouched longest, whose
  // count must come out first.
  k = Victim(w);
  u32 answer = HRE5_REPEAT_WRITE;
  if (EndsBefore(w, line, k)) {
    Summarise(w, line->Seconds, summary, summary_text);
    answer |= HRE5_REPEAT_SUMMARISE;
  }
  w->LastWritten = line->Sequence;
  if ((line->Code & 7) == 7) return answer;
  if (k == w->Used)
    ++w->Used;
  else
    IndexDrop(w, k);
  Hre5_Kwy__RepeatEntry& e = w->Entry[k];
  w->Hash[k] = hash;
  IndexAdd(w, k);
  e.Length = length;
  e.Code = line->Code;
  e.Written = line->Sequence;
  e.Count = 0;
  e.LastUse = ++w->Clock;
  e.Listed = 0;
  memset(e.Head, 0, sizeof e.Head);
  memcpy(e.Head, line->Text, std::min(length, HRE5_REPEAT_HEAD));
  return answer;
}
