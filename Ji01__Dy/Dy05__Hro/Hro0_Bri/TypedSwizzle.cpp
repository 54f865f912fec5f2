// A typed value's components through a swizzle: the gather of
// Hro0_Bri__TxYe__F4_MyNuF4 on what the record's typed reference reads.
#include <string.h>

#include "Hro0_Bri.h"
#include "Hrx1_To.h"

void Hro0_Bri__TxYe__SuKy_MyNuF4(HriKx_v* ctx, const void* record, Hro1_Zz__Vec4* out, u32* count) {
  const u8* r = (const u8*)record;
  ToVy reference;
  u32 word;
  memcpy(&reference, r + HRO0_BRI_SWIZZLE_REFERENCE_AT, sizeof reference);
  memcpy(&word, r + HRO0_BRI_SWIZZLE_WORD_AT, 4);
  if ((reference.Brz_NoVy.KiTo_q & 0x1F) == 3) {
    const f32 lanes[4] = {0, 0, 0, 0};
    memcpy(out, lanes, sizeof lanes);
    memcpy(out, &reference.Ti, 4);
    if (count) *count = 1;
    return;
  }
  // The member the reference designates, short forms expanded; no wanted
  // type, so no reference member is followed past it.
  const ToVy__NoVy designated{0, 0};
  ToVy member;
  Hrx1_To__ToVy_NoVy__GiMy(ctx, &member, &reference, &designated, nullptr, 1);
  reference = member;
  Hro1_Zz__Vec4 fractions{};
  ToVy__Tu_MyVo_wfa4(ctx, &reference, &fractions);
  u32 values[4];
  memcpy(values, &fractions, sizeof values);
  Hro0_Bri__TxYe__F4_MyNuF4(out, values, word);
  if (count) *count = ToVy__Tu_My__VuBra_KweFo_wu(ctx, &reference);
}
