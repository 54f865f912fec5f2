// The dumps of numbers, times, identifiers, sizes, pools, blocks and files:
// exact lines, against the C library where it has the same answer.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Dumps.h"
#include "Hre4_Dx.h"
#include "Hro0_Bri.h"
#include "Hrz0_Yx.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

// Calls the dump functions one by one and compares the text they log, read back through the
// recording environment, with literal strings or with text the tests build from stat, the time
// formatters or the live pool. A test that makes several dumps in turn clears the log between them
// when it reads through Only(), which demands exactly one line. The pool tests run on a store
// fixture and temporarily alter its state, so they put it back before asserting. The
// platform-failure report is checked with a recording fatal hook, and again in a child process
// that really exits.
constexpr u32 kCode = 80;

class ValueDumps : public RecordingEnv {
 protected:
  // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function with a
  // result. An empty log therefore yields an empty string instead of a read past the end, and the
  // caller's comparison fails as well.
  std::string Only() {
    auto lines = LogLines();
    EXPECT_EQ(lines.size(), 1u) << All();
    return lines.empty() ? std::string() : lines[0].second;
  }
};

TEST_F(ValueDumps, FloatsShowMantissaAndExponent) {
  Sma__Vx_wf(nullptr, kCode, 0.75f);
  // The mantissa lies in [0.5, 1), as with frexp: 1.0 is 0.5 * 2^1 and -12.0 is -0.75 * 2^4, with
  // the sign on the mantissa. The inputs are exact binary fractions, so the long runs of zeros are
  // exact too.
  EXPECT_EQ(Only(), "wf_t 0.75000000000000000000000000000000 = 0.75000000000000000000000 * 2^0");
  ClearLog();
  Sma__Vx_df(nullptr, kCode, 1.0);
  EXPECT_EQ(Only(), "df_t 1.00000000000000000000000000000000 = 0.50000000000000000000000 * 2^1");
  ClearLog();
  Sma__Vx_df(nullptr, kCode, -12.0);
  EXPECT_EQ(Only(), "df_t -12.00000000000000000000000000000000 = -0.75000000000000000000000 * 2^4");
}

TEST_F(ValueDumps, ByteCountsTakeTheirBinaryPrefix) {
  // The unit changes at half of the next one: 511 stays in bytes while 512 becomes 0.5KiB, and
  // 2^19 becomes 0.5MiB rather than 512KiB. The largest u64, 2^64 - 1, rounds to 16.0EiB, so EiB
  // is the last prefix needed.
  const struct {
    u64 bytes;
    const char* text;
  } cases[] = {{0, "sz 0.0B"},           {511, "sz 511.0B"},          {512, "sz 0.5KiB"},
               {1u << 19, "sz 0.5MiB"},  {1ull << 29, "sz 0.5GiB"}, {1ull << 59, "sz 0.5EiB"},
               {~0ull, "sz 16.0EiB"}};
  for (const auto& c : cases) {
    ClearLog();
    Sma__Frz_SI(nullptr, kCode, c.bytes, "sz");
    EXPECT_EQ(Only(), c.text) << c.bytes;
  }
}

TEST_F(ValueDumps, IdentifiersAreWrittenLowNibbleFirst) {
  u8 id[32] = {0x12, 0xAB};
  // Bytes 2 to 15 have two equal nibbles (0x22 to 0xFF) and cannot reveal a swapped order. From 16
  // on they differ: 17 * 17 = 289 is cut to 0x21 and must print as "12".
  for (u32 i = 2; i < 32; ++i) id[i] = (u8)(i * 17);
  SmaUUID(nullptr, kCode, "Key", id);
  std::string want = "Key: '21BA";
  const char* hex = "0123456789ABCDEF";
  for (u32 i = 2; i < 32; ++i) want += {hex[id[i] & 15], hex[id[i] >> 4]};
  EXPECT_EQ(Only(), want + "'");
}

