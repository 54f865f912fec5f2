// The text element: its box (op 4, op 14, the single draw) and, when the text
// system is free and lays the text out, its glyphs in runs. The text system
// is reached only through its hooks; until one exists they answer no glyphs,
// so a text element draws its box and its overlays.
#include <ctype.h>
#include <string.h>

#include <utility>

#include "Chains.h"
#include "Hra7_Ta.h"
#include "Hre3_Jo.h"
#include "Hre7_Me.h"
#include "Hri3_Ne.h"
#include "Hry5_Smz.h"

using hry5_smz::Start;

namespace {

constexpr u32 kTextBytes = 16384;
constexpr u32 kStyleAt = 240, kStyleWordAt = 248, kColourAt = 252, kFontAt = 192;
constexpr u32 kGlyphLimitAt = 180, kLineLimitAt = 182;
constexpr u32 kContentLink = 3;
constexpr u8 kRunEnds[] = {5, 27};
constexpr u32 kGlyphsMost = 4096;

using hry5_smz::ElementField;

bool EndsRun(u8 c) { return c == kRunEnds[0] || c == kRunEnds[1]; }

}  // namespace

// The weight word's scale: above 0x7FFFFFFE it grows from 1, below it is a
// fraction of 1/256 and up.
f32 Hry5_Smz__TextWeight(u32 k) {
  // The two halves meet at 1: word 0 gives 1/256, 0x7FFFFFFF gives exactly 1 and 0xFFFFFFFF about
  // 256.
  return k > 0x7FFFFFFEu ? (f32)(k - 0x7FFFFFFFu) * 1.1874363e-7f + 1.0f : (f32)k * 4.638423e-10f + 0.00390625f;
}

// Cuts the glyphs into runs, each including the glyph that ends it; the last glyph closes the
// final run whatever its class. Classes 0, 0, 5, 0 give a run of three from glyph 0 and a run of
// one from glyph 3, so the first command gets 0 and 12, then 12 and 4. With no glyphs only the
// opening and closing Run calls are made.
void Hry5_Smz__DruRuns__Cha(HriKx_v* ctx, HryMoYx* L, const u8* classes, u32 glyphs, u32 most) {
  const u32 n = glyphs < most ? glyphs : most;
  u32 q = 0;
  hry5_smz::Run(ctx, 4, 4);
  for (u32 g = 0; g < n; ++g) {
    if (!EndsRun(classes[g]) && g + 1 != n) continue;
    const u32 count = g + 1 - q;
    Start(L, 37, 0);
    L->Command.Words[0] = q * 4, L->Command.Words[1] = count * 4;
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 0x102D, 0);
    L->Command.Words[0] = q * 6, L->Command.Words[1] = count * 6;
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 21, hry5_smz::Opacity(L) | (u32)L->StateBytes[2] << 16 | 0xFFu << 24);
    L->Command.Words[2] = L->ArtSize[0], L->Command.Words[3] = L->ArtSize[1];
    L->Command.Wide[2] = L->ColourWords[0];
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 47, count);
    L->Command.Words[0] = count, L->Command.Words[1] = q + L->QuadBase / 4;
    Hry5_Smz__MoJi__Cha(ctx, L);
    for (u32 i = q; i <= g; ++i) {
      // The index counts from the start of the text, not from the start of the run.
      Start(L, 13 | 1u << 21, i);
      memcpy(&L->Command.Words[2], L->Passes[0].Area, 16);
      Hry5_Smz__MoJi__Cha(ctx, L);
    }
    q = g + 1;
  }
  hry5_smz::Run(ctx, 4, 6);
}

