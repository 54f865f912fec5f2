// The element kinds: their table (item type, record size, routine) and the
// routines of the picture, shape, flat, box and scene elements, which share
// one pattern (tank lookup, level-of-detail fade, work state, fit, passes).
// The kinds whose layout is not built yet (Ku, We, Gwz, Gwa, Gwi, MiNu) say
// so once and end with abort 22, drawn as their overlay: a package holding
// one must not end the process at every start.
#include <math.h>
#include <string.h>

#include <initializer_list>

#include "Chains.h"
#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hri6_Hx.h"
#include "Hrx1_To.h"
#include "Hry0_Bri.h"
#include "Hry2_Wy.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

using hry5_smz::Run;
using hry5_smz::ElementField;
using hry5_smz::Start;

namespace {

constexpr u32 kTodoCode = 455;
constexpr u32 kLevelFlags = 128;
constexpr u32 kSceneView = TXKU_STUDY_BASE | 0x32;
constexpr u32 kContentLink = 3;

// Binding word and table of the scene's two binding chains.
constexpr u32 kBindings[6][2] = {
    {0x10030002, TXKU_STUDY_BASE | 0x27}, {0x10040032, TXKU_STUDY_BASE | 0x28}, {0x1005002A, TXKU_STUDY_BASE | 0x2D},
    {0x00060040, TXKU_STUDY_BASE | 0x2E}, {0x00070040, TXKU_STUDY_BASE | 0x2F}, {0x00080080, TXKU_STUDY_BASE | 0x30},
};

struct Todo {
  const char* Name;
  const char* File;
  u32 Line;
};
// One flag per unbuilt kind, picked by the n each routine passes: Ku 0, We 1, Gwz 2, Gwa 3, Gwi 4,
// MiNu 5. Another unbuilt kind needs an index of its own and a longer array, or it would share a
// flag and one of the two would stay unreported.
u32 TodoSaid[6];

void NotBuilt(HriKx_v* ctx, HryMoYx* L, u32 n, const Todo& t) {
  // The atomic exchange lets a single caller win when several arrive together. It comes before the
  // MoDz test, so the first call uses up the flag whether or not anything is logged. The abort
  // below is set on every call.
  if (__atomic_exchange_n(&TodoSaid[n], 1u, __ATOMIC_ACQ_REL) == 0 && SyKi_l.MoDz)
    ORV_LOG(ctx, kTodoCode, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", t.Name, t.File, t.Line);
  L->Abort = HRY_ABORT_NO_SOURCE;
}

const ArtInstance* Art(const HryMoYx* L) { return (const ArtInstance*)L->ArtInstance; }
u64 Source(const HryMoYx* L) { return Art(L) ? Art(L)->Source : 0; }

// Steps 1-3 of the pattern: 1 when the element goes on to its emission.
bool Prepare(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  Hry0_Bri__MoYx__SuGwe_Ya(ctx, L, block, Source(L));
  L->CropCentre[0] = L->CropCentre[1] = 0.5f;
  if (L->Abort) return false;
  const ArtInstance* a = Art(L);
  // A missing art instance counts as 0 x 0 and so ends in the zero-size abort below.
  const u32 w = a ? a->Size[0] : 0, h = a ? a->Size[1] : 0;
  // The 16-bit fade field is inverted: 0 gives x = 1, 65535 gives x = 0.
  const f32 x = (65535.0f - (f32)ElementField<u16>(L, HRY_ELEMENT_FADE_AT)) / 65535.0f;
  HryKy__VeHro__BraHuHi(L, (u64)h << 32 | w, x);
  // ZoomOut shrinks both sides by the same factor, and the results are truncated. With ZoomOut
  // 0.25, a 200 x 100 element becomes 150 x 75.
  const f32 e = 1.0f - L->ZoomOut;
  L->ZoomScale = e;
  L->BoxSize[0] = (u32)((f32)w * e), L->BoxSize[1] = (u32)((f32)h * e);
  // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32. Truncation can
  // also lead here: a 3 x 3 element at scale 0.25 comes out as 0 x 0.
  if ((u64)L->BoxSize[0] * L->BoxSize[1] == 0) {
    L->Abort = HRY_ABORT_ZERO_SIZE;
    return false;
  }
  L->Replica.ToolWord = block ? block->ToolWords[0] : 0;
  HryKy_MzKu__JaKu__ChyNu_Crop(L);
  HryKy_MzKu__ChyBra__KwxCha(L);
  HryKy_MzKu__Mx_ChyNu(ctx, L);
  return Hry0_Bri__MoYx__BrzHro__Kri_y(ctx, L, &L->Replica, kLevelFlags, frame) != 0;
}

void Passes(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L) {
  Hry_MoYx__Se__SuChoTeYx__HriSu(ctx, block, L);
  Hry_MoYx__Se__SuChoTeYx__WeNa(ctx, block, L);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(ctx, block, L);
  HryKy_MzKu__BrzWy__KwxChi(L);
  // Hidden elements still go through the passes above; only this last one is held back, by the
  // flag or by an abort raised on the way.
  if (!L->Abort && !(ElementField<u32>(L, HRY_ELEMENT_FLAGS_AT) & HRY_ELEMENT_HIDDEN))
    Hry_MoYx__Se__SuChoTeYx__KweBri(ctx, block, L);
}

void Append(HriKx_v* ctx, HryMoYx* L) { Hry5_Smz__MoJi__Cha(ctx, L); }

// The box becomes the current entry of the layout tree unless it is already.
void PushBox(HryMoYx* L) {
  const u32 index = (u32)L->ElementRef;
  u8 d = L->TreeDepth < HRY_TREE_LEVELS ? L->TreeDepth : HRY_TREE_LEVELS - 1;
  // Bit 0x40 marks an entry written by this routine, so an equal index alone is not enough to
  // count as already current.
  if (L->Tree[d].Element == index && (L->Tree[d].Flags & 0x40)) return;
  HryMoYx__TreeEntry& parent = L->Tree[d];
  // The parent's links must be saved before the loop at the end resets Links[4] to Links[6].
  memcpy(parent.Links, L->Links + 3, sizeof parent.Links);
  // At the deepest level d stays put, so the new box takes over the last entry instead of writing
  // past the tree.
  if (d + 1 < (int)HRY_TREE_LEVELS) ++d;
  L->TreeDepth = d;
  HryMoYx__TreeEntry& t = L->Tree[d];
  const ArtInstance* a = Art(L);
  t.Element = index;
  t.Key = L->Passes[0].Key;
  t.Rows[0] = L->Rows[0], t.Rows[1] = L->Rows[1];
  if (a) {
    // The middle two values swap places: Rect holds Extent 0, 2, 1, 3. Without an art instance the
    // entry keeps the Rect it had.
    t.Rect[0] = a->Extent[0], t.Rect[1] = a->Extent[2], t.Rect[2] = a->Extent[1], t.Rect[3] = a->Extent[3];
  }
  t.Origin[0] = L->ZoomScale, t.Origin[1] = L->ZoomScale;
  t.Flags = (u8)(0x40 | ((L->CropFlags & HRY_CROP_TRANSPOSED) ? 2 : 0) | 1);
  // Links[3], the content chain, is left alone so that what follows continues it; the other three
  // start unset for the new box.
  for (u32 w = 4; w <= 6; ++w) L->Links[w] = HRY_LINK_NONE;
}

}  // namespace

// ---------------------------------------------------------------------------

u32 Hry5_Smz__AnimationStep(u32* last_step, u32 period, i16* frame, u32 now) {
  // Moves at most one frame per call and returns 1 when it did. Frames count from 1: both -1 and
  // 32767 lead to 1.
  if (period == HRY_NO_ANIMATION) return 0;
  const u32 due = *last_step + period;
  // The signed difference keeps the test right when the clock wraps: last step 0xFFFFFFF0 with
  // period 0x20 is due at 0x10, and now = 0x12 gives 2. A small delay keeps the rhythm, a long one
  // restarts it: with last step 100 and period 10, now = 115 stores 110, while now = 125 stores
  // 125.
  if ((i32)(now - due) < 0) return 0;
  *frame = *frame == -1 || *frame == 32767 ? 1 : (i16)(*frame + 1);
  *last_step = period < now - due ? now : due;
  return 1;
}

// The bounds are ordered low x, high x, low y, high y. Points on an edge are outside, so a
// rectangle of zero width or height contains nothing.
u32 Hry5_Smz__PointerInside(const f32* r, f32 x, f32 y) { return r[0] < x && x < r[1] && r[2] < y && y < r[3]; }

// Writes {first glyph, length} pairs. A run includes the glyph of class 5 or 27 that ends it, and
// the last glyph closes whatever is open: classes 1, 1, 5, 1 give {0, 3} and {3, 1}. Runs beyond
// room are dropped and the result is capped at room.
u32 Hry5_Smz__TextRuns(const u8* classes, u32 glyphs, u32 most, u32 (*runs)[2], u32 room) {
  const u32 n = glyphs < most ? glyphs : most;
  u32 count = 0, first = 0;
  for (u32 g = 0; g < n; ++g) {
    const bool ends = classes[g] == 5 || classes[g] == 27 || g + 1 == n;
    if (!ends) continue;
    if (count < room) runs[count][0] = first, runs[count][1] = g + 1 - first;
    ++count;
    first = g + 1;
  }
  return count < room ? count : room;
}

u64 Hry5_Smz__SceneView(u16 w256, u16 w264, u16 w268, u16 w276) {
  // From the low end the words are w276, w256, w264, w268, so the arguments 1, 2, 3, 4 give
  // 0x0003000200010004.
  return (((u64)w268 << 16 | w264) << 16 | w256) << 16 | w276;
}

// ---------------------------------------------------------------------------

void Hry_MoYx__SuKySpy_Grz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  if (Prepare(ctx, block, L, frame)) Passes(ctx, block, L);
}

