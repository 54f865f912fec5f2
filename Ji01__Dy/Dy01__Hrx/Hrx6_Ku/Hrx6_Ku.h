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

// ---------------------------------------------------------------------------
// Size-class pools: one malloc'ed region per pool, cut into chunks of the
// Zz1 size classes, each starting with the 48-byte KuTi.BlockHeader. Pools are
// rows of the pool registry (76 bytes apart, so rows are only 4-aligned:
// the record is packed and its pointer is read through the member, never
// through a typed pointer to it). Callers hold the pool's gate in slot A.2
// around a take and a give-back.

#include "RecordStore.h"

// Lists, also the chunk flags' list state (bits 3-4).
enum Hrx6_Ku__List : u32 { HRX6_TIHO = 0, HRX6_SPOCHO = 1, HRX6_SPUKRZ = 2, HRX6_KOGWE = 3 };
constexpr u32 HRX6_POOL_ROW = 76;
constexpr u32 HRX6_LEVEL_BYTES = 32;

#pragma pack(push, 4)
struct Hrx6_Ku__BreKo {
  YxToGate Gate;        // its guard is held (1) during creation
  u8 Unused[8];
  u32 Id;               // copied into every chunk header
  u32 LevelCount;
  u8* Memory;           // the region
  u32 Usable;           // region minus the level table
  u32 TableBytes;
  u32 ListBytes[4];     // TiHo, SpoCho, SpuKrz, KoGwe (sum = Usable)
  u32 ListCounts[4];
  u32 OwnerSearch;      // 1 while a give-back searches a chunk's owner
};
#pragma pack(pop)
static_assert(sizeof(Hrx6_Ku__BreKo) == HRX6_POOL_ROW);
static_assert(alignof(Hrx6_Ku__BreKo) == 4);
static_assert(offsetof(Hrx6_Ku__BreKo, Id) == 16);
static_assert(offsetof(Hrx6_Ku__BreKo, LevelCount) == 20);
static_assert(offsetof(Hrx6_Ku__BreKo, Memory) == 24);
static_assert(offsetof(Hrx6_Ku__BreKo, Usable) == 32);
static_assert(offsetof(Hrx6_Ku__BreKo, TableBytes) == 36);
static_assert(offsetof(Hrx6_Ku__BreKo, ListBytes) == 40);
static_assert(offsetof(Hrx6_Ku__BreKo, ListCounts) == 56);
static_assert(offsetof(Hrx6_Ku__BreKo, OwnerSearch) == 72);

// One level of the table at the start of the region: per list {count, first}.
struct Hrx6_Ku__Level {
  struct {
    u32 Count;
    u32 First;  // offset from the region; 0 = none (the table sits at 0)
  } Lists[4];
};
static_assert(sizeof(Hrx6_Ku__Level) == HRX6_LEVEL_BYTES);

// Row `index` of the pool registry, or null (no registry, index 0 or not
// below the registry's Most).
ORV_API Hrx6_Ku__BreKo* Hrx6_Ku__BreKo_p(u32 index);

