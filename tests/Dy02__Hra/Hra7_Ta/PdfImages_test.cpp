/*
 * Tests how images enter a PDF: raw pixels, BMP, PNG, JPEG and PPM. Small helpers build files byte
 * by byte, so a single field can be spoiled and the exact error text compared, while accepted
 * images are checked through the object and content stream they produce. An image is first stored
 * as an object and then placed on a page, which is why some failures leave an unplaced object
 * behind and others leave nothing. The last larger test embeds files made by an outside program,
 * renders the page and reads back single pixels.
 */
#include <errno.h>

#include <functional>
#include <memory>

#include "PdfTestSupport.h"

using namespace pdf_test;
using orvanta_test::ReadFile;
using orvanta_test::TempDir;
using orvanta_test::WriteFile;

namespace {

// The pointer borrows the string's storage, so the string must outlive the call and stay
// unchanged.
const u8* Bytes(const std::string& s) { return (const u8*)s.data(); }

// Writes the low n bytes of v, lowest first, over existing characters; the string must already
// reach at + n. For example, 54 in four bytes becomes 36 00 00 00 in hex.
void PutLe(std::string& s, size_t at, u32 v, int n) {
  for (int i = 0; i < n; ++i) s[at + i] = (char)(v >> (8 * i));
}

// A BMP with a 40-byte info header; rows as given (already padded), in file order.
std::string MakeBmp(i32 width, i32 height, u16 bpp, const std::string& rows) {
  // 14 bytes of file header and 40 of info header. Fields not set below stay zero, among them the
  // compression at offset 30.
  std::string s(54, '\0');
  s[0] = 'B';
  s[1] = 'M';
  // The reader compares this total with the real length, so it has to include the rows.
  PutLe(s, 2, (u32)(54 + rows.size()), 4);
  PutLe(s, 10, 54, 4);
  PutLe(s, 14, 40, 4);
  PutLe(s, 18, (u32)width, 4);
  // The cast keeps the bit pattern of a negative height, which marks a BMP stored top row first.
  PutLe(s, 22, (u32)height, 4);
  PutLe(s, 26, 1, 2);
  PutLe(s, 28, bpp, 2);
  return s + rows;
}

// PNG stores its numbers highest byte first, the reverse of BMP.
std::string Be32(u32 v) { return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; }

// The length covers the data alone, not the type or the checksum. The checksum is four fixed
// characters, and images built this way are accepted, so the reader does not verify it.
std::string Chunk(const char* type, const std::string& data) { return Be32((u32)data.size()) + type + data + "CRC!"; }

std::string MakePng(u8 colour_type, const std::vector<std::string>& chunks) {
  // 4 x 3 pixels at 8 bits; the three zeros are the compression, filter and interlace methods.
  // Together they make the 13 bytes of the header chunk.
  std::string ihdr = Be32(4) + Be32(3) + std::string({8, (char)colour_type, 0, 0, 0});
  std::string s = std::string("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", ihdr);
  for (const std::string& c : chunks) s += c;
  return s;
}

TEST(PdfImages, RawPixelsMakeAStreamEndingInOneExtraByte) {
  Doc pdf = NewDocWithPage();
  const u8 pixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // 2 x 2 pixels of three bytes make 12, and the ">" appended to the stream brings the length to
  // 13. The return value 0 is the position of the drawing on the page.
  ASSERT_EQ(pdf_add_rgb24(pdf.get(), nullptr, pixels, 2, 2, 10, 20, 30, 40), 0);
  pdf_Object* image = pdf->Last[PDF_OBJ_IMAGE];
  std::string bytes = ObjectBytes(pdf.get(), image->Number);
  char head[256];
  snprintf(head, sizeof head,
           "<<\r\n  /Type /XObject\r\n  /Name /Image%d\r\n  /Subtype /Image\r\n  /ColorSpace /DeviceRGB\r\n"
           "  /Height 2\r\n  /Width 2\r\n  /BitsPerComponent 8\r\n  /Length 13\r\n>>stream\r\n",
           image->Number);
  EXPECT_EQ(bytes, std::string(head) + std::string((const char*)pixels, 12) + ">\r\nendstream\r\n");
  char place[128];
  // The matrix scales a unit square to 30 x 40 and moves it to (10, 20).
  snprintf(place, sizeof place, "q 30.000000 0 0 40.000000 10.000000 20.000000 cm /Image%d Do Q", image->Number);
  EXPECT_EQ(LastStream(pdf.get()), place);
  EXPECT_EQ(image->Image.Page, pdf->Last[PDF_OBJ_PAGE]);
  // Grey, with the width derived from the height.
  const u8 grey[6] = {0, 50, 100, 150, 200, 250};
  // The missing width follows the image's proportions: 100 * 3 / 2 = 150.
  ASSERT_EQ(pdf_add_grayscale8(pdf.get(), nullptr, grey, 3, 2, 0, 0, -1, 100), 1);
  EXPECT_NE(ObjectBytes(pdf.get(), pdf->Last[PDF_OBJ_IMAGE]->Number).find("/DeviceGray\r\n  /Height 2\r\n  /Width 3"),
            std::string::npos);
  EXPECT_NE(LastStream(pdf.get()).find("q 150.000000 0 0 100.000000 "), std::string::npos);
}

TEST(PdfImages, DisplaySizeAndPlacementRules) {
  Doc pdf = NewDocWithPage();
  // A negative size asks for it to be worked out from the other: 100 high at 200:100 gives a width
  // of 200, and below 50 wide gives a height of 25.
  f32 w = -1, h = 100;
  ASSERT_EQ(pdf_ImageDisplaySize(pdf.get(), 200, 100, &w, &h), 0);
  EXPECT_EQ(w, 200);
  w = 50, h = -1;
  ASSERT_EQ(pdf_ImageDisplaySize(pdf.get(), 200, 100, &w, &h), 0);
  EXPECT_EQ(h, 25);
  w = -1, h = -1;
  EXPECT_EQ(pdf_ImageDisplaySize(pdf.get(), 200, 100, &w, &h), -EINVAL);
  EXPECT_EQ(Err(pdf.get()),
            "Unable to determine image display dimensions, display_width and display_height are both < 0");
  // One size is now usable, so this failure can only come from the image width of zero.
  w = 1;
  EXPECT_EQ(pdf_ImageDisplaySize(pdf.get(), 0, 100, &w, &h), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Invalid image dimensions received, the loaded image appears to be empty.");
  EXPECT_EQ(pdf_ImageDisplaySize(pdf.get(), 1, 1, nullptr, &h), -EINVAL);

  const u8 px[3] = {255, 0, 0};
  ASSERT_EQ(pdf_add_rgb24(pdf.get(), nullptr, px, 1, 1, 0, 0, 10, 10), 0);
  pdf_Object* image = pdf->Last[PDF_OBJ_IMAGE];
  // Adding the pixels already placed this image, and an image object can be placed only once.
  EXPECT_EQ(pdf_ImagePlace(pdf.get(), nullptr, image, 0, 0, 1, 1), -EEXIST);
  EXPECT_EQ(Err(pdf.get()), "image already on a page");
  EXPECT_EQ(pdf_ImagePlace(pdf.get(), nullptr, pdf->Last[PDF_OBJ_FONT], 0, 0, 1, 1), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "adding an image, but wrong object type 3");
  // Both display sizes negative: the object stays, unplaced.
  i32 objects = pdf->Objects.ItemCount;
  // The object is created before the display size is worked out, so the failed call still raises
  // the object count by one.
  EXPECT_EQ(pdf_add_rgb24(pdf.get(), nullptr, px, 1, 1, 0, 0, -1, -1), -EINVAL);
  EXPECT_EQ(pdf->Objects.ItemCount, objects + 1);
  EXPECT_EQ(pdf->Last[PDF_OBJ_IMAGE]->Image.Page, nullptr);
}

TEST(PdfImages, BottomUpBmpIsConvertedTopDown) {
  Doc pdf = NewDocWithPage();
  // 3 x 2 pixels, 9 bytes a row padded to 12; file order is bottom row first.
  std::string bottom = "\x01\x02\x03\x04\x05\x06\x07\x08\x09" + std::string(3, '\0');
  std::string top = "\x11\x12\x13\x14\x15\x16\x17\x18\x19" + std::string(3, '\0');
  // The bytes are numbered so that both changes show: the rows swap places, and 01 02 03 in blue,
  // green, red order becomes 03 02 01. The padding disappears, leaving 18 bytes and the closing
  // ">".
  std::string bmp = MakeBmp(3, 2, 24, bottom + top);
  ASSERT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(bmp), bmp.size(), 0, 0, 30, 20), 0) << Err(pdf.get());
  std::string pixels = StreamContent(pdf.get(), pdf->Last[PDF_OBJ_IMAGE]->Number);
  EXPECT_EQ(pixels, std::string("\x13\x12\x11\x16\x15\x14\x19\x18\x17\x03\x02\x01\x06\x05\x04\x09\x08\x07>", 19));
  // Top-down (negative height) 32-bit: no mirroring, the fourth byte dropped.
  std::string bmp32 = MakeBmp(1, -2, 32, std::string("\x01\x02\x03\xFF\x04\x05\x06\xFF", 8));
  // At four bytes a pixel the rows need no padding.
  ASSERT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(bmp32), bmp32.size(), 0, 0, 30, 20), 1) << Err(pdf.get());
  EXPECT_EQ(StreamContent(pdf.get(), pdf->Last[PDF_OBJ_IMAGE]->Number), std::string("\x03\x02\x01\x06\x05\x04>", 7));
}

