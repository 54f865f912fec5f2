// The writer's growable pointer arrays and byte strings.
#include "Hra7_Ta.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

// Bin k starts at 1024 * (2^k - 1) and holds 1024 * 2^k entries.
static i32 FlexBin(i32 index, i32* offset) {
  i32 k = 0;
  i64 start = 0;
  // Index 5000 passes bin 0 (0 to 1023) and bin 1 (1024 to 3071) and lands in bin 2 at offset 5000
  // - 3072 = 1928.
  while (k < PDF_FLEX_MAX_BINS) {
    i64 size = (i64)1024 << k;
    if (index < start + size) {
      *offset = (i32)(index - start);
      return k;
    }
    start += size;
    ++k;
  }
  return -1;
}

// Stores the pointer without touching ItemCount, so a slot at or past the count stays hidden from
// pdf_FlexArrayGet until an append raises the count over it.
i32 pdf_FlexArraySet(pdf_FlexArray* array, i32 index, void* item) {
  if (index < 0) return -EINVAL;
  i32 offset = 0;
  i32 bin = FlexBin(index, &offset);
  if (bin < 0) return -EINVAL;
  // The table grows one entry at a time, and BinCount rises only after realloc succeeds, so a
  // failure leaves the array usable. New entries start null, which marks a bin as not yet
  // allocated.
  while (array->BinCount <= bin) {
    void*** bins = (void***)realloc(array->Bins, sizeof(void**) * (size_t)(array->BinCount + 1));
    if (!bins) return -ENOMEM;
    array->Bins = bins;
    array->Bins[array->BinCount++] = nullptr;
  }
  if (!array->Bins[bin]) {
    // A bin never moves once allocated; only the table of bins does. Zeroed memory makes slots
    // that were never set read back as null.
    array->Bins[bin] = (void**)calloc((size_t)1024 << bin, sizeof(void*));
    if (!array->Bins[bin]) return -ENOMEM;
  }
  array->Bins[bin][offset] = item;
  return 0;
}

void* pdf_FlexArrayGet(const pdf_FlexArray* array, i32 index) {
  if (index < 0 || index >= array->ItemCount) return nullptr;
  i32 offset = 0;
  i32 bin = FlexBin(index, &offset);
  if (bin < 0 || bin >= array->BinCount || !array->Bins[bin]) return nullptr;
  return array->Bins[bin][offset];
}

// Returns the new item's index, or a negative error with the count unchanged.
i32 pdf_FlexArrayAppend(pdf_FlexArray* array, void* item) {
  i32 index = array->ItemCount;
  i32 r = pdf_FlexArraySet(array, index, item);
  if (r < 0) return r;
  array->ItemCount = index + 1;
  return index;
}

// Frees the bins and their table but not the items, which stay with the caller. The array ends up
// empty and can be filled again.
void pdf_FlexArrayFree(pdf_FlexArray* array) {
  for (i32 k = 0; k < array->BinCount; ++k) free(array->Bins[k]);
  free(array->Bins);
  array->Bins = nullptr;
  array->BinCount = 0;
  array->ItemCount = 0;
}

// The pointer holds only until the next append, which may move the text from the inline buffer to
// the heap or reallocate it.
const char* pdf_DstrData(const pdf_Dstr* s) { return s->Heap ? s->Heap : s->Inline; }
size_t pdf_DstrLength(const pdf_Dstr* s) { return s->Used; }

void pdf_DstrFree(pdf_Dstr* s) {
  free(s->Heap);
  s->Heap = nullptr;
  s->Capacity = 0;
  s->Used = 0;
  s->Inline[0] = 0;
}

// Room for n more bytes and the NUL; the heap copy keeps 4096 bytes spare.
static bool DstrReserve(pdf_Dstr* s, size_t n) {
  size_t needed = s->Used + n + 1;
  if (!s->Heap) {
    if (needed <= sizeof s->Inline) return true;
    char* heap = (char*)malloc(needed + 4096);
    if (!heap) return false;
    memcpy(heap, s->Inline, s->Used + 1);
    s->Heap = heap;
    s->Capacity = needed + 4096;
    return true;
  }
  if (needed <= s->Capacity) return true;
  // The result goes into its own variable so that a failed realloc leaves the old text in place
  // and still owned.
  char* heap = (char*)realloc(s->Heap, needed + 4096);
  if (!heap) return false;
  s->Heap = heap;
  s->Capacity = needed + 4096;
  return true;
}

void pdf_DstrAppendBytes(pdf_Dstr* s, const char* bytes, size_t n) {
  if (!DstrReserve(s, n)) return;
  char* data = s->Heap ? s->Heap : s->Inline;
  if (n) memcpy(data + s->Used, bytes, n);
  s->Used += n;
  data[s->Used] = 0;
}

void pdf_DstrAppendText(pdf_Dstr* s, const char* text) { pdf_DstrAppendBytes(s, text, strlen(text)); }

i32 pdf_DstrPrintf(pdf_Dstr* s, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const u64 n = Hre7_Me__FormatLength_v(small, (u32)sizeof small, format, args);
  va_end(args);
  if (n >= INT32_MAX) {
    va_end(again);
    return -EINVAL;
  }
  // The length excludes the NUL, so 511 characters fit the small buffer and 512 take the path
  // below.
  if ((size_t)n < sizeof small) {
    va_end(again);
    if (!DstrReserve(s, (size_t)n)) return -ENOMEM;
    pdf_DstrAppendBytes(s, small, (size_t)n);
    return 0;
  }
  if (!DstrReserve(s, (size_t)n)) {
    va_end(again);
    return -ENOMEM;
  }
  char* data = s->Heap ? s->Heap : s->Inline;
  // The first pass used up args, so the copy taken beforehand feeds this one, which formats
  // straight into the reserved tail.
  Hre7_Me__FormatLength_v(data + s->Used, (u32)n + 1, format, again);
  va_end(again);
  s->Used += (size_t)n;
  data[s->Used] = 0;
  return 0;
}
