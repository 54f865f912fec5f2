// Stand-ins for services later work builds; each says so in the log.
// Delete an entry when its owner lands.
#include <atomic>

#include "DumpSupport.h"

// stand-in until the typed-value text lands: the description is left empty.
u32 Hre7_Me__Utf8_ChyToVy__So__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView*, char* out, u32 room, const ToVy*,
                                     Hre7_Me__DecoderState*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  if (out && room) out[0] = 0;
  return 0;
}

// stand-in until the typed-value text lands: the raw field line is one format
// of the reference's own fields, written here as its owner writes it.
u32 Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(HriKx_v*, char* out, u32 room, const ToVy* r, const char* label) {
  if (!out || !room) return 0;
  out[0] = 0;
  if (!r) return 0;
  const u32 k = r->Brz_NoVy.KiTo_q;
  return Utf8_ChyBry__Fo_wu(out, room,
                            " %s => KyJy_%d VeJy_%d TzJy_%d TxKu_x%X TxGe_x%X Ti_x%X [ JyNo %d %d %d %d ] Jy_x%X",
                            label ? label : "", KiTo_KyJy(k), KiTo_VeJy(k), KiTo_TzJy(k), TxVx_Package(r->TxVx),
                            TxVx_Index(r->TxVx), r->Ti, KiTo_JyNo(k, 0), KiTo_JyNo(k, 1), KiTo_JyNo(k, 2),
                            KiTo_JyNo(k, 3), r->Brz_NoVy.TiNy_wJy);
}

// stand-in until the typed-value text lands: no task-slot text.
void Hre7_Me__Utf8_ChyTaSx(HriKx_v* ctx, const Hre7_Me__TextView*, char* out, u32 room, const JzSpy__Ti_t*,
                           Hre7_Me__DecoderState*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  if (out && room) out[0] = 0;
}

// stand-in until the HTML pages land
void Hre7_Me__DruDz__Ta_Cha(HriKx_v* ctx, FILE*, const Hre7_Me__TextView*, const ToVy*, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}
