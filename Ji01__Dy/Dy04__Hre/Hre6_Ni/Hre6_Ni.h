// Terms: the term stores and their start, stop and build runs, the thesaurus
// and dictionary readers, the word-class term processors and the pattern matcher.
#pragma once

#include "Orvanta.h"

struct ToVy;
struct TypingTextRecord;

// ---------------------------------------------------------------------------
// Term stores 0-4 ("TERMBOX_#%d"). Store 0 and 1 must exist at start; 2-4 are
// created when missing.
constexpr u32 DruSz_BryFy__DeVa_k = 0;
constexpr u32 DruSz_BryFy__SaVa_k = 2;
constexpr u32 HRE6_STORE_COUNT = 5;

// The term store service, the typing text service and the word network's add
// step. Every caller goes through Hre6_Ni__Service_l so that a test can put a
// double in a slot; the slots hold the placeholders below unless a test
// changed them (Hre6_Ni__ServiceReset puts them back).
struct Hre6_Ni__Services {
  // Term store service. Open answers non-zero when the store exists.
  u32 (*Open)(HriKx_v* ctx, u32 store);
  void (*Close)(HriKx_v* ctx, u32 store);
  void (*CreateBegin)(HriKx_v* ctx, u32 store);
  void (*CreateEnd)(HriKx_v* ctx, u32 store);
  // The term and its length including the terminator, its meaning, three labels.
  void (*Add)(HriKx_v* ctx, u32 store, const char* term, u32 length, const ToVy* meaning, const char* label1,
              const char* label2, const char* label3);
  // 1: load the store from the folder (the folder buffer, up to 32,767 bytes);
  // 0: save it and answer what the export receives.
  u64 (*Move)(HriKx_v* ctx, u32 store, char* folder, u32 load);
  void (*Export)(HriKx_v* ctx, u32 store, u64 saved);
  // Attach term references to the dialog row's term entries.
  void (*Resolve)(HriKx_v* ctx, const char* word, u32 length, TypingTextRecord* row);
  // 1 when the store knows the part-of-speech field (the thesaurus import
  // asks before it takes a meaning's synonyms).
  u32 (*PartOfSpeechKnown)(HriKx_v* ctx, u32 store, const char* field);
  // Word network: add one word of a record's element (word null for an item
  // reference of the "SELF WORDS" run).
  void (*WordAdd)(HriKx_v* ctx, const char* word, const ToVy* reference);
  // Typing text service: no context.
  void (*TypingClear)(void);
  void (*TypingLoad)(const char* text, u32 length);
  void (*TypingNote)(const char* text);
  void (*TypingReplace)(const char* utf8);
  void (*TypingLeave)(void);
};
ORV_API Hre6_Ni__Services Hre6_Ni__Service_l;
ORV_API const Hre6_Ni__Services Hre6_Ni__Placeholders;
ORV_API void Hre6_Ni__ServiceReset(void);

// Placeholders of the term store service: each logs "Fn STUB_ONLY = %s" with
// its own name (code 45) and does nothing else; Je_Ya_y answers 0, Je_Fy_y 0.
ORV_API u32 Hre6_Ni__BryFy__Je_Ya_y(HriKx_v* ctx, u32 store);
ORV_API void Hre6_Ni__BryFy__Je_Yi(HriKx_v* ctx, u32 store);
ORV_API void Hre6_Ni__BryFy__Kro_Ya(HriKx_v* ctx, u32 store);
ORV_API void Hre6_Ni__BryFy__Kro_Yi(HriKx_v* ctx, u32 store);
ORV_API void Hre6_Ni__BryFy__Kro_Cha(HriKx_v* ctx, u32 store, const char* term, u32 length, const ToVy* meaning,
                                     const char* label1, const char* label2, const char* label3);
ORV_API u64 Hre6_Ni__BryFy__Je_Fy_y(HriKx_v* ctx, u32 store, char* folder, u32 load);
ORV_API void Hre6_Ni__BryFy__Dru_DuCho(HriKx_v* ctx, u32 store, u64 saved);
ORV_API void Hre6_Ni__BryFy__Fu__SmxTe(HriKx_v* ctx, const char* word, u32 length, TypingTextRecord* row);
// The placeholder store knows no part of speech: 0, silently.
ORV_API u32 Hre6_Ni__BryFy__PartOfSpeech_q(HriKx_v* ctx, u32 store, const char* field);
// The word network's add step: the fatal report "Must Add WORDNET" (311, 22).
ORV_API void Hre6_Ni__VaPyHe__WORDNET__VaCha_y(HriKx_v* ctx, const char* word, const ToVy* reference);

// Placeholders of the typing text service: each prints "Fn STUB_ONLY = %s"
// with its own name on the console.
ORV_API void Hre5_Kwy__DruKu__ChyStz(void);
ORV_API void Hre5_Kwy__DruKu__TreYa(const char* text, u32 length);
ORV_API void Hre5_Kwy__DruKu__TreYe(const char* text);
ORV_API void Hre5_Kwy__DruKu__NeGeGy__ChyUtf8(const char* utf8);
ORV_API void Hre5_Kwy__DruKu__TreYi(void);

ORV_API u32 Hre6_Ni__ICU_REGEX__Fo_wu(void);

