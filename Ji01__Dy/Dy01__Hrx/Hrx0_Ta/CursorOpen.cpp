// Opening and closing a cursor. Open is paid by every collection operation:
// one registry lookup, one gate, at most two descriptor lookups and stamps.
// Every failure after the gate was taken gives the gate back, so the next
// open of this brain and the other brains' waits are not left hanging.
#include <string.h>

#include "CursorSupport.h"
#include "BoundedLookups.h"
#include "GateLock.h"
#include "Hrz0_Yx.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kGrouped = 0x20;

// The loaded package record of an identifier, loading it through the
// package loader when needed; null when it is still not loaded.
TxKu__Header* LoadedPackage(HriKx_v* ctx, u32 id) {
  if (TxKu__Header* h = hrx2_tz::PackageHeader(TxVx_Package(id))) return h;
  TxKu__Header* h = TxKu_TxVx__TxKuKo_p(ctx, id);
  return h && KuTi_Data(&h->Collections) ? h : nullptr;
}

// The container's record as the gate's own lookup finds it, from the
// registry row already in hand: lane record, then the record. Read as the
// lookups without a gate read them: a growth may publish the records anew,
// a close take them away (retired, Hrz0_Yx.h, Grace).
JxKo__Ti_t* RecordIn(TxKu__Header* h, u32 lane, u32 id) {
  if (KuTi_ElementSize(&h->Collections) < sizeof(JxKo__Ti_t)) return nullptr;
  const auto* l = (const JxKo__Ti_t*)hrx2_tz::BlockElement(&h->Collections, lane);
  return l ? (JxKo__Ti_t*)hrx2_tz::BlockElement(&l->JxKz_KuTi, TxVx_Index(id)) : nullptr;
}

// The "already Opened" report of the open by identifier that a cursor's
// open stands for (it ends the process).
void Reopened(HriKx_v* ctx, u32 exclusive) {
  if (exclusive) Hrz0_Yx__GateMisuse(ctx, YXTO_B2, 158, "Hrz_YxTo__Ya__TxKo__Chy_p", "Hrz0_Yx__YxTo02__Bri");
  Hrz0_Yx__GateMisuse(ctx, YXTO_B3, 8, "Hrz_YxTo__Ya__TxKo__My_pk", "Hrz0_Yx__YxTo03__Tx");
}

void Fail(HriKx_v* ctx, const char* what) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 68, "FAIL: Hrx0_Ta__YxTo__Ya_y: %s", what);
}

// The brain's pass: the record named by identifier and lane, held since the
// pass began. No address is kept: a block of records may move while held
// (its holder's gates move with it), so the record is looked up again at
// every open and at the end. Borrowed[e] is set while an open of kind e
// (0 shared, 1 exclusive) stands on it in place of slot B.3 / B.2.
struct Pass {
  HriKx_v* Ctx;
  u32 Identifier;
  u32 Lane;
  bool Exclusive;
  bool Borrowed[2];
  // The element block an open on the pass found last, and the store's
  // change count it was found under: while the count stands, the block's
  // descriptor has not moved.
  u64 Changes;
  u32 ElementId, ElementKind;
  KuTi* Block;
};
[[gnu::tls_model("initial-exec")]] thread_local Pass tPass;

JxKo__Ti_t* PassRecord(const Pass& p) {
  TxKu__Header* h = hrx2_tz::PackageHeader(TxVx_Package(p.Identifier));
  return h ? RecordIn(h, p.Lane, p.Identifier) : nullptr;
}

// Ends the brain's pass, giving its gate back.
void EndPass(HriKx_v* ctx) {
  Pass& p = tPass;
  if (p.Ctx != ctx) return;
  p.Ctx = nullptr;
  JxKo__Ti_t* r = PassRecord(p);
  Hrz0_Yx__LetGoAside(r ? &r->Gate : nullptr, p.Exclusive, 1);
  if (!r) return;
  if (!p.Exclusive) {
    Hrz0_Yx__UnlockShared(&r->Gate, ctx->BrainNumber);
    return;
  }
  YxToGate* const saved = ctx->GateSlots[YXTO_B2];
  ctx->GateSlots[YXTO_B2] = &r->Gate;
  Hrz_YxTo__Yi__Chy(ctx, YXTO_B2);
  ctx->GateSlots[YXTO_B2] = saved;
}

