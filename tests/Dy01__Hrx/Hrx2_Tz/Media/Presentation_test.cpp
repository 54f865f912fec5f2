// Slides, the slideshow mode, the screenshot request, movie begin and end and
// timed recording through the operation table, with the capture request's
// bytes compared after each.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "HandlerStore.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrx1_To.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hry5_Smz.h"
#include "SystemTables.h"

using namespace orvanta_test;

namespace {

// Runs the operation table's cells on a store built by the fixture and compares the rows they
// leave behind. Each test plants bytes in the capture request, the view settings or the slide
// rows, calls Run, then reads the same rows back. Cells that a handler chains to are recorders, so
// Chained() shows which cells were called and in what order, and Seen holds what each was given. A
// test that needs a real cell puts it over the recorder with Cell before its first Run.
constexpr u32 kRow = 63;
// The values are columns of row 63, so their order matters: kShot is 0 and kImport is 8. The
// presets (9 to 14) and timed recording (16) are written as plain numbers below.
enum : u32 { kShot, kShare, kSlide, kSlideBack, kToggle, kReset, kPaper, kDigital, kImport };
using Chain = std::vector<std::pair<u32, u32>>;

class Presentation : public HandlerStore {
 protected:
  u8* R = nullptr;
  u8* View = nullptr;
  u8* Slides = nullptr;
  u8* Voice = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal failure in the base SetUp only returns from that function; without this check the
    // rows would be opened on a store that was not built.
    if (HasFatalFailure()) return;
    Recorder<3, 3>();
    Recorder<3, 22>();
    Recorder<3, 28>();
    Recorder<3, 68>();
    Recorder<3, 69>();
    Recorder<3, 70>();
    Recorder<3, 71>();
    Recorder<3, 72>();
    Recorder<7, 0>();
    Recorder<4, 1>();
    Recorder<27, 16>();
    Recorder<27, 17>();
    R = Rows(JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES);
    View = Rows(JIWX_COMMUNICATE_PREFERENCES, 64);
    Slides = Rows(TXKU_STUDY_BASE | 97, 64, 180);
    Voice = Rows(JIWX_VOICE_ROWS, 232, 9, 856);
    ASSERT_TRUE(R && View && Slides && Voice);
  }
  // Offsets are in bytes and need no alignment, since the value is copied rather than read through
  // a cast pointer.
  template <typename T>
  static T At(const u8* row, u32 at) {
    T v;
    memcpy(&v, row + at, sizeof v);
    return v;
  }
  // Name T at the call: it sets how many bytes are written, and a plain literal would write an
  // int's four.
  template <typename T>
  static void Put(u8* row, u32 at, T v) {
    memcpy(row + at, &v, sizeof v);
  }
  // Goes through the table as a caller would, and checks after each run that the handler left no
  // gate slot filled.
  void Run(u32 row, u32 column) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column);
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  // Screens of w x h pixels, the current one `current`.
  void Screens(u32 count, u16 current, u32 w, u32 h) {
    u8* rows = Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), count, 408);
    for (u32 i = 0; i < count; ++i) {
      auto* s = (Hra5_Ka__MxPo_t*)(rows + i * sizeof(Hra5_Ka__MxPo_t));
      s->Display.Width = w;
      s->Display.Height = h;
    }
    ((SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t)))->CurrentScreen = current;
  }
};

TEST_F(Presentation, ToggleTwiceLogsOneThenZeroAndRestoresTheWord) {
  // Bit 0x400 is the slideshow bit: the word goes 0x1234, 0x1634, 0x1234, so a handler touching a
  // neighbouring bit fails.
  Put<u16>(View, 2, 0x1234 & ~0x400);
  Run(kRow, kToggle);
  EXPECT_EQ(At<u16>(View, 2), (0x1234 & ~0x400) | 0x400);
  Run(kRow, kToggle);
  EXPECT_EQ(At<u16>(View, 2), 0x1234 & ~0x400);
  const auto lines = FindLog("Slideshow Toggle = ", 210);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].Text.find("Slideshow Toggle = 1"), std::string::npos);
  EXPECT_NE(lines[1].Text.find("Slideshow Toggle = 0"), std::string::npos);
}

