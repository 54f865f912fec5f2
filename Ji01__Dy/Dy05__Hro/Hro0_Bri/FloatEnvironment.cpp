// Float work bracketed by these two runs with denormals flushed: results that
// would be denormal become zero (FTZ) and denormal inputs read as zero (DAZ).
#include "Hro0_Bri.h"

namespace {
constexpr u32 kFlushToZero = 0x8000;
constexpr u32 kDenormalsAreZero = 0x0040;
}  // namespace

i32 Hro__FlushDenormals__As_Zero(fenv_t* saved) {
  fegetenv(saved);
  fenv_t flushed = *saved;
  flushed.__mxcsr |= kFlushToZero | kDenormalsAreZero;
  return fesetenv(&flushed);
}

i32 Hro__FlushDenormals__Restore(const fenv_t* saved) { return fesetenv(saved); }
