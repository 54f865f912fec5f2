// The built-in type catalogue: one row per type id the system names itself,
// with its size, flags and fields as builder calls. Field 0 of every type is
// the type as a whole (a structured descriptor naming the type), so that a
// slot's value descriptor says which type the slot holds.
#include <string.h>

#include "BoundedLookups.h"
#include "KeptLanes.h"
#include "Hrz5_Ki.h"
#include "ResidentMember.h"
#include "ValueAccess.h"

namespace {

enum FieldKind : u8 { kUnsigned, kSigned, kFloat, kReference };
struct Field {
  FieldKind Kind;
  u8 Width;
  u8 Components;
  u16 Offset;
};
struct Row {
  u32 Id;
  const char* Name;
  u32 Size;
  u32 Flags;
  Field Fields[7];
  u32 FieldCount;
};

constexpr u32 kAlign = JYKO_ALIGN_8;
constexpr Row kRows[] = {
    {0, "empty value", 0, JYKO_FLAG_INLINE, {}, 0},
    {13, "text reference", 8, kAlign, {{kReference, 6, 1, 0}}, 1},
    {16, "byte", 1, 0, {{kUnsigned, 3, 1, 0}}, 1},
    {39, "u32", 4, kAlign, {{kUnsigned, 5, 1, 0}}, 1},
    {113, "work time", 8, kAlign, {{kFloat, 6, 1, 0}}, 1},
    {122, "work profile", 88, kAlign, {{kFloat, 6, 1, 0}, {kUnsigned, 5, 4, 8}}, 2},
    {163, "package-load request", 16, kAlign, {{kUnsigned, 5, 1, 0}}, 1},
    {167, "typed reference", 16, kAlign, {{kUnsigned, 5, 1, 0}, {kUnsigned, 5, 1, 4}, {kUnsigned, 5, 1, 8},
                                          {kUnsigned, 5, 1, 12}}, 4},
    {179, "value watch record", 8, kAlign, {{kUnsigned, 4, 4, 0}}, 1},
    {331, "value descriptor", 80, kAlign, {{kUnsigned, 5, 1, 8}, {kUnsigned, 5, 1, 12}, {kUnsigned, 5, 1, 16},
                                           {kFloat, 5, 1, 24}, {kUnsigned, 5, 1, 52}, {kFloat, 5, 1, 72},
                                           {kFloat, 5, 1, 76}}, 7},
    {436, "topic mark", 8, JYKO_FLAG_INLINE, {{kUnsigned, 6, 1, 0}}, 1},
    {440, "super-group", 16, kAlign, {{kUnsigned, 5, 1, 0}, {kUnsigned, 5, 1, 4}, {kUnsigned, 5, 1, 8}}, 3},
    {441, "group", 16, kAlign, {{kUnsigned, 5, 1, 0}, {kUnsigned, 5, 1, 4}, {kUnsigned, 5, 1, 8}}, 3},
    {442, "collection record", 608, kAlign, {{kReference, 6, 1, 8}, {kUnsigned, 5, 1, 568}, {kUnsigned, 5, 1, 584}},
     3},
    {518, "type record", 208, kAlign, {{kReference, 6, 1, 8}, {kReference, 6, 4, 104}, {kUnsigned, 5, 1, 140},
                                       {kUnsigned, 5, 1, 144}}, 4},
    {539, "slot reference", 8, kAlign, {{kUnsigned, 6, 1, 0}}, 1},
    {543, "collection cursor", 112, kAlign, {}, 0},
    {557, "", 8, kAlign, {}, 0},
    {558, "argument record", 8, kAlign, {{kUnsigned, 4, 4, 0}}, 1},
    {565, "", 16, kAlign, {}, 0},
    {578, "work plan", 184, kAlign, {{kUnsigned, 5, 1, 8}, {kUnsigned, 5, 1, 12}, {kUnsigned, 5, 1, 80},
                                     {kUnsigned, 5, 1, 84}, {kFloat, 6, 1, 96}}, 5},
    {651, "typing text record", 1384, kAlign, {{kUnsigned, 4, 1, 0}, {kReference, 6, 1, 16},
                                               {kReference, 6, 1, 24}, {kReference, 6, 1, 72},
                                               {kReference, 6, 4, 1352}}, 5},
};
constexpr u32 kRowCount = sizeof kRows / sizeof kRows[0];

constexpr u32 TotalFields() {
  u32 n = 0;
  for (const Row& r : kRows) n += r.FieldCount + 1;
  return n;
}
constexpr u32 kDescriptorCount = TotalFields();

constexpr bool Ascending() {
  for (u32 i = 1; i < kRowCount; ++i)
    if (kRows[i - 1].Id >= kRows[i].Id) return false;
  return true;
}
static_assert(Ascending(), "rows are kept in id order");

// Every push of a typed value asks for its type's row: a table by id (row
// number + 1, 0 for none) answers it in one load.
constexpr u32 kLastId = kRows[kRowCount - 1].Id;
struct RowIndex {
  u8 Of[kLastId + 1];
};
constexpr RowIndex MakeRowIndex() {
  RowIndex x{};
  for (u32 i = 0; i < kRowCount; ++i) x.Of[kRows[i].Id] = (u8)(i + 1);
  return x;
}
static_assert(kRowCount < 255, "row numbers fit the index");
constexpr RowIndex kRowIndex = MakeRowIndex();

const Row* Find(u32 id) {
  if (id > kLastId) return nullptr;
  const u32 n = kRowIndex.Of[id];
  return n ? &kRows[n - 1] : nullptr;
}

void Build(JyNo__Ti_t* d, const Field& f) {
  switch (f.Kind) {
    case kUnsigned: JyNo__ChyTra__Vx_ChoFo(d, f.Width, f.Components, 0, 0, 0); break;
    case kSigned: JyNo__ChyTra__Vx_ChoKz(d, f.Width, f.Components, 0, 0, 0); break;
    case kFloat: JyNo__ChyTra__Vx_ChoKra(d, f.Width, f.Components, 0, 0, 0); break;
    case kReference: JyNo__ChyTra__Va_Bra(d, f.Width, 1, 0, f.Components, 0); break;
  }
  d->Offset = f.Offset;
}

// Field n of row r into d (n = 0: the whole type).
void Describe(JyNo__Ti_t* d, const Row& r, u32 n) {
  memset(d, 0, sizeof *d);
  if (n == 0) d->JyNy_wJy = r.Id;
  else Build(d, r.Fields[n - 1]);
}

// Before package 0 is seeded, a row's whole-type descriptor comes from here.
JyNo__Ti_t gWhole[kRowCount];
bool gWholeMade;

JyNo__Ti_t* WholeOf(const Row* r) {
  if (!__atomic_load_n(&gWholeMade, __ATOMIC_ACQUIRE)) {
    for (u32 i = 0; i < kRowCount; ++i) Describe(&gWhole[i], kRows[i], 0);
    __atomic_store_n(&gWholeMade, true, __ATOMIC_RELEASE);
  }
  return &gWhole[r - kRows];
}

// The seeded type record of package 0, without loading or reporting.
JyKo__Ti_t* Seeded(u32 type) {
  if (TxVx_Package(type) != 0) return nullptr;
  JxKo__Ti_t* types = hrx2_tz::KeptCollection(0, Tx_KyJy__Jy__Jx, KuTi__Changes());
  JyKo__Ti_t* t = types ? (JyKo__Ti_t*)hrx2_tz::BlockElement(&types->JxKz_KuTi, TxVx_Index(type)) : nullptr;
  return t && TxKo_Named(t) && t->Groups[0] ? t : nullptr;
}

}  // namespace

