// Text broken into lines within a width, with five alignments.
#include "Hra7_Ta.h"

#include <errno.h>
#include <string.h>

static bool IsBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
static bool EndsParagraph(char c) { return c == 0 || c == '\n' || c == '\r'; }
static bool IsLead(u8 c) { return c >= 0xC0; }
static bool IsContinuation(u8 c) { return (c & 0xC0) == 0x80; }

// The longest prefix of at most limit bytes, ending between characters, that
// measures below the wrap width (0 when none does). Widths only grow with the
// length, so one forward pass finds what a search from the longest prefix down
// would, with the same arithmetic as pdf_TextPointWidth.
static i32 LongestFit(pdf_Document* pdf, const char* start, i64 limit, f32 size, const u16* widths, f32 wrap,
                      i64* cut) {
  const f32 scale = size * (f32)(1.0 / 1008.0);
  u32 sum = 0;
  *cut = 0;
  for (i64 i = 0; i < limit;) {
    u8 code = 0;
    // The whole word is there to decode; a character that ends past the
    // limit cannot end a prefix.
    i32 n = pdf_Utf8CharDecode(pdf, start + i, (i32)(limit + 1 - i), &code);
    if (n < 0) return pdf_ErrorSet(pdf, n, "Invalid unicode string at position %d in %s", (i32)i, start);
    i += n;
    if (i > limit) break;
    if (code != '\n' && code != '\r') sum += widths[code];
    if (!((f32)sum * scale < wrap)) break;
    u8 before = (u8)start[i - 1], own = (u8)start[i];
    if (IsLead(before) || (IsContinuation(before) && IsContinuation(own))) continue;
    *cut = i;
  }
  return 0;
}

// The characters a line really shows and their width: pdf_TextDraw drops line
// ends, tabs, backspaces and form feeds, so they neither take a gap of the
// character spacing nor any width.
static i32 ShownGlyphs(pdf_Document* pdf, const char* line, f32 size, const u16* widths, u32* glyphs, f32* width) {
  i32 length = (i32)strlen(line);
  u32 count = 0, sum = 0;
  for (i32 i = 0; i < length;) {
    u8 code = 0;
    i32 n = pdf_Utf8CharDecode(pdf, line + i, length - i, &code);
    if (n < 0) return pdf_ErrorSet(pdf, n, "Invalid unicode string at position %d in %s", i, line);
    i += n;
    if (code == '\n' || code == '\r' || code == '\t' || code == '\b' || code == '\f') continue;
    ++count;
    sum += widths[code];
  }
  *glyphs = count;
  *width = (f32)sum * (size * (f32)(1.0 / 1008.0));
  return 0;
}

static i32 DrawLine(pdf_Document* pdf, pdf_Object* page, const char* start, const char* line_end, f32 size, f32 x,
                    f32 y, f32 angle, u32 colour, f32 wrap, i32 align, const u16* widths) {
  size_t n = (size_t)(line_end - start);
  char line[512];
  size_t len = n < 511 ? n : 511;
  memcpy(line, start, len);
  line[len] = 0;
  f32 w = 0;
  i32 r = pdf_TextPointWidth(pdf, line, -1, size, widths, &w);
  if (r < 0) return r;
  f32 spacing = 0;
  f32 at = x;
  switch (align) {
    case PDF_ALIGN_RIGHT: at = x + wrap - w; break;
    case PDF_ALIGN_CENTER: at = x + (wrap - w) * 0.5f; break;
    case PDF_ALIGN_JUSTIFY:
    case PDF_ALIGN_JUSTIFY_ALL: {
      bool stretch = n >= 2 && (align == PDF_ALIGN_JUSTIFY_ALL || !EndsParagraph(*line_end));
      if (!stretch) break;
      // The character spacing follows every glyph but the last one's shows
      // only as its own width: g glyphs have g - 1 gaps to take the rest of
      // the width, so the line ends at the right edge. One glyph stays put.
      u32 glyphs = 0;
      f32 shown = 0;
      r = ShownGlyphs(pdf, line, size, widths, &glyphs, &shown);
      if (r < 0) return r;
      if (glyphs >= 2) spacing = (wrap - shown) / (f32)(glyphs - 1);
      break;
    }
    case PDF_ALIGN_NO_WRITE: return 0;
    default: break;
  }
  r = pdf_TextDraw(pdf, page, line, colour, size, at, y, spacing, angle);
  return r < 0 ? r : 0;
}

static i32 WrapText(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 top_y, f32 angle,
                    u32 colour, f32 wrap, i32 align, f32* height) {
  const char* font = pdf->CurrentFont ? pdf->CurrentFont->Font.Name : "";
  const u16* widths = pdf_StandardFontWidths(font);
  if (!widths) return pdf_ErrorSet(pdf, -EINVAL, "Unable to determine width for font '%s'", font);
  if (!text) text = "";
  const char* start = text;
  const char* end = text;
  const char* last_break = text;
  f32 y = top_y;
  while (*start) {
    const char* candidate = end + 1;
    while (*candidate && !IsBreak(*candidate)) ++candidate;
    f32 w = 0;
    i32 r = pdf_TextPointWidth(pdf, start, (i32)(candidate - start), size, widths, &w);
    if (r < 0) return r;
    const char* line_end = nullptr;
    if (w < wrap) {
      if (!EndsParagraph(*candidate)) {
        last_break = candidate;
        end = candidate;
        continue;
      }
      line_end = candidate;
    } else if (last_break > start) {
      line_end = last_break;
    } else {
      // One word wider than the line: cut it at the longest prefix that fits,
      // never inside a UTF-8 sequence.
      i64 cut = 0;
      r = LongestFit(pdf, start, (candidate - start) - 1, size, widths, wrap, &cut);
      if (r < 0) return r;
      if (cut > 0) line_end = start + cut;
      if (!line_end) return pdf_ErrorSet(pdf, -EINVAL, "Unable to find suitable line break");
    }
    r = DrawLine(pdf, page, start, line_end, size, x, y, angle, colour, wrap, align, widths);
    if (r < 0) return r;
    end = line_end;
    if (*end == ' ') ++end;
    y -= size;
    start = last_break = end;
  }
  if (height) *height = top_y - y;
  return 0;
}

i32 pdf_add_text_wrap(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 top_y, f32 angle,
                      u32 colour, f32 wrap_width, i32 align, f32* height, f32 spare, u64* spare_value) {
  if (spare > 0 && spare_value) *spare_value = 0;
  return WrapText(pdf, page, text, size, x, top_y, angle, colour, wrap_width, align, height);
}

i32 pdf_WrapTextBarcode(pdf_Document* pdf, pdf_Object* page, const char* text, u32 colour, f32 size, f32 x,
                        f32 top_y, f32 wrap_width) {
  return WrapText(pdf, page, text, size, x, top_y, 0, colour, wrap_width, PDF_ALIGN_CENTER, nullptr);
}

i32 pdf_WrapTextHeight(pdf_Document* pdf, const char* text, i32 align, f32* height, f32 size, f32 x, f32 top_y,
                       f32 wrap_width) {
  return WrapText(pdf, nullptr, text, size, x, top_y, 0, 0xFFFFFF, wrap_width, align, height);
}
