// Reference resolution over a small in-memory store.
#include <cstring>

#include <unistd.h>

#include "Dumps.h"
#include "ResolveStore.h"

using namespace store_test;

namespace {

class Resolution : public Store {};

// An id packs the package above bit 22 and the record index in the 22 bits below. A kind holds the
// sub-block in its low two bits and the lane in the next three: 7 is lane 1 sub-block 3, 29 is
// lane 7 sub-block 1.
ToVy Ref(u32 ti, u32 id, u32 type, u32 kind) { return ToVy{ti, id, {type, kind}}; }

// Slot numbers from 0xF000 up count from where Frames[0] ends, lower ones are absolute. With 40
// slots there, 0xF002 gives 40 + 2 = slot 42, while 0xEFFF is the last absolute number.
TEST_F(Resolution, LaneZeroSlotsFollowTheRelativeRule) {
  Brain->Frames[0].NextFree = 40;
  Brain->Frame().NextFree = 0xF000;
  // Each marked slot points at itself, so the resolved address tells which slot was reached. The
  // stride hits neither 42 nor 0xEFFF, which are therefore set on their own.
  for (u32 i = 0; i < 0xF000; i += 0x777) Brain->Slot(i).Data = &Brain->Slot(i);
  Brain->Slot(42).Data = &Brain->Slot(42);
  Brain->Slot(0xEFFF).Data = &Brain->Slot(0xEFFF);
  ToVy r = Ref(0xF002, 0, 0, 0);
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &r, 0), &Brain->Slot(42));
  EXPECT_EQ(TxKu__ToVy__ResolveAtOffset(Ctx, &r, 8, 0), (u8*)&Brain->Slot(42) + 8);
  r.Ti = 0xEFFF;
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &r, 0), &Brain->Slot(0xEFFF));
  EXPECT_TRUE(Fatals().empty());
}

TEST_F(Resolution, StampsTheBlockHeader) {
  KuTi* items = &Collection(kItemsCollection)->JxKz_KuTi;
  KuTi__BlockHeader* h = KuTi_Header(items);
  // 5 differs from the tick of 77 set in SetUp, so a stamp can be told from an untouched field.
  // The last argument of Resolve decides whether LastTouch is stamped along with LastUse.
  h->LastUse = h->LastTouch = 5;
  ToVy r = Ref(3, kItemsCollection, 1, 7);
  EXPECT_EQ(*(u32*)TxKu__ToVy__Resolve(Ctx, &r, 0), 1003u);
  EXPECT_EQ(h->LastUse, 77u);
  EXPECT_EQ(h->LastTouch, 5u);
  SyKi_l.Tick = 78;
  EXPECT_EQ(*(u32*)TxKu__ToVy__Resolve(Ctx, &r, 1), 1003u);
  EXPECT_EQ(h->LastUse, 78u);
  EXPECT_EQ(h->LastTouch, 78u);
  // The lane's item block, reached for sub-block 0, always gets both.
  KuTi__BlockHeader* lane = KuTi_Header(&Lanes[1].JxKz_KuTi);
  // Cleared because the resolves above may already have stamped it; the 78 checked below must then
  // come from the next call, which passes 0 for the touch.
  lane->LastTouch = 0;
  ToVy record = Ref(0, kItemsCollection, TXKO_ANY_JY, 4);
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &record, 0), Collection(kItemsCollection));
  EXPECT_EQ(lane->LastTouch, 78u);
}

// The path runs from type record 331 through its group reference to collection 11, group 3, whose
// FirstItem is 20. Index 2 is therefore item 22, which is fields[2].
TEST_F(Resolution, FieldDescriptorsThroughTheTypeRecord) {
  JyNo__Ti_t* fields = MakeType(331, 3, 20, 3, 80);
  ToVy r = Ref(2, 331, 331, 29);
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &r, 1), &fields[2]);
  EXPECT_EQ(Jy_Te__JyNo_p(Ctx, 331, 2, 1), &fields[2]);
  EXPECT_EQ(Jy_Te__JyKo_p(Ctx, 331, 0), Type(331));
  EXPECT_TRUE(Fatals().empty()) << Fatals()[0].Text;
}

