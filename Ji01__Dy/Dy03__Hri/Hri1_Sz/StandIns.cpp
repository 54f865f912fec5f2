// Stand-ins for the record store's reference validation and typing,
// which the working stack calls; each logs "Fn STUB_ONLY = %s" on first use.
// Delete an entry when its owner lands.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

void StubOnce(HriKx_v* ctx, bool* logged, const char* name) {
  if (__atomic_load_n(logged, __ATOMIC_RELAXED) || __atomic_exchange_n(logged, true, __ATOMIC_RELAXED)) return;
  if (SyKi_l.MoDz) ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", name);
}

// The type code a reference carries: an immediate (storage class 3) packs it
// into the kind word.
u32 TypeCodeOf(const ToVy* r) {
  if (KiTo_TiJy(r->Brz_NoVy.KiTo_q) == 3) return KiTo_JzGre_Jy(r->Brz_NoVy.KiTo_q);
  return r->Brz_NoVy.TiNy_wJy;
}

}  // namespace

i32 ToVy__VzGri_y(HriKx_v* ctx, const ToVy* reference) {
  static bool logged;
  StubOnce(ctx, &logged, __func__);
  return reference && TypeCodeOf(reference) != 0;
}

void ToVy__Te__JyKo_v(HriKx_v* ctx, const ToVy* reference, JyNo__Ti_t** out, u32* member) {
  static bool logged;
  StubOnce(ctx, &logged, __func__);
  *out = Hrx1_To__JyKo__JyNo_p(TypeCodeOf(reference));
  if (!*out) *out = Hrx1_To__JyKo__JyNo_p(0);
  if (member) *member = 0;
}

// An immediate points into the reference itself; a lane-0 reference names a
// working-stack slot of the brain; everything else waits for the resolver.
void* ToVy__GeVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 member, u32 touch) {
  static bool logged;
  const u32 kind = KiTo_TiJy(reference->Brz_NoVy.KiTo_q);
  if (kind == 3) return (void*)reference;
  if (kind < 4 && ctx && ctx->Slots) return Hri1_Sz__JzSpy_p(ctx, reference->Ti)->Data;
  StubOnce(ctx, &logged, __func__);
  return nullptr;
}

void* ToVy__VuVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 touch) {
  return ToVy__GeVy__Frz_p(ctx, reference, 0, touch);
}

// stand-in until the typed-value-to-text converter lands
u32 Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                     const ToVy* reference, Hre7_Me__DecoderState* state) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", __func__);
  if (out && room) out[0] = 0;
  return 0;
}