TEST(PdfImages, BmpChecksInOrder) {
  // One pixel of three bytes padded to four, a file of 58 bytes.
  std::string good = MakeBmp(1, 1, 24, std::string(4, '\0'));
  struct Case {
    const char* name;
    // Changes one thing in a good file. Some changes break a later rule too: a width of 20000 also
    // needs far more data than there is, yet the width is what gets reported. An offset of 58
    // points just past the last byte, and a height of 2 needs 8 bytes where 4 exist.
    std::function<void(std::string&)> spoil;
    const char* message;
  } const cases[] = {
      {"length", [](std::string& s) { s += "x"; }, "BMP file seems to have wrong length"},
      {"header", [](std::string& s) { PutLe(s, 14, 12, 4); }, "Wrong BMP header: biSize"},
      {"compression", [](std::string& s) { PutLe(s, 30, 1, 4); }, "Wrong BMP compression value: 1"},
      {"width", [](std::string& s) { PutLe(s, 18, 20000, 4); }, "BMP has invalid width: 20000"},
      {"zero width", [](std::string& s) { PutLe(s, 18, 0, 4); }, "BMP has invalid width: 0"},
      {"height", [](std::string& s) { PutLe(s, 22, (u32)-20000, 4); }, "BMP has invalid height: -20000"},
      {"depth", [](std::string& s) { PutLe(s, 28, 8, 2); }, "Unsupported BMP bitdepth: 8"},
      {"offset", [](std::string& s) { PutLe(s, 10, 58, 4); }, "Invalid BMP image offset"},
      {"size", [](std::string& s) { PutLe(s, 22, 2, 4); }, "Wrong BMP image size"},
  };
  for (const Case& c : cases) {
    Doc pdf = NewDocWithPage();
    // A fresh copy for each case, so that one spoiled field does not carry over into the next.
    std::string bmp = good;
    c.spoil(bmp);
    EXPECT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(bmp), bmp.size(), 0, 0, 1, 1), -EINVAL) << c.name;
    EXPECT_EQ(Err(pdf.get()), c.message) << c.name;
  }
}

