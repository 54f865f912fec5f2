// Pages, content streams, bookmarks and links of a PDF document.
#include "Hra7_Ta.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

// Builds the page side of the document: pages, their content streams, bookmarks and links. Each
// item is a new object from pdf_ObjectAdd, then hooked into the array of its owner: the page's
// contents, the page's annotations or the parent bookmark's children. For streams, bookmarks,
// links and page sizes a null page means the last page, so a page must exist before they are used.
pdf_Object* pdf_append_page(pdf_Document* pdf) {
  pdf_Object* page = pdf_ObjectAdd(pdf, PDF_OBJ_PAGE);
  if (!page) return nullptr;
  page->Page.Width = pdf->Width;
  page->Page.Height = pdf->Height;
  return page;
}

// Pages count from 1 and are found by walking the list, so the time taken grows with the page
// number.
pdf_Object* pdf_get_page(pdf_Document* pdf, i32 page_number) {
  if (page_number < 1) {
    pdf_ErrorSet(pdf, -EINVAL, "page number must be >= 1");
    return nullptr;
  }
  pdf_Object* page = pdf->First[PDF_OBJ_PAGE];
  for (i32 i = 1; page && i < page_number; ++i) page = page->Next;
  if (!page) pdf_ErrorSet(pdf, -EINVAL, "no such page");
  return page;
}

i32 pdf_page_set_size(pdf_Document* pdf, pdf_Object* page, f32 width, f32 height) {
  if (!page) page = pdf->Last[PDF_OBJ_PAGE];
  if (!page || page->Kind != PDF_OBJ_PAGE) return pdf_ErrorSet(pdf, -EINVAL, "Invalid PDF page");
  page->Page.Width = width;
  page->Page.Height = height;
  return 0;
}

// Returns the stream's index in the page's contents, or a negative error.
i32 pdf_StreamAdd(pdf_Document* pdf, pdf_Object* page, const char* content) {
  if (!page) page = pdf->Last[PDF_OBJ_PAGE];
  if (!page) return pdf_ErrorSet(pdf, -EINVAL, "Invalid pdf page");
  size_t len = strlen(content);
  while (len > 0 && (content[len - 1] == '\r' || content[len - 1] == '\n')) --len;
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_STREAM);
  if (!obj) return pdf->ErrorCode;
  // /Length counts the content without its trailing line ends; the line end before "endstream" is
  // not part of it.
  pdf_DstrPrintf(&obj->Stream, "<< /Length %zu >>stream\r\n", len);
  pdf_DstrAppendBytes(&obj->Stream, content, len);
  pdf_DstrAppendText(&obj->Stream, "\r\nendstream\r\n");
  i32 index = pdf_FlexArrayAppend(&page->Page.Contents, obj);
  if (index < 0) return pdf_ErrorSet(pdf, index, "Unable to add content stream: %s", strerror(-index));
  return index;
}

// Takes the freshly made outline out again; its slot stays empty.
static void OutlineRemove(pdf_Document* pdf, pdf_Object* outline) {
  pdf_FlexArraySet(&pdf->Objects, outline->Number, nullptr);
  // Both ends of the list may point at the object being removed, so they are cleared and found
  // again by a scan in index order.
  pdf->First[PDF_OBJ_OUTLINE] = nullptr;
  pdf->Last[PDF_OBJ_OUTLINE] = nullptr;
  for (i32 i = 0; i < pdf->Objects.ItemCount; ++i) {
    pdf_Object* obj = pdf_ObjectGet(pdf, i);
    if (!obj || obj->Kind != PDF_OBJ_OUTLINE) continue;
    if (!pdf->First[PDF_OBJ_OUTLINE]) pdf->First[PDF_OBJ_OUTLINE] = obj;
    pdf->Last[PDF_OBJ_OUTLINE] = obj;
  }
  // Freed last, once the object array and the list ends no longer hold it.
  free(outline);
}

i32 pdf_add_bookmark(pdf_Document* pdf, pdf_Object* page, i32 parent, const char* title) {
  if (!page) page = pdf->Last[PDF_OBJ_PAGE];
  if (!page) return pdf_ErrorSet(pdf, -EINVAL, "Unable to add bookmark, no pages available");
  pdf_Object* outline = nullptr;
  // The first bookmark brings the outline object with it; if the bookmark then cannot be made, the
  // outline is taken out again.
  if (!pdf->First[PDF_OBJ_OUTLINE]) {
    outline = pdf_ObjectAdd(pdf, PDF_OBJ_OUTLINE);
    if (!outline) return pdf->ErrorCode;
  }
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_BOOKMARK);
  if (!obj) {
    if (outline) OutlineRemove(pdf, outline);
    return pdf->ErrorCode;
  }
  strncpy(obj->Bookmark.Title, title ? title : "", sizeof obj->Bookmark.Title - 1);
  obj->Bookmark.Page = page;
  // A negative parent makes a top-level bookmark. The number returned is what a later call passes
  // as parent to nest under it.
  if (parent < 0) return obj->Number;
  pdf_Object* up = pdf_ObjectGet(pdf, parent);
  if (!up || up->Kind != PDF_OBJ_BOOKMARK)
    return pdf_ErrorSet(pdf, -EINVAL, "Invalid parent ID %d supplied", parent);
  i32 r = pdf_FlexArrayAppend(&up->Bookmark.Children, obj);
  if (r < 0) return pdf_ErrorSet(pdf, r, "Unable to add bookmark: %s", strerror(-r));
  // Set after the append has succeeded, so both directions of the link agree.
  obj->Bookmark.Parent = up;
  return obj->Number;
}

i32 pdf_add_link(pdf_Document* pdf, pdf_Object* page, pdf_Object* target_page, f32 x, f32 y, f32 width,
                 f32 height, f32 target_x, f32 target_y) {
  if (!page) {
    page = pdf->Last[PDF_OBJ_PAGE];
    if (!page) return pdf_ErrorSet(pdf, -EINVAL, "Unable to add link, no pages available");
  }
  // The target has no default, unlike the page that carries the link.
  if (!target_page) return pdf_ErrorSet(pdf, -EINVAL, "Unable to link, no target page");
  pdf_Object* obj = pdf_ObjectAdd(pdf, PDF_OBJ_LINK);
  if (!obj) return pdf->ErrorCode;
  obj->Link.Llx = x;
  obj->Link.Lly = y;
  // The rectangle is kept as two corners: x 10 and width 50 give a right edge of 60.
  obj->Link.Urx = x + width;
  obj->Link.Ury = y + height;
  obj->Link.Target = target_page;
  obj->Link.TargetX = target_x;
  obj->Link.TargetY = target_y;
  i32 r = pdf_FlexArrayAppend(&page->Page.Annotations, obj);
  if (r < 0) return pdf_ErrorSet(pdf, r, "Unable to add link: %s", strerror(-r));
  return obj->Number;
}
