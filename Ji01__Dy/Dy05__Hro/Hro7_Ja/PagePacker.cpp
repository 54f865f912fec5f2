#include <stdio.h>
#include <string.h>

#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "TextValues.h"

// Shelf packing: items go left to right along a shelf and each is lifted onto
// every item of the page already placed under its span. Looking only at the
// shelf just below (and the page only when that shelf has nothing there) lets
// a wide item land across a taller one of an older shelf, so the lift looks at
// the whole page; where that narrow look found no overlap the positions are
// the same.

namespace {
constexpr u32 kLogError = Orvanta__LogCode(5, 7, 7);

u32 u32At(const void* record, u32 offset) {
  u32 v;
  memcpy(&v, (const u8*)record + offset, 4);
  return v;
}
const KuTi* Frames(const Hro7_Ja__PackState* s) { return (const KuTi*)((const u8*)s->Record + HRO7_JA__SIGNAL_FRAMES); }
Hro7_Ja__GridFrame* Frame(const Hro7_Ja__PackState* s, u32 index) {
  return (Hro7_Ja__GridFrame*)(s->Elements + (u64)index * Frames(s)->ElementSize);
}
// Item frames may be 20 bytes (1-D); the packer writes the 24-byte form only
// where the element holds it.
void Clear(const Hro7_Ja__PackState* s, u32 index) {
  u32 size = Frames(s)->ElementSize;
  memset(Frame(s, index), 0, size < 24 ? size : 24);
}

u32 Lift(const Hro7_Ja__PackState* s, u32 x, u32 w) {
  u32 y = 0;
  for (u32 k = s->PageStart; k < s->ItemIndex; ++k) {
    const Hro7_Ja__GridFrame* f = Frame(s, k);
    if (f->Marker != 7 || f->Size[1] == 0) continue;
    if (f->X < x + w && x < (u32)f->X + f->Size[0] && (u32)f->Y + f->Size[1] > y) y = f->Y + f->Size[1];
  }
  return y;
}

// Page frames grow upward from the first page index: one past the frame
// block, or one that would land on an item frame still to be placed, is
// refused rather than written.
Hro7_Ja__GridFrame* PageFrame(HriKx_v* ctx, const Hro7_Ja__PackState* s) {
  u32 index = s->FirstPageIndex + s->PageCount;
  const KuTi* block = Frames(s);
  if (index < s->FirstPageIndex || index >= block->HrxKuHi || index < s->ItemIndex || block->ElementSize < 24) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kLogError, "Hro7_Ja page frame %u refused: capacity %u, next item %u", index, block->HrxKuHi,
              s->ItemIndex);
    return nullptr;
  }
  return Frame(s, index);
}
}  // namespace

void Hro7_Ja__TaWaGry__Smz_Ya(void*, Hro7_Ja__PackState* s, void* record, u8* elements, u32 first_page_index,
                              u32 text_store) {
  memset(s, 0, sizeof *s);
  s->Record = record;
  s->Elements = elements;
  s->FirstPageIndex = first_page_index;
  s->TextStore = text_store;
  s->PageWidth = u32At(record, HRO7_JA__SIGNAL_WIDTH);
  s->PageHeight = u32At(record, HRO7_JA__SIGNAL_HEIGHT);
}

void Hro7_Ja__TaWaGry__JaVz_Cha(HriKx_v* ctx, Hro7_Ja__PackState* s) {
  u32 width = s->UsedWidth > s->UsedHeight ? s->UsedWidth : s->UsedHeight;
  u32 size = s->UsedHeight * width;
  if (Hro7_Ja__GridFrame* page = PageFrame(ctx, s)) {
    const KuTi* block = Frames(s);
    if (block->Part8Offset >= 24 && block->Part8Offset + 8u <= block->ElementSize) {
      u8* name = (u8*)page + block->Part8Offset;
      // The name part need not be 8-aligned: the creator fills a copy.
      char text[96];
      const int n = snprintf(text, sizeof text, "Page_#%d", (int)(s->PageCount + 1));
      u64 reference = DruVy_Make(s->TextStore, 0);
      Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, &reference, text, (u32)n + 1);
      memcpy(name, &reference, 8);
    }
    page->Word0 = s->StorageOffset;
    page->Word1 = size;
    page->X = page->Y = page->Z = 0;
    page->Marker = 1;
    page->Size[0] = width & 0xFFFF;
    page->Size[1] = s->UsedHeight & 0xFFFF;
  }
  s->StorageOffset += (size + 7) & ~7u;
  s->Cursor = 0;
  s->PageCount += 1;
  s->PreviousShelfStart = s->ShelfStart = s->PageStart = s->ItemIndex;
  s->UsedWidth = s->UsedHeight = 0;
}

void Hro7_Ja__TaWaGry__JaKu_Cha(HriKx_v* ctx, Hro7_Ja__PackState* s) {
  const u32 w = s->ItemWidth, h = s->ItemHeight, PW = s->PageWidth, PH = s->PageHeight;
  if (w > PW || h > PH || (u64)w * h == 0) {
    Clear(s, s->ItemIndex++);
    return;
  }
  u32 x = s->Cursor;
  if ((u64)x + w >= PW) {
    s->PreviousShelfStart = s->ShelfStart;
    s->ShelfStart = s->ItemIndex;
    s->Cursor = x = 0;
  }
  u32 y = Lift(s, x, w);
  if ((u64)y + h >= PH) {
    Hro7_Ja__TaWaGry__JaVz_Cha(ctx, s);
    x = y = 0;
  }
  Hro7_Ja__GridFrame* f = Frame(s, s->ItemIndex);
  Clear(s, s->ItemIndex);
  f->Word0 = s->FirstPageIndex + s->PageCount;
  f->X = (u16)x;
  f->Y = (u16)y;
  f->Marker = 7;
  f->Size[0] = w;
  if (Frames(s)->ElementSize >= 24) f->Size[1] = h;
  s->Cursor = x + w;
  if (x + w > s->UsedWidth) s->UsedWidth = x + w;
  if (y + h > s->UsedHeight) s->UsedHeight = y + h;
  s->ItemIndex++;
}

void Hro7_Ja__PackResult(HriKx_v*, void* record, u32 page_count, u32 first_page_index) {
  if (!record) return;
  memcpy((u8*)record + JAKO_PAGE_COUNT, &page_count, 4);
  memcpy((u8*)record + JAKO_FIRST_PAGE, &first_page_index, 4);
}

void Hro7_Ja__TaWaGry__Smz_Yi(HriKx_v* ctx, Hro7_Ja__PackState* s) {
  Hro7_Ja__TaWaGry__JaVz_Cha(ctx, s);
  Hro7_Ja__PackResult(ctx, s->Record, s->PageCount, s->FirstPageIndex);
}
