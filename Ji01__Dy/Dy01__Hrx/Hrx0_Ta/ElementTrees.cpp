#include <string.h>

#include "Hrx0_Ta.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"

// Element trees live in the items' own bytes and are saved with them, so no
// link is trusted: a link is followed only when it names an item of the
// tree's own collection, every item is reached through the bounded accessor
// and every walk stops after Most steps. A change first reads every node it
// will write, so an index out of range ends it before anything moved.
//
// Rings always have an owner: an item that leaves its parent takes its
// children along, and the children of an unlinked item take its place in the
// parent's ring (or become separate roots). A ring without a parent would
// read as a row of link elements.

namespace {

constexpr u64 kNoItem = ~0ull;
constexpr u32 kLogTree = Orvanta__LogCode(1, 0, 3);

u32 CollectionOf(u64 r) { return (u32)(r >> 32); }

// The collection of one tree, held exclusively for one operation.
struct Tree {
  HriKx_v* Ctx;
  u32 Slot;
  u32 Collection;
  KuTi* Items = nullptr;  // null: not opened, or the items carry no nodes
  bool Held = false;

  Tree(HriKx_v* ctx, u32 slot, u32 collection) : Ctx(ctx), Slot(slot), Collection(collection) {
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, slot, Tx_KyJy__Jx__Jx, collection, 0);
    if (!r) return;
    Held = true;
    if (r->JxKz_KuTi.NodeOffset) Items = &r->JxKz_KuTi;
  }
  ~Tree() {
    if (Held) Hrz_YxTo__Yi__Chy(Ctx, Slot);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  bool Names(u64 r) const { return r != kNoItem && CollectionOf(r) == Collection; }
  // The node of an item; null (status 24 for an index out of range) when it
  // cannot be reached.
  TiGwe* Node(u64 r) {
    u8* item = (u8*)KuTi__TiYy__Frz_p(Ctx, Items, Collection, Tx_TiJy__JxKz_k, (u32)r, 1);
    return item ? (TiGwe*)(item + Items->NodeOffset) : nullptr;
  }
  // The node of a link when it names an item: *node stays null for a link
  // that names none; false when a named item cannot be reached.
  bool Follow(u64 r, TiGwe** node) {
    *node = nullptr;
    if (!Names(r)) return true;
    *node = Node(r);
    return *node != nullptr;
  }
  u32 Steps() const { return Items->Most + 1; }
};

bool IsLinkElement(const TiGwe& n) {
  return !CollectionOf(n.MiFz) && !CollectionOf(n.MeFz) && CollectionOf(n.HeFa) && CollectionOf(n.HeFi);
}

// Whether a is b or one of b's ancestors (also when the parent chain is
// broken or loops: linking is refused then).
bool AtOrAbove(Tree& t, u64 a, u64 b) {
  u64 x = b;
  for (u32 step = 0; step < t.Steps(); ++step) {
    if (x == a) return true;
    TiGwe* n = t.Node(x);
    if (!n) return true;
    if (!t.Names(n->MiFz)) return false;
    x = n->MiFz;
  }
  return true;
}

// Takes a out of its parent's ring, keeping its children; its node keeps
// only MeFz. A link element just drops its two records.
bool Detach(Tree& t, u64 a, TiGwe* na) {
  if (IsLinkElement(*na)) {
    na->HeFa = na->HeFi = 0;
    return true;
  }
  TiGwe *p, *n = nullptr, *v = nullptr;
  if (!t.Follow(na->MiFz, &p)) return false;
  const bool siblings = t.Names(na->HeFa) && na->HeFa != a && t.Names(na->HeFi) && na->HeFi != a;
  if (siblings && (!(n = t.Node(na->HeFa)) || !(v = t.Node(na->HeFi)))) return false;
  if (p && p->MeFz == a) p->MeFz = siblings ? na->HeFa : 0;
  if (siblings) {
    v->HeFa = na->HeFa;
    n->HeFi = na->HeFi;
  }
  na->MiFz = na->HeFa = na->HeFi = 0;
  return true;
}

void Link(HriKx_v* ctx, u64 a, u32 relation, u64 b) {
  if (!CollectionOf(a) || !CollectionOf(b) || a == b || CollectionOf(a) != CollectionOf(b)) return;
  if (relation != 0 && relation != 2 && relation != 6 && relation != 7) {
    ORV_LOG(ctx, kLogTree, "TiGwe__Tru Relationship Not Defined = %d", relation);
    return;
  }
  Tree t(ctx, YXTO_C3, CollectionOf(a));
  if (!t.Items) return;
  TiGwe* na = t.Node(a);
  TiGwe* nb = t.Node(b);
  if (!na || !nb) return;
  // A link element records items and has no ring to join or to own.
  if (IsLinkElement(*nb)) return;
  if ((relation == 6 && !t.Names(nb->HeFa)) || (relation == 7 && !t.Names(nb->HeFi))) return;
  if (AtOrAbove(t, a, b)) return;
  if (!Detach(t, a, na)) return;
  if (relation == 6 || relation == 7) {
    const u64 other = relation == 6 ? nb->HeFa : nb->HeFi;
    TiGwe* no = other == b ? nb : t.Node(other);
    if (!no) return;
    if (relation == 6) {
      nb->HeFa = a, na->HeFi = b, na->HeFa = other, no->HeFi = a;
    } else {
      na->HeFa = b, nb->HeFi = a, no->HeFa = a, na->HeFi = other;
    }
    na->MiFz = nb->MiFz;
    return;
  }
  if (!t.Names(nb->MeFz)) {
    na->HeFa = na->HeFi = a;
    nb->MeFz = a;
  } else {
    const u64 f = nb->MeFz;
    TiGwe* nf = t.Node(f);
    if (!nf) return;
    const u64 l = t.Names(nf->HeFi) ? nf->HeFi : f;
    TiGwe* nl = l == f ? nf : t.Node(l);
    if (!nl) return;
    na->HeFi = l, nl->HeFa = a;
    na->HeFa = f, nf->HeFi = a;
  }
  na->MiFz = b;
  if (relation == 0) nb->MeFz = a;
}

}  // namespace

