/*
 * Checks how text is measured, encoded, wrapped and drawn. Widths come from per-font tables in
 * units of 1/1008 of the font size, indexed by code page 1252 byte, so UTF-8 text is decoded
 * before it is measured or shown. Wrapping uses those widths to choose breaks, and each line
 * becomes one content stream on the page. The tests therefore compare the operators in those
 * streams with positions computed from the same widths, and in one case read the saved file back
 * with pdftotext.
 */
#include <errno.h>
#include <math.h>
#include <stdlib.h>

#include <sstream>

#include "PdfTestSupport.h"

using namespace pdf_test;
using orvanta_test::TempDir;

namespace {

TEST(PdfFonts, WidthTablesHoldTheMetricsRows) {
  struct Row {
    const char* font;
    u16 w[8];  // code 0, space, "0", "A", "W", "a", "m", 127
  } const rows[] = {
      {"Times-Roman", {252, 252, 504, 727, 951, 447, 784, 352}},
      {"Times-Bold", {252, 252, 504, 727, 1008, 504, 839, 352}},
      {"Times-Italic", {252, 252, 504, 615, 839, 504, 727, 352}},
      {"Helvetica", {280, 280, 560, 672, 951, 560, 839, 352}},
      {"Helvetica-Bold", {280, 280, 560, 727, 951, 560, 896, 352}},
      {"Courier", {604, 604, 604, 604, 604, 604, 604, 604}},
      {"Courier-Bold", {604, 604, 604, 604, 604, 604, 604, 604}},
      {"Courier-Oblique", {604, 604, 604, 604, 604, 604, 604, 604}},
      {"Courier-BoldOblique", {604, 604, 604, 604, 604, 604, 604, 604}},
      {"Symbol", {252, 252, 504, 727, 774, 636, 580, 0}},
      {"ZapfDingbats", {0, 280, 918, 697, 782, 795, 879, 0}},
  };
  // The codes that the eight columns of each row stand for, in the same order.
  const u8 codes[8] = {0, ' ', '0', 'A', 'W', 'a', 'm', 127};
  for (const Row& row : rows) {
    const u16* t = pdf_StandardFontWidths(row.font);
    ASSERT_NE(t, nullptr) << row.font;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t[codes[i]], row.w[i]) << row.font << " code " << (int)codes[i];
  }
  // The undefined code-page positions take the bullet width; the symbol fonts' gaps are 0.
  for (u8 code : {129, 141, 143, 144, 157}) EXPECT_EQ(pdf_StandardFontWidths("Helvetica")[code], 352);
  for (int code = 127; code <= 159; ++code) EXPECT_EQ(pdf_StandardFontWidths("Symbol")[code], 0);
  // Samples both ends of the code range and the gaps in between.
  for (int code : {0, 31, 127, 142, 160, 240, 255}) EXPECT_EQ(pdf_StandardFontWidths("ZapfDingbats")[code], 0);
  // The lookup ignores case: both spellings give the same table pointer.
  EXPECT_EQ(pdf_StandardFontWidths("helvetica-bold"), pdf_StandardFontWidths("Helvetica-Bold"));
  EXPECT_EQ(pdf_StandardFontWidths("Arial"), nullptr);
}