void Hry_MoYx__SuKySpy_Dru(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  const auto* a = (const ArtInstance*)L->ArtInstance;
  // A null instance passes source 0, which the lookup turns into an abort.
  Hry0_Bri__MoYx__SuGwe_Ya(ctx, L, block, a ? a->Source : 0);
  if (L->Abort) return;
  if (!a || (u64)a->Size[0] * a->Size[1] == 0) {
    L->Abort = HRY_ABORT_ZERO_SIZE;
    return;
  }
  const u32 tool = block ? block->ToolWords[0] : 0;
  L->Replica.ToolWord = tool;
  // With flags 0 only pass 0 is classified and no tile commands are emitted; the call still finds
  // or adds the work state and fills the first pass tile.
  Hry5_Smz__MoYx__Fy__SuChoDaWz_v(ctx, L, &L->Replica, tool, 0, frame);
  if (L->Abort) return;

  // The text, its style row and its scale.
  static thread_local char text[kTextBytes];
  const u16 style_word = ElementField<u16>(L, kStyleWordAt);
  Hre7_Me__CommandPhrase phrase;
  memcpy(&phrase, L->ElementCopy, sizeof phrase);
  Hre7_Me__DecoderState state{};
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  // The buffer is kept per thread between elements, so it is emptied before decoding to drop the
  // previous text.
  text[0] = 0;
  const u32 bytes = Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(ctx, &view, text, kTextBytes, &phrase, &state,
                                                            (style_word >> 7) & 7, (style_word >> 10) & 1);
  u8 style[160] = {};
  Hre3_Jo__Dx__ChyKuYz(ctx, style, ElementField<u64>(L, kStyleAt), L->StateBytes[0]);
  u32 weight;
  memcpy(&weight, style + 88, 4);
  const f32 scale = L->Opacity * Hry5_Smz__TextWeight(weight);
  // The swap stays in the shared state, so later steps for this element see the exchanged box
  // size.
  if (!(ElementField<u32>(L, HRY_ELEMENT_FLAGS_AT) & 0x10)) std::swap(L->BoxSize[0], L->BoxSize[1]);

  hry5_smz::Run(ctx, 4, 4);
  L->CurrentLink = hry5_smz::ChainLink(L, kContentLink);
  Start(L, 4, 0);
  L->Command.Words[3] = HRY_LINK_NONE;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Start(L, 0x80E, L->SizeLimit);
  L->Command.Words[0] = L->SizeLimit, L->Command.Words[1] = L->SizeLimit;
  memcpy(&L->Command.Words[2], L->Passes[0].Area, 16);
  Hry5_Smz__MoJi__Cha(ctx, L);
  const u32 colour = ElementField<u32>(L, kColourAt);
  // Packs the colour's top byte over the font's low 16 bits: colour 0xFF112233 with font 7 gives
  // 0xFF000007.
  L->DrawWord = (colour & 0xFF000000u) | (ElementField<u32>(L, kFontAt) & 0xFFFFu);
  Hry_MoYx__Ha__MzKy00__Stz(ctx, 0, L);

  // A nonzero answer means the text system was not obtained, so it must not be released here. The
  // link is stored and the run closed as on the full path, which keeps the box commands already
  // added.
  if (Hre2_Wa__Sy__YxTo__Ya_q(ctx, 0, 0) != 0) {
    L->Abort = HRY_ABORT_TEXT_BUSY;
    L->Links[kContentLink] = L->CurrentLink;
    hry5_smz::Run(ctx, 4, 6);
    return;
  }
  // From here to the release below there must be no early return: a failure is carried in Abort
  // and tested only after the text system is given back.
  Hre2_Wa__HryDru__Smz__Ya__(ctx, 0, 0, a->Source, L->StateBytes[0], frame);
  const u64 handle = Hre2_Wa__Sy__Yz_KeDru_WaJoGo_ChyYu(ctx, 0, 0, 0);
  u32 scale_word;
  // The hook takes the scale as the raw bits of the float, not as a converted integer.
  memcpy(&scale_word, &scale, 4);
  Hre2_Wa__HryDru__Zz__SkzDru__ChyGy(ctx, 0, handle >> 32, scale_word);
  if (style[0] & 0x80)
    for (u32 i = 0; i < bytes && i < kTextBytes; ++i) text[i] = (char)toupper((unsigned char)text[i]);
  const i32 font = Hre2_Wa__Sy__Fe_HreKu_Yz_wq(ctx, 0, 0, ElementField<u32>(L, kFontAt));
  if (font) L->Abort = (u8)font;
  // The low half of the answer is the glyph count and the high half goes to the next hook. After
  // an abort it is 0, which skips the glyph work but not the release.
  const u64 added = L->Abort ? 0 : Hre2_Wa__HryDru__Cha_KeDru_wu(ctx, 0, text, bytes);
  const u32 glyphs = (u32)added;
  if (glyphs) {
    Hre2_Wa__HryDru__Zz__FeGe__ChyGwa(ctx, 0, added >> 32);
    Hre2_Wa__HryDru__Smz__Ta_Yz_wq(ctx, 0, glyphs);
    Start(L, 20, 0);
    L->Command.Words[3] = (style_word >> 12) & 0x3F;
    Hry5_Smz__MoJi__Cha(ctx, L);
    L->StateBytes[2] = a->Size[0] > a->Size[1] ? 255 : 1;
    const u32 most = ElementField<u16>(L, kGlyphLimitAt) ? ElementField<u16>(L, kGlyphLimitAt) : kGlyphsMost;
    static thread_local u8 classes[kGlyphsMost];
    const u32 n = glyphs < most ? (glyphs < kGlyphsMost ? glyphs : kGlyphsMost) : most;
    u32 lines = 0, line_limit = ElementField<u16>(L, kLineLimitAt), taken = 0;
    // A line limit of 0 means no limit. Otherwise the glyph that ends the last allowed line is
    // still taken: with limit 2, classes 0, 5, 0, 5, 0 stop at four glyphs.
    for (; taken < n; ++taken) {
      classes[taken] = (u8)Hre2_Wa__HryDru__SkzDru__WaHro__Yz_q(ctx, 0, L, frame);
      if (EndsRun(classes[taken]) && line_limit && ++lines >= line_limit) {
        ++taken;
        break;
      }
    }
    Hry5_Smz__DruRuns__Cha(ctx, L, classes, taken, n);
  }
  Hre2_Wa__HryDru__Smz__Yi__(ctx, 0);
  Hre2_Wa__Sy__YxTo__Yi(ctx, 0, 0);
  L->Links[kContentLink] = L->CurrentLink;
  hry5_smz::Run(ctx, 4, 6);
  if (L->Abort) return;

  Hry_MoYx__Se__SuChoTeYx__WeNa(ctx, block, L);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(ctx, block, L);
  // A hidden element has had its earlier commands added by now; it skips only the final draw and
  // the last overlay call.
  if (L->Abort || (ElementField<u32>(L, HRY_ELEMENT_FLAGS_AT) & HRY_ELEMENT_HIDDEN)) return;
  hry5_smz::Run(ctx, 4, 4);
  // The content link was stored above before the overlay calls, so it is taken up again for this
  // last command.
  L->CurrentLink = hry5_smz::ChainLink(L, kContentLink);
  Start(L, 21, hry5_smz::Opacity(L) | 0x01u << 16 | 0xFFu << 24);
  L->Command.Words[2] = L->ArtSize[0], L->Command.Words[3] = L->ArtSize[1];
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->Links[kContentLink] = L->CurrentLink;
  hry5_smz::Run(ctx, 4, 6);
  Hry_MoYx__Se__SuChoTeYx__KweBri(ctx, block, L);
}
