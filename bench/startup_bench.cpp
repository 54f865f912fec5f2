// Process start to the first presented frame: Orvanta's second start (its
// desktop integration already installed, as every start but the first)
// beside a bare SDL3 + Vulkan window, same size, both on lavapipe under one
// private Xvfb, alternating so that both see the same machine. Each program
// says when its first present returned; the time is taken from the spawn to
// that line on its output. Holds the launch tests' lock: a second Orvanta on
// the machine would take the start over.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LongBench.h"
#include "OrvantaTest.h"

extern char** environ;

namespace {

f64 Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

// Seconds from the spawn until a line of the output holds marker, or -1
// (not within the timeout, or the program could not start). The program is
// ended afterwards: SIGTERM, then SIGKILL when it lingers.
f64 SecondsToLine(const std::vector<std::string>& argv, const std::vector<std::string>& env, const char* marker,
                  f64 timeout) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  std::vector<std::string> environment = orvanta_test::ChildEnvironment(env, argv);
  std::vector<char*> envp, args;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (std::string& a : argv_copy) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid;
  f64 start = Now();
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  std::string text;
  f64 found = -1;
  char buffer[4096];
  while (found < 0 && Now() - start < timeout) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, (size_t)n);
    if (text.find(marker) != std::string::npos) found = Now() - start;
  }
  kill(pid, SIGTERM);
  f64 ended = Now();
  int status;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Now() - ended > 5.0) kill(pid, SIGKILL);
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 20) > 0 && read(out[0], buffer, sizeof buffer) <= 0) usleep(20000);
  }
  close(out[0]);
  return found;
}

struct Startup {
  std::unique_ptr<orvanta_test::XvfbDisplay> Xvfb;
  std::unique_ptr<orvanta_test::TempDir> Home;
  std::vector<std::string> Env, OrvantaEnv;
  int Lock = -1;
  bool Ready = false;

  Startup() {
    Xvfb = std::make_unique<orvanta_test::XvfbDisplay>();
    if (Xvfb->Display.empty()) return;
    Env = Xvfb->Env();
    Env.push_back("WAYLAND_DISPLAY=");
    Env.push_back("SDL_VIDEO_DRIVER=x11");
    Lock = open("/tmp/orvanta-launch.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (Lock >= 0) flock(Lock, LOCK_EX);
    Home = std::make_unique<orvanta_test::TempDir>();
    // The first start installs the desktop integration; it is not measured.
    orvanta_test::RunResult first = orvanta_test::RunOrvanta(Home->Path, {"-t", "report", "x"});
    if (first.Status != 0) return;
    OrvantaEnv = Env;
    for (const char* v : {"XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "XDG_BIN_HOME=",
                          "XDG_DATA_CACHE=", "XDG_INSTALL=", "XDG_TRASH=", "XDG_AUTORUN=", "SUDO_UID=",
                          "PKEXEC_UID="})
      OrvantaEnv.push_back(v);
    OrvantaEnv.push_back("HOME=" + Home->Path);
    OrvantaEnv.push_back(std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/");
    Ready = true;
  }
  ~Startup() {
    if (Lock >= 0) close(Lock);
  }

  f64 Orvanta() { return SecondsToLine({ORVANTA_EXE}, OrvantaEnv, "First frame presented", 60); }
  f64 Bare() { return SecondsToLine({ORVANTA_BARE_WINDOW}, Env, "Bare first frame presented", 60); }
};

void BM_StartToFirstFrame(benchmark::State& state) {
  Startup s;
  if (!s.Ready) {
    state.SkipWithError("no Xvfb, lavapipe or installable program");
    return;
  }
  s.Orvanta();  // warms the file cache as a user's second start finds it
  s.Bare();
  std::vector<f64> orvanta, bare;
  for (auto _ : state) {
    f64 a = s.Orvanta(), b = s.Bare();
    if (a < 0 || b < 0) {
      state.SkipWithError("a program showed no first frame within a minute");
      return;
    }
    orvanta.push_back(a);
    bare.push_back(b);
    state.SetIterationTime(a);
  }
  auto median = [](std::vector<f64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  f64 a = median(orvanta), b = median(bare);
  state.counters["orvanta_ms"] = a * 1e3;
  state.counters["bare_ms"] = b * 1e3;
  state.counters["ratio"] = a / b;
}
// Medians of 7 starts each with ORVANTA_LONG_BENCH, of 5 by default.
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(LongBench() ? 7 : 5)->Unit(benchmark::kMillisecond);

}  // namespace
