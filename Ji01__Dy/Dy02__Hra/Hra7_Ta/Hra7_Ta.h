// Project: base64, INI, PDF and other exports.
#pragma once

#include "Orvanta.h"

ORV_API u32 Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi(u32 n);
ORV_API u32 Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(char* out, u32 out_size, const void* data, u32 n);

// ---- PDF writer ------------------------------------------------------------
// A document is a numbered list of objects built in memory and written out in
// one pass as PDF 1.3. Failures return negative errno values and leave a
// message (at most 126 characters) in the document; the writer never logs.
// Numbers are formatted by the system's formatter (stb_sprintf underneath),
// so the output never depends on the process locale.

#include <stdio.h>

enum pdf_ObjectKind : i32 {
  PDF_OBJ_NONE = 0,
  PDF_OBJ_INFO = 1,
  PDF_OBJ_STREAM = 2,
  PDF_OBJ_FONT = 3,
  PDF_OBJ_PAGE = 4,
  PDF_OBJ_BOOKMARK = 5,
  PDF_OBJ_OUTLINE = 6,
  PDF_OBJ_CATALOG = 7,
  PDF_OBJ_PAGES = 8,
  PDF_OBJ_IMAGE = 9,
  PDF_OBJ_LINK = 10,
  PDF_OBJ_KIND_COUNT = 11,
};

// Growable pointer array whose entries never move: bin k holds 1024 * 2^k.
struct pdf_FlexArray {
  void*** Bins;
  i32 ItemCount;
  i32 BinCount;
};
constexpr i32 PDF_FLEX_MAX_BINS = 15;

// Growable byte string, always NUL-terminated; inline while it fits in 128.
struct pdf_Dstr {
  char Inline[128];
  char* Heap;
  size_t Capacity;
  size_t Used;
};

struct pdf_Info {
  char Creator[64];
  char Producer[64];
  char Title[64];
  char Author[64];
  char Subject[64];
  char Date[64];  // what follows "D:" in a PDF date
};
static_assert(sizeof(pdf_Info) == 384);
static_assert(offsetof(pdf_Info, Title) == 128);
static_assert(offsetof(pdf_Info, Date) == 320);

struct pdf_Object;

struct pdf_FontData {
  char Name[64];
  i32 Number;  // from 1
};
struct pdf_PageData {
  f32 Width, Height;
  pdf_FlexArray Contents;     // stream objects, drawing order
  pdf_FlexArray Annotations;  // link objects
};
struct pdf_BookmarkData {
  pdf_Object* Page;
  char Title[64];
  pdf_Object* Parent;  // none for a top-level entry
  pdf_FlexArray Children;
};
struct pdf_ImageData {
  pdf_Object* Page;  // none until placed
  pdf_Dstr Stream;
};
struct pdf_LinkData {
  f32 Llx, Lly, Urx, Ury;
  pdf_Object* Target;
  f32 TargetX, TargetY;
};

struct pdf_Object {
  i32 Kind;        // pdf_ObjectKind
  i32 Number;      // index in the document's object list
  i32 Reference;   // the object a page's image resources cite for this one
  u64 Offset;      // byte offset of its object line, set while saving
  pdf_Object* Prev;  // same kind, creation order
  pdf_Object* Next;
  union {
    pdf_Info* Info;
    pdf_Dstr Stream;
    pdf_FontData Font;
    pdf_PageData Page;
    pdf_BookmarkData Bookmark;
    pdf_ImageData Image;
    pdf_LinkData Link;
  };
};

struct pdf_Document {
  char ErrorText[128];
  i32 ErrorCode;
  pdf_FlexArray Objects;
  f32 Width, Height;
  pdf_Object* CurrentFont;
  pdf_Object* Last[PDF_OBJ_KIND_COUNT];
  pdf_Object* First[PDF_OBJ_KIND_COUNT];
};

// Alignment of wrapped text.
enum pdf_TextAlign : i32 {
  PDF_ALIGN_LEFT = 0,
  PDF_ALIGN_RIGHT = 1,
  PDF_ALIGN_CENTER = 2,
  PDF_ALIGN_JUSTIFY = 3,
  PDF_ALIGN_JUSTIFY_ALL = 4,
  PDF_ALIGN_NO_WRITE = 5,
};

// A path operator ('m', 'l', 'c', 'v', 'y', 'h') with up to three points.
struct pdf_PathOp {
  char Op;
  f32 X1, Y1, X2, Y2, X3, Y3;
};

// A colour channel (shift 16 red, 8 green, 0 blue) as a fraction in 32 bits,
// and the transparency step that names the page's graphics state.
inline f32 pdf_ColourChannel(u32 colour, u32 shift) { return (f32)(((colour >> shift) & 0xFF) * (1.0 / 255.0)); }
inline i32 pdf_ColourStep(u32 colour) { return (i32)((colour >> 28) & 0xF); }

