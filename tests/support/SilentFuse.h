// A file system that stops answering, as a network share whose server is
// gone: a FUSE file system mounted over a folder through the kernel's own
// device (/dev/fuse, no library), whose server answers the kernel's first
// request (INIT) and then none. Every look into the folder (its open, a look
// at a name in it) waits in the kernel for an answer that never comes.
//
// Unread: the requests wait at the device unread, and a kill ends the wait
// of the process that made them (the kernel drops a request its server has
// not taken). Unanswered: the server reads each request and never answers,
// so the process that made it waits in an uninterruptible sleep that no
// signal ends, as behind a server that took the request and then went away.
//
// The end (the destructor) takes the file system away: the connection is
// aborted (each waiting request answered with an error, so every process
// that waited goes on) and the folder unmounted. Where FUSE cannot be had
// (no /dev/fuse, a mount refused) Why says so, for the test's skip line.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <pthread.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace orvanta_test {

class SilentFuse {
 public:
  enum Mode { kUnread, kUnanswered };

  std::string Folder;
  std::string Why;  // empty once mounted

  SilentFuse(const std::string& folder, Mode mode) : Folder(folder), mode_(mode) {
    device_ = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device_ < 0) {
      Why = std::string("no FUSE here: /dev/fuse: ") + strerror(errno);
      return;
    }
    const std::string options = "fd=" + std::to_string(device_) + ",rootmode=40000,user_id=" +
                                std::to_string(geteuid()) + ",group_id=" + std::to_string(getegid());
    if (mount("orvanta-silent", folder.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      Why = "no FUSE here: its mount was refused: " + std::string(strerror(errno));
      End();
      return;
    }
    mounted_ = true;
    if (!AnswerInit()) {
      Why = "the FUSE file system's first request could not be answered: " + std::string(strerror(errno));
      End();
      return;
    }
    came_ = eventfd(0, EFD_CLOEXEC);
    stop_ = eventfd(0, EFD_CLOEXEC);
    if (came_ < 0 || stop_ < 0 || pthread_create(&server_, nullptr, Serve, this) != 0) {
      Why = "the silent server could not be started: " + std::string(strerror(errno));
      End();
      return;
    }
    serving_ = true;
  }
  ~SilentFuse() { End(); }
  SilentFuse(const SilentFuse&) = delete;
  SilentFuse& operator=(const SilentFuse&) = delete;

  // Whether a request has come since the mount, waiting up to `seconds` for
  // one. Also from a forked child of the process that mounted it.
  bool RequestCame(double seconds) const {
    pollfd p{came_, POLLIN, 0};
    return came_ >= 0 && poll(&p, 1, (int)(seconds * 1000)) == 1;
  }
  // The requests the server took and never answered (Unanswered).
  int Unanswered() const { return unanswered_.load(); }
  // Whether the server has taken n requests, waiting up to `seconds` for
  // them (Unanswered; in the process that mounted it).
  bool UnansweredReach(int n, double seconds) {
    std::unique_lock<std::mutex> hold(taken_);
    return taken_cv_.wait_for(hold, std::chrono::duration<double>(seconds), [&] { return unanswered_.load() >= n; });
  }

  // The file system taken away: every waiter answered, the folder unmounted.
  void End() {
    if (serving_) {
      const uint64_t one = 1;
      if (write(stop_, &one, sizeof one) != (ssize_t)sizeof one) {
      }
      pthread_join(server_, nullptr);
      serving_ = false;
    }
    // A forced unmount aborts the connection first, whoever holds a copy of
    // the device; a folder still busy after that is detached.
    if (mounted_ && umount2(Folder.c_str(), MNT_FORCE) != 0) umount2(Folder.c_str(), MNT_DETACH);
    mounted_ = false;
    for (int* fd : {&device_, &came_, &stop_}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
  }

 private:
  Mode mode_;
  int device_ = -1, came_ = -1, stop_ = -1;
  bool mounted_ = false, serving_ = false;
  pthread_t server_{};
  std::atomic<int> unanswered_{0};
  std::mutex taken_;
  std::condition_variable taken_cv_;

  bool AnswerInit() {
    std::vector<char> in(FUSE_MIN_READ_BUFFER + 65536);
    ssize_t n;
    while ((n = read(device_, in.data(), in.size())) < 0 && errno == EINTR) {
    }
    if (n < (ssize_t)(sizeof(fuse_in_header) + sizeof(fuse_init_in))) return false;
    const fuse_in_header* head = (const fuse_in_header*)in.data();
    const fuse_init_in* init = (const fuse_init_in*)(head + 1);
    if (head->opcode != FUSE_INIT) {
      errno = EPROTO;
      return false;
    }
    struct {
      fuse_out_header Head;
      fuse_init_out Init;
    } out{};
    out.Head.len = sizeof out;
    out.Head.unique = head->unique;
    out.Init.major = FUSE_KERNEL_VERSION;
    out.Init.minor = init->minor < FUSE_KERNEL_MINOR_VERSION ? init->minor : FUSE_KERNEL_MINOR_VERSION;
    out.Init.max_readahead = init->max_readahead;
    out.Init.max_background = 16;
    out.Init.congestion_threshold = 12;
    out.Init.max_write = 65536;
    return write(device_, &out, sizeof out) == (ssize_t)sizeof out;
  }

  static void* Serve(void* data) {
    SilentFuse* f = (SilentFuse*)data;
    std::vector<char> in(FUSE_MIN_READ_BUFFER + 65536);
    bool told = false;
    for (;;) {
      // Unread: the device is watched until the first request comes, and
      // then no more (it stays readable while that request waits there).
      const bool watch = f->mode_ == kUnanswered || !told;
      pollfd p[2] = {{f->stop_, POLLIN, 0}, {f->device_, POLLIN, 0}};
      if (poll(p, watch ? 2 : 1, -1) < 0) {
        if (errno == EINTR) continue;
        return nullptr;
      }
      if (p[0].revents) return nullptr;
      // Aborted (its end, or a forced unmount from another process).
      if (watch && (p[1].revents & (POLLERR | POLLHUP))) return nullptr;
      if (!watch || !(p[1].revents & POLLIN)) continue;
      if (f->mode_ == kUnanswered) {
        const ssize_t n = read(f->device_, in.data(), in.size());
        if (n <= 0) continue;
        {
          std::lock_guard<std::mutex> hold(f->taken_);
          ++f->unanswered_;
        }
        f->taken_cv_.notify_all();
      }
      if (!told) {
        const uint64_t one = 1;
        told = write(f->came_, &one, sizeof one) == (ssize_t)sizeof one;
      }
    }
  }
};

}  // namespace orvanta_test
