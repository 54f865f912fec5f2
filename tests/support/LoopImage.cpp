#include "LoopImage.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvanta_test {

namespace {

// A tool run with its arguments (no shell): its exit status, -1 where it
// could not be run; its output into *out where asked.
int Run(const std::vector<std::string>& argv, std::string* out = nullptr) {
  int pipe_fd[2] = {-1, -1};
  if (out && pipe2(pipe_fd, O_CLOEXEC) != 0) return -1;
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    dup2(null, 0);
    dup2(out ? pipe_fd[1] : null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (out) {
    close(pipe_fd[1]);
    char piece[256];
    for (ssize_t n; (n = read(pipe_fd[0], piece, sizeof piece)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      out->append(piece, (size_t)n);
    }
    close(pipe_fd[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

LoopImage::LoopImage(const std::string& image, const std::string& folder, int megabytes) : Image(image), Folder(folder) {
  if (geteuid() != 0) {
    Why = "loop devices and mounts need root";
    return;
  }
  const int fd = open(Image.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ftruncate(fd, (off_t)megabytes << 20) != 0) {
    Why = "cannot make the image: " + std::string(strerror(errno));
    if (fd >= 0) close(fd);
    return;
  }
  close(fd);
  if (Run({"mkfs.ext4", "-q", "-F", Image}) != 0) {
    Why = "mkfs.ext4 did not make the image";
    return;
  }
  mkdir(Folder.c_str(), 0755);
  MountAgain();
}

LoopImage::~LoopImage() {
  if (Mounted) {
    sync();
    umount2(Folder.c_str(), MNT_DETACH);
  }
  for (const std::string& d : Devices) Run({"losetup", "-d", d});
}

bool LoopImage::Attach() {
  // Another test may take the free device between the look and the setup.
  for (int tries = 0; tries < 8; ++tries) {
    std::string out;
    if (Run({"losetup", "--find", "--show", Image}, &out) == 0) {
      while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
      if (!out.empty()) {
        Devices.push_back(out);
        return true;
      }
    }
    usleep(20000);
  }
  Why = "no loop device to be had (losetup --find)";
  return false;
}

bool LoopImage::Unmount() {
  if (!Mounted) return true;
  sync();
  if (umount(Folder.c_str()) != 0) {
    Why = "umount " + Folder + ": " + strerror(errno);
    return false;
  }
  Mounted = false;
  return true;
}

bool LoopImage::MountAgain() {
  if (Mounted && !Unmount()) return false;
  // Only the last two stay attached: the one mounted through last keeps
  // the next from taking its number.
  while (Devices.size() > 1) {
    Run({"losetup", "-d", Devices.front()});
    Devices.erase(Devices.begin());
  }
  if (!Attach()) return false;
  if (mount(Devices.back().c_str(), Folder.c_str(), "ext4", 0, nullptr) != 0) {
    Why = "mount " + Devices.back() + ": " + strerror(errno);
    return false;
  }
  Mounted = true;
  Why.clear();
  return true;
}

unsigned long long LoopImage::Device() const {
  struct stat st {};
  return Mounted && stat(Folder.c_str(), &st) == 0 ? (unsigned long long)st.st_dev : 0;
}

}  // namespace orvanta_test
