#include "IndexOrder.h"

// Left-leaning red-black trees (the 2-3 variant) over element indices. Insert
// and remove are one wind from the root, recording the path on the stack, and
// one unwind that repairs the tree on the way back up. The wind checks every
// link it follows, so a damaged block ends in a log line, never a read outside
// it; it also ends when the path is full, which a valid tree never reaches.

using namespace hrx0_ta;

namespace {

template <typename L, typename H, typename O = CalledOrder>
struct Tree {
  typedef typename Width<L>::Index Ix;
  static constexpr u32 kNone = Width<L>::kNone;
  static constexpr u32 kPath = Width<L>::kPath;

  Hrx0_Ta__Cursor* c;
  H h;
  u32 most;

  L* At(u32 i) const { return LinkOf<L>(c, i); }
  bool Bad(u32 i) const { return i != kNone && i >= most; }
  // Colour checks read only indices inside the block; anything else is black.
  bool Red(u32 i) const { return i < most && (At(i)->State & 1); }
  void SetRed(u32 i, bool red) { At(i)->State = red ? TUKZ_RED : TUKZ_LINKED; }
  // The order for one wind, with the probe's key and index read once.
  O OrderFrom(const L* probe) const { return O(c, (const u8*)probe - c->KeyDistance); }
  u32 RotateRight(u32 x) {
    L* xl = At(x);
    u32 t = xl->Left;
    xl->Left = At(t)->Right;
    At(t)->Right = (Ix)x;
    return t;
  }
  u32 RotateLeft(u32 x) {
    L* xl = At(x);
    u32 t = xl->Right;
    xl->Right = At(t)->Left;
    At(t)->Left = (Ix)x;
    return t;
  }
  // Makes t the child of path entry i - 1 on the side that entry took, or
  // the root.
  void LinkUnder(const u32* node, const i32* cmp, u32 i, u32 t) {
    if (i == 0) {
      h.Start() = t;
    } else if (cmp[i - 1] < 0) {
      At(node[i - 1])->Left = (Ix)t;
    } else {
      At(node[i - 1])->Right = (Ix)t;
    }
  }

  u32 Insert(L* e) {
    u32 self = e->Self;
    if (self >= most || At(self) != e || e->State != TUKZ_DETACHED)
      return Broken(c, "TuKz Tree Cha", "element not detached", self);
    c->Current = self;
    u32 root = h.Start();
    if (root >= most) {
      e->Left = e->Right = (Ix)kNone;
      e->State = TUKZ_LINKED;
      h.Start() = self;
      h.Count() += 1;
      return 1;
    }
    u32 node[kPath];
    i32 cmp[kPath];
    u32 n = 0;
    const O order = OrderFrom(e);
    for (u32 x = root;;) {
      if (n >= kPath - 1) return Broken(c, "TuKz Tree Cha", "path full at", x);
      i32 r = order(At(x));
      if (r == 0) return Broken(c, "TuKz Tree Cha", "element already linked", x);
      node[n] = x;
      cmp[n++] = r;
      u32 next;
      if (O::kSidePredicted) {
        // A branch, not a select: the next element is read before this key
        // arrives.
        if (r < 0) {
          next = At(x)->Left;
          asm volatile("" ::: "memory");
        } else {
          next = At(x)->Right;
        }
      } else {
        next = r < 0 ? At(x)->Left : At(x)->Right;
      }
      if (next == kNone) break;
      if (next >= most) return Broken(c, "TuKz Tree Cha", "link out of range", next);
      x = next;
    }
    e->Left = e->Right = (Ix)kNone;
    e->State = TUKZ_RED;
    node[n++] = self;
    u32 i = n - 1;
    while (i-- > 0) {
      u32 x = node[i], below = node[i + 1];
      L* xl = At(x);
      if (cmp[i] < 0) {
        xl->Left = (Ix)below;
        if (!Red(below)) goto done;
        if (Red(At(below)->Left)) {
          SetRed(At(below)->Left, false);
          node[i] = RotateRight(x);
        }
      } else {
        xl->Right = (Ix)below;
        if (!Red(below)) goto done;
        if (Red(xl->Left)) {
          SetRed(xl->Left, false);
          SetRed(below, false);
          SetRed(x, true);
        } else {
          u32 t = RotateLeft(x);
          SetRed(t, Red(x));
          SetRed(x, true);
          node[i] = t;
        }
      }
    }
    h.Start() = node[0];
    SetRed(node[0], false);
  done:
    h.Count() += 1;
    return 1;
  }

