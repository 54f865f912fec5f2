// The catalogue's rows become package 0's type records. Their field groups go
// to a collection of their own after the fifteen standard ones: the text
// collection (8) holds the standard texts and the fall-back "None", which
// descriptors written there would overwrite. Opening a package keeps every
// collection from 15 on whose items are value descriptors, so the seeded
// groups are where the store looks for them.
#include <string.h>

#include "Hri1_Sz.h"
#include "CollectionRecord.h"
#include "Hrx0_Ta.h"
#include "TypeCatalogue.h"

namespace hrx1_to {

namespace {

using Build = void (*)(JyNo__Ti_t*, const CatalogueMember&);

void Range(JyNo__Ti_t* d, const CatalogueMember& m) {
  if (m.Min != 0 || m.Max != 0) JyNo__TraVx__ChyHuHi(d, m.Min, m.Max);
}

// By MemberKind.
constexpr Build kBuild[] = {
    [](JyNo__Ti_t* d, const CatalogueMember& m) {
      JyNo__ChyTra__Vx_ChoFo(d, m.Width, m.Count, m.Type, 0, 0);
      Range(d, m);
    },
    [](JyNo__Ti_t* d, const CatalogueMember& m) {
      JyNo__ChyTra__Vx_ChoKz(d, m.Width, m.Count, m.Type, 0, 0);
      Range(d, m);
    },
    [](JyNo__Ti_t* d, const CatalogueMember& m) {
      JyNo__ChyTra__Vx_ChoKra(d, m.Width, m.Count, m.Type, 0, 0);
      Range(d, m);
      if (m.Default != 0) d->Default = m.Default;
    },
    [](JyNo__Ti_t* d, const CatalogueMember& m) {
      JyNo__ChyTra__Vx_GyZi(d, m.Width, m.Count, m.Type, 0, 0, m.Min, m.Max);
    },
    [](JyNo__Ti_t* d, const CatalogueMember& m) { JyNo__ChyTra__Va_Bra(d, m.Width, 1, 0, m.Count, m.Type); },
    [](JyNo__Ti_t* d, const CatalogueMember&) { JyNo__ChyTra__Va_DruVy(d, 0xFFFFFFFFu); },
    [](JyNo__Ti_t* d, const CatalogueMember& m) { JyNo__ChyTra__ViKro__Ti(d, m.Type, m.Width, m.Count, 0); },
    [](JyNo__Ti_t* d, const CatalogueMember& m) {
      JyNo__ChyTra__ViGro(d, m.Type, m.Width, 1, 0);
      d->Field.Shift = m.Shift;
      d->Field.Mask = m.Mask;
    },
    [](JyNo__Ti_t* d, const CatalogueMember& m) { d->JyNy_wJy = m.Type; },  // class 0, width 0
};
static_assert(sizeof kBuild / sizeof kBuild[0] == (u32)MemberKind::Structured + 1, "a builder per kind");

u32 DescriptorCount(const Catalogue& c) {
  u32 n = 0;
  for (u32 i = 0; i < c.RowCount; ++i) n += CatalogueGroupCount(c.Rows[i]);
  return n;
}

// Package 0's descriptors collection, its record appended after the standard
// fifteen when the package has only those. Null with *r set when the package
// is not made yet or the record is another collection.
JxKo__Ti_t* DescriptorsRecord(HriKx_v* ctx, u32* r) {
  TxKu__Header* package = Hrx2_Tz__TxKu_p(0);
  JxKo__Ti_t* collections = Hrx2_Tz__Jx_p(0, 1);
  *r = ORV_NOT_FOUND;
  // The package record's copy counts the collections, as their creator reads it.
  if (!package || !collections || package->Collections.Fo < JYKO_FIELDS_COLLECTION) return nullptr;
  if (package->Collections.Fo == JYKO_FIELDS_COLLECTION) {
    // As a collection is created: the append may move collection 1's own
    // record, and the package record keeps a copy of its descriptor.
    const u32 one = TxVx_Make(0, 1);
    u8* fresh = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, one);
    if (!fresh) {
      *r = ctx && ctx->Status ? (u32)ctx->Status : (u32)ORV_ALLOC_FAILED;
      return nullptr;
    }
    collections = hrx0_ta::CollectionRecord(ctx, one);
    if (!collections) return nullptr;
    memset(fresh, 0, collections->JxKz_KuTi.ElementSize);
    package->Collections = collections->JxKz_KuTi;
    KuTi__Changed();
  }
  JxKo__Ti_t* fields = Hrx2_Tz__Jx_p(0, JYKO_FIELDS_COLLECTION);
  if (!fields) return nullptr;
  if (TxKo_Named(fields)) {
    if (fields->ItemType != 331) {
      *r = ORV_WRONG_KIND;
      return nullptr;
    }
    // Seeded before: the groups are laid down anew.
    KuTi__HrxChx(ctx, &fields->JxKz_KuTi);
    KuTi__HrxChx(ctx, &fields->JxRe_KuTi);
  }
  *r = 0;
  return fields;
}

}  // namespace

