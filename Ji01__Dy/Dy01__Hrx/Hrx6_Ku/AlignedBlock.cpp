// Aligned heap blocks: the heap address and the total taken sit in the 16
// bytes below the returned address, so the free needs nothing else.
#include <stdint.h>
#include <stdlib.h>

#include "Hrx6_Ku.h"

void* Hrx6_Ku__BroVx__ChzFrzKa_p(u32 n, u32 a) {
  if (a == 0 || (a & (a - 1))) return nullptr;
  const u32 total = n + a + 15;  // 32 bits on purpose: a size that wraps gives none
  if (total < n) return nullptr;
  u8* heap = (u8*)malloc(total);
  if (!heap) return nullptr;
  u8* block = (u8*)(((uintptr_t)heap + a - 1 + 16) & ~(uintptr_t)(a - 1));
  ((u64*)block)[-1] = (u64)(uintptr_t)heap;
  ((u64*)block)[-2] = total;
  return block;
}

void Hrx6_Ku__BroVx__ChxFrzKa(void* block) {
  if (!block) return;
  free((void*)(uintptr_t)((u64*)block)[-1]);
}

u64 Hrx6_Ku__BroVx__Total(const void* block) { return block ? ((const u64*)block)[-2] : 0; }
