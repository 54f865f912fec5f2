// A built attic saved to real files, unloaded and opened again: every block
// reads back byte for byte, the typed description and the parser's texts
// included.
#include <sys/stat.h>

#include <map>
#include <string>

#include "AtticStore.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "OrvantaTest.h"
#include "StoreFiles.h"

namespace orvanta_test {
namespace {

class AtticRoundTrip : public AtticStore {
 protected:
  void SetUp() override {
    AtticStore::SetUp();
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Root.Path.c_str());
    Folder = Root.Path + "/attic";
    mkdir(Folder.c_str(), 0700);
    // The open-file records the handles use.
    JxKo__Ti_t* files = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 4, 0);
    ASSERT_NE(files, nullptr);
    files->JxKz_KuTi.Most = files->JxKz_KuTi.Fo = 0;
    // Package 1's key records reach package 6.
    KuTi* keys = &Collection(1, 9)->JxKz_KuTi;
    const KuTi__Pair pair{TxVx_Make(1, 9), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, keys, kAttic + 1, &pair), 0u);
    memset(keys->Data + (size_t)keys->Most * keys->ElementSize, 0, (size_t)(kAttic + 1 - keys->Most) * keys->ElementSize);
    keys->Most = keys->Fo = kAttic + 1;
    KuTi__Changed();
  }
  void TearDown() override {
    CloseFiles();
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    AtticStore::TearDown();
  }
  TxKu__CheKz_t* Key() { return Hrx2_Tz__TxKu__CheKz_p(kAttic); }
  // A handle naming a file of the temporary folder; its texts live in the
  // editor store's text collection, which stays loaded.
  void SetHandle(u8* h, const std::string& name) {
    memset(h, 0, TXKU_HANDLE_BYTES);
    u64 n = DruVy_Make(TxVx_Make(5, kTexts), 0), f = n;
    Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &n, name.c_str(), 0xFFFE);
    Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &f, Folder.c_str(), 0xFFFE);
    const u32 kind = 6;
    memcpy(h + 8, &n, 8);
    memcpy(h + 16, &f, 8);
    memcpy(h + 36, &kind, 4);
  }
  void CloseFiles() {
    if (!Key()) return;
    Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle);
    Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle2);
  }
  void Unload() {
    std::vector<KuTi*> all;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kAttic, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) all.push_back(d);
    for (KuTi* d : all) KuTi__HrxChx(&Brain, d);
    memset(Package(kAttic), 0, sizeof(TxKu__Header));
    CloseFiles();
  }
  // Every element's bytes of every block, by identifier pair; the record
  // arrays hold addresses and are left out.
  std::map<std::pair<u32, u32>, std::vector<u8>> Dump() {
    std::map<std::pair<u32, u32>, std::vector<u8>> out;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kAttic, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      if (KiTo_VeJy(it.Kind) == 0 || (KiTo_KyJy(it.Kind) == 1 && TxVx_Index(it.Id) == 1) || !d->Most) continue;
      u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, 0, 0);
      EXPECT_NE(e, nullptr) << std::hex << it.Id << " " << it.Kind;
      if (e) out[{it.Id, it.Kind}] = std::vector<u8>(e, e + (size_t)d->ElementSize * d->Most);
    }
    return out;
  }
  std::string Whole(u64 reference) { return Part(reference, 0x1000FF001ull); }
  TempDir Root;
  std::string Folder;
};

TEST_F(AtticRoundTrip, EveryBlockAndTheDialogTextsReadBackAfterReopening) {
  Build();
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_NE(Key(), nullptr);
  SetHandle(Key()->Handle, "attic.dm");
  SetHandle(Key()->Handle2, "attic.dmc");

  // A 128-line description in the typed line, the parser's texts full.
  const TypingTextRecord* row = (const TypingTextRecord*)Item(DxDi__DruSmz__Jx, 0);
  std::string description;
  for (u32 i = 0; i < 128; ++i) description += "Add item called Answer" + std::to_string(i) + ". Hide this.\n";
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(row->TypedLine), DruVy_Group(row->TypedLine),
                           description.c_str(), &view);
  for (u32 k = 0; k < 4; ++k) {
    std::vector<SkzDru_t> full(16384, (SkzDru_t)('a' + k));
    Hrx2_Tz__DruVy__Chy_SkzDru__Fo_wu(&Brain, DruVy_Collection(row->ParserTexts[k]), DruVy_Group(row->ParserTexts[k]),
                                      full.data(), (u32)full.size());
  }
  const std::string typed = Whole(row->TypedLine);
  ASSERT_EQ(typed.size(), description.size());
  u32 parser_lengths[4];
  for (u32 k = 0; k < 4; ++k) {
    KriChe__Hrx1_To__DruVy_p(&Brain, row->ParserTexts[k], &parser_lengths[k], nullptr);
    EXPECT_EQ(parser_lengths[k], 16384u);
  }

  const auto before = Dump();
  ASSERT_GE(before.size(), 20u);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kAttic), 0u) << All();
  Unload();
  ASSERT_EQ(TxKu__Avail_yes(&Brain, kAttic), 0u);
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kAttic), 0u) << All();
  const auto after = Dump();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [pair, bytes] : before) {
    auto it = after.find(pair);
    ASSERT_NE(it, after.end()) << std::hex << pair.first << " " << pair.second;
    EXPECT_TRUE(it->second == bytes) << std::hex << pair.first << " " << pair.second;
  }
  EXPECT_EQ(Package(kAttic)->Collections.Fo, DXDI_COUNT);
  row = (const TypingTextRecord*)Item(DxDi__DruSmz__Jx, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Whole(row->TypedLine), typed);
  EXPECT_EQ(Whole(row->History), "No history yet...!");
  for (u32 k = 0; k < 4; ++k) {
    u32 length = 0;
    const u8* text = KriChe__Hrx1_To__DruVy_p(&Brain, row->ParserTexts[k], &length, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, parser_lengths[k]);
    EXPECT_EQ(text[0], 'a' + k);
  }
}

}  // namespace
}  // namespace orvanta_test
