#include "OrvantaTest.h"

#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace orvanta_test {

TempDir::TempDir() {
  char tmpl[] = "/tmp/orvanta-test-XXXXXX";
  char* p = mkdtemp(tmpl);
  if (p) Path = p;
}

SystemFolderScope::SystemFolderScope(const TempDir& dir) : Text(dir.Path + "/"), Kept(SyKi_l.Paths[SYKI_PATH_CACHE]) {
  SyKi_l.Paths[SYKI_PATH_CACHE] = Text.data();
}

SystemFolderScope::~SystemFolderScope() { SyKi_l.Paths[SYKI_PATH_CACHE] = Kept; }

TempDir::~TempDir() {
  std::error_code ec;
  if (!Path.empty()) std::filesystem::remove_all(Path, ec);
}

static const char* const kIsolatedVariables[] = {
    "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
    "XDG_INSTALL",   "XDG_TRASH",      "XDG_AUTORUN",     "Ku5_KoKri",    "SUDO_UID", "PKEXEC_UID"};

void OrvantaEnv::SetEnv(const char* name, const std::string& value) {
  const char* old = getenv(name);
  SavedEnv.emplace_back(name, old ? old : "\x01");
  setenv(name, value.c_str(), 1);
}

void OrvantaEnv::UnsetEnv(const char* name) {
  const char* old = getenv(name);
  SavedEnv.emplace_back(name, old ? old : "\x01");
  unsetenv(name);
}

void OrvantaEnv::SetUp() {
  Saved = SyKi_l;
  SetEnv("HOME", Home.Path);
  for (const char* v : kIsolatedVariables) UnsetEnv(v);
  SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
  SyKi_l.MoDz = &MoDz__Table;
  SyKi_l.StartClock = SyKi_l.MoDz->Monotonic();
  // A new flood window: lines an earlier test held back are said now, and
  // do not take this test's burst.
  Hre5_Kwy__LogLimitFlush();
  // Tests lay stores out by hand, often at the addresses of an earlier test's:
  // nothing a thread kept of an earlier store's resolutions may be used.
  KuTi__Changed();
  // Nor what an earlier test's failed loads noted as damage in a store.
  Hrx2_Tz__TxKu__DamageClear();
  Hrx2_Tz__TxKu__DamageForgetHere();
}

void OrvantaEnv::TearDown() {
  // A log file the test opened is closed; one open before it stays open.
  if (SyKi_l.LogFile && SyKi_l.LogFile != Saved.LogFile) fclose(SyKi_l.LogFile);
  SyKi_l = Saved;
  // The folders the test named are gone with it, as at a shut-down.
  Hra6_Ku__SystemFoldersForget();
  for (auto it = SavedEnv.rbegin(); it != SavedEnv.rend(); ++it) {
    if (it->second == "\x01")
      unsetenv(it->first.c_str());
    else
      setenv(it->first.c_str(), it->second.c_str(), 1);
  }
}

static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

