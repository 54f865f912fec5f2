// The state of a member inside a group of siblings: activation appends it to
// the active order, deactivation closes the gap, and the group's target
// record sets the state given, a minimum and a maximum.
//
// The member's collection stays locked for the whole toggle, so one writer
// changes a group's ordinals. Everything a toggle will change is read first
// (the parent, the settings, the active count over the whole ring), so a ring
// that does not close ends it before anything is written. Only bits 1-13 of
// a state word belong to the group; the rest is the container code's.
#include <string.h>

#include "ContainerItems.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kBits1To13 = HRX0_TA_STATE_MASK | HRX0_TA_SUBSTATE_MASK | HRX0_TA_ORDINAL_MASK;
constexpr u32 kNoMaximum = 63;

u32 Ordinal(u32 w) { return (w & HRX0_TA_ORDINAL_MASK) >> 8; }
bool Active(u32 w) { return (w & HRX0_TA_STATE_MASK) != 0; }
u32 WithOrdinal(u32 w, u32 k) { return (w & ~HRX0_TA_ORDINAL_MASK) | (k > 63 ? 63 : k) << 8; }
u32 Activated(u32 w, u32 s, u32 u, u32 k) {
  w = (w & ~(HRX0_TA_STATE_MASK | HRX0_TA_SUBSTATE_MASK)) | (s & 7) << 1 | (u & 15) << 4;
  return WithOrdinal(w, k);
}

// The member's collection held exclusively for one toggle.
struct Group {
  HriKx_v* Ctx;
  u32 Slot;
  u32 Collection;
  JxKo__Ti_t* Record = nullptr;
  KuTi* Items = nullptr;  // null: not opened or no nodes

  Group(HriKx_v* ctx, u32 slot, u32 collection) : Ctx(ctx), Slot(slot), Collection(collection) {
    Record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, slot, Tx_KyJy__Jx__Jx, collection, 0);
    if (!Record) return;
    KuTi* b = &Record->JxKz_KuTi;
    if (b->NodeOffset && b->NodeOffset + sizeof(TiGwe) <= b->ElementSize && b->ElementSize >= kStateWord + 4)
      Items = b;
  }
  ~Group() {
    if (Record) Hrz_YxTo__Yi__Chy(Ctx, Slot);
  }
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  bool Holds(u64 r) const { return Names(r) && (u32)(r >> 32) == Collection; }
  u8* Item(u64 r) { return (u8*)KuTi__TiYy__Frz_p(Ctx, Items, Collection, Tx_TiJy__JxKz_k, (u32)r, 0); }
  TiGwe* Node(u8* item) { return (TiGwe*)(item + Items->NodeOffset); }
  u32 Steps() const { return Items->Most + 1; }
};

u32 Word(const u8* item) {
  u32 w;
  memcpy(&w, item + kStateWord, 4);
  return w;
}
void SetWord(u8* item, u32 w) { memcpy(item + kStateWord, &w, 4); }
u64 Target(const u8* item) {
  u64 t;
  memcpy(&t, item, 8);
  return t;
}

struct Settings {
  u32 State, SubState, Minimum, Maximum;
  bool Present;
};

// The group settings of a target record, read under a shared gate (slot
// D.3). A target in the collection the caller already holds is read there.
bool ReadSettings(HriKx_v* ctx, Group& held, u64 target, Settings* s) {
  const u32 t = (u32)(target >> 32);
  if (!t) return false;
  auto take = [&](KuTi* items) {
    if (items->ElementSize < kGroupSettings + 4) return false;
    const u8* rec = (const u8*)KuTi__TiYy__Frz_p(ctx, items, t, Tx_TiJy__JxKz_k, (u32)target, 0);
    if (!rec) return false;
    u32 w;
    memcpy(&w, rec + kGroupSettings, 4);
    *s = {(w >> 2) & 7, (w >> 5) & 15, (w >> 9) & 7, (w >> 12) & 63, ((w >> 2) & 7) != 0};
    return true;
  };
  if (t == held.Collection) return held.Record->ItemTypeCopy && take(&held.Record->JxKz_KuTi);
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, t, 3);
  if (!r) return false;
  const bool read = r->ItemTypeCopy && take(&r->JxKz_KuTi);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return read;
}