// Strings and arrays.
ORV_API i32 pdf_FlexArrayAppend(pdf_FlexArray* array, void* item);
ORV_API i32 pdf_FlexArraySet(pdf_FlexArray* array, i32 index, void* item);
ORV_API void* pdf_FlexArrayGet(const pdf_FlexArray* array, i32 index);
ORV_API void pdf_FlexArrayFree(pdf_FlexArray* array);
ORV_API void pdf_DstrAppendBytes(pdf_Dstr* s, const char* bytes, size_t n);
ORV_API void pdf_DstrAppendText(pdf_Dstr* s, const char* text);
ORV_API i32 pdf_DstrPrintf(pdf_Dstr* s, const char* format, ...) __attribute__((format(printf, 2, 3)));
ORV_API const char* pdf_DstrData(const pdf_Dstr* s);
ORV_API size_t pdf_DstrLength(const pdf_Dstr* s);
ORV_API void pdf_DstrFree(pdf_Dstr* s);

// Document model.
ORV_API pdf_Document* pdf_create(f32 width, f32 height, const pdf_Info* info);
ORV_API void pdf_destroy(pdf_Document* pdf);
ORV_API const char* pdf_get_err(const pdf_Document* pdf, i32* errval);
ORV_API void pdf_clear_err(pdf_Document* pdf);
ORV_API f32 pdf_width(const pdf_Document* pdf);
ORV_API f32 pdf_height(const pdf_Document* pdf);
ORV_API f32 pdf_page_width(const pdf_Object* page);
ORV_API f32 pdf_page_height(const pdf_Object* page);
ORV_API pdf_Object* pdf_append_page(pdf_Document* pdf);
ORV_API pdf_Object* pdf_get_page(pdf_Document* pdf, i32 page_number);
ORV_API i32 pdf_page_set_size(pdf_Document* pdf, pdf_Object* page, f32 width, f32 height);
ORV_API i32 pdf_add_bookmark(pdf_Document* pdf, pdf_Object* page, i32 parent, const char* title);
ORV_API i32 pdf_add_link(pdf_Document* pdf, pdf_Object* page, pdf_Object* target_page, f32 x, f32 y, f32 width,
                         f32 height, f32 target_x, f32 target_y);
ORV_API i32 pdf_ErrorSet(pdf_Document* pdf, i32 code, const char* format, ...) __attribute__((format(printf, 3, 4)));
ORV_API pdf_Object* pdf_ObjectAdd(pdf_Document* pdf, i32 kind);
ORV_API pdf_Object* pdf_ObjectGet(const pdf_Document* pdf, i32 number);
ORV_API i32 pdf_StreamAdd(pdf_Document* pdf, pdf_Object* page, const char* content);

// Serialisation.
ORV_API i32 pdf_save_file(pdf_Document* pdf, FILE* fp);
ORV_API i32 pdf_save(pdf_Document* pdf, const char* path);
// pdf_save with the caller's context for the walk to the folder (the file
// layer's one save, Hra6_Ku__ReplaceOpen).
ORV_API i32 Hra7_Ta__PdfSave(HriKx_v* ctx, pdf_Document* pdf, const char* path);

// Fonts and text. Colours: 0xTRRGGBB with transparency step T (0 opaque).
ORV_API const u16* pdf_StandardFontWidths(const char* font_name);
ORV_API i32 pdf_set_font(pdf_Document* pdf, const char* font_name);
ORV_API i32 pdf_Utf8CharDecode(pdf_Document* pdf, const char* text, i32 length, u8* out);
ORV_API i32 pdf_TextPointWidth(pdf_Document* pdf, const char* text, i32 length, f32 size, const u16* widths,
                               f32* width);
ORV_API i32 pdf_get_font_text_width(pdf_Document* pdf, const char* font_name, const char* text, f32 size,
                                    f32* width);
ORV_API i32 pdf_TextDraw(pdf_Document* pdf, pdf_Object* page, const char* text, u32 colour, f32 size, f32 x, f32 y,
                         f32 spacing, f32 angle);
ORV_API i32 pdf_add_text(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 y, u32 colour);
ORV_API i32 pdf_add_text_rotate(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 y,
                                f32 angle, u32 colour);
ORV_API i32 pdf_add_text_wrap(pdf_Document* pdf, pdf_Object* page, const char* text, f32 size, f32 x, f32 top_y,
                              f32 angle, u32 colour, f32 wrap_width, i32 align, f32* height, f32 spare,
                              u64* spare_value);
ORV_API i32 pdf_WrapTextBarcode(pdf_Document* pdf, pdf_Object* page, const char* text, u32 colour, f32 size, f32 x,
                                f32 top_y, f32 wrap_width);
ORV_API i32 pdf_WrapTextHeight(pdf_Document* pdf, const char* text, i32 align, f32* height, f32 size, f32 x,
                               f32 top_y, f32 wrap_width);

