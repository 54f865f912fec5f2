// Image objects from raw pixels, the display size and the placement on a page.
#include "Hra7_Ta.h"

#include <errno.h>

// Makes image objects from raw pixels and draws images on pages. Raw pixels are written behind a
// dictionary into the object's own stream, then the display size is settled, and last a content
// stream that draws the object is added to the page. A null page means the document's last page.
// Success is any result that is not negative, since placing returns what the stream call returns.
i32 pdf_ImageDisplaySize(pdf_Document* pdf, f32 image_width, f32 image_height, f32* display_width,
                         f32* display_height) {
  if (!display_width || !display_height)
    return pdf_ErrorSet(pdf, -EINVAL, "display_width and display_height may not be null pointers");
  if (*display_width < 0 && *display_height < 0)
    return pdf_ErrorSet(pdf, -EINVAL,
                        "Unable to determine image display dimensions, display_width and display_height are both < 0");
  // Tested before the divisions below.
  if (image_width == 0 || image_height == 0)
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid image dimensions received, the loaded image appears to be empty.");
  // A negative side follows the other side by the image's proportions: a 400 by 200 image with
  // height 50 gets width 400 / 200 * 50 = 100. Zero is not negative and stays zero.
  if (*display_width < 0)
    *display_width = image_width / image_height * *display_height;
  else if (*display_height < 0)
    *display_height = image_height / image_width * *display_width;
  return 0;
}

i32 pdf_ImagePlace(pdf_Document* pdf, pdf_Object* page, pdf_Object* image, f32 x, f32 y, f32 display_width,
                   f32 display_height) {
  if (!page) page = pdf->Last[PDF_OBJ_PAGE];
  if (!page) return pdf_ErrorSet(pdf, -EINVAL, "Invalid pdf page");
  if (!image || image->Kind != PDF_OBJ_IMAGE)
    return pdf_ErrorSet(pdf, -EINVAL, "adding an image, but wrong object type %d", image ? image->Kind : -1);
  // An image object can be placed once; showing it again takes a new object that refers to it.
  if (image->Image.Page) return pdf_ErrorSet(pdf, -EEXIST, "image already on a page");
  image->Image.Page = page;
  pdf_Dstr s{};
  // The q and Q pair keeps the scaling from reaching later content.
  pdf_DstrPrintf(&s, "q ");
  // An image fills a unit square, so this matrix gives it its display size and puts its lower left
  // corner at x, y.
  pdf_DstrPrintf(&s, "%f 0 0 %f %f %f cm ", (f64)display_width, (f64)display_height, (f64)x, (f64)y);
  // The number must match the /Name written into the image's dictionary.
  pdf_DstrPrintf(&s, "/Image%d Do ", image->Number);
  pdf_DstrPrintf(&s, "Q");
  i32 r = pdf_StreamAdd(pdf, page, pdf_DstrData(&s));
  pdf_DstrFree(&s);
  return r;
}

i32 pdf_ImageSizeAndPlace(pdf_Document* pdf, pdf_Object* page, pdf_Object* image, f32 image_width,
                          f32 image_height, f32 x, f32 y, f32 display_width, f32 display_height) {
  i32 r = pdf_ImageDisplaySize(pdf, image_width, image_height, &display_width, &display_height);
  if (r < 0) return r;
  return pdf_ImagePlace(pdf, page, image, x, y, display_width, display_height);
}

static i32 AddRaw(pdf_Document* pdf, pdf_Object* page, const u8* pixels, u32 width, u32 height, u32 channels,
                  f32 x, f32 y, f32 display_width, f32 display_height) {
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_IMAGE);
  if (!obj) return pdf->ErrorCode;
  size_t length = (size_t)width * height * channels;
  pdf_Dstr* s = &obj->Image.Stream;
  pdf_DstrPrintf(s,
                 "<<\r\n  /Type /XObject\r\n  /Name /Image%d\r\n  /Subtype /Image\r\n  /ColorSpace %s\r\n"
                 "  /Height %d\r\n  /Width %d\r\n  /BitsPerComponent 8\r\n  /Length %zu\r\n>>stream\r\n",
                 obj->Number, channels == 3 ? "/DeviceRGB" : "/DeviceGray", (i32)height, (i32)width, length + 1);
  size_t header = pdf_DstrLength(s);
  pdf_DstrAppendBytes(s, (const char*)pixels, length);
  // The '>' counts as stream data, which is why /Length is length + 1.
  static const char kTail[] = ">\r\nendstream\r\n";
  pdf_DstrAppendText(s, kTail);
  // The appends are not checked singly; a total that differs shows that one of them failed.
  if (pdf_DstrLength(s) != header + length + sizeof kTail - 1) {
    pdf_DstrFree(s);
    return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate %zu bytes memory for image", length + 1024);
  }
  return pdf_ImageSizeAndPlace(pdf, page, obj, (f32)width, (f32)height, x, y, display_width, display_height);
}

i32 pdf_add_rgb24(pdf_Document* pdf, pdf_Object* page, const u8* pixels, u32 width, u32 height, f32 x, f32 y,
                  f32 display_width, f32 display_height) {
  return AddRaw(pdf, page, pixels, width, height, 3, x, y, display_width, display_height);
}

i32 pdf_add_grayscale8(pdf_Document* pdf, pdf_Object* page, const u8* pixels, u32 width, u32 height, f32 x, f32 y,
                       f32 display_width, f32 display_height) {
  return AddRaw(pdf, page, pixels, width, height, 1, x, y, display_width, display_height);
}
