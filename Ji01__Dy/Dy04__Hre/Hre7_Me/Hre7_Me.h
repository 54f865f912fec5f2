// Express: bounded formatting and the text layers built on it.
#pragma once

#include "Orvanta.h"
#include <stdarg.h>

// ---- Bounded formatting --------------------------------------------------
// stb_sprintf conversions (with %b, the ' thousands flag and the $ metric
// flags) into a caller's buffer; never past it, always terminated.

ORV_API u32 Utf8_ChyBry__Fo_wu(char* buffer, u32 size, const char* format, ...);
ORV_API u32 Utf8_ChyBry__Fo_wu_v(char* buffer, u32 size, const char* format, va_list args);
// The same formatting, answering the length the whole output has (as
// vsnprintf does): a caller that must keep all of it sizes its buffer from
// that. Size 0 (buffer may be null) only measures.
ORV_API u64 Hre7_Me__FormatLength_v(char* buffer, u32 size, const char* format, va_list args);
ORV_API u32 Utf8_ChaBry(char** cursor, u32* remaining, const char* format, ...);
ORV_API u32 Utf8__Format128(char* buffer, const void* ignored, const char* format, ...);
ORV_API u32 Utf8__Format512(char* buffer, const void* ignored, const char* format, ...);

ORV_API u32 Hre7_Me__KwzTry_wu__KoRi(char* out);  // ENTRY +208: writes an empty text
ORV_API u32 Hre7_Me__KwzChy_wu__KoRi(void);       // ENTRY +216

// ---- Compact internal text form -------------------------------------------
// A stream of SkzDru_t bytes: characters of a current 256-code-point window,
// and codes 0xE0-0xFF for punctuation, window changes, markup modes and runs.

typedef u8 SkzDru_t;

// Shared by the encoder and the decoder; zeroed by the caller before each text.
struct Hre7_Me__DecoderState {
  u8 Spare0;
  u8 RunMode;
  u8 AltView;      // read view word 1 instead of word 0
  u8 MarkupMode;   // 0-7
  u8 Spare4;
  u8 Hidden;       // output suppressed
  u8 Depth;       // nested typed-value conversions (at most 3)
  u8 Nesting;      // markup changes, up to 255
  u8 Spare8[4];
  u32 Window;      // code-point bits 8 and up
  u8 Spare16[8];
  u16 BytesRead;     // decoder
  u16 CodesWritten;  // encoder: codes and syllables written
  u16 OutputCount;   // trace position
  u8 Spare30[16];
  u16 RunCount;      // plain characters encoded, or punctuation and markup codes decoded
  u16 Newlines, SentenceEnds, VerticalTabs, Tabs;
};
static_assert(sizeof(Hre7_Me__DecoderState) == 56);
static_assert(offsetof(Hre7_Me__DecoderState, Depth) == 6);
static_assert(offsetof(Hre7_Me__DecoderState, Window) == 12);
static_assert(offsetof(Hre7_Me__DecoderState, BytesRead) == 24);
static_assert(offsetof(Hre7_Me__DecoderState, RunCount) == 46);
static_assert(offsetof(Hre7_Me__DecoderState, Tabs) == 54);

// View words: bits 0-1 allowed run kinds, bit 4 markup brackets, bit 5 show
// codes, bits 12-19 visible markup modes.
struct Hre7_Me__TextView {
  u32 Words[2];
  u64 Reserved[3];  // callers set 0, 0x2000000000, 0
};
static_assert(sizeof(Hre7_Me__TextView) == 32);

constexpr Hre7_Me__TextView Hre7_Me__View(u64 first) {
  return Hre7_Me__TextView{{(u32)first, (u32)(first >> 32)}, {0, 0x2000000000ull, 0}};
}

// Syllable code: byte b is consonant group b >> 3 followed by vowel b & 7.
ORV_API const char* const Hre7_Me__SyllableConsonants[32];
ORV_API const char Hre7_Me__SyllableVowels[9];

ORV_API u32 Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const char* text, u32 length,
                                               Hre7_Me__DecoderState* state, const Hre7_Me__TextView* view);
