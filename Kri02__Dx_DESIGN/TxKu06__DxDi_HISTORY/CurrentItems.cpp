// The user's numbers and handles (attic collections 34 and 35) and the
// current items of the standard lanes: two signals, the current chronologies
// and the current beliefs, each of the last two element 0 of its lane with
// four elements in its first block.
#include "AtticSupport.h"
#include "Hre7_Me.h"

using namespace dxdi;

namespace {

constexpr u32 kSignals = 2, kChronicles = 4, kBeliefs = 6;
constexpr u32 kChronologyType = 489, kChronologySize = 24, kChronologyBlock = 0x310;
constexpr u32 kBeliefType = 512, kBeliefSize = 32, kBeliefBlock = 0x318;
// Both builders below append this many elements, at positions 0 to 3.
constexpr u32 kCurrentElements = 4;

struct SignalItem {
  const char* Name;
  const char* Title;
  const char* Description;
  u32 A, B;
};
// Array order is creation order in the lane.
constexpr SignalItem kSignalItems[] = {
    {"Snapshots", "User Captured Picts", "This signal exists as captured snapshots from a user experience.^HxHo", 142,
     447},
    {"Drawings", "User Drawn Lines", "This signal exists as chains of points used to create lines.^HxHo", 73, 446},
};

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha17__JaPo(HriKx_v* ctx) {
  // The null left text makes CurrentItem skip the element 0 check, which two items in one lane
  // could not both pass.
  for (const SignalItem& i : kSignalItems)
    CurrentItem(ctx, kSignals, i.Name, i.Title, i.Description, i.A, i.B, nullptr, nullptr, __func__, nullptr,
                __LINE__);
}

// Null rows ask for zero rows: 8 of 16 bytes by the table.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha20__SaVx(HriKx_v* ctx) { CreateFilled(ctx, 34, __func__, __LINE__, nullptr); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha21__SaVy(HriKx_v* ctx) { CreateFilled(ctx, 35, __func__, __LINE__, nullptr); }

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha22__Je(HriKx_v* ctx) {
  const u32 b = CurrentScheme(ctx).Base;
  const u32 id = CurrentItem(ctx, kChronicles, "Current Chronologies", "When are we?", "HxDe.^HxHo", 0, 0, "Fz_Je",
                             "ChzFe_Je", __func__, "Hrx2_Tz__TxKu_Cha22__Je", __LINE__);
  // The appends below address element 0 instead of using id, so they may run only once CurrentItem
  // has created and checked it.
  if (!id || ctx->Status) return;
  u8 chronology[kChronologySize] = {};
  // The last four bytes of the 24; the rest stays zero, and all four elements are copies of this
  // row.
  Put<u32>(chronology, 20, 1);
  // The after argument runs 0, 0, 1, 2; the conditional keeps the unsigned k - 1 from wrapping on
  // the first pass.
  for (u32 k = 0; k < kCurrentElements; ++k)
    if (!Append(ctx, ToVy{0, b, {kChronologyType, kChronologyBlock}}, kChronologyType, chronology, k ? k - 1 : 0))
      return;
}

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha23__Ju(HriKx_v* ctx) {
  const Scheme s = CurrentScheme(ctx);
  const u32 id = CurrentItem(ctx, kBeliefs, "Current Beliefs", "What beliefs do we have", "HxDe.^HxHo", 0, 0,
                             "Fz_Ju", "ChzFe_Ju", __func__, "Hrx2_Tz__TxKu_Cha23__Ju", __LINE__);
  if (!id || ctx->Status) return;
  // One buffer serves every pass: only the text at 16 changes, and Append stores a copy.
  u8 belief[kBeliefSize] = {};
  for (u32 k = 0; k < kCurrentElements; ++k) {
    char name[16];
    // Numbered from 1, "JuKrx #1" to "JuKrx #4": nine bytes with the terminator, within the 16.
    Utf8_ChyBry__Fo_wu(name, sizeof name, "JuKrx #%d", (int)(k + 1));
    u64 text;
    Hre7_Me__ToBrz__JxCha_utf8(ctx, &text, s.Culture, name, name, "Details about this Scene.^HxHo");
    // Put takes its width from the argument's type, so the u64 fills bytes 16 to 23.
    Put(belief, 16, text);
    if (!Append(ctx, ToVy{0, s.Base, {kBeliefType, kBeliefBlock}}, kBeliefType, belief, k ? k - 1 : 0)) return;
  }
}
