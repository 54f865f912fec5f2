// Term resolution on the dialog row: the entry lines, the phrase, the
// cursor bytes and the hand-over, and a model of the whole row over random
// lines.
#include <stdlib.h>

#include <map>
#include <random>

#include "TypingDialog.h"

using namespace orvanta_test;

namespace {

// A selected command as the dialog operations leave it in entry 9: a packed
// value, whose text form needs no store.
constexpr ToVy kCommand{0x40A00000, 0, {0, 3 | 39 << 5}};
// Follows the word in the text of an unresolved entry. A long enough word pushes it out of the
// entry's 127 bytes.
constexpr const char* kUnresolvedTail = "\nTERM_Do : TERM_Tra  Lemma/Script/Lang";

using Resolution = TypingDialog;

// SelectedTerm starts at 255, which with no earlier terms selects entry 0. So "alpha" is the word
// asked about, and only afterwards does the selection move to the last word, entry 1.
TEST_F(Resolution, UnknownWordsAreExplainedAndTheSelectedOneAskedFor) {
  Type("[alpha] beta");
  Resolve();
  EXPECT_EQ(Row->TermCount, 2);
  EXPECT_EQ(Entry(0), std::string("{Unresolved Term #1} alpha") + kUnresolvedTail);
  EXPECT_EQ(Entry(1), std::string("{Unresolved Term #2} beta") + kUnresolvedTail);
  EXPECT_EQ(Row->FirstUnresolved, 0);
  EXPECT_EQ(Phrase(), "Please explain alpha");
  EXPECT_EQ(Read(Row->PhraseCopy), "Please explain alpha");
  EXPECT_EQ(Read(Row->History), "");
  // The newest word becomes the selected one; "alpha" is what the term store
  // was asked about, with the length of the line without its brackets.
  EXPECT_EQ(Row->SelectedTerm, 1);
  EXPECT_EQ(Row->LastGrownTerm, 1);
  EXPECT_EQ(HandedHere, (std::vector<std::pair<std::string, u32>>{{"alpha", 10}}));
}

// Type 486 counts as an action, 483 is shown but left out of the phrase, and 13 is an object.
// Actions and objects are numbered separately, so "open" and "red" are both number 1. The double
// space and the tab only separate words.
TEST_F(Resolution, KnownWordsMakeThePhrase) {
  Type("open the  red\tdoor");
  Term(0, 486);
  Term(1, 483);
  Term(2, 13);
  Term(3, 13);
  Resolve();
  EXPECT_EQ(Entry(0), "{ action.1 } open = TERM_Do\nTERM_Tra : TERM_Zo");
  EXPECT_EQ(Entry(1), "{ ignored word.0 } the = TERM_Do\nTERM_Tra : TERM_Zo");
  EXPECT_EQ(Entry(2), "{ text reference.1 } red = TERM_Do\nTERM_Tra : TERM_Zo");
  EXPECT_EQ(Entry(3), "{ text reference.2 } door = TERM_Do\nTERM_Tra : TERM_Zo");
  EXPECT_EQ(Phrase(), "open red door");
  // Entries run from 0 to 9, so 10 stands for none. Here the objects are entries 2 and 3, no word
  // is unresolved and the verb is entry 0.
  const u8 bytes[] = {Row->FirstObject, Row->SecondObject, Row->FirstUnresolved, Row->LastVerb};
  EXPECT_EQ(std::vector<u8>(bytes, bytes + 4), (std::vector<u8>{2, 3, 10, 0}));
}

TEST_F(Resolution, WordsPastTheTenthAndEntriesPastTheLastAreEmpty) {
  for (u32 j = 0; j < 10; ++j) {
    Write(Row->Terms[j].Text, "stale");
    Term(j, 13);
  }
  Type("w0 w1 w2");
  Resolve();
  EXPECT_EQ(Row->TermCount, 3);
  for (u32 j = 3; j < 10; ++j) {
    EXPECT_EQ(Entry(j), "") << j;
    EXPECT_EQ(ToVy_Type(Row->Terms[j].Term), 0u) << j;
    EXPECT_EQ(Row->Terms[j].Term.TxVx, 0u) << j;
  }
  // The short line cleared the terms from entry 3 on. Without attaching them again those words
  // would be unresolved and missing from the phrase, which must hold all ten words but not the
  // eleventh.
  for (u32 j = 0; j < 10; ++j) Term(j, 486);
  Type("a b c d e f g h i j eleventh");
  Resolve();
  EXPECT_EQ(Row->TermCount, 10);
  EXPECT_EQ(Phrase(), "a b c d e f g h i j");
}

TEST_F(Resolution, TheShownCommandKeepsEntryNine) {
  const ToVy command = kCommand;
  Row->Terms[9].Term = command;
  // Naming entry 9 here exempts it from the clearing that empties the entries after the last word.
  Row->CommandEntry = 9;
  Type("one two");
  Resolve();
  char shown[128] = "";
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&Brain, &kView, shown, sizeof shown, &command, &state);
  // An empty expected text would also match a cleared entry, so the comparison below would prove
  // nothing.
  ASSERT_STRNE(shown, "");
  EXPECT_EQ(Entry(9), shown);
  EXPECT_EQ(memcmp(&Row->Terms[9].Term, &command, sizeof command), 0);
  EXPECT_EQ(Row->CommandEntry, 9);
}

