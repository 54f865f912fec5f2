// Record store: typed references, record identifiers, block descriptors, the
// package header and the collection-record frame. These records are file
// layouts (they are saved byte for byte), so every offset is asserted.
#pragma once

#include <string.h>

#include "Hrz0_Yx.h"
#include "Orvanta.h"

// ---------------------------------------------------------------------------
// TxVx: record identifier. Package number in bits 22-31, record index (TxGe)
// within its lane's collection in bits 0-21. The lane is not part of it: the
// kind of the reference that carries it says which lane.

constexpr u32 TxVx__TxKuVx__ViKwe_qk = 22;
constexpr u32 TxVx__TxGeVx__ViBra_qk = 0x3FFFFF;
constexpr u32 TXKU_COUNT = 1024;

constexpr u32 TxVx_Make(u32 package, u32 index) {
  return (index & TxVx__TxGeVx__ViBra_qk) | (package << TxVx__TxKuVx__ViKwe_qk);
}
constexpr u32 TxVx_Package(u32 id) { return id >> TxVx__TxKuVx__ViKwe_qk; }
constexpr u32 TxVx_Index(u32 id) { return id & TxVx__TxGeVx__ViBra_qk; }

// Element reference: element index in the low half, the collection's TxVx in
// the high half; a high half of 0 is the empty reference.
typedef u64 Hrx0_Ta__ElementRef;
constexpr Hrx0_Ta__ElementRef Hrx0_Ta__ElementRefMake(u32 collection, u32 index) {
  return (u64)collection << 32 | index;
}

// ---------------------------------------------------------------------------
// Kind word: bits 0-1 sub-block (VeJy), 2-4 lane (KyJy), 0-4 together the kind
// TiJy; 5-7 TzJy (carried, never read); 8-31 member path, four 6-bit field
// indices, the first zero ending it. The immediate (kind 3) packs its value's
// type into bits 5-31 instead of a path.

constexpr u32 KiTo__Tx_TiJy__ViBra_qk = 0x1F;
constexpr u32 KiTo__Tx_TiJy__ViKwe_qk = 0;
constexpr u32 KiTo__JzGre__Jy_TxGe__ViGe_qk = 0x3FFFE0;
constexpr u32 KiTo__JzGre__Jy_TxGe__ViKwe_qk = 5;
constexpr u32 KiTo__JzGre__Jy_TxKu__ViGe_qk = 0xFFC00000;

constexpr u32 KiTo_TiJy(u32 kind_word) { return kind_word & KiTo__Tx_TiJy__ViBra_qk; }
constexpr u32 KiTo_VeJy(u32 kind_word) { return kind_word & 3; }
constexpr u32 KiTo_KyJy(u32 kind_word) { return (kind_word >> 2) & 7; }
constexpr u32 KiTo_TzJy(u32 kind_word) { return (kind_word >> 5) & 7; }
// Member index i (0-3) of the path.
constexpr u32 KiTo_JyNo(u32 kind_word, u32 i) { return (kind_word >> (8 + 6 * i)) & 0x3F; }
constexpr u32 KiTo_JzGre_Jy(u32 kind_word) {
  return ((kind_word >> KiTo__JzGre__Jy_TxGe__ViKwe_qk) & 0x1FFFF) | (kind_word & KiTo__JzGre__Jy_TxKu__ViGe_qk);
}

enum Tx__TiJy_tqk : u32 {
  Tx_TiJy__JzKo_k, Tx_TiJy__JzNz_k, Tx_TiJy__JzSpy_k, Tx_TiJy__JzGre_k,
  Tx_TiJy__JxKo_k, Tx_TiJy__JxWy_k, Tx_TiJy__JxRe_k, Tx_TiJy__JxKz_k,
  Tx_TiJy__JaKo_k, Tx_TiJy__JaKu_k, Tx_TiJy__JaGwy_k, Tx_TiJy__JaGwu_k,
  Tx_TiJy__JiKo_k, Tx_TiJy__JiWx_k, Tx_TiJy__JiMo_k, Tx_TiJy__JiTo_k,
  Tx_TiJy__JeKo_k, Tx_TiJy__JeDa_k, Tx_TiJy__JeTre_k, Tx_TiJy__JeChy_k,
  Tx_TiJy__JoKo_k, Tx_TiJy__JoDi_k, Tx_TiJy__JoDz_k, Tx_TiJy__JoGrx_k,
  Tx_TiJy__JuKo_k, Tx_TiJy__JuKrx_k, Tx_TiJy__JuTu_k, Tx_TiJy__JuKro_k,
  Tx_TiJy__JyKo_k, Tx_TiJy__JyNo_k, Tx_TiJy__JyNy_k, Tx_TiJy__JyNu_k,
};

// Lanes: collections 0-7 of every package.
enum Tx_KyJy : u32 {
  Tx_KyJy__Jz__Jx, Tx_KyJy__Jx__Jx, Tx_KyJy__Ja__Jx, Tx_KyJy__Ji__Jx,
  Tx_KyJy__Je__Jx, Tx_KyJy__Jo__Jx, Tx_KyJy__Ju__Jx, Tx_KyJy__Jy__Jx,
};

// The user's own stores: the study (key SELF) and the attic (key HISTORY).
// Every fixed identifier inside them is base | box; stores 3 and 5 stay the
// platform and node packages.
constexpr u32 TXKU_STUDY = 4, TXKU_ATTIC = 6;
constexpr u32 TXKU_STUDY_BASE = TXKU_STUDY << 22;  // 0x1000000
constexpr u32 TXKU_ATTIC_BASE = TXKU_ATTIC << 22;  // 0x1800000

// The type the store writes into references it builds to reach a record of
// any lane; resolution never compares it.
constexpr u32 TXKO_ANY_JY = 344;

// ---------------------------------------------------------------------------
// ToVy: the 16-byte typed reference, stored as is inside records and files.

struct ToVy__NoVy {
  u32 TiNy_wJy;  // type id (a lane-7 TxVx)
  u32 KiTo_q;    // kind word
};
struct ToVy {
  u32 Ti;    // element index; for lane 0 a working-stack slot (0xF000+ topic-relative)
  u32 TxVx;  // the record
  ToVy__NoVy Brz_NoVy;
};
static_assert(sizeof(ToVy) == 16);
static_assert(offsetof(ToVy, TxVx) == 4);
static_assert(offsetof(ToVy, Brz_NoVy.TiNy_wJy) == 8);
static_assert(offsetof(ToVy, Brz_NoVy.KiTo_q) == 12);

// The type named by a kind word and a type id: a kind-3 kind word carries
// it, every other kind keeps it in the type id.
constexpr u32 KiTo_Type(u32 kind_word, u32 type) {
  return KiTo_TiJy(kind_word) == Tx_TiJy__JzGre_k ? KiTo_JzGre_Jy(kind_word) : type;
}
constexpr u32 ToVy_Type(const ToVy& r) { return KiTo_Type(r.Brz_NoVy.KiTo_q, r.Brz_NoVy.TiNy_wJy); }

// ---------------------------------------------------------------------------
// TaDx: the element layout given to block creation (creators' constant tables).

