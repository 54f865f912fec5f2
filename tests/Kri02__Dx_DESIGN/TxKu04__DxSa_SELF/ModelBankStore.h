// The builder store with collections 15-110 standing in for the earlier steps
// of the study build, so that step 7 finds 111 as its next index; readers of
// bank items, tree nodes, groups and names of the study's collections.
#pragma once

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "BuilderStore.h"
#include "ModelBanks.h"

namespace orvanta_test {

class ModelBankStore : public BuilderStore {
 protected:
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = BuilderStore::TypeSizes();
    sizes.push_back({379u, 344u});
    sizes.push_back({556u, 116u});
    return sizes;
  }
  // Reports are recorded and return, so a test sees the step's way out.
  void SetUp() override {
    BuilderStore::SetUp();
    Launch.Fatal = RecordFatal;
  }
  // Collections made until the next index is `next`.
  void Before(u32 next) {
    while (Count() < next)
      ASSERT_NE(KriChe__Jx_Chz__TiHo__Jx_Cap(&Brain, "Earlier", "Earlier step", "Earlier^HxHo", 39, 4, 0, nullptr,
                                             nullptr, nullptr),
                0u);
  }
  void Step() { JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri(&Brain); }
  // The step run where it belongs, without a report or status.
  void StepDone() {
    Before(111);
    Step();
    ASSERT_TRUE(FatalRecords().empty()) << FatalRecords().front().Text;
    ASSERT_EQ(Brain.Status, 0) << All();
  }

  const KuTi& Items(u32 index) { return Study(index)->JxKz_KuTi; }
  const KuTi& Groups(u32 index) { return Study(index)->JxRe_KuTi; }
  const u8* Item(u32 index, u32 k) { return (const u8*)Hrx2_Tz__KuTi_Ti_p(&Items(index), k); }
  template <typename T>
  T At(u32 index, u32 k, u32 offset) {
    T v;
    memcpy(&v, Item(index, k) + offset, sizeof v);
    return v;
  }
  TiGwe Node(u32 index, u32 k) { return At<TiGwe>(index, k, Items(index).NodeOffset); }
  u64 Ref(u32 index, u32 k) { return Hrx0_Ta__ElementRefMake(kStudyBase | index, k); }
  // The group holding item k (0xFFFFFFFF when none does).
  u32 GroupOf(u32 index, u32 k) {
    const KuTi& g = Groups(index);
    for (u32 i = 0; i < g.Fo; ++i) {
      const JxRe__Ti_t* r = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&g, i);
      if (r && k >= r->FirstItem && k < r->FirstItem + r->ItemCount) return i;
    }
    return 0xFFFFFFFF;
  }
  // Form 1 short name, 2 title, 4 description (without its closing mark) of
  // the name text a text-row loader gave item k.
  std::string Form(u32 index, u32 k, u32 form) {
    const u64 views[] = {0, 0x100003001ull, 0x100005001ull, 0, 0x100009001ull};
    const Hre7_Me__TextView view = Hre7_Me__View(views[form]);
    std::string out(2048, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), At<u64>(index, k, 0));
    out.resize(n ? n - 1 : 0);
    return out;
  }
  // The entry text part of a collection's name (form 1 short name, 2 title).
  std::string Entry(u32 index, u32 form) {
    const Hre7_Me__TextView view = Hre7_Me__View(form == 1 ? 0x100003001ull : 0x100005001ull);
    std::string out(512, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), Study(index)->NameRef);
    out.resize(n ? n - 1 : 0);
    return out;
  }
};

}  // namespace orvanta_test