TEST_F(Resolution, AnEmptyOrOverlongLineHasNoEntries) {
  // The 512-byte line is treated like an empty one and not cut to fit. The stale phrase, count and
  // cursors written below must all be gone afterwards, and nothing may reach the term store.
  for (const std::string& line : {std::string(""), std::string(" \t "), std::string(512, 'x')}) {
    HandedHere.clear();
    Write(Row->Phrase, "old");
    Row->TermCount = 4;
    Row->FirstObject = Row->SecondObject = Row->FirstUnresolved = Row->LastVerb = 3;
    Type(line);
    Resolve();
    EXPECT_EQ(Row->TermCount, 0) << line.size();
    EXPECT_EQ(Phrase(), "");
    const u8 bytes[] = {Row->FirstObject, Row->SecondObject, Row->FirstUnresolved, Row->LastVerb};
    EXPECT_EQ(std::vector<u8>(bytes, bytes + 4), std::vector<u8>(4, 10));
    EXPECT_TRUE(HandedHere.empty());
  }
  Type(std::string(511, 'x'));
  Resolve();
  EXPECT_EQ(Row->TermCount, 1) << "511 bytes end within the line's room";
}

TEST_F(Resolution, CutsFallOnCharacterBoundaries) {
  // "a" and 250 times "é": the entry line's 127th byte and the phrase's
  // 511th would each split an "é", so both stop one byte short.
  std::string word = "a";
  // The word is 501 bytes, still under the line's limit of 512. The entry's prefix takes 21 bytes,
  // leaving 105 for "a" and 52 whole characters, 126 in all. The phrase's prefix takes 15, leaving
  // 495 for "a" and 247 characters, 510 in all.
  for (u32 i = 0; i < 250; ++i) word += "\xC3\xA9";
  Type(word);
  Resolve();
  const std::string entry = Entry(0);
  EXPECT_EQ(entry.size(), 126u);
  EXPECT_EQ(entry, "{Unresolved Term #1} " + word.substr(0, 105));
  const std::string phrase = Phrase();
  EXPECT_EQ(phrase.size(), 510u);
  EXPECT_EQ(phrase, "Please explain " + word.substr(0, 495));
}

// PhraseCopy still has a text of its own, so the phrase arriving there shows that the resolution
// ran to the end although its two shared targets had to be left alone.
TEST_F(Resolution, TheRowsSharedFallbackTextIsNeverWritten) {
  Row->Phrase = DRUVY_FALLBACK;
  Row->Terms[0].Text = DRUVY_FALLBACK;
  const std::string before = Read(DRUVY_FALLBACK);
  Type("word");
  Resolve();
  EXPECT_EQ(Read(DRUVY_FALLBACK), before);
  EXPECT_EQ(Read(Row->PhraseCopy), "Please explain word");
}

// ---------------------------------------------------------------------------
// The model: the row's bytes, entry texts and the phrase as std:: containers.

struct Model {
  u8 Bytes[13] = {};       // bytes 0-12 of the row (8-12 modelled)
  // Index 3 is the first object, 4 the second object, 5 the first unresolved entry, 6 the command
  // entry and 7 the last verb; 10 means none.
  u8 Reset[8] = {};        // bytes 96-103
  // Only the type of each entry's term is modelled; 0 is an entry without a term.
  std::vector<u32> Types = std::vector<u32>(10, 0);
  std::vector<std::string> Entries = std::vector<std::string>(10);
  std::string Phrase;
  std::vector<std::pair<std::string, u32>> Handed;
};

// 99999 is a term type without a name, so its entry reads "{ .1 } word". A type missing from this
// map would make the model throw.
const std::map<u32, std::string> kTypeNames = {
    {0, ""}, {13, "text reference"}, {16, "byte"}, {39, "u32"}, {483, "ignored word"}, {486, "action"}, {99999, ""}};

