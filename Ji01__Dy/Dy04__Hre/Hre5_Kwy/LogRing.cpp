// The log ring: the last 4,096 log lines in the "Blackbox Log" table, line s
// in slot (s - 1) & 0xFFF. Readers take no lock, so a slot is a sequence
// lock: its sequence word reads 0 (no line) from before its bytes change
// until they hold the new line, then the new number. A reader keeps what it
// copied only when the word named its line both before and after the copy.
// The bytes are copied as relaxed atomic words on both sides: a copy that a
// writer overlaps is thrown away, and it must not be a data race either.
// The writers take turns under the log's lock; the ring has one at a time.
#include <stdint.h>
#include <string.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kSlotMask = HRE5_RING_SLOTS - 1;
constexpr u32 kSlotWords = HRE5_RING_SLOT_BYTES / 8;
constexpr u32 kNoLine = 0;

// The slots' bytes and sequence words of a ring as the host launch makes it;
// false for anything else.
bool Slots(const JxKo__Ti_t* ring, u64** words, JxRe__Ti_t** groups) {
  if (!ring) return false;
  const KuTi* items = &ring->JxKz_KuTi;
  const KuTi* g = &ring->JxRe_KuTi;
  if (!items->Data || !g->Data || g->Most < HRE5_RING_SLOTS ||
      items->Most < HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES || ((uintptr_t)items->Data & 7) != 0)
    return false;
  *words = (u64*)items->Data;
  *groups = (JxRe__Ti_t*)g->Data;
  return true;
}

u32 WordsOf(u32 length) { return (u32)(sizeof(Hre5_Kwy__RingHeader) + length + 7) / 8; }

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
  u64* words;
  JxRe__Ti_t* groups;
  if (!Slots(__atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE), &words, &groups)) return;
  const u32 k = (sequence - 1) & kSlotMask;
  u64 image[kSlotWords] = {};
  const Hre5_Kwy__RingHeader header{seconds, (u16)(ctx ? ctx->BrainNumber : 0), (u16)code};
  memcpy(image, &header, sizeof header);
  const u32 n = Hre5_Kwy__RingCut(text, HRE5_RING_TEXT_ROOM);
  memcpy((u8*)image + sizeof header, text, n);  // the NUL is in the zeroed image
  JxRe__Ti_t* group = groups + k;
  __atomic_store_n(&group->ItemRoom, kNoLine, __ATOMIC_RELAXED);
  // No byte of the new line can be seen before the mark.
  __atomic_thread_fence(__ATOMIC_RELEASE);
  u64* slot = words + (size_t)k * kSlotWords;
  for (u32 w = 0; w < WordsOf(n + 1); ++w) __atomic_store_n(slot + w, image[w], __ATOMIC_RELAXED);
  __atomic_store_n(&group->ItemCount, n + 1, __ATOMIC_RELAXED);
  __atomic_store_n(&group->ItemRoom, sequence, __ATOMIC_RELEASE);
}

u32 Hre5_Kwy__RingRead(const JxKo__Ti_t* ring, u32 sequence, Hre5_Kwy__RingHeader* header, char* text) {
  u64* words;
  JxRe__Ti_t* groups;
  if (!Slots(ring, &words, &groups)) return HRE5_RING_GONE;
  const u32 k = (sequence - 1) & kSlotMask;
  JxRe__Ti_t* group = groups + k;
  const u32 before = __atomic_load_n(&group->ItemRoom, __ATOMIC_ACQUIRE);
  if (before != sequence) return before == kNoLine || (i32)(before - sequence) < 0 ? HRE5_RING_NOT_YET : HRE5_RING_GONE;
  // A slot lies where the launch put it; one naming other bytes is not read.
  if (__atomic_load_n(&group->FirstItem, __ATOMIC_RELAXED) != k * HRE5_RING_SLOT_BYTES) return HRE5_RING_GONE;
  const u32 length = __atomic_load_n(&group->ItemCount, __ATOMIC_RELAXED);
  const u32 usable = length >= 1 && length <= HRE5_RING_TEXT_ROOM + 1 ? length : 1;
  u64 image[kSlotWords];
  const u64* slot = words + (size_t)k * kSlotWords;
  for (u32 w = 0; w < WordsOf(usable); ++w) image[w] = __atomic_load_n(slot + w, __ATOMIC_RELAXED);
  // The copy is done before the second look at the sequence word.
  __atomic_thread_fence(__ATOMIC_ACQUIRE);
  if (__atomic_load_n(&group->ItemRoom, __ATOMIC_RELAXED) != sequence || usable != length) return HRE5_RING_GONE;
  memcpy(header, image, sizeof *header);
  memcpy(text, (const u8*)image + sizeof *header, length - 1);
  text[length - 1] = 0;
  return HRE5_RING_COPIED;
}
