// The layout engine's plain-struct peer: art instances as a std::vector of
// plain records whose tree reads take a std::mutex per element (as the walk
// step holds the element's collection exclusively), placed by the same
// formulas as the element extents. The frame benchmarks build on it.
#pragma once

#include <math.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "Orvanta.h"

namespace layout_peer {

struct Element {
  i32 Parent = -1, Next = -1, Previous = -1;  // indices; -1 none
  f32 Offset[3] = {}, Margin[3] = {}, Shift[2] = {};
  u32 State = 0;
  u32 Size[3] = {};
  f32 Scroll[3] = {}, Zoom = 1;
  f32 Extent[6] = {};
  u16 Padding[6] = {};
};

struct Edge {
  u16 Flags, W, V;
};

struct Units {
  f32 U[3];
  f32 Base[2];
  f32 Scale[3];
};

struct Bank {
  std::vector<Element> Elements;
  std::vector<std::mutex> Locks;
  explicit Bank(size_t n) : Elements(n), Locks(n) {}

  // Root, parent and siblings of element i (parent in place of a missing
  // sibling, the element itself for a root), under the element's mutex.
  void Relatives(u32 i, const Element** slot) {
    std::lock_guard<std::mutex> hold(Locks[i]);
    const Element& e = Elements[i];
    slot[0] = &e;
    if (e.Parent >= 0) {
      i32 top = e.Parent;
      for (size_t steps = 0; steps < Elements.size() && Elements[top].Parent >= 0; ++steps) top = Elements[top].Parent;
      slot[1] = &Elements[top], slot[2] = &Elements[e.Parent];
    } else {
      slot[1] = slot[2] = &e;
    }
    slot[3] = e.Next >= 0 && e.Next != (i32)i ? &Elements[e.Next] : slot[2];
    slot[4] = e.Previous >= 0 && e.Previous != (i32)i ? &Elements[e.Previous] : slot[2];
  }

  // Six edges against the related slots, offsets, margins, normalisation,
  // the parent's scroll and zoom, its clip and the integer sizes; 0 when
  // nothing is left.
  u32 Place(u32 i, const Edge* edges, Units& u) {
    const Element* slot[5];
    Relatives(i, slot);
    Element& a = Elements[i];
    const Element& p = *slot[2];
    if (&a != &p) std::copy(p.Scroll, p.Scroll + 3, a.Scroll), a.Zoom = p.Zoom;
    if (std::all_of(p.Extent, p.Extent + 6, [](f32 v) { return v == 0; })) return Clear(a);
    f32 e[6];
    for (u32 k = 0; k < 6; ++k) {
      const u32 m = k / 2, s = edges[k].Flags & 15;
      const Element& r = *slot[s < 5 ? s : 2];
      const f32 size = (f32)r.Size[m], d = (edges[k].Flags & 0x40) ? -1.0f : 1.0f;
      const bool pad = edges[k].Flags & 0x80;
      f32 o = 0;
      switch ((edges[k].Flags >> 8) & 3) {
        case 0: o = r.Extent[k] + (pad ? size * d * r.Padding[k] / 65535.0f : 0); break;
        case 1: o = r.Extent[k ^ 1] + (pad ? size * d * r.Padding[k ^ 1] / 65535.0f : 0); break;
        case 2: o = (r.Extent[2 * m] + r.Extent[2 * m + 1]) / 2; break;
        default: break;
      }
      const u32 unit = (edges[k].Flags >> 4) & 3;
      e[k] = (edges[k].V / 65535.0f + edges[k].W) * d * (unit ? u.U[unit - 1] : size) + o;
      if (s == 3 || s == 4) e[k] -= r.Scroll[m];
    }
    const f32 ox = a.Offset[0] + a.Shift[0], oy = a.Offset[1] + a.Shift[1];
    e[0] += u.Scale[0] * ox, e[1] += u.Scale[0] * ox, e[2] += u.Scale[1] * oy, e[3] += u.Scale[1] * oy;
    e[4] += u.Scale[2] * a.Offset[2], e[5] += u.Scale[2] * a.Offset[2];
    const f32 mx = (a.Shift[0] + a.Margin[0]) * u.Scale[0], my = (a.Shift[1] + a.Margin[1]) * u.Scale[1];
    e[0] -= mx, e[1] += mx, e[2] -= my, e[3] += my, e[4] -= a.Margin[2] * u.Scale[2], e[5] += a.Margin[2] * u.Scale[2];
    for (u32 m = 0; m < 3; ++m)
      if (e[2 * m] > e[2 * m + 1]) std::swap(e[2 * m], e[2 * m + 1]);
    u.U[0] = p.Zoom * u.Base[0], u.U[1] = p.Zoom * u.Base[1];
    for (u32 m = 0; m < 3; ++m) e[2 * m] += p.Scroll[m] * 0.0625f * u.Scale[m], e[2 * m + 1] += p.Scroll[m] * 0.0625f * u.Scale[m];
    if (p.Zoom != 1)
      for (u32 k = 0; k < 6; ++k) e[k] = (e[k] - (p.Extent[k & ~1u] + p.Extent[k | 1]) / 2) * p.Zoom;
    if (a.State & (1u << 14)) {
      for (u32 m = 0; m < 3; ++m)
        if (e[2 * m] >= p.Extent[2 * m + 1] || e[2 * m + 1] <= p.Extent[2 * m]) return Clear(a);
      for (u32 m = 0; m < 3; ++m)
        e[2 * m] = std::max(e[2 * m], p.Extent[2 * m]), e[2 * m + 1] = std::min(e[2 * m + 1], p.Extent[2 * m + 1]);
    }
    const u32 w = (u32)(i32)truncf(e[1] - e[0]), h = (u32)(i32)truncf(e[3] - e[2]), z = (u32)(i32)truncf(e[5] - e[4]);
    if (!w || !h || !z) return Clear(a);
    std::copy(e, e + 6, a.Extent);
    a.Size[0] = w, a.Size[1] = h, a.Size[2] = z;
    return 1;
  }

 private:
  static u32 Clear(Element& a) {
    std::fill(a.Extent, a.Extent + 6, 0.0f);
    std::fill(a.Size, a.Size + 3, 0u);
    return 0;
  }
};

}  // namespace layout_peer