void Hry_MoYx__SuKySpy_Gwx(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  if (!Prepare(ctx, block, L, frame)) return;
  Run(ctx, 4, 4);
  // Each Append moves CurrentLink to the command it added, and the store into Links after the last
  // one lets the next content chain follow on. An early return between the two would lose the
  // chain's new end.
  L->CurrentLink = hry5_smz::ChainLink(L, kContentLink);
  Start(L, 4, 0);
  L->Command.Words[3] = HRY_LINK_NONE;
  Append(ctx, L);
  Start(L, 20, 0);
  L->Command.Words[0] = L->OverlayWord;
  Append(ctx, L);
  // Opacity as fixed point, truncated: 1.0 at full scale gives 63, 0.5 gives 31. ZoomScale comes
  // from Prepare, so the zoom fades the shape too. The clamps keep the conversion to u32 in range,
  // and a NaN becomes 0.
  const f32 o = L->Opacity * L->ZoomScale * 63.999023f;
  Start(L, 21, o > 0.0f ? (o < 65535.0f ? (u32)o : 0xFFFFu) : 0u);
  Append(ctx, L);
  Start(L, 37, 0);
  Append(ctx, L);
  Start(L, 31, 1);
  L->Command.Wide[0] = 1;
  Append(ctx, L);
  L->Links[kContentLink] = L->CurrentLink;
  Run(ctx, 4, 6);
}

