// Moves run by a child that strace watches: the calls a whole move makes, and
// the same move killed at each of them.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FileRequests.h"
#include "OrvantaTest.h"
#include "PowerCut.h"

namespace orvanta_test {

class MoveTracing : public FileRequests {
 protected:
  // The process tracing pid, 0 for none.
  static int TracerOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10));
    return 0;
  }

  // A request's move of from onto to, run by a child that strace attaches to
  // before the child starts it (options added, such as a kill), tracing into
  // log: the trace holds the move's calls and only the child's wait before
  // them. The child is let go once the trace shows that wait: strace names
  // its tracer before it traces its calls. The child's exit status: the
  // move's answer, or 128 + the signal that ended it.
  int TracedMove(Hra6_Ku__FileRequest& r, const std::string& from, const std::string& to,
                 const std::vector<std::string>& options, const std::string& log) {
    std::filesystem::remove(log);
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0) return -1;
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
      // Nothing else before the wait: strace counts a call from whenever it
      // came, and the kill's count must match the reference's.
      prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
      char c;
      while (read(go[0], &c, 1) < 0 && errno == EINTR) {
      }
      _exit((int)Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str()));
    }
    close(go[0]);
    std::vector<std::string> command{"strace", "-qq", "-y", "-s", "64", "-e", "signal=none", "-o", log};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"-p", std::to_string(child)});
    RunResult traced;
    std::thread tracer([&] { traced = orvanta_test::Run(command); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto waits = [&] { return TracerOf(child) != 0 && ReadFile(log).find("read(") != std::string::npos; };
    while (!waits() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool attached = waits();
    if (!attached) kill(child, SIGKILL);
    if (write(go[1], "g", 1) != 1) kill(child, SIGKILL);
    close(go[1]);
    int status = 0;
    waitpid(child, &status, 0);
    tracer.join();
    EXPECT_TRUE(attached) << "strace is a test peer (tools/install-deps.sh): " << traced.Out;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }

  // The calls of a whole move's trace a kill may come at: those after the
  // child's wait, each as its name and its count among the calls of that
  // name (strace's injection counts them so).
  static std::vector<std::pair<std::string, int>> KillPoints(const std::string& trace) {
    std::map<std::string, int> counts;
    std::vector<std::pair<std::string, int>> points;
    bool started = false;
    for (const TracedCall& c : TracedCalls(trace)) {
      const int count = ++counts[c.Name];
      if (started && c.Name != "exit_group" && c.Name != "read") points.push_back({c.Name, count});
      started = started || (c.Name == "read" && c.Answer == "1");
    }
    return points;
  }

  // The move killed at the point's call, traced into log: false (a failure
  // noted) when it ended otherwise or went another way than the whole one.
  bool KilledMove(Hra6_Ku__FileRequest& r, const std::string& from, const std::string& to,
                  const std::pair<std::string, int>& point, const std::string& log) {
    const auto& [name, count] = point;
    const int status =
        TracedMove(r, from, to, {"-e", "inject=" + name + ":signal=KILL:when=" + std::to_string(count)}, log);
    EXPECT_EQ(status, 128 + SIGKILL);
    const std::vector<TracedCall> killed = TracedCalls(ReadFile(log));
    const bool there = !killed.empty() && killed.back().Name == name && killed.back().Answer == "?";
    EXPECT_TRUE(there) << "the run went another way";
    return status == 128 + SIGKILL && there;
  }
};

}  // namespace orvanta_test