namespace {
// The seeded whole-type descriptor, or null.
JyNo__Ti_t* SeededWhole(JyKo__Ti_t* t) {
  const Hrx0_Ta__ElementRef g = t->Groups[0];
  JxKo__Ti_t* fields = hrx2_tz::KeptCollection(TxVx_Package((u32)(g >> 32)), TxVx_Index((u32)(g >> 32)), KuTi__Changes());
  const JxRe__Ti_t* group = fields ? (const JxRe__Ti_t*)hrx2_tz::BlockElement(&fields->JxRe_KuTi, (u32)g) : nullptr;
  return group ? (JyNo__Ti_t*)hrx2_tz::BlockElement(&fields->JxKz_KuTi, group->FirstItem) : nullptr;
}
}  // namespace

JyNo__Ti_t* Hrx1_To__JyKo__JyNo_p(u32 type) {
  if (JyKo__Ti_t* t = Seeded(type))
    if (JyNo__Ti_t* whole = SeededWhole(t)) return whole;
  return hrx1_to::CatalogueWhole(type);
}

JyNo__Ti_t* hrx1_to::CatalogueWhole(u32 type) {
  const Row* r = Find(type);
  return r ? WholeOf(r) : nullptr;
}

i32 Hrx1_To__JyKo__Frz(HriKx_v* ctx, u32 type, u32* size, u32* flags, JyNo__Ti_t** descriptor) {
  if (JyKo__Ti_t* t = Seeded(type)) {
    if (JyNo__Ti_t* whole = SeededWhole(t)) {
      *size = t->Size;
      *flags = t->Flags;
      if (descriptor) *descriptor = whole;
      return ORV_OK;
    }
  }
  const Row* r = Find(type);
  if (!r) {
    // A type no row names is a record never made: no size, not a size of 0.
    char name[64];
    snprintf(name, sizeof name, "%s Jy_x%X", __func__, type);
    if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, name);
    return ORV_SLOT_WRONG_TYPE;
  }
  *size = r->Size;
  *flags = r->Flags;
  if (descriptor) *descriptor = WholeOf(r);
  return ORV_OK;
}