TEST(PdfFonts, HelloInHelveticaMeasuresExactly) {
  Doc pdf = NewDocWithPage();
  f32 width = 0;
  ASSERT_EQ(pdf_get_font_text_width(pdf.get(), "Helvetica", "Hello", 12, &width), 0);
  const f32 k = (f32)(1.0 / 1008.0);
  // Compared exactly, so the order of the float operations matters: size times k first, then the
  // unit sum. 2293 * 12 / 1008 gives about 27.2976 points.
  EXPECT_EQ(width, 2293.0f * (12.0f * k));
  EXPECT_NEAR(width, 27.297621, 1e-6);
  // Line ends measure as nothing.
  f32 same = 0;
  ASSERT_EQ(pdf_get_font_text_width(pdf.get(), "Helvetica", "He\r\nllo\n", 12, &same), 0);
  EXPECT_EQ(same, width);
  EXPECT_EQ(pdf_get_font_text_width(pdf.get(), "NoSuchFont", "Hello", 12, &width), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to determine width for font 'NoSuchFont'");
  // No name: the current font (Times-Roman).
  ASSERT_EQ(pdf_get_font_text_width(pdf.get(), nullptr, "m", 1008, &width), 0);
  // At size 1008 one table unit is one point, so the result is the table entry for "m" itself.
  EXPECT_FLOAT_EQ(width, 784);
}

TEST(PdfFonts, Utf8DecodesToCodePage1252) {
  Doc pdf = NewDocWithPage();
  struct Case {
    const char* text;
    i32 consumed;
    u8 code;
  } const cases[] = {
      {"A", 1, 'A'}, {"\xC3\xA9", 2, 0xE9}, {"\xE2\x82\xAC", 3, 128}, {"\xE2\x84\xA2", 3, 153},
      {"\xC5\x92", 2, 140}, {"\xE2\x80\x93", 3, 150}, {"\xC2\xA0", 2, 0xA0},
  };
  // The consumed count is in bytes of UTF-8, while the output is always one byte: the euro sign
  // takes 3 bytes and becomes 128.
  for (const Case& c : cases) {
    u8 out = 0;
    EXPECT_EQ(pdf_Utf8CharDecode(pdf.get(), c.text, (i32)strlen(c.text), &out), c.consumed) << c.text;
    EXPECT_EQ(out, c.code) << c.text;
  }
  u8 out = 0;
  // C4 80 is U+0100, well-formed UTF-8 but with no place in code page 1252, so it gets a different
  // error from malformed input. The message quotes the text from that character on.
  EXPECT_EQ(pdf_Utf8CharDecode(pdf.get(), "\xC4\x80xyz", 5, &out), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unsupported UTF-8 character: 0x100 0o400 \xC4\x80xyz");
  // A sequence cut short, a lone continuation byte, a byte that can never start a sequence, and no
  // input at all.
  for (const char* bad : {"\xE2\x82", "\x80", "\xFF", ""}) {
    // Clears the last message, so each round proves that its own input set the error.
    pdf_clear_err(pdf.get());
    EXPECT_EQ(pdf_Utf8CharDecode(pdf.get(), bad, (i32)strlen(bad), &out), -EINVAL);
    EXPECT_EQ(Err(pdf.get()), "Invalid UTF-8 encoding");
  }
  f32 w = 0;
  // A length of -1 measures up to the terminating zero. The position in the message counts bytes,
  // so the broken sequence after "ab" is at 2.
  EXPECT_EQ(pdf_TextPointWidth(pdf.get(), "ab\xE2\x82", -1, 12, pdf_StandardFontWidths("Courier"), &w), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Invalid unicode string at position 2 in ab\xE2\x82");
}

TEST(PdfFonts, SetFontReusesExactNamesOnly) {
  Doc pdf = NewDocWithPage();
  ASSERT_EQ(pdf_set_font(pdf.get(), "Helvetica"), 0);
  // Selecting the same font again must not add another object.
  i32 count = pdf->Objects.ItemCount;
  ASSERT_EQ(pdf_set_font(pdf.get(), "Helvetica"), 0);
  EXPECT_EQ(pdf->Objects.ItemCount, count);
  EXPECT_EQ(pdf->CurrentFont->Font.Number, 2);
  ASSERT_EQ(pdf_set_font(pdf.get(), "times-roman"), 0);
  // A different spelling gets a font entry of its own, number 3, even though the width lookup
  // ignores case and still finds a table for it. The exact name "Times-Roman" leads back to number
  // 1.
  EXPECT_EQ(pdf->CurrentFont->Font.Number, 3);
  EXPECT_NE(pdf_StandardFontWidths(pdf->CurrentFont->Font.Name), nullptr);
  ASSERT_EQ(pdf_set_font(pdf.get(), "Times-Roman"), 0);
  EXPECT_EQ(pdf->CurrentFont->Font.Number, 1);
}

TEST(PdfText, TextRunsWriteTheExactOperators) {
  Doc pdf = NewDocWithPage();
  // The results in this test run 0, 1, 2 as streams are added to the page.
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, "Hello", 12, 72, 700, 0x000000), 0);
  EXPECT_EQ(LastStream(pdf.get()),
            "BT /GS0 gs 72.000000 700.000000 TD /F1 12.000000 Tf 0.000000 0.000000 0.000000 rg 0.000000 Tc "
            "(Hello) Tj ET");
  // The length covers only the 107 bytes of operators, not the wrapper around them.
  EXPECT_EQ(ObjectBytes(pdf.get(), pdf->Last[PDF_OBJ_STREAM]->Number).substr(0, 26), "<< /Length 107 >>stream\r\nB");
  // Parentheses and backslashes are escaped, the tab and newline vanish, and the euro sign is
  // written as the single byte 0x80. In the colour the low three bytes are red, green and blue, so
  // 0x80 gives 128 / 255 = 0.501961; the top byte 0x50 selects GS5 where 0 selects GS0.
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, "a(b)c\\d\t\n\xE2\x82\xAC", 10, 1, 2, 0x50FF8000), 1);
  EXPECT_EQ(LastStream(pdf.get()),
            "BT /GS5 gs 1.000000 2.000000 TD /F1 10.000000 Tf 1.000000 0.501961 0.000000 rg 0.000000 Tc "
            "(a\\(b\\)c\\\\d\x80) Tj ET");
  EXPECT_EQ(pdf_add_text_rotate(pdf.get(), nullptr, "R", 10, 5, 6, 0.5f, 0), 2);
  char expect[200];
  // Rotation replaces the TD position with a text matrix: cos, sin, -sin, cos, then x and y. The
  // angle is in radians.
  snprintf(expect, sizeof expect, "BT /GS0 gs %f %f %f %f 5.000000 6.000000 Tm ", (double)cosf(0.5f),
           (double)sinf(0.5f), (double)-sinf(0.5f), (double)cosf(0.5f));
  EXPECT_EQ(LastStream(pdf.get()).substr(0, strlen(expect)), expect);
  // Nothing for an empty text; a text that does not decode adds nothing.
  i32 streams = pdf->Last[PDF_OBJ_PAGE]->Page.Contents.ItemCount;
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, "", 10, 0, 0, 0), 0);
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, nullptr, 10, 0, 0, 0), 0);
  // The "x" would decode, but the failure after it must keep the whole run off the page.
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, "x\xC4\x80", 10, 0, 0, 0), -EINVAL);
  EXPECT_EQ(pdf->Last[PDF_OBJ_PAGE]->Page.Contents.ItemCount, streams);
}

