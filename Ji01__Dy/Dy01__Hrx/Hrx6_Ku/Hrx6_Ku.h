// Memory: heap services of the bridge tables.
#pragma once

#include "Orvanta.h"

ORV_API void* Hrx6_Ku__KaBz__ChzFrzBu_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void Hrx6_Ku__KaBz__ChxFrzBu__KoRi(HriKx_v* ctx, void* pointer);
ORV_API void* Hrx6_Ku__KaBz__ChzFrzKa_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void Hrx6_Ku__KaBz__ChxFrzKa__KoRi(HriKx_v* ctx, void* pointer);
ORV_API void* Hrx6_Ku__FuChyNy__Frz__KoRi(void* destination, const void* source, u64 n);
ORV_API u32 Hrx6_Ku__KrzHe_y__KoRi(const void* a, const void* b, u64 n);
ORV_API void* Hrx6_Ku__KaBz_ChyGy_p__KoRi(HriKx_v* ctx, void* pointer, u64 size);
ORV_API void* Hrx6_Ku__KaBz_ChzFrz_ChyStz_p__KoRi(HriKx_v* ctx, u64 size);
ORV_API void* Hrx6_Ku__FuChyDu__KoRi(void* pointer, u64 n, int byte);
ORV_API void* Hrx6_Ku__FuChyStz__KoRi(void* pointer, u64 n);

// Memory probe of the start-up: logs RAM, swap and load; returns the total RAM in MiB.
ORV_API u32 Hrx6_Ku__KoMa__MEM_KuGry__MiB_wu(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Renderer memory: memory records (ENTRY +64 .. +120) and the Vulkan host
// allocation callbacks.

#include <vulkan/vulkan_core.h>

// One heap block with its size and a carving cursor.
struct Hrx6_Ku__MemoryRecord {
  u8* Block;     // null when none
  u64 Used;      // carving cursor, 0 after allocation
  u64 Size;      // bytes
  u64 Reserved;  // kept 0
};
static_assert(sizeof(Hrx6_Ku__MemoryRecord) == 32);
static_assert(offsetof(Hrx6_Ku__MemoryRecord, Used) == 8);
static_assert(offsetof(Hrx6_Ku__MemoryRecord, Size) == 16);
static_assert(offsetof(Hrx6_Ku__MemoryRecord, Reserved) == 24);

// Slots carved from a memory record. Free slots chain through their first
// u32: slot i holds i + 1, the last one the count.
struct Hrx6_Ku__SlotTable {
  u8* First;
  u32 FirstFree;
  u32 Stride;
  u32 Count;
  u32 Free;
};
static_assert(sizeof(Hrx6_Ku__SlotTable) == 24);
static_assert(offsetof(Hrx6_Ku__SlotTable, FirstFree) == 8);
static_assert(offsetof(Hrx6_Ku__SlotTable, Stride) == 12);
static_assert(offsetof(Hrx6_Ku__SlotTable, Count) == 16);
static_assert(offsetof(Hrx6_Ku__SlotTable, Free) == 20);

ORV_API u32 Hrx6_Ku__GwxFrz__ChzFrz_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, u64 size);   // +64
ORV_API u32 Hrx6_Ku__GwxFrz__ChyGy_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, u64 size);    // +72
ORV_API void Hrx6_Ku__GwxFrz__ChxFrz__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record);              // +80
ORV_API u32 Hrx6_Ku__GwxFrz__TaMi_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, Hrx6_Ku__SlotTable* table,
                                          u32 count, u32 stride);                                      // +88
ORV_API u32 Hrx6_Ku__GwxFrz__TaChyGy_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record,
                                             Hrx6_Ku__SlotTable* table);                               // +96
ORV_API void Hrx6_Ku__GwxFrz__TaMe__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record);                // +104
ORV_API u32 Hrx6_Ku__GwxTa__TiMi_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record,
                                         Hrx6_Ku__SlotTable* table);                                   // +112
ORV_API void Hrx6_Ku__GwxTa__TiMe__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record);                 // +120

// Aligned reallocation: alignments up to 16 are the heap's own.
ORV_API void* aligned_realloc(void* memory, size_t alignment, size_t size);

// Vulkan host-allocation callbacks; the user data is the context.
ORV_API const char* Hrx6_Ku__ScopeName(u32 scope);
ORV_API void* Hrx6_Ku__ChzFrz_KiVK_p(void* user, size_t size, size_t alignment, VkSystemAllocationScope scope);
ORV_API void* HrxKu__ChyFrzGy_KiVK_p(void* user, void* old, size_t size, size_t alignment,
                                     VkSystemAllocationScope scope);
ORV_API void Hrx6_Ku__ChxFrz_KiVK(void* user, void* memory);
ORV_API void Hrx6_Ku__SmaSwiChz__KiVK(void* user, size_t size, VkInternalAllocationType type,
                                      VkSystemAllocationScope scope);
ORV_API void Hrx6_Ku__SmaSwiChx_KiVK(void* user, size_t size, VkInternalAllocationType type,
                                     VkSystemAllocationScope scope);
