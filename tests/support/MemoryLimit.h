// A memory group of its own with a limit, for a step run in a child process
// that must end told, never by the system's killer, however much it writes:
// made below the test's own group, in the older memory hierarchy
// (memory.limit_in_bytes, and no swap past it where swap is counted) or the
// unified one (memory.max, no swap), whichever holds the test's memory; in
// the unified one, where the test's group cannot give its children the
// controller (a group with processes of its own may not), below the
// hierarchy's root. Made only once a process was seen to join it. Where no
// such group can be made (no root, no hierarchy in view, the controller not
// given), Made is false and Why says why: the test skips with that line.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace orvanta_test {

struct MemoryLimit {
  std::string Group;  // its folder, "" where none could be made
  std::string Why;
  bool Unified = false;
  bool Made() const { return !Group.empty(); }

  explicit MemoryLimit(unsigned long long bytes) {
    std::string unified_at, older_at, unified_group, older_group;
    Mounts(&unified_at, &older_at);
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
      const size_t first = line.find(':'), second = line.find(':', first + 1);
      if (second == std::string::npos) continue;
      const std::string controllers = line.substr(first + 1, second - first - 1);
      if (line.compare(0, 2, "0:") == 0 && controllers.empty()) unified_group = line.substr(second + 1);
      if (("," + controllers + ",").find(",memory,") != std::string::npos) older_group = line.substr(second + 1);
    }
    if (!older_group.empty() && !older_at.empty()) {
      Make(older_at + older_group, bytes, false);
    } else if (!unified_at.empty()) {
      // The controller given to the test's group's children, where it may be.
      const std::string parent = unified_at + (unified_group == "/" ? "" : unified_group);
      Put(parent + "/cgroup.subtree_control", "+memory");
      Make(parent, bytes, true);
      if (!Made() && parent != unified_at) {
        Put(unified_at + "/cgroup.subtree_control", "+memory");
        Make(unified_at, bytes, true);
      }
    } else {
      Why = "no memory group hierarchy is mounted here";
    }
    if (Made() && !Joinable()) {
      Why = "no process can join the memory group " + Group;
      rmdir(Group.c_str());
      Group.clear();
    }
  }

  // The calling process moved into the group (in the child, before its step).
  bool Join() const { return Put(Group + "/cgroup.procs", std::to_string(getpid())); }
  // Whether a child joins it.
  bool Joinable() const {
    const pid_t child = fork();
    if (child == 0) _exit(Join() ? 0 : 1);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  ~MemoryLimit() {
    // Emptied by the children's ends; a killed one's exit may lag a moment.
    for (int i = 0; Made() && rmdir(Group.c_str()) != 0 && errno == EBUSY && i < 1000; ++i) usleep(10000);
  }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

 private:
  static bool Put(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool put = write(fd, text.data(), text.size()) == (ssize_t)text.size();
    close(fd);
    return put;
  }
  static void Mounts(std::string* unified, std::string* older) {
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string id, parent, device, root, point, word;
      words >> id >> parent >> device >> root >> point;
      while (words >> word && word != "-") {
      }
      std::string type, source, super;
      words >> type >> source >> super;
      if (type == "cgroup2" && unified->empty()) *unified = point;
      if (type == "cgroup" && ("," + super + ",").find(",memory,") != std::string::npos && older->empty())
        *older = point;
    }
  }
  void Make(const std::string& parent, unsigned long long bytes, bool unified) {
    static int made = 0;
    const std::string group = parent + "/orvanta-test-" + std::to_string(getpid()) + "-" + std::to_string(++made);
    if (mkdir(group.c_str(), 0755) != 0) {
      Why = "no memory group can be made at " + group + ": " + strerror(errno);
      return;
    }
    const std::string limit = std::to_string(bytes);
    const bool set = unified ? Put(group + "/memory.max", limit) && (access((group + "/memory.swap.max").c_str(),
                                                                            F_OK) != 0 ||
                                                                     Put(group + "/memory.swap.max", "0"))
                             : Put(group + "/memory.limit_in_bytes", limit) &&
                                   (access((group + "/memory.memsw.limit_in_bytes").c_str(), F_OK) != 0 ||
                                    Put(group + "/memory.memsw.limit_in_bytes", limit));
    if (!set) {
      Why = "the memory group " + group + " takes no limit (the controller not given to it)";
      rmdir(group.c_str());
      return;
    }
    Group = group;
    Unified = unified;
  }
};

}  // namespace orvanta_test
