// The builders of a new user's stores: what every category builder shares
// (checked creation, direct fills, the bank bracket, block descriptors, the
// bank item) and the study store's build with its steps. The appends and row
// loaders they use are the record store's (Hrx0_Ta.h, TextValues.h).
#pragma once

#include "Hre4_Dx.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "RecordStore.h"
#include "TextValues.h"

// ---------------------------------------------------------------------------
// Checked creation. A collection's index is its position of creation, so
// every builder that depends on an index checks it right after creating (or
// loading) the collection. A mismatch, or a creation that answered 0, is the
// 87/15 "UNEXPECTED ERROR" report with the relation "KrzZe": both expression
// texts, both indices in decimal and hexadecimal, the builder, its source
// file (without extension) and the line. The report ends the process.

// Answers id when its low 22 bits are `expected` (any index when expected is
// KRI_JX_UNCHECKED) and id is not 0; else the report, which does not return.
constexpr u32 KRI_JX_UNCHECKED = 0xFFFFFFFF;
ORV_API u32 KriChe__Jx__KrzZe__TxVx(HriKx_v* ctx, u32 id, u32 expected, const char* left, const char* right,
                                    const char* function, const char* source, int line);
// The check as builders write it: KRI_JX_KRZZE(ctx, KeDz__Jx, DxSa__KeDz__Jx, "Hrx2_Tz__TxKu04_Cha11__JeDo")
// reports "(( KeDz__Jx ) & TxVx__TxGeVx__ViBra_qk )" against
// "(( DxSa__KeDz__Jx ) & TxVx__TxGeVx__ViBra_qk )".
#define KRI_JX_KRZZE(ctx, id, expected, source)                                                             \
  KriChe__Jx__KrzZe__TxVx((ctx), (id), (expected), "(( " #id " ) & TxVx__TxGeVx__ViBra_qk )",              \
                          "(( " #expected " ) & TxVx__TxGeVx__ViBra_qk )", __func__, (source), __LINE__)
// An unchecked creation still must not answer 0: the report names the call.
#define KRI_JX_MADE(ctx, call, source)                                                                        \
  KriChe__Jx__KrzZe__TxVx((ctx), (call), KRI_JX_UNCHECKED, #call, "TxVx != 0", __func__, (source), __LINE__)

// The text collection (culture) of the current package's editor record, in
// which item names are stored; 0 when the brain has no editor.
ORV_API u32 KriChe__TxKu__Culture_w(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// A collection of a handful of fixed records is filled directly
// (KriChe__JxKz__VzChy_Fo, Hrx0_Ta.h). The model-bank bracket: before the first append of a bank collection the
// first two words of its stored item descriptor are cleared (Ya), after the
// last they are put back to {40, 23} (Yi). 0, or 25 when the record is missing.
ORV_API u32 KriChe__JxKz_Bank__Ya(HriKx_v* ctx, u32 collection);
ORV_API u32 KriChe__JxKz_Bank__Yi(HriKx_v* ctx, u32 collection);

// The same from records packed at the item size: each is laid at the
// block's element stride, the padding zero. 0, or 24 (no record, a stride
// below the size, more than 4096 bytes, or the fill's own refusal).
ORV_API u32 KriChe__JxKz__VzChy_Fo_Packed(HriKx_v* ctx, u32 collection, const void* records, u32 size, u32 n);

// ---------------------------------------------------------------------------
// The block descriptors the builders pass. The last word is the layout bytes
// low byte first: bits 0x20 of the first byte group the block, bit 0 of the
// second gives every element a tree node.

constexpr TaDx KriTaDx(u32 w0, u32 w1, u32 w2, u32 w3, u32 type, u32 kind, u32 layout) {
  return TaDx{(u64)w1 << 32 | w0,  (u64)w3 << 32 | w2,    type,
              kind,                0,                     (u8)layout,
              (u8)(layout >> 8),   (u8)(layout >> 16),    (u8)(layout >> 24)};
}
constexpr TaDx KRI_TADX_BUG_ITEMS = KriTaDx(0, 0, 0, 0, 582, 0x407, 0x0008382D);
constexpr TaDx KRI_TADX_GOAL_ITEMS = KriTaDx(0, 0, 0, 0, 581, 0x4B07, 0x0008702D);
constexpr TaDx KRI_TADX_BOOKMARK_ITEMS = KriTaDx(0, 0, 0, 0, 606, 7, 0);
constexpr TaDx KRI_TADX_SAVED_MESSAGE_ITEMS = KriTaDx(0, 0, 0, 0, 13, 7, 0);
// One per sound-tool type, 856 to 865.
constexpr TaDx KriTaDx_SoundToolItems(u32 tool_type) { return KriTaDx(0, 0, 0, 0, tool_type, 7, 0x00021025); }
constexpr TaDx KRI_TADX_TOOL_BANK_CONTAINER_GROUPS = KriTaDx(0, 0, 0, 0, 441, 6, 0x00031045);
constexpr TaDx KRI_TADX_BANK_ITEMS = KriTaDx(40, 23, 40, 23, 238, 7, 0x00021125);
constexpr TaDx KRI_TADX_CONTAINER_ITEMS = KriTaDx(0, 0, 0, 0, 379, 7, 0x00021025);
constexpr TaDx KRI_TADX_INTENT_ITEMS = KriTaDx(0, 0, 0, 0, 375, 7, 0x00021125);
constexpr TaDx KRI_TADX_INTENT_GROUPS = KriTaDx(0, 0, 0, 0, 441, 6, 0x00021065);
constexpr TaDx KRI_TADX_INTENT_SUPER_GROUPS = KriTaDx(0, 0, 0, 0, 440, 5, 0x00031045);
static_assert(KRI_TADX_BUG_ITEMS.LayoutBits == 0x2D && KRI_TADX_BUG_ITEMS.Parts == 0x38 &&
              KRI_TADX_BUG_ITEMS.Strategy == 0x08 && KRI_TADX_BUG_ITEMS.Aligned == 0);
static_assert(KRI_TADX_BANK_ITEMS.Operation == 0x1700000028ull && KRI_TADX_BANK_ITEMS.RemoveOperation == 0x1700000028ull);

// The item name the row tables carry until the loader names the item (text
// 0 of the language texts, collection 8) and the name of an item whose name
// could not be built ("None").
constexpr Hrx0_Ta__ElementRef KRI_NAME_UNCHOSEN = (u64)8 << 32 | 0;
constexpr Hrx0_Ta__ElementRef KRI_NAME_NONE = (u64)8 << 32 | 2;

// ---------------------------------------------------------------------------
// The item of every model bank and of the audio art units (type 238).

constexpr u32 HRI_SUKA_BANK_TYPE = 238;
constexpr u32 HRI_SUKA_FLAGS_ALWAYS = 0x20000000 | 0x01000000;
constexpr u16 HRI_SUKA_MARK_ITEM = 1, HRI_SUKA_MARK_OWNED = 4, HRI_SUKA_MARK_HEADER = 255;
constexpr u32 HRI_SUKA_NO_OWNER = 0xFFFFFFFF;
struct Hri_SuKa__BankItem {
  Hrx0_Ta__ElementRef Thing;   // A: a template, scheme or container of another study collection
  Hrx0_Ta__ElementRef Model;   // B: into study collection 79
  u32 Zero16;
  u32 Limit;                   // 0x7FFF
  u8 Zero24[32];
  u32 Flags;                   // HRI_SUKA_FLAGS_ALWAYS, top byte 0x21/0x25/0x27/0x2D/0x35, 0x4000 optional
  u16 Mark;                    // HRI_SUKA_MARK_*
  u8 Zero62[6];
  u32 Owners[4];               // all HRI_SUKA_NO_OWNER but an owned item's first: its run's head
  u32 Zero84;
};
static_assert(sizeof(Hri_SuKa__BankItem) == 88);
static_assert(offsetof(Hri_SuKa__BankItem, Model) == 8);
static_assert(offsetof(Hri_SuKa__BankItem, Zero16) == 16);
static_assert(offsetof(Hri_SuKa__BankItem, Limit) == 20);
static_assert(offsetof(Hri_SuKa__BankItem, Zero24) == 24);
static_assert(offsetof(Hri_SuKa__BankItem, Flags) == 56);
static_assert(offsetof(Hri_SuKa__BankItem, Mark) == 60);
static_assert(offsetof(Hri_SuKa__BankItem, Zero62) == 62);
static_assert(offsetof(Hri_SuKa__BankItem, Owners) == 68);
static_assert(offsetof(Hri_SuKa__BankItem, Zero84) == 84);

// ---------------------------------------------------------------------------
// The study store build. The entry makes package 4 current with its fifteen
// standard collections (the create cell), runs the fifteen category builders
// in step order, saves the package (the save cell) and logs the duration. It
// is the study ensure's creation: an operation run on a person value.

// Its cell is HRX2_CELL_STUDY_BUILD (RecordStore.h).
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(HriKx_v* ctx);
// Its cell, beside the package operations of row 17: HRX2_CELL_STUDY_BUILD (RecordStore.h).

// The collections of the study store: 15 to 185 made by the builders, after
// the skeleton's 0 to 14. The skeleton sizes its block of collection records
// from this count.
constexpr u32 DXSA_COLLECTION_COUNT = 186;

// The indices the content builders check their collections against.
constexpr u32 DxSa__HruKeDruPe__Jx = 84, DxSa__HruJaPe__Jx = 85, DxSa__HruMiNu__Jx = 86, DxSa__HruGrz__Jx = 87,
              DxSa__HruKu__Jx = 88, DxSa__HruWe__Jx = 89, DxSa__HruMz__Jx = 90, DxSa__HruPeKz__Jx = 91,
              DxSa__HruNaDro__Jx = 92, DxSa__HruHroBry__Jx = 93, DxSa__MxPe_Ni__Jx = 95, DxSa__MxPe_Fmt__Jx = 96;
constexpr u32 DxSa__MoSz__Jx = 140;
constexpr u32 DxSa__KeDz__Jx = 149, DxSa__Place__Jx = 150, DxSa__DzKry__Jx = 151, DxSa__GiTa__Jx = 152,
              DxSa__Goal__Jx = 153;
constexpr u32 DxSa__KuRi__Jx = 154, DxSa__DruSmz__KeyQuotes__Jx = 183;

// A category builder: the context only.
typedef void (*KriChe__DxSa__Builder)(HriKx_v* ctx);
struct KriChe__DxSa__Step {
  const char* Name;
  KriChe__DxSa__Builder Run;
};
// The fifteen steps in their order (steps 0 to 14).
ORV_API const KriChe__DxSa__Step KriChe__DxSa__Steps[15];
// Steps 1 to 6 of the entry with the given builders: 0 when the study was
// made and saved; the status when the package-number value could not be
// pushed (28) or a package operation failed, with no builder run. A builder
// that leaves a status is the 87/15 report naming it: nothing is saved.
ORV_API i32 KriChe__DxSa__Build(HriKx_v* ctx, const KriChe__DxSa__Step* steps, u32 count);

// The builders (Cha00 to Cha14). Steps 2, 3, 4, 6, 8 and 13 are placeholders:
// each logs "Fn STUB_ONLY = %s" with its name and reserves its range
// (18-39, 40-61, 62-83, 97-110, 134-139, 155-181).
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha01__BriDz_Sz(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha02__SuHre(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha03__SuTy(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha04__SuWa(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha06__SuHry(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha08__NeKy(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha10__KeKri(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha12__KuRi(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha13__HraSu(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(HriKx_v* ctx);
// Group k of the intents' first super-group, the intents of device class k:
// the collection's group count is checked to be k first (the report names the
// class constant, and nothing is appended). 1 when appended, else 0.
ORV_API u32 KriChe__MoSz__ClassGroup(HriKx_v* ctx, u32 id, u32 k);
// The update of the bug list: nothing to do.
ORV_API void BriDz__Bug__Upd(void);

// ---------------------------------------------------------------------------
// Reserved collections. Every index of the placeholder ranges gets a
// collection "Reserved_%03d" / "Reserved" / "HxDe.^HxHo"; where other parts
// of the system hold fixed identifiers into it, it holds (highest element
// named + 1) zero rows of the type and size they read, else type 0 and no
// rows. Builders that land later reserve their own ranges the same way until
// then.

struct KriChe__DxSa__Reservation {
  u32 Index;
  u32 Type;
  u32 Size;
  u32 Rows;
  u32 Groups;  // empty groups appended (references to group k need k + 1)
};
ORV_API const KriChe__DxSa__Reservation KriChe__DxSa__Reservations[];
ORV_API const u32 KriChe__DxSa__ReservationCount;
// The row of index i, or null for a plain empty collection.
ORV_API const KriChe__DxSa__Reservation* KriChe__DxSa__Reservation_p(u32 index);
// Creates collections first .. first + count - 1 of the current package,
// each checked for its index (the 87/15 report on a mismatch).
ORV_API void KriChe__DxSa__Reserve(HriKx_v* ctx, u32 first, u32 count);
// Words a reserved collection's rows start with instead of zero: Bytes (2
// or 4) of Value at At of rows First .. First + Count - 1 of collection Index.
struct KriChe__DxSa__RowWord {
  u32 Index, First, Count, At, Bytes, Value;
};
ORV_API const KriChe__DxSa__RowWord KriChe__DxSa__RowWords[];
ORV_API const u32 KriChe__DxSa__RowWordCount;
// A step without content: "Fn STUB_ONLY = %s" with its name, then its range
// reserved.
ORV_API void KriChe__DxSa__StandIn(HriKx_v* ctx, const char* name, u32 first, u32 count);

// ---------------------------------------------------------------------------
// Goal chain. Schedules count goal rows that lie stride bytes apart, each
// starting where the previous one's schedule ended; returns the next start
// after the last row, or start itself when count is 0 (no row is touched).
ORV_API f64 Hrx2_Tz__SzGiYx__SaYz__GiPa_df(HriKx_v* ctx, void* rows, u32 count, u32 stride, f64 start);

// ---------------------------------------------------------------------------
// The development lists: the bug list (collection 15) and the to-do and
// completed goals (16 and 17). Their row tables are text rows: the item's
// short name, title and description, then its record.

constexpr u32 BRIDZ_BUG_TYPE = 582, BRIDZ_GOAL_TYPE = 581;

// A bug report, item type 582, 120 bytes.
struct BriDz__Bug_t {
  u64 Name;        // +0  text reference {0, 8} until the loader names it
  u16 Module;      // +8  group * 8 + module, 0-63
  u16 State;       // +10 3
  u32 Spare;       // +12 0
  u64 Notes[2];    // +16 text references {0, 8}
  u64 Topic;       // +32 element reference {0, 33}: collection identifier 33, no package number
  u64 Editors;     // +40 element reference {0, 14}: the "Editors" collection, no package number
  u8 Rest[72];     // +48 0
};
static_assert(sizeof(BriDz__Bug_t) == 120);
static_assert(offsetof(BriDz__Bug_t, Module) == 8);
static_assert(offsetof(BriDz__Bug_t, State) == 10);
static_assert(offsetof(BriDz__Bug_t, Notes) == 16);
static_assert(offsetof(BriDz__Bug_t, Topic) == 32);
static_assert(offsetof(BriDz__Bug_t, Editors) == 40);
static_assert(offsetof(BriDz__Bug_t, Rest) == 48);

// Text rows of the two lists: stride 144 for bugs, 88 for goals.
template <typename R>
struct BriDz__TextRow {
  const char* ShortName;
  const char* Title;
  const char* Description;
  R Record;
};
using BriDz__BugRow = BriDz__TextRow<BriDz__Bug_t>;
using BriDz__GoalRow = BriDz__TextRow<GoalRow>;
static_assert(sizeof(BriDz__BugRow) == 144);
static_assert(offsetof(BriDz__BugRow, Record) == 24);
static_assert(sizeof(BriDz__GoalRow) == 88);
static_assert(offsetof(BriDz__GoalRow, Record) == 24);