// Visits every item of the ring that starts at `first`: false (logged) when
// an item cannot be reached or the ring does not close within Most steps.
template <typename F>
bool WalkRing(Group& g, u64 first, const char* who, F&& visit) {
  u64 x = first;
  for (u32 step = 0; step < g.Steps(); ++step) {
    u8* item = g.Item(x);
    if (!item) return false;
    const u64 next = g.Node(item)->HeFa;
    visit(x, item);
    if (next == first) return true;
    if (!g.Holds(next)) return false;
    x = next;
  }
  LogCycle(g.Ctx, who, first);
  return false;
}

}  // namespace

u32 Hrx0_Ta__SuTe__SmzNe__Zx(HriKx_v* ctx, const u32* member, u32 state, u32 sub_state, u32, u64* out) {
  static constexpr const char* kWho = "Hrx0_Ta__SuTe__SmzNe__Zx";
  const u64 self = (u64)member[1] << 32 | member[0];
  if (!Names(self)) return 0;
  Group g(ctx, YXTO_C3, member[1]);
  if (!g.Items) return 0;
  u8* item = g.Item(self);
  if (!item) return 0;
  const u64 target = Target(item);
  if (!(target >> 32)) return 0;
  *out = target;
  const u32 w = Word(item), o = Ordinal(w);
  // Without settings the caller's state and sub-state serve, with no limits.
  u32 s = state, u = sub_state, m = ~0u, n = 0, i = 0;
  const u64 parent = g.Node(item)->MiFz;
  u64 first = 0;
  if (!g.Holds(parent)) {
    if (Active(w)) {
      SetWord(item, w & ~kBits1To13);
      return 0;
    }
  } else {
    const u8* p = g.Item(parent);
    if (!p) return 0;
    first = g.Node((u8*)p)->MeFz;
    Settings set{};
    if (ReadSettings(ctx, g, Target(p), &set) && set.Present) {
      s = set.State, u = set.SubState, n = set.Minimum, m = set.Maximum;
    }
    if (g.Holds(first) && !WalkRing(g, first, kWho, [&](u64, const u8* x) { i += Active(Word(x)); })) return 0;
    if (!g.Holds(first)) first = 0;
    item = g.Item(self);  // the same block: nothing grew
  }
  bool renumber, drop, raise;
  if (Active(w)) {
    SetWord(item, w & ~kBits1To13);
    if (i) {
      renumber = o - 1 < i - 1;
      drop = m != kNoMaximum && m < i - 1;
      raise = i - 1 < n;
    } else {
      renumber = drop = false;
      raise = n != 0;
    }
  } else {
    const u32 e = i + 1;
    SetWord(item, Activated(w, s, u, i < m ? e : m));
    drop = m != kNoMaximum && m < e;
    raise = e < n;
    renumber = o - 1 < e;
  }
  if (!first) return 0;
  WalkRing(g, first, kWho, [&](u64 x, u8* sibling) {
    if (x == self) return;
    u32 v = Word(sibling);
    const u32 k = Ordinal(v);
    const bool was_active = Active(v);
    if (drop && k == m) v &= ~kBits1To13;
    if (was_active) {
      if (Active(v) && renumber && o < k) v = WithOrdinal(v, k - 1);
    } else if (raise) {
      v = Activated(v, s, u, n);
      raise = false;
    }
    SetWord(sibling, v);
  });
  return 0;
}

void Hrx0_Ta__SuTe__ByBz__MeFuChyGrx(HriKx_v* ctx, const u32* group) {
  if (group[2] != HRX0_TA_GROUP_ELEMENT_TYPE) return;
  const u64 self = (u64)group[1] << 32 | group[0];
  if (!Names(self)) return;
  Group g(ctx, YXTO_C3, group[1]);
  if (!g.Items) return;
  const u8* item = g.Item(self);
  if (!item) return;
  Settings set{};
  if (!ReadSettings(ctx, g, Target(item), &set) || !set.Present) return;
  const u64 first = g.Node((u8*)item)->MeFz;
  if (!g.Holds(first)) return;
  u32 active = 0;
  if (!WalkRing(g, first, "Hrx0_Ta__SuTe__ByBz__MeFuChyGrx", [&](u64, const u8* x) { active += Active(Word(x)); }))
    return;
  // The channel rebuild asks for the count alone; which children would make
  // up a shortfall, and whether to activate them, is not its business.
  (void)active;
}