// Drawing. Every call adds one content stream and returns its index.
ORV_API i32 pdf_add_line(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 width, u32 colour);
ORV_API i32 pdf_add_cubic_bezier(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 xq1,
                                 f32 yq1, f32 xq2, f32 yq2, f32 width, u32 colour);
ORV_API i32 pdf_add_quadratic_bezier(pdf_Document* pdf, pdf_Object* page, f32 x1, f32 y1, f32 x2, f32 y2, f32 xq,
                                     f32 yq, f32 width, u32 colour);
ORV_API i32 pdf_add_custom_path(pdf_Document* pdf, pdf_Object* page, const pdf_PathOp* ops, i32 count,
                                f32 stroke_width, u32 stroke_colour, u32 fill_colour);
ORV_API i32 pdf_add_ellipse(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 xradius, f32 yradius,
                            f32 width, u32 colour, u32 fill_colour);
ORV_API i32 pdf_add_circle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 radius, f32 width, u32 colour,
                           u32 fill_colour);
ORV_API i32 pdf_add_rectangle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height,
                              f32 border_width, u32 colour);
ORV_API i32 pdf_add_filled_rectangle(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height,
                                     f32 border_width, u32 colour_fill, u32 colour_border);
ORV_API i32 pdf_add_polygon(pdf_Document* pdf, pdf_Object* page, const f32* x, const f32* y, i32 count,
                            f32 border_width, u32 colour);
ORV_API i32 pdf_add_filled_polygon(pdf_Document* pdf, pdf_Object* page, const f32* x, const f32* y, i32 count,
                                   f32 border_width, u32 colour);
ORV_API i32 pdf_BarFill(pdf_Document* pdf, pdf_Object* page, u32 colour, f32 x, f32 y, f32 width, f32 height);

// Barcodes: Code 128 (set B), Code 39, EAN-13, UPC-A, EAN-8, UPC-E.
enum pdf_BarcodeKind : i32 {
  PDF_BARCODE_128A = 0,
  PDF_BARCODE_39 = 1,
  PDF_BARCODE_EAN13 = 2,
  PDF_BARCODE_UPCA = 3,
  PDF_BARCODE_EAN8 = 4,
  PDF_BARCODE_UPCE = 5,
};
enum pdf_EanSet : i32 { PDF_EAN_SET_L = 0, PDF_EAN_SET_G = 1, PDF_EAN_SET_R = 2 };

ORV_API i32 pdf_add_barcode(pdf_Document* pdf, pdf_Object* page, i32 kind, f32 x, f32 y, f32 width, f32 height,
                            const char* text, u32 colour);
ORV_API i32 pdf_BarcodeCode128(pdf_Document* pdf, pdf_Object* page, f32 x, f32 y, f32 width, f32 height,
                               const char* text, u32 colour);
// One character at *x (character width char_width); *x moves to the next one.
ORV_API i32 pdf_BarcodeCode39(pdf_Document* pdf, pdf_Object* page, f32* x, f32 y, f32 char_width, f32 height,
                              char c, u32 colour);
// One digit's two bars at *x (module width module); *x moves seven modules on.
ORV_API i32 pdf_BarcodeEanUpc(pdf_Document* pdf, pdf_Object* page, f32* x, f32 y, f32 module, f32 height, char c,
                              i32 set, u32 colour);

// ---- INI files ---------------------------------------------------------------
// Read: "key = value" or "key: value" (the first "=" wins over a ":"), ";" and
// "#" comments, "[section]" lines; names compare without case. Written: key,
// ":" and value, quoted when the value needs it. Every call opens and closes
// its files; nothing is cached.

constexpr u32 INI_LINE_BUFFER = 512;  // lines are read in pieces of at most 511 bytes
enum HraTa__IniLineKind : int { INI_LINE_OTHER = 0, INI_LINE_SECTION = 1, INI_LINE_KEY = 2 };
// Splits one line in place: a section line gives its name, a key line its key
// and cleaned value; comments, blank lines and other text give INI_LINE_OTHER.
ORV_API int HraTa__IniParse(char* line, char** name, char** value);
ORV_API bool HraTa__IniNameEqual(const char* a, const char* b);  // same length, case ignored
enum HraTa__IniQuoteMode : u32 { INI_COPY_PLAIN = 0, INI_COPY_ENQUOTE = 1, INI_COPY_DEQUOTE = 2 };
enum HraTa__IniFindWhat : u32 { INI_FIND_VALUE = 0, INI_FIND_SECTION_NAME = 1, INI_FIND_KEY_NAME = 2 };

