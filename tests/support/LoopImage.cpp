#include "LoopImage.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

LoopImage::LoopImage(const std::string& image, const std::string& folder, int megabytes, const std::string& type)
    : Image(image), Folder(folder), Type(type), At(folder) {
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
  // Each tool's own word for "quiet, over whatever the file holds".
  const std::vector<std::string> make = Type == "ext4" ? std::vector<std::string>{"mkfs.ext4", "-q", "-F", Image}
                                                       : std::vector<std::string>{"mkfs." + Type, "-q", "-f", Image};
  if (Run(make) != 0) {
    Why = "mkfs." + Type + " did not make the image (no such tool, or the kernel lacks " + Type + ")";
    return;
  }
  mkdir(Folder.c_str(), 0755);
  MountAgain();
}

LoopImage::LoopImage(const std::string& image, const std::string& folder, const LoopImage& of, bool read_only)
    : Image(image), Folder(folder), Type(of.Type), ReadOnly(read_only), At(folder) {
  if (!of.Why.empty() || !of.Mounted) {
    Why = "no original to copy: " + of.Why;
    return;
  }
  // Frozen, the file system has all it holds on the disk and takes no
  // write until it thaws: the copy is one state of it, as a snapshot's.
  sync();
  const int root = open(of.At.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0 || ioctl(root, FIFREEZE, 0) != 0) {
    Why = "cannot freeze " + of.At + ": " + strerror(errno);
    if (root >= 0) close(root);
    return;
  }
  const int copied = Run({"cp", "--sparse=always", of.Image, Image});
  ioctl(root, FITHAW, 0);
  close(root);
  if (copied != 0) {
    Why = "cp did not copy the image";
    return;
  }
  mkdir(Folder.c_str(), 0755);
  MountAgain();
}
LoopImage::~LoopImage() {
  if (Mounted) {
    sync();
    umount2(At.c_str(), MNT_DETACH);
  }
  for (const std::string& d : Devices) Run({"losetup", "-d", d});
}

bool LoopImage::Attach() {
  // Another test may take the free device between the look and the setup.
  for (int tries = 0; tries < 8; ++tries) {
    std::string out;
    const std::vector<std::string> setup = ReadOnly ? std::vector<std::string>{"losetup", "--find", "--show", "-r", Image}
                                                    : std::vector<std::string>{"losetup", "--find", "--show", Image};
    if (Run(setup, &out) == 0) {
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
  if (umount(At.c_str()) != 0) {
    Why = "umount " + At + ": " + strerror(errno);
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
  return MountLast();
}

bool LoopImage::MountLast() {
  // XFS mounts a second file system of one id (a copy, or the original
  // beside its copy) only when told not to check.
  const char* data = Type == "xfs" ? "nouuid" : nullptr;
  if (mount(Devices.back().c_str(), At.c_str(), Type.c_str(), ReadOnly ? MS_RDONLY : 0, data) != 0) {
    Why = "mount " + Devices.back() + ": " + strerror(errno);
    return false;
  }
  Mounted = true;
  Why.clear();
  return true;
}

bool LoopImage::Move(const std::string& folder) {
  if (Devices.empty() || (Mounted && !Unmount())) return false;
  At = folder;
  mkdir(At.c_str(), 0755);
  return MountLast();
}

unsigned long long LoopImage::Device() const {
  struct stat st {};
  return Mounted && stat(At.c_str(), &st) == 0 ? (unsigned long long)st.st_dev : 0;
}

}  // namespace orvanta_test
