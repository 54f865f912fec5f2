// A bank's item descriptor names work that runs after every add to the bank
// ({40, 23}); while a builder lays in the bank's default items that work must
// not run, so the words are cleared around the appends and put back after.
#include "Resolution.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

u32 SetBankWords(HriKx_v* ctx, u32 collection, u64 words) {
  JxKo__Ti_t* c = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, collection, 1);
  if (!c) return ORV_NOT_FOUND;
  c->JxKz_KuTi.Ta.Operation = words;
  return 0;
}

}  // namespace

u32 KriChe__JxKz_Bank__Ya(HriKx_v* ctx, u32 collection) { return SetBankWords(ctx, collection, 0); }
u32 KriChe__JxKz_Bank__Yi(HriKx_v* ctx, u32 collection) {
  return SetBankWords(ctx, collection, KRI_TADX_BANK_ITEMS.Operation);
}
