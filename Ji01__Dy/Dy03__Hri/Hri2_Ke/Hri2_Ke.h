// The app-description parser: a typed description becomes one KalItem per
// line in SyKi_l.KalItems, through a chain of keyword classes.
#pragma once

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "KalRecords.h"

// ---------------------------------------------------------------------------
// Store identifiers the parser opens: base | box.
constexpr u32 KAL_STUDY_BASE = TXKU_STUDY_BASE;
constexpr u32 KAL_ATTIC_BASE = TXKU_ATTIC_BASE;
constexpr u32 KAL_FIXED_ELEMENTS = KAL_STUDY_BASE | 0x61;
constexpr u32 KAL_PICTURES = KAL_STUDY_BASE | 0x62;       // elements 150-158 are the pictures
constexpr u32 KAL_TYPING_TEXT = KAL_ATTIC_BASE | 0x0F;    // "Computer Dialog": element 0 the typing row
constexpr u32 KAL_FIRST_PICTURE = 150;
constexpr u32 KAL_PICTURE_COUNT = 9;

// Log codes (group Hri, module Hri2_Ke).
constexpr u32 KAL_LOG_TEK = 208, KAL_LOG_ASSET = 209, KAL_LOG_OPERATION = 210, KAL_LOG_ACTIVITY = 211,
              KAL_LOG_WARNING = 213, KAL_LOG_ERROR = 215;

// ---------------------------------------------------------------------------
// Code tables, indexed by the codes the records hold.
ORV_API const char* const KAL__IDEA_TYPE_vvutf8[24];
ORV_API const char* const KAL__MODEL_TYPE_vvutf8[13];
ORV_API const char* const KAL__LAYOUT_TYPE_vvutf8[33];
ORV_API const char* const KAL__GyDe_vvutf8[6];
ORV_API const char* const KAL__GyHu_vvutf8[6];
ORV_API const char* const KAL__PyTra_vvutf8[14];
ORV_API const char* const KAL__CMP_JyHi_vvutf8[7];
ORV_API const char* const KAL__CMP_JyHu_vvutf8[7];
ORV_API const char* const KAL__VERB_vvutf8[53];
// An idea kind's name: "_???_" past the last kind (22).
ORV_API const char* KAL__IdeaName(u32 kind);

// Word kinds (KAL__PyTra_vvutf8).
enum Kal__WordKind : u8 {
  KAL_WK_NONE, KAL_WK_NAME, KAL_WK_NUMBER, KAL_WK_CUSTOM, KAL_WK_SIZE, KAL_WK_LAYOUT, KAL_WK_COPY, KAL_WK_MODEL,
  KAL_WK_VERB, KAL_WK_SUBJECT, KAL_WK_OBJECT, KAL_WK_VALUE, KAL_WK_INDIRECT, KAL_WK_RUN_LINE
};

// ---------------------------------------------------------------------------
// The parse: the typing text of the attic store's typing row into the
// records, counters and buffers. No result; trouble is logged, and the brain's
// status is as before the parse. A parse finding another one running waits
// for it.
ORV_API void KAL__DruKzMy_KriYe_Smx__PARSE(HriKx_v* ctx);
// The parser's text view: 0x1C01, 0xC01, 0, 0x2000000000, 13.
ORV_API const Hre7_Me__TextView KAL__TextView;

// ---------------------------------------------------------------------------
// Word readers over one line: words NUL-terminated at line + offsets[k].
constexpr u32 KAL_MAX_WORDS = 96;
// The value KAL__VaVx_wf gives for a word that spells no number (bits
// 0x4F7FFFFF).
constexpr f32 KAL_NO_NUMBER = 4294967040.0f;

// The next word after *cursor, skipping up to two prepositions ("As", "At",
// "From", "Is", "It", "Into", "Of", "To", "Than", "With"); null when the words
// end (the cursor is then the count).
ORV_API const char* KAL__VaFa_putf8(u32* cursor, u32 count, const char* line, const u16* offsets);
// The record 0..current the word names by label ("Self..", "My..", "Me", "I":
// current), or -1.
ORV_API i32 KAL__VaDz_wi(const char* word, i32 current);
// The record 0..current with a custom type name equal to the word, or -1.
ORV_API i32 KAL__ItemFindByName(const char* word, i32 current);
ORV_API i32 KAL__VaJy_wi(HriKx_v* ctx, const char* word, i32 current);
// The number a word spells, or KAL_NO_NUMBER.
ORV_API f32 KAL__VaVx_wf(const char* word);

// Matching folds ASCII letters only: a prefix test compares over the
// keyword's length, a whole-word test needs equal lengths.
ORV_API bool KAL__Prefix(const char* word, const char* keyword);
ORV_API bool KAL__Whole(const char* word, const char* keyword);
// Copies at most 47 bytes of text into a Label or Name, cut at a character
// boundary, NUL-terminated.
ORV_API void KAL__TextCopy(char* out, const char* text);
// Cuts a line into words (delimiters " ,\r\n\t|.?!", a double quote right
// after a word's end opens a phrase up to the next double quote), writing the
// NULs into line; at most 96 offsets. Answers the word count.
ORV_API u32 KAL__Words(char* line, u16* offsets);

