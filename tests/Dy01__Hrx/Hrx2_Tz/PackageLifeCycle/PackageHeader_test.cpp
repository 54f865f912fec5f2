/*
 * Checks what the initializer writes into a package header and when a package counts as available.
 * A filled header is not enough for that: its collection records must be in memory, and a number
 * past the registry answers 0.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "Hrx3_Gu.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

class PackageHeader : public StoreFixture {};

TEST_F(PackageHeader, FreshRecordOfPackageFive) {
  TxKu__Header h;
  // The fill makes a field that the initializer skips show up as 0xA5 instead of a chance zero.
  memset(&h, 0xA5, sizeof h);
  Hrx2_Tz__BriKo__VzChy(&Brain, &h, 5);
  // The package number sits above bit 22: 5 << 22 | 0x4481 is 0x01404481.
  EXPECT_EQ(h.Version, 0x01404481u);
  EXPECT_EQ(memcmp(h.Identifier, "QUILLENT_DATA_ID:011235813213455", 32), 0);
  EXPECT_EQ(h.Reserved1[0], 0) << "no terminating byte after the identifier";
  EXPECT_EQ(h.Collections.Data, nullptr);
  const u8 zero[8] = {};
  EXPECT_EQ(memcmp(h.Key, zero, 8), 0);
  EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu(h.Key, 8), 0x6522DF69u) << "the key CRC of a fresh record";
  const struct {
    u32 Slot, Word;
  } kMaps[] = {{0, 0xFAC688}, {23, 0xFAC688}, {24, 0xFB6D88}, {25, 0xF6DB48}, {26, 0xF24908},
               {27, 0xFAC688}, {28, 0xEDB6C8}, {29, 0xE92488}, {30, 0xE49248}, {31, 0xE00000}};
  for (const auto& m : kMaps) {
    EXPECT_EQ(h.Policy[m.Slot].Word, m.Word) << m.Slot;
    EXPECT_EQ(h.Policy[m.Slot].Two, 2u);
    EXPECT_EQ(h.Policy[m.Slot].Eight, 8u);
    EXPECT_EQ(h.Policy[m.Slot].Text[31], '?');
  }
}

TEST_F(PackageHeader, AvailableOnlyWhileItsRecordsAreInMemory) {
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 5), 1u);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 1), 1u);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 2), 0u) << "a row never opened";
  TxKu__Header* row2 = (TxKu__Header*)(SyKi_l.PackageRegistry->JxKz_KuTi.Data + 2 * sizeof(TxKu__Header));
  // The fresh header has a null Collections.Data, so row 2 stays unavailable although it is now
  // filled in.
  Hrx2_Tz__BriKo__VzChy(&Brain, row2, 2);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 2), 0u) << "a fresh row is not loaded";
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 1u << 20), 0u) << "past the registry";
}

}  // namespace
}  // namespace orvanta_test
