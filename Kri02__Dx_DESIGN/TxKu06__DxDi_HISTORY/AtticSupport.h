// What the attic builders share: the scheme they build in, the creation of a
// table collection with its index check, stored rows written by offset, the
// appends into a record's blocks and the current items of the standard lanes.
#pragma once

#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "TextValues.h"
#include "TxKu04__DxSa_SELF.h"
#include "TxKu06__DxDi_HISTORY.h"

namespace dxdi {

// The package being built: its base (package word & 0xFFC00000) and the
// culture (its text collection) item names go to.
struct Scheme {
  u32 Base;
  u32 Culture;
};
Scheme CurrentScheme(HriKx_v* ctx);

template <class T>
inline void Put(void* row, u32 offset, T value) {
  memcpy((u8*)row + offset, &value, sizeof value);
}
inline void PutF32Bits(void* row, u32 offset, u32 bits) { Put<u32>(row, offset, bits); }

// Collection `index` of DxDi__Collections, created with its capacity (and the
// group rooms and descriptors given) and, when the table checks it, its index
// checked (one nobody checks must still be made): a mismatch is the fatal
// report naming `function` and `line`. Answers the identifier.
u32 Create(HriKx_v* ctx, u32 index, const char* function, int line, u32 super_room = 0, u32 group_room = 0,
           const TaDx* supers = nullptr, const TaDx* groups = nullptr, const TaDx* items = nullptr);
// Creates collection `index` and fills it directly with its capacity of rows
// at the block's stride (zero rows when `rows` is null). Answers the identifier.
u32 CreateFilled(HriKx_v* ctx, u32 index, const char* function, int line, const void* rows);

// One element appended to the block `block` names, holding a copy of `value`
// (a value of `type`), after element `after`: the stored element, or null
// with the error convention run (status 28 when no cursor came back).
void* Append(HriKx_v* ctx, const ToVy& block, u32 type, const void* value, u32 after);

// The current item of a standard lane: created in the lane and, when `left`
// is given, required to be its element 0, else the fatal report with the two
// expression texts.
u32 CurrentItem(HriKx_v* ctx, u32 lane, const char* name, const char* title, const char* description, u32 a, u32 b,
                const char* left, const char* right, const char* function, const char* source, int line);

}  // namespace dxdi
