// The element emission passes after the level choice: content (HriSu),
// overlay steps (WeNa), the levels finer and coarser than the chosen one
// (BrzWy) and the edge pass into the parent box (KweBri). Each runs only
// while the element has no abort code and chains from its own link word.
// The source's format word is the replica record's: provider (the format
// family, a character) in bits 16-23, format code in the low 16 bits.
#include <math.h>
#include <string.h>

#include "Chains.h"
#include "Hri3_Ne.h"
#include "Hro0_Bri.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

using hry5_smz::ChainLink;
using hry5_smz::Opacity;
using hry5_smz::Run;
using hry5_smz::Start;

namespace {

constexpr u32 kLogOverlay = 448;
constexpr u32 kContentLink = 2, kLevelLink = 4, kEdgeLink = 5;
// Mode bits 20-21 hold the sampling choice, so kLevelSample is the same bit pattern as choice 2
// shifted left by 20.
constexpr u32 kSecondLayer = 1u << 14, kLevelSample = 1u << 21;
constexpr u32 kTransposed = 0x10;
constexpr u32 kIdentitySwizzle = 3u << 18 | 0u << 21 | 1u << 24 | 2u << 27 | 3u << 30;
constexpr u8 kDetailBit = 0x20;   // byte 59 of the source
constexpr u32 kDetailByte = 59;

// A format word of 0x480001 gives family 0x48, 'H', and leaves code 1 for Sampling to test. The
// memcpy reads the word without any demand on the alignment or type of SourceCopy.
u32 Family(const HryMoYx* L) {
  u64 format;
  memcpy(&format, L->SourceCopy, 8);
  return (u32)(format >> 16) & 0xFF;
}

// Sampling choice 1 for the formats that sample exactly, else `otherwise`.
u32 Sampling(const HryMoYx* L, u32 otherwise) {
  u64 format;
  memcpy(&format, L->SourceCopy, 8);
  const u32 code = (u32)format & 0xFFFF;
  static constexpr u16 kDotCodes[] = {0, 32, 33, 34, 38, 39, 40, 41};
  if (Family(L) == '.')
    for (u16 c : kDotCodes)
      if (code == c) return 1;
  if (Family(L) == 'H' && (code == 1 || code == 3)) return 1;
  return otherwise;
}

const ArtInstance* Art(const HryMoYx* L) { return (const ArtInstance*)L->ArtInstance; }
// Without an art instance the reference is 0, which PackedColour turns into zero words.
u64 ColourReference(const HryMoYx* L) { return Art(L) ? Art(L)->Colour : 0; }

// Sends the command held in L->Command, so every field must be written between Start and this
// call.
void Append(HriKx_v* ctx, HryMoYx* L) { Hry5_Smz__MoJi__Cha(ctx, L); }

void Begin(HriKx_v* ctx, HryMoYx* L, u32 word3) {
  Start(L, 4, 0);
  L->Command.Words[3] = word3;
  Append(ctx, L);
}

// Both floats carry the size at that level, halved per step: a SizeLimit of 1024 at level 2 gives
// 256. Levels of 32 and up give 0, because shifting a 32-bit value that far is undefined. The
// level also goes into mode bits 26-31.
void Level(HriKx_v* ctx, HryMoYx* L, u32 mode, u32 level, u32 key, const f32* area) {
  Start(L, 14 | mode | (level & 0x3F) << 26, key & 0xFFFF);
  L->Command.Floats[0] = L->Command.Floats[1] = (f32)(level < 32 ? L->SizeLimit >> level : 0);
  memcpy(&L->Command.Words[2], area, 16);
  Append(ctx, L);
}

// Leaves words 0 and 1 alone. The content and overlay passes need their own values there, so they
// build command 21 by hand.
void Colour(HriKx_v* ctx, HryMoYx* L, u32 byte6, u32 byte7, u64 reference, u64 words) {
  Start(L, 21, Opacity(L) | (byte6 & 0xFF) << 16 | (byte7 & 0xFF) << 24);
  L->Command.Wide[1] = reference;
  L->Command.Wide[2] = words;
  Append(ctx, L);
}

void Blend(HriKx_v* ctx, HryMoYx* L, u32 word2) {
  Start(L, 37 | 14 << 8, 0xFFFFFFFF);
  L->Command.Words[2] = word2;
  L->Command.Words[3] = 4;
  Append(ctx, L);
}

void Draw(HriKx_v* ctx, HryMoYx* L, u32 flags) {
  Start(L, 31, 1);
  L->Command.Wide[0] = 1;
  L->Command.Words[3] = flags;
  Append(ctx, L);
}

// The element's texture rectangle, x values exchanged when asked.
void Rect(HryVisualCommand* c, const f32* r, bool swap_x) {
  // With the swap, {10, 20, 30, 40} goes out as {30, 20, 10, 40}; the y values keep their places.
  const f32 v[4] = {swap_x ? r[2] : r[0], r[1], swap_x ? r[0] : r[2], r[3]};
  memcpy(&c->Words[2], v, 16);
}

// The art instance's colour as four 16-bit values (0xFFFF x each fraction).
void PackedColour(HriKx_v* ctx, const HryMoYx* L, u32* out) {
  u8 record[HRO0_BRI_SWIZZLE_RECORD_BYTES] = {};
  const u64 colour = ColourReference(L);
  u32 count = 0;
  // A zero upper half means no type lookup and no colour read, so v stays zero and both output
  // words are 0.
  const u32 type = colour >> 32 ? Jx__JxKz__Fo_Jy(ctx, (u32)(colour >> 32), &count) : 0;
  const ToVy reference{(u32)colour, (u32)(colour >> 32), {type, Tx_TiJy__JxKz_k}};
  memcpy(record + HRO0_BRI_SWIZZLE_REFERENCE_AT, &reference, sizeof reference);
  memcpy(record + HRO0_BRI_SWIZZLE_WORD_AT, &kIdentitySwizzle, 4);
  Hro1_Zz__Vec4 v{};
  if (type) Hro0_Bri__TxYe__SuKy_MyNuF4(ctx, record, &v, nullptr);
  f32 lanes[4];
  memcpy(lanes, &v, sizeof lanes);
  u32 c[4];
  for (u32 k = 0; k < 4; ++k) {
    const f32 x = lanes[k] * 65535.0f;
    // Clamping comes before the cast, since converting an out-of-range float to u32 is undefined;
    // NaN fails the first test and becomes 0. A lane of 0.5 gives 32767, the fraction being
    // dropped.
    c[k] = x > 0.0f ? (x < 65535.0f ? (u32)x : 0xFFFFu) : 0u;
  }
  out[0] = c[0] | c[1] << 16;
  out[1] = c[2] | c[3] << 16;
}

// Gates the overlay steps on pass 1, and each pass separately in the edge pass.
bool HasTile(const HryMoYx* L, u32 pass) { return L->PassTiles[pass].Mark == 255 && L->Passes[pass].LevelCount; }

}  // namespace