  u32 Remove(L* e) {
    u32 self = e->Self;
    if (self >= most || At(self) != e || (e->State & 6))
      return Broken(c, "TuKz Tree Chi", "element not linked", self);
    c->Current = self;
    u32 root = h.Start();
    if (root >= most) return Broken(c, "TuKz Tree Chi", "element not in an empty tree", self);
    u32 node[kPath];
    i32 cmp[kPath];
    u32 n = 0, found = kPath;
    const O order = OrderFrom(e);
    for (u32 x = root;;) {
      if (n >= kPath) return Broken(c, "TuKz Tree Chi", "path full at", x);
      i32 r = order(At(x));
      node[n] = x;
      if (r == 0) {
        cmp[n] = 1;
        found = n++;
        for (u32 y = At(x)->Right; y != kNone; y = At(y)->Left) {
          if (y >= most) return Broken(c, "TuKz Tree Chi", "link out of range", y);
          if (n >= kPath) return Broken(c, "TuKz Tree Chi", "path full at", y);
          node[n] = y;
          cmp[n++] = -1;
        }
        break;
      }
      cmp[n++] = r < 0 ? -1 : 1;
      u32 next = r < 0 ? At(x)->Left : At(x)->Right;
      if (next == kNone) return Broken(c, "TuKz Tree Chi", "element not found", self);
      if (next >= most) return Broken(c, "TuKz Tree Chi", "link out of range", next);
      x = next;
    }
    return Unlink(e, node, cmp, n, found);
  }

  // Removes e, the first element in order. The wind by key would go left at
  // every element above it, so its path is the left edge, walked by links
  // alone (or taken from TreeFirst's walk, with no change to the tree
  // since); the keys along it are then compared in the same order the wind
  // would compare them, as reads that do not wait on each other. Anything
  // the wind would have seen otherwise (a key not ordered after e's, e not
  // on the left edge, a link out of range, a full path) sends the removal
  // down the wind by key, which logs it as before: nothing is changed or
  // logged until the path is known to be the wind's.
  u32 RemoveFirst(L* e, TreePath* path) {
    const u32 self = e->Self;
    const u32 root = h.Start();
    if (self >= most || At(self) != e || (e->State & 6) || root >= most) return Remove(e);
    TreePath walk;
    u32 n = 0;
    if (path && path->n != 0 && path->n <= kPath && path->node[0] == root && path->node[path->n - 1] == self) {
      n = path->n - 1;
    } else {
      path = &walk;
      for (u32 x = root; x != self;) {
        if (n >= kPath - 1) return Remove(e);
        path->node[n] = x;
        path->cmp[n++] = -1;
        x = At(x)->Left;
        if (x >= most) return Remove(e);
      }
    }
    u32* const node = path->node;
    i32* const cmp = path->cmp;
    const u32 found = n;
    node[n] = self;
    cmp[n++] = 1;
    for (u32 y = e->Right; y != kNone; y = At(y)->Left) {
      if (y >= most || n >= kPath) return Remove(e);
      node[n] = y;
      cmp[n++] = -1;
    }
    c->Current = self;
    const O order = OrderFrom(e);
    for (u32 i = 0; i < found; ++i)
      if (order(At(node[i])) >= 0) return Remove(e);
    if (order(e) != 0) return Remove(e);
    return Unlink(e, node, cmp, n, found);
  }

