// The fixture package of the study-build benchmarks: the skeleton store with
// the study's two files in a temporary folder and the study current, ready
// for the build entry; closing the study lets the next build make it anew.
#pragma once

#include <string.h>

#include <utility>
#include <vector>

#include "../tests/Kri02__Dx_DESIGN/TxKu04__DxSa_SELF/BuilderStore.h"
#include "StoreFilesPeer.h"
#include "TxKu04__DxSa_SELF.h"

class StudyBenchStore : public orvanta_test::SkeletonStore {
 public:
  orvanta_test::TempDir Root;
  BenchTexts Names;

  void TestBody() override {}
  u32 TypeRecords() const override { return 900; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = SkeletonStore::TypeSizes();
    for (auto ts : orvanta_test::StudyTypeSizes()) sizes.push_back(ts);
    return sizes;
  }
  HriKx_v* Ctx() { return &Brain; }
  using orvanta_test::StoreFixture::MakeCollection;  // for BenchFileTables

  void Prepare() {
    SetUp();
    BenchFileTables(*this, Root.Path);
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(TXKU_STUDY);
    Names.Handle(&Brain, Collection(1, 20), key->Handle, "study.dm", Root.Path);
    Names.Handle(&Brain, Collection(1, 20), key->Handle2, "study.dmc", Root.Path);
    Current(TXKU_STUDY);
  }
  // One build and save of a study not loaded with the given steps: 0 failures.
  bool Once(const KriChe__DxSa__Step* steps = KriChe__DxSa__Steps) {
    Brain.Status = 0;
    return KriChe__DxSa__Build(&Brain, steps, 15) == 0 && Brain.Status == 0 &&
           Package(TXKU_STUDY)->Collections.Fo == DXSA_COLLECTION_COUNT;
  }
  void Close() {
    Current(TXKU_STUDY);
    Hrx5_Ji__JiWxTra__TxTi__Gru(&Brain, HRX2_CELL_CLOSE.Row, HRX2_CELL_CLOSE.Column);
    Brain.Status = 0;
  }
};