void Hrx0_Ta__TiGwe__MyTu(HriKx_v* ctx, u64 element, u32 relation, u64* out) {
  *out = 0;
  if (!CollectionOf(element)) return;
  Tree t(ctx, YXTO_C3, CollectionOf(element));
  if (!t.Items) return;
  TiGwe* n = t.Node(element);
  if (!n) return;
  TiGwe* other;
  switch (relation) {
    case 0: *out = n->MiFz; break;
    case 1: *out = n->MeFz; break;
    case 2:
      if (t.Follow(n->MiFz, &other) && other) *out = other->HeFi;
      break;
    case 3:
      if (t.Follow(n->MeFz, &other) && other) *out = other->HeFi;
      break;
    case 4:
      if (n->HeFa == element || !t.Follow(n->MiFz, &other)) break;
      if (other && n->HeFa == other->MeFz) break;
      *out = n->HeFa;
      break;
    case 5:
      if (n->HeFi == element || !t.Follow(n->MiFz, &other)) break;
      if (other && other->MeFz == element) break;
      *out = n->HeFi;
      break;
    case 6: *out = n->HeFa; break;
    case 7: *out = n->HeFi; break;
    default: break;
  }
}

void Hrx0_Ta__TiGwe__DyTru(HriKx_v* ctx, u64 a, u32 relation, u64 b) { Link(ctx, a, relation, b); }

void Hrx0_Ta__TiGwe__AppendChild(HriKx_v* ctx, u64 a, u64 b) { Link(ctx, a, 2, b); }

void Hrx0_Ta__TiGwe__ParentRef(HriKx_v* ctx, u64 element, u64* out) {
  *out = 0;
  if (!CollectionOf(element)) return;
  Tree t(ctx, YXTO_B0, CollectionOf(element));
  if (!t.Items) return;
  if (TiGwe* n = t.Node(element)) *out = n->MiFz;
}

void Hrx0_Ta__TiGwe__ChyStz(HriKx_v* ctx, u64 element) {
  if (!CollectionOf(element)) return;
  Tree t(ctx, YXTO_B0, CollectionOf(element));
  if (!t.Items) return;
  if (TiGwe* n = t.Node(element)) memset(n, 0, sizeof *n);
}

