// A built attic saved to real files, unloaded and opened again: every block
// reads back byte for byte, the typed description and the parser's texts
// included.
#include <map>
#include <string>

#include "AtticStore.h"
#include "Hre5_Kwy.h"
#include "StoreFiles.h"

namespace orvanta_test {
namespace {

class AtticRoundTrip : public AtticFiles {
 protected:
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
};

TEST_F(AtticRoundTrip, EveryBlockAndTheDialogTextsReadBackAfterReopening) {
  Build();
  ASSERT_EQ(Brain.Status, 0) << All();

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
  // The walk reaches the short lane records' blocks: chronologies, beliefs,
  // the scene and its things.
  for (u32 kind : {17u, 21u, 22u, 23u, 25u}) EXPECT_EQ(before.count({kBase, kind}), 1u) << kind;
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
