#include <string.h>

#include "Hri1_Sz.h"
#include "CollectionRecord.h"
#include "Hrx0_Ta.h"

// A new collection of the current package is the next item of its
// collection 1; the package record keeps a copy of that block's descriptor,
// refreshed after the append because the append may have moved the block,
// and another brain's growth of it may run beside (RecordStore.h).

namespace {

// Both counts n and the records in place: the block reads as if n appends
// had run, without their operations.
void Fill(KuTi* d, const void* records, u32 n) {
  d->Most = d->Fo = n;
  const size_t bytes = (size_t)n * d->ElementSize;
  if (!bytes) return;
  if (records) memcpy(d->Data, records, bytes);
  else memset(d->Data, 0, bytes);
}

}  // namespace

void (*Hrx0_Ta__CollectionCreateStep)(HriKx_v* ctx, u32 package, u32 step) = nullptr;

u32 KriChe__Jx_Chz__TiHo__Jx(HriKx_v* ctx, const char* short_name, const char* title, const char* description,
                             u32 item_type, u32 item_size, u32 super_capacity, u32 group_capacity,
                             u32 item_capacity, const TaDx* super, const TaDx* group, const TaDx* item) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor) {
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  u32 root;
  memcpy(&root, editor + 8, 4);
  const u32 base = root & KiTo__JzGre__Jy_TxKu__ViGe_qk;
  TxKu__Header* package = Hrx2_Tz__TxKu_p(TxVx_Package(base));
  if (!package) {
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  const u32 id = base | package->Collections.Fo;
  // A failed append answers 0 with its status: the new record does not exist.
  u8* fresh = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, base | 1);
  if (!fresh) return 0;
  if (Hrx0_Ta__CollectionCreateStep) Hrx0_Ta__CollectionCreateStep(ctx, TxVx_Package(base), 0);
  // Another brain may grow the collection records from here on; under the
  // records hold none does, and record 1 is found where they are now.
  Hrx2_Tz__RecordsHold hold;
  if (!Hrx2_Tz__RecordsHold__Ya(ctx, TxVx_Package(base), &hold)) {
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  JxKo__Ti_t* collections = hrx0_ta::CollectionRecord(ctx, base | 1);
  if (!collections) {
    Hrx2_Tz__RecordsHold__Yi(&hold);
    return 0;
  }
  // The slot may hold a removed record's bytes or pool memory given back
  // earlier: a stale gate word would make the first open wait for ever, a
  // stale block address would be read as the new block's. A growth since
  // the append left the slot behind: the new record is cleared where it is.
  const KuTi& d = collections->JxKz_KuTi;
  if (!d.Data || fresh < d.Data || fresh >= d.Data + (u64)d.ElementSize * d.Most)
    fresh = (u8*)Hrx2_Tz__KuTi_Ti_p(&d, TxVx_Index(id));
  if (fresh) memset(fresh, 0, d.ElementSize);
  if (Hrx0_Ta__CollectionCreateStep) Hrx0_Ta__CollectionCreateStep(ctx, TxVx_Package(base), 1);
  // The header takes the copy; kept resolutions stop trusting its old one.
  Hrx2_Tz__TxKu__TakeCollections(package, collections);
  // The new record is written in place, so the hold lasts until it is
  // filled: a growth meanwhile would copy it half-written and the rest of
  // the writes would land in the memory the records left.
  const u32 r = KriChe__Jx__VzChy__TiHo__Yz_q(ctx, id, short_name, title, description, item_type, item_size,
                                             super_capacity, group_capacity, item_capacity, super, group, item);
  Hrx2_Tz__RecordsHold__Yi(&hold);
  return r ? 0 : id;
}

u32 KriChe__Jx_Chz__TiHo__Jx_Cap(HriKx_v* ctx, const char* short_name, const char* title, const char* description,
                                 u32 item_type, u32 item_size, u32 item_capacity, const TaDx* super,
                                 const TaDx* group, const TaDx* item) {
  return KriChe__Jx_Chz__TiHo__Jx(ctx, short_name, title, description, item_type, item_size, 0, 0, item_capacity,
                                  super, group, item);
}

u32 Jx_Chz__Cho__Jx(HriKx_v* ctx, const char* short_name, const char* title, const char* description,
                    u32 item_type, u32 item_size, u32 super_capacity, u32 group_capacity, u32 item_capacity,
                    u32 count, const void* source) {
  const u32 id = KriChe__Jx_Chz__TiHo__Jx(ctx, short_name, title, description, item_type, item_size,
                                          super_capacity, group_capacity, item_capacity, nullptr, nullptr, nullptr);
  if (!id) return 0;
  // The descriptor written is in the collection records: held as in the
  // create, so that no growth of them moves it meanwhile.
  Hrx2_Tz__RecordsHold hold;
  if (!Hrx2_Tz__RecordsHold__Ya(ctx, TxVx_Package(id), &hold)) {
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, id);
  KuTi* d = c ? &c->JxKz_KuTi : nullptr;
  u32 r = d ? 0 : (u32)ORV_ALLOC_FAILED;
  // More than the capacity asked for: the block grows to the count first.
  if (d && (count > d->HrxKuHi || (count && !d->Data))) {
    const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
    r = KuTi__HrxKuHi__GyChyNy__Yz_q(ctx, d, count, &pair);
    if (!r && (d->HrxKuHi < count || !d->Data)) r = ORV_ALLOC_FAILED;
  }
  if (!r) Fill(d, source, count);
  Hrx2_Tz__RecordsHold__Yi(&hold);
  if (r && c) ctx->Status = (i32)r;
  return r ? 0 : id;
}

u32 KriChe__JxKz__VzChy_Fo(HriKx_v* ctx, u32 collection, const void* records, u32 n) {
  Hrx2_Tz__RecordsHold hold;
  if (!Hrx2_Tz__RecordsHold__Ya(ctx, TxVx_Package(collection), &hold)) {
    ctx->Status = ORV_OUT_OF_RANGE;
    return ORV_OUT_OF_RANGE;
  }
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, collection);
  KuTi* d = c ? &c->JxKz_KuTi : nullptr;
  const bool fits = d && d->HrxKuHi >= n && (!n || d->Data);
  if (fits) Fill(d, records, n);
  Hrx2_Tz__RecordsHold__Yi(&hold);
  if (!fits) ctx->Status = ORV_OUT_OF_RANGE;
  return fits ? 0 : ORV_OUT_OF_RANGE;
}
