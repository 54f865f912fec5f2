#include "StoreFixture.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include "BoundedLookups.h"
#include "Hra6_Ku.h"
#include "TextValues.h"

namespace orvanta_test {

namespace {

void Name(void* record, u32 collection, u32 index) {
  const u64 name = Hrx0_Ta__ElementRefMake(collection, index);
  memcpy((u8*)record + 8, &name, 8);
}

}  // namespace

JxKo__Ti_t* StoreFixture::MakeCollection(u32 package, u32 c, u32 item_type, u32 item_size, u32 items, u32 groups,
                                         u8 layout_bits) {
  JxKo__Ti_t* jx = Collection(package, c);
  EXPECT_NE(jx, nullptr) << "collection " << c << " of package " << package;
  if (!jx) return nullptr;
  Name(jx, TxVx_Make(package, 1), c);
  jx->ItemType = jx->ItemTypeCopy = item_type;
  const u32 id = TxVx_Make(package, c);
  MakeCollectionBlock(&jx->JxKz_KuTi, id, item_type, Tx_TiJy__JxKz_k, item_size, items, layout_bits);
  if (groups) MakeCollectionBlock(&jx->JxRe_KuTi, id, JXRE_TYPE, Tx_TiJy__JxRe_k, sizeof(JxRe__Ti_t), groups);
  return jx;
}

void StoreFixture::MakeCollectionBlock(KuTi* b, u32 id, u32 type, u32 kind, u32 size, u32 count, u8 layout_bits) {
  TaDx layout{};
  layout.ElementType = type;
  layout.KindWord = kind;
  layout.LayoutBits = layout_bits;
  const KuTi__Pair pair{id, kind};
  EXPECT_EQ(KuTi__Chz_Yz(&Brain, b, &pair, KUTI_FLAGS_PACKAGE, size, count, count, &layout, 1), 0u);
}

void StoreFixture::MakePackage(u32 n) {
  TxKu__Header* h = Package(n);
  ASSERT_NE(h, nullptr);
  memset(h, 0, sizeof *h);
  h->Version = n << 22 | TXKU_VERSION;
  memcpy(h->Identifier, "QUILLENT_DATA_ID:011235813213455", 32);
  for (u32 s = 0; s < 32; ++s) {
    memset(h->Policy[s].Text, '?', 32);
    h->Policy[s].Two = 2, h->Policy[s].Eight = 8, h->Policy[s].Word = 0xFAC688;
  }
  h->Policy[29].Word = 0xE92488;
  // Collection 1's items: the collection records, the lane stride 608.
  TaDx records{};
  records.ElementType = JXKO_ITEM_TYPE;
  records.KindWord = Tx_TiJy__JxKo_k;
  const KuTi__Pair pair{TxVx_Make(n, 1), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &h->Collections, &pair, KUTI_FLAGS_PACKAGE, sizeof(JxKo__Ti_t), kCollections,
                         kCollections, &records, 1),
            0u);
  // Pool memory comes again as it was left: a record's descriptors start
  // never made (a save walks every named record's three of them).
  memset(h->Collections.Data, 0, sizeof(JxKo__Ti_t) * kCollections);
  JxKo__Ti_t* one = Collection(n, 1);
  Name(one, TxVx_Make(n, 1), 1);
  one->ItemType = one->ItemTypeCopy = JXKO_ITEM_TYPE;
  one->JxKz_KuTi = h->Collections;
  // Lanes 2-7 (lane 0 belongs to the brains, lane 1 is collection 1).
  for (u32 lane = 2; lane < 8; ++lane) {
    const u32 size = lane == 2 ? sizeof(JaKo__Ti_t) : sizeof(JxKo__Ti_t);
    JxKo__Ti_t* jx = MakeCollection(n, lane, HRX2_LANE_TYPES[lane], size, kLaneRecords, 0);
    ASSERT_NE(jx, nullptr);
    // Pool memory given back earlier comes again as it was left: a lane record
    // starts with its descriptors never made.
    memset(jx->JxKz_KuTi.Data, 0, (size_t)size * kLaneRecords);
    // The lane's items carry the lane kind, as the store's own loads name them.
    KuTi__BlockHeader* header = KuTi_Header(&jx->JxKz_KuTi);
    header->Owner = TxVx_Make(n, 0);
    header->OwnerKind = lane * 4;
    for (u32 g = 0; g < kLaneRecords; ++g) Name(Record(n, lane, g), TxVx_Make(n, 1), lane);
  }
  Name(Collection(n, 0), TxVx_Make(n, 1), 0);
}

