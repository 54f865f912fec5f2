// A small tmpfs mounted over a folder and filled to the last byte, for tests
// of writes on a full disk. Mounting needs root (CAP_SYS_ADMIN): where it is
// not allowed, Mounted is false and the test skips.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace orvanta_test {

struct FullDisk {
  std::string Path;  // the mount point, without a trailing "/"
  bool Mounted = false;

  // size as the tmpfs option takes it ("1m", "16m", or Holding's).
  FullDisk(const std::string& path, const std::string& size) : Path(path) {
    mkdir(path.c_str(), 0700);
    std::string options = "size=" + size + ",mode=0700";
    Mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  // A size that holds a copy of file and room bytes more. A home the program
  // is started on gets a copy of the program, and a sanitizer build's is
  // several times the size of a plain one.
  static std::string Holding(const std::string& file, size_t room) {
    struct stat st;
    const size_t held = stat(file.c_str(), &st) == 0 ? (size_t)st.st_size : 0;
    return std::to_string((held + room + 1023) >> 10) + "k";
  }

  // Room made on the same disk, what it holds kept.
  bool Resize(const std::string& size) const {
    const std::string options = "size=" + size + ",mode=0700";
    return mount("tmpfs", Path.c_str(), "tmpfs", MS_REMOUNT, options.c_str()) == 0;
  }

  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Writes a filler file until the file system refuses even one byte more.
  void Fill() const {
    int fd = open((Path + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::vector<char> block(1 << 16, 'f');
    for (size_t chunk = block.size(); chunk > 0; chunk /= 2)
      while (write(fd, block.data(), chunk) == (ssize_t)chunk) {
      }
    close(fd);
  }

  ~FullDisk() {
    if (Mounted) umount2(Path.c_str(), MNT_DETACH);
  }
};

}  // namespace orvanta_test