// Splits at any white space, so line breaks added by wrapping do not count as differences.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(PdfTextWrap, WrappedParagraphReadsBackInOrder) {
  TempDir dir;
  Doc pdf = NewDocWithPage();
  pdf_set_font(pdf.get(), "Helvetica");
  const std::string text =
      "The quick brown fox jumps over the lazy dog while seven wizards quietly judge boxing matches "
      "under pale moonlight, and every sentence wraps neatly inside its column of text.";
  for (i32 align : {PDF_ALIGN_LEFT, PDF_ALIGN_RIGHT, PDF_ALIGN_CENTER, PDF_ALIGN_JUSTIFY, PDF_ALIGN_JUSTIFY_ALL}) {
    // Left alignment, value 0, uses the page that already exists, and every other alignment gets a
    // new one. Page 1 thus holds a single copy of the text, which the read-back below relies on.
    pdf_Object* page = align == 0 ? pdf->Last[PDF_OBJ_PAGE] : pdf_append_page(pdf.get());
    f32 height = -1;
    u64 spare = 77;
    ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, text.c_str(), 12, 72, 700, 0, 0, 200, align, &height, 1, &spare), 0)
        << Err(pdf.get());
    // Starts at 77, so the zero shows that the call writes it.
    EXPECT_EQ(spare, 0u);
    i32 lines = page->Page.Contents.ItemCount;
    EXPECT_GE(lines, 4);
    // Line height equals the font size, so 12 points for each line drawn.
    EXPECT_FLOAT_EQ(height, 12.0f * lines);
  }
  std::string path = Save(pdf.get(), dir, "wrap.pdf");
  ExpectQpdfClean(path);
  auto r = Tool({"pdftotext", "-f", "1", "-l", "1", path, "-"});
  EXPECT_EQ(Words(r.Out), Words(text)) << r.Out;
  // Every left-aligned line fits the width.
  pdf_Object* page1 = pdf_get_page(pdf.get(), 1);
  for (i32 i = 0; i < page1->Page.Contents.ItemCount; ++i) {
    std::string content = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page1->Page.Contents, i))->Number);
    // Takes what lies between the first "(" and the last ") Tj". The sample text has no characters
    // that need escaping, so this can be measured as it stands.
    std::string line = content.substr(content.find('(') + 1, content.rfind(") Tj") - content.find('(') - 1);
    f32 w = 0;
    pdf_get_font_text_width(pdf.get(), "Helvetica", line.c_str(), 12, &w);
    EXPECT_LT(w, 200) << line;
  }
}

