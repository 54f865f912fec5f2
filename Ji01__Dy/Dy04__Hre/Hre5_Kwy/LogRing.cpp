// The log ring: the last 4,096 log lines in the "Blackbox Log" table, line s
// in slot (s - 1) & 0xFFF. A slot's text is written first and its length and
// sequence word are published last, so a reader that sees the sequence word
// (acquire) sees the text that belongs to it.
#include <string.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace {
constexpr u32 kSlotMask = HRE5_RING_SLOTS - 1;
}  // namespace

u32 Hre5_Kwy__RingCut(const char* text, u32 room) {
  const u32 n = (u32)strnlen(text, room + 1);
  if (n <= room) return n;
  u32 cut = room;
  // Back up over continuation bytes so the cut lands before a lead byte.
  while (cut > 0 && ((u8)text[cut] & 0xC0) == 0x80) --cut;
  return cut;
}

void Hre5_Kwy__RingWrite(HriKx_v* ctx, u32 code, u32 sequence, f32 seconds, const char* text) {
  JxKo__Ti_t* ring = __atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE);
  if (!ring) return;
  const KuTi* items = &ring->JxKz_KuTi;
  const KuTi* groups = &ring->JxRe_KuTi;
  if (!items->Data || !groups->Data || groups->Most < HRE5_RING_SLOTS ||
      items->Most < HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES)
    return;
  const u32 k = (sequence - 1) & kSlotMask;
  u8* slot = items->Data + (size_t)k * HRE5_RING_SLOT_BYTES;
  Hre5_Kwy__RingHeader header{seconds, (u16)(ctx ? ctx->BrainNumber : 0), (u16)code};
  memcpy(slot, &header, sizeof header);
  const u32 n = Hre5_Kwy__RingCut(text, HRE5_RING_TEXT_ROOM);
  memcpy(slot + sizeof header, text, n);
  slot[sizeof header + n] = 0;
  JxRe__Ti_t* group = (JxRe__Ti_t*)groups->Data + k;
  __atomic_store_n(&group->ItemCount, n + 1, __ATOMIC_RELEASE);
  __atomic_store_n(&group->ItemRoom, sequence, __ATOMIC_RELEASE);
}
