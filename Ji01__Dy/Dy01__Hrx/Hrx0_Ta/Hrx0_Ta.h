// Collection index: the link records every list or tree element carries, the
// collection cursor the index routines read, the key comparators, slot
// allocation and the lists and balanced trees of a block's elements.
#pragma once

#include "Orvanta.h"
#include "Hrx5_Ji.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// TuKz: the link record inside an element's slot, at the block's TuKz__Ge_su
// offset. Saved with the block's bytes, so a file layout. Links are element
// indices of the same block, never addresses: a block keeps its order when it
// is moved, saved and loaded again.

// TuKz state values. Bit 0 is the tree colour; state AND 6 not 0 means the
// element is outside the order.
constexpr u32 TUKZ_LINKED = 0;
constexpr u32 TUKZ_RED = 1;
constexpr u32 TUKZ_DETACHED = 2;
constexpr u32 TUKZ_RELEASED = 4;

struct TuKz__16_t {
  u16 Left;   // tree: left child; list: previous; released: unused
  u16 Right;  // tree: right child; list: next; released: next released element
  u16 State;
  u16 Self;   // the element's own index
};
static_assert(sizeof(TuKz__16_t) == 8);
static_assert(offsetof(TuKz__16_t, Right) == 2);
static_assert(offsetof(TuKz__16_t, State) == 4);
static_assert(offsetof(TuKz__16_t, Self) == 6);

struct TuKz__32_t {
  u32 Left;
  u32 Right;
  u32 State;
  u32 Self;
};
static_assert(sizeof(TuKz__32_t) == 16);
static_assert(offsetof(TuKz__32_t, Right) == 4);
static_assert(offsetof(TuKz__32_t, State) == 8);
static_assert(offsetof(TuKz__32_t, Self) == 12);

constexpr u32 TUKZ_NONE16 = 0xFFFF;
constexpr u32 TUKZ_NONE32 = 0xFFFFFFFF;

// Whether the 16-bit link record of element `index` belongs to an element in
// use (linked or detached): every slot handed out names itself, and element 0
// never links to itself, so the zeroed record of a slot never handed out
// reads as free.
inline bool Hrx0_Ta__TuKz__InUse16(const TuKz__16_t* link, u32 index) {
  if (link->State == TUKZ_RELEASED || link->Self != index) return false;
  return index != 0 || link->State != TUKZ_LINKED || link->Left != 0 || link->Right != 0;
}
// The grouped 16-bit lists and trees (allocation strategies 2, 5 and 8).
inline bool Hrx0_Ta__TuKz__Grouped16(const TaDx* layout) {
  return layout->Strategy == 2 || layout->Strategy == 5 || layout->Strategy == 8;
}

// ---------------------------------------------------------------------------
// The collection cursor (type 543): a value in a working-stack slot. Its
// addresses are valid only between an open and the matching close. The index
// routines read the element size, node base, block, comparator, key distance,
// key table and the current index (the comparator's probe index).

struct Hrx0_Ta__Cursor;
// Negative when the probe sorts before the element whose link record is
// given, positive after; equal keys order by probe index minus the element's
// own index, so 0 only for the element itself.
typedef i32 (*Hrx0_Ta__Comparator)(const Hrx0_Ta__Cursor* cursor, const void* probe, const void* link);

struct Hrx0_Ta__Cursor {
  u16 ElementSlot;     // working-stack slot holding a reference to the current element
  u16 Flags;           // bit 0: no block operation after an add or removal
  u32 Current;         // current index ("SoTru"); the comparator's probe index
  u32 KeyLength;       // bytes compared for byte-string and text keys
  u32 KeyStride;       // entry size of the key table
  const u8* KeyTable;  // null: keys lie in the elements
  u32 KeyDistance;     // bytes from an element's key to its link record
  u32 ElementSize;     // 0 = not built
  u32 Repeat;          // extra steps or repetitions
  KuTi* Block;
  ToVy ElementBlock;
  u8* Element0;
  Hrx0_Ta__Comparator Compare;
  void* IndexHeader;   // group record or the block descriptor itself
  u8* NodeBase;        // Element0 + TuKz__Ge_su
  ToVy Container;
};
static_assert(sizeof(Hrx0_Ta__Cursor) == 112);
static_assert(offsetof(Hrx0_Ta__Cursor, Current) == 4);
static_assert(offsetof(Hrx0_Ta__Cursor, KeyLength) == 8);
static_assert(offsetof(Hrx0_Ta__Cursor, KeyStride) == 12);
static_assert(offsetof(Hrx0_Ta__Cursor, KeyTable) == 16);
static_assert(offsetof(Hrx0_Ta__Cursor, KeyDistance) == 24);
static_assert(offsetof(Hrx0_Ta__Cursor, ElementSize) == 28);
static_assert(offsetof(Hrx0_Ta__Cursor, Repeat) == 32);
static_assert(offsetof(Hrx0_Ta__Cursor, Block) == 40);
static_assert(offsetof(Hrx0_Ta__Cursor, ElementBlock) == 48);
static_assert(offsetof(Hrx0_Ta__Cursor, Element0) == 64);
static_assert(offsetof(Hrx0_Ta__Cursor, Compare) == 72);
static_assert(offsetof(Hrx0_Ta__Cursor, IndexHeader) == 80);
static_assert(offsetof(Hrx0_Ta__Cursor, NodeBase) == 88);
static_assert(offsetof(Hrx0_Ta__Cursor, Container) == 96);

