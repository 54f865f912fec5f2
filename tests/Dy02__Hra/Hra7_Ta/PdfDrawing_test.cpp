/*
 * Checks the drawing calls of the PDF writer by comparing the exact content stream each one
 * produces. A table pairs a deferred call with its expected text, and one loop runs the calls in
 * order on the same page, so each return value is also the position of the new content on that
 * page. The finished page is then saved, checked by qpdf and rendered once. A second test shows
 * that refused calls leave the page without content.
 */
#include <errno.h>
#include <functional>

#include "PdfTestSupport.h"

using namespace pdf_test;
using orvanta_test::TempDir;

namespace {

TEST(PdfDrawing, EachPrimitiveWritesItsOperators) {
  Doc pdf = NewDocWithPage();
  // Each entry is an operator letter and six coordinates; operators that need fewer leave the rest
  // at zero.
  pdf_PathOp path[] = {{'m', 10, 10, 0, 0, 0, 0}, {'l', 20, 10, 0, 0, 0, 0}, {'l', 20, 20, 0, 0, 0, 0},
                       {'h', 0, 0, 0, 0, 0, 0}};
  // Covers the three curve forms: 'c' uses all six numbers, while 'v' and 'y' use four because one
  // control point coincides with an end point.
  pdf_PathOp curves[] = {{'m', 0, 0, 0, 0, 0, 0}, {'c', 1, 2, 3, 4, 5, 6}, {'v', 1, 2, 3, 4, 0, 0},
                         {'y', 5, 6, 7, 8, 0, 0}};
  // A triangle given as separate x and y arrays. The polygon calls close it with "h", so the first
  // point is not repeated.
  const f32 px[] = {0, 10, 10}, py[] = {0, 0, 10};
  // The quadratic case is turned into a cubic one: from (0,0) to (30,0) with control (15,30), each
  // new control lies two thirds of the way from an end point to the old one, giving (10,20) and
  // (20,20). The ellipse uses four cubic arcs whose control offset is about 0.5523 of the radius:
  // 20 gives 11.05 and 10 gives 5.52.
  struct Case {
    // Rectangles and bars take transparency from the top four bits of the colour: 0xF0000000
    // selects GS15, 0xA0FFFF60 selects GS10, and 0x3000000 still selects GS0 because its top four
    // bits are zero. Each colour byte is divided by 255, so 0x60 becomes 0.376471.
    const char* name;
    // Wrapped in a function so that nothing is drawn while the table is built; a null page stands
    // for the page added last.
    std::function<i32()> draw;
    // The final operator shows the fill rule. For paths and ellipses a fill of 0xFF000000 means
    // none and ends in "S", while a visible fill ends in "B". A filled rectangle ends in "f" with
    // border width 0 and in "B" with 0.5.
    const char* content;
  } const cases[] = {
      {"line", [&] { return pdf_add_line(pdf.get(), nullptr, 0, 0, 100, 50, 1, 0xFF0000); },
       "1.000000 w\r\n0.000000 0.000000 m\r\n/DeviceRGB CS\r\n1.000000 0.000000 0.000000 RG\r\n"
       "100.000000 50.000000 l S"},
      {"cubic", [&] { return pdf_add_cubic_bezier(pdf.get(), nullptr, 0, 0, 30, 0, 10, 10, 20, 10, 2, 0x0000FF); },
       "2.000000 w\r\n0.000000 0.000000 m\r\n/DeviceRGB CS\r\n0.000000 0.000000 1.000000 RG\r\n"
       "10.000000 10.000000 20.000000 10.000000 30.000000 0.000000 c S"},
      {"quadratic", [&] { return pdf_add_quadratic_bezier(pdf.get(), nullptr, 0, 0, 30, 0, 15, 30, 1, 0); },
       "1.000000 w\r\n0.000000 0.000000 m\r\n/DeviceRGB CS\r\n0.000000 0.000000 0.000000 RG\r\n"
       "10.000000 20.000000 20.000000 20.000000 30.000000 0.000000 c S"},
      {"path", [&] { return pdf_add_custom_path(pdf.get(), nullptr, path, 4, 1, 0, 0xFF000000); },
       "1.000000 w\r\n/DeviceRGB CS\r\n0.000000 0.000000 0.000000 RG\r\n10.000000 10.000000 m\r\n"
       "20.000000 10.000000 l\r\n20.000000 20.000000 l\r\nh\r\nS "},
      {"filled path", [&] { return pdf_add_custom_path(pdf.get(), nullptr, curves, 4, 1, 0, 0x00FF00); },
       "/DeviceRGB CS\r\n0.000000 1.000000 0.000000 rg\r\n1.000000 w\r\n/DeviceRGB CS\r\n"
       "0.000000 0.000000 0.000000 RG\r\n0.000000 0.000000 m\r\n"
       "1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 c\r\n1.000000 2.000000 3.000000 4.000000 v\r\n"
       "5.000000 6.000000 7.000000 8.000000 y\r\nB "},
      {"ellipse stroked", [&] { return pdf_add_ellipse(pdf.get(), nullptr, 100, 100, 20, 10, 1, 0, 0xFF000000); },
       "/DeviceRGB CS\r\n0.000000 0.000000 0.000000 RG\r\n1.000000 w 120.00 100.00 m "
       "120.00 94.48 111.05 90.00 100.00 90.00 c 88.95 90.00 80.00 94.48 80.00 100.00 c "
       "80.00 105.52 88.95 110.00 100.00 110.00 c 111.05 110.00 120.00 105.52 120.00 100.00 c S "},
      {"circle filled", [&] { return pdf_add_circle(pdf.get(), nullptr, 0, 0, 1, 1, 0, 0x00FFFFFF); },
       "/DeviceRGB CS\r\n1.000000 1.000000 1.000000 rg\r\n/DeviceRGB CS\r\n0.000000 0.000000 0.000000 RG\r\n"
       "1.000000 w 1.00 0.00 m 1.00 -0.55 0.55 -1.00 0.00 -1.00 c -0.55 -1.00 -1.00 -0.55 -1.00 0.00 c "
       "-1.00 0.55 -0.55 1.00 0.00 1.00 c 0.55 1.00 1.00 0.55 1.00 0.00 c B "},
      {"rectangle", [&] { return pdf_add_rectangle(pdf.get(), nullptr, 1, 2, 3, 4, 0.5f, 0xF0000000); },
       "/GS15 gs 0.000000 0.000000 0.000000 RG 0.500000 w 1.000000 2.000000 3.000000 4.000000 re S "},
      {"filled rectangle", [&] { return pdf_add_filled_rectangle(pdf.get(), nullptr, 1, 2, 3, 4, 0, 0xA0FFFF60, 0); },
       "/GS10 gs 1.000000 1.000000 0.376471 rg 1.000000 2.000000 3.000000 4.000000 re f "},
      {"bordered rectangle",
       [&] { return pdf_add_filled_rectangle(pdf.get(), nullptr, 1, 2, 3, 4, 0.5f, 0x806060, 0xFF0000); },
       "/GS0 gs 0.501961 0.376471 0.376471 rg 1.000000 0.000000 0.000000 RG 0.500000 w "
       "1.000000 2.000000 3.000000 4.000000 re B "},
      {"polygon", [&] { return pdf_add_polygon(pdf.get(), nullptr, px, py, 3, 2, 0x00FF00); },
       "0.000000 1.000000 0.000000 RG 2.000000 w 0.000000 0.000000 m 10.000000 0.000000 l "
       "10.000000 10.000000 l h S "},
      {"filled polygon", [&] { return pdf_add_filled_polygon(pdf.get(), nullptr, px, py, 3, 2, 0x00FF00); },
       "0.000000 1.000000 0.000000 RG 0.000000 1.000000 0.000000 rg 2.000000 w 0.000000 0.000000 m "
       "10.000000 0.000000 l 10.000000 10.000000 l h f "},
      {"bar", [&] { return pdf_BarFill(pdf.get(), nullptr, 0x3000000, 1, 2, 3, 4); },
       "/GS0 gs 0.000000 0.000000 0.000000 rg 1.000000 2.000000 3.000000 4.000000 re f "},
  };
  // Counts along with the page's contents, so a call that added two streams or none would upset
  // all later cases.
  i32 index = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.draw(), index++) << c.name;
    EXPECT_EQ(LastStream(pdf.get()), c.content) << c.name;
  }
  TempDir dir;
  std::string file = Save(pdf.get(), dir, "drawing.pdf");
  ExpectQpdfClean(file);
  // Only the exit status counts here; the picture itself is not compared.
  auto r = Tool({"pdftoppm", "-r", "10", "-png", file, dir / "p"});
  EXPECT_EQ(r.Status, 0) << r.Out;
}

