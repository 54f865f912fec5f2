// A package with real store files: package 5 of the store fixture filled
// with array, list, tree, grouped and text collections (over 5,000 items in
// more than 20 collections) plus one block of storage class 4 and one of
// class 6; its key record names "pkg5.dm" and "pkg5.dmc" in a temporary
// folder through text values, and the settings record names fallback folders.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include <sys/stat.h>
#include "Hrx0_Ta.h"
#include "Hrx3_Gu.h"
#include "OrvantaTest.h"
#include "StoreFixture.h"

namespace orvanta_test {

// Takes all of pool 1's memory into taken, the largest chunks first (so
// that no chunk is split and the pool is whole again once they are back).
inline void TakeAllOfPool(HriKx_v* brain, std::vector<KuTi>* taken) {
  for (u32 size = 1u << 30; size >= 16; size /= 2)
    for (;;) {
      KuTi d{};
      d.PoolIndex = 1;
      d.ElementSize = 1;
      d.HrxKuHi = size;
      const KuTi__Pair owner{TxVx_Make(2, 1), Tx_TiJy__JxKz_k};
      if (KuTi__HrxChz_Yz(brain, &d, &owner) != 0) break;
      taken->push_back(d);
    }
}

class StorePackage : public StoreFixture {
 protected:
  static constexpr u32 kN = 5;
  static constexpr u32 kTexts = 20;      // package 1's text collection
  static constexpr u32 kSettings = 19;   // package 1's settings collection
  static constexpr u32 kClass4 = 28, kClass6 = 29, kTextValues = 30;
  // Two folders inside one the system counts as its own.
  struct Folder {
    std::string Path;
    std::string operator/(const std::string& name) const { return Path + "/" + name; }
  };
  TempDir Root;
  Folder Dir, Fallback;
  std::string Store, Companion;  // paths
  u32 TextBytes = 0, TextCount = 0;

  void SetUp() override;
  void TearDown() override;

  TxKu__CheKz_t* Key() { return Hrx2_Tz__TxKu__CheKz_p(kN); }
  // A text value in package 1's text collection: its reference.
  u64 Text(const std::string& utf8);
  void SetHandle(u8* handle, const std::string& name, const std::string& folder, u32 kind = 6);
  void SetFallbacks(const std::string& store_folder, const std::string& companion_folder);
  // Gives back every block of package 5 and clears its row: not loaded.
  void Unload();
  // Every plain block's bytes by identifier pair, walking (and loading) them all.
  std::map<std::pair<u32, u32>, std::vector<u8>> Blocks();
  // Closes both handles' files (a process would, before reopening).
  void CloseFiles();
  std::vector<u8> Bytes(const std::string& path);
  void Put(const std::string& path, const std::vector<u8>& bytes);
  // The brain's working state names package 5 (identifier id): mind ->
  // situation item -> editor item of package 1's collection `situations`,
  // whose u32 at byte 8 is the identifier. Tests set Brain.Mind back to null.
  void WorkOn(u32 situations, u32 id);
  u8 WorkingMind[sizeof(JzKo__Ti_t)] = {};
};

}  // namespace orvanta_test

// ---- Implementation --------------------------------------------------------

#include <fcntl.h>
#include <string.h>
#include <unistd.h>
#include <fstream>

