// Seeded random descriptions for the parser's tests.
#pragma once

#include <random>
#include <string>

#include "Orvanta.h"

namespace orvanta_test {

// Words a description is made of: keywords of every class, prepositions,
// numbers in their forms, quoted and unterminated phrases, unknown words.
inline const char* const kVocabulary[] = {
    "Add", "a", "text", "score", "panel", "black", "bluprint", "darkmode", "fill", "divider", "connect", "clock",
    "timer", "switch", "arrow", "left", "slider", "battery", "dial", "knob", "camera", "web", "firework", "fire",
    "import", "What", "about", "Define", "Explain", "Call", "named", "when", "equals", "greater", "\"!=\"", "by",
    "Then", "wrap", "Set", "range", "using", "digit", "same", "newline", "hide", "inside", "outside", "header",
    "menu", "overlay", "square", "wide", "row", "3x3", "cell", "upper", "2/3s", "lower", "middle", "half", "huge",
    "tiny", "nudge", "copy", "\"Reset All\"", "clear", "++", "--", "+=", "increase", "mul", "/=", "max", "min",
    "sum", "inactive", "play", "buzzer", "playpause", "say", "voice", "oliver", "ava", "restart", "pause", "theme",
    "reveal", "conceal", "scene", "font", "LCD", "red", "blue", "fade", "just", "valname", "leading", "align",
    "center", "secret", "unsecret", "is", "at", "to", "it", "with", "of", "from", "than", "into", "as", "me",
    "myself", "self", "I", "0", "7", "-+3.25", "\"1.2.5\"", "7)", "#5", "99999999999", "-1", "pi", "nine", "yes",
    "Total", "New", "\"Home Score\"", "\"open phrase", "QUIT_TROVA", "zorro", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC",
    ".", ",", "!", "?", "|", "\t", "\r", "TYPE_A", "TYPE_B",
};

// Every choice is drawn from rng, so equal seeds give equal texts; adding, dropping or reordering
// a draw changes everything generated after it.
inline std::string RandomDescription(std::mt19937& rng) {
  // 0 to 139 lines: 0 gives an empty description, and counts above 128 go past the number of lines
  // a parse keeps.
  const u32 lines = rng() % 140;
  std::string text;
  for (u32 l = 0; l < lines; ++l) {
    // One line in eight is long, with 90 to 109 words; the others have 0 to 11, so blank lines
    // occur too.
    const u32 words = rng() % 8 == 0 ? 90 + rng() % 20 : rng() % 12;
    for (u32 w = 0; w < words; ++w) {
      text += kVocabulary[rng() % (sizeof kVocabulary / sizeof kVocabulary[0])];
      // One word in five gets no space behind it and runs into the next: "Add" and "text" become
      // "Addtext".
      text += rng() % 5 ? " " : "";
    }
    // Only the last line can lack its line break, one time in thirty; one break in ten is CR LF.
    if (rng() % 30 || l + 1 < lines) text += rng() % 10 ? "\n" : "\r\n";
  }
  return text;
}

}  // namespace orvanta_test
