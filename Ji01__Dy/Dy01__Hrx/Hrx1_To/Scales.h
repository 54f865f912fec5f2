// Scale tables of this module's conversions, by width class (0-2 give 1).
#pragma once

#include "ValueAccess.h"

namespace hrx1_to {
f32 SignedScaleF(u32 w);
f32 UnsignedScaleF(u32 w);
f32 InvSignedScaleF(u32 w);
f32 InvUnsignedScaleF(u32 w);
f64 SignedScaleD(u32 w);
f64 UnsignedScaleD(u32 w);
f64 InvSignedScaleD(u32 w);
f64 InvUnsignedScaleD(u32 w);
}  // namespace hrx1_to
