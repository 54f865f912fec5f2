// The save-all's header step. A growth of the collection records runs beside
// a save (the save runs while the brains work): it moves the records and
// publishes their new memory through the header's descriptor. The step takes
// record 1's descriptor under the records hold (RecordStore.h), and the
// file's copy of the header whole under the same hold; that copy names the
// records as the walk wrote them, whatever their count is by now.
#include <string.h>

#include "Hri1_Sz.h"
#include "StoreFiles.h"

void (*Hrx2_Tz__SaveHeaderStep)(HriKx_v* ctx, u32 package) = nullptr;

u32 Hrx2_Tz__TxKu__SaveHeader(HriKx_v* ctx, u32 package, TxKu__Header* h, const KuTi* records, u8* handle) {
  Hrx2_Tz__RecordsHold hold;
  JxKo__Ti_t* one = Hrx2_Tz__RecordsHold__Ya(ctx, package, &hold);
  if (!one) return ORV_WRONG_KIND;
  Hrx2_Tz__TxKu__TakeCollections(h, one);
  if (Hrx2_Tz__SaveHeaderStep) Hrx2_Tz__SaveHeaderStep(ctx, package);
  TxKu__Header out;
  memcpy(&out, h, sizeof out);
  Hrx2_Tz__RecordsHold__Yi(&hold);
  memcpy(&out.Collections, records, sizeof out.Collections);
  out.Collections.TypeRecord = out.Collections.FirstField = out.Collections.ValueField = nullptr;
  out.Collections.Data = nullptr;
  out.Saving = 0;
  out.Incarnation = 0;
  out.Files = 0;
  u64 at = 0;
  return Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, Handle_Request(handle), &at, &out, sizeof out, 0);
}
