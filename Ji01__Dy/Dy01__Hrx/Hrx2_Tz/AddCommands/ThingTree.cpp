// Things: instances made from the bank item the selected thing points to,
// and the removal of a bank item's whole tree. The removal first collects
// the subtree children first (in the brain's thinking space, bounded by the
// collection's item count, so a link cycle ends the walk), then removes each
// node once: a node removed before its children would leave them orphaned,
// and a walk that steps back to a parent would remove it twice.
#include <algorithm>

#include "Handlers.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

constexpr u32 kBankItemAt = 88;
constexpr u32 kWalkLog = 208, kLog = 209;
constexpr u32 kParent = 0, kFirstChild = 1, kNextSibling = 4;
constexpr const char* kRule = "$$$$-$$$$-$$$$-$$$$:$$$$-$$$$-$$$$-$$$$";

ToVy BankItem(u64 r) { return ToVy{(u32)r, (u32)(r >> 32), {JIWX_BANK_ITEM, Tx_TiJy__JxKz_k}}; }

// The bank item the selected thing names, or 0.
u64 Selection(HriKx_v* ctx) {
  Hri1_Sz__WzSx_t situation;
  if (!ReadSituation(ctx, &situation)) return 0;
  const u64 thing = situation.ThingRef;
  if ((u32)(thing >> 32) == 0) return 0;
  const u8* e = JiWx__Row(ctx, YXTO_D3, 0, (u32)(thing >> 32), 3, (u32)thing, kBankItemAt + 8, 0);
  if (!e) return 0;
  const u64 item = Get<u64>(e, kBankItemAt);
  JiWx__Close(ctx, YXTO_D3, 0);
  return (u32)(item >> 32) ? item : 0;
}

u64 Related(HriKx_v* ctx, u64 node, u32 relation) {
  u64 out = 0;
  const i32 status = ctx->Status;
  Hrx0_Ta__TiGwe__MyTu(ctx, node, relation, &out);
  ctx->Status = status;
  return out;
}

void Moved(HriKx_v* ctx, const char* format, u64 node) { ORV_LOG(ctx, kWalkLog, format, (u32)(node >> 32), (u32)node); }

// How many nodes the root's collection can hold: no tree below it has more.
u32 Capacity(HriKx_v* ctx, u64 root) {
  const JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 1, (u32)(root >> 32), 0);
  if (!record) return 0;
  const u32 most = record->JxKz_KuTi.Most;
  JiWx__Close(ctx, YXTO_D3, 0);
  return most;
}

// The subtree below and including root, children before their parent, into
// out (room for `room`); answers the count. Every step counts against the
// room, so a cycle in the links stops the walk.
u32 Collect(HriKx_v* ctx, u64 root, u64* out, u32 room) {
  u32 n = 0, steps = 0;
  const u32 most_steps = 4 * room + 4;
  auto deepest = [&](u64 node) {
    while (steps++ < most_steps) {
      const u64 child = Related(ctx, node, kFirstChild);
      if (!child) break;
      Moved(ctx, "Cha MeFz x%X_x%X", child);
      node = child;
    }
    return node;
  };
  u64 cur = deepest(root);
  while (n < room && steps++ < most_steps) {
    out[n++] = cur;
    if (cur == root) break;
    const u64 sibling = Related(ctx, cur, kNextSibling);
    if (sibling) {
      Moved(ctx, "Cha HeFaBri x%X_x%X", sibling);
      cur = deepest(sibling);
      continue;
    }
    cur = Related(ctx, cur, kParent);
    if (!cur) break;
    Moved(ctx, "Chi Mi x%X_x%X", cur);
  }
  return n;
}

// Removes one node through the list result: (2,17) on the pushed node, then
// (4,5) from the bracket's last slot.
void Remove(HriKx_v* ctx, u64 node, u16 list, u16 bracket_top) {
  ORV_LOG(ctx, kWalkLog, "SuKa__Chi_Ti_x%X_x%X", (u32)(node >> 32), (u32)node);
  const ToVy item = BankItem(node);
  const u16 pushed = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JIWX_BANK_ITEM_SLOT, &item);
  if (ctx->Status != 0) return;
  ((Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, list)->Data)->ElementSlot = pushed;
  ctx->TopicFrame->CurrentSlot = list;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 17);
  ctx->TopicFrame->CurrentSlot = bracket_top;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 5);
  ORV_LOG(ctx, kWalkLog, "SuKa__Chi: Ta__Fx ( Root Remove! )");
}

