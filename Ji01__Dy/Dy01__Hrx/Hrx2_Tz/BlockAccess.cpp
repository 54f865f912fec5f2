// Element access and the descriptor lookup. The accessor is the hot path:
// one bound test, one stamp, one multiply-add; a load only on null data.
#include <string.h>

#include "BoundedLookups.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "StoreCells.h"

ORV_API void* KuTi__TiYy__Frz_p(HriKx_v* ctx, KuTi* d, u32 id, u32 kind_word, u32 index, u32 touch) {
  if (index && index >= KuTi_Most(d)) {
    Hrx2_Tz__SetStatus(ctx, ORV_OUT_OF_RANGE);
    return nullptr;
  }
  // Another brain's load sets the data pointer once the bytes are in: read
  // it once, ordered before the bytes it leads to. After a load, the memory
  // is the one the load answered (a clear or an expiry may take it from the
  // descriptor meanwhile).
  u8* data = KuTi_Data(d);
  if (__builtin_expect(!data, 0)) {
    const KuTi__Pair pair{id, kind_word};
    data = KuTi__BringHere(ctx, d, &pair).Data;
    if (!data) return nullptr;
  }
  const u32 tick = Hrx2_Tz__Tick();
  KuTi__Stamp((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), tick, touch);
  return data + (u64)index * d->ElementSize;
}

// Without a record: the package's records read as the lookups without a
// gate read them (BoundedLookups.h), since a growth may publish them anew
// and a close take them away meanwhile (a close retires their memory until
// the caller's next quiet point: Hrz0_Yx.h, Grace).
ORV_API KuTi* KriChe__KuTi_TxVx__KuTi_p(HriKx_v* ctx, void* record, u32 k, u32 id, TxKu__Header* h) {
  const u32 lane = KiTo_KyJy(k), sub = KiTo_VeJy(k);
  if (lane == 0) return Hrx2_Tz__MindGroups(ctx);
  if (!record) {
    if (!h || KuTi_ElementSize(&h->Collections) < sizeof(JxKo__Ti_t)) return nullptr;
    JxKo__Ti_t* lane_record = (JxKo__Ti_t*)hrx2_tz::BlockElement(&h->Collections, lane);
    if (!lane_record) return nullptr;
    if (sub == 0) return &lane_record->JxKz_KuTi;
    record = hrx2_tz::BlockElement(&lane_record->JxKz_KuTi, TxVx_Index(id));
    if (!record) return nullptr;
  }
  if (TxKo_Named(record) == 0) return nullptr;
  if (sub == 0) return nullptr;
  if (lane == 7) {
    u32 collection;
    memcpy(&collection, (u8*)record + 108 + 8 * (sub - 1), 4);
    JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
    return c ? &c->JxRe_KuTi : nullptr;
  }
  return TxKo_KuTi(record, sub);
}
