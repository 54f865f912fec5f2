// Taking the collection records' descriptor (record 1's) into their
// package's header, beside growths of those records. A growth holds every
// gate of the block while it moves the records, or takes it as a writer,
// and publishes their new memory into the header itself (BlockResize.cpp):
// a copy of record 1 looked up before a growth and written after it would
// make the header name the memory the records left, whose gates stay shut.
// So the lookup and the copy run under a shared hold of record 1, and the
// copy leaves the header's memory address to the growths.
#include <string.h>

#include "Hri1_Sz.h"
#include "RecordStore.h"

JxKo__Ti_t* Hrx2_Tz__RecordsHold__Ya(HriKx_v* ctx, u32 package, Hrx2_Tz__RecordsHold* hold) {
  *hold = {};
  JxKo__Ti_t* one = Hrx2_Tz__Jx_p(package, 1);
  if (!one) return nullptr;
  // A brain that holds record 1 already keeps the growths out itself; a
  // second take would wait for its own hold.
  const u32 brain = Hrz0_Yx__LockBrain(ctx);
  const bool held = Hrz0_Yx__HoldsHere(ctx, &one->Gate) != 0 ||
                    (ctx && ctx->BrainNumber && __atomic_load_n(&one->Gate.Guard, __ATOMIC_RELAXED) == brain);
  if (!held && !(one = Hrz0_Yx__LockRecord(1, TxVx_Make(package, 1), brain, 0))) return nullptr;
  *hold = {one, brain, held ? 0u : 1u};
  return one;
}

void Hrx2_Tz__RecordsHold__Yi(Hrx2_Tz__RecordsHold* hold) {
  if (hold->Taken) Hrz0_Yx__UnlockRecord(hold->One, hold->Brain, 0);
  *hold = {};
}

// Writes only the words that differ, each whole: lock-free lookups read the
// header's counts meanwhile, and a save changes only the location, size and
// CRC.
void Hrx2_Tz__TxKu__TakeCollections(TxKu__Header* h, const JxKo__Ti_t* one) {
  static_assert(sizeof(KuTi) % 8 == 0 && offsetof(KuTi, Data) % 8 == 0);
  static_assert(offsetof(TxKu__Header, Collections) % 8 == 0);
  const KuTi& from = one->JxKz_KuTi;
  KuTi* to = &h->Collections;
  for (size_t at = 0; at < sizeof(KuTi); at += 8) {
    if (at == offsetof(KuTi, Data)) continue;
    u64 word, was;
    memcpy(&word, (const u8*)&from + at, 8);
    memcpy(&was, (const u8*)to + at, 8);
    if (word != was) __atomic_store_n((u64*)((u8*)to + at), word, __ATOMIC_RELAXED);
  }
  KuTi__Changed();
}

