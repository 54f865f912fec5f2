// The editor store with a package registry of eight rows and an editor record
// of its full 264 bytes, so that the skeleton can be laid into any of the
// rows the way the create operation does: the editor names the package.
#pragma once

#include <string.h>

#include <string>

#include "../Hrx0_Ta/EditorStore.h"
#include "Hrx7_Trz.h"

namespace orvanta_test {

class SkeletonStore : public EditorStore {
 protected:
  static constexpr u32 kRows = 18, kOwnEditors = 29;

  // The package-number value (type 163, one 32-bit word) besides the
  // editor store's own types.
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = EditorStore::TypeSizes();
    sizes.push_back({163u, 8u});
    return sizes;
  }
  void SetUp() override {
    EditorStore::SetUp();
    const KuTi__Pair pair{TxVx_Make(0, 2), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &PackageTable.JxKz_KuTi, kRows, &pair), 0u);
    const u32 old = PackageTable.JxKz_KuTi.Most;
    memset(PackageTable.JxKz_KuTi.Data + old * sizeof(TxKu__Header), 0, (kRows - old) * sizeof(TxKu__Header));
    PackageTable.JxKz_KuTi.Most = PackageTable.JxKz_KuTi.Fo = kRows;
    KuTi__Changed();
    // The mind's editor becomes item 1 of a collection of real editor records.
    MakeCollection(5, kOwnEditors, 365, sizeof(Hrx7_Trz__SuSpe_t), 2, 0);
    const u32 editors = TxVx_Make(5, kOwnEditors);
    const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
    u8* item0 = Record(5, kOwnEditors, 0);
    memset(item0, 0, sizeof(Hrx7_Trz__SuSpe_t));
    memcpy(item0 + 16, &second, 8);
    memcpy(Mind + 16, &first, 8);
    Own = (Hrx7_Trz__SuSpe_t*)Record(5, kOwnEditors, 1);
    memset(Own, 0, sizeof *Own);
    memcpy(Own, Editor, 256);
  }
  // Points the editor at package n.
  void Current(u32 n) { Own->Stamp = n << 22 | 0x4481; }
  std::string Text(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    std::string out(4096, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), reference);
    out.resize(n ? n - 1 : 0);
    return out;
  }
  Hrx7_Trz__SuSpe_t* Own = nullptr;
};

}  // namespace orvanta_test
