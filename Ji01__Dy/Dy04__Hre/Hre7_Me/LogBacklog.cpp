// The log backlog: recent lines read back from the log ring without a lock.
// The writer publishes a slot's length and sequence word after its text, so a
// slot is shown only when its sequence word is the line wanted, both before
// and after its text was copied; a slot rewritten meanwhile is left out
// rather than shown torn. Offsets and lengths come from the slot and are
// bounded by the ring's text pool before anything is read.
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"
#include "TypedText.h"

namespace {

constexpr u32 kPoolBytes = HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES;

}  // namespace

u32 Hre7_Me__LogBacklog__Fo_wu(char* out, u32 room, u32 n) {
  if (!out || room == 0) return 0;
  out[0] = 0;
  if (n == 0) return 0;
  hre7_me_text::Sink s(out, room);
  const JxKo__Ti_t* ring = __atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE);
  if (!ring) return s.Result();
  const KuTi* items = &ring->JxKz_KuTi;
  const KuTi* groups = &ring->JxRe_KuTi;
  if (!items->Data || !groups->Data || groups->Most < HRE5_RING_SLOTS || groups->ElementSize < sizeof(JxRe__Ti_t))
    return s.Result();
  const u32 pool = items->Most < kPoolBytes ? items->Most : kPoolBytes;
  const u32 lines = __atomic_load_n(&SyKi_l.LogSequence, __ATOMIC_ACQUIRE);
  u32 count = n < lines ? n : lines;
  if (count > HRE5_RING_SLOTS) count = HRE5_RING_SLOTS;
  for (u32 i = lines - count; i != lines && !s.Full(); ++i) {
    const u32 sequence = i + 1;
    JxRe__Ti_t* g = (JxRe__Ti_t*)(groups->Data + (u64)(i & (HRE5_RING_SLOTS - 1)) * groups->ElementSize);
    if (__atomic_load_n(&g->ItemRoom, __ATOMIC_ACQUIRE) != sequence) continue;
    const u32 length = __atomic_load_n(&g->ItemCount, __ATOMIC_ACQUIRE);
    const u64 first = (u64)__atomic_load_n(&g->FirstItem, __ATOMIC_RELAXED) + sizeof(Hre5_Kwy__RingHeader);
    if (length == 0 || length > HRE5_RING_SLOT_BYTES || first + length > pool) continue;
    char text[HRE5_RING_SLOT_BYTES];
    memcpy(text, items->Data + first, length - 1);
    text[length - 1] = 0;
    // Copied while the writer may have been reusing the slot: keep it only if
    // the slot still names this line.
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    if (__atomic_load_n(&g->ItemRoom, __ATOMIC_RELAXED) != sequence) continue;
    s.Put("%d>%s.\n", (int)sequence, text);
  }
  return s.Result();
}