struct TaDx {
  u64 Operation;        // run after an add completes (row << 32 | column; 0 none)
  u64 RemoveOperation;  // the same for removal
  u32 ElementType;      // type id of the elements
  u32 KindWord;         // TiJy in bits 0-4; for kind 3 the type in bits 5-7
  u32 KeyType;          // threshold value type of timed blocks
  u8 LayoutBits;        // 0-1 link width, 2-4 free list, 5 grouped, 6 first u32 all ones, 7 prefix
  u8 Parts;             // 0 tree node, 1 8-byte part, 2 16-byte part; 3-7 key type
  u8 Strategy;          // allocation strategy 0-10 of the add natives
  u8 Aligned;           // link record at the end of the base size
};
static_assert(sizeof(TaDx) == 32);
static_assert(offsetof(TaDx, RemoveOperation) == 8);
static_assert(offsetof(TaDx, ElementType) == 16);
static_assert(offsetof(TaDx, KindWord) == 20);
static_assert(offsetof(TaDx, KeyType) == 24);
static_assert(offsetof(TaDx, LayoutBits) == 28);
static_assert(offsetof(TaDx, Parts) == 29);
static_assert(offsetof(TaDx, Strategy) == 30);
static_assert(offsetof(TaDx, Aligned) == 31);

// ---------------------------------------------------------------------------
// KuTi: block descriptor (152 bytes; collection 1's is saved in the package
// header, so this is a file layout).

// KuTi.Flags: bits 0-4 policy slot, 5-7 storage class, 11-12 list SpuKrz.
constexpr u32 KuTi_PolicySlot(u32 flags) { return flags & 0x1F; }
constexpr u32 KuTi_StorageClass(u32 flags) { return (flags >> 5) & 7; }
constexpr u32 KUTI_CLASS_FIXED = 1;
constexpr u32 KUTI_CLASS_SECOND_HANDLE = 4;
constexpr u32 KUTI_FLAGS_SPUKRZ = 0x1800;
constexpr u32 KUTI_FLAGS_PACKAGE = 7037;  // package collections: slot 29, class 3, SpuKrz
constexpr u32 KUTI_STAMP_VERSION = 0x4481;
constexpr u32 KUTI_MAX_BYTES = 0x5FFFFFD0;

struct KuTi {
  u16 ElementSize;
  u16 Flags;
  u32 TiHo;          // head of the released-element chain
  u32 IndexHead;     // first slot, list head or tree root of the block's order
  u32 Most;          // addressable element count
  u32 Fo;            // used element count
  u32 HrxKuHi;       // capacity of the memory held; 0 = no memory wanted
  TaDx Ta;           // layout given at creation
  void* TypeRecord;  // diagnostics only
  void* FirstField;  // diagnostics only
  void* ValueField;  // diagnostics only
  u16 PrefixOffset;
  u16 NodeOffset;
  u16 Part8Offset;
  u16 Part16Offset;
  u16 TuKz__Ge_su;   // link record offset in the slot; 0 = none
  u16 KeyDistance;   // link record offset minus the value member's offset
  u8 Reserved0[8];
  u32 PoolIndex;     // row of the pool registry
  u8 Reserved1[8];
  u32 StoredSize;    // bytes written at the last save; 0 = none
  u32 StoredCrc;
  u8* Data;          // element 0 in memory; null = not in memory
  u64 BackingLocation;  // offset of the saved copy; 0 = never saved
  u8 Reserved2[8];
  u32 Stamp;         // package bits of the identifier | 0x4481
  u32 Reserved3;
};
static_assert(sizeof(KuTi) == 152);
static_assert(offsetof(KuTi, Flags) == 2);
static_assert(offsetof(KuTi, TiHo) == 4);
static_assert(offsetof(KuTi, IndexHead) == 8);
static_assert(offsetof(KuTi, Most) == 12);
static_assert(offsetof(KuTi, Fo) == 16);
static_assert(offsetof(KuTi, HrxKuHi) == 20);
static_assert(offsetof(KuTi, Ta) == 24);
static_assert(offsetof(KuTi, TypeRecord) == 56);
static_assert(offsetof(KuTi, FirstField) == 64);
static_assert(offsetof(KuTi, ValueField) == 72);
static_assert(offsetof(KuTi, PrefixOffset) == 80);
static_assert(offsetof(KuTi, NodeOffset) == 82);
static_assert(offsetof(KuTi, Part8Offset) == 84);
static_assert(offsetof(KuTi, Part16Offset) == 86);
static_assert(offsetof(KuTi, TuKz__Ge_su) == 88);
static_assert(offsetof(KuTi, KeyDistance) == 90);
static_assert(offsetof(KuTi, PoolIndex) == 100);
static_assert(offsetof(KuTi, StoredSize) == 112);
static_assert(offsetof(KuTi, StoredCrc) == 116);
static_assert(offsetof(KuTi, Data) == 120);
static_assert(offsetof(KuTi, BackingLocation) == 128);
static_assert(offsetof(KuTi, Stamp) == 144);

// The 48 bytes in front of every block's elements: stamps by the accessors,
// the rest by the pool.
constexpr u32 KUTI_HEADER_BYTES = 48;
struct KuTi__BlockHeader {
  u32 LastUse;    // tick of the last access
  u32 LastTouch;  // tick of the last write access (stored with LastUse as one u64)
  u32 Third;      // tick the chunk was taken (list SpuKrz only)
  u32 Zero;
  u32 Owner;      // TxVx of the owning record or collection
  u32 OwnerKind;  // kind word of the owner (TiJy in bits 0-4)
  u16 ChunkFlags; // bits 0-2 storage policy, 3-4 list state, 5 KUTI_CHUNK_ZEROED
  u8 Aligned;     // 1 when the offset is a multiple of twice the power of two above the size
  u8 SizeClass;
  u32 Next;       // in its pool list (offsets from the region; 0 none)
  u32 Prev;
  u32 PhysPrev;   // physically before / after
  u32 PhysNext;
  u32 PoolId;
};
static_assert(sizeof(KuTi__BlockHeader) == KUTI_HEADER_BYTES);
static_assert(offsetof(KuTi__BlockHeader, LastTouch) == 4);
static_assert(offsetof(KuTi__BlockHeader, Third) == 8);
static_assert(offsetof(KuTi__BlockHeader, Owner) == 16);
static_assert(offsetof(KuTi__BlockHeader, OwnerKind) == 20);
static_assert(offsetof(KuTi__BlockHeader, ChunkFlags) == 24);
static_assert(offsetof(KuTi__BlockHeader, Aligned) == 26);
static_assert(offsetof(KuTi__BlockHeader, SizeClass) == 27);
static_assert(offsetof(KuTi__BlockHeader, Next) == 28);
static_assert(offsetof(KuTi__BlockHeader, Prev) == 32);
static_assert(offsetof(KuTi__BlockHeader, PhysPrev) == 36);
static_assert(offsetof(KuTi__BlockHeader, PhysNext) == 40);
static_assert(offsetof(KuTi__BlockHeader, PoolId) == 44);

// A chunk flag: the chunk's bytes after its header are still as the system
// gave them, all zero. Only a chunk cut from memory no one has held carries
// it; giving a chunk back clears it, since its last owner wrote there.
constexpr u16 KUTI_CHUNK_ZEROED = 0x20;

