// Test harness shared by every module's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Hrz5_Ki.h"

namespace orvanta_test {

// A fresh temporary folder, removed with everything in it at destruction.
struct TempDir {
  std::string Path;  // ends without "/"
  TempDir();
  ~TempDir();
  std::string operator/(const std::string& name) const { return Path + "/" + name; }
};

// A folder made one of the system's folders (the cache folder's place) for
// the scope: the file layer's one save walks to a file's folder from the
// system folder it lies in, and refuses one that lies in none.
struct SystemFolderScope {
  explicit SystemFolderScope(const TempDir& dir);
  ~SystemFolderScope();
  SystemFolderScope(const SystemFolderScope&) = delete;
  SystemFolderScope& operator=(const SystemFolderScope&) = delete;
  std::string Text;
  char* Kept;
};

// Gives each test a temporary HOME and XDG folders (no test touches the real
// home), publishes the LAUNCH bridge and restores everything afterwards.
class OrvantaEnv : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempDir Home;
  SyKi__Record Saved{};
  std::vector<std::pair<std::string, std::string>> SavedEnv;  // name, value ("\x01" = unset)
  void SetEnv(const char* name, const std::string& value);
  void UnsetEnv(const char* name);
};

// Result of running the program (or any command) as a child process.
struct RunResult {
  int Status = -1;   // exit status, or 128 + signal
  std::string Out;   // stdout and stderr, interleaved
  // The child's peak resident size in KiB (ru_maxrss). It counts from this
  // process's own peak up: the spawn runs in this process's memory until the exec.
  long PeakKiB = 0;
  // The processor time it took (user and system, with the children it waited
  // for): what a step costs, less swayed by the machine's load than the clock.
  double CpuSeconds = 0;
};

// The environment a child gets: this process's, where the caller's entries
// ("NAME=value") replace the inherited ones, a later entry replaces an earlier
// one, and "NAME=" removes the variable. Under the sanitizer every child also
// gets the quarantine off and tools/lsan.supp (see WithoutQuarantine), unless
// the caller gives ASAN_OPTIONS or LSAN_OPTIONS itself: each start of the
// program may draw a window, and no test has to remember that. A command
// (argv) run under strace also gets the leak checker off (NoLeakCheck).
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& env, const std::vector<std::string>& argv);

// Runs a command with an argument vector and extra environment entries
// ("NAME=value"), capturing its output. Times out after timeout_s seconds.
RunResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
              double timeout_s = 120.0, const std::string& stdin_text = "");

// Runs xdotool with args under env. A busy X server turns a client away now
// and then ("Can't open display"); such a refusal is tried again.
RunResult Xdo(const std::vector<std::string>& args, const std::vector<std::string>& env);

// The visible Orvanta window's id under env's display, found by its class,
// or "" after about a minute.
std::string WindowId(const std::vector<std::string>& env);

// Whether the log file of a program started on home comes to hold part, read
// until it does (a sanitizer build takes minutes to get far; the cap of ten
// minutes only keeps a broken run from hanging).
bool LogShows(const std::string& home, const std::string& part);

// The last lines of a program's output: where a failed start says why.
std::string Tail(const std::string& out, size_t lines = 60);

// Runs the Orvanta executable with HOME set to home and no XDG variables.
RunResult RunOrvanta(const std::string& home, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {}, double timeout_s = 120.0);
// The same through another command: a copy of the executable elsewhere, or a
// wrapper that runs it (its last words naming the executable).
RunResult RunOrvantaAs(const std::vector<std::string>& command, const std::string& home,
                       const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       double timeout_s = 120.0);
// The child environment's entries that turn the sanitizer's leak checker
// off (its other checks stay on), for a run it cannot stop and look at; none
// in a build without the sanitizer.
std::vector<std::string> NoLeakCheck();
// Puts the build's start-up package into home's branded package folder, as
// every run above does first.
void EntryPackageSeed(const std::string& home, const std::vector<std::string>& env = {});

