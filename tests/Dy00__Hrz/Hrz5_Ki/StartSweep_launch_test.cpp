// A start beside a share whose server is gone: a file of the user's left torn
// with its journal lies in a folder that a FUSE file system, whose server
// reads each request and never answers, is mounted over. The start's sweep
// waits there for good in its child; the start itself goes on to its orderly
// end at a stop signal (a kill ends it at once) and otherwise goes on after
// the sweep's bound, while the stuck child holds neither the instance's locks
// nor the start's output, so the next start is not refused. Once the share is
// gone the next start puts the file back.
//
// The starts share a /dev/shm of their own (a mount namespace a holder
// process keeps), so that the instance lock they meet is theirs alone.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "JournalLeft.h"
#include "OrvantaTest.h"
#include "SilentFuse.h"

using namespace orvanta_test;

namespace {

const std::string kOld = JournalBytes(200000, 3);
const std::string kNew = JournalBytes(260000, 4);
const std::string kTorn = kNew.substr(0, 65536) + kOld.substr(65536);

// Only keeps a start that never ends from hanging the suite: every wait
// below is for an event (the output's end, the share's request).
constexpr double kCap = 600;

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A process that keeps a mount namespace with a /dev/shm of its own; the
// starts enter it (nsenter). None where one cannot be made: the starts then
// meet the machine's lock, which the launch tests take in turn.
struct OwnShm {
  pid_t Holder = -1;
  OwnShm() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      const char made = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                        mount("none", "/dev/shm", "tmpfs", 0, "mode=1777") == 0;
      if (write(ready[1], &made, 1) != 1 || !made) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char made = 0;
    if (pid > 0 && read(ready[0], &made, 1) == 1 && made) Holder = pid;
    else if (pid > 0) waitpid(pid, nullptr, 0);
    close(ready[0]);
  }
  ~OwnShm() {
    if (Holder < 0) return;
    kill(Holder, SIGKILL);
    waitpid(Holder, nullptr, 0);
  }
  // A folder unmounted in the namespace too (a mount made before it is
  // copied there).
  bool Unmount(const std::string& folder) const {
    return Holder < 0 ||
           Run({"nsenter", "--mount=/proc/" + std::to_string(Holder) + "/ns/mnt", "--", "umount", "-l", folder}).Status ==
               0;
  }
  std::vector<std::string> Command() const {
    if (Holder < 0) return {ORVANTA_EXE};
    return {"nsenter", "--mount=/proc/" + std::to_string(Holder) + "/ns/mnt", "--", ORVANTA_EXE};
  }
};

