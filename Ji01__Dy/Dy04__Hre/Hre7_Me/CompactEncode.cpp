/*
 * Encodes UTF-8, UTF-16 or UTF-32 text as compact bytes: codes from 0xE0 up, and characters as
 * their low eight bits within a current window. The two wide forms are converted to UTF-8 first
 * and share one encoding loop. That loop offers each character to the control-code step; an answer
 * of 0 sends it to the plain-character step, which adds window codes when needed. Markup mode, run
 * mode, window and counters live in the caller's state, so a later call with the same state
 * carries on from them.
 */
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <string.h>

static constexpr char kOpeners[] = "@=:(<[{";  // markup modes 1 to 7
static constexpr char kClosers[] = ")>]}";     // close modes 4 to 7

static u32 WriteMode(SkzDru_t* out, u32 room, Hre7_Me__DecoderState* state, u32 mode) {
  if (room < 1) return 0;
  state->MarkupMode = (u8)mode;
  // Bits 2 to 4 hold the mode, so it must be 0 to 7: mode 4 gives 0xE0 | 0x10 = 0xF0.
  out[0] = (SkzDru_t)(0xE0 | mode << 2);
  return 1;
}

// A syllable item is a separator unless its first letter (after an optional
// digit) is a capital.
static bool IsSeparator(const char* p, const char* end) {
  if (p < end && *p >= '0' && *p <= '9') ++p;
  return !(p < end && *p >= 'A' && *p <= 'Z');
}

// '^' and a capital: a run of syllable bytes, written only when the whole run
// and its two closing bytes fit; otherwise the text stays plain.
static u32 SyllableRun(const char** input, const char* input_end, SkzDru_t* out, u32 room,
                       Hre7_Me__DecoderState* state) {
  // Works on a copy of the position: *input and state change only once the run fits, so after a 0
  // the caller can still write the caret as plain text.
  const char* p = *input;
  u32 first = SkzDru_TxCho__PyDru_Ascii__MyFa_wu(&p, input_end);
  if (first == 255) return 0;
  u8 saved_mode = state->RunMode;
  u32 n = 0;
  // Keeps counting past the room without writing, so one test after the loop tells whether the
  // whole run fitted.
  auto put = [&](u32 value) {
    if (n < room) out[n] = (SkzDru_t)value;
    ++n;
  };
  put(0xE7);
  put(first);
  u32 items = 1, previous = first;
  bool previous_separator = false;
  for (;;) {
    const char* q = p;
    bool separator = IsSeparator(q, input_end);
    u32 v = SkzDru_TxCho__PyDru_Ascii__MyFa_wu(&q, input_end);
    if (v == 255) break;
    p = q;
    ++items;
    // A separator repeated directly is dropped from the output but still counted in items.
    if (separator && previous_separator && v == previous) continue;
    // A 2 right after a syllable gets a 0 in front: syllable 5 and then 2, with saved mode 0,
    // gives E7 05 00 02 FF E3.
    if (separator && v == 2 && !previous_separator) put(0);
    put(v);
    previous = v;
    previous_separator = separator;
  }
  // Inside the run 0xFF makes the next byte a code, so the mode code that restores the saved mode
  // must follow it directly.
  put(0xFF);
  put(0xE3 | (u32)saved_mode << 2);
  // Filling the room exactly is refused too, because the caller stops at any result that reaches
  // its end.
  if (n >= room) return 0;
  state->CodesWritten = (u16)(state->CodesWritten + items);
  *input = p;
  return n;
}

// Returns the bytes written, or 0 when c is to be written as a plain character. *input stands just
// past c on entry and moves only when characters after c, such as a mode digit, are used up as
// well.
u32 Utf8_Krz__Mo_Frz_wu(HriKx_v*, u32 c, const char** input, const char* input_end, SkzDru_t* out, u32 room,
                        Hre7_Me__DecoderState* state, const Hre7_Me__TextView* view) {
  u32 code = 0;
  switch (c) {
    case 0x0000: code = 0xFF; break;
    case 0x000A: case 0x000D: case 0x0085: case 0x2028: code = 0xED; break;
    case 0x000B: code = 0xF1; break;
    case 0x0009: code = 0xF5; break;
    case 0x0020: case 0x200B: code = 0xE1; break;
    case ',': code = 0xE5; break;
    case '.': code = 0xE9; break;
    default: break;
  }
  if (code) {
    if (room < 1) return 0;
    out[0] = (SkzDru_t)code;
    return 1;
  }
  if (c == '^' && *input < input_end) {
    u8 next = (u8)**input;
    if (next >= '0' && next <= '7') {
      u32 mode = next - '0';
      // Asking for the mode already in force writes no code; the caret and digit then go out as
      // text.
      if (mode == state->MarkupMode) return 0;
      u32 k = WriteMode(out, room, state, mode);
      if (k) ++*input;
      return k;
    }
    if (next >= 'A' && next <= 'Z') return SyllableRun(input, input_end, out, room, state);
    return 0;
  }
  u32 word = view->Words[state->AltView ? 1 : 0];
  // strchr also finds the terminating zero of its string, so a zero character must not reach it.
  if ((word & 0x10) && c < 0x80 && c != 0) {
    if (const char* o = strchr(kOpeners, (int)c)) {
      u32 mode = (u32)(o - kOpeners) + 1;
      return mode == state->MarkupMode ? 0 : WriteMode(out, room, state, mode);
    }
    if (const char* k = strchr(kClosers, (int)c)) {
      // A closer counts only while its own mode is open, ')' in mode 4 for instance. It returns to
      // mode 3, code 0xEC, whatever mode came before the opener.
      if (state->MarkupMode != (u32)(k - kClosers) + 4 || room < 1) return 0;
      state->MarkupMode = 3;
      out[0] = 0xEC;
      return 1;
    }
  }
  return 0;
}

