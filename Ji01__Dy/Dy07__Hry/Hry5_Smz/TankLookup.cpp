// The element's tanks and its box. The tank lookup copies the source's draw
// blocks over the element draw words (Hry5_Smz.h) and finds each tank's tile without adding a work state; the box
// preparation places the element's rectangle in its parent box of the layout
// tree (or the screen) as a unit rectangle, every value clamped to [0, 1].
#include <string.h>

#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogTank = 449;
constexpr u32 kNoTank = 0xFFFFFFFF;
constexpr f32 kBoxUnits = 1.0f / 8192.0f;
constexpr u8 kParentTransposed = 2;

f32 Clamp01(f32 v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

void Hry0_Bri__MoYx__SuGwe_Ya(HriKx_v* ctx, HryMoYx* L, const Hry5_Smz__LayoutBlock*, u64 source) {
  L->TankFlag = 1;
  L->DrawWord = 0xFFFFFFFF;
  L->Command.Mode = (L->Command.Mode & ~(0x3Fu << 8)) | ((L->ElementMode >> 4) & 0x3F) << 8;
  if (source >> 32 == 0) {
    L->Abort = HRY_ABORT_NO_SOURCE;
    return;
  }
  if (const u8* s = JiWx__Row(ctx, YXTO_D0, 0, (u32)(source >> 32), 3, (u32)source, HRY_DRAW_COPY_BYTES, 0)) {
    memcpy((u8*)L + offsetof(HryMoYx, SourceCopy), s, HRY_DRAW_COPY_BYTES);
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  const auto* a = (const ArtInstance*)L->ArtInstance;
  for (u32 n = 0; n < HRY_TANKS; ++n) {
    HryMoYx__TileEntry& entry = L->Tanks[n];
    entry = HryMoYx__TileEntry{};
    entry.LayerKey = 0xFFFFFFFF;
    // 0 names no tank either: the rebuild clears an instance's tank words.
    const u32 id = a ? a->Tanks[n] : kNoTank;
    if (id == kNoTank || id == 0) continue;
    HryMoYx__ReplicaKey key{};
    key.TankId = id;
    key.Kind = L->Replica.Kind;
    key.Level = L->Replica.Level;
    if (Hry0_Bri__MoYx__Fy__SuChoTeYx_y(ctx, nullptr, &key, L->Replica.ToolWord, L->LevelStamp, &entry)) continue;
    entry = HryMoYx__TileEntry{};
    entry.LayerKey = 0xFFFFFFFF;
    L->Abort = HRY_ABORT_NO_WORK_STATE;
    ORV_LOG(ctx, kLogTank,
            "INCOMPLETE: SuTe[ %d ] = %d @ Hry__Hry0_Bri__MoYx__SuGwe_Ya__GraHo ( Tank Not Found: Check If Container "
            "is 'Mu' )",
            (int)n, (int)id);
  }
}

void Hry0_Bri__MoYx__SuGwe_Yi(void) {}

void Hry0_Bri___SuTe__ChyWaJo(HriKx_v*, HryMoYx* L) {
  const auto* a = (const ArtInstance*)L->ArtInstance;
  if (!a) return;
  const f32 x0 = a->Extent[0], x1 = a->Extent[1], y0 = a->Extent[2], y1 = a->Extent[3];
  f32 r[4];
  if (L->TreeDepth > 0) {
    const HryMoYx__TreeEntry& p = L->Tree[(L->TreeDepth - 1u) % HRY_TREE_LEVELS];
    const bool swap = p.Flags & kParentTransposed;
    const f32 ox = swap ? p.Origin[1] : p.Origin[0], oy = swap ? p.Origin[0] : p.Origin[1];
    const f32 u0 = x0 * kBoxUnits - ox, u1 = x1 * kBoxUnits - ox;
    const f32 v0 = y0 * kBoxUnits - oy, v1 = y1 * kBoxUnits - oy;
    if (swap) {
      r[0] = v0, r[1] = u0, r[2] = v1, r[3] = u1;
    } else {
      r[0] = u0, r[1] = v0, r[2] = u1, r[3] = v1;
    }
  } else {
    const f32 w = (f32)L->SpanCoords.Size[0], h = (f32)L->SpanCoords.Size[1];
    const f32 sx = w != 0.0f ? 1.0f / w : 0.0f, sy = h != 0.0f ? 1.0f / h : 0.0f;
    r[0] = (x0 - L->ScreenRect[0]) * sx, r[2] = (x1 - L->ScreenRect[0]) * sx;
    r[1] = (y0 - L->ScreenRect[2]) * sy, r[3] = (y1 - L->ScreenRect[2]) * sy;
  }
  for (u32 k = 0; k < 4; ++k) L->BoxRect[k] = Clamp01(r[k]);
  const u32 mode = (L->ElementMode >> 2) & 3;
  static constexpr f32 kWhole[4] = {0, 0, 1, 1};
  memcpy(L->Texture.Rect, mode == 1 || mode == 2 ? L->BoxRect : kWhole, sizeof kWhole);
  L->ArtSize[0] = a->Size[0], L->ArtSize[1] = a->Size[1];
  L->ArtAspect = a->Size[1] ? (f32)a->Size[0] / (f32)a->Size[1] : 0.0f;
}
