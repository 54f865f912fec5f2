// A small file system (ext4 unless asked otherwise) in an image file, mounted
// through a loop device, for what must hold across an unmount and a mount
// again: the same image mounted through another loop device comes back under
// another device number (st_dev), as a disk does after a reboot that finds it
// in another order, while its own id (its UUID) stays. And a block-level
// copy of one (as dd or a snapshot makes: the same id, inodes, generations
// and birth times), mounted beside it, in its place, or read-only. Root
// only, with the losetup, mkfs.<type> and mount tools; where they are not to
// be had, Why says so (the test skips with it). Everything attached and
// mounted goes at its end.
#pragma once

#include <string>
#include <vector>

namespace orvanta_test {

class LoopImage {
 public:
  // The image (megabytes) made at image, mounted at folder (made); Why ""
  // when it is mounted.
  LoopImage(const std::string& image, const std::string& folder, int megabytes = 16, const std::string& type = "ext4");
  // A copy of of's image made at image, its file system frozen meanwhile
  // (as a snapshot takes it: whole, nothing of it in flight), mounted at
  // folder (made), read-only where asked (its loop device too). Why "" when
  // it is mounted.
  LoopImage(const std::string& image, const std::string& folder, const LoopImage& of, bool read_only = false);
  ~LoopImage();
  LoopImage(const LoopImage&) = delete;
  LoopImage& operator=(const LoopImage&) = delete;

  std::string Why;  // why the image cannot be had ("" when it is mounted)
  const std::string Image, Folder, Type;
  const bool ReadOnly = false;

  // Synced and unmounted; the loop device stays attached (so that the next
  // mount's device is another). False with Why.
  bool Unmount();
  // Mounted again where it was (At) through a loop device attached anew
  // (never the one it was mounted through last). False with Why.
  bool MountAgain();
  // Moved to folder (made): unmounted and mounted there through the loop
  // device it was mounted through, so that its device number stays (as a
  // disk mounted elsewhere in one boot). False with Why.
  bool Move(const std::string& folder);
  std::string At;  // where it is mounted (Folder until a Move)
  // The device number its root has now (0 while it is not mounted).
  unsigned long long Device() const;

 private:
  std::vector<std::string> Devices;  // attached, the last the mounted one
  bool Mounted = false;
  bool MountLast();
  bool Attach();
};

}  // namespace orvanta_test