// ---------------------------------------------------------------------------
// The keyword chain. A line being classified: the record, the words and the
// cursor that the classes move with the readers.
struct Kal__Line {
  HriKx_v* Ctx;
  KalItem* Item;        // record Index
  u32 Index;
  u32 Cursor;
  u32 Count;
  const char* Text;
  const u16* Offsets;
  u8 WordKind;
  u8 CustomFound;       // the line's custom-type lookup is done
};
struct Kal__Keyword {
  const char* Text;
  u8 Whole;             // 1 whole-word test, 0 prefix test
};
typedef void (*Kal__Class)(Kal__Line* line, const char* word, u32 key);
struct Kal__Position {
  u8 Number;            // 1-92
  u8 KeyCount;
  const Kal__Keyword* Keys;
  Kal__Class Run;
};
// Positions 2-26 (objects and widgets), 27-59 (names, rules, values and
// layout) and 60-92 (verbs, sounds, speech and style); position 1,
// "QUIT_TROVA", is the word loop's own stop.
ORV_API const Kal__Position KAL__ObjectKeywords[25];
ORV_API const Kal__Position KAL__RuleKeywords[33];
ORV_API const Kal__Position KAL__VerbKeywords[33];
// Runs the first position whose test the word passes; answers its number, 0
// for none.
ORV_API u32 KAL__Classify(Kal__Line* line, const char* word);

// ---------------------------------------------------------------------------
// Replies, learnt texts and summaries. The picks read the clock (seconds
// since start-up) x 197110.125, its low 32 bits through the lattice hash,
// times the factor: the last entry only when the hash gives exactly 1. The
// context may be null.
ORV_API const char* const KAL__ACK_vvutf8[11];
ORV_API const char* const KAL__GIVES_vvutf8[6];
ORV_API u32 KAL__Pick(u32 factor);
ORV_API const char* KAL__ACK__Di_vutf8(HriKx_v* ctx);
ORV_API const char* KAL__GIVES__Di_vutf8(HriKx_v* ctx);
// The reply's argument form of a verb: 0 none, 1 subject only, 2 both ends.
ORV_API u32 KAL__ARG__Fo_wu(u32 verb);
// Line i's reply into buffer 0 and learnt block into buffer 1, at the
// record's start offsets; the end offsets are set behind them.
ORV_API void KAL__ReplyLearnt__Cha(HriKx_v* ctx, u32 i);
// The computer and content summaries behind record LineCount's offsets.
ORV_API void KAL__Summaries__Cha(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Model elements and bodies of the study store, for a parse of n lines; the
// fixed elements after the summaries. The body's layout template of a record.
ORV_API void KAL__Models__Cha(HriKx_v* ctx, u32 n);
ORV_API void KAL__FixedElements__Ye(HriKx_v* ctx, u32 n);
ORV_API u32 KAL__Template(const KalItem& r);

// ---------------------------------------------------------------------------
// The sample descriptions (Samples.cpp): name, text (every line ends in a
// line feed) and line count.
struct Kal__Sample {
  const char* Name;
  const char* Text;
  u32 Lines;
};
constexpr u32 KAL_SAMPLE_COUNT = 9;
ORV_API const Kal__Sample KAL__Samples[KAL_SAMPLE_COUNT];

// The description operations: each parses the typing text and refreshes the
// current screen (the host session's screen number), answering the refresh.
// Stepping: the first line only (16-bit: an empty text hides 65535), all
// lines, one more, one fewer; two re-parses; clear ("1)" typed, no line).
ORV_API u64 JiWx__MoDx__GiBri_KweFz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_KweFx(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_KweFa(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_KweFi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_KweTra(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Kwe__ChyMeNu(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Kwe__ChyStz(HriKx_v* ctx);
// The loaders, in the samples' order: inside a topic bracket (4,4)/(4,6),
// the sample numbered "1) ", "2) " ... becomes the typed text and is parsed.
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz(HriKx_v* ctx);  // DINNER_VOTE
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStx_Trz(HriKx_v* ctx);  // SCOREBOARD
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSta_Trz(HriKx_v* ctx);  // Foodstore
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSti_Trz(HriKx_v* ctx);  // Calculator
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSte_Trz(HriKx_v* ctx);  // Guessing Game
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSto_Trz(HriKx_v* ctx);  // THEMEZ
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStu_Trz(HriKx_v* ctx);  // DEMO TESTS
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSty_Trz(HriKx_v* ctx);  // New Scene
ORV_API u64 JiWx__MoDx__GiBri_Kwe__KeDruMoFrz_Trz(HriKx_v* ctx);  // STRESS_TEST_EIGHT
// Loads sample k (0-8) as its operation does; 0 for k out of range too.
ORV_API u64 KAL__Sample__Trz(HriKx_v* ctx, u32 k);
// Whether the typed description holds a line feed: a line to parse.
ORV_API bool KAL__TypedLines(HriKx_v* ctx);
// The sample whose name equals the text, ignoring ASCII case, or -1.
ORV_API i32 KAL__Sample__Find(const char* name);
// The operation table's cells of the sixteen, in the order above.
constexpr u32 KAL_CELL_ROW = 40;