void CatalogueDescribeWhole(const CatalogueRow& r, JyNo__Ti_t* d) {
  memset(d, 0, sizeof *d);
  d->JyNy_wJy = r.Id;
}

void CatalogueDescribeMember(const CatalogueMember& m, JyNo__Ti_t* d) {
  memset(d, 0, sizeof *d);
  kBuild[(u32)m.Kind](d, m);
  d->Offset = m.Offset;
}

u32 SeedCatalogue(HriKx_v* ctx, u32 pool_index, const Catalogue& c) {
  JxKo__Ti_t* types = Hrx2_Tz__Jx_p(0, Tx_KyJy__Jy__Jx);
  if (!types) return ORV_NOT_FOUND;
  u32 r;
  JxKo__Ti_t* fields = DescriptorsRecord(ctx, &r);
  if (!fields) return r;

  // The descriptors collection: one group per row, member 0 first.
  const u32 id = TxVx_Make(0, JYKO_FIELDS_COLLECTION);
  const u32 descriptors = DescriptorCount(c);
  TaDx items{};
  items.ElementType = 331;
  items.KindWord = Tx_TiJy__JxKz_k;
  items.LayoutBits = 0x20;
  const KuTi__Pair item_pair{id, Tx_TiJy__JxKz_k};
  r = KuTi__Chz_Yz(ctx, &fields->JxKz_KuTi, &item_pair, KUTI_FLAGS_PACKAGE, sizeof(JyNo__Ti_t), descriptors,
                   descriptors, &items, pool_index);
  if (r) return r;
  TaDx groups{};
  groups.ElementType = JXRE_TYPE;
  groups.KindWord = Tx_TiJy__JxRe_k;
  const KuTi__Pair group_pair{id, Tx_TiJy__JxRe_k};
  r = KuTi__Chz_Yz(ctx, &fields->JxRe_KuTi, &group_pair, KUTI_FLAGS_PACKAGE, sizeof(JxRe__Ti_t), c.RowCount,
                   c.RowCount, &groups, pool_index);
  if (r) return r;
  const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(0, 1), JYKO_FIELDS_COLLECTION);
  memcpy(&fields->NameRef, &name, 8);
  fields->ItemType = fields->ItemTypeCopy = 331;

  // Lane 7 grows to hold the largest id.
  u32 most = 0;
  for (u32 i = 0; i < c.RowCount; ++i) most = c.Rows[i].Id + 1 > most ? c.Rows[i].Id + 1 : most;
  KuTi* lane = &types->JxKz_KuTi;
  if (lane->Most < most) {
    const KuTi__Pair lane_pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    r = KuTi__HrxKuHi__GyChyNy__Yz_q(ctx, lane, most, &lane_pair);
    if (r) return r;
    lane->Most = lane->Fo = most;
  }
  if (lane->ElementSize < sizeof(JyKo__Ti_t)) return ORV_WRONG_KIND;

  u32 next = 0;
  for (u32 i = 0; i < c.RowCount; ++i) {
    const CatalogueRow& row = c.Rows[i];
    const u32 count = CatalogueGroupCount(row);
    JxRe__Ti_t* g = (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxRe_KuTi, i);
    *g = {next, count, count, 0};
    // Numbers no member takes stay blank (zero) descriptors.
    memset(Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, next), 0, (size_t)count * fields->JxKz_KuTi.ElementSize);
    CatalogueDescribeWhole(row, (JyNo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, next));
    for (u32 k = 0; k < row.Members.Count; ++k) {
      const CatalogueMember& m = row.Members.First[k];
      CatalogueDescribeMember(m, (JyNo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, next + m.Number));
    }
    next += count;
    JyKo__Ti_t* t = (JyKo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(lane, row.Id);
    memset(t, 0, sizeof *t);
    const u64 type_name = Hrx0_Ta__ElementRefMake(TxVx_Make(0, 1), Tx_KyJy__Jy__Jx);
    memcpy(&t->NameRef, &type_name, 8);
    t->Groups[0] = Hrx0_Ta__ElementRefMake(id, i);
    t->Size = row.Size;
    t->Flags = CatalogueFlags(c.Rows, c.RowCount, row);
  }
  KuTi__Changed();  // records written in place
  return 0;
}

}  // namespace hrx1_to