TEST(PdfTextWrap, AlignmentsPlaceAndSpaceLines) {
  Doc pdf = NewDocWithPage();
  pdf_set_font(pdf.get(), "Courier");  // 604 units each: 7.190476 points at size 12
  // Built with the same float steps as the measured widths, so the printed positions agree to the
  // last digit.
  const f32 cw = 604.0f * (12.0f * (f32)(1.0 / 1008.0));
  struct Case {
    i32 align;
    const char* x;        // first line's x
    const char* spacing;  // first line's character spacing
  };
  char right[32], centre[32], spacing[32];
  // Nine glyphs of 7.190476 take 64.714286 of the 100 points and leave 35.285714. Right alignment
  // moves x by all of it to 45.285714, centring by half to 27.642857, and justification spreads it
  // over the 8 gaps as 4.410714 each.
  snprintf(right, sizeof right, "%f", (double)(10.0f + 100.0f - 9 * cw));
  snprintf(centre, sizeof centre, "%f", (double)(10.0f + (100.0f - 9 * cw) * 0.5f));
  snprintf(spacing, sizeof spacing, "%f", (double)((100.0f - 9 * cw) / 8.0f));
  // An alignment value that is not known, 99 here, is drawn like left alignment.
  const Case cases[] = {{PDF_ALIGN_LEFT, "10.000000", "0.000000"},
                        {PDF_ALIGN_RIGHT, right, "0.000000"},
                        {PDF_ALIGN_CENTER, centre, "0.000000"},
                        {PDF_ALIGN_JUSTIFY, "10.000000", spacing},
                        {99, "10.000000", "0.000000"}};
  for (const Case& c : cases) {
    pdf_Object* page = pdf_append_page(pdf.get());
    ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "aaaa bbbb cccc", 12, 10, 500, 0, 0, 100, c.align, nullptr, 0,
                                nullptr), 0);
    // All 14 characters would need 100.67 points, just over the width, so the last word moves
    // down.
    ASSERT_EQ(page->Page.Contents.ItemCount, 2);  // "aaaa bbbb" and "cccc"
    std::string first = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, 0))->Number);
    std::string last = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, 1))->Number);
    EXPECT_NE(first.find(std::string(c.x) + " 500.000000 TD"), std::string::npos) << c.align << first;
    EXPECT_NE(first.find(std::string(c.spacing) + " Tc (aaaa bbbb) Tj"), std::string::npos) << c.align << first;
    // One line lower: 500 - 12 = 488.
    EXPECT_NE(last.find("488.000000 TD"), std::string::npos);
    // The last line of a paragraph is not stretched by plain justification.
    EXPECT_NE(last.find("0.000000 Tc (cccc)"), std::string::npos) << last;
  }
  pdf_Object* page = pdf_append_page(pdf.get());
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "aaaa bbbb cccc", 12, 10, 500, 0, 0, 100, PDF_ALIGN_JUSTIFY_ALL,
                              nullptr, 0, nullptr), 0);
  std::string last = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, 1))->Number);
  // With PDF_ALIGN_JUSTIFY_ALL the last line is stretched too, so its spacing is no longer zero.
  EXPECT_EQ(last.find("0.000000 Tc (cccc)"), std::string::npos) << last;
}

// Where a drawn line's last glyph ends: its x, the widths of the bytes it
// shows and the character spacing in each gap between them.
f32 LineRightEdge(const std::string& content, const u16* widths, f32 size, u32* glyphs, f32* spacing) {
  // The x position is the first number after the graphics state operator.
  std::istringstream in(content.substr(content.find("gs ") + 3));
  f32 x = 0;
  in >> x;
  *spacing = strtof(content.c_str() + content.rfind(" ", content.find(" Tc (") - 1) + 1, nullptr);
  size_t open = content.find(" Tc (") + 5, close = content.rfind(") Tj");
  u32 sum = 0;
  *glyphs = 0;
  // A backslash only escapes the byte after it and is not shown, so it adds neither width nor a
  // glyph.
  for (size_t i = open; i < close; ++i) {
    if (content[i] == '\\') ++i;
    sum += widths[(u8)content[i]];
    ++*glyphs;
  }
  // n glyphs have n - 1 gaps. For "aaaa bbbb" at x 30 and width 100: 30 + 64.714286 + 8 * 4.410714
  // = 130.
  return x + (f32)sum * (size * (f32)(1.0 / 1008.0)) + (f32)(*glyphs - 1) * *spacing;
}

