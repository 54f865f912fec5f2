/*
 * Decodes compact text to UTF-8, and through that to UTF-16 or UTF-32. The main loop copies plain
 * ASCII itself and hands other bytes to a step function, which tells characters from codes. Codes
 * move the character window, switch the run or markup mode, or write punctuation. Mode changes
 * recompute the Hidden flag from the view, and the writers obey it. A step that returns 0 ends the
 * text.
 */
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <string.h>

// Both tables are indexed by markup mode, and zero means no character. Mode 4 is wrapped in "("
// and ")", while modes 1 to 3 have an opener but no closer.
static constexpr char kOpeners[8] = {0, '@', '=', ':', '(', '<', '[', '{'};
static constexpr char kClosers[8] = {0, 0, 0, 0, ')', '>', ']', '}'};

static u32 ViewWord(const Hre7_Me__TextView* view, const Hre7_Me__DecoderState* state) {
  return view->Words[state->AltView ? 1 : 0];
}

// Bit 12 plus the markup mode makes that mode visible; bit 0 admits runs 0 and 4, bit 1 admits run
// 1, and other runs stay hidden. A word of 0x3001 shows modes 0 and 1 in runs 0 and 4. Hidden is a
// stored result, so call this after changing either mode.
u32 HreMe__NuKo__Ye(const void*, const Hre7_Me__TextView* view, Hre7_Me__DecoderState* state) {
  u32 w = ViewWord(view, state);
  bool visible = state->MarkupMode < 8 && (w >> (12 + state->MarkupMode) & 1);
  u32 r = state->RunMode;
  bool allowed = (r == 0 || r == 4) ? (w & 1) : r == 1 ? (w >> 1 & 1) : false;
  state->Hidden = (visible && allowed) ? 0 : 1;
  return state->Hidden;
}

// Writes n bytes only when the cursor stays more than n bytes before the last
// byte, which the terminating NUL keeps.
static u32 Put(char** cursor, char* last, const char* bytes, u32 n) {
  if (last - *cursor <= (ptrdiff_t)n) return 0;
  memcpy(*cursor, bytes, n);
  *cursor += n;
  return 1;
}

// Whether a copy of n bytes through Utf8__CopyTraced keeps all of them: a
// piece of text is written whole or not at all, and after the first one that
// does not fit nothing more is written.
static bool CopyFits(char* const* cursor, const char* last, u32 n) { return last - *cursor >= (ptrdiff_t)n; }