// Cuts to at most room bytes, stepping back while the first byte cut off is a UTF-8 continuation
// byte. A two-byte character with room 1 therefore gives an empty string, not half a character.
std::string CutAt(const std::string& s, size_t room) {
  if (s.size() <= room) return s;
  size_t n = room;
  while (n > 0 && ((u8)s[n] & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// Computes what one resolution should leave behind. The cursors are settled first because they
// refer to the previous line's count, which is overwritten further down.
void Step(Model& m, const std::string& typed, const std::string& command_text) {
  u8& count = m.Bytes[8];
  u8& grown = m.Bytes[9];
  u8& selected = m.Bytes[10];
  // 255 asks for the last entry of the previous line, and any other value past its end falls back
  // to 0. With 4 earlier entries, 255 becomes 3 and 7 becomes 0.
  if (selected == 255)
    selected = count ? count - 1 : 0;
  else if (selected >= count)
    selected = 0;
  // Here 255 copies byte 12. A value above byte 12 then returns to 0, so 9 against 4 gives 0.
  if (m.Bytes[11] == 255) m.Bytes[11] = m.Bytes[12];
  if (m.Bytes[12] < m.Bytes[11]) m.Bytes[11] = 0;

  std::string line;
  // Brackets and bars vanish without separating words, so "a|b" is the single word "ab". The limit
  // applies to the typed bytes, before they are removed.
  if (typed.size() < 512)
    for (char c : typed)
      if (c != '[' && c != ']' && c != '|') line += c;
  std::vector<std::string> words;
  size_t at = 0;
  while (words.size() < 10) {
    at = line.find_first_not_of(" \t\n\r\v\f", at);
    if (at == std::string::npos) break;
    const size_t end = line.find_first_of(" \t\n\r\v\f", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // When the word ran to the end of the line this is npos, and the next search from there finds
    // nothing and ends the loop.
    at = end;
  }

  count = 0;
  // Index 6, the command entry, survives because the clearing loop below still needs it.
  for (u32 i = 0; i < 8; ++i)
    if (i != 6) m.Reset[i] = 10;
  std::string phrase;
  bool appended = false;
  u32 unresolved = 0, verbs = 0, objects = 0;
  const std::string* chosen = nullptr;
  for (u32 j = 0; j < words.size(); ++j) {
    const std::string& w = words[j];
    if (j == selected) chosen = &w;
    const u32 type = m.Types[j];
    char text[2048];
    if (type == 0) {
      ++unresolved;
      if (m.Reset[5] == 10) m.Reset[5] = (u8)j;
      snprintf(text, sizeof text, "{Unresolved Term #%u} %s%s", unresolved, w.c_str(), kUnresolvedTail);
    } else {
      u32 shown = 0;
      if (type == 486) {
        shown = ++verbs;
        m.Reset[7] = (u8)j;
      } else if (type != 483) {
        // The first object takes index 3 and each later one overwrites index 4. Objects at entries
        // 1, 4 and 6 leave 1 and 6.
        shown = ++objects;
        (m.Reset[3] == 10 ? m.Reset[3] : m.Reset[4]) = (u8)j;
      }
      // A line of only ignored and unresolved words leaves appended false and so gets the "Please
      // explain" phrase.
      if (type != 483) {
        phrase = CutAt(phrase.empty() ? w : phrase + " " + w, 511);
        appended = true;
      }
      snprintf(text, sizeof text, "{ %s.%u } %s = TERM_Do\nTERM_Tra : TERM_Zo", kTypeNames.at(type).c_str(), shown,
               w.c_str());
    }
    m.Entries[j] = CutAt(text, 127);
    count = (u8)(j + 1);
  }
  // The selection was settled against the previous line, so it can lie past the words of this one;
  // the first word then stands in.
  if (!chosen && !words.empty()) chosen = &words[0];
  if (!appended && chosen) phrase = CutAt("Please explain " + *chosen, 511);
  m.Phrase = phrase;
  for (u32 j = count; j < 10; ++j) {
    // The entry named by the command cursor keeps its term, but the command's text goes to entry 9
    // whichever entry is named. If 5 is named and is past the last word, entry 9 is written at j =
    // 5 and cleared again at j = 9.
    if (j == m.Reset[6]) {
      m.Entries[9] = command_text;
    } else {
      m.Entries[j].clear();
      m.Types[j] = 0;
    }
  }
  if (count == 0) return;
  if (selected >= count) selected = count - 1;
  // Selection moves to the last word whenever the two differ, but grown follows only if the chosen
  // word has at least two bytes. After a one-byte word they still differ, so the next line of the
  // same count moves the selection again.
  if (grown != count - 1) {
    if (chosen->size() >= 2) grown = count - 1;
    selected = count - 1;
  }
  // The word is the one chosen before the selection moved, while the length is that of the whole
  // stripped line.
  m.Handed.emplace_back(*chosen, (u32)line.size());
}

std::string RandomLine(std::mt19937& rng) {
  static const char* const kPieces[] = {"a",  "b",    "xyz", "[", "]",          "|",         " ",  " ",
                                        "\t", "  ",   "é",   "ж", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "go", "open",
                                        "[w]", "a|b", "0",   "Z"};
  std::string line;
  const u32 shape = rng() % 10;
  // One line in ten has 400 pieces. They average 1.9 bytes, about 760 in all, so such lines
  // usually exceed the 512-byte limit. Another tenth is empty.
  const u32 pieces = shape == 0 ? 400 : shape == 1 ? 0 : rng() % 40;
  for (u32 i = 0; i < pieces; ++i) line += kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
  if (shape == 2) line += std::string(rng() % 300, 'q');
  return line;
}

TEST_F(Resolution, MatchesTheModelOverRandomLines) {
  const u32 lines = getenv("ORVANTA_LONG_TESTS") ? 200000 : 5000;
  // The fixed seed makes a failing line number reproducible.
  std::mt19937 rng(20261213);
  const u32 kTypes[] = {0, 0, 486, 483, 13, 16, 39, 99999};
  const ToVy command = kCommand;
  char shown[128] = "";
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&Brain, &kView, shown, sizeof shown, &command, &state);

  Model m;
  memcpy(m.Bytes, Row, 13);
  // Bytes 96-103: the three reset bytes and the five entries after them,
  // read through the row (no member spans all eight).
  const u8* reset = (const u8*)Row + offsetof(TypingTextRecord, ResetTo10);
  memcpy(m.Reset, reset, 8);
  for (u32 n = 0; n < lines; ++n) {
    // Between two resolutions the term store and the dialog operations move
    // the cursors, attach terms and select a command.
    if (rng() % 3 == 0) {
      // These are bytes 8 to 12 of the row in order. Values up to 11 go past the ten entries, and
      // the two cursors that accept 255 get it a quarter of the time.
      const u8 b[] = {(u8)(rng() % 12), (u8)(rng() % 12), (u8)(rng() % 4 ? rng() % 12 : 255),
                      (u8)(rng() % 4 ? rng() % 12 : 255), (u8)(rng() % 12)};
      memcpy(&Row->TermCount, b, 5);
      memcpy(m.Bytes + 8, b, 5);
    }
    const u32 c = rng() % 8;
    // Entry 9 is named in three of eight rounds and none in four; the last case also tries other
    // entries and 11.
    Row->CommandEntry = m.Reset[6] = c < 3 ? 9 : c < 7 ? 10 : (u8)(rng() % 12);
    for (u32 j = 0; j < 10; ++j) {
      if (rng() % 2) continue;
      m.Types[j] = kTypes[rng() % 8];
      Term(j, m.Types[j]);
    }
    // This has to follow the random terms above, which could otherwise replace the command in
    // entry 9. Type 39 is the command's own type.
    if (Row->CommandEntry < 10) {
      Row->Terms[9].Term = command;
      m.Types[9] = 39;
    }
    const std::string typed = RandomLine(rng);
    Type(typed);
    Step(m, typed, shown);
    Resolve();

    const std::string at = "line " + std::to_string(n) + ": \"" + typed + "\"";
    ASSERT_EQ(std::vector<u8>((u8*)Row + 8, (u8*)Row + 13), std::vector<u8>(m.Bytes + 8, m.Bytes + 13)) << at;
    ASSERT_EQ(std::vector<u8>(reset, reset + 8), std::vector<u8>(m.Reset, m.Reset + 8)) << at;
    ASSERT_EQ(Phrase(), m.Phrase) << at;
    for (u32 j = 0; j < 10; ++j) {
      ASSERT_EQ(Entry(j), m.Entries[j]) << at << " entry " << j;
      if (m.Types[j] == 0) ASSERT_EQ(ToVy_Type(Row->Terms[j].Term), 0u) << at << " entry " << j;
    }
    ASSERT_EQ(HandedHere, m.Handed) << at;
    // Both records are emptied so that each comparison covers a single line.
    HandedHere.clear();
    m.Handed.clear();
  }
}

}  // namespace