TEST(PdfImages, PngChunksAreCheckedAgainstTheBytesPresent) {
  // The data is not real zlib output. It is accepted because the reader copies the compressed
  // bytes through without unpacking them.
  const std::string idat = Chunk("IDAT", "zlibdata");
  const std::string iend = Chunk("IEND", "");
  struct Case {
    const char* name;
    // Cutting at 45 leaves the signature (8), the header chunk (25), the IDAT length and type (8)
    // and only 4 of its 8 data bytes. In the case without a header, offset 12 is the chunk type,
    // behind the signature and the length.
    std::string png;
    // The huge length 0xFFFFFFF0 is printed as a signed number, hence -16.
    const char* message;  // prefix
  } const cases[] = {
      {"rgba", MakePng(6, {idat, iend}), "PNG has unsupported color type: 6"},
      {"two palettes", MakePng(3, {Chunk("PLTE", "abc"), Chunk("PLTE", "abc"), idat, iend}),
       "PNG contains multiple palette chunks"},
      {"palette for grey", MakePng(0, {Chunk("PLTE", "abc"), idat, iend}), "Unexpected palette chunk for color type 0"},
      {"palette length", MakePng(3, {Chunk("PLTE", "abcd"), idat, iend}),
       "PNG format error: palette chunk length is not divisbly by 3!"},
      {"empty palette", MakePng(3, {Chunk("PLTE", ""), idat, iend}), "PNG palette length invalid: 0"},
      {"no palette", MakePng(3, {idat, iend}), "Indexed PNG contains no palette"},
      {"no data", MakePng(2, {Chunk("IDAT", ""), iend}), "PNG file has zero length"},
      {"truncated", MakePng(2, {idat, iend}).substr(0, 45), "PNG chunk exceeds file: 8 vs "},
      {"no end", MakePng(2, {idat}), "PNG file too short"},
      {"huge chunk", MakePng(2, {Be32(0xFFFFFFF0) + "IDAT" + "tail"}), "PNG chunk exceeds file: -16 vs "},
      {"short", std::string("\x89PNG\r\n\x1A\n", 8) + "1234567890", "PNG file too short"},
      {"no header", MakePng(2, {idat, iend}).replace(12, 4, "IHDX"), "Failed to read PNG file header"},
  };
  for (const Case& c : cases) {
    Doc pdf = NewDocWithPage();
    // An exact-size heap copy, so that a read past the end is caught by a sanitizer.
    std::unique_ptr<u8[]> copy(new u8[c.png.size()]);
    memcpy(copy.get(), c.png.data(), c.png.size());
    EXPECT_EQ(pdf_add_image_data(pdf.get(), nullptr, copy.get(), c.png.size(), 0, 0, 1, 1), -EINVAL) << c.name;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The end of some messages is left open.
    EXPECT_EQ(Err(pdf.get()).rfind(c.message, 0), 0u) << c.name << ": " << Err(pdf.get());
    // These checks run before an object is made, unlike the failure over display sizes.
    EXPECT_EQ(pdf->First[PDF_OBJ_IMAGE], nullptr) << c.name;
  }
  // A palette image: the colour space carries the entries.
  Doc pdf = NewDocWithPage();
  // Six palette bytes are two colours, so the highest index written is 1. The two data chunks are
  // joined into one stream of 16 bytes, with no extra byte at the end.
  std::string png = MakePng(3, {Chunk("PLTE", std::string("\xFF\x00\x10\x00\x20\xFF", 6)), idat, idat, iend});
  ASSERT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(png), png.size(), 0, 0, 4, 3), 0) << Err(pdf.get());
  std::string bytes = ObjectBytes(pdf.get(), pdf->Last[PDF_OBJ_IMAGE]->Number);
  EXPECT_NE(bytes.find("/ColorSpace [ /Indexed\r\n  /DeviceRGB\r\n  1\r\n  <FF0010 0020FF >\r\n]\r\n  /Width 4\r\n"
                       "  /Height 3\r\n  /Interpolate true\r\n  /BitsPerComponent 8\r\n  /Filter /FlateDecode\r\n"
                       "  /DecodeParms << /Predictor 15 /Colors 1 /BitsPerComponent 8 /Columns 4 >>\r\n"
                       "  /Length 16\r\n>>stream\r\nzlibdatazlibdata\r\nendstream\r\n"),
            std::string::npos)
      << bytes;
}

