// The two phrase sources of the typed-value texts: a view's phrase record (an
// item of 64-bit text references) and the system phrase table (collection
// 18, whose entries are super-groups). Both are read by their bounds: a slot
// past the record's item size or an entry past the table reads as missing.
#include "TypedText.h"

u64 Hre7_Me__ViewPhrases(HriKx_v*, const Hre7_Me__TextView* view, u32 slot) {
  if (!view) return 0;
  const u32 index = (u32)view->Reserved[1], collection = (u32)(view->Reserved[1] >> 32);
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  if (!c || !TxKo_Named(c)) return 0;
  const KuTi* items = &c->JxKz_KuTi;
  if ((u64)slot * 8 + 8 > items->ElementSize) return 0;
  const u8* record = (const u8*)Hrx2_Tz__KuTi_Ti_p(items, index);
  return record ? hre7_me_text::Word64(record, slot * 8) : 0;
}

u32 Hre7_Me__SystemPhrases__Count(HriKx_v*, u32 entry) {
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(HRE7_SYSTEM_PHRASES), TxVx_Index(HRE7_SYSTEM_PHRASES));
  if (!c || !TxKo_Named(c) || c->JxWy_KuTi.ElementSize < sizeof(JxWy__Ti_t)) return 0;
  const auto* e = (const JxWy__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&c->JxWy_KuTi, entry);
  return e ? e->GroupCount : 0;
}

u32 Hre7_Me__SystemPhrases(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room, u32 entry, u32 n) {
  if (!out || room == 0) return 0;
  Hre7_Me__Utf8_ChyVi_putf8(ctx, view, out, room, HRE7_SYSTEM_PHRASES, entry, n);
  return (u32)strnlen(out, room - 1) + 1;
}
