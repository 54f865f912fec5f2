// Making a device: a row of 0x40002E and a collection of channel records, the
// four summaries and one per control.
#include <gtest/gtest.h>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "Hra1_Mz.h"

namespace orvanta_test {
namespace {

class Devices : public EditorStore {
 protected:
  static constexpr u32 kPackageOneCollections = 64;
  u32 TypeRecords() const override { return 450; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = EditorStore::TypeSizes();
    sizes.push_back({MOBE_TYPE, sizeof(MoBe)});
    sizes.push_back({MZMO_TYPE, sizeof(Hra5_Ka__MzMo_t)});
    return sizes;
  }
  void SetUp() override {
    EditorStore::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so this one has to stop
    // by itself before it touches the store.
    if (HasFatalFailure()) return;
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
    GrowCollections(1, kPackageOneCollections);  // to hold the device table
  }
  void MakeTable() {
    JxKo__Ti_t* t = MakeCollection(1, TxVx_Index(MZMO_TABLE), MZMO_TYPE, sizeof(Hra5_Ka__MzMo_t), 4, 0);
    ASSERT_NE(t, nullptr);
    // The collection is made with 4 records, then its counts are set to zero so that the table
    // starts empty and the first device takes row 0.
    t->JxKz_KuTi.Fo = t->JxKz_KuTi.Most = 0;
  }
  Hra5_Ka__MzMo_t Description(u32 klass, i16 sub, std::initializer_list<u8> counts) {
    Hra5_Ka__MzMo_t d{};
    // The class is kept from bit 7 up, so class 3 gives 0x180; control counts that are not listed
    // stay zero.
    d.ClassWord = (u16)(klass << 7);
    d.SubId = sub;
    u32 k = 0;
    for (u8 c : counts) d.ControlCounts[k++] = c;
    return d;
  }
};

// The record count is the four summaries plus the sum of the control counts: 4 + 1 + 2 + 3 = 10,
// and a device without controls still gets 4. All cases share one table, so each device must land
// in the row after the previous one.
TEST_F(Devices, ControlCountsGiveTheChannelRecords) {
  MakeTable();
  const struct {
    std::initializer_list<u8> Counts;
    u32 Records;
  } cases[] = {{{1, 2, 0, 0, 0, 0, 0, 3}, 10}, {{}, 4}, {{0, 0, 0, 0, 0, 0, 0, 200}, 204}};
  u32 row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Records);
    Hra5_Ka__MzMo_t description = Description(3, 2, c.Counts);
    Hra5_Ka__MzMo_t* d = Hra1_Mz__MoKa_Chz__ChaMoBe(&Brain, &description, "Device", "A device", "");
    ASSERT_NE(d, nullptr) << All();
    EXPECT_EQ(Brain.Status, 0) << All();
    EXPECT_EQ(d->DeviceIndex, row);
    EXPECT_EQ(d->ChannelCount, c.Records);
    EXPECT_EQ(Hra5_Ka__MzMo__Class(*d), 3u);
    EXPECT_EQ(d->SubId, 2);
    EXPECT_EQ(d->ProfileList, 0u) << "unlinked";
    EXPECT_EQ(description.Channels, d->Channels) << "the caller's description is filled in";
    u32 count = 0;
    ASSERT_EQ(Jx__JxKz__Fo_Jy(&Brain, d->Channels, &count), MOBE_TYPE);
    ASSERT_EQ(count, c.Records);
    for (u32 i = 0; i < count; ++i) {
      const MoBe* r = (const MoBe*)Jx_Te__JxKz_p(&Brain, d->Channels, i, 0);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->Index, (i16)i);
      EXPECT_EQ(r->DeadZone, MOBE_DEAD_ZONE);
      EXPECT_EQ(r->Flags, 0u);
    }
    ++row;
  }
}

// MakeTable is left out on purpose. The call must return null and also wipe the caller's
// description, including the class, sub-id and count set here.
TEST_F(Devices, WithoutTheTableTheDescriptionIsCleared) {
  Hra5_Ka__MzMo_t description = Description(2, 1, {4});
  EXPECT_EQ(Hra1_Mz__MoKa_Chz__ChaMoBe(&Brain, &description, "Device", "A device", ""), nullptr);
  const Hra5_Ka__MzMo_t zero{};
  EXPECT_EQ(memcmp(&description, &zero, sizeof zero), 0);
}

}  // namespace
}  // namespace orvanta_test