// The value after its separator, cut at an unquoted ";" or "#", trimmed and,
// when quoted as a whole, dequoted in place; *dequoted (optional) tells which.
ORV_API char* HraTa__ToJy_INI__CleanValue(char* value, int* dequoted);
// Bounded copy; returns the length copied. A destination inside the source
// copies nothing; enquote into fewer than 3 bytes copies plainly.
ORV_API u32 HraTa__ToJy_INI__QuoteCopy(char* out, u32 size, const char* text, u32 mode);
// Finds a section by name (or, with a null name, the section_index-th one)
// and in it a key by name (or the key_index-th key line); with no key at all
// the section itself. Writes what INI_FIND_* asks for into out and, when
// position is given, the file position of the key line. 1 found, else 0
// (a read that failed part-way too: ferror on file, the reason in errno).
ORV_API int HraTa__ToJy_INI__FindKey(FILE* file, const char* section, i32 section_index, const char* key,
                                     i32 key_index, u32 what, char* out, u32 size, i64* position);
ORV_API int HraTa__ToJy_INI__WriteKeyLine(FILE* file, const char* key, const char* value, const char* comment);
ORV_API int HraTa__ToJy_INI__WriteSectionLine(FILE* file, const char* name);

// ENTRY +144: every key line of the file to callback (ctx, section, key,
// value, user) until the callback returns 0. 0 when the callback is null or
// the file cannot be read (errno ENOENT only when nothing is at path; a read
// failing part-way is no end of the file), else 1.
ORV_API int Hra7_Ta__ToJy_INI__FuTi_y__KoRi(HriKx_v* ctx,
                                            int (*callback)(HriKx_v* ctx, const char* section, const char* key,
                                                            const char* value, void* user),
                                            const char* path, void* user);

// Getters: each answers its default (or an empty text) where the file or
// the key is not there, and the same where the file is there but could not
// be read (no right to, a failing disk, a FIFO, a device or a folder at the
// name, a read failing part-way): errno tells the two apart. Past the
// guards, errno is 0 after an answer the file gave (the key's, or the
// default for a key or file that is not there) and the reason after a file
// that could not be read, where the default stands for nothing known: a
// caller must not act on it as on the file's.
ORV_API u32 HraTa__ToJy_INI__My_vutf8(const char* section, const char* key, const char* fallback, char* buffer,
                                      u32 size, const char* path);
ORV_API long HraTa__ToJy_INI__My_wi(const char* section, const char* key, long fallback, const char* path);
ORV_API int HraTa__ToJy_INI__My_HyHo_y(const char* section, const char* key, int fallback, const char* path);
ORV_API u32 HraTa__ToJy_INI__My__JxRe_vutf8(i32 index, char* buffer, u32 size, const char* path);
ORV_API u32 HraTa__ToJy_INI__My__JyNo_vutf8(const char* section, i32 index, char* buffer, u32 size,
                                            const char* path);

// Put: set a key (key and value), delete a key (null value) or delete a
// section (null key). The file is rewritten into a temporary of the file
// layer's own (Hra6_Ku__TempCreate) and put in the old one's place, keeping
// its mode. Only a file that is not there (ENOENT) is made new: one that is
// there but cannot be read whole, at its open or later, is left as it was.
// 0 when the path is null or the file cannot be read or written, else 1.
ORV_API int HraTa__ToJy_INI__TreKeDru_y(const char* section, const char* key, const char* value, const char* path);
ORV_API int HraTa__ToJy_INI__TreVxKz_y(const char* section, const char* key, u32 value, const char* path);
ORV_API int HraTa__ToJy_INI__TreVxKra_y(const char* section, const char* key, f64 value, const char* path);

// Line writers for a file the caller opened (passed as a pointer to its FILE
// pointer) and closes.
ORV_API int HraTa__ToJy_INI__ChyJxRe__Yz_y(const char* section, FILE** file);
ORV_API int HraTa__ToJy_INI__ChyKeDru_y(const char* key, const char* value, const char* comment, FILE** file);
ORV_API int HraTa__ToJy_INI__ChyVy_y(const char* key, u64 value, const char* comment, FILE** file);
ORV_API int HraTa__ToJy_INI__ChyVxKz_y(const char* key, u32 value, const char* comment, FILE** file);
ORV_API int HraTa__ToJy_INI__ChyVxKra_y(const char* key, f64 value, const char* comment, FILE** file);

// ---- Layout-state file (the node package) -------------------------------------
// SyKi_l.ViewState as INI sections "Hri", "BuKu_%02u", "BuKuMz_%02u_%02u",
// "JoDi_%02u" and "JoDiDz_%02u_%02u", one "TiNo_%02u" key per word.
ORV_API int Hra7_Ta__INI_TxKu__Chy_y__KoRi(HriKx_v* ctx, const char* folder, const char* name);    // ENTRY +168
ORV_API int Hra7_Ta__INI_TxKu__ChzDe__KoRi(HriKx_v* ctx, const char* folder, const char* name);   // ENTRY +152
// After a layout write (either entry) failed: the path that failure names,
// folder and name, for the caller's report beside errno.
ORV_API void Hra7_Ta__LayoutFailedPath(const char* folder, const char* name, char* out, u32 size);
// ENTRY +160, the loader callback; user is null, or the record of found words
// that Hra7_Ta__LayoutLoad passes.
ORV_API int Hra7_Ta__INI_TxKu__My_y__KoRi(HriKx_v* ctx, const char* section, const char* key, const char* value,
                                          void* user);
