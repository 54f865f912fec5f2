// The log folder beside a running app: the program as shipped makes a sample
// app, then runs with its window and the runtime beside it while the log
// folder is measured. A busy runtime logs the same lines thousands of times a
// second; written once and counted, they must keep the growth of the log
// file and of the HTML page, each, under 2 MB a minute.
//
// The measured stretch is ORVANTA_LOG_GROWTH_SECONDS long (10 by default; 60
// for the full minute).
//
// The start is measured on its own: its first 120 s write the screen's first
// frames and the burst of every flood, and must add at most 0.4 MB to the log
// folder and as much to the console.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr double kBytesPerMinute = 2.0 * 1024 * 1024;

struct Sizes {
  off_t Text = 0, Page = 0;
};

Sizes FolderSizes(const std::string& folder) {
  Sizes s;
  DIR* d = opendir(folder.c_str());
  if (!d) return s;
  while (dirent* e = readdir(d)) {
    struct stat st;
    const std::string path = folder + e->d_name;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    (std::string(e->d_name).find(".html") != std::string::npos ? s.Page : s.Text) += st.st_size;
  }
  closedir(d);
  return s;
}

std::string PageOf(const std::string& folder) {
  std::string found;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).find(".html") != std::string::npos) found = folder + e->d_name;
    closedir(d);
  }
  return found;
}

// Lines counted by the summaries in text from offset on.
unsigned long Counted(const std::string& text, size_t from) {
  static const std::regex summary("repeated ([0-9]+) times");
  unsigned long n = 0;
  for (std::sregex_iterator m(text.begin() + (long)std::min(from, text.size()), text.end(), summary), end; m != end;
       ++m)
    n += std::stoul((*m)[1]);
  return n;
}

// In a /dev/shm of its own where it may (as root): the instance lock is the
// user's, and other tests' programs may be running.
std::vector<std::string> Command() {
  if (Run({"unshare", "-m", "true"}).Status == 0)
    return {"unshare", "-m", "--propagation", "private", "sh", "-c",
            "mount -t tmpfs -o mode=1777 none /dev/shm && exec \"$@\"", "sh", ORVANTA_EXE};
  return {ORVANTA_EXE};
}

// The sample app made in home, as the user makes it.
RunResult MakeSample(const std::string& home, std::vector<std::string> env) {
  env.push_back("ORVANTA_RUNTIME_TASK_SECONDS=5");
  return RunOrvantaAs(Command(), home, {"-t", "make", "Guessing Game"}, env, 300);
}

// The runtime beside the window (a sanitizer build draws it with the
// quarantine off, as every child of a test gets it).
void BesideTheWindow(std::vector<std::string>& env) { env.push_back("ORVANTA_RUNTIME_WINDOW=1"); }

// Whether the log comes to say that the screen runs (the cap only keeps a
// broken run from hanging).
bool ScreenRuns(const std::string& log) {
  for (int i = 0; i < 2400; ++i) {
    if (ReadFile(log).find("Screen #0 on Channel") != std::string::npos) return true;
    usleep(250000);
  }
  return false;
}

// Closes the window as the user does.
void Quit(const std::vector<std::string>& env) {
  const std::string id = WindowId(env);
  if (id.empty()) return;
  Xdo({"windowfocus", "--sync", id}, env);
  Xdo({"key", "ctrl+alt+q"}, env);
}

struct Measure {
  bool Running = false;
  double Seconds = 0;
  Sizes Before, After;
  size_t TextAt = 0, PageAt = 0;  // file lengths when the stretch began
};

