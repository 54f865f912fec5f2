// Stand-ins until the record store's resolver lands: every fetch reports and
// yields none.
#include "ValueAccess.h"

void* Jx_Te__JxKz_p(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* JxRe_Te__JxKz_p(HriKx_v* ctx, u32, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Jx_Te__JxWy_p(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Jx_Te___JxReTi_p(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JaKu__Gro_v(HriKx_v* ctx, u32, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JiWx_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JiMo_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JiTo_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Je_wJeDa__p(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JoDi_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JoDz_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JuKrx_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JuTu_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
void* Hrx1_To__JuKro_v(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
JyNo__Ti_t* Jy_Te__JyNo_p(HriKx_v* ctx, u32, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
JyKo__Ti_t* Jy_Te__JyKo_p(HriKx_v* ctx, u32, u32) { ORV_STUB_ONLY(ctx); return nullptr; }
