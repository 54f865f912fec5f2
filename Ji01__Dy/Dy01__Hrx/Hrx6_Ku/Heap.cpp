/*
 * Forwards heap and byte services straight to the C library, ignoring the context, so blocks from
 * any allocator here can go to either free.
 */
#include "Hrx6_Ku.h"

#include <stdlib.h>
#include <string.h>

void* Hrx6_Ku__KaBz__ChzFrzBu_p__KoRi(HriKx_v*, u64 size) { return malloc(size); }
void Hrx6_Ku__KaBz__ChxFrzBu__KoRi(HriKx_v*, void* pointer) { free(pointer); }
void* Hrx6_Ku__KaBz__ChzFrzKa_p__KoRi(HriKx_v*, u64 size) { return malloc(size); }
void Hrx6_Ku__KaBz__ChxFrzKa__KoRi(HriKx_v*, void* pointer) { free(pointer); }
// The two ranges must not overlap.
void* Hrx6_Ku__FuChyNy__Frz__KoRi(void* destination, const void* source, u64 n) { return memcpy(destination, source, n); }
// Equality, not order: 1 when all n bytes match, so also for n = 0.
u32 Hrx6_Ku__KrzHe_y__KoRi(const void* a, const void* b, u64 n) { return memcmp(a, b, n) == 0 ? 1u : 0u; }
// When this gives null for a nonzero size, the old block is still allocated and its pointer must
// be kept.
void* Hrx6_Ku__KaBz_ChyGy_p__KoRi(HriKx_v*, void* pointer, u64 size) { return realloc(pointer, size); }
void* Hrx6_Ku__KaBz_ChzFrz_ChyStz_p__KoRi(HriKx_v*, u64 size) { return calloc(size, 1); }
void* Hrx6_Ku__FuChyDu__KoRi(void* pointer, u64 n, int byte) { return memset(pointer, byte, n); }
void* Hrx6_Ku__FuChyStz__KoRi(void* pointer, u64 n) { return memset(pointer, 0, n); }
