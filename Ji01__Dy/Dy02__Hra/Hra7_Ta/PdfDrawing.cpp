// Vector drawing on a page: lines, curves, paths, ellipses, rectangles,
// polygons and the plain filled boxes of barcodes. Each call adds one stream.
#include "Hra7_Ta.h"

#include <errno.h>

namespace {

// Red, green and blue are taken at bits 16, 8 and 0, so 0x00FF8000 has red FF, green 80 and blue
// 00.
f64 R(u32 colour) { return (f64)pdf_ColourChannel(colour, 16); }
f64 G(u32 colour) { return (f64)pdf_ColourChannel(colour, 8); }
f64 B(u32 colour) { return (f64)pdf_ColourChannel(colour, 0); }
// The top byte is transparency, and FF there means no fill at all: 0xFF000000 leaves a shape
// hollow, while 0x00000000 fills it black.
bool Filled(u32 fill_colour) { return (fill_colour >> 24) != 0xFF; }

// Selects the RGB colour space and sets the stroke ("RG") or fill ("rg") colour.
void SetColour(pdf_Dstr* s, const char* op, u32 colour) {
  pdf_DstrPrintf(s, "/DeviceRGB CS\r\n");
  pdf_DstrPrintf(s, "%f %f %f %s\r\n", R(colour), G(colour), B(colour), op);
}

// The start of a stroked line or curve: width, first point, colour.
void StrokeFrom(pdf_Dstr* s, f32 width, f32 x, f32 y, u32 colour) {
  pdf_DstrPrintf(s, "%f w\r\n", (f64)width);
  pdf_DstrPrintf(s, "%f %f m\r\n", (f64)x, (f64)y);
  SetColour(s, "RG", colour);
}

// Adds the text to the page as a stream and frees the buffer whether or not that worked, so
// callers must not touch it afterwards.
i32 Finish(pdf_Document* pdf, pdf_Object* page, pdf_Dstr* s) {
  i32 r = pdf_StreamAdd(pdf, page, pdf_DstrData(s));
  pdf_DstrFree(s);
  return r;
}

}  // namespace

i32 pdf_add_line(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 width, u32 colour) {
  pdf_Dstr s{};
  StrokeFrom(&s, width, x1, y1, colour);
  pdf_DstrPrintf(&s, "%f %f l S\r\n", (f64)x2, (f64)y2);
  return Finish(pdf, page, &s);
}

// The parameters give both end points before the control points, but the c operator wants the
// controls first and the end last.
i32 pdf_add_cubic_bezier(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 xq1, f32 yq1,
                         f32 xq2, f32 yq2, f32 width, u32 colour) {
  pdf_Dstr s{};
  StrokeFrom(&s, width, x1, y1, colour);
  pdf_DstrPrintf(&s, "%f %f %f %f %f %f c S\r\n", (f64)xq1, (f64)yq1, (f64)xq2, (f64)yq2, (f64)x2, (f64)y2);
  return Finish(pdf, page, &s);
}

i32 pdf_add_quadratic_bezier(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 xq, f32 yq,
                             f32 width, u32 colour) {
  // PDF has no quadratic curve. A cubic with each control two thirds of the way from an end to the
  // single control traces the same curve: for 0, 30 and 60 the controls are 20 and 40.
  const f32 t = 2.0f / 3.0f;
  f32 xc1 = x1 + (xq - x1) * t, yc1 = y1 + (yq - y1) * t;
  f32 xc2 = x2 + (xq - x2) * t, yc2 = y2 + (yq - y2) * t;
  return pdf_add_cubic_bezier(pdf, page, x1, y1, x2, y2, xc1, yc1, xc2, yc2, width, colour);
}

