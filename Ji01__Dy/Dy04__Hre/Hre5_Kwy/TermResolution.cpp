// Term resolution of the typing-text row: each word of the typed line is
// classified by the term the term store left on its entry, gets one line of
// explanation, and the known words make the phrase the system shows and
// speaks back. Everything is cut at character boundaries so that no text
// value ever holds half a character, and all work stays in stack buffers.
#include <stdio.h>
#include <string.h>

#include "Hre6_Ni.h"
#include "TypeCatalogue.h"
#include "TypingText.h"

using hre5_typing::kView;
using hre5_typing::Write;

namespace {

constexpr u32 kLineRoom = 511, kPhraseRoom = 511, kEntryRoom = 127, kTypeNameRoom = 191;
constexpr u32 kEntries = 10;
constexpr u8 kNone = 10;
constexpr u8 kLastTerm = 255;
constexpr u32 kUnresolvedType = 0, kVerbType = 486, kIgnoredType = 483;

bool Space(u8 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Cuts a NUL-ended text to room bytes at a character boundary.
void Cut(char* text, u32 room) { text[Hre5_Kwy__RingCut(text, room)] = 0; }

// A bounded text: appends stop at Room bytes, at a character boundary.
struct Bounded {
  char* Text;
  u32 Room;
  u32 Length;
  void Add(const char* s) {
    const u32 n = Hre5_Kwy__RingCut(s, Room - Length);
    memcpy(Text + Length, s, n);
    Length += n;
    Text[Length] = 0;
  }
};

// The type's name: the built-in catalogue's row for the types it holds
// (their seeded records carry no name text of their own), else the name text
// of the type record; "" for a type never made.
void TypeName(HriKx_v* ctx, u32 type, char* out, u32 size) {
  out[0] = 0;
  const hrx1_to::Catalogue& c = hrx1_to::kBuiltInCatalogue;
  if (const hrx1_to::CatalogueRow* row = hrx1_to::CatalogueFind(c.Rows, c.RowCount, type)) {
    snprintf(out, size, "%s", row->Name);
  } else if (const void* record = Hrx2_Tz__JxKz_p(TxVx_Package(type), Tx_KyJy__Jy__Jx, TxVx_Index(type))) {
    if (!TxKo_Named(record)) return;
    u64 name;
    memcpy(&name, (const u8*)record + offsetof(JyKo__Ti_t, NameRef), 8);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, out, size, name);
  }
  Cut(out, kTypeNameRoom);
}

void Normalise(TypingTextRecord* row) {
  const u8 count = row->TermCount;
  if (row->SelectedTerm == kLastTerm)
    row->SelectedTerm = count ? (u8)(count - 1) : 0;
  else if (row->SelectedTerm >= count)
    row->SelectedTerm = 0;
  if (row->SecondCursor == kLastTerm) row->SecondCursor = row->SecondLimit;
  if (row->SecondLimit < row->SecondCursor) row->SecondCursor = 0;
}

}  // namespace

u32 Hre5_Kwy__DruSmx__Ye__KroNi_y(HriKx_v* ctx, TypingTextRecord* row) {
  Normalise(row);

  char line[kLineRoom + 8];
  hre5_typing::Line(ctx, row->TypedLine, line, sizeof line, kLineRoom + 1);
  const u32 length = hre5_typing::Filter(line);

  row->TermCount = 0;
  memset(row->ResetTo10, kNone, sizeof row->ResetTo10);
  row->FirstObject = row->SecondObject = row->FirstUnresolved = row->LastVerb = kNone;

  char phrase_text[kPhraseRoom + 1] = "";
  Bounded phrase{phrase_text, kPhraseRoom, 0};
  bool appended = false;
  const char* selected = nullptr;
  const char* first = nullptr;
  u32 unresolved = 0, verbs = 0, objects = 0;

  char words[kLineRoom + 1];
  memcpy(words, line, length + 1);
  char* at = words;
  for (u32 j = 0; j < kEntries; ++j) {
    while (*at && Space((u8)*at)) ++at;
    if (!*at) break;
    char* word = at;
    while (*at && !Space((u8)*at)) ++at;
    if (*at) *at++ = 0;

    if (j == 0) first = word;
    if (j == row->SelectedTerm) selected = word;
    TypingTextTerm& entry = row->Terms[j];
    const u32 type = ToVy_Type(entry.Term);
    char text[kEntryRoom + kPhraseRoom + kTypeNameRoom + 64];
    if (type == kUnresolvedType) {
      ++unresolved;
      if (row->FirstUnresolved == kNone) row->FirstUnresolved = (u8)j;
      snprintf(text, sizeof text, "{%s #%d} %s\n%s : %s %s", "Unresolved Term", (int)unresolved, word, "TERM_Do",
               "TERM_Tra", " Lemma/Script/Lang");
    } else {
      u32 shown = 0;
      if (type == kVerbType) {
        shown = ++verbs;
        row->LastVerb = (u8)j;
      } else if (type != kIgnoredType) {
        shown = ++objects;
        if (row->FirstObject == kNone)
          row->FirstObject = (u8)j;
        else
          row->SecondObject = (u8)j;
      }
      if (type != kIgnoredType) {
        if (phrase.Length) phrase.Add(" ");
        phrase.Add(word);
        appended = true;
      }
      char name[kTypeNameRoom + 65];
      TypeName(ctx, type, name, sizeof name);
      snprintf(text, sizeof text, "{ %s.%d } %s = %s\n%s : %s", name, (int)shown, word, "TERM_Do", "TERM_Tra",
               "TERM_Zo");
    }
    Cut(text, kEntryRoom);
    Write(ctx, entry.Text, text);
    row->TermCount = (u8)(j + 1);
  }

  if (!selected) selected = first;
  if (!appended && selected && *selected) {
    phrase.Add("Please explain ");
    phrase.Add(selected);
  }
  Write(ctx, row->Phrase, phrase.Text);
  Write(ctx, row->PhraseCopy, phrase.Text);
  Write(ctx, row->History, "");

  for (u32 j = row->TermCount; j < kEntries; ++j) {
    if (j == row->CommandEntry) {
      char text[kEntryRoom + 1] = "";
      Hre7_Me__DecoderState state{};
      Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &kView, text, sizeof text, &row->Terms[9].Term, &state);
      Write(ctx, row->Terms[9].Text, text);
    } else {
      Write(ctx, row->Terms[j].Text, "");
      row->Terms[j].Term = ToVy{};
    }
  }

  const u8 count = row->TermCount;
  if (count == 0) return 0;
  const u8 last = (u8)(count - 1);
  if (row->SelectedTerm >= count) row->SelectedTerm = last;
  if (row->LastGrownTerm != last) {
    if (strlen(selected) >= 2) row->LastGrownTerm = last;
    row->SelectedTerm = last;
  }
  Hre6_Ni__Service_l.Resolve(ctx, selected, length, row);
  return 0;
}