TEST_F(Resolution, LookupsOfRecordsAndPackages) {
  // Only the used count drops, so record 11 is the last one found and 12 is refused although its
  // memory is still addressable.
  Lanes[1].JxKz_KuTi.Fo = 12;  // used 12 of the 16 addressable
  EXPECT_EQ(Hrx2_Tz__TxKo_Grx_y(Ctx, 4, 11), 1u);
  EXPECT_EQ(Hrx2_Tz__TxKo_Grx_y(Ctx, 7, 12), 0u);  // sub-block bits ignored
  // All 22 index bits are set and the package bits are zero: the package lookup does not check the
  // record index.
  EXPECT_EQ(TxKu_TxVx__TxKuKo_p(Ctx, 0x3FFFFF), Package(0));
  // Kind 14 is 3 * 4 + 2, so lane 3; the sub-block 2 plays no part and the record itself comes
  // back.
  EXPECT_EQ(TxKu_TxVx__TxKo_p(Ctx, 14, 5, 0), (u8*)Lanes[3].JxKz_KuTi.Data + 5 * sizeof(JxKo__Ti_t));

  int mind;
  // Kind 2 falls in lane 0, where the answer is the context's Mind whatever the id. Only the
  // address is compared, so a local int will do.
  Ctx->Mind = (JzKo__Ti_t*)&mind;
  EXPECT_EQ(TxKu_TxVx__TxKo_p(Ctx, 2, 5, 0), &mind);
  EXPECT_TRUE(orvanta_test::Logged(80, "TiJy_MIND: Require a Box TiJy_x2")) << All();
  // The context lives on until TearDown, past the end of the local it points to.
  Ctx->Mind = nullptr;
}

// Stands in the verb table as the package loader. The wanted package number arrives in the first
// four bytes of the topic frame's current slot, and the result is delivered by filling that
// package's Collections in the registry. The memory is static because the registry keeps pointing
// to it after the return.
u64 LoadPackage3(HriKx_v* ctx) {
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  u32 package;
  memcpy(&package, s->Data, 4);
  static JxKo__Ti_t lanes[8];
  static u8 memory[KUTI_HEADER_BYTES + sizeof lanes];
  if (package == 3) {
    TxKu__Header* h = (TxKu__Header*)(SyKi_l.PackageRegistry->JxKz_KuTi.Data + 3 * sizeof(TxKu__Header));
    h->Collections.Data = memory + KUTI_HEADER_BYTES;
    h->Collections.ElementSize = sizeof(JxKo__Ti_t);
    h->Collections.Most = 8;
  }
  return 0;
}
// Returns the same 0 as the loader above but installs nothing, so the resolver has to look at the
// registry to learn that the package is still absent.
u64 LoadNothing(HriKx_v*) { return 0; }

TEST_F(Resolution, MissingPackagesGoThroughTheLoader) {
  // The table is set without a context and so outlasts this fixture; the former handler is kept to
  // be put back at the end.
  JiWx__Handler old = Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, LoadPackage3);
  EXPECT_EQ(TxKu_TxVx__TxKuKo_p(Ctx, 3u << 22), Package(3));
  EXPECT_TRUE(Fatals().empty());
  Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, LoadNothing);
  ToVy r = Ref(0, 4u << 22, TXKO_ANY_JY, 4);
  EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &r, 0), nullptr);
  EXPECT_TRUE(orvanta_test::Logged(87, "Did Not Find TxKu_#4")) << All();
  ASSERT_EQ(Fatals().size(), 1u);
  EXPECT_EQ(Fatals()[0].Code, 87u);
  EXPECT_EQ(Fatals()[0].Sub, 15u);
  EXPECT_EQ(Fatals()[0].Text,
            "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: TxKu_TxVx__TxKuKo_p\n- ToKz: Hrx2_Tz__TxKuTra04__TxKo\n- Gwx: 189\n");
  Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, old);
  Package(3)->Collections.Data = nullptr;
}

