// The runtime run of a report task, end to end: start, run, pause, resume and
// stop on a fresh home, where the start makes the user's study and attic
// stores and the stop saves them. The study store's builder is not there yet:
// this test's own program (this executable run again, child mode) puts a
// builder in its cell that makes the skeleton and study box 155 with six zero
// rows of type 597, the targets of the five seeded (3,61) plans.
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DurationText.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "ProgramChild.h"
#include "RecordStore.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr const char* kChildVariable = "ORVANTA_STORE_LAUNCH_CHILD";
constexpr u32 kTargets = 155, kTargetRows = 6, kTargetType = 597, kTargetRowBytes = 64;

// The study store's stand-in builder: skeleton, boxes up to 155 (empty ones
// left unnamed), box 155's six zero rows, then the save.
u64 StudyBuilder(HriKx_v* ctx) {
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column);
  if (ctx->Status != 0) return (u64)ctx->Status;
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TXKU_STUDY);
  JxKo__Ti_t* records = Hrx2_Tz__Jx_p(TXKU_STUDY, 1);
  if (!h || !records || records->JxKz_KuTi.HrxKuHi <= kTargets) return ORV_ALLOC_FAILED;
  records->JxKz_KuTi.Most = records->JxKz_KuTi.Fo = kTargets + 1;
  h->Collections = records->JxKz_KuTi;
  if (KriChe__Jx__VzChy__TiHo__Yz_q(ctx, TXKU_STUDY_BASE | kTargets, "Sync", "Synchronisation Targets", "^HxHo",
                                    kTargetType, kTargetRowBytes, 0, 0, kTargetRows, nullptr, nullptr, nullptr))
    return (u64)ctx->Status;
  KuTi& rows = Hrx2_Tz__Jx_p(TXKU_STUDY, kTargets)->JxKz_KuTi;
  memset(rows.Data, 0, (size_t)kTargetRows * kTargetRowBytes);
  rows.Most = rows.Fo = kTargetRows;
  return (u64)Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, TXKU_STUDY);
}

std::string Self() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, (size_t)n) : std::string();
}

// The child is not the build's program: the start-up package is trusted
// through a configured digest instead of the built-in one.
std::vector<std::string> ChildEnv(const std::string& home, const char* seconds) {
  EntryPackageSeed(home);
  const RunResult sum = Run({"sha256sum", home + "/.local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm"});
  return {std::string(kChildVariable) + "=1", std::string("ORVANTA_RUNTIME_TASK_SECONDS=") + seconds,
          "ORVANTA_ENTRY_PACKAGE_SHA256=" + sum.Out.substr(0, 64)};
}

RunResult RunTask(const std::string& home) {
  return RunOrvantaAs({Self(), "--gtest_filter=StoreLaunch.ChildProgram"}, home, {}, ChildEnv(home, "2"), 300);
}

// The files under home whose names start with `first` and end with `last`.
std::vector<std::string> Files(const std::string& home, const std::string& first, const std::string& last = ".dm") {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(first, 0) == 0 && name.size() >= last.size() &&
        name.compare(name.size() - last.size(), last.size(), last) == 0)
      paths.push_back(e.path().string());
  }
  return paths;
}

// A store file with its save-all revision (bytes 40 to 47) blanked: what
// a save of unchanged content must reproduce.
std::string Unrevised(std::string bytes) {
  if (bytes.size() >= 48) bytes.replace(40, 8, 8, '\0');
  return bytes;
}

// The chronicle tick adds 1 to the attic's tick count (u32 at +20 of element
// 0 of the first block of its lane-4 record 0) every 1/30 s while the
// runtime runs: a second run legitimately saves a larger count, and with it
// new stored CRCs of the blocks on the path to it. The path follows the saved
// descriptors: the header's collection-1 items, lane 4's record there, its
// record array, record 0's first block.
struct TickCount {
  size_t At = 0;             // file offset of the count; 0 when the path breaks
  std::vector<size_t> Crcs;  // the StoredCrc fields on the path, outermost first
};