ORV_API u32 Hre7_Me__TxCho_ChyNu__Utf16__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const u16* text, u32 swap,
                                                u32 count, Hre7_Me__DecoderState* state,
                                                const Hre7_Me__TextView* view);
ORV_API u32 Hre7_Me__TxCho_ChyNu__Utf32__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const u32* text, u32 swap,
                                                u32 count, Hre7_Me__DecoderState* state,
                                                const Hre7_Me__TextView* view);
ORV_API u32 Utf8_Krz__Mo_Frz_wu(HriKx_v* ctx, u32 code_point, const char** input, const char* input_end,
                                SkzDru_t* out, u32 room, Hre7_Me__DecoderState* state,
                                const Hre7_Me__TextView* view);
ORV_API u32 NuDru_Chy__Utf8__UCD_y(HriKx_v* ctx, SkzDru_t** cursor, SkzDru_t* out_end, const char* start,
                                   const char* last, Hre7_Me__DecoderState* state);
ORV_API u32 SkzDru_TxCho__PyDru_Ascii__MyFa_wu(const char** cursor, const char* end);

ORV_API u32 Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                              const SkzDru_t* text, u32 length, Hre7_Me__DecoderState* state);
ORV_API u32 Hre7_Me__Utf16__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, u16* out,
                                               u32 capacity, const SkzDru_t* text, u32 length,
                                               Hre7_Me__DecoderState* state);
ORV_API u32 Hre7_Me__Utf32__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, u32* out,
                                               u32 capacity, const SkzDru_t* text, u32 length,
                                               Hre7_Me__DecoderState* state);
ORV_API u32 Utf8_ChySkzDru_y(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, char* last,
                             const SkzDru_t** input, const SkzDru_t* input_end, Hre7_Me__DecoderState* state);
ORV_API u32 Utf8_Chy__SkzDru__UCD_yes(HriKx_v* ctx, char** cursor, char* last, u32 byte,
                                      Hre7_Me__DecoderState* state);
ORV_API u32 Utf8_Chy__SkzDru__GroDru_yes(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, char* last,
                                         u32 byte, Hre7_Me__DecoderState* state);
ORV_API u32 Utf8_Chy__KeDru__ChyVzDru_yes(HriKx_v* ctx, const void* ignored, char** cursor, char* last,
                                          const char* source, u32 count, Hre7_Me__DecoderState* state);
ORV_API u32 HreMe__NuKo__Ye(const void* ignored, const Hre7_Me__TextView* view, Hre7_Me__DecoderState* state);

ORV_API int Hre7_Me__NuDru__KrzKra__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a);
ORV_API int Hre7_Me__NuDru__KrzGwo__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a);
ORV_API int Hre7_Me__NuDru__KrzKry__wi(const SkzDru_t* a, const SkzDru_t* b, u32 length_a);
ORV_API int Hre7_Me__Utf8__KrzKra_wi(const char* a, const SkzDru_t* b, u32 count);
ORV_API int Hre7_Me__Utf8__KrzGwo_wi(const char* a, const SkzDru_t* b, u32 count);
ORV_API int Hre7_Me__Utf8__KrzKry_wi(const char* a, const SkzDru_t* b);

ORV_API u32 Hre7_Me__Utf8__BrzCho_ChyNu__Fo_wu(HriKx_v* ctx, const void* ignored, char* out, u32 size,
                                               const SkzDru_t* text, u32 length);
ORV_API u32 Hre7_Me__SkzDru_ChyBra__Fo_wu(const void* ignored, u8* out, u32 size, const SkzDru_t* text, u32 length);

// ---- Entry texts and phrase tables ------------------------------------------
// An entry text is "^1" name "^2" short text "^3" long text, stored as one
// text value; a view shows one form or all three. Parts longer than 95, 255
// and 2,047 bytes are reported and cut. A null part gives the empty text
// reference {2, 8}. Answers the store's result (0 stored).
ORV_API u32 Hre7_Me__ToBrz__JxCha_utf8(HriKx_v* ctx, u64* reference, u32 collection, const char* name,
                                       const char* short_text, const char* long_text);