// ---------------------------------------------------------------------------
// Start, stop, pause and resume of the stores: cells (5,9) to (5,12).
// While the service's open is the placeholder, the start ends after store
// 0's open (its "Fn STUB_ONLY" line says why): the placeholder answers 0 to
// every open, which would end every runtime start in the store-0 report.
ORV_API u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMu(HriKx_v* ctx);

// The build runs. They never change the process's folder: the store folders
// are full paths below the host's term root (+928), made when missing; an
// empty or relative root, or a folder that cannot be made, ends the run with
// one code-311 line naming it.
ORV_API void KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx);
ORV_API void KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx);
ORV_API void KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx);
// The three runs and the dictionary import as operations (row 43 of the
// operation table); each answers 0.
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__TxCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__SaCha(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__Sme(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__HraKu__Dict(HriKx_v* ctx);
// The folder of the stores below the term root into out (size bytes): 1, or
// 0 with one code-311 line when the root is empty, relative or too long.
constexpr u32 HRE6_FOLDER_ROOM = 32768;
ORV_API u32 Hre6_Ni__StoreFolder(HriKx_v* ctx, char* out, u32 size);

// Shared log lines of the runs and readers (code 305): " " and the dash
// separator, the tilde separator and " "; elapsed time since begin after
// what (code 307, "%s %s").
ORV_API void Hre6_Ni__LogOpening(HriKx_v* ctx);
ORV_API void Hre6_Ni__LogClosing(HriKx_v* ctx);
ORV_API void Hre6_Ni__LogDuration(HriKx_v* ctx, const char* what, f64 begin);

// ---------------------------------------------------------------------------
// Pattern matcher over zero-terminated byte strings: literal bytes, "." any
// byte, "x*" zero or more of the byte before the star, "^" at the pattern's
// start (match anywhere only), "$" as the pattern's last byte the end of the
// text (elsewhere a literal "$"). 1 on a match, else 0. Time is at most
// (pattern + 1) x (text + 1) steps and memory linear in the pattern.
ORV_API u32 Hre6_Ni__Dtl_Fy__Ge_wu(const char* pattern, const char* text);
ORV_API u32 Hre6_Ni__Dtl_Fy__Cur_wu(const char* pattern, const char* text);
// A match after zero or more leading c (any bytes when c is '.'); c is taken
// as a byte.
ORV_API u32 Hre6_Ni__Dtl_Fy__Wild_wu(i32 c, const char* pattern, const char* text);

// ---------------------------------------------------------------------------
// Thesaurus and dictionary files: outside input, read whole and split in
// place, never past the end. A NUL ends its line's text; ill-formed UTF-8 is
// shown as U+FFFD; terms are cut at a character boundary (191 bytes in the
// thesaurus, 127 in a dictionary).
//
// The thesaurus "BryFy__En_.w.SuStu" of the current folder into the store;
// the labels and the meaning reference go with every added term. A term line
// without "|" or a decimal count below 2^31 is skipped with one code-311 line.
ORV_API void Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(HriKx_v* ctx, u64 unused2, const char* label1, const char* label2,
                                                const char* label3, u32 store, u64 unused7, const ToVy* meaning);
// The four dictionary files below the current folder, and one of them.
ORV_API void KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx);
ORV_API void KriChe__Dict_Parse(HriKx_v* ctx, const char* path);

// A piece [text, text + length) of a line as well-formed UTF-8 of at most
// limit bytes, cut at a character boundary: text itself (cut in place) when
// it is well-formed, else a copy in the scratch room (grown as needed, freed
// by the owner). text[length] must be writable.
struct Hre6_Ni__Scratch {
  char* Data;
  u64 Room;
};
ORV_API const char* Hre6_Ni__CleanPiece(Hre6_Ni__Scratch* scratch, char* text, u64 length, u64 limit);
// The next line of [*at, end): its start, *length its text's bytes (up to
// LF, the first NUL or CR when cr_ends), *at past its LF. Null at the end.
ORV_API char* Hre6_Ni__NextLine(char** at, char* end, u64* length, u32 cr_ends);

// ---------------------------------------------------------------------------
// Word-class term processors: the meaningful words of a record's elements go
// to the word network (Hre6_Ni__Service_l.WordAdd), at most c per element.
// An absent record or element is logged (code 311) and the processor returns.
// 1 when the word is meaningful, else 0.
ORV_API u32 Va__Tra_yk(const char* word);
ORV_API void Hre6_Ni__VaPyHe_JxNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection, u32 c);
ORV_API void Hre6_Ni__VaPyHe_JiNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 ability, u32 c);
ORV_API void Hre6_Ni__VaPyHe_JyNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 type, u32 c);
ORV_API void Hre6_Ni__VaPyHe__JyVi__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection, u32 super_group,
                                          u32 c);
// These read the collection's name and add nothing.
ORV_API void Hre6_Ni__VaPyHe_JaNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection);
ORV_API void Hre6_Ni__VaPyHe_JeNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection);
ORV_API void Hre6_Ni__VaPyHe_JoNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection);
ORV_API void Hre6_Ni__VaPyHe_JuNo__FuCha(HriKx_v* ctx, u64 unused2, u64 unused3, u32 collection);