TEST_F(Presentation, ResetClearsTheSlideCounter) {
  Put<u32>(R, HRA7_CAPTURE_SLIDES_AT, 41);
  Run(kRow, kReset);
  EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_SLIDES_AT), 0u);
  EXPECT_TRUE(Logged(210, "Slideshow Reset"));
}

TEST_F(Presentation, SlideStepMovesByInputWAndSpeaksTheView) {
  // The shown slide's reference lies in row 178, at bytes 16 to 31, with the slide index in its
  // first four.
  u8* source = Slides + 64 * 178;
  // The sign of W picks the direction and its size does not scale the step: 0.5 and -0.001 each
  // move by one. The counter rises even when the index stays.
  const struct {
    u32 Index;
    f32 W;
    u32 Expected;
    u16 Counter, NextCounter;
  } cases[] = {
      {7, 0.0004f, 7, 3, 4},        // inside the dead zone: unchanged, still shown
      {7, -0.0004f, 7, 0, 1},
      {7, 0.5f, 8, 0xFFFF, 1},      // the counter wraps past 0
      {3, -0.001f, 2, 9, 10},
      {0, -1.0f, 0, 1, 2},          // back from the first slide stays there
  };
  u8* view = Voice + 232 * 5;
  for (const auto& c : cases) {
    // Drops the previous case's calls, so Chained() and Seen[0] belong to this run alone.
    Seen.clear();
    Put<u32>(source, 16, c.Index);
    // Recognisable filler behind the index, so the comparison with the view proves that all 16
    // bytes were copied.
    Put<u32>(source, 20, 0xAABBCCDD);
    Put<u64>(source, 24, 0x1122334455667788ull);
    Put<u16>(view, 182, c.Counter);
    B->Mind->NeWx[3] = c.W;
    Run(kRow, kSlide);
    EXPECT_EQ(At<u32>(source, 16), c.Expected) << c.W;
    // The source is compared after the step, so the view must hold the moved index and not the old
    // one.
    EXPECT_EQ(memcmp(view + 16, source + 16, 16), 0) << c.W;
    EXPECT_EQ(At<u16>(view, 182), c.NextCounter) << c.W;
    ASSERT_EQ(Chained(), (Chain{{7, 0}})) << c.W;
    EXPECT_EQ(Seen[0].Reference.Ti, 5u);
    EXPECT_EQ(Seen[0].Reference.TxVx, JIWX_VOICE_ROWS);
    EXPECT_EQ(ToVy_Type(Seen[0].Reference), 856u);
  }
}

TEST_F(Presentation, SlideStepWithoutSourceShowsAnEmptyReference) {
  // With ten elements row 178 is out of range, which makes the source unreadable.
  Collection(TxVx_Package(TXKU_STUDY_BASE | 97), 97)->JxKz_KuTi.Most = 10;
  u8* view = Voice + 232 * 5;
  // Starts as all ones, so the zero expected below must have been written by the handler.
  Put<u64>(view, 16, ~0ull);
  Run(kRow, kSlide);
  EXPECT_EQ(At<u64>(view, 16), 0u);
  EXPECT_EQ(At<u16>(view, 182), 1);
  EXPECT_EQ(Chained(), (Chain{{7, 0}}));
}

TEST_F(Presentation, ScreenshotRequestIsWrittenBeforeTheClone) {
  Run(kRow, kShot);
  EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_KIND_AT), 12u);
  EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SOURCE_AT), 0x0040000100000000ull);
  // Cells are packed with the row in the upper half and the column in the lower: this is (3,22),
  // the export.
  EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_COMPLETION_AT), 3ull << 32 | 22);
  EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SECOND_AT), 24ull << 32 | 54);
  EXPECT_EQ(Chained(), (Chain{{3, 3}}));
}

