#include "Hre4_Dx.h"

// The calendar-date service has no engine behind it: opening and closing do
// nothing and it formats nothing.
void Hre4_Dx__ICU_DATE__Ya(void) {}
void Hre4_Dx__ICU_DATE__Yi(void) {}
u32 Hre4_Dx__ICU_DATE__Fo_wu(void) { return 0; }