namespace orvanta_test {

namespace {

constexpr u32 kTextRoom = 8192;

void Fill(KuTi* d, u32 seed) {
  std::mt19937 rng(seed);
  for (u64 i = 0; i < (u64)d->ElementSize * d->Most; ++i) d->Data[i] = (u8)rng();
}

// A doubly linked list (or a chain-shaped tree) over the block's elements.
template <typename L, u32 kNone>
void Link(KuTi* d) {
  for (u32 i = 0; i < d->Most; ++i) {
    L l{};
    l.Left = i ? i - 1 : kNone;
    l.Right = i + 1 < d->Most ? i + 1 : kNone;
    l.State = i & 1;
    l.Self = i;
    memcpy(d->Data + (u64)i * d->ElementSize + d->TuKz__Ge_su, &l, sizeof l);
  }
  d->IndexHead = 0;
}

}  // namespace

inline u64 StorePackage::Text(const std::string& utf8) {
  JxKo__Ti_t* c = Collection(1, kTexts);
  SkzDru_t buf[1024];
  Hre7_Me__DecoderState state{};
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
  const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(&Brain, buf, sizeof buf, utf8.c_str(), (u32)utf8.size(), &state,
                                                    &view);
  EXPECT_LT(TextBytes + n, kTextRoom);
  memcpy(c->JxKz_KuTi.Data + TextBytes, buf, n);
  JxRe__Ti_t g{TextBytes, n, n, 0};
  memcpy(c->JxRe_KuTi.Data + 16 * TextCount, &g, sizeof g);
  TextBytes += n;
  return Hrx0_Ta__ElementRefMake(TxVx_Make(1, kTexts), TextCount++);
}

inline void StorePackage::SetHandle(u8* h, const std::string& name, const std::string& folder, u32 kind) {
  memset(h, 0, TXKU_HANDLE_BYTES);
  const u64 n = Text(name), f = Text(folder);
  memcpy(h + 8, &n, 8);
  memcpy(h + 16, &f, 8);
  memcpy(h + 36, &kind, 4);
}

inline void StorePackage::SetFallbacks(const std::string& store_folder, const std::string& companion_folder) {
  u8* settings = (u8*)Hrx2_Tz__JxKz_p(1, kSettings, 0);
  ASSERT_NE(settings, nullptr);
  const u64 a = store_folder.empty() ? 0 : Text(store_folder);
  const u64 b = companion_folder.empty() ? 0 : Text(companion_folder);
  memcpy(settings + 232, &a, 8);
  memcpy(settings + 240, &b, 8);
}

inline void StorePackage::SetUp() {
  StoreFixture::SetUp();
  Dir.Path = Root / "main";
  Fallback.Path = Root / "fallback";
  mkdir(Dir.Path.c_str(), 0700);
  mkdir(Fallback.Path.c_str(), 0700);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Root.Path.c_str());
  JxKo__Ti_t* files = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 4, 0);
  ASSERT_NE(files, nullptr);
  files->JxKz_KuTi.Most = files->JxKz_KuTi.Fo = 0;
  ASSERT_NE(MakeCollection(1, kTexts, 11, 1, kTextRoom, 256), nullptr);
  ASSERT_NE(MakeCollection(1, kSettings, 900, 256, 1, 0), nullptr);
  Store = Dir / "pkg5.dm";
  Companion = Dir / "pkg5.dmc";
  SetHandle(Key()->Handle, "pkg5.dm", Dir.Path);
  SetHandle(Key()->Handle2, "pkg5.dmc", Dir.Path);
  Key()->DisplayName = Text("Package Five");
  SetFallbacks(Fallback.Path, Fallback.Path);
  // Arrays of several element sizes.
  const u32 sizes[] = {8, 16, 24, 64, 4, 1, 40, 128};
  u32 c = 8, made = 0;
  for (; c <= 25; ++c) {
    if (c == 9) continue;
    const u32 size = sizes[c % 8];
    u8 layout = 0;
    if (c % 3 == 1) layout = 1;       // 16-bit links (list)
    else if (c % 3 == 2) layout = 2;  // 32-bit links (tree-shaped)
    if (size < 24) layout = 0;
    JxKo__Ti_t* jx = MakeCollection(kN, c, 700 + c, size, 300, c % 4 == 0 ? 10 : 0, layout);
    ASSERT_NE(jx, nullptr);
    Fill(&jx->JxKz_KuTi, c);
    if (jx->JxKz_KuTi.TuKz__Ge_su) {
      if (layout == 1) Link<TuKz__16_t, TUKZ_NONE16>(&jx->JxKz_KuTi);
      else Link<TuKz__32_t, TUKZ_NONE32>(&jx->JxKz_KuTi);
    }
    if (jx->JxRe_KuTi.Data)
      for (u32 g = 0; g < 10; ++g) {
        JxRe__Ti_t gr{30 * g, 30, 30, 0};
        memcpy(jx->JxRe_KuTi.Data + 16 * g, &gr, 16);
      }
    made += 300;
  }
  // Storage classes 4 and 6.
  for (u32 k : {kClass4, kClass6}) {
    JxKo__Ti_t* jx = MakeCollection(kN, k, 800 + k, 32, 50, 0);
    ASSERT_NE(jx, nullptr);
    jx->JxKz_KuTi.Flags = (u16)((KUTI_FLAGS_PACKAGE & ~0xE0u) | ((k == kClass4 ? 4u : 6u) << 5));
    memset(jx->JxKz_KuTi.Data, k == kClass4 ? 0x44 : 0x66, 32 * 50);
  }
  // A text collection of the package itself.
  JxKo__Ti_t* texts = MakeCollection(kN, kTextValues, 11, 1, 4000, 200);
  ASSERT_NE(texts, nullptr);
  for (u32 g = 0; g < 200; ++g) {
    JxRe__Ti_t gr{20 * g, 12, 20, 0};
    memcpy(texts->JxRe_KuTi.Data + 16 * g, &gr, 16);
    memset(texts->JxKz_KuTi.Data + 20 * g, 'a' + g % 26, 20);
  }
  TxKu__Header* h = Package(kN);
  h->Collections.Fo = 32;
  ASSERT_GE(made, 5000u);
}

inline void StorePackage::CloseFiles() {
  Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle);
  Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle2);
}

inline void StorePackage::TearDown() {
  CloseFiles();
  free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
  StoreFixture::TearDown();
}

inline void StorePackage::Unload() {
  UnloadPackage(kN);
  CloseFiles();
}

inline std::map<std::pair<u32, u32>, std::vector<u8>> StorePackage::Blocks() { return PackageBlocks(kN); }

inline void StorePackage::WorkOn(u32 situations, u32 id) {
  ASSERT_NE(MakeCollection(1, situations, 700, 64, 2, 0), nullptr);
  const u32 items = TxVx_Make(1, situations);
  const u64 situation = Hrx0_Ta__ElementRefMake(items, 0), editor = Hrx0_Ta__ElementRefMake(items, 1);
  memcpy(WorkingMind + 16, &situation, 8);
  memcpy((u8*)Hrx2_Tz__JxKz_p(1, situations, 0) + 16, &editor, 8);
  memcpy((u8*)Hrx2_Tz__JxKz_p(1, situations, 1) + 8, &id, 4);
  Brain.Mind = (JzKo__Ti_t*)WorkingMind;
}

inline std::vector<u8> StorePackage::Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<u8>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void StorePackage::Put(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

}  // namespace orvanta_test