TEST_F(ValueDumps, QuadsShowCornersAndScaledRectangles) {
  Sma__Quad_F4(nullptr, kCode, "Q", 1.0f, 2.5f, -3.25f, 0.125f);
  // 0.125 is exactly halfway between two decimals. The expected 0.13 rounds it away from zero,
  // where glibc's printf would round to even and give 0.12.
  EXPECT_EQ(Only(), "Q F4: 1.00_2.50, -3.25_0.13");
  ClearLog();
  u8 quad[32] = {};
  // The dump reads four packed pairs from byte 8 on: two signed position corners, each followed by
  // its unsigned texture pair. The second pair printed in each group is a size, not a corner: y =
  // 0 maps to 100.00 and y = 32767 to 200.00 at scale 200, so the height shown is 100.00. Likewise
  // 32768 / 65535 * 2 is 1.00 and the far edge 2.00, leaving 1.00.
  const i16 p[2] = {-32768, 0};
  const u16 t[2] = {0, 32768};
  const i16 q[2] = {32767, 32767};
  const u16 s[2] = {65535, 65535};
  memcpy(quad + 8, p, 4);
  memcpy(quad + 12, t, 4);
  memcpy(quad + 16, q, 4);
  memcpy(quad + 20, s, 4);
  Sma__Quad_GwzBry__COMP(nullptr, kCode, "Glyph", quad, "A", 100.0f, 200.0f, 1.0f, 2.0f);
  // x: ((x + 0.5) / 65535 + 0.5) * scale, so -32768 maps near 0 and 32767 near the scale.
  EXPECT_EQ(Only(), "Glyph [ A ] JoGe: 0.00, 100.00 Ve 100.00, 100.00  TiGe: 0.00, 1.00 Ve 1.00, 1.00");
}

TEST_F(ValueDumps, TimesAreTheTimeServicesTexts) {
  const f64 t = 1700000000.25;
  char utc[128], local[128], span[128];
  Utf8__Timedate__Sync__Fo_wu(utc, sizeof utc, 3, nullptr, t);
  Utf8__Timedate__Local__Fo_wu(local, sizeof local, 3, t);
  // 90061 seconds are one day, one hour, one minute and one second, so each of those units is
  // non-zero in the text.
  Utf8__Timeelapsed__Fo_wu(span, sizeof span, 1, 90061.0, 24);
  SmaGiKuDo(nullptr, kCode, 3, "Utc", t);
  SmaGiKuSa(nullptr, kCode, 3, "Local", t);
  SmaGiWy(nullptr, kCode, 1, "Took", 90061.0);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << All();
  // Both sides come from the same formatters, so these checks cover the label, the choice of
  // formatter and its arguments. The gmtime check below is the one that does not depend on them.
  EXPECT_EQ(lines[0].second, std::string("Utc ") + utc);
  EXPECT_EQ(lines[1].second, std::string("Local ") + local);
  EXPECT_EQ(lines[2].second, std::string("Took ") + span);
  // The UTC text is gmtime's day.
  const time_t whole = (time_t)t;
  struct tm g;
  gmtime_r(&whole, &g);
  char day[8];
  strftime(day, sizeof day, "%d", &g);
  EXPECT_NE(lines[0].second.find(day), std::string::npos) << lines[0].second;
}

TEST_F(ValueDumps, ProfileTextIsAnArgumentNotAFormat) {
  VxGi__GiHa_t profile{};
  profile.LastDuration = 0.0125;
  profile.ProfileStart = 42.0;
  profile.Count = 7;
  SmaGiHa(nullptr, kCode, &profile);
  // The duration is held in seconds and shown in milliseconds, 0.0125 * 1000 = 12.5, while the
  // start stays in seconds.
  EXPECT_EQ(Only(), "Profile 12.5 msec (42.0sec Pulse # 7) ");
}

TEST_F(ValueDumps, NothingWithTheLogClosed) {
  SyKi_l.MoDz = nullptr;
  Sma__Vx_wf(nullptr, kCode, 1.0f);
  // /etc exists, so the silence comes from the closed log and not from a path that cannot be read.
  Sma__File_Dtl(nullptr, kCode, "/", "etc");
  SyKi_l.MoDz = &Launch;
  EXPECT_TRUE(LogLines().empty());
}

// ---- Files ---------------------------------------------------------------------------