i32 pdf_add_custom_path(pdf_Document* pdf, pdf_Object* page, const pdf_PathOp* ops, i32 count, f32 stroke_width,
                        u32 stroke_colour, u32 fill_colour) {
  pdf_Dstr s{};
  bool filled = Filled(fill_colour);
  // The fill colour is set only when it will be used; the same flag picks the closing operator
  // below.
  if (filled) SetColour(&s, "rg", fill_colour);
  pdf_DstrPrintf(&s, "%f w\r\n", (f64)stroke_width);
  SetColour(&s, "RG", stroke_colour);
  for (i32 i = 0; i < count; ++i) {
    const pdf_PathOp& op = ops[i];
    switch (op.Op) {
      case 'm': pdf_DstrPrintf(&s, "%f %f m\r\n", (f64)op.X1, (f64)op.Y1); break;
      case 'l': pdf_DstrPrintf(&s, "%f %f l\r\n", (f64)op.X1, (f64)op.Y1); break;
      case 'c':
        pdf_DstrPrintf(&s, "%f %f %f %f %f %f c\r\n", (f64)op.X1, (f64)op.Y1, (f64)op.X2, (f64)op.Y2, (f64)op.X3,
                       (f64)op.Y3);
        break;
      // Short forms of c: v uses the current point as its first control, and y uses its end point
      // as the second.
      case 'v': pdf_DstrPrintf(&s, "%f %f %f %f v\r\n", (f64)op.X1, (f64)op.Y1, (f64)op.X2, (f64)op.Y2); break;
      case 'y': pdf_DstrPrintf(&s, "%f %f %f %f y\r\n", (f64)op.X1, (f64)op.Y1, (f64)op.X2, (f64)op.Y2); break;
      case 'h': pdf_DstrPrintf(&s, "h\r\n"); break;
      // The buffer is dropped here, so one unknown operation means that nothing of the path
      // reaches the page.
      default: pdf_DstrFree(&s); return pdf_ErrorSet(pdf, -EINVAL, "Invalid operation");
    }
  }
  // B fills and then strokes the path, S only strokes it.
  pdf_DstrPrintf(&s, filled ? "B " : "S ");
  return Finish(pdf, page, &s);
}

i32 pdf_add_ellipse(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 xradius, f32 yradius, f32 width,
                    u32 colour, u32 fill_colour) {
  // Control distance that makes a cubic follow a quarter circle closely; a radius of 100 puts the
  // controls about 55.23 from the end points.
  const f32 k = 0.5522848f;  // 4 (sqrt 2 - 1) / 3
  f32 lx = k * xradius, ly = k * yradius;
  pdf_Dstr s{};
  bool filled = Filled(fill_colour);
  if (filled) SetColour(&s, "rg", fill_colour);
  SetColour(&s, "RG", colour);
  pdf_DstrPrintf(&s, "%f w ", (f64)width);
  pdf_DstrPrintf(&s, "%.2f %.2f m ", (f64)(x + xradius), (f64)y);
  // Four quarters, from the rightmost point through the bottom, left and top and back. Each row
  // ends where the next begins, so the order of the rows matters.
  const f32 curves[4][6] = {
      {x + xradius, y - ly, x + lx, y - yradius, x, y - yradius},
      {x - lx, y - yradius, x - xradius, y - ly, x - xradius, y},
      {x - xradius, y + ly, x - lx, y + yradius, x, y + yradius},
      {x + lx, y + yradius, x + xradius, y + ly, x + xradius, y},
  };
  for (const auto& c : curves)
    pdf_DstrPrintf(&s, "%.2f %.2f %.2f %.2f %.2f %.2f c ", (f64)c[0], (f64)c[1], (f64)c[2], (f64)c[3], (f64)c[4],
                   (f64)c[5]);
  pdf_DstrPrintf(&s, filled ? "B " : "S ");
  return Finish(pdf, page, &s);
}

i32 pdf_add_circle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 radius, f32 width, u32 colour,
                   u32 fill_colour) {
  return pdf_add_ellipse(pdf, page, x, y, radius, radius, width, colour, fill_colour);
}

i32 pdf_add_rectangle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height, f32 border_width,
                      u32 colour) {
  pdf_Dstr s{};
  // gs selects a named graphics state by the colour's step, so the page's resources must define
  // that name.
  pdf_DstrPrintf(&s, "/GS%d gs ", pdf_ColourStep(colour));
  pdf_DstrPrintf(&s, "%f %f %f RG ", R(colour), G(colour), B(colour));
  pdf_DstrPrintf(&s, "%f w ", (f64)border_width);
  pdf_DstrPrintf(&s, "%f %f %f %f re S ", (f64)x, (f64)y, (f64)width, (f64)height);
  return Finish(pdf, page, &s);
}

