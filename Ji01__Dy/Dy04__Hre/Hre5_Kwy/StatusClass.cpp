// Status classes and the backward link scan of the layout engine's chains.
#include "Hre5_Kwy.h"

namespace {
// Class of codes 0 to 27; 28 and above are class 7.
constexpr u8 kClass[28] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 5, 5, 5, 5, 6, 6, 6};
}  // namespace

u32 Hre5_Kwy__Yz__Do_q(u32 code) { return code < sizeof kClass ? kClass[code] : 7; }

u32 Hre5_Kwy__Mo__MoTiCha__Se_wTi(const u32* first, const u32* end) {
  if (!first || !end) return 0xFFFFFFFF;
  for (const u32* p = end; p > first;)
    if (*--p != 0xFFFFFFFF) return *p;
  return 0xFFFFFFFF;
}