TEST_F(ValueDumps, FileStatusMatchesStat) {
  // The slash belongs to the folder: folder and name are passed separately, and the folder is
  // echoed unchanged at the end of the "Dev" line.
  const std::string folder = Home.Path + "/";
  WriteFile(folder + "data.bin", std::string(3u << 20, 'x'));
  struct stat st;
  ASSERT_EQ(stat((folder + "data.bin").c_str(), &st), 0);
  Sma__File_Dtl(nullptr, kCode, folder.c_str(), "data.bin");
  std::vector<std::pair<u32, std::string>> lines;
  for (auto& l : LogLines())
    if (l.second.rfind("Fn STUB_ONLY", 0) != 0) lines.push_back(l);  // the file hook is a placeholder
  ASSERT_EQ(lines.size(), 6u) << All();
  const std::string tilde = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";
  EXPECT_EQ(lines[0], std::make_pair(297u, tilde));
  char want[512];
  // The expected numbers come from stat at run time because block size, block count and link count
  // depend on the file system. Only the size is fixed: 3 * 2^20 bytes give 3.000MiB.
  snprintf(want, sizeof want,
           " Name data.bin Wrt_Ver 0 Rd_Ver 0 Gy 3.000MiB HrxKuHi %1.3fMiB D-Mode %X D-Flags 0 Tile Size %d Tile Fo %zd "
           "Hard Lnk# %d",
           (double)st.st_blksize * (double)st.st_blocks / (1 << 20), (unsigned)st.st_mode, (int)st.st_blksize,
           (size_t)st.st_blocks, (int)st.st_nlink);
  EXPECT_EQ(lines[1].second, want);
  snprintf(want, sizeof want, "Dev %d Serial %zd OS_Grp %d KeHrzBu %d KuTu %s", (int)(u32)st.st_dev,
           (size_t)st.st_ino, (int)st.st_gid, (int)st.st_uid, folder.c_str());
  EXPECT_EQ(lines[2].second, want);
  char written[128], read[128];
  Utf8__Timedate__Local__Fo_wu(written, sizeof written, 3, st.st_mtim.tv_sec + st.st_mtim.tv_nsec * 1e-9);
  Utf8__Timedate__Local__Fo_wu(read, sizeof read, 3, st.st_atim.tv_sec + st.st_atim.tv_nsec * 1e-9);
  // The modification time is expected under both "Created" and "Written". Comparing with rfind at
  // position 0 ties the text to the start of the line and leaves whatever follows open.
  EXPECT_EQ(lines[3].second.rfind(std::string(" Created ") + written + " Read " + read + " Written " + written, 0), 0u)
      << lines[3].second;
  EXPECT_EQ(lines[4], std::make_pair(297u, tilde));
  EXPECT_EQ(lines[5], std::make_pair(297u, std::string(" ")));
}

TEST_F(ValueDumps, MissingOrOverlongPathsWriteNothing) {
  Sma__File_Dtl(nullptr, kCode, (Home.Path + "/").c_str(), "no-such-file");
  const std::string folder = "/" + std::string(2100, 'a') + "/";
  Sma__File_Dtl(nullptr, kCode, folder.c_str(), "x");
  EXPECT_TRUE(LogLines().empty()) << All();
}

// ---- Pools and blocks ------------------------------------------------------------------

class PoolDumps : public StoreFixture {};

TEST_F(PoolDumps, PoolLinesSumTheListsAndListEveryLevel) {
  Sma__Hrx6_Ku__BreKo(&Brain, kCode, 1);
  const auto lines = LogLines();
  // Stops the test before the fixed indexes up to 7 are read. The layout is a blank line, a
  // separator, the totals, four list lines (3 to 6), one line per level from 7 on and a closing
  // blank, hence 8 + LevelCount.
  ASSERT_GE(lines.size(), 8u) << All();
  EXPECT_EQ(lines[0], std::make_pair(297u, std::string(" ")));
  EXPECT_EQ(lines[1], std::make_pair(297u, std::string("%%-%%-%%-%%:%%-%%-%%-%%")));
  u32 counts = 0;
  for (u32 c : Pool->ListCounts) counts += c;
  char want[160];
  snprintf(want, sizeof want, "Hrx6_Ku__BreKo # 1 Stg Cnt_%u  Total = 32.0MiB  Hrx6_Ku__Vu Cnt_%u",
           (unsigned)Pool->LevelCount, counts);
  EXPECT_EQ(lines[2].second, want);
  EXPECT_EQ(lines[3].second.rfind("TiHo ", 0), 0u);
  EXPECT_EQ(lines[6].second.rfind("KoGwe ", 0), 0u);
  EXPECT_EQ(lines.size(), 8u + Pool->LevelCount);
  EXPECT_EQ(lines[7].second.rfind("KuZy # 0 ", 0), 0u) << lines[7].second;
  EXPECT_NE(lines[7].second.find("Total: 256.0B"), std::string::npos) << lines[7].second;
  EXPECT_EQ(lines.back(), std::make_pair(297u, std::string(" ")));
  EXPECT_EQ(Brain.GateSlots[YXTO_A2], nullptr);  // the hold ended with the dump
}

TEST_F(PoolDumps, AnEmptyPoolShowsZeroPercentagesAndItsLevels) {
  const u32 usable = Pool->Usable;
  // A zero total makes every percentage a division by zero, which in floating point would print
  // "nan".
  Pool->Usable = 0;
  Sma__Hrx6_Ku__BreKo(&Brain, kCode, 1);
  // Restored before the first ASSERT, which could leave the test early and hand the fixture a pool
  // with no usable size.
  Pool->Usable = usable;
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 8u + Pool->LevelCount) << All();
  EXPECT_NE(lines[2].second.find("Total = 0.0B"), std::string::npos);
  for (u32 i = 3; i < 7; ++i) EXPECT_NE(lines[i].second.find(" 0% "), std::string::npos) << lines[i].second;
  for (u32 i = 7; i < lines.size() - 1; ++i) {
    // Offset 9 is the length of "KuZy # 0 ", so the percentage must follow the level number
    // directly.
    EXPECT_EQ(lines[i].second.find("0.00%") , 9u) << lines[i].second;
    EXPECT_EQ(lines[i].second.find("nan"), std::string::npos) << lines[i].second;
  }
}