i32 pdf_add_filled_rectangle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height,
                             f32 border_width, u32 colour_fill, u32 colour_border) {
  pdf_Dstr s{};
  // The fill colour alone picks the graphics state, so it governs the border too; the border
  // colour's top byte is not read.
  pdf_DstrPrintf(&s, "/GS%d gs ", pdf_ColourStep(colour_fill));
  pdf_DstrPrintf(&s, "%f %f %f rg ", R(colour_fill), G(colour_fill), B(colour_fill));
  // Without a border the path is only filled, because PDF draws a line width of 0 as the thinnest
  // line instead of none.
  if (border_width > 0) {
    pdf_DstrPrintf(&s, "%f %f %f RG ", R(colour_border), G(colour_border), B(colour_border));
    pdf_DstrPrintf(&s, "%f w ", (f64)border_width);
    pdf_DstrPrintf(&s, "%f %f %f %f re B ", (f64)x, (f64)y, (f64)width, (f64)height);
  } else {
    pdf_DstrPrintf(&s, "%f %f %f %f re f ", (f64)x, (f64)y, (f64)width, (f64)height);
  }
  return Finish(pdf, page, &s);
}

// Shared by both polygon calls, with one colour for outline and fill. The arrays must each hold
// count values.
static i32 Polygon(pdf_Document* pdf, pdf_Object* page, const f32* x, const f32* y, i32 count, f32 border_width,
                   u32 colour, bool filled) {
  // An empty point list has no first point to start the path from.
  if (count < 1 || !x || !y) return pdf_ErrorSet(pdf, -EINVAL, "Invalid polygon: %d points", count);
  pdf_Dstr s{};
  pdf_DstrPrintf(&s, "%f %f %f RG ", R(colour), G(colour), B(colour));
  if (filled) pdf_DstrPrintf(&s, "%f %f %f rg ", R(colour), G(colour), B(colour));
  pdf_DstrPrintf(&s, "%f w ", (f64)border_width);
  pdf_DstrPrintf(&s, "%f %f m ", (f64)x[0], (f64)y[0]);
  for (i32 i = 1; i < count; ++i) pdf_DstrPrintf(&s, "%f %f l ", (f64)x[i], (f64)y[i]);
  // h joins the last point to the first, so callers need not repeat it. The filled form does not
  // stroke, so border_width does not show there.
  pdf_DstrPrintf(&s, filled ? "h f " : "h S ");
  return Finish(pdf, page, &s);
}

i32 pdf_add_polygon(pdf_Document* pdf, pdf_Object* page, const f32* x, const f32* y, i32 count, f32 border_width,
                    u32 colour) {
  return Polygon(pdf, page, x, y, count, border_width, colour, false);
}

i32 pdf_add_filled_polygon(pdf_Document* pdf, pdf_Object* page, const f32* x, const f32* y, i32 count,
                           f32 border_width, u32 colour) {
  return Polygon(pdf, page, x, y, count, border_width, colour, true);
}

// Fills without a stroke, since an outline would widen the bar by half its line width on each side
// and upset the bar widths. x and y are the lower left corner. Each bar becomes a stream of its
// own, and a negative result makes the barcode functions stop.
i32 pdf_BarFill(pdf_Document* pdf, pdf_Object* page, u32 colour, f32 x, f32 y, f32 width, f32 height) {
  pdf_Dstr s{};
  pdf_DstrPrintf(&s, "/GS%d gs ", pdf_ColourStep(colour));
  pdf_DstrPrintf(&s, "%f %f %f rg ", R(colour), G(colour), B(colour));
  pdf_DstrPrintf(&s, "%f %f %f %f re f ", (f64)x, (f64)y, (f64)width, (f64)height);
  return Finish(pdf, page, &s);
}
