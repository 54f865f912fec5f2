#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <filesystem>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Hra6_Ku.h"
#include "ExtremeIntegers.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

using orvanta_test::OrvantaEnv;

TEST(LogRecord, ConsoleLineAndFileRecord) {
  char line[256];
  Hre5_Kwy__ConsoleLine(line, sizeof line, nullptr, 41, 5, "x");
  EXPECT_EQ(std::string(line), "\n#005_[ \033[1;35;40mWz:Nz_0:0\033[1;92;40m @ Hrz5:Su1 ] \033[1;96;40mx\033[0m");

  char record[256];
  u32 n = Hre5_Kwy__FileRecord(record, sizeof record, nullptr, 41, 5, 1.5, "x");
  EXPECT_EQ(n, 48u);
  EXPECT_EQ(std::string(record, n), "000030, #005, 1.5s, Asset_1, Engine, 0, ----, x\n");
}

TEST(LogRecord, ContextWordAndModules) {
  struct {
    u32 code;
    i32 brain;
    const char* expected_tail;
  } const cases[] = {
      {302, 0, ", Critical_6, Propose, 0, ----, t\n"},
      {47, 3, ", Error_7, Engine, 3, ----, t\n"},
      {0, -2, ", Tek_0, Schedule, -2, ----, t\n"},
  };
  for (const auto& c : cases) {
    i32 context[4] = {c.brain, 0, 0, 0};
    char record[256];
    u32 n = Hre5_Kwy__FileRecord(record, sizeof record, c.brain ? (HriKx_v*)context : nullptr, c.code, 12, 0.0, "t");
    std::string r(record, n);
    EXPECT_EQ(r.substr(r.size() - strlen(c.expected_tail)), c.expected_tail);
    EXPECT_EQ(std::stoul(r.substr(0, 6), nullptr, 16), n);
  }
}

static u32 Format(char* out, u32 keep, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 n = Hre5_Kwy__FormatMessage(out, keep, format, args);
  va_end(args);
  return n;
}

TEST(LogRecord, LongMessagesAreCut) {
  static char out[32767];
  struct {
    size_t length;
    size_t expected;
    bool cut;
  } const cases[] = {{32765, 32765, false}, {32766, 32766, true}, {40000, 32766, true}};
  for (const auto& c : cases) {
    std::string text(c.length, 'm');
    u32 n = Format(out, 32762, "%s", text.c_str());
    EXPECT_EQ(n, c.expected);
    EXPECT_EQ(strlen(out), c.expected);
    EXPECT_EQ(std::string(out).substr(c.expected - 4) == " ...", c.cut) << c.length;
  }
}

// A log line and the tests' log recorder print extreme integers as printf.
TEST(LogRecord, ExtremeIntegersPrintAsPrintfDoes) {
  for (const orvanta_test::ExtremeInteger& c : orvanta_test::kExtremeIntegers) {
    const std::string want = orvanta_test::PrintfText(c);
    char out[64];
    orvanta_test::WithExtreme(c, [&](const char* format, auto value) { return Format(out, 40, format, value); });
    EXPECT_EQ(std::string(out), want) << c.Format;
    orvanta_test::ClearLog();
    orvanta_test::WithExtreme(c, [&](const char* format, auto value) {
      orvanta_test::RecordLog(nullptr, 45, format, value);
      return 0;
    });
    EXPECT_EQ(orvanta_test::FindLog(want, 45).size(), 1u) << c.Format;
  }
  orvanta_test::ClearLog();
}

class LogFileTest : public OrvantaEnv {};

TEST_F(LogFileTest, RecordsReachTheFileWithSequenceNumbers) {
  std::string folder = Home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  SyKi_l.LogSequence = 0;
  ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
  ORV_LOG(nullptr, 41, "hello %d", 7);
  std::string long_text(40000, 'z');
  ORV_LOG(nullptr, 43, "%s", long_text.c_str());
  Hre5_Kwy__LogFileClose(nullptr);
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;

  std::string log = orvanta_test::ReadFile(folder + "Orvanta_LOG.w.txt");
  EXPECT_NE(log.find(", #001, "), std::string::npos);
  EXPECT_NE(log.find("Orvanta Log Begins @ "), std::string::npos);
  EXPECT_NE(log.find(", #002, "), std::string::npos);
  EXPECT_NE(log.find("----, hello 7\n"), std::string::npos);
  EXPECT_NE(log.find(std::string(32762, 'z') + " ...\n"), std::string::npos);
  EXPECT_EQ(log.find(std::string(32763, 'z')), std::string::npos);
  EXPECT_NE(log.find("Orvanta Log Ends @ "), std::string::npos);
  EXPECT_EQ(SyKi_l.LogFile, nullptr);
}