void Hry_MoYx__Se__SuChoTeYx__HriSu(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L) {
  if (L->Abort) return;
  Run(ctx, 4, 4);
  L->CurrentLink = ChainLink(L, kContentLink);
  Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Ya(ctx, block, L, nullptr);
  Begin(ctx, L, 1);
  Start(L, 36, L->RectWord);
  memcpy(L->Command.Words, L->ElementRect, 16);
  Append(ctx, L);
  const HryMoYx__PassDescriptor& first = L->Passes[0];
  Level(ctx, L, 0, first.Level, first.Key, first.Area);
  // The shown counter moves only for tanks that are present, so if the first is absent the second
  // goes out without kSecondLayer.
  for (u32 n = 0, shown = 0; n < 2; ++n) {
    const HryMoYx__TileEntry& t = L->Tanks[n];
    if (t.LayerKey == 0xFFFFFFFF) continue;
    Start(L, 13 | (shown++ ? kSecondLayer : 0) | Sampling(L, 3) << 20, (t.LayerKey & 0xFFFF) | (u32)t.TankByte << 16);
    Rect(&L->Command, L->Texture.Rect, false);
    Append(ctx, L);
  }
  u32 packed[2];
  PackedColour(ctx, L, packed);
  Start(L, 21, Opacity(L) | 1u << 16 | 0xFFu << 24);
  L->Command.Words[0] = packed[0], L->Command.Words[1] = packed[1];
  L->Command.Wide[1] = ColourReference(L);
  L->Command.Wide[2] = L->ColourWords[0];
  Append(ctx, L);
  // The 4 is set when exactly one of the two passes is transposed. With style bit 0x10 also set,
  // blend is 0x14: Draw gets 0x14 and Blend gets 0x50.
  const u32 blend = (L->StyleWord & 0x10) | (((L->Passes[0].Transposed ^ L->Passes[1].Transposed) & kTransposed) ? 4 : 0);
  Blend(ctx, L, blend * 4);
  Draw(ctx, L, blend);
  Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Yi(ctx, block, L, nullptr);
  L->Links[kContentLink] = L->CurrentLink;
  Run(ctx, 4, 6);
}

