// Where an element lies: six extents from six edge specs, then offsets,
// margins, mirroring, fixed cells, the parent's scroll, zoom and clip and the
// minimum sizes, in that order; the integer size truncates the result. A box
// gives its children its own scroll and zoom on top of its parent's, taken
// from its box record only when +0 really names a box (type 379).
#include <math.h>
#include <string.h>

#include <utility>

#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "Hrz0_Yx.h"

namespace {

// Maps a u16 onto 0..1, so a stored 65535 means the whole of the size or unit it is multiplied by.
constexpr f32 kPadUnit = 1.0f / 65535.0f;
constexpr f32 kScrollUnit = 0.0625f;
constexpr f32 kMinimumSlack = 0.000488f;

// Zeroes the extents as well as the sizes, because children recognise an empty parent by six zero
// extents and then collapse too.
void Clear(ArtInstance* a) {
  memset(a->Extent, 0, sizeof a->Extent);
  memset(a->Size, 0, sizeof a->Size);
}

// The scroll and zoom of the box an instance shows; false when +0 names no
// box element.
bool BoxScroll(HriKx_v* ctx, u64 shows, f32* scroll, f32* zoom) {
  // The high half of the reference is the collection id, the low half the index; collection 0
  // means nothing is shown.
  const u32 id = (u32)(shows >> 32);
  if (!id) return false;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, id, 3);
  if (!c) return false;
  bool ok = false;
  KuTi* items = &c->JxKz_KuTi;
  // Type, record size and index are all checked before the record is read as a box.
  if (c->ItemType == BYBZ_TYPE && items->ElementSize >= sizeof(ByBz) && (u32)shows < items->Most)
    if (const ByBz* b = (const ByBz*)KuTi__TiYy__Frz_p(ctx, items, id, Tx_TiJy__JxKz_k, (u32)shows, 0)) {
      memcpy(scroll, b->Scroll, sizeof b->Scroll);
      *zoom = b->Zoom;
      ok = true;
    }
  // Reached on every path once the collection is held, a wrong type included; scroll and zoom have
  // been copied out by then.
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return ok;
}

f32 Pad(const ArtInstance* r, u32 edge) { return (f32)r->Padding[edge]; }

}  // namespace

