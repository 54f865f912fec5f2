// The PDF document: creation, objects, error recording and destruction.
#include "Hra7_Ta.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Keeps a document as one array of numbered objects, with the objects of each kind also chained in
// the order they were added. pdf_create builds the first objects through pdf_ObjectAdd and
// destroys the partial document if a step fails. The document owns its objects until pdf_destroy
// frees them. Errors are recorded in the document, a newer one replacing the older, and
// pdf_ErrorSet hands back its code so that a caller can record and return in one statement.
i32 pdf_ErrorSet(pdf_Document* pdf, i32 code, const char* format, ...) {
  if (!pdf) return code;
  char text[128];
  va_list args;
  va_start(args, format);
  // Room for 126 characters; a longer message is cut there.
  Utf8_ChyBry__Fo_wu_v(text, 127, format, args);
  va_end(args);
  memcpy(pdf->ErrorText, text, sizeof text);
  pdf->ErrorCode = code;
  return code;
}

// An empty text means no error, and *errval is then left as it was. The pointer leads into the
// document, so the next error changes the text and pdf_destroy ends it.
const char* pdf_get_err(const pdf_Document* pdf, i32* errval) {
  if (!pdf) return nullptr;
  if (!pdf->ErrorText[0]) return nullptr;
  if (errval) *errval = pdf->ErrorCode;
  return pdf->ErrorText;
}

void pdf_clear_err(pdf_Document* pdf) {
  if (!pdf) return;
  pdf->ErrorText[0] = 0;
  pdf->ErrorCode = 0;
}

f32 pdf_width(const pdf_Document* pdf) { return pdf->Width; }
f32 pdf_height(const pdf_Document* pdf) { return pdf->Height; }
f32 pdf_page_width(const pdf_Object* page) { return page->Page.Width; }
f32 pdf_page_height(const pdf_Object* page) { return page->Page.Height; }

pdf_Object* pdf_ObjectGet(const pdf_Document* pdf, i32 number) {
  return (pdf_Object*)pdf_FlexArrayGet(&pdf->Objects, number);
}

// The kind decides which member owns memory. Info may still be null if pdf_create failed half way,
// which free accepts.
static void ObjectFree(pdf_Object* obj) {
  if (!obj) return;
  switch (obj->Kind) {
    case PDF_OBJ_INFO: free(obj->Info); break;
    case PDF_OBJ_STREAM: pdf_DstrFree(&obj->Stream); break;
    case PDF_OBJ_IMAGE: pdf_DstrFree(&obj->Image.Stream); break;
    case PDF_OBJ_PAGE:
      pdf_FlexArrayFree(&obj->Page.Contents);
      pdf_FlexArrayFree(&obj->Page.Annotations);
      break;
    case PDF_OBJ_BOOKMARK: pdf_FlexArrayFree(&obj->Bookmark.Children); break;
    default: break;
  }
  free(obj);
}

pdf_Object* pdf_ObjectAdd(pdf_Document* pdf, i32 kind) {
  pdf_Object* obj = (pdf_Object*)calloc(1, sizeof(pdf_Object));
  if (!obj) {
    // Saved at once, since later calls may change errno.
    int e = errno;
    pdf_ErrorSet(pdf, -e, "Unable to allocate object %d of type %d: %s", pdf->Objects.ItemCount + 1, kind,
                 strerror(e));
    return nullptr;
  }
  obj->Kind = kind;
  i32 index = pdf_FlexArrayAppend(&pdf->Objects, obj);
  if (index < 0) {
    // The object never reached the array, so pdf_destroy would not find it.
    free(obj);
    pdf_ErrorSet(pdf, index, "Unable to allocate object %d of type %d: %s", pdf->Objects.ItemCount + 1, kind,
                 strerror(-index));
    return nullptr;
  }
  obj->Number = index;
  obj->Reference = index;
  if (kind >= 0 && kind < PDF_OBJ_KIND_COUNT) {
    // Appends to the chain of this kind; the first object of a kind becomes both First and Last.
    if (pdf->Last[kind]) {
      obj->Prev = pdf->Last[kind];
      pdf->Last[kind]->Next = obj;
    }
    pdf->Last[kind] = obj;
    if (!pdf->First[kind]) pdf->First[kind] = obj;
  }
  return obj;
}

void pdf_destroy(pdf_Document* pdf) {
  if (!pdf) return;
  for (i32 i = 0; i < pdf->Objects.ItemCount; ++i) ObjectFree(pdf_ObjectGet(pdf, i));
  pdf_FlexArrayFree(&pdf->Objects);
  free(pdf);
}

pdf_Document* pdf_create(f32 width, f32 height, const pdf_Info* info) {
  pdf_Document* pdf = (pdf_Document*)calloc(1, sizeof(pdf_Document));
  if (!pdf) return nullptr;
  pdf->Width = width;
  pdf->Height = height;
  // Takes the first place in the array ahead of the real objects; PDF reserves object number 0.
  if (!pdf_ObjectAdd(pdf, PDF_OBJ_NONE)) {
    pdf_destroy(pdf);
    return nullptr;
  }
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_INFO);
  if (!obj) {
    // The recorded error goes with the document, so the caller learns of the failure only by the
    // null.
    pdf_destroy(pdf);
    return nullptr;
  }
  obj->Info = (pdf_Info*)calloc(1, sizeof(pdf_Info));
  if (!obj->Info) {
    pdf_destroy(pdf);
    return nullptr;
  }
  if (info) {
    *obj->Info = *info;
    // The caller's fields may be filled to the last byte; ending each at index 63 keeps later
    // string reads inside it.
    obj->Info->Creator[63] = 0;
    obj->Info->Producer[63] = 0;
    obj->Info->Title[63] = 0;
    obj->Info->Author[63] = 0;
    obj->Info->Subject[63] = 0;
    obj->Info->Date[63] = 0;
  }
  if (!obj->Info->Date[0]) {
    time_t now = time(nullptr);
    struct tm tm;
    localtime_r(&now, &tm);
    strftime(obj->Info->Date, sizeof obj->Info->Date, "%Y%m%d%H%M%SZ", &tm);
  }
  if (!pdf_ObjectAdd(pdf, PDF_OBJ_PAGES) || !pdf_ObjectAdd(pdf, PDF_OBJ_CATALOG) ||
      pdf_set_font(pdf, "Times-Roman") < 0) {
    pdf_destroy(pdf);
    return nullptr;
  }
  return pdf;
}
