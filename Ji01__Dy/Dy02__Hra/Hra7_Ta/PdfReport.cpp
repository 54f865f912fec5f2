// The system's status report: a cover, a grid of numbered cells and four
// chapter pages, with an outline, written as "Orvanta_Report.pdf".
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

// Builds the status report from start to end: the entry function checks its arguments, then the
// builder fills in the page metrics, draws the cover, the grid and the chapters in page order, and
// saves. Drawing calls leave their error in the document, and a check after each step logs it,
// destroys the document and ends the report. The cover must come first, because it loads the
// images that later pages cite by object number.
constexpr u32 kLogActivity = 187;  // Hra, Hra7_Ta, Activity
constexpr u32 kLogError = 191;     // Hra, Hra7_Ta, Error
constexpr const char* kReportName = "Orvanta_Report.pdf";
constexpr const char* kBodyName = "Orvanta_Report_Body.txt";
constexpr u32 kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlack = 0x000000;

void FolderPath(char* out, u32 size, const char* folder, const char* name) {
  Utf8_ChyBry__Fo_wu(out, size, "%s/%s", folder, name);
}

// A content stream that outlines a rectangle in white.
i32 WhiteFrame(pdf_Document* pdf, f32 line_width, f32 x, f32 y, f32 w, f32 h) {
  pdf_Dstr s{};
  pdf_DstrPrintf(&s, "/GS%d gs ", 0);
  // Shifts 16, 8 and 0 pick the red, green and blue parts of the colour.
  pdf_DstrPrintf(&s, "%f %f %f RG ", (f64)pdf_ColourChannel(kWhite, 16), (f64)pdf_ColourChannel(kWhite, 8),
                 (f64)pdf_ColourChannel(kWhite, 0));
  pdf_DstrPrintf(&s, "%f w ", (f64)line_width);
  pdf_DstrPrintf(&s, "%f %f %f %f re S ", (f64)x, (f64)y, (f64)w, (f64)h);
  // The null page puts the frame on the page appended last.
  i32 r = pdf_StreamAdd(pdf, nullptr, pdf_DstrData(&s));
  pdf_DstrFree(&s);
  return r;
}

}  // namespace

// A result of 1 means the document has been destroyed, and the caller must not touch it again. The
// message is logged before that, while the document still exists.
int Hra7_Ta__PDF__ReportError(HriKx_v* ctx, pdf_Document* pdf) {
  const char* err = pdf_get_err(pdf, nullptr);
  if (!err) return 0;
  ORV_LOG(ctx, kLogError, "PDF_Err: %s\n", err);
  pdf_destroy(pdf);
  return 1;
}

i32 Hra7_Ta__PDF__AddImageLogged(HriKx_v* ctx, pdf_Document* pdf, const char* file_name) {
  // Both sizes are 0, and pdf_ImageDisplaySize computes a side only when it is negative, so the
  // image is drawn with no extent. The call serves to get its data into the document for later use
  // by number.
  pdf_add_image_file(pdf, nullptr, file_name, 0, 0, 0, 0);
  if (pdf->Last[PDF_OBJ_IMAGE]) {
    i32 reference = pdf->Last[PDF_OBJ_IMAGE]->Reference;
    ORV_LOG(ctx, kLogError, "SRC_IMG: %d", reference);
    return reference;
  }
  ORV_LOG(ctx, kLogError, "PDF_IMG__Add_Err: %s", file_name);
  return 0;
}

i32 Hra7_Ta__PDF__UseImage(HriKx_v* ctx, pdf_Document* pdf, i32 image_number, f32 x, f32 y, f32 width, f32 height) {
  if (!pdf) {
    ORV_LOG(ctx, kLogError, "PDF_IMG__Use_Err: XRef_%d", image_number);
    return -EINVAL;
  }
  // The new object only renames an earlier image with content; anything else
  // would make the page cite an object that is not an image.
  pdf_Object* earlier = pdf_ObjectGet(pdf, image_number);
  // The Reference test accepts an image that stands for itself and turns away one that only
  // renames another.
  if (!earlier || earlier->Kind != PDF_OBJ_IMAGE || earlier->Reference != image_number) {
    ORV_LOG(ctx, kLogError, "PDF_IMG__Use_Err: XRef_%d", image_number);
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid image reference %d", image_number);
  }
  // A fresh object is needed for each use, because pdf_ImagePlace refuses an image that is already
  // on a page. The image data itself is not added again.
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_IMAGE);
  if (!obj) {
    ORV_LOG(ctx, kLogError, "PDF_IMG__Use_Err: XRef_%d", image_number);
    return pdf->ErrorCode;
  }
  obj->Reference = image_number;
  return pdf_ImagePlace(pdf, nullptr, obj, x, y, width, height);
}