// True when the open of `id` in `lane` stands on the brain's pass; an
// exclusive open of a record held shared ends the pass and opens as ever.
[[gnu::always_inline]] inline bool OnPass(HriKx_v* ctx, u32 lane, u32 id, u32 exclusive) {
  Pass& p = tPass;
  if (p.Ctx != ctx || p.Identifier != id || p.Lane != lane) return false;
  if (exclusive && !p.Exclusive) {
    EndPass(ctx);
    return false;
  }
  const u32 e = exclusive ? 1 : 0;
  if (p.Borrowed[e]) Reopened(ctx, exclusive);
  p.Borrowed[e] = true;
  return true;
}

}  // namespace

namespace hrx0_ta {

// Brains holding the record shared may load a block at once, each into a
// chunk of its own, and the first to be done publishes its memory into the
// descriptor (BlockMemory.cpp): the address is read as that publish stores
// it.
void Stamp(KuTi* b) { KuTi__StampBlock(b, __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED), 1); }

bool Bring(HriKx_v* ctx, KuTi* b, u32 id, u32 kind) {
  if (!KuTi_Data(b)) {
    const KuTi__Pair pair{id, kind};
    if (KuTi__KxChoTx__Yz_q(ctx, b, &pair) || !KuTi_Data(b)) return false;
  }
  Stamp(b);
  return true;
}

void Rebase(Hrx0_Ta__Cursor* c) {
  c->Element0 = KuTi_Data(c->Block);
  c->NodeBase = c->Element0 ? c->Element0 + c->Block->TuKz__Ge_su : nullptr;
}

}  // namespace hrx0_ta

u32 Hrx0_Ta__YxTo__Ya_y(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u32 exclusive) {
  const ToVy& q = c->Container;
  const ToVy& e = c->ElementBlock;
  if (tPass.Ctx == ctx && tPass.Block && tPass.Changes == KuTi__Changes() && tPass.ElementId == e.TxVx &&
      tPass.ElementKind == e.Brz_NoVy.KiTo_q && !(tPass.Block->Ta.LayoutBits & kGrouped) &&
      OnPass(ctx, KiTo_KyJy(q.Brz_NoVy.KiTo_q), q.TxVx, exclusive)) {
    KuTi* block = tPass.Block;
    c->Block = block;
    c->IndexHeader = block;
    if (block->Most != 0 && !Bring(ctx, block, e.TxVx, e.Brz_NoVy.KiTo_q)) {
      if (SyKi_l.MoDz) ORV_FATAL(ctx, 71, 22, "Ta Open Failed:  TxVx = %u", q.TxVx);
      Hrx0_Ta__YxTo__Yi(ctx, nullptr, exclusive);
      return 0;
    }
    Rebase(c);
    return 1;
  }
  const u64 changes = KuTi__Changes();
  TxKu__Header* h = LoadedPackage(ctx, q.TxVx);
  if (!h) {
    Fail(ctx, " BriKo_vk");
    return 0;
  }
  const u32 lane = KiTo_KyJy(q.Brz_NoVy.KiTo_q);
  const u32 slot = exclusive ? YXTO_B2 : YXTO_B3;
  JxKo__Ti_t* record = nullptr;
  if (tPass.Ctx == ctx && OnPass(ctx, lane, q.TxVx, exclusive)) {
    // The pass holds the record: no close gives it back meanwhile.
    record = RecordIn(h, lane, q.TxVx);
    if (!record) tPass.Borrowed[exclusive ? 1 : 0] = false;
  } else {
    // The open by identifier in mode 0, its record found from the registry
    // row in hand: first and again after every wait (GateLock.h), since a
    // growth may move the record meanwhile and a close take it away.
    if (ctx->GateSlots[slot]) {
      ctx->GateSlots[slot] = nullptr;
      Reopened(ctx, exclusive);
    }
    auto gate = [&]() -> YxToGate* {
      JxKo__Ti_t* r = RecordIn(h, lane, q.TxVx);
      return r ? &r->Gate : nullptr;
    };
    YxToGate* g = exclusive ? hrz0_yx::LockExclusive(gate, ctx->BrainNumber)
                            : hrz0_yx::LockShared(gate, ctx->BrainNumber);
    if (g) ctx->GateSlots[slot] = g;
    record = (JxKo__Ti_t*)g;
  }
  if (!record) {
    Fail(ctx, "TzTra_v");
    return 0;
  }
  auto release = [&]() -> u32 {
    Hrx0_Ta__YxTo__Yi(ctx, nullptr, exclusive);
    return 0;
  };
  TxKu__Header* eh = TxVx_Package(e.TxVx) == TxVx_Package(q.TxVx) ? h : LoadedPackage(ctx, e.TxVx);
  KuTi* block = eh ? TxKu__ToVy__KuTi_p(ctx, e.Brz_NoVy.KiTo_q, e.TxVx, eh) : nullptr;
  if (!block) {
    Fail(ctx, " Ti__KuTi_v");
    return release();
  }
  c->Block = block;
  if (tPass.Ctx == ctx && tPass.Borrowed[exclusive ? 1 : 0]) {
    tPass.Changes = changes, tPass.ElementId = e.TxVx, tPass.ElementKind = e.Brz_NoVy.KiTo_q;
    tPass.Block = block;
  }
  if (block->Ta.LayoutBits & kGrouped) {
    KuTi* groups = TxKu__ToVy__KuTi_p(ctx, q.Brz_NoVy.KiTo_q, q.TxVx, h);
    if (!groups) {
      Fail(ctx, " Ti__KuTi_v");
      return release();
    }
    c->IndexHeader = nullptr;
    if (q.Ti != 0 && q.Ti >= groups->Most) {
      ctx->Status = ORV_OUT_OF_RANGE;
      return release();
    }
    // Group 0 is never refused, even before the group block has memory.
    if (Bring(ctx, groups, q.TxVx, q.Brz_NoVy.KiTo_q))
      c->IndexHeader = KuTi_Data(groups) + (size_t)q.Ti * groups->ElementSize;
    c->KeyTable = nullptr;
  } else {
    c->IndexHeader = block;
  }
  if (block->Most != 0 && !Bring(ctx, block, e.TxVx, e.Brz_NoVy.KiTo_q)) {
    if (SyKi_l.MoDz) ORV_FATAL(ctx, 71, 22, "Ta Open Failed:  TxVx = %u", q.TxVx);
    return release();
  }
  Rebase(c);
  return 1;
}

