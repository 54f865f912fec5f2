// Embedding image files by format: JPEG as it is, PNG taken apart into its
// compressed pixel data and palette, BMP and PPM converted to raw pixels.
#include "Hra7_Ta.h"
#include "Hra6_Ku.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

// Embeds image files in a document, starting from a path or from bytes in memory. A file is read
// whole, its header is parsed, and the format found picks the way on. JPEG data and PNG pixel data
// go into the image object's stream still compressed, while BMP and PPM pass through the raw pixel
// functions. The bytes are copied into the object, so buffers made here are freed before
// returning, on failure too.
u32 Be32(const u8* p) { return (u32)p[0] << 24 | (u32)p[1] << 16 | (u32)p[2] << 8 | p[3]; }

// The whole file becomes the stream, since /DCTDecode takes JPEG data as it stands; the header
// supplies just the size and the component count.
i32 AddJpeg(pdf_Document* pdf, pdf_Object* page, const pdf_ImageInfo& info, const u8* data, size_t length, f32 x,
            f32 y, f32 dw, f32 dh) {
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_IMAGE);
  if (!obj) return pdf->ErrorCode;
  pdf_Dstr* s = &obj->Image.Stream;
  pdf_DstrPrintf(s,
                 "<<\r\n  /Type /XObject\r\n  /Name /Image%d\r\n  /Subtype /Image\r\n  /ColorSpace %s\r\n"
                 "  /Width %d\r\n  /Height %d\r\n  /BitsPerComponent 8\r\n  /Filter /DCTDecode\r\n"
                 "  /Length %zu\r\n>>stream\r\n",
                 obj->Number, info.Jpeg.Components == 1 ? "/DeviceGray" : "/DeviceRGB", (i32)info.Width,
                 (i32)info.Height, length);
  size_t header = pdf_DstrLength(s);
  pdf_DstrAppendBytes(s, (const char*)data, length);
  pdf_DstrAppendText(s, "\r\nendstream\r\n");
  // 13 is the length of the closing text: two line ends of 2 bytes and the 9 letters of
  // "endstream".
  if (pdf_DstrLength(s) != header + length + 13) {
    pdf_DstrFree(s);
    return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate %zu bytes memory for image", length + 1024);
  }
  return pdf_ImageSizeAndPlace(pdf, page, obj, (f32)info.Width, (f32)info.Height, x, y, dw, dh);
}