// Positions and sizes are fractions of the page. Returns 1 when the grid is done or has no cells,
// and 0 after an error, when the document is already destroyed.
int Hra7_Ta__PDF__CellGrid(HriKx_v* ctx, const Hra7_Ta__PdfReport* metrics, pdf_Document* pdf, u32 columns,
                           u32 rows, f32 left, f32 bottom, f32 total_width, f32 total_height) {
  if (columns == 0 || rows == 0) return 1;
  const f32 u = metrics->Unit, W = metrics->Width, H = metrics->Height;
  // The gap between neighbouring cells, also used as the inset of label and image: 0.005 * 792 =
  // 3.96 points.
  const f32 e = 0.005f * u;
  const f32 cw = total_width / (f32)columns, ch = total_height / (f32)rows;
  char label[64];
  for (u32 k = 1; k <= columns; ++k) {
    const f32 xk = left + (f32)(k - 1) * cw;
    // Starts again for each column and grows by k - 1 per row, so columns differ in how they run
    // through the images.
    u32 s = 0;
    for (u32 r = 0; r < rows; ++r) {
      const f32 yr = bottom + (f32)r * ch;
      const bool odd = r % 2 == 1;
      u32 fill, border;
      // Rows are drawn from the bottom up, so the last one is the top row and gets its own
      // colours.
      if (r == rows - 1) {
        fill = 0x806060;
        border = kBlack;
      } else {
        fill = k == 1 ? 0x80FF60 : odd ? 0xA0FFFF60 : 0xA09090FF;
        border = odd ? kRed : kWhite;
      }
      // Later content covers earlier content, so the rectangle comes before the label and the
      // image.
      pdf_add_filled_rectangle(pdf, nullptr, W * xk, H * yr, W * cw - e, H * ch - e, 0.001f * u, fill, border);
      if (Hra7_Ta__PDF__ReportError(ctx, pdf)) return 0;
      pdf_set_font(pdf, "Helvetica-Oblique");
      Utf8_ChyBry__Fo_wu(label, sizeof label, "# %d-%d", (int)k, (int)(r + 1));
      pdf_add_text_wrap(pdf, nullptr, label, 0.01f * u, W * xk + e, H * yr + e, 0, kWhite, W * cw - e,
                        PDF_ALIGN_CENTER, nullptr, 0, nullptr);
      if (Hra7_Ta__PDF__ReportError(ctx, pdf)) return 0;
      // The number is 10, 12 or 14. In column 3, s runs 0, 2, 4 and gives 10, 14, 12. These must
      // be numbers of loaded images, or UseImage sets an error and the report stops. Adding or
      // removing objects before the cover images can shift the numbers.
      Hra7_Ta__PDF__UseImage(ctx, pdf, (i32)((s % 3) * 2 + 10), W * xk + e, H * yr + e, H * ch - e, H * ch - e);
      if (Hra7_Ta__PDF__ReportError(ctx, pdf)) return 0;
      s += k - 1;
    }
  }
  return 1;
}

