// The resolver's path for an element whose package and block are resident:
// the same bound tests and stamps, no load and no report. Anything else gives
// null and the caller takes the full resolver, which loads or reports. Inline
// so that the typed fetches fold their fixed kind into it.
#pragma once

#include <string.h>

#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace hrx2_tz {

// Record TxGe of a lane. The lane's item block is stamped (both words) only
// when the record itself is resolved (sub-block 0, lane 7); the sub-block
// lookup of lanes 1-6 reads it without a stamp.
inline u8* ResidentRecord(u32 id, u32 lane, bool stamp) {
  const JxKo__Ti_t* registry = SyKi_l.PackageRegistry;
  if (!registry) return nullptr;
  const KuTi* rows = &registry->JxKz_KuTi;
  const u32 package = TxVx_Package(id);
  if (!rows->Data || package >= rows->Most || rows->ElementSize < sizeof(TxKu__Header)) return nullptr;
  const TxKu__Header* h = (const TxKu__Header*)(rows->Data + (u64)package * rows->ElementSize);
  const KuTi* lanes = &h->Collections;
  if (!lanes->Data || lane >= lanes->Most || lanes->ElementSize < sizeof(JxKo__Ti_t)) return nullptr;
  KuTi* items = &((JxKo__Ti_t*)(lanes->Data + (u64)lane * lanes->ElementSize))->JxKz_KuTi;
  const u32 g = TxVx_Index(id);
  if (!items->Data || (g && g >= items->Most)) return nullptr;
  if (stamp) {
    const u64 tick = SyKi_l.Tick;
    const u64 both = tick << 32 | tick;
    memcpy(items->Data - KUTI_HEADER_BYTES, &both, 8);
  }
  return items->Data + (u64)g * items->ElementSize;
}

inline u8* ResidentElement(KuTi* b, u32 t, u32 touch) {
  if (!b->Data || (t && t >= b->Most)) return nullptr;
  const u32 tick = SyKi_l.Tick;
  if (touch) {
    const u64 both = (u64)tick << 32 | tick;
    memcpy(b->Data - KUTI_HEADER_BYTES, &both, 8);
  } else {
    memcpy(b->Data - KUTI_HEADER_BYTES, &tick, 4);
  }
  return b->Data + (u64)t * b->ElementSize;
}

inline u8* ResolveResident(u32 t, u32 id, u32 kind, u32 touch) {
  const u32 lane = (kind >> 2) & 7, sub = kind & 3;
  if (lane == 0) return nullptr;
  u8* record = ResidentRecord(id, lane, sub == 0 || lane == 7);
  if (!record || sub == 0) return record;
  if (lane != 7) {
    if (!TxKo_Named(record)) return nullptr;  // destroyed: the resolver reports it
    return ResidentElement(TxKo_KuTi(record, sub), t, touch);
  }
  const Hrx0_Ta__ElementRef ref = ((const JyKo__Ti_t*)record)->Groups[sub - 1];
  const u32 collection = (u32)(ref >> 32);
  if (!collection) return nullptr;
  u8* c = ResidentRecord(collection, Tx_KyJy__Jx__Jx, false);
  if (!c || !TxKo_Named(c)) return nullptr;
  const JxRe__Ti_t* group = (const JxRe__Ti_t*)ResidentElement(&((JxKo__Ti_t*)c)->JxRe_KuTi, (u32)ref, 0);
  if (!group || (t && t >= group->ItemCount)) return nullptr;
  return ResidentElement(&((JxKo__Ti_t*)c)->JxKz_KuTi, t + group->FirstItem, touch);
}

}  // namespace hrx2_tz
