// The common steps of the typed value family.
#include "TypedValues.h"
#include "Incarnations.h"
#include "TypeLevels.h"

#include "Hrx5_Ji.h"
#include "Resolution.h"

namespace hrx1_to {

namespace {

constexpr u32 kImmediateBytes = 12;  // bytes 12-15 hold the kind word
constexpr u32 kWatcherOffset = 48;   // u64: column low, row high

// The steps on the expanded reference.
bool Steps(HriKx_v* ctx, Use use, Target* t) {
  if (!ToVy__VzGri_y(ctx, t->Reference)) return false;
  t->Descriptor = nullptr;
  u32 offset = 0;
  // Validated above: the member is looked up without validating again.
  const ToVy* r = t->Reference;
  MemberOf(ctx, KiTo_TiJy(r->Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k ? 0 : r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q,
           &t->Descriptor, &offset);
  JyNo__Ti_t* d = t->Descriptor;
  if (!d) return false;
  if (TypeStored(d->JyNy_wJy)) Jy_Te__JyKo_p(ctx, d->JyNy_wJy, 0);
  const u32 k = t->Reference->Brz_NoVy.KiTo_q;
  t->Immediate = KiTo_TiJy(k) == Tx_TiJy__JzGre_k;
  if (t->Immediate) {
    if ((u64)offset + JyNo__My_ByGru__Frz_wu(ctx, d) > kImmediateBytes) return false;
    // Written in place: the immediate is the caller's own reference.
    t->Member = (u8*)t->Reference + offset;
    return true;
  }
  const bool write = use == Use::Write;
  if (use != Use::Read) {
    const void* owner;
    if (KiTo_KyJy(k) != 0) {
      owner = TxKu_TxVx__TxKo_p(ctx, KiTo_KyJy(k) * 4, t->Reference->TxVx, write);
    } else {
      if (SyKi_l.MoDz) ORV_LOG(ctx, 80, "TiJy_MIND: Require a Box TiJy_x%X", k & 0xFF);
      owner = ctx ? ctx->Mind : nullptr;
    }
    if (use == Use::ReadOwned && owner) {
      const YxToGate* gate = (const YxToGate*)owner;
      const u32 holder = __atomic_load_n(&gate->Guard, __ATOMIC_RELAXED);
      if (holder && SyKi_l.MoDz)
        ORV_LOG(ctx, 72, "ToVy__Tu_MyVu_wf4.CheVy_%d TraFe: %d My %d Chy %d ( HriKx__CheVy_%d )",
                t->Reference->TxVx, holder, gate->Readers, gate->WritersWaiting, ctx ? ctx->BrainNumber : 0);
    }
  }
  t->Member = (u8*)TxKu__ToVy__ResolveAtOffset(ctx, t->Reference, offset, write);
  return t->Member != nullptr;
}

}  // namespace

// The steps meet one incarnation of the packages (Incarnations.h), or the
// reference answers as invalid, as it does with its package closed.
bool PrepareFull(HriKx_v* ctx, const ToVy* reference, Use use, Target* t) {
  t->Reference = Hrx2_Tz__Yy__ToVy_v(ctx, reference, &t->Expanded);
  return Again(t->Reference, [&] { return Steps(ctx, use, t); });
}

bool BitField(const JyNo__Ti_t* d) { return (d->Bits & JYNO_FLAG) != 0; }

u32 EnumValue(const JyNo__Ti_t* d, const void* member) {
  const u32 w = JyNo__Width(d->Bits);
  if (w < 3 || w > 5) return 0;
  return JyNo__Vi__My_wq(d, member);
}

u64 Watcher(const JyNo__Ti_t* d) {
  u64 verb;
  memcpy(&verb, (const u8*)d + kWatcherOffset, sizeof verb);
  return verb;
}

u64 Notify(HriKx_v* ctx, const Target& t, const ToVy* caller, const Hro1_Zz__Vec4* values) {
  const u64 verb = Watcher(t.Descriptor);
  if (!(verb >> 32) || !ctx) return 0;
  if (ctx->Mind) {
    u8* area = (u8*)ctx->Mind + kMindValueArea;
    memset(area, 0, kValueAreaBytes);
    if (values) memcpy(area, values, sizeof *values);
  }
  return Hrx5_Ji__JiSxChy__JiWxTra__ToSta(ctx, verb, TOVY_WATCH_TYPE, caller, t.Reference);
}

}  // namespace hrx1_to
