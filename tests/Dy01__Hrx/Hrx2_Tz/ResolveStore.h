// A small in-memory store for resolution tests: a 16-row package registry,
// package 0 with its collection records (lanes 0-7 and collections 8-15), a
// few lane records with sub-blocks, type records with field groups, and a
// brain with a working stack. Blocks are plain vectors with the 48-byte header
// in front; the fatal slot records and returns.
#pragma once

#include <cstdarg>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "LogRecorder.h"
#include "Resolution.h"
#include "TestBrain.h"

namespace store_test {

using Fatal = orvanta_test::FatalRecord;
inline std::vector<Fatal>& Fatals() { return orvanta_test::FatalRecords(); }

constexpr u32 kPackages = 16;
constexpr u32 kCollections = 16;   // records of lane 1 (collection 1) in package 0
constexpr u32 kItemsCollection = 10;
constexpr u32 kFieldsCollection = 11;
constexpr u32 kTypes = 600;        // records of lane 7

class Store : public orvanta_test::RecordingEnv {
 protected:
  std::deque<std::vector<u8>> Memory;
  JxKo__Ti_t Registry{};
  std::unique_ptr<orvanta_test::TestBrain> Brain;
  HriKx_v* Ctx = nullptr;
  JxKo__Ti_t* Lanes = nullptr;  // collection records of package 0

  // Gives a block count elements of size bytes, the header in front.
  u8* Give(KuTi* b, u32 size, u32 count) {
    Memory.emplace_back(KUTI_HEADER_BYTES + (size_t)size * (count ? count : 1), 0);
    b->ElementSize = (u16)size;
    b->Most = b->Fo = count;
    b->HrxKuHi = count;
    b->Data = Memory.back().data() + KUTI_HEADER_BYTES;
    return b->Data;
  }
  TxKu__Header* Package(u32 p) { return (TxKu__Header*)(Registry.JxKz_KuTi.Data + (u64)p * sizeof(TxKu__Header)); }
  JxKo__Ti_t* Collection(u32 c) { return &Lanes[c]; }
  JyKo__Ti_t* Type(u32 index) { return (JyKo__Ti_t*)Lanes[7].JxKz_KuTi.Data + index; }
  static void Name(void* record) { ((u32*)record)[3] = 0x1234; }

  // A type of `fields` members (1..fields): descriptors go to the fields
  // collection's items from `first`, the group to its group `group`.
  JyNo__Ti_t* MakeType(u32 type, u32 group, u32 first, u32 fields, u32 size) {
    JyKo__Ti_t* t = Type(type);
    Name(t);
    t->Size = size;
    t->Groups[0] = Hrx0_Ta__ElementRefMake(kFieldsCollection, group);
    JxRe__Ti_t* g = (JxRe__Ti_t*)Collection(kFieldsCollection)->JxRe_KuTi.Data + group;
    g->FirstItem = first;
    g->ItemCount = g->ItemRoom = fields + 1;
    return (JyNo__Ti_t*)Collection(kFieldsCollection)->JxKz_KuTi.Data + first;
  }

  void SetUp() override {
    RecordingEnv::SetUp();
    Launch.Fatal = orvanta_test::RecordFatal;
    Fatals().clear();
    Brain = std::make_unique<orvanta_test::TestBrain>(1, 10, 0);
    Ctx = &Brain->Ctx;
    SyKi_l.Tick = 77;

    Give(&Registry.JxKz_KuTi, sizeof(TxKu__Header), kPackages);
    SyKi_l.PackageRegistry = &Registry;
    Lanes = (JxKo__Ti_t*)Give(&Package(0)->Collections, sizeof(JxKo__Ti_t), kCollections);
    for (u32 c = 0; c < kCollections; ++c) Name(&Lanes[c]);
    Lanes[1].JxKz_KuTi = Package(0)->Collections;  // collection 1 holds the collection records

    // Collection 10: 40 u32 items (item i holds 1000 + i), 4 groups, 2 super-groups.
    u32* items = (u32*)Give(&Collection(kItemsCollection)->JxKz_KuTi, 4, 40);
    for (u32 i = 0; i < 40; ++i) items[i] = 1000 + i;
    JxRe__Ti_t* groups = (JxRe__Ti_t*)Give(&Collection(kItemsCollection)->JxRe_KuTi, sizeof(JxRe__Ti_t), 4);
    groups[2] = {10, 5, 5, 0};
    Give(&Collection(kItemsCollection)->JxWy_KuTi, 16, 2);
    // Collection 11: field descriptors and their groups.
    Give(&Collection(kFieldsCollection)->JxKz_KuTi, sizeof(JyNo__Ti_t), 64);
    Give(&Collection(kFieldsCollection)->JxRe_KuTi, sizeof(JxRe__Ti_t), 8);
    // Lane 7: type records. Lane 3: ability record 5 with three sub-blocks.
    Give(&Lanes[7].JxKz_KuTi, sizeof(JyKo__Ti_t), kTypes);
    JxKo__Ti_t* abilities = (JxKo__Ti_t*)Give(&Lanes[3].JxKz_KuTi, sizeof(JxKo__Ti_t), 8);
    Name(&abilities[5]);
    for (u32 v = 1; v <= 3; ++v) Give(TxKo_KuTi(&abilities[5], v), 8, 6);
    // The other lanes 2-6: record 5 with sub-blocks too, for the fetch table.
    for (u32 lane : {2u, 4u, 5u, 6u}) {
      JxKo__Ti_t* records = (JxKo__Ti_t*)Give(&Lanes[lane].JxKz_KuTi, sizeof(JxKo__Ti_t), 8);
      Name(&records[5]);
      for (u32 v = 1; v <= 3; ++v) Give(TxKo_KuTi(&records[5], v), 8, 6);
    }
  }
  void TearDown() override {
    SyKi_l.PackageRegistry = nullptr;
    Brain.reset();
    RecordingEnv::TearDown();
  }

  bool FatalWith(const std::string& part) {
    for (const Fatal& f : Fatals())
      if (f.Text.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace store_test
