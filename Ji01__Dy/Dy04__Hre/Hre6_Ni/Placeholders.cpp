/*
 * Default bodies for the term services, so that callers of Hre6_Ni__Service_l have something to
 * reach when no other service is set. They do no store work: those with a result return 0, and the
 * WORDNET one ends the process. Hre6_Ni__ServiceReset puts the whole default table back.
 */
#include <stdlib.h>

#include "Hre6_Ni.h"
#include "Hrz5_Ki.h"

// The term store and typing text services are not part of this system: each
// placeholder says so once per call. The check script calls them without a
// bridge, hence the test of MoDz.

u32 Hre6_Ni__BryFy__Je_Ya_y(HriKx_v* ctx, u32) {
  // The 0 below reads as "store not open". The start handler in Stores.cpp compares the Open
  // service with this very function and returns before its fatal check, so wrapping or replacing
  // it here would make the start abort.
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}

void Hre6_Ni__BryFy__Je_Yi(HriKx_v* ctx, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

void Hre6_Ni__BryFy__Kro_Ya(HriKx_v* ctx, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

void Hre6_Ni__BryFy__Kro_Yi(HriKx_v* ctx, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

void Hre6_Ni__BryFy__Kro_Cha(HriKx_v* ctx, u32, const char*, u32, const ToVy*, const char*, const char*,
                             const char*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

u64 Hre6_Ni__BryFy__Je_Fy_y(HriKx_v* ctx, u32, char*, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}

void Hre6_Ni__BryFy__Dru_DuCho(HriKx_v* ctx, u32, u64) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

void Hre6_Ni__BryFy__Fu__SmxTe(HriKx_v* ctx, const char*, u32, TypingTextRecord*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

u32 Hre6_Ni__BryFy__PartOfSpeech_q(HriKx_v*, u32, const char*) { return 0; }

void Hre6_Ni__VaPyHe__WORDNET__VaCha_y(HriKx_v* ctx, const char*, const ToVy*) {
  if (SyKi_l.MoDz)
    ORV_FATAL(ctx, 311, 22, "Must Add WORDNET");
  else
    fputs("Must Add WORDNET\n", stderr);
  abort();  // the report ends the process
}

void Hre5_Kwy__DruKu__ChyStz(void) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", __func__);
}

void Hre5_Kwy__DruKu__TreYa(const char*, u32) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", __func__);
}

void Hre5_Kwy__DruKu__TreYe(const char*) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", __func__);
}

void Hre5_Kwy__DruKu__NeGeGy__ChyUtf8(const char*) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", __func__);
}

void Hre5_Kwy__DruKu__TreYi(void) {
  if (SyKi_l.MoDz) ORV_PRINT("Fn STUB_ONLY = %s\n", __func__);
}

u32 Hre6_Ni__ICU_REGEX__Fo_wu(void) { return 0; }

// Filled by position, so the order must follow the fields of Hre6_Ni__Services. Je_Yi, Kro_Ya and
// Kro_Yi share one signature: swapping them would still compile.
constexpr Hre6_Ni__Services Hre6_Ni__Placeholders = {
    Hre6_Ni__BryFy__Je_Ya_y,         Hre6_Ni__BryFy__Je_Yi,          Hre6_Ni__BryFy__Kro_Ya,
    Hre6_Ni__BryFy__Kro_Yi,          Hre6_Ni__BryFy__Kro_Cha,        Hre6_Ni__BryFy__Je_Fy_y,
    Hre6_Ni__BryFy__Dru_DuCho,       Hre6_Ni__BryFy__Fu__SmxTe,      Hre6_Ni__BryFy__PartOfSpeech_q,
    Hre6_Ni__VaPyHe__WORDNET__VaCha_y, Hre5_Kwy__DruKu__ChyStz,      Hre5_Kwy__DruKu__TreYa,
    Hre5_Kwy__DruKu__TreYe,          Hre5_Kwy__DruKu__NeGeGy__ChyUtf8, Hre5_Kwy__DruKu__TreYi,
};

Hre6_Ni__Services Hre6_Ni__Service_l = Hre6_Ni__Placeholders;

void Hre6_Ni__ServiceReset(void) { Hre6_Ni__Service_l = Hre6_Ni__Placeholders; }