TEST_F(Presentation, TwoMovieBeginsNumberOnAndChainThroughTheContinuation) {
  Cell(27, 16, JiWx__SuYe__PePo_Ya);  // the recording cell aside: the toggle's on-chain itself
  Screens(3, 2, 320, 200);
  Put<u32>(R, JIWX_CAPTURE_MOVIE_AT, 6);
  Put<u32>(R, HRA7_CAPTURE_FLAGS_AT, 0x9F);  // done, timed, no tile lookup
  Put<u64>(R, HRA7_CAPTURE_TAKEN_AT, 55);
  Put<f64>(View, 24, 0.25);
  // The second round starts from what the first left, so the movie number goes 6, 7, 8 while flags
  // and taken count must come out the same again.
  for (u32 k = 1; k <= 2; ++k) {
    Seen.clear();
    Run(27, 16);
    EXPECT_EQ(At<u32>(R, JIWX_CAPTURE_MOVIE_AT), 6 + k);
    EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_KIND_AT), 17u);
    EXPECT_EQ(At<u16>(R, HRA7_CAPTURE_SCREEN_AT), 2);
    // From 0x9F the low four bits, the state, become 5, bit 0x80 is dropped and the timed bit 0x10
    // stays.
    EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_FLAGS_AT), 0x15u);  // pending, timed kept
    EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_TAKEN_AT), 0u);
    EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SIZE_AT), 200ull << 32 | 320);  // no default size: the screen's
    EXPECT_EQ(At<f64>(R, HRA7_CAPTURE_INTERVAL_AT), 0.25);
    EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_COMPLETION_AT), 3ull << 32 | 38);
    EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SECOND_AT), 24ull << 32 | 54);
    ASSERT_EQ(Chained(), (Chain{{3, 71}}));
    ASSERT_EQ(Seen[0].SlotType, JIWX_CONTINUATION);
    // The continuation's value carries a slot entry number at byte 2; the flags checked below are
    // in that entry's data, compared without the KEPT bits.
    u16 entry;
    memcpy(&entry, Seen[0].Value.data() + 2, 2);
    const JzSpy__Ti_t* e = Hri1_Sz__JzSpy_p(B, entry);
    EXPECT_EQ(At<u32>((const u8*)e->Data, 16) & ~JIWX_CONTINUATION_KEPT, 0x6D1u);
  }
  EXPECT_TRUE(Logged(210, "Scheduled MOVIE BEGIN #8 0_0 @ 320_200"));
  // A default size of the view settings wins over the screen's.
  Put<u64>(View, 16, 480ull << 32 | 640);
  Run(27, 16);
  EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SIZE_AT), 480ull << 32 | 640);
  // The default size goes into both size pairs, width in the lower half: 640 by 480.
  EXPECT_EQ(At<u64>(R, HRA7_CAPTURE_SIZE_AT + 8), 480ull << 32 | 640);
}

TEST_F(Presentation, MovieEndStopsTheRequestAndChains) {
  Cell(27, 17, JiWx__SuYe__PePo_Yi);
  Put<u32>(R, JIWX_CAPTURE_MOVIE_AT, 4);
  Put<u32>(R, HRA7_CAPTURE_KIND_AT, 17);
  Run(27, 17);
  EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_KIND_AT), 0u);
  EXPECT_TRUE(Logged(210, "Movie #4 Ended Recording"));
  EXPECT_EQ(Chained(), (Chain{{3, 72}}));
}

TEST_F(Presentation, TimedRecordingToggleChoosesItsChainByTheOldBit) {
  Run(kRow, 16);
  EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_FLAGS_AT), 0x10u);
  Run(kRow, 16);
  EXPECT_EQ(At<u32>(R, HRA7_CAPTURE_FLAGS_AT), 0u);
  // An emptied collection makes the request unreadable; the toggle then acts as if the bit were
  // clear and chains to the begin cell (27,16).
  Collection(TxVx_Package(JIWX_CAPTURE_REQUEST), TxVx_Index(JIWX_CAPTURE_REQUEST))->JxKz_KuTi.Most = 0;
  Run(kRow, 16);
  EXPECT_EQ(Chained(), (Chain{{27, 16}, {27, 17}, {27, 16}}));
}