TEST(LogGrowth, ARunningAppAddsLittleToTheLogFolder) {
  const char* asked = getenv("ORVANTA_LOG_GROWTH_SECONDS");
  const int seconds = asked && atoi(asked) > 0 ? atoi(asked) : 10;
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb is needed";
  TempDir home;
  const std::string folder = home.Path + "/.local/state/Orvanta/Log/";
  const std::string log = folder + "Orvanta_LOG.w.txt";

  std::vector<std::string> env = xvfb.Env();
  const RunResult made = MakeSample(home.Path, env);
  ASSERT_EQ(made.Status, 0) << Tail(made.Out);

  BesideTheWindow(env);
  Measure m;
  std::thread watch([&] {
    m.Running = ScreenRuns(log);
    if (m.Running) {
      sleep(2);  // past the screen's first frames
      m.Before = FolderSizes(folder);
      m.TextAt = (size_t)m.Before.Text;
      m.PageAt = (size_t)m.Before.Page;
      const auto start = std::chrono::steady_clock::now();
      sleep((unsigned)seconds);
      m.After = FolderSizes(folder);
      m.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Quit(env);
  });
  const RunResult r = RunOrvantaAs(Command(), home.Path, {}, env, 600 + seconds);
  watch.join();
  EXPECT_EQ(r.Status, 0) << Tail(r.Out);
  ASSERT_TRUE(m.Running) << Tail(r.Out, 120);

  const double budget = kBytesPerMinute * m.Seconds / 60.0;
  const double text = (double)(m.After.Text - m.Before.Text), page = (double)(m.After.Page - m.Before.Page);
  fprintf(stderr, "log folder: file +%.0f bytes, page +%.0f bytes in %.1f s\n", text, page, m.Seconds);
  // Each destination on its own: the page carries the same lines as the
  // file, so their sum counted every line twice against one budget.
  EXPECT_LE(text, budget) << "log file " << text << " bytes in " << m.Seconds << " s";
  EXPECT_LE(page, budget) << "page " << page << " bytes in " << m.Seconds << " s";
  // The floods were there, and each destination counted them.
  const std::string file_text = ReadFile(log), page_text = ReadFile(PageOf(folder));
  EXPECT_GE(Counted(file_text, m.TextAt), 1000u) << Tail(file_text);
  EXPECT_GE(Counted(page_text, m.PageAt), 1000u) << page_text.substr(page_text.size() - std::min<size_t>(page_text.size(), 4000));
  EXPECT_NE(file_text.find("Orvanta Log Ends"), std::string::npos);
}

constexpr double kStartSeconds = 120, kStartBytes = 0.4 * 1024 * 1024;

// The first 120 s from the start, for the log folder and the console each.
// Each line of a flood's burst used to end the run of the frame's repeats
// with a summary that listed them all again: the start wrote megabytes.
TEST(LogGrowth, AStartAddsLittleToTheLogFolderAndToTheConsole) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb is needed";
  TempDir home;
  const std::string folder = home.Path + "/.local/state/Orvanta/Log/";
  const std::string log = folder + "Orvanta_LOG.w.txt", console = home / "console.txt";
  std::vector<std::string> env = xvfb.Env();
  const RunResult made = MakeSample(home.Path, env);
  ASSERT_EQ(made.Status, 0) << Tail(made.Out);
  // The folder holds what this run writes, and nothing the make left.
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') unlink((folder + e->d_name).c_str());
    closedir(d);
  }

  BesideTheWindow(env);
  std::vector<std::string> command{"sh", "-c", "exec \"$@\" >\"$0\" 2>&1", console};
  for (const std::string& part : Command()) command.push_back(part);
  bool running = false;
  double seconds = 0;
  Sizes folder_at;
  std::string file_text, console_text;
  const auto start = std::chrono::steady_clock::now();
  std::thread watch([&] {
    running = ScreenRuns(log);
    if (running) {
      // However slow the start, the stretch holds the screen's first frames.
      const auto first = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      std::this_thread::sleep_until(std::max(start + std::chrono::seconds((int)kStartSeconds), first));
      folder_at = FolderSizes(folder);
      file_text = ReadFile(log);
      console_text = ReadFile(console);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Quit(env);
  });
  const RunResult r = RunOrvantaAs(command, home.Path, {}, env, 600 + kStartSeconds);
  watch.join();
  EXPECT_EQ(r.Status, 0) << Tail(ReadFile(console));
  ASSERT_TRUE(running) << Tail(ReadFile(console), 120);

  const double in_folder = (double)(folder_at.Text + folder_at.Page), on_console = (double)console_text.size();
  fprintf(stderr, "start: log folder %.0f bytes (file %.0f, page %.0f), console %.0f bytes in %.1f s\n", in_folder,
          (double)folder_at.Text, (double)folder_at.Page, on_console, seconds);
  EXPECT_LE(in_folder, kStartBytes) << "log folder in " << seconds << " s";
  EXPECT_LE(on_console, kStartBytes) << "console in " << seconds << " s";
  // The runtime ran beside the window, and both destinations said what it
  // repeated.
  EXPECT_GE(Counted(file_text, 0), 1000u) << Tail(file_text);
  EXPECT_GE(Counted(console_text, 0), 1000u) << Tail(console_text);
  // No error line was held back.
  const std::string whole = ReadFile(log);
  EXPECT_EQ(whole.find("/Error) in the last"), std::string::npos) << Tail(whole);
  EXPECT_NE(whole.find("Orvanta Log Ends"), std::string::npos);
}

}  // namespace
