/*
 * Draws barcodes into small PDF documents and checks them in two ways. One test renders the pages
 * with pdftoppm and lets zbarimg read them back; the others look into the page's content streams,
 * where each bar or printed character is an object of its own. Failing calls must return -EINVAL,
 * leave their message in the document and select the earlier font again.
 */
#include <errno.h>

#include "PdfTestSupport.h"

using namespace pdf_test;
using orvanta_test::TempDir;

namespace {

// Each symbol on its own small page, rendered at 300 dpi and read by zbar.
TEST(PdfBarcodes, ZbarReadsEveryScannableKind) {
  struct Case {
    i32 kind;
    const char* text;
    const char* decoded;  // zbarimg output
  } const cases[] = {
      {PDF_BARCODE_EAN13, "4006381333931", "EAN-13:4006381333931"},
      {PDF_BARCODE_UPCA, "036000291452", "UPC-A:036000291452"},
      {PDF_BARCODE_EAN8, "96385074", "EAN-8:96385074"},
      {PDF_BARCODE_128A, "Kelvarine Report 007", "CODE-128:Kelvarine Report 007"},
  };
  TempDir dir;
  Doc pdf(pdf_create(300, 160, nullptr));
  for (const Case& c : cases) {
    pdf_Object* page = pdf_append_page(pdf.get());
    f32 width = c.kind == PDF_BARCODE_128A ? 240 : 180;
    ASSERT_EQ(pdf_add_barcode(pdf.get(), page, c.kind, 30, 30, width, 100, c.text, 0), 0) << c.text << Err(pdf.get());
  }
  EXPECT_STREQ(pdf->CurrentFont->Font.Name, "Times-Roman");  // the previous font is selected again
  std::string path = Save(pdf.get(), dir, "codes.pdf");
  ExpectQpdfClean(path);
  auto r = Tool({"pdftoppm", "-r", "300", "-gray", "-png", path, dir / "code"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Pages were appended in case order and pdftoppm numbers its images from 1, so case i is image
    // i + 1.
    std::string png = dir / ("code-" + std::to_string(i + 1) + ".png");
    // UPC-A is reported as such only when asked for; zbar may add D-Bus noise.
    auto z = Tool({"zbarimg", "-q", "-Supca.enable", png});
    // The newline put in front lets the first output line match as well, and the two newlines
    // force a match of the whole line, with any noise on other lines ignored.
    EXPECT_NE(("\n" + z.Out).find(std::string("\n") + cases[i].decoded + "\n"), std::string::npos) << cases[i].text << z.Out;
  }
  std::string text = PdfText(path);
  EXPECT_NE(text.find("4"), std::string::npos);
}

TEST(PdfBarcodes, EanBoxIsFittedToItsAspectRatio) {
  Doc pdf(pdf_create(612, 792, nullptr));
  pdf_Object* page = pdf_append_page(pdf.get());
  ASSERT_EQ(pdf_add_barcode(pdf.get(), page, PDF_BARCODE_EAN13, 0, 0, 200, 100, "4006381333931", 0), 0);
  // The first bar is the start guard at x + 11X of the narrowed box.
  const f32 width = 100 * 1.4381026f, x = (200 - width) * 0.5f;
  EXPECT_NEAR(width, 143.81026, 1e-4);
  EXPECT_NEAR(x, 28.09487, 1e-4);
  pdf_Object* first_bar = nullptr;
  // Text objects can come before the bars, so the search takes the first stream that fills a
  // rectangle.
  for (i32 i = 0; i < page->Page.Contents.ItemCount && !first_bar; ++i) {
    pdf_Object* s = (pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i);
    if (StreamContent(pdf.get(), s->Number).find("re f") != std::string::npos) first_bar = s;
  }
  ASSERT_TRUE(first_bar);
  char expect[64];
  snprintf(expect, sizeof expect, "rg %f ", (double)(x + 11 * (width * (1.0f / 113.0f))));
  EXPECT_NE(StreamContent(pdf.get(), first_bar->Number).find(expect), std::string::npos)
      << StreamContent(pdf.get(), first_bar->Number);
  // The lead digit 4 left of the guard and the closing ">" are printed.
  std::string all;
  for (i32 i = 0; i < page->Page.Contents.ItemCount; ++i)
    all += StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i))->Number) + "\n";
  snprintf(expect, sizeof expect, "%f 0.000000 TD /F2", (double)x);
  EXPECT_NE(all.find(expect), std::string::npos);
  EXPECT_NE(all.find("(4) Tj"), std::string::npos);
  EXPECT_NE(all.find("(>) Tj"), std::string::npos);
  // A square box keeps its width and is lowered in height.
  pdf_Object* page2 = pdf_append_page(pdf.get());
  // Twelve digits are accepted too, without the check digit. Here the height shrinks to 69.54,
  // which leaves (100 - 69.54) / 2 = 15.23 below the symbol.
  ASSERT_EQ(pdf_add_barcode(pdf.get(), page2, PDF_BARCODE_EAN13, 0, 0, 100, 100, "400638133393", 0), 0);
  std::string text = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page2->Page.Contents, 0))->Number);
  snprintf(expect, sizeof expect, "0.000000 %f TD", (double)((100 - 100 * 0.69536066f) * 0.5f));
  EXPECT_NE(text.find(expect), std::string::npos) << text;
}

