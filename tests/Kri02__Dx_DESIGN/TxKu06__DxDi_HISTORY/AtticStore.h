// A store in which the attic can be built for real: the skeleton store with
// package 0's type lane grown past the attic's types, the save cell recording
// the packages it is asked to save (the round trip saves through the store
// files itself).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/SkeletonStore.h"
#include "Hra6_Ku.h"
#include "OrvantaTest.h"
#include "TxKu06__DxDi_HISTORY.h"

namespace orvanta_test {

class AtticStore : public SkeletonStore {
 protected:
  static constexpr u32 kAttic = TXKU_ATTIC, kBase = TXKU_ATTIC_BASE;

  u32 TypeRecords() const override { return 900; }
  void SetUp() override {
    SkeletonStore::SetUp();
    Saves().clear();
    SavedCell = Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Save);
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, SavedCell);
    SkeletonStore::TearDown();
  }
  static std::vector<u32>& Saves() {
    static std::vector<u32> saves;
    return saves;
  }
  static u64 Save(HriKx_v* ctx) {
    u32 n;
    memcpy(&n, Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Data, 4);
    Saves().push_back(n);
    return 0;
  }

  // Makes package 6 with its skeleton, as the entry's first step does.
  void Create() {
    Current(kAttic);
    ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(&Brain), 0u);
  }
  void Build() {
    Current(kAttic);
    JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz(&Brain);
  }

  JxKo__Ti_t* Box(u32 c) { return Collection(kAttic, c); }
  const KuTi& Items(u32 c) { return Box(c)->JxKz_KuTi; }
  const u8* Item(u32 c, u32 i) { return Record(kAttic, c, i); }
  // Sub-block `sub` of record 0 of lane `lane`, and its element i.
  const KuTi* LaneBlock(u32 lane, u32 sub) {
    u8* r = Record(kAttic, lane, 0);
    return r ? TxKo_KuTi(r, sub) : nullptr;
  }
  const u8* LaneElement(u32 lane, u32 sub, u32 i) {
    const KuTi* b = LaneBlock(lane, sub);
    return b ? (const u8*)Hrx2_Tz__KuTi_Ti_p(b, i) : nullptr;
  }
  // One part of an entry text (0x3001 name, 0x5001 title, 0x9001 description).
  std::string Part(u64 reference, u64 view_word) {
    const Hre7_Me__TextView view = Hre7_Me__View(view_word);
    std::string out(1 << 17, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), reference);
    out.resize(n ? n - 1 : 0);
    return out;
  }
  std::string Name(u64 reference) { return Part(reference, 0x100003001ull); }
  u32 Room(u64 reference) {
    u32 length = 0, room = 0;
    KriChe__Hrx1_To__DruVy_p(&Brain, reference, &length, &room);
    return room;
  }
  template <class T>
  static T At(const u8* row, u32 offset) {
    T v;
    memcpy(&v, row + offset, sizeof v);
    return v;
  }
  JiWx__Handler SavedCell = nullptr;
};

// The attic with real store files: its key record names "attic.dm" and
// "attic.dmc" in a temporary folder (texts of the editor store, which stays
// loaded), so save-all and open work on files.
class AtticFiles : public AtticStore {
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
    KeysUpTo(kAttic);
    if (HasFatalFailure()) return;
    SetHandle(Key()->Handle, "attic.dm");
    SetHandle(Key()->Handle2, "attic.dmc");
  }
  void TearDown() override {
    CloseFiles();
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    AtticStore::TearDown();
  }
  TxKu__CheKz_t* Key() { return Hrx2_Tz__TxKu__CheKz_p(kAttic); }
  void SetHandle(u8* h, const std::string& name) {
    memset(h, 0, TXKU_HANDLE_BYTES);
    u64 n = DruVy_Make(TxVx_Make(5, kTexts), 0), f = n;
    Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &n, name.c_str(), 0xFFFE);
    Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &f, Folder.c_str(), 0xFFFE);
    const u32 kind = HRA6_REQUEST_FILE;
    memcpy(h + 8, &n, 8);
    memcpy(h + 16, &f, 8);
    memcpy(h + 36, &kind, 4);
  }
  void CloseFiles() {
    if (!Key()) return;
    Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle);
    Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)Key()->Handle2);
  }
  // Gives back every block of the attic and clears its row: not loaded, its
  // files closed and its revision forgotten.
  void Unload() {
    UnloadPackage(kAttic);
    CloseFiles();
    Key()->Revision = 0;
  }
  TempDir Root;
  std::string Folder;
};

}  // namespace orvanta_test