inline KuTi__BlockHeader* KuTi_Header(const KuTi* d) { return (KuTi__BlockHeader*)(d->Data - KUTI_HEADER_BYTES); }

// A block's Most and memory as the lookups without its gate read them. A new
// slot is filled before Most covers it (stored with release, Hrx0_Ta's
// IndexSlots.cpp), and a growth stores the memory's address last (release):
// Most is read first, with acquire, so the slots below it are whole and the
// address read after it is that of the memory they were filled in, or later.
inline u32 KuTi_Most(const KuTi* d) { return __atomic_load_n(&d->Most, __ATOMIC_ACQUIRE); }
inline u8* KuTi_Data(const KuTi* d) { return __atomic_load_n(&d->Data, __ATOMIC_ACQUIRE); }
// The stored copy's size and CRC, as a save stores them beside the loads
// that read them to check what they read (BlockMemory.cpp).
inline void KuTi_SetStored(KuTi* d, u32 size, u32 crc) {
  __atomic_store_n(&d->StoredSize, size, __ATOMIC_RELAXED);
  __atomic_store_n(&d->StoredCrc, crc, __ATOMIC_RELAXED);
}
// Its element size and used count where a growth or an add may store them
// meanwhile: read whole, with no order needed of them.
inline u32 KuTi_ElementSize(const KuTi* d) { return __atomic_load_n(&d->ElementSize, __ATOMIC_RELAXED); }
inline u32 KuTi_Used(const KuTi* d) { return __atomic_load_n(&d->Fo, __ATOMIC_RELAXED); }

// Stamps a block's last use (and with touch its last write). Brains stamp the
// blocks they share without a lock while the pool's upkeep reads the stamps:
// the words are written and read as relaxed atomics, as is the tick itself.
inline void KuTi__Stamp(KuTi__BlockHeader* h, u32 tick, u32 touch) {
  __atomic_store_n(&h->LastUse, tick, __ATOMIC_RELAXED);
  if (touch) __atomic_store_n(&h->LastTouch, tick, __ATOMIC_RELAXED);
}
// Stamps the memory the block holds, its address read once (none: no
// stamp): read again after a test, it may have been let go meanwhile.
inline void KuTi__StampBlock(const KuTi* d, u32 tick, u32 touch) {
  if (u8* data = KuTi_Data(d)) KuTi__Stamp((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), tick, touch);
}
// The four stamp words of a header into another's (a move, a copy): read as
// the atomics lookups stamp them, meanwhile, in the memory moved from.
inline void KuTi__CopyStamps(KuTi__BlockHeader* to, const KuTi__BlockHeader* from) {
  to->LastUse = __atomic_load_n(&from->LastUse, __ATOMIC_RELAXED);
  to->LastTouch = __atomic_load_n(&from->LastTouch, __ATOMIC_RELAXED);
  to->Third = __atomic_load_n(&from->Third, __ATOMIC_RELAXED);
  to->Zero = __atomic_load_n(&from->Zero, __ATOMIC_RELAXED);
}
inline u32 KuTi__LastUse(const KuTi__BlockHeader* h) { return __atomic_load_n(&h->LastUse, __ATOMIC_RELAXED); }

// The block change count: raised by every writer that gives a block memory,
// takes it back or moves it, lays its elements out anew, installs a package
// row or replaces the registry, and by every record destroy (it gives the
// record's blocks back). While it holds a value, the descriptors and records
// that a resolution passed through stay where they were, so a resolution
// remembered under that value reaches the same places (ResolveResident.h).
// Raised as an atomic add (writers under different gates must not lose a
// raise) after the change, with release, and read with acquire before a
// lookup: a lookup that reads a raised value sees the change it announces,
// so it never remembers a place the change left under the new value (a
// brain waiting for a gate would look there until the next change).
ORV_API u64 KuTi__Changes_l;
inline void KuTi__Changed() { __atomic_fetch_add(&KuTi__Changes_l, 1, __ATOMIC_RELEASE); }
inline u64 KuTi__Changes() { return __atomic_load_n(&KuTi__Changes_l, __ATOMIC_ACQUIRE); }

// A block's identifier pair: the owner's TxVx and the kind word.
struct KuTi__Pair {
  u32 Id;
  u32 Kind;
};
static_assert(sizeof(KuTi__Pair) == 8);

// ---------------------------------------------------------------------------
// JxKo__Ti_t: the collection record, and the frame of every record of every
// lane (608 bytes).

constexpr u32 JXKO_ITEM_TYPE = 442;
constexpr u32 JXWY_TYPE = 440;
constexpr u32 JXRE_TYPE = 441;

struct JxKo__Ti_t {
  YxToGate Gate;        // the record's reader/writer gate
  u64 NameRef;          // text reference of the entry text; collection half 0 = destroyed
  u8 Reserved0[48];
  void* TextBlock;
  u8 Reserved1[24];
  u64 Cleared96;
  KuTi JxWy_KuTi;       // sub-block 1: super-groups (kind 5, type 440)
  KuTi JxRe_KuTi;       // sub-block 2: groups (kind 6, type 441)
  KuTi JxKz_KuTi;       // sub-block 3: items (kind 7, the item type)
  u8 Cleared560[8];
  u32 ItemTypeCopy;     // 0 = never initialised
  u8 Cleared572[12];
  u32 ItemType;
  u8 Reserved2[20];
};
static_assert(sizeof(JxKo__Ti_t) == 608);
static_assert(offsetof(JxKo__Ti_t, NameRef) == 8);
static_assert(offsetof(JxKo__Ti_t, TextBlock) == 64);
static_assert(offsetof(JxKo__Ti_t, Cleared96) == 96);
static_assert(offsetof(JxKo__Ti_t, JxWy_KuTi) == 104);
static_assert(offsetof(JxKo__Ti_t, JxRe_KuTi) == 256);
static_assert(offsetof(JxKo__Ti_t, JxKz_KuTi) == 408);
static_assert(offsetof(JxKo__Ti_t, Cleared560) == 560);
static_assert(offsetof(JxKo__Ti_t, ItemTypeCopy) == 568);
static_assert(offsetof(JxKo__Ti_t, Cleared572) == 572);
static_assert(offsetof(JxKo__Ti_t, ItemType) == 584);

// Records of lanes 2-6 share the frame through their three descriptors and
// differ after it: chronicles are 576 bytes, beliefs 592, collections 608.
constexpr u32 TXKO_FRAME_BYTES = offsetof(JxKo__Ti_t, Cleared560);

// JaKo__Ti_t: a signal record (lane 2, 736 bytes): the collection-record
// frame (sub-blocks 1-3 hold kinds 9, 10 and 11: frames, pixels or samples,
// and a third sample block), then the default frame and the extents. Bits
// 3-4 of the frame's item-type word are the dimension code; bit 0 of the
// word after it says whether the change counter counts up.
constexpr u32 JAKO_TYPE = 452;
constexpr u32 JAKO_COUNTING_WORD = 588;
// The page packer's result, kept in the frame's spare words after the
// counting word (no lane-2 record uses them otherwise): the pages finished
// and the frame index of the first page frame.
constexpr u32 JAKO_PAGE_COUNT = 592, JAKO_FIRST_PAGE = 596;
static_assert(offsetof(JxKo__Ti_t, Reserved2) <= JAKO_COUNTING_WORD &&
              JAKO_FIRST_PAGE + 4 <= sizeof(JxKo__Ti_t));
