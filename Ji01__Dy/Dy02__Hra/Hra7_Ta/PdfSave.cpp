// Writes a PDF document as a PDF 1.3 file: header, objects, cross-reference
// table and trailer, every line ending in CR LF.
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

struct Writer {
  FILE* Fp;
  u64 Offset;  // bytes written so far
};

void Put(Writer* w, const char* bytes, size_t n) {
  if (n == 0) return;
  fwrite(bytes, 1, n, w->Fp);
  w->Offset += n;
}

__attribute__((format(printf, 2, 3))) void Out(Writer* w, const char* format, ...) {
  char small[1024];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const u64 n = Hre7_Me__FormatLength_v(small, (u32)sizeof small, format, args);
  va_end(args);
  if (n < sizeof small) {
    Put(w, small, (size_t)n);
  } else if (n < INT32_MAX) {
    char* big = (char*)malloc((size_t)n + 1);
    if (big) {
      Hre7_Me__FormatLength_v(big, (u32)n + 1, format, again);
      Put(w, big, (size_t)n);
      free(big);
    }
  }
  va_end(again);
}

// A text as the body of a literal string: parentheses and backslashes are
// escaped and control bytes written as octal, so no text can end the string.
void PutEscaped(Writer* w, const char* text) {
  char buf[8];
  for (const u8* p = (const u8*)text; *p; ++p) {
    u8 c = *p;
    if (c == '(' || c == ')' || c == '\\') {
      buf[0] = '\\';
      buf[1] = (char)c;
      Put(w, buf, 2);
    } else if (c < 0x20 || c == 0x7F) {
      Put(w, buf, Utf8_ChyBry__Fo_wu(buf, sizeof buf, "\\%03o", c) - 1);
    } else {
      Put(w, (const char*)p, 1);
    }
  }
}

u64 HashBytes(u64 h, const void* data, size_t n) {
  const u8* p = (const u8*)data;
  const u64 top = 0x7FFFFFFFFFFFFFFFull;
  for (size_t i = 0; i < n; ++i) h = ((h << 5) & top & ~0x1Full) + (h & top) + p[i];
  return h;
}

i32 Descendants(const pdf_Document* pdf, const pdf_Object* bookmark, int depth) {
  // Children are always created after their parent, so the tree has no
  // cycles; the depth bound only guards the stack.
  if (depth > 1000) return 0;
  i32 count = bookmark->Bookmark.Children.ItemCount;
  for (i32 i = 0; i < bookmark->Bookmark.Children.ItemCount; ++i) {
    const pdf_Object* child = (const pdf_Object*)pdf_FlexArrayGet(&bookmark->Bookmark.Children, i);
    if (child) count += Descendants(pdf, child, depth + 1);
  }
  return count;
}

void InfoBody(Writer* w, const pdf_Info* info) {
  static const char* const keys[6] = {"Creator", "Producer", "Title", "Author", "Subject", "CreationDate"};
  const char* fields[6] = {info->Creator, info->Producer, info->Title, info->Author, info->Subject, info->Date};
  Out(w, "<<\r\n");
  for (int i = 0; i < 6; ++i) {
    if (!fields[i][0]) continue;
    Out(w, "  /%s (%s", keys[i], i == 5 ? "D:" : "");
    PutEscaped(w, fields[i]);
    Out(w, ")\r\n");
  }
  Out(w, ">>\r\n");
}