ORV_API void Hra7_Ta__LayoutDefaults(void);  // the defaults into SyKi_l.ViewState, without saving
// Words the layout file holds: 22 + 4 x 12 + 4 x 64 x 13 + 12 x 6 + 12 x 64 x 8.
constexpr u32 HRA7_LAYOUT_SAVED_WORDS = 9614;
// Reads the layout file at path into SyKi_l.ViewState with the INI browse and
// the loader callback, every saved word the file lacks taking its default (a
// file that lacks any is logged "DxKo_SHORT"). A plain file left at its "~"
// temporary is removed first. Returns the browse's result (0: not read).
ORV_API int Hra7_Ta__LayoutLoad(HriKx_v* ctx, const char* path);

// Images: JPEG embedded as it is, PNG taken apart, BMP, binary PPM/PGM and raw
// pixels written uncompressed.
enum pdf_ImageFormat : i32 {
  PDF_IMAGE_PNG = 0,
  PDF_IMAGE_JPEG = 1,
  PDF_IMAGE_PPM = 2,
  PDF_IMAGE_BMP = 3,
  PDF_IMAGE_UNKNOWN = 4,
};

struct pdf_PngHeader {
  u32 Width, Height;
  u8 BitDepth, ColourType, Compression, Filter, Interlace;
};
struct pdf_JpegHeader {
  i32 Components;
};
// The 32 bytes after "BM", little-endian, as stored.
struct __attribute__((packed)) pdf_BmpHeader {
  u32 FileSize;
  u32 Reserved;
  u32 DataOffset;
  u32 HeaderSize;
  i32 Width;
  i32 Height;
  u16 Planes;
  u16 BitsPerPixel;
  u32 Compression;
};
static_assert(sizeof(pdf_BmpHeader) == 32);
static_assert(offsetof(pdf_BmpHeader, Width) == 16);
static_assert(offsetof(pdf_BmpHeader, Compression) == 28);
enum pdf_PpmColourSpace : u32 { PDF_PPM_RGB = 0, PDF_PPM_GREY = 1 };
struct pdf_PpmHeader {
  u64 Size;        // pixel bytes
  u64 DataOffset;  // the line after the size line
  u32 ColourSpace;
};

struct pdf_ImageInfo {
  i32 Format;  // pdf_ImageFormat
  u32 Width, Height;
  union {
    pdf_PngHeader Png;
    pdf_JpegHeader Jpeg;
    pdf_BmpHeader Bmp;
    pdf_PpmHeader Ppm;
  };
};

ORV_API i32 pdf_parse_image_header(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size);
ORV_API i32 pdf_PpmHeaderParse(pdf_ImageInfo* info, const u8* data, size_t length, char* err, size_t err_size);
ORV_API i32 pdf_add_image_data(pdf_Document* pdf, pdf_Object* page, const u8* data, size_t length, f32 x, f32 y,
                               f32 display_width, f32 display_height);
ORV_API i32 pdf_add_image_file(pdf_Document* pdf, pdf_Object* page, const char* path, f32 x, f32 y,
                               f32 display_width, f32 display_height);
ORV_API i32 pdf_add_rgb24(pdf_Document* pdf, pdf_Object* page, const u8* pixels, u32 width, u32 height, f32 x, f32 y,
                          f32 display_width, f32 display_height);
ORV_API i32 pdf_add_grayscale8(pdf_Document* pdf, pdf_Object* page, const u8* pixels, u32 width, u32 height, f32 x,
                               f32 y, f32 display_width, f32 display_height);
ORV_API i32 pdf_ImageDisplaySize(pdf_Document* pdf, f32 image_width, f32 image_height, f32* display_width,
                                 f32* display_height);
ORV_API i32 pdf_ImagePlace(pdf_Document* pdf, pdf_Object* page, pdf_Object* image, f32 x, f32 y, f32 display_width,
                           f32 display_height);
// pdf_ImageDisplaySize, then pdf_ImagePlace with the size found.
ORV_API i32 pdf_ImageSizeAndPlace(pdf_Document* pdf, pdf_Object* page, pdf_Object* image, f32 image_width,
                                  f32 image_height, f32 x, f32 y, f32 display_width, f32 display_height);
ORV_API i32 pdf_PpmImageAdd(pdf_Document* pdf, pdf_Object* page, const pdf_ImageInfo* info, const u8* data,
                            size_t length, f32 x, f32 y, f32 display_width, f32 display_height);

// ---- PDF status report -------------------------------------------------------
// The caller's record carrying the report's metrics (points); the report sets
// them itself before anything else.
struct Hra7_Ta__PdfReport {
  f32 Unit;
  f32 Width;
  f32 Height;
};
static_assert(sizeof(Hra7_Ta__PdfReport) == 12);
static_assert(offsetof(Hra7_Ta__PdfReport, Height) == 8);