constexpr u16 JAKO_PIXELS_WRITTEN = 0x0004;  // state flag of PixelsWritten

struct JaKo__Ti_t {
  JxKo__Ti_t Jx;
  u8 Reserved0[56];
  u32 DefaultWord0;     // the default frame: bytes 664-679
  u32 PixelBytes;       // byte size of the sub-block 2 buffer
  u16 DefaultX, DefaultY, DefaultZ;
  u16 ChangeCounter;    // raised whenever the buffer is re-made, skipping 0
  u32 Width, Height, Depth, Fourth;
  u32 ElementType[3];   // of sub-blocks 1, 2, 3
  u16 PixelsReady;      // 1 once a capture's pixel buffer is made
  u16 PixelsWritten;    // state flag 0x0004 once pixels were written into the buffer
  u64 FrameCounts;      // the frame grid's counts: X, Y, Z, W in 16 bits each from bit 0
  u8 Ones[16];
};
static_assert(sizeof(JaKo__Ti_t) == 736);
static_assert(offsetof(JaKo__Ti_t, DefaultWord0) == 664);
static_assert(offsetof(JaKo__Ti_t, PixelBytes) == 668);
static_assert(offsetof(JaKo__Ti_t, DefaultX) == 672);
static_assert(offsetof(JaKo__Ti_t, DefaultZ) == 676);
static_assert(offsetof(JaKo__Ti_t, ChangeCounter) == 678);
static_assert(offsetof(JaKo__Ti_t, Width) == 680);
static_assert(offsetof(JaKo__Ti_t, Height) == 684);
static_assert(offsetof(JaKo__Ti_t, Depth) == 688);
static_assert(offsetof(JaKo__Ti_t, Fourth) == 692);
static_assert(offsetof(JaKo__Ti_t, ElementType) == 696);
static_assert(offsetof(JaKo__Ti_t, PixelsReady) == 708);
static_assert(offsetof(JaKo__Ti_t, PixelsWritten) == 710);
static_assert(offsetof(JaKo__Ti_t, FrameCounts) == 712);
static_assert(offsetof(JaKo__Ti_t, Ones) == 720);

inline u32 JaKo_DimensionCode(const JaKo__Ti_t* r) { return (r->Jx.ItemType >> 3) & 3; }
inline u32 JaKo_CountingWord(const JaKo__Ti_t* r) {
  u32 v;
  memcpy(&v, (const u8*)r + JAKO_COUNTING_WORD, 4);
  return v;
}
inline u32 JaKo_PageCount(const JaKo__Ti_t* r) {
  u32 v;
  memcpy(&v, (const u8*)r + JAKO_PAGE_COUNT, 4);
  return v;
}
inline u32 JaKo_FirstPage(const JaKo__Ti_t* r) {
  u32 v;
  memcpy(&v, (const u8*)r + JAKO_FIRST_PAGE, 4);
  return v;
}

// Byte 12 of a record (the collection half of its name): 0 = no sub-blocks.
inline u32 TxKo_Named(const void* record) { return ((const u32*)record)[3]; }
// The descriptor of sub-block 1-3 of a record of lanes 1-6.
inline KuTi* TxKo_KuTi(void* record, u32 sub) { return (KuTi*)((u8*)record + 104 + 152 * (sub - 1)); }

// A group of a collection: a range of items (element of JxRe_KuTi). For a
// text value ItemCount is its length in bytes and ItemRoom its capacity.
// Grouped index orders keep their start in FirstItem and count in ItemCount.
struct JxRe__Ti_t {
  u32 FirstItem;
  u32 ItemCount;
  u32 ItemRoom;  // 0 = no limit
  u32 Zero;
};
static_assert(sizeof(JxRe__Ti_t) == 16);
static_assert(offsetof(JxRe__Ti_t, ItemCount) == 4);
static_assert(offsetof(JxRe__Ti_t, ItemRoom) == 8);
static_assert(offsetof(JxRe__Ti_t, Zero) == 12);

// A super-group: a range of groups (element of JxWy_KuTi). Its first three
// words have the places and roles of a group's, so the index can use either
// as the header of a grouped order.
struct JxWy__Ti_t {
  u32 FirstGroup;  // the group count when it was appended
  u32 GroupCount;
  u32 GroupRoom;
  u32 Zero;
};
static_assert(sizeof(JxWy__Ti_t) == 16);
static_assert(offsetof(JxWy__Ti_t, GroupCount) == 4);
static_assert(offsetof(JxWy__Ti_t, GroupRoom) == 8);
static_assert(offsetof(JxWy__Ti_t, Zero) == 12);

// A type record (lane 7), JyKo__Ti_t, is laid out in Hrx1_To.h with the value
// descriptors it names.

// Record types of the eight lanes.
constexpr u32 HRX2_LANE_TYPES[8] = {433, 442, 452, 488, 492, 508, 515, 518};

// ---------------------------------------------------------------------------
// TxKu__Header: the package record (1920 bytes), a row of the package
// registry in memory and the first bytes of the store file on disk.

struct TxKu__PolicySlot {
  char Text[32];   // "?" x 32
  u32 Two;
  u32 Eight;
  u32 Word;        // eight 3-bit policies
  u32 Zero;
};
static_assert(sizeof(TxKu__PolicySlot) == 48);

constexpr u32 TXKU_VERSION = 0x4481;
struct TxKu__Header {
  u8 Key[8];
  u32 KeyCrc;              // CRC-32 of bytes 0-7
  u32 Version;             // package << 22 | 0x4481
  u8 Reserved0[24];
  u64 Revision;            // save-all revision
  char Identifier[32];     // "QUILLENT_DATA_ID:011235813213455", no terminator
  u8 Reserved1[32];
  u64 DisplayName;
  u8 Reserved2[80];
  u64 DisplayName2;
  u8 Reserved3[8];
  KuTi Collections;        // collection 1's items: lane stride and lane base
  TxKu__PolicySlot Policy[32];
  // In memory only, 0 on disk: bit 31 while a save-all or a close runs,
  // below it the expiries of the package's blocks under way
  // (Hrx2_Tz__TxKu__SaveMark).
  u32 Saving;
  // In memory only, 0 on disk: the package's incarnation, raised by one
  // before and by one after every change of its records' memory that a
  // close, an open or a create makes (odd while the change is under way).
  // Steps that look the package up one after another without a gate read
  // it before the first and again after the last: the same even value says
  // that every step met the same package (TxKu_Incarnation).
  u32 Incarnation;
  // In memory only, 0 on disk: raised by one when a save-all begins and
  // by one when it has ended (odd meanwhile), and by two before each of its
  // steps that may take bytes from the loads (its commit: a file written in
  // place; the drop of a file it does not commit; the open of its files
  // again) and after each place it stores into a descriptor, with bit 31
  // set while it stores one (TxKu_PlaceStore). A load reads either file of
  // a request whose file is being replaced (Hra6_Ku__SuKro__MyGraChecked);
  // one whose bytes were in neither where its lookup found the block said,
  // with the word changed since that lookup began, takes the lookup once
  // more (KuTi__Bring).
  u32 Files;
  u8 Reserved4[4];
};
static_assert(sizeof(TxKu__Header) == 1920);
static_assert(offsetof(TxKu__Header, KeyCrc) == 8);
static_assert(offsetof(TxKu__Header, Version) == 12);
static_assert(offsetof(TxKu__Header, Revision) == 40);
static_assert(offsetof(TxKu__Header, Identifier) == 48);
static_assert(offsetof(TxKu__Header, DisplayName) == 112);
static_assert(offsetof(TxKu__Header, DisplayName2) == 200);
static_assert(offsetof(TxKu__Header, Collections) == 216);
static_assert(offsetof(TxKu__Header, Collections.Fo) == 232);
static_assert(offsetof(TxKu__Header, Collections.StoredSize) == 328);
static_assert(offsetof(TxKu__Header, Collections.StoredCrc) == 332);
static_assert(offsetof(TxKu__Header, Collections.Data) == 336);
static_assert(offsetof(TxKu__Header, Collections.BackingLocation) == 344);
static_assert(offsetof(TxKu__Header, Policy) == 368);
static_assert(offsetof(TxKu__Header, Saving) == 1904);
static_assert(offsetof(TxKu__Header, Incarnation) == 1908);
static_assert(offsetof(TxKu__Header, Files) == 1912);

