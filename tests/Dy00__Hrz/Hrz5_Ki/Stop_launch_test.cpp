// Stopping from outside: Ctrl+C on `make run`, a kill and a closed terminal end
// the program through its normal shut-down (exit 0, the log's last line, the
// lock removed), and the run script ends its Xvfb only after the program. A
// task run ends the same way at any moment, with 128 + the signal, and a make
// prints its one line whenever the stop came.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

extern char** environ;

namespace {

// A stop is waited for by its end (the output closes, the child is reaped),
// not timed: under a sanitizer, a loaded machine's leak scan at the exit
// alone takes tens of seconds. The cap only keeps a run that never stops
// from hanging the suite.
constexpr double kStopCap = 600;

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A child in a process group of its own (as a terminal's foreground job is),
// its output read while it runs. With pipe_bytes its output pipe holds only
// that much: a child that writes more while the test reads nothing waits in
// its write. With `ignored` it starts with that signal ignored, as under
// nohup or in a background job.
struct Child {
  pid_t Pid = -1;
  int Out = -1;
  std::string Text;

  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int pipe_bytes = 0,
        int ignored = 0) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe_bytes > 0 && fcntl(out[0], F_SETPIPE_SZ, pipe_bytes) < 0) {
      close(out[0]);
      close(out[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The signals the tests send start at their default action: a test run
    // from a background job inherits SIGINT and SIGQUIT ignored, and an
    // ignored signal stays ignored across exec (the program keeps it so).
    sigset_t sent;
    sigemptyset(&sent);
    for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
      if (s != ignored) sigaddset(&sent, s);
    posix_spawnattr_setsigdefault(&attr, &sent);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<std::string> environment = orvanta_test::ChildEnvironment(env, argv);
    std::vector<char*> args, envp;
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // An ignored disposition is what an exec keeps: this process ignores the
    // signal around the spawn only.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    if (ignored) sigaction(ignored, &ignore, &before);
    if (posix_spawnp(&Pid, args[0], &actions, &attr, args.data(), envp.data()) != 0) Pid = -1;
    if (ignored) sigaction(ignored, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    Out = out[0];
  }

  // Reads until the output holds what, the output ends or seconds pass, at
  // most `piece` bytes at a time: no more than that is read past it.
  bool WaitFor(const std::string& what, double seconds, size_t piece = 65536) {
    double deadline = Now() + seconds;
    while (Text.find(what) == std::string::npos) {
      int left = (int)((deadline - Now()) * 1000);
      if (left <= 0 || !ReadSome(left, piece)) return false;
    }
    return true;
  }

  bool ReadSome(int wait_ms, size_t piece) {
    pollfd p{Out, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return false;
    char buffer[65536];
    ssize_t n = read(Out, buffer, std::min(piece, sizeof buffer));
    if (n <= 0) return false;
    Text.append(buffer, (size_t)n);
    return true;
  }

  // Reads to the end and reaps the child: its exit status, or 128 + signal
  // (the whole group is killed after seconds). With termed, the child gets
  // SIGTERM after seconds (*termed set), and its group SIGKILL a minute later.
  int Finish(double seconds, bool* termed = nullptr) {
    double deadline = Now() + seconds;
    for (;;) {
      int left = (int)((deadline - Now()) * 1000);
      if (left <= 0 && termed && !*termed) {
        *termed = true;
        kill(Pid, SIGTERM);
        deadline = Now() + 60;
        continue;
      }
      if (left <= 0) {
        kill(-Pid, SIGKILL);
        break;
      }
      pollfd p{Out, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buffer[65536];
      ssize_t n = read(Out, buffer, sizeof buffer);
      if (n <= 0) break;
      Text.append(buffer, (size_t)n);
    }
    int status = 0;
    waitpid(Pid, &status, 0);
    close(Out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// The Xvfb the run script started: its child of that name.
pid_t ChildNamed(pid_t parent, const std::string& name) {
  DIR* d = opendir("/proc");
  pid_t found = -1;
  while (dirent* e = d ? readdir(d) : nullptr) {
    pid_t pid = (pid_t)atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream f("/proc/" + std::string(e->d_name) + "/stat");
    std::string line;
    std::getline(f, line);
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && line.substr(open + 1, close - open - 1) == name) found = pid;
  }
  if (d) closedir(d);
  return found;
}

// The lock object still naming pid as its owner, if any is left in /dev/shm.
bool LockHeldBy(pid_t pid) {
  DIR* d = opendir("/dev/shm");
  bool held = false;
  while (dirent* e = d ? readdir(d) : nullptr) {
    if (std::string(e->d_name).rfind("Orvanta", 0) != 0) continue;
    std::string data = ReadFile(std::string("/dev/shm/") + e->d_name);
    int owner = 0;
    if (data.size() >= 4) memcpy(&owner, data.data(), 4);
    held = held || owner == pid;
  }
  if (d) closedir(d);
  return held;
}

pid_t ProgramPid(const std::string& out) {
  size_t at = out.find("EXE_UNIQUE Sa_pid ");
  if (at == std::string::npos) at = out.find("EXE_CLONE Sa_pid ");
  if (at == std::string::npos) return -1;
  return (pid_t)atoi(out.c_str() + out.find("pid ", at) + 4);
}

std::vector<std::string> HomeEnv(const TempDir& home) {
  std::vector<std::string> env{"HOME=" + home.Path, "SDL_AUDIO_DRIVER=dummy", "ORVANTA_ALERT_BOX=0",
                               std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/"};
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                        "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  return env;
}

constexpr const char* kStarted = "*SyTro BRIDGE Open: WELD (Workshop) Begins*";

struct StopCase {
  const char* What;
  bool Script;  // started through tools/run-orvanta.sh (which starts its own Xvfb)
  bool Group;   // the signal goes to the whole process group, as a terminal's Ctrl+C
  int Signal;
  bool Runtime = false;  // the runtime beside the window, whose signal thread takes the signal
};

void ExpectNormalShutDown(const StopCase& c, Child& child, int status, pid_t program) {
  EXPECT_EQ(status, 0) << child.Text;
  EXPECT_NE(child.Text.find(std::string("STOP_SIGNAL: SIG") + sigabbrev_np(c.Signal)), std::string::npos)
      << child.Text;
  EXPECT_NE(child.Text.find("Orvanta Log Ends @ "), std::string::npos) << child.Text;
  EXPECT_NE(child.Text.find("*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*"), std::string::npos) << child.Text;
  EXPECT_EQ(child.Text.find("X connection"), std::string::npos) << child.Text;
  EXPECT_EQ(child.Text.find("ALERT["), std::string::npos) << child.Text;
  if (c.Runtime) {
    EXPECT_NE(child.Text.find("Organize Shutdown Duration:"), std::string::npos) << child.Text;
  }
  ASSERT_GT(program, 0) << child.Text;
  EXPECT_FALSE(LockHeldBy(program)) << "the lock is removed";
}

TEST(StopLaunch, SignalsToTheRunScriptEndTheProgramThenItsXvfb) {
  const StopCase cases[] = {
      {"Ctrl+C on make run", true, true, SIGINT},
      {"kill of the script", true, false, SIGTERM},
      {"closed terminal", true, false, SIGHUP},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    std::vector<std::string> env = HomeEnv(home);
    env.push_back("DISPLAY=");
    Child script({"bash", std::string(ORVANTA_SOURCE_DIR) + "/tools/run-orvanta.sh", ORVANTA_EXE}, env);
    ASSERT_GT(script.Pid, 0);
    bool started = script.WaitFor(kStarted, 120);
    pid_t xvfb = ChildNamed(script.Pid, "Xvfb");
    if (!started) {
      script.Finish(1);
      FAIL() << script.Text;
    }
    ASSERT_GT(xvfb, 0) << "the script's own Xvfb";
    usleep(300000);  // a few frames of the run loop
    kill(c.Group ? -script.Pid : script.Pid, c.Signal);
    int status = script.Finish(kStopCap);
    ExpectNormalShutDown(c, script, status, ProgramPid(script.Text));
    EXPECT_NE(kill(xvfb, 0), 0) << "the script ended its Xvfb";
  }
}

TEST(StopLaunch, SignalsToTheProgramEndTheRunLoop) {
  XvfbDisplay display;
  ASSERT_FALSE(display.Display.empty()) << "Xvfb did not start";
  // (A terminal's SIGINT reaches the program itself in the first test.)
  const StopCase cases[] = {
      {"SIGTERM", false, false, SIGTERM},
      {"SIGHUP", false, false, SIGHUP},
      {"SIGTERM with the runtime", false, false, SIGTERM, true},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    RunOrvanta(home.Path, {"-h"});  // leaves the start-up package in the home
    std::vector<std::string> env = HomeEnv(home);
    for (const std::string& e : display.Env()) env.push_back(e);
    if (c.Runtime) env.push_back("ORVANTA_RUNTIME_WINDOW=1");
    Child program({ORVANTA_EXE}, env);
    ASSERT_GT(program.Pid, 0);
    if (!program.WaitFor(c.Runtime ? "-startup ends-" : kStarted, 120)) {
      program.Finish(1);
      FAIL() << program.Text;
    }
    usleep(300000);
    kill(program.Pid, c.Signal);
    int status = program.Finish(kStopCap);
    ExpectNormalShutDown(c, program, status, program.Pid);
  }
}

// A window start under a soft stack limit the start raises (the hard one
// unlimited): the Vulkan driver's threads, made with the default attributes,
// compile the shaders with the stack the start needs, the first frame is
// presented, and the run ends at its stop with status 0.
TEST(StopLaunch, AWindowStartUnderARaisedStackLimitRunsToItsStop) {
  XvfbDisplay display;
  ASSERT_FALSE(display.Display.empty()) << "Xvfb did not start";
  for (const int kib : {64, 256}) {
    SCOPED_TRACE(kib);
    const StopCase c{"SIGTERM", false, false, SIGTERM};
    TempDir home;
    EntryPackageSeed(home.Path);
    std::vector<std::string> env = HomeEnv(home);
    for (const std::string& e : display.Env()) env.push_back(e);
    Child program({"sh", "-c", "ulimit -H -s unlimited && ulimit -S -s " + std::to_string(kib) + " && exec \"$0\"",
                   ORVANTA_EXE},
                  env);
    ASSERT_GT(program.Pid, 0);
    if (!program.WaitFor("First frame presented", 300)) {
      const int status = program.Finish(1);
      FAIL() << "status " << status << "\n" << Tail(program.Text);
    }
    usleep(300000);  // a few frames of the run loop
    kill(program.Pid, c.Signal);
    const int status = program.Finish(kStopCap);
    ExpectNormalShutDown(c, program, status, program.Pid);
  }
}

// The moments of a make task's run, in the order its output shows them: the
// signal goes a small random delay after the output reached one. "" is the
// start itself, before any handler is installed.
constexpr const char* kTaskMoments[] = {
    "",
    "EXE_UNIQUE Sa_pid",
    "Orvanta Log Begins",
    "ENTRY (Foyer) Begins",
    "WELD (Workshop) Begins",
    "Hrz_Ya ",
    "-startup ends-",
    "Pre-Save: First Load_All Boxes",
    "COMPUTER SUMMARY:",
    "KAL__PARSE_END",
    "App Pausing",
    "-shutdown begins-",
    "ENTRY (Foyer) Ends",
};

// The files under home whose names start with `first` and end with `last`.
std::vector<std::string> Files(const std::string& home, const std::string& first, const std::string& last) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(first, 0) == 0 && name.size() >= first.size() + last.size() &&
        name.compare(name.size() - last.size(), last.size(), last) == 0)
      found.push_back(e.path().string());
  }
  return found;
}

// Store files set aside as refused, or left behind half-written.
std::vector<std::string> StrayStoreFiles(const std::string& home) {
  std::vector<std::string> found;
  for (const char* store : {"SELF__", "HISTORY__"})
    for (const std::string& f : Files(home, store, ""))
      if (!f.ends_with(".dm") && !f.ends_with(".dmc")) found.push_back(f);
  return found;
}

// The make's lines in a run's output: those that start with "MADE: " or
// "MAKE FAILED: ".
std::vector<std::string> MakeLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("MADE: ", 0) == 0 || line.rfind("MAKE FAILED: ", 0) == 0) lines.push_back(line);
  return lines;
}

// Ctrl+C (to the process group, as a terminal sends it) and SIGTERM at
// moments spread over a `-t make Calculator` run: the orderly shut-down every
// time, and the stores of one home open in every following run.
// ORVANTA_LONG_TESTS=1 runs twenty of each.
TEST(StopLaunch, StopSignalsDuringAMakeTaskEndInTheShutDown) {
  const int each = getenv("ORVANTA_LONG_TESTS") ? 20 : 2;
  constexpr int kMoments = sizeof kTaskMoments / sizeof kTaskMoments[0];
  std::mt19937 random(20240611);
  TempDir home;
  EntryPackageSeed(home.Path);
  std::vector<std::string> env = HomeEnv(home);
  env.push_back("DISPLAY=");
  env.push_back("ORVANTA_RUNTIME_TASK_SECONDS=1");
  const std::vector<std::string> make = {ORVANTA_EXE, "-t", "make", "Calculator"};
  for (int trial = 0; trial < 2 * each; ++trial) {
    const int signal = trial % 2 ? SIGTERM : SIGINT;
    // Each signal meets the moments in turn, from a different first one.
    const char* moment = kTaskMoments[(trial / 2 * 5 + trial % 2 * 3) % kMoments];
    const useconds_t delay = (useconds_t)(random() % 30000);
    SCOPED_TRACE(std::string(sigabbrev_np(signal)) + " after \"" + moment + "\" + " + std::to_string(delay) + " us");
    Child task(make, env);
    ASSERT_GT(task.Pid, 0);
    const bool reached = task.WaitFor(moment, 300);
    usleep(delay);
    if (reached) kill(signal == SIGINT ? -task.Pid : task.Pid, signal);
    const int status = task.Finish(300);
    EXPECT_TRUE(status == 0 || status == 128 + signal) << status << "\n" << Tail(task.Text);
    for (const char* never : {"ALERT[", "SIGSEGV", "Received SIG", "ERROR: Please Read"})
      EXPECT_EQ(task.Text.find(never), std::string::npos) << never << "\n" << Tail(task.Text);
    // Once the log is open, the run ends with its last line, and the make
    // says in one line what it made or why not, whenever the stop came.
    if (task.Text.find("Orvanta Log Begins") != std::string::npos) {
      EXPECT_NE(task.Text.find("Orvanta Log Ends @ "), std::string::npos) << Tail(task.Text);
      EXPECT_EQ(MakeLines(task.Text).size(), 1u) << Tail(task.Text);
    }
    if (status == 128 + signal && task.Text.find("Orvanta Log Ends @ ") != std::string::npos) {
      EXPECT_NE(task.Text.find(std::string("STOP_SIGNAL: SIG") + sigabbrev_np(signal)), std::string::npos);
    }
    EXPECT_EQ(StrayStoreFiles(home.Path), std::vector<std::string>{}) << Tail(task.Text);
    if (HasFailure()) return;
  }
  // What the stops left opens: a whole run after them makes, saves and ends.
  Child after(make, env);
  ASSERT_GT(after.Pid, 0);
  ASSERT_EQ(after.Finish(300), 0) << Tail(after.Text);
  EXPECT_NE(after.Text.find("KAL__PARSE_END CLAUSE_Fo_60 "), std::string::npos) << Tail(after.Text);
  EXPECT_EQ(after.Text.find("Making New"), std::string::npos) << "the stores were there\n" << Tail(after.Text);
  EXPECT_EQ(StrayStoreFiles(home.Path), std::vector<std::string>{});
  EXPECT_EQ(Files(home.Path, "SELF__", ".dm").size(), 1u);
  EXPECT_EQ(Files(home.Path, "HISTORY__", ".dm").size(), 1u);
}

// Whether a thread of the child waits in a write of its output, waited for
// up to seconds: the pipe it writes to is full. (While the runtime captures
// standard output, its console lines go to a copy of the descriptor.)
bool WaitsWritingOutput(const Child& child, double seconds) {
  struct stat out;
  if (fstat(child.Out, &out) != 0) return false;
  const std::string pipe = "pipe:[" + std::to_string(out.st_ino) + "]";
  const std::string proc = "/proc/" + std::to_string(child.Pid);
  const double deadline = Now() + seconds;
  while (Now() < deadline) {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ec)) {
      std::ifstream f(task.path() / "syscall");
      long number = -1;
      std::string descriptor;
      if (!(f >> number >> descriptor) || (number != SYS_write && number != SYS_poll)) continue;
      long fd_number = strtol(descriptor.c_str(), nullptr, 16);
      // A console write waits for room in poll first: its one descriptor is
      // in the child's memory.
      if (number == SYS_poll) {
        pollfd waited{};
        iovec local{&waited, sizeof waited}, remote{(void*)strtoul(descriptor.c_str(), nullptr, 16), sizeof waited};
        if (process_vm_readv(child.Pid, &local, 1, &remote, 1, 0) != (ssize_t)sizeof waited ||
            waited.events != POLLOUT)
          continue;
        fd_number = waited.fd;
      }
      const std::string fd = proc + "/fd/" + std::to_string(fd_number);
      char link[64] = {};
      if (readlink(fd.c_str(), link, sizeof link - 1) > 0 && pipe == link) return true;
    }
    siginfo_t ended{};
    if (waitid(P_PID, (id_t)child.Pid, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == child.Pid)
      return false;
    usleep(1000);
  }
  return false;
}

// The make of the tests below, each in a fresh home that holds only the
// start-up package.
constexpr const char* kFreshMake[] = {ORVANTA_EXE, "-t", "make", "Guessing Game"};
constexpr char kStopCameFirst[] = "MAKE FAILED: \"Guessing Game\" not made: a stop signal came first";

// The make above in a fresh home, its output through a pipe of one page read
// a little at a time up to `after` and then no more: once *waits, it waits in
// a write of its output there, and the signal sent then comes at that moment.
Child HeldFreshMake(const TempDir& home, const char* after, bool* waits, int ignored = 0) {
  EntryPackageSeed(home.Path);
  std::vector<std::string> env = HomeEnv(home);
  env.push_back("DISPLAY=");
  Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env, 4096, ignored);
  *waits = task.Pid > 0 && task.WaitFor(after, 300, 256) && WaitsWritingOutput(task, 300);
  return task;
}

// A stop signal early in a fresh make's start, before the stores exist. Its
// output goes through a pipe of one page, read a little at a time up to a
// line of the start and then no more: the make soon waits in a write of its
// output, still in the start, and the signal comes while it waits there. The
// make shuts down in order, prints the same line as a stop that came once the
// stores were open, and ends with 128 + the signal; no store was made.
TEST(StopLaunch, AStopDuringAFreshMakesStartPrintsTheMakesLine) {
  const struct {
    const char* What;
    const char* After;
    int Signal;
    bool Group;  // to the process group, as a terminal's Ctrl+C
  } cases[] = {
      {"Ctrl+C once the lock is taken", "EXE_UNIQUE Sa_pid", SIGINT, true},
      {"a kill once the log is open", "Orvanta Log Begins", SIGTERM, false},
      {"a closed terminal as the entry opens", "ENTRY (Foyer) Begins", SIGHUP, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    bool waits = false;
    Child task = HeldFreshMake(home, c.After, &waits);
    ASSERT_GT(task.Pid, 0);
    if (waits) kill(c.Group ? -task.Pid : task.Pid, c.Signal);
    const int status = task.Finish(300);
    ASSERT_TRUE(waits) << "the make did not wait in a write after \"" << c.After << "\"\n" << Tail(task.Text);
    EXPECT_EQ(status, 128 + c.Signal) << Tail(task.Text);
    EXPECT_EQ(MakeLines(task.Text), std::vector<std::string>{kStopCameFirst}) << Tail(task.Text);
    EXPECT_NE(task.Text.find(std::string("STOP_SIGNAL: SIG") + sigabbrev_np(c.Signal)), std::string::npos)
        << Tail(task.Text);
    EXPECT_NE(task.Text.find("Orvanta Log Ends @ "), std::string::npos) << Tail(task.Text);
    EXPECT_EQ(Files(home.Path, "SELF__", "").size() + Files(home.Path, "HISTORY__", "").size(), 0u)
        << "the stop came after the stores were made\n" << Tail(task.Text);
  }
}

// A stop once the make has printed its line comes during the shut-down: no
// second line, and the exit status of what was made.
TEST(StopLaunch, AStopAfterTheMakesLinePrintsNoOther) {
  TempDir home;
  EntryPackageSeed(home.Path);
  std::vector<std::string> env = HomeEnv(home);
  env.push_back("DISPLAY=");
  Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env);
  ASSERT_GT(task.Pid, 0);
  const bool made = task.WaitFor("\nMADE: ", 300);
  if (made) kill(task.Pid, SIGTERM);
  const int status = task.Finish(300);
  ASSERT_TRUE(made) << Tail(task.Text);
  EXPECT_EQ(status, 0) << Tail(task.Text);
  const std::vector<std::string> lines = MakeLines(task.Text);
  ASSERT_EQ(lines.size(), 1u) << Tail(task.Text);
  EXPECT_EQ(lines[0].rfind("MADE: Guessing Game (8 clauses parsed) saved in ", 0), 0u) << lines[0];
}

// Whether the child ended within seconds, reaped then with its status (or
// 128 + signal) in *status; nothing of its output is read meanwhile.
bool EndsUnread(Child& child, double seconds, int* status) {
  const double deadline = Now() + seconds;
  for (;;) {
    int raw = 0;
    const pid_t got = waitpid(child.Pid, &raw, WNOHANG);
    if (got == child.Pid) {
      *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return true;
    }
    if (got < 0 || Now() > deadline) return false;
    usleep(10000);
  }
}

// A make whose output is a pipe of one page that nobody reads any more: it
// waits in a write of its output (on the launch road, where the handler
// takes the signal, or while the runtime runs, where its signal thread does)
// and a stop signal comes. The make ends with its orderly shut-down all the
// same, without a byte more read: its log file's last line, the stop's exit
// status, no store half written, and the next make is made.
TEST(StopLaunch, AStopWhileTheOutputIsBlockedEndsTheMake) {
  const struct {
    const char* What;
    const char* After;
    int Signal;
    bool Group;
  } cases[] = {
      {"a kill on the launch road", "Orvanta Log Begins", SIGTERM, false},
      {"Ctrl+C on the launch road", "EXE_UNIQUE Sa_pid", SIGINT, true},
      {"a kill while the runtime runs", "-startup ends-", SIGTERM, false},
      {"Ctrl+C while the runtime runs", "Hrz_Ya ", SIGINT, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    bool waits = false;
    Child task = HeldFreshMake(home, c.After, &waits);
    ASSERT_GT(task.Pid, 0);
    if (!waits) {
      task.Finish(300);
      FAIL() << "the make did not wait in a write after \"" << c.After << "\"\n" << Tail(task.Text);
    }
    kill(c.Group ? -task.Pid : task.Pid, c.Signal);
    int status = -1;
    const bool ended = EndsUnread(task, kStopCap, &status);
    if (!ended) {
      kill(-task.Pid, SIGKILL);
      task.Finish(60);
      FAIL() << "still running after the stop, its output unread";
    }
    close(task.Out);
    EXPECT_EQ(status, 128 + c.Signal);
    const std::string log = ReadFile(home / ".local/state/Orvanta/Log/Orvanta_LOG.w.txt");
    const size_t last = log.rfind('\n', log.size() - 2);
    const std::string line = log.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_NE(line.find("Orvanta Log Ends @ "), std::string::npos) << line;
    EXPECT_NE(log.find(std::string("STOP_SIGNAL: SIG") + sigabbrev_np(c.Signal)), std::string::npos);
    EXPECT_EQ(StrayStoreFiles(home.Path), std::vector<std::string>{});
    std::vector<std::string> env = HomeEnv(home);
    env.push_back("DISPLAY=");
    Child next({std::begin(kFreshMake), std::end(kFreshMake)}, env);
    ASSERT_GT(next.Pid, 0);
    EXPECT_EQ(next.Finish(300), 0) << Tail(next.Text);
    EXPECT_EQ(MakeLines(next.Text).size(), 1u) << Tail(next.Text);
  }
}

// Whether process pid still runs (a zombie waiting for its reaper does not).
bool Runs(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A desktop tool that never ends (it waits for a program it started), and a
// stop signal while the start waits for it: the program ends the tool with
// what it started, starts no other, and the make says a stop came first.
TEST(StopLaunch, AStopWhileADesktopToolHangsEndsTheStart) {
  TempDir home, bin;
  EntryPackageSeed(home.Path);
  const std::string sleeper = bin / "sleeper.pid";
  WriteFile(bin / "xdg-icon-resource",
            "#!/bin/sh\nsleep 100000 &\necho $! > '" + sleeper + "'\necho tool-hangs >&2\nwait\n");
  chmod((bin / "xdg-icon-resource").c_str(), 0755);
  std::vector<std::string> env = HomeEnv(home);
  env.push_back("DISPLAY=");
  env.push_back("PATH=" + bin.Path + ":/usr/sbin:/usr/bin:/bin");
  Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env);
  ASSERT_GT(task.Pid, 0);
  const bool hangs = task.WaitFor("tool-hangs", 300);
  if (hangs) kill(task.Pid, SIGTERM);
  const int status = task.Finish(300);
  ASSERT_TRUE(hangs) << Tail(task.Text);
  EXPECT_EQ(status, 128 + SIGTERM) << Tail(task.Text);
  EXPECT_EQ(MakeLines(task.Text), std::vector<std::string>{kStopCameFirst}) << Tail(task.Text);
  EXPECT_NE(task.Text.find("Install: the desktop tools are not run: a stop signal came"), std::string::npos)
      << Tail(task.Text);
  const pid_t started = (pid_t)atoi(ReadFile(sleeper).c_str());
  ASSERT_GT(started, 0);
  EXPECT_FALSE(Runs(started)) << "what the tool started is ended with it";
}

// FIFOs at names a start reads: its own copies of the installed files, the
// installed program, the settings, the user-dirs file. Nothing ever opens one for writing, so a start that
// opened one to read would wait for good: each make goes on to its line.
TEST(StopLaunch, AFifoAtANameTheStartReadsHoldsNothingUp) {
  TempDir first;
  const RunResult made = RunOrvanta(first.Path, {"-t", "make", "Guessing Game"});
  ASSERT_EQ(made.Status, 0) << Tail(made.Out);
  // (A FIFO where a desktop tool then writes or reads, the desktop file or
  // the theme's icon, holds that tool: the stop ends it, as above.)
  for (const char* name : {".config/Orvanta/application-x-dromelith.xml", ".config/Orvanta/TxKu01__SyKwi__JaPoGwz00__PROG.png",
                           ".local/bin/Orvanta__LNX_X64.w.elf", ".config/Orvanta/Orvanta.settings.ini",
                           ".config/user-dirs.dirs"}) {
    SCOPED_TRACE(name);
    TempDir home;
    std::filesystem::copy(first.Path, home.Path, std::filesystem::copy_options::recursive);
    const std::string fifo = home / name;
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> env = HomeEnv(home);
    env.push_back("DISPLAY=");
    Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env);
    ASSERT_GT(task.Pid, 0);
    EXPECT_EQ(task.Finish(120), 0) << Tail(task.Text);
    EXPECT_EQ(MakeLines(task.Text).size(), 1u) << Tail(task.Text);
  }
}

// A FIFO at a compiled program's name in the cache: the window start takes
// it for no program (and compiles), and a stop ends the window as ever.
TEST(StopLaunch, AFifoInTheCompiledProgramsCacheHoldsNoWindowStart) {
  XvfbDisplay display;
  ASSERT_FALSE(display.Display.empty()) << "Xvfb did not start";
  TempDir home;
  RunOrvanta(home.Path, {"-h"});  // leaves the start-up package in the home
  std::vector<std::string> env = HomeEnv(home);
  for (const std::string& e : display.Env()) env.push_back(e);
  // The first window keeps what it compiles: it runs until a program is kept.
  const std::string cache = home / ".cache/Orvanta/Hrz1_Ha__SPV";
  std::string fifo;
  {
    Child program({ORVANTA_EXE}, env);
    ASSERT_GT(program.Pid, 0);
    std::error_code ec;
    for (int idle = 0; fifo.empty() && idle < 2400 && kill(program.Pid, 0) == 0;) {
      for (const auto& e : std::filesystem::directory_iterator(cache, ec))
        if (e.path().extension() == ".spv") fifo = e.path().string();
      if (!program.ReadSome(250, 65536)) ++idle;
    }
    kill(program.Pid, SIGTERM);
    ASSERT_EQ(program.Finish(300), 0) << Tail(program.Text);
  }
  ASSERT_FALSE(fifo.empty()) << "no compiled program kept in " << cache;
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Child program({ORVANTA_EXE}, env);
  const bool passed = program.WaitFor("Compiled program ignored (not a regular file): " + fifo, 120);
  kill(program.Pid, SIGTERM);
  const int status = program.Finish(300);
  ASSERT_TRUE(passed) << Tail(program.Text);
  EXPECT_EQ(status, 0) << Tail(program.Text);
}

constexpr const char* kRuntimeStarted = "-startup ends-";

// A stop signal while a fresh make waits in a write of its output, once the
// launch road's handler takes it (the WELD bridge open) and once the
// runtime's signal thread does (its start ended): the orderly shut-down, 128
// + the signal, and the signal's own name in the log. A closed terminal's
// SIGHUP is no SIGTERM.
TEST(StopLaunch, StopSignalsKeepTheirNameAndNumberWhoeverTakesThem) {
  const struct {
    const char* After;
    int Signal;
  } cases[] = {
      {kStarted, SIGHUP},        {kStarted, SIGTERM},        {kStarted, SIGINT},
      {kRuntimeStarted, SIGHUP}, {kRuntimeStarted, SIGTERM}, {kRuntimeStarted, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(sigabbrev_np(c.Signal)) + " after " + c.After);
    TempDir home;
    bool waits = false;
    Child task = HeldFreshMake(home, c.After, &waits);
    ASSERT_GT(task.Pid, 0);
    if (waits) kill(task.Pid, c.Signal);
    const int status = task.Finish(300);
    ASSERT_TRUE(waits) << "the make did not wait in a write after \"" << c.After << "\"\n" << Tail(task.Text);
    EXPECT_EQ(status, 128 + c.Signal) << Tail(task.Text);
    EXPECT_NE(task.Text.find(std::string("STOP_SIGNAL: SIG") + sigabbrev_np(c.Signal) + "\033"), std::string::npos)
        << Tail(task.Text);
    EXPECT_EQ(MakeLines(task.Text).size(), 1u) << Tail(task.Text);
    EXPECT_NE(task.Text.find("Orvanta Log Ends @ "), std::string::npos) << Tail(task.Text);
  }
}

// The same signals, ignored by the starter (nohup, a background job) and sent
// at the same moments: ignored they stay, and the make makes.
TEST(StopLaunch, SignalsTheStarterIgnoredStayIgnored) {
  const struct {
    const char* After;
    int Signal;
  } cases[] = {{kStarted, SIGHUP}, {kRuntimeStarted, SIGHUP}, {kRuntimeStarted, SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(sigabbrev_np(c.Signal)) + " ignored, sent after " + c.After);
    TempDir home;
    bool waits = false;
    Child task = HeldFreshMake(home, c.After, &waits, c.Signal);
    ASSERT_GT(task.Pid, 0);
    if (waits) kill(task.Pid, c.Signal);
    const int status = task.Finish(300);
    ASSERT_TRUE(waits) << "the make did not wait in a write after \"" << c.After << "\"\n" << Tail(task.Text);
    EXPECT_EQ(status, 0) << Tail(task.Text);
    const std::vector<std::string> lines = MakeLines(task.Text);
    ASSERT_EQ(lines.size(), 1u) << Tail(task.Text);
    EXPECT_EQ(lines[0].rfind("MADE: Guessing Game ", 0), 0u) << lines[0];
    EXPECT_EQ(task.Text.find("STOP_SIGNAL"), std::string::npos) << Tail(task.Text);
  }
}

// A desktop tool of the install put first on PATH: one that starts a daemon
// (in a session of its own) on its output, then runs the real tool; one that
// never ends (it waits for what it started). The make ends by itself, with
// no stop: the first as soon as the tool exits (the daemon left alone), the
// second once the bound the install's tools share has passed, the tool and
// what it started ended, with a line naming it; the install goes on and the
// make makes.
TEST(StopLaunch, ADesktopToolThatHangsOrLeavesADaemonHoldsNoMake) {
  const std::string real = "/usr/bin/update-desktop-database";
  ASSERT_EQ(access(real.c_str(), X_OK), 0) << real << " (desktop-file-utils) is not installed";
  const struct {
    const char* What;
    const char* Body;  // starts the daemon or job (its errors not on the make's output) and writes its id to $STARTED
    const char* Line;  // the log's line on the tool, or "" for none
  } cases[] = {
      {"a daemon left on the output", "setsid sleep 600 2>/dev/null &\necho $! > \"$STARTED\"\nexec ", ""},
      {"a tool that never ends", "sleep 600 2>/dev/null &\necho $! > \"$STARTED\"\nwait\n# ",
       "update-desktop-database ended: still running after "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home, bin;
    EntryPackageSeed(home.Path);
    const std::string started = bin / "started.pid";
    WriteFile(bin / "update-desktop-database", std::string("#!/bin/sh\n") + c.Body + real + " \"$@\"\n");
    chmod((bin / "update-desktop-database").c_str(), 0755);
    std::vector<std::string> env = HomeEnv(home);
    env.push_back("DISPLAY=");
    env.push_back("PATH=" + bin.Path + ":/usr/sbin:/usr/bin:/bin");
    env.push_back("STARTED=" + started);
    Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env);
    ASSERT_GT(task.Pid, 0);
    // Well past the bound, and far below what would end a start held for good.
    bool termed = false;
    const int status = task.Finish(110, &termed);
    const pid_t daemon = (pid_t)atoi(ReadFile(started).c_str());
    EXPECT_FALSE(termed) << "the make needed a stop\n" << Tail(task.Text);
    EXPECT_EQ(status, 0) << Tail(task.Text);
    const std::vector<std::string> lines = MakeLines(task.Text);
    ASSERT_EQ(lines.size(), 1u) << Tail(task.Text);
    EXPECT_EQ(lines[0].rfind("MADE: Guessing Game ", 0), 0u) << lines[0];
    ASSERT_GT(daemon, 0);
    if (*c.Line) {
      EXPECT_NE(task.Text.find(c.Line), std::string::npos) << Tail(task.Text);
      EXPECT_FALSE(Runs(daemon)) << "what the tool started is ended with it";
    } else {
      EXPECT_EQ(task.Text.find(" ended: "), std::string::npos) << Tail(task.Text);
      EXPECT_TRUE(Runs(daemon)) << "a daemon outside the tool's group is left alone";
    }
    kill(daemon, SIGKILL);
  }
}

// A FIFO nobody reads where a fresh start writes: at the log file, and at the
// start-up package's name with no package anywhere (the start fetches it
// there; the build's folder holds none). The make ends by itself, at the
// latest at a SIGTERM, with its line; the FIFO stays.
TEST(StopLaunch, AFifoWhereTheStartWritesHoldsNoMake) {
  const struct {
    const char* What;
    const char* Fifo;
    bool Package;  // the start-up package is in the home
  } cases[] = {
      {"the log file", ".local/state/Orvanta/Log/Orvanta_LOG.w.txt", true},
      {"the start-up package", ".local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    if (c.Package) EntryPackageSeed(home.Path);
    const std::string fifo = home / c.Fifo;
    std::filesystem::create_directories(std::filesystem::path(fifo).parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> env = HomeEnv(home);
    env.push_back("DISPLAY=");
    Child task({std::begin(kFreshMake), std::end(kFreshMake)}, env);
    ASSERT_GT(task.Pid, 0);
    bool termed = false;
    const int status = task.Finish(60, &termed);
    EXPECT_NE(status, 128 + SIGKILL) << "not even a SIGTERM ended it\n" << Tail(task.Text);
    EXPECT_EQ(MakeLines(task.Text).size(), 1u) << Tail(task.Text);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "the FIFO stays";
  }
}

}  // namespace