TEST_F(Presentation, PaperAndDigitalRunTheLayoutCell) {
  Run(kRow, kPaper);
  Run(kRow, kDigital);
  EXPECT_EQ(Chained(), (Chain{{3, 28}, {3, 28}}));
}

TEST_F(Presentation, FailedCaptureImportIsLoggedOnlyWithPixels) {
  auto* s = (JaKo__Ti_t*)StoreFixture::Record(5, 2, 3);
  memset((u8*)s + 104, 0, sizeof(JaKo__Ti_t) - 104);
  s->Width = 4;
  s->Height = 3;
  s->Depth = 1;
  const ToVy signal{0, TxVx_Make(5, 3), {452, 2}};
  // Replaces the recorder with one that still records the call but then fails with status 7, the
  // number the log line ends in.
  Cell(3, 69, [](HriKx_v* ctx) -> u64 {
    Record<3, 69>(ctx);
    ctx->Status = 7;
    return 0;
  });
  JiWx__PushReference(B, 2, &signal);
  Run(kRow, kImport);
  EXPECT_EQ(Chained(), (Chain{{3, 68}, {3, 70}, {3, 69}}));
  EXPECT_TRUE(FindLog("FAILED SuYe__SuKz_TxCho", 209).empty());
  // Clears the 7 left by the first run, so the second starts without an error.
  B->Status = 0;
  s->PixelsWritten = JAKO_PIXELS_WRITTEN;
  JiWx__PushReference(B, 2, &signal);
  Run(kRow, kImport);
  // The record prints as hex with the package above bit 22: 5 << 22 | 3 is 0x1400003.
  EXPECT_TRUE(Logged(209, "FAILED SuYe__SuKz_TxCho = Tx1400003 ( x4 y3 z1 ) Yz 7"));
}

// Each preset cell loads its entry's format code into the active unit and
// leaves the unit's provider and every other byte of both entries alone.
TEST_F(Presentation, PresetsLoadTheirEntrysFormatCodeIntoTheUnit) {
  constexpr u32 kBytes = sizeof(Hra6_Ku__SuKo_t);
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);  // the type records, as the program seeds them
  u8* banks = Rows(JIWX_MEDIA_BANKS, kBytes, 31, HRA6_SUKO_JY);
  ASSERT_TRUE(banks);
  // Neighbouring bytes and entries differ, so a copy from the wrong entry or a stray write shows
  // up.
  for (u32 n = 0; n < 31; ++n)
    for (u32 i = 0; i < kBytes; ++i) banks[n * kBytes + i] = (u8)(n * 7 + i);
  const struct {
    u32 Column, Entry;
  } cases[] = {{9, 28}, {10, 27}, {11, 30}, {12, 29}, {13, 25}, {14, 26}};
  for (const auto& c : cases) {
    // Only the low 16 bits are the format code. Entry 28 holds 0x20 + 28 = 0x3C, so the unit goes
    // from 0x100806 to 0x10003C.
    Put<u32>(banks, 0, 0x100806);
    Put<u16>(banks + c.Entry * kBytes, 0, (u16)(0x20 + c.Entry));
    std::vector<u8> before(banks, banks + 31 * kBytes);
    Run(kRow, c.Column);
    EXPECT_EQ(At<u32>(banks, 0), 0x100000u | (0x20 + c.Entry)) << c.Column << AllRecords();
    // Accepts the two code bytes as changed; the comparison then covers all the other bytes of the
    // bank.
    before[0] = banks[0];
    before[1] = banks[1];
    EXPECT_EQ(memcmp(before.data(), banks, before.size()), 0) << c.Column;
  }
  EXPECT_TRUE(FindLog("Fn STUB_ONLY", ORV_STUB_ONLY_CODE).empty());
}