// Walks the chunks, collects the palette and joins the IDAT payloads without inflating them. The
// object is added after the chunk checks, so a PNG refused by them leaves no image object behind.
i32 AddPng(pdf_Document* pdf, pdf_Object* page, const pdf_ImageInfo& info, const u8* data, size_t length, f32 x,
           f32 y, f32 dw, f32 dh) {
  const pdf_PngHeader& h = info.Png;
  i32 colours;
  // Samples stored per pixel: one for grey, three for RGB, one for a palette index. Types with an
  // alpha channel, 4 and 6, end in the default case.
  switch (h.ColourType) {
    case 0: colours = 1; break;
    case 2: colours = 3; break;
    case 3: colours = 1; break;
    default: return pdf_ErrorSet(pdf, -EINVAL, "PNG has unsupported color type: %d", h.ColourType);
  }
  if (length < 20) return pdf_ErrorSet(pdf, -EINVAL, "PNG file too short");
  u8* pixels = nullptr;
  size_t pixel_length = 0;
  u8 palette[256 * 3];
  size_t palette_entries = 0;
  i32 result = 0;
  // The chunks start after the 8-byte signature.
  size_t pos = 8;
  bool ended = false;
  while (!ended) {
    // Length, type and CRC must be present before anything is read.
    if (pos > length || length - pos < 12) {
      result = pdf_ErrorSet(pdf, -EINVAL, "PNG file too short");
      break;
    }
    u64 chunk = Be32(data + pos);
    const u8* type = data + pos + 4;
    size_t body = pos + 8;
    // What is left for the payload once the 4 CRC bytes are set aside. With length 100 and pos 8,
    // body is 16 and room is 80. The check for 12 bytes above keeps this from going below zero.
    u64 room = (u64)(length - body) - 4;
    if (chunk > room) {
      result = pdf_ErrorSet(pdf, -EINVAL, "PNG chunk exceeds file: %d vs %ld", (i32)chunk, (long)room);
      break;
    }
    if (chunk >= length) {
      result = pdf_ErrorSet(pdf, -EINVAL, "PNG chunk length larger than file");
      break;
    }
    const u8* payload = data + body;
    if (!memcmp(type, "PLTE", 4)) {
      if (h.ColourType == 0) {
        result = pdf_ErrorSet(pdf, -EINVAL, "Unexpected palette chunk for color type %d", h.ColourType);
        break;
      }
      // An RGB image may carry a palette as a hint for display; it is passed over.
      if (h.ColourType == 3) {
        if (palette_entries) {
          result = pdf_ErrorSet(pdf, -EINVAL, "PNG contains multiple palette chunks");
          break;
        }
        if (chunk % 3) {
          result = pdf_ErrorSet(pdf, -EINVAL, "PNG format error: palette chunk length is not divisbly by 3!");
          break;
        }
        size_t entries = (size_t)chunk / 3;
        // The limit of 256 entries keeps the copy within the 768 bytes of palette.
        if (entries < 1 || entries > 256) {
          result = pdf_ErrorSet(pdf, -EINVAL, "PNG palette length invalid: %zd", (ssize_t)entries);
          break;
        }
        memcpy(palette, payload, entries * 3);
        palette_entries = entries;
      }
    } else if (!memcmp(type, "IDAT", 4)) {
      if (chunk > 0) {
        // One image may be split over several IDAT chunks whose payloads form a single compressed
        // stream, so they are joined in file order. The result goes into its own pointer because
        // the old block is still allocated when realloc fails and is freed after the loop.
        u8* grown = (u8*)realloc(pixels, pixel_length + chunk);
        if (!grown) {
          result = pdf_ErrorSet(pdf, -ENOMEM, "No memory for PNG data");
          break;
        }
        pixels = grown;
        memcpy(pixels + pixel_length, payload, chunk);
        pixel_length += chunk;
      }
    } else if (!memcmp(type, "IEND", 4)) {
      // The one way out of the loop without an error; a file that stops before IEND fails the
      // length check instead.
      ended = true;
      break;
    }
    // Steps over the payload and its CRC to the next chunk.
    pos = body + (size_t)chunk + 4;
  }
  if (result < 0) {
    free(pixels);
    return result;
  }
  if (pixel_length == 0) {
    free(pixels);
    return pdf_ErrorSet(pdf, -EINVAL, "PNG file has zero length");
  }
  pdf_Dstr space{};
  if (h.ColourType == 3) {
    if (!palette_entries) {
      free(pixels);
      return pdf_ErrorSet(pdf, -EINVAL, "Indexed PNG contains no palette");
    }
    // /Indexed takes the highest index, not the count: 256 entries are written as 255.
    pdf_DstrPrintf(&space, "[ /Indexed\r\n  /DeviceRGB\r\n  %zu\r\n  <", palette_entries - 1);
    for (size_t i = 0; i < palette_entries; ++i)
      pdf_DstrPrintf(&space, "%02X%02X%02X ", palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
    pdf_DstrPrintf(&space, ">\r\n]");
  } else {
    pdf_DstrAppendText(&space, h.ColourType == 0 ? "/DeviceGray" : "/DeviceRGB");
  }
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_IMAGE);
  if (!obj) {
    free(pixels);
    pdf_DstrFree(&space);
    return pdf->ErrorCode;
  }
  pdf_Dstr* s = &obj->Image.Stream;
  // Predictor 15 tells the PDF reader that each row carries a PNG filter byte. /Colors,
  // /BitsPerComponent and /Columns must agree with the PNG, because the reader works out the row
  // length from them.
  pdf_DstrPrintf(s,
                 "<<\r\n  /Type /XObject\r\n  /Name /Image%d\r\n  /Subtype /Image\r\n  /ColorSpace %s\r\n"
                 "  /Width %u\r\n  /Height %u\r\n  /Interpolate true\r\n  /BitsPerComponent %u\r\n"
                 "  /Filter /FlateDecode\r\n  /DecodeParms << /Predictor 15 /Colors %d /BitsPerComponent %u "
                 "/Columns %u >>\r\n  /Length %zu\r\n>>stream\r\n",
                 obj->Number, pdf_DstrData(&space), h.Width, h.Height, (u32)h.BitDepth, colours, (u32)h.BitDepth,
                 h.Width, pixel_length);
  size_t header = pdf_DstrLength(s);
  pdf_DstrAppendBytes(s, (const char*)pixels, pixel_length);
  pdf_DstrAppendText(s, "\r\nendstream\r\n");
  // Taken before the string is freed, for the error text below.
  size_t space_length = pdf_DstrLength(&space);
  free(pixels);
  pdf_DstrFree(&space);
  if (pdf_DstrLength(s) != header + pixel_length + 13) {
    pdf_DstrFree(s);
    return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate PNG data %zu", pixel_length + space_length + 1024);
  }
  return pdf_ImageSizeAndPlace(pdf, page, obj, (f32)info.Width, (f32)info.Height, x, y, dw, dh);
}