static int Report(HriKx_v* ctx, Hra7_Ta__PdfReport* metrics, const char* folder) {
  // 792 by 612 points is a letter page, 11 by 8.5 inches, in landscape. Text sizes and gaps scale
  // with Unit, positions with Width and Height.
  metrics->Unit = 792;
  metrics->Width = 792;
  metrics->Height = 612;
  const f32 u = metrics->Unit, W = metrics->Width, H = metrics->Height;
  const f32 e = 0.005f * u;

  pdf_Info info{};
  Utf8_ChyBry__Fo_wu(info.Creator, sizeof info.Creator, "Orvanta Vardoni");
  Utf8_ChyBry__Fo_wu(info.Producer, sizeof info.Producer, "Kelvarine LLC");
  Utf8_ChyBry__Fo_wu(info.Title, sizeof info.Title, "Orvanta Report");
  Utf8_ChyBry__Fo_wu(info.Author, sizeof info.Author, "Orvanta");
  Utf8_ChyBry__Fo_wu(info.Subject, sizeof info.Subject, "Report on Status");
  // The date stays empty: the writer then stamps a valid PDF date.
  pdf_Document* pdf = pdf_create(W, H, &info);
  // With no document there is no stored error to read and nothing to destroy.
  if (!pdf) {
    ORV_LOG(ctx, kLogError, "PDF Unable to create document");
    return 0;
  }
  if (pdf_width(pdf) != W || pdf_height(pdf) != H) {
    ORV_LOG(ctx, kLogError, "PDF Size Fail: Has( %f x %f ) vs Expected( %f x %f )", (f64)pdf_width(pdf),
            (f64)pdf_height(pdf), (f64)W, (f64)H);
    pdf_destroy(pdf);
    return 0;
  }
  ORV_LOG(ctx, kLogActivity, "PDF_Report_Began: %1.3f %1.3f", (f64)W, (f64)H);

// On an error this returns 0 from the whole function after ReportError has destroyed the document.
// A step must therefore not run while a file or heap block is held that still needs releasing.
#define ORV_PDF_STEP(call)                             \
  do {                                                 \
    call;                                              \
    if (Hra7_Ta__PDF__ReportError(ctx, pdf)) return 0; \
  } while (0)

  // Cover page.
  ORV_PDF_STEP(pdf_append_page(pdf));
  ORV_PDF_STEP(pdf_add_bookmark(pdf, nullptr, -1, "Cover (front)"));
  char path[4096];
  i32 background = 0;
  static const char* const kCoverImages[4] = {"PDF_Stationary.jpg", "PDF_Icon00.png", "Sa01__KonRul.jpg",
                                              "Sa03__RoboFace.jpg"};
  for (int i = 0; i < 4; ++i) {
    FolderPath(path, sizeof path, folder, kCoverImages[i]);
    i32 reference = 0;
    ORV_PDF_STEP(reference = Hra7_Ta__PDF__AddImageLogged(ctx, pdf, path));
    // The first image is remembered as the background of the chapter pages.
    if (i == 0) background = reference;
  }

  // Starts as zeros, so a body file that cannot be opened leaves the text empty and the chapters
  // skip it. Longer text is cut at 4095 bytes to keep room for the terminator.
  char body[4096] = {0};
  FolderPath(path, sizeof path, folder, kBodyName);
  if (FILE* fp = Hra6_Ku__StreamOpenRegular(path)) {
    size_t n = fread(body, 1, sizeof body - 1, fp);
    body[n] = 0;
    fclose(fp);
  }

  FolderPath(path, sizeof path, folder, "PDF_Cover.jpg");
  // Fills the whole page, so it must come before the text and shapes that lie on it.
  ORV_PDF_STEP(pdf_add_image_file(pdf, nullptr, path, 0, 0, W, H));
  // A white ground for the black bars drawn next.
  ORV_PDF_STEP(pdf_add_filled_rectangle(pdf, nullptr, 0.01f * W - e, 0.04f * H - e, 0.2f * W + e, 0.05f * H + e,
                                        0.001f * u, kWhite, kWhite));
  char text[2048];
  Utf8_ChyBry__Fo_wu(text, sizeof text, "Kelvarine Report 00%d", 7);
  if (text[0]) {
    ORV_PDF_STEP(pdf_add_barcode(pdf, nullptr, PDF_BARCODE_128A, 0.01f * W, 0.04f * H, 0.2f * W, 0.05f * H, text,
                                 kBlack));
  }
  ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica"));
  ORV_PDF_STEP(pdf_add_text(pdf, nullptr, text, 0.01f * u, 0.01f * W, 0.01f * H, kWhite));
  ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-Bold"));
  ORV_PDF_STEP(pdf_add_text(pdf, nullptr, "ORVANTA REPORT v0.1", 42, 0.04f * u + 0.1f * W, 0.8f * H, kWhite));
  ORV_PDF_STEP(WhiteFrame(pdf, 4, 0.1f * W, 0.6f * H, 0.8f * W, 0.3f * H));
  ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-Oblique"));
  ORV_PDF_STEP(pdf_add_text_rotate(pdf, nullptr, "WIP: this is Work-in-Progress", 42, 0.3f * W, 0.3f * H,
                                   0.70710677f, 0xB0FF0000));

  // Grid page.
  ORV_PDF_STEP(pdf_append_page(pdf));
  // Each cell is 0.45 / 5 = 0.09 of the page width and 0.75 / 10 = 0.075 of its height. On 0 the
  // grid has already destroyed the document, so a plain return is enough.
  if (!Hra7_Ta__PDF__CellGrid(ctx, metrics, pdf, 5, 10, 0.025f, 0.125f, 0.45f, 0.75f)) return 0;

  // Chapter pages.
  for (int c = 0; c < 4; ++c) {
    ORV_PDF_STEP(pdf_append_page(pdf));
    // Drawn first on each chapter page, under everything else.
    ORV_PDF_STEP(Hra7_Ta__PDF__UseImage(ctx, pdf, background, 0, 0, W, H));
    ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-BoldOblique"));
    Utf8_ChyBry__Fo_wu(text, sizeof text, "CHAPTER %d", c);
    ORV_PDF_STEP(pdf_add_text(pdf, nullptr, text, 0.04f * u, 0.1f * W, 0.95f * H, kWhite));
    i32 chapter = 0;
    // The bookmark's number is kept as the parent of the section bookmark below.
    ORV_PDF_STEP(chapter = pdf_add_bookmark(pdf, nullptr, -1, text));
    ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-Bold"));
    Utf8_ChyBry__Fo_wu(text, sizeof text, "Section %d", 0);
    ORV_PDF_STEP(pdf_add_text(pdf, nullptr, text, 0.03f * u, 0.5f * W, 0.95f * H, kWhite));
    ORV_PDF_STEP(pdf_add_bookmark(pdf, nullptr, chapter, text));
    ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-Bold"));
    if (body[0]) {
      f32 height = 0;
      // The same text is set twice: a left-aligned column from 0.05 to 0.45 of the page width and
      // a right-aligned one from 0.55 to 0.95.
      ORV_PDF_STEP(pdf_WrapTextHeight(pdf, body, PDF_ALIGN_LEFT, &height, 0.01f * u, 0.05f * W, 0.85f * H, 0.4f * W));
      ORV_PDF_STEP(pdf_WrapTextHeight(pdf, body, PDF_ALIGN_RIGHT, &height, 0.01f * u, 0.55f * W, 0.85f * H, 0.4f * W));
    }
    ORV_PDF_STEP(WhiteFrame(pdf, 1, 0.025f * W, 0.025f * H, 0.95f * W, 0.95f * H));
    ORV_PDF_STEP(pdf_set_font(pdf, "Helvetica-Oblique"));
    // Page numbers count from 0 at the cover, with the grid as 1, so chapter 0 is on page 2.
    Utf8_ChyBry__Fo_wu(text, sizeof text, "Page %d @ Chap# %d", c + 2, c);
    ORV_PDF_STEP(pdf_add_text(pdf, nullptr, text, 0.01f * u, 0.1f * W, 0.1f * H, kWhite));
  }
#undef ORV_PDF_STEP

  // Through the file layer's one save (Hra7_Ta__PdfSave): neither a failed save nor
  // a power cut leaves a half-written report.
  char final_path[4096];
  FolderPath(final_path, sizeof final_path, folder, kReportName);
  const i32 saved = Hra7_Ta__PdfSave(ctx, pdf, final_path);
  if (saved != 0) {
    Hra7_Ta__PDF__ReportError(ctx, pdf);
    return 0;
  }
  pdf_destroy(pdf);
  return 1;
}

// Returns 1 when the report was saved and 0 otherwise. The metrics record is written to, not read:
// its unit, width and height are set before the document is made, so they are filled in even when
// a later step fails.
int Hra7_Ta__PDF__Chy_y__KoRi(HriKx_v* ctx, Hra7_Ta__PdfReport* metrics, const char* folder) {
  if (!metrics || !folder || !folder[0]) {
    ORV_LOG(ctx, kLogError, "PDF_Err: %s\n", "no report record or folder given");
    return 0;
  }
  return Report(ctx, metrics, folder);
}