void PageBody(Writer* w, const pdf_Document* pdf, const pdf_Object* page) {
  Out(w, "<<\r\n  /Type /Page\r\n  /Parent %d 0 R\r\n", pdf->First[PDF_OBJ_PAGES]->Number);
  Out(w, "  /MediaBox [0 0 %f %f]\r\n", (f64)page->Page.Width, (f64)page->Page.Height);
  Out(w, "  /Resources <<\r\n    /Font <<\r\n");
  for (const pdf_Object* font = pdf->First[PDF_OBJ_FONT]; font; font = font->Next)
    Out(w, "      /F%d %d 0 R\r\n", font->Font.Number, font->Number);
  Out(w, "    >>\r\n    /ExtGState <<\r\n");
  const f32 step = 1.0f / 15.0f;
  for (int i = 0; i < 16; ++i) {
    f32 opacity = (f32)(15 - i) * step;
    Out(w, "      /GS%d <</ca %f>>\r\n", i, (f64)opacity);
  }
  Out(w, "    >>\r\n");
  bool images = false;
  for (const pdf_Object* image = pdf->First[PDF_OBJ_IMAGE]; image; image = image->Next) {
    if (image->Image.Page != page) continue;
    if (!images) Out(w, "    /XObject <<");
    images = true;
    Out(w, "      /Image%d %d 0 R ", image->Number, image->Reference);
  }
  if (images) Out(w, "    >>\r\n");
  Out(w, "  >>\r\n  /Contents [\r\n");
  for (i32 i = 0; i < page->Page.Contents.ItemCount; ++i) {
    const pdf_Object* stream = (const pdf_Object*)pdf_FlexArrayGet(&page->Page.Contents, i);
    if (stream) Out(w, "%d 0 R\r\n", stream->Number);
  }
  Out(w, "]\r\n");
  if (page->Page.Annotations.ItemCount > 0) {
    Out(w, "  /Annots [\r\n");
    for (i32 i = 0; i < page->Page.Annotations.ItemCount; ++i) {
      const pdf_Object* link = (const pdf_Object*)pdf_FlexArrayGet(&page->Page.Annotations, i);
      if (link) Out(w, "%d 0 R\r\n", link->Number);
    }
    Out(w, "]\r\n");
  }
  Out(w, ">>\r\n");
}

void BookmarkBody(Writer* w, const pdf_Document* pdf, const pdf_Object* bm) {
  if (!bm->Bookmark.Page) return;
  const pdf_Object* outline = pdf->First[PDF_OBJ_OUTLINE];
  i32 parent = bm->Bookmark.Parent ? bm->Bookmark.Parent->Number : (outline ? outline->Number : 0);
  Out(w, "<<\r\n  /Dest [%d 0 R /XYZ 0 %f null]\r\n  /Parent %d 0 R\r\n  /Title (", bm->Bookmark.Page->Number,
      (f64)pdf->Height, parent);
  PutEscaped(w, bm->Bookmark.Title);
  Out(w, ")\r\n");
  const pdf_FlexArray* children = &bm->Bookmark.Children;
  if (children->ItemCount > 0) {
    const pdf_Object* first = (const pdf_Object*)pdf_FlexArrayGet(children, 0);
    const pdf_Object* last = (const pdf_Object*)pdf_FlexArrayGet(children, children->ItemCount - 1);
    Out(w, "  /First %d 0 R\r\n  /Last %d 0 R\r\n  /Count %d\r\n", first->Number, last->Number,
        Descendants(pdf, bm, 0));
  }
  for (const pdf_Object* other = bm->Prev; other; other = other->Prev) {
    if (other->Bookmark.Parent != bm->Bookmark.Parent) continue;
    Out(w, "  /Prev %d 0 R\r\n", other->Number);
    break;
  }
  for (const pdf_Object* other = bm->Next; other; other = other->Next) {
    if (other->Bookmark.Parent != bm->Bookmark.Parent) continue;
    Out(w, "  /Next %d 0 R\r\n", other->Number);
    break;
  }
  Out(w, ">>\r\n");
}

void OutlineBody(Writer* w, const pdf_Document* pdf) {
  const pdf_Object* first = pdf->First[PDF_OBJ_BOOKMARK];
  if (!first) return;
  i32 count = 0;
  const pdf_Object* last = nullptr;
  for (const pdf_Object* bm = first; bm; bm = bm->Next) {
    if (bm->Bookmark.Parent) continue;
    count += 1 + Descendants(pdf, bm, 0);
    last = bm;
  }
  Out(w, "<<\r\n  /Count %d\r\n  /Type /Outlines\r\n  /First %d 0 R\r\n  /Last %d 0 R\r\n>>\r\n", count,
      first->Number, last ? last->Number : first->Number);
}

