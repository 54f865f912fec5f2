// Operations the renderer keeps without effect.
#include "Hrz1_Ha.h"

// Provides ten calls that do nothing and six that only return 1, so a caller can run any of them
// without changing state or having a failure to handle.
void KiVK__Nop00(HriKx_v*) {}
void KiVK__Nop01(HriKx_v*) {}
void KiVK__Nop02(HriKx_v*) {}
void KiVK__Nop03(HriKx_v*) {}
void KiVK__Nop04(HriKx_v*) {}
void KiVK__Nop05(HriKx_v*) {}
void KiVK__Nop06(HriKx_v*) {}
void KiVK__Nop07(HriKx_v*) {}
void KiVK__Nop08(HriKx_v*) {}
void KiVK__Nop09(HriKx_v*) {}
u32 KiVK__NopYes00(HriKx_v*) { return 1; }
u32 KiVK__NopYes01(HriKx_v*) { return 1; }
u32 KiVK__NopYes02(HriKx_v*) { return 1; }
u32 KiVK__NopYes03(HriKx_v*) { return 1; }
u32 KiVK__NopYes04(HriKx_v*) { return 1; }
u32 KiVK__NopYes05(HriKx_v*) { return 1; }
