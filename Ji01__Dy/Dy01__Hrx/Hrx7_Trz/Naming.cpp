// Naming a collection record through the brain's editor: the three texts go
// into the editor's text collection as one entry text owned by the record's
// name field, and the record's texts live where the editor's record 13 says.
#include <string.h>

#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "LaunchTexts.h"

void* Hrx2_Tz__TxKo__ToBrz_Chy(HriKx_v* ctx, void* record, const char* short_name, const char* title,
                               const char* description) {
  JxKo__Ti_t* r = (JxKo__Ti_t*)record;
  const Hrx7_Trz__SuSpe_t* d = Hrx7_Trz__SuSpe_p(ctx);
  if (!r || !d) return r ? r->TextBlock : nullptr;
  Hre7_Me__ToBrz__JxCha_utf8(ctx, &r->NameRef, (u32)(d->TextCollection >> 32), short_name, title, description);
  memcpy(&r->TextBlock, &d->Record13, sizeof d->Record13);
  return r->TextBlock;
}
