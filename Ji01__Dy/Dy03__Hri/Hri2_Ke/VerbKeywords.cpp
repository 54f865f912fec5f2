// Chain positions 60-92: arithmetic and list verbs with the records they act
// on, sounds, speech, restart and pause, themes, reveal and conceal, and the
// style words.
#include "KeywordSupport.h"

using namespace kal;

namespace {

// Verb codes by position 60-72 (-1: the verb stays), and how many records
// the verb reads: one (the subject) or two (subject, then target). When the
// first word names no record it is stepped back, so the target reading takes
// the same word again.
struct Operation {
  // Signed, so that -1 can mark a row without a code of its own; codes up to 127 fit.
  i8 Verb;
  u8 References;
};
// The row is the position minus 60, so the order here must follow the OPERATION list below. Plus,
// at 65, takes row 5, {10, 2}: verb 10, with a subject and a target.
constexpr Operation kOperations[] = {
    {11, 2}, {24, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 1}, {13, 1}, {-1, 1}, {25, 1}, {-1, 1}, {48, 1}};

void Operate(Kal__Line* l, u32 position) {
  KalItem* r = l->Item;
  // Nothing checks the range: position must lie in 60 to 72, and a smaller one would wrap, being
  // unsigned. Position 72 gives 12, the last row.
  const Operation& op = kOperations[position - 60];
  // Modulus (69) and Min (71) have -1 here: the item keeps the verb it already had, though the
  // record is still read and the word still marked as a verb.
  if (op.Verb >= 0) r->Verb = (u8)op.Verb;
  if (position == 72) r->IdeaKind = 22;
  Reference(l, &r->ToStx_bu);
  // Subject before target, since each reading moves on through the line's words. The results are
  // ignored, so a line that names no record still counts as a verb.
  if (op.References == 2) Reference(l, &r->ToSta_bu);
  l->WordKind = KAL_WK_VERB;
}
// The handlers ignore their word and number arguments; the position is built into each one
// instead. Moving a verb therefore means changing its number here, its row in kOperations and its
// KAL_AT entry together.
#define OPERATION(name, n) \
  void name(Kal__Line* l, const char*, u32) { Operate(l, n); }
OPERATION(Copy, 60)
OPERATION(ResetAll, 61)
OPERATION(Clear, 62)
OPERATION(Increment, 63)
OPERATION(Decrement, 64)
OPERATION(Plus, 65)
OPERATION(Minus, 66)
OPERATION(Multiply, 67)
OPERATION(Divide, 68)
OPERATION(Modulus, 69)
OPERATION(Max, 70)
OPERATION(Min, 71)
OPERATION(Sum, 72)
#undef OPERATION

void Inactive(Kal__Line* l, const char*, u32) {
  // Overwrites an earlier verb with 0, unlike the -1 rows of kOperations, which keep it.
  l->Item->Verb = 0;
  l->WordKind = KAL_WK_VERB;
}

constexpr Entry kSounds[] = {{"Click", 0}, {"Beep", 1}, {"Sproing", 2}, {"Toggle", 3}, {"Mode", 4},
                             {"Cheer", 5}, {"Roar", 6}, {"Wait", 7},    {"Buzz", 8}};
void Sound(Kal__Line* l, const char*, u32) {
  l->Item->Verb = 33;
  l->WordKind = KAL_WK_VERB;
  // The word is used up whether or not it names a sound.
  const i32 s = FirstPassing(Next(l), kSounds);
  // A word that names no sound leaves ToSta_bu as it was, while verb 33 stays set. "Buzz" stores
  // 8.
  if (s >= 0) l->Item->ToSta_bu = (u8)s;
}

// The place in this list is the number stored, so veena is 2. The loop in Speech runs to a fixed 4
// and must change along with the list.
constexpr const char* kVoices[] = {"oliver", "daniel", "veena", "ava"};
void Speech(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  r->Verb = 32;
  l->WordKind = KAL_WK_VERB;
  if (!Reference(l, &r->ToStx_bu)) r->ToStx_bu = (u8)l->Index;  // the line speaks itself
  const char* w = Next(l);
  // "Voice" is optional: with or without it before "ava", the search below sees "ava" and stores
  // 3. If nothing follows "Voice", no voice is stored.
  if (w && KAL__Prefix(w, "Voice")) w = Next(l);
  if (w) {
    bool found = false;
    for (u32 v = 0; v < 4 && !found; ++v)
      if (KAL__Whole(w, kVoices[v])) r->ToSta_bu = (u8)v, found = true;
    // An unknown word is handed back, as it may be a keyword in its own right. The log line below
    // still prints it, with whatever number ToSta_bu already held.
    if (!found) StepBack(l);
    ORV_LOG(l->Ctx, KAL_LOG_TEK, "%d VOICE_%d = %s", l->Index, r->ToSta_bu, w);
  }
  Counters().Voices++;
}

void Timing(Kal__Line* l, u8 verb) {
  // The verb is set only once a record is found; otherwise the item keeps its earlier one. The
  // word is marked as a verb either way.
  if (Reference(l, &l->Item->ToStx_bu)) l->Item->Verb = verb;
  l->WordKind = KAL_WK_VERB;
}
void Restart(Kal__Line* l, const char*, u32) { Timing(l, 40); }
void Pause(Kal__Line* l, const char*, u32) { Timing(l, 41); }

void Theme(Kal__Line* l, const char*, u32) {
  const char* w = Next(l);
  // The empty string covers a line that ends after the keyword, since %s must not be given a null
  // pointer.
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "THEME_%d = %s", l->Item->ToStx_bu, w ? w : "");
  l->WordKind = KAL_WK_VERB;
}

