// Vulkan host-allocation callbacks: aligned allocation with every call logged
// under its allocation scope. The driver may call them from its own threads;
// they use only the heap and the log.
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

// Serves Vulkan's host-allocation callbacks from the C heap, with the user pointer carrying the
// log context. Allocation, reallocation and release share that one heap, so a block from either of
// the first two can be resized or freed by the others. The remaining two callbacks only log. Scope
// labels come from a bounded table, with a fallback text from 5 up.
const char* Hrx6_Ku__ScopeName(u32 scope) {
  static constexpr const char* kScopes[5] = {"CMD", "OBJ", "CACHE", "CHIP", "LIB"};
  return scope < 5 ? kScopes[scope] : "Memory Scope Unknown.";
}

void* aligned_realloc(void* memory, size_t alignment, size_t size) {
  // Alignments up to 16 rely on what the heap gives by itself; realloc promises nothing larger, so
  // those take the path below.
  if (size == 0 || alignment < 17) return realloc(memory, size);
  // The mask works only for powers of two: 100 bytes at alignment 64 become 128.
  size = (alignment + size - 1) & ~(alignment - 1);
  void* block = aligned_alloc(alignment, size);
  // The old block is still valid and still the caller's after this failure.
  if (!block) return nullptr;
  if (memory) {
    // The old size is not passed in, so the heap's usable size bounds the copy; the smaller of the
    // two sizes protects a shrinking block.
    size_t keep = malloc_usable_size(memory);
    memcpy(block, memory, keep < size ? keep : size);
    free(memory);
  }
  return block;
}

void* Hrx6_Ku__ChzFrz_KiVK_p(void* user, size_t size, size_t alignment, VkSystemAllocationScope scope) {
  // aligned_alloc wants a size that is a multiple of the alignment.
  size_t rounded = alignment > 1 ? (size + alignment - 1) & ~(alignment - 1) : size;
  // An alignment of 0 is passed as 1, with the size unrounded.
  void* block = aligned_alloc(alignment ? alignment : 1, rounded);
  ORV_LOG((HriKx_v*)user, 41, "VkMEM: Chz[ Frz_%u BroVx_%u ] %s { 0x%p}", (u32)size, (u32)alignment,
          Hrx6_Ku__ScopeName((u32)scope), block);
  return block;
}

void* HrxKu__ChyFrzGy_KiVK_p(void* user, void* old, size_t size, size_t alignment, VkSystemAllocationScope scope) {
  // Logged before the resize, so the address shown is the old one.
  ORV_LOG((HriKx_v*)user, 41, "VkMEM: ChyGy [ Frz_%u BroVx_%u ] %s { 0x%p }", (u32)size, (u32)alignment,
          Hrx6_Ku__ScopeName((u32)scope), old);
  return aligned_realloc(old, alignment, size);
}

void Hrx6_Ku__ChxFrz_KiVK(void* user, void* memory) {
  if (memory)
    ORV_LOG((HriKx_v*)user, 41, "VkMEM: Chx { 0x%X }", (u32)(uintptr_t)memory);
  else
    ORV_LOG((HriKx_v*)user, 47, "VkMEM: Chx NULL");
  free(memory);
}

void Hrx6_Ku__SmaSwiChz__KiVK(void* user, size_t size, VkInternalAllocationType type, VkSystemAllocationScope scope) {
  // The driver made this allocation itself and only reports it, so there is nothing to allocate or
  // return.
  ORV_LOG((HriKx_v*)user, 40, "VkMEM: DRIVER_Chz [ Frz_%u AT_%u ] HrxKuJy %s", (u32)size, (u32)type,
          Hrx6_Ku__ScopeName((u32)scope));
}

void Hrx6_Ku__SmaSwiChx_KiVK(void* user, size_t size, VkInternalAllocationType type, VkSystemAllocationScope scope) {
  ORV_LOG((HriKx_v*)user, 40, "VkMEM: DRIVER_Chx [ Frz_%u AT_%d ] HrxKuJy %s", (u32)size, (int)type,
          Hrx6_Ku__ScopeName((u32)scope));
}