// ---------------------------------------------------------------------------
// Comparators. The key type is the u16 at the layout-bits position of a TaDx
// shifted right by 11, in effect from 6144 (key type 3). Every comparator is
// a strict weak order on its keys (floats by exact value, NaN last, -0 = +0),
// so a tree never loses an element; the tolerant equality of key types 13 and
// 14 is the searches' match test, not the tree's order.

constexpr u32 HRX0_TA_KEYTYPE_MIN = 3;
constexpr u32 HRX0_TA_KEYTYPE_MAX = 21;
// The key type of a layout, or 0 when it names none.
inline u32 Hrx0_Ta__KeyType(const TaDx* layout) {
  u32 word = (u32)layout->LayoutBits | (u32)layout->Parts << 8;
  return word >= 6144 ? word >> 11 : 0;
}

// First half: 20 rows for 32-bit link records (key types 3-22, 22 empty);
// second half: 19 rows for 16-bit ones (key types 3-21).
ORV_API const Hrx0_Ta__Comparator Hrx0_Ta__Comparators[39];
// Link width code 1 (16-bit) or 2 (32-bit) and key type -> comparator, or
// null for key types 0-2 and above 21 and for any other width code.
ORV_API Hrx0_Ta__Comparator Hrx0_Ta__ZzKrz__p(u32 width_code, u32 key_type);

// ---------------------------------------------------------------------------
// Slot allocation. Nothing locks: the caller holds the collection's gate.
// No room (Most not below HrxKuHi) writes the console line and gives no slot.

// Strategy 0: the new slot index, or none (0xFFFFFFFF).
ORV_API u32 Hrx0_Ta__GwxVe__KuTi_wu(Hrx0_Ta__Cursor* cursor, KuTi* block);
// Strategy 1: address of the new element of the group, or null.
ORV_API void* Hrx0_Ta__GwxVe__TaKu_p(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group);
// Strategies 2, 5, 8: the new element's 16-bit link record (detached), or
// null. The released chain is used first; a fresh slot is the used count Fo,
// so a block that never released holds its elements at 0 .. Fo-1.
ORV_API TuKz__16_t* Hrx0_Ta__TuKz__TaKu_p(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group);
// Strategies 3, 6, 9 (16-bit) and 4, 7, 10 (32-bit): the new link record
// (detached), or null. The released chain is used before fresh slots.
ORV_API TuKz__16_t* Hrx0_Ta__TuKz__KuTi16_p(Hrx0_Ta__Cursor* cursor, KuTi* block);
ORV_API TuKz__32_t* Hrx0_Ta__TuKz__KuTi32_p(Hrx0_Ta__Cursor* cursor, KuTi* block);

// ---------------------------------------------------------------------------
// Lists. Link-in takes a detached element and links it after the cursor's
// current element, or at the tail when there is no usable current element.
// Unlink-and-release puts a linked or detached element on the block's chain of
// released elements. Both answer 1, or 0 (logged) when the element or a link
// is not valid; nothing changes then.