// The environment RunOrvanta gives a start.
std::vector<std::string> StartEnvironment(const std::string& home, const std::vector<std::string>& extra) {
  std::vector<std::string> env{"HOME=" + home, "SDL_AUDIO_DRIVER=dummy", std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/"};
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                        "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// A start in the background, in a process group of its own, its stop
// signals at their defaults (a test run in the background has SIGINT
// ignored), its output read from a pipe until every holder of the pipe has
// let go of it.
struct Start {
  pid_t Pid = -1;
  int Out = -1;
  std::string Text;

  Start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
    posix_spawnattr_setsigdefault(&attr, &stops);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> environment = ChildEnvironment(env, argv), copy = argv;
    std::vector<char*> args, envp;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&Pid, args[0], &actions, &attr, args.data(), envp.data()) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    Out = out[0];
  }

  // Reads to the output's end and reaps the start: its exit status, or 128 +
  // the signal; -1 when the output did not end within the cap (its group is
  // killed then).
  int Finish() {
    const double end = Now() + kCap;
    bool ended = false;
    while (!ended) {
      const int left = (int)((end - Now()) * 1000);
      if (left <= 0) break;
      pollfd p{Out, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buffer[65536];
      const ssize_t n = read(Out, buffer, sizeof buffer);
      if (n > 0) Text.append(buffer, (size_t)n);
      ended = n == 0 || (n < 0 && errno != EINTR);
    }
    if (!ended) kill(-Pid, SIGKILL);
    int status = 0;
    waitpid(Pid, &status, 0);
    close(Out);
    if (!ended) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// The processes of the program's file in an uninterruptible sleep in a FUSE
// request: a sweep's child waiting in the share for good.
std::vector<pid_t> StuckPrograms() {
  std::vector<pid_t> stuck;
  const std::string program = std::filesystem::canonical(ORVANTA_EXE).string();
  DIR* d = opendir("/proc");
  while (dirent* e = d ? readdir(d) : nullptr) {
    const pid_t pid = (pid_t)atoi(e->d_name);
    if (pid <= 0) continue;
    char exe[4096];
    const ssize_t n = readlink(("/proc/" + std::string(e->d_name) + "/exe").c_str(), exe, sizeof exe - 1);
    if (n <= 0 || std::string(exe, (size_t)n) != program) continue;
    const std::string stat = ReadFile("/proc/" + std::string(e->d_name) + "/stat");
    const size_t end = stat.rfind(')');
    if (end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'D' &&
        ReadFile("/proc/" + std::string(e->d_name) + "/wchan") == "request_wait_answer")
      stuck.push_back(pid);
  }
  if (d) closedir(d);
  return stuck;
}

// Whether n programs are stuck so, waited for up to the cap (a killed child
// turns from its first wait to the one no signal ends once it runs).
bool StuckReach(size_t n) {
  for (const double end = Now() + kCap; Now() < end; usleep(1000))
    if (StuckPrograms().size() >= n) return true;
  return false;
}

bool Refused(const std::string& out) { return out.find("Can only run one Program at a time.") != std::string::npos; }

}  // namespace

TEST(StartSweepLaunch, AShareThatDoesNotAnswerHoldsNoStart) {
  TempDir home;
  const std::string state = home.Path + "/.local/state/Orvanta/", share = home.Path + "/share/";
  for (const std::string& folder : {home.Path + "/.local", home.Path + "/.local/state", state, share})
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
  // The file left torn with its journal in the start's state folder.
  char* const paths = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = (char*)state.c_str();
  WriteFile(share + "f", kOld);
  const std::string journal = JournalLeft(share + "f", kNew);
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = paths;
  ASSERT_NE(journal, "");
  WriteFile(share + "f", kTorn);
  const std::string left = ReadFile(journal);

  SilentFuse gone(share, SilentFuse::kUnanswered);
  if (!gone.Why.empty()) GTEST_SKIP() << gone.Why;
  const OwnShm shm;
  const std::vector<std::string> command = shm.Command(), task = {"-t", "report", "x"};
  const std::vector<std::string> env = {"ORVANTA_RUNTIME_TASK_SECONDS=1"};
  EntryPackageSeed(home.Path);

  // A stop while the sweep waits in the share ends the start in order, its
  // log's last line written; a kill ends it at once, letting go of nothing
  // on its way out.
  std::vector<std::string> argv = command;
  argv.insert(argv.end(), task.begin(), task.end());
  const struct {
    int Signal;
    int Status;
    const char* Line;  // "": none
    const char* Last;  // the output's last line of note ("": none)
  } stops[] = {{SIGTERM, 128 + SIGTERM, "The journals' sweep was cut short by SIGTERM", "Orvanta Log Ends @ "},
               {SIGKILL, 128 + SIGKILL, "", ""}};
  size_t stopped = 0;
  for (const auto& s : stops) {
    SCOPED_TRACE(sigabbrev_np(s.Signal));
    const int asked = gone.Unanswered();
    Start start(argv, StartEnvironment(home.Path, env));
    ASSERT_GT(start.Pid, 0);
    ASSERT_TRUE(gone.UnansweredReach(asked + 1, kCap)) << "the sweep never asked the share";
    ASSERT_EQ(kill(start.Pid, s.Signal), 0);
    EXPECT_EQ(start.Finish(), s.Status) << Tail(start.Text);
    if (s.Line[0]) EXPECT_NE(start.Text.find(s.Line), std::string::npos) << Tail(start.Text);
    if (s.Last[0]) EXPECT_NE(start.Text.find(s.Last), std::string::npos) << Tail(start.Text);
    else EXPECT_EQ(start.Text.find("Orvanta Log Begins"), std::string::npos) << Tail(start.Text);
    EXPECT_TRUE(StuckReach(++stopped)) << "each stopped start's sweep still waits in the share";
  }

  // The next start is not refused by the stuck child, and goes on after the
  // sweep's bound with the journal kept.
  const RunResult second = RunOrvantaAs(command, home.Path, task, env, kCap);
  EXPECT_EQ(second.Status, 0) << Tail(second.Out);
  EXPECT_FALSE(Refused(second.Out)) << Tail(second.Out);
  EXPECT_NE(second.Out.find("The journals' sweep did not end within 5 s"), std::string::npos) << Tail(second.Out);
  EXPECT_TRUE(ReadFile(journal) == left) << "the journal as the kill left it";

  // The share gone (its waiters answered), the next start puts the file back.
  gone.End();
  ASSERT_TRUE(shm.Unmount(share));
  for (const double end = Now() + kCap; !StuckPrograms().empty() && Now() < end;) usleep(10000);
  EXPECT_TRUE(StuckPrograms().empty());
  const RunResult third = RunOrvantaAs(command, home.Path, task, env, kCap);
  EXPECT_EQ(third.Status, 0) << Tail(third.Out);
  EXPECT_FALSE(Refused(third.Out)) << Tail(third.Out);
  EXPECT_EQ(third.Out.find("journals' sweep"), std::string::npos) << Tail(third.Out);
  EXPECT_TRUE(ReadFile(share + "f") == kOld) << "the file's last good save";
  EXPECT_FALSE(FileExists(journal));
}