constexpr u32 HRE7_ENTRY_NAME_LIMIT = 96, HRE7_ENTRY_SHORT_LIMIT = 256, HRE7_ENTRY_LONG_LIMIT = 2048;
// Phrase (table, entry, index): group first + index + 1 of the entry's
// super-group, whose first item holds the compact text. Every step is bounded
// (registry, record, entry, phrase, item): a missing one gives null or "",
// never another entry's phrase or a fatal stop. The system phrases are table 18.
constexpr u32 HRE7_SYSTEM_PHRASES = 18;
// The phrase's group element, with *reference := {group, table}; null and
// {2, 8} when missing.
ORV_API void* Hre7_Me__Vi__DruVy(HriKx_v* ctx, u32 table, u32 entry, u32 index, u64* reference);
ORV_API const SkzDru_t* Hre7_Me__Vi__SkzDru_p(HriKx_v* ctx, u32 table, u32 entry, u32 index);
// The phrase decoded into out (a fresh state); "" when missing. Answers out.
ORV_API char* Hre7_Me__Utf8_ChyVi_putf8(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                        u32 table, u32 entry, u32 index);
// The phrase decoded at *cursor; the cursor moves past it (to its NUL) and
// *remaining shrinks alike. Answers the bytes appended.
ORV_API u32 Hre7_Me__Utf8_ChaVi(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, u32* remaining,
                                u32 table, u32 entry, u32 index);

// The codec trace word of the host tables; 0 while tracing is off or the
// runtime's tables do not exist.
ORV_API u64 Hre7_Me__CodecTraceWord(HriKx_v* ctx);

// ---- Byte-string utilities ------------------------------------------------
ORV_API void Utf8__CopyTraced(HriKx_v* ctx, char** cursor, char* last, const char* source, u32 count,
                              Hre7_Me__DecoderState* state);
ORV_API char* Utf8_KwiFz_VaMu(const char* text);
ORV_API char* Utf8_KwiFx_VaMu(const char* end, const char* start);
ORV_API char* Utf8_ChiFx_VaMu(char* text);
ORV_API f64 Utf8__MyVxKra_df(const char* text, u64 length);
ORV_API u32 Utf8__MzGy_Tre__Fo_wu(const char* a, const char* b);
ORV_API i32 Utf8__TableIndexOf(const char* text, u32 count, const void* table, u32 stride, i32 entries);
ORV_API u32 Hre__Strspn_wu(const char* text, const char* set);
ORV_API char* Hre__Strpbrk__vutf8(const char* text, const char* set);
ORV_API char* Hre__Strtok__vutf8(char* text, const char* set, char** saved);
ORV_API u32 Hre__Parse_Jy(void);
ORV_API u32 Hre__Parse_ToVy__yes(void);