// Writes "Orvanta_Report.pdf" into folder, reading its images (and the
// optional body text "Orvanta_Report_Body.txt") from the same folder.
// Returns 1 once the file is saved, 0 after a logged failure (no file left).
ORV_API int Hra7_Ta__PDF__Chy_y__KoRi(HriKx_v* ctx, Hra7_Ta__PdfReport* metrics, const char* folder);
ORV_API int Hra7_Ta__PDF__ReportError(HriKx_v* ctx, pdf_Document* pdf);
ORV_API i32 Hra7_Ta__PDF__AddImageLogged(HriKx_v* ctx, pdf_Document* pdf, const char* file_name);
ORV_API i32 Hra7_Ta__PDF__UseImage(HriKx_v* ctx, pdf_Document* pdf, i32 image_number, f32 x, f32 y, f32 width,
                                   f32 height);
ORV_API int Hra7_Ta__PDF__CellGrid(HriKx_v* ctx, const Hra7_Ta__PdfReport* metrics, pdf_Document* pdf, u32 columns,
                                   u32 rows, f32 left, f32 bottom, f32 total_width, f32 total_height);

// ---------------------------------------------------------------------------
// Hooks without work yet: each logs "Fn STUB_ONLY = <its name>" (code 45) and
// answers 0. The picture writer takes (capture source, image type, folder,
// folder room, name, name room, extension, channels).
ORV_API int Hra7_Ta__Goal__Sync_Yz_wq(HriKx_v* ctx, u32 zero);
ORV_API int Hra7_Ta__KeKri__Clear_Yz_wq(HriKx_v* ctx, u32 a, u32 b, ...);
ORV_API int Hra7_Ta__SuJy08__JaPo_ToKz__DuCho_Yz_wq(HriKx_v* ctx, const void* source, u32 type, char* folder,
                                                    u32 folder_room, char* name, u32 name_room, const char* extension,
                                                    u32 channels);

// ---------------------------------------------------------------------------
// Media import. An imported asset is a lane-2 record whose tail past the
// collection-record frame holds its media replica fields.
struct HriKx_v;
struct Hra6_Ku__SuKo_t;
constexpr u32 HRA7_REPLICA_OFFSET = 608;
struct Hra7_Ta__MediaReplica {
  u64 Format;          // the caller's format word (provider << 16 | format code)
  u16 Flags;           // bit 0: video
  u16 Flags2;          // bit 4: first tile count below the second
  u16 Marker;          // one-shot marker, 1 when made
  u16 Spare;
  u32 TileCounts[2];
  u32 SampleArea;
  u32 AssetType;       // 142 imported media, 137 asset, 465 scene
  u64 Zero;            // 0 when made
  u64 NameCopy;        // the record's second word when made
  u32 Pair[2];         // 11 and 27 when made
  u32 Counts[2];       // filled by the font back end
};
static_assert(sizeof(Hra7_Ta__MediaReplica) == 64);
static_assert(offsetof(Hra7_Ta__MediaReplica, Flags) == 8);
static_assert(offsetof(Hra7_Ta__MediaReplica, Flags2) == 10);
static_assert(offsetof(Hra7_Ta__MediaReplica, TileCounts) == 16);
static_assert(offsetof(Hra7_Ta__MediaReplica, AssetType) == 28);
static_assert(offsetof(Hra7_Ta__MediaReplica, NameCopy) == 40);
static_assert(offsetof(Hra7_Ta__MediaReplica, Pair) == 48);

// The file's base: what follows the path's last "/" that has a character
// after it ("a/b/" gives "b/").
ORV_API const char* Hra7_Ta__MediaBase(const char* path);
// The asset name: "Dfmt__" for provider 13, "Dmini__" for 14, then the base.
ORV_API void Hra7_Ta__MediaName(char* out, u32 room, u32 format, const char* base);
// Imports path.extension as an asset item of the current package (reused
// when its texts match, or the reuse record's second u32 names one): the
// item's identifier, or 0 with the brain's status set.
ORV_API u32 Hra7_Ta__JaGro__TxCho(HriKx_v* ctx, u32 value, u32 type, u32 type2, u32 count, const char* path,
                                  const char* extension, const char* folder, u32 video, const u32* grid_counts,
                                  const char* grid_path, const void* reuse, u32 format, u32 dimensions);
// Imports the N-th media file of the entry's kind: {0, item} as a u64 (also
// stored in the entry), or 0 when no file was found.
ORV_API u64 Hra6_Ku__HraSuKo__ToKz_TxCho(HriKx_v* ctx, Hra6_Ku__SuKo_t* entry);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Yi(HriKx_v* ctx);
// Image formats: not read or written here; 22 (kind 36: unfinished-path report).
ORV_API u32 Hra7_Ta__JaKu__TaSzDx_Chy(HriKx_v* ctx, const void* unused, u32 kind);
ORV_API u32 Hra7_Ta__JaKu__TaSzDx_My(void);
ORV_API u32 Hra7_Ta__JaKu__TaSzDx__Sme(HriKx_v* ctx, const void* a, u32 kind, const void* b, const void* c,
                                       const char* folder, const char* name);

