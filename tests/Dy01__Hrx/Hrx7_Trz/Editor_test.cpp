/*
 * Checks the filling of an editor record, the aligned block allocator, the fatal start-up texts
 * and the cleaning of file name parts. The record tests compare exact field values, first after a
 * full fill and then after a refill over existing contents. Apart from the first, each test walks
 * a table of rows, so a new case is usually one more row.
 */
#include <stdint.h>
#include <string.h>

#include "Hrx6_Ku.h"
#include "Hrx7_Trz.h"
#include "StoreFixture.h"
#include "SystemTables.h"

namespace orvanta_test {
namespace {

class Editor : public StoreFixture {};

TEST_F(Editor, FilledForPackageAndKind) {
  Hrx7_Trz__SuSpe_t e;
  // Filled with garbage first, so that a field the fill leaves alone cannot pass as zero below.
  memset(&e, 0xAB, sizeof e);
  SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
  Hrx7_Trz__SuSpe__ChyFz(&Brain, &e, 3, 2);
  // The package sits from bit 22 up: 3 << 22 is 0xC00000, plus 0x4481. The refill below uses
  // package 1 and so expects 0x404481.
  EXPECT_EQ(e.Stamp, 0xC04481u);
  EXPECT_EQ(e.AccessKind, 2u);
  EXPECT_EQ(e.TextCollection, 0xC00008ull << 32);
  EXPECT_EQ(e.Record13, 0xC0000Dull << 32);
  EXPECT_EQ(e.BlockFlags, 0x8C0);
  EXPECT_EQ(e.Pool, 1u);
  EXPECT_EQ(e.Words24[0] | e.Words24[1] | e.Words24[2] | e.Word80 | e.Word96, 0u);
  EXPECT_EQ(e.Couples[0][1], 17u);
  EXPECT_EQ(e.Couples[1][1], 15u);
  EXPECT_EQ(e.Couples[3][1], 16u);
  EXPECT_EQ(e.Counts[2], 16u);
  EXPECT_EQ(e.Defaults[0], 0x1000070ull << 32) << "study box 0x70";
  EXPECT_EQ(e.Defaults[14], 0x1000019ull << 32);
  EXPECT_EQ(e.Defaults[15], 0x25ull << 32);
}

TEST_F(Editor, RefillKeepsNameAndHighKindBits) {
  const struct {
    u32 word, kind, want_word;
    u16 flags, want_flags;
  } rows[] = {
      {0x2D, 1, 0x21, 0x1234, 0xC0},    // 0x28 kept, bit 3 cleared, then the kind
      {0x2D, 7, 0x27, 0x1234, 0x1234},  // a kind past 4 leaves the flags
      {0x0, 0, 0x0, 0x1, 0x860},
      {0xF0, 4, 0xF4, 0x1, 0x880},
  };
  for (auto& r : rows) {
    Hrx7_Trz__SuSpe_t e{};
    e.Name = 0x1122334455667788ull;
    e.AccessKind = r.word;
    e.BlockFlags = r.flags;
    EXPECT_EQ(Hrx7_Trz__SuSpe__ChyDe(nullptr, &e, 1, r.kind), &e);
    EXPECT_EQ(e.AccessKind, r.want_word) << r.word << " kind " << r.kind;
    EXPECT_EQ(e.BlockFlags, r.want_flags) << r.kind;
    EXPECT_EQ(e.Name, 0x1122334455667788ull);
    EXPECT_EQ(e.Stamp, 0x404481u);
  }
}

TEST(AlignedBlock, AlignsAndRefusesWrappingSizes) {
  const struct {
    u32 n, a;
  } rows[] = {{100, 64}, {0, 8}, {1, 4096}, {4000, 16}};
  for (auto& r : rows) {
    u8* p = (u8*)Hrx6_Ku__BroVx__ChzFrzKa_p(r.n, r.a);
    ASSERT_NE(p, nullptr) << r.n << "@" << r.a;
    EXPECT_EQ((uintptr_t)p % r.a, 0u);
    // Total counts the padding too: 100 bytes at alignment 64 give 100 + 64 + 15 = 179.
    EXPECT_EQ(Hrx6_Ku__BroVx__Total(p), (u64)r.n + r.a + 15);
    // The eight bytes just below the block hold the address where its heap memory starts.
    const u8* heap = (const u8*)(uintptr_t)((const u64*)p)[-1];
    EXPECT_GE(p - heap, 16);
    EXPECT_LE(p + r.n, heap + Hrx6_Ku__BroVx__Total(p));
    memset(p, 0x5A, r.n);  // the sanitiser build sees an overrun here
    Hrx6_Ku__BroVx__ChxFrzKa(p);
  }
  EXPECT_EQ(Hrx6_Ku__BroVx__Total(nullptr), 0u);
  // In 32 bits 0xFFFFFFF0 + 64 + 15 would wrap to 63, so the request must fail instead of
  // returning a tiny block.
  EXPECT_EQ(Hrx6_Ku__BroVx__ChzFrzKa_p(0xFFFFFFF0u, 64), nullptr);
  Hrx6_Ku__BroVx__ChxFrzKa(nullptr);
}

TEST(StartupCheck, FatalTextByStatus) {
  const struct {
    i32 status;
    const char* want;
  } rows[] = {
      {25, "Cannot find Foyer.Dromelith.  Please make certain you are using the latest files.  Technical Support "
           "Reference #25"},
      {26, "Incompatible data in Foyer.Dromelith.  Please make certain you are using the latest files.  Technical "
           "Support Reference #26"},
  };
  for (auto& r : rows) {
    char text[512];
    Hrx2_Tz__StartupCheckText(text, sizeof text, r.status);
    EXPECT_STREQ(text, r.want);
  }
}

// Only a leading dot is replaced: in "../x" the first dot and the slash become underscores and the
// second dot stays.
TEST(HostNames, FileNamePartsAreMadeSafe) {
  const struct {
    const char* in;
    const char* want;
  } rows[] = {{"host", "host"}, {"../x", "_._x"}, {".hidden", "_hidden"}, {"a\nb", "a_b"}, {"0000", "0000"}};
  for (auto& r : rows) {
    char text[32];
    strcpy(text, r.in);
    EXPECT_STREQ(Hrx2_Tz__FileNamePart(text), r.want) << r.in;
  }
}

}  // namespace
}  // namespace orvanta_test