// A justified line ends at the wrap width: the spacing fills the gaps between
// the glyphs it shows, whatever bytes encode them.
TEST(PdfTextWrap, JustifiedLinesEndAtTheWrapWidth) {
  // The texts mix multi-byte characters, escaped characters and line ends, where the count of
  // source bytes differs from the count of glyphs shown. Spacing worked out from the bytes would
  // miss the edge.
  struct Case {
    const char* font;
    i32 align;
    f32 size, wrap;
    const char* text;
  } const cases[] = {
      {"Courier", PDF_ALIGN_JUSTIFY_ALL, 12, 100, "aaaa bbbb cccc"},
      {"Helvetica", PDF_ALIGN_JUSTIFY, 12, 200,
       "The quick brown fox jumps over the lazy dog while seven wizards quietly judge boxing matches."},
      {"Times-Roman", PDF_ALIGN_JUSTIFY_ALL, 10, 150,
       "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC (na\xC3\xAFve) r\xC3\xA9sum\xC3\xA9s\nand a second "
       "paragraph\\with a backslash and more words"},
      {"Helvetica-Bold", PDF_ALIGN_JUSTIFY_ALL, 9, 80, "ab cd\nef gh ij kl mn op qr st uv wx"},
  };
  for (const Case& c : cases) {
    Doc pdf = NewDocWithPage();
    pdf_set_font(pdf.get(), c.font);
    pdf_Object* page = pdf->Last[PDF_OBJ_PAGE];
    ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, c.text, c.size, 30, 700, 0, 0, c.wrap, c.align, nullptr, 0, nullptr),
              0)
        << Err(pdf.get());
    i32 lines = page->Page.Contents.ItemCount;
    ASSERT_GE(lines, 2) << c.text;
    i32 stretched = 0;
    for (i32 i = 0; i < lines; ++i) {
      std::string content = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i))->Number);
      u32 glyphs = 0;
      f32 spacing = 0;
      f32 edge = LineRightEdge(content, pdf_StandardFontWidths(c.font), c.size, &glyphs, &spacing);
      bool last = i == lines - 1;
      // A line of fewer than two glyphs has no gap to stretch, and plain justification leaves the
      // last line alone.
      if (glyphs < 2 || (c.align == PDF_ALIGN_JUSTIFY && last)) continue;
      ++stretched;
      EXPECT_NEAR(edge, 30 + c.wrap, 0.01) << c.font << " line " << i << ": " << content;
    }
    // At most one line may be skipped, so the edge check cannot pass by looking at nothing.
    EXPECT_GE(stretched, lines - 1) << c.text;
  }
}