namespace {

constexpr const char* kQuarantineOff = "quarantine_size_mb=0";

// What every child gets under the sanitizer, before the caller's entries:
// the quarantine off, and the project's suppressions of the leaks that
// third-party libraries leave at the exit (the program loads the same ones
// the tests do). None in a build without the sanitizer.
std::vector<std::string> QuarantineOff() {
#if defined(__SANITIZE_ADDRESS__)
  auto with = [](const char* name, const std::string& option) {
    const char* options = getenv(name);
    return std::string(name) + "=" + (options && *options ? std::string(options) + ":" : "") + option;
  };
  return {with("ASAN_OPTIONS", kQuarantineOff),
          with("LSAN_OPTIONS", std::string("suppressions=") + ORVANTA_SOURCE_DIR + "/tools/lsan.supp")};
#else
  return {};
#endif
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& env, const std::vector<std::string>& argv) {
  std::vector<std::string> environment;
  auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  auto put = [&](const std::string& entry) {
    std::string name = name_of(entry);
    for (auto it = environment.begin(); it != environment.end(); ++it)
      if (name_of(*it) == name) {
        environment.erase(it);
        break;
      }
    if (entry.size() > name.size() + 1) environment.push_back(entry);
  };
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  for (const std::string& x : QuarantineOff()) put(x);
  // The leak checker stops the program's threads to look at them at its
  // exit, which it cannot do in a process a tracer holds: a sanitized
  // program run under strace checks no leaks.
  if (std::any_of(argv.begin(), argv.end(), [](const std::string& a) { return a.find("strace") != a.npos; }))
    for (const std::string& x : NoLeakCheck()) put(x);
  for (const std::string& x : env) put(x);
  return environment;
}

RunResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, double timeout_s,
              const std::string& stdin_text) {
  RunResult result;
  int out[2], in[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The stop signals start at their default action, whatever a background
  // job's shell left ignored: the program keeps an ignored one ignored.
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
  posix_spawnattr_setsigdefault(&attr, &stops);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attr, 0);

  std::vector<std::string> environment = ChildEnvironment(env, argv);
  std::vector<char*> envp, args;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (std::string& a : argv_copy) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  close(in[0]);
  if (rc != 0) {
    close(out[0]);
    close(in[1]);
    result.Out = "spawn failed";
    return result;
  }
  if (!stdin_text.empty()) {
    ssize_t w = write(in[1], stdin_text.data(), stdin_text.size());
    (void)w;
  }
  close(in[1]);
  double deadline = Now() + timeout_s;
  char buffer[65536];
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    int wait_ms = (int)((deadline - Now()) * 1000);
    if (wait_ms <= 0) {
      kill(-pid, SIGKILL);
      break;
    }
    if (poll(&p, 1, wait_ms) <= 0) continue;
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.Out.append(buffer, (size_t)n);
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.PeakKiB = usage.ru_maxrss;
  result.CpuSeconds = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  return result;
}

// The program needs its start-up package: it gets the one the build wrote in
// the branded package folder of the test's home, as an installed user has it.
void EntryPackageSeed(const std::string& home, const std::vector<std::string>& env) {
#ifdef ORVANTA_ENTRY_PACKAGE
  std::string data_home = home;
  for (const std::string& x : env)
    // A relative one is no folder: the program ignores it too.
    if (x.rfind("XDG_DATA_HOME=/", 0) == 0) data_home = x.substr(14);
  std::filesystem::path folder = std::filesystem::path(data_home) / ".local/share/Orvanta/Dromelith_Branded";
  std::error_code ec;
  if (std::filesystem::exists(folder / "SyKwi.000.dm", ec)) return;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::copy_file(ORVANTA_ENTRY_PACKAGE, folder / "SyKwi.000.dm", ec);
#else
  (void)home;
  (void)env;
#endif
}

RunResult Xdo(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult r;
  for (int attempt = 0; attempt < 20; ++attempt) {
    r = Run(argv, env, 10);
    if (r.Status == 0 || r.Out.find("Can't open display") == std::string::npos) break;
    usleep(100000);
  }
  return r;
}

std::string WindowId(const std::vector<std::string>& env) {
  for (int i = 0; i < 240; ++i) {
    RunResult r = Xdo({"search", "--onlyvisible", "--class", "^Orvanta$"}, env);
    if (r.Status == 0 && !r.Out.empty()) return r.Out.substr(0, r.Out.find('\n'));
    usleep(250000);
  }
  return "";
}

