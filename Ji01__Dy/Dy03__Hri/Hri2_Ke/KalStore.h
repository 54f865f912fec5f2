// What the parse steps share about the stores and the buffers: the bounded
// element fetch, the text-value write and the bounded append into a buffer.
#pragma once

#include <string.h>

#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "TextValues.h"

namespace kal {

// Element index of an open collection, or none: no element type, elements
// smaller than the caller reads, or an index the block does not hold. A
// missing element skips its step and is no failure of the parse.
inline u8* Element(HriKx_v* ctx, JxKo__Ti_t* record, u32 id, u32 index, u32 touch, u32 size) {
  if (!record->ItemTypeCopy || record->JxKz_KuTi.ElementSize < size) return nullptr;
  const i32 status = ctx->Status;
  u8* e = (u8*)KuTi__TiYy__Frz_p(ctx, &record->JxKz_KuTi, id, Tx_TiJy__JxKz_k, index, touch);
  if (!e) ctx->Status = status;
  return e;
}

// Writes text into a text value. The shared fall-back text, a reference
// without a collection and one into the collection the caller holds (its
// gate is taken) are never written.
inline void WriteText(HriKx_v* ctx, u64 text, const char* utf8, u32 held) {
  const u32 collection = DruVy_Collection(text);
  if (text == DRUVY_FALLBACK || !collection || collection == held) return;
  const i32 status = ctx->Status;
  Hrx2_Tz__DruVy__Chy_utf8(ctx, collection, DruVy_Group(text), utf8, &KAL__TextView);
  ctx->Status = status;
}

// Copies text into a 16 KiB buffer at start, cut to the room left (the
// buffer's last byte stays its NUL) on a character boundary. Answers the
// end. A cut text has NULs up to the last byte behind it; a later text gets
// no more than the one to three bytes a character cut away left.
inline u16 Append(char* buffer, u32 start, const char* text) {
  const u32 last = KAL_BUFFER_BYTES - 1;
  if (start > last) start = last;
  u32 n = (u32)strnlen(text, last - start + 1);
  if (n > last - start) {
    n = last - start;
    while (n > 0 && ((u8)text[n] & 0xC0) == 0x80) --n;
    memcpy(buffer + start, text, n);
    memset(buffer + start + n, 0, last - start - n + 1);
    // Where the text ends, not the buffer's last byte: no offset may point
    // past the text.
    return (u16)(start + n);
  }
  memcpy(buffer + start, text, n + 1);
  return (u16)(start + n);
}

}  // namespace kal