void Hrx0_Ta__YxTo__Yi(HriKx_v* ctx, void*, u32 exclusive) {
  Pass& p = tPass;
  if (p.Ctx == ctx && p.Borrowed[exclusive ? 1 : 0]) {
    p.Borrowed[exclusive ? 1 : 0] = false;
    return;
  }
  if (exclusive)
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B2);
  else
    Hrz_YxTo__Yi__My(ctx, YXTO_B3);
}

u32 Hrx0_Ta__JiSx__TiChy_Ye_y(HriKx_v* ctx, Hrx0_Ta__Cursor* c, KuTi* groups, u32 index) {
  c->Container.Ti = index;
  c->IndexHeader = nullptr;
  if (index != 0 && index >= groups->Most) {
    ctx->Status = ORV_OUT_OF_RANGE;
    return 0;
  }
  if (!Bring(ctx, groups, c->Container.TxVx, c->Container.Brz_NoVy.KiTo_q)) return 0;
  c->IndexHeader = KuTi_Data(groups) + (size_t)index * groups->ElementSize;
  return 1;
}

u32 Hrx0_Ta__Pass__Ya_y(HriKx_v* ctx, const Hrx0_Ta__Cursor* cursor, u32 exclusive) {
  if (!cursor || cursor->ElementSize == 0 || tPass.Ctx) return 0;
  Hrx0_Ta__Cursor c = *cursor;
  const u32 slot = exclusive ? YXTO_B2 : YXTO_B3;
  if (ctx->GateSlots[slot] || !Hrx0_Ta__YxTo__Ya_y(ctx, &c, exclusive)) return 0;
  const u32 lane = KiTo_KyJy(c.Container.Brz_NoVy.KiTo_q);
  TxKu__Header* h = hrx2_tz::PackageHeader(TxVx_Package(c.Container.TxVx));
  // The pass finds its record again through the registry alone, and keeps
  // no block whose own operation would run while the pass holds it.
  if (!h || RecordIn(h, lane, c.Container.TxVx) != (JxKo__Ti_t*)ctx->GateSlots[slot] || (c.Block->Ta.Operation >> 32)) {
    Hrx0_Ta__YxTo__Yi(ctx, nullptr, exclusive);
    return 0;
  }
  // Held outside the slots from here on; the end finds the record again, so
  // a growth of its block carries the hold along.
  Hrz0_Yx__HoldAside(ctx->GateSlots[slot], exclusive, 1);
  ctx->GateSlots[slot] = nullptr;
  tPass = {ctx, c.Container.TxVx, lane, exclusive != 0, {false, false}, 0, 0, 0, nullptr};
  return 1;
}

void Hrx0_Ta__Pass__Yi(HriKx_v* ctx) { EndPass(ctx); }