// Writes the characters from start through last, both included. Cursor and window are kept in
// locals and stored only at the end, so a 0 for lack of room leaves both as they were.
u32 NuDru_Chy__Utf8__UCD_y(HriKx_v*, SkzDru_t** cursor, SkzDru_t* out_end, const char* start, const char* last,
                           Hre7_Me__DecoderState* state) {
  SkzDru_t* o = *cursor;
  u32 window = state->Window;
  const char* p = start;
  while (p <= last) {
    const char* q = p;
    u32 c = Utf8__MyFa_ucd(&q);
    // A character that ends beyond last becomes U+FFFD and uses up one byte.
    if (q > last + 1) c = 0xFFFD, q = p + 1;
    p = q;
    if (c == 0) break;
    SkzDru_t bytes[6];
    u32 n = 0;
    u32 w = c & ~0xFFu;
    // The highest byte that differs picks the code. From window 0, U+0416 becomes EA 04 16 and
    // U+1F600 becomes E6 01 F6 00.
    if (w != window) {
      u32 x = w ^ window;
      if (x >= 0x1000000) {
        bytes[n++] = 0xE2, bytes[n++] = 0x00, bytes[n++] = (u8)(w >> 16), bytes[n++] = (u8)(w >> 8);
      } else if (x & 0xFF0000) {
        bytes[n++] = 0xE6, bytes[n++] = (u8)(w >> 16), bytes[n++] = (u8)(w >> 8);
      } else {
        bytes[n++] = 0xEA, bytes[n++] = (u8)(w >> 8);
      }
    }
    u8 low = (u8)c;
    // A low byte of 0xE0 or more would read as a code, so 0xEE goes first: U+00E9 in window 0
    // becomes EE E9. With a four-byte window switch this fills all six bytes.
    if (low >= 0xE0) bytes[n++] = 0xEE;
    bytes[n++] = low;
    if (out_end - o <= (ptrdiff_t)n) return 0;
    memcpy(o, bytes, n);
    o += n;
    window = w;
  }
  state->Window = window;
  *cursor = o;
  return 1;
}

// Length of the sequence a lead byte announces; input cut inside a sequence
// decodes as U+FFFD of one byte instead of reading past the end.
static u32 SequenceLength(u8 lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

u32 Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const char* text, u32 length,
                                       Hre7_Me__DecoderState* state, const Hre7_Me__TextView* view) {
  if (size == 0) return 0;
  if (length == 0) {
    const char* nul = (const char*)memchr(text, 0, 65534);
    if (!nul) return 0;
    // The terminator is counted in, so the loop encodes it as the end code 0xFF.
    length = (u32)(nul - text) + 1;
  }
  const char* in = text;
  const char* in_end = text + length;
  SkzDru_t* o = out;
  // One byte is held back for the closing 0xFF, and writes must also stop short of end: "Hi" into
  // size 3 gives 48 FF.
  SkzDru_t* end = out + size - 1;
  // Whether the last write was an end code: a character's data byte or a
  // window byte can be 0xFF too, so the byte's value alone cannot tell.
  bool ended = false;
  while (in < in_end) {
    const char* start = in;
    u32 need = SequenceLength((u8)*in);
    u32 c;
    if ((u32)(in_end - in) < need) {
      c = 0xFFFD;
      ++in;
    } else {
      c = Utf8__MyFa_ucd(&in);
    }
    const char* after = in;
    u32 k = Utf8_Krz__Mo_Frz_wu(ctx, c, &in, in_end, o, (u32)(end - o), state, view);
    if (k > 0) {
      if (o + k >= end) break;
      o += k;
      ended = c == 0;
      state->CodesWritten += 1;
      continue;
    }
    in = after;
    if (!NuDru_Chy__Utf8__UCD_y(ctx, &o, end, start, after - 1, state)) break;
    ended = false;
    state->RunCount += 1;
  }
  // Text that was cut still gets its end code, in the byte held back; in run mode 1 none is added.
  if (!ended && state->RunMode != 1) *o++ = 0xFF;
  return (u32)(o - out);
}

u32 Hre7_Me__TxCho_ChyNu__Utf16__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const u16* text, u32 swap, u32 count,
                                        Hre7_Me__DecoderState* state, const Hre7_Me__TextView* view) {
  char utf8[2048];
  u32 n = Utf8_ChyUtf16__Fo_wu(utf8, sizeof utf8, text, swap, count);
  // A length of 0 must not be passed on: the encoder would take it as a request to search the
  // buffer for a terminator.
  if (n == 0) return 0;
  return Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, out, size, utf8, n, state, view);
}

u32 Hre7_Me__TxCho_ChyNu__Utf32__Frz_wu(HriKx_v* ctx, SkzDru_t* out, u32 size, const u32* text, u32 swap, u32 count,
                                        Hre7_Me__DecoderState* state, const Hre7_Me__TextView* view) {
  char utf8[2048];
  u32 n = Utf8_ChyUtf32__Fo_wu(utf8, sizeof utf8, text, swap, count);
  if (n == 0) return 0;
  return Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, out, size, utf8, n, state, view);
}