  // The unwind of a removal: node[0..n) is the path from the root to e
  // (entry `found`) and on to its successor, cmp the side each entry took.
  u32 Unlink(L* e, u32* node, i32* cmp, u32 n, u32 found) {
    const u32 self = e->Self;
    u32 last = n - 1;
    u32 s = node[last];
    if (s != self) {
      // Swap e with its successor s: s takes e's place and colour.
      L* sl = At(s);
      bool e_red = Red(self), s_red = Red(s);
      sl->Left = e->Left;
      sl->Right = e->Right;
      SetRed(s, e_red);
      SetRed(self, s_red);
      LinkUnder(node, cmp, found, s);
      node[found] = s;
      node[last] = self;
    } else {
      u32 left = e->Left;
      if (left != kNone) {
        if (left >= most) return Broken(c, "TuKz Tree Chi", "link out of range", left);
        SetRed(left, false);
        LinkUnder(node, cmp, last, left);
        goto done;
      }
      if (last == 0) {
        h.Start() = kNone;
        goto done;
      }
    }
    if (Red(self)) {
      LinkUnder(node, cmp, last, kNone);
      goto done;
    }
    {
      u32 below = kNone;
      u32 i = last;
      while (i-- > 0) {
        u32 x = node[i];
        L* xl = At(x);
        if (cmp[i] < 0) {
          xl->Left = (Ix)below;
          u32 r = xl->Right;
          if (r >= most) return Broken(c, "TuKz Tree Chi", "right link missing at", x);
          u32 rl = At(r)->Left;
          if (Red(x)) {
            if (Red(rl)) {
              SetRed(x, false);
              xl->Right = (Ix)RotateRight(r);
            }
            LinkUnder(node, cmp, i, RotateLeft(x));
            goto done;
          }
          if (Red(rl)) {
            SetRed(rl, false);
            xl->Right = (Ix)RotateRight(r);
            LinkUnder(node, cmp, i, RotateLeft(x));
            goto done;
          }
          SetRed(x, true);
          below = node[i] = RotateLeft(x);
        } else {
          xl->Right = (Ix)below;
          u32 l = xl->Left;
          if (l >= most) return Broken(c, "TuKz Tree Chi", "left link missing at", x);
          L* ll = At(l);
          if (Red(l)) {
            u32 lr = ll->Right;
            if (lr >= most) return Broken(c, "TuKz Tree Chi", "left child's right link missing at", l);
            u32 lrl = At(lr)->Left;
            u32 t;
            if (Red(lrl)) {
              SetRed(lrl, false);
              u32 u = RotateRight(x);
              u32 v = RotateRight(x);
              At(u)->Right = (Ix)v;
              t = RotateLeft(u);
            } else {
              SetRed(lr, true);
              t = RotateRight(x);
              SetRed(t, false);
            }
            LinkUnder(node, cmp, i, t);
            goto done;
          }
          if (Red(x)) {
            if (Red(ll->Left)) {
              SetRed(x, false);
              SetRed(l, true);
              SetRed(ll->Left, false);
              LinkUnder(node, cmp, i, RotateRight(x));
            } else {
              SetRed(l, true);
              SetRed(x, false);
            }
            goto done;
          }
          if (Red(ll->Left)) {
            SetRed(ll->Left, false);
            LinkUnder(node, cmp, i, RotateRight(x));
            goto done;
          }
          SetRed(l, true);
          below = x;
        }
      }
      h.Start() = node[0];
    }
  done:
    h.Count() -= 1;
    e->State = TUKZ_DETACHED;
    return 1;
  }

  // Next (dir 1) or previous (dir 0) element in order.
  L* Step(L* x, bool next) {
    u32 self = x->Self;
    if (self >= most || At(self) != x || (x->State & 6)) {
      Broken(c, "TuKz Tree Nx", "element not linked", self);
      return nullptr;
    }
    u32 child = next ? x->Right : x->Left;
    if (child != kNone) {
      for (u32 steps = 0;; steps++) {
        if (child >= most || steps >= kPath) {
          Broken(c, "TuKz Tree Nx", "link out of range", child);
          return nullptr;
        }
        u32 further = next ? At(child)->Left : At(child)->Right;
        if (further == kNone) return At(child);
        child = further;
      }
    }
    c->Current = self;
    u32 candidate = kNone;
    u32 y = h.Start();
    if (y >= most) return nullptr;
    const O order = OrderFrom(x);
    for (u32 steps = 0; steps < kPath; steps++) {
      i32 r = order(At(y));
      if (r == 0) return candidate == kNone ? nullptr : At(candidate);
      if ((r < 0) == next) candidate = y;
      y = r < 0 ? At(y)->Left : At(y)->Right;
      if (Bad(y) || y == kNone) break;
    }
    Broken(c, "TuKz Tree Nx", "element not found", self);
    return nullptr;
  }
};

template <typename L, typename H>
Tree<L, H> Over(Hrx0_Ta__Cursor* c, H h) {
  return Tree<L, H>{c, h, h.Block->Most};
}

// Insert and remove wind by the order the cursor's comparator allows.
template <typename L, typename H>
u32 Insert(Hrx0_Ta__Cursor* c, H h, L* e) {
  return WithOrder<L>(c, [&](auto tag) {
    return Tree<L, H, typename decltype(tag)::Type>{c, h, h.Block->Most}.Insert(e);
  });
}
template <typename L, typename H>
u32 Remove(Hrx0_Ta__Cursor* c, H h, L* e) {
  return WithOrder<L>(c, [&](auto tag) {
    return Tree<L, H, typename decltype(tag)::Type>{c, h, h.Block->Most}.Remove(e);
  });
}

template <typename L, typename H>
u32 RemoveFirst(Hrx0_Ta__Cursor* c, H h, L* e, TreePath* path) {
  return WithOrder<L>(c, [&](auto tag) {
    return Tree<L, H, typename decltype(tag)::Type>{c, h, h.Block->Most}.RemoveFirst(e, path);
  });
}

// The left edge from start, as the walk to the first element reads it.
template <typename L>
u32 First(Hrx0_Ta__Cursor* c, u32 start, TreePath* path) {
  constexpr u32 kNone = Width<L>::kNone, kPath = Width<L>::kPath;
  const u32 most = c->Block->Most;
  u32 n = 0, x = start;
  path->n = 0;
  if (x >= most) return kNone;
  for (; n < kPath; ++n) {
    path->node[n] = x;
    path->cmp[n] = -1;
    const u32 y = LinkOf<L>(c, x)->Left;
    if (y == kNone) {
      path->n = n + 1;
      return x;
    }
    if (y >= most) break;
    x = y;
  }
  Broken(c, "TuKz Tree End", "link out of range or path too long", x);
  return kNone;
}

template <typename L>
L* Find(Hrx0_Ta__Cursor* c, u32 root, u32 most, const void* probe) {
  const u32 x = Descend<L>(c, root, most, probe, nullptr);
  return x == 0xFFFFFFFF ? nullptr : LinkOf<L>(c, x);
}

}  // namespace

