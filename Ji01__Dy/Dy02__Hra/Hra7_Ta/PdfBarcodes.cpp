// Linear barcodes drawn as filled bars, with printed digits for EAN and UPC.
#include "Hra7_Ta.h"

#include <errno.h>
#include <string.h>

namespace {

// Code 128 symbol values 0..106: bar, space, bar, space, bar, space (stop: one more bar).
constexpr const char* kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// Set B numbers a character as its ASCII code minus 0x20, so 'A' (0x41) is symbol 33. The start
// symbol's own value also seeds the check sum.
constexpr int kCode128StartB = 104;
constexpr int kCode128Stop = 106;

// Just one space per character is spelled out. The gaps between neighbouring bars come from
// pdf_BarcodeCode39, which draws each bar one unit short of its slot.
struct Code39Char {
  char C;
  const char* Elements;  // W wide bar, N narrow bar, s narrow space
};
// Every entry has two W, three N and one s; pdf_BarcodeCode39 counts on this when it moves on by a
// fixed 10/12 of the character width. '*' is the start and stop mark that pdf_add_barcode puts
// round the text.
constexpr Code39Char kCode39[40] = {
    {'1', "WNsNNW"}, {'2', "NWsNNW"}, {'3', "WWsNNN"}, {'4', "NNsWNW"}, {'5', "WNsWNN"}, {'6', "NWsWNN"},
    {'7', "NNsNWW"}, {'8', "WNsNWN"}, {'9', "NWsNWN"}, {'0', "NNsWWN"}, {'A', "WNNsNW"}, {'B', "NWNsNW"},
    {'C', "WWNsNN"}, {'D', "NNWsNW"}, {'E', "WNWsNN"}, {'F', "NWWsNN"}, {'G', "NNNsWW"}, {'H', "WNNsWN"},
    {'I', "NWNsWN"}, {'J', "NNWsWN"}, {'K', "WNNNsW"}, {'L', "NWNNsW"}, {'M', "WWNNsN"}, {'N', "NNWNsW"},
    {'O', "WNWNsN"}, {'P', "NWWNsN"}, {'Q', "NNNWsW"}, {'R', "WNNWsN"}, {'S', "NWNWsN"}, {'T', "NNWWsN"},
    {'U', "WsNNNW"}, {'V', "NsWNNW"}, {'W', "WsWNNN"}, {'X', "NsNWNW"}, {'Y', "WsNWNN"}, {'Z', "NsWWNN"},
    {'-', "NsNNWW"}, {'.', "WsNNWN"}, {' ', "NsWNWN"}, {'*', "NsNWWN"},
};

// EAN/UPC digits in set L, seven modules each, 1 = bar. R is L inverted, G is R reversed.
constexpr u8 kEanL[10] = {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
// Left-half sets of EAN-13 by lead digit (bit i set: digit i in G).
constexpr u8 kEan13Parity[10] = {0x00, 0x34, 0x2C, 0x1C, 0x32, 0x26, 0x0E, 0x2A, 0x1A, 0x16};
// UPC-E number system 0 by check digit (bit i set: digit i in G).
constexpr u8 kUpcEParity[10] = {0x07, 0x0B, 0x13, 0x23, 0x0D, 0x19, 0x31, 0x15, 0x25, 0x29};

// Derives all three sets from the one table, bit 6 being the leftmost module. Digit 0 is 0001101
// in L, inverted to 1110010 in R, and that mirrored is 0100111 in G.
u8 EanPattern(int digit, i32 set) {
  u8 l = kEanL[digit];
  u8 r = (u8)(~l & 0x7F);
  if (set == PDF_EAN_SET_L) return l;
  if (set == PDF_EAN_SET_R) return r;
  u8 g = 0;
  for (int i = 0; i < 7; ++i)
    if (r & (1 << i)) g |= (u8)(1 << (6 - i));
  return g;
}

// Proportions of one symbol kind: width over height, its inverse, the share of the width one
// module takes, and two factors that turn the height into text size and bar height.
struct EanGeometry {
  f32 Ratio, Reciprocal, ModulesReciprocal, K, B;
};
// EAN-13, UPC-A, EAN-8, UPC-E.
constexpr EanGeometry kEanGeometry[4] = {
    {1.4381026f, 0.69536066f, 1.0f / 113.0f, 0.013605004f, 64.77165f},
    {1.4381026f, 0.69536066f, 1.0f / 113.0f, 0.013605004f, 64.77165f},
    {1.2543406f, 0.7972316f, 1.0f / 81.0f, 0.016554564f, 51.67559f},
    {0.8526803f, 1.1727724f, 1.0f / 67.0f, 0.013605004f, 64.77165f},
};
// Advance of a Courier glyph per unit of text size, used to set the right-hand character flush
// with the end of the box.
constexpr f32 kCourierWidth = 0.5992064f;  // 604 / 1008
constexpr f32 kSmallDigit = 0.5714286f;    // 4 / 7
// The product of the two factors above, for a right-hand digit printed at the reduced size.
constexpr f32 kSmallCourierWidth = 0.34240368f;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bars and printed digits of one EAN/UPC symbol in its fitted box.
struct EanDraw {
  pdf_Document* Pdf;
  pdf_Object* Page;
  u32 Colour;
  // The box after fitting, not the one the caller gave; Y is its bottom edge, where the digits are
  // printed.
  f32 X, Y, Height;  // box
  f32 Module;        // X
  f32 DigitTop;      // y + height
  // Height of the ordinary bars. They hang from DigitTop, so what is left below them is room for
  // the digits.
  f32 DigitBar;      // t
  f32 TextSize;      // S
  // Guard and Digit both move this on, so the order of their calls is the layout of the symbol.
  f32 At;            // current bar position

  // Bars share their top edge; a guard grows downwards by five modules, between the printed
  // digits.
  i32 Bar(f32 x, f32 width, bool guard) const {
    f32 extra = guard ? 5 * Module : 0;
    i32 r = pdf_BarFill(Pdf, Page, Colour, x, DigitTop - DigitBar - extra, width, DigitBar + extra);
    return r < 0 ? r : 0;
  }
  // Guard of alternating elements starting with a space or a bar.
  i32 Guard(const char* pattern, bool tall) {
    for (const char* p = pattern; *p; ++p) {
      if (*p == '1') {
        i32 r = Bar(At, Module, tall);
        if (r < 0) return r;
      }
      // A '0' moves on as well, which leaves the space undrawn.
      At += Module;
    }
    return 0;
  }
  i32 Digit(char c, i32 set, bool printed, bool tall) {
    // The cell's start is kept because pdf_BarcodeEanUpc moves At past the digit before its text
    // is placed.
    f32 cell = At;
    f32 height = tall ? DigitBar + 5 * Module : DigitBar;
    i32 r = pdf_BarcodeEanUpc(Pdf, Page, &At, DigitTop - height, Module, height, c, set, Colour);
    if (r < 0 || !printed) return r;
    char text[2] = {c, 0};
    r = pdf_WrapTextBarcode(Pdf, Page, text, Colour, TextSize, cell, Y, 7 * Module);
    return r < 0 ? r : 0;
  }
  i32 Text(const char* text, f32 size, f32 x) const {
    i32 r = pdf_add_text(Pdf, Page, text, size, x, Y, Colour);
    return r < 0 ? r : 0;
  }
};

// Checks the text, shrinks the box to the symbol's proportions, then draws from left to right in
// Courier. For kinds other than UPC-E most digits are checked only as they are drawn, so a bad one
// can end the call with earlier bars already on the page. The check digit is taken as given.
i32 EanUpc(pdf_Document* pdf, pdf_Object* page, i32 kind, f32 x, f32 y, f32 width, f32 height, const char* text,
           u32 colour) {
  size_t len = strlen(text);
  switch (kind) {
    case PDF_BARCODE_EAN13:
      // The lead digit of 13 picks the parity pattern and is never drawn as bars, so
      // pdf_BarcodeEanUpc would not catch a bad one.
      if (len == 13 && !IsDigit(text[0]))
        return pdf_ErrorSet(pdf, -EINVAL, "Invalid EAN13 character %c 0x%x", text[0], (u8)text[0]);
      if (len != 12 && len != 13) return pdf_ErrorSet(pdf, -EINVAL, "Invalid EAN13 string length %lu", len);
      break;
    case PDF_BARCODE_UPCA:
      if (len != 12) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UPCA string length %lu", len);
      break;
    case PDF_BARCODE_EAN8:
      if (len != 8) return pdf_ErrorSet(pdf, -EINVAL, "Invalid EAN8 string length %lu", len);
      break;
    default: break;
  }
  char upce[7] = {0};
  if (kind == PDF_BARCODE_UPCE) {
    // UPC-E takes the full 12-digit UPC-A number and shortens it here; the length test covers the
    // fixed indexes up to 11 used below.
    if (len != 12) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UPCE string length %lu", len);
    if (text[0] != '0') return pdf_ErrorSet(pdf, -EINVAL, "Invalid UPCE char %c at start", text[0]);
    for (size_t i = 0; i < len; ++i)
      if (!IsDigit(text[i])) return pdf_ErrorSet(pdf, -EINVAL, "Invalid UPCE char 0x%x at %zd", (u8)text[i], i);
    const char* t = text;
    // The cases are tried in order and the first match wins. Five maker digits with an item number
    // of 5 to 9: 01234500005 (check digit left off) becomes 123455.
    if (!memcmp(t + 6, "0000", 4) && t[10] >= '5') {
      memcpy(upce, t + 1, 5);
      upce[5] = t[10];
    } else if (!memcmp(t + 5, "0000", 4) && t[9] == '0') {
      // Maker number ending in 0 with a one-digit item: 01234000003 becomes 123434, the final 4
      // naming this rule.
      memcpy(upce, t + 1, 4);
      upce[4] = t[10];
      upce[5] = '4';
    } else if (t[3] <= '2' && !memcmp(t + 4, "0000", 4)) {
      // Maker number ending in 000, 100 or 200 with a three-digit item: 01200000345 becomes
      // 123450, the last digit being the maker's third.
      const char d[6] = {t[1], t[2], t[8], t[9], t[10], t[3]};
      memcpy(upce, d, 6);
    } else if (t[3] >= '3' && !memcmp(t + 4, "0000", 4) && t[8] == '0') {
      // Maker number ending in 00 with a two-digit item: 01230000045 becomes 123453.
      const char d[6] = {t[1], t[2], t[3], t[9], t[10], '3'};
      memcpy(upce, d, 6);
    } else {
      return pdf_ErrorSet(pdf, -EINVAL, "Invalid UPCE string format");
    }
  }

  // The index needs the four kinds to be numbered consecutively in the table's order, starting at
  // EAN-13.
  const EanGeometry& g = kEanGeometry[kind - PDF_BARCODE_EAN13];
  // The spare room is split evenly on both sides. An EAN-13 in a 200 by 100 box is drawn 143.8
  // wide and starts about 28.1 further right.
  if (width / height > g.Ratio) {
    f32 fitted = height * g.Ratio;
    x += (width - fitted) * 0.5f;
    width = fitted;
  } else if (width / height < g.Ratio) {
    f32 fitted = width * g.Reciprocal;
    y += (height - fitted) * 0.5f;
    height = fitted;
  }

  char previous[64] = "";
  // Remembered by name, since selecting Courier replaces the current font.
  if (pdf->CurrentFont) memcpy(previous, pdf->CurrentFont->Font.Name, sizeof previous);
  i32 r = pdf_set_font(pdf, "Courier");
  if (r < 0) return r;

  f32 f = height * g.K;
  // For EAN-13 at height 100, f is about 1.36, which gives bars of about 88.1 and text of about
  // 10.9; the bars take 88% of the height at any size.
  EanDraw d{pdf, page, colour, x, y, height, width * g.ModulesReciprocal, y + height, f * g.B, 8 * f, 0};
  const f32 X = d.Module, S = d.TextSize;
  auto run = [&]() -> i32 {
    i32 e = 0;
    switch (kind) {
      case PDF_BARCODE_EAN13: {
        // Twelve digits are drawn as an EAN-13 with lead digit 0.
        const char* digits = len == 13 ? text + 1 : text;
        char lead[2] = {len == 13 ? text[0] : '0', 0};
        u8 parity = kEan13Parity[lead[0] - '0'];
        if ((e = d.Text(lead, S, x)) < 0) return e;
        // The 11 modules before the first guard, 95 of bars and 7 after them add up to the 113 in
        // the geometry table.
        d.At = x + 11 * X;
        if ((e = d.Guard("101", true)) < 0) return e;
        // The lead digit has no bars of its own; a reader recovers it from which left digits use
        // set G. Lead 1 gives 0x34, so digits 2, 4 and 5, counted from 0, are in G.
        for (int i = 0; i < 6; ++i)
          if ((e = d.Digit(digits[i], (parity >> i) & 1 ? PDF_EAN_SET_G : PDF_EAN_SET_L, true, false)) < 0) return e;
        if ((e = d.Guard("01010", true)) < 0) return e;
        for (int i = 6; i < 12; ++i)
          if ((e = d.Digit(digits[i], PDF_EAN_SET_R, true, false)) < 0) return e;
        if ((e = d.Guard("101", true)) < 0) return e;
        return d.Text(">", S, d.At + 7 * X - S * kCourierWidth);
      }
      case PDF_BARCODE_UPCA: {
        char first[2] = {text[0], 0}, last[2] = {text[11], 0};
        if ((e = d.Text(first, S * kSmallDigit, x)) < 0) return e;
        d.At = x + 9 * X;
        if ((e = d.Guard("101", true)) < 0) return e;
        // The outer two digits get bars as tall as the guards and no text below, because they are
        // printed small at the sides.
        if ((e = d.Digit(text[0], PDF_EAN_SET_L, false, true)) < 0) return e;
        for (int i = 1; i < 6; ++i)
          if ((e = d.Digit(text[i], PDF_EAN_SET_L, true, false)) < 0) return e;
        if ((e = d.Guard("01010", true)) < 0) return e;
        for (int i = 6; i < 11; ++i)
          if ((e = d.Digit(text[i], PDF_EAN_SET_R, true, false)) < 0) return e;
        if ((e = d.Digit(text[11], PDF_EAN_SET_R, false, true)) < 0) return e;
        if ((e = d.Guard("101", true)) < 0) return e;
        return d.Text(last, S * kSmallDigit, d.At + 9 * X - S * kSmallCourierWidth);
      }
      case PDF_BARCODE_EAN8: {
        if ((e = d.Text("<", S, x)) < 0) return e;
        // 7 + 3 + 28 + 5 + 28 + 3 + 7 modules make the 81 of the geometry table.
        d.At = x + 7 * X;
        if ((e = d.Guard("101", true)) < 0) return e;
        for (int i = 0; i < 4; ++i)
          if ((e = d.Digit(text[i], PDF_EAN_SET_L, true, false)) < 0) return e;
        if ((e = d.Guard("01010", true)) < 0) return e;
        for (int i = 4; i < 8; ++i)
          if ((e = d.Digit(text[i], PDF_EAN_SET_R, true, false)) < 0) return e;
        if ((e = d.Guard("101", true)) < 0) return e;
        return d.Text(">", S, d.At + 7 * X - S * kCourierWidth);
      }
      default: {  // UPC-E
        char lead[2] = {text[0], 0}, check[2] = {text[11], 0};
        // The check digit is carried only by the choice of sets, and was proved a digit above, so
        // the index stays within the table.
        u8 parity = kUpcEParity[text[11] - '0'];
        if ((e = d.Text(lead, S * kSmallDigit, x)) < 0) return e;
        d.At = x + 7 * X;
        if ((e = d.Guard("101", false)) < 0) return e;
        for (int i = 0; i < 6; ++i)
          if ((e = d.Digit(upce[i], (parity >> i) & 1 ? PDF_EAN_SET_G : PDF_EAN_SET_L, true, false)) < 0) return e;
        if ((e = d.Guard("010101", false)) < 0) return e;
        return d.Text(check, S * kSmallDigit, d.At + 7 * X - S * kSmallCourierWidth);
      }
    }
  };
  r = run();
  // The caller's font comes back even when drawing failed, and the drawing's own result is the one
  // returned.
  if (previous[0]) pdf_set_font(pdf, previous);
  return r < 0 ? r : 0;
}

}  // namespace

// Draws one digit with its bottom edge at y and moves *x on by seven modules, but only on success;
// after an error *x is unchanged.
i32 pdf_BarcodeEanUpc(pdf_Document* pdf, pdf_Object* page, f32* x, f32 y, f32 module, f32 height, char c, i32 set,
                      u32 colour) {
  if (!IsDigit(c)) return pdf_ErrorSet(pdf, -EINVAL, "Invalid EAN/UPC character %c 0x%x", c, (u8)c);
  int digit = c - '0';
  u8 pattern = EanPattern(digit, set);
  const f32 d = (1.0f / 13.0f) * module;
  // Digits 1, 2, 7 and 8 are told apart by bar widths alone, so their bars
  // are trimmed by a thirteenth of a module to balance print gain.
  int adjust = (digit == 1 || digit == 2) ? 1 : (digit == 7 || digit == 8) ? -1 : 0;
  int m = 0;
  while (m < 7) {
    if (!(pattern & (1 << (6 - m)))) {
      ++m;
      continue;
    }
    // Neighbouring dark modules are joined into one rectangle, so no seam can show inside a bar.
    int run = 0;
    while (m + run < 7 && (pattern & (1 << (6 - m - run)))) ++run;
    f32 left = *x + (f32)m * module, width = (f32)run * module;
    if (adjust) {
      // With a module of 13, d is 1: digit 1 in L (0011001) has its first bar moved from 26 to 27
      // and cut from 26 wide to 25.
      if (set == PDF_EAN_SET_L) {  // narrowed (1, 2) or widened (7, 8) at the left edge
        left += adjust * d;
        width -= adjust * d;
      } else if (set == PDF_EAN_SET_G) {
        left -= adjust * d;
        width += adjust * d;
      } else {  // R: at the right edge
        width += adjust * d;
      }
    }
    i32 r = pdf_BarFill(pdf, page, colour, left, y, width, height);
    if (r < 0) return pdf->ErrorCode;
    m += run;
  }
  *x += 7 * module;
  return 0;
}

// Draws one character and moves *x past it. At char_width 24 a wide slot is 6 and a narrow one 2,
// so two wide and four narrow slots use 20, which is the 10/12 added at the end.
i32 pdf_BarcodeCode39(pdf_Document* pdf, pdf_Object* page, f32* x, f32 y, f32 char_width, f32 height, char c,
                      u32 colour) {
  const char* elements = nullptr;
  for (const Code39Char& entry : kCode39)
    if (entry.C == c) elements = entry.Elements;
  if (!elements) return pdf_ErrorSet(pdf, -EINVAL, "Invalid Code 39 character %c 0x%x", c, (u8)c);
  const f32 wide = char_width / 4, narrow = char_width / 12;
  f32 at = *x;
  for (const char* e = elements; *e; ++e) {
    f32 slot = *e == 'W' ? wide : narrow;
    if (*e != 's') {
      // The unit taken off is the gap before the next bar; without it neighbouring bars would
      // merge.
      i32 r = pdf_BarFill(pdf, page, colour, at, y, slot - 1, height);
      if (r < 0) return pdf->ErrorCode;
    }
    at += slot;
  }
  *x += char_width * 10 / 12;
  return 0;
}

i32 pdf_BarcodeCode128(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height, const char* text,
                       u32 colour) {
  size_t len = strlen(text);
  const f32 m = (width / (f32)(len + 3)) * (1.0f / 11.0f);
  // Written as a negated test so that a NaN width is refused along with zero and negative ones.
  if (!(m > 0)) return pdf_ErrorSet(pdf, -EINVAL, "Insufficient width to draw barcode");
  // The whole text is checked before the first bar, so a bad character leaves the page untouched.
  for (size_t i = 0; i < len; ++i) {
    u8 c = (u8)text[i];
    if (c < 0x20 || c > 0x7E) return pdf_ErrorSet(pdf, -EINVAL, "Invalid barcode character 0x%x", c);
  }
  u32 check = kCode128StartB;
  // Each value is weighted by its position from 1. "AB" gives 104 + 33 * 1 + 34 * 2 = 205, and 205
  // modulo 103 is symbol 102.
  for (size_t i = 0; i < len; ++i) check += (u32)((u8)text[i] - 0x20) * (u32)(i + 1);
  check %= 103;
  // Moves the captured x on through each element, so calls must follow the order of the symbols.
  auto symbol = [&](int value) -> i32 {
    const char* widths = kCode128[value];
    for (int e = 0; widths[e]; ++e) {
      f32 w = (f32)(widths[e] - '0') * m;
      // Even positions are bars and odd ones spaces, as in the table's strings.
      if (e % 2 == 0) {
        i32 r = pdf_BarFill(pdf, page, colour, x, y, w, height);
        if (r < 0) return pdf->ErrorCode;
      }
      x += w;
    }
    return 0;
  };
  i32 r = symbol(kCode128StartB);
  for (size_t i = 0; r >= 0 && i < len; ++i) {
    u8 c = (u8)text[i];
    if (c < 0x20 || c > 0x7E) return pdf_ErrorSet(pdf, -EINVAL, "Invalid 128a barcode character 0x%x", c);
    r = symbol(c - 0x20);
  }
  if (r >= 0) r = symbol((int)check);
  if (r >= 0) r = symbol(kCode128Stop);
  return r < 0 ? r : 0;
}

i32 pdf_add_barcode(pdf_Document* pdf, pdf_Object* page, i32 kind, f32 x, f32 y, f32 width, f32 height,
                    const char* text, u32 colour) {
  if (kind < PDF_BARCODE_128A || kind > PDF_BARCODE_UPCE)
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid barcode code %d", kind);
  // Empty text counts as success and draws nothing.
  if (!text || !text[0]) return 0;
  if (kind == PDF_BARCODE_128A) return pdf_BarcodeCode128(pdf, page, x, y, width, height, text, colour);
  if (kind == PDF_BARCODE_39) {
    size_t len = strlen(text);
    // The two extra places are for the '*' at each end.
    f32 char_width = width / (f32)(len + 2);
    f32 at = x;
    i32 r = pdf_BarcodeCode39(pdf, page, &at, y, char_width, height, '*', colour);
    for (size_t i = 0; r >= 0 && i < len; ++i) r = pdf_BarcodeCode39(pdf, page, &at, y, char_width, height, text[i], colour);
    if (r >= 0) r = pdf_BarcodeCode39(pdf, page, &at, y, char_width, height, '*', colour);
    return r < 0 ? r : 0;
  }
  return EanUpc(pdf, page, kind, x, y, width, height, text, colour);
}