std::string ReadFile(const std::string& path);

// Headless Chromium for page tests, run from a file address without a network.
// BrowserAtHand says why it cannot run here (not installed, or no network
// namespace can be made) or answers "". BrowserResult loads the page at path
// with a profile folder of its own and answers the text of the page's
// <pre id="RESULT"> after its scripts ran, or "" with *failure saying why.
std::string BrowserAtHand();
std::string BrowserResult(const std::string& profile, const std::string& path, std::string* failure);

// Standard output and error go to the file at path while alive (the Vulkan
// loader and the validation layer write there); Stop gives back what came.
struct CaptureOutput {
  std::string Path;
  int Saved1 = -1, Saved2 = -1;
  explicit CaptureOutput(const std::string& path);
  std::string Stop();
  ~CaptureOutput() { Stop(); }
};

// A LAUNCH clock (slot +8) a flood window further on at every reading: a test
// that writes thousands of lines of one code through the real log puts it in
// a copy of the table, and none of them is held back.
f64 WindowPerReading();

// The real log writing its file in home's folder, with launch published (a
// copy of the LAUNCH table, e.g. with a test's clock) and the console
// captured: body logs between the file's open and close. Answers what the
// console and the file got.
struct LogOutput {
  std::string Console, File;
};
LogOutput LogThrough(const TempDir& home, MoDz__BridgeTable* launch, const std::function<void()>& body);

void WriteFile(const std::string& path, const std::string& data);
bool FileExists(const std::string& path);
// A folder below base whose path is exactly length bytes, of names of at
// most 200 bytes (letter repeated, "n" filling the rest), made on disk; ""
// when it cannot be that long.
std::string LongFolder(const std::string& base, size_t length, const std::string& letter = "n");
// Its path alone, nothing made.
std::string LongPath(const std::string& base, size_t length, const std::string& letter = "n");
// The text step answers when run in a forked child of this process (its
// standard output to /dev/null): a fresh peak memory, a user id of its own.
std::string InChild(const std::function<std::string()>& step);
// The one regular file below folder whose name starts with prefix and ends
// with suffix, "" when there is not exactly one.
std::string OneFile(const std::string& folder, const std::string& prefix, const std::string& suffix);

// AddressSanitizer reads its options once, as a process starts. Lavapipe's
// rasterizer threads take many small blocks at 4096-byte alignment, each a
// large chunk of the sanitizer's heap while its quarantine counts only the
// block's size: a process that draws a window under the sanitizer climbs to
// gigabytes unless the quarantine is off, which every child started through
// ChildEnvironment has.
// WithoutQuarantine answers true where the test goes on in this process: a
// build without the sanitizer, or a process started with the quarantine off.
// Otherwise it runs the current test again, alone, in a fresh process of
// this executable with the quarantine off, fails this test when that run
// does not pass, and answers false: the caller returns at once.
bool WithoutQuarantine();

// Vulkan on Mesa's software driver and a private Xvfb display for tests that
// open a window, waited for until it listens. Display is "" when Xvfb could
// not be started or ended before it listened.
struct XvfbDisplay {
  std::string Display;
  int Pid = -1;
  explicit XvfbDisplay(const char* screen = "1920x1080x24");  // width x height x depth
  ~XvfbDisplay();
  std::vector<std::string> Env() const;  // DISPLAY, VK_DRIVER_FILES, SDL_AUDIO_DRIVER ...
};

// openbox as the display's window manager, there once it has announced itself
// on the root window (the standard _NET_SUPPORTING_WM_CHECK), not after a
// guessed time, however long that takes; ended at destruction. Pid is -1
// when openbox is missing or ended before it was ready, and Why says which.
struct WindowManager {
  int Pid = -1;
  std::string Why;
  explicit WindowManager(const XvfbDisplay& xvfb);
  ~WindowManager();
};

}  // namespace orvanta_test