// A package's incarnation as the steps without a gate read it: with
// acquire, so that the records they find after it are those of that
// incarnation or a later one (and a later one has raised it).
inline u32 TxKu_Incarnation(const TxKu__Header* h) { return __atomic_load_n(&h->Incarnation, __ATOMIC_ACQUIRE); }
// Around a change of the records' memory: the raise before it is seen
// before anything the change stores, the one after it after all of it.
inline void TxKu_ChangeBegins(TxKu__Header* h) { __atomic_fetch_add(&h->Incarnation, 1u, __ATOMIC_SEQ_CST); }
inline void TxKu_ChangeEnds(TxKu__Header* h) { __atomic_fetch_add(&h->Incarnation, 1u, __ATOMIC_RELEASE); }
// A word of the header read after everything a lookup read before it, with
// a read-modify-write: it is seen in one order with the changes' own raises
// and the publishes of block memory (a load's, a close's taking).
inline u32 TxKu_ReadAfter(u32* word) { return __atomic_fetch_add(word, 0u, __ATOMIC_SEQ_CST); }

// Bit 31 of the Saving word: a save-all or a close of the package runs.
constexpr u32 TXKU_SAVE_MARK = 1u << 31;
// Bit 31 of the Files word: a save is storing a descriptor's place, size
// and CRC. A load that copied the descriptor between those stores read a
// place with another place's size and CRC; finding the bit, it waits for
// the rest of them. The saver sets the bit for those few stores alone, with
// no wait of its own between, so the load's wait is short whatever the
// saver waits for elsewhere; and only while it holds the package's mark,
// so the bit is no store under way for a load of a package whose mark no
// other thread holds (the holder's own loads come between its stores).
constexpr u32 TXKU_FILES_PLACING = 1u << 31;
// The save holding the package's mark is the only writer of the word: it
// moves the count below the bit on by `by` and clears the bit, seen before
// whatever it stores next.
inline void TxKu_FilesMove(TxKu__Header* h, u32 by) {
  const u32 was = __atomic_load_n(&h->Files, __ATOMIC_RELAXED);
  __atomic_exchange_n(&h->Files, (was + by) & ~TXKU_FILES_PLACING, __ATOMIC_SEQ_CST);
}
// A descriptor's stored copy named anew by that save: its size and CRC,
// then its place (read first by the loads, with acquire), between the bit
// set and the word moved on.
inline void TxKu_PlaceStore(TxKu__Header* h, KuTi* d, u64 location, u32 size, u32 crc) {
  __atomic_fetch_or(&h->Files, TXKU_FILES_PLACING, __ATOMIC_SEQ_CST);
  KuTi_SetStored(d, size, crc);
  __atomic_store_n(&d->BackingLocation, location, __ATOMIC_RELEASE);
  TxKu_FilesMove(h, 2);
}

// The package as a lookup found it when it began: its incarnation, and
// whether it had records then. What the lookup meets afterwards is the
// package's own (a block that fails its check is damage, a missing element
// a fault to report) only while the package is loaded in that very
// incarnation (TxKu_Unchanged). Otherwise another brain's close (and maybe
// an open) came midway, and the lookup answers as one that began with the
// package closed: nothing there, no damage, no report.
struct TxKu__Began {
  TxKu__Header* H;
  u32 Incarnation;
  bool Found;  // the records were there
  u32 Files;   // the header's Files word
};
inline TxKu__Began TxKu_Begin(TxKu__Header* h) {
  if (!h) return {nullptr, 0, false, 0};
  const u32 incarnation = TxKu_Incarnation(h);
  const u32 files = __atomic_load_n(&h->Files, __ATOMIC_ACQUIRE);
  return {h, incarnation, KuTi_Data(&h->Collections) != nullptr, files};
}
inline bool TxKu_Unchanged(const TxKu__Began& b) {
  return b.Found && !(b.Incarnation & 1) && TxKu_ReadAfter(&b.H->Incarnation) == b.Incarnation;
}
// Whether a close or an open came since: memory the lookup published into
// the records it found may lie where that close has walked already.
inline bool TxKu_Moved(const TxKu__Began& b) {
  return b.Found && TxKu_ReadAfter(&b.H->Incarnation) != b.Incarnation;
}

// The records' memory published (or taken away, with null) as one change.
inline void TxKu_Publish(TxKu__Header* h, u8* records) {
  TxKu_ChangeBegins(h);
  __atomic_store_n(&h->Collections.Data, records, __ATOMIC_RELEASE);
  KuTi__Changed();
  TxKu_ChangeEnds(h);
}

// The package key record (item n of collection 0x400009 for package n): the
// fields the block memory and load read. The storage handles lie at offsets
// that are not 8-aligned, so they stay bytes here.
constexpr u32 TXKU_KEYS_COLLECTION = 0x400009;
constexpr u32 TXKU_HANDLE_BYTES = 86;
struct TxKu__CheKz_t {
  u64 Revision;
  u8 Reserved0[48];
  u32 Selector;            // policy selector in bits 3-5
  u8 Reserved1[60];
  u64 DisplayName;
  u8 Reserved2[24];
  u8 Handle[TXKU_HANDLE_BYTES];   // the store file
  u8 Handle2[TXKU_HANDLE_BYTES];  // the companion file
  u8 Reserved3[4];
};
static_assert(offsetof(TxKu__CheKz_t, Selector) == 56);
static_assert(offsetof(TxKu__CheKz_t, DisplayName) == 120);
static_assert(offsetof(TxKu__CheKz_t, Handle) == 152);
static_assert(offsetof(TxKu__CheKz_t, Handle2) == 238);
static_assert(sizeof(TxKu__CheKz_t) == 328);

// ---------------------------------------------------------------------------
// Data-model functions.

