#include <algorithm>

#include "IndexLinks.h"

// Slot allocation for the four kinds of block order. Slots at and above Most
// are fresh; below it a slot is in use or on the chain of released elements
// that TiHo heads. A 16-bit order never hands out 0xFFFF (its none), so a
// fresh 16-bit slot needs Most below 65,535.
//
// A grouped block counts in Fo every slot handed out and not released
// (detached ones too), and a slot leaves that count only by going on the
// chain. So the slots below Fo + (the chain's length) are exactly those ever
// handed out: with the chain empty, slot Fo is the first one never handed
// out. A block made with a capacity starts with Most at the capacity and Fo
// at 0, and its elements fill it from 0 up. Only counts that disagree with
// the elements (a damaged block) make Fo name an element in use; the slot is
// then the one at Most, above every slot ever handed out.
//
// Most is raised under the collection's gate, but resolvers read it without
// one and read any slot below it. A new link slot is filled first and the
// count stored after it with release (PublishMost): a reader that loads the
// count with acquire meets only whole slots. The item slots GwxVe hands out
// are filled by their caller, after the count; until then they read as the
// zeroes past a block's content.

using namespace hrx0_ta;

namespace {

constexpr u32 kMost16 = 0xFFFF;

void PublishMost(KuTi* b, u32 most) { __atomic_store_n(&b->Most, most, __ATOMIC_RELEASE); }

void NoLinkRoom(const char* kind, const Hrx0_Ta__Cursor* c, const KuTi* b) {
  if (!SyKi_l.MoDz) return;
  ORV_PRINT("TuKz %s HrxKuHi Fail Ta %d F %d TiHo %d Fo %d Most %d Rsvrd %d\n", kind, (int)c->ElementBlock.TxVx,
            (int)c->Current, (int)b->TiHo, (int)b->Fo, (int)b->Most, (int)b->HrxKuHi);
}

// The released slot at the chain's head, or none when the chain is empty or
// its head is not a released element of this block.
template <typename L>
u32 TakeReleased(Hrx0_Ta__Cursor* c, KuTi* b) {
  if (b->TiHo >= b->Most) return Width<L>::kNone;
  u32 slot = b->TiHo;
  L* link = LinkOf<L>(c, slot);
  if (link->State != TUKZ_RELEASED || link->Self != slot) {
    Broken(c, "TuKz TiHo", "released chain names an element in use", slot);
    return Width<L>::kNone - 1;
  }
  b->TiHo = link->Right;  // a 16-bit end mark 0xFFFF reads as 0x0000FFFF: at or above Most, still the end
  return slot;
}

template <typename L>
L* BlockLinkSlot(Hrx0_Ta__Cursor* c, KuTi* b) {
  constexpr u32 kNone = Width<L>::kNone;
  if (b->Most >= b->HrxKuHi) {
    NoLinkRoom("KuTi", c, b);
    return nullptr;
  }
  u32 slot = TakeReleased<L>(c, b);
  if (slot == kNone - 1) return nullptr;
  const bool fresh = slot == kNone;
  if (fresh) {
    if (sizeof(L) == sizeof(TuKz__16_t) && b->Most >= kMost16) {
      NoLinkRoom("KuTi", c, b);
      return nullptr;
    }
    slot = b->Most;
  }
  L* link = LinkOf<L>(c, slot);
  if (fresh) link->Self = (typename Width<L>::Index)slot;
  link->State = TUKZ_DETACHED;
  if (fresh) PublishMost(b, slot + 1);
  return link;
}

// A fresh grouped slot: Fo, or Most when Fo names an element in use.
u32 FreshGroupedSlot(Hrx0_Ta__Cursor* c, const KuTi* b) {
  const u32 slot = b->Fo;
  if (slot >= b->Most || !Hrx0_Ta__TuKz__InUse16(LinkOf<TuKz__16_t>(c, slot), slot)) return slot;
  Broken(c, "TuKz TaKu", "used count names an element in use", slot);
  return b->Most;
}

}  // namespace