TEST(PdfTextWrap, EdgesOfBreaking) {
  Doc pdf = NewDocWithPage();
  pdf_set_font(pdf.get(), "Courier");
  pdf_Object* page = pdf->Last[PDF_OBJ_PAGE];
  f32 height = -1;
  // Measure only: nothing drawn, height still given; empty text: height 0.
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "aaaa bbbb cccc", 12, 0, 100, 0, 0, 100, PDF_ALIGN_NO_WRITE, &height,
                              0, nullptr), 0);
  // The text needs two lines of 12 points, counted even though none is drawn.
  EXPECT_FLOAT_EQ(height, 24);
  EXPECT_EQ(page->Page.Contents.ItemCount, 0);
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "", 12, 0, 100, 0, 0, 100, 0, &height, 0, nullptr), 0);
  EXPECT_EQ(height, 0);
  // A word wider than the line is cut at the longest prefix that fits (13 of 7.19 points in 100).
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "abcdefghijklmnopqrstuvwxyz", 12, 0, 100, 0, 0, 100, 0, &height, 0,
                              nullptr), 0);
  // 13 letters take 93.48 points and 14 would take 100.67, so the 26 letters split evenly.
  ASSERT_EQ(page->Page.Contents.ItemCount, 2);
  EXPECT_NE(LastStream(pdf.get()).find("(nopqrstuvwxyz)"), std::string::npos);
  EXPECT_NE(StreamContent(pdf.get(), pdf->Last[PDF_OBJ_STREAM]->Prev->Number).find("(abcdefghijklm)"),
            std::string::npos);
  // Never inside a UTF-8 sequence: each e-acute is two bytes.
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "\xC3\xA9\xC3\xA9\xC3\xA9", 12, 0, 100, 0, 0, 20, 0, &height, 0,
                              nullptr), 0);
  // Two of these characters fit in 20 points (14.38) and three do not (21.57), which leaves one
  // whole character for the last line.
  EXPECT_NE(LastStream(pdf.get()).find("(\xE9)"), std::string::npos);
  // A one-byte word that does not fit cannot be broken.
  EXPECT_EQ(pdf_add_text_wrap(pdf.get(), page, "a", 12, 0, 100, 0, 0, 5, 0, &height, 0, nullptr), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to find suitable line break");
  // Line ends break lines; two in a row give an empty line.
  i32 before = page->Page.Contents.ItemCount;
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), page, "ab\n\ncd", 12, 0, 100, 0, 0, 100, 0, &height, 0, nullptr), 0);
  // Three lines of 12 points, the empty one included.
  EXPECT_FLOAT_EQ(height, 36);
  // Inside a wrapped text the empty line still adds a stream, unlike an empty text given to
  // pdf_add_text.
  EXPECT_EQ(page->Page.Contents.ItemCount - before, 3);
  EXPECT_NE(LastStream(pdf.get()).find("(cd)"), std::string::npos);
  // No width table for the current font.
  pdf_set_font(pdf.get(), "MyFont");
  // Selecting an unknown font name goes through; the failure appears only once a width is needed.
  EXPECT_EQ(pdf_add_text_wrap(pdf.get(), page, "x", 12, 0, 100, 0, 0, 100, 0, &height, 0, nullptr), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to determine width for font 'MyFont'");
}

TEST(PdfTextWrap, LongLineIsDrawnByItsFirst511Bytes) {
  Doc pdf = NewDocWithPage();
  pdf_set_font(pdf.get(), "Courier");
  std::string text(600, 'x');
  f32 height = 0;
  // A null page means the document's last page. At size 1 the 600 letters take about 359.5 points,
  // so they form a single line.
  ASSERT_EQ(pdf_add_text_wrap(pdf.get(), nullptr, text.c_str(), 1, 0, 100, 0, 0, 1000, PDF_ALIGN_RIGHT, &height, 0,
                              nullptr), 0);
  std::string content = LastStream(pdf.get());
  EXPECT_NE(content.find("(" + std::string(511, 'x') + ")"), std::string::npos);
  char x[32];
  // Right alignment measures the 511 bytes that are drawn: 1000 - 306.194 = 693.806. Measuring all
  // 600 would put x near 640.476 and leave the text short of the right edge.
  snprintf(x, sizeof x, "%f ", (double)(1000.0f - 511.0f * 604.0f * (1.0f * (f32)(1.0 / 1008.0))));
  EXPECT_NE(content.find(std::string("gs ") + x), std::string::npos) << content.substr(0, 60);
}

TEST(PdfTextWrap, ClonesDrawCentredOrWhiteOnTheLastPage) {
  Doc pdf = NewDocWithPage();
  pdf_set_font(pdf.get(), "Courier");
  ASSERT_EQ(pdf_WrapTextBarcode(pdf.get(), nullptr, "12", 0x102030, 12, 0, 50, 100), 0);
  char x[32];
  // Despite its name the call draws ordinary text, centred in the width: (100 - 14.380952) / 2 =
  // 42.809524.
  snprintf(x, sizeof x, "%f 50.000000 TD", (double)((100.0f - 2 * 604.0f * (12.0f * (f32)(1.0 / 1008.0))) * 0.5f));
  EXPECT_NE(LastStream(pdf.get()).find(x), std::string::npos) << LastStream(pdf.get());
  f32 height = 0;
  ASSERT_EQ(pdf_WrapTextHeight(pdf.get(), "aaaa bbbb", PDF_ALIGN_LEFT, &height, 12, 0, 50, 50), 0);
  // Nine characters take 64.71 points, more than the 50 allowed, so the text wraps to two lines.
  EXPECT_FLOAT_EQ(height, 24);
  // The height call does not only measure: it also draws the text in white, so it adds streams to
  // the page.
  EXPECT_NE(LastStream(pdf.get()).find("1.000000 1.000000 1.000000 rg"), std::string::npos);
}

}  // namespace