TEST(PdfImages, HeaderReaderNamesTheProblem) {
  struct Case {
    // Strings with zero bytes are given an explicit length, since the constructor would otherwise
    // stop at the first one.
    std::string data;
    // The format is recognised from the leading bytes and filled in even when the rest of the
    // header is refused.
    i32 format;
    // For PPM the size must stand on its own line after the marker, and a file that ends before
    // the maximum value is refused.
    const char* message;
  } const cases[] = {
      {"x", PDF_IMAGE_UNKNOWN, "Unknown file format"},
      {"GIF89a", PDF_IMAGE_UNKNOWN, "Unknown file format"},
      {"BM1234", PDF_IMAGE_BMP, "File is too short"},
      {std::string("\xFF\xD8\xFF", 3), PDF_IMAGE_JPEG, "Error parsing JPEG header"},
      {std::string("\xFF\xD8\xFF\xE0\x00\x04" "ab" "\x12", 9), PDF_IMAGE_JPEG, "Error parsing JPEG header"},
      {std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7), PDF_IMAGE_JPEG, "Error parsing JPEG header"},
      {"P6 2 2 255\n" + std::string(12, '\x90'), PDF_IMAGE_PPM, "Unable to find PPM header"},
      {"P6 2 2 255\n" + std::string(12, 'a'), PDF_IMAGE_PPM, "Unable to find PPM size"},
      {"P6\n99999 2\n255\n", PDF_IMAGE_PPM, "Invalid width/height: 99999x2"},
      {"P6\n2 2\n", PDF_IMAGE_PPM, "Unable to find PPM header"},
      {"P3\n2 2\n255\n", PDF_IMAGE_UNKNOWN, "Unknown file format"},
  };
  for (const Case& c : cases) {
    pdf_ImageInfo info;
    char err[128] = "";
    EXPECT_EQ(pdf_parse_image_header(&info, Bytes(c.data), c.data.size(), err, sizeof err), -EINVAL) << c.data;
    EXPECT_EQ(info.Format, c.format) << c.data;
    EXPECT_STREQ(err, c.message) << c.data;
  }
  pdf_ImageInfo info;
  char err[128] = "";
  // Calling the PPM parser directly skips the format detection, so its own refusal of P4 becomes
  // visible.
  EXPECT_EQ(pdf_PpmHeaderParse(&info, Bytes("P4\n"), 3, err, sizeof err), -EINVAL);
  EXPECT_STREQ(err, "Only binary PPM files (grayscale, RGB) supported");
}