void Hry_MoYx__Se__SuChoTeYx__WeNa(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  if (!L->OverlayCount || L->Abort || !HasTile(L, 1)) return;
  if (!L->OverlaySize[0] || !L->OverlaySize[1]) {
    ORV_LOG(ctx, kLogOverlay, "WeNa");
    return;
  }
  Run(ctx, 4, 4);
  // Overlay steps use the content pass's link word, and their final link replaces the one stored
  // there.
  L->CurrentLink = ChainLink(L, kContentLink);
  Begin(ctx, L, HRY_LINK_NONE);
  Start(L, 20, 0);
  L->Command.Words[0] = L->OverlayWord;
  Append(ctx, L);
  // The two passes trade roles after each step: step 0 puts pass 0 in command 14 and pass 1 in
  // command 13, step 1 the reverse. An odd OverlayCount therefore ends with pass 0 in command 14,
  // an even one with pass 1.
  u32 current = 0, other = 1;
  for (u32 i = 0; i < L->OverlayCount; ++i) {
    const HryMoYx__PassDescriptor& a = L->Passes[current];
    const HryMoYx__PassDescriptor& b = L->Passes[other];
    Start(L, 14 | (u32)a.PassByte << 8 | kLevelSample | (u32)(a.Level & 0x3F) << 26, a.Key & 0xFFFF);
    L->Command.Floats[0] = L->Command.Floats[1] = (f32)(a.Level < 32 ? L->SizeLimit >> a.Level : 0);
    memcpy(&L->Command.Words[2], a.Area, 16);
    Append(ctx, L);
    Start(L, 13 | kLevelSample | (u32)(b.Level & 0x3F) << 26, b.Key & 0xFFFF);
    memcpy(&L->Command.Words[2], b.Area, 16);
    Append(ctx, L);
    Start(L, 21, Opacity(L) | 1u << 16 | 0xFFu << 24);
    // Even steps take offsets 0 and 1, odd steps 2 and 3.
    L->Command.Floats[0] = L->PassOffsets[(i & 1) * 2];
    L->Command.Floats[1] = L->PassOffsets[(i & 1) * 2 + 1];
    Append(ctx, L);
    Start(L, 37 | 14 << 8, 0xFFFFFFFF);
    // Little-endian, this is word 2 = 0 and word 3 = 4, the same values Blend writes for 0.
    L->Command.Wide[1] = 0x400000000ull;
    Append(ctx, L);
    Draw(ctx, L, 0);
    const u32 t = current;
    current = other, other = t;
  }
  L->Links[kContentLink] = L->CurrentLink;
  Run(ctx, 4, 6);
}

void Hry_MoYx__Se__SuChoTeYx__BrzWy(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  if (L->Abort || !L->LevelCount) return;
  Run(ctx, 4, 4);
  L->CurrentLink = ChainLink(L, kLevelLink);
  const HryMoYx__PassDescriptor& p = L->Passes[0];
  const u64 colour = ColourReference(L);
  // Works outwards from the chosen level, each level sampling its neighbour nearer to it. With
  // five levels and level 2 chosen, this loop emits 3 from 2, then 4 from 3; the next emits 1 from
  // 2, then 0 from 1. Reversing either order would sample levels not yet drawn.
  for (u32 i = L->ChosenLevel + 1; i < L->LevelCount; ++i) {
    Begin(ctx, L, HRY_LINK_NONE);
    Level(ctx, L, kLevelSample, i, p.Key, p.Area);
    Start(L, 13 | kLevelSample | ((i - 1) & 0x3F) << 26, (p.Key & 0xFFFF) | 1u << 16);
    memcpy(&L->Command.Words[2], p.Area, 16);
    Append(ctx, L);
    Colour(ctx, L, 0x01, 0xFF, colour, L->ColourWords[0]);
    Blend(ctx, L, 0);
    Draw(ctx, L, 0);
  }
  // Testing before the decrement lets the unsigned counter reach level 0 without wrapping, and
  // skips the loop when level 0 was chosen.
  for (u32 g = L->ChosenLevel; g-- > 0;) {
    Begin(ctx, L, HRY_LINK_NONE);
    Level(ctx, L, 0, g, p.Key, p.Area);
    Start(L, 13 | Sampling(L, 2) << 20 | ((g + 1) & 0x3F) << 26, p.Key & 0xFFFF);
    memcpy(&L->Command.Words[2], p.Area, 16);
    Append(ctx, L);
    Colour(ctx, L, 0x01, 0xFF, colour, L->ColourWords[1]);
    Blend(ctx, L, 0);
    Draw(ctx, L, 0);
  }
  L->Links[kLevelLink] = L->CurrentLink;
  Run(ctx, 4, 6);
}