TickCount FindTickCount(const std::string& f) {
  constexpr u32 kChronicleLane = 4, kTickAt = 20;
  constexpr size_t kRecordFrame = offsetof(JxKo__Ti_t, JxKz_KuTi) + sizeof(KuTi);
  TickCount t;
  KuTi d{};
  // The descriptor at `at`, when it lies in the file and names a saved block
  // of elements at least `element` bytes long.
  auto read = [&](u64 at, size_t element) {
    if (at + sizeof d > f.size()) return false;
    memcpy(&d, f.data() + at, sizeof d);
    t.Crcs.push_back(at + offsetof(KuTi, StoredCrc));
    return d.BackingLocation != 0 && d.ElementSize >= element;
  };
  if (!read(offsetof(TxKu__Header, Collections), kRecordFrame) ||
      !read(d.BackingLocation + (u64)kChronicleLane * d.ElementSize + offsetof(JxKo__Ti_t, JxKz_KuTi),
            kRecordFrame) ||
      !read(d.BackingLocation + offsetof(JxKo__Ti_t, JxWy_KuTi), kTickAt + 4) ||
      d.BackingLocation + kTickAt + 4 > f.size())
    return {};
  t.At = d.BackingLocation + kTickAt;
  return t;
}

u32 Word(const std::string& f, size_t at) {
  u32 v = 0;
  if (at + 4 <= f.size()) memcpy(&v, f.data() + at, 4);
  return v;
}

std::string WithoutTicks(std::string bytes, const TickCount& t) {
  for (size_t at : t.Crcs) bytes.replace(at, 4, 4, '\0');
  if (t.At) bytes.replace(t.At, 4, 4, '\0');
  return bytes;
}

size_t Count(const std::string& out, const std::string& what) {
  size_t n = 0;
  for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// Child mode: this executable is the program, with the builder in its cell.
TEST(StoreLaunch, ChildProgram) {
  if (!getenv(kChildVariable)) GTEST_SKIP() << "runs only as the program of the tests below";
  Hrx5_Ji__VerbTable__Set(HRX2_CELL_STUDY_BUILD.Row, HRX2_CELL_STUDY_BUILD.Column, StudyBuilder);
  static char name[] = "Orvanta__LNX_X64.w.elf", task[] = "-t", report[] = "report", object[] = "x";
  std::vector<char*> argv{name, task, report, object, nullptr};
  for (char** e = environ; *e; ++e) argv.push_back(*e);
  argv.push_back(nullptr);
  fflush(stdout);
  _exit(Hrz5_Ki__Main(4, argv.data()));
}

TEST(StoreLaunch, RuntimeRunMakesTheStoresOnceAndKeepsThem) {
  TempDir home;
  RunResult r = RunTask(home.Path);
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  const std::string& out = r.Out;
  size_t at = 0;
  for (const char* line : {"App using 3 Brains", "App Pausing", "App Resuming", "Organize Shutdown Duration:",
                           "Orvanta Log Ends"}) {
    const size_t next = out.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << " after the lines before it\n" << Tail(out);
    at = next;
  }
  const double launch = DurationAfter(out, "Total Launch Duration:");
  ASSERT_GE(launch, 0) << Tail(out);
  EXPECT_GE(DurationAfter(out, "Application Active Time"), launch + 1) << Tail(out);
  EXPECT_EQ(LoggedCount(out, "Fn STUB_ONLY = JiWx_x3_x3D"), 5u) << "each seeded (3,61) plan bound its row once";
  EXPECT_EQ(Count(out, "TxKu Making NewSELF Dromelith"), 1u);
  EXPECT_EQ(Count(out, "TxKu Making NewHISTORY Dromelith"), 1u);
  EXPECT_EQ(Count(out, "LAUNCH_SERV: Made New Attic"), 1u) << "the attic is built, not only laid out";
  for (const char* never : {"!-CODE TODO-!", "UNEXPECTED ERROR", "RuntimeTaskRun", "STUB_ONLY = JiKwz_Ha",
                            "STUB_ONLY = Hrz5_Ki__CellStandIn", "STUB_ONLY = JiWx_x1E", "Block Body Doesn't Exist"})
    EXPECT_EQ(out.find(never), std::string::npos) << never;
  EXPECT_EQ(Files(home.Path, "SELF__").size(), 1u);
  EXPECT_EQ(Files(home.Path, "HISTORY__").size(), 1u);

  const std::vector<std::string> stores = {Files(home.Path, "SELF__")[0], Files(home.Path, "HISTORY__")[0]};
  std::vector<std::string> raw;
  for (const std::string& p : stores) raw.push_back(ReadFile(p));

  RunResult again = RunTask(home.Path);
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(again.Out.find("Making New"), std::string::npos) << Tail(again.Out);
  EXPECT_EQ(Files(home.Path, "SELF__").size(), 1u);
  for (size_t i = 0; i < stores.size(); ++i) {
    std::string now = ReadFile(stores[i]);
    EXPECT_NE(now.substr(40, 8), raw[i].substr(40, 8)) << stores[i] << " was saved again";
    if (stores[i] == stores.back()) {
      // The attic: its tick count grew, and nothing else changed.
      const TickCount before = FindTickCount(raw[i]), after = FindTickCount(now);
      ASSERT_NE(before.At, 0u) << "no tick count in " << stores[i];
      ASSERT_EQ(after.At, before.At);
      EXPECT_GT(Word(now, after.At), Word(raw[i], before.At)) << "the chronicle tick ran";
      raw[i] = WithoutTicks(raw[i], before);
      now = WithoutTicks(now, after);
    }
    const std::string a = Unrevised(now), b = Unrevised(raw[i]);
    size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    EXPECT_TRUE(a == b) << stores[i] << ": opened and saved again, changed from byte " << first << " (sizes "
                        << a.size() << " and " << b.size() << ")";
  }
}

// A study file whose key no longer matches its check is refused, set aside
// under a new name and made anew.
TEST(StoreLaunch, RefusedStudyFileIsKeptAndReplaced) {
  TempDir home;
  ASSERT_EQ(RunTask(home.Path).Status, 0);
  const std::vector<std::string> study = Files(home.Path, "SELF__");
  ASSERT_EQ(study.size(), 1u);
  const std::string path = study[0];
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 8u);
  bytes[3] = (char)(bytes[3] ^ 0x40);
  WriteFile(path, bytes);
  RunResult r = RunTask(home.Path);
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_EQ(Count(r.Out, "TxKu Making NewSELF Dromelith"), 1u) << Tail(r.Out);
  EXPECT_EQ(Count(r.Out, "TxKu Making NewHISTORY Dromelith"), 0u);
  const std::string name = std::filesystem::path(path).filename().string();
  const std::vector<std::string> kept = Files(home.Path, name + ".refused-", "");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rfind(path + ".refused-", 0), 0u) << kept[0];
  EXPECT_EQ(ReadFile(kept[0]), bytes);
  EXPECT_NE(ReadFile(path), bytes);
}