// ---- Numbers and quantities as text -----------------------------------------
// Each writes into (out, size) and returns the bytes written plus 1 unless
// said otherwise.
ORV_API u32 Hre__Vx_Digits__Fo_wu(char* out, u32 size, u64 value);        // digit count; writes nothing
ORV_API u32 Utf8__Vx_Digits__Fo_wu(char* out, u32 size, u64 value);       // needs size > digits, else ""
ORV_API u32 Utf8__Vx_Binary_Bu__Fo_wu(char* out, u32 size, u32 value);    // low 8 bits: "1010-0101"
ORV_API u32 Utf8__Vx_Binary_Su__Fo_wu(char* out, u32 size, u32 value);    // low 16 bits
ORV_API u32 Utf8__Vx_Binary_wu__Fo_wu(char* out, u32 size, u32 value);    // 32 bits
ORV_API u32 Utf8__VxFo__Fo_wu(char* out, u32 size, u64 count);            // "1.2 Million"
ORV_API u32 Utf8__VxKz__Fo_wu(char* out, u32 size, i64 value);            // "-2.5 Thousand"
ORV_API u32 Utf8__VxKra_Gwy__Fo_wu(char* out, u32 size, f32 value);       // "%3.1f"
ORV_API u32 Utf8__VxKra_Hg__Fo_wu(char* out, u32 size, f64 value);        // "%3.2f"
ORV_API u32 Utf8__VxKrz__Fo_wu(char* out, u32 size, f32 factor);          // "%3.2fX"
ORV_API u32 Utf8__Frz_SI__Fo_wu(char* out, u32 size, u64 bytes);          // "0.5KiB"
ORV_API u32 Utf8__Frz_Classic__Fo_wu(char* out, u32 size, u64 bytes);     // "819.2MiBytes"
ORV_API u32 Utf8__Bandwidth_SI__Fo_wu(char* out, u32 size, u64 bytes_per_second);
ORV_API u32 Utf8__PIX_SI__Fo_wu(char* out, u32 size, u64 pixels);
ORV_API u32 Utf8__Vx_Space__Fo_wu(char* out, u32 size, f64 metres);       // "1.5km"
// 32 bytes as 64 upper-case hex digits, each byte low nibble first; 65, or 0
// (nothing written) when size < 65.
ORV_API u32 Utf8__Vx_Code__Fo_wu(char* out, u32 size, const u8* bytes);
// The reverse: hex digits (code points) to bytes, first nibble low; the output
// is filled with 0x55 first. Returns (nibbles + 1) / 2.
ORV_API u32 Utf8__KrzHEXstring__Fo_wu(u8* out, u32 size, const char* text, u32 count);
// Each delimited line of text prefixed with its number and separator.
ORV_API u32 Utf8_ChyNyGwxVx__Fo_wu(char* out, u32 size, const char* text, const char* separator, u32 delimiter,
                                   i32 first_number);
ORV_API u32 Hre7_Me__Utf8_VxKz__ChyMeHy_wu__KoRi(char* out, u32 size, u64 value);    // ENTRY +176 "0b%b"
ORV_API u32 Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi(char* out, u32 size, u64 value);    // ENTRY +184 "0x%lX"
ORV_API u32 Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi(char* out, u32 size, u64 value);   // ENTRY +192 unsigned 32
ORV_API u32 Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(char* out, u32 size, f64 value);  // ENTRY +200 "%f"
// Placeholders.
ORV_API void Hre7_Me__DruGySte_utf8__Monetary_utf8(void);
ORV_API u64 Utf8__MyFa__Hex_du(const char* text);
ORV_API i64 Utf8__MyFa__Vx_di(const char* text);
ORV_API f64 Utf8__MyFa__Vx_df(const char* text);

// ---- Unicode predicates, UTF-8 validation and UTF-8/16/32 conversion ------
// Code points are u32; predicates answer 0 or 1. Texts are byte, 16-bit or
// 32-bit arrays; bounds and counts are counts of units. Every writer stays
// inside its output and terminates what it wrote.

ORV_API u32 Ucd_Spc__Blank_yes(u32 code_point);
ORV_API u32 Ucd_VaKz__Dre_yes(u32 code_point);    // word space
ORV_API u32 Ucd_VaKz__GeMu_yes(u32 code_point);   // word tab
ORV_API u32 Ucd_VaKz__NOBRK_yes(u32 code_point);  // no break
ORV_API u32 Ucd_Gwx__Dre_yes(u32 code_point);     // line break
ORV_API u32 Ucd_Gwx__GeMu_yes(u32 code_point);    // line tab
ORV_API u32 Ucd_Gwa__Dre_yes(u32 code_point);     // section
ORV_API u32 Ucd_Gwa__GeMu_yes(u32 code_point);    // paragraph
ORV_API u32 Ucd_VaKz__Yi_yes(u32 code_point);     // word end

ORV_API u32 UCD__DIGIT1_wu(u32 c);
ORV_API u32 UCD__HEX1_yes(u32 c);
ORV_API u32 UCD__HEX1_wu(u32 c);
ORV_API u32 UCD__HEX2_wu(u32 c1, u32 c0);
ORV_API u32 UCD__HEX3_wu(u32 c2, u32 c1, u32 c0);
ORV_API u32 UCD__HEX4_wu(u32 c3, u32 c2, u32 c1, u32 c0);

