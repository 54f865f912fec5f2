#include "IndexLinks.h"

// Doubly linked lists over element indices. The head's left link names the
// tail (none for a one-element list), so appending at the tail is O(1).

using namespace hrx0_ta;

namespace {

template <typename L>
inline bool Missing(u32 index) {
  return index == Width<L>::kNone;
}

template <typename L, typename H>
u32 LinkIn(Hrx0_Ta__Cursor* c, H h, L* e) {
  typedef typename Width<L>::Index Ix;
  constexpr u32 kNone = Width<L>::kNone;
  KuTi* b = h.Block;
  u32 self = e->Self;
  if (self >= b->Most || LinkOf<L>(c, self) != e || e->State != TUKZ_DETACHED)
    return Broken(c, "TuKz Cha", "element not detached", self);
  u32 head = h.Start();
  if (head >= b->Most) {
    e->Left = e->Right = (Ix)kNone;
    h.Start() = self;
  } else {
    L* hl = LinkOf<L>(c, head);
    // After the current element when it is linked, else at the tail: a
    // released current element (a queue's taken head) must not make the next
    // add jump the queue.
    u32 after = c->Current;
    if (after >= b->Most || (LinkOf<L>(c, after)->State & 6)) after = Missing<L>(hl->Left) ? head : hl->Left;
    if (after >= b->Most) return Broken(c, "TuKz Cha", "list tail out of range", after);
    L* al = LinkOf<L>(c, after);
    u32 next = al->Right;
    if (!Missing<L>(next) && next >= b->Most) return Broken(c, "TuKz Cha", "next link out of range", next);
    e->Left = (Ix)after;
    al->Right = (Ix)self;
    if (Missing<L>(next)) {
      hl->Left = (Ix)self;
      e->Right = (Ix)kNone;
    } else {
      LinkOf<L>(c, next)->Left = (Ix)self;
      e->Right = (Ix)next;
    }
  }
  h.Count() += 1;
  e->State = TUKZ_LINKED;
  return 1;
}

template <typename L, typename H>
u32 UnlinkRelease(Hrx0_Ta__Cursor* c, H h, L* e) {
  typedef typename Width<L>::Index Ix;
  constexpr u32 kNone = Width<L>::kNone;
  KuTi* b = h.Block;
  u32 self = e->Self;
  if (self >= b->Most || LinkOf<L>(c, self) != e) return Broken(c, "TuKz Chi", "element out of range", self);
  if (e->State == TUKZ_RELEASED) return 0;
  if (e->State == TUKZ_LINKED) {
    u32 head = h.Start();
    u32 p = e->Left, n = e->Right;
    if (head >= b->Most) return Broken(c, "TuKz Chi", "linked element in an empty list", self);
    if ((!Missing<L>(p) && p >= b->Most) || (!Missing<L>(n) && n >= b->Most))
      return Broken(c, "TuKz Chi", "link out of range", self);
    if (Missing<L>(p) && head != self) return Broken(c, "TuKz Chi", "element not in this list", self);
    L* hl = LinkOf<L>(c, head);
    if (Missing<L>(n)) {
      if (Missing<L>(p)) {
        hl->Left = (Ix)kNone;
        if (head == self) h.Start() = kNone;
      } else if (head == self) {
        h.Start() = kNone;
      } else {
        hl->Left = (Ix)p;
        LinkOf<L>(c, p)->Right = (Ix)kNone;
      }
    } else {
      L* nl = LinkOf<L>(c, n);
      // The new head of a list left with one element names no tail.
      nl->Left = (Ix)(p == n ? kNone : p);
      if (head == self) h.Start() = n;
      else LinkOf<L>(c, p)->Right = (Ix)n;
    }
    h.Count() -= 1;
  }
  e->Right = (Ix)b->TiHo;
  b->TiHo = self;
  if (h.Grouped()) b->Fo -= 1;
  e->State = TUKZ_RELEASED;
  return 1;
}

}  // namespace

u32 Hrx0_Ta__List__ChaG16_y(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return LinkIn(c, GroupHeader{g, c->Block}, e);
}
u32 Hrx0_Ta__List__Cha16_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) { return LinkIn(c, BlockHeader{b}, e); }
u32 Hrx0_Ta__List__Cha32_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) { return LinkIn(c, BlockHeader{b}, e); }
u32 Hrx0_Ta__List__ChiG16_y(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g, TuKz__16_t* e) {
  return UnlinkRelease(c, GroupHeader{g, c->Block}, e);
}
u32 Hrx0_Ta__List__Chi16_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__16_t* e) {
  return UnlinkRelease(c, BlockHeader{b}, e);
}
u32 Hrx0_Ta__List__Chi32_y(Hrx0_Ta__Cursor* c, KuTi* b, TuKz__32_t* e) {
  return UnlinkRelease(c, BlockHeader{b}, e);
}

// Releases from the tail towards the head; bounded by Most so a cycle in a
// damaged list ends.
u32 Hrx0_Ta__List__KoChiG16_y(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g) {
  KuTi* b = c->Block;
  u32 ok = 1;
  for (u32 steps = 0; g->FirstItem < b->Most; steps++) {
    if (steps > b->Most) {
      ok = Broken(c, "TuKz KoChi", "list does not end", g->FirstItem);
      break;
    }
    TuKz__16_t* head = LinkOf<TuKz__16_t>(c, g->FirstItem);
    u32 tail = head->Left == TUKZ_NONE16 ? g->FirstItem : head->Left;
    if (tail >= b->Most) {
      ok = Broken(c, "TuKz KoChi", "list tail out of range", tail);
      break;
    }
    if (!Hrx0_Ta__List__ChiG16_y(c, g, LinkOf<TuKz__16_t>(c, tail))) {
      ok = 0;
      break;
    }
  }
  c->Current = TUKZ_NONE16;
  return ok;
}