ORV_API u32 Hrx0_Ta__List__ChaG16_y(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__List__Cha16_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__List__Cha32_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
ORV_API u32 Hrx0_Ta__List__ChiG16_y(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__List__Chi16_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__List__Chi32_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
// Unlinks and releases every element of a grouped 16-bit list; the cursor's
// current index becomes none. Answers 0 (logged) on a broken list.
ORV_API u32 Hrx0_Ta__List__KoChiG16_y(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group);

// ---------------------------------------------------------------------------
// Balanced trees (left-leaning red-black, ties by element index). Insert takes
// a detached element, remove a linked one (it becomes detached). The path is
// kept on the stack: 33 entries for 16-bit links, 65 for 32-bit. A link at or
// above Most, a path longer than that or a remove that does not find its
// element changes nothing, logs (68) and answers 0.

ORV_API u32 Hrx0_Ta__Tree__ChaG16_y(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__Tree__Cha16_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__Tree__Cha32_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
ORV_API u32 Hrx0_Ta__Tree__ChiG16_y(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__Tree__Chi16_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API u32 Hrx0_Ta__Tree__Chi32_y(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
// The next / previous element in tree order, or null (also on a broken tree,
// logged).
ORV_API TuKz__16_t* Hrx0_Ta__Tree__NxG16_p(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API TuKz__16_t* Hrx0_Ta__Tree__Nx16_p(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API TuKz__32_t* Hrx0_Ta__Tree__Nx32_p(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
ORV_API TuKz__16_t* Hrx0_Ta__Tree__PvG16_p(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, TuKz__16_t* element);
ORV_API TuKz__16_t* Hrx0_Ta__Tree__Pv16_p(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__16_t* element);
ORV_API TuKz__32_t* Hrx0_Ta__Tree__Pv32_p(Hrx0_Ta__Cursor* cursor, KuTi* block, TuKz__32_t* element);
// The element whose key equals the probe's, the first one met descending
// from the root (equal keys compare equal whatever their index), or null (no
// match, an empty or a broken tree). The probe points at a key of the
// block's key type.
ORV_API TuKz__16_t* Hrx0_Ta__Tree__FyG16_p(Hrx0_Ta__Cursor* cursor, JxRe__Ti_t* group, const void* probe);
ORV_API TuKz__16_t* Hrx0_Ta__Tree__Fy16_p(Hrx0_Ta__Cursor* cursor, KuTi* block, const void* probe);
ORV_API TuKz__32_t* Hrx0_Ta__Tree__Fy32_p(Hrx0_Ta__Cursor* cursor, KuTi* block, const void* probe);

// ---------------------------------------------------------------------------
// Direct appends to a collection (identifier = package << 22 | index in
// collection 1). No gate is taken: the caller holds the collection's gate or
// owns it alone. A full block grows to max(needed, g(capacity)), g(c) = 4 for
// c 0, else r + r/2 with r = c raised to a multiple of 4; a failed growth
// stores its code in the brain's status and changes no counter. Pointers
// returned stay valid until the block's next growth.

// The new item (uninitialised; the last group widens), or null.
ORV_API void* KriChe__Jx_Cha__JxKz_Frz_p(HriKx_v* ctx, u32 collection);
// n elements at the end of the given item block, copied or zeroed: 0 or the
// growth result.
ORV_API u32 KriChe__JxKz__Cho_Yz(HriKx_v* ctx, u32 collection, KuTi* items, u32 n, const void* source);
// A new group starting at the item count (the last super-group widens): its
// index, or 0.
ORV_API u32 KriChe__Jx_Cha__wJxRe(HriKx_v* ctx, u32 collection);
// A group {first, length, capacity} (cut to 16 bits) on the given group block:
// 0 or the growth result.
ORV_API u32 KriChe__Jx_JxRe__Cha_Yz(HriKx_v* ctx, u32 collection, KuTi* groups, u32 first, u32 length,
                                    u32 capacity);
// A new super-group starting at the group count: its index, or 0.
ORV_API u32 KriChe__Jx_Cha__wJxWy(HriKx_v* ctx, u32 collection);

// ---------------------------------------------------------------------------
// Collection initialisation.

// The grouping decision: super-groups are wanted with a super-group layout or
// capacity; a group capacity or layout makes 16-byte groups over grouped
// items; otherwise the item layout's grouped bit does.
struct Hrx0_Ta__Grouping {
  u32 GroupSize;      // 16 or 0
  u32 ItemsGrouped;
  u32 GroupsGrouped;  // super-groups exist
};
ORV_API Hrx0_Ta__Grouping Hrx0_Ta__Grouping__Ya(u32 super_capacity, u32 group_capacity, const TaDx* super,
                                                const TaDx* group, const TaDx* item);
// The current editor record: the mind's element reference at byte 16, that
// item's at byte 16; null when any step does not resolve.
ORV_API const u8* Hrx0_Ta__Editor_p(HriKx_v* ctx);
// Initialises an existing collection record: names it, clears its cleared
// ranges, stores the item type and makes its item, group and super-group
// blocks with the editor record's block flags. 0 or the block-creation result
// (also the brain's status); 17 when the record or the editor record is not
// found.
ORV_API u32 KriChe__Jx__VzChy__TiHo__Yz_q(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                                          const char* description, u32 item_type, u32 item_size,
                                          u32 super_capacity, u32 group_capacity, u32 item_capacity,
                                          const TaDx* super, const TaDx* group, const TaDx* item);

// The same without capacities: all three blocks empty, the item block laid
// out by the given descriptor (all zero when null) with the item type and
// kind 7, a grouped descriptor allocating by strategy 1 at least.
ORV_API u32 KriChe__Jx__VzChy__TiHo__Empty(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                                           const char* description, u32 item_type, u32 item_size, const TaDx* item);

// Names a record through the brain's editor (Hrx7_Trz/Naming.cpp); answers its text block.
ORV_API void* Hrx2_Tz__TxKo__ToBrz_Chy(HriKx_v* ctx, void* record, const char* short_name, const char* title,
                                       const char* description);

// Names a collection record again (Hrx2_Tz__TxKo__ToBrz_Chy above),
// clears its cleared ranges and stores the item type: the naming result, or
// null when the record is not found.
ORV_API void* KriChe__Jx__Fill_Core(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                                    const char* description, u32 item_type);
// Checks a field before it is added to a type: 0 when the type already has
// more than 64 fields or a structured field would nest a fourth level (or a
// record is missing), else 1, raising the type's depth when needed.
ORV_API u32 Jy__JyNo_Cha__Yi__Gri_y(HriKx_v* ctx, u32 type, const void* field);

// Creates and initialises a collection in the current package (the editor
// record's root): its identifier, or 0 with the brain's status set.
ORV_API u32 KriChe__Jx_Chz__TiHo__Jx(HriKx_v* ctx, const char* short_name, const char* title,
                                     const char* description, u32 item_type, u32 item_size, u32 super_capacity,
                                     u32 group_capacity, u32 item_capacity, const TaDx* super, const TaDx* group,
                                     const TaDx* item);
// Null but in tests: called inside the create once the new record is
// appended (step 0), under the records hold before the header takes
// record 1's descriptor (step 1), and once the new record is found for its
// first writes (step 2), so that a test can let another brain act at those
// moments.
ORV_API void (*Hrx0_Ta__CollectionCreateStep)(HriKx_v* ctx, u32 package, u32 step);
// The same with super-group and group capacities 0.
ORV_API u32 KriChe__Jx_Chz__TiHo__Jx_Cap(HriKx_v* ctx, const char* short_name, const char* title,
                                         const char* description, u32 item_type, u32 item_size, u32 item_capacity,
                                         const TaDx* super, const TaDx* group, const TaDx* item);
// The direct fill of a new collection's item block: Most and Fo set to n and
// n records of the item size copied (zeroes when records is null). The block
// must have been created with room for n (the builders ask for exactly n): 0,
// or 24 (less room, no memory, record missing; also the brain's status) with
// the block untouched.
ORV_API u32 KriChe__JxKz__VzChy_Fo(HriKx_v* ctx, u32 collection, const void* records, u32 n);
// Creates a collection holding count items copied from source (zeroed when
// null), growing past the item capacity when count needs it: its identifier,
// or 0.
ORV_API u32 Jx_Chz__Cho__Jx(HriKx_v* ctx, const char* short_name, const char* title, const char* description,
                            u32 item_type, u32 item_size, u32 super_capacity, u32 group_capacity,
                            u32 item_capacity, u32 count, const void* source);

// ---------------------------------------------------------------------------
// Cursor build, open and close. An exclusive open holds the collection
// record's gate in slot B.2, a shared one in B.3; every failure leaves the
// slot empty. The cursor's addresses are valid only until the close.

// 1 opened (gate held), 0 failed.
ORV_API u32 Hrx0_Ta__YxTo__Ya_y(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 exclusive);
ORV_API void Hrx0_Ta__YxTo__Yi(HriKx_v* ctx, void* ignored, u32 exclusive);

// A pass over one collection: the brain takes the cursor's collection record
// once (exclusively, or shared) for a run of operations, which then open and
// close that record without its gate; other records open as ever. Other
// brains wait for the whole pass, so no record is read while another brain
// writes it. An exclusive open asked of a record the pass holds shared ends
// the pass first (a brain cannot wait for its own reader count). One pass
// per brain at a time, and none over a block with an operation of its own
// (that operation runs outside the open). 1 held; 0 not (the operations
// then open as ever). The end is a no-op without a pass.
ORV_API u32 Hrx0_Ta__Pass__Ya_y(HriKx_v* ctx, const Hrx0_Ta__Cursor* cursor, u32 exclusive);
ORV_API void Hrx0_Ta__Pass__Yi(HriKx_v* ctx);
// Fills sizes, comparator and key position from the block the element-block
// reference names: 1 built, 0 failed (element size stays 0).
ORV_API u32 Hrx0_Ta__JiSx__VzChy_y(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor);
// The container of an element (may rewrite a record reference to walk the
// lane's records); Ti 0xFFFFFFFF when the group is not yet known.
ORV_API void Hrx0_Ta__Ti_ToVy__DoFy__Ya(HriKx_v* ctx, ToVy* container, ToVy* element);
// Sets the container's Ti to the group that holds the element.
ORV_API void Hrx0_Ta__Ti_ToVy__DoFy__Yi(HriKx_v* ctx, ToVy* container, const ToVy* element);
// The reference of the block a container holds (all zero when none).
ORV_API void Hrx0_Ta__Do_ToVy__TiFy(HriKx_v* ctx, const ToVy* container, ToVy* contents);
// Re-targets an open cursor to group `index` of the group block: 1 when its
// index header now is that group.
ORV_API u32 Hrx0_Ta__JiSx__TiChy_Ye_y(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, KuTi* groups, u32 index);

// ---------------------------------------------------------------------------
// Per-kind hooks, row = element kind. Create: (brain, cursor, kind, kind,
// block); destroy: (brain, cursor, ignored, block). The element is the one the
// cursor's current-element slot names. Both answer 0.
typedef u32 (*TaTx__ChyYe__ChaHook)(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
typedef u32 (*TaTx__ChyYe__ChiHook)(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API const TaTx__ChyYe__ChaHook TaTx__ChyYe__ChaTable[32];
ORV_API const TaTx__ChyYe__ChiHook TaTx__ChyYe__ChiTable[32];
// The hooks that do nothing.
ORV_API u32 TaTx__ChyYe__Ti__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ti__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
// The hooks of the record kinds (mark; free blocks and clear the name) and
// the JoDz create hook (seeds the element's random state).
ORV_API u32 TaTx__ChyYe__Jx__JxKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jx__JxKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ja__JaKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ja__JaKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ji__JiKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ji__JiKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Je__JeKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Je__JeKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jo__JoKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jo__JoKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ju__JuKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Ju__JuKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jy__JyKo__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jy__JyKo__Chi(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 ignored, KuTi* block);
ORV_API u32 TaTx__ChyYe__Jo__JoDz__Cha(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 kind, u32 kind2, KuTi* block);
// The hook row of a cursor's block: in the item blocks of a package's
// collections 1-7 (the lane records) the lane's record kind, elsewhere the
// layout's kind.
ORV_API u32 Hrx0_Ta__ChyYe__Jy_wu(const Hrx0_Ta__Cursor* cursor);
// Unlinks element (TxVx << 32 | index) from its element tree.
ORV_API void Hrx0_Ta__TiGwe__Try(HriKx_v* ctx, u64 element);

// ---------------------------------------------------------------------------
// Collection operations: the operand is the cursor (type 543) in the topic's
// current slot. A cursor not built gives status 24 (count: a 0 pushed), a
// failed open 23, a current slot that holds no cursor 28; each runs the error
// operation. Readers open shared (B.3), writers exclusive (B.2); no gate is
// held across a dispatch.

constexpr u32 HRX0_TA_CURSOR_TYPE = 543;
constexpr u32 HRX0_TA_COUNT_TYPE = 39;
constexpr u32 HRX0_TA_BYTE_TYPE = 16;
constexpr u32 HRX0_TA_REFERENCE_TYPE = 167;

// Cursor-making operations (2,2) and (2,3).
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Ti_FyDo__ChzTaZz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Do__ChzTaZz(HriKx_v* ctx);
// Count, first, last, next, previous, wrapping next and previous, stands-on,
// exact and nearest search.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Fo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFa(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFaYu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFiYu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__KwzDo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FySe(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FyGwu(HriKx_v* ctx);
// Runs the block's own operation for the cursor (opened by the flag): the
// dispatch result, or 0.
ORV_API u64 Hrx0_Ta__JiKy__Tra(HriKx_v* ctx, Hrx0_Ta__Cursor* cursor, u32 exclusive);
// Add-begin, add-end, add in place, repeated add, remove, take first,
// re-key begin and end, clear.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TxKu__Cha_FzJxKo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiCha(HriKx_v* ctx);
// (2,22): every item of the group whose cursor the operand's source field
// names, added to the operand's group; the source's item slot stays pushed.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JxRe__TiCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiChi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiChi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__ChyStz(HriKx_v* ctx);
// The add pair on the current slot's cursor under one exclusive open (and,
// in guarded dispatch, one hold of the operation row), for a caller that
// fills the new element in between. The begin answers 1 once it ran as cell
// (2,15) would, with Cursor holding the opened cursor, or null once it failed
// and closed; 0: the cells are not this module's own and the caller runs
// them itself. The end, with the same slot current, runs as cell (2,16)
// would; commit 0 only closes.
struct Hrx0_Ta__AddPair {
  Hrx0_Ta__Cursor* Cursor;
  Hrx5_Ji__RowHold Row;
  u32 Guarded;  // Row is held
};
ORV_API u32 Hrx0_Ta__TiCha__YaHeld(HriKx_v* ctx, Hrx0_Ta__AddPair* pair);
ORV_API void Hrx0_Ta__TiCha__YiHeld(HriKx_v* ctx, Hrx0_Ta__AddPair* pair, u32 commit);

// Where the operation table holds them (row 2).
constexpr u32 HRX0_TA_ROW = 2;
enum Hrx0_Ta__Column : u32 {
  HRX0_TA_COL_ELEMENT_CURSOR = 2,
  HRX0_TA_COL_CONTENTS_CURSOR = 3,
  HRX0_TA_COL_CLEAR = 4,
  HRX0_TA_COL_COUNT = 5,
  HRX0_TA_COL_FIRST = 6,
  HRX0_TA_COL_LAST = 7,
  HRX0_TA_COL_NEXT = 8,
  HRX0_TA_COL_PREVIOUS = 9,
  HRX0_TA_COL_NEXT_WRAP = 10,
  HRX0_TA_COL_PREVIOUS_WRAP = 11,
  HRX0_TA_COL_STANDS_ON = 12,
  HRX0_TA_COL_SEARCH = 13,
  HRX0_TA_COL_NEAREST = 14,
  HRX0_TA_COL_ADD_BEGIN = 15,
  HRX0_TA_COL_ADD_END = 16,
  HRX0_TA_COL_REMOVE = 17,
  HRX0_TA_COL_REKEY_BEGIN = 18,
  HRX0_TA_COL_REKEY_END = 19,
  HRX0_TA_COL_TAKE_FIRST = 20,
  HRX0_TA_COL_ADD_REPEATED = 21,
  HRX0_TA_COL_COPY_GROUP = 22,
  HRX0_TA_COL_ADD_IN_PLACE = 23,
};
// The clear's container walk: operations 1-8 as (row, column).
ORV_API const Hrx5_Ji__VerbId Hrx0_Ta__ClearWalk[8];

// Element trees. Items whose layout asks for a tree node carry TiGwe at the
// item block's NodeOffset; its four links are element references of the same
// collection (high half 0 = none, all ones = names no item). The children of
// an item form one circular ring through HeFa / HeFi, the parent's MeFz is the
// first of them. An item with neither parent nor first child but both side
// links set is a link element: HeFi and HeFa record two items and form no
// ring. Every operation holds the collection's gate exclusively (slot B.0 for
// the reads, the clear and the link element, C.3 for the rest); an element
// index at or above the item block's Most sets status 24 and ends it.

struct TiGwe {
  u64 MiFz;  // parent
  u64 MeFz;  // first child
  u64 HeFa;  // next sibling
  u64 HeFi;  // previous sibling
};
static_assert(sizeof(TiGwe) == 32);
static_assert(offsetof(TiGwe, MeFz) == 8);
static_assert(offsetof(TiGwe, HeFa) == 16);
static_assert(offsetof(TiGwe, HeFi) == 24);

struct Hrx3_Gu__VxTu;

// out := the element related by code 0-7 (parent, first child, parent's HeFi,
// last child, next and previous sibling without wrapping, HeFa, HeFi), or 0.
ORV_API void Hrx0_Ta__TiGwe__MyTu(HriKx_v* ctx, u64 element, u32 relation, u64* out);
// Links a to b: 0 first child of b, 2 last child of b, 6 after b, 7 before b
// in b's ring; any other code is logged and changes nothing. An a already in
// a tree leaves its old place first, its children staying with it; linking a
// under itself or its own descendant, across collections or with a none
// reference does nothing.
ORV_API void Hrx0_Ta__TiGwe__DyTru(HriKx_v* ctx, u64 a, u32 relation, u64 b);
ORV_API void Hrx0_Ta__TiGwe__AppendChild(HriKx_v* ctx, u64 a, u64 b);
ORV_API void Hrx0_Ta__TiGwe__ParentRef(HriKx_v* ctx, u64 element, u64* out);
// Zeroes the node; neighbours are not relinked.
ORV_API void Hrx0_Ta__TiGwe__ChyStz(HriKx_v* ctx, u64 element);
// Makes a a link element recording b (HeFi) and c (HeFa); nothing when b = c.
ORV_API void Hrx0_Ta__TiGwe__GwxTru(HriKx_v* ctx, u64 a, u64 b, u64 c);
ORV_API u32 Hrx0_Ta__TiGwe__GwxJy_y(HriKx_v* ctx, u64 element);
// Unlinks the element and zeroes its node. Its children take its place in its
// parent's ring; the children of an item without parent become separate roots.
ORV_API void Hrx0_Ta__TiGwe__Try(HriKx_v* ctx, u64 element);
// Translates a copied item's links through the old -> new map (all ones for a
// link the map does not hold); a copied root whose new parent link is empty
// is appended under the given parent (or its copy).
ORV_API void Hrx0_Ta__TiGwe__YyChyNu(HriKx_v* ctx, const Hrx3_Gu__VxTu* map, u64 old_element, u64* out,
                                     const u64* parent);

// ---------------------------------------------------------------------------
// Per-kind hooks of the record kinds and of JoDz, run by the add and remove
// operations inside their exclusive hold of the collection (slot B.2) on the
// element named by the cursor's current-element slot. Create hooks get
// (context, cursor, kind, kind, block), destroy hooks (context, cursor,
// ignored, block); all answer 0. A record's slot mark is its byte 92 (255 =
// in use); a destroyed record gives its three blocks' memory back and has the
// collection half of its name (bytes 12-15) cleared. Collection records also
// refresh the package header's copy of collection 1's item descriptor.

constexpr u32 TXKO_SLOT_MARK_OFFSET = 92;
constexpr u8 TXKO_SLOT_MARK_IN_USE = 255;

// ---------------------------------------------------------------------------
// Lookups.

// The index of the type record of package 0 whose decoded name equals name
// (names that do not fit within `bound` bytes with their NUL never match), or
// 0xFFFFFFFF (logged) when none of the type lane's records (at most 904) has
// it; 0 for a null name.
constexpr u32 HRX0_TA_TYPE_RECORDS = 904;
ORV_API u32 Hrx0_Ta__VaSyFy__Jy(HriKx_v* ctx, const char* name, u32 bound);
// A collection's item type (and its item count into *count), read under the
// record's shared gate in D.3; 0 (and *count 0) for a missing collection.
ORV_API u32 Jx__JxKz_wJy(HriKx_v* ctx, u32 collection);
ORV_API u32 Jx__JxKz__Fo_Jy(HriKx_v* ctx, u32 collection, u32* count);

// ---------------------------------------------------------------------------
// Changes asked of the operation dispatch: open the work, push a reference to
// the block, make a cursor on it, set its current-element slot and index, add
// or remove, close the work. A cursor-making operation that leaves no cursor
// sets status 28 and runs the error operation.

constexpr Hrx5_Ji__VerbId HRX0_TA_OP_OPEN{4, 4};         // opens the work (its topic)
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_UNWIND{4, 5};       // drops what the topic pushed
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_CLOSE{4, 6};        // closes the work
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_ERROR{4, 1};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_CURSOR{2, 3};       // cursor on the referenced block
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_ITEM_CURSOR{2, 2};  // cursor on an item's group
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_FIRST{2, 6};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_POSITION{2, 7};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_NEXT{2, 8};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_REMOVE{2, 17};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_ADD{2, 21};
// Cells a caller defines; until then each holds a logged stand-in.
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_WALK_BODY{2, 72};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_SINGLE_SLOT{2, 73};
constexpr Hrx5_Ji__VerbId HRX0_TA_OP_SINGLE{2, 74};
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Body_StandIn(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy_StandIn(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi_StandIn(HriKx_v* ctx);

// Appends through the operations: a super-group, a group (into the last
// super-group when groups are grouped), an item copied from `item` (into the
// last group when items are grouped).
ORV_API void Hrx2_Tz__Cha__JxWy(HriKx_v* ctx, u32 collection);
ORV_API void Hrx2_Tz__Cha__JxRe(HriKx_v* ctx, u32 collection);
ORV_API void Hrx2_Tz__Cha__JxKz(HriKx_v* ctx, u32 collection, const void* item);
// One group (when the items are grouped) and one item per row; a row is the
// short name, title and description pointers, then `record_size` record
// bytes. Each item's entry text (culture = the text collection) goes to its
// bytes 0-7, {2, 8} when a text pointer is null. A count of 0 still appends
// the group. The rows' slots are dropped row by row inside a topic of their own.
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(HriKx_v* ctx, u32 culture, u32 collection, u32 item_type,
                                                   const void* rows, u32 stride, u32 record_size, u32 count);
// Its fixed forms: rows of 144 bytes with records of at most 120 (a larger
// size is status 24 and the error operation, nothing appended); channel rows
// (type 380, 48-byte records in 72-byte rows); timed rows (type 581, 64 in 88).
constexpr u32 HRX0_TA_ROW_TABLE_STRIDE = 144, HRX0_TA_ROW_TABLE_RECORD = 120;
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__RowTable(HriKx_v* ctx, u32 culture, u32 collection, u32 item_type,
                                               const void* rows, u32 item_size, u32 count);
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__ChannelRows(HriKx_v* ctx, u32 culture, u32 collection, const void* rows,
                                                  u32 count);
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__TimedRows(HriKx_v* ctx, u32 culture, u32 collection, const void* rows,
                                                u32 count);

// ---------------------------------------------------------------------------
// Records and elements made and removed through the operations.

// A named record of lane 1-7 in the current package with its three blocks
// laid out for the lane (capacities 0; v the value type, a and b the two type
// arguments; the layouts replace the defaults as the lane allows): its
// identifier, or 0 (status set) when the lane is not 1-7, no cursor or record
// came back, or a block could not be made.
ORV_API u32 Hri7_Tre__TxKo_Chz__TxVx_wu(HriKx_v* ctx, u32 lane, const char* name, const char* title,
                                        const char* description, u32 v, u32 a, u32 b, const TaDx* layout1,
                                        const TaDx* layout2, const TaDx* layout3);
ORV_API void Tre__TxKo_Chx(HriKx_v* ctx, u32 lane, u32 id);
// A new element of the referenced block, zeroed (or the positioned element
// when reuse is set): its address and index, or null and 0xFFFFFFFF when the
// add left an element of another type (logged, code 250).
ORV_API void* Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(HriKx_v* ctx, const ToVy* block, u32* out_index, u32 type, u32 reuse);
// Removes the element; the cursor is made on the element's own reference.
ORV_API void Tre__Ti_Chi(HriKx_v* ctx, const ToVy* holder, const ToVy* element);
// 1 when element `index` of sub-block (kind & 3) of record `id` is in use.
ORV_API u32 Hrx2_Tz__Ti_Grx_y(HriKx_v* ctx, u32 kind, u32 id, u32 index);

// ---------------------------------------------------------------------------
// Operation-form routines: a reference slot, the cursor operation, then a
// positioning with the cursor prepared. 0xFFFFFFFF (status 28, error
// operation) when no cursor was made.

// The group reached n steps from the start of super-group s.
ORV_API u32 JxWy_JxRe__ChyTi(HriKx_v* ctx, u32 collection, u32 super_group, u32 n);
// The element after the given group (item): the index a step from it leaves in
// the prepared reference.
ORV_API u32 JxWy_JxReTi__ChyKwe(HriKx_v* ctx, u32 collection, u32 super_group, u32 group);
ORV_API u32 JxKz_Ti__ChyKwe(HriKx_v* ctx, u32 item_type, u32 collection, u32 item);
// The element one step on from the reference, 0 when none (logged).
ORV_API u32 Hrx0_Ta__ToVy__Va_Kwe__wTi(HriKx_v* ctx, const ToVy* reference);

// Single operations and element walks (operation handlers). A walk's operand,
// the current slot's value, is {u16 slot of a cursor, u32 element index}; the
// body runs once per element with the operand's slot naming the element's
// reference.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Gry(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Dy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Du(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Zx(HriKx_v* ctx);

// Query operations without a body: they return at once.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Tru(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Try(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Fo(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__JzSpyMy__Ti(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Select(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Where(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Aggregate(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Join(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Take(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Skip(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Type(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Concat(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__OrderBy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Reverse(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__GroupBy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Unique(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Combine(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__SequenceEqual(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Find(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Single(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__SingleOrDefault(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Any_or_All(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Contains(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Count(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChaDy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__NxZe_ChaDy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChiDy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChxJe(HriKx_v* ctx);
// Not built: the unfinished-code report.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx3_Gu__TxTi__ChyGu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__JoDi__TxKri(HriKx_v* ctx);

// The one-step routine reports through the log's dumps (Dumps.h).

// ---------------------------------------------------------------------------
// Resetting a collection record and creating type records and their fields.

// Names the record again and clears it as KriChe__Jx__Fill_Core does, then
// gives every block without elements its memory back and a fresh descriptor
// (element type, the grouped bit where the next level exists, the stamp):
// the record, or null when it is not found.
ORV_API JxKo__Ti_t* KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(HriKx_v* ctx, u32 id, const char* short_name,
                                                             const char* title, const char* description,
                                                             u32 item_type);
// A new empty type record in the current package (collection 7, gate slot C.0)
// with the editor record's name and words and an empty field group: its type
// identifier, or 0.
ORV_API u32 KriChe__JyKo__Ti__Chz(HriKx_v* ctx);
// Appends a value descriptor to the type's field group (which must be the
// last group of its collection): the type's first field describes the type
// itself, later ones carry an entry text of the three texts. The new
// descriptor, or null.
ORV_API void* Jy__JyNo_Cha__Ya_p(HriKx_v* ctx, u32 type, const char* short_name, const char* title,
                                 const char* description, u32 offset, f32 default_value, u64 extra);

// ---------------------------------------------------------------------------
// Container element queries and group states. Elements are element
// references; a pointer to {index, collection} is the same reference as two
// halves. Outputs start at 0 and stay 0 when anything is missing; an index at
// or above an item block's Most sets status 24. A climb or ring walk that
// does not end within the largest Most it met (damaged links) logs one line
// and answers 0.

constexpr u32 HRX0_TA_LAYOUT_BOX_TYPE = 379;
constexpr u32 HRX0_TA_GROUP_ELEMENT_TYPE = 240;

// State word (u32 at byte 56 of a group member): bits 1-3 state (0 inactive),
// 4-7 sub-state, 8-13 ordinal among the active siblings (1 first, at most 63).
constexpr u32 HRX0_TA_STATE_MASK = 0xE;
constexpr u32 HRX0_TA_SUBSTATE_MASK = 0xF0;
constexpr u32 HRX0_TA_ORDINAL_MASK = 0x3F00;

ORV_API void Hrx0_Ta__SuTe__ByBz_Fe(HriKx_v* ctx, const u32* element, u64* out);
ORV_API void Hrx0_Ta__SuTe__ByBz_Fi(HriKx_v* ctx, const u64* element, u64* out);
// The ancestor directly below the top of the element's tree; 0 for a direct
// child of the top or an element without parent.
ORV_API void Hrx0_Ta__SuTe__ByBz_HriKu(HriKx_v* ctx, const u32* element, u64* out);
// The element itself when its target lies in a collection of layout boxes,
// else its parent.
ORV_API void Hrx0_Ta__SuTe__ByBz_Gwu(HriKx_v* ctx, const u64* element, u64* out);
// Toggles a member's state inside the group of its siblings, with the limits
// of the group settings (u32 at byte 308 of the parent's target record: bits
// 2-4 state, 5-8 sub-state, 9-11 minimum, 12-17 maximum ordinal, 63 none).
// member: {index, collection, type, kind}. out := the member's target
// reference. Answers 0.
ORV_API u32 Hrx0_Ta__SuTe__SmzNe__Zx(HriKx_v* ctx, const u32* member, u32 state, u32 sub_state, u32 unused,
                                     u64* out);
// Counts a group element's (type 240) active children against its minimum;
// changes nothing.
ORV_API void Hrx0_Ta__SuTe__ByBz__MeFuChyGrx(HriKx_v* ctx, const u32* group);