TEST_F(Presentation, PresetMissingFromTheBankChangesNothing) {
  constexpr u32 kBytes = sizeof(Hra6_Ku__SuKo_t);
  ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
  u8* banks = Rows(JIWX_MEDIA_BANKS, kBytes, 28, HRA6_SUKO_JY);  // entries 0-27
  ASSERT_TRUE(banks);
  Put<u32>(banks, 0, 0x100806);
  // Entry 27 is the last one present. Its code 24 is 0x18, which gives 0x100018 once column 10
  // loads it.
  Put<u16>(banks + 27 * kBytes, 0, 24);
  Run(kRow, 11);  // entry 30
  Run(kRow, 9);   // entry 28
  EXPECT_EQ(At<u32>(banks, 0), 0x100806u);
  Run(kRow, 10);  // entry 27
  EXPECT_EQ(At<u32>(banks, 0), 0x100018u);
}

// The export (3,22) writes the picture of the Store Color signal into the
// host's Pictures folder; the report then names exactly that file: its
// folder, base name and extension, with the capture request's number, place
// and size and the current screen's frame count.
TEST_F(Presentation, ShareReportNamesTheFileTheExportWrote) {
  Cell(3, 22, JiWx__SuYe__ExportScreenshot);
  Screens(2, 1, 64, 48);
  auto* screens = (Hra5_Ka__MxPo_t*)Collection(TxVx_Package(JIWX_SCREENS), TxVx_Index(JIWX_SCREENS))->JxKz_KuTi.Data;
  screens[1].FrameCount = 42;
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(Home.Path.c_str(), real));
  const std::string folder = std::string(real) + "/Pictures";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  Host(nullptr)->OutFolders[HOST_FOLDER_PICTURES] = Text(folder.c_str());
  auto* color = (JaKo__Ti_t*)StoreFixture::Record(TxVx_Package(SYKWI_RECORDS), 2, TxVx_Index(SYKWI_RECORDS));
  ASSERT_TRUE(color);
  std::vector<u8> pixels(2 * 2 * 4, 0);
  // The record borrows the local vector's memory until its own descriptor is put back after the
  // run. Keep ASSERTs out of that stretch: one would return early and leave the record pointing at
  // freed memory.
  const KuTi kept = color->Jx.JxRe_KuTi;
  color->Jx.JxRe_KuTi.Data = pixels.data();
  color->Jx.JxRe_KuTi.Most = (u32)pixels.size();
  color->Jx.JxRe_KuTi.ElementSize = 1;
  color->PixelBytes = (u32)pixels.size();
  color->Width = color->Height = 2;
  Put<u32>(R, HRA7_CAPTURE_PICTURES_AT, 5);
  Put<u64>(R, HRA7_CAPTURE_WORD_AT, 7ull << 32 | 3);
  // Differs from the 2 by 2 picture on purpose of the check: the report's 64_48 comes from the
  // request, not from the pixels.
  Put<u64>(R, HRA7_CAPTURE_SIZE_AT, 48ull << 32 | 64);
  Put<u64>(R, HRA7_CAPTURE_SOURCE_AT, (u64)SYKWI_RECORDS << 32);
  Run(kRow, kShare);
  color->Jx.JxRe_KuTi = kept;
  const std::string path = JiWx__ExportedPath(B);
  ASSERT_EQ(path.rfind(folder + "/Orvanta__", 0), 0u) << path;
  ASSERT_EQ(path.substr(path.size() - 7), "__5.png") << path;
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // Cuts the folder, its slash and the four characters of ".png", hence the 5.
  const std::string base = path.substr(folder.size() + 1, path.size() - folder.size() - 5);
  const auto lines = FindLog("SHARE EXPORTED IMAGE", 210);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].Text.find("SHARE EXPORTED IMAGE  #5 3_7 @ 64_48 [ " + folder + "/ ] " + base +
                               " = png YeFo_42"),
            std::string::npos)
      << lines[0].Text;
}

TEST_F(Presentation, ShareReportAfterAFailedExportLogsNothing) {
  // No picture or Pictures folder is set up here, so the real export leaves its path empty and the
  // report has no file to name.
  Cell(3, 22, JiWx__SuYe__ExportScreenshot);
  Run(kRow, kShare);
  EXPECT_STREQ(JiWx__ExportedPath(B), "");
  EXPECT_TRUE(FindLog("SHARE EXPORTED IMAGE", 210).empty());
}

}  // namespace