void Hry_MoYx__Se__SuChoTeYx__KweBri(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  if (L->Abort) return;
  Run(ctx, 4, 4);
  L->CurrentLink = ChainLink(L, kEdgeLink);
  Begin(ctx, L, HRY_LINK_NONE);
  const bool parented = L->TreeDepth > 0;
  // The remainder keeps the index inside Tree when the depth exceeds HRY_TREE_LEVELS.
  const HryMoYx__TreeEntry* parent = parented ? &L->Tree[(L->TreeDepth - 1u) % HRY_TREE_LEVELS] : nullptr;
  // Takes bits 3-8 of the parent's flags: 0x2A gives 5. Bit 1 is used separately, in the key word
  // below and again in blend.
  const u32 sub = parent ? (u32)(parent->Flags / 8) & 0x3F : 0;
  if (parent) {
    Start(L, 14 | sub << 8, (parent->Key & 0xFFFF) | (u32)(parent->Flags >> 1 & 1) << 24);
    const u32 shift = parent->LevelShift < 32 ? parent->LevelShift : 31;
    L->Command.Floats[0] = L->Command.Floats[1] = (f32)(L->SizeLimit >> shift);
  } else {
    Start(L, 6 | sub << 8, 0);
    // With no parent, words 0 and 1 hold the span size as integers, where the parent branch writes
    // floats.
    L->Command.Words[0] = L->SpanCoords.Size[0];
    L->Command.Words[1] = L->SpanCoords.Size[1];
  }
  memcpy(&L->Command.Words[2], L->Texture.Rect, 16);
  Append(ctx, L);
  for (u32 pass = 0; pass < 2; ++pass) {
    if (!HasTile(L, pass)) continue;
    const HryMoYx__PassDescriptor& d = L->Passes[pass];
    // The layer bit follows the pass number here, so pass 1 carries kSecondLayer even when pass 0
    // has no tile.
    Start(L, 13 | (pass ? kSecondLayer : 0) | (u32)d.PassByte << 8 | Sampling(L, 3) << 20,
          (d.Key & 0xFFFF) | (u32)d.LevelCount << 16);
    Rect(&L->Command, d.Area, d.Transposed & kTransposed);
    Append(ctx, L);
  }
  Start(L, 20, 0);
  L->Command.Words[0] = L->OverlayWord;
  L->Command.Words[3] = (L->Command.Mode >> 8) & 0x3F;
  Append(ctx, L);
  const u32 alpha = parent ? parent->Alpha : 255;
  Colour(ctx, L, 1, alpha, ColourReference(L), L->ColourWords[0]);
  const bool transposed = (L->Passes[0].Transposed ^ L->Passes[1].Transposed) & kTransposed;
  // Style bits 1-2 land in bits 3-4. An unparented element of kind 867 with style 2 and matching
  // passes gives 4 | 8 = 12, so Blend gets 48.
  const u32 blend = (transposed ? 1 : 0) | (parent && (parent->Flags & 2) ? 2 : 0) |
                    (L->ElementKind == 867 ? 4 : 0) | (L->StyleWord & 6) << 2;
  Blend(ctx, L, blend * 4);
  Draw(ctx, L, blend);
  L->Links[kEdgeLink] = L->CurrentLink;
  Run(ctx, 4, 6);
  // The detail step: a source finer than its element redraws at the saved
  // first pass with a fill word that grows with the magnification.
  const ArtInstance* a = Art(L);
  // The edge chain is already stored and its run closed, so the returns from here on skip only the
  // redraw.
  if (!a || !(HryMoYx_DrawCopyByte(L, kDetailByte) & kDetailBit) || Family(L) != 'H') return;
  const f32 scale = (f32)L->DetailScale;
  const f32 sw = (f32)a->Size[0] * scale, sh = (f32)a->Size[1] * scale;
  if (sw <= 0.0f || sh <= 0.0f) return;
  const f32 factor = fmaxf((f32)L->BoxSize[0] / sw, (f32)L->BoxSize[1] / sh);
  // Written as a negation so that a NaN factor also returns. The larger of the two ratios decides,
  // so one axis reaching the scaled art size is enough.
  if (!(factor >= 1.0f)) return;
  // Ramps from 0 at factor 1 to 65535 at 1.0625 and stays there; 1.03125 gives 32767.
  L->FillWord = (u32)(fminf((factor - 1.0f) * 16.0f, 1.0f) * 65535.0f);
  // Overwrites the pass that the commands above were built from, so it has to follow them and
  // precede the redraw.
  L->Passes[0] = L->SavedPass0;
  Hry_MoYx__Ha__MzKy01__GwaZi(ctx, 0, L);
}