TEST(PdfBarcodes, Code128OfOneLetterHasItsCheckSymbol) {
  Doc pdf(pdf_create(612, 792, nullptr));
  pdf_Object* page = pdf_append_page(pdf.get());
  // The check value is (104 for start B + 1 x 33) mod 103 = 34. A width of 44 points over four
  // symbols of 11 modules makes a module 1 point.
  ASSERT_EQ(pdf_add_barcode(pdf.get(), page, PDF_BARCODE_128A, 0, 0, 44, 10, "A", 0), 0);
  // Start B, A (33), check 34, stop: 3 + 3 + 3 + 4 bars; module 1 point.
  ASSERT_EQ(page->Page.Contents.ItemCount, 13);
  // Bars and the spaces between them, in modules.
  std::string widths;
  float end = 0;
  for (i32 i = 0; i < 13; ++i) {
    std::string s = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i))->Number);
    float x, y, w, h;
    ASSERT_EQ(sscanf(s.c_str() + s.find("rg ") + 3, "%f %f %f %f re f", &x, &y, &w, &h), 4) << s;
    // The gap from the end of the last bar is the space between them; adding 0.5 rounds it to
    // whole modules. 13 bars and 12 spaces give the 25 digits compared below.
    if (i > 0) widths += std::to_string((int)(x - end + 0.5f));
    widths += std::to_string((int)(w + 0.5f));
    end = x + w;
  }
  EXPECT_EQ(widths, std::string("211214") + "111323" + "131123" + "2331112");
  // An empty text succeeds and draws nothing, so the count stays at 13.
  EXPECT_EQ(pdf_add_barcode(pdf.get(), page, PDF_BARCODE_128A, 0, 0, 44, 10, "", 0), 0);
  EXPECT_EQ(page->Page.Contents.ItemCount, 13);
}

TEST(PdfBarcodes, UpcEChoosesItsCompressionRule) {
  struct Case {
    const char* text;
    const char* digits;  // printed UPC-E digits
  } const cases[] = {
      {"012345000085", "123458"},  // (a)
      {"012340000035", "123434"},  // (b)
      {"012000003455", "123450"},  // (c): 0 1 2 0 0000 3 4 5 -> 12 345 0
      {"012300000455", "123453"},  // (d)
  };
  for (const Case& c : cases) {
    Doc pdf(pdf_create(612, 792, nullptr));
    pdf_Object* page = pdf_append_page(pdf.get());
    ASSERT_EQ(pdf_add_barcode(pdf.get(), page, PDF_BARCODE_UPCE, 0, 0, 100, 100, c.text, 0), 0) << c.text;
    std::string printed;
    for (i32 i = 0; i < page->Page.Contents.ItemCount; ++i) {
      std::string s = StreamContent(pdf.get(), ((pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i))->Number);
      size_t at = s.find(") Tj");
      // Each digit is printed by its own text object, so the character before the closing bracket
      // is the whole text.
      if (at != std::string::npos) printed += s[at - 1];
    }
    // Leading 0, the six digits, the check digit.
    EXPECT_EQ(printed, std::string("0") + c.digits + c.text[11]) << c.text;
  }
}

TEST(PdfBarcodes, InvalidInputsGiveTheirMessages) {
  struct Case {
    i32 kind;
    const char* text;
    const char* message;
  } const cases[] = {
      {7, "1", "Invalid barcode code 7"},
      {PDF_BARCODE_128A, "ab\x01", "Invalid barcode character 0x1"},
      {PDF_BARCODE_39, "abc", "Invalid Code 39 character a 0x61"},
      {PDF_BARCODE_EAN13, "123", "Invalid EAN13 string length 3"},
      {PDF_BARCODE_EAN13, "x234567890123", "Invalid EAN13 character x 0x78"},
      {PDF_BARCODE_EAN13, "40063813339x", "Invalid EAN/UPC character x 0x78"},
      {PDF_BARCODE_UPCA, "1234", "Invalid UPCA string length 4"},
      {PDF_BARCODE_EAN8, "123456789", "Invalid EAN8 string length 9"},
      {PDF_BARCODE_UPCE, "01234", "Invalid UPCE string length 5"},
      {PDF_BARCODE_UPCE, "112345000085", "Invalid UPCE char 1 at start"},
      {PDF_BARCODE_UPCE, "01234500008x", "Invalid UPCE char 0x78 at 11"},
      {PDF_BARCODE_UPCE, "012345678901", "Invalid UPCE string format"},
  };
  // A new document for each case keeps one error message from passing for the next.
  for (const Case& c : cases) {
    Doc pdf(pdf_create(612, 792, nullptr));
    pdf_Object* page = pdf_append_page(pdf.get());
    EXPECT_EQ(pdf_add_barcode(pdf.get(), page, c.kind, 0, 0, 100, 50, c.text, 0), -EINVAL) << c.text;
    EXPECT_EQ(Err(pdf.get()), c.message);
    EXPECT_STREQ(pdf->CurrentFont->Font.Name, "Times-Roman");
    // Code 39 draws its start character before it looks at the text, so a refused text still
    // leaves bars on the page.
    if (c.kind == PDF_BARCODE_39) {
      EXPECT_EQ(page->Page.Contents.ItemCount, 5);  // the start character's bars stay
    }
  }
  Doc pdf(pdf_create(612, 792, nullptr));
  pdf_append_page(pdf.get());
  EXPECT_EQ(pdf_add_barcode(pdf.get(), nullptr, PDF_BARCODE_128A, 0, 0, 0, 50, "A", 0), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Insufficient width to draw barcode");
}

}  // namespace
