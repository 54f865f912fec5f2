// The lock of this user, "/Orvanta.<uid>": every test here that takes or
// plants it removes it again before it ends. A start held while it holds the
// lock waits in a write of its output, or is stopped by strace.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

using namespace orvanta_test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

extern char** environ;

namespace {

std::string LockName() {
  char name[64];
  Hrz5_Ki__SingleInstanceName(name, sizeof name);
  return name;
}
const std::string kLock = LockName();
const std::string kLockFile = "/dev/shm" + kLock;

// The process id recorded in the lock, -1 without a lock object.
i32 LockOwner() {
  int fd = shm_open(kLock.c_str(), O_RDONLY, 0);
  if (fd < 0) return -1;
  i32 owner = 0;
  if (pread(fd, &owner, sizeof owner, 0) != (ssize_t)sizeof owner) owner = 0;
  close(fd);
  return owner;
}

// Plants a lock object naming owner, as a dead or foreign instance leaves it.
void PlantLock(i32 owner, off_t size = 4096) {
  shm_unlink(kLock.c_str());
  int fd = shm_open(kLock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);
  if (size >= (off_t)sizeof owner) {
    ASSERT_EQ(pwrite(fd, &owner, sizeof owner, 0), (ssize_t)sizeof owner);
  }
  close(fd);
}

// A process id that belonged to a process now gone.
i32 DeadPid() {
  pid_t pid;
  const char* argv[] = {"true", nullptr};
  if (posix_spawnp(&pid, "true", nullptr, nullptr, (char* const*)argv, environ) != 0) return 0x3FFFFFF0;
  waitpid(pid, nullptr, 0);
  return pid;
}

// Starts argv (the program, or a command that runs it) in the background
// with its output in a file, or (with held) in a pipe of one page that nobody reads: it soon waits in a write of
// its output, the lock taken, and *held is the pipe's reading end.
pid_t StartUnder(std::vector<std::string> argv, const std::string& home, const std::string& out_path,
                 int* held = nullptr) {
  // With the SDK folder, a start that gets as far as the install copies the
  // program into the home rather than moving it out of the build folder.
  std::vector<std::string> given{"HOME=" + home, "SDL_AUDIO_DRIVER=dummy",
                                 std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/", "SUDO_UID=", "PKEXEC_UID="};
  for (char** e = environ; *e; ++e)
    if (strncmp(*e, "XDG_", 4) == 0) given.push_back(std::string(*e, strcspn(*e, "=")) + "=");
  std::vector<std::string> env = ChildEnvironment(given, argv);
  std::vector<char*> a, e;
  for (std::string& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (std::string& s : env) e.push_back(s.data());
  e.push_back(nullptr);
  int out[2] = {-1, -1};
  if (held && (pipe2(out, O_CLOEXEC) != 0 || fcntl(out[0], F_SETPIPE_SZ, 4096) < 0)) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (held)
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (held) {
    close(out[1]);
    *held = out[0];
  }
  return pid;
}

pid_t StartOrvanta(const std::string& home, const std::vector<std::string>& args, const std::string& out_path,
                   int* held = nullptr) {
  std::vector<std::string> argv{ORVANTA_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return StartUnder(argv, home, out_path, held);
}

// The one child of parent, or -1.
pid_t ChildOf(pid_t parent) {
  const std::string children =
      ReadFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  return children.empty() ? -1 : (pid_t)atoi(children.c_str());
}

// What a held start wrote into its pipe, read once it has ended.
std::string HeldOutput(int held) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(held, buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
  close(held);
  return text;
}

bool WaitFor(bool (*ready)(pid_t), pid_t pid, double seconds) {
  for (int i = 0; i < (int)(seconds * 100); ++i) {
    if (ready(pid)) return true;
    usleep(10000);
  }
  return ready(pid);
}

// Removes a lock object left by a crashed run of an earlier test.
void ClearStaleLock() {
  i32 owner = LockOwner();
  if (owner == -1) return;
  if (owner <= 0 || kill(owner, 0) != 0) shm_unlink(kLock.c_str());
}

TEST(SingleInstance, SecondStartEndsWhileTheFirstRunsAndAKilledOwnerIsTakenOver) {
  ClearStaleLock();
  TempDir first_home, home;
  // The first instance waits in a write of its output while it holds the lock.
  int held = -1;
  pid_t first = StartOrvanta(first_home.Path, {"-t", "report", "x"}, "", &held);
  ASSERT_GT(first, 0);
  bool locked = WaitFor([](pid_t pid) { return LockOwner() == pid; }, first, 20);
  if (!locked) {
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    FAIL() << "first instance never took the lock\n" << HeldOutput(held);
  }
  struct stat st;
  ASSERT_EQ(stat(kLockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4096);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  RunResult second = RunOrvanta(home.Path, {"-t", "report", "x"}, {}, 60);
  EXPECT_EQ(second.Status, HRZ5_EXIT_ALREADY_RUNNING) << second.Out;
  const std::string owner = std::to_string(first);
  EXPECT_NE(second.Out.find(std::string(": ") + Hrz4_Bu__TrxVa__Text(EEXIST) +
                            " @ Orvanta__LNX_X64.w.elf may already be running; checking the lock's owner."),
            std::string::npos)
      << second.Out;
  // The refusal is the last text, and a line feed ends the output after it.
  const std::string refusal = " Fz_pid " + owner + "\nCan only run one Program at a time.\nThis start is refused: "
                              "Orvanta__LNX_X64.w.elf runs as pid " + owner + "; its arguments are not passed to it.\n";
  ASSERT_GE(second.Out.size(), refusal.size()) << second.Out;
  EXPECT_EQ(second.Out.substr(second.Out.size() - refusal.size()), refusal) << second.Out;
  EXPECT_EQ(second.Out.find("Passing arguments"), std::string::npos) << second.Out;
  EXPECT_EQ(second.Out.find("Orvanta Log Begins"), std::string::npos) << "the second start stops before its log";
  EXPECT_EQ(LockOwner(), first) << "the running instance keeps its lock";
  EXPECT_EQ(kill(first, 0), 0) << "and keeps running";

  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_NE(HeldOutput(held).find("\nEXE_UNIQUE Sa_pid " + owner), std::string::npos);
  EXPECT_EQ(LockOwner(), first) << "a killed owner leaves its lock behind";

  RunResult third = RunOrvanta(home.Path, {"-t", "report", "x"}, {}, 60);
  EXPECT_EQ(third.Status, 0) << third.Out;
  EXPECT_NE(third.Out.find(" Fz_pid " + owner + "\nEXE_CLONE HIJACKED ID as FIRST"), std::string::npos) << third.Out;
  EXPECT_NE(third.Out.find("Orvanta Log Ends @"), std::string::npos) << third.Out;
  EXPECT_EQ(LockOwner(), -1) << "the shut-down removes the lock";
}

// A running instance that holds the lock: it waits in a write of its output,
// a pipe nobody reads. Returns its process id, or -1 with the reason in why.
int gHolderOutput = -1;
pid_t StartHolder(const TempDir& home, std::string* why) {
  pid_t pid = StartOrvanta(home.Path, {"-t", "report", "x"}, "", &gHolderOutput);
  if (pid <= 0) return -1;
  if (WaitFor([](pid_t p) { return LockOwner() == p; }, pid, 20)) return pid;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  *why = HeldOutput(gHolderOutput);
  return -1;
}

void StopHolder(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  HeldOutput(gHolderOutput);
  ClearStaleLock();
}

// The build's copy and the one installed in ~/.local/bin are one program.
TEST(SingleInstance, ACopyAtAnotherPathFindsTheRunningInstance) {
  ClearStaleLock();
  TempDir first_home, home;
  std::string why;
  pid_t first = StartHolder(first_home, &why);
  ASSERT_GT(first, 0) << why;
  std::string copy = home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf";
  std::filesystem::create_directories(home.Path + "/.local/bin");
  std::filesystem::copy_file(ORVANTA_EXE, copy);
  RunResult second = RunOrvantaAs({copy}, home.Path, {"-t", "report", "x"}, {}, 60);
  EXPECT_EQ(second.Status, HRZ5_EXIT_ALREADY_RUNNING) << second.Out;
  EXPECT_NE(second.Out.find(" Fz_pid " + std::to_string(first) + "\nCan only run one Program at a time."),
            std::string::npos)
      << second.Out;
  EXPECT_EQ(LockOwner(), first);
  StopHolder(first);
}

// Every start that ends before its folders (help, version, a refused option
// or user name, a refused second start) leaves no lock of its own behind;
// the refusals fail. While an instance runs, help and version still answer,
// and its lock stays.
TEST(SingleInstance, EarlyEndsReleaseTheLockAndRefusalsFail) {
  struct Case {
    const char* What;
    std::vector<std::string> Args;
    int Status;
    const char* Says;
  };
  const Case alone[] = {
      {"help", {"-q", "-h"}, 0, "\nOrvanta__LNX_X64.w.elf HELP:"},
      {"version", {"--version"}, 0, "\nOrvanta__LNX_X64.w.elf VERSION:"},
      {"unknown option", {"-q", "--bogus", "-h"}, HRZ5_EXIT_ARGUMENTS, "\nOption Unknown: --bogus"},
      {"refused user name", {"-u", "a b"}, HRZ5_EXIT_ARGUMENTS, "\nFAIL_Blankspace: a b[1] = ASCII_32"},
  };
  ClearStaleLock();
  for (const Case& c : alone) {
    TempDir home;
    RunResult r = RunOrvanta(home.Path, c.Args, {}, 60);
    EXPECT_EQ(r.Status, c.Status) << c.What << "\n" << r.Out;
    EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.What << "\n" << r.Out;
    EXPECT_EQ(LockOwner(), -1) << c.What << ": the lock stayed behind";
    EXPECT_EQ(r.Out.find("Orvanta Log Begins"), std::string::npos) << c.What;
  }

  TempDir first_home;
  std::string why;
  pid_t first = StartHolder(first_home, &why);
  ASSERT_GT(first, 0) << why;
  const Case beside[] = {
      {"help", {"-h"}, 0, "\nOrvanta__LNX_X64.w.elf HELP:"},
      {"version", {"-v"}, 0, "\nOrvanta__LNX_X64.w.elf VERSION:"},
      {"second start", {"-t", "report", "x"}, HRZ5_EXIT_ALREADY_RUNNING, "\nThis start is refused: "},
      {"unknown option", {"-z"}, HRZ5_EXIT_ALREADY_RUNNING, "\nCan only run one Program at a time."},
  };
  for (const Case& c : beside) {
    TempDir home;
    RunResult r = RunOrvanta(home.Path, c.Args, {}, 60);
    EXPECT_EQ(r.Status, c.Status) << c.What << "\n" << r.Out;
    EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.What << "\n" << r.Out;
    EXPECT_EQ(LockOwner(), first) << c.What << ": the running instance keeps its lock";
  }
  EXPECT_EQ(kill(first, 0), 0) << "and keeps running";
  StopHolder(first);
}

// One user's instance, or the lock it left, never stops another user's start.
TEST(SingleInstance, EachUserHasItsOwnLock) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to start the program as another user";
  ClearStaleLock();
  TempDir first_home, home;
  std::string why;
  pid_t first = StartHolder(first_home, &why);
  ASSERT_GT(first, 0) << why;
  struct stat st;
  ASSERT_EQ(stat(kLockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, geteuid());
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const uid_t other = 65534;
  EntryPackageSeed(home.Path);
  ASSERT_EQ(system(("chown -R 65534:65534 '" + home.Path + "'").c_str()), 0);
  // The other user starts a copy of the program and its SDK folder from a
  // folder it may enter: the build folder may lie where only root enters (a
  // clone under /root, or in a private temporary folder).
  TempDir kit;
  const std::string exe = kit / "Orvanta__LNX_X64.w.elf";
  std::error_code ec;
  std::filesystem::copy_file(ORVANTA_EXE, exe, ec);
  ASSERT_FALSE(ec) << exe << ": " << ec.message();
  std::filesystem::copy(std::string(ORVANTA_BINARY_DIR) + "/sdk", kit / "sdk", std::filesystem::copy_options::recursive,
                        ec);
  ASSERT_FALSE(ec) << "the SDK folder: " << ec.message();
  ASSERT_EQ(system(("chmod -R u=rwX,go=rX '" + kit.Path + "' && chmod 0755 '" + exe + "'").c_str()), 0);
  const std::vector<std::string> as_other{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", exe};
  RunResult r = RunOrvantaAs(as_other, home.Path, {"-t", "report", "x"}, {"XDG_RUNTIME_DIR=", "Ku5_KoKri=" + kit / "sdk/"},
                             60);
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out.find("Can only run one Program at a time."), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\nEXE_UNIQUE Sa_pid "), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Orvanta Log Ends @"), std::string::npos) << r.Out;
  EXPECT_FALSE(FileExists("/dev/shm/Orvanta." + std::to_string(other))) << "removed at its shut-down";
  EXPECT_EQ(LockOwner(), first) << "the first user's lock is untouched";
  StopHolder(first);
}

TEST(SingleInstance, CleanStartReportsUniqueAndWritesTheVersionFile) {
  ClearStaleLock();
  ASSERT_EQ(LockOwner(), -1) << "another instance is running on this machine";
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  size_t at = r.Out.find("\nEXE_UNIQUE Sa_pid ");
  ASSERT_NE(at, std::string::npos) << r.Out;
  int sa = 0, fz = 0, alive = 0;
  ASSERT_EQ(sscanf(r.Out.c_str() + at, "\nEXE_UNIQUE Sa_pid %d Fz_pid %d : ALIVE_%d", &sa, &fz, &alive), 3);
  EXPECT_EQ(sa, fz);
  EXPECT_EQ(alive, 1);
  EXPECT_LT(at, r.Out.find("*MoDz BRIDGE Open") + 200) << "the lock is taken right after the banner";
  EXPECT_EQ(LockOwner(), -1);

  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  const unsigned char want[32] = {0x55, 0xAA, 0x01, 0, 0, 0, 0, 0, 0x81, 0x44, 0, 0, 0, 0, 0, 0,
                                  1,    0,    0,    0, 1, 0, 0, 0, 1,    0,    0, 0, 1, 0, 0, 0};
  EXPECT_EQ(ReadFile(branded + "MoDz.000.dm"), std::string((const char*)want, 32));
  EXPECT_NE(r.Out.find("LAUNCH Gate: v4.18_r1 2025 Mar 12 01:23:46AM EDT Tressimor"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("LAUNCH Exporting Version File: MoDz.000.dm @ " + branded), std::string::npos) << r.Out;

  // An older, longer file is replaced at the next start.
  WriteFile(branded + "MoDz.000.dm", std::string(100, 'x'));
  r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(ReadFile(branded + "MoDz.000.dm"), std::string((const char*)want, 32));
}

TEST(SingleInstance, StartUpListsAndMakesTheFoldersAndRunsTheProbes) {
  ClearStaleLock();
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string h = home.Path + "/";
  const std::pair<const char*, std::string> folders[] = {
      {"Path[00] Home_Found: ", h},
      {"Path[01] Data_Cold: ", h + ".local/share/Orvanta/"},
      {"Path[02] Data_Hot: ", h + ".local/state/Orvanta/"},
      {"Path[03] Dromelith_Branded: ", h + ".local/share/Orvanta/Dromelith_Branded/"},
      {"Path[04] Dromelith_Custom: ", h + ".local/state/Orvanta/Dromelith_Custom/"},
      {"Path[05] Cache: ", h + ".cache/Orvanta/"},
      {"Path[06] Backup: ", h + ".local/share/Orvanta/Backup/"},
      {"Path[07] Staging: ", h + ".local/state/Orvanta/Staging/"},
      {"Path[09] Program: ", h + ".local/bin/"},
      {"Path[10] Metadata: ", h + ".local/share/applications/"},
      {"Path[11] Log: ", h + ".local/state/Orvanta/Log/"},
      {"Path[12] Security: ", h + ".config/Orvanta/"},
      {"Path[13] Recycle: ", h + ".local/share/Trash/"},
      {"Path[14] Autorun: ", h + ".local/config/autorun/"},
      {"Path[00] Launch_Path: ", std::string(ORVANTA_BINARY_DIR) + "/"},
  };
  for (const auto& [line, path] : folders) {
    EXPECT_NE(r.Out.find(std::string("\n") + line + path), std::string::npos) << line << path << "\n" << r.Out;
    EXPECT_TRUE(FileExists(path)) << path;
  }
  // The media folders: Desktop by default, the others made by the fall-back.
  EXPECT_NE(r.Out.find("Finding Remaining Exe-Install, OS, & User Media Paths"), std::string::npos) << r.Out;
  EXPECT_TRUE(FileExists(h + "Downloads"));
  EXPECT_EQ(r.Out.find("STUB_ONLY = Hra6_Ku__MediaFoldersFind"), std::string::npos);
  // The probes, in their order, after the ENTRY banner.
  size_t entry = r.Out.find("ENTRY (Foyer) Begins");
  size_t cpu = r.Out.find("CPU__Avail/Total_");
  size_t memory = r.Out.find("Process: ");
  ASSERT_NE(cpu, std::string::npos) << r.Out;
  ASSERT_NE(memory, std::string::npos) << r.Out;
  EXPECT_LT(entry, cpu);
  EXPECT_LT(cpu, memory);
}

// Two starts at once, one of them stopped between two steps of taking the
// lock or of letting it go: strace stops the first (SIGSTOP) right after one
// system call of its start or its shut-down (the When-th such call on the
// lock object where it names the lock's file), the second start runs and
// ends meanwhile, then the first goes on. However the two interleave,
// whatever the lock held before, one runs at a time: a first that holds the
// lock runs (0) and the second is refused (1), even a first stopped in its
// shut-down with its lock's name already removed; a first stopped before it
// holds the lock lets the second run to its end and then runs itself.
TEST(SingleInstance, TwoStartsAtOnceOneRunsTheOtherIsRefused) {
  const struct {
    const char* What;
    bool Stale;        // a lock left by a dead owner, else none
    const char* Call;  // the first start stops right after this call
    int When;          // the how-many-th call of it
    bool OnLock;       // counting only the calls on the lock's file
    bool Holds;        // the first holds the lock there: the second is refused
  } cases[] = {
      {"no lock, stopped after the object's making", false, "openat", 1, true, false},
      {"no lock, stopped after taking the kernel's lock", false, "fcntl", 1, true, true},
      {"no lock, stopped after checking the name", false, "openat", 2, true, true},
      {"no lock, stopped after making the guard", false, "socket", 1, false, true},
      {"no lock, stopped after binding the guard", false, "bind", 1, false, true},
      {"no lock, stopped after the guard's listen", false, "listen", 1, false, true},
      {"no lock, stopped after giving the object its page", false, "fallocate", 1, true, true},
      {"no lock, stopped after mapping the object", false, "mmap", 1, true, true},
      {"no lock, stopped in the shut-down's name check", false, "openat", 3, true, true},
      {"no lock, stopped after the shut-down removed the name", false, "unlink", 1, true, true},
      {"a dead owner's lock, stopped after the exclusive create", true, "openat", 1, true, false},
      {"a dead owner's lock, stopped after opening it", true, "openat", 2, true, false},
      {"a dead owner's lock, stopped after taking the kernel's lock", true, "fcntl", 1, true, true},
      {"a dead owner's lock, stopped after giving the object its page", true, "fallocate", 1, true, true},
      {"a dead owner's lock, stopped in its owner check", true, "getpgid", 1, false, true},
      {"a dead owner's lock, stopped after the shut-down removed the name", true, "unlink", 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ClearStaleLock();
    ASSERT_EQ(LockOwner(), -1) << "another instance is running on this machine";
    if (c.Stale) PlantLock(DeadPid());
    TempDir first_home, second_home, trace;
    EntryPackageSeed(first_home.Path);
    const std::string log = trace / "strace.txt";
    const std::string call = c.Call;
    std::vector<std::string> strace{"strace", "-o", log, "-e", "trace=" + call, "-e",
                                    "inject=" + call + ":signal=SIGSTOP:when=" + std::to_string(c.When)};
    if (c.OnLock) strace.insert(strace.end(), {"-P", kLockFile});
    strace.push_back("--");
    std::vector<std::string> args{"-t", "report", "x"};
    std::vector<std::string> command = strace;
    command.push_back(ORVANTA_EXE);
    command.insert(command.end(), args.begin(), args.end());
    const pid_t tracer = StartUnder(command, first_home.Path, trace / "out.txt");
    ASSERT_GT(tracer, 0) << "strace could not be started";
    // Stopped: strace says so once the stop took hold.
    bool stopped = false;
    for (int i = 0; i < 12000 && !stopped; ++i) {
      stopped = ReadFile(log).find("--- stopped by SIGSTOP ---") != std::string::npos;
      if (!stopped) usleep(10000);
      if (waitpid(tracer, nullptr, WNOHANG) == tracer) break;
    }
    const pid_t program = ChildOf(tracer);
    if (!stopped || program <= 0) {
      kill(tracer, SIGKILL);
      waitpid(tracer, nullptr, 0);
      FAIL() << "the first start never stopped after " << call << "\n" << ReadFile(log) << ReadFile(trace / "out.txt");
    }

    const RunResult second = RunOrvanta(second_home.Path, args, {}, 120);
    kill(program, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(tracer, &status, 0), tracer);
    const int first = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::vector<int> exits = {first, second.Status};
    EXPECT_EQ(exits, (std::vector<int>{0, c.Holds ? HRZ5_EXIT_ALREADY_RUNNING : 0}))
        << "first " << first << ":\n" << Tail(ReadFile(trace / "out.txt")) << "\nsecond " << second.Status << ":\n"
        << Tail(second.Out);
    EXPECT_EQ(second.Out.find("\nCan only run one Program at a time.") != std::string::npos, c.Holds) << second.Out;
    ClearStaleLock();
  }
}

// The tests below call the lock directly, as the start-up would.
class SingleInstanceDirect : public OrvantaEnv {
 protected:
  void SetUp() override {
    OrvantaEnv::SetUp();
    ClearStaleLock();
  }
  void TearDown() override {
    if (LockOwner() == (i32)getpid() || LockOwner() == 0) shm_unlink(kLock.c_str());
    OrvantaEnv::TearDown();
  }
  std::pair<int, std::string> Take() {
    CaptureStdout();
    int r = Hrz5_Ki__SingleInstance(nullptr);
    return {r, GetCapturedStdout()};
  }
};

TEST_F(SingleInstanceDirect, CreatesAPrivateLockAndRemovesOnlyItsOwn) {
  if (LockOwner() != -1) GTEST_SKIP() << "another instance is running on this machine";
  auto [r, out] = Take();
  ASSERT_EQ(r, 1) << out;
  const std::string me = std::to_string(getpid());
  EXPECT_NE(out.find("\nEXE_UNIQUE Sa_pid " + me + " Fz_pid " + me + " : ALIVE_1"), std::string::npos) << out;
  EXPECT_EQ(SyKi_l.ProcessId, getpid());
  struct stat st;
  ASSERT_EQ(stat(kLockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 4096);
  EXPECT_EQ(LockOwner(), getpid());

  // Once another process has taken it over, the lock is not ours to remove.
  int fd = shm_open(kLock.c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  i32 other = (i32)getpid() + 1;
  ASSERT_EQ(pwrite(fd, &other, sizeof other, 0), (ssize_t)sizeof other);
  close(fd);
  Hrz5_Ki__SingleInstanceUnlink();
  EXPECT_EQ(LockOwner(), other);
  i32 me_id = (i32)getpid();
  fd = shm_open(kLock.c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, &me_id, sizeof me_id, 0), (ssize_t)sizeof me_id);
  close(fd);
  Hrz5_Ki__SingleInstanceUnlink();
  EXPECT_EQ(LockOwner(), -1);
}

TEST_F(SingleInstanceDirect, LocksNotHeldByARunningInstanceAreTakenOver) {
  if (LockOwner() != -1) GTEST_SKIP() << "another instance is running on this machine";
  // A live process that is not this program: its id was reused.
  pid_t sleeper;
  const char* argv[] = {"sleep", "30", nullptr};
  ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, (char* const*)argv, environ), 0);
  struct Case {
    const char* What;
    i32 Owner;
    off_t Size;
  };
  const Case cases[] = {
      {"dead owner", DeadPid(), 4096},
      {"reused id", (i32)sleeper, 4096},
      {"own id left by an earlier holder", (i32)getpid(), 4096},
      {"no owner", 0, 4096},
      {"object never sized", 0, 0},
  };
  for (const Case& c : cases) {
    PlantLock(c.Owner, c.Size);
    auto [r, out] = Take();
    EXPECT_EQ(r, 1) << c.What << "\n" << out;
    EXPECT_NE(out.find("\nEXE_CLONE Sa_pid " + std::to_string(getpid()) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(" Fz_pid " + std::to_string(c.Owner) + "\nEXE_CLONE HIJACKED ID as FIRST"), std::string::npos)
        << c.What << "\n" << out;
    EXPECT_EQ(LockOwner(), getpid()) << c.What;
    Hrz5_Ki__SingleInstanceUnlink();
    EXPECT_EQ(LockOwner(), -1) << c.What;
  }
  kill(sleeper, SIGKILL);
  waitpid(sleeper, nullptr, 0);
}

}  // namespace