ORV_API u32 Utf8__Fx_wu(const char* text, u32 bound);
ORV_API u32 Utf8__Fo_wu(const char* text, u32 bound);
ORV_API u32 Utf16__Fx_wu(const u16* text, u32 count);
ORV_API u32 Utf16__Fo_wu(const u16* text, u32 count);
ORV_API u32 Utf32__Fx_wu(const u32* text, u32 count);
ORV_API u32 Utf32__Fo_wu(const u32* text, u32 count);
ORV_API u32 Utf8__UCD_Grx_y(const char* sequence, u32 length);
ORV_API u32 Utf8__Grx_y(const char* start, const char* end);
ORV_API u32 Utf8__MyFa_ucd(const char** cursor);
ORV_API const char* Utf8__MyFi_vutf8(const char* position, u32 n);

ORV_API u32 Utf8_ChyNy__Fo_wu(char* out, u32 size, const char* text);
ORV_API u32 Utf8_ChyNy__Fx_wu(char* out, u32 size, const char* text);
ORV_API u32 Utf8_ChyNy__SpoFo_wu(char* out, u32 size, const char* text, u32 count);
ORV_API u32 Utf8_ChyNy__Stx_UCD__Fo_wu(char* out, u32 size, const char* text);
ORV_API u32 Utf8_ChyDu__Fx_wu(char* out, u32 size, u32 byte, u32 count);
ORV_API void Utf8_ChyGuZx(char* text, u32 count);

ORV_API u32 Utf8_ChyUtf16__Fo_wu(char* out, u32 size, const u16* text, u32 swap, u32 count);
ORV_API u32 Utf8_ChyUtf32__Fo_wu(char* out, u32 size, const u32* text, u32 swap, u32 count);
ORV_API u32 Utf16_ChyUtf8__Fo_wu(u16* out, u32 capacity, const char* text, u32 length);
ORV_API u32 Utf32_ChyUtf8__Fo_wu(u32* out, u32 capacity, const char* text, u32 length);

ORV_API const char* Utf8_FoFy__UCD_p(const char* text, u32 count, u32 code_point);
ORV_API char* Utf8_FyFx__UCD_putf8(char* text, u32 count, u32 code_point);
ORV_API char* Utf8_TreFz__VaYi_putf8(char* text, u32 count);
ORV_API u32 Utf8_TreChi__Fx_wu(char* text, u32 length, const char* set, u32 set_count);

// Named operations that do not change their text yet.
ORV_API char* Utf8_Normalize__Many_UTF__NFD_putf8(char* text);
ORV_API char* Utf8_Normalize__One_UTF__NFC_putf8(char* text);
ORV_API char* Utf8_Latin_Case__Upper_putf8(char* text);
ORV_API char* Utf8_Latin_Case__Lower_putf8(char* text);
ORV_API char* Utf8_Latin_Case__Title_putf8(char* text);
ORV_API char* Utf8_TreFz__SkzDru_putf8(char* text, u32 count);
ORV_API char* Utf8_TreFz__VaTa_putf8(char* text, u32 count);

// ---- Typed values as text ---------------------------------------------------
// Every producer below writes terminated UTF-8 bounded by its room and answers
// the bytes written plus one (0 when nothing was written); an appending caller
// advances by the result minus one, and only when the result is above 0.
struct ToVy;
struct Hrx0_Ta__Cursor;

// A view's phrase record: item (view word 4) of collection (view word 5), its
// fields 64-bit text references; slot n is the n-th field. Answers slot n's
// reference, 0 when the record or the slot does not exist.
ORV_API u64 Hre7_Me__ViewPhrases(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 slot);
constexpr u32 HRE7_VIEW_INVALID = 19;         // an invalid or unlocated value
constexpr u32 HRE7_VIEW_CLASS_PREFIX = 30;    // 30-34: class prefixes
constexpr u32 HRE7_VIEW_STACK_NAME = 35;      // the record name of working-stack references
constexpr u32 HRE7_VIEW_KIND_OPEN = 36;       // 36/37 kind text, 38/39 numbers, 40/41
constexpr u32 HRE7_VIEW_NUMBER_OPEN = 38;     // thoughts and texts, 42/43 enumerations,
constexpr u32 HRE7_VIEW_THOUGHT_OPEN = 40;    // 44/45 records and actions
constexpr u32 HRE7_VIEW_ENUM_OPEN = 42;
constexpr u32 HRE7_VIEW_RECORD_OPEN = 44;
constexpr u32 HRE7_VIEW_FORMATS = 66;         // 66-81: number formats 0-15
// Phrase n of entry e of the system phrase table (collection 18) decoded into
// out with a fresh state; "" for a missing entry or phrase. Answers the length
// + 1 (1 for an empty word, 0 without room).
ORV_API u32 Hre7_Me__SystemPhrases(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room, u32 entry,
                                   u32 n);
