// A make through the real program, as a user runs it a second time: the
// stores are already there and the files are in the cache. Its wall time
// from the spawn to the exit and its peak resident memory (the child's
// own high-water mark) are set against the bounds a make should keep, 1 s
// and 40 MiB, as ratios. Holds the launch tests' lock: a second Orvanta on
// the machine would take the make over.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LongBench.h"
#include "OrvantaTest.h"

namespace {

constexpr f64 kWallBound = 1.0;                     // seconds
constexpr f64 kRssBound = 40.0 * 1024.0 * 1024.0;   // bytes

f64 Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

// The peak resident memory of a running process (VmHWM), in bytes; 0 when
// it cannot be read.
f64 HighWater(pid_t pid) {
  const std::string status = orvanta_test::ReadFile("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("\nVmHWM:");
  return at == std::string::npos ? 0.0 : strtod(status.c_str() + at + 8, nullptr) * 1024.0;
}

struct MakeRun {
  bool Made = false;
  f64 Wall = 0;      // seconds
  f64 PeakRss = 0;   // bytes
  std::string Out;
};

// One `-t make name` under home, its output in a file of home's.
MakeRun Make(const std::string& home, const char* name) {
  MakeRun run;
  orvanta_test::EntryPackageSeed(home);
  const std::string out = home + "/make-output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> env{"HOME=" + home, "SDL_AUDIO_DRIVER=dummy"};
  for (const char* v : {"XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "XDG_BIN_HOME=", "XDG_DATA_CACHE=",
                        "XDG_INSTALL=", "XDG_TRASH=", "XDG_AUTORUN=", "SUDO_UID=", "PKEXEC_UID="})
    env.push_back(v);
  env.push_back(std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/");
  std::vector<std::string> argv{ORVANTA_EXE, "-t", "make", name};
  std::vector<std::string> environment = orvanta_test::ChildEnvironment(env, argv);
  std::vector<char*> envp, args;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid;
  const f64 start = Now();
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  // The kernel's ru_maxrss of a spawned child starts from this process's
  // own peak (the spawn runs in our memory until the exec), which late in a
  // full bench run is larger than the make: the child's high-water mark is
  // read from its own status while it runs instead. It only rises, so the
  // last reading before the exit holds the peak but for the last 2 ms.
  int status = 0;
  rusage usage{};
  pid_t ended = 0;
  f64 high_water = 0;
  while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
    high_water = std::max(high_water, HighWater(pid));
    const timespec step{0, 2000000};
    nanosleep(&step, nullptr);
  }
  if (ended != pid) return run;
  run.Wall = Now() - start;
  run.PeakRss = high_water > 0 ? high_water : (f64)usage.ru_maxrss * 1024.0;  // kilobytes on Linux
  run.Out = orvanta_test::ReadFile(out);
  run.Made = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.Out.find("\nMADE: ") != std::string::npos;
  return run;
}

void BM_MakeGuessingGame(benchmark::State& state) {
  const int lock = open("/tmp/orvanta-launch.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lock >= 0) flock(lock, LOCK_EX);
  orvanta_test::TempDir home;
  // The first make writes the stores and warms the file cache: not measured.
  if (!Make(home.Path, "Guessing Game").Made) {
    if (lock >= 0) close(lock);
    state.SkipWithError("the first make made nothing");
    return;
  }
  std::vector<f64> walls;
  f64 peak = 0;
  for (auto _ : state) {
    const MakeRun run = Make(home.Path, "Guessing Game");
    if (!run.Made) {
      state.SkipWithError("a make on warm stores made nothing");
      break;
    }
    walls.push_back(run.Wall);
    peak = std::max(peak, run.PeakRss);
    state.SetIterationTime(run.Wall);
  }
  if (lock >= 0) close(lock);
  if (walls.empty()) return;
  std::sort(walls.begin(), walls.end());
  const f64 wall = walls[walls.size() / 2];
  state.counters["wall_s"] = wall;
  state.counters["peak_rss_mib"] = peak / (1024.0 * 1024.0);
  state.counters["wall_ratio"] = wall / kWallBound;
  state.counters["rss_ratio"] = peak / kRssBound;
}
// The median wall time of 7 makes with ORVANTA_LONG_BENCH, of 3 by default;
// the peak memory is the highest of them.
BENCHMARK(BM_MakeGuessingGame)->UseManualTime()->Iterations(LongBench() ? 7 : 3)->Unit(benchmark::kMillisecond);

}  // namespace
