// The state overlay: an element's state (or the code it stopped with) drawn
// over it with the texture its style row names, from the overlay tanks.
#include <string.h>

#include "Chains.h"
#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

using hry5_smz::ChainLink;
using hry5_smz::Opacity;
using hry5_smz::Run;
using hry5_smz::Start;

namespace {

constexpr u64 kOverlaySource = (u64)(TXKU_STUDY_BASE | 0x17) << 32;
constexpr u64 kDefaultTexture = (u64)(TXKU_STUDY_BASE | 0x40) << 32 | 0x29;
constexpr u32 kOverlayLink = 5;
constexpr u32 kStyleRowBase = 79, kTextureWord = 23;

// Opens the row named by the two halves of the handle, asking for the bytes up to and including
// the wanted word: 192 for word 23, of which the last 8 are copied. A handle with an empty upper
// half, or a row that does not open, gives 0; only an opened row is closed.
u64 Word(HriKx_v* ctx, u64 element, u32 word) {
  u64 v = 0;
  if (element >> 32 == 0) return 0;
  if (const u8* e = JiWx__Row(ctx, YXTO_D0, 0, (u32)(element >> 32), 3, (u32)element, 8 * (word + 1), 0)) {
    memcpy(&v, e + 8 * word, 8);
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  return v;
}

}  // namespace

// Two hops: the style's word at row + 79 is itself a handle, and word 23 of that record is the
// texture. A missing record needs no test here, since Word answers 0 for it.
u64 Hry5_Smz__StyleTexture(HriKx_v* ctx, u64 style, u32 row) {
  const u64 record = Word(ctx, style, row + kStyleRowBase);
  return Word(ctx, record, kTextureWord);
}

void Hry_MoYx__Se__MzKy02__ChyJaTiGwx(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L,
                                     Hry5_Smz__KaDru_t*) {
  const u8 state = L->StateBytes[0];
  if (state == 0) return;
  Hry0_Bri__MoYx__SuGwe_Ya(ctx, L, block, kOverlaySource);
  if (L->Abort) return;
  const auto* a = (const ArtInstance*)L->ArtInstance;
  // The low four bits of the state pick a group of eight rows and the next three bits the row
  // within it: 0x23 gives 3 * 8 + 2 = 26. Bit 7 is dropped, so the row stays within 0 to 127.
  u64 texture = a ? Hry5_Smz__StyleTexture(ctx, a->Style, ((state * 8u) & 0x7F) + ((state >> 4) & 7)) : 0;
  if (texture >> 32 == 0) texture = kDefaultTexture;
  L->CropCentre[0] = L->CropCentre[1] = 0.5f;
  L->ZoomOut = 0.0f;
  L->ZoomScale = 1.0f;
  // The tank lookup lets a null instance through, so it is caught here before the sizes are used
  // below. This is also the last return before the opening Run, which needs its closing one.
  if (!a || (u64)a->Size[0] * a->Size[1] == 0) {
    L->Abort = HRY_ABORT_ZERO_SIZE;
    return;
  }
  Run(ctx, 4, 4);
  L->CurrentLink = ChainLink(L, kOverlayLink);
  Start(L, 4, 0);
  L->Command.Words[3] = HRY_LINK_NONE;
  Hry5_Smz__MoJi__Cha(ctx, L);
  HryKy_MzKu__Mx_ChyNu(ctx, L);
  Start(L, 36, L->RectWord);
  memcpy(L->Command.Words, L->ArtTransform, 16);
  Hry5_Smz__MoJi__Cha(ctx, L);
  Start(L, 20, 0);
  L->Command.Words[0] = L->OverlayWord;
  L->Command.Words[1] = 4;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Start(L, 21, Opacity(L) | (u32)(L->StateBytes[3] & 0x3F) << 16 | 0xFFu << 24);
  L->Command.Words[2] = a->Size[0];
  L->Command.Words[3] = a->Size[1];
  L->Command.Wide[2] = texture;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Start(L, 37 | 14 << 8, 0xFFFFFFFF);
  L->Command.Words[3] = 4;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Start(L, 31, 1);
  L->Command.Wide[0] = 1;
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->Links[kOverlayLink] = L->CurrentLink;
  Run(ctx, 4, 6);
}