// How many phrases entry e counts (its super-group's second word), or 0 when
// the entry does not exist.
ORV_API u32 Hre7_Me__SystemPhrases__Count(HriKx_v* ctx, u32 entry);

// A number format as data gives it, checked: exactly one conversion that the
// value's reading allows (integer or float), with flags, width and precision
// digits only; "%%" passes. Anything else gives the reading's default ("%u",
// "%d" or "%g").
enum Hre7_Me__NumberReading : u32 { HRE7_READ_U32, HRE7_READ_I32, HRE7_READ_FLOAT };
ORV_API const char* Hre7_Me__NumberFormat__Checked(const char* format, u32 reading);
// A command-phrase format: up to four "%s" replaced by the texts in order
// (null or "" gives "?"), "%%" by "%", everything else copied as it is.
ORV_API u32 Hre7_Me__Utf8_ChyTemplate__Fo_wu(char* out, u32 room, const char* format, const char* const texts[4]);

// The converter: the caller counts the call in state->Depth (1 for a
// top-level call); every exit lowers it by one.
ORV_API u32 Hre7_Me__TypedValueToText(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                      const ToVy* reference, Hre7_Me__DecoderState* state);
// The depth-guarded entry: raises the depth; above 3 writes nothing and
// answers 0 (the depth stays raised), else runs the converter.
ORV_API u32 Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                             const ToVy* reference, Hre7_Me__DecoderState* state);
// The reference description ("INFOSIGN ..."); "INVALID DROMELITH" answers 0
// with its text left in the output.
ORV_API u32 Hre7_Me__Utf8_ChyToVy__So__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                             const ToVy* reference, Hre7_Me__DecoderState* state);
// The raw field line of a reference with a label.
ORV_API u32 Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(HriKx_v* ctx, char* out, u32 room, const ToVy* reference,
                                             const char* label);

// A command phrase (type 174, 96 bytes).
struct Hre7_Me__CommandPhrase {
  u64 Name;             // text reference
  u64 Word8;
  u8 Operands[4][16];   // ToVy, stored unaligned-safe as bytes
  u32 AbilityElement;   // byte 80
  u32 AbilityTable;     // byte 84: lane-3 record; 0 = none
  u8 Reserved88[8];
};
static_assert(sizeof(Hre7_Me__CommandPhrase) == 96);
static_assert(offsetof(Hre7_Me__CommandPhrase, Operands) == 16);
static_assert(offsetof(Hre7_Me__CommandPhrase, AbilityElement) == 80);
static_assert(offsetof(Hre7_Me__CommandPhrase, AbilityTable) == 84);
ORV_API u32 Hre7_Me__Utf8_ChyKiPy_Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                            const Hre7_Me__CommandPhrase* phrase, Hre7_Me__DecoderState* state);
// The part argument: 0 the name, 1-4 an operand, 5 and 6 unfinished, 7 the whole text.
ORV_API u32 Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out,
                                                    u32 room, const Hre7_Me__CommandPhrase* phrase,
                                                    Hre7_Me__DecoderState* state, u32 part, u32 name_first);
// The text of a task slot (a collection cursor: its block and its value).
ORV_API void Hre7_Me__Utf8_ChyTaSx(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                   const Hrx0_Ta__Cursor* task, Hre7_Me__DecoderState* state);
// Placeholders: write nothing, answer 0.
ORV_API u32 Hre7_Me__NuDru_ChyToVy__So__Fo_wu(void);
ORV_API u32 Hre7_Me__NuDru_ChyToVy__Te__Fo_wu(void);
ORV_API u32 Hre7_Me__Utf8_ChyToZe__Fo_wu(void);