// Returns the byte count, chosen by range: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC. The
// buffer needs four bytes and gets no NUL.
static u32 EncodeUtf8(u32 c, char* out) {
  if (c < 0x80) return out[0] = (char)c, 1;
  if (c < 0x800) return out[0] = (char)(0xC0 | c >> 6), out[1] = (char)(0x80 | (c & 0x3F)), 2;
  if (c < 0x10000) {
    out[0] = (char)(0xE0 | c >> 12), out[1] = (char)(0x80 | (c >> 6 & 0x3F)), out[2] = (char)(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = (char)(0xF0 | (c >> 18 & 7)), out[1] = (char)(0x80 | (c >> 12 & 0x3F));
  out[2] = (char)(0x80 | (c >> 6 & 0x3F)), out[3] = (char)(0x80 | (c & 0x3F));
  return 4;
}

// The character is the window plus the byte: window 0x400 and byte 0x10 give U+0410. It adds one
// to OutputCount although it writes two bytes.
u32 Utf8_Chy__SkzDru__UCD_yes(HriKx_v*, char** cursor, char* last, u32 byte, Hre7_Me__DecoderState* state) {
  char bytes[4];
  u32 n = EncodeUtf8(state->Window + byte, bytes);
  if (!Put(cursor, last, bytes, n)) return 0;
  state->OutputCount += 1;
  return 1;
}

// Returns 1 even when hidden, so decoding goes on. The copy may cut the text, so callers that need
// it whole test CopyFits first.
u32 Utf8_Chy__KeDru__ChyVzDru_yes(HriKx_v* ctx, const void*, char** cursor, char* last, const char* source, u32 count,
                                  Hre7_Me__DecoderState* state) {
  if (!state->Hidden) Utf8__CopyTraced(ctx, cursor, last, source, count, state);
  return 1;
}

u32 Utf8_Chy__SkzDru__GroDru_yes(HriKx_v* ctx, const Hre7_Me__TextView*, char** cursor, char* last, u32 byte,
                                 Hre7_Me__DecoderState* state) {
  if (state->Hidden) return 1;
  switch (state->RunMode) {
    case 0:
    case 4:
      return Utf8_Chy__SkzDru__UCD_yes(ctx, cursor, last, byte, state);
    case 1: {
      // The high five bits pick the consonant and the low three the vowel: 0x0A is "Ch" and "a",
      // giving "Cha". Two consonant letters, a vowel and the NUL fill the four bytes.
      char syllable[4];
      const char* consonant = Hre7_Me__SyllableConsonants[byte >> 3];
      u32 n = (u32)strlen(consonant);
      memcpy(syllable, consonant, n);
      syllable[n] = Hre7_Me__SyllableVowels[byte & 7];
      syllable[n + 1] = 0;
      if (!CopyFits(cursor, last, n + 1)) return 0;
      Utf8__CopyTraced(ctx, cursor, last, syllable, n + 2, state);
      return 1;
    }
    // These runs swallow their bytes without output; an unknown run ends the text instead.
    case 2:
    case 3:
    case 5:
      return 1;
    default:
      return 0;
  }
}

// Counted only when written: a character that does not fit ends the text.
static u32 Punctuation(char** cursor, char* last, u32 code, Hre7_Me__DecoderState* state) {
  char c;
  u16* count = nullptr;
  switch (code) {
    case 0xE1: c = ' '; break;
    case 0xE5: c = ','; break;
    case 0xE9: c = '.'; count = &state->SentenceEnds; break;
    case 0xED: c = '\n'; count = &state->Newlines; break;
    case 0xF1: c = '\v'; count = &state->VerticalTabs; break;
    case 0xF5: c = '\t'; count = &state->Tabs; break;
    case 0xF9: c = '!'; count = &state->SentenceEnds; break;
    default: c = '?'; count = &state->SentenceEnds; break;
  }
  if (!Put(cursor, last, &c, 1)) return 0;
  if (count) *count += 1;
  state->RunCount += 1;
  return 1;
}

static u32 Markup(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, char* last, u32 mode,
                   Hre7_Me__DecoderState* state) {
  u32 previous = state->MarkupMode;
  // The old flag must be saved before the recompute, since the closer depends on whether the mode
  // being left was visible.
  u8 was_hidden = state->Hidden;
  state->MarkupMode = (u8)mode;
  HreMe__NuKo__Ye(nullptr, view, state);
  if (mode != previous && !was_hidden) {
    if (state->Nesting < 255) state->Nesting += 1;
    state->RunCount += 1;
  }
  u32 w = ViewWord(view, state);
  if ((w & 0x20) && !state->Hidden) {
    char mark[48];
    u32 n = Utf8_ChyBry__Fo_wu(mark, sizeof mark, "^%d", (int)mode);
    // The count n includes the NUL and CopyFits does not, hence n - 1.
    if (!CopyFits(cursor, last, n - 1)) return 0;
    Utf8_Chy__KeDru__ChyVzDru_yes(ctx, nullptr, cursor, last, mark, n, state);
  }
  if (w & 0x10) {
    // The closer of the old mode comes before the opener of the new one, so going from mode 4 to 6
    // writes ")[". Repeating mode 4 writes ")(".
    if (previous < 8 && kClosers[previous] && !was_hidden && !Put(cursor, last, &kClosers[previous], 1)) return 0;
    if (kOpeners[mode] && !state->Hidden && !Put(cursor, last, &kOpeners[mode], 1)) return 0;
  }
  return 1;
}

u32 Utf8_ChySkzDru_y(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, char* last, const SkzDru_t** input,
                     const SkzDru_t* input_end, Hre7_Me__DecoderState* state) {
  const SkzDru_t*& in = *input;
  if (in >= input_end) return 0;
  u32 c = *in++;
  state->BytesRead += 1;
  bool code;
  // Outside runs 0 and 4, bytes from 0xE0 up are ordinary data: 0xE2 in run 1 is "Kwa". A code
  // there needs 0xFF in front of it.
  if (state->RunMode != 0 && state->RunMode != 4) {
    code = false;
    if (c == 0xFF) {
      if (in >= input_end) return 0;
      c = *in++;
      state->BytesRead += 1;
      code = c >= 0xE0;
    }
  } else {
    code = c >= 0xE0;
  }
  if (!code) return Utf8_Chy__SkzDru__GroDru_yes(ctx, view, cursor, last, c, state);

  // The low two bits choose the family and the next three its value: 0xF0 is markup mode 4, 0xE7
  // is run 1.
  u32 sub = (c >> 2) & 7;
  switch (c & 3) {
    case 2: {  // window
      u32 take = c == 0xE2 ? 3 : c == 0xE6 ? 2 : (c == 0xEA || c == 0xEE) ? 1 : 0;
      // Operands are checked before any is read, so a code cut off by the end of the input ends
      // the text.
      if ((u32)(input_end - in) < take) return 0;
      const SkzDru_t* b = in;
      in += take;
      state->BytesRead = (u16)(state->BytesRead + take);
      // Each form replaces fewer of the upper bytes and clears those below, so the low byte stays
      // zero for the character to fill. From window 0, 0xEA 0x04 sets 0x400.
      if (c == 0xE2) state->Window = (u32)b[0] << 24 | (u32)b[1] << 16 | (u32)b[2] << 8;
      else if (c == 0xE6) state->Window = (state->Window & 0xFF000000u) | (u32)b[0] << 16 | (u32)b[1] << 8;
      else if (c == 0xEA) state->Window = (state->Window & 0xFFFF0000u) | (u32)b[0] << 8;
      else if (c == 0xEE) return Utf8_Chy__SkzDru__GroDru_yes(ctx, view, cursor, last, b[0], state);
      return 1;
    }
    case 3:  // run
      if (c == 0xFF) return 0;
      if (c == 0xFB) {
        // The end code resets just the fields declared before BytesRead, so the order of fields in
        // the state matters here. BytesRead and what follows it survive for the caller.
        memset(state, 0, offsetof(Hre7_Me__DecoderState, BytesRead));
        return 0;
      }
      state->RunMode = (u8)sub;
      HreMe__NuKo__Ye(nullptr, view, state);
      if (!state->Hidden && (ViewWord(view, state) & 0x20)) {
        if (c == 0xF3) return Put(cursor, last, "^\"", 2);
        if (c == 0xE7) return Put(cursor, last, "^", 1);
      }
      return 1;
    case 1:  // punctuation
      if (state->Hidden) return 1;
      return Punctuation(cursor, last, c, state);
    default:  // markup mode
      return Markup(ctx, view, cursor, last, sub, state);
  }
}

// Size counts the NUL and must be at least 1. The result counts it too, so an empty text returns
// 1.
u32 Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                      const SkzDru_t* text, u32 length, Hre7_Me__DecoderState* state) {
  // Hidden must match this view before the first byte, because the caller's state may be new or
  // come from another view.
  HreMe__NuKo__Ye(nullptr, view, state);
  char* cursor = out;
  char* last = out + size - 1;
  const SkzDru_t* in = text;
  const SkzDru_t* end = text + length;
  while (cursor < last && in < end) {
    // Plain visible ASCII in window 0 is most of every text: copy it directly.
    if (!state->Hidden && state->Window == 0 && (state->RunMode == 0 || state->RunMode == 4)) {
      // Keeps the same spare room as Put. When space runs out, the step below fails on the next
      // character and ends the loop.
      while (in < end && *in < 0x80 && last - cursor > 1) {
        *cursor++ = (char)*in++;
        state->BytesRead += 1;
        state->OutputCount += 1;
      }
      if (in >= end || cursor >= last) break;
    }
    if (!Utf8_ChySkzDru_y(ctx, view, &cursor, last, &in, end, state)) break;
  }
  *cursor = 0;
  return (u32)(cursor - out) + 1;
}

u32 Hre7_Me__Utf16__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, u16* out, u32 capacity,
                                       const SkzDru_t* text, u32 length, Hre7_Me__DecoderState* state) {
  // The text passes through this buffer, so a longer one is cut to what 2048 bytes hold, however
  // large the capacity.
  char utf8[2048];
  u32 n = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, utf8, sizeof utf8, text, length, state);
  if (n == 0) return 0;
  return Utf16_ChyUtf8__Fo_wu(out, capacity, utf8, n - 1);
}

u32 Hre7_Me__Utf32__KiCho_ChyNu__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, u32* out, u32 capacity,
                                       const SkzDru_t* text, u32 length, Hre7_Me__DecoderState* state) {
  char utf8[2048];
  u32 n = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, utf8, sizeof utf8, text, length, state);
  if (n == 0) return 0;
  // The NUL is left out of the length given to the converter.
  return Utf32_ChyUtf8__Fo_wu(out, capacity, utf8, n - 1);
}
