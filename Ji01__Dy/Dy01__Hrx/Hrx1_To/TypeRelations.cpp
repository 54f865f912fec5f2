// Type relations: the operand type test and the walk along reference members
// to a value of a wanted type. The type test takes its two records shared in
// D.3, one after the other, and never holds a gate while it logs.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "TypeLevels.h"
#include "ValueAccess.h"

using namespace hrx1_to;

namespace {

constexpr u32 kRelationLog = 75, kFollowLog = 76;
// Member types the reference walk handles apart from ordinary references; kSituationRecord is the
// byte offset of the u32 it reads from a situation item.
constexpr u32 kIndirectType = 174, kSituationType = 198;
constexpr u32 kSituationRecord = 172;

// Silent when the high half, the collection, is 0; otherwise only the low half is printed.
void LogHalf(HriKx_v* ctx, const char* label, Hrx0_Ta__ElementRef ref) {
  if ((u32)(ref >> 32) && SyKi_l.MoDz) ORV_LOG(ctx, kRelationLog, "%s Jx_x%X", label, (u32)ref);
}

// Whether an item of type a's field group, from first + 1, names type a; the
// scan stops at index count - 1 counted from the collection's start, and at
// the item block's Most.
u32 Search(HriKx_v* ctx, u32 a, u32 collection, const JxRe__Ti_t& group) {
  // From here each way out passes the release at the end, so the loop leaves with break and not
  // with return.
  if (!Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, collection, 3)) return 0;
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  u32 result = 0;
  KuTi* items = c ? &c->JxKz_KuTi : nullptr;
  // Items smaller than a descriptor must not be read as one, and a count of 0 would wrap ItemCount
  // - 1 to 0xFFFFFFFF.
  if (items && items->ElementSize >= sizeof(JyNo__Ti_t) && group.ItemCount > 1) {
    const u32 end = group.ItemCount - 1;
    for (u32 i = group.FirstItem + 1; i < end; ++i) {
      if (i >= items->Most) {
        if (ctx) ctx->Status = ORV_OUT_OF_RANGE;
        break;
      }
      const auto* d = (const JyNo__Ti_t*)KuTi__TiYy__Frz_p(ctx, items, collection, Tx_TiJy__JxKz_k, i, 0);
      if (!d) break;
      if (d->JyNy_wJy == a) {
        result = 2;
        break;
      }
    }
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return result;
}

}  // namespace

// 1 for equal ids, even with a null ctx; 2 when Search finds a hit; 0 for no hit and also for a
// failed lookup, so callers cannot tell those two apart.
u32 Hrx2_Tx__JyTu_q(HriKx_v* ctx, u32 a, u32 b) {
  if (a == b) return 1;
  if (!ctx || TypeStoredAs(a) == Stored::kNone) return 0;
  const JyKo__Ti_t* type = (const JyKo__Ti_t*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jy__Jx, a, 0);
  if (!type) return 0;
  // The references are copied out under the gate, since the record is not to be read after the
  // release. Each packs a collection above an index: 0x0000000500000002 is index 2 in collection
  // 5.
  Hrx0_Ta__ElementRef refs[4];
  memcpy(refs, type->Groups, sizeof refs);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  LogHalf(ctx, "ANCESTOR", refs[1]);
  u32 result = 0;
  const u32 collection = (u32)(refs[0] >> 32), g = (u32)refs[0];
  JxRe__Ti_t group{};
  bool have = false;
  if (collection && Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection))) {
    JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, collection, 3);
    if (c) {
      if (c->ItemTypeCopy == 0) {
      } else if (g != 0 && g >= c->JxRe_KuTi.Most) {
        ctx->Status = ORV_OUT_OF_RANGE;
      } else if (const auto* p = (const JxRe__Ti_t*)KuTi__TiYy__Frz_p(ctx, &c->JxRe_KuTi, collection,
                                                                      Tx_TiJy__JxRe_k, g, 0)) {
        // Copied by value because Search takes the gate again after this one is released.
        group = *p;
        have = true;
      }
      Hrz_YxTo__Yi__My(ctx, YXTO_D3);
    }
  }
  // A count of 1 is the whole-type item alone, with no member to scan.
  if (have && group.ItemCount != 1) result = Search(ctx, a, collection, group);
  LogHalf(ctx, "FROM-A", refs[2]);
  LogHalf(ctx, "TO-A", refs[3]);
  return result;
}