// Each bad reference gives its text and status and yields none.
TEST_F(Resolution, BadReferencesReportAndYieldNone) {
  MakeType(200, 1, 30, 3, 12);
  Type(201)->Groups[0] = Hrx0_Ta__ElementRefMake(99, 0);  // collection 99: past the lane's Most
  Name(Type(201));
  Collection(12)->NameRef = 0;  // destroyed
  // The record keeps a block of four items, so index 1 is in range and the cleared name alone
  // makes the reference fail.
  Give(&Collection(12)->JxKz_KuTi, 4, 4);
  struct Case {
    const char* name;
    ToVy r;
    const char* text;
    i32 status;  // -1: unchanged
  };
  // The bounds are tried at the first value outside (package 16, record 16, element 40) and at the
  // largest the field can hold (1023, 0x3FFFFF, 0xFFFFFFFF). Type 200 has a group of 4 items,
  // indexes 0 to 3, so 63 is outside it.
  const Case cases[] = {
      {"package 16", Ref(0, 16u << 22, TXKO_ANY_JY, 4), "- Gwx: 189", 24},
      {"package 1023", Ref(0, 1023u << 22, TXKO_ANY_JY, 4), "- Gwx: 189", 24},
      {"lane-0 0xFFFF", Ref(0xFFFF, 0, 0, 0), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
      {"lane-0 past the pushed slots", Ref(10, 0, 0, 2), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
      {"record Most", Ref(0, kCollections, TXKO_ANY_JY, 4), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
      {"record 0x3FFFFF", Ref(0, 0x3FFFFF, TXKO_ANY_JY, 4), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
      {"type record 0x3FFFFF", Ref(1, 0x3FFFFF, 331, 29), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
      {"element Most", Ref(40, kItemsCollection, 1, 7), "KuTi__TiYy__Frz_p Block Elem Doesn't Exist !", 24},
      {"element 0xFFFFFFFF", Ref(0xFFFFFFFF, kItemsCollection, 1, 7), "KuTi__TiYy__Frz_p Block Elem Doesn't Exist !",
       24},
      {"destroyed record", Ref(1, 12, 1, 7), "TxKu__ToVy__KuTi_p Block Body Doesn't Exist !", -1},
      {"record past its lane", Ref(1, 8, 486, 13), "TxKu__ToVy__KuTi_p Block Body Doesn't Exist !", -1},
      {"group in a missing collection", Ref(1, 201, 331, 29), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", -1},
      {"path index 63 of a 3-field type", Ref(63, 200, 331, 29), "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fatals().clear();
    orvanta_test::ClearLog();
    // A value none of the reports sets, so that a case expecting -1 proves the status was left
    // alone.
    Ctx->Status = -1;
    EXPECT_EQ(TxKu__ToVy__Resolve(Ctx, &c.r, 1), nullptr);
    EXPECT_TRUE(FatalWith(c.text)) << (Fatals().empty() ? "no fatal" : Fatals()[0].Text);
    EXPECT_EQ(Ctx->Status, c.status);
    // The two package cases fail in the loader step and are not held to the reference line on
    // channel 73.
    if (std::string(c.text).find("Gwx") == std::string::npos)
      EXPECT_FALSE(orvanta_test::FindLog("ToVy_Vx: ", 73).empty()) << All();
  }
  // A field inside the group still resolves.
  EXPECT_NE(Jy_Te__JyNo_p(Ctx, 200, 3, 0), nullptr);
}

// The kind is 0x1927: its low byte 0x27 splits into 3 (bits 0-1), 1 (bits 2-4) and 1 (bit 5), and
// its high byte 0x19 prints as 25. The id prints as package 5 and record x1A, the type 434 as
// x1B2. A null label leaves just the spaces around it.
TEST_F(Resolution, ReferenceLogLine) {
  const ToVy r = Ref(0x2A, (5u << 22) | 26, 434, 0x1907 | 0x20);
  Sma__ToVy__VzVx(Ctx, 73, &r, nullptr);
  Sma__ToVy__VzVx(Ctx, 73, &r, "At");
  const auto lines = orvanta_test::LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].second,
            "ToVy_Vx:   => KyJy_1 VeJy_3 TzJy_1 TxKu_x5 TxGe_x1A Ti_x2A [ JyNo 25 0 0 0 ] Jy_x1B2");
  EXPECT_EQ(lines[1].second,
            "ToVy_Vx:  At => KyJy_1 VeJy_3 TzJy_1 TxKu_x5 TxGe_x1A Ti_x2A [ JyNo 25 0 0 0 ] Jy_x1B2");
}

// A store whose collection records were never named, resolved through the
// real LAUNCH table: the fatal report ends the process.
void ResolveInADestroyedCollection() {
  // A death test matches its pattern against standard error, so standard output is sent there.
  dup2(2, 1);  // the console print writes to standard output
  SyKi_l.MoDz = &MoDz__Table;
  static std::vector<u8> memory(KUTI_HEADER_BYTES + sizeof(TxKu__Header) + 16 * sizeof(JxKo__Ti_t));
  static JxKo__Ti_t registry{};
  registry.JxKz_KuTi.Data = memory.data() + KUTI_HEADER_BYTES;
  registry.JxKz_KuTi.ElementSize = sizeof(TxKu__Header);
  registry.JxKz_KuTi.Most = 1;
  TxKu__Header* h = (TxKu__Header*)registry.JxKz_KuTi.Data;
  JxKo__Ti_t* lanes = (JxKo__Ti_t*)(memory.data() + KUTI_HEADER_BYTES + sizeof(TxKu__Header));
  h->Collections.Data = (u8*)lanes;
  h->Collections.ElementSize = sizeof(JxKo__Ti_t);
  h->Collections.Most = 8;
  // Lane 1's items are the collection records themselves, so looking up record 3 leads back into
  // this same block. It lies within Most, and its zero name is what stops the resolve.
  lanes[1].JxKz_KuTi = h->Collections;  // records 0-7, none named
  SyKi_l.PackageRegistry = &registry;
  orvanta_test::TestBrain brain;
  const ToVy r{1, 3, {1, 7}};
  TxKu__ToVy__Resolve(&brain.Ctx, &r, 0);
}

// A plain TEST without the Store fixture, since that one installs a fatal slot that returns and
// the process would not end.
TEST(ResolutionDeath, DestroyedCollectionEndsTheProcess) {
  // This style runs the test binary anew for the child instead of going on from a fork of the
  // current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ResolveInADestroyedCollection(), testing::ExitedWithCode(255),
              "TxKu__ToVy__KuTi_p Block Body Doesn't Exist !");
}

}  // namespace
