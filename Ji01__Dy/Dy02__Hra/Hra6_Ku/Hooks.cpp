// Hooks other parts of the system call at fixed points (web pages, media
// ports, folder import and export, fonts, the file dump). They keep their
// signatures and results and say in the log that they do nothing yet.
#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

// Each hook does no more than expand this macro and, where it has a result, return 0; arguments
// other than the context are left unnamed and unread. The log line depends on SyKi_l.MoDz being
// set, while the return after the macro does not, so callers get the same answer with logging on
// or off. The macro ends in an unbraced if whose semicolon the caller supplies, so an else written
// after it would bind to that if.
#define HOOK_ONLY(ctx) \
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx)

u64 Webpg__KuRi__JxKz(HriKx_v* ctx, u32) { HOOK_ONLY(ctx); return 0; }
void Webpg__MoBe__Ge(HriKx_v* ctx, u32, u32, u32) { HOOK_ONLY(ctx); }
void Webpg__MoBe__Hover(HriKx_v* ctx, u32, void*) { HOOK_ONLY(ctx); }
void Webpg__MoBe__HreGy(HriKx_v* ctx, u32, u64) { HOOK_ONLY(ctx); }
void Webpg__MoBe__DruKz__Chy(HriKx_v* ctx) { HOOK_ONLY(ctx); }
void Webpg__MoBe__NeSmx__JeCha(HriKx_v* ctx, u32, u32, void*, u32, u32) { HOOK_ONLY(ctx); }
void Webpg__Server_Reload(HriKx_v* ctx, u32, i32) { HOOK_ONLY(ctx); }
void Webpg__Si__KuRi_My(HriKx_v* ctx, u32, u64) { HOOK_ONLY(ctx); }

// The bank pointer is never dereferenced, so a null one is accepted here and a real record keeps
// its contents.
void Hra6_Ku_KeHrzBu__Dsym__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t*, u32, u32) { HOOK_ONLY(ctx); }
void Hra6_Ku_KeHrzBu__Dfmt__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t*, u32, u32) { HOOK_ONLY(ctx); }
void Hra6_Ku_KeHrzBu__Dmini__Port_Sync(HriKx_v* ctx, Hra6_Ku__SuKo_t*, u32, u32) { HOOK_ONLY(ctx); }
void Hra6_Ku__Hra6_Ku__JxDryTa__Code__Port_Sync__wJiWx(HriKx_v* ctx, Hra6_Ku__SuKo_t*, u32, u32) { HOOK_ONLY(ctx); }
// The three text buffers are not written: after the 0 they still hold what the caller put there.
int Hra6_Ku__KuTu_DuCho(HriKx_v* ctx, char*, char*, char*) { HOOK_ONLY(ctx); return 0; }
int Hra6_Ku__KuTu_TxCho(HriKx_v* ctx, char*, char*, char*) { HOOK_ONLY(ctx); return 0; }
void Hra6_Ku__Mx__Su(HriKx_v* ctx, u32, u64) { HOOK_ONLY(ctx); }
// The 0 equals HRA6_FILE_OK, yet the record has not been filled in.
int Hra6_Ku__ToKz__SoTru__My_Yz_wq(HriKx_v* ctx, const char*, const char*, Hra6_Ku__TaKro_t*) {
  HOOK_ONLY(ctx);
  return 0;
}

// The item output is not stored, so a caller that reads it must have set it beforehand.
int Lex_Fnt__HreKu__Ja_Ya_Yz(HriKx_v* ctx, void*, u32, u32*) { HOOK_ONLY(ctx); return 0; }
int Lex_Fnt__TxCho_Ya_Yz(HriKx_v* ctx, void*, u32, void*, const void*, u64, const char*, u64) {
  HOOK_ONLY(ctx);
  return 0;
}
void Lex_Fnt__TxCho_Yi(HriKx_v* ctx, void*, int) { HOOK_ONLY(ctx); }
int Lex_Fnt__TxCho__Glf_Smp_Yz(HriKx_v* ctx, void*, void*, const void*, void*, void*) { HOOK_ONLY(ctx); return 0; }
int Lex_Fnt__TxCho__TaWaGry_Yz(HriKx_v* ctx, void*, void*, void*, void*) { HOOK_ONLY(ctx); return 0; }
void Lex_Fnt__TxCho__Trim_Clean(HriKx_v* ctx, void*, void*, const void*) { HOOK_ONLY(ctx); }
u32 Lex_Fnt__TxCho__Trim_Frz__FoKrx_wuk(HriKx_v* ctx, void*, const void*, u64) { HOOK_ONLY(ctx); return 0; }