u32 Hrx0_Ta__Tree__ChaG16_y(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return Insert(c, GroupHeader{g, c->Block}, e);
}
u32 Hrx0_Ta__Tree__Cha16_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) { return Insert(c, BlockHeader{b}, e); }
u32 Hrx0_Ta__Tree__Cha32_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) { return Insert(c, BlockHeader{b}, e); }
u32 Hrx0_Ta__Tree__ChiG16_y(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return Remove(c, GroupHeader{g, c->Block}, e);
}
u32 Hrx0_Ta__Tree__Chi16_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) { return Remove(c, BlockHeader{b}, e); }
u32 Hrx0_Ta__Tree__Chi32_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) { return Remove(c, BlockHeader{b}, e); }
TuKz__16_t* Hrx0_Ta__Tree__NxG16_p(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return Over<TuKz__16_t>(c, GroupHeader{g, c->Block}).Step(e, true);
}
TuKz__16_t* Hrx0_Ta__Tree__Nx16_p(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) {
  return Over<TuKz__16_t>(c, BlockHeader{b}).Step(e, true);
}
TuKz__32_t* Hrx0_Ta__Tree__Nx32_p(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) {
  return Over<TuKz__32_t>(c, BlockHeader{b}).Step(e, true);
}
TuKz__16_t* Hrx0_Ta__Tree__PvG16_p(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return Over<TuKz__16_t>(c, GroupHeader{g, c->Block}).Step(e, false);
}
TuKz__16_t* Hrx0_Ta__Tree__Pv16_p(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) {
  return Over<TuKz__16_t>(c, BlockHeader{b}).Step(e, false);
}
TuKz__32_t* Hrx0_Ta__Tree__Pv32_p(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) {
  return Over<TuKz__32_t>(c, BlockHeader{b}).Step(e, false);
}
TuKz__16_t* Hrx0_Ta__Tree__FyG16_p(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, const void* probe) {
  return Find<TuKz__16_t>(c, g->FirstItem, c->Block->Most, probe);
}
TuKz__16_t* Hrx0_Ta__Tree__Fy16_p(Hrx0_Ta__Cursor* c, KuTi* b, const void* probe) {
  return Find<TuKz__16_t>(c, b->IndexHead, b->Most, probe);
}
TuKz__32_t* Hrx0_Ta__Tree__Fy32_p(Hrx0_Ta__Cursor* c, KuTi* b, const void* probe) {
  return Find<TuKz__32_t>(c, b->IndexHead, b->Most, probe);
}

namespace hrx0_ta {

u32 TreeFirst(Hrx0_Ta__Cursor* c, u32 start, bool wide, TreePath* path) {
  return wide ? First<TuKz__32_t>(c, start, path) : First<TuKz__16_t>(c, start, path);
}

u32 TreeRemoveFirst(Hrx0_Ta__Cursor* c, JxRe__Ti_t* group, void* e, bool wide, TreePath* path) {
  if (!c->Compare) return 0;
  if (wide) return RemoveFirst(c, BlockHeader{c->Block}, (TuKz__32_t*)e, path);
  if (group) return RemoveFirst(c, GroupHeader{group, c->Block}, (TuKz__16_t*)e, path);
  return RemoveFirst(c, BlockHeader{c->Block}, (TuKz__16_t*)e, path);
}

}  // namespace hrx0_ta