// The log backlog: the last n log lines from the ring, "%d>%s.\n" each, at
// most min(n, lines logged, 4,096); a slot that does not hold the expected
// line (not yet written, or overwritten meanwhile) is left out.
ORV_API u32 Hre7_Me__LogBacklog__Fo_wu(char* out, u32 room, u32 n);

// ---- HTML pages -------------------------------------------------------------------
// Escapes at most length bytes of text (to its NUL) for a page: " & ' < > as
// named references, a line feed as "<br>"; output that does not fit in size
// is cut before the first character that does not fit whole. Answers the length.
ORV_API u32 Hre7_Me__HtmlEscape(char* out, u32 size, const char* text, u32 length);
// Creates "<base>.html" in folder (absolute, in one of the system's folders
// and reached as the file requests reach it; base one path component; never
// through a link; owner-only) with the document start: the style sheet (the
// picture only when it is a local or data address), the scripts, the canvas
// and the visit counter. Answers the stream or none.
ORV_API FILE* Hre7_Me__DruDz__Ya__DruDz_l(HriKx_v* ctx, u32 kind, const char* folder, const char* base,
                                          const char* picture, const char* scripts);
// Ends the document and closes the page.
ORV_API void Hre7_Me__DruDz__Yi(HriKx_v* ctx, FILE* page, u32 value);

// ---- The HTML export page ----------------------------------------------------------
// Every writer does nothing while SyKi_l.HtmlExportOn is 0 and writes under
// the page lock (Hre5_Kwy__PageLock); texts from data are escaped.
// Styled paragraph: the format's text (cut at 511 bytes, escaped within 512)
// with class phrase (level & 7) of entry 201.
ORV_API void Hre7_Me__DruDz__DruGyFry_Cha(HriKx_v* ctx, u32 level, FILE* stream, const char* format, ...);
ORV_API void Hre7_Me__DruDz__Gwx_TiHo_Cha(HriKx_v* ctx, FILE* stream, u32 count);  // "<br>\n" count times
// Media entries linking "../<folder>/<base>__<stamp>__<n>.<extension>" (stamp:
// local time now in style 12): Sounds or Music, Pictures, Movies.
ORV_API void Hre7_Me__DruDz__Pe_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension,
                                    u32 sound);
ORV_API void Hre7_Me__DruDz__Po_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension,
                                    u32 width, u32 height);
ORV_API void Hre7_Me__DruDz__PePo_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension,
                                      int width, int height);
ORV_API void Hre7_Me__MediaEntryPath(char* out, u32 size, const char* folder, const char* base, int n,
                                     const char* extension);
// A coded sentence (0 term end, 2 sentence end, 255 text end, else phrase b of
// entry 57): the export head on the page, or a text file at an absolute path
// (no "." or ".." steps, never through a link; 0 written, 22 refused, 25 not
// made, 21 not completely written).
ORV_API void Hre7_Me__DruDz__PyDruKeDru_Cha(HriKx_v* ctx, FILE* stream, const u8* bytes, u32 count);
ORV_API u32 Hre7_Me__DruDz__PyDruGru_Cha(HriKx_v* ctx, const char* path, const u8* bytes, u32 count);
// The quality table of entry e of phrase collection c (its first group the
// title, the others its phrases in three views).
ORV_API void Hre7_Me__DruDz__ViFu_Cha(HriKx_v* ctx, FILE* stream, u32 unused, u32 collection, u32 entry);
// Collection, question and record exports.
ORV_API void Hre7_Me__DruDz__Ta_Cha(HriKx_v* ctx, FILE* stream, const Hre7_Me__TextView* view, const ToVy* reference,
                                    u32 mode);
ORV_API void Hre7_Me__DruDz__ToVy_Cha(HriKx_v* ctx, FILE* stream, u32 view, const void* question, u32 count,
                                      const void* answers);
ORV_API void Hre7_Me__DruDz__TxKo_Cha(HriKx_v* ctx, FILE* stream, u32 unused, u32 record, u32 lane, u32 second);