// Turns the stored rows into tightly packed RGB with the top row first, then adds them as a raw
// image.
i32 AddBmp(pdf_Document* pdf, pdf_Object* page, const pdf_ImageInfo& info, const u8* data, size_t length, f32 x,
           f32 y, f32 dw, f32 dh) {
  const pdf_BmpHeader& h = info.Bmp;
  if (length != h.FileSize) return pdf_ErrorSet(pdf, -EINVAL, "BMP file seems to have wrong length");
  if (h.HeaderSize != 40) return pdf_ErrorSet(pdf, -EINVAL, "Wrong BMP header: biSize");
  if (h.Compression != 0) return pdf_ErrorSet(pdf, -EINVAL, "Wrong BMP compression value: %d", (i32)h.Compression);
  if (h.Width < 1 || h.Width > 16384) return pdf_ErrorSet(pdf, -EINVAL, "BMP has invalid width: %d", h.Width);
  if (h.Height < -16384 || h.Height > 16384 || h.Height == 0)
    return pdf_ErrorSet(pdf, -EINVAL, "BMP has invalid height: %d", h.Height);
  if (h.BitsPerPixel != 24 && h.BitsPerPixel != 32)
    return pdf_ErrorSet(pdf, -EINVAL, "Unsupported BMP bitdepth: %d", h.BitsPerPixel);
  if (h.DataOffset >= length) return pdf_ErrorSet(pdf, -EINVAL, "Invalid BMP image offset");
  // The range check above makes the negation fit.
  const u32 width = (u32)h.Width, height = (u32)(h.Height < 0 ? -h.Height : h.Height);
  const u32 bytes = h.BitsPerPixel / 8;
  // BMP rows are padded to a multiple of 4 bytes: width 5 at 24 bits is 15 bytes, 15 + 3 = 18,
  // rounded down to 16.
  const size_t row = ((size_t)width * bytes + 3) & ~(size_t)3;
  // Counts the whole rows in the file by division. The row length cannot be zero, since the width
  // is at least 1.
  if ((length - h.DataOffset) / row < height) return pdf_ErrorSet(pdf, -EINVAL, "Wrong BMP image size");
  const size_t out_row = (size_t)width * 3;
  u8* rgb = (u8*)malloc(out_row * height);
  if (!rgb) return pdf_ErrorSet(pdf, -ENOMEM, "Insufficient memory for bitmap");
  for (u32 r = 0; r < height; ++r) {
    const u8* in = data + h.DataOffset + r * row;
    u8* out = rgb + r * out_row;
    for (u32 c = 0; c < width; ++c) {
      // Pixels are stored blue, green, red; at 32 bits the fourth byte is left out.
      out[3 * c] = in[bytes * c + 2];
      out[3 * c + 1] = in[bytes * c + 1];
      out[3 * c + 2] = in[bytes * c];
    }
  }
  if (h.Height > 0) {  // stored bottom row first
    u8* swap = (u8*)malloc(out_row);
    if (!swap) {
      free(rgb);
      return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate memory for bitmap mirror");
    }
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays.
    for (u32 r = 0; r < height / 2; ++r) {
      u8* a = rgb + r * out_row;
      u8* b = rgb + (height - 1 - r) * out_row;
      memcpy(swap, a, out_row);
      memcpy(a, b, out_row);
      memcpy(b, swap, out_row);
    }
    free(swap);
  }
  i32 result = pdf_add_rgb24(pdf, page, rgb, width, height, x, y, dw, dh);
  free(rgb);
  return result;
}

}  // namespace