void Hry_MoYx__SuKySpy_ByBz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L,
                            Hry5_Smz__KaDru_t* frame) {
  if (!Prepare(ctx, block, L, frame)) return;
  Run(ctx, 4, 4);
  L->CurrentLink = hry5_smz::ChainLink(L, kContentLink);
  Start(L, 14 | 8 << 8, L->SizeLimit);
  L->Command.Words[0] = L->SizeLimit, L->Command.Words[1] = L->SizeLimit;
  Append(ctx, L);
  L->Links[kContentLink] = L->CurrentLink;
  Run(ctx, 4, 6);
  // Appends two more commands after the content chain. Links[3] was stored before this, so they do
  // not move it.
  Hry_MoYx__Ha__MzKy00__Stz(ctx, 0, L);
  Hry_MoYx__Se__SuChoTeYx__WeNa(ctx, block, L);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(ctx, block, L);
  HryKy_MzKu__BrzWy__KwxChi(L);
  // The box takes its hidden state from the art instance, not from the element flags that Passes
  // reads.
  if (!L->Abort && !(Art(L) && (Art(L)->State & ART_STATE_HIDDEN))) Hry_MoYx__Se__SuChoTeYx__KweBri(ctx, block, L);
  // Comes last because the new tree entry copies the links, rows and first pass key as they stand
  // after the passes.
  PushBox(L);
}