TEST_F(PoolDumps, AMissingPoolWritesNothing) {
  Sma__Hrx6_Ku__BreKo(&Brain, kCode, 999);
  Sma__Hrx6_Ku__BreKo(&Brain, kCode, 0);
  EXPECT_TRUE(LogLines().empty()) << All();
}

TEST_F(PoolDumps, BlockLineNamesPoolClassStatusAndOwner) {
  KuTi__BlockHeader h{};
  h.LastUse = 1;
  h.LastTouch = 2;
  h.Third = 3;
  h.Zero = 4;
  h.Owner = TxVx_Make(5, 0x1A);
  h.OwnerKind = Tx_TiJy__JxKz_k;
  h.SizeClass = 24;  // 1 MiB
  h.PoolId = 1;
  Brain.Status = 26;
  Sma__Hrx6_Ku__Vu(&Brain, kCode, &h, "Save Failed");
  // Status 26 is needed only during the dump. It is cleared before the assertions so that an early
  // return does not leave it set in the fixture.
  Brain.Status = 0;
  const auto lines = FindLog("Hrx6_Ku__Vu: ");
  ASSERT_EQ(lines.size(), 1u) << All();
  char tail[128];
  // The line ends with the header's address, which changes from run to run. The tail is built with
  // the project's own formatter so that %p is written the same way on both sides.
  Utf8_ChyBry__Fo_wu(tail, sizeof tail, "     Ku5__Tx1A Btyp1 Etyp7  <%p> Yz_x1A", (void*)&h);
  const std::string& t = lines[0].Text;
  EXPECT_EQ(t.rfind("Hrx6_Ku__Vu: Save Failed [ si ", 0), 0u) << t;
  EXPECT_NE(t.find("][ Hrx6_Ku__BreKo 1 @ 1.000MiB ][ Status:  My 1 Chy 2  Load 3 Save 4 ]"), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.size() - strlen(tail)), tail);
}

// ---- The platform-failure report ---------------------------------------------------------

TEST_F(ValueDumps, PlatformFailureNamesAreBarsAboveDomainSeven) {
  // The recording hook returns instead of ending the process, so the test can go on to inspect the
  // code, the sub-code and the text.
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  Hre5_Kwy__Mo__SmzDru_Trx(nullptr, 157, "EACCES", "Files.cpp", "Open", 42, 8, 3);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 303u);
  EXPECT_EQ(FatalRecords()[0].Sub, 20u);
  EXPECT_EQ(FatalRecords()[0].Text, "Tech-Power_Api[ |_| ] Fail @ File[ Files.cpp ] Fn[ Open Gwx#42 ] Status[ EACCES ]");
  // Without phrase tables the names of a known domain are empty.
  FatalRecords().clear();
  // Only the domain argument matters for the name here: 8 gave "|_|" above, while 2 leaves the
  // plain "_" between two empty names.
  Hre5_Kwy__Mo__SmzDru_Trx(nullptr, 157, "x", "f", "g", 1, 2, 3);
  EXPECT_EQ(FatalRecords()[0].Text, "Tech-Power_Api[ _ ] Fail @ File[ f ] Fn[ g Gwx#1 ] Status[ x ]");
}

void FailPlatformCall() {
  // EXPECT_EXIT matches its pattern against standard error only, so descriptor 1 is pointed there.
  // This runs in the child and leaves the parent's output alone.
  dup2(2, 1);  // the fatal line goes to the console's standard output
  Hre5_Kwy__Mo__SmzDru_Trx(nullptr, 157, "ENOSPC", "Store.cpp", "Save", 7, 9, 1);
}

TEST(PlatformFailureDeath, EndsTheProcess) {
  // The threadsafe style runs the test binary again for the child. No hook is replaced in this
  // test, so the report takes its normal path to the exit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FailPlatformCall(), testing::ExitedWithCode(255),
              "Tech-Power_Api\\[ \\|_\\| \\] Fail @ File\\[ Store.cpp \\] Fn\\[ Save Gwx#7 \\] Status\\[ ENOSPC \\]");
}

}  // namespace
}  // namespace orvanta_test
