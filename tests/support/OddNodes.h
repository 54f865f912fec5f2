// What may be at a writer's or a reader's name that is no plain file: a FIFO
// (nobody at its other end, or somebody), a socket, a character device (root
// makes one; any user may link to /dev/zero), a folder. A step that meets one
// must come back at once and refused: it runs in a child ended by an alarm,
// so a step that waits or reads for ever fails the row instead of the run.
#pragma once

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "CallFaults.h"

namespace orvanta_test {

struct OddNode {
  const char* What;
  // Lays the node at path; the descriptor it keeps open (a FIFO's other end,
  // the socket), or -1. Skipped where it answers -2 (a device without root).
  std::function<int(const std::string& path)> Lay;
  mode_t Type;  // what lstat must still find there afterwards
};

inline const std::vector<OddNode>& OddNodes() {
  static const std::vector<OddNode> nodes = {
      {"a FIFO nobody opened", [](const std::string& p) { return mkfifo(p.c_str(), 0666) == 0 ? -1 : -3; }, S_IFIFO},
      {"a FIFO held open at its other end",
       [](const std::string& p) {
         if (mkfifo(p.c_str(), 0666) != 0) return -3;
         // Read and write: a writer's open and a reader's both succeed at once.
         return open(p.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
       },
       S_IFIFO},
      {"a socket",
       [](const std::string& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (p.size() >= sizeof address.sun_path) return -3;
         memcpy(address.sun_path, p.c_str(), p.size() + 1);
         const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         if (s < 0 || bind(s, (sockaddr*)&address, sizeof address) != 0 || listen(s, 1) != 0) return -3;
         return s;
       },
       S_IFSOCK},
      {"a character device (the null device's numbers)",
       [](const std::string& p) {
         if (geteuid() != 0) return -2;
         return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? -1 : -3;
       },
       S_IFCHR},
      {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0777) == 0 ? -1 : -3; }, S_IFDIR},
  };
  return nodes;
}

// Runs step in a child under an alarm of a minute (any step that does not
// wait answers in far less, on any machine): its answer, or -1 when the
// alarm or anything else ended it.
inline int Bounded(const std::function<int()>& step) {
  const CallFault run = FailCall(
      [&] {
        alarm(60);
        return step();
      },
      0, 0);
  EXPECT_EQ(run.Signal, 0) << "the step did not come back (signal " << run.Signal << ")";
  return run.Signal ? -1 : run.Answer;
}

}  // namespace orvanta_test