// The type id of a reference by its kind. Kinds 7, 9-11 and 27 read their
// owning record's field (loading its block); kind 2 reads the brain's stack.
ORV_API u32 Hrx2_Tz__ToVy__JyFy_w(HriKx_v* ctx, const ToVy* reference);
// The fixed part of the kind table: 0 where the type depends on the record
// or the reference (kinds 0, 2, 3, 7, 9, 10, 11, 27).
ORV_API const u32 Hrx2_Tz__ToVy__JyFy_Table[32];
// Expands the two short forms (kind 0 with type 434 or 677) into out and
// returns out; any other reference is returned as is, out untouched.
ORV_API const ToVy* Hrx2_Tz__Yy__ToVy_v(HriKx_v* ctx, const ToVy* reference, ToVy* out);
// Depth of the member path: 4 without a path or for kind 3, else the
// position (0-3) of the last index before the first zero.
ORV_API u32 ToVy__KiTo__Gz_wu(HriKx_v* ctx, const ToVy* reference);
// The record type of lane 0-7 (433, 442, ...).
ORV_API u32 Hrx2_Tz__TxKo_Jy(u32 lane);

// Bounded lookups: no loading, no stamping, null when anything is out of
// range (registry missing, package number not below the registry's Most,
// package not loaded, index not below its block's Most, no memory).
ORV_API TxKu__Header* Hrx2_Tz__TxKu_p(u32 package);
// Collection record c of a loaded package (record c of lane 1).
ORV_API JxKo__Ti_t* Hrx2_Tz__Jx_p(u32 package, u32 collection);
// Item `index` of collection c of a package; for c = 0-7, record `index` of lane c.
ORV_API void* Hrx2_Tz__JxKz_p(u32 package, u32 collection, u32 index);
// Element `index` of a block in memory, bounded by Most.
ORV_API void* Hrx2_Tz__KuTi_Ti_p(const KuTi* block, u32 index);
// The key record of a package, or null.
ORV_API TxKu__CheKz_t* Hrx2_Tz__TxKu__CheKz_p(u32 package);

// A step that copies the collection records' descriptor (record 1's) into
// their package's header. A growth of the records publishes their new memory
// into the header itself, and holds every gate of the block while it moves
// them: the step holds record 1 shared from its lookup to its copy (the
// hold's taker, unless this brain holds record 1 already), so no other
// brain's growth runs in between, and the copy leaves the header's memory
// address alone, which stays the growth's to write. Answers record 1 where it
// is now, or null when there is none (nothing held).
struct Hrx2_Tz__RecordsHold {
  JxKo__Ti_t* One;
  u32 Brain;
  u32 Taken;
};
ORV_API JxKo__Ti_t* Hrx2_Tz__RecordsHold__Ya(HriKx_v* ctx, u32 package, Hrx2_Tz__RecordsHold* hold);
ORV_API void Hrx2_Tz__RecordsHold__Yi(Hrx2_Tz__RecordsHold* hold);
// Record 1's descriptor into the header but its memory address.
ORV_API void Hrx2_Tz__TxKu__TakeCollections(TxKu__Header* h, const JxKo__Ti_t* one);

// The identifier (store << 22 | index) of the first item of a store's box
// whose name, title and description equal the given texts without regard to
// case (a null title or description matches any), else 0. Runs the
// collection operations.
ORV_API u32 Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(HriKx_v* ctx, u32 store, u32 box, const char* name, const char* title,
                                            const char* description);
// The same over every loaded store in store-number order: the first match.
ORV_API u32 Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(HriKx_v* ctx, u32 box, const char* name, const char* title,
                                                const char* description);
// Re-enters the items of every box of store n that has a list or tree order
// of its own and no index yet (index word all ones) into that index, through
// the add-in-place operation; grouped boxes and boxes already indexed stay as
// they are. A failed entry leaves its box as it was found (no index, Most and
// TiHo as before) with the status set, and ends the rebuild; a box record
// that cannot be reached is the resolver's fatal report.
ORV_API void Hrx2_Tz__TxKuChz__JxKri__ChaTa(HriKx_v* ctx, u32 n);

// ---------------------------------------------------------------------------
// Blocks. Results: 0, 17 no memory, 23 resize of a fixed block, 24 index out
// of range, 26 too large / not in memory / failed load. Taking and giving back
// memory holds the pool's gate in slot A.2 for the pool call only.

ORV_API u32 KuTi__Chz_Yz(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair, u16 flags, u32 base_size,
                         u32 used, u32 capacity, const TaDx* layout, u32 pool_index);
ORV_API u32 KuTi__HrxChz_Yz(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair);
// The same; *zeroed tells whether the chunk taken is still all zero as the
// system gave it (no one has held it), for KuTi__ZeroPast.
ORV_API u32 KuTi__HrxChzZeroed_Yz(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair, bool* zeroed);
// A chunk keeps the bytes it held before (a refused store's blocks given back,
// say): the block's memory from byte `from` to its capacity is zeroed, so
// that the slots an append takes there read as unused. A chunk taken zeroed
// (`zeroed`, from the take) is not written: its untouched pages stay unused.
ORV_API void KuTi__ZeroPast(KuTi* block, u64 from, bool zeroed);
ORV_API u32 KuTi__KxChoTx__Yz_q(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair);
ORV_API void* KuTi__TiYy__Frz_p(HriKx_v* ctx, KuTi* block, u32 id, u32 kind_word, u32 index, u32 touch);
ORV_API u32 KuTi__HrxKuHi__GyChyZo__Yz_q(HriKx_v* ctx, KuTi* block, u32 wanted, const KuTi__Pair* pair);
ORV_API u32 KuTi__HrxKuHi__GyChyNy__Yz_q(HriKx_v* ctx, KuTi* block, u32 capacity, const KuTi__Pair* pair);
ORV_API u32 KuTi__Bre__GyChyHi__Yz_q(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair);
ORV_API u32 KuTi__Bre__GyChyFo__Yz_q(HriKx_v* ctx, KuTi* block, u32 count, const KuTi__Pair* pair);
ORV_API u32 KriChe__JxKz__Resize_Yz(HriKx_v* ctx, u32 collection, u32 capacity);
ORV_API void KuTi__Cho(void* ignored, KuTi* destination, const KuTi* source);
ORV_API void KuTi__HrxChx(HriKx_v* ctx, KuTi* block);
// Gives back a block of records with gates (a package's collection records
// through a copy of their descriptor, or a lane's records): its memory and
// the memory its moves left in use, whose shut gates late waiters may still
// try until the records are gone.
ORV_API void Hrx2_Tz__RecordsChx(HriKx_v* ctx, KuTi* records);
// A brain's quiet point (Hrz0_Yx.h, Grace): between two operations it holds
// no address it looked up. Reported, and then what closes retired goes back
// once every online thread has passed one since. Without a context nothing
// goes back here (no pool gate could be held).
ORV_API void Hrx2_Tz__QuietPoint(HriKx_v* ctx);
// How many closes' retired memory still waits to go back.
ORV_API u32 Hrx2_Tz__RetiredWaiting(void);
// The descriptor holding elements of (kind word, record or null, identifier)
// in the given package; null for a destroyed or missing record, or a package
// not loaded. Without a record it takes no gate: the caller holds one that
// keeps the package's close out, or relies on a close retiring the
// records it reads (Hrz0_Yx.h, Grace).
ORV_API KuTi* KriChe__KuTi_TxVx__KuTi_p(HriKx_v* ctx, void* record, u32 kind_word, u32 id, TxKu__Header* package);
ORV_API u32 KuTi__TxMyKu__KoVy__ChyYz(HriKx_v* ctx, KuTi* block);