ORV_API u32 Hrx6_Ku__BreKo__Chz_Yz_wq(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 id, u32 wanted, u32 minimum);
// Releases the whole pool: the region is retired (Hrx6_Ku__Retired) and goes
// back to the heap once every online thread has passed a quiet point; the
// region of a pool outside the registry goes back at once.
ORV_API void Hrx6_Ku__BreKo__Chx(Hrx6_Ku__BreKo* pool);
ORV_API KuTi__BlockHeader* Hrx6_Ku__Vu__ChzSi_p(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 list, u32 bytes);
// With an owner, gives the chunk back at once (memory no other brain has
// seen, or retired memory that is due). Without one (the expiry), finds the
// owner, takes the memory from it and retires the chunk (below); answers 0
// when the owner does not name the chunk, which then stays as it is.
ORV_API u32 Hrx6_Ku__Vu__Chx(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, KuTi* owner);
// Retired memory: kept as it is after its owner let it go, until every
// thread that may still hold an address in it has passed a quiet point
// (Hrz0_Yx.h, Grace). Every give-back of memory a lookup without a gate may
// read goes so: a close's, a resize's old chunk, a block's release, the
// expiry's, and a pool's whole region. A retired chunk names no owner, so
// that no owner's search finds it (nor a later close of the package opened
// again); nothing is written into it until it goes back, when it is filled
// as its owner's kind asked (Vu__Chx). Retire and OwnedRetire run under the
// pool gate.
enum Hrx6_Ku__RetiredMode : u32 {
  HRX6_RETIRED_KEPT = 0,    // a chunk whose bytes stay as they are when it goes back
  HRX6_RETIRED_FILLED = 1,  // a chunk filled with 0xFF when it goes back
  HRX6_RETIRED_REGION = 2,  // Chunk is a pool's whole region, freed to the heap
};
struct Hrx6_Ku__Retired {
  u32 Pool;  // row of the pool registry
  u32 Mode;  // Hrx6_Ku__RetiredMode
  KuTi__BlockHeader* Chunk;
};
static_assert(sizeof(Hrx6_Ku__Retired) == 16);
static_assert(offsetof(Hrx6_Ku__Retired, Mode) == 4);
// How a chunk of that owner goes back: filled for a lane's items and the
// first eight collections' items, so that stale reads show.
ORV_API u32 Hrx6_Ku__Vu__RetiredMode(u32 owner, u32 kind);
// Names no owner any more; answers how it goes back.
ORV_API u32 Hrx6_Ku__Vu__Retire(KuTi__BlockHeader* chunk);
// A retired chunk that is due, back to the pool's free list as its mode says.
ORV_API u32 Hrx6_Ku__Vu__RetiredChx(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, u32 mode);
// Retires up to `room` chunks in use that name the pair as their owner, into
// `out` (each goes back as Vu__RetiredMode(owner, kind)); answers how many
// (fewer than `room`: none is left).
ORV_API u32 Hrx6_Ku__Vu__OwnedRetire(Hrx6_Ku__BreKo* pool, u32 owner, u32 kind, KuTi__BlockHeader** out, u32 room);
// Hands retired chunks over under one new epoch, for memory made
// unreachable before the call; with a context, gives back what is due.
ORV_API void Hrx6_Ku__RetiredAdd(HriKx_v* ctx, const Hrx6_Ku__Retired* chunks, u32 count);
// Gives back, each under its pool gate, the chunks whose epoch every online
// thread has passed (nothing while another thread is at it); answers how
// many hand-overs went back.
ORV_API u32 Hrx6_Ku__RetiredGiveBack(HriKx_v* ctx);
// The same for a thread whose pool is short: the hand-overs it retired
// itself do not wait for its own quiet point (Hrz0_Yx__GracePassedExcept).
ORV_API u32 Hrx6_Ku__RetiredGiveBackShort(HriKx_v* ctx);
// How many hand-overs still wait to go back.
ORV_API u32 Hrx6_Ku__RetiredWaiting(void);
// The retired chunks inside a region about to be freed are gone with it.
ORV_API void Hrx6_Ku__RetiredForget(const u8* memory, u64 bytes);
// The row of the pool registry that holds the pool record, 0 for none.
ORV_API u32 Hrx6_Ku__BreKo_Row(const Hrx6_Ku__BreKo* pool);
ORV_API void Hrx6_Ku__BreKo__Pulse__BriYu(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
ORV_API void Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 limit);
ORV_API u32 Hrx6_Ku__BreKo__Eval_Pak__yes(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
ORV_API void Hrx6_Ku__BreKo__Pak__Cmp_Stor__ChyNu_To_SpoCho(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 limit);
ORV_API void Hrx6_Ku__BreKo__Pak__TiHo_Adj__Merge(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
ORV_API void Hrx6_Ku__BreKo__Pak__Refit(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
ORV_API u32 Hrx6_Ku__BreKo__KoVy_Contained_yes(void* ignored, const void* pointer);
// zeroed: the cut memory is still all zero as the system gave it (the new
// chunks carry KUTI_CHUNK_ZEROED).
ORV_API void Hrx6_Ku__BreKo__Try__Ti_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 size_class, u32 bytes, u32 offset,
                                         u32 phys_prev, u32 phys_next, bool zeroed);
ORV_API void Hrx6_Ku__BreKo__KuZx_TryNa__Ti_TiHo(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 used, u32 used_class,
                                                u32 span_class, u32 span_offset, u32 phys_prev, u32 phys_next,
                                                bool zeroed);
ORV_API void Hrx6_Ku__VuYz__Cha(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                KuTi__BlockHeader* chunk, u32 offset, u32 bytes);
ORV_API void Hrx6_Ku__VuYz__Chi(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                KuTi__BlockHeader* chunk, u32 offset, u32 bytes);
ORV_API void Hrx6_Ku__VuYz__ChyNu(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, Hrx6_Ku__Level* level, u32 list,
                                  KuTi__BlockHeader* chunk, u32 offset, u32 bytes);
ORV_API void Hrx6_Ku__VuYz__GiYu(KuTi__BlockHeader* chunk, u32 list, u32 tick);
ORV_API void Hrx6_Ku__Vu_Gwu__VzChy(Hrx6_Ku__BreKo* pool, KuTi__BlockHeader* chunk, u32 offset, u32 phys_prev,
                                    u32 phys_next);
ORV_API void Hrx6_Ku__TuGy__VzChy(KuTi__BlockHeader* chunk, u32 size_class, u32 offset);
ORV_API u32 Hrx6_Ku__KrzZe__GeFz(const void* a, const void* b, u32 count);

// Block memory through its descriptor (element size, flags and pool index set).
ORV_API u8* Hrx6_Ku__KuTi__ChzFo_p(HriKx_v* ctx, KuTi* block, u32 kind_word, u32 id, void* ignored, u32 capacity);
// The same with the first `bytes` bytes zero; a chunk still as the system
// gave it is not written, so its untouched pages cost no memory.
ORV_API u8* Hrx6_Ku__KuTi__ChzFoNu_p(HriKx_v* ctx, KuTi* block, u32 kind_word, u32 id, u32 capacity, u64 bytes);
// Gives the memory back and zeroes all 152 bytes.
ORV_API void Hrx6_Ku__KuTi__Chx(HriKx_v* ctx, KuTi* block);
// Non-temporal 16-byte streaming copy when both ends are 16-aligned, else memcpy.
ORV_API void Hrx6_Ku__FuChyNy__FrzBroVx16(void* destination, const void* source, u32 bytes);

// ---- Pool maintenance plans --------------------------------------------------------
// (2,66) from the idle queue: once the tick passed 64, each pool from the
// last to number 1 is compacted when its evaluation asks, expired (chunks
// older than tick - 64) when it has no usable bytes or its free bytes are
// below 0.4 of them, merged and refitted; the sums go to the Processors row.
// Re-adds itself to the idle queue.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyHu(HriKx_v* ctx);
// (2,67): re-adds itself to the scheduled queue with the period (f32) of the
// first row of the settings record, study box 0x8D.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyBre(HriKx_v* ctx);
// Whether a pool is short of free bytes: none usable, or free below 0.4 of them.
ORV_API u32 Hrx6_Ku__BreKo__Expire_yes(const Hrx6_Ku__BreKo* pool);

// Aligned heap blocks: n bytes at a multiple of a (a power of two), with 16
// bytes of bookkeeping below; none when n + a + 15 wraps in 32 bits or the
// heap fails. The free ignores none.
ORV_API void* Hrx6_Ku__BroVx__ChzFrzKa_p(u32 n, u32 a);
ORV_API void Hrx6_Ku__BroVx__ChxFrzKa(void* block);
// The total the block took from the heap.
ORV_API u64 Hrx6_Ku__BroVx__Total(const void* block);
