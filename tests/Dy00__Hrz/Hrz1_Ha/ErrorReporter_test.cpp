/*
 * Reports a Vulkan error by turning its result and class into text, logging one line, counting the
 * class and raising a fatal report. The fixture puts recording functions in place of the log and
 * fatal entries of the bridge table, so the report returns and its texts can be compared. The
 * death test uses the real table to see the process end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "Hre7_Me.h"
#include "Hrz1_Ha.h"
#include "OrvantaTest.h"

namespace {

std::string gLogLine, gFatal;
u32 gLogCode, gFatalCode, gFatalSub;

// Renders the arguments with the program's own formatter, so the tests compare finished text and
// not format strings.
void RecordLog(HriKx_v*, u32 code, const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, args);
  va_end(args);
  gLogCode = code;
  gLogLine = text;
}

// Records the fatal report instead of ending the process.
void RecordFatal(int, HriKx_v*, u32 code, u32 sub_code, const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, args);
  va_end(args);
  gFatalCode = code;
  gFatalSub = sub_code;
  gFatal = text;
}

// Works on a copy of the bridge table, so the real entries stay as they are for other tests. The
// system record is pointed at members of the fixture, with the error counts starting from zero.
class ErrorReporter : public orvanta_test::OrvantaEnv {
 protected:
  MoDz__BridgeTable Launch{};
  KiVK Record{};
  void SetUp() override {
    OrvantaEnv::SetUp();
    Launch = MoDz__Table;
    Launch.Log = RecordLog;
    Launch.Fatal = RecordFatal;
    SyKi_l.MoDz = &Launch;
    SyKi_l.KiVK_v = &Record;
  }
};

}  // namespace

// The third argument is the result, the fourth the error class and the last the number printed
// after Kz_#. The fatal text repeats the names from the log line, one to a line.
TEST_F(ErrorReporter, NamesCountsAndRaisesTheFatalReport) {
  KiVK__ReportError(nullptr, "Enum Chips", -3, 0, 0);
  EXPECT_EQ(gLogCode, 47u);
  EXPECT_EQ(gLogLine,
            "vkErr[ VK_ERROR_INITIALIZATION_FAILED ]: Enum Chips @ No Connection to the Vulkan Library;\nDrivers are "
            "either too old or not found.\nPlease see your OS update or Softwre Drivers to install or upgrade.\n"
            " Kz_#0");
  EXPECT_EQ(Record.ErrorCounts[0], 1u);
  EXPECT_EQ(gFatalCode, 47u);
  EXPECT_EQ(gFatalSub, 14u);
  // A search limited to position 0 makes this a test of how the text begins; the rest of it is
  // left open.
  EXPECT_EQ(gFatal.rfind("TODO: Add Error RECOVERY\nVK_ERROR_INITIALIZATION_FAILED\nEnum Chips\nNo Connection", 0), 0u)
      << gFatal;

  // Emptied so that the next comparison needs a fresh fatal report.
  gFatal.clear();
  KiVK__ReportError(nullptr, "Odd", -14, 12, 7);
  EXPECT_EQ(gLogLine, "vkErr[ NULL instead of Initialized ]: Odd @ Vulkan Recovery Not Needed. Kz_#7");
  // Class 12 is outside the counted ones: it gets the fallback text and raises no counter. Class 0
  // is left out of the loop because the first report already raised it.
  for (u32 c = 1; c < KIVK_ERROR_CLASSES; ++c) EXPECT_EQ(Record.ErrorCounts[c], 0u);
  EXPECT_EQ(gFatal, "TODO: Add Error RECOVERY\nNULL instead of Initialized\nOdd\nVulkan Recovery Not Needed.");

  KiVK__ReportError(nullptr, "VK_KHR_swapchain", -14, 1, 2);
  EXPECT_EQ(Record.ErrorCounts[1], 1u);
}

// The threadsafe style starts the test binary anew for the child instead of going on from a bare
// fork, which matters when other threads exist.
TEST(ErrorReporterDeathTest, ChipFailureEndsTheProcessWith255) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern wants the log line first and the fatal text somewhere after it, with whatever is
  // printed between them.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the death test reads stderr
        unsetenv("DISPLAY");
        SyKi_l.MoDz = &MoDz__Table;
        KiVK__ReportError(nullptr, "Chip Create", -3, 1, 0);
      },
      ::testing::ExitedWithCode(255),
      "vkErr\\[ VK_ERROR_INITIALIZATION_FAILED \\]: Chip Create @ Chip Create Failed and will be Skipped Kz_#0"
      "(.|\n)*TODO: Add Error RECOVERY");
}

// The category picks the name table, and a value it does not know gets that category's own
// fallback text. Extension codes are large: the swapchain extension is number 2, so its code 4 is
// 1000000000 + 1 * 1000 + 4, negative for an error.
TEST(RendererNames, Table) {
  struct {
    u32 category;
    i64 value;
    const char* text;
  } const cases[] = {
      {0, 0, "VK_SUCCESS"},
      {0, -3, "VK_ERROR_INITIALIZATION_FAILED"},
      {0, -13, "Driver Unknown Issue"},
      {0, -14, "NULL instead of Initialized"},
      {0, -15, "VkResult Unknown"},
      {0, -1000001004, "VK_ERROR_OUT_OF_DATE_KHR"},
      {0, 1000001003, "VK_SUBOPTIMAL_KHR"},
      {0, -1000023003, "VK_ERROR_VIDEO_PROFILE_FORMAT_NOT_SUPPORTED_KHR"},
      {1, 9, "Presenter needs a remake"},
      {1, 10, "Vulkan Recovery Not Needed."},
      {2, 0x1002, "AMD"},
      {2, 0x1003, "Vendor Unknown"},
      {2, 0x10005, "MESA"},
      {3, 4, "std-CPU"},
      {3, 9, "Device Unknown"},
      {4, 0, "Object Type Unknown."},
      {4, 13, "VK_OBJECT_TYPE_BUFFER_VIEW"},
      {4, 22, "TaSo"},
      {4, 1000001000, "VK_OBJECT_TYPE_SWAPCHAIN_KHR"},
      {5, 3, "CHIP"},
      {5, 5, "Memory Scope Unknown."},
      {6, 1, "Local GPU VRAM"},
      {7, 3, "Flush-Updates"},
      {8, 2, "VK SESSION LAYERS"},
      {9, 3, "VK_KHR_display"},
      {10, 4, "Descriptor Indexing"},
      {11, 1000104001, "P3 NonLinear"},
      {11, 7, "Colorspace Type Unused"},
      {12, 44, "VK_FORMAT_B8G8R8A8_UNORM"},
      {12, 0, "Format Type Unused"},
      {13, 0x400, "Src can vkCmdBlitImage"},
      {13, 0x40, "Format Useage Unused"},
      {14, 0, "Quality Unknown"},
  };
  for (const auto& c : cases) EXPECT_STREQ(KiVK__EnumName(c.category, c.value), c.text) << c.category << "/" << c.value;
}