// Each way out writes *out. Both inputs are copied first, so out may be the same object as
// reference.
void Hrx1_To__ToVy_NoVy__GiMy(HriKx_v* ctx, ToVy* out, const ToVy* reference, const ToVy__NoVy* wanted,
                              const void*, u32 follow) {
  ToVy q = *reference;
  ToVy__NoVy w = *wanted;
  // Only the indirect case repeats the loop, and it clears follow, so there are at most two
  // passes. A wanted type of 0 skips the walk and just expands the reference.
  while (w.TiNy_wJy) {
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    ToVy__Te__JyKo_v(ctx, &q, &d, &offset);
    if (!d) break;
    if (TypeStored(d->JyNy_wJy)) Jy_Te__JyKo_p(ctx, d->JyNy_wJy, 0);
    if (JyNo__Class(d->Bits) != JYNO_REFERENCE) {
      if (SyKi_l.MoDz)
        ORV_LOG(ctx, kFollowLog,
                "HASA_NAME__INDIRECT_VALUE FAIL: So__NoVy_vk is *NOT* a SoTru. JyNoTi_JyNy_x%X KrzZe So__NoVy_TiNy__Jy_x%X",
                d->JyNy_wJy, w.TiNy_wJy);
      *out = q;
      return;
    }
    const void* member = ToVy__GeVy__Frz_p(ctx, &q, offset, 0);
    // Stays 0 when the member cannot be fetched, which makes both halves 0.
    u64 raw = 0;
    if (member) JyNo__Va__My(ctx, nullptr, nullptr, d, member, &raw);
    const u32 low = (u32)raw, high = (u32)(raw >> 32);
    if (d->JyNy_wJy == kIndirectType) {
      const ToVy stored{low, high, {kIndirectType, Tx_TiJy__JxKz_k}};
      const u8* value = (const u8*)ToVy__VuVy__Frz_p(ctx, &stored, 0);
      // With follow spent or 0, q is still the reference to the indirect member, and that is what
      // gets expanded below.
      if (!value || !follow) break;
      follow = 0;
      // The indirect value supplies both the new wanted type (byte 72) and the new reference (byte
      // 16). q is replaced even if that type is 0, so the break below expands the inner reference.
      memcpy(&w, value + 72, sizeof w);
      memcpy(&q, value + 16, sizeof q);
      if (!w.TiNy_wJy) {
        if (SyKi_l.MoDz)
          ORV_LOG(ctx, kFollowLog,
                  "HASA_NAME__INDIRECT_VALUE FAIL: ToVy *IS* a SoTru but not handled. JyNoTi_JyNy_x%X & "
                  "So__NoVy_TiNy__Jy_x%X",
                  d->JyNy_wJy, w.TiNy_wJy);
        break;
      }
      continue;
    }
    if (d->JyNy_wJy == kSituationType) {
      u64 situation = 0;
      // Without a ctx or Mind this stays 0, no item is fetched, and the walk ends as for an
      // invalid situation.
      if (ctx && ctx->Mind) situation = ctx->Mind->Situation;
      const u8* item = (u32)(situation >> 32) ? (const u8*)Jx_Te__JxKz_p(ctx, (u32)(situation >> 32), (u32)situation, 1)
                                              : nullptr;
      u32 record = 0;
      if (item) memcpy(&record, item + kSituationRecord, 4);
      // The member gives the low half and the situation's record the high half. Bit 3 of the
      // wanted KiTo_q is kept and the low three bits are set: 0x0A gives 0x0F.
      if (record) {
        *out = ToVy{low, record, {w.TiNy_wJy, (w.KiTo_q & 8) | 7}};
        return;
      }
      if (SyKi_l.MoDz) ORV_LOG(ctx, kFollowLog, "Referencing Invalid Situation");
      break;
    }
    *out = ToVy{low, high, {w.TiNy_wJy, ((d->Bits >> 8) & 0xFF) | (w.KiTo_q & 8)}};
    return;
  }
  // Every break lands here with q as far as the walk got; the result is copied out while the local
  // is still alive.
  ToVy expanded;
  *out = *Hrx2_Tz__Yy__ToVy_v(ctx, &q, &expanded);
}
