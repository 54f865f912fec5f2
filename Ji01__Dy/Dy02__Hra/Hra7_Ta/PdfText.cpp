// Single text runs on a page.
#include "Hra7_Ta.h"

#include <math.h>
#include <string.h>

// Builds one text object as PDF operators in a local byte string and hands it to the page as a
// stream. Graphics state, position, font, colour and spacing come first, then the text, decoded to
// one byte per character, as a literal string. The two public functions below call it with zero
// character spacing.
i32 pdf_TextDraw(pdf_Document* pdf, pdf_Object* page, const char* text, u32 colour, f32 size, f32 x, f32 y,
                 f32 spacing, f32 angle) {
  if (!text || !text[0]) return 0;
  pdf_Dstr s{};
  pdf_DstrPrintf(&s, "BT ");
  pdf_DstrPrintf(&s, "/GS%d gs ", pdf_ColourStep(colour));
  // The angle is in radians: a quarter turn gives the matrix 0 1 -1 0 x y, which turns the text
  // counterclockwise about its start point.
  if (angle != 0) {
    f32 c = cosf(angle), sn = sinf(angle);
    pdf_DstrPrintf(&s, "%f %f %f %f %f %f Tm ", (f64)c, (f64)sn, (f64)-sn, (f64)c, (f64)x, (f64)y);
  } else {
    pdf_DstrPrintf(&s, "%f %f TD ", (f64)x, (f64)y);
  }
  pdf_DstrPrintf(&s, "/F%d %f Tf ", pdf->CurrentFont ? pdf->CurrentFont->Font.Number : 0, (f64)size);
  pdf_DstrPrintf(&s, "%f %f %f rg ", (f64)pdf_ColourChannel(colour, 16), (f64)pdf_ColourChannel(colour, 8),
                 (f64)pdf_ColourChannel(colour, 0));
  pdf_DstrPrintf(&s, "%f Tc ", (f64)spacing);
  pdf_DstrAppendText(&s, "(");
  i32 length = (i32)strlen(text);
  for (i32 i = 0; i < length;) {
    u8 code = 0;
    i32 n = pdf_Utf8CharDecode(pdf, text + i, length - i, &code);
    // One undecodable character abandons the whole run, before anything has been added to the
    // page.
    if (n < 0) {
      pdf_DstrFree(&s);
      return n;
    }
    i += n;
    if (code == '(' || code == ')' || code == '\\') {
      char escaped[2] = {'\\', (char)code};
      pdf_DstrAppendBytes(&s, escaped, 2);
    } else if (code == '\n' || code == '\r' || code == '\t' || code == '\b' || code == '\f') {
      // These control characters are left out, so a line end does not start a new line.
      continue;
    } else {
      pdf_DstrAppendBytes(&s, (const char*)&code, 1);
    }
  }
  pdf_DstrAppendText(&s, ") Tj ");
  pdf_DstrAppendText(&s, "ET");
  i32 r = pdf_StreamAdd(pdf, page, pdf_DstrData(&s));
  pdf_DstrFree(&s);
  return r;
}

i32 pdf_add_text(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 y, u32 colour) {
  return pdf_TextDraw(pdf, page, text, colour, size, x, y, 0, 0);
}

i32 pdf_add_text_rotate(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 y, f32 angle,
                        u32 colour) {
  return pdf_TextDraw(pdf, page, text, colour, size, x, y, 0, angle);
}