TEST(PdfImages, RealFilesEmbedAndRender) {
  TempDir dir;
  // 200 x 100 points, so that at 72 dots per inch one point becomes one pixel.
  Doc pdf(pdf_create(200, 100, nullptr));
  pdf_Object* page = pdf_append_page(pdf.get());
  struct Made {
    const char* name;
    // The last element is a format prefix such as "PNG24:", or empty, and is joined to the output
    // path instead of being passed on its own.
    std::vector<std::string> convert;  // arguments before the output name
  } const made[] = {
      {"rgb.png", {"-size", "16x12", "gradient:red-blue", "-depth", "8", "PNG24:"}},
      {"pal.png", {"-size", "16x12", "gradient:red-blue", "PNG8:"}},
      {"grey.jpg", {"-size", "32x24", "gradient:white-black", "-colorspace", "Gray", ""}},
      {"rgb.jpg", {"-size", "32x24", "gradient:red-blue", "-type", "TrueColor", ""}},
  };
  f32 x = 0;
  for (const Made& m : made) {
    std::vector<std::string> argv{"convert"};
    argv.insert(argv.end(), m.convert.begin(), m.convert.end() - 1);
    argv.push_back(m.convert.back() + (dir / m.name));
    auto r = Tool(argv);
    ASSERT_EQ(r.Status, 0) << r.Out;
    std::string path = dir / m.name;
    // Each picture is 40 wide with its height derived; all four are 4:3, so 30 high. Steps of 45
    // leave a gap of 5 and end at 175, inside the page.
    ASSERT_GE(pdf_add_image_file(pdf.get(), page, path.c_str(), x, 50, 40, -1), 0) << m.name << Err(pdf.get());
    x += 45;
  }
  // The grey JPEG keeps its bytes and says it is grey.
  pdf_Object* grey = pdf->Last[PDF_OBJ_IMAGE]->Prev;
  std::string bytes = ObjectBytes(pdf.get(), grey->Number);
  EXPECT_NE(bytes.find("/ColorSpace /DeviceGray\r\n  /Width 32\r\n  /Height 24\r\n"), std::string::npos);
  EXPECT_EQ(StreamContent(pdf.get(), grey->Number), ReadFile(dir / "grey.jpg"));
  // A 2 x 2 BMP: red, green over blue, white; checked in the rendering.
  std::string rows = std::string("\x00\x00\xFF\xFF\xFF\xFF", 6) + std::string(2, '\0') +  // bottom: blue, white
                     std::string("\x00\x00\xFF\x00\xFF\x00", 6) + std::string(2, '\0');   // top: red, green
  // A row takes 8 bytes with padding, so byte 0 starts the bottom row and byte 8 the top row.
  rows[0] = '\xFF', rows[1] = 0, rows[2] = 0;  // blue in BGR order
  rows[8] = 0, rows[9] = 0, rows[10] = '\xFF';  // red in BGR order
  std::string bmp = MakeBmp(2, 2, 24, rows);
  WriteFile(dir / "quad.bmp", bmp);
  ASSERT_GE(pdf_add_image_file(pdf.get(), page, (dir / "quad.bmp").c_str(), 0, 0, 20, 20), 0) << Err(pdf.get());
  // The comment line between the marker and the size has to be skipped by the reader.
  std::string ppm = "P6\n# made by hand\n1 1\n255\n\x10\x20\x30";
  WriteFile(dir / "one.ppm", ppm);
  ASSERT_GE(pdf_add_image_file(pdf.get(), page, (dir / "one.ppm").c_str(), 30, 0, 5, 5), 0) << Err(pdf.get());
  EXPECT_EQ(pdf_add_image_file(pdf.get(), page, (dir / "missing.png").c_str(), 0, 0, 1, 1), -ENOENT);
  EXPECT_EQ(Err(pdf.get()), "Unable to open " + (dir / "missing.png") + ": No such file or directory");

  std::string path = Save(pdf.get(), dir, "images.pdf");
  ExpectQpdfClean(path);
  auto r = Tool({"pdftoppm", "-r", "72", "-f", "1", "-singlefile", path, dir / "shot"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  std::string shot = ReadFile(dir / "shot.ppm");
  size_t header_end = 0;
  // Stops just behind the third line end, where the pixel data of the rendered PPM starts.
  for (int lines = 0; lines < 3; ++header_end)
    if (shot[header_end] == '\n') ++lines;
  auto pixel = [&](int px, int py) {  // 200 x 100, origin top-left
    size_t at = header_end + ((size_t)py * 200 + px) * 3;
    char hex[8];
    // The casts to unsigned keep bytes above 127 from being widened to negative numbers and
    // printed with extra digits.
    snprintf(hex, sizeof hex, "%02X%02X%02X", (u8)shot[at], (u8)shot[at + 1], (u8)shot[at + 2]);
    return std::string(hex);
  };
  // The BMP covers rows 80 to 99 of the picture, so row 83 is in its top half and row 96 in its
  // bottom half. The sample points stay away from the edges between colours.
  EXPECT_EQ(pixel(4, 83), "FF0000");  // top-left of the BMP (20 x 20 at the bottom-left)
  EXPECT_EQ(pixel(15, 83), "00FF00");
  EXPECT_EQ(pixel(4, 96), "0000FF");
  EXPECT_EQ(pixel(15, 96), "FFFFFF");
  // This image covers columns 30 to 34 and rows 95 to 99.
  EXPECT_EQ(pixel(32, 97), "102030");  // the PPM pixel
}

TEST(PdfImages, PpmVariants) {
  Doc pdf = NewDocWithPage();
  // P5 has one byte a pixel, so two bytes are enough and the image is grey.
  std::string grey = "P5\n2 1\n255\n\x01\x02";
  ASSERT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(grey), grey.size(), 0, 0, 2, 1), 0) << Err(pdf.get());
  EXPECT_NE(ObjectBytes(pdf.get(), pdf->Last[PDF_OBJ_IMAGE]->Number).find("/DeviceGray"), std::string::npos);
  struct Case {
    std::string data;
    // The maximum value needs a complete line: one without a line end and one with a stray byte
    // are both refused. The last case needs 2 * 1 * 3 = 6 bytes and has 3.
    const char* message;
  } const cases[] = {
      {"P6\n2 1\n255", "No byte-size line in PPM file"},
      {"P6\n2 1\n25\xC0\n", "No byte-size line in PPM file"},
      {"P6\n2 1\n255\n\x01\x02\x03", "Insufficient image data available"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdf_add_image_data(pdf.get(), nullptr, Bytes(c.data), c.data.size(), 0, 0, 2, 1), -EINVAL);
    EXPECT_EQ(Err(pdf.get()), c.message) << c.data;
  }
}

}  // namespace
