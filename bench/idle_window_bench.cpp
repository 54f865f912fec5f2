// The runtime's worker threads while a made app idles beside the window:
// the real program, after a make of a sample, started on a private Xvfb with
// lavapipe and left alone. Its worker threads are the ones pinned to one CPU
// each (the renderer's and the driver's threads are not); their own CPU
// times over the span, summed, per wall second are "cpu_share" against one
// core. 5 s by default, the full 20 s with ORVANTA_LONG_BENCH. Holds the
// launch tests' lock: a second Orvanta on the machine would take over.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LongBench.h"
#include "OrvantaTest.h"

namespace {

f64 Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

// CPU seconds (user + system) of each thread of pid pinned to a single CPU.
std::map<int, f64> PinnedThreadSeconds(pid_t pid) {
  std::map<int, f64> out;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(tasks.c_str());
  if (!d) return out;
  const f64 tick = (f64)sysconf(_SC_CLK_TCK);
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const std::string status = orvanta_test::ReadFile(tasks + "/" + e->d_name + "/status");
    const size_t at = status.find("Cpus_allowed_list:");
    if (at == std::string::npos) continue;
    const std::string list = status.substr(at + 18, status.find('\n', at) - at - 18);
    if (list.find_first_of(",-") != std::string::npos) continue;
    const std::string stat = orvanta_test::ReadFile(tasks + "/" + e->d_name + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    unsigned long user = 0, system = 0;
    // Fields after the name: state is field 3, utime 14 and stime 15.
    if (sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
      continue;
    out[atoi(e->d_name)] = (f64)(user + system) / tick;
  }
  closedir(d);
  return out;
}

void BM_CpuWhileMadeAppIdlesBesideTheWindow(benchmark::State& state) {
  orvanta_test::XvfbDisplay xvfb;
  if (xvfb.Display.empty()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  const int lock = open("/tmp/orvanta-launch.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lock >= 0) flock(lock, LOCK_EX);
  orvanta_test::TempDir home;
  const orvanta_test::RunResult made = orvanta_test::RunOrvanta(home.Path, {"-t", "make", "Guessing Game"});
  if (made.Status != 0) {
    if (lock >= 0) close(lock);
    state.SkipWithError("the make made nothing");
    return;
  }
  std::vector<std::string> env = xvfb.Env();
  for (const char* v : {"WAYLAND_DISPLAY=", "SDL_VIDEO_DRIVER=x11", "ORVANTA_RUNTIME_WINDOW=1", "XDG_DATA_HOME=",
                        "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "XDG_BIN_HOME=", "XDG_DATA_CACHE=", "XDG_INSTALL=",
                        "XDG_TRASH=", "XDG_AUTORUN=", "SUDO_UID=", "PKEXEC_UID="})
    env.push_back(v);
  env.push_back("HOME=" + home.Path);
  env.push_back(std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/");
  std::vector<std::string> environment = orvanta_test::ChildEnvironment(env, {});
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = home.Path + "/window-output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string exe = ORVANTA_EXE;
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  const char* failure = rc != 0 ? "the program did not start" : nullptr;
  // The first frame, then the workers: the runtime starts beside the window.
  std::map<int, f64> before;
  for (f64 start = Now(); !failure && Now() - start < 120;) {
    if (orvanta_test::ReadFile(out).find("First frame presented") != std::string::npos) {
      before = PinnedThreadSeconds(pid);
      if (before.size() >= 1) break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      failure = "the program ended before its workers ran";
    }
    usleep(100000);
  }
  if (!failure && before.empty()) failure = "no worker thread within two minutes";
  const f64 span = LongBench() ? 20.0 : 5.0;
  f64 share = 0;
  u32 workers = 0;
  for (auto _ : state) {
    if (failure) break;
    // Settled: the first seconds after the start are the app's own start.
    sleep(2);
    before = PinnedThreadSeconds(pid);
    const f64 from = Now();
    timespec t{(time_t)span, 0};
    while (nanosleep(&t, &t) != 0) {
    }
    const std::map<int, f64> after = PinnedThreadSeconds(pid);
    const f64 wall = Now() - from;
    f64 cpu = 0;
    workers = 0;
    for (const auto& [tid, seconds] : after) {
      const auto was = before.find(tid);
      if (was == before.end()) continue;
      cpu += seconds - was->second;
      ++workers;
    }
    share = cpu / wall;
    state.SetIterationTime(wall);
  }
  if (pid > 0) {
    kill(pid, SIGTERM);
    const f64 ended = Now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
      if (Now() - ended > 10) kill(pid, SIGKILL);
      usleep(50000);
    }
  }
  if (lock >= 0) close(lock);
  if (failure) {
    state.SkipWithError(failure);
    return;
  }
  state.counters["cpu_share"] = share;
  state.counters["workers"] = workers;
}
BENCHMARK(BM_CpuWhileMadeAppIdlesBesideTheWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
