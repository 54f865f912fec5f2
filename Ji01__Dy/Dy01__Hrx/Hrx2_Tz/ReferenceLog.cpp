// One log line naming every field of a typed reference.
#include "Hrz5_Ki.h"
#include "Resolution.h"

void Sma__ToVy__VzVx(HriKx_v* ctx, u32 code, const ToVy* r, const char* label) {
  // A null reference logs nothing, and no text is built while SyKi_l.MoDz is zero.
  if (!SyKi_l.MoDz || !r) return;
  const u32 k = r->Brz_NoVy.KiTo_q;
  char text[256];
  // snprintf cuts the text at 255 characters, so a long label costs the last fields, not memory
  // past the buffer; a null label prints as empty.
  snprintf(text, sizeof text, " %s => KyJy_%d VeJy_%d TzJy_%d TxKu_x%X TxGe_x%X Ti_x%X [ JyNo %d %d %d %d ] Jy_x%X",
           label ? label : "", KiTo_KyJy(k), KiTo_VeJy(k), KiTo_TzJy(k), TxVx_Package(r->TxVx), TxVx_Index(r->TxVx),
           r->Ti, KiTo_JyNo(k, 0), KiTo_JyNo(k, 1), KiTo_JyNo(k, 2), KiTo_JyNo(k, 3), r->Brz_NoVy.TiNy_wJy);
  ORV_LOG(ctx, code, "ToVy_Vx: %s", text);
}
