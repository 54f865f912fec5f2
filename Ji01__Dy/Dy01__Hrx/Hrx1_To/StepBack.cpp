// Stepping a member path back: the counterpart of the forward step. It is not
// finished code: it reports so first, and when the report returns it still
// does the arithmetic on the path.
#include "ValueAccess.h"

using namespace hrx1_to;

u32 Hrx2_Tz__ToVy__JyNoChyFi__Gz_wu(HriKx_v* ctx, ToVy* r, u32* out_flag) {
  if (out_flag) *out_flag = 1;
  CodeTodo(ctx, kCodeTodo, __func__, "Hrx1_To__ToVy__Kro", 729);
  u32 k = r->Brz_NoVy.KiTo_q;
  if (KiTo_JyNo(k, 0) == 0) {
    r->Brz_NoVy.KiTo_q = k & ~0x3F00u;
    return 4;
  }
  u32 level = 0;
  while (level < 3 && KiTo_JyNo(k, level + 1) != 0) ++level;
  const u32 shift = 8 + 6 * level;
  const u32 index = KiTo_JyNo(k, level) - 1;
  k &= ~(~0u << shift);  // this level and every deeper one
  k |= index << shift;
  r->Brz_NoVy.KiTo_q = k;
  return level;
}