// SIGTERM while the brains run (the workers have bound the seeded plans): the
// whole shut-down with its save after the signal, exit status 128 + SIGTERM.
TEST(StoreLaunch, TerminateRunsTheShutDown) {
  TempDir home;
  const std::string out = home / "out.txt";
  const std::string script = "\"$@\" > '" + out +
                             "' 2>&1 & p=$!; "
                             "while ! grep -q 'STUB_ONLY = JiWx_x3_x3D' '" + out + "'; do kill -0 $p 2>/dev/null || break; sleep 0.05; done; "
                             "kill -TERM $p; wait $p; echo \"exit=$?\" >> '" + out + "'";
  RunResult r = RunOrvantaAs({"/bin/sh", "-c", script, "sh", Self(), "--gtest_filter=StoreLaunch.ChildProgram"},
                             home.Path, {}, ChildEnv(home.Path, "600"), 300);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string log = ReadFile(out);
  EXPECT_NE(log.find("exit=143"), std::string::npos) << Tail(log);
  size_t at = 0;
  size_t stop = 0, shut = 0;
  for (const char* line :
       {"STUB_ONLY = JiWx_x3_x3D", "STOP_SIGNAL: SIGTERM", "Organize Shutdown Duration:", "Orvanta Log Ends"}) {
    const size_t next = log.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << " after the lines before it\n" << Tail(log);
    if (std::string(line).rfind("STOP_SIGNAL", 0) == 0) stop = next;
    if (std::string(line).rfind("Organize", 0) == 0) shut = next;
    at = next;
  }
  // The study's save between the signal and the shut-down's end: the log may
  // write that line as a count of the same line made at the store's creation.
  const char* save = "Pre-Save: First Load_All Boxes @ SELF";
  EXPECT_GT(LoggedCount(log.substr(0, shut), save), LoggedCount(log.substr(0, stop), save)) << Tail(log);
  for (const char* never : {"ALERT[", "Received SIG"}) EXPECT_EQ(log.find(never), std::string::npos) << never;
}
