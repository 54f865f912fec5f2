// Font selection, UTF-8 to code page 1252 and text measuring.
#include "Hra7_Ta.h"

#include <errno.h>
#include <string.h>

// Keeps the document's fonts and turns UTF-8 text into one-byte codes whose widths can be summed.
// Selecting a font reuses the object with the same name or appends one with the next number, and
// records it as the current font. Measuring runs from the font name to its width table, then
// decodes the text one character at a time, each decode telling how many bytes to move on.
i32 pdf_set_font(pdf_Document* pdf, const char* font_name) {
  for (pdf_Object* font = pdf->First[PDF_OBJ_FONT]; font; font = font->Next) {
    if (strcmp(font->Font.Name, font_name) == 0) {
      pdf->CurrentFont = font;
      return 0;
    }
  }
  // Read before the add, because the new object may then be the last font and has no number yet.
  i32 last_number = pdf->Last[PDF_OBJ_FONT] ? pdf->Last[PDF_OBJ_FONT]->Font.Number : 0;
  pdf_Object* font = pdf_ObjectAdd(pdf, PDF_OBJ_FONT);
  if (!font) return pdf->ErrorCode;
  strncpy(font->Font.Name, font_name, sizeof font->Font.Name - 1);
  font->Font.Number = last_number + 1;
  pdf->CurrentFont = font;
  return 0;
}

// The code points that code page 1252 places at 0x80 to 0x9F.
static constexpr struct {
  u16 CodePoint;
  u8 Code;
} kCp1252High[27] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// Returns the bytes used, 1 to 4, or a negative error. The bytes E2 82 AC give need 3 and code
// 0x02, then 0x82, then 0x20AC, which the table maps to 0x80.
i32 pdf_Utf8CharDecode(pdf_Document* pdf, const char* text, i32 length, u8* out) {
  if (length <= 0 || !text || !text[0]) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UTF-8 encoding");
  const u8* p = (const u8*)text;
  u8 lead = p[0];
  if (lead < 0x80) {
    *out = lead;
    return 1;
  }
  i32 need;
  u32 code;
  if ((lead & 0xE0) == 0xC0) {
    need = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 4;
    code = lead & 0x07;
  } else {
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid UTF-8 encoding");
  }
  if (length < need) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UTF-8 encoding");
  for (i32 i = 1; i < need; ++i) {
    // A zero byte here means the string ended inside a character.
    if (!p[i]) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UTF-8 encoding");
    code = code << 6 | (p[i] & 0x3F);
  }
  if (code <= 0xFF) {
    *out = (u8)code;
    return need;
  }
  for (const auto& entry : kCp1252High) {
    if (entry.CodePoint == code) {
      *out = entry.Code;
      return need;
    }
  }
  return pdf_ErrorSet(pdf, -EINVAL, "Unsupported UTF-8 character: 0x%x 0o%o %s", code, code, text);
}

i32 pdf_TextPointWidth(pdf_Document* pdf, const char* text, i32 length, f32 size, const u16* widths, f32* width) {
  // A negative length means the text is zero-terminated.
  if (length < 0) length = (i32)strlen(text);
  u32 sum = 0;
  for (i32 i = 0; i < length;) {
    u8 code = 0;
    i32 n = pdf_Utf8CharDecode(pdf, text + i, length - i, &code);
    if (n < 0) return pdf_ErrorSet(pdf, n, "Invalid unicode string at position %d in %s", i, text);
    i += n;
    // Line ends take no width.
    if (code != '\n' && code != '\r') sum += widths[code];
  }
  const f32 k = (f32)(1.0 / 1008.0);
  // Widths count 1008 units to the font size: a sum of 504 at size 12 gives 6.
  const f32 scale = size * k;
  *width = (f32)sum * scale;
  return 0;
}

i32 pdf_get_font_text_width(pdf_Document* pdf, const char* font_name, const char* text, f32 size, f32* width) {
  if (!font_name) font_name = pdf->CurrentFont ? pdf->CurrentFont->Font.Name : "";
  const u16* widths = pdf_StandardFontWidths(font_name);
  if (!widths) return pdf_ErrorSet(pdf, -EINVAL, "Unable to determine width for font '%s'", font_name);
  return pdf_TextPointWidth(pdf, text, -1, size, widths, width);
}