// The dumps of a pool block and of an identifier pair are the log's (Dumps.h).

// ---------------------------------------------------------------------------
// Store files: a package saved as its 1920-byte header and its blocks, and a
// companion file (header bytes 0-79, then the blocks of storage class 4).

constexpr u32 TXKU_SETTINGS_COLLECTION = 0x400013;  // item 0: the system settings record
constexpr u32 TXKU_SETTINGS_STORE_FOLDER = 232;     // text reference of the fallback folders
constexpr u32 TXKU_SETTINGS_COMPANION_FOLDER = 240;
constexpr u32 TXKU_COMPANION_BYTES = 80;
constexpr u32 TXKU_RECORD_BYTES = 608;              // lane stride: one collection record

// Fills a package header as the skeleton has it: zero, the version word, the
// identifier text and the 32 policy slots.
ORV_API void Hrx2_Tz__BriKo__VzChy(HriKx_v* ctx, TxKu__Header* header, u32 package);
// 1 when package n is loaded (its collection records are in memory), else 0;
// a number without a registry row answers 0.
ORV_API u32 TxKu__Avail_yes(HriKx_v* ctx, u32 package);
// Lays the fifteen standard collections into the current package (the
// editor record's): the package row, records 0-14 with their blocks, package
// 0's four standard texts and one editor item; leaves the editor at block
// policy 91. Answers 15; any failure is the fatal report.
ORV_API u32 JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(HriKx_v* ctx);

// The block iterator: every descriptor of a package's records, lanes 4, 6, 5,
// 3 and 2 record by record, then the collection records from the last to the
// first, collection 1 last and its items as the very last block (they hold
// every other collection's descriptors). Each record yields its super-groups,
// groups and items. Start zeroed with Id := package << 22. Yields null when
// done. An invalid descriptor is yielded with status 26 and a line.
struct Hrx2_Tz__KuTi__TaFu_t {
  KuTi* Block;   // the descriptor yielded last
  u32 Id;        // its identifier pair
  u32 Kind;
  u8 Step;       // 0-4 lanes 4, 6, 5, 3, 2; 5 the collections; 6 collection 1; 7 done
  u8 Sub;        // next sub-block of the current record (1-3)
  u16 Reserved;
  u32 Counter;   // record index in the current step
};
ORV_API KuTi* Hrx2_Tz__KuTi__TaFu(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* iterator);
// Only blocks stamped for the walked package are yielded; a descriptor never
// made (stamp 0) is passed over. A block stamped for another package or
// version ends the walk: five lines at code 85, a companion-stored block's
// package run through the loader cell, status 26 and the error operation.

// Binds every block of the current package (the editor record's) to its
// element type: type record, first field and value descriptors, key
// distance. A type without a record leaves the pointers null and is logged
// once. Answers the last binding's result.
ORV_API u32 JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(HriKx_v* ctx);

// The package-operation calling form: a package-number value (type 163)
// holding n pushed and made current, then (row, column) run. A pushed slot of
// another type is status 28 and the error operation. Answers the status.
ORV_API i32 Hrx2_Tz__TxKu__JiWx(HriKx_v* ctx, u32 row, u32 column, u32 n);

// Open of package n from its store file: 0, 25 (nothing at the name), 26
// (bytes read whole that fail their checks: too small, CRC, version,
// revision or a block's rules), 17 (memory short for a block: the file is
// not at fault) or HRX2_STORE_KEPT (StoreFiles.h: the system failed a call
// of the open, or a close of the package is under way). A failure leaves the
// registry row as it was and gives back every block it loaded. A package
// loaded already stays as it is (0); else the open waits for a save or close
// of it under way (its save mark), and answers HRX2_STORE_KEPT at once when
// it cannot (SaveMark answers 0).
ORV_API u32 Hrx2_Tz__TxKu__Open(HriKx_v* ctx, u32 package);
// How many opens the calling thread has installed: a lookup of a package not
// loaded opens it, and steps that must meet one incarnation of a package
// tell their own open from another thread's close or open by it.
ORV_API u32 Hrx2_Tz__TxKu__OpensHere(void);
// Save-all of package n: 0 or the failing step's result; the files on disk
// are the old ones whole until the renames commit the new ones.
ORV_API u32 Hrx2_Tz__TxKu__SaveAll(HriKx_v* ctx, u32 package);
// Why a save-all of package n would not write its store file now (it is not
// loaded, counts no collections, the program is stopping, the kiosk role, the
// file's handle not in use), or null when it would: a caller that reports a
// save asks first, since such a save-all still answers 0.
ORV_API const char* Hrx2_Tz__TxKu__NotWritten(u32 package);
// Why a save-all failed: the file step that failed (Hra6_Ku__FileStep,
// 0 when the failure was no file step) and the system's errno for it.
struct Hrx2_Tz__SaveFailure {
  u32 Package;
  u32 Result;  // what the save-all answered
  u32 Step;
  i32 Error;
};
static_assert(sizeof(Hrx2_Tz__SaveFailure) == 16);
// The calling thread's last failed save-all, kept before the save puts the
// old files back (which forgets the failed step): read it right after a
// save-all that answered non-zero, as errno is read.
ORV_API const Hrx2_Tz__SaveFailure* Hrx2_Tz__TxKu__LastSaveFailure(void);
// Its part file when that was what could not be made (a folder or a link in
// its place: the one thing a user must move), "" when it failed elsewhere.
ORV_API const char* Hrx2_Tz__TxKu__LastSavePart(void);
// "<step>: <the system's reason>" ("write: No space left on device"), or
// "result <n>" when no file step failed; always terminated, and whole in
// HRX2_FAILURE_TEXT_ROOM bytes.
constexpr u32 HRX2_FAILURE_TEXT_ROOM = 272;
ORV_API void Hrx2_Tz__SaveFailureText(const Hrx2_Tz__SaveFailure* f, char* out, u32 size);
// The path of package n's store file (folder and name of its file handle)
// into out; false, out "", when the package has no store file or out cannot
// hold it: HRX2_STORE_PATH_ROOM bytes hold any (a folder and a name of up to
// PATH_MAX bytes each, as the file services read them).
constexpr u32 HRX2_STORE_PATH_ROOM = 2 * 4096 + 1;
ORV_API bool Hrx2_Tz__TxKu__FilePath(HriKx_v* ctx, u32 package, char* out, u32 size);
// A save-all and the pool's expiry of the package's blocks exclude each other
// (the header's Saving word): a block the expiry freed between the save's two
// walks would keep its place in the old file and be lost with it. SaveMark
// waits until no other save-all, open, companion clean-up or close of package
// n (header h) holds the mark, takes it, and returns 1 once no expiry of the
// package is under way; until SaveUnmark, ExpiryEnter answers 0 and the
// expiry leaves the block in memory. It answers 0 at once, taking nothing,
// when the mark is held and this brain holds one of the package's records
// (the holder may be waiting for it), or when this thread holds it itself.
// After an ExpiryEnter that answered 1 comes one ExpiryLeave. A null header
// (package not loaded) holds no save: 1.
ORV_API u32 Hrx2_Tz__TxKu__SaveMark(HriKx_v* ctx, TxKu__Header* h, u32 package);
ORV_API void Hrx2_Tz__TxKu__SaveUnmark(TxKu__Header* h);
ORV_API u32 Hrx2_Tz__TxKu__ExpiryEnter(TxKu__Header* h);
ORV_API void Hrx2_Tz__TxKu__ExpiryLeave(TxKu__Header* h);
// Whether another thread holds package h's mark: 1 while the mark is set
// and this thread does not hold it.
ORV_API u32 Hrx2_Tz__TxKu__MarkedElsewhere(const TxKu__Header* h);
// Appends one block to its package's file and records location, size and
// CRC: 0, 26 (not in memory or past the 4 GiB file bound) or the write result.
ORV_API u32 KuTi__TxChoKx__Yz_q(HriKx_v* ctx, KuTi* block);