u32 Hrx1_To__JyKo__Seed(HriKx_v* ctx, u32 pool_index) {
  JxKo__Ti_t* types = Hrx2_Tz__Jx_p(0, Tx_KyJy__Jy__Jx);
  JxKo__Ti_t* fields = Hrx2_Tz__Jx_p(0, JYKO_FIELDS_COLLECTION);
  if (!types || !fields) return ORV_NOT_FOUND;

  // The descriptors collection: one group per row, field 0 first.
  const u32 id = TxVx_Make(0, JYKO_FIELDS_COLLECTION);
  TaDx items{};
  items.ElementType = 331;
  items.KindWord = Tx_TiJy__JxKz_k;
  items.LayoutBits = 0x20;
  const KuTi__Pair item_pair{id, Tx_TiJy__JxKz_k};
  u32 r = KuTi__Chz_Yz(ctx, &fields->JxKz_KuTi, &item_pair, KUTI_FLAGS_PACKAGE, sizeof(JyNo__Ti_t), kDescriptorCount,
                       kDescriptorCount, &items, pool_index);
  if (r) return r;
  TaDx groups{};
  groups.ElementType = JXRE_TYPE;
  groups.KindWord = Tx_TiJy__JxRe_k;
  const KuTi__Pair group_pair{id, Tx_TiJy__JxRe_k};
  r = KuTi__Chz_Yz(ctx, &fields->JxRe_KuTi, &group_pair, KUTI_FLAGS_PACKAGE, sizeof(JxRe__Ti_t), kRowCount, kRowCount,
                   &groups, pool_index);
  if (r) return r;
  const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(0, 1), JYKO_FIELDS_COLLECTION);
  memcpy(&fields->NameRef, &name, 8);
  fields->ItemType = fields->ItemTypeCopy = 331;

  // Lane 7 grows to hold the largest id.
  u32 most = 0;
  for (const Row& row : kRows) most = row.Id + 1 > most ? row.Id + 1 : most;
  KuTi* lane = &types->JxKz_KuTi;
  if (lane->Most < most) {
    const KuTi__Pair lane_pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    r = KuTi__HrxKuHi__GyChyNy__Yz_q(ctx, lane, most, &lane_pair);
    if (r) return r;
    lane->Most = lane->Fo = most;
  }
  if (lane->ElementSize < sizeof(JyKo__Ti_t)) return ORV_WRONG_KIND;

  u32 next = 0;
  for (u32 i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    JxRe__Ti_t* g = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxRe_KuTi, i);
    *g = {next, row.FieldCount + 1, row.FieldCount + 1, 0};
    for (u32 n = 0; n <= row.FieldCount; ++n)
      Describe((JyNo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, next + n), row, n);
    next += row.FieldCount + 1;
    JyKo__Ti_t* t = (JyKo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(lane, row.Id);
    memset(t, 0, sizeof *t);
    const u64 type_name = Hrx0_Ta__ElementRefMake(TxVx_Make(0, 1), Tx_KyJy__Jy__Jx);
    memcpy(&t->NameRef, &type_name, 8);
    t->Groups[0] = Hrx0_Ta__ElementRefMake(id, i);
    t->Size = row.Size;
    t->Flags = row.Flags;
  }
  KuTi__Changed();  // records written in place
  return 0;
}
