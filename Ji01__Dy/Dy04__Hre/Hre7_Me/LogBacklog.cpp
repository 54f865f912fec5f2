// The log backlog: recent lines read back from the log ring without a lock.
// A line is shown only when its slot held it unchanged across the copy; a
// slot being rewritten meanwhile is left out rather than shown torn.
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"
#include "TypedText.h"

u32 Hre7_Me__LogBacklog__Fo_wu(char* out, u32 room, u32 n) {
  if (!out || room == 0) return 0;
  out[0] = 0;
  if (n == 0) return 0;
  hre7_me_text::Sink s(out, room);
  const JxKo__Ti_t* ring = __atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE);
  if (!ring) return s.Result();
  const u32 lines = __atomic_load_n(&SyKi_l.LogSequence, __ATOMIC_ACQUIRE);
  u32 count = n < lines ? n : lines;
  if (count > HRE5_RING_SLOTS) count = HRE5_RING_SLOTS;
  for (u32 i = lines - count; i != lines && !s.Full(); ++i) {
    Hre5_Kwy__RingHeader header;
    char text[HRE5_RING_SLOT_BYTES];
    if (Hre5_Kwy__RingRead(ring, i + 1, &header, text) == HRE5_RING_COPIED) s.Put("%d>%s.\n", (int)(i + 1), text);
  }
  return s.Result();
}