bool LogShows(const std::string& home, const std::string& part) {
  for (int i = 0; i < 2400; ++i) {
    if (ReadFile(home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt").find(part) != std::string::npos) return true;
    usleep(250000);
  }
  return false;
}

std::string Tail(const std::string& out, size_t lines) {
  size_t at = out.size();
  while (lines-- > 0 && at > 0) {
    at = out.rfind('\n', at - 1);
    if (at == std::string::npos) return out;
  }
  return "[...]" + out.substr(at);
}

RunResult RunOrvanta(const std::string& home, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, double timeout_s) {
  return RunOrvantaAs({ORVANTA_EXE}, home, args, env, timeout_s);
}

std::vector<std::string> NoLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  return {QuarantineOff().front() + ":detect_leaks=0"};
#else
  return {};
#endif
}

RunResult RunOrvantaAs(const std::vector<std::string>& command, const std::string& home,
                       const std::vector<std::string>& args, const std::vector<std::string>& env,
                       double timeout_s) {
  EntryPackageSeed(home, env);
  std::vector<std::string> argv = command;
  argv.insert(argv.end(), args.begin(), args.end());
  // Without an SDK folder the install would move the executable out of the
  // build folder into the test's home; with one it copies it.
  std::vector<std::string> environment{"HOME=" + home, "SDL_AUDIO_DRIVER=dummy"};
  for (const char* v : kIsolatedVariables) environment.push_back(std::string(v) + "=");
  environment.push_back(std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/");
  environment.insert(environment.end(), env.begin(), env.end());
  return Run(argv, environment, timeout_s);
}

bool WithoutQuarantine() {
#if defined(__SANITIZE_ADDRESS__)
  const char* options = getenv("ASAN_OPTIONS");
  if (options && strstr(options, kQuarantineOff)) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  EXPECT_GT(n, 0) << "this executable's path";
  if (n <= 0) return false;
  // No limit of its own: the test's own timeout is the one that counts.
  const RunResult r = Run({std::string(self, (size_t)n), "--gtest_filter=" + name}, {}, 1e6);
  EXPECT_TRUE(r.Status == 0 && r.Out.find("[  PASSED  ] 1 test.") != std::string::npos)
      << name << " with the quarantine off ended with status " << r.Status << ":\n"
      << Tail(r.Out, 200);
  return false;
#else
  return true;
#endif
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

CaptureOutput::CaptureOutput(const std::string& path) : Path(path) {
  fflush(stdout);
  fflush(stderr);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Saved1 = dup(1);
  Saved2 = dup(2);
  dup2(fd, 1);
  dup2(fd, 2);
  close(fd);
}

std::string CaptureOutput::Stop() {
  fflush(stdout);
  fflush(stderr);
  if (Saved1 >= 0) {
    dup2(Saved1, 1);
    dup2(Saved2, 2);
    close(Saved1);
    close(Saved2);
    Saved1 = Saved2 = -1;
  }
  return ReadFile(Path);
}

f64 WindowPerReading() {
  static f64 now = 0;
  return now += HRE5_LIMIT_WINDOW;
}

LogOutput LogThrough(const TempDir& home, MoDz__BridgeTable* launch, const std::function<void()>& body) {
  const std::string folder = home.Path + "/";
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(folder.c_str());
  SyKi_l.MoDz = launch;
  LogOutput out;
  {
    CaptureOutput capture(home / "console.txt");
    if (Hre5_Kwy__LogFileOpen(nullptr) == 1) {
      body();
      Hre5_Kwy__LogFileClose(nullptr);
    } else {
      ADD_FAILURE() << "the log file did not open in " << folder;
    }
    out.Console = capture.Stop();
  }
  SyKi_l.MoDz = &MoDz__Table;
  free(SyKi_l.Paths[SYKI_PATH_LOG]);
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
  out.File = ReadFile(folder + "Orvanta_LOG.w.txt");
  return out;
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary);
  f << data;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string LongPath(const std::string& base, size_t length, const std::string& letter) {
  std::string path = base;
  while (path.size() < length) {
    const size_t left = length - path.size();  // "/" and a name
    if (left < 2) return "";
    size_t name = std::min<size_t>(200, left - 1);
    if (left - 1 - name == 1) --name;  // never a remainder of a lone "/"
    std::string text;
    while (text.size() + letter.size() <= name) text += letter;
    path += "/" + text + std::string(name - text.size(), 'n');
  }
  return path;
}

std::string InChild(const std::function<std::string()>& step) {
  int out[2];
  if (pipe(out) != 0) return "";
  fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    const std::string text = step();
    _exit(write(out[1], text.data(), text.size()) == (ssize_t)text.size() ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; child > 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
  close(out[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
}

std::string LongFolder(const std::string& base, size_t length, const std::string& letter) {
  const std::string path = LongPath(base, length, letter);
  if (path.empty()) return "";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path.size() == length && !ec ? path : "";
}

std::string OneFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (e.is_regular_file() && name.starts_with(prefix) && name.ends_with(suffix)) found.push_back(e.path());
  }
  return found.size() == 1 ? found[0] : "";
}

// Xvfb picks a free display number itself and writes it to the pipe once it
// accepts clients, so tests running at the same time never share a server.
XvfbDisplay::XvfbDisplay(const char* screen) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  pid_t pid;
  int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, (char* const*)argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  if (rc != 0) {
    close(ready[0]);
    return;
  }
  // Its display number once it listens: on a loaded machine that takes what
  // it takes, so the wait ends only when it says it or ends.
  std::string number;
  pollfd p{ready[0], POLLIN, 0};
  char c;
  for (;;) {
    const int n = poll(&p, 1, 1000);
    if (n == 0) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        break;
      }
      continue;
    }
    if (n < 0 || read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (pid < 0) return;
  if (number.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return;
  }
  Pid = pid;
  Display = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  if (Pid > 0) {
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
  }
}

// One start of openbox on the display: its pid once it has announced
// itself, or -1 with why not in *why.
static int StartOpenbox(const XvfbDisplay& xvfb, std::string* why) {
  std::vector<std::string> environment = ChildEnvironment({"DISPLAY=" + xvfb.Display}, {"openbox"});
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* argv[] = {"openbox", nullptr};
  // What it says goes to a file, so that an openbox that ends can say why.
  char said[] = "/tmp/orvanta-openbox-XXXXXX";
  const int fd = mkstemp(said);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "openbox", &actions, nullptr, (char* const*)argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (fd >= 0) close(fd);
  int ready = -1;
  if (rc != 0) {
    *why = std::string("openbox could not be started: ") + strerror(rc);
  } else {
    // Ready once it says so on the display (read with xprop, apart from the
    // program's own check), however long a loaded machine makes that; an
    // openbox that ended never will.
    for (;;) {
      RunResult r = Run({"xprop", "-display", xvfb.Display, "-root", "_NET_SUPPORTING_WM_CHECK"}, {}, 600);
      if (r.Status == 0 && r.Out.find("window id #") != std::string::npos) {
        ready = pid;
        break;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        *why = "openbox ended (status " + std::to_string(status) + ") before it announced itself: " + ReadFile(said);
        break;
      }
      usleep(50000);
    }
  }
  if (fd >= 0) unlink(said);
  return ready;
}

// A busy X server turns a client away now and then (as Xdo meets it), and
// openbox then ends at once: it is started again, a few times at most.
WindowManager::WindowManager(const XvfbDisplay& xvfb) {
  if (xvfb.Display.empty()) {
    Why = "no display";
    return;
  }
  for (int attempt = 0; attempt < 3 && Pid < 0; ++attempt) {
    if (attempt) usleep(200000);
    Pid = StartOpenbox(xvfb, &Why);
    if (Why.find("could not be started") != std::string::npos) break;
  }
}

WindowManager::~WindowManager() {
  if (Pid > 0) {
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
  }
}

std::vector<std::string> XvfbDisplay::Env() const {
  const char* lvp = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";
  return {"DISPLAY=" + Display, std::string("VK_DRIVER_FILES=") + lvp, std::string("VK_ICD_FILENAMES=") + lvp,
          "SDL_AUDIO_DRIVER=dummy",
          // A fatal report under a test display must not wait on a box nobody clicks.
          "ORVANTA_ALERT_BOX=0"};
}

std::string BrowserAtHand() {
  if (access("/usr/bin/chromium", X_OK) != 0) return "chromium is not installed";
  if (Run({"unshare", "-n", "true"}).Status != 0) return "no network namespace here";
  return "";
}

std::string BrowserResult(const std::string& profile, const std::string& path, std::string* failure) {
  RunResult dom = Run({"unshare", "-n", "chromium", "--headless", "--no-sandbox", "--disable-gpu",
                       "--user-data-dir=" + profile, "--dump-dom", "file://" + path},
                      {}, 240.0);
  const size_t at = dom.Status == 0 ? dom.Out.find("<pre id=\"RESULT\">") : std::string::npos;
  if (at == std::string::npos) {
    *failure = "status " + std::to_string(dom.Status) + ": " + dom.Out.substr(0, 2000);
    return "";
  }
  failure->clear();
  return dom.Out.substr(at, dom.Out.find("</pre>", at) - at);
}

}  // namespace orvanta_test