// ---------------------------------------------------------------------------
// The HTML log page's parts. The script writers copy their script (a format:
// "%%" gives "%") into out and answer the length written + 1; a script that
// does not fit is cut (the sorts' shared part is copied whole or not at all).
ORV_API const char* const Hra7_Ta__HTML__CSS__Sheet;  // the style sheet format (%s: background address)
ORV_API int Hra7_Ta__HTML__CSS__Cha(HriKx_v* ctx, FILE* stream, u32 unused, const char* background);
ORV_API u32 Hra7_Ta__HTML__JS__BEEP__Fo_wu(HriKx_v* ctx, char* out, u32 size);
ORV_API u32 Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu(HriKx_v* ctx, char* out, u32 size);
ORV_API u32 Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu(HriKx_v* ctx, char* out, u32 size);
ORV_API u32 Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu(HriKx_v* ctx, char* out, u32 size);
ORV_API u32 Hra7_Ta__HTML__JS__CANV_FILL__Fo_wu(HriKx_v* ctx, char* out, u32 size, ...);
// The embedded media as base64 text, made once: the 525 x 373 PNG picture,
// the beep (WAV) and the page's sound (MP3).
ORV_API const char* Hra7_Ta__HTML__PicturePng64(void);
ORV_API const char* Hra7_Ta__HTML__BeepWav64(void);
ORV_API const char* Hra7_Ta__HTML__SoundMp364(void);
// Writes format with the arguments a, b, a.
ORV_API int Hra7_Ta__Html_TaBra64__ChaSpo(HriKx_v* ctx, FILE* stream, const char* format, const char* a,
                                          const char* b, u32 unused);
// The embedded media into the page stream: mode 0 the picture, 1 the sound
// and the picture, any other nothing.
ORV_API void Hra7_Ta__HTML__TaBra64__SuDe__ChaSpo(HriKx_v* ctx, u32 unused, u32 mode);
// The inline-image tag of the export tables: prepared, not written (no image
// data reaches it). '#' (PNG) 25; '7' (GIF) and others 20; '$' (JPEG) ends
// in the unfinished-code report.
ORV_API u32 Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(HriKx_v* ctx, FILE* stream, u32 unused1, u32 type, u32 unused2,
                                                   u32 unused3, u32 width);
// PNG of width x height pixels of `channels` bytes (rows `stride` bytes
// apart) into *out: one malloc'd block, the only allocation (the caller
// frees it); answers the file's size, 0 on failure (nothing allocated).
ORV_API u64 Hra7_Ta__PngEncode(const u8* pixels, u32 width, u32 height, u32 channels, u32 stride, u8** out);

// ---------------------------------------------------------------------------
// Import and export operations (operations: brain context only, answer 0).
// Capture request: row 0 of study box 0xB2 (bytes of the stored row).
constexpr u32 HRA7_CAPTURE_KIND_AT = 8;       // u32: 12 screenshot, 17 movie frame, 22 pick; 0 after a finish
constexpr u32 HRA7_CAPTURE_FLAGS_AT = 12;     // u32: bit 4 movie running, 5 fit, 6 fit orientation; mode bits 0-3, 7
constexpr u32 HRA7_CAPTURE_SCREEN_AT = 18;    // u16
constexpr u32 HRA7_CAPTURE_TAKEN_AT = 32;     // u64 captures taken
constexpr u32 HRA7_CAPTURE_WORD_AT = 40;      // u64 capture word (a pick's pixel x, y)
constexpr u32 HRA7_CAPTURE_SIZE_AT = 48;      // u32 width, height, stored twice
constexpr u32 HRA7_CAPTURE_START_AT = 64;     // f64 start of a timed capture (seconds since start)
constexpr u32 HRA7_CAPTURE_ELAPSED_AT = 72;   // f64 elapsed at the last timed capture
constexpr u32 HRA7_CAPTURE_INTERVAL_AT = 88;  // f64 seconds per timed capture
constexpr u32 HRA7_CAPTURE_TILE_KEY_AT = 136; // u64 replica tile key of the capture source
constexpr u32 HRA7_CAPTURE_PICTURES_AT = 96;  // u32 picture counter
constexpr u32 HRA7_CAPTURE_SLIDES_AT = 100;   // u32 slide counter
constexpr u32 HRA7_CAPTURE_SOURCE_AT = 192;   // u64 {index, record}: texture word, pixel-buffer record
constexpr u32 HRA7_CAPTURE_TEXTURE_AT = 192;  // u32 texture word of kinds 12 and 17
constexpr u32 HRA7_CAPTURE_TARGET_AT = 196;   // u32 record that receives the pixel buffer; 0 none
constexpr u32 HRA7_CAPTURE_PICK_AT = 200;     // u32 texture word of kind 22 (the pick target)
constexpr u32 HRA7_CAPTURE_COMPLETION_AT = 208;  // u64 operation (row << 32 | column) when done
constexpr u32 HRA7_CAPTURE_SECOND_AT = 216;      // u64 second operation
// Flag word: state in bits 0-3 (5 pending, 15 done), bit 4 timed, bit 7 no tile lookup.
constexpr u32 HRA7_CAPTURE_PENDING = 5, HRA7_CAPTURE_DONE = 15;
constexpr u32 HRA7_CAPTURE_TIMED = 0x10, HRA7_CAPTURE_NO_TILE = 0x80;
// A row shorter than this is not a capture request: nothing is read or written.
constexpr u32 HRA7_CAPTURE_ROW_BYTES = 224;
static_assert(HRA7_CAPTURE_ROW_BYTES >= HRA7_CAPTURE_SECOND_AT + 8 &&
              HRA7_CAPTURE_ROW_BYTES >= HRA7_CAPTURE_SOURCE_AT + 8);