// The log folder exchanged with a link out before the log opens: the open
// fails, and the outside's file of the log's name is as it was, nothing
// made beside it; back in its place, the folder takes the log.
TEST_F(LogFileTest, ALogFolderSwappedForALinkTakesNoLog) {
  orvanta_test::TempDir outside;
  orvanta_test::WriteFile(outside / "Orvanta_LOG.w.txt", "the outside's");
  const std::string folder = Home.Path + "/Log", link = Home.Path + "/lnk";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), link.c_str()), 0);
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup((folder + "/").c_str());
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_LOG]));
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 0u);
  EXPECT_EQ(SyKi_l.LogFile, nullptr);
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(orvanta_test::ReadFile(outside / "Orvanta_LOG.w.txt"), "the outside's");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path), {}), 1);
  ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
  Hre5_Kwy__LogFileClose(nullptr);
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
  EXPECT_NE(orvanta_test::ReadFile(folder + "/Orvanta_LOG.w.txt").find("Orvanta Log Begins @ "), std::string::npos);
}

// A run of repeats that a summary listed before goes on past new lines; its
// counts must still come out before the last line, not after it.
TEST_F(LogFileTest, TheEndLineStaysLastWhileARunIsCounting) {
  std::string folder = Home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
  for (const char* text : {"frame", "frame", "between", "frame", "frame"}) ORV_LOG(nullptr, 41, "%s", text);
  Hre5_Kwy__LogFileClose(nullptr);
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;

  std::string log = orvanta_test::ReadFile(folder + "Orvanta_LOG.w.txt");
  ASSERT_FALSE(log.empty());
  const size_t last = log.rfind('\n', log.size() - 2);
  EXPECT_NE(log.find("Orvanta Log Ends @ ", last == std::string::npos ? 0 : last), std::string::npos) << log;
  EXPECT_NE(log.find("repeated 2 times"), std::string::npos) << log;
}

// Brains log while the log closes (a brain's fatal report closes it under
// the others): every record of the file is whole, the close's line is the
// last of them, and a line logged once the close has returned is on the
// console only. Each round the threads log until the close is done, a few
// lines each before it starts and as many as they get through beside it.
TEST_F(LogFileTest, TheLastLineStaysLastWhileThreadsLogThroughTheClose) {
  constexpr u32 kThreads = 4, kRounds = 40, kBefore = 20;
  std::string folder = Home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  MoDz__BridgeTable launch = MoDz__Table;
  launch.Monotonic = orvanta_test::WindowPerReading;  // no line held back by the flood limit
  SyKi_l.MoDz = &launch;
  for (u32 round = 0; round < kRounds; ++round) {
    orvanta_test::CaptureOutput capture(Home.Path + "/console.txt");
    ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
    std::atomic<u32> logged[kThreads] = {}, closed{0};
    std::vector<std::thread> threads;
    for (u32 t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        while (!closed.load()) ORV_LOG(nullptr, 41 + 8 * t, "thread %u line %u", t, logged[t]++);
        ORV_LOG(nullptr, 41 + 8 * t, "thread %u after the close", t);
      });
    for (u32 t = 0; t < kThreads; ++t)
      while (logged[t].load() < kBefore) sched_yield();
    Hre5_Kwy__LogFileClose(nullptr);
    closed.store(1);
    for (std::thread& thread : threads) thread.join();
    const std::string console = capture.Stop();

    const std::string log = orvanta_test::ReadFile(folder + "Orvanta_LOG.w.txt");
    std::string last;
    for (size_t at = 0; at < log.size();) {
      const size_t length = std::stoul(log.substr(at, 6), nullptr, 16);
      ASSERT_TRUE(length > 7 && at + length <= log.size() && log[at + length - 1] == '\n' &&
                  log.find('\n', at) == at + length - 1)
          << "round " << round << ": a broken record at byte " << at << "\n" << orvanta_test::Tail(log);
      last = log.substr(at, length);
      at += length;
    }
    EXPECT_NE(last.find(", ----, Orvanta Log Ends @ "), std::string::npos) << "round " << round << "\n"
                                                                           << orvanta_test::Tail(log);
    EXPECT_NE(log.find("thread 0 line 0\n"), std::string::npos);
    EXPECT_EQ(log.find("after the close"), std::string::npos) << "round " << round;
    for (u32 t = 0; t < kThreads; ++t)
      EXPECT_NE(console.find("thread " + std::to_string(t) + " after the close"), std::string::npos);
    if (HasFailure()) break;
  }
  SyKi_l.MoDz = &MoDz__Table;
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
}