// Writes one object's body; false for a kind the writer does not know.
bool ObjectBody(Writer* w, pdf_Document* pdf, const pdf_Object* obj) {
  switch (obj->Kind) {
    case PDF_OBJ_INFO: InfoBody(w, obj->Info); return true;
    case PDF_OBJ_STREAM: Put(w, pdf_DstrData(&obj->Stream), pdf_DstrLength(&obj->Stream)); return true;
    case PDF_OBJ_IMAGE: Put(w, pdf_DstrData(&obj->Image.Stream), pdf_DstrLength(&obj->Image.Stream)); return true;
    case PDF_OBJ_FONT:
      Out(w, "<<\r\n  /Type /Font\r\n  /Subtype /Type1\r\n  /BaseFont /%s\r\n  /Encoding /WinAnsiEncoding\r\n>>\r\n",
          obj->Font.Name);
      return true;
    case PDF_OBJ_PAGE: PageBody(w, pdf, obj); return true;
    case PDF_OBJ_BOOKMARK: BookmarkBody(w, pdf, obj); return true;
    case PDF_OBJ_OUTLINE: OutlineBody(w, pdf); return true;
    case PDF_OBJ_CATALOG: {
      Out(w, "<<\r\n  /Type /Catalog\r\n");
      if (pdf->First[PDF_OBJ_OUTLINE])
        Out(w, "  /Outlines %d 0 R\r\n  /PageMode /UseOutlines\r\n", pdf->First[PDF_OBJ_OUTLINE]->Number);
      Out(w, "  /Pages %d 0 R\r\n>>\r\n", pdf->First[PDF_OBJ_PAGES]->Number);
      return true;
    }
    case PDF_OBJ_PAGES: {
      i32 count = 0;
      Out(w, "<<\r\n  /Type /Pages\r\n  /Kids [ ");
      for (const pdf_Object* page = pdf->First[PDF_OBJ_PAGE]; page; page = page->Next, ++count)
        Out(w, "%d 0 R ", page->Number);
      Out(w, "]\r\n  /Count %d\r\n>>\r\n", count);
      return true;
    }
    case PDF_OBJ_LINK:
      Out(w,
          "<<\r\n  /Type /Annot\r\n  /Subtype /Link\r\n  /Rect [%f %f %f %f]\r\n  /Dest [%u 0 R /XYZ %f %f null]\r\n"
          "  /Border [0 0 0]\r\n>>\r\n",
          (f64)obj->Link.Llx, (f64)obj->Link.Lly, (f64)obj->Link.Urx, (f64)obj->Link.Ury,
          (u32)obj->Link.Target->Number, (f64)obj->Link.TargetX, (f64)obj->Link.TargetY);
      return true;
    default: return false;
  }
}

}  // namespace