void Hrx0_Ta__TiGwe__GwxTru(HriKx_v* ctx, u64 a, u64 b, u64 c) {
  if (!CollectionOf(a) || b == c) return;
  Tree t(ctx, YXTO_B0, CollectionOf(a));
  if (!t.Items) return;
  if (TiGwe* n = t.Node(a)) *n = TiGwe{0, 0, c, b};
}

u32 Hrx0_Ta__TiGwe__GwxJy_y(HriKx_v* ctx, u64 element) {
  if (!CollectionOf(element)) return 0;
  Tree t(ctx, YXTO_B0, CollectionOf(element));
  if (!t.Items) return 0;
  TiGwe* n = t.Node(element);
  return n && IsLinkElement(*n) ? 1 : 0;
}

void Hrx0_Ta__TiGwe__Try(HriKx_v* ctx, u64 a) {
  if (!CollectionOf(a)) return;
  Tree t(ctx, YXTO_C3, CollectionOf(a));
  if (!t.Items) return;
  TiGwe* na = t.Node(a);
  if (!na) return;
  if (IsLinkElement(*na)) {
    memset(na, 0, sizeof *na);
    return;
  }
  // Everything written below is read first.
  TiGwe *p, *c, *last = nullptr;
  if (!t.Follow(na->MiFz, &p) || !t.Follow(na->MeFz, &c)) return;
  const u64 parent = na->MiFz, first_child = na->MeFz, next = na->HeFa, prev = na->HeFi;
  const u64 last_child = c && t.Names(c->HeFi) ? c->HeFi : first_child;
  if (c && !(last = last_child == first_child ? c : t.Node(last_child))) return;
  const bool was_first = p && p->MeFz == a;
  const bool siblings = t.Names(next) && next != a && t.Names(prev) && prev != a;
  if (!Detach(t, a, na)) return;
  if (c) {
    // With a parent the children take a's place in its ring (Detach has just
    // joined a's two neighbours); without one each becomes a root of its own.
    u64 x = first_child;
    for (u32 step = 0; step < t.Steps(); ++step) {
      TiGwe* nx = t.Node(x);
      if (!nx) break;
      const u64 after = nx->HeFa;
      if (p) {
        nx->MiFz = parent;
      } else {
        nx->MiFz = nx->HeFa = nx->HeFi = 0;
      }
      if (!t.Names(after) || after == first_child) break;
      x = after;
    }
    if (p) {
      if (siblings) {
        t.Node(prev)->HeFa = first_child, c->HeFi = prev;
        last->HeFa = next, t.Node(next)->HeFi = last_child;
      }
      if (was_first) p->MeFz = first_child;
    }
  }
  memset(na, 0, sizeof *na);
}

void Hrx0_Ta__TiGwe__YyChyNu(HriKx_v* ctx, const Hrx3_Gu__VxTu* map, u64 old_element, u64* out,
                             const u64* parent) {
  *out = 0;
  if (!CollectionOf(old_element)) return;
  auto lookup = [map](u64 key) { return Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, map, key); };
  *out = lookup(old_element);
  TiGwe old{};
  {
    Tree t(ctx, YXTO_C3, CollectionOf(old_element));
    if (t.Items)
      if (TiGwe* n = t.Node(old_element)) old = *n;
  }
  const bool member = !IsLinkElement(old);
  u64 new_parent;
  {
    Tree t(ctx, YXTO_C3, CollectionOf(*out));
    if (!t.Items) return;
    TiGwe* n = t.Node(*out);
    if (!n) return;
    auto translate = [&lookup](u64 from, u64* to) {
      if (!CollectionOf(from)) return;
      const u64 r = lookup(from);
      if (r) *to = r;
    };
    if (member) {
      translate(old.MiFz, &n->MiFz);
      translate(old.MeFz, &n->MeFz);
    }
    translate(old.HeFa, &n->HeFa);
    translate(old.HeFi, &n->HeFi);
    new_parent = n->MiFz;
  }
  if (!member || CollectionOf(new_parent) || !parent || !CollectionOf(*parent)) return;
  const u64 under = CollectionOf(*parent) == CollectionOf(*out) ? *parent : lookup(*parent);
  if (!under) return;
  Hrx0_Ta__TiGwe__AppendChild(ctx, *out, under);
}
