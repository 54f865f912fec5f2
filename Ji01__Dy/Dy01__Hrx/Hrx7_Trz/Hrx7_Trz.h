// Editor records: which package a brain works in, where its texts live and
// which collections it uses by default.
#pragma once

#include "Orvanta.h"

// A row of the editor table (0x40000E). A brain reaches its own through its
// mind and situation; the collection creator reads the stamp (+8) and the
// block flags (+128) of the current one.
struct Hrx7_Trz__SuSpe_t {
  u64 Name;               // "_SyKwi__EDITOR_^HxHo"
  u32 Stamp;              // package << 22 | 0x4481
  u32 AccessKind;         // bits 0-2 the kind 0-4, bit 3 always clear, higher bits kept by a refill
  u64 TextCollection;     // {0, package << 22 | 8}
  u64 Words24[3];
  u32 Couples[4][2];      // (0, 17), (0, 15), (0, 16), (0, 16)
  u64 Word80;
  u64 Record13;           // {0, package << 22 | 13}
  u64 Word96;
  u32 Pool;               // the default pool of new blocks
  u32 Counts[4];          // 16 each
  u32 Pad124;
  u16 BlockFlags;         // flags of the blocks of new collections
  u8 Pad130[6];
  u64 Defaults[16];       // default collections {0, record}
};
static_assert(sizeof(Hrx7_Trz__SuSpe_t) == 264);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Stamp) == 8);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, AccessKind) == 12);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, TextCollection) == 16);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Couples) == 48);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Record13) == 88);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Pool) == 104);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Counts) == 108);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, BlockFlags) == 128);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Defaults) == 136);

constexpr char HRX7_EDITOR_NAME[] = "_SyKwi__EDITOR_^HxHo";

// Clears the record, fills it for package p and access kind k and names it.
ORV_API void Hrx7_Trz__SuSpe__ChyFz(HriKx_v* ctx, Hrx7_Trz__SuSpe_t* editor, u32 package, u32 kind);
// Refills for (p, k) keeping the name, the first word and the access kind's
// higher bits; returns the record.
ORV_API Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe__ChyDe(void* unused, Hrx7_Trz__SuSpe_t* editor, u32 package, u32 kind);
// The current editor record of a brain (mind -> situation -> editor), or null.
ORV_API Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe_p(HriKx_v* ctx);
