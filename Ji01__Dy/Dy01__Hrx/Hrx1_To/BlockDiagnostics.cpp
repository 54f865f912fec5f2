// The diagnostic fields of a new block: its element type's record, first
// field descriptor and value descriptor, and the distance from the value to
// the link record. Only filled when the system's diagnostics flag is set.
#include "Hrz5_Ki.h"
#include "TypeLevels.h"
#include "ValueAccess.h"

u32 KuTi__TxMyKu__KoVy__ChyYz(HriKx_v* ctx, KuTi* d) {
  const u32 kind_word = d->Ta.KindWord;
  const u32 type = (kind_word & 0x1F) == Tx_TiJy__JzGre_k ? (kind_word >> 5) & 7 : d->Ta.ElementType;
  // A type without a record (a catalogue type before the seeder ran) or
  // without fields has nothing to point at; resolving it would be fatal.
  d->TypeRecord = d->FirstField = d->ValueField = nullptr;
  if (!hrx1_to::TypeStored(type)) return 0;
  JyKo__Ti_t* record = Jy_Te__JyKo_p(ctx, type, 0);
  if (!record) return 0;
  const Hrx0_Ta__ElementRef fields = record->Groups[0];
  const u32 collection = (u32)(fields >> 32);
  if (!collection) return 0;
  const JxRe__Ti_t* group = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, collection, (u32)fields, 0);
  if (!group) return 0;
  d->TypeRecord = record;
  d->FirstField = Jx_Te__JxKz_p(ctx, collection, group->FirstItem, 0);
  JyNo__Ti_t* value = nullptr;
  u32 offset = 0;
  if (Hrx2_Tz__Va__NoVy__JyKo_v(ctx, type, kind_word, &value, &offset)) {
    d->ValueField = value;
    if (d->TuKz__Ge_su) d->KeyDistance = (u16)(d->TuKz__Ge_su - offset);
  }
  if (d->Ta.Parts > 167 && SyKi_l.MoDz) ORV_FATAL(ctx, 119, 22, "TaDx__JiKy_ indicates a Law but no value given");
  return 0;
}
