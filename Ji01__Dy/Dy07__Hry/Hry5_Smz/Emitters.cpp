// The append protocol and the emitters that need no replica. Every command
// is built in the context's command block and copied into the write queue by
// (2,21); the queue cursor carries {command slot, link}, so each command names
// the one it follows. A chain that starts from an unset link word takes the
// last link set before it, which keeps the chains of one frame in one order.
#include <string.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hry5_Smz.h"
#include "Chains.h"
#include "Hri3_Ne.h"
#include "Hrz5_Ki.h"

#include <utility>

namespace {

constexpr u32 kCursorType = 543;
constexpr u32 kScreenChain = 2, kGroupChain = 6;
constexpr u32 kGroupOpenMode = 8 | 1 << 8;

using hry5_smz::ChainLink;
using hry5_smz::Run;

// Mode and parameter only: the emitters here keep the payload of the command
// before where the Part leaves it unchanged.
void Command(HryMoYx* L, u32 mode, u32 parameter) {
  L->Command.Mode = mode;
  L->Command.Parameter = parameter;
}

}  // namespace

// Appends the command block after the current link; the new item becomes the
// current link. A queue slot that holds no cursor is the error convention.
void Hry5_Smz__MoJi__Cha(HriKx_v* ctx, HryMoYx* L) {
  JzSpy__Ti_t* q = Hri1_Sz__JzSpy_At(ctx, L->QueueSlot);
  if (Hri1_Sz__JzSpy__JyAt(q) != kCursorType || !q->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return;
  }
  auto* cursor = (Hrx0_Ta__Cursor*)q->Data;
  cursor->ElementSlot = L->CommandSlot;
  cursor->Current = L->CurrentLink;
  const u16 before = ctx->TopicFrame->NextFree;
  ctx->TopicFrame->CurrentSlot = L->QueueSlot;
  Run(ctx, 2, 21);
  if (ctx->Status == 0 && ctx->TopicFrame->NextFree > before) {
    const JzSpy__Ti_t* added = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->NextFree - 1u);
    if (Hri1_Sz__JzSpy__JyAt(added) == HRY_VISUAL_COMMAND_TYPE) L->CurrentLink = added->Reference.Ti;
  }
  Run(ctx, 4, 5);
}

void Hry_MoYx__Ha__MzKy00__Stz(HriKx_v* ctx, u32, HryMoYx* L) {
  Run(ctx, 4, 4);
  Command(L, 4, 0);
  L->Command.Words[3] = 1;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Command(L, 15, L->Command.Parameter);
  L->Command.Words[0] = L->DrawWord;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Run(ctx, 4, 6);
}

void Hry_MoYx__Se__MxPo__ChyFz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  Run(ctx, 4, 4);
  L->CurrentLink = ChainLink(L, kScreenChain);
  Command(L, 4, 0);
  L->Command.Words[3] = HRY_LINK_NONE;
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->ScreenDraw[0] = L->SpanCoords;
  L->ScreenDraw[1] = L->UnitRect;
  Command(L, 6 | 8 << 8, L->Command.Parameter);
  L->Command.Words[0] = L->SpanCoords.Size[0];
  L->Command.Words[1] = L->SpanCoords.Size[1];
  L->Command.Words[2] = L->Command.Words[3] = 0;
  L->Command.Floats[4] = L->Command.Floats[5] = 1.0f;
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->DrawWord = 0;
  Hry_MoYx__Ha__MzKy00__Stz(ctx, 0, L);
  L->Links[kScreenChain] = L->CurrentLink;
  Run(ctx, 4, 6);
}

namespace {

bool BudgetUsed(const HryMoYx* L) { return (u64)L->GroupCommands + L->ElementsLaidOut >= L->GroupBudget; }

// Parity and screen number come from the frame reference: index x 2 + parity.
u32 GroupParameter(const HryMoYx* L) {
  const u32 low = (u32)L->FrameRef;
  return L->GroupCommands + ((low & 1) + 2 * (low >> 1)) * 128;
}

}  // namespace

void Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Ya(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L,
                                                 const void*) {
  if (BudgetUsed(L)) return;
  Run(ctx, 4, 4);
  L->GroupBase = GroupParameter(L);
  Command(L, kGroupOpenMode, L->GroupBase);
  Hry5_Smz__MoJi__Cha(ctx, L);
  Run(ctx, 4, 6);
}

void Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Yi(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L,
                                                 const void*) {
  if (BudgetUsed(L)) return;
  Run(ctx, 4, 4);
  Command(L, (L->Command.Mode & ~0x3Fu) | 8, L->GroupBase);
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->ElementsLaidOut += 1;
  const u32 resume = L->CurrentLink;
  L->CurrentLink = ChainLink(L, kGroupChain);
  Command(L, 9, L->GroupBase);
  L->Command.Words[0] = (u32)L->FrameRef;
  L->Command.Words[1] = (u32)L->TileLevel | (u32)L->TankByte << 8 | (u32)(u8)L->LevelStamp << 16;
  memcpy(&L->Command.Words[4], &L->ElementRef, 8);
  Hry5_Smz__MoJi__Cha(ctx, L);
  L->Links[kGroupChain] = L->CurrentLink;
  L->CurrentLink = resume;
  Run(ctx, 4, 6);
}

namespace {

void TopicPlaceholder(HriKx_v* ctx) {
  Run(ctx, 4, 4);
  if (ctx->TopicFrame->NextFree) ctx->TopicFrame->CurrentSlot = (u16)(ctx->TopicFrame->NextFree - 1);
  Run(ctx, 4, 6);
}

}  // namespace

void Hry_MoYx__Ha__Wa__GoSte__KiCho(HriKx_v* ctx) { TopicPlaceholder(ctx); }
void Hry_MoYx__Ha__Wa__BuGwe__KiCho(HriKx_v* ctx) { TopicPlaceholder(ctx); }

// The textured rectangle: the first pass's tile sampled over the element
// rectangle, coloured by the art instance's colour reference.
void Hry_MoYx__Ha__MzKy01__GwaZi(HriKx_v* ctx, u32, HryMoYx* L) {
  constexpr u32 kSampleBit = 1u << 20, kTextureTable = TXKU_STUDY_BASE | 0x16;
  constexpr f32 kAlphaToByte = 0.0038910506f;
  const auto* a = (const ArtInstance*)L->ArtInstance;
  Run(ctx, 4, 4);
  hry5_smz::Start(L, 4, 0);
  L->Command.Words[3] = 1;
  Hry5_Smz__MoJi__Cha(ctx, L);
  hry5_smz::Start(L, 36, L->RectWord);
  memcpy(L->Command.Words, L->ElementRect, 16);
  Hry5_Smz__MoJi__Cha(ctx, L);
  const HryMoYx__PassDescriptor& d = L->Passes[0];
  hry5_smz::Start(L, 13 | kSampleBit | (u32)d.PassByte << 8, (d.Key & 0xFFFF) | 1u << 16);
  memcpy(&L->Command.Words[2], d.Area, 16);
  if (d.Transposed & 0x10) std::swap(L->Command.Words[2], L->Command.Words[4]);
  Hry5_Smz__MoJi__Cha(ctx, L);
  hry5_smz::Start(L, 20, 0);
  L->Command.Words[0] = L->OverlayWord;
  L->Command.Words[1] = 3;
  Hry5_Smz__MoJi__Cha(ctx, L);
  const f32 alpha = L->Opacity * 65535.0f * kAlphaToByte;
  const u32 alpha_byte = alpha > 0.0f ? (alpha < 255.0f ? (u32)alpha : 255u) : 0u;
  hry5_smz::Start(L, 21, hry5_smz::Opacity(L) | 1u << 16 | alpha_byte << 24);
  L->Command.Wide[0] = a ? a->Colour : 0;
  L->Command.Words[2] = Hry5_Smz__JiJaSmzVy_wu(65, 14, 0, a);
  L->Command.Words[3] = kTextureTable;
  Hry5_Smz__MoJi__Cha(ctx, L);
  hry5_smz::Start(L, 37, 0);
  L->Command.Words[0] = (L->StyleWord >> 1) & 0xF;
  Hry5_Smz__MoJi__Cha(ctx, L);
  hry5_smz::Start(L, 31, 1);
  L->Command.Wide[0] = 1;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Run(ctx, 4, 6);
}
