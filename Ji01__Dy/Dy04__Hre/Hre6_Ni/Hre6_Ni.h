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