void StoreFixture::GrowCollections(u32 n, u32 count) {
  TxKu__Header* h = Package(n);
  ASSERT_NE(h, nullptr);
  const u32 old = h->Collections.Fo;
  const KuTi__Pair pair{TxVx_Make(n, 1), Tx_TiJy__JxKz_k};
  // The growth sets the counts and record 1's descriptor before it
  // publishes the records: other brains of a test may be looking them up.
  ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, &h->Collections, count, &pair), 0u);
  memset(h->Collections.Data + old * sizeof(JxKo__Ti_t), 0, (count - old) * sizeof(JxKo__Ti_t));
}

std::map<std::pair<u32, u32>, std::vector<u8>> StoreFixture::PackageBlocks(u32 n) {
  std::map<std::pair<u32, u32>, std::vector<u8>> out;
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(n, 0);
  while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
    const u32 lane = KiTo_KyJy(it.Kind), sub = KiTo_VeJy(it.Kind);
    if (sub == 0 || (lane == 1 && TxVx_Index(it.Id) == 1)) continue;
    if (KuTi_StorageClass(d->Flags) >= 6 || !d->Most) continue;
    u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, 0, 0);
    EXPECT_NE(e, nullptr) << std::hex << it.Id << " " << it.Kind;
    if (!e) continue;
    out[{it.Id, it.Kind}] = std::vector<u8>(e, e + (u64)d->ElementSize * d->Most);
  }
  return out;
}

void StoreFixture::UnloadPackage(u32 n) {
  std::vector<KuTi*> all;
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(n, 0);
  while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) all.push_back(d);
  // The collection records go last, with what their moves left in use: the
  // other descriptors lie in them. A lane's records take theirs too.
  KuTi records = Package(n)->Collections;
  for (KuTi* d : all) {
    if (records.Data && d->Data == records.Data) continue;
    if (hrx2_tz::LaneRecords(d, n))
      Hrx2_Tz__RecordsChx(&Brain, d);
    else
      KuTi__HrxChx(&Brain, d);
  }
  Hrx2_Tz__RecordsChx(&Brain, &records);
  memset(Package(n), 0, sizeof(TxKu__Header));
  // The memory is retired: back in the pool at the test thread's quiet
  // point, which holds nothing of the package any more.
  Hrx2_Tz__QuietPoint(&Brain);
}

JxKo__Ti_t* StoreFixture::MakeTreeCollection(u32 package, u32 c, u32 item_type, u32 item_size, u32 items) {
  JxKo__Ti_t* jx = MakeCollection(package, c, item_type, item_size, items, 0);
  if (!jx) return nullptr;
  TaDx tree{};
  tree.ElementType = item_type;
  tree.KindWord = Tx_TiJy__JxKz_k;
  tree.Parts = 1;
  const KuTi__Pair pair{TxVx_Make(package, c), Tx_TiJy__JxKz_k};
  jx->JxKz_KuTi = KuTi{};
  EXPECT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxKz_KuTi, &pair, KUTI_FLAGS_PACKAGE, item_size, items, items, &tree, 1), 0u);
  return jx;
}

void StoreFixture::StoreFiles(const std::string& folder, std::initializer_list<u32> packages) {
  constexpr u32 kNames = 20;
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(folder.c_str());
  JxKo__Ti_t* files = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 4, 0);
  ASSERT_NE(files, nullptr);
  files->JxKz_KuTi.Most = files->JxKz_KuTi.Fo = 0;
  JxKo__Ti_t* names = MakeCollection(1, kNames, DRUVY_ITEM_TYPE, 1, 0, 1);
  ASSERT_NE(names, nullptr);
  names->JxRe_KuTi.Most = names->JxRe_KuTi.Fo = 0;
  for (u32 n : packages) {
    KeysUpTo(n);
    if (HasFatalFailure()) return;
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(n);
    for (u8* handle : {key->Handle, key->Handle2}) {
      const std::string name = "store" + std::to_string(n) + (handle == key->Handle ? ".dm" : ".dmc");
      memset(handle, 0, TXKU_HANDLE_BYTES);
      u64 text = DruVy_Make(TxVx_Make(1, kNames), 0), where = text;
      ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &text, name.c_str(), 0xFFFE), 0u);
      ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &where, folder.c_str(), 0xFFFE), 0u);
      const u32 kind = HRA6_REQUEST_FILE;
      memcpy(handle + 8, &text, 8);
      memcpy(handle + 16, &where, 8);
      memcpy(handle + 36, &kind, 4);
    }
  }
}

void StoreFixture::CloseStoreFiles(u32 n) {
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(n);
  if (!key) return;
  Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)key->Handle);
  Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)key->Handle2);
}

void StoreFixture::CloseStoreFiles(std::initializer_list<u32> packages) {
  for (u32 n : packages) CloseStoreFiles(n);
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
}