void Hry_MoYx__SuKySpy_Mz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  const u64 view = Hry5_Smz__SceneView(ElementField<u16>(L, 256), ElementField<u16>(L, 264), ElementField<u16>(L, 268),
                                       ElementField<u16>(L, 276));
  // Without a row the view is not written, and there is nothing to close.
  if (u8* row = JiWx__Row(ctx, YXTO_C3, 1, kSceneView, 3, 0, 8, 1)) {
    memcpy(row, &view, 8);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  const u64 scene = Art(L) ? Art(L)->Shows : 0;
  Hry2_Wy__WxHri__VzTi_Ye(ctx, scene);
  Hri6_Hx__JoDi__HryMz__ChySuTy(ctx, scene);
  Run(ctx, 4, 4);
  L->CurrentLink = hry5_smz::ChainLink(L, kContentLink);
  // Twelve commands in all: the six bindings under op 18, then the same six under op 29. They are
  // queued before Prepare, so they go out even if the scene element itself is then dropped for its
  // size.
  for (u32 op : {18u, 29u})
    for (const auto& b : kBindings) {
      Start(L, op, b[0]);
      L->Command.Words[1] = 0x10000;
      L->Command.Words[3] = b[1];
      Append(ctx, L);
    }
  L->Links[kContentLink] = L->CurrentLink;
  Run(ctx, 4, 6);
  if (!L->Abort && Prepare(ctx, block, L, frame)) Passes(ctx, block, L);
}

void Hry_MoYx__SuKySpy_JaPo(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L,
                            Hry5_Smz__KaDru_t* frame) {
  // Unlike Prepare, this routine leaves without setting an abort when the source's upper half is
  // zero, which covers a missing art instance, or when a side is zero. It also applies no zoom
  // fade.
  if (!(Source(L) >> 32)) return;
  Hry0_Bri__MoYx__SuGwe_Ya(ctx, L, block, Source(L));
  if (L->Abort) return;
  const ArtInstance* a = Art(L);
  if (!a || !a->Size[0] || !a->Size[1]) return;
  L->Replica.ToolWord = block ? block->ToolWords[0] : 0;
  HryKy_MzKu__JaKu__ChyNu_Crop(L);
  HryKy_MzKu__ChyBra__KwxCha(L);
  HryKy_MzKu__Mx_ChyNu(ctx, L);
  if (!Hry0_Bri__MoYx__BrzHro__Kri_y(ctx, L, &L->Replica, kLevelFlags, frame)) return;
  Hry_MoYx__Se__SuChoTeYx__HriSu(ctx, block, L);
  if (L->OverlaySize[0] && L->OverlaySize[1]) Hry_MoYx__Se__SuChoTeYx__WeNa(ctx, block, L);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(ctx, block, L);
  HryKy_MzKu__BrzWy__KwxChi(L);
  if (!L->Abort && !(ElementField<u32>(L, HRY_ELEMENT_FLAGS_AT) & HRY_ELEMENT_HIDDEN))
    Hry_MoYx__Se__SuChoTeYx__KweBri(ctx, block, L);
}

