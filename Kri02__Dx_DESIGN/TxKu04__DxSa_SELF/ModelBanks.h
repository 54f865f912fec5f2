// Step 7 of the study build: the model banks, the container table, the
// channel collections and the experiences (collections 111-133). The banks
// are tables of rows that one loader turns into bank items, groups and tree
// links; the containers are one array of rows made at run time from their
// families and stored in one bulk load.
#pragma once

#include <stddef.h>

#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Orvanta.h"

// ---------------------------------------------------------------------------
// Bank rows. One row stands for Count bank items with consecutive elements of
// reference A (a range of the bank's table; Count 1 for a single row). A row
// with Break opens a new group before its items; a Break row of Count 0 is
// a group of its own with no items, so two breaks in a row give an empty
// group. Row indices (Parent, Owner, From, To) count items: item k of a bank
// is its row k, because a bank starts empty and every item is one append.

constexpr u16 HRI_SUKA_NONE = 0xFFFF;
constexpr u32 HRI_SUKA_CONTAINERS = 113;  // reference A's collection for "container k"
constexpr u32 HRI_SUKA_KINDS = 79;        // reference B's collection

struct Hri_SuKa__BankRow {
  u8 Break;
  u8 Reserved;
  u16 Collection;  // study-store collection index of reference A
  u32 Element;     // reference A's element (the first of a range)
  u16 Count;       // items this row makes
  u16 B;           // element of collection 79
  u32 Flags;
  u16 Mark;
  u16 Parent;      // an earlier row whose last child each item becomes
  u16 Owner;       // the row that heads this one's run
  u16 From, To;    // a connector from row From to row To
};

// A bank's table with the counts it must leave in its collection.
struct Hri_SuKa__Bank {
  const Hri_SuKa__BankRow* Rows;
  u32 RowCount;  // table entries
  u32 Items;
  u32 Groups;
};

ORV_API const Hri_SuKa__Bank Hri_SuKa__Ky__Schemes;    // collection 111
ORV_API const Hri_SuKa__Bank Hri_SuKa__Ky__Templates;  // collection 112

ORV_API const Hri_SuKa__Bank Hri_SuKa__Jo__Worlds;      // collection 114
ORV_API const Hri_SuKa__Bank Hri_SuKa__Ne__Interfaces;  // collection 115
ORV_API const Hri_SuKa__Bank Hri_SuKa__Ka__Devices;     // collection 116
ORV_API const Hri_SuKa__Bank Hri_SuKa__Drz__Markers;    // collection 117
ORV_API const Hri_SuKa__Bank Hri_SuKa__Mx__Broadcasts;  // collection 118

// Loads a bank into its (empty, just created) collection: the add operation
// of the item descriptor is held off for the loads (the model-bank bracket),
// then per row a group on a break, one item per element of the row, the tree
// link to its parent and the connector pair. Study-store references are
// base | index. Failures are the appends' own (status, log); the caller
// compares the counts afterwards.
ORV_API void Hri_SuKa__Bank__TaBrz(HriKx_v* ctx, u32 base, u32 collection, const Hri_SuKa__Bank* bank);

// ---------------------------------------------------------------------------
// The container table: 379 rows of a name pointer and a ByBz, 352 bytes
// apart, made at run time from the families (HriKy02__ByBz).

constexpr u32 HRI_BYBZ_ROWS = 379;
constexpr u32 HRI_BYBZ_STRIDE = 352;
constexpr u32 HRI_BYBZ_NAME_ROOM = 48;

// Fills rows (HRI_BYBZ_ROWS x HRI_BYBZ_STRIDE bytes, zeroed by the caller)
// and the names they point at (HRI_BYBZ_ROWS x HRI_BYBZ_NAME_ROOM bytes);
// study references are base | index, the type word is fetched per row.
ORV_API void Hri_ByBz__Rows(HriKx_v* ctx, u32 base, u8* rows, char* names);

// ---------------------------------------------------------------------------
// Channels and experiences. Experience i (element i of collection 133) owns
// channel collection 119 + i; a channel names one Broadcast Bank item of
// each family. Both records are named at bytes 0-7 by their loaders.

constexpr u32 HRI_KU_CHANNELS = 50;
constexpr u32 BRIDZ_EXPERIENCES = 14;

struct HriKu {
  u64 Name;
  u64 Experience;  // element i of collection 133
  u64 Items[4];    // collection 118: world, interface, device, marker
};
static_assert(sizeof(HriKu) == 48);
static_assert(offsetof(HriKu, Experience) == 8);
static_assert(offsetof(HriKu, Items) == 16);

#pragma pack(push, 4)
struct BriDz__Experience {
  u64 Name;
  u32 Package;      // the study package word: its base | 0x4481
  u32 One;          // 1
  u32 Zero16;
  u32 Experiences;  // 14
  u64 Theme[2];     // element 12 of collection 25 (element 0 for experience 1), twice
  u32 Chosen;       // 0 for experiences 0 and 1, else 1
  u32 Word44;       // 37
  u64 Channel[3];   // element 0 of the experience's channel collection, three times
  u8 Zero72[44];
};
#pragma pack(pop)
static_assert(sizeof(BriDz__Experience) == 116);
static_assert(offsetof(BriDz__Experience, Package) == 8);
static_assert(offsetof(BriDz__Experience, Experiences) == 20);
static_assert(offsetof(BriDz__Experience, Theme) == 24);
static_assert(offsetof(BriDz__Experience, Chosen) == 40);
static_assert(offsetof(BriDz__Experience, Word44) == 44);
static_assert(offsetof(BriDz__Experience, Channel) == 48);
static_assert(offsetof(BriDz__Experience, Zero72) == 72);

// The rows the text-row loaders read: three text pointers, then the record
// (the experience's padded to the 144-byte row).
struct HriKu__Row {
  const char* Short;
  const char* Title;
  const char* Description;
  HriKu Record;
};
static_assert(sizeof(HriKu__Row) == 72);
struct BriDz__Row {
  const char* Short;
  const char* Title;
  const char* Description;
  BriDz__Experience Record;
  u8 Pad[4];
};
static_assert(sizeof(BriDz__Row) == HRX0_TA_ROW_TABLE_STRIDE);

// The channels of experience i (at most 16 rows) with references built on
// the package base; returns their count.
ORV_API u32 HriKu__Rows(u32 base, u32 experience, HriKu__Row* rows);
constexpr u32 HRI_KU_MOST_ROWS = 16;
// The 14 experience rows.
ORV_API void BriDz__Rows(u32 base, BriDz__Row* rows);

// The step itself, JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri, is declared with the
// study build's other steps (TxKu04__DxSa_SELF.h).