void StoreFixture::KeysUpTo(u32 n) {
  KuTi* keys = &Collection(1, 9)->JxKz_KuTi;
  if (keys->Most > n) return;
  const KuTi__Pair pair{TxVx_Make(1, 9), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, keys, n + 1, &pair), 0u);
  memset(keys->Data + (size_t)keys->Most * keys->ElementSize, 0, (size_t)(n + 1 - keys->Most) * keys->ElementSize);
  keys->Most = keys->Fo = n + 1;
  KuTi__Changed();
}

void StoreFixture::SetUp() {
  RecordingEnv::SetUp();
  // Every test's pool is fresh memory, as in a new process: without a fixed
  // threshold the allocator hands the next test the heap memory the last
  // test's pool left, and records the fixture never writes would carry that
  // test's bytes (gates, block descriptors) into this one.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  Hri1_Sz__HriKx__Ya(&Brain, 2);
  SyKi_l.Tick = 3;
  // The pool registry: three 76-byte rows (row 0 unused, row 2 without a
  // region until a test makes a second pool there) on the heap; the pool
  // cannot hold its own row.
  PoolRows = (u8*)calloc(kPoolRows, HRX6_POOL_ROW);
  PoolTable.JxKz_KuTi.ElementSize = HRX6_POOL_ROW;
  PoolTable.JxKz_KuTi.Most = PoolTable.JxKz_KuTi.Fo = PoolTable.JxKz_KuTi.HrxKuHi = kPoolRows;
  PoolTable.JxKz_KuTi.Data = PoolRows;
  SyKi_l.PoolRegistry = &PoolTable;
  Pool = Hrx6_Ku__BreKo_p(1);
  ASSERT_NE(Pool, nullptr);
  ASSERT_EQ(Hrx6_Ku__BreKo__Chz_Yz_wq(&Brain, Pool, 1, kPoolBytes, kPoolBytes), 0u);
  // The package registry: packages 0 to 6, of which 0, 1 and 5 are loaded.
  TaDx rows{};
  const KuTi__Pair registry{TxVx_Make(0, 2), Tx_TiJy__JxKz_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &PackageTable.JxKz_KuTi, &registry, 0, sizeof(TxKu__Header), 7, 7, &rows, 1), 0u);
  PackageTable.JxKz_KuTi.Most = 7;
  SyKi_l.PackageRegistry = &PackageTable;
  for (u32 n : {0u, 1u, 5u}) MakePackage(n);
  // Package 1's key records (collection 9): one per package, selector 0.
  JxKo__Ti_t* keys = MakeCollection(1, 9, 900, sizeof(TxKu__CheKz_t), 6, 0);
  ASSERT_NE(keys, nullptr);
  // Package 5's grouped collection: 3 groups over 10 items of 24 bytes.
  JxKo__Ti_t* grouped = MakeCollection(5, kGrouped, kGroupedItemType, 24, 10, 3, 0x20);
  ASSERT_NE(grouped, nullptr);
  const JxRe__Ti_t groups[3] = {{0, 4, 4, 0}, {4, 3, 3, 0}, {7, 3, 3, 0}};
  memcpy(grouped->JxRe_KuTi.Data, groups, sizeof groups);
  for (u32 i = 0; i < 10; ++i) memset(grouped->JxKz_KuTi.Data + 24 * i, (int)(i + 1), 24);
  // The value descriptors and the type record whose field group is group 1.
  JxKo__Ti_t* fields = MakeCollection(5, kFields, 331, 64, 6, 2, 0x20);
  ASSERT_NE(fields, nullptr);
  const JxRe__Ti_t field_groups[2] = {{0, 2, 2, 0}, {2, 4, 4, 0}};
  memcpy(fields->JxRe_KuTi.Data, field_groups, sizeof field_groups);
  JxKo__Ti_t* types = Collection(5, 7);
  const KuTi__Pair type_lane{TxVx_Make(5, 0), 28};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, kTypeIndex + 1, &type_lane), 0u);
  types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = kTypeIndex + 1;
  JyKo__Ti_t* type = (JyKo__Ti_t*)Record(5, 7, kTypeIndex);
  ASSERT_NE(type, nullptr);
  memset(type, 0, sizeof *type);
  Name(type, TxVx_Make(5, 1), 7);
  type->Groups[0] = Hrx0_Ta__ElementRefMake(TxVx_Make(5, kFields), 1);
}

void StoreFixture::TearDown() {
  // As the system's stop does: what the file records keep on the heap.
  Hra6_Ku__FileRecordsStop(&Brain);
  if (Pool) Hrx6_Ku__BreKo__Chx(Pool);
  // The test's other threads have ended: the region, and what else went
  // back meanwhile, is due at this thread's quiet point.
  Hrx2_Tz__QuietPoint(&Brain);
  free(PoolRows);
  Hri1_Sz__HriKx__Yi(&Brain);
  RecordingEnv::TearDown();
}

}  // namespace orvanta_test