void Hry_MoYx__SuKySpy_MiNu(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t*) {
  Hry0_Bri__MoYx__SuGwe_Ya(ctx, L, block, Source(L));
  if (Art(L)) L->ColourWords[0] = Art(L)->Colour;
  NotBuilt(ctx, L, 5, {"Hry_MoYx__SuKySpy_MiNu", "Hry0_Bri__HryKy03__MiNu", 45});
}
void Hry_MoYx__SuKySpy_Ku(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  NotBuilt(ctx, L, 0, {"Hry_MoYx__SuKySpy_Ku", "Hry0_Bri__HryKy05__Ku", 14});
}
void Hry_MoYx__SuKySpy_We(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  NotBuilt(ctx, L, 1, {"Hry_MoYx__SuKySpy_We", "Hry0_Bri__HryKy06__We", 14});
}
void Hry_MoYx__SuKySpy_Gwz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  NotBuilt(ctx, L, 2, {"Hry_MoYx__SuKySpy_Gwz", "Hry0_Bri__HryKy08__Gwz", 14});
}
void Hry_MoYx__SuKySpy_Gwa(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  NotBuilt(ctx, L, 3, {"Hry_MoYx__SuKySpy_Gwa", "Hry0_Bri__HryKy10__Gwa", 14});
}
void Hry_MoYx__SuKySpy_Gwi(HriKx_v* ctx, const Hry5_Smz__LayoutBlock*, HryMoYx* L) {
  NotBuilt(ctx, L, 4, {"Hry_MoYx__SuKySpy_Gwi", "Hry0_Bri__HryKy11__Gwi", 14});
}

namespace {
// The kinds without a frame block share the routine row's shape.
template <void (*F)(HriKx_v*, const Hry5_Smz__LayoutBlock*, HryMoYx*)>
void NoFrame(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t*) {
  F(ctx, block, L);
}

constexpr HryElementKindRow kKinds[] = {
    {HRY_KIND_DRU, 256, Hry_MoYx__SuKySpy_Dru},
    {HRY_KIND_JAPO, 220, Hry_MoYx__SuKySpy_JaPo},
    {HRY_KIND_MINU, 200, Hry_MoYx__SuKySpy_MiNu},
    {HRY_KIND_GRZ, 192, Hry_MoYx__SuKySpy_Grz},
    {HRY_KIND_KU, 224, NoFrame<Hry_MoYx__SuKySpy_Ku>},
    {HRY_KIND_WE, 200, NoFrame<Hry_MoYx__SuKySpy_We>},
    {HRY_KIND_MZ, 312, Hry_MoYx__SuKySpy_Mz},
    {HRY_KIND_GWZ, 208, NoFrame<Hry_MoYx__SuKySpy_Gwz>},
    {HRY_KIND_GWX, 224, Hry_MoYx__SuKySpy_Gwx},
    {HRY_KIND_GWA, 272, NoFrame<Hry_MoYx__SuKySpy_Gwa>},
    {HRY_KIND_GWI, 208, NoFrame<Hry_MoYx__SuKySpy_Gwi>},
    {HRY_KIND_BYBZ, 344, Hry_MoYx__SuKySpy_ByBz},
};
// 344 is the largest record size in the table. The assert ties it to the struct and to the copy
// size, so a change to either stops the build until the row is brought into line.
static_assert(sizeof(ByBz) == 344 && HRY_ELEMENT_COPY_BYTES == 344);
}  // namespace

const HryElementKindRow* Hry5_Smz__ElementKind(u32 type) {
  // The first matching row wins. An unknown type gives null, which the caller has to test for; a
  // found row is static and stays valid.
  for (const HryElementKindRow& k : kKinds)
    if (k.Type == type) return &k;
  return nullptr;
}
