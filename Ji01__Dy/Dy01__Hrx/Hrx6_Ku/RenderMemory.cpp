// Memory records: one heap block with a size and a carving cursor, handled
// through the ENTRY bridge (+64 .. +120).
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

// Keeps each memory record as one heap block that is carved from the front, with Used marking
// where the next slot table starts. This function overwrites Block without freeing it, so the
// record must not own one yet; the resize comes here when Size is 0. Carved tables point straight
// into the block.
u32 Hrx6_Ku__GwxFrz__ChzFrz_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, u64 size) {
  record->Used = 0;
  record->Size = size;
  record->Block = (u8*)SyKi_l.SyKwi->Calloc(ctx, size);
  return record->Block ? 1u : 0u;
}

// A failed resize keeps the old block and size, as realloc does.
u32 Hrx6_Ku__GwxFrz__ChyGy_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, u64 size) {
  if (record->Size == 0) return Hrx6_Ku__GwxFrz__ChzFrz_y__KoRi(ctx, record, size);
  u8* block = (u8*)SyKi_l.SyKwi->Realloc(ctx, record->Block, size);
  if (!block) return 0;
  // Only the grown tail is cleared: going from 256 to 384 bytes zeroes the 128 from offset 256.
  if (size > record->Size) memset(block + record->Size, 0, size - record->Size);
  record->Block = block;
  record->Size = size;
  return 1;
}

void Hrx6_Ku__GwxFrz__ChxFrz__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord* record) {
  free(record->Block);
  *record = Hrx6_Ku__MemoryRecord{};
}

u32 Hrx6_Ku__GwxFrz__TaMi_y__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord* record, Hrx6_Ku__SlotTable* table, u32 count,
                                  u32 stride) {
  u32 need = count * stride;
  // Used can exceed Size after a shrinking resize, so that test comes first and keeps the
  // subtraction from wrapping. A refusal leaves record and table untouched.
  if (record->Used > record->Size || record->Size - record->Used < need) return 0;
  *table = {record->Block + record->Used, 0, stride, count, count};
  record->Used += need;
  // Chains the slots by index in their first four bytes, so stride must be at least 4. Three slots
  // hold 1, 2 and 3, the last being the count itself.
  for (u32 i = 0; i < count; ++i) {
    u32 next = i + 1;
    memcpy(table->First + (u64)i * stride, &next, sizeof next);
  }
  return 1;
}

u32 Hrx6_Ku__GwxFrz__TaChyGy_y__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord*, Hrx6_Ku__SlotTable*) { return 1; }
void Hrx6_Ku__GwxFrz__TaMe__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord*) {}
u32 Hrx6_Ku__GwxTa__TiMi_y__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord*, Hrx6_Ku__SlotTable*) { return 1; }
void Hrx6_Ku__GwxTa__TiMe__KoRi(HriKx_v*, Hrx6_Ku__MemoryRecord*) {}
