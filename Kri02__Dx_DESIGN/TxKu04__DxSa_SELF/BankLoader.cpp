// The one loader of the model banks. A bank is loaded into a collection that
// was just made, so item k is row k: parents, owners and connector ends are
// row indices and become element references of the same collection without
// a lookup. One item record serves every append; each field that varies is
// written again before each one, so nothing of the previous row can leak into
// the next.
#include <string.h>

#include "ModelBanks.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

u64 Ref(u32 collection, u32 element) { return Hrx0_Ta__ElementRefMake(collection, element); }

}  // namespace

void Hri_SuKa__Bank__TaBrz(HriKx_v* ctx, u32 base, u32 collection, const Hri_SuKa__Bank* bank) {
  KriChe__JxKz_Bank__Ya(ctx, collection);
  Hri_SuKa__BankItem item;
  memset(&item, 0, sizeof item);
  u32 row = 0;
  for (u32 r = 0; r < bank->RowCount; ++r) {
    const Hri_SuKa__BankRow& b = bank->Rows[r];
    if (b.Break) Hrx2_Tz__Cha__JxRe(ctx, collection);
    for (u32 k = 0; k < b.Count; ++k, ++row) {
      item.Thing = Ref(base | b.Collection, b.Element + k);
      item.Model = Ref(base | HRI_SUKA_KINDS, b.B);
      item.Limit = 0x7FFF;
      item.Flags = b.Flags;
      item.Mark = b.Mark;
      item.Owners[0] = b.Owner == HRI_SUKA_NONE ? HRI_SUKA_NO_OWNER : b.Owner;
      item.Owners[1] = item.Owners[2] = item.Owners[3] = HRI_SUKA_NO_OWNER;
      Hrx2_Tz__Cha__JxKz(ctx, collection, &item);
      const u64 made = Ref(collection, row);
      if (b.Parent != HRI_SUKA_NONE) Hrx0_Ta__TiGwe__AppendChild(ctx, made, Ref(collection, b.Parent));
      if (b.From != HRI_SUKA_NONE) Hrx0_Ta__TiGwe__GwxTru(ctx, made, Ref(collection, b.From), Ref(collection, b.To));
    }
  }
  KriChe__JxKz_Bank__Yi(ctx, collection);
}
