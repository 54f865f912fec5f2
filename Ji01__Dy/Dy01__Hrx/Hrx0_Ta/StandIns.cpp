#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// Naming a record builds its entry text, which is not here yet: the record
// gets a placeholder name whose collection half is not 0 (so it does not read
// as destroyed) and keeps its text block.
constexpr u64 kPlaceholderName = 0xFFFFFFFF00000000ull;

void* Hrx2_Tz__TxKo__ToBrz_Chy(HriKx_v* ctx, void* record, const char*, const char*, const char*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  JxKo__Ti_t* r = (JxKo__Ti_t*)record;
  r->NameRef = kPlaceholderName;
  return r->TextBlock;
}
