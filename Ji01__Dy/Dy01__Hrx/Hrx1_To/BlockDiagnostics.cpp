// The diagnostic fields of a block (its binding to its element type): the
// type's record, first field descriptor and value descriptor, and the
// distance from the value to the link record. A block whose type has no
// record keeps null pointers and its key distance: resolving the type would
// be the resolver's fatal report, and a package's blocks are bound before
// every type they hold has been made.
#include <stdio.h>

#include "Hrz5_Ki.h"
#include "TypeLevels.h"
#include "ValueAccess.h"

namespace {

// Types already named as missing (type + 1; 0 = free). Past its room a
// missing type is named at every binding rather than never.
constexpr u32 kMissingRoom = 256;
u32 gMissing[kMissingRoom];

bool FirstMissing(u32 type) {
  const u32 key = type + 1;
  if (!key) return true;
  u32 at = (key * 2654435761u) % kMissingRoom;
  for (u32 i = 0; i < kMissingRoom; ++i, at = (at + 1) % kMissingRoom) {
    u32 seen = __atomic_load_n(&gMissing[at], __ATOMIC_ACQUIRE);
    if (!seen && __atomic_compare_exchange_n(&gMissing[at], &seen, key, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
      return true;
    if (seen == key) return false;
  }
  return true;
}

}  // namespace

u32 KuTi__TxMyKu__KoVy__ChyYz(HriKx_v* ctx, KuTi* d) {
  const u32 kind_word = d->Ta.KindWord;
  const u32 type = (kind_word & 0x1F) == Tx_TiJy__JzGre_k ? (kind_word >> 5) & 7 : d->Ta.ElementType;
  if (!hrx1_to::TypeStored(type)) {
    d->TypeRecord = d->FirstField = d->ValueField = nullptr;
    if (SyKi_l.MoDz && FirstMissing(type)) {
      char name[24];
      snprintf(name, sizeof name, "JyKo_%u", type);
      ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", name);
    }
  } else if (JyKo__Ti_t* record = Jy_Te__JyKo_p(ctx, type, 0)) {
    const Hrx0_Ta__ElementRef fields = record->Groups[0];
    const u32 collection = (u32)(fields >> 32);
    if (const JxRe__Ti_t* group = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, collection, (u32)fields, 0)) {
      d->TypeRecord = record;
      d->FirstField = Jx_Te__JxKz_p(ctx, collection, group->FirstItem, 0);
      JyNo__Ti_t* value = nullptr;
      u32 offset = 0;
      if (Hrx2_Tz__Va__NoVy__JyKo_v(ctx, type, kind_word, &value, &offset)) {
        d->ValueField = value;
        if (d->TuKz__Ge_su) d->KeyDistance = (u16)(d->TuKz__Ge_su - offset);
      }
    }
  }
  if (d->Ta.Parts > 167 && SyKi_l.MoDz) ORV_FATAL(ctx, 119, 22, "TaDx__JiKy_ indicates a Law but no value given");
  return 0;
}