u32 Hrx0_Ta__GwxVe__KuTi_wu(Hrx0_Ta__Cursor* c, KuTi* b) {
  if (b->Most >= b->HrxKuHi) {
    if (SyKi_l.MoDz)
      ORV_PRINT("GwxVe KuTi HrxKuHi Fail Ta %d TiHo %d Fo %d Most %d Rsvrd %d\n", (int)c->ElementBlock.TxVx,
                (int)b->TiHo, (int)b->Fo, (int)b->Most, (int)b->HrxKuHi);
    return TUKZ_NONE32;
  }
  u32 slot = b->Fo;
  b->Fo = slot + 1;
  PublishMost(b, std::max(b->Most, b->Fo));
  return slot;
}

// A group is a contiguous range of the block: it may grow at the block's end
// (when its range ends there) or inside the room it reserved, never into the
// range of the group that follows it.
void* Hrx0_Ta__GwxVe__TaKu_p(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g) {
  KuTi* b = c->Block;
  auto fail = [&]() -> void* {
    if (SyKi_l.MoDz)
      ORV_PRINT("GwxVe TaKu HrxKuHi Fail Ta %d [ TaKu Fo %d Rsvrd %d ][ KuTi TiHo %d Fo %d Most %d Rsvrd %d ]\n",
                (int)c->ElementBlock.TxVx, (int)g->ItemCount, (int)g->ItemRoom, (int)b->TiHo, (int)b->Fo,
                (int)b->Most, (int)b->HrxKuHi);
    return nullptr;
  };
  if (b->Most >= b->HrxKuHi) {
    if (g->ItemCount == 0) g->FirstItem = b->Fo;
    return fail();
  }
  if (g->ItemCount != 0 && g->ItemRoom != 0 && g->ItemCount >= g->ItemRoom) return nullptr;
  if (g->ItemCount == 0 && g->ItemRoom == 0) g->FirstItem = b->Fo;
  u64 end = (u64)g->FirstItem + g->ItemCount;
  u32 slot;
  if (end == b->Fo) {
    slot = b->Fo;
    b->Fo = slot + 1;
    PublishMost(b, std::max(b->Most, b->Fo));
  } else if (g->ItemRoom != 0 && g->ItemCount < g->ItemRoom && end < b->Fo) {
    slot = (u32)end;
  } else {
    return fail();
  }
  g->ItemCount += 1;
  return c->Element0 + (size_t)slot * c->ElementSize;
}

TuKz__16_t* Hrx0_Ta__TuKz__TaKu_p(Hrx0_Ta__Cursor* c, JxRe__Ti_t* g) {
  KuTi* b = c->Block;
  if (g->ItemCount == 0) g->FirstItem = TUKZ_NONE32;
  if (b->Most >= b->HrxKuHi) {
    NoLinkRoom("TaKu", c, b);
    return nullptr;
  }
  u32 slot = TakeReleased<TuKz__16_t>(c, b);
  if (slot == TUKZ_NONE16 - 1) return nullptr;
  if (slot == TUKZ_NONE16) {
    slot = FreshGroupedSlot(c, b);
    if (slot >= kMost16 || slot >= b->HrxKuHi) {
      NoLinkRoom("TaKu", c, b);
      return nullptr;
    }
    LinkOf<TuKz__16_t>(c, slot)->Self = (u16)slot;
  }
  b->Fo += 1;
  if (g->ItemRoom != 0) g->ItemRoom = std::max(g->ItemRoom, g->ItemCount);
  TuKz__16_t* link = LinkOf<TuKz__16_t>(c, slot);
  link->Left = link->Right = (u16)TUKZ_NONE16;
  link->State = TUKZ_DETACHED;
  PublishMost(b, std::max({b->Most, b->Fo, slot + 1}));
  return link;
}

TuKz__16_t* Hrx0_Ta__TuKz__KuTi16_p(Hrx0_Ta__Cursor* c, KuTi* b) { return BlockLinkSlot<TuKz__16_t>(c, b); }
TuKz__32_t* Hrx0_Ta__TuKz__KuTi32_p(Hrx0_Ta__Cursor* c, KuTi* b) { return BlockLinkSlot<TuKz__32_t>(c, b); }