// The operations: the package of the brain's working state (mind, situation
// item, its item, identifier at byte 8). Failures follow the error convention.
ORV_API u64 JiKwz_Ha__Hrx2_Tz__TxKu__TraYa(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYa(HriKx_v* ctx);  // only with SyKi_l.Flags bit 1
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__ChyYy(HriKx_v* ctx);
// The life-cycle operations on the current package (the editor record's).
// Create: a container row for package 17 and up, the skeleton, the type
// binding. Close: nothing for package 1 or a package without collections;
// package 0 leaves guarded dispatch and the creation log (Flags 0x2, 0x1);
// a brain that holds one of the package's records closes nothing and gets
// 26 at once; an open key handle is closed first and a failing close, a
// status or an exit keeps the blocks; else the row reads as not loaded (a
// record open answers none from then on), the close waits for every other
// brain to let go of the package's records (a growth of them under way ends
// first), and every block but collection 0's is given back, collection 1's
// items last.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(HriKx_v* ctx);
// Delete: close, then the file and the companion deleted (a name of more
// than one path component is refused, 25); the first failing result.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(HriKx_v* ctx);
// Companion clean-up: every block kept in the companion file (storage class
// 4) forgets its place there, then the companion is opened, closed and
// deleted: the delete's result, or the open's when that fails (nothing is
// deleted then). A walk ended early by a foreign block keeps the file and
// answers the walk's status (26). It waits for a save-all or a close of the
// package to end (its save mark), and answers 26 at once instead when this
// brain holds one of the package's records.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Hrx3_Gu__KuHu(HriKx_v* ctx);  // an empty body
// Their cells in row 17, beside the loader (17,3); the operation table
// (Hrx5_Ji/VerbTable.cpp) places them there.
struct Hrx2_Tz__Cell {
  u32 Row, Column;
};
constexpr Hrx2_Tz__Cell HRX2_CELL_OPEN{17, 4};    // guarded open of the working package
constexpr Hrx2_Tz__Cell HRX2_CELL_SAVE{17, 5};    // save-all of the working package
constexpr Hrx2_Tz__Cell HRX2_CELL_CREATE{17, 6};
constexpr Hrx2_Tz__Cell HRX2_CELL_CLOSE{17, 7};
// The stores' build entries, run on a person value with the store current.
constexpr Hrx2_Tz__Cell HRX2_CELL_STUDY_BUILD{17, 10};
constexpr Hrx2_Tz__Cell HRX2_CELL_ATTIC_BUILD{17, 11};
// The user's stores: study (4) with the node package (5) opened after it,
// attic (6). Each is opened, else made for the host row's user through its
// build entry; a store that still cannot be made is fatal.
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu__DxSa__TrzGry(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(HriKx_v* ctx);
// Before a refused store is made anew: its file and companion (each closed
// first) renamed to their kept names (Hrx2_Tz__TxKu__KeptName) in their
// folders, a counter added when a name is taken, never over a file; one line
// 84 each. Both files are set aside or neither: 0 when both are set aside or
// absent, 26 when they have to stay where they are, 21 when a folder cannot
// be reached (outside the system's folders): whatever is there stays.
ORV_API u32 Hrx2_Tz__TxKu__KeepRefused(HriKx_v* ctx, u32 package);
// The name a refused file is kept under: "<name>.refused-<stamp>", and
// "-<k>" after it from k = 2 (k at most 100); 0 when that is longer than a
// file name (HRA6_NAME_MAX). Bounded (taken for both files of a pair where
// either one's plain name is too long): the name without its extension cut
// at a character's end and given "~" and 16 hex digits of a hash of it
// (Hrx2_Tz__NamePartBound), then the extension and the same ending, so that
// a store and its companion keep names that differ only in the extension.
// The length, 0 when out is too small or k out of range.
ORV_API u32 Hrx2_Tz__TxKu__KeptName(const char* name, const char* stamp, u32 k, bool bounded, char* out, u32 size);
// Whether this process set package n's store aside, and the name the store
// file (or, without one, the companion) was kept as into out ("" when not).
ORV_API bool Hrx2_Tz__TxKu__KeptAs(u32 package, char* out, u32 size);
// Damage the runtime meets in a store the open accepted: a block of a loaded
// package whose saved bytes fail their check when it loads, or a reference
// into it that finds no record, block or element. For the user's stores
// (study and attic; other packages are not noted) the first such block of
// each is noted (one line 85) for the shut-down, which sets
// that store aside instead of saving it, and for the make's line. The thread
// that met it is marked too: a fatal report that follows on that thread is
// the damage's consequence and is logged instead of ending the process. A
// worker's new plan forgets its thread's mark.
ORV_API void Hrx2_Tz__TxKu__DamageMet(HriKx_v* ctx, u32 package, u32 id, u32 kind, const char* rule);
// Whether package n was found damaged, with what was found into out.
ORV_API bool Hrx2_Tz__TxKu__Damaged(u32 package, char* out, u32 size);
ORV_API bool Hrx2_Tz__TxKu__DamageMetHere(void);
ORV_API void Hrx2_Tz__TxKu__DamageForgetHere(void);
// Forgets every package noted (a new run's state; tests start from it).
ORV_API void Hrx2_Tz__TxKu__DamageClear(void);
// The runtime's start-up (30,1) and shut-down (30,2) operations: both stores
// ensured; attic then study saved when loaded (the workers held at phase 6
// first when they run). Each hands the editor record back as it found it.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Yi(HriKx_v* ctx);
// Re-index and reload of the current package: its item indexes rebuilt,
// then save-all, close and the loader run on it; a failing step is the fatal
// report "Failed to save|close|open %s.dm". Package 0 gets its guarded
// dispatch and creation-log bits back.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TrzSmx__Sme__NxGri__TraYa(HriKx_v* ctx);
// Zeroes the first 64-bit word (the gate) of every addressable element.
ORV_API void Hrx2_Tz__AllTxKo__Gateclear(KuTi* block);
// The package loader cell: the package number from the current slot (type
// 163); leaves status 0, 25 or 26.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx(HriKx_v* ctx);
