/*
 * Each entry point takes no arguments, returns nothing and has an empty body, so a call changes no
 * state. The definitions still give the names declared in the group's header something to link
 * against.
 */
#include "Hro0_Bri.h"

// Operation entry points of the calculation group that have no work yet.
void JiWx__SyTz5__Hro__VxTro(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiZa(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiStxZo(void) {}
void JiWx__SyTz5__Hro__VxGwx__StxSiZe(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiStxZe(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiNoZaChi(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiZi_NxTrx_Stz(void) {}
void JiWx__SyTz5__Hro__VxGwx__SiZi_NxTrx_Stx(void) {}
void JiWx__SyTz5__Hro__Do03__BraGrx00__ZaKrz(void) {}
void JiWx__SyTz5__Hro__Do03__BraGrx01__ZaStzKrz(void) {}
void JiWx__SyTz5__Hro__Do03__BraGrx02__VxKz_ChyNu(void) {}
void JiWx__SyTz5__Hro__Do03__BraGrx03__ChyVxVo(void) {}