// The situation's last-added thing is forgotten and the container state's
// drag plan and container references are cleared; answers the container
// that was current.
u64 Forget(HriKx_v* ctx) {
  if (Hri1_Sz__WzSx_t* row = WriteSituation(ctx)) {
    row->AddedThing.Ti = row->AddedThing.TxVx = 0;
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  u64 current = 0;
  if (auto* state = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 1)) {
    current = state->Current;
    u8* bytes = (u8*)state;
    memset(bytes + offsetof(ContainerState, DragPlan), 0, sizeof state->DragPlan);
    state->TileLevel = 0;
    memset(bytes + offsetof(ContainerState, Pending), 0, offsetof(ContainerState, Focus) - offsetof(ContainerState, Pending));
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  return current;
}

// A thing (or only its instance) from the selection's bank item.
u64 FromSelection(HriKx_v* ctx, u32 instance_only) {
  const u64 item = Selection(ctx);
  if (!item) return 0;
  const ToVy r = BankItem(item);
  JiWx__SuKa__Cha(ctx, &r, 1, instance_only);
  return 0;
}

}  // namespace

static_assert(offsetof(ContainerState, DragPlan) == 40 && offsetof(ContainerState, TileLevel) == 136);
static_assert(offsetof(ContainerState, Pending) == 160 && offsetof(ContainerState, Focus) == 240);

u64 JiWx__ToTre__SuKa__Do__Cha(HriKx_v* ctx) { return FromSelection(ctx, 0); }
u64 JiWx__ToTre__SuKa__HriKu_Gu__ChyDry(HriKx_v* ctx) { return FromSelection(ctx, 1); }

u64 JiWx__ToTre__SuKa__Do__Chi(HriKx_v* ctx) {
  const u64 root = Selection(ctx);
  if (!root) return 0;
  const ToVy r = BankItem(root);
  const u16 list = JiWx__SuKa__Cha(ctx, &r, 1, 1);
  if (list == 0xFFFF) return 0;
  const u64 container = Forget(ctx);
  Hri3_Ne__HriKu__SuTe__GeGy_ChyStz(ctx, container, 0);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 bracket_top = (u16)(ctx->TopicFrame->NextFree - 1);
  ORV_LOG(ctx, kLog, " ");
  ORV_LOG(ctx, kLog, "%s", kRule);
  ORV_LOG(ctx, kWalkLog, "TiChi__TiFz %X", (u32)root);

  const u32 room = Capacity(ctx, root) + 1;
  const u64 bytes = (u64)room * (2 * sizeof(u64) + 1);
  u8* space = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, bytes);
  if (!space) {
    // No room to collect in: the root alone, its children stay.
    Remove(ctx, root, list, bracket_top);
    return 0;
  }
  u64* order = (u64*)space;
  u64* sorted = order + room;
  u8* done = (u8*)(sorted + room);
  const u32 n = Collect(ctx, root, order, room);
  std::copy(order, order + n, sorted);
  std::sort(sorted, sorted + n);
  memset(done, 0, n);
  for (u32 i = 0; i < n && ctx->Status == 0; ++i) {
    const u32 k = (u32)(std::lower_bound(sorted, sorted + n, order[i]) - sorted);
    if (done[k]) continue;
    done[k] = 1;
    if (i > 0) {
      Moved(ctx, "SuKa__Chi__Na x%X_x%X", order[i]);
      ORV_LOG(ctx, kLog, "%s", kRule);
      ORV_LOG(ctx, kLog, " ");
    }
    Remove(ctx, order[i], list, bracket_top);
  }
  Hri1_Sz__JzKo_v__WzSx_Chi(ctx, space, bytes);
  return 0;
}

u64 JiWx__ToTre__SuKa__Do__TiGwe_ChyTru(HriKx_v*) { return 0; }
u64 JiWx__ToTre__SuKa__Do__TiGwe_ChyTry(HriKx_v*) { return 0; }
