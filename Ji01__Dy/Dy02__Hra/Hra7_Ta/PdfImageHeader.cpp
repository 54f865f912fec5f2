// Reads the header of an image file: format, size and the format's fields.
// Image files are outside input: every read is checked against the length.
#include "Hra7_Ta.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Recognises an image by its first bytes and reads its size and format fields into one info
// record. The entry function clears the record and hands the data to the parser for that format,
// which first sets the format, then checks the length before it reads fields. Failures go through
// one helper that writes a text and returns -EINVAL, so a record may already name a format
// although parsing failed.
u32 Be32(const u8* p) { return (u32)p[0] << 24 | (u32)p[1] << 16 | (u32)p[2] << 8 | p[3]; }
u32 Be16(const u8* p) { return (u32)p[0] << 8 | p[1]; }
u32 Le32(const u8* p) { return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24; }
u16 Le16(const u8* p) { return (u16)(p[0] | p[1] << 8); }

// Clamps the buffer size instead of letting the cast cut off its high bits.
u32 ErrorRoom(size_t err_size) { return err_size > UINT32_MAX ? UINT32_MAX : (u32)err_size; }

// Without an error buffer the text is dropped, but the error code is still returned.
i32 Fail(char* err, size_t err_size, const char* text) {
  if (err && err_size) Utf8_ChyBry__Fo_wu(err, ErrorRoom(err_size), "%s", text);
  return -EINVAL;
}

i32 ParsePng(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size) {
  info->Format = PDF_IMAGE_PNG;
  // 29 bytes are the signature (8), the chunk length (4), the chunk type (4) and the IHDR fields
  // (13), so data[28] is the last byte read.
  if (length < 29) return Fail(err, err_size, "PNG file too short");
  if (memcmp(data + 12, "IHDR", 4) != 0) return Fail(err, err_size, "Failed to read PNG file header");
  pdf_PngHeader& h = info->Png;
  h.Width = Be32(data + 16);
  h.Height = Be32(data + 20);
  h.BitDepth = data[24];
  h.ColourType = data[25];
  h.Compression = data[26];
  h.Filter = data[27];
  h.Interlace = data[28];
  if (h.Compression != 0) return Fail(err, err_size, "Deflate wrong in PNG header");
  if (h.BitDepth == 0) return Fail(err, err_size, "PNG file has zero bit depth");
  info->Width = h.Width;
  info->Height = h.Height;
  return 0;
}

i32 ParseBmp(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size) {
  info->Format = PDF_IMAGE_BMP;
  // The last field read ends at byte 34: 2 for "BM", then offset 28 plus 4 bytes.
  if (length < 34) return Fail(err, err_size, "File is too short");
  pdf_BmpHeader& h = info->Bmp;
  const u8* p = data + 2;
  h.FileSize = Le32(p);
  h.Reserved = Le32(p + 4);
  h.DataOffset = Le32(p + 8);
  h.HeaderSize = Le32(p + 12);
  h.Width = (i32)Le32(p + 16);
  h.Height = (i32)Le32(p + 20);
  h.Planes = Le16(p + 24);
  h.BitsPerPixel = Le16(p + 26);
  h.Compression = Le32(p + 28);
  if (h.Width < 0) return Fail(err, err_size, "BMP has negative width");
  // abs(INT_MIN) does not fit an int, so this value must be refused before the abs below.
  if (h.Height == INT_MIN) return Fail(err, err_size, "BMP height overflow");
  info->Width = (u32)h.Width;
  // The sign stays in h.Height, where it tells the row order.
  info->Height = (u32)abs(h.Height);
  return 0;
}

