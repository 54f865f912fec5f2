// The save-all's header step. A growth of the collection records runs beside
// a save (the save runs while the brains work): it moves the records and
// publishes their new memory through the header's descriptor. The step holds
// record 1, the collection records' own record, shared: every growth of the
// records holds its gate, or takes it as a writer, so none runs meanwhile,
// and the file's copy of the header is taken whole under the same hold. The
// header's memory address is the growth's to write, never the save's.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "StoreFiles.h"

void (*Hrx2_Tz__SaveHeaderStep)(HriKx_v* ctx, u32 package) = nullptr;

namespace {

// A brain without a number takes the gate as the launch does: 0 is the
// value of a free guard.
constexpr u32 kLaunchBrain = 0xFFFF;

// Takes record 1's descriptor but its memory address, writing only the words
// that differ: lock-free lookups read the header's counts meanwhile, and the
// save changed only the location, size and CRC.
void TakeDescriptor(KuTi* to, const KuTi& from) {
  static_assert(sizeof(KuTi) % 8 == 0 && offsetof(KuTi, Data) % 8 == 0);
  for (size_t at = 0; at < sizeof(KuTi); at += 8) {
    if (at == offsetof(KuTi, Data)) continue;
    u64 word, was;
    memcpy(&word, (const u8*)&from + at, 8);
    memcpy(&was, (const u8*)to + at, 8);
    if (word != was) memcpy((u8*)to + at, &word, 8);
  }
}

}  // namespace

u32 Hrx2_Tz__TxKu__SaveHeader(HriKx_v* ctx, u32 package, TxKu__Header* h, u8* handle) {
  JxKo__Ti_t* one = Hrx2_Tz__Jx_p(package, 1);
  if (!one) return ORV_WRONG_KIND;
  // A brain that holds record 1 already keeps the growths out itself; a
  // second take would wait for its own hold.
  const u32 brain = ctx && ctx->BrainNumber ? ctx->BrainNumber : kLaunchBrain;
  const bool held = Hrz0_Yx__HoldsHere(ctx, &one->Gate) != 0 ||
                    (ctx && ctx->BrainNumber && __atomic_load_n(&one->Gate.Guard, __ATOMIC_RELAXED) == brain);
  if (!held && !(one = Hrz0_Yx__LockRecord(1, TxVx_Make(package, 1), brain, 0))) return ORV_WRONG_KIND;
  TakeDescriptor(&h->Collections, one->JxKz_KuTi);
  KuTi__Changed();
  if (Hrx2_Tz__SaveHeaderStep) Hrx2_Tz__SaveHeaderStep(ctx, package);
  TxKu__Header out;
  memcpy(&out, h, sizeof out);
  if (!held) Hrz0_Yx__UnlockRecord(one, brain, 0);
  out.Collections.TypeRecord = out.Collections.FirstField = out.Collections.ValueField = nullptr;
  out.Collections.Data = nullptr;
  out.Saving = 0;
  u64 at = 0;
  return Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, Handle_Request(handle), &at, &out, sizeof out, 0);
}
