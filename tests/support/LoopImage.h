// A small ext4 file system in an image file, mounted through a loop device,
// for what must hold across an unmount and a mount again: the same image
// mounted through another loop device comes back under another device
// number (st_dev), as a disk does after a reboot that finds it in another
// order, while its own id (its UUID) stays. Root only, with the losetup,
// mkfs.ext4 and mount tools; where they are not to be had, Why says so
// (the test skips with it). Everything attached and mounted goes at its end.
#pragma once

#include <string>
#include <vector>

namespace orvanta_test {

class LoopImage {
 public:
  // The image (megabytes) made at image, mounted at folder (made); Why ""
  // when it is mounted.
  LoopImage(const std::string& image, const std::string& folder, int megabytes = 16);
  ~LoopImage();
  LoopImage(const LoopImage&) = delete;
  LoopImage& operator=(const LoopImage&) = delete;

  std::string Why;  // why the image cannot be had ("" when it is mounted)
  const std::string Image, Folder;

  // Synced and unmounted; the loop device stays attached (so that the next
  // mount's device is another). False with Why.
  bool Unmount();
  // Mounted again at Folder through a loop device attached anew (never the
  // one it was mounted through last). False with Why.
  bool MountAgain();
  // The device number its root has now (0 while it is not mounted).
  unsigned long long Device() const;

 private:
  std::vector<std::string> Devices;  // attached, the last the mounted one
  bool Mounted = false;
  bool Attach();
};

}  // namespace orvanta_test