i32 pdf_save_file(pdf_Document* pdf, FILE* fp) {
  u64 now = (u64)time(nullptr);
  Writer w{fp, 0};
  Out(&w, "%%PDF-1.3\r\n");
  static const char binary_mark[] = {'\x25', '\xC7', '\xEC', '\x8F', '\xA2', '\r', '\n'};
  Put(&w, binary_mark, sizeof binary_mark);

  const i32 slots = pdf->Objects.ItemCount;
  i32 written = 0;
  bool* done = (bool*)calloc((size_t)slots + 1, 1);
  if (!done) return pdf_ErrorSet(pdf, -ENOMEM, "Unable to allocate memory for saving");
  for (i32 i = 1; i < slots; ++i) {
    pdf_Object* obj = pdf_ObjectGet(pdf, i);
    if (!obj || obj->Kind == PDF_OBJ_NONE) continue;
    if (obj->Kind < 0 || obj->Kind >= PDF_OBJ_KIND_COUNT) {
      pdf_ErrorSet(pdf, -EINVAL, "Invalid PDF object type %d", obj->Kind);
      continue;
    }
    obj->Offset = w.Offset;
    Out(&w, "%d 0 obj\r\n", obj->Number);
    u64 body = w.Offset;
    ObjectBody(&w, pdf, obj);
    // An object without a body of its own (a re-placed image) is written as
    // null: readers take an empty object for a damaged file.
    if (w.Offset == body) Out(&w, "null\r\n");
    Out(&w, "endobj\r\n");
    done[i] = true;
    ++written;
  }

  // One line for every object number, so that each written object keeps its
  // line even when a slot was left empty.
  u64 xref = w.Offset;
  Out(&w, "xref\r\n0 %d\r\n0000000000 65535 f\r\n", slots);
  for (i32 i = 1; i < slots; ++i) {
    if (done[i])
      Out(&w, "%10.10d 00000 n\r\n", (i32)pdf_ObjectGet(pdf, i)->Offset);
    else
      Out(&w, "0000000000 00001 f\r\n");
  }
  free(done);

  u8 count_bytes[4] = {(u8)written, (u8)(written >> 8), (u8)(written >> 16), (u8)(written >> 24)};
  u8 time_bytes[8];
  for (int i = 0; i < 8; ++i) time_bytes[i] = (u8)(now >> (8 * i));
  const pdf_Object* info = pdf->First[PDF_OBJ_INFO];
  u64 id1 = HashBytes(5381, info->Info, sizeof(pdf_Info));
  id1 = HashBytes(id1, count_bytes, 4);
  u64 id2 = HashBytes(5381, time_bytes, 8);
  Out(&w, "trailer\r\n<<\r\n/Size %d\r\n/Root %d 0 R\r\n/Info %d 0 R\r\n/ID [<%16.16llx> <%16.16llx>]\r\n", slots,
      pdf->First[PDF_OBJ_CATALOG]->Number, info->Number, (unsigned long long)id1, (unsigned long long)id2);
  Out(&w, ">>\r\nstartxref\r\n%llu\r\n%%%%EOF\r\n", (unsigned long long)xref);

  // A write that did not reach the stream must not pass for a saved file.
  if (fflush(fp) != 0 || ferror(fp)) {
    int e = errno ? errno : EIO;
    return pdf_ErrorSet(pdf, -e, "Unable to write PDF data: %s", strerror(e));
  }
  return 0;
}

// Through the file layer's one save: written beside the final name and put
// in place by the durable replace (or over a file a replace cannot keep, at
// the commit), so that neither a failed save nor a power cut leaves a
// half-written document, and a file that is there keeps its mode, owner and
// links. The folder is walked to as the file requests walk to theirs.
i32 Hra7_Ta__PdfSave(HriKx_v* ctx, pdf_Document* pdf, const char* path) {
  if (!path) return pdf_save_file(pdf, stdout);
  Hra6_Ku__Replace replace;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0666);
  FILE* fp = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!fp) {
    const int e = errno;
    if (fd >= 0) Hra6_Ku__ReplaceClose(&replace, nullptr, fd, false, nullptr);
    return pdf_ErrorSet(pdf, -e, "Unable to open '%s': %s", path, strerror(e));
  }
  i32 saved = pdf_save_file(pdf, fp);
  int e = 0;
  const u32 step = Hra6_Ku__ReplaceClose(&replace, fp, -1, saved == 0, &e);
  if (step) saved = pdf_ErrorSet(pdf, -e, "Unable to %s '%s': %s", Hra6_Ku__FileStepName(step), path, strerror(e));
  return saved;
}

i32 pdf_save(pdf_Document* pdf, const char* path) { return Hra7_Ta__PdfSave(nullptr, pdf, path); }
