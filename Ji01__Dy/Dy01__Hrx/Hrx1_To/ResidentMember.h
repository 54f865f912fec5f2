// The typed value family's steps (validation, member lookup, owner and
// member address) for a reference whose every block is resident, taken in
// one pass: each record is looked up once, every bound the full steps test
// is tested, and the blocks are stamped only when all tests have passed.
// Anything else (lane 0 but a pushed slot, an immediate's value, a type's
// elements, a block to load, a failure to report, a path the full steps
// would end early) answers false having changed nothing, and the caller
// takes the full steps, which then do and report everything themselves.
#pragma once

#include "TypedValues.h"

namespace hrx1_to {

// These read the package records they pass without a gate, as the other
// lookups without a gate do: a close of a package retires its memory
// (Hrz0_Yx.h, Grace), or they find it not loaded and decline. The addresses
// they answer are the caller's to use, as the full steps' are.

// ToVy__Te__JyKo_v on a valid reference or an immediate: the member's
// descriptor and offset and the type record it belongs to.
bool ResidentTypeOf(HriKx_v* ctx, const ToVy* reference, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record);

// ResidentTypeOf's answer as the frame's type run (Hrx1_To__TypeRun__Ya)
// kept it; false outside a run and for what it has not kept.
bool KeptTypeOf(const ToVy* reference, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record);

// Prepare's result for a non-immediate reference, the member's block stamped
// with `touch` (Prepare: a write touches).
bool ResidentPrepare(const ToVy* reference, Use use, u32 touch, Target* t);

// Hrx1_To__JyKo__JyNo_p for a type whose record is known not to be stored
// (so not seeded either): the catalogue row's whole-type descriptor, or null.
JyNo__Ti_t* CatalogueWhole(u32 type);
// Hrx1_To__JyKo__JyNo_p.
JyNo__Ti_t* TypeDescriptor(u32 type);

// ToVy__Te__JyKo_v without the one pass.
JyKo__Ti_t* TypeOfFull(HriKx_v* ctx, const ToVy* reference, JyNo__Ti_t** out, u32* offset);

}  // namespace hrx1_to
