// Memory: heap services of the bridge tables.
#pragma once

#include "Orvanta.h"

ORV_API void* Hrx6_Ku__KaBz__ChzFrzBu_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void Hrx6_Ku__KaBz__ChxFrzBu__KoRi(HriKx_v* ctx, void* pointer);
ORV_API void* Hrx6_Ku__KaBz__ChzFrzKa_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void Hrx6_Ku__KaBz__ChxFrzKa__KoRi(HriKx_v* ctx, void* pointer);
ORV_API void* Hrx6_Ku__FuChyNy__Frz__KoRi(void* destination, const void* source, u64 n);
ORV_API u32 Hrx6_Ku__KrzHe_y__KoRi(const void* a, const void* b, u64 n);
ORV_API void* Hrx6_Ku__KaBz_ChyGy_p__KoRi(HriKx_v* ctx, void* pointer, u64 size);
ORV_API void* Hrx6_Ku__KaBz_ChzFrz_ChyStz_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void* Hrx6_Ku__FuChyDu__KoRi(void* pointer, u64 n, int byte);
ORV_API void* Hrx6_Ku__FuChyStz__KoRi(void* pointer, u64 n);