TEST_F(LogFileTest, CaptureDrainsIntoTheLog) {
  std::string folder = Home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
  Hra6_Ku__HrzBuKeDru__MiGry__Ya();
  Hra6_Ku__HrzBuKeDru__MiGry__Ye(nullptr);  // nothing pending: nothing logged
  EXPECT_EQ(SyKi_l.StdCapture.DrainCount, 0u);
  std::string pending(3000, 'q');
  fputs(pending.c_str(), stdout);
  ORV_LOG(nullptr, 41, "not captured");  // the log writes to the saved descriptor
  Hra6_Ku__HrzBuKeDru__MiGry__Ye(nullptr);
  EXPECT_EQ(SyKi_l.StdCapture.DrainCount, 1u);
  EXPECT_EQ(SyKi_l.StdCapture.BytesDrained, 2046u);
  Hra6_Ku__HrzBuKeDru__MiGry__Yi();
  EXPECT_EQ(SyKi_l.StdCapture.OutRead, -1);
  Hre5_Kwy__LogFileClose(nullptr);
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
  std::string log = orvanta_test::ReadFile(folder + "Orvanta_LOG.w.txt");
  EXPECT_NE(log.find("Stdout_1:<br> " + std::string(2046, 'q') + "\n"), std::string::npos);
  EXPECT_EQ(log.find("not captured"), log.rfind("not captured"));
}

// A log file that stops taking records (here /dev/full) is said once on the
// console, with its path and the reason; the console lines go on.
TEST_F(LogFileTest, AFullDiskIsSaidOnceOnTheConsole) {
  std::string folder = Home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  ASSERT_EQ(Hre5_Kwy__LogFileOpen(nullptr), 1u);
  fclose(SyKi_l.LogFile);
  SyKi_l.LogFile = fopen("/dev/full", "we");
  ASSERT_NE(SyKi_l.LogFile, nullptr);
  orvanta_test::CaptureOutput capture(Home.Path + "/console.txt");
  ORV_LOG(nullptr, 41, "first");
  ORV_LOG(nullptr, 41, "second");
  Hre5_Kwy__LogFileClose(nullptr);
  std::string console = capture.Stop();
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
  const std::string said = "\nLOG WRITE_FAILED: " + folder + "Orvanta_LOG.w.txt: No space left on device";
  EXPECT_NE(console.find(said), std::string::npos) << console;
  EXPECT_EQ(console.find(said), console.rfind(said)) << "said once\n" << console;
  EXPECT_NE(console.find("second"), std::string::npos);
  EXPECT_NE(console.find("Orvanta Log Ends @ "), std::string::npos);
}

TEST(FatalReport, ZeroDoesNothing) {
  Hre5_Kwy__SmaTrx__NxGriHo__KoRi(0, nullptr, 47, 1, "never %s", "shown");
  SUCCEED();
}

TEST(FatalReportDeathTest, RunsTheShutDownAndExits255) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the death test reads stderr
        SyKi_l.MoDz = &MoDz__Table;
        Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, nullptr, 47, 10, "boom %s", "%s%n");
      },
      ::testing::ExitedWithCode(255), "MoDz BRIDGE Closed: LAUNCH");
}

// Two brains failing at once: the second waits for the end in the stop hold
// while the first one's alert is up, and the shut-down runs once. Without the
// hold the second alert arrives too, and the child ends with 7.
namespace {
std::atomic<u32> gAlerts{0}, gHeld{0};
MoDz__BridgeTable gBridges;
int HoldingAlert(HriKx_v*, const char*, const char*, const char*, const char*, const char*, const char*) {
  if (gAlerts.fetch_add(1) != 0) {
    for (;;) pause();  // a second report: the first one ends the process
  }
  while (gAlerts.load() < 2 && gHeld.load() == 0) sched_yield();
  if (gAlerts.load() >= 2) _exit(7);
  return 1;
}
void* SecondFatal(void*) {
  while (gAlerts.load() == 0) sched_yield();
  Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, nullptr, 47, 10, "second %s", "report");
  return nullptr;
}
// A report from inside the shut-down (here: its alert) ends the process at
// once rather than run the shut-down again or wait for itself.
int FailingAlert(HriKx_v*, const char*, const char*, const char*, const char*, const char*, const char*) {
  Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, nullptr, 47, 10, "inside the %s", "alert");
  return 1;
}
}  // namespace

TEST(FatalReportDeathTest, TheShutDownRunsOnceWhicheverThreadsFail) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        gBridges = MoDz__Table;
        gBridges.Alert = HoldingAlert;
        SyKi_l.MoDz = &gBridges;
        Hrz5_Ki__StopHeldElsewhere = [] { gHeld.store(1); };
        pthread_t second;
        if (pthread_create(&second, nullptr, SecondFatal, nullptr) != 0) _exit(5);
        Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, nullptr, 47, 10, "first %s", "report");
      },
      ::testing::ExitedWithCode(255), "first report(.|\n)*MoDz BRIDGE Closed: LAUNCH");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        gBridges = MoDz__Table;
        gBridges.Alert = FailingAlert;
        SyKi_l.MoDz = &gBridges;
        Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, nullptr, 47, 10, "outer %s", "report");
      },
      ::testing::ExitedWithCode(255), "outer report(.|\n)*inside the alert");
}
