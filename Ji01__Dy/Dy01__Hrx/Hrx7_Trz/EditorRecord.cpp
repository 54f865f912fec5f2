#include <string.h>

#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "LaunchTexts.h"
#include "RecordStore.h"

// The fields a refill writes are the same for a fresh record and a reused
// one; only the name and the access kind's high bits tell them apart.

namespace {

constexpr u32 S = TXKU_STUDY_BASE;
constexpr u32 kDefaults[16] = {S | 0x70, S | 0x71, S | 0x4F, S | 0x61, S | 0x62, S | 0x63, S | 0x64, S | 0x65,
                               S | 0x66, S | 0x67, S | 0x68, S | 0x69, S | 0x6A, S | 0x6B, S | 0x19, 0x25};
// Block flags by access kind 0-4; other kinds keep the field.
constexpr u16 kBlockFlags[5] = {0x860, 0xC0, 0x8C0, 0x880, 0x880};

}  // namespace

Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe__ChyDe(void*, Hrx7_Trz__SuSpe_t* d, u32 p, u32 k) {
  const u32 base = p << 22;
  d->Stamp = base | 0x4481;
  d->AccessKind = ((d->AccessKind & ~7u) | (k & 7u)) & ~8u;
  d->TextCollection = (u64)(base | 8) << 32;
  memset(d->Words24, 0, sizeof d->Words24);
  static constexpr u32 kCouples[4] = {17, 15, 16, 16};
  for (u32 i = 0; i < 4; ++i) d->Couples[i][0] = 0, d->Couples[i][1] = kCouples[i];
  d->Word80 = 0;
  d->Record13 = (u64)(base | 13) << 32;
  d->Word96 = 0;
  d->Pool = SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu;
  for (u32& c : d->Counts) c = 16;
  if (k < 5) d->BlockFlags = kBlockFlags[k];
  for (u32 i = 0; i < 16; ++i) d->Defaults[i] = (u64)kDefaults[i] << 32;
  return d;
}

void Hrx7_Trz__SuSpe__ChyFz(HriKx_v* ctx, Hrx7_Trz__SuSpe_t* d, u32 p, u32 k) {
  memset(d, 0, sizeof *d);
  Hrx7_Trz__SuSpe__ChyDe(nullptr, d, p, k);
  // The name lives in the editor's own text collection.
  d->Name = d->TextCollection & 0xFFFFFFFF00000000ull;
  Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, &d->Name, HRX7_EDITOR_NAME, 96);
}

Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe_p(HriKx_v* ctx) { return (Hrx7_Trz__SuSpe_t*)Hrx0_Ta__Editor_p(ctx); }