TEST(PdfDrawing, FailuresAddNothing) {
  Doc pdf(pdf_create(612, 792, nullptr));
  // With no page in the document, the null page has nothing to fall back on.
  EXPECT_EQ(pdf_add_line(pdf.get(), nullptr, 0, 0, 1, 1, 1, 0), -EINVAL);
  EXPECT_STREQ(pdf_get_err(pdf.get(), nullptr), "Invalid pdf page");
  pdf_append_page(pdf.get());
  // The first operation is valid and the second is not, so the refusal comes after part of the
  // path has been accepted.
  pdf_PathOp bad[] = {{'m', 0, 0, 0, 0, 0, 0}, {'q', 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(pdf_add_custom_path(pdf.get(), nullptr, bad, 2, 1, 0, 0), -EINVAL);
  EXPECT_STREQ(pdf_get_err(pdf.get(), nullptr), "Invalid operation");
  const f32 x[] = {0}, y[] = {0};
  EXPECT_EQ(pdf_add_polygon(pdf.get(), nullptr, x, y, 0, 1, 0), -EINVAL);
  // Neither the bad path nor the empty polygon may leave a partly built stream on the page.
  EXPECT_EQ(pdf->Last[PDF_OBJ_PAGE]->Page.Contents.ItemCount, 0);
}

}  // namespace
