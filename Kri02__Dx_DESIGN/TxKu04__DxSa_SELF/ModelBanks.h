// Step 7 of the study build: the model banks, the container table, the
// channel collections and the experiences (collections 111-133). The banks
// are tables of rows that one loader turns into bank items, groups and tree
// links; the containers are one array of rows made at run time from their
// families and stored in one bulk load.
#pragma once

#include "Hri3_Ne.h"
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
// Stand-in for the content of collections 114-118 (world, interface, device,
// marker and broadcast banks) and the rows of 119-133 (channels and
// experiences): the collection is made, named and checked, its content is
// not loaded yet; logs "Fn STUB_ONLY = %s" with the collection's title.
ORV_API void Hri_SuKa__Rows_StandIn(HriKx_v* ctx, const char* title);

// The step itself, JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri, is declared with the
// study build's other steps (TxKu04__DxSa_SELF.h).
