// Finding a text's group and bytes with every bound tested first: a text
// reference comes from records and files, so a missing package, collection or
// group, a group that reaches outside its item block and a group never written
// (a fill pattern) all read as a missing text instead of a fatal stop.
#pragma once

#include "TextValues.h"

namespace hrx2_tz_text {

// The collection record of a text collection, its package loaded through the
// loader operation when it is registered but not in memory; null when it is
// not there or has no 16-byte group block.
JxKo__Ti_t* Collection(HriKx_v* ctx, u32 collection);

// A text's group, its block loaded and stamped (touched when asked); null
// when missing or unsound (the unsound cases are logged once per call).
JxRe__Ti_t* Group(HriKx_v* ctx, JxKo__Ti_t* c, u32 collection, u32 group, u32 touch);

// The first byte of a sound group's room (the item block loaded); null for a
// room of 0 or a block that does not load.
u8* Bytes(HriKx_v* ctx, JxKo__Ti_t* c, u32 collection, const JxRe__Ti_t* g, u32 touch);

// The reference a byte lookup reads: a zero collection half is group 0 of
// the language texts.
inline u64 ForBytes(u64 reference) {
  return DruVy_Collection(reference) ? reference : DruVy_Make(DRUVY_LANGUAGE_COLLECTION, 0);
}

}  // namespace hrx2_tz_text