void Showing(Kal__Line* l, u8 verb) {
  l->Item->Verb = verb;
  // The record goes to ToSta_bu, not to ToStx_bu as in Timing, and the verb is set whether or not
  // one is found.
  Reference(l, &l->Item->ToSta_bu);
  l->WordKind = KAL_WK_VERB;
}
void Reveal(Kal__Line* l, const char*, u32) { Showing(l, 45); }
void Conceal(Kal__Line* l, const char*, u32) { Showing(l, 46); }

void Scene(Kal__Line* l, const char*, u32) { ORV_LOG(l->Ctx, KAL_LOG_ASSET, "SCEX: "); }

constexpr Entry kFonts[] = {{"CAPS", 0},  {"CAPITAL", 0}, {"REGULAR", 2}, {"NORMAL", 2}, {"STATUS", 3},
                            {"MARKUP", 5}, {"ALERT", 6},  {"LCD", 7},     {"LED", 7}};
// Orange shares 1 with Red and Yellow shares 2 with Green, matching the key lists kRed and kGreen.
constexpr Entry kTints[] = {{"White", 0},  {"Red", 1},  {"Orange", 1}, {"Yellow", 2},
                            {"Green", 2},  {"Blue", 3}, {"Fade", 4}};
// Every passing entry applies and counts.
template <u32 N>
void Apply(const char* w, const Entry (&entries)[N], u8* field, u16* counter) {
  // There is no early exit, so a later passing entry overwrites the value of an earlier one.
  for (const Entry& e : entries)
    if (KAL__Prefix(w, e.Text)) *field = (u8)e.Value, ++*counter;
}
void Font(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  const char* w = Next(l);
  // The defaults go in before the null check, so a bare keyword still resets the item to font 2
  // and tint 0, losing any earlier tint.
  r->Font = 2, r->Tint = 0;
  if (!w) return;
  // One word is tried against both tables: "LCD" gives font 7 and leaves tint 0, while "Red" gives
  // tint 1 and leaves font 2.
  Apply(w, kFonts, &r->Font, &Counters().Fonts);
  Apply(w, kTints, &r->Tint, &Counters().Colors);
}

void Tint(Kal__Line* l, u8 tint) {
  l->Item->Tint = tint;
  Counters().Colors++;
}
void White(Kal__Line* l, const char*, u32) { Tint(l, 0); }
void Red(Kal__Line* l, const char*, u32) { Tint(l, 1); }
void Green(Kal__Line* l, const char*, u32) { Tint(l, 2); }
void Blue(Kal__Line* l, const char*, u32) { Tint(l, 3); }
void Fade(Kal__Line* l, const char*, u32) { Tint(l, 4); }

// The last passing entry wins; a word passing none leaves the field.
template <u32 N>
void Style(Kal__Line* l, const Entry (&entries)[N], u8* field) {
  const char* w = Next(l);
  if (!w) return;
  const i32 v = LastPassing(w, entries);
  if (v >= 0) *field = (u8)v;
}
// Order matters: "valname" stands after "val", so a word that passes both ends as 8, not 3.
constexpr Entry kDetails[] = {{"normal", 0}, {"regular", 0}, {"name", 0},     {"val", 3},    {"num", 3},
                              {"valname", 8}, {"both", 8},   {"sentence", 7}, {"clause", 7}};
void Detail(Kal__Line* l, const char*, u32) { Style(l, kDetails, &l->Item->Detail); }
// Reads no further word; 9 is a value that kDetails cannot give.
void Leading(Kal__Line* l, const char*, u32) { l->Item->Detail = 9; }
constexpr Entry kAligns[] = {{"left", 0}, {"right", 1}, {"center", 2}, {"fixedspace", 5}};
void Align(Kal__Line* l, const char*, u32) { Style(l, kAligns, &l->Item->Align); }

// Secret and UnSecret write the same flag, so the one handled later decides.
void Secret(Kal__Line* l, const char*, u32) { l->Item->Hidden = 1; }
void UnSecret(Kal__Line* l, const char*, u32) { l->Item->Hidden = 0; }