// Walks the segments after the two-byte start marker until a frame header gives the size.
i32 ParseJpeg(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size) {
  info->Format = PDF_IMAGE_JPEG;
  if (length < 4) return Fail(err, err_size, "Error parsing JPEG header");
  size_t pos = 2;
  while (pos < length) {
    if (data[pos] != 0xFF) break;
    while (pos < length && data[pos] == 0xFF) ++pos;
    if (pos >= length) break;
    u8 marker = data[pos++];
    if (pos + 2 > length) break;
    // The segment length counts its own two bytes, so adding it to pos lands on the next marker.
    size_t segment = Be16(data + pos);
    // The mask accepts C0 to C3 and C8 to CB. It turns away C4, a Huffman table, since C4 & F4
    // stays C4.
    if ((marker & 0xF4) == 0xC0) {
      if (segment <= 8 || pos + segment > length) break;
      // Two length bytes and one precision byte come before the height.
      info->Height = Be16(data + pos + 3);
      info->Width = Be16(data + pos + 5);
      info->Jpeg.Components = data[pos + 7];
      return 0;
    }
    pos += segment;
  }
  return Fail(err, err_size, "Error parsing JPEG header");
}

}  // namespace

// Expects the magic line, then optional '#' lines, then width and height on one line. DataOffset
// is left at the line after the size, which still holds the maximum value.
i32 pdf_PpmHeaderParse(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size) {
  info->Format = PDF_IMAGE_PPM;
  if (length == 0) return Fail(err, err_size, "Invalid PPM file");
  size_t pos = 0;
  int line_number = 0;
  u32 bytes_per_pixel = 0;
  bool have_size = false;
  while (pos < length) {
    // One line of at most 1023 bytes; the rest of a longer line is skipped.
    size_t start = pos;
    while (pos < length && data[pos] != '\n') ++pos;
    size_t end = pos;
    if (pos < length) ++pos;  // the line end
    char line[1024];
    // Leaves the last byte of the buffer for the terminator.
    size_t n = end - start < 1023 ? end - start : 1023;
    for (size_t i = 0; i < n; ++i) {
      if (data[start + i] >= 0x80)
        return Fail(err, err_size, line_number == 0 ? "Invalid PPM file" : "Unable to find PPM header");
      line[i] = (char)data[start + i];
    }
    line[n] = 0;
    if (line_number++ == 0) {
      if (!strncmp(line, "P6", 2)) {
        bytes_per_pixel = 3;
        info->Ppm.ColourSpace = PDF_PPM_RGB;
      } else if (!strncmp(line, "P5", 2)) {
        bytes_per_pixel = 1;
        info->Ppm.ColourSpace = PDF_PPM_GREY;
      } else {
        return Fail(err, err_size, "Only binary PPM files (grayscale, RGB) supported");
      }
      continue;
    }
    if (line[0] == '#') continue;
    unsigned w = 0, h = 0;
    if (sscanf(line, "%u %u", &w, &h) != 2) return Fail(err, err_size, "Unable to find PPM size");
    if (w > 16384 || h > 16384) {
      if (err && err_size) Utf8_ChyBry__Fo_wu(err, ErrorRoom(err_size), "Invalid width/height: %ux%u", w, h);
      return -EINVAL;
    }
    info->Width = w;
    info->Height = h;
    // Widened to 64 bits before multiplying; the largest RGB size is 16384 * 16384 * 3 = 805306368
    // bytes.
    info->Ppm.Size = (u64)w * h * bytes_per_pixel;
    info->Ppm.DataOffset = pos;
    have_size = true;
    break;
  }
  if (!have_size || info->Ppm.DataOffset >= length) return Fail(err, err_size, "Unable to find PPM header");
  return 0;
}

i32 pdf_parse_image_header(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size) {
  // Fields that a parser does not reach read as zero.
  memset(info, 0, sizeof *info);
  info->Format = PDF_IMAGE_UNKNOWN;
  if (!data || length < 2) return Fail(err, err_size, "Unknown file format");
  static const u8 png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (length >= 8 && memcmp(data, png_signature, 8) == 0) return ParsePng(info, data, length, err, err_size);
  if (data[0] == 'B' && data[1] == 'M') return ParseBmp(info, data, length, err, err_size);
  if (data[0] == 0xFF && data[1] == 0xD8) return ParseJpeg(info, data, length, err, err_size);
  if (data[0] == 'P' && (data[1] == '6' || data[1] == '5')) return pdf_PpmHeaderParse(info, data, length, err, err_size);
  return Fail(err, err_size, "Unknown file format");
}