// The clone's flag word: mode 5, bits 4-6 kept.
ORV_API u32 Hra7_Ta__CaptureCloneFlags(u32 old_flags);
// Bit 10 of the capture preferences' second u16.
ORV_API bool Hra7_Ta__SlideMode(u16 preference_word);
// The clone on a capture row: screen, size (fitted when bit 5 asks), the
// timed-capture fields (32, 40, 64, 72) cleared, the flag word.
ORV_API void Hra7_Ta__CaptureClone(u8* row, u16 screen, const u32 size[2], f32 ratio);
// "Slide__Orvanta__<n>" or "Orvanta__<date>__<n>".
ORV_API u32 Hra7_Ta__ScreenshotName(char* out, u32 size, bool slide, u32 n, const char* date);
ORV_API int Hra7_Ta__Osm__JaPo_ToKz__DuCho(HriKx_v* ctx);
// The same export; when it wrote the file, its full path into path (room
// bytes), else path is empty.
ORV_API int Hra7_Ta__ScreenshotExport(HriKx_v* ctx, char* path, u32 room);
struct JaKo__Ti_t;
// The signal record's pixels (32-bit, width x height within its pixel block)
// as "<folder>/<name>.png", written to "<name>.png.part" and moved to its
// name, never over a file: a taken name takes the next number (its trailing
// number + 1, or "__1" added) and the name used is left in name (room
// bytes). name is one path component. 25 without pixels, 22 for a bad folder
// or name, 21 when it cannot be written.
ORV_API int Hra7_Ta__SignalPngWrite(HriKx_v* ctx, const JaKo__Ti_t* record, const char* folder, char* name, u32 room);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__TxChoKi__Yx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy08__JaPo__DuCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy05__PeJo__DuCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy10__WaDru__TxCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy14__BuGwe__TxCho(HriKx_v* ctx);

// Font table: state 0 idle (loaded when Item is non-zero), 9 import under
// way, 25 unreadable file (or above 64 MiB), else the failure code.
struct Hra7_Ta__FontEntry {
  const char* Name;
  u8 FileType;      // index into Hra7_Ta__FontFileTypes
  u8 State;
  u32 Item;         // font item identifier, 0 = not loaded
  u8 PointSize;
  u8 OpenerValue;   // 128
  u8 Shift;         // 3
  u16 GlyphCount;
  u16 SecondCount;
  u32 SampleArea;
};
ORV_API Hra7_Ta__FontEntry Hra7_Ta__FontTable[9];
ORV_API const char* const Hra7_Ta__FontFileTypes[14];
// "<name> <points> pts <type> Use_#<n>"; 0 for a number of 9 or more.
ORV_API u32 Hra7_Ta__FontDescription(char* out, u32 size, u32 font);
// The font item of font `font` from its file's bytes, made under the
// text-system lock (handle *lock): a lane-2 item (value 18, types 139 and
// 447) with its flag words, sample area and tile counts, glyph, sample and
// trim blocks from the back end's hooks, and the three texts. 0 when built;
// else the status (9 no item, 17, 22 no trim entries, or a hook's result),
// logged (code 190) with its phrase, and the item removed again.
ORV_API u32 Hra7_Ta__FontItemBuild(HriKx_v* ctx, i32* lock, u32 font, const char* name, const char* description,
                                   const char* failure, const char* base, const void* data, u64 size);
// The text system's lock (no owner yet: always granted, handle 0).
ORV_API i32 Hre2_Wa__Sy__YxTo__Ya_q(HriKx_v* ctx, u32 slot, u32 mode);
ORV_API i32 Hre2_Wa__Sy__YxTo__Yi(HriKx_v* ctx, u32 slot, i32 handle);
