#include <string.h>

#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "TextValues.h"

// The type lookup decodes each record's name as the text view for names
// shows it and compares the whole name: a name cut by the bound would match
// any longer name that starts the same way.

namespace {

constexpr u32 kNameBytes = 192;
constexpr u64 kNameView = 0x100003001ull;
constexpr u32 kLogNotFound = Orvanta__LogCode(1, 0, 5);

}  // namespace

u32 Hrx0_Ta__VaSyFy__Jy(HriKx_v* ctx, const char* name, u32 bound) {
  if (!name) return 0;
  // The type lane's addressable count bounds the scan: a package 0 with fewer
  // records than the catalogue's full count is not an access fault.
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(0, Tx_KyJy__Jy__Jx);
  u32 count = lane ? lane->JxKz_KuTi.Most : 0;
  if (count > HRX0_TA_TYPE_RECORDS) count = HRX0_TA_TYPE_RECORDS;
  const Hre7_Me__TextView view = Hre7_Me__View(kNameView);
  for (u32 i = 0; i < count; ++i) {
    const u8* record = (const u8*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JyKo_k, TxVx_Make(0, i), 0);
    if (!record) break;
    u64 reference;
    memcpy(&reference, record + 8, 8);
    char decoded[kNameBytes] = "";
    u32 length = 1;
    if (DruVy_Collection(reference)) {
      length = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, decoded, kNameBytes, reference);
      if (length == 0) length = 1, decoded[0] = 0;
    }
    if (length <= bound && strncmp(name, decoded, length) == 0) return i;
  }
  ORV_LOG(ctx, kLogNotFound, "IDEA Not_Found: %s", name);
  return 0xFFFFFFFF;
}

u32 Jx__JxKz__Fo_Jy(HriKx_v* ctx, u32 collection, u32* count) {
  if (count) *count = 0;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, collection, 0);
  if (!c) return 0;
  const u32 type = c->ItemType;
  if (count) *count = c->JxKz_KuTi.Fo;
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return type;
}

u32 Jx__JxKz_wJy(HriKx_v* ctx, u32 collection) { return Jx__JxKz__Fo_Jy(ctx, collection, nullptr); }