// Each list gathers the spellings that lead to one handler; KAL__VerbKeywords pairs the two.
KAL_KEYS(kCopy, {"Copy", 0}, {"Write", 0});
KAL_KEYS(kResetAll, {"Reset All", 1}, {"Clearall", 0});
KAL_KEYS(kClear, {"Clear", 1}, {"Wipe", 1});
KAL_KEYS(kIncrement, {"++", 1}, {"Increment", 0}, {"Stepahead", 0});
KAL_KEYS(kDecrement, {"--", 1}, {"decrement", 0}, {"stepback", 0});
KAL_KEYS(kPlus, {"+=", 1}, {"plus", 0}, {"boost", 0}, {"increase", 0}, {"grow", 0});
KAL_KEYS(kMinus, {"-=", 1}, {"sub", 0}, {"decrease", 0}, {"reduce", 0}, {"shrink", 0});
KAL_KEYS(kMultiply, {"*=", 1}, {"mul", 0}, {"scale", 0});
KAL_KEYS(kDivide, {"/=", 1}, {"div", 0}, {"split", 0});
KAL_KEYS(kModulus, {"Modulus", 0}, {"IsMultipleOf", 0});
KAL_KEYS(kMax, {"Max", 1}, {"Most", 1}, {"Biggest", 1}, {"Largest", 1});
KAL_KEYS(kMin, {"Min", 1}, {"Least", 1}, {"Smallest", 1});
KAL_KEYS(kSum, {"Sum", 1}, {"aggregate", 1});
KAL_KEYS(kInactive, {"Inactive", 0}, {"Noact", 0}, {"Readonly", 0});
KAL_KEYS(kSound, {"Play", 0}, {"Sound", 0}, {"Audio", 0});
KAL_KEYS(kSpeech, {"Say", 0}, {"Speak", 0}, {"Announce", 0});
KAL_KEYS(kRestart, {"Restart", 0});
KAL_KEYS(kPause, {"pause", 0});
KAL_KEYS(kTheme, {"Theme", 0});
KAL_KEYS(kReveal, {"Reveal", 0});
KAL_KEYS(kConceal, {"Conceal", 0});
KAL_KEYS(kScene, {"Scene", 0});
KAL_KEYS(kFont, {"Font", 0}, {"Letter", 0});
KAL_KEYS(kWhite, {"White", 0});
// Font finds its colours through kTints, so a new colour spelling has to be added there as well.
KAL_KEYS(kRed, {"Red", 0}, {"Orange", 0});
KAL_KEYS(kGreen, {"Green", 0}, {"Yellow", 0});
KAL_KEYS(kBlue, {"Blue", 0});
KAL_KEYS(kFade, {"Fade", 0});
KAL_KEYS(kDetail, {"Detail", 0}, {"Just", 0}, {"Only", 0});
KAL_KEYS(kLeading, {"leading", 0}, {"prefix", 0});
KAL_KEYS(kAlign, {"Align", 0}, {"Fit", 0});
KAL_KEYS(kSecret, {"Secret", 0});
KAL_KEYS(kUnSecret, {"UnSecret", 0});

}  // namespace

// Positions 60 to 92 make 33 rows, in order. An extra row would not compile, but a dropped one
// would, leaving an empty entry at the end.
const Kal__Position KAL__VerbKeywords[33] = {
    KAL_AT(60, kCopy, Copy),         KAL_AT(61, kResetAll, ResetAll), KAL_AT(62, kClear, Clear),
    KAL_AT(63, kIncrement, Increment), KAL_AT(64, kDecrement, Decrement), KAL_AT(65, kPlus, Plus),
    KAL_AT(66, kMinus, Minus),       KAL_AT(67, kMultiply, Multiply), KAL_AT(68, kDivide, Divide),
    KAL_AT(69, kModulus, Modulus),   KAL_AT(70, kMax, Max),           KAL_AT(71, kMin, Min),
    KAL_AT(72, kSum, Sum),           KAL_AT(73, kInactive, Inactive), KAL_AT(74, kSound, Sound),
    KAL_AT(75, kSpeech, Speech),     KAL_AT(76, kRestart, Restart),   KAL_AT(77, kPause, Pause),
    KAL_AT(78, kTheme, Theme),       KAL_AT(79, kReveal, Reveal),     KAL_AT(80, kConceal, Conceal),
    KAL_AT(81, kScene, Scene),       KAL_AT(82, kFont, Font),         KAL_AT(83, kWhite, White),
    KAL_AT(84, kRed, Red),           KAL_AT(85, kGreen, Green),       KAL_AT(86, kBlue, Blue),
    KAL_AT(87, kFade, Fade),         KAL_AT(88, kDetail, Detail),     KAL_AT(89, kLeading, Leading),
    KAL_AT(90, kAlign, Align),       KAL_AT(91, kSecret, Secret),     KAL_AT(92, kUnSecret, UnSecret)};
