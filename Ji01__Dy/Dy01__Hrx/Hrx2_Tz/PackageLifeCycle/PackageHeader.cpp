// The package header as a new package has it. The policy words give each of
// the eight selectors its storage policy: slots 0-23 and 27 policy s for
// selector s, the special slots fewer choices.
#include <string.h>

#include "BoundedLookups.h"

namespace {

struct SpecialSlot {
  u32 Slot;
  u32 Word;
};
constexpr u32 kPlainWord = 0xFAC688;
constexpr SpecialSlot kSpecial[] = {
    {24, 0xFB6D88}, {25, 0xF6DB48}, {26, 0xF24908}, {28, 0xEDB6C8},
    {29, 0xE92488}, {30, 0xE49248}, {31, 0xE00000},
};

}  // namespace

ORV_API void Hrx2_Tz__BriKo__VzChy(HriKx_v*, TxKu__Header* h, u32 package) {
  // The incarnation and the Files word count on across the package's life,
  // in memory only.
  const u32 incarnation = __atomic_load_n(&h->Incarnation, __ATOMIC_RELAXED);
  const u32 files = __atomic_load_n(&h->Files, __ATOMIC_RELAXED);
  memset(h, 0, sizeof *h);
  __atomic_store_n(&h->Incarnation, incarnation, __ATOMIC_RELAXED);
  __atomic_store_n(&h->Files, files, __ATOMIC_RELAXED);
  h->Version = package << TxVx__TxKuVx__ViKwe_qk | TXKU_VERSION;
  memcpy(h->Identifier, "QUILLENT_DATA_ID:011235813213455", sizeof h->Identifier);
  for (u32 s = 0; s < 32; ++s) {
    memset(h->Policy[s].Text, '?', sizeof h->Policy[s].Text);
    h->Policy[s].Two = 2;
    h->Policy[s].Eight = 8;
    h->Policy[s].Word = kPlainWord;
  }
  for (const SpecialSlot& s : kSpecial) h->Policy[s.Slot].Word = s.Word;
  KuTi__Changed();  // the row's collection block is now empty
}

// Bounded although callers pass only registry rows: a number past the
// registry would otherwise read beyond its block. A close or a growth of
// the records changes the memory's address beside the look.
ORV_API u32 TxKu__Avail_yes(HriKx_v*, u32 package) {
  const TxKu__Header* h = hrx2_tz::PackageHeader(package);
  return h && KuTi_Data(&h->Collections) ? 1 : 0;
}