// Needs the DataOffset, Size and ColourSpace that pdf_PpmHeaderParse fills in.
i32 pdf_PpmImageAdd(pdf_Document* pdf, pdf_Object* page, const pdf_ImageInfo* info, const u8* data, size_t length,
                    f32 x, f32 y, f32 display_width, f32 display_height) {
  // The maximum-value line is skipped unread.
  size_t pos = info->Ppm.DataOffset;
  while (pos < length && data[pos] != '\n') {
    if (data[pos] >= 0x80) return pdf_ErrorSet(pdf, -EINVAL, "No byte-size line in PPM file");
    ++pos;
  }
  // Without a line end there is no start for the pixels.
  if (pos >= length) return pdf_ErrorSet(pdf, -EINVAL, "No byte-size line in PPM file");
  ++pos;
  if (info->Width > 16384 || info->Height > 16384)
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid width/height in PPM file: %ux%u", info->Width, info->Height);
  // Extra bytes after the pixels are accepted and ignored.
  if (length - pos < info->Ppm.Size) return pdf_ErrorSet(pdf, -EINVAL, "Insufficient image data available");
  switch (info->Ppm.ColourSpace) {
    case PDF_PPM_RGB:
      return pdf_add_rgb24(pdf, page, data + pos, info->Width, info->Height, x, y, display_width, display_height);
    case PDF_PPM_GREY:
      return pdf_add_grayscale8(pdf, page, data + pos, info->Width, info->Height, x, y, display_width,
                                display_height);
    default:
      return pdf_ErrorSet(pdf, -EINVAL, "Invalid color space in ppm file: %i", (int)info->Ppm.ColourSpace);
  }
}

i32 pdf_add_image_data(pdf_Document* pdf, pdf_Object* page, const u8* data, size_t length, f32 x, f32 y,
                       f32 display_width, f32 display_height) {
  pdf_ImageInfo info;
  // The parser writes its message straight into the document's error text.
  if (pdf_parse_image_header(&info, data, length, pdf->ErrorText, sizeof pdf->ErrorText) < 0) return -EINVAL;
  switch (info.Format) {
    case PDF_IMAGE_JPEG: return AddJpeg(pdf, page, info, data, length, x, y, display_width, display_height);
    case PDF_IMAGE_PNG: return AddPng(pdf, page, info, data, length, x, y, display_width, display_height);
    case PDF_IMAGE_BMP: return AddBmp(pdf, page, info, data, length, x, y, display_width, display_height);
    case PDF_IMAGE_PPM: return pdf_PpmImageAdd(pdf, page, &info, data, length, x, y, display_width, display_height);
    default: return pdf_ErrorSet(pdf, -EINVAL, "Unable to determine image format");
  }
}

i32 pdf_add_image_file(pdf_Document* pdf, pdf_Object* page, const char* path, f32 x, f32 y, f32 display_width,
                       f32 display_height) {
  FILE* fp = Hra6_Ku__StreamOpenRegular(path);
  if (!fp) {
    // errno is saved first, since later calls may change it.
    int e = errno;
    return pdf_ErrorSet(pdf, -e, "Unable to open %s: %s", path, strerror(e));
  }
  struct stat st;
  if (fstat(fileno(fp), &st) != 0) {
    int e = errno;
    fclose(fp);
    return pdf_ErrorSet(pdf, -e, "Unable to access %s: %s", path, strerror(e));
  }
  size_t length = (size_t)st.st_size;
  // malloc(0) may return null, which would look like a lack of memory. An empty file goes on to
  // the header parser and fails there as an unknown format.
  u8* data = (u8*)malloc(length ? length : 1);
  if (!data) {
    fclose(fp);
    return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate: %d", (i32)length);
  }
  if (fread(data, 1, length, fp) != length) {
    // A file that ends early sets no stream error, so errno would say nothing about it and EIO is
    // used.
    int e = ferror(fp) ? errno : EIO;
    free(data);
    fclose(fp);
    return pdf_ErrorSet(pdf, -e, "Unable to read full data: %s", strerror(e));
  }
  fclose(fp);
  i32 r = pdf_add_image_data(pdf, page, data, length, x, y, display_width, display_height);
  free(data);
  return r;
}
