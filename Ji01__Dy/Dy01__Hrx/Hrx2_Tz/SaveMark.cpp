// The package's save mark, against the pool's expiry and between the
// save-alls and closes of one package. One word per package: the mark and
// the count of expiries under way change by read-modify-writes of that word
// alone, so each side sees the other's step before its own or after it. An
// expiry that counted itself before the mark was set is waited for: it may
// be about to take a block the save's first walk found in memory. The
// expiry's counted stretch is a look and a store inside its owner gate, so
// the wait is short and takes nothing the expiry needs.
//
// Only one holds the mark at a time: a second save-all of the package, its
// open, its companion clean-up or its close waits for the first to end. A
// close that gave back the blocks a save walks would crash it, and a close
// of the files a save writes would end their writing half-way.
//
// A brain that holds one of the package's records never waits for another's
// mark: a save walks every record and a close takes every gate, so the
// holder of the mark may be waiting for that very record. Nor does a thread
// wait for its own. Both answer at once.
#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "RecordGates.h"
#include "RecordStore.h"

namespace {

constexpr u32 kSaving = TXKU_SAVE_MARK;

// The marks this thread holds: a step of a save or a close that comes back
// to the package (a foreign block runs the package's loader) would wait for
// its own mark.
constexpr u32 kMarksHeld = 4;
thread_local const TxKu__Header* tMarks[kMarksHeld];
thread_local u32 tMarkCount;

bool MarkedHere(const TxKu__Header* h) {
  for (u32 i = 0; i < tMarkCount; ++i)
    if (tMarks[i] == h) return true;
  return false;
}

}  // namespace

ORV_API u32 Hrx2_Tz__TxKu__SaveMark(HriKx_v* ctx, TxKu__Header* h, u32 package) {
  const u32 brain = ctx ? ctx->BrainNumber : 0;
  if (MarkedHere(h)) return 0;
  u32 attempt = 0;
  for (u32 was = __atomic_load_n(&h->Saving, __ATOMIC_RELAXED);;) {
    if (was & kSaving) {
      if (hrx2_tz::HeldInPackage(ctx, package)) return 0;
      Hrz_Yield__BackOffStep(brain, attempt++);
      was = __atomic_load_n(&h->Saving, __ATOMIC_RELAXED);
    } else if (__atomic_compare_exchange_n(&h->Saving, &was, was | kSaving, false, __ATOMIC_SEQ_CST,
                                           __ATOMIC_RELAXED)) {
      break;
    }
  }
  for (attempt = 0; __atomic_load_n(&h->Saving, __ATOMIC_ACQUIRE) & ~kSaving; ++attempt)
    Hrz_Yield__BackOffStep(brain, attempt);
  if (tMarkCount < kMarksHeld) tMarks[tMarkCount++] = h;
  return 1;
}

ORV_API void Hrx2_Tz__TxKu__SaveUnmark(TxKu__Header* h) {
  for (u32 i = tMarkCount; i-- > 0;)
    if (tMarks[i] == h) {
      tMarks[i] = tMarks[--tMarkCount];
      break;
    }
  __atomic_fetch_and(&h->Saving, ~kSaving, __ATOMIC_RELEASE);
}

ORV_API u32 Hrx2_Tz__TxKu__MarkedElsewhere(const TxKu__Header* h) {
  return (__atomic_load_n(&h->Saving, __ATOMIC_ACQUIRE) & kSaving) && !MarkedHere(h);
}

ORV_API u32 Hrx2_Tz__TxKu__ExpiryEnter(TxKu__Header* h) {
  if (!h) return 1;
  if (!(__atomic_add_fetch(&h->Saving, 1, __ATOMIC_SEQ_CST) & kSaving)) return 1;
  __atomic_fetch_sub(&h->Saving, 1, __ATOMIC_RELEASE);
  return 0;
}

ORV_API void Hrx2_Tz__TxKu__ExpiryLeave(TxKu__Header* h) {
  if (h) __atomic_fetch_sub(&h->Saving, 1, __ATOMIC_RELEASE);
}
