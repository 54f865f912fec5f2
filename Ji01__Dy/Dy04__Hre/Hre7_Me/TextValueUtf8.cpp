// A text value shown as UTF-8. The bytes are read and decoded under the text
// collection's shared gate, so a writer cannot change them half-way.
#include "Hri1_Sz.h"
#include "TextGroup.h"

u32 Hre7_Me__Utf8_ChyDruVy__NuKo__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                        u64 reference, Hre7_Me__DecoderState* state) {
  if (size == 0 || !out) return 0;
  out[0] = 0;
  const u32 collection = DruVy_Collection(reference);
  if (!collection || !ctx) return 0;
  // The package is made present before the gate is taken: its loader runs
  // operations, which must not run under a held gate.
  if (!hrx2_tz_text::Collection(ctx, collection)) return 0;
  if (!Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B3, Tx_KyJy__Jx__Jx, collection, 0)) return 0;
  u32 length = 0;
  u32 n = 0;
  if (const u8* bytes = KriChe__Hrx1_To__DruVy_p(ctx, reference, &length, nullptr))
    n = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, out, size, bytes, length, state);
  Hrz_YxTo__Yi__My(ctx, YXTO_B3);
  if (n == 0) out[0] = 0;
  return n;
}

u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size, u64 reference) {
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8_ChyDruVy__NuKo__Fo_wu(ctx, view, out, size, reference, &state);
}