// Parents and anchors must be placed before the elements that depend on them, since their extents,
// sizes, scroll and zoom are read here as finished values.
u32 Hri3_Ne__SuTe_WaJo__VeFy__Hry_y(HriKx_v* ctx, HryMoYx* layout, u64 element, ArtInstance* art,
                                    const Hri3_Ne__Placement* spec, Hri3_Ne__Related* related,
                                    const Hri3_Ne__AnchorSet* anchors, u32 anchor_count) {
  if (!related->Slot[0]) related->Slot[0] = art;
  if (!Hri3_Ne__SuTe_WaJo__DoFy_y(ctx, layout, element, 0, spec, related, anchors, anchor_count)) {
    Clear(art);
    return 0;
  }
  ArtInstance* const* slot = related->Slot;
  // Read only after the walk above has succeeded, as the walk gathers the related slots.
  const ArtInstance* p = slot[2];
  const u32 own = art->State;

  f32 box_scroll[3], box_zoom;
  if ((own & ART_STATE_BOX) && BoxScroll(ctx, art->Shows, box_scroll, &box_zoom)) {
    // With parent zoom 2 and scroll 4, a box scroll of 10 becomes 2 * 10 + 4 = 24.
    for (int m = 0; m < 3; ++m) art->Scroll[m] = p->Zoom * box_scroll[m] + p->Scroll[m];
    art->Zoom = p->Zoom * box_zoom;
  } else if (art != p) {
    memcpy(art->Scroll, p->Scroll, sizeof art->Scroll);
    art->Zoom = p->Zoom;
  }

  const u32 kind = spec->Flags & 15;
  bool p_empty = true;
  for (f32 v : p->Extent) p_empty = p_empty && v == 0;
  if ((p->State & ART_STATE_COLLAPSED) || ((p->State & ART_STATE_FIXED_CELLS) && kind != 2 && kind != 3) ||
      p_empty) {
    Clear(art);
    return 0;
  }
  layout->CropFlags = spec->Swap;

  f32 e[6];
  for (u32 i = 0; i < 6; ++i) {
    const u16 flags = spec->Edge[i][0], w = spec->Edge[i][1], v = spec->Edge[i][2];
    // Edges come in low/high pairs, so i / 2 is the axis and i ^ 1 the opposite edge.
    const u32 m = i / 2, r_slot = flags & 15;
    const ArtInstance* r = slot[r_slot];
    const f32 s = (f32)r->Size[m], d = (flags & 0x40) ? -1.0f : 1.0f;
    const bool pad = flags & 0x80;
    f32 o = 0;
    switch ((flags >> 8) & 3) {
      case 0:
        o = r->Extent[i] + (pad ? s * d * Pad(r, i) * kPadUnit : 0);
        break;
      case 1:
        o = r->Extent[i ^ 1] + (pad ? s * d * Pad(r, i ^ 1) * kPadUnit : 0);
        break;
      case 2:
        o = (r->Extent[2 * m] + r->Extent[2 * m + 1]) / 2 +
            (pad ? s * d * (Pad(r, 2 * m) + Pad(r, 2 * m + 1)) * 0.5f * kPadUnit : 0);
        break;
      // Reference point 3 leaves o at 0, so the edge is measured from the origin.
      default:
        break;
    }
    const u32 unit = (flags >> 4) & 3;
    const f32 u = unit == 0 ? s : layout->Units[unit - 1];
    // With whole 1, fraction 13107 and a related size of 200, the distance is (0.2 + 1) * 200 =
    // 240.
    e[i] = ((f32)v * kPadUnit + (f32)w) * d * u + o;
    if (r_slot == 3 || r_slot == 4) e[i] -= r->Scroll[m];
  }

  const f32* sc = layout->Scales;
  const u32 xmode = (spec->Size >> 26) & 3, ymode = (spec->Size >> 28) & 3;
  const f32 ox = art->Offset[0] + (xmode == 0 ? art->Shift[0] : xmode == 1 ? -art->Shift[0] : 0);
  const f32 oy = art->Offset[1] + (ymode == 0 ? art->Shift[1] : ymode == 1 ? -art->Shift[1] : 0);
  e[0] += sc[0] * ox, e[1] += sc[0] * ox;
  e[2] += sc[1] * oy, e[3] += sc[1] * oy;
  e[4] += sc[2] * art->Offset[2], e[5] += sc[2] * art->Offset[2];

  const bool fixed = !(spec->Flags & (1u << 13)) && ((own | p->State) & ART_STATE_FIXED_CELLS);
  if (!fixed) {
    // The shift also widens both sides, so its mode decides which edge stays put. For 10..50 with
    // shift 5, scale 1 and no margin, mode 0 gives 10..60, mode 1 gives 0..50 and the others
    // 5..55.
    const f32 mx = (art->Shift[0] + art->Margin[0]) * sc[0], my = (art->Shift[1] + art->Margin[1]) * sc[1];
    const f32 mz = sc[2] * art->Margin[2];
    e[0] -= mx, e[1] += mx, e[2] -= my, e[3] += my, e[4] -= mz, e[5] += mz;
  }

  // Swap bits (0 z, 1 x, 2 y), then every axis ascending; the mirror flags
  // keep what stayed reversed, with the same bits.
  constexpr u32 kAxisBit[3] = {2, 4, 1};  // x, y, z
  u8 mirror = 0;
  for (u32 m = 0; m < 3; ++m) {
    // An axis at 30..10 with its swap bit set becomes 10..30 unmirrored; without the bit it is
    // sorted to the same range but marked as mirrored.
    if (spec->Swap & kAxisBit[m]) std::swap(e[2 * m], e[2 * m + 1]);
    if (e[2 * m] > e[2 * m + 1]) {
      std::swap(e[2 * m], e[2 * m + 1]);
      mirror |= (u8)kAxisBit[m];
    }
  }
  layout->MirrorFlags = mirror;

  const f32 u2_before = layout->Units[1];
  if (fixed) {
    for (u32 m = 0; m < 3; ++m) {
      const f32 c = (e[2 * m] + e[2 * m + 1]) / 2;
      // Fixed cells are stored less one: a field of 3 with a unit of 8 is 4 cells, so a centre of
      // 100 gives 84..116.
      const f32 half = (f32)(((spec->Size >> (6 * m)) & 0x3F) + 1) * u2_before / 2;
      e[2 * m] = c - half, e[2 * m + 1] = c + half;
    }
  }

  // The edges and fixed cells above use the earlier units because the zoom is applied to them
  // below; the minimum size is compared after the zoom and needs these zoomed units.
  layout->Units[0] = p->Zoom * layout->BaseUnits[0];
  layout->Units[1] = p->Zoom * layout->BaseUnits[1];
  if (p->Scroll[0] != 0 || p->Scroll[1] != 0 || p->Scroll[2] != 0)
    for (u32 m = 0; m < 3; ++m) {
      const f32 by = p->Scroll[m] * kScrollUnit * sc[m];
      e[2 * m] += by, e[2 * m + 1] += by;
    }
  f32 clip[6];
  for (u32 i = 0; i < 6; ++i) {
    // Only edges with the padding flag are inset, low ones upwards and high ones downwards.
    const f32 take = (spec->Edge[i][0] & 0x80) ? Pad(p, i) * (f32)p->Size[i / 2] * kPadUnit : 0;
    clip[i] = p->Extent[i] + ((i & 1) ? -take : take);
  }
  if (p->Zoom != 1)
    for (u32 i = 0; i < 6; ++i) e[i] = (e[i] - (clip[i & ~1u] + clip[i | 1]) / 2) * p->Zoom;

  if (own & ART_STATE_CLIP) {
    // All axes are tested before any is clamped: 120..140 against 0..100 would clamp to 120..100,
    // and its negative width would pass the zero test at the end. Merely touching an edge counts
    // as outside.
    for (u32 m = 0; m < 3; ++m)
      if (e[2 * m] >= clip[2 * m + 1] || e[2 * m + 1] <= clip[2 * m]) {
        Clear(art);
        return 0;
      }
    for (u32 m = 0; m < 3; ++m) {
      e[2 * m] = fmaxf(e[2 * m], clip[2 * m]);
      e[2 * m + 1] = fminf(e[2 * m + 1], clip[2 * m + 1]);
    }
  }

  if (!fixed && (spec->Size & 0x3FFFF))
    for (u32 m = 0; m < 3; ++m) {
      // Here the field is the plain cell count, unlike the fixed cells. A field of 0 gives a
      // negative least, so an ascending axis without a minimum never grows.
      const f32 least = (f32)((spec->Size >> (6 * m)) & 0x3F) * layout->Units[1] - kMinimumSlack;
      const f32 have = e[2 * m + 1] - e[2 * m];
      if (have < least) {
        // Growth is split evenly to keep the centre, and since it follows the clip it can reach
        // past the parent's edges.
        const f32 grow = (least - have) / 2;
        e[2 * m] -= grow, e[2 * m + 1] += grow;
      }
    }

  // An axis shorter than one whole unit truncates to 0 and empties the element, while the stored
  // extents keep their fractions.
  const u32 w = (u32)(i32)truncf(e[1] - e[0]), h = (u32)(i32)truncf(e[3] - e[2]), dz = (u32)(i32)truncf(e[5] - e[4]);
  if (!w || !h || !dz) {
    Clear(art);
    return 0;
  }
  memcpy(art->Extent, e, sizeof e);
  art->Size[0] = w, art->Size[1] = h, art->Size[2] = dz;
  return 1;
}
